#include "generators/profile_elements.h"

namespace generators {

void DrawProfileElements(const ProfileContext&, double&) {}

}  // namespace generators
