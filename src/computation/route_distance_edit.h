#pragma once
// A distance typed for a route node (edit code 12): checked against the
// segment the node lies in, then the node placed from its segment start.

#include "database/services/message_service.h"
#include "database/services/wait_notice.h"
#include "platform/db/dataset.h"

namespace computation {

struct DistanceEditState {
  bool appendMode = false;      // the node was just appended after the last one
  bool lastNodeEdited = false;  // the edit is on the route's last node
  double snapshotMb = 0;        // chainage of the edited node before the edit (snapshot slot 1)
};

// `trasaPom` stands on the edited node, whose new Odl is already in the
// record. A new point inside the route must stay inside the segment it
// split; a distance below 0.01 or outside the segment is reported and
// corrected (new point: half the segment; existing point: the old distance),
// and the computation goes on. The cursor is left on the node.
void ApplyDistanceEdit(db::Dataset& trasaPom, const DistanceEditState& state, database::MessageService& messages,
                       database::WaitNotice& wait);

}  // namespace computation
