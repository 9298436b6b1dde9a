#pragma once
// Terrain and reference level written into the route records of the work
// profile.

#include "computation/route_terrain.h"
#include "database/services/message_service.h"
#include "platform/db/dataset.h"

namespace computation {

struct RouteTerrainCursors {
  db::Dataset& trasaAll;     // route records of the work profile, written
  db::Dataset& terenSpr;     // the same records, walked by the interpolation
  db::Dataset& profilePom;   // the work profile
  db::Dataset& projektyPom;  // the work project
  database::MessageService& messages;
  bool designIndependent = false;  // "Niezależna od terenu istn."
};

// Fills the computed levels (RTi, RTp) of the route records. appendMode: only
// the last record was just appended; force: the whole route all the same.
// The first record of a joined branch keeps its levels (they come from the
// receiving route); otherwise it gets only its empty ones.
void InterpolateRouteTerrain(const RouteTerrainCursors& c, int limit, bool force, bool appendMode);

// The levels of the node under `node` (a cursor on the route records):
// entered level, or the interpolated one. The existing-terrain update also
// updates the design terrain.
void UpdateExistingTerrainAtNode(const RouteTerrainCursors& c, db::Dataset& node, int limit);
void UpdateDesignTerrainAtNode(const RouteTerrainCursors& c, db::Dataset& node, int limit);

// The profile's reference level (RTp), the project's when the profile is the
// main collector, and the level in force at every route record (OODC).
// constantLevel: project option "Stały poziom porównawczy".
void ComputeReferenceLevel(const RouteTerrainCursors& c, bool constantLevel);

}  // namespace computation
