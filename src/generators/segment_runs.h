#pragma once
// The runs of the pipe segments in the profile table: one slope run in the
// row of slopes and lengths (or one check label of a slope that differs from
// the one shown), and one description run in the row of sizes and materials
// with its optional repeat as a dimension on the base line.

#include <cstdint>
#include <string>

#include "generators/profile_context.h"
#include "output/drawing_view.h"

namespace generators {

// A table value rounded to the chosen step (off: unchanged, 2 decimals).
output::DrawingRounding::Rounded RoundedForDrawing(const ProfileContext& ctx, bool on, int stepIndex, bool modulo,
                                                   double value);

// XA is the run's start (lower chainage), XB its end. With `check` only the
// check label is drawn, from the route cursor's current record.
void DrawSlopeRun(const ProfileContext& ctx, std::int32_t pointCount, double xa, double xb, double length,
                  double slope, bool check);

void DrawSegmentDescription(const ProfileContext& ctx, std::int32_t pointCount, double xa, double xb, double length,
                            const std::string& text1, const std::string& text2, double baseElevation,
                            double baseOffset, double baseHeight, double baseWidthFactor);

}  // namespace generators
