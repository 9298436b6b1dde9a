#pragma once
// The geology of a profile: soil-layer lines (records "warstwa") and
// boreholes (records "odwiert") with their layer bottoms, names, values,
// water marks and level call-outs.

#include "generators/profile_context.h"

namespace generators {

// Draws every soil layer, then every borehole, of the work profile.
void DrawBoreholes(const ProfileContext& ctx);

}  // namespace generators
