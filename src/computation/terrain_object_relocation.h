#pragma once
// The relocation of terrain points and objects after the route changed, as
// the profile step of the route update and the recomputations ask for it:
// every terrain point and every object of the work profile is placed on the
// route again.

namespace computation {

class TerrainAndObjectRelocation {
 public:
  virtual ~TerrainAndObjectRelocation() = default;
  virtual void RelocateTerrainAndObjects() = 0;
};

// The objects of the work profile whose type text begins with "!", placed
// again when the user comes to another project.
class FlaggedObjectRelocation {
 public:
  virtual ~FlaggedObjectRelocation() = default;
  virtual void RelocateFlaggedObjects() = 0;
};

}  // namespace computation
