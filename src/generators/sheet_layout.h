#pragma once
// The anatomy of a profile sheet: the vertical layout of the value table of
// one row of profiles, and the sheet frame with room for the title block at
// its lower right. Pure geometry over the drawing configuration; the sheet
// generator draws the frame through the primitives.

#include <cstdint>
#include <string_view>

#include "database/drawing_config.h"
#include "database/option_bits.h"
#include "output/drawing_output.h"

namespace output {
class DrawingView;
}

namespace generators {

inline constexpr int kLastTableRow = 28;

// Option word 12: the network schematic, and where it goes.
inline constexpr database::OptionBit kNetworkSchematic = database::option::CB1206;      // "Schemat sieci:"
inline constexpr database::OptionBit kSchematicOverProfile = database::option::RG1207;  // not "pod profilem"

// Rows of the drawing options' "Ramka rysunkowa" group (drawing units).
namespace frame_row = database::option::distance_row;

struct TableLayout {
  double captionWidth = 0.0;
  double sheetBottomY = 0.0;
};

// Writes the Y of every table row of `config` (row 0 = the top `top`, a
// hidden row the Y of the row above it) and returns the caption column
// width and the sheet bottom. `comparisonLevel` is the project's level
// (RTp), written in the header with two decimals.
TableLayout LayoutProfileTable(database::DrawingConfig& config, double comparisonLevel, double top, double spacing);

// Y of row 0 minus Y of row 28.
double TableHeight(const database::TableRowTable& rows);

// The sheet bottom below a table whose rows are laid out already (the
// rule LayoutProfileTable applies).
double SheetBottomBelowTable(const database::DrawingConfig& config);

struct Rect {
  double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct SheetFrame {
  bool drawn = false;  // false: no sheet height, nothing is drawn
  bool hasInner = false;
  Rect inner;
  Rect outer;
  double extra = 0.0;  // added to reach whole sheet widths
  double titleX = 0.0, titleY = 0.0;
};

// Frame lengths within this of a whole number of sheets count as that
// number (so 799.9999 and 800 give one frame).
inline constexpr double kWholeSheetTolerance = 0.001;

// The length added to `length` to end on whole sheets of width `step`: one
// sheet at least; a length of two or more whole sheets gets one sheet more.
double WholeSheetExtra(double length, double step);

// The frame of the sheet ending at `drawingEndX`, whose content ends at
// `sheetBottomY`; `stackedTables` (> 0) heightens it in variant mode.
SheetFrame ComputeSheetFrame(const database::DrawingConfig& config, double drawingEndX, double sheetBottomY,
                             double tableHeight, std::int32_t stackedTables, bool variantMode);

// Draws the frame on layer 15 into `entry` (its outer rectangle becomes the
// entry's extents in the preview) and inserts the title block `titleBlock`
// on layer "0" when the name is not empty.
void DrawSheetFrame(output::DrawingView& view, output::DrawTarget target, std::int32_t drawing,
                    std::int32_t entry, const SheetFrame& frame, std::string_view titleBlock);

}  // namespace generators
