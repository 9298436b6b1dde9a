#pragma once
// The values of a point just inserted into a route: keys, chainage,
// distance and geometry taken from the neighbouring nodes, the checks of a
// typed distance, and the name generated for a new last node.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "database/services/entry_form_services.h"

namespace computation {

// The edit codes of the route grid that decide how a new point is filled.
inline constexpr int kEditNameTyped = 11;
inline constexpr int kEditDistanceTyped = 12;
inline constexpr int kEditXTyped = 15;
inline constexpr int kEditYTyped = 16;

// A route node as the new point reads it (the snapshot of a node).
struct RouteNodeSlot {
  std::int64_t pz = 0, odc = 0;
  double mb = 0, x = 0, y = 0, az = 0, kt = 0;
  std::string pkt;
};

// What the user typed into the new record before it is filled.
struct TypedPoint {
  std::string kind;  // "PZ", "PW" or "punkt"
  int editCode = 0;
  double odl = 0;    // with code 12
  double x = 0, y = 0;  // with codes 15 and 16
};

struct NewPointValues {
  std::int64_t pz = 0, odc = 0;
  double mb = 0;
  std::optional<double> odl;  // set when the filling decides the distance
  double x = 0, y = 0, ox = 0, oy = 0, az = 0, kt = 0;
  int editCode = 0;  // 12 after an insert without a typed distance
};

struct NewPointRefusal {
  std::string caption, line1, line2;
};

struct NewPointFill {
  std::optional<NewPointValues> values;    // filled, or
  std::optional<NewPointRefusal> refusal;  // the insert is to be cancelled
};

// Appended after the last node. branchWithOneNode: the profile is a branch
// whose route has one node so far, so its first segment leaves at a right angle.
NewPointFill FillAppendedPoint(const TypedPoint& typed, const RouteNodeSlot& lastNode, bool branchWithOneNode);

// The first node after a terrain point's chainage, as the route table finds it.
struct FollowingNode {
  std::int64_t pz = 0, odc = 0;
  double odl = 0;
};
// Inserted before `before` (slot 1), `previous` (slot 0) being the node before
// that. following: the first node after Round(mb * 100) of a terrain point
// with a typed distance.
NewPointFill FillInsertedPoint(const TypedPoint& typed, const RouteNodeSlot& previous, const RouteNodeSlot& before,
                               bool branchWithOneNode, std::optional<FollowingNode> following);

// The name of a new last node: the connection point's name + ".1" for the
// first segment of a joined profile (route of at most 2 nodes), otherwise
// the name after the previous node's; at most 8 characters; "???" when the
// project already uses it.
std::string GeneratedNodeName(std::string_view connectionPointName, int nodeCount, std::string_view previousName,
                              database::NodeNameCheck& checker);

}  // namespace computation
