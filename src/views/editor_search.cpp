/*
 * Finds which route node, segment, terrain point or object a pointed position refers to, and turns
 * the result into grid cells, reference points and hints. ReadProfileRecords copies the work
 * tables into plain lists, and the searches then work on those lists and a ViewTransform without
 * touching the tables. The finders leave their results in the shared EditorPointState, from which
 * PointRoutePosition and ValidatePointing compute the distances and cells. The pointed position
 * must therefore be set first, then the finder run, then the check. The searches rely on the nodes
 * standing in route order.
 */
#include "views/editor_search.h"

#include <algorithm>
#include <cmath>
#include <numbers>

#include "database/number_text.h"
#include "database/work_cursors.h"
#include "generators/plan_rules.h"

namespace views::editor {

namespace {

double num(db::Dataset& ds, const char* f) { return ds.field(f).asFloat(); }
std::int32_t integer(db::Dataset& ds, const char* f) { return static_cast<std::int32_t>(ds.field(f).asInteger()); }
std::string str(db::Dataset& ds, const char* f) { return ds.field(f).asString(); }
// Keeps an empty field apart from an entered 0, which the label geometry treats differently.
std::optional<double> entered(db::Dataset& ds, const char* f) {
  if (ds.field(f).isNull()) return std::nullopt;
  return ds.field(f).asFloat();
}

constexpr double kDeg = std::numbers::pi / 180.0;

bool isAdd(const EditorChoice& c) { return c.mode == Mode::Add; }

// The world position of a node (plan: X/Y; profile: chainage and the given
// elevation).
EditorPos nodePos(const PointingContext& ctx, const RouteNode& n, double elevation) {
  return ctx.choice.plan ? ctx.view.FromWorld(n.x, n.y) : ctx.view.FromWorld(n.mb, elevation);
}

// Perpendicular distance of p from the line a-b and whether p lies in the
// segment's box, widened by 1 m on both sides where it is thinner than 0.1 m.
struct SegmentTest {
  double q = 0;
  bool inBox = false;
};
// The distance q is taken to the endless line through both ends, so inBox is needed to limit the
// match to the segment. For a = (0, 0), b = (10, 0), p = (4, 3), q is 3; the box is widened to y
// from -1 to 1, so p is outside.
SegmentTest segmentTest(double ax, double ay, double bx, double by, double px, double py) {
  SegmentTest t;
  const double dx = bx - ax, dy = by - ay;
  const double len = std::hypot(dx, dy);
  // The cross product divided by the length gives the distance. A segment of zero length would
  // divide by zero and uses the distance to its one point.
  t.q = len > 0 ? std::fabs(dx * (py - ay) - dy * (px - ax)) / len : std::hypot(px - ax, py - ay);
  double x1 = std::min(ax, bx), x2 = std::max(ax, bx), y1 = std::min(ay, by), y2 = std::max(ay, by);
  // A segment parallel to an axis has a box without thickness, which a pointer would hardly ever
  // hit.
  if (x2 - x1 < 0.1) x1 -= 1, x2 += 1;
  if (y2 - y1 < 0.1) y1 -= 1, y2 += 1;
  t.inBox = px >= x1 && px <= x2 && py >= y1 && py <= y2;
  return t;
}

// The texts are compared with the id of the object records in FindNearestObject.
const char* kindOf(Target t) {
  switch (t) {
    case Target::Utility: return "uzbr";
    case Target::Fitting: return "arm";
    case Target::Element: return "elem";
    default: return "";
  }
}

}  // namespace

std::string Fixed2(double v) { return database::FloatToFixedText(v, database::Decimals(2)); }
std::string Fixed3(double v) { return database::FloatToFixedText(v, database::Decimals(3)); }

std::string StatusLine(const EditorChoice& c, const EditorPos& at, const EditorPos& reference, bool geodeticXY) {
  // Drawing units are divided by 10 for centimetres, so 25 units read "2.5".
  const auto cm = [](long double v) {
    return database::FloatToFixedText(static_cast<double>(v / 10), database::Decimals(1));
  };
  const std::string drawing = "x = " + cm(at.drawX) + " [cm],     y = " + cm(at.drawY) + " [cm]";
  std::string first;
  if (c.plan) {
    // The geodetic option swaps the letters alone; the order of the two numbers stays the same.
    first = std::string(geodeticXY ? "Y = " : "X = ") + Fixed2(at.x) + ",     " + (geodeticXY ? "X = " : "Y = ") +
            Fixed2(at.y);
  } else if (c.on && c.target == Target::Route && c.mode == Mode::Edit && Is(c, Operation::Adjust)) {
    const double run = at.x - reference.x;
    // The slope is in percent and taken to the right of the reference only: 0.30 m over 20 m gives
    // 1.50, and a run of zero or less gives 0, which also avoids the division by zero.
    const double slope = run > 0 ? (at.y - reference.y) / run * 100 : 0;
    return "odległość od:  Mb = " + Fixed2(at.x) + ",   Rz = " + Fixed2(at.y) + "   wynosi  " + Fixed2(run) + "m, " +
           " Spadek = " + Fixed2(slope) + "%";
  } else {
    first = "mb = " + Fixed2(at.x) + ",     Rz = " + Fixed2(at.y) + " m n.p.m.";
  }
  return first + "   " + drawing;
}

// The plan shows one length, the profile two signed differences, so measuring to the left or
// downwards gives negative values there.
std::string MeasureText(bool plan, const EditorPos& from, const EditorPos& to) {
  if (plan) return "Pomiar:  L = " + Fixed2(std::hypot(to.x - from.x, to.y - from.y)) + " m";
  return "Pomiar:  Δmb = " + Fixed2(to.x - from.x) + " m,  ΔRz = " + Fixed2(to.y - from.y) + " m";
}

// Walks the three work tables from first to last, which moves their cursors and leaves them at the
// end. A table that is not open leaves its list empty, and the finders then find nothing.
ProfileRecords ReadProfileRecords(database::TDP& dp) {
  ProfileRecords r;
  dp.LocateWorkProject();
  dp.LocateWorkProfile();
  if (dp.ProfilePom.isOpen() && !dp.ProfilePom.isEmpty()) r.version = integer(dp.ProfilePom, "N4");
  db::Dataset& nodes = dp.TrasaPom;
  // Table order is kept, because FindNearestRoutePoint takes neighbouring nodes as the two ends of
  // a segment.
  if (nodes.isOpen())
    for (nodes.first(); !nodes.eof(); nodes.next()) {
      RouteNode n;
      n.nr = integer(nodes, "N10"), n.pz = integer(nodes, "N6"), n.odc = integer(nodes, "N7");
      n.obiekt = integer(nodes, "N5");
      n.mb = num(nodes, "N8"), n.odl = num(nodes, "N12"), n.x = num(nodes, "N15"), n.y = num(nodes, "N16");
      n.ox = num(nodes, "N50"), n.oy = num(nodes, "N51"), n.az = num(nodes, "N14");
      n.rti = num(nodes, "N17"), n.rtp = num(nodes, "N18"), n.rc1 = num(nodes, "N78"), n.rc2 = num(nodes, "N79");
      n.rn2 = num(nodes, "N20"), n.rn3 = num(nodes, "N21"), n.rn4 = num(nodes, "N22"), n.odn = num(nodes, "N103");
      // The flags tell an entered level from an empty field, which the number alone may not show.
      n.hasORTi = !nodes.field("N52").isNull();
      n.hasORTp = !nodes.field("N53").isNull();
      n.pkt = str(nodes, "N11"), n.typ = str(nodes, "N83");
      // PlanLeaderEnd computes a default leader length when this field is empty, so an entered 0
      // must stay distinguishable.
      n.hasOAz = !nodes.field("N49").isNull();
      n.oaz = num(nodes, "N49"), n.ok4 = num(nodes, "N61"), n.dn = num(nodes, "N85");
      r.nodes.push_back(std::move(n));
    }
  // This list also holds records other than route points; their id is kept so that the terrain
  // search can filter on "punkt".
  db::Dataset& all = dp.TrasaAll;
  if (all.isOpen())
    for (all.first(); !all.eof(); all.next()) {
      RouteRecord p;
      p.nr = integer(all, "N10"), p.pz = integer(all, "N6"), p.odc = integer(all, "N7");
      p.id = str(all, "N9");
      p.mb = num(all, "N8"), p.odl = num(all, "N12"), p.x = num(all, "N15"), p.y = num(all, "N16");
      p.rti = num(all, "N17"), p.rtp = num(all, "N18");
      r.records.push_back(std::move(p));
    }
  db::Dataset& objects = dp.ObiektyPom;
  if (objects.isOpen())
    for (objects.first(); !objects.eof(); objects.next()) {
      ObjectRecord o;
      o.nr = integer(objects, "N10"), o.pz = integer(objects, "N6");
      o.id = str(objects, "N9"), o.typ = str(objects, "N83"), o.rodz = str(objects, "N84");
      o.rc4 = num(objects, "N81"), o.rn3 = num(objects, "N21"), o.dn = num(objects, "N85");
      o.mb = num(objects, "N8"), o.odl = num(objects, "N12"), o.x = num(objects, "N15"), o.y = num(objects, "N16");
      o.rc1 = num(objects, "N78"), o.rc2 = num(objects, "N79"), o.dx = num(objects, "N76"), o.dy = num(objects, "N77");
      o.az = num(objects, "N14"), o.orn1 = entered(objects, "N54"), o.orn3 = entered(objects, "N56");
      r.objects.push_back(std::move(o));
    }
  return r;
}

// Fills both coordinate pairs, so a position built here is consistent in world and drawing units.
// The scale, fX and fY are divisors and must not be zero.
EditorPos ViewTransform::FromWorld(double x, double y) const {
  EditorPos p;
  p.x = x, p.y = y;
  if (plan) {
    p.drawX = (static_cast<long double>(x) - offsetX) / scale;
    p.drawY = (static_cast<long double>(y) - offsetY) / scale;
  } else {
    // A profile drawn backwards measures from its end: with chainages 0 to 100, x = 30 lies 30
    // along a forward drawing and 70 along a reversed one.
    const double along = direction < 0 ? endChainage - x : x - startChainage;
    p.drawX = startX + static_cast<long double>(along) / fX;
    p.drawY = (static_cast<long double>(y) - comparisonLevel) / fY + yOrigin;
  }
  return p;
}

// The exact inverse of FromWorld; a change to one formula must be mirrored in the other, or
// pointed positions drift from the drawn ones.
EditorPos ViewTransform::FromDrawing(long double dx, long double dy) const {
  EditorPos p;
  p.drawX = dx, p.drawY = dy;
  if (plan) {
    p.x = static_cast<double>(dx * scale + offsetX);
    p.y = static_cast<double>(dy * scale + offsetY);
  } else {
    const double along = static_cast<double>((dx - startX) * fX);
    p.x = direction < 0 ? endChainage - along : startChainage + along;
    p.y = static_cast<double>((dy - yOrigin) * fY + comparisonLevel);
  }
  return p;
}

// --- route point or segment ---------------------------------------------------

namespace {

// True where a node is wanted and not a segment: editing the route in the plan, and in the profile
// moving a node or editing a node's field. Fields 3 and 5 belong to the segment and go through the
// segment search, like Level and Adjust.
bool selectionMode(const EditorChoice& c) {
  if (isAdd(c) || c.target != Target::Route) return false;
  if (c.plan) return true;
  return Is(c, Operation::Location) ||
         (c.operation == Operation::Data && c.dataField != 3 && c.dataField != 5);
}

// The upper or lower chamber level by the middle test, which the pointer
// snaps to.
void snapToNodeLevel(const PointingContext& ctx, const RouteNode& n, EditorPointState& s) {
  // With levels 102 and 100 the middle is 101: pointing at 101.2 takes the upper level, and at 101
  // or below the lower one.
  s.levelKind = s.pointed.y > (n.rc1 + n.rc2) / 2 ? 1 : 0;
  s.reference = s.handle = nodePos(ctx, n, s.levelKind == 1 ? n.rc1 : n.rc2);
  // Moves the pointer onto the node's chainage but keeps its elevation, which is the new level
  // being pointed.
  s.pointed = ctx.view.FromWorld(n.mb, s.pointed.y);
}

// Serves the two cases where no segment contains the pointer, before the start and after the end.
// In the profile the reference elevation depends on the operation: the node's slope level, a
// chamber level, or the existing terrain.
void setReferenceAtNode(const PointingContext& ctx, const RouteNode& n, EditorPointState& s) {
  const EditorChoice& c = ctx.choice;
  s.routeNr = n.nr;
  s.referenceAzimuth = n.az;
  s.segmentNodeName = n.pkt;
  if (c.plan) {
    s.reference = s.handle = nodePos(ctx, n, 0);
    return;
  }
  if (Is(c, Operation::Adjust)) {
    s.reference = s.handle = nodePos(ctx, n, n.rn4);
  } else if (Is(c, Operation::Level) && c.target == Target::Route) {
    snapToNodeLevel(ctx, n, s);
  } else {
    s.reference = s.handle = nodePos(ctx, n, n.rti);
  }
}

}  // namespace

EditorPos PlanLeaderEnd(const PointingContext& ctx, const RouteNode& n) {
  static constexpr const char* kSymbolTypes[] = {"BS", "WAVIN", "STUDNIA", "KOMORA", "OSADNIK", "ZBIORNIK", "WPUST"};
  // A missing scale counts as 1, since the diameter below is divided by it.
  const double f = ctx.view.scale > 0 ? ctx.view.scale : 1;
  // An entered length is multiplied by 10 into drawing units and by the scale into world units: 2
  // at scale 0.5 reaches 10. PointRoutePosition divides the same way back when the leader is
  // moved.
  double length = n.oaz * 10;
  if (!n.hasOAz) {
    // Without an entered length the leader is as long as the text is high. At detail levels above
    // 1 the chamber types add half their diameter, divided by the scale here because the whole
    // length is multiplied by it below.
    length = ctx.leaderTextHeight;
    if (ctx.detailLevel > 1 && std::find(std::begin(kSymbolTypes), std::end(kSymbolTypes), n.typ) != std::end(kSymbolTypes))
      length += n.dn / 2 / f;
  }
  const double a = n.ok4 * kDeg;
  return ctx.view.FromWorld(n.x + length * f * std::cos(a), n.y + length * f * std::sin(a));
}

void FindNearestRoutePoint(const PointingContext& ctx, EditorPointState& s) {
  const EditorChoice& c = ctx.choice;
  const std::vector<RouteNode>& nodes = ctx.records.nodes;
  // Clears what an earlier pointing found, as both windows share the state. The route number,
  // reference and distance are not cleared and keep their values if the route has no nodes.
  s.addAtEnd = false;
  s.levelKind = 0;
  s.segmentFound = false;
  s.routeEnd = false;
  s.perpendicular = 1e9;
  if (nodes.empty()) return;

  if (selectionMode(c)) {
    const RouteNode* taken = nullptr;
    if (c.plan) {
      // The first of equally near nodes wins, because the comparison is strict.
      double best = 10'000'000;
      for (const RouteNode& n : nodes) {
        const double d = std::hypot(n.x - s.pointed.x, n.y - s.pointed.y);
        if (d < best) best = d, taken = &n;
      }
    } else {
      for (const RouteNode& n : nodes) {
        const double d = s.pointed.x - n.mb;
        // Relies on rising chainage: the last node that passes wins. With nodes at 0 and 20 and a
        // 20 m segment, pointing at 12 takes the second node (8 is under 10) and pointing at 8
        // stays with the first.
        if (d > 0 || std::fabs(d) < n.odl / 2) taken = &n;
      }
    }
    if (!taken) return;
    s.routeNr = taken->nr;
    s.referenceAzimuth = taken->az;
    s.segmentNodeName = taken->pkt;
    s.segmentKey = taken->pz;
    s.reference = s.handle = nodePos(ctx, *taken, taken->rn4);
    // The handle moves to the leader's tip, while the reference stays at the node from which the
    // new angle and length are measured.
    if (c.plan && Is(c, Operation::Adjust)) s.handle = PlanLeaderEnd(ctx, *taken);
    return;
  }

  const double factor = ctx.view.plan ? ctx.view.scale : ctx.view.fX;
  // The segment's data (start coordinates, length, width, azimuth, slope levels) are stored with
  // its end node, so most values below come from the end, not the start.
  for (std::size_t i = 0; i + 1 < nodes.size(); ++i) {
    const RouteNode& start = nodes[i];
    const RouteNode& end = nodes[i + 1];
    const bool last = i + 2 == nodes.size();
    // In the plan this is the straight distance from the segment's start, not a projection on its
    // axis; in the profile it is a signed difference of chainages.
    double d = c.plan ? std::hypot(s.pointed.x - end.ox, s.pointed.y - end.oy) : s.pointed.x - (end.mb - end.odl);
    // Rounding comes before the range tests, so the segment is chosen by the rounded distance.
    if (isAdd(c)) d = RoundPointedDistance(c, factor, d);
    if (d < 0) {
      // Before the route's start: the first node.
      setReferenceAtNode(ctx, start, s);
      // The distance stays negative here, and the segment length is that of the first segment to
      // the right.
      s.segmentStartChainage = start.mb;
      s.segmentKey = start.pz;
      s.distance = d;
      s.segmentLength = end.odl;
      s.segmentHalfWidth = end.odn / 2;
      s.segmentFound = true;
      return;
    }
    // The last segment is let through, so that the checks below decide whether the pointer lies on
    // it or beyond the end.
    if (d > end.odl && !last) continue;
    if (c.plan) {
      const SegmentTest t = segmentTest(end.ox, end.oy, end.x, end.y, s.pointed.x, s.pointed.y);
      // A new route point is accepted up to 1 m beside the pipe's half width, other pointings up
      // to 0.2 m: with a width of 0.4 the limits are 1.2 m and 0.4 m from the axis.
      const double tolerance = (c.target == Target::Route && isAdd(c)) ? 1.0 : 0.2;
      s.perpendicular = t.q;
      if (!(t.q <= end.odn / 2 + tolerance && t.inBox && d <= end.odl)) continue;
    } else if (d > end.odl) {
      break;  // beyond the route's end
    }
    s.segmentFound = true;
    s.distance = d;
    s.segmentLength = end.odl;
    s.segmentHalfWidth = end.odn / 2;
    s.segmentStartChainage = start.mb;
    // Inside a segment the key is the segment's number; before the start and after the end it is
    // the node's own.
    s.segmentKey = end.odc;
    s.segmentNodeName = start.pkt;
    s.routeNr = start.nr;
    s.referenceAzimuth = end.az;
    if (c.plan) {
      s.reference = s.handle = ctx.view.FromWorld(end.ox, end.oy);
      return;
    }
    // Profile, inside the route.
    s.reference = ctx.view.FromWorld(start.mb, start.rti);
    // A segment without length counts as pointed at its start.
    const double fraction = end.odl > 0 ? d / end.odl : 0;
    // When adding, or for terrain and objects, the handle follows the pointer at the start node's
    // terrain level, but stays at the reference once that reaches the right end of the drawn
    // route.
    if ((static_cast<int>(c.target) > 0 || isAdd(c))) {
      const bool atEnd = s.reference.drawX >= ctx.view.routeEndX;
      s.handle = ctx.view.FromWorld(atEnd ? s.reference.x : s.pointed.x, s.reference.y);
    } else if (Is(c, Operation::Level)) {
      // The tenths next to the nodes belong to the nodes' chamber levels, the part between to the
      // segment's starting level. In a 20 m segment, 18 m and more takes the end node, up to 2 m
      // the start node.
      if (fraction >= 0.9) {
        s.routeNr = end.nr;
        s.segmentNodeName = end.pkt;
        snapToNodeLevel(ctx, end, s);
      } else if (fraction > 0.1) {
        s.levelKind = 2;
        // The segment's level is stored with its end node, so that record is the one to edit, even
        // though the level applies at the start.
        s.routeNr = end.nr;
        s.handle = s.pointed;
      } else {
        snapToNodeLevel(ctx, start, s);
      }
    } else {
      // Left for this branch are the slope and the two segment data fields, all stored with the
      // end node.
      s.levelKind = 3;
      s.routeNr = end.nr;
      s.reference = s.handle = ctx.view.FromWorld(start.mb, end.rn2);
    }
    // When the level is not taken from the screen, the pointer's own height means nothing and is
    // replaced by the reference's.
    if (isAdd(c) && !c.levelFromScreen) s.pointed = ctx.view.FromWorld(s.pointed.x, s.reference.y);
    return;
  }
  // Nothing found: the last node, after which a new point goes.
  const RouteNode& last = nodes.back();
  // In the plan only a new route point may lie off the segments; for the rest, -1 marks that no
  // route record was hit. A route with a single node has no segments and goes on to that node.
  if (c.plan && !(c.target == Target::Route && isAdd(c)) && nodes.size() > 1) {
    s.routeNr = -1;
    return;
  }
  setReferenceAtNode(ctx, last, s);
  s.segmentStartChainage = last.mb;
  s.segmentKey = last.pz;
  // Measured from the last node, since the new point follows it; the segment length of 0 marks
  // that no segment exists there.
  s.distance = c.plan ? std::hypot(s.pointed.x - last.x, s.pointed.y - last.y) : s.pointed.x - last.mb;
  s.segmentLength = 0;
  s.routeEnd = true;
  s.segmentFound = true;
  s.addAtEnd = true;
}

// Names what PointRoutePosition puts in the second cell, so the two must change together.
std::string RouteColumn1Header(const EditorChoice& c, int levelKind) {
  if (c.plan) return Is(c, Operation::Adjust) ? "Az odn." : "Wsp. X";
  if (Is(c, Operation::Adjust) && levelKind == 3) return "Spadek";
  if (Is(c, Operation::Level) && levelKind == 2) return "Rz. pocz.";
  return "Odl.";
}

std::array<std::string, 3> PointRoutePosition(const PointingContext& ctx, EditorPointState& s) {
  const EditorChoice& c = ctx.choice;
  std::array<std::string, 3> cells;
  const RouteNode* node = nullptr;
  for (const RouteNode& n : ctx.records.nodes)
    if (n.nr == s.routeNr) node = &n;
  if (c.plan) {
    double d = std::hypot(s.pointed.x - s.reference.x, s.pointed.y - s.reference.y);
    // The angle is relative to the direction of the reference: an azimuth of 120 against a
    // reference of 90 gives a deflection of 30.
    double a = NormalizeDeflection(AzimuthOf(s.reference.x, s.reference.y, s.pointed.x, s.pointed.y) -
                                   s.referenceAzimuth);
    // Rounding moves the pointed position itself, so the drawn point and the stored coordinates
    // agree with the rounded distance and angle. It is skipped while the reference node has no
    // coordinates.
    if (isAdd(c) && c.rounding && node && (node->x != 0 || node->y != 0)) {
      d = RoundPointedDistance(c, ctx.view.scale, d);
      a = RoundPointedAngle(c, ctx.view.scale, a);
      const double dir = (s.referenceAzimuth + a) * kDeg;
      s.pointed = ctx.view.FromWorld(s.reference.x + d * std::cos(dir), s.reference.y + d * std::sin(dir));
    }
    s.distance = d;
    s.deflection = a;
    if (Is(c, Operation::Adjust) && node) {
      cells[0] = Fixed2(node->mb);
      // Unlike the deflection, the leader's angle is absolute, counted from the X axis, and is not
      // rounded.
      cells[1] = Fixed2(NormalizeDeflection(AzimuthOf(node->x, node->y, s.pointed.x, s.pointed.y)));
      cells[2] = Fixed2(std::hypot(s.pointed.x - node->x, s.pointed.y - node->y) / 10 / ctx.view.scale);
    } else {
      cells[0] = Fixed2(d);
      cells[1] = Fixed3(s.pointed.x);
      cells[2] = Fixed3(s.pointed.y);
    }
  } else {
    double d = s.pointed.x - s.reference.x;
    if (isAdd(c)) {
      d = RoundPointedDistance(c, ctx.view.fX, d);
      // Rebuilds the position from the rounded distance, so that the chainage shown below is
      // reference plus distance.
      s.pointed = ctx.view.FromWorld(s.reference.x + d, s.pointed.y);
    }
    // Without search a level edit changes the elevation alone, so the pointer is held at the
    // chainage of the handle or the reference.
    if (!SearchMode(c) && Is(c, Operation::Level)) {
      const double x = s.levelKind == 2 ? s.handle.x : s.reference.x;
      s.pointed = ctx.view.FromWorld(x, s.pointed.y);
    }
    s.distance = d;
    cells[0] = Fixed2(s.pointed.x);
    if (Is(c, Operation::Adjust) && s.levelKind == 3) {
      // The slope in percent from the segment's start: 0.40 m over 20 m gives 2.00. Pointing at
      // the start itself gives 0 in place of a division by zero.
      const double run = s.pointed.x - s.handle.x;
      cells[1] = Fixed2(run != 0 ? (s.pointed.y - s.handle.y) / run * 100 : 0);
    } else if (Is(c, Operation::Level) && s.levelKind == 2) {
      // The slope is a ratio here. The pointed level is carried back along the segment to its
      // start: 100.50 pointed 10 m on, at a slope of 0.02, gives 100.30.
      const double slope = node ? node->rn3 : 0;
      cells[1] = Fixed2(s.pointed.y - slope * (s.pointed.x - s.reference.x));
    } else {
      cells[1] = Fixed2(d);
    }
    cells[2] = Fixed2(s.pointed.y);
  }
  // Marks the pointing as ready to apply, whichever branch filled the cells.
  s.pointed_ = true;
  return cells;
}

// --- terrain points and objects ---------------------------------------------------

void FindNearestTerrainPoint(const PointingContext& ctx, EditorPointState& s) {
  const EditorChoice& c = ctx.choice;
  double best = 1'000'000;
  const RouteRecord* found = nullptr;
  // Moving a point in the profile is limited to added terrain points; other operations there may
  // take any route record, while the plan takes "punkt" records throughout.
  const bool onlyPoints = !c.plan && c.mode == Mode::Edit && c.operation == Operation::Location;
  for (const RouteRecord& r : ctx.records.records) {
    if ((c.plan || onlyPoints) && r.id != "punkt") continue;
    const double d = c.plan ? std::hypot(r.x - s.pointed.x, r.y - s.pointed.y) : std::fabs(s.pointed.x - r.mb);
    if (d < best) best = d, found = &r;
  }
  // The terrain number and position keep their former values when nothing matches.
  if (!found) return;
  s.terrainNr = found->nr;
  s.terrain = c.plan ? ctx.view.FromWorld(found->x, found->y)
                     : ctx.view.FromWorld(found->mb, c.terrainLine == 1 ? found->rtp : found->rti);
}

void FindNearestObject(const PointingContext& ctx, EditorPointState& s) {
  const EditorChoice& c = ctx.choice;
  // Nothing is searched at chainage 0 or to the left of it, and the object number stays as it was.
  if (!c.plan && s.pointed.x <= 0) return;
  const std::string kind = kindOf(c.target);
  double best = 1'000'000;
  const ObjectRecord* found = nullptr;
  for (const ObjectRecord& o : ctx.records.objects) {
    if (o.id != kind) continue;
    const double d = c.plan ? std::hypot(o.x - s.pointed.x, o.y - s.pointed.y) : std::fabs(s.pointed.x - o.mb);
    if (d < best) best = d, found = &o;
  }
  if (!found) return;
  s.objectNr = found->nr;
  if (c.plan) {
    // Object and anchor coincide until a label is adjusted, when the object position moves to the
    // label's handle.
    s.object = s.objectAnchor = ctx.view.FromWorld(found->x, found->y);
    if (c.mode != Mode::Edit || !Is(c, Operation::Adjust)) return;
    // The description is measured along the segment the object lies on:
    // the one ending at the first node past the object's chainage.
    const auto key = database::Round(found->mb * 100);
    const std::vector<RouteNode>& nodes = ctx.records.nodes;
    // Compares the chainage in whole centimetres with the nodes' pz: an object at 12.34 m has key
    // 1234 and lies on the segment ending at the first node above that.
    const auto end = std::find_if(nodes.begin(), nodes.end(), [&](const RouteNode& n) { return n.pz > key; });
    // An object at or beyond the last node has no such segment, and the reference set before stays
    // in force.
    if (end != nodes.end()) {
      s.reference = ctx.view.FromWorld(end->ox, end->oy);
      s.referenceAzimuth = end->az;
    }
    if (found->id == "elem" && found->typ == "RURA") s.object = PlanPipeLabelHandle(ctx, *found);
    return;
  }
  // A sewer is pointed at by its lower level, other objects by their upper one, in line with the
  // sewer's own caption in ValueLabel.
  const bool sewer = c.target == Target::Utility && found->typ == "KAN.";
  s.object = s.objectAnchor = ctx.view.FromWorld(found->mb, sewer ? found->rc2 : found->rc1);
  if (c.target == Target::Element && Is(c, Operation::Adjust)) {
    const LabelHandle h = ProfileLabelHandle(ctx.view, *found);
    s.objectAnchor = h.anchor;
    s.object = h.handle;
  }
}

EditorPos PlanPipeLabelHandle(const PointingContext& ctx, const ObjectRecord& o) {
  // Without an entered angle the label stands perpendicular to the pipe.
  const double angle = o.az + o.orn1.value_or(90.0);
  // The leader starts at the pipe's middle, which lies half its length
  // along the pipe: along the route, or along the label for a kind "AROT".
  const double pipeAngle = o.rodz == "AROT" ? angle : o.az;
  const generators::PlanLabelScale preview{false, ctx.view.scale, 1.0};
  // Adds up the object's position, the label's offset and half of the pipe's length, which puts
  // the handle where the leader from the pipe's middle ends.
  const generators::PlanPoint at = generators::PlanPoint{o.x, o.y} +
                                   generators::PlanLabelOffsetVector(o.orn3, "", ctx.pipeLabelTextHeight, angle, preview) +
                                   generators::PlanHalfLengthVector(o.rc4, pipeAngle, preview);
  return ctx.view.FromWorld(at.x, at.y);
}

LabelHandle ProfileLabelHandle(const ViewTransform& view, const ObjectRecord& o) {
  LabelHandle h;
  if (o.typ == "RURA") {
    // The label starts at the pipe's wall on the side it is drawn: half the diameter above the
    // axis for a positive dy, below it otherwise.
    const double side = o.dy > 0 ? o.dn / 2 : -o.dn / 2;
    // With mb 10, length 6, level 100, slope 0.02, diameter 0.2 and a positive dy, the anchor is
    // at chainage 13 and elevation 100.16.
    h.anchor = view.FromWorld(o.mb + o.rc4 / 2, o.rc1 + o.rc4 / 2 * o.rn3 + side);
  } else {
    h.anchor = view.FromWorld(o.mb, o.rc1);
  }
  h.handle = h.anchor;
  // A dimension moves along one axis only, and against the sign of its offset; other labels move
  // along both. The factor 10 turns the offsets into drawing units.
  if (o.typ == "WYMIAR") {
    if (o.rodz == "POZIOMY")
      h.handle.drawY -= o.dy * 10;
    else
      h.handle.drawX -= o.dx * 10;
  } else {
    h.handle.drawX += o.dx * 10;
    h.handle.drawY += o.dy * 10;
  }
  return h;
}

// Decides whether a pointing at a terrain point or object may be applied and fills the grid cells
// for it. It needs the segment and object found before, and it marks the state as pointed only
// when it accepts.
PointingCheck ValidatePointing(const PointingContext& ctx, EditorPointState& s) {
  const EditorChoice& c = ctx.choice;
  PointingCheck r;
  const bool add = isAdd(c);
  double p = c.plan ? std::hypot(s.pointed.x - s.reference.x, s.pointed.y - s.reference.y)
                    : s.pointed.x - s.reference.x;
  if (!c.plan && c.mode == Mode::Edit && IsObjectTarget(c.target) && s.objectNr >= 0) {
    // Moving keeps the object's elevation and a level edit keeps its chainage, so the pointer is
    // locked to one axis; terrain points below follow the same rule.
    if (Is(c, Operation::Location)) s.pointed = ctx.view.FromWorld(s.pointed.x, s.object.y);
    if (Is(c, Operation::Level)) s.pointed = ctx.view.FromWorld(s.object.x, s.pointed.y);
  }
  if (!c.plan && c.mode == Mode::Edit && c.target == Target::Terrain && s.terrainNr >= 0) {
    if (Is(c, Operation::Location)) s.pointed = ctx.view.FromWorld(s.pointed.x, s.terrain.y);
    if (Is(c, Operation::Level)) s.pointed = ctx.view.FromWorld(s.terrain.x, s.pointed.y);
  }
  if (!c.plan && s.routeEnd) p = s.pointed.x - s.reference.x;
  const bool found = c.target == Target::Terrain ? s.terrainNr >= 0 : s.objectNr >= 0;
  bool accepted = false;
  if (add || found) {
    // The object was found already and stays on its segment, so these operations need no test
    // against the segment's length.
    if (Is(c, Operation::Level) || Is(c, Operation::Adjust)) {
      accepted = true;
    } else {
      accepted = s.segmentFound && p >= 0 && (p <= s.segmentLength || s.routeEnd);
      // The plan also requires closeness to the axis: for a pipe 0.5 wide, less than 0.45 m from
      // it.
      if (c.plan && accepted) accepted = s.perpendicular < s.segmentHalfWidth + 0.2;
    }
  }
  if (!accepted) {
    // Adding needs no existing object, so a refusal there can mean only that the place is outside
    // the route. Both texts end with the profile's number.
    r.hint = std::string(!add && !found ? text::NoObjectInRoute : text::OutsideRoute) +
             std::to_string(ctx.records.version);
    return r;
  }
  r.accepted = true;
  s.pointed_ = true;
  // Beyond the end the chainage starts from the last node, so the distance is not added.
  const double d = s.routeEnd ? 0 : s.distance;
  const double chainage = s.segmentStartChainage + d;
  if (c.plan && c.target == Target::Terrain) {
    r.cells = {Fixed2(d), Fixed2(d), "0.00"};
  } else if (!c.plan && c.target == Target::Terrain) {
    r.cells = {Fixed2(s.routeEnd || c.mode == Mode::Edit ? s.pointed.x : chainage), Fixed2(d), Fixed2(s.pointed.y)};
  } else {
    const double mb = c.plan ? chainage : (add ? s.pointed.x : chainage);
    r.cells[0] = Fixed2(c.plan ? mb : s.pointed.x);
    if (Is(c, Operation::Level)) {
      r.objectHeaders = {"PZ", "Rz"};
      r.cells[1] = s.segmentNodeName;
      r.cells[2] = Fixed2(s.pointed.y);
    } else if (Is(c, Operation::Adjust) && !c.plan && c.target == Target::Element) {
      r.objectHeaders = {"dx", "dy"};
      r.cells[1] = Fixed2(static_cast<double>(s.pointed.drawX - s.objectAnchor.drawX) / ctx.view.fX / 10);
      r.cells[2] = Fixed2(static_cast<double>(s.pointed.drawY - s.objectAnchor.drawY) / ctx.view.fX / 10);
    } else if (Is(c, Operation::Adjust) && c.plan) {
      r.objectHeaders = {"Az", "L"};
      // Relative to the segment's azimuth, which FindNearestObject stored as the reference for
      // this operation.
      r.cells[1] = Fixed2(NormalizeDeflection(AzimuthOf(s.object.x, s.object.y, s.pointed.x, s.pointed.y) -
                                              s.referenceAzimuth));
      r.cells[2] = Fixed2(std::hypot(s.pointed.x - s.object.x, s.pointed.y - s.object.y) / 10 / ctx.view.scale);
    } else {
      // The distance from the segment's start, as the record stores it; in
      // the plan that is no X difference.
      r.cells[1] = s.segmentNodeName;
      r.cells[2] = Fixed2(c.plan ? d : s.pointed.x - s.reference.x);
    }
  }
  const bool levelGiven = c.levelFromScreen || ctx.routeGridLevelText;
  // Outside search mode confirming is open at once. With search, only adding can be held back: a
  // terrain point needs a level, and an object needs its type typed in the grid.
  r.okEnabled = !SearchMode(c) || Is(c, Operation::Location) || Is(c, Operation::Level) || Is(c, Operation::Adjust) ||
                (add && c.target == Target::Terrain && levelGiven) ||
                (add && IsObjectTarget(c.target) && ctx.objectGridTypeText);
  // The pointing stays accepted here; the hint names the entry that is still missing before it can
  // be confirmed.
  if (!r.okEnabled && SearchMode(c)) {
    if (c.target == Target::Terrain)
      r.hint = c.plan ? text::PlanTerrainLevelRequired : text::ProfileTerrainLevelRequired;
    else
      r.hint = c.plan ? text::PlanTypeRequired : text::TypeRequired;
  }
  return r;
}

}  // namespace views::editor
