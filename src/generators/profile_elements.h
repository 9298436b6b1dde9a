#pragma once
// The free elements of a profile (object records "elem"): texts,
// dimensions and leaders, protective and drainage pipes, bedding and
// backfill bands, vectors and inserted drawing files.

#include "generators/profile_context.h"

namespace generators {

// Draws every element of the work profile within the drawn range; raises
// `top` to the highest element's reference elevation.
void DrawProfileElements(const ProfileContext& ctx, double& top);

}  // namespace generators
