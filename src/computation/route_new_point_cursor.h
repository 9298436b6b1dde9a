#pragma once
// A point just inserted into the route table, filled on the record: keys,
// chainage and geometry from the neighbouring nodes captured before the
// insert, the values it carries over from them, the name of a new last node,
// and the refusals that cancel the insert and stop the route update.

#include <string_view>

#include "database/main_window_state.h"
#include "database/route_update_state.h"
#include "database/services/entry_form_services.h"
#include "database/services/message_service.h"
#include "database/work_cursors.h"
#include "platform/db/dataset.h"

namespace computation {

// What a new point needs of the route update around it.
class RouteUpdateHost {
 public:
  virtual ~RouteUpdateHost() = default;
  // The route model back from the main window's switch; the append and
  // route-end flags cleared.
  virtual void ApplyRouteModel() = 0;
  // The main window's computation status to "oczekiwane".
  virtual void MarkComputationPending() = 0;
};

struct NewRoutePointContext {
  db::Dataset& trasa;  // the data module's route table, on the new record
  database::TDP& dp;   // work project and profile on the user's
  database::RouteUpdateState& state;
  database::MainWindowState& window;
  database::MessageService& messages;
  database::NodeNameCheck& names;
  RouteUpdateHost& host;
};

// kind: "PZ", "PW" or "punkt"; editCode: the field the user typed into the
// new record (12 Odl, 15 X, 16 Y, 11 Pkt, ...). Appends after the last node
// when the state says so, else inserts before snapshot slot 1's node (slot 0
// the node before it). An insert without a typed distance turns editCode
// into 12: the distance edit runs next. Leaves snapshot slot 1 on the new
// node (terrain point: on the node under TrasaPom) and TrasaPom on it.
//
// Throws db::SilentAbort, with BusyFlag cleared and the route model applied,
// after the route's very first record (filled at chainage 0, there is
// nothing to compute yet) and after a typed distance outside 0.01 ... 1000
// (message shown, insert cancelled).
void FillNewRoutePoint(const NewRoutePointContext& c, std::string_view kind, int& editCode);

}  // namespace computation
