#pragma once
// The drawing configuration of the current project, as every drawing reads
// it: 29 layers, 56 text styles, hatch patterns, the rows of the profile
// table and one option word, distance and value per configuration row. The
// application object owns one instance for the whole run; the loaders fill it
// from the 29 rows of "Baza11.db" (or of a network kind in "CONFIG1.DB"), the
// settings sheets change single entries.

#include <array>
#include <cstdint>
#include <string>

namespace database {

inline constexpr int kDrawingConfigRows = 29;    // row 0 the header, rows 1..28
inline constexpr int kProfileTextStyles = 28;    // styles 1..28; plan styles are 29..56

struct DrawingLayer {
  bool defined = false;
  std::string name;
  std::string lineType;
  std::int32_t colour = 0;  // CAD colour number
  float width = 0.0f;       // line weight
};

struct TextStyle {
  std::string name;
  std::string font;  // SHX font file
  double height = 0.0;
  double widthFactor = 0.0;
};

struct HatchPattern {
  std::string pattern;
  float angle = 0.0f;  // degrees
  float scale = 0.0f;
};

struct TableRow {
  std::int32_t shown = 0;
  float height = 0.0f;  // mm
  float y = 0.0f;       // set by the profile generator for each sheet
  std::string caption1;
  std::string caption2;
};

using LayerTable = std::array<DrawingLayer, kDrawingConfigRows>;
using TextStyleTable = std::array<TextStyle, 2 * kProfileTextStyles + 1>;  // [0] unused
using HatchTable = std::array<HatchPattern, kDrawingConfigRows>;
using TableRowTable = std::array<TableRow, kDrawingConfigRows>;
using OptionDistanceTable = std::array<float, kDrawingConfigRows>;
using OptionValueTable = std::array<float, kDrawingConfigRows>;
using OptionFlagTable = std::array<std::int32_t, kDrawingConfigRows>;

// Layer 0 as every configuration has it: "0", continuous, colour 0 (the CAD
// program's default for the layer).
inline DrawingLayer BaseLayer() { return DrawingLayer{true, "0", "CONTINUOUS", 0, 0.0f}; }

struct DrawingConfig {
  LayerTable layerTable{};
  TextStyleTable textStyleTable{};
  HatchTable hatchTable{};
  TableRowTable tableRowTable{};
  OptionDistanceTable optionDistances{};
  OptionValueTable optionValues{};
  OptionFlagTable optionFlags{};
};

// One bit of an option word, named by its row and its value (never by a bit
// count, which the settings texts give two ways). Every bit has its name in
// database/option_bits.h.
struct OptionBit {
  int row;
  std::int32_t value;
};

inline bool IsOptionSet(const OptionFlagTable& flags, OptionBit bit) {
  if (bit.row < 0 || bit.row >= kDrawingConfigRows) return false;
  return (flags[static_cast<std::size_t>(bit.row)] & bit.value) != 0;
}

}  // namespace database
