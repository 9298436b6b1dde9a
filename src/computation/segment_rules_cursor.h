#pragma once
// The segment rules on the work cursors of the current profile.

#include <cstddef>
#include <optional>
#include <vector>

#include "computation/profile_levels.h"
#include "computation/segment_rules.h"
#include "platform/db/dataset.h"

namespace database {
class TDP;
}

namespace computation {

struct SegmentPropagationCursors {
  db::Dataset& trasaPom;     // nodes of the work profile
  db::Dataset& trasaAll;     // every route record of the work profile
  db::Dataset& profilePom;   // the work profile
  db::Dataset& projektyPom;  // the work project
};

// One backward pass over the work profile's route: every record is posted.
// `TrasaPom` is refreshed before and after; `TrasaAll` ends on its first
// record. Throws the number reader's conversion error for an entered bottom
// width that is no number (the records before it in the walk are posted).
void PropagateSegmentValues(const SegmentPropagationCursors& c);

// The same with the levels the profile computation has worked out for the
// nodes and not stored yet (`RN1`-`RN4`, `OOdl`, `ORC3`): each node's record
// takes them in the same post as its propagated values, and the pass reads
// them as the record's own. Returns how many nodes took their levels; nothing,
// having done nothing, when the nodes' numbers (`Nr`) do not name one record
// each (the caller then stores the levels first). On the conversion error the
// record whose post did not happen is left in edit state with its levels.
std::optional<std::size_t> PropagateSegmentValuesWithLevels(const SegmentPropagationCursors& c,
                                                            const std::vector<ProfileNode>& levels);

// The node's worked levels (`RN1`-`RN4`, `OOdl`, `ORC3`) into the cursor's
// current record, which is left in edit state.
void StoreNodeLevels(db::Dataset& ds, const ProfileNode& n);

// After an edit of one of the four level inputs of the node under
// `trasaPom`: clears (and posts) the input that would over-determine the
// segment. profileType: the first letter of the profile's computation
// direction ('K' from the end). The cursor is left on the node it cleared,
// which is the previous or next node for the rules that go there.
void ReconcileSegmentInputs(SegmentInput edited, db::Dataset& trasaPom, char profileType);

// The same over the auxiliary module's work cursors.
void PropagateSegmentValues(database::TDP& dp);
void ReconcileSegmentInputs(SegmentInput edited, database::TDP& dp, char profileType);

}  // namespace computation
