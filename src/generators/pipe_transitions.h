#pragma once
// Where the pipe changes size or level within a short stretch: the fitting
// body between the incoming and the outgoing pipe, or, for a large level
// difference, an S-bend of two opposite arcs. They draw on the current
// layer; with a level jump the incoming side is lifted with its half.

#include <cstdint>
#include <string_view>

#include "generators/profile_context.h"

namespace generators {

// One end of a transition as the route and fitting records carry it
// (metres): the pipe size, its outer size, wall and casing size. A casing is
// drawn when its size differs from the outer size.
struct TransitionEnd {
  double size = 0;
  double outer = 0;
  double wall = 0;
  double casing = 0;
};

// One open polyline of an arc about the first centre, the straight middle
// and an arc about the second centre. Angles, limits and step in degrees;
// each sweep is the smallest multiple of its step above its limit. A limit
// that is negative or not finite sweeps nothing, so the curve is the
// straight piece between the two arcs' starts.
void DrawTwoArcCurve(const ProfileContext& ctx, double startAngle, double firstX, double firstY, double secondX,
                     double secondY, double firstBase, double firstOffset, double firstLimit, double secondBase,
                     double secondOffset, double secondLimit, double step, double secondFactor, std::int32_t sign,
                     std::int32_t halfTurns, std::int32_t levelJump);

// The S-bend between the pipe bottoms at startX and endX over `length`
// metres. `nodeSizeText` is the node's size text: a size other than a
// "K..." one bends along the slope of the drop.
void DrawSBend(const ProfileContext& ctx, double length, double startX, double endX, double startLevel,
               double endLevel, double drop, const TransitionEnd& in, const TransitionEnd& out,
               std::int32_t levelJump, std::string_view nodeSizeText);

// The fitting body centred at x over `length` metres between the reference
// levels of the two pipes; `invertLevel` is the bottom at the middle. A
// drop of more than twice the size difference becomes an S-bend.
void DrawInlineFitting(const ProfileContext& ctx, double x, double length, double inLevel, const TransitionEnd& in,
                       double outLevel, const TransitionEnd& out, double drop, double invertLevel,
                       std::int32_t levelJump, std::string_view nodeSizeText);

// The start of a pipe that leaves a node's outgoing wall above or below the
// incoming pipe: the elbow at the wall (x the node's drawing X) and the
// straight piece down or up to the incoming pipe. Levels are reference
// levels (metres), the angle degrees; on a heating network (kind 2) the
// piece reaches further, past the second pipe.
void DrawEndPiece(const ProfileContext& ctx, double x, double nodeSize, double inLevel, double inSize,
                  double outLevel, double outSize, double drop, double angle, std::int32_t networkKind);

}  // namespace generators
