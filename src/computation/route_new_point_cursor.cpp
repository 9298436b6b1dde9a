/*
 * Turns a freshly inserted route record into a complete point. The typed fields and the neighbour
 * snapshots go to the fill functions, whose values are written to the record and posted; only then
 * is the nodes cursor refreshed and the new node settled. Snapshot slot 1 describes the old
 * neighbour until the very end, when it is taken anew. The first record of a route and a refused
 * distance both leave by exception, after the update state has been put back.
 */
#include "computation/route_new_point_cursor.h"

#include <optional>
#include <string>

#include "computation/profile_roles.h"
#include "computation/record_fields.h"
#include "computation/route_geometry.h"
#include "computation/route_new_point.h"

namespace computation {

namespace {

bool isNodeKind(std::string_view kind) { return kind == "PZ" || kind == "PW"; }

RouteNodeSlot slotOf(const database::RoutePointSnapshot& s) {
  return {s.PZ, s.ODC, s.Mb, s.X, s.Y, s.Az, s.Kt, s.Pkt};
}

// The throw skips the rest of the route update, so the route model and BusyFlag must be restored
// before it.
[[noreturn]] void stopUpdate(const NewRoutePointContext& c) {
  c.host.ApplyRouteModel();
  c.window.BusyFlag = 0;
  throw db::SilentAbort();
}

// The route's first point: the start of chainage and of the coordinates.
void fillRouteStart(db::Dataset& t, std::string_view kind) {
  for (const char* f : {"N4", "N5", "N6", "N7"}) t.field(f).setAsInteger(0);
  t.field("N9").setAsString(kind);
  for (const char* f : {"N8", "N12", "N15", "N16", "N50", "N51", "N14", "N13"}) t.field(f).setAsFloat(0);
  t.post();
}

// The first node after a terrain point typed at a distance from slot 0.
std::optional<FollowingNode> nodeAfter(database::TDP& dp, double mb) {
  // Moves the TrasaSpr cursor. A chainage of 25 is sought as key 2500, and eof means that no node
  // lies beyond the point.
  dp.SeekRoutePointAfter(ChainageKey(mb));
  if (dp.TrasaSpr.eof()) return std::nullopt;
  return FollowingNode{dp.TrasaSpr.field("N6").asInteger(), dp.TrasaSpr.field("N7").asInteger(),
                       dp.TrasaSpr.field("N12").asFloat()};
}

// After a new node is stored: the node after it loses the segment inputs
// that described the segment now split; a new last node gets a name unless
// one was typed.
void settleNewNode(const NewRoutePointContext& c, std::int32_t nr, int editCode) {
  db::Dataset& nodes = c.dp.TrasaPom;
  c.dp.SeekRouteNodeByNr(nr);
  // Tells whether the new node is the last one. If a node follows, prior() below returns to the
  // new node; at the end of the data there is no step back, and the name is written to the record
  // the cursor rests on.
  nodes.next();
  if (!nodes.eof()) {
    ensureEditing(nodes);
    nodes.field("N62").clear();
    nodes.field("N63").clear();
    nodes.post();
    nodes.prior();
    return;
  }
  if (editCode == kEditNameTyped) return;
  const std::string name = GeneratedNodeName(c.dp.ProfilePom.field("N11").asString(), nodes.recordCount(),
                                             c.state.snapshot[1].Pkt, c.names);
  ensureEditing(nodes);
  nodes.field("N11").setAsString(name);
  nodes.post();
}

}  // namespace

void FillNewRoutePoint(const NewRoutePointContext& c, std::string_view kind, int& editCode) {
  db::Dataset& t = c.trasa;
  database::TDP& dp = c.dp;
  database::RouteUpdateState& st = c.state;
  st.FixedNodePositions = true;
  ensureEditing(t);
  // Without any stored record there are no neighbours to fill from, and stopUpdate does not
  // return, so the code below can rely on the snapshots.
  if (t.recordCount() == 0) {
    fillRouteStart(t, kind);
    stopUpdate(c);
  }

  // Captured now because the same fields are overwritten with the computed values further down.
  const TypedPoint typed{std::string(kind), editCode, t.field("N12").asFloat(), t.field("N15").asFloat(),
                         t.field("N16").asFloat()};
  const bool branchWithOneNode = isBranchProfile(profileRoleOf(dp.ProfilePom)) && dp.TrasaPom.recordCount() == 1;
  const database::RoutePointSnapshot& before = st.snapshot[1];
  NewPointFill fill;
  if (st.AppendMode) {
    fill = FillAppendedPoint(typed, slotOf(before), branchWithOneNode);
  } else {
    std::optional<FollowingNode> following;
    // Searched only for the case in which FillInsertedPoint uses the result: a terrain point with
    // a typed distance.
    if (!isNodeKind(kind) && editCode == kEditDistanceTyped)
      following = nodeAfter(dp, st.snapshot[0].Mb + typed.odl);
    fill = FillInsertedPoint(typed, slotOf(st.snapshot[0]), slotOf(before), branchWithOneNode, following);
  }
  if (fill.refusal) {
    c.messages.ShowMessageBox(fill.refusal->caption, fill.refusal->line1, fill.refusal->line2,
                              database::MessageLogging::NotLogged);
    // The pending record is dropped before the exception leaves, so nothing of the refused point
    // is stored.
    t.cancel();
    stopUpdate(c);
  }

  const NewPointValues& v = *fill.values;
  t.field("N6").setAsInteger(v.pz);
  t.field("N7").setAsInteger(v.odc);
  t.field("N8").setAsFloat(v.mb);
  // Without a decided distance, N12 keeps what the record already holds, such as the typed value.
  if (v.odl) t.field("N12").setAsFloat(*v.odl);
  t.field("N15").setAsFloat(v.x);
  t.field("N16").setAsFloat(v.y);
  t.field("N50").setAsFloat(v.ox);
  t.field("N51").setAsFloat(v.oy);
  t.field("N14").setAsFloat(v.az);
  t.field("N13").setAsFloat(v.kt);
  // An appended node opens a segment of its own; an inserted one takes over
  // the inputs of the segment it split.
  t.field("N62").setAsString(st.AppendMode ? std::string() : before.ORC1);
  t.field("N63").setAsString(st.AppendMode ? std::string() : before.ORC2);
  t.field("N4").setAsInteger(1);
  t.field("N5").setAsInteger(1);
  t.field("N9").setAsString(kind);
  t.field("N64").setAsString(before.ORC3);
  t.field("N69").setAsString(before.ODn);
  t.field("N38").setAsString(before.Ozn2);
  t.post();
  editCode = v.editCode;
  c.host.MarkComputationPending();
  // The record was posted through another cursor; settleNewNode can find it by N10 only after this
  // refresh.
  dp.TrasaPom.refresh();

  if (isNodeKind(kind)) settleNewNode(c, static_cast<std::int32_t>(t.field("N10").asInteger()), editCode);
  // Must come last: `before` refers to this slot, and settleNewNode takes the previous node's name
  // from it.
  database::TakeRoutePointSnapshot(dp.TrasaPom, st.snapshot[1]);
}

}  // namespace computation
