#pragma once
// For drivers of the computation that test, fuzz or time something other
// than where points and objects go: every point and object stays put.

#include "computation/terrain_object_relocation.h"

namespace support {

class NoObjectRelocation : public computation::TerrainAndObjectRelocation,
                           public computation::FlaggedObjectRelocation {
 public:
  void RelocateTerrainAndObjects() override {}
  void RelocateFlaggedObjects() override {}
};

}  // namespace support
