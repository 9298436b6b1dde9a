// Stand-ins for the profile routines that are not built yet: each draws
// nothing. A routine's own file replaces its line here.

#include "generators/profile_routines.h"

namespace generators {

void DrawFittings(const ProfileContext&) {}

}  // namespace generators
