#pragma once
// The check of a node name typed on the route: a node name is unique within
// the whole project, so the plan and the connections between profiles can
// name their points without ambiguity.

#include "database/route_update_state.h"
#include "database/services/entry_form_services.h"
#include "database/services/message_service.h"
#include "platform/db/dataset.h"

namespace computation {

class RouteNodeNames : public database::NodeNameCheck {
 public:
  // projectNodes: the nodes of every profile of the work project
  // (TrasaPlan2); the state holds the edited node as it was (slot 1).
  RouteNodeNames(db::Dataset& projectNodes, const database::RouteUpdateState& state,
                 database::MessageService& messages)
      : nodes_(projectNodes), state_(state), messages_(messages) {}

  // False, with its message, for an empty name or one another node of the
  // project has; the node's own name before the edit never counts.
  bool CheckNodeNameUnique(const std::string& name) override;

 private:
  db::Dataset& nodes_;
  const database::RouteUpdateState& state_;
  database::MessageService& messages_;
};

}  // namespace computation
