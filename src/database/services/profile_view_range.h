#pragma once
// The profile view's route range as a move to another profile reads and
// resets it, and which preview windows show.

#include "database/services/drawing_output_services.h"  // PreviewWindow

namespace database {

class ProfileViewRange {
 public:
  virtual ~ProfileViewRange() = default;
  // `RGTrasa`: 0 "Profil", 1 and 2 ranges over several profiles.
  virtual int RouteRangeItem() = 0;
  // The start and end point lists `CmBoxPZ1`, `CmBoxPZ2` emptied.
  virtual void ClearRangePoints() = 0;
  virtual bool ViewVisible(PreviewWindow view) = 0;
  // The profile's paint box repainted, its drawing kept.
  virtual void RepaintProfilePaintBox() = 0;
};

}  // namespace database
