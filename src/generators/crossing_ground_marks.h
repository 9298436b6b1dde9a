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

// Road surface kinds, which are also their hatch rows.
enum class RoadKind : std::int32_t { Road = 1, Footway = 2 };

// A road or footway `width` metres wide centred on chainage `mb`: a level
// band 0.1 m thick under the surface Y with "Poziomowanie dróg i
// chodników" (10 m wide at most), otherwise a line 0.1 m wide, or a hatched
// band, that keeps the surface's height above the ground (surfaceY less
// groundY at the feature's chainage) over the route records under it.
void DrawRoadSurface(const ProfileContext& ctx, RoadKind kind, std::int32_t count, double mb, double x,
                     double surfaceY, double groundY, double width, double factor, std::string_view status);

// A grass strip `width` metres wide centred on chainage `mb`, sampled along
// the ground at the surface's height above it, with tufts of strokes.
void DrawGrassStrip(const ProfileContext& ctx, std::int32_t count, double mb, double surfaceY, double groundY,
                    double width, std::string_view status);

}  // namespace generators
