#pragma once
// The route geometry on the work cursors: the node under the nodes cursor
// (segment length, azimuth, deflection, polar point) and the forward pass
// that rebuilds chainage and the segment fields of the whole route.

#include "database/work_cursors.h"
#include "platform/db/dataset.h"

namespace computation {

// Each acts on the node under `trasaPom` (nodes of the work profile, in
// chainage order) and posts it; the cursor stays on that node.
void ComputeAzimuth(db::Dataset& trasaPom);
void ComputeDeflection(db::Dataset& trasaPom);
// Length from the coordinates, then azimuth and deflection.
void ComputeSegmentGeometry(db::Dataset& trasaPom);
// Coordinates from the segment start, length and azimuth.
void ComputePointFromPolar(db::Dataset& trasaPom);
// After a deflection edit: azimuth from the previous node's, then coordinates.
void ApplyDeflectionEdit(db::Dataset& trasaPom);
// After a coordinate edit: the start node keeps its values.
void ApplyCoordinateEdit(db::Dataset& trasaPom);

struct RouteChainageCursors {
  db::Dataset& trasaAll;    // every route record of the work profile
  db::Dataset& trasaPom;    // its nodes
  db::Dataset& profilePom;  // the work profile: receives the bounding box
  db::Dataset* trasaSpr = nullptr;  // the nodes again, re-read at the end
};
RouteChainageCursors RouteChainageCursorsOf(database::TDP& dp);

// Segment label, previous node, segment start and previous node dimensions
// of every record; chainage from the distances when the first record's
// chainage is above 1,000,000 (a damaged route); the nodes' bounding box
// into the profile (Kt min X, Az min Y, X max X, Y max Y).
void RebuildRouteChainage(const RouteChainageCursors& c);

// The node's dimension entries SK1..SK5 and SK6..SK10 joined with "|" into
// Opis1 and Opis2, where the manhole composition reads them back.
void JoinPointDescriptionParts(db::Dataset& trasaPom);

}  // namespace computation
