#pragma once
// Terrain points and objects of the work profile following a route change:
// the items of the changed segments are moved (or asked about) and placed on
// the route again, those left outside their segment counted in the route
// change report; and the re-placement of every item without a shift.

#include <cstdint>
#include <string>

#include "computation/object_computation.h"
#include "computation/route_chainage_shift.h"
#include "computation/terrain_object_relocation.h"

namespace computation {

// The kind of an object as the route-change report counts it; 0 not counted.
int ObjectKindCode(const std::string& id);

class RouteTerrainObjectRelocation : public TerrainAndObjectRelocation,
                                     public FlaggedObjectRelocation,
                                     public RouteChangeFollowing {
 public:
  RouteTerrainObjectRelocation(database::TDP& dp, database::RouteUpdateState& state,
                               database::MessageService& messages, database::RouteChangeReport& report,
                               ObjectComputationContext objects)
      : dp_(dp), state_(state), messages_(messages), report_(report), objects_(objects) {}

  void FollowRouteChange(const RouteChange& change) override;
  void RelocateTerrainAndObjects() override;
  void RelocateFlaggedObjects() override;

  void RelocateAllTerrainPoints();
  void RelocateAllObjects(bool flaggedOnly = false);

  // Items placed proportionally after a node was deleted; the caller resets
  // and reports them.
  std::int32_t StretchedTerrainCount = 0, StretchedObjectCount = 0;

 private:
  struct Shift {
    const RouteChange& change;
    int slot;
    double factor, from;
  };
  void follow(const Shift& s, bool objects);
  void relocate(const Shift& s, bool objects);
  void countOutside(int slot, int list, bool objects);
  // Placed on the route; an object recomputed by its kind after it.
  void place(db::Dataset& item, char mark, bool object);

  database::TDP& dp_;
  database::RouteUpdateState& state_;
  database::MessageService& messages_;
  database::RouteChangeReport& report_;
  ObjectComputationContext objects_;
};

}  // namespace computation
