#pragma once
// Small symbols that stand at a node or on the pipe beside the manholes: the
// section of a street gully, a post or column with its cap, the valve with
// its operating stem, and the hydrant built from them and the pipe pieces.
// Geometry only; they draw on the layer the caller made current, except the
// hydrant, which leaves "Węzły" (5) current.

#include <cstdint>
#include <string_view>

#include "generators/profile_context.h"

namespace generators {

// How a valve and its stem follow the horizontal scale: at true size (0.1 m
// a unit, divided by the drawing factor), or compact, shrinking less than
// the drawing as the scale gets smaller. A mode of its own rather than a
// factor value, so that a real factor of 1.0 still means true size.
enum class ValveScale { kCompact, kTrueSize };

// The gully at x0 between rimY and foundationY; `width` is the inner width
// in horizontal drawing units, `foundationDepth` metres, `baseHeight` the
// node's base height in vertical drawing units (0 without one).
void DrawGully(const ProfileContext& ctx, double x0, double rimY, double drop, double nodeBottomY, double foundationY,
               double inflowWallY, double outflowWallY, double width, double foundationDepth, double baseHeight,
               std::int32_t levelJump);

// A post (body and a 2 cm cap) from bottomY up to topY; widths in metres.
void DrawCappedPost(const ProfileContext& ctx, double x0, double bottomY, double bodyWidth, double capWidth,
                    double topY, std::int32_t levelJump);

// The valve centred at (x0, y0), width and height in metres; with its stem
// reaching up towards topY when `withStem`.
void DrawValveSymbol(const ProfileContext& ctx, double x0, double y0, double width, double height, double topY,
                     std::int32_t levelJump, bool withStem, ValveScale scale);

// The operating stem from (x0, y0): at least 0.5 m long, else ending 1 cm
// under topY, with its handle.
void DrawValveStem(const ProfileContext& ctx, double x0, double y0, double topY, std::int32_t levelJump,
                   ValveScale scale);

// The hydrant beside the pipe at x. At the route's last point (pz equal to
// lastPz; the fittings on the pipe pass -1) it stands back by half the node
// size. Sizes and levels in metres; `kind` chooses the valve, the
// underground outlet and the top.
void DrawHydrant(const ProfileContext& ctx, std::int32_t pz, std::int32_t lastPz, double x, double nodeSize,
                 double connectionSize, double wall, double axisLevel, double slope, double terrainLevel,
                 double topLevel, std::string_view kind);

}  // namespace generators
