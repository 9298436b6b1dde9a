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
  std::string name;
};

std::optional<NeighbourNode> nextNode(db::Dataset& nodes) {
  const std::int64_t key = nodes.field("N6").asInteger();
  nodes.next();
  if (nodes.eof() || nodes.field("N6").asInteger() == key) return std::nullopt;
  NeighbourNode n{nodes.field("N12").asFloat(), nodes.field("N11").asString()};
  nodes.prior();
  return n;
}

std::string previousNodeName(db::Dataset& nodes) {
  const std::int64_t key = nodes.field("N6").asInteger();
  nodes.prior();
  if (nodes.field("N6").asInteger() == key) return {};
  std::string name = nodes.field("N11").asString();
  nodes.next();
  return name;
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

void ApplyDistanceEdit(db::Dataset& trasaPom, const database::RouteUpdateState& state, database::MessageService& messages,
                       database::WaitNotice& wait) {
  // A record carrying the reference level in force was computed before: it
  // is an existing point, not one inserted by the running update.
  const bool existing = !trasaPom.field("N42").isNull();
  const double odl = trasaPom.field("N12").asFloat();
  const std::optional<NeighbourNode> next = nextNode(trasaPom);
  double limit = kMaxSegmentLength;
  if (!state.AppendMode && !state.LastNodeEdited && !existing && next) limit = next->odl;

  if (odl >= kMinSegmentLength && limit > odl) {
    ComputePointFromPolar(trasaPom);
    return;
  }
  wait.CloseWaitNotice();
  double corrected = 0;
  if (!existing) {
    // Named by the nodes around the new point: the segment it went into, as
    // the user knew it before the insert (the labels of the records have
    // been rebuilt with the new point by now).
    const std::string split = next ? SegmentLabel(previousNodeName(trasaPom), next->name) : std::string();
    const DistanceEditMessage m = NewPointDistanceMessage(limit, odl, split);
    messages.ShowMessageBox("Nieodpowiednia wartość!", m.line1, m.line2, database::MessageLogging::NotLogged);
    corrected = limit / 2;
    ensureEditing(trasaPom);
    trasaPom.field("N12").setAsFloat(corrected);
    trasaPom.field("N8").setAsFloat(state.snapshot[1].Mb - corrected);
  } else {
    messages.ShowMessageBox("Nieodpowiednia wartość!", "Podano niewłaściwą długość odcinka",
                            odl < kMinSegmentLength ? "Odległość nie może być mniejsza od 0.01"
                                                    : "Długość odcinka nie może być większa od 1000",
                            database::MessageLogging::NotLogged);
    corrected = state.snapshot[1].Mb - previousNodeChainage(trasaPom).value_or(state.snapshot[1].Mb - odl);
    ensureEditing(trasaPom);
    trasaPom.field("N12").setAsFloat(corrected);
  }
  trasaPom.post();
  ComputePointFromPolar(trasaPom);
}

}  // namespace computation
