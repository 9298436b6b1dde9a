#include "computation/route_chainage_shift.h"

#include <cmath>
#include <string>

#include "computation/record_fields.h"
#include "computation/route_geometry.h"
#include "computation/route_geometry_cursor.h"
#include "computation/route_update.h"
#include "database/work_cursors.h"

namespace computation {

namespace {

double mbOf(db::Dataset& ds) { return ds.field("N8").asFloat(); }

// Chainage with the keys that follow it.
void placeNodeAt(db::Dataset& node, double mb) {
  ensureEditing(node);
  node.field("N8").setAsFloat(mb);
  node.field("N6").setAsInteger(ChainageKey(mb));
  node.field("N7").setAsInteger(ChainageKey(mb - node.field("N12").asFloat()));
  node.post();
}

// Chainage of a node `odl` past the previous node at `prev`. Records are
// found by their chainage key, so a node never takes the key of the node
// before it: one that still sits on it (its coordinates half typed, the
// distance 0.0001) stands 1 cm past it until its place is known.
double chainageAfter(double prev, double odl) {
  const double mb = prev + odl;
  return ChainageKey(mb) > ChainageKey(prev) ? mb : prev + 0.01;
}

// True while the walk may go on; the message once the limit is passed.
bool withinLimit(const ChainageShiftContext& c, int& count, int limit) {
  if (++count <= limit) return true;
  c.messages.ShowMessageBox("Kontrolowane przerwanie obliczeń !",
                            "Projekt " + std::to_string(c.dp.ProjektyPom.field("N0").asInteger()) +
                                ": nieprawidłowe przeliczenie profilu nr " + c.dp.WorkProfileLabel(),
                            "Wartości Mb przebiegu trasy wymagają odtworzenia.", database::MessageLogging::Logged);
  return false;
}

void shiftNode(const ChainageShiftContext& c, db::Dataset& node, double from, double dX, double delta, double dY) {
  ensureEditing(node);
  const double mb = mbOf(node);
  if (!c.state.FixedNodePositions && !c.state.KeepFollowingPoints) {
    node.field("N15").setAsFloat(node.field("N15").asFloat() + dX);
    node.field("N16").setAsFloat(node.field("N16").asFloat() + dY);
    if (mb > from) {
      node.field("N50").setAsFloat(node.field("N50").asFloat() + dX);
      node.field("N51").setAsFloat(node.field("N51").asFloat() + dY);
    }
  }
  placeNodeAt(node, mb + delta);
  ComputeAzimuth(node);
  ComputeDeflection(node);
}

}  // namespace

void ShiftChainageBackward(const ChainageShiftContext& c, int limit, double from, double dX, double delta,
                           double dY) {
  db::Dataset& nodes = c.dp.TrasaPom;
  nodes.last();
  if (nodes.isEmpty()) return;
  int count = 0;
  do {
    if (mbOf(nodes) < from || !withinLimit(c, count, limit)) return;
    shiftNode(c, nodes, from, dX, delta, dY);
  } while (nodes.moveBy(-1) == -1);
}

void ShiftChainageForward(const ChainageShiftContext& c, int limit, double from, double dX, double delta,
                          double dY) {
  db::Dataset& nodes = c.dp.TrasaPom;
  int count = 0;
  for (; !nodes.eof(); nodes.next()) {
    if (!withinLimit(c, count, limit)) return;
    shiftNode(c, nodes, from, dX, delta, dY);
  }
}

void ShiftRouteAfterNodeMove(const ChainageShiftContext& c) {
  database::RouteUpdateState& st = c.state;
  db::Dataset& nodes = c.dp.TrasaPom;
  st.flags.FullRegeneration = true;
  const double x = nodes.field("N15").asFloat(), y = nodes.field("N16").asFloat();
  double dX = 0, dY = 0;
  if (!st.AppendMode && !st.LastNodeEdited) {
    nodes.next();
    if (!nodes.eof()) {
      dX = x - st.snapshot[1].X;
      dY = y - st.snapshot[1].Y;
      ensureEditing(nodes);
      nodes.field("N50").setAsFloat(x);
      nodes.field("N51").setAsFloat(y);
      nodes.post();
      nodes.prior();
    } else {
      nodes.last();
    }
  }
  const auto pz = static_cast<std::int32_t>(nodes.field("N6").asInteger());
  if (nodes.field("N5").asInteger() <= 0 && pz == st.LastNodePZ) return;
  UpdateObjectPositions(c, 0, pz, st.LastNodePZ, dX, dY);
}

void UpdateObjectPositions(const ChainageShiftContext& c, int mode, std::int32_t editedPZ, std::int32_t lastPZ,
                           double dX, double dY) {
  database::RouteUpdateState& st = c.state;
  database::TDP& dp = c.dp;
  db::Dataset& nodes = dp.TrasaPom;
  c.window.ObjectRelocationRunning = 1;
  const int n = nodes.recordCount();
  if (n <= 1) {
    c.window.ObjectRelocationRunning = 0;
    return;
  }
  const std::int32_t nr = static_cast<std::int32_t>(nodes.field("N10").asInteger());
  const bool routeStart = nodes.field("N5").asInteger() <= 0;
  double prev = 0, oldMb = mbOf(nodes), newMb = oldMb, nextOld = oldMb, delta = 0;
  std::string prevName, name = nodes.field("N11").asString(), nextName;
  auto readPrevious = [&] {
    if (nodes.moveBy(-1) == -1) {
      prev = mbOf(nodes);
      prevName = nodes.field("N11").asString();
      nodes.next();
    }
  };
  const double odl = nodes.field("N12").asFloat();

  if (editedPZ == lastPZ) {
    if (!routeStart) {
      readPrevious();
      newMb = chainageAfter(prev, odl);
      placeNodeAt(nodes, newMb);
      dp.TrasaSpr.refresh();
    }
    nextOld = oldMb;
  } else {
    if (!routeStart) {
      readPrevious();
      newMb = chainageAfter(prev, odl);
    } else {
      // The route starts at chainage 0, whatever the first node's record
      // holds: nothing before it moves and nothing is carried over.
      prev = oldMb = newMb = 0;
    }
    nodes.next();
    nextOld = mbOf(nodes);
    nextName = nodes.field("N11").asString();
    nodes.prior();
  }
  delta = newMb - oldMb;
  if (editedPZ != lastPZ && st.KeepFollowingPoints && !st.FixedNodePositions && mode == 0 &&
      st.EditCode == edit_code::Odl) {
    // A typed distance that must not shift the following points: the next
    // node keeps its chainage and its position, its segment gives or takes
    // what the edited one took or gave, and nothing after it moves.
    nodes.next();
    ensureEditing(nodes);
    nodes.field("N12").setAsFloat(nextOld - newMb);
    nodes.post();
    nodes.prior();
    delta = 0;
  } else if (editedPZ != lastPZ && (st.FixedNodePositions || st.KeepFollowingPoints) && mode == 0) {
    // The following nodes keep their coordinates: the next segment takes
    // its length from them and the rest of the route shifts by the change.
    nodes.next();
    ComputeSegmentGeometry(nodes);
    delta = nodes.field("N12").asFloat() + newMb - nextOld;
    nodes.prior();
  }
  if (std::abs(delta) < 1) delta = std::round(delta * 1e5) / 1e5;

  if (delta > 0) {
    ShiftChainageBackward(c, n, nextOld, dX, delta, dY);
    dp.SeekRouteNodeByNr(nr);
    placeNodeAt(nodes, newMb);
  } else {
    dp.SeekRouteNodeByNr(nr);
    placeNodeAt(nodes, newMb);
    nodes.next();
    ShiftChainageForward(c, n, nextOld, dX, delta, dY);
  }
  dp.SeekRouteNodeByNr(nr);

  if (!st.AppendMode) {
    if (c.recalculateProfile) c.recalculateProfile();
    const bool lastMoved = mode == 0 && editedPZ == lastPZ;
    const bool deletedInLine = mode == 1 && delta == 0;
    if (deletedInLine) {
      if (c.relocateAll) c.relocateAll();
    } else if (!lastMoved && c.following) {
      dp.TerenPom.refresh();
      c.following->FollowRouteChange({dp.TerenSpr.recordCount(), mode, nextOld, newMb, oldMb, prev, delta});
    }
    database::RouteChangeEntry entry;
    entry.nameA = prevName;
    entry.nameB = name;
    entry.nameC = nextName;
    entry.nextSegmentOld = nextOld - oldMb;
    entry.nextSegmentNew = nextOld + delta - newMb;
    entry.segmentOld = oldMb - prev;
    entry.segmentNew = newMb - prev;
    c.report.AddRouteChangeReport(0, entry);
    dp.SeekRouteNodeByNr(nr);
  }
  c.window.ObjectRelocationRunning = 0;
}

}  // namespace computation
