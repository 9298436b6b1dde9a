#pragma once
// Command lines that the generators write themselves into a script file
// (the layer switch and the CDL font line are the view's).

#include <string_view>

#include "output/drawing_output.h"

namespace generators {

// "_zoom " + second + " " + first, only for the script formats with hatched
// sections: the CAD program must have the objects on screen when it hatches
// them. Each corner is "x,y". Callers call it only while writing a file.
void EmitZoom(output::DrawingOutput& out, std::string_view first, std::string_view second);

// A corner "x,y" with four decimals, as the zoom lines take it.
std::string ZoomCorner(double x, double y);

}  // namespace generators
