/*
 * Turns the state of the objects form into plain values (filter, captions, columns, hint and help
 * texts) and reads or writes the current row of the dataset it is handed. A pasted text goes
 * through ParsePastedPoint, and DistanceFromReferenceNode measures the result against the base
 * that ReferenceNodeOf derives from the row; along that path a zero coordinate stands for nothing
 * read. CopyObjectRecord and PasteObjectRecord hand a row over in a plain struct, so the cursor
 * may move between the two calls.
 */
#include "forms/object_form_rules.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "database/main_window_state.h"
#include "database/number_text.h"
#include "database/services/status_hint.h"
#include "platform/db/dataset.h"

namespace forms {
namespace {

std::string Trim(std::string s) {
  // The parameter is unsigned because std::isspace is undefined for negative values, which the
  // bytes of accented letters can be where char is signed.
  const auto notSpace = [](unsigned char c) { return !std::isspace(c); };
  s.erase(s.begin(), std::find_if(s.begin(), s.end(), notSpace));
  s.erase(std::find_if(s.rbegin(), s.rend(), notSpace).base(), s.end());
  return s;
}

// A pasted part that does not read as a number reads as 0, which the caller
// takes for "nothing pasted".
double ReadPart(const std::string& part) {
  try {
    return database::ParseFloatClean(Trim(part));
  } catch (const database::ConversionError&) {
    return 0;
  }
}

// The lower-case form is looked for only when the upper-case one is missing from the rest of the
// text, so an upper-case match wins even over an earlier lower-case one.
std::size_t FindEither(const std::string& text, const char* upper, const char* lower, std::size_t from) {
  std::size_t p = text.find(upper, from);
  if (p == std::string::npos) p = text.find(lower, from);
  return p;
}

}  // namespace

std::string ObjectFilterText(bool filterOn, ObjectGroup group) {
  if (!filterOn) return "(N9 <> 'odwiert') and (N9 <> 'warstwa')";
  switch (group) {
    case ObjectGroup::Fittings: return "N9 = 'arm'";
    case ObjectGroup::Elements: return "N9 = 'elem'";
    // Records with an empty kind and the crossings "sk" and "ski" are listed with the utilities;
    // the Blocks group ends up here as well.
    default: return "(N9 = 'uzbr') or (N9 = '') or (N9 = 'sk') or (N9 = 'ski')";
  }
}

std::string LibraryCaption(ObjectGroup group) {
  switch (group) {
    case ObjectGroup::Fittings: return "&Biblioteka armatury";
    case ObjectGroup::Elements: return "&Biblioteka elementów";
    default: return "&Biblioteka uzbrojenia";
  }
}

std::optional<ObjectColumnCaptions> ColumnCaptionsFor(bool filterOn, ObjectGroup group, const std::string& kind) {
  static const ObjectColumnCaptions utilities{"Rz. osi", "Rz. dna", "Wymiar", "[m]", "[mm,m]"};
  static const ObjectColumnCaptions fittings{"Rz.g.", "Rz.d.", "Długość", "[m]", "[mm]"};
  static const ObjectColumnCaptions elements{"Rzędna", "Dług.", "Wymiar", "[mm, m]", "[mm, ° ]"};
  static const ObjectColumnCaptions blocks{"Rzędna", "Kąt", "Skala", "[ ° ]", "[X/Y]"};
  if (filterOn) {
    switch (group) {
      case ObjectGroup::Fittings: return fittings;
      case ObjectGroup::Elements: return elements;
      case ObjectGroup::Utilities: return utilities;
      // Blocks get no captions by group, though with the filter off a record of kind "bloki" does
      // get its own set below.
      case ObjectGroup::Blocks: return std::nullopt;
    }
  }
  if (kind.empty() || kind == "uzbr") return utilities;
  if (kind == "arm") return fittings;
  if (kind == "elem") return elements;
  if (kind == "bloki") return blocks;
  return std::nullopt;
}

PlacementColumns PlacementColumnsFor(DescriptionView view, ObjectGroup group) {
  // The profile view is tested first, so its three columns are the same for every group; the group
  // only matters on the plan.
  if (view == DescriptionView::Profile) return {{objfield::OMb, objfield::RC3, objfield::RC4}, {"Odl.", "X", "Y"}};
  if (group == ObjectGroup::Elements) return {{objfield::ORN1, objfield::ORN3, objfield::ORN4}, {"Az.", "R", "L"}};
  return {{objfield::ORN1, objfield::ORN3, objfield::ORN4}, {"Az.", "L1", "L2"}};
}

// Cuts the text at its markers and reads what lies between. "X = 100 Y = 200 Z = 3" has X at 0 and
// Y at 8, so the X part is the 5 characters from 3, " 100 ", and Y is the 5 characters from 11, "
// 200 ". A marker needs exactly one space before its equals sign: "X=100" is not found and leaves
// both at 0.
PastedPoint ParsePastedPoint(const std::string& text) {
  PastedPoint p;
  const std::size_t xAt = FindEither(text, "X =", "x =", 0);
  if (xAt == std::string::npos) return p;
  // Each marker is three characters long, and searching on from behind it keeps the parts in the
  // order X, Y, Z.
  const std::size_t xFrom = xAt + 3;
  const std::size_t yAt = FindEither(text, "Y =", "y =", xFrom);
  // With no Y part y stays 0, which DistanceFromReferenceNode then turns down.
  if (yAt == std::string::npos) {
    p.x = ReadPart(text.substr(xFrom));
    return p;
  }
  p.x = ReadPart(text.substr(xFrom, yAt - xFrom));
  const std::size_t yFrom = yAt + 3;
  const std::size_t zAt = FindEither(text, "Z =", "z =", yFrom);
  p.y = ReadPart(zAt == std::string::npos ? text.substr(yFrom) : text.substr(yFrom, zAt - yFrom));
  return p;
}

std::optional<double> DistanceFromReferenceNode(const PastedPoint& p, double baseX, double baseY) {
  // Zero is the sign of a part that was not read, so a point with a true coordinate of 0 gives no
  // distance either. Otherwise (103, 204) from a base of (100, 200) gives 5.
  if (p.x == 0 || p.y == 0) return std::nullopt;
  return std::hypot(p.x - baseX, p.y - baseY);
}

// The azimuth counts from the X axis, hence cosine for X and sine for Y. With X 110, Y 50 and Odl
// 10, an azimuth of 0 gives the node (100, 50) and one of 90 gives (110, 40).
PlanPoint ReferenceNodeOf(db::Dataset& objects) {
  const double odl = objects.field(objfield::Name(objfield::Odl)).asFloat();
  const double az = objects.field(objfield::Name(objfield::Az)).asFloat() * std::numbers::pi / 180;
  return {objects.field(objfield::Name(objfield::X)).asFloat() - odl * std::cos(az),
          objects.field(objfield::Name(objfield::Y)).asFloat() - odl * std::sin(az)};
}

std::string ObjectRecordClipboard::HintText() const {
  return "Aktualna zawartość schowka: Mb = " + database::FloatToFixed12(mb, database::Decimals(2)) + " " + stat + " " +
         typ + " " + rodz + " " + mat;
}

ObjectRecordClipboard CopyObjectRecord(db::Dataset& objects) {
  auto text = [&](int n) { return objects.field(objfield::Name(n)).asString(); };
  ObjectRecordClipboard c;
  // Mb is kept as a number and the other values as texts, the same way PasteObjectRecord writes
  // them back.
  c.mb = objects.field(objfield::Name(objfield::Mb)).asFloat();
  c.id = text(objfield::ID);
  c.stat = text(objfield::Stat);
  c.typ = text(objfield::Typ);
  c.rodz = text(objfield::Rodz);
  c.mat = text(objfield::Mat);
  c.dn = text(objfield::Dn);
  c.rc1 = text(objfield::RC1);
  c.rc2 = text(objfield::RC2);
  c.ozn1 = text(objfield::Ozn1);
  c.ozn2 = text(objfield::Ozn2);
  return c;
}

void PasteObjectRecord(const ObjectRecordClipboard& clip, db::Dataset& objects, database::MainWindowState& state) {
  {
    // The scope ends with the inner block, so it covers the insert and the ten texts but not the
    // write of Mb.
    database::BusyScope busy(state);
    objects.insert();
    const std::pair<int, const std::string*> values[] = {
        {objfield::ID, &clip.id},   {objfield::Stat, &clip.stat}, {objfield::Typ, &clip.typ},
        {objfield::Rodz, &clip.rodz}, {objfield::Mat, &clip.mat}, {objfield::Dn, &clip.dn},
        {objfield::RC1, &clip.rc1}, {objfield::RC2, &clip.rc2}, {objfield::Ozn1, &clip.ozn1},
        {objfield::Ozn2, &clip.ozn2}};
    for (const auto& [field, value] : values) objects.field(objfield::Name(field)).setAsString(*value);
  }
  // This has to stay last and outside the block: the field event of Mb should run, and by then the
  // record must already hold its kind, type and sizes.
  objects.field(objfield::Name(objfield::Mb)).setAsFloat(clip.mb);
}

bool CheckObjectLocation(db::Dataset& objects, database::StatusHint& hint) {
  // The empty table is tested first, so the field is read only when there is a record.
  if (objects.isEmpty() || objects.field(objfield::Name(objfield::Mb)).isNull()) {
    hint.ShowStatusHint(database::HintKind::Suggestion, kNoObjectLocation);
    return false;
  }
  return true;
}

ObjectHelpTexts ObjectHelp(ObjectSheet sheet) {
  // This sheet has four callouts; the other three texts are left empty to fill the array of seven.
  if (sheet == ObjectSheet::Description)
    return {"Opis obiektów",
            {"Dane w tabeli pod obiektem", "Pierwsza linia opisu", "Druga linia opisu", "Położenie opisu", "", "", ""}};
  return {"Wykaz obiektów",
          {"Lokalizacja obiektu", "Wprowadzanie samej odległości do PZ", "Oznaczenie obiektu", "Rzędne obiektu",
           "Wymiar obiektu (0-10 [m], od 11 [mm])", "Aktywna grupa obiektów", "Biblioteka obiektów (Typ i Rodzaj)"}};
}

int ObjectHelpTargetY(int gridTop, int recordCount, int clientHeight) {
  // With the grid at 100 and 3 records this is 100 + 63 + 51 = 214, which a client height of 200
  // cuts to 180. An empty table gives the same height as one record, since 21 + 51 = 72.
  const int y = recordCount > 0 ? gridTop + 21 * recordCount + 51 : gridTop + 72;
  return std::min(y, clientHeight - 20);
}

void SeekRememberedObject(db::Dataset& objects, std::int32_t nr) {
  if (nr == 0) return;
  // The reference is taken once and read again after each step, as the field gives the value of
  // whichever record is current.
  db::Field& nrField = objects.field(objfield::Name(objfield::Nr));
  if (nrField.asInteger() == nr) return;
  while (!objects.eof()) {
    objects.next();
    // The step may have run past the last record, so the end is tested again before the number is
    // compared.
    if (objects.eof()) break;
    if (nrField.asInteger() == nr) return;
  }
  objects.first();
}

}  // namespace forms
