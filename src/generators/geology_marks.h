#pragma once
// The small symbols of the geology in the profile: the water-table
// triangle, the zigzag of seeping water and the designation "PI" drawn as
// the letter Π in lines. All go to the current layer.

#include <cstdint>
#include <string_view>

#include "output/drawing_output.h"

namespace output {
class DrawingView;
}

namespace generators {

// Designation codes of soil layers and borehole layers.
bool IsWaterCode(std::string_view code);  // "W", "WW" or "S", any case

// A triangle with its apex down at (x, y); "WW" draws two side by side. A
// triangle whose character is a lower-case "w" is filled.
void DrawWaterMark(output::DrawingView& view, output::DrawTarget target, std::int32_t drawing, std::int32_t entry,
                   double x, double y, std::string_view code);

// Seven strokes alternating between y and y + 1, `step` apart along x.
void DrawSeepageMark(output::DrawingView& view, output::DrawTarget target, std::int32_t drawing,
                     std::int32_t entry, double step, double x, double y);

// Π as wide as one character of the text style, justified at x as a text
// would be (1 centre, 2 right, otherwise left).
void DrawPiSign(output::DrawingView& view, output::DrawTarget target, std::int32_t drawing, std::int32_t entry,
                double x, double y, std::int32_t justification, std::int32_t style);

}  // namespace generators
