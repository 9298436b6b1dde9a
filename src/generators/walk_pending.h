#pragma once
// Routines of the profile drawing that the pipeline walk and the segment
// annotations call and that are built with the ground lines, pipe pieces and
// manholes. Until they are, the stand-ins here draw nothing; the comparison
// level is read from the route records.

#include <cstdint>

#include "computation/manhole_composition_cursor.h"
#include "generators/profile_context.h"

namespace generators {

// The comparison level (whole metres) in force at a chainage.
std::int32_t ComparisonLevelAt(const ProfileContext& ctx, double chainage);

// A pipe run between two axis points with its wall bands and socket.
void DrawPipePiece(const ProfileContext& ctx, std::int32_t joint, double x1, double y1, double x2, double y2,
                   double jointY, double size, double wall, std::int8_t sides);

// A manhole or chamber by its catalogue type, built up from its foundation.
void DrawManhole(const ProfileContext& ctx, const computation::NodeRecord& node, double x0, double rimY, double drop,
                 double nodeBottomY, double foundationY, double inflowAxisY, double inflowWallY, double inflowSize,
                 double outflowAxisY, double outflowWallY, double outflowSize, double width, bool noChannel,
                 std::int32_t levelJump, std::uint8_t detail, bool outline);

// Symbol helpers: an arrow of `length` in `direction` degrees (mode -1 head
// near the start pointing back, 0 the flow head, else a head at the end), the
// bend angle at a node, and an elevation callout with leader and shelf.
void DrawDirectionArrow(const ProfileContext& ctx, std::int32_t mode, double x, double y, double length,
                        double direction, double width);
void DrawBendAngle(const ProfileContext& ctx, std::int32_t flags, std::int32_t leg, double x, double y, double radius,
                   double angle, double backDirection, double legDirection);
void DrawElevationCallout(const ProfileContext& ctx, std::int32_t styleChoice, bool shortStem, double x, double y,
                          double objectWidth, double offset, double value, std::int32_t hDir, std::int32_t vDir);

}  // namespace generators
