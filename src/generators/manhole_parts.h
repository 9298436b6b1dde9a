#pragma once
// The structural elements of a manhole in the profile, each drawn as two
// mirror halves about the axis x0: the outflow half on the side of the
// profile direction at the given level, the inflow half on the other side
// lifted by levelJump metres. Widths are full horizontal drawing sizes,
// heights vertical drawing sizes; y0 is the element's top unless said
// otherwise. They draw on the current layer.

#include <cstdint>
#include <string_view>

#include "generators/profile_context.h"

namespace generators {

// An adjusting ring under the cover (with its rebate for precast types at
// the finest detail); returns the height placed.
double DrawAdjustingRing(const ProfileContext& ctx, double x0, double y0, double inner, double outer, double height,
                         std::int32_t levelJump, std::string_view type);
// The block that fills what the adjusting rings leave of the height.
void DrawAdjustingBlock(const ProfileContext& ctx, double x0, double y0, double inner, double outer, double height,
                        std::int32_t levelJump);
// A shaft or chamber ring; parity 0 hatches crosswise to parity 1.
void DrawShaftRing(const ProfileContext& ctx, double x0, double y0, double inner, double outer, double height,
                   std::int32_t parity, std::int32_t levelJump);
// The cone (0.30 m and higher) or the top slab over the shaft.
void DrawConeOrSlab(const ProfileContext& ctx, double x0, double y0, double inner, double outer, double height,
                    std::int32_t levelJump, std::string_view type);
// Mortar on the stepped top of the highest ring (y0 the underside above it)
// and under the lowest ring (y0 the top of the element below).
void DrawTopJointFill(const ProfileContext& ctx, double x0, double y0, double inner, double outer,
                      std::int32_t levelJump);
void DrawBottomJointFill(const ProfileContext& ctx, double x0, double y0, double inner, double outer,
                         std::int32_t levelJump);
void DrawReliefRing(const ProfileContext& ctx, double x0, double y0, double inner, double outer, double height,
                    std::int32_t levelJump);
// The slab with a 1.0 m opening between a wide chamber and a narrow shaft.
void DrawReducingSlab(const ProfileContext& ctx, double x0, double y0, double inner, double outer, double height,
                      std::int32_t levelJump, std::string_view type);
// Floor slab and walls of a precast base, one outline over both halves.
void DrawPrecastBase(const ProfileContext& ctx, bool simple, double x0, double floorY, double undersideY, double inner,
                     double outer, double wallHeight, std::int32_t levelJump);
// The channel floor inside the manhole; halfWidth already carries the
// profile direction.
void DrawBenching(const ProfileContext& ctx, double x0, double drop, double nodeBottomY, double inflowBottomY,
                  double outflowBottomY, double inflowAxisY, double inflowWallY, double outflowAxisY,
                  double outflowWallY, double halfWidth, bool noChannel, std::int32_t levelJump);

}  // namespace generators
