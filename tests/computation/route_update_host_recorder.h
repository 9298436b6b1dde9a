#pragma once
// Records the calls the route update makes on its host, in order.

#include <string>
#include <vector>

#include "computation/route_new_point_cursor.h"

namespace computation {

class RouteUpdateHostRecorder : public RouteUpdateHost {
 public:
  std::vector<std::string> calls;
  void ApplyRouteModel() override { calls.push_back("ApplyRouteModel"); }
  void MarkComputationPending() override { calls.push_back("MarkComputationPending"); }
};

}  // namespace computation
