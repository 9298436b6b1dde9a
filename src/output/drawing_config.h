#pragma once
// The drawing configuration of the current project as the output reads it:
// 29 layers, 56 text styles and 28 hatch rows. The shell loads it per project
// from the drawing-configuration table; the primitives, the prologue and the
// DXF tables read it. Texts are UTF-8 like every text inside the program.

#include <array>
#include <cstdint>
#include <string>

namespace output {

inline constexpr int kLayerCount = 29;      // layers 0..28, 0 is always "0"
inline constexpr int kTextStyleCount = 56;  // styles 1..56 (1..28 profile, 29..56 plan)
inline constexpr int kProfileStyleCount = 28;
inline constexpr int kHatchRowCount = 28;   // hatch rows 1..28

struct Layer {
  bool defined = false;
  std::string name;
  std::string lineType;
  std::int32_t colour = 0;
  float width = 0.0f;
};

struct TextStyle {
  std::string name;
  std::string font;  // font file name, with or without extension
  double height = 0.0;
  double widthFactor = 0.8;
};

struct HatchRow {
  std::string pattern;
  float angle = 0.0f;  // degrees
  float scale = 0.0f;
};

using LayerTable = std::array<Layer, kLayerCount>;
using TextStyleTable = std::array<TextStyle, kTextStyleCount + 1>;  // [0] unused
using HatchTable = std::array<HatchRow, kHatchRowCount + 1>;        // [0] unused

struct DrawingConfig {
  LayerTable layerTable;
  TextStyleTable textStyleTable;
  HatchTable hatchTable;
};

// Layer 0 as every configuration has it.
inline Layer baseLayer() { return Layer{true, "0", "CONTINUOUS", 7, 0.0f}; }

}  // namespace output
