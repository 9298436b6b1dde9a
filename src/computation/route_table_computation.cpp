#include "computation/route_table_computation.h"

#include "computation/route_geometry_cursor.h"
#include "computation/route_terrain_cursor.h"
#include "computation/trench_values.h"
#include "database/work_cursors.h"

namespace computation {

void RouteTableComputationAdapter::RebuildTrenchValues() {
  computation::RebuildTrenchValues(ctx_.dp, ctx_.vocabulary, ctx_.drawingConfig.optionFlags);
}

void RouteTableComputationAdapter::ComputeSegmentGeometry() { computation::ComputeSegmentGeometry(ctx_.dp.TrasaPom); }

void RouteTableComputationAdapter::InterpolateRouteTerrain(int limit, bool force) {
  const RouteTerrainCursors cursors =
      RouteTerrainCursorsOf(ctx_.dp, ctx_.messages, ctx_.drawingConfig.optionFlags);
  computation::InterpolateRouteTerrain(cursors, limit, force, false);
}

}  // namespace computation
