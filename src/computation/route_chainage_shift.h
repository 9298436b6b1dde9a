#pragma once
// A node moved (its distance, deflection or coordinates edited): its own
// chainage follows its distance and every node after it shifts by the
// change, the next node's segment start following the node's coordinates.

#include <functional>

#include "database/main_window_state.h"
#include "database/route_update_state.h"
#include "database/services/entry_form_services.h"
#include "database/services/message_service.h"
#include "platform/db/dataset.h"

namespace database {
class TDP;
}

namespace computation {

// What changed on the route, for the terrain points and objects that must
// follow it (chainages in metres).
struct RouteChange {
  int limit = 0;  // terrain records of the profile
  int mode = 0;   // 0 a node moved, 1 a node deleted
  double nextOld = 0, newMb = 0, oldMb = 0, prev = 0, delta = 0;
};

class RouteChangeFollowing {
 public:
  virtual ~RouteChangeFollowing() = default;
  virtual void FollowRouteChange(const RouteChange& change) = 0;
};

struct ChainageShiftContext {
  database::TDP& dp;  // TrasaPom on the edited node
  database::RouteUpdateState& state;
  database::MainWindowState& window;
  database::MessageService& messages;
  database::RouteChangeReport& report;
  // The work profile recomputed after the shift (a chainage-shift caller).
  std::function<void()> recalculateProfile;
  // The terrain points and objects of the changed segments; null leaves them
  // where they stand (the profile step re-places them).
  RouteChangeFollowing* following = nullptr;
  // Every terrain point and object of the profile placed again on the route
  // as it now runs: after a deletion that changed no chainage (the deleted
  // node lay on a straight line) the joined segment's items still carry the
  // deleted segment's key and distance. Null: nothing is re-placed.
  std::function<void()> relocateAll;
};

// The edited node under TrasaPom, snapshot slot 1 holding it as it was.
void ShiftRouteAfterNodeMove(const ChainageShiftContext& c);

// mode 0 after a move, 1 after a deletion (dX, dY 0).
void UpdateObjectPositions(const ChainageShiftContext& c, int mode, std::int32_t editedPZ, std::int32_t lastPZ,
                           double dX, double dY);

// Every node from the last one back to the first below `from` (backward), or
// from the current one to the end (forward), moved by delta along the route
// and by dX, dY in the plane unless the nodes keep their positions; a node
// beyond `from` takes its segment start along (the one at `from` already
// has it). Stops, with the logged message, after `limit` nodes.
void ShiftChainageBackward(const ChainageShiftContext& c, int limit, double from, double dX, double delta, double dY);
void ShiftChainageForward(const ChainageShiftContext& c, int limit, double from, double dX, double delta, double dY);

}  // namespace computation
