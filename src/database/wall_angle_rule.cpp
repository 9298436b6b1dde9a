/*
 * Keeps a wall angle in degrees and its tangent in step, recomputing the field that was not
 * entered and correcting out-of-range input in place. Both directions pair 90 degrees with 0, as a
 * right angle has no finite tangent.
 */
#include "database/wall_angle_rule.h"

#include <cmath>

#include "database/geometry.h"

namespace database {

void ApplyWallAngleRule(db::Field& k3, db::Field& k4, bool angleEntered) {
  if (angleEntered) {
    if (k3.isNull()) {
      k4.clear();
      return;
    }
    double angle = k3.asFloat();
    if (angle <= 0 || angle > 90) {
      angle = 90;
      k3.setAsFloat(angle);
    }
    k4.setAsFloat(angle == 90 ? 0.0 : std::tan(DegToRad(angle)));
  } else {
    if (k4.isNull()) {
      k3.clear();
      return;
    }
    double tangent = k4.asFloat();
    if (tangent < 0) {
      tangent = 0;
      k4.setAsFloat(0);
    }
    k3.setAsFloat(tangent == 0 ? 90.0 : RadToDeg(std::atan(tangent)));
  }
}

}  // namespace database
