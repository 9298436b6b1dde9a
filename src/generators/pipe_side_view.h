#pragma once
// Pipes in the side view of the profile at the view's detail level: a run
// between two axis points with wall bands, sockets and end lines, a straight
// piece of real length at any angle, and an elbow of concentric arcs.

#include <cstdint>

#include "generators/profile_context.h"

namespace generators {

// Joint: 0 plain with end lines, negative plain without them, 2 a socket at
// the end (x2), any other positive value a socket at the start (x1).
// `jointY` is the axis Y at the socket's inner end. Size and wall are
// metres. Sides 1 or 2 draws both sides, 0 or below the upper side only.
void DrawPipePiece(const ProfileContext& ctx, std::int32_t joint, double x1, double y1, double x2, double y2,
                   double jointY, double size, double wall, std::int8_t sides);

// A pipe whose axis starts at (x, y) and runs `length` metres at `angle`.
void DrawStraightPipePiece(const ProfileContext& ctx, double x, double y, double size, double wall, double length,
                           double angle, bool bothSides);

// A bend centred on (x, y) sweeping `sweep` degrees from the quadrant's start
// angle plus `rotation`.
void DrawPipeElbow(const ProfileContext& ctx, double x, double y, double size, double wall, double sweep,
                   std::uint8_t quadrant, std::int32_t rotation, bool hydrantStyle);

}  // namespace generators
