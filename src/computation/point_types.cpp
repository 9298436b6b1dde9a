/*
 * Turns the short words typed for a route point into fixed keywords and builds the texts stored in
 * a node or a fitting. The type goes through NormalizePointTypeKeyword first, and its result
 * selects the rules NormalizePointKind applies to the kind, so that function needs an already
 * normalised keyword. The two Build functions chain these steps and add a status code; for a node
 * the material also counts, for a fitting the label direction entries. The rules themselves hold
 * no state, but the node version keeps its last result per thread.
 */
#include "computation/point_types.h"

#include <initializer_list>
#include <optional>
#include <utility>

#include "database/number_text.h"
#include "computation/win1250_chars.h"
#include "platform/text/codepage.h"

namespace computation {

namespace {

bool startsWith(std::string_view s, std::string_view prefix) {
  return s.substr(0, prefix.size()) == prefix;
}

// Rules "the kind begins with prefix -> word", tried in order.
struct KindRule {
  std::string_view prefix;
  std::string_view result;
};

// Writes kind only on a match and stops there, so callers preset kind with the value that must
// survive when nothing fits. The prefixes are capitals, hence the text must be too, and a longer
// prefix has to stand before a shorter one it begins with.
bool applyPrefixRules(std::string_view upperKind, std::initializer_list<KindRule> rules, std::string& kind) {
  for (const KindRule& r : rules) {
    if (hasAt(upperKind, 0, r.prefix)) {
      kind = std::string(r.result);
      return true;
    }
  }
  return false;
}

}  // namespace

std::string NormalizePointTypeKeyword(std::string_view text) {
  if (text == "-") return "-";
  if (text.empty()) return "";
  const std::string u = text::upperAscii(text);
  // The whole entry is kept in capitals, size included, as in "BS 1000"; NormalizePointKind later
  // looks only at how it begins.
  if (hasAt(u, 0, "BS") || hasAt(u, 0, "BEWA") || hasAt(u, 0, "WAV")) return u;
  // Must precede the three-letter table, where "STU" would turn "studzienka" into STUDNIA.
  if (hasAt(u, 0, "STUDZ")) return "STUDZIENKA";
  static constexpr std::pair<std::string_view, std::string_view> kFirst3[] = {
      {"STU", "STUDNIA"}, {"KOM", "KOMORA"}, {"ZBI", "ZBIORNIK"}, {"OSA", "OSADNIK"},
      {"WPU", "WPUST"},   {"ARM", "ARMATURA"}, {"WYL", "WYLOT"},  {"WLO", "WLOT"},
  };
  for (const auto& [prefix, keyword] : kFirst3)
    if (hasAt(u, 0, prefix)) return std::string(keyword);
  if (hasAt(text::upperWin1250(text), 0, "RÓW")) return "ROW";
  if (hasAt(u, 0, "BUD")) return "BUDYNEK";
  if (hasAt(u, 0, "RYN")) return "RYNNA";
  if (hasAt(u, 1, "UK")) return "LUK";
  if (hasAt(u, 0, "TR")) return "TROJNIK";
  // Counted from 0, index 3 passes over the first three characters, so "zlaczka" matches on "CZKA"
  // alone, whatever letters come before it.
  if (hasAt(u, 3, "CZKA")) return "ZLACZKA";
  if (hasAt(u, 3, "LEPKA")) return "ZASLEPKA";
  static constexpr std::pair<std::string_view, std::string_view> kMore[] = {
      {"OBE", "OBEJMA"}, {"HYD", "HYDRANT"}, {"SKR", "SKRZYNKA"},
      {"RED", "REDUKCJA"}, {"POD", "PODPORA"}, {"ZNA", "ZNACZNIK"},
  };
  for (const auto& [prefix, keyword] : kMore)
    if (hasAt(u, 0, prefix)) return std::string(keyword);
  if (hasAt(u, 2, "UPEK")) return "SLUPEK";
  if (hasAt(u, 0, "KOL")) return "KOLUMNA";
  if (hasAt(u, 0, "GRA")) return "GRANICA";
  if (hasAt(u, 0, "LIF")) return "LIFT";
  if (u == "PLIK") return "PLIK";
  return std::string(text);
}

PointKindResult NormalizePointKind(std::string_view keyword, std::string_view kindEntry) {
  PointKindResult r{std::string(kindEntry), ""};
  const std::string u = text::upperAscii(kindEntry);

  if (startsWith(keyword, "BS")) return {u, std::string(kSystemBS)};
  if (startsWith(keyword, "BEWA")) return {u, std::string(kSystemBEWA)};
  if (startsWith(keyword, "WAV")) return {u, std::string(kSystemWAVIN)};

  if (keyword == "STUDNIA") {
    applyPrefixRules(u, {{"TYP", "TYPOWA"}, {"SPA", "SPADOWA"}, {"PRZ", "PRZELEWOWA"},
                    {"KAS", "KASKADOWA"}, {"Z R", "KASKADOWA-W"}, {"POM", "POMIAROWA"},
                    {"WOD", "WODOMIERZOWA"}, {"STA", "STARTOWA"}, {"KAM", "KAMIONKOWA"}},
                r.kind);
    // "kam" gives KAMIONKOWA and so "Kamionka"; every other kind, even an empty or unknown one,
    // gives "Typowy", which BuildNodeTypeFields may still change by the material.
    r.systemWord = std::string(r.kind == "KAMIONKOWA" ? kSystemStoneware : kSystemTypical);
  } else if (keyword == "STUDZIENKA") {
    r.systemWord = std::string(kSystemPlastic);
  } else if (keyword == "KOMORA") {
    applyPrefixRules(u, {{"ZAS", "ZASUW"}, {"POM", "POMP"}, {"C.O", "C.O."}}, r.kind);
    r.systemWord = std::string(kSystemTypical);
  } else if (keyword == "ZBIORNIK") {
    applyPrefixRules(u, {{"POD", "PODZIEMNY"}}, r.kind);
    r.systemWord = std::string(kSystemTypical);
  } else if (keyword == "OSADNIK") {
    if (u.empty())
      r.kind = "PIONOWY";
    else
      applyPrefixRules(u, {{"PIO", "PIONOWY"}, {"POZ", "POZIOMY"}}, r.kind);
    r.systemWord = std::string(kSystemTypical);
  } else if (keyword == "WPUST") {
    if (u.empty() || hasAt(u, 0, "ULI")) {
      r.kind = "ULICZNY";
      r.systemWord = std::string(kSystemTypical);
    } else if (!applyPrefixRules(u, {{"KOR", "KORYTO"}, {"ACO", "ACO"}}, r.kind)) {
      // An unmatched kind is stored in capitals here instead of as typed, and like KORYTO and ACO
      // it gets no system word.
      r.kind = text::upperWin1250(kindEntry);
    }
  } else if (keyword == "ARMATURA") {
    applyPrefixRules(u, {{"POM", "POMPA"}, {"ZAS", "ZASUWA"}, {"ZAW", "ZAWOR"},
                    {"ODW", "ODWADN."}, {"ODP", "ODPOW."}},
                r.kind);
  } else if (keyword == "BUDYNEK" || keyword == "WYLOT" || keyword == "WLOT" || keyword == "ROW") {
    // Each rule is tried on the kind as the previous one left it.
    auto step = [&r](std::size_t at, std::string_view prefix, std::string_view result) {
      // No result below fits a later rule, so at most one step changes the kind; a new rule that
      // fits an earlier result would chain onto it.
      if (hasAt(text::upperAscii(r.kind), at, prefix)) r.kind = std::string(result);
    };
    step(0, "LEW", "LEWY");
    step(0, "PRA", "PRAWY");
    step(1, "CIA", "SCIANA");
    step(0, "INS", "INSTAL-I");
  } else if (keyword == "ZLACZKA") {
    // "KOM" stands before "KO": with the two swapped, "komp" would end as KOLNIERZ.
    applyPrefixRules(u, {{"PRO", "PROSTKA"}, {"RED", "REDUKCJA"}, {"KOM", "KOMPENS."},
                    {"KO", "KOLNIERZ"}, {"KIE", "KIELICH"}},
                r.kind);
  } else if (keyword == "OBEJMA") {
    applyPrefixRules(u, {{"Z N", "NAWIERTKA"}}, r.kind);
  } else if (keyword == "HYDRANT") {
    applyPrefixRules(u, {{"NAD", "NADZIEMNY"}, {"POD", "PODZIEMNY"}, {"BEZ", "BEZ ZASUWY"}, {"Z Z", "ZASUWA"}},
                r.kind);
  } else if (keyword == "RYNNA") {
    applyPrefixRules(u, {{"PRZ", "PRZY BUD."}}, r.kind);
  } else if (keyword == "SKRZYNKA") {
    // A non-empty entry that fits neither rule becomes PRZY BUD., while an empty one stays empty.
    if (!applyPrefixRules(u, {{"ULI", "ULICZNA"}, {"WOL", "WOLNOST"}}, r.kind) && !u.empty())
      r.kind = "PRZY BUD.";
  } else if (keyword == "PODPORA") {
    if (u.empty())
      r.kind = "STALA";
    else
      applyPrefixRules(u, {{"STA", "STALA"}, {"PRZ", "PRZESUWNA"}}, r.kind);
  } else if (keyword == "KOLUMNA") {
    applyPrefixRules(u, {{"WYD", "WYDMUCHOWA"}}, r.kind);
  } else if (keyword == "ZNACZNIK") {
    if (hasAt(u, 2, "UPEK")) r.kind = "SLUPEK";
  }
  return r;
}

NodeTypeFields BuildNodeTypeFields(std::string_view type, std::string_view kind, std::string_view mat) {
  // The fields follow from the three words alone, and the nodes of a route
  // mostly repeat the words of the node before: the last result is given
  // again for the same words.
  struct Last {
    std::string type, kind, mat;
    NodeTypeFields fields;
  };
  thread_local std::optional<Last> last;
  // Valid only while the result depends on nothing but these three words; a further input would
  // have to join the comparison. A call that throws below stores nothing, so repeating it computes
  // afresh.
  if (last && last->type == type && last->kind == kind && last->mat == mat) return last->fields;
  const std::string keyword = NormalizePointTypeKeyword(type);
  PointKindResult k = NormalizePointKind(keyword, kind);
  // The material is parsed only for "Typowy": type "stu" with material "2" gives "Pref.", but with
  // kind "kam" the word is "Kamionka" and the material is not read.
  if (k.systemWord == kSystemTypical && database::ParseFloatText(mat) > 0.0)
    k.systemWord = std::string(kSystemPrefabricated);
  NodeTypeFields fields{k.systemWord, std::string(kNodeStatusCode), keyword, k.kind};
  last = Last{std::string(type), std::string(kind), std::string(mat), fields};
  return fields;
}

FittingTypeFields BuildFittingTypeFields(std::string_view type, std::string_view kind,
                                         std::string_view rc3, std::string_view rc4) {
  const std::string keyword = NormalizePointTypeKeyword(type);
  const PointKindResult k = NormalizePointKind(keyword, kind);
  FittingTypeFields f;
  f.statusCode = std::string(kFittingStatusCode);
  f.typ = keyword;
  f.rodz = k.kind;
  // Only an empty entry takes the default; "0" is parsed and gives 0.
  f.dx = rc3.empty() ? -0.05 : database::ParseFloatText(rc3);
  f.dy = rc4.empty() ? 0.05 : database::ParseFloatText(rc4);
  return f;
}

}  // namespace computation
