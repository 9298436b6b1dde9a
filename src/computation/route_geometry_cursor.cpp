#include "computation/route_geometry_cursor.h"

#include <algorithm>
#include <optional>
#include <string>

#include "computation/record_fields.h"
#include "computation/route_geometry.h"

namespace computation {

namespace {

// The Az of the node before the current one, or nothing for the first node.
std::optional<double> previousNodeAzimuth(db::Dataset& nodes) {
  const std::int64_t key = nodes.field("N6").asInteger();
  nodes.prior();
  if (nodes.field("N6").asInteger() == key) return std::nullopt;
  const double az = nodes.field("N14").asFloat();
  nodes.next();
  return az;
}

SegmentEnds endsOf(db::Dataset& ds) {
  return {ds.field("N50").asFloat(), ds.field("N51").asFloat(), ds.field("N15").asFloat(),
          ds.field("N16").asFloat()};
}

void setAndPost(db::Dataset& ds, const char* field, double value) {
  ensureEditing(ds);
  ds.field(field).setAsFloat(value);
  ds.post();
}

bool isNodeRecord(db::Dataset& ds) {
  const std::string id = ds.field("N9").asString();
  return id == "PZ" || id == "PW";
}

}  // namespace

void ComputeAzimuth(db::Dataset& trasaPom) {
  const double own = trasaPom.field("N14").asFloat();
  const double previous = previousNodeAzimuth(trasaPom).value_or(own);
  setAndPost(trasaPom, "N14", SegmentAzimuth(endsOf(trasaPom), trasaPom.field("N12").asFloat(), previous));
}

void ComputeDeflection(db::Dataset& trasaPom) {
  const std::optional<double> previous = previousNodeAzimuth(trasaPom);
  setAndPost(trasaPom, "N13", previous ? Deflection(trasaPom.field("N14").asFloat(), *previous) : 0.0);
}

void ComputeSegmentGeometry(db::Dataset& trasaPom) {
  setAndPost(trasaPom, "N12", SegmentLength(endsOf(trasaPom)));
  ComputeAzimuth(trasaPom);
  ComputeDeflection(trasaPom);
}

void ComputePointFromPolar(db::Dataset& trasaPom) {
  const PlanePoint p = PointFromPolar(trasaPom.field("N50").asFloat(), trasaPom.field("N51").asFloat(),
                                      trasaPom.field("N12").asFloat(), trasaPom.field("N14").asFloat());
  ensureEditing(trasaPom);
  trasaPom.field("N15").setAsFloat(p.x);
  trasaPom.field("N16").setAsFloat(p.y);
  trasaPom.post();
}

void ApplyDeflectionEdit(db::Dataset& trasaPom) {
  const double kt = trasaPom.field("N13").asFloat();
  const double previous = previousNodeAzimuth(trasaPom).value_or(0.0);
  setAndPost(trasaPom, "N14", AzimuthAfterDeflection(previous, kt));
  ComputePointFromPolar(trasaPom);
}

void ApplyCoordinateEdit(db::Dataset& trasaPom) {
  if (trasaPom.field("N5").asInteger() > 0) ComputeSegmentGeometry(trasaPom);
}

void RebuildRouteChainage(const RouteChainageCursors& c) {
  db::Dataset& nodes = c.trasaPom;
  db::Dataset& all = c.trasaAll;
  nodes.first();
  if (nodes.isEmpty() || all.isEmpty()) return;
  double dx = nodes.field("N76").asFloat(), dy = nodes.field("N77").asFloat();
  if (nodes.field("N15").isNull() || nodes.field("N16").isNull()) {
    ensureEditing(nodes);
    if (nodes.field("N15").isNull()) nodes.field("N15").setAsFloat(0);
    if (nodes.field("N16").isNull()) nodes.field("N16").setAsFloat(0);
    nodes.post();
  }
  double cx = nodes.field("N15").asFloat(), cy = nodes.field("N16").asFloat();
  double minX = cx, minY = cy, maxX = cx, maxY = cy;

  all.first();
  const bool rebuild = all.field("N8").asFloat() > 1000000.0;
  double m = rebuild ? 0.0 : all.field("N8").asFloat();
  // A distance runs from the previous node (for a terrain point from the
  // node that starts its segment), so rebuilt chainage adds it to that
  // node's chainage, never to a terrain point's.
  double previousNodeMb = 0.0;
  std::string previousNode = isNodeRecord(all) ? all.field("N11").asString() : std::string();
  std::string previousRecord = all.field("N11").asString();
  ensureEditing(all);
  all.field("N50").setAsFloat(cx);
  all.field("N51").setAsFloat(cy);
  if (rebuild) {
    all.field("N8").setAsFloat(0);
    all.field("N43").setAsFloat(0);
  }
  all.post();

  for (all.next(); !all.eof(); all.next()) {
    const bool node = isNodeRecord(all);
    const std::string name = all.field("N11").asString();
    ensureEditing(all);
    if (rebuild) all.field("N8").setAsFloat(previousNodeMb + all.field("N12").asFloat());
    const double mb = all.field("N8").asFloat();
    all.field("N43").setAsFloat(mb - m);
    all.field("N46").setAsString(previousNode);
    all.field("N44").setAsString(SegmentLabel(previousRecord, name));
    all.field("N50").setAsFloat(cx);
    all.field("N51").setAsFloat(cy);
    if (node) {
      all.field("N94").setAsFloat(dx);
      all.field("N95").setAsFloat(dy);
    }
    all.post();
    m = std::max(m, mb);
    previousRecord = name;
    if (node) {
      previousNodeMb = mb;
      previousNode = name;
      dx = all.field("N76").asFloat();
      dy = all.field("N77").asFloat();
      cx = all.field("N15").asFloat();
      cy = all.field("N16").asFloat();
      minX = std::min(minX, cx);
      minY = std::min(minY, cy);
      maxX = std::max(maxX, cx);
      maxY = std::max(maxY, cy);
    }
  }
  ensureEditing(c.profilePom);
  c.profilePom.field("N13").setAsFloat(minX);
  c.profilePom.field("N14").setAsFloat(minY);
  c.profilePom.field("N15").setAsFloat(maxX);
  c.profilePom.field("N16").setAsFloat(maxY);
  c.profilePom.post();
  nodes.refresh();
  if (c.trasaSpr) c.trasaSpr->refresh();
}

RouteChainageCursors RouteChainageCursorsOf(database::TDP& dp) {
  return {dp.TrasaAll, dp.TrasaPom, dp.ProfilePom, &dp.TrasaSpr};
}

void JoinPointDescriptionParts(db::Dataset& trasaPom) {
  auto joined = [&](int from) {
    std::string text = trasaPom.field("SK" + std::to_string(from)).asString();
    for (int i = from + 1; i < from + 5; ++i) text += "|" + trasaPom.field("SK" + std::to_string(i)).asString();
    return text;
  };
  const std::string opis1 = joined(1), opis2 = joined(6);
  ensureEditing(trasaPom);
  trasaPom.field("N39").setAsString(opis1);
  trasaPom.field("N40").setAsString(opis2);
  trasaPom.post();
}

}  // namespace computation
