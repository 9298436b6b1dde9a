#pragma once
// Placing the terrain points and objects of the work profile again on its
// route without shifting them, as the recomputations ask for it after the
// levels changed. Until the relocation is built the recomputations run with
// NoObjectRelocation, which leaves every point and object where it is.

namespace computation {

class ObjectRelocation {
 public:
  virtual ~ObjectRelocation() = default;
  // Every terrain point and object of the work profile; mode 1 as after a
  // recomputation.
  virtual void RelocateTerrainAndObjects(int mode) = 0;
  // The objects of the work profile whose type text begins with "!".
  virtual void RelocateFlaggedObjects() = 0;
};

class NoObjectRelocation : public ObjectRelocation {
 public:
  void RelocateTerrainAndObjects(int) override {}
  void RelocateFlaggedObjects() override {}
};

}  // namespace computation
