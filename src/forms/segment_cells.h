#pragma once
// How the grids of the segments form show a segment: the computed value in
// an empty cell, the colours that tell typed, automatic, fixed and faulty
// values apart, the two slopes side by side, the trench defaults, the side
// grids and the colours of the description edits above the sheets. Each
// rule takes the record and the profile's settings as values and gives the
// look of one cell; the form's painters only draw it.

#include <array>
#include <cstdint>
#include <optional>
#include <string>

#include "forms/cell_look.h"

namespace db {
class Dataset;
}

namespace forms {

// The three sheets of the form, in page order.
enum class SegmentSheet : std::uint8_t { Slope = 0, Material = 1, Trench = 2 };

// One record of the segment table as the cells read it.
struct SegmentRecord {
  bool first = false;         // `Obiekt` 0: the outlet segment
  bool terrainPoint = false;  // `ID` "punkt"
  std::int32_t odc = 0;       // `ODC`
  std::int32_t onr = 0;       // `ONr`
  // Typed texts.
  std::string odn, orc1, orc2, orc3, orc4, rc3, rc4, ozn2, odw, oozn1, oozn2;
  // Typed numbers (nothing while empty).
  std::optional<double> k1, k2, k3, k4, ok1, ok2;
  // Computed values.
  double rn1 = 0, rn2 = 0, rn3 = 0, rn4 = 0, orn4 = 0, rtp = 0;
  double trenchWidth = 0;  // `_ODw`
  double autoPipeSize = 0;  // `_ODn`
  // The automatic description lines in the three variants ("_Text", "_Ozn",
  // "_Opis"): the second line and the two trench lines.
  std::array<std::string, 3> line2, trench1, trench2;
  // Side grids.
  double mb = 0, odl = 0, oodl = 0, omb = 0;
  std::string pkt, opkt, oid;
};

// The record on which the dataset stands (or which it paints).
SegmentRecord ReadSegmentRecord(db::Dataset& segments);

// The profile's depth limits in metres (minimum `RC3`, maximum `RC4` of the
// profile; 0 and 9999 when empty).
struct DepthLimits {
  double min = 0, max = 9999;
};
DepthLimits ReadDepthLimits(const std::string& rc3, const std::string& rc4);
// Compared in whole 1/10000 m.
bool DepthWithinLimits(double depth, const DepthLimits& limits);

// What the cells need of the profile, the project, the form and the main
// window.
struct SegmentSheetContext {
  bool joinedProfile = false;     // the profile's `Profil` > 0
  bool connectedProfile = false;  // a connection point (`Pkt`) and `Profil` != 0
  bool computeFromEnd = false;    // profile type letter "K"
  bool gravityNetwork = true;     // the project's `ODC` below 1
  std::int32_t wersja = 0;        // the project's description bits
  std::string profileDn, projectDn;
  DepthLimits limits;
  // The profile's value, or the project's when the profile's is not above 0.
  double k1 = 0, k2 = 0, k3 = 0, k4 = 0, rn1 = 0, rn2 = 0;
  int decimals = 2;            // "Precyzja": 2 or 3
  bool outletEditing = false;  // "&Edycja rzędnej wylotu"
  bool showAutoValues = true;
  bool formActive = true;
};

// From the user's profile and project rows; the type letter and the form's
// switches are the caller's.
SegmentSheetContext ReadSegmentSheetContext(db::Dataset& profile, db::Dataset& project, bool computeFromEnd);

// Index 0 "_Text", 1 "_Ozn", 2 "_Opis" by bits 0x1 and 0x2 of `Wersja`.
int DescriptionVariant(std::int32_t wersja);

// A cell of SPADEK or MATERIAŁ: the look over the whole cell, and for the
// slope the look of its right part (from the middle + 5 px to the right
// edge) when the rounded-level slope differs from the shown one.
struct SegmentCellLook {
  CellLook look;
  std::optional<CellLook> rightPart;
};
inline constexpr int kSlopeRightPartOffset = 5;

// `field` one of `ODn`, `ORC1`..`ORC4`, `RC3`, `RC4`, `Ozn2`; `current` the
// focused cell.
SegmentCellLook SegmentCell(const SegmentRecord& r, const SegmentSheetContext& c, int field, bool current);

// A cell of WYKOPY (`ODw`, `K1`..`K4`, `OK1`, `OK2`, `OOzn1`, `OOzn2`): the
// grid's drawing for a typed value, else the hatched default.
CellLook TrenchCell(const SegmentRecord& r, const SegmentSheetContext& c, int field, bool current);

// The shown text of a cell without its colours.
std::string SegmentCellText(const SegmentRecord& r, const SegmentSheetContext& c, int field);

// A cell of the read-only side grids, by the column's field name ("OID",
// "__Mbo", ...); `currentRow` the grid's selected row.
CellLook SegmentSideCell(const SegmentRecord& r, const SegmentSheetContext& c, SegmentSheet sheet,
                         const std::string& column, bool currentRow);

// Colours of the description edits `DBEditODn` and `DBEditOzn2`.
struct EditColours {
  CellColor background = CellColor::Yellow;
  CellColor font = CellColor::Black;
  bool operator==(const EditColours&) const = default;
};
EditColours PipeSizeEditColours(const SegmentRecord& r);
EditColours Line2EditColours(const SegmentRecord& r, std::int32_t wersja);

// The value Ctrl+Enter writes into an empty field; empty for a field without
// one.
std::string SegmentAutoValue(const SegmentRecord& r, const SegmentSheetContext& c, int field);

// The pipe size an empty `ODn` stands for.
std::string DefaultPipeSize(const SegmentRecord& r, const SegmentSheetContext& c);

namespace segment_text {
inline constexpr const char* SlopeCaption = "Rzecz.  Wylicz.";
inline constexpr const char* ArrowAfter = " >>";
inline constexpr const char* ArrowBefore = "<< ";
inline constexpr const char* NoTrench = "brak";
inline constexpr const char* NoTrenchWall = "wykopu";
inline constexpr const char* VerticalWall = "PION";
inline constexpr const char* RightAngle = "90";
}  // namespace segment_text

}  // namespace forms
