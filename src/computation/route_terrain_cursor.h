#pragma once
// Terrain and reference level written into the route records of the work
// profile.

#include <cstdint>
#include <span>
#include <vector>

#include "computation/route_terrain.h"
#include "database/route_update_state.h"
#include "database/services/message_service.h"
#include "database/work_cursors.h"
#include "platform/db/dataset.h"

namespace computation {

struct RouteTerrainCursors {
  db::Dataset& trasaAll;     // route records of the work profile, written
  db::Dataset& terenSpr;     // the same records, walked by the interpolation
  db::Dataset& profilePom;   // the work profile
  db::Dataset& projektyPom;  // the work project
  database::MessageService& messages;
  bool designIndependent = false;  // "Niezależna od terenu istn."
  // Cursors over the route that re-read it once the levels are filled (the
  // nodes, the terrain points, the segments).
  std::vector<db::Dataset*> readersAfterFill = {};
};

// The work cursors of the auxiliary module, with the design-terrain switch of
// the project's option words.
RouteTerrainCursors RouteTerrainCursorsOf(database::TDP& dp, database::MessageService& messages,
                                          std::span<const std::int32_t> optionFlags);

// Fills the computed levels (RTi, RTp) of the route records. appendMode: only
// the last record was just appended; force: the whole route all the same.
// The first record of a joined branch keeps its levels (they come from the
// receiving route); otherwise it gets only its empty ones.
void InterpolateRouteTerrain(const RouteTerrainCursors& c, int limit, bool force, bool appendMode);

// The levels of the node under `node` (a cursor on the route records):
// entered level, or the interpolated one. The existing-terrain update also
// updates the design terrain. Both mark the terrain, the descriptions and the
// segments as changed.
void UpdateExistingTerrainAtNode(const RouteTerrainCursors& c, db::Dataset& node, int limit,
                                 database::RecalcFlags& flags);
void UpdateDesignTerrainAtNode(const RouteTerrainCursors& c, db::Dataset& node, int limit,
                               database::RecalcFlags& flags);

// The profile's reference level (RTp), the project's when the profile is the
// main collector, and the level in force at every route record (OODC).
// constantLevel: project option "Stały poziom porównawczy".
void ComputeReferenceLevel(const RouteTerrainCursors& c, bool constantLevel);

}  // namespace computation
