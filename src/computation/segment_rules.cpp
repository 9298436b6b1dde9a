/*
 * Computes the derived values of route segments on plain records, without touching a table. The
 * main path is a backward pass: it starts from the last node, and each record takes what it needs
 * from the node that follows it in chainage, then a node hands its own values on to the records
 * before it. Trench width, label angle and slope are small functions used by that pass. The choice
 * of which level input to clear after an edit stands apart and only returns a decision.
 */
#include "computation/segment_rules.h"

#include <cmath>

#include "database/number_text.h"

namespace computation {

namespace {

struct Margin {
  int upToMm;
  double metres;
};

// Working room beside the pipe by diameter class.
constexpr Margin kSlopedWallMargins[] = {{300, 0.4}, {600, 0.5}, {1000, 0.6}};
constexpr double kSlopedWallMarginAbove = 0.8;
constexpr Margin kVerticalWallMargins[] = {{150, 0.65}, {300, 0.7},  {400, 0.75}, {500, 0.8},
                                           {600, 0.85}, {700, 0.9},  {800, 0.95}, {900, 1.0},
                                           {1000, 1.05}, {1200, 1.1}};
constexpr double kVerticalWallMarginAbove = 1.2;

// The table must rise by upToMm, because the first row that fits wins. The bounds are inclusive:
// 300 mm still takes the 300 row, 301 mm the next one.
template <std::size_t N>
double marginFor(std::int64_t mm, const Margin (&table)[N], double above) {
  for (const Margin& m : table)
    if (mm <= m.upToMm) return m.metres;
  return above;
}

bool inHalfOpen(double a, double lo, double hi) { return a >= lo && a < hi; }

}  // namespace

double ComputeTrenchWidth(std::string_view trenchKind, double dn, double k4) {
  std::int64_t mm = database::Round(dn * 1000.0);
  if (mm < 150) mm = 150;
  double width = dn + (k4 != 0.0 ? marginFor(mm, kSlopedWallMargins, kSlopedWallMarginAbove)
                                 : marginFor(mm, kVerticalWallMargins, kVerticalWallMarginAbove));
  if (!trenchKind.empty() && (trenchKind.front() == 'U' || trenchKind.front() == 'u')) width += 0.1;
  return width;
}

double PlanLabelAngle(std::optional<double> ok3, double az, double nextKt, std::int32_t obiekt) {
  // An entered angle is returned as it stands, neither wrapped nor rounded.
  if (ok3) return *ok3;
  double a;
  if (nextKt == 0.0 && az != 0.0) {
    // The lower bound belongs to the range and the upper does not: azimuth 29 gives 59, but 30
    // gives 0.
    const bool turnLeft = inHalfOpen(az, 0, 30) || inHalfOpen(az, 90, 150) || inHalfOpen(az, 180, 210) ||
                          inHalfOpen(az, 270, 330);
    a = turnLeft ? az + 30.0 : az - 30.0;
  } else if (obiekt == 0 && az == 0.0 && nextKt == 0.0) {
    a = 120.0;  // a route that starts northward
  } else {
    a = (nextKt < 0.0 && std::fabs(nextKt) >= 0.0001) ? az + 60.0 : az - 60.0;
  }
  // Brings the angle into (-180, 180] with a single turn, which is enough for azimuths from 0 to
  // 360. Azimuth 170 before a deflection of -5 gives 230, stored as -130.
  if (a > 180.0)
    a -= 360.0;
  else if (a <= -180.0)
    a += 360.0;
  return static_cast<double>(database::Round(a * 100.0)) / 100.0;
}

double SegmentSlopeFromCentimetres(double rn2, double rn4, double odl) {
  // Written as a negation so that a NaN length also ends here instead of reaching the division.
  if (!(odl > 0.0)) return 0.0;
  // The levels in centimetres as the sheets and the profile table show them,
  // so that the slope agrees with the levels the engineer reads.
  const auto r4 = database::Round(database::ShownValue(rn4, database::Decimals(2)) * 100.0);
  const auto r2 = database::Round(database::ShownValue(rn2, database::Decimals(2)) * 100.0);
  // Subtracting whole centimetres avoids binary noise: levels 100.00 and 100.13 over 10 m give 13
  // / 100 / 10 = 0.013. The slope is positive when rn4 is the higher level.
  return static_cast<double>(r4 - r2) / 100.0 / odl;
}

NextNodeValues PropagationStart(const PropagationRecord& lastNode) {
  NextNodeValues n;
  n.innerDiameter = lastNode.innerDiameter;
  n.outerHeight = lastNode.outerHeight;
  n.drawingSize = lastNode.drawingSize;
  // The last node has no follower, so its own end level stands in for the following start level
  // and ends up in its orn2.
  n.rn2 = lastNode.rn4;
  n.rn1 = 0.0;
  n.rn3 = 0.0;
  n.kt = 0.0;
  return n;
}

// Records must come in from the end of the route to its start, with the same `next` and
// `firstNodeMet` throughout. A terrain point copies the pipe values of the node after it.
void PropagateRecord(PropagationRecord& r, NextNodeValues& next, bool& firstNodeMet, double profileK4) {
  const double k4 = r.k4 ? *r.k4 : profileK4;
  if (!r.isNode) {
    r.innerDiameter = next.innerDiameter;
    r.outerHeight = next.outerHeight;
    r.drawingSize = next.drawingSize;
  } else {
    if (!firstNodeMet) {
      r.okt = 0.0;
      r.rw0.reset();
      r.d0.reset();
      r.orn1 = 0.0;
      r.orn2 = next.rn2;
      r.orn3 = 0.0;
      firstNodeMet = true;
    } else {
      r.okt = next.kt;
      r.rw0 = next.rn2;
      r.d0 = next.innerDiameter;
      r.orn1 = next.rn1;
      r.orn2 = next.rn2;
      r.orn3 = next.rn3;
    }
    r.orn4 = SegmentSlopeFromCentimetres(r.rn2.value_or(0.0), r.rn4.value_or(0.0), r.odl);
  }
  r.ok4 = PlanLabelAngle(r.ok3, r.az, next.kt, r.obiekt);
  r.trenchWidth = r.odwEntry.empty() ? ComputeTrenchWidth(r.orodz, r.innerDiameter.value_or(0.0), k4)
                                     : database::ParseFloatText(r.odwEntry);
  // Must stay last: the code above still needs the values of the following node, and this
  // overwrites them with those of the current one. Terrain points leave `next` alone, so several
  // in a row share one node.
  if (r.isNode) {
    next.kt = r.kt;
    next.innerDiameter = r.innerDiameter;
    next.outerHeight = r.outerHeight;
    next.drawingSize = r.drawingSize;
    next.rn1 = r.rn1;
    next.rn2 = r.rn2;
    next.rn3 = r.rn3;
  }
}

void PropagateSegmentValues(std::vector<PropagationRecord>& route, double profileK4) {
  PropagationRecord none;
  // A route without nodes starts from an empty record, so its terrain points get empty pipe
  // values.
  const PropagationRecord* lastNode = &none;
  for (auto it = route.rbegin(); it != route.rend(); ++it)
    if (it->isNode) {
      lastNode = &*it;
      break;
    }
  NextNodeValues next = PropagationStart(*lastNode);
  bool firstNodeMet = false;
  for (auto it = route.rbegin(); it != route.rend(); ++it) PropagateRecord(*it, next, firstNodeMet, profileK4);
}

const std::string& SegmentInputs::get(SegmentInput f) const {
  switch (f) {
    case SegmentInput::Drop: return orc1;
    case SegmentInput::StartLevel: return orc2;
    case SegmentInput::Slope: return orc3;
    case SegmentInput::EndLevel: break;
  }
  return orc4;
}

// Of two inputs that would fix the same level, the one just edited stays and the other is cleared.
// Unless the type is 'K', drop and start level exclude each other, as do slope and end level. For
// 'K', a drop competes with the end level of the previous node and a start level with the slope.
// An emptied input clears nothing.
std::optional<SegmentInputClearing> ReconcileSegmentInput(SegmentInput edited, const SegmentInputs& node,
                                                          char profileType,
                                                          std::optional<std::int32_t> previousObiekt,
                                                          bool hasNextNode) {
  if (node.get(edited).empty()) return std::nullopt;
  const bool fromEnd = profileType == 'K';
  using R = SegmentInputClearing;
  switch (edited) {
    case SegmentInput::Drop:
      if (!fromEnd) return R{NodeStep::This, SegmentInput::StartLevel};
      if (previousObiekt && *previousObiekt > 0) return R{NodeStep::Previous, SegmentInput::EndLevel};
      return std::nullopt;
    case SegmentInput::StartLevel:
      if (!fromEnd) return R{NodeStep::This, SegmentInput::Drop};
      if (!IsSlopeArrow(node.orc3)) return R{NodeStep::This, SegmentInput::Slope};
      return std::nullopt;
    case SegmentInput::Slope:
      // An arrow in the slope field is not a number that fixes a level, so it neither clears
      // another input nor is cleared itself.
      if (IsSlopeArrow(node.orc3)) return std::nullopt;
      return R{NodeStep::This, fromEnd ? SegmentInput::StartLevel : SegmentInput::EndLevel};
    case SegmentInput::EndLevel:
      if (fromEnd && node.obiekt > 0) {
        if (hasNextNode) return R{NodeStep::Next, SegmentInput::Drop};
        return std::nullopt;
      }
      if (!IsSlopeArrow(node.orc3)) return R{NodeStep::This, SegmentInput::Slope};
      return std::nullopt;
  }
  return std::nullopt;
}

}  // namespace computation
