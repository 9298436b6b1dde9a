#pragma once
// One manhole or chamber of the route in the profile, from its foundation up
// to the cover, by its catalogue type and the view's detail level, built
// from the node record's element values.

#include <cstdint>

#include "computation/manhole_composition_cursor.h"
#include "generators/profile_context.h"

namespace generators {

// Ring stacks of a damaged record could hold any count; no stack is drawn
// with more rings than this.
inline constexpr int kMaxStackRings = 200;

// `node` is the record LoadNodeRecord filled for the node (element values in
// vertical drawing units). Levels are drawing Y; sizes of the pipes vertical
// drawing units; `width` the node's inner width in horizontal drawing units.
void DrawManhole(const ProfileContext& ctx, const computation::NodeRecord& node, double x0, double rimY,
                 double drop, double nodeBottomY, double foundationY, double inflowAxisY, double inflowWallY,
                 double inflowSize, double outflowAxisY, double outflowWallY, double outflowSize, double width,
                 bool noChannel, std::int32_t levelJump, std::uint8_t detail, bool outline);

}  // namespace generators
