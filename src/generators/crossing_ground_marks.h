#pragma once
// Land features that cross the profile over a width and follow the ground
// across it. They draw on the layer the caller made current.

#include <cstdint>
#include <string_view>

#include "generators/profile_context.h"

namespace generators {

// Whether a route record of the profile (TerenSpr, `count` records) lies
// above `lower` and at or below `upper`; TerenSpr then stands on the first
// such record. Fewer than two records never have one.
bool HasTerrainPointBetween(const ProfileContext& ctx, std::int32_t count, double lower, double upper);

// The ground kind ("TI" existing, "TP" design) a feature of this status lies on.
std::string_view FeatureGroundKind(std::string_view status);

// A railway track at chainage `mb` (drawing X `x`): a sleeper band 1.6 m long
// and two rails 1.2 m apart, on the ground of its status, or level at the
// surface Y `surfaceY` with "Poziomowanie dróg i chodników". `factor` turns
// metres along the route into drawing units.
void DrawRailTrack(const ProfileContext& ctx, std::int32_t count, double mb, double x, double surfaceY,
                   double factor, std::string_view status);

}  // namespace generators
