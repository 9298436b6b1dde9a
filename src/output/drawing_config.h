#pragma once
// The drawing configuration as the output reads it is the project's one
// (database/drawing_config.h): the primitives, the prologue and the DXF
// tables read its layers, text styles and hatch rows. The names below are
// the ones the output code uses for them.

#include "database/drawing_config.h"

namespace output {

inline constexpr int kLayerCount = database::kDrawingConfigRows;             // layers 0..28, 0 is always "0"
inline constexpr int kProfileStyleCount = database::kProfileTextStyles;      // styles 1..28; plan 29..56
inline constexpr int kTextStyleCount = 2 * database::kProfileTextStyles;     // styles 1..56
// The one text style of the listings' tables.
inline constexpr int kListingTextStyle = 2;
inline constexpr int kHatchRowCount = database::kDrawingConfigRows - 1;      // hatch rows 1..28

using Layer = database::DrawingLayer;
using TextStyle = database::TextStyle;
using HatchRow = database::HatchPattern;
using LayerTable = database::LayerTable;
using TextStyleTable = database::TextStyleTable;  // [0] unused
using HatchTable = database::HatchTable;          // [0] unused
using DrawingConfig = database::DrawingConfig;

}  // namespace output
