// Stand-ins for the profile routines that are not built yet: each draws
// nothing. A routine's own file replaces its line here.

#include "generators/profile_routines.h"

namespace generators {

// The header's one effect the sheet placement depends on: the row has begun.
void DrawProfileHeader(const ProfileContext& ctx, double, double) { ctx.state.rowHeaderDrawn = true; }
void DrawDesignTerrain(const ProfileContext&) {}
void DrawExistingTerrain(const ProfileContext&) {}
void DrawFittings(const ProfileContext&) {}
void DrawUtilityCrossings(const ProfileContext&, double) {}

}  // namespace generators
