#pragma once
// Connections between profiles on the work cursors: whether a route holds
// connection points, the cascade delete of a profile with every profile
// joined to it, the inflow slot a deleted profile leaves on its receiving
// point, and the selection of a profile by its record number.

#include <cstdint>
#include <string>
#include <string_view>

#include "database/main_window_state.h"
#include "database/services/message_service.h"
#include "database/services/wait_notice.h"
#include "database/work_cursors.h"
#include "platform/db/dataset.h"

namespace computation {

struct ProfileConnectionsContext {
  database::UserView user;  // SelectProfileByNumber moves the user's profile table
  database::TDP& dp;
  database::MainWindowState& state;
  database::MessageService& messages;
  database::WaitNotice& wait;
};

// From the node under `nodes` to the end, whether one is a connection point
// "PW"; `nodes` ends on it, or past the end.
bool FindRouteConnections(db::Dataset& nodes);

// The inflow slot named by the word ("pierwszy".."czwarty") cleared on the
// node under `nodes`, and posted; slot 1 also makes the point a node "PZ"
// again. Another word clears nothing.
void ClearPointInflowSlot(db::Dataset& nodes, std::string_view slotWord);

// On the node `pointName` of profile (collector, profile, branch) of the
// work project; nothing when all three are 0 or below. The work profile is
// put back on the user's current profile.
void UpdateInflowAtReceivingPoint(ProfileConnectionsContext& ctx, std::int32_t collector, std::int32_t profile,
                                  std::int32_t branch, std::string_view slotWord, std::string_view pointName);

// Every profile of the work profile's collector (or branch) that joins it at
// the node under TrasaPom, each deleted with the profiles joined to it. The
// work profile stands on (k, p, t) again at the end.
void DeleteConnectedProfiles(ProfileConnectionsContext& ctx);

// The work profile deleted with the profiles joined at its connection
// points, its objects, vertical descriptions and route.
void DeleteProfileCascade(ProfileConnectionsContext& ctx);

// ProfileSpr widened to the whole work project; the user's profile table
// onto the profile whose record number is `nr`. Nothing when there is none.
void SelectProfileByNumber(ProfileConnectionsContext& ctx, std::int32_t nr);

namespace connection_text {
inline constexpr const char* ProfileNr = "Profil nr ";
inline constexpr const char* Connection = "PW";
inline constexpr const char* Node = "PZ";
}  // namespace connection_text

}  // namespace computation
