/*
 * Adapts table events to the free computation functions by building their cursors and settings
 * from the stored context. These are assembled anew on each call, so option flags and project
 * values are read as they stand at that moment.
 */
#include "computation/table_event_computation.h"

#include "computation/inflow_slots.h"
#include "computation/option_bits.h"
#include "computation/route_terrain_cursor.h"
#include "database/number_text.h"
#include "database/work_cursors.h"

namespace computation {

namespace bits = option;

void TableEventComputation::ComputeReferenceLevel() {
  const auto& flags = ctx_.drawingConfig.optionFlags;
  const RouteTerrainCursors cursors = RouteTerrainCursorsOf(ctx_.connections.dp, ctx_.connections.messages, flags);
  // The namespace is spelled out because the member of the same name hides the free function.
  computation::ComputeReferenceLevel(cursors, bits::isSet(flags, bits::CB1101));
}

void TableEventComputation::InterpolateRouteTerrain(int limit) {
  const RouteTerrainCursors cursors =
      RouteTerrainCursorsOf(ctx_.connections.dp, ctx_.connections.messages, ctx_.drawingConfig.optionFlags);
  computation::InterpolateRouteTerrain(cursors, limit, true, false);
}

void TableEventComputation::UpdateConnectionInflow() {
  database::TDP& dp = ctx_.connections.dp;
  // The project's N4 and the decimal separator are fetched per call, not kept from construction.
  const InflowSlotContext slot{ctx_.vocabulary, ctx_.drawingConfig.optionFlags,
                               static_cast<std::int32_t>(dp.ProjektyPom.field("N4").asInteger()),
                               database::DecimalSeparatorChar()};
  computation::UpdateConnectionInflow(dp.ProfilePom, dp.ProjektyPom, dp.TrasaPom, slot);
}

bool TableEventComputation::FindRouteConnections() { return computation::FindRouteConnections(ctx_.connections.dp.TrasaPom); }

}  // namespace computation
