#pragma once
// Terrain points and objects of the work profile following a route change:
// the items of the changed segments are moved (or asked about) and placed on
// the route again, those left outside their segment counted in the route
// change report; and the re-placement of every item without a shift.

#include <cstdint>
#include <string>

#include "computation/route_chainage_shift.h"
#include "computation/terrain_object_relocation.h"

namespace computation {

// Ties the item under `item` (a work cursor of the route table's layout) to
// the route node or segment its chainage falls on: keys, node name with the
// mark, distance, azimuth and plan position; then posts it. A blank mark
// keeps a mark the item already carries.
void LocateObjectOnRoute(database::TDP& dp, db::Dataset& item, char mark);

// The kind of an object as the route-change report counts it; 0 not counted.
int ObjectKindCode(const std::string& id);

class RouteTerrainObjectRelocation : public TerrainAndObjectRelocation,
                                     public FlaggedObjectRelocation,
                                     public RouteChangeFollowing {
 public:
  RouteTerrainObjectRelocation(database::TDP& dp, database::RouteUpdateState& state,
                               database::MessageService& messages, database::RouteChangeReport& report)
      : dp_(dp), state_(state), messages_(messages), report_(report) {}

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

  database::TDP& dp_;
  database::RouteUpdateState& state_;
  database::MessageService& messages_;
  database::RouteChangeReport& report_;
};

}  // namespace computation
