#pragma once
// The profile step of the route update: the work profile is recomputed, its
// terrain points and objects follow the changed route, and the profile's own
// inflow slot is filled again.

#include "computation/inflow_slots.h"
#include "computation/profile_computation.h"
#include "computation/terrain_object_relocation.h"
#include "database/route_update_state.h"
#include "database/services/wait_notice.h"

namespace database {
class TDP;
}

namespace computation {

struct ProfileStepContext {
  database::TDP& dp;
  db::Dataset& userProfile;  // the main module's profile table
  db::Dataset& userRoute;    // the main module's route table
  database::RouteUpdateState& route;
  database::WaitNotice& waitNotice;
  TerrainAndObjectRelocation& relocation;
};

// Recomputes the work profile (caller 9) from the node of snapshot slot 1;
// then, unless a point was appended to a profile computed from its start,
// re-places the terrain points and objects when the route, its terrain, its
// segments, a name or a level step changed; fills the inflow slot 1 unless
// the profile is a joined branch; and leaves the work route and the user's
// route on slot 1's node.
void RecalculateProfileAndObjects(const ProfileStepContext& ctx, ProfileComputationEnvironment& env);

}  // namespace computation
