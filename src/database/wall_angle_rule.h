#pragma once
// The trench wall of a profile or a segment is given either as an angle K3
// in degrees or as its tangent K4; an entry in one rewrites the other.

#include "platform/db/dataset.h"

namespace database {

// After an entry in K3 (angleEntered) or in K4: an empty entry empties the
// other field; an angle outside (0, 90] becomes 90 and a negative tangent 0;
// a vertical wall (90 degrees) has the tangent 0.
void ApplyWallAngleRule(db::Field& k3, db::Field& k4, bool angleEntered);

}  // namespace database
