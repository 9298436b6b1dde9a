#pragma once
// The relocation of terrain points and objects after the route changed, as
// the profile step of the route update asks for it: every terrain point and
// every object of the work profile is placed on the route again.

namespace computation {

class TerrainAndObjectRelocation {
 public:
  virtual ~TerrainAndObjectRelocation() = default;
  virtual void RelocateTerrainAndObjects() = 0;
};

}  // namespace computation
