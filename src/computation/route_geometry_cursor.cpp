/*
 * Reads fields of the record under a cursor, hands them to the plain geometry functions and posts
 * the results back. The single-node functions build on one another: ComputeSegmentGeometry stores
 * the length, then the azimuth that divides by it, then the deflection that reads the stored
 * azimuth, so their order matters. RebuildRouteChainage instead makes one forward pass over the
 * route and carries the last node's data along in local variables. The cursor position is shared
 * by all steps, so a look at the previous node has to end on the record where it began.
 */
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
  // An unchanged N6 after prior() means the cursor could not move, so this is the first node and
  // no next() is due. The test relies on neighbouring nodes having different N6 keys.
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

// Posts at once because later steps read the stored field again and may move the cursor to the
// previous node.
void setAndPost(db::Dataset& ds, const char* field, double value) {
  ensureEditing(ds);
  ds.field(field).setAsFloat(value);
  ds.post();
}

// The fields the chainage rebuild reads and writes, looked up once: it walks
// every record of the route.
db::FieldKey kChainN8("N8"), kChainN9("N9"), kChainN11("N11"), kChainN12("N12"), kChainN15("N15"), kChainN16("N16"),
    kChainN43("N43"), kChainN44("N44"), kChainN46("N46"), kChainN50("N50"), kChainN51("N51"), kChainN76("N76"),
    kChainN77("N77"), kChainN94("N94"), kChainN95("N95");

bool isNodeRecord(db::Dataset& ds) {
  const std::string id = kChainN9.in(ds).asString();
  return id == "PZ" || id == "PW";
}

}  // namespace

void ComputeAzimuth(db::Dataset& trasaPom) {
  const double own = trasaPom.field("N14").asFloat();
  // The first node stands in as its own predecessor, so a segment without a direction keeps the
  // azimuth already stored.
  const double previous = previousNodeAzimuth(trasaPom).value_or(own);
  setAndPost(trasaPom, "N14", SegmentAzimuth(endsOf(trasaPom), trasaPom.field("N12").asFloat(), previous));
}

void ComputeDeflection(db::Dataset& trasaPom) {
  const std::optional<double> previous = previousNodeAzimuth(trasaPom);
  // With N14 at 10 and the previous azimuth at 350, the difference of -340 becomes 20. The first
  // node has nothing to turn from and gets 0.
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
  // N12 stays as it is, so the node swings around its segment start. With the previous azimuth at
  // 30 and N13 at -50, the sum -20 is stored as 340 before the coordinates are computed from it.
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
  double dx = kChainN76.in(nodes).asFloat(), dy = kChainN77.in(nodes).asFloat();
  // Missing start coordinates become stored zeros, because they seed both the bounding box and the
  // segment start of the records that follow.
  if (kChainN15.in(nodes).isNull() || kChainN16.in(nodes).isNull()) {
    ensureEditing(nodes);
    if (kChainN15.in(nodes).isNull()) kChainN15.in(nodes).setAsFloat(0);
    if (kChainN16.in(nodes).isNull()) kChainN16.in(nodes).setAsFloat(0);
    nodes.post();
  }
  double cx = kChainN15.in(nodes).asFloat(), cy = kChainN16.in(nodes).asFloat();
  double minX = cx, minY = cy, maxX = cx, maxY = cy;

  all.first();
  // Decided once from the first record and kept in a flag, since that record's N8 is overwritten
  // with 0 below.
  const bool rebuild = kChainN8.in(all).asFloat() > 1000000.0;
  double m = rebuild ? 0.0 : kChainN8.in(all).asFloat();
  // A distance runs from the previous node (for a terrain point from the
  // node that starts its segment), so rebuilt chainage adds it to that
  // node's chainage, never to a terrain point's.
  double previousNodeMb = 0.0;
  std::string previousNode = isNodeRecord(all) ? kChainN11.in(all).asString() : std::string();
  std::string previousRecord = kChainN11.in(all).asString();
  ensureEditing(all);
  kChainN50.in(all).setAsFloat(cx);
  kChainN51.in(all).setAsFloat(cy);
  if (rebuild) {
    kChainN8.in(all).setAsFloat(0);
    kChainN43.in(all).setAsFloat(0);
  }
  all.post();

  for (all.next(); !all.eof(); all.next()) {
    const bool node = isNodeRecord(all);
    const std::string name = kChainN11.in(all).asString();
    ensureEditing(all);
    // With a node at 20, a terrain point with N12 of 5 lands at 25 and the next node with N12 of
    // 12 at 32, not at 37.
    if (rebuild) kChainN8.in(all).setAsFloat(previousNodeMb + kChainN12.in(all).asFloat());
    const double mb = kChainN8.in(all).asFloat();
    // m is the largest chainage met so far. Records at 20, 25 and 32 give 5 and 7; one at 24 after
    // 25 would give -1 and leave m at 25.
    kChainN43.in(all).setAsFloat(mb - m);
    kChainN46.in(all).setAsString(previousNode);
    kChainN44.in(all).setAsString(SegmentLabel(previousRecord, name));
    // cx and cy still belong to the previous node here, so a node and the terrain points before it
    // share one segment start.
    kChainN50.in(all).setAsFloat(cx);
    kChainN51.in(all).setAsFloat(cy);
    if (node) {
      kChainN94.in(all).setAsFloat(dx);
      kChainN95.in(all).setAsFloat(dy);
    }
    all.post();
    m = std::max(m, mb);
    previousRecord = name;
    // Carried forward only after the post: the record itself needed the values of the node before
    // it, and a terrain point must not replace them.
    if (node) {
      previousNodeMb = mb;
      previousNode = name;
      dx = kChainN76.in(all).asFloat();
      dy = kChainN77.in(all).asFloat();
      cx = kChainN15.in(all).asFloat();
      cy = kChainN16.in(all).asFloat();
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
  // The records were changed through another cursor, so the node cursors have to read them again.
  nodes.refresh();
  if (c.trasaSpr) c.trasaSpr->refresh();
}

RouteChainageCursors RouteChainageCursorsOf(database::TDP& dp) {
  return {dp.TrasaAll, dp.TrasaPom, dp.ProfilePom, &dp.TrasaSpr};
}

void JoinPointDescriptionParts(db::Dataset& trasaPom) {
  // Always places four bars between five entries, so an empty entry keeps its position: "a", "",
  // "c", "", "" becomes "a||c||".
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
