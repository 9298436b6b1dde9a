#include "generators/boreholes.h"

namespace generators {

void DrawBoreholes(const ProfileContext&) {}

}  // namespace generators
