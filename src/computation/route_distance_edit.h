#pragma once
// A distance typed for a route node (edit code 12): checked against the
// segment the node lies in, then the node placed from its segment start.

#include "database/route_update_state.h"
#include "database/services/message_service.h"
#include "database/services/wait_notice.h"
#include "platform/db/dataset.h"

namespace computation {

// `trasaPom` stands on the edited node, whose new Odl is already in the
// record; the state tells an appended or last node and holds the node's
// chainage before the edit (snapshot slot 1). A new point inside the route must stay inside the segment it
// split; a distance below 0.01 or outside the segment is reported and
// corrected (new point: half the segment; existing point: the old distance),
// and the computation goes on. The cursor is left on the node.
void ApplyDistanceEdit(db::Dataset& trasaPom, const database::RouteUpdateState& state, database::MessageService& messages,
                       database::WaitNotice& wait);

}  // namespace computation
