#include "computation/route_distance_edit.h"

#include <optional>
#include <string>

#include "computation/record_fields.h"
#include "computation/route_geometry.h"
#include "computation/route_geometry_cursor.h"

namespace computation {

namespace {

struct NeighbourNode {
  double odl = 0;
  std::string segmentLabel;
};

std::optional<NeighbourNode> nextNode(db::Dataset& nodes) {
  const std::int64_t key = nodes.field("N6").asInteger();
  nodes.next();
  if (nodes.eof() || nodes.field("N6").asInteger() == key) return std::nullopt;
  NeighbourNode n{nodes.field("N12").asFloat(), nodes.field("N44").asString()};
  nodes.prior();
  return n;
}

std::optional<double> previousNodeChainage(db::Dataset& nodes) {
  const std::int64_t key = nodes.field("N6").asInteger();
  nodes.prior();
  if (nodes.field("N6").asInteger() == key) return std::nullopt;
  const double mb = nodes.field("N8").asFloat();
  nodes.next();
  return mb;
}

}  // namespace

void ApplyDistanceEdit(db::Dataset& trasaPom, const DistanceEditState& state, database::MessageService& messages,
                       database::WaitNotice& wait) {
  // A record carrying the reference level in force was computed before: it
  // is an existing point, not one inserted by the running update.
  const bool existing = !trasaPom.field("N42").isNull();
  const double odl = trasaPom.field("N12").asFloat();
  const std::optional<NeighbourNode> next = nextNode(trasaPom);
  double limit = kMaxSegmentLength;
  if (!state.appendMode && !state.lastNodeEdited && !existing && next) limit = next->odl;

  if (odl >= kMinSegmentLength && limit > odl) {
    ComputePointFromPolar(trasaPom);
    return;
  }
  wait.CloseWaitNotice();
  double corrected = 0;
  if (!existing) {
    // The segment the point went into is the one that ended at the next node
    // before the insert: that node still carries its label.
    const DistanceEditMessage m = NewPointDistanceMessage(limit, odl, next ? next->segmentLabel : std::string());
    messages.ShowMessageBox("Nieodpowiednia wartość!", m.line1, m.line2, database::MessageLogging::NotLogged);
    corrected = limit / 2;
    ensureEditing(trasaPom);
    trasaPom.field("N12").setAsFloat(corrected);
    trasaPom.field("N8").setAsFloat(state.snapshotMb - corrected);
  } else {
    messages.ShowMessageBox("Nieodpowiednia wartość!", "Podano niewłaściwą długość odcinka",
                            odl < kMinSegmentLength ? "Odległość nie może być mniejsza od 0.01"
                                                    : "Długość odcinka nie może być większa od 1000",
                            database::MessageLogging::NotLogged);
    corrected = state.snapshotMb - previousNodeChainage(trasaPom).value_or(state.snapshotMb - odl);
    ensureEditing(trasaPom);
    trasaPom.field("N12").setAsFloat(corrected);
  }
  trasaPom.post();
  ComputePointFromPolar(trasaPom);
}

}  // namespace computation
