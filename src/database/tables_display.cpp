/*
 * Answers how a form field is shown: a number format and an alignment, both looked up by the pair
 * of component and role. Two maps are filled once, on the first lookup, and only read afterwards.
 * fieldDisplay searches them independently, so a field may have an entry in both, in one or in
 * neither; displayDecimals works back from the resulting format string to its number of decimals.
 */
#include "database/tables_display.h"

#include <initializer_list>
#include <map>
#include <string>
#include <utility>

namespace database {
namespace {

using Key = std::pair<std::string, std::string>;  // component, role

// A pair missing from one map may still stand in the other: Wykopy "_ODn" has a format and an
// alignment, Wykopy "Mat" only an alignment.
struct Settings {
  std::map<Key, std::string> formats;
  std::map<Key, FieldAlignment> alignments;
};

// Display formats are built from "0", the point and the zeros, with the
// point fixed to "." whatever the system uses.
std::string decimals(int n) { return n == 0 ? "0" : "0." + std::string(static_cast<std::size_t>(n), '0'); }

// Assignment through operator[] means that a pair listed twice keeps the format of the later call.
void format(Settings& s, const char* component, std::initializer_list<const char*> roles, int n) {
  for (const char* role : roles) s.formats[{component, role}] = decimals(n);
}

void align(Settings& s, const char* component, std::initializer_list<const char*> roles, FieldAlignment a) {
  for (const char* role : roles) s.alignments[{component, role}] = a;
}

Settings build() {
  Settings s;
  const auto C = FieldAlignment::Center;
  align(s, "Projekty", {"Typ", "Dw", "Dn", "RN1", "RN2", "RN3", "RN4", "K1", "K2", "K3", "K4", "RC1", "RC2",
                        "RC3", "RC4"}, C);
  align(s, "Wykopy", {"Mat", "_ODn", "_Text2", "_Ozn2", "_Opis2", "_OText1", "_OOzn1", "_OOpis1", "_OText2",
                      "_OOzn2", "_OOpis2"}, C);
  align(s, "Wykopy", {"OOdl"}, FieldAlignment::Right);
  align(s, "Wykopy", {"ORC3"}, FieldAlignment::Left);

  format(s, "Profile", {"Odl"}, 1);
  format(s, "Trasa", {"Kt", "Az", "OK3", "OK4"}, 1);
  format(s, "Obiekty", {"ORN1", "OK1"}, 1);
  format(s, "CfgDwg1", {"Mb", "RN1", "RN2", "RN3", "RN4", "K1", "K2", "K3", "K4"}, 1);
  format(s, "CfgDwg2", {"RN1", "RN2", "RN3", "RN4", "K1", "K2", "K3", "K4"}, 1);

  format(s, "Projekty", {"K4"}, 3);
  format(s, "Profile", {"K4", "_D2"}, 3);
  format(s, "Trasa", {"_Dn", "_D1", "_D2"}, 3);
  format(s, "Wykopy", {"K4", "_ODn"}, 3);

  format(s, "CfgDwg1", {"RTi"}, 0);
  format(s, "CfgDwg2", {"RTi"}, 0);

  // These entries equal the numeric fallback, but they also hold when the caller passes numeric as
  // false: a listed field still gets "0.00", an unlisted one gets no format.
  format(s, "Projekty", {"K1", "K2", "K3", "RN1", "RN2"}, 2);
  format(s, "Profile", {"Mb", "K1", "K2", "K3", "RN1", "RN2", "_RW2"}, 2);
  format(s, "Trasa", {"Mb", "Odl", "X", "Y", "OX", "OY", "ORTi", "ORTp", "OOdl", "_RW1", "_RW2", "__Mbo", "__Zgo"}, 2);
  format(s, "Wykopy", {"OMb", "K1", "K2", "K3", "OK1", "OK2"}, 2);
  format(s, "Obiekty", {"Mb", "Odl", "RTp", "RN1", "RN4", "K3", "OMb", "OOdl", "ORN3", "ORN4", "OK3", "OK4",
                        "_RC1", "_RC2", "_RC3", "_Dn", "_Dw"}, 2);
  format(s, "Opisy", {"Mb", "Odl", "RTp", "RN1", "RN4", "K3", "_RC1", "_RC2", "_RC3", "_Dn", "_Dw"}, 2);
  format(s, "Warstwy", {"Mb", "Odl", "RTi"}, 2);
  format(s, "Odwierty", {"Mb", "Odl", "RTi"}, 2);
  format(s, "CfgDwg1", {"RTp"}, 2);
  format(s, "CfgDwg2", {"RTp"}, 2);
  return s;
}

const Settings& settings() {
  static const Settings s = build();
  return s;
}

}  // namespace

FieldDisplay fieldDisplay(std::string_view component, std::string_view role, bool numeric) {
  // The match is exact, letter case included.
  const Key key{std::string(component), std::string(role)};
  FieldDisplay d;
  if (auto it = settings().formats.find(key); it != settings().formats.end()) {
    d.format = it->second;
  } else if (numeric) {
    d.format = decimals(2);
  }
  if (auto it = settings().alignments.find(key); it != settings().alignments.end()) d.alignment = it->second;
  return d;
}

int displayDecimals(const FieldDisplay& d) {
  if (d.format.empty()) return -1;
  const std::size_t point = d.format.find('.');
  // "0.000" has its point at position 1 of 5 characters, so 5 - 1 - 1 = 3. The empty test has to
  // come first, or a text would count as 0 decimals.
  return point == std::string::npos ? 0 : static_cast<int>(d.format.size() - point - 1);
}

}  // namespace database
