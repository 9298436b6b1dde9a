/*
 * Works out the values of a new route point from copies of its neighbours, without touching a
 * cursor. Both fill functions check a typed distance first and return either a refusal or values,
 * so the caller has to look at the refusal before reading the values. An appended point continues
 * from the last node, while an inserted one sits between two nodes and may be moved to a later
 * segment. Name generation is separate and leaves the uniqueness test to the checker passed in.
 */
#include "computation/route_new_point.h"

#include "computation/route_geometry.h"
#include "database/labels.h"
#include "database/number_text.h"
#include "platform/text/codepage.h"

namespace computation {

namespace {

bool isNode(const std::string& kind) { return kind == "PZ" || kind == "PW"; }

std::optional<NewPointRefusal> refuseTypedDistance(const TypedPoint& typed) {
  // With other edit codes the distance was not typed, so its content is not judged.
  if (typed.editCode != kEditDistanceTyped) return std::nullopt;
  const std::optional<std::string> line2 = NewPointDistanceRefusal(typed.odl);
  if (!line2) return std::nullopt;
  return NewPointRefusal{"Nieodpowiednia wartość!", "Podano niewłaściwą długość odcinka", *line2};
}

}  // namespace

NewPointFill FillAppendedPoint(const TypedPoint& typed, const RouteNodeSlot& last, bool branchWithOneNode) {
  NewPointFill fill;
  if ((fill.refusal = refuseTypedDistance(typed))) return fill;
  NewPointValues v;
  v.editCode = typed.editCode;
  // A node's key goes one above the last node's, 2501 after 2500, so it sorts behind it; a terrain
  // point shares the key of the node that starts its segment.
  v.pz = isNode(typed.kind) ? last.pz + 1 : last.pz;
  v.odc = last.pz;
  v.mb = last.mb + (typed.editCode == kEditDistanceTyped ? typed.odl : 0.01);
  v.x = typed.editCode == kEditXTyped ? typed.x : last.x;
  v.y = typed.editCode == kEditYTyped ? typed.y : last.y;
  v.ox = last.x;
  v.oy = last.y;
  v.az = branchWithOneNode ? last.az + 90 : last.az;
  v.kt = branchWithOneNode ? 90 : 0;
  fill.values = v;
  return fill;
}

NewPointFill FillInsertedPoint(const TypedPoint& typed, const RouteNodeSlot& previous, const RouteNodeSlot& before,
                               bool branchWithOneNode, std::optional<FollowingNode> following) {
  NewPointFill fill;
  if ((fill.refusal = refuseTypedDistance(typed))) return fill;
  NewPointValues v;
  v.editCode = typed.editCode;
  // One below the key of the node it precedes, so the new node sorts in front of it.
  v.pz = isNode(typed.kind) ? before.pz - 1 : before.odc;
  v.odc = before.odc;
  if (typed.editCode == kEditDistanceTyped) {
    v.mb = previous.mb + typed.odl;
    // The typed distance can reach past the next node. From 10 with 15 typed, the point is at 25;
    // if the following node has pz 3000, odc 2000 and odl 10, the keys become 2000 and the
    // distance 25 - 20 = 5.
    if (!isNode(typed.kind) && following && following->odl <= typed.odl &&
        v.mb * 100 < static_cast<double>(following->pz)) {
      v.pz = v.odc = following->odc;
      v.odl = v.mb - static_cast<double>(following->odc) / 100.0;
    }
  } else {
    // Without a distance the point sits 1 cm before the node it went before;
    // the caller then runs the distance edit.
    v.mb = before.mb - 0.01;
    // Between nodes at 10 and 20 the point lands at 19.99 with a distance of 9.99.
    v.odl = before.mb - 0.01 - previous.mb;
    v.editCode = kEditDistanceTyped;
  }
  v.x = v.ox = before.x;
  v.y = v.oy = before.y;
  v.az = branchWithOneNode ? before.az + 90 : before.az;
  v.kt = branchWithOneNode ? 90 : before.kt;
  fill.values = v;
  return fill;
}

std::string GeneratedNodeName(std::string_view connectionPointName, int nodeCount, std::string_view previousName,
                              database::NodeNameCheck& checker) {
  std::string name = !connectionPointName.empty() && nodeCount <= 2
                         ? std::string(connectionPointName) + ".1"
                         : database::NextLabel(previousName, database::LabelStep::Next);
  // Cut before the check, so the name tested is the one returned: an eight-character connection
  // point name loses its ".1" again.
  name = text::truncateWin1250(name, 8);
  return checker.CheckNodeNameUnique(name) ? name : std::string("???");
}

}  // namespace computation
