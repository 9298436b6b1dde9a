// Stand-ins for the profile routines that are not built yet: each draws
// nothing. A routine's own file replaces its line here.

#include "generators/profile_routines.h"

namespace generators {

void DrawNetworkSchema(const ProfileContext&, std::int32_t) {}
bool DrawConnectionSchema(const ProfileContext&, double, double, bool) { return false; }
void DrawFittings(const ProfileContext&) {}
void DrawUtilityCrossings(const ProfileContext&, double) {}

}  // namespace generators
