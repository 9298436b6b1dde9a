#pragma once
// The objects form's choices that need no window: the table filter of a
// group, the captions that follow the group or the record's kind, the sheet
// numbers and placement columns, the reading of pasted CAD coordinates, the
// one-record clipboard and the help callouts.

#include <array>
#include <optional>
#include <string>

#include "forms/object_cells.h"
#include "forms/object_record.h"

namespace db {
class Dataset;
}
namespace database {
struct MainWindowState;
class StatusHint;
}

namespace forms {

// The sheets (tabs) of the form and their numbers in NrArkusza.
enum class ObjectSheet : int { Object = 0, Description = 1 };
inline constexpr int kObjectSheetNumberBase = 15;
inline int ObjectSheetNumber(ObjectSheet sheet) { return kObjectSheetNumberBase + static_cast<int>(sheet); }
// Page changes before the Ctrl+arrow hint.
inline constexpr int kObjectSheetChangeLimit = 50;
inline constexpr const char* kGroupName = "OBIEKTY";

// Filter text of the objects table: by group with the filter on, every
// object but boreholes and soil layers with it off.
std::string ObjectFilterText(bool filterOn, ObjectGroup group);

// "&Biblioteka uzbrojenia", "&Biblioteka armatury", "&Biblioteka elementów".
std::string LibraryCaption(ObjectGroup group);

// Captions over the RC1, RC2 and Dn columns and the titles of RC2 and Dn.
struct ObjectColumnCaptions {
  std::string labelRC1, labelRC2, labelDn, titleRC2, titleDn;
  friend bool operator==(const ObjectColumnCaptions&, const ObjectColumnCaptions&) = default;
};
// By group with the filter on, by the current record's kind with it off
// (an empty kind counts as "uzbr"); nothing (captions stay) for another kind.
std::optional<ObjectColumnCaptions> ColumnCaptionsFor(bool filterOn, ObjectGroup group, const std::string& kind);

// The three placement columns of sheet OPIS: field numbers and titles.
struct PlacementColumns {
  std::array<int, 3> fields;
  std::array<std::string, 3> titles;
};
enum class DescriptionView : int { Plan = 0, Profile = 1 };
PlacementColumns PlacementColumnsFor(DescriptionView view, ObjectGroup group);

// Pasted "X = .. Y = .. Z = .." text. Both 0 without "X ="; Y 0 without
// "Y =" after the X part.
struct PastedPoint {
  double x = 0, y = 0;
};
PastedPoint ParsePastedPoint(const std::string& text);
// The distance from the reference node (the record's position less its
// distance along its azimuth, in degrees) to the pasted point; nothing when
// X or Y is 0.
std::optional<double> DistanceFromReferenceNode(const PastedPoint& p, double baseX, double baseY);
struct PlanPoint {
  double x = 0, y = 0;
};
// X − Odl·cos Az, Y − Odl·sin Az of the object under the cursor.
PlanPoint ReferenceNodeOf(db::Dataset& objects);

// "Kopiuj wiersz" / "Wklej wiersz".
struct ObjectRecordClipboard {
  double mb = 0;
  std::string id, rc1, rc2, stat, typ, rodz, dn, mat, ozn1, ozn2;
  // "Wklej wiersz" is offered for a record that says what it is.
  bool PasteEnabled() const { return !stat.empty() || !typ.empty() || !rodz.empty() || !mat.empty(); }
  // The notice shown when the popup opens while pasting is offered.
  std::string HintText() const;
};
ObjectRecordClipboard CopyObjectRecord(db::Dataset& objects);
// Inserts a record with the clipboard's values, written quietly, then writes
// Mb so that its field event places the new object. The record is left in
// insert state for the grid to post.
void PasteObjectRecord(const ObjectRecordClipboard& clip, db::Dataset& objects, database::MainWindowState& state);

// The library of a record without a chainage: the hint, and false.
bool CheckObjectLocation(db::Dataset& objects, database::StatusHint& hint);
inline constexpr const char* kNoObjectLocation =
    "Polecenie wydane w nieodpowiedni sposób: brak lokalizacji obiektu";

// Help callouts of a sheet: the title and the seven texts.
struct ObjectHelpTexts {
  std::string title;
  std::array<std::string, 7> texts;
};
ObjectHelpTexts ObjectHelp(ObjectSheet sheet);
// Height of the callout targets: grid top + 21 per record + 51 (72 when the
// table is empty), at most the client height − 20.
int ObjectHelpTargetY(int gridTop, int recordCount, int clientHeight);

// Finding the record again after a refresh: steps forward from the current
// record until `nr` is current or the end is reached, then goes to the
// first record. No remembered number (0) or the current record: no move.
void SeekRememberedObject(db::Dataset& objects, std::int32_t nr);

}  // namespace forms
