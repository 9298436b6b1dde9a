#pragma once
// The drawing configuration of the current project as the output reads it:
// layers 0..28, text styles 1..56 (1..28 profile, 29..56 plan) and hatch rows
// 1..28. The shell loads them per project; the primitives only read them
// (the SCR-2 prologue may rename a style's font for one file).

#include <array>
#include <cstdint>
#include <string>

namespace output {

constexpr int kLayerCount = 29;      // layers 0..28
constexpr int kTextStyleCount = 57;  // styles 1..56, entry 0 unused
constexpr int kHatchRowCount = 29;   // rows 1..28, entry 0 unused

struct LayerDef {
  bool defined = false;
  std::string name;
  std::string lineType;
  std::int32_t colour = 0;
  float width = 0.0f;
};

struct TextStyleDef {
  std::string name;
  std::string font;
  double height = 0.0;
  double widthFactor = 0.8;
};

struct HatchDef {
  std::string pattern;
  float angle = 0.0f;  // degrees
  float scale = 0.0f;
};

struct DrawingTables {
  DrawingTables() {
    layers[0].defined = true;
    layers[0].name = "0";
    layers[0].lineType = "CONTINUOUS";
  }
  std::array<LayerDef, kLayerCount> layers;
  std::array<TextStyleDef, kTextStyleCount> styles;
  std::array<HatchDef, kHatchRowCount> hatches;
};

}  // namespace output
