/*
 * Passes the route table's requests to the free functions of the computation, adding the cursors,
 * messages and options held in the context. Most calls are plain forwarding. UpdateObjectPositions
 * also wires callbacks for recomputation and relocation and brings the relocation's counters back
 * into the route state.
 */
#include "computation/route_table_computation.h"

#include "computation/route_chainage_shift.h"
#include "computation/route_geometry_cursor.h"
#include "computation/terrain_object_following.h"
#include "computation/route_terrain_cursor.h"
#include "computation/trench_values.h"
#include "database/work_cursors.h"

namespace computation {

void RouteTableComputationAdapter::RebuildTrenchValues() {
  // The qualifier selects the free function; the bare name would find this member and call itself.
  computation::RebuildTrenchValues(ctx_.dp, ctx_.vocabulary, ctx_.drawingConfig.optionFlags);
}

void RouteTableComputationAdapter::ComputeSegmentGeometry() { computation::ComputeSegmentGeometry(ctx_.dp.TrasaPom); }

void RouteTableComputationAdapter::InterpolateRouteTerrain(int limit, bool force) {
  const RouteTerrainCursors cursors =
      RouteTerrainCursorsOf(ctx_.dp, ctx_.messages, ctx_.drawingConfig.optionFlags);
  computation::InterpolateRouteTerrain(cursors, limit, force, false);
}

void RouteTableComputationAdapter::UpdateObjectPositions(int mode, std::int32_t fromKey, std::int32_t toKey) {
  // Both casts give null for a relocation of another type; the shift then runs without a follower
  // or without counting.
  auto* following = dynamic_cast<RouteChangeFollowing*>(&ctx_.relocation);
  auto* counted = dynamic_cast<RouteTerrainObjectRelocation*>(&ctx_.relocation);
  // Cleared first, so the totals copied after the shift do not include an earlier call.
  if (counted) counted->StretchedTerrainCount = counted->StretchedObjectCount = 0;
  computation::UpdateObjectPositions(
      {ctx_.dp, ctx_.route, ctx_.window, ctx_.messages, ctx_.report,
       [this] { ctx_.file.RecomputeProfile(static_cast<int>(RecalculationCaller::ChainageShift)); }, following,
       [this] {
         if (ctx_.wait) ctx_.wait->ShowWaitNotice("", "Aktualizacja położenia obiektów", "");
         ctx_.relocation.RelocateTerrainAndObjects();
       }},
      mode, fromKey, toKey, 0, 0);
  if (counted) {
    ctx_.route.TerrainPointsToCorrect = counted->StretchedTerrainCount;
    ctx_.route.ObjectsToCorrect = counted->StretchedObjectCount;
  }
}

}  // namespace computation
