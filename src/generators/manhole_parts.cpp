/*
 * Draws the single shaped elements of a manhole as outlines of two halves that meet at the axis
 * x0. Most functions build a Halves value and loop over the outflow and inflow halves, multiplying
 * widths by the half's sign so that one list of points serves both. The inflow half is shifted up
 * by the level jump, and edges over the opening become either one line across or two half-lines at
 * their own heights. The precast base and the benching list their points directly instead. At the
 * finest detail, shaft rings, joint fills and the base share the same steps, so they interlock
 * when the caller gives them matching levels.
 */
#include "generators/manhole_parts.h"

#include <cmath>
#include <initializer_list>
#include <utility>
#include <vector>

#include "database/number_text.h"

namespace generators {

namespace {

using output::PolyVertex;

// What every element needs of its two halves.
struct Halves {
  const ProfileContext& ctx;
  double x0, y0;
  std::int32_t levelJump;

  int dir() const { return ctx.state.profileDirection; }
  double hx(double m) const { return m / ctx.view.drawingFactorX; }
  double vy(double m) const { return m / ctx.view.drawingFactorY; }
  double lift() const { return levelJump / ctx.view.drawingFactorY; }
  // Side sign and vertical shift of half 0 (outflow) and 1 (inflow).
  int sigma(int half) const { return half == 0 ? dir() : -dir(); }
  double shift(int half) const { return half == 0 ? 0.0 : lift(); }
  // Every type other than Typowy counts as precast here, so the caller has to filter out unknown
  // types beforehand.
  bool precastAtFinest(std::string_view type) const { return ctx.view.detailLevel == 3 && type != "Typowy"; }

  // A closed outline of points (u, v) of a half whose u already carry the
  // half's sign.
  void outline(int half, std::initializer_list<std::pair<double, double>> points, std::int32_t hatch,
               std::int32_t closed = -1) const {
    // Heights are relative to y0 and positive upwards. The half's lift is added here, so callers
    // must not add it again.
    std::vector<PolyVertex> v;
    v.reserve(points.size());
    for (auto [u, w] : points) {
      PolyVertex p{};
      output::SetPolyVertex(p, x0 + u, y0 + shift(half) + w, 0);
      v.push_back(p);
    }
    ctx.Polyline(v, closed, hatch);
  }
  // A half-line from (u, v) of the half to the axis, with a level change.
  void halfLine(int half, double u, double v) const {
    // Tests the opposite condition to acrossLine, so a caller can call both and get whichever form
    // suits the level jump.
    if (levelJump == 0) return;
    const double y = y0 + shift(half) + v;
    ctx.Line(x0 + u, y, x0, y);
  }
  // A line across the opening at y0 + v, without a level change.
  void acrossLine(double u, double v) const {
    if (levelJump != 0) return;
    ctx.Line(x0 + dir() * u, y0 + v, x0 - dir() * u, y0 + v);
  }
};

}  // namespace

// y0 is the top at the inner edge. In the stepped form the wall beyond 0.03 m from that edge sits
// 0.01 m higher at top and underside alike, so a ring placed at y0 - height fits into the recess
// under this one. The height is returned unchanged for the caller to add up what it has placed.
double DrawAdjustingRing(const ProfileContext& ctx, double x0, double y0, double inner, double outer, double height,
                         std::int32_t levelJump, std::string_view type) {
  const Halves h{ctx, x0, y0, levelJump};
  const bool rebate = h.precastAtFinest(type);
  const double t = h.vy(0.01), H = height;
  for (int half = 0; half < 2; ++half) {
    const int sg = h.sigma(half);
    const double i = sg * inner / 2, o = sg * outer / 2, r = sg * h.hx(0.03);
    if (rebate)
      h.outline(half, {{i, 0}, {i + r, 0}, {i + r, t}, {o, t}, {o, -H + t}, {i + r, -H + t}, {i + r, -H}, {i, -H}}, 0);
    else
      h.outline(half, {{i, 0}, {o, 0}, {o, -H}, {i, -H}}, 0);
    h.halfLine(half, i + r, 0);
    h.halfLine(half, i + r, -H);
  }
  h.acrossLine(inner / 2, 0);
  h.acrossLine(inner / 2, -H);
  return height;
}

// Closes a remainder of whatever height the adjusting rings leave, and has flat faces at every
// detail level.
void DrawAdjustingBlock(const ProfileContext& ctx, double x0, double y0, double inner, double outer, double height,
                        std::int32_t levelJump) {
  const Halves h{ctx, x0, y0, levelJump};
  for (int half = 0; half < 2; ++half) {
    const int sg = h.sigma(half);
    const double i = sg * inner / 2, o = sg * outer / 2, r = sg * h.hx(0.03);
    h.outline(half, {{i, 0}, {o, 0}, {o, -height}, {i, -height}}, 0);
    h.halfLine(half, i + r, 0);
    h.halfLine(half, i + r, -height);
  }
  h.acrossLine(inner / 2, 0);
  h.acrossLine(inner / 2, -height);
}

// y0 is the top of the inner third of the wall. At detail 3 the middle third lies p lower and the
// outer third 2p lower, on top and underside alike, so equal rings spaced by `height` join without
// gaps. The outer face therefore ends 0.06 m below y0 - height.
void DrawShaftRing(const ProfileContext& ctx, double x0, double y0, double inner, double outer, double height,
                   std::int32_t parity, std::int32_t levelJump) {
  const Halves h{ctx, x0, y0, levelJump};
  const double p = h.vy(0.03), H = height;
  const std::int32_t hatch = parity != 0 ? 12 : -12;
  for (int half = 0; half < 2; ++half) {
    const int sg = h.sigma(half);
    // A third of one wall, since outer - inner spans two walls: widths of 1.5 and 1.2 m give 0.05
    // m.
    const double i = sg * inner / 2, o = sg * outer / 2, s = sg * (outer - inner) / 6;
    if (ctx.view.detailLevel == 3)
      h.outline(half,
                {{i, 0}, {i + s, 0}, {i + s, -p}, {i + 2 * s, -p}, {i + 2 * s, -2 * p}, {o, -2 * p},
                 {o, -H - 2 * p}, {i + 2 * s, -H - 2 * p}, {i + 2 * s, -H - p}, {i + s, -H - p}, {i + s, -H},
                 {i, -H}},
                hatch);
    else
      h.outline(half, {{i, 0}, {o, 0}, {o, -H}, {i, -H}}, hatch);
    h.halfLine(half, i, 0);
    h.halfLine(half, i, -H);
  }
  // The upper edge gets no line across here; within a stack it is the lower edge of the ring
  // above, which draws it.
  h.acrossLine(inner / 2, -H);
}

// A height under 0.3 m gives a flat slab, anything else a cone, with y0 as the top. For widths of
// 1.0 and 1.25 m the slab keeps a half opening of 0.3 m and an outer face at 0.625 m all the way
// down, while the cone widens from 0.3 and 0.375 m at the top to 0.5 and 0.625 m at the bottom.
void DrawConeOrSlab(const ProfileContext& ctx, double x0, double y0, double inner, double outer, double height,
                    std::int32_t levelJump, std::string_view type) {
  const Halves h{ctx, x0, y0, levelJump};
  const bool finest = h.precastAtFinest(type);
  // An inner width below 0.6 m serves as the opening itself; otherwise the cone would be wider at
  // the top than at the bottom.
  const double w0 = inner * ctx.view.drawingFactorX < 0.6 ? inner : h.hx(0.6);
  const double H = height, t = h.vy(0.01), p = h.vy(0.03);
  const bool slab = H < h.vy(0.3);
  double lastA = 0, lastB = 0;
  for (int half = 0; half < 2; ++half) {
    const int sg = h.sigma(half);
    const double r = sg * (outer - inner) / 6;
    const double b = sg * inner / 2, bo = sg * outer / 2;
    double s = 0, a = 0, ao = 0;
    if (slab) {
      s = inner <= w0 ? 0.0 : sg * (inner - w0) / 2;
      // This comes to half of w0: an inner width of 1.0 m gives s = 0.2 m and a = 0.3 m.
      a = sg * inner / 2 - s;
      ao = bo;
    } else {
      a = sg * w0 / 2;
      ao = sg * 1.25 * w0 / 2;
    }
    // At the finest precast detail the outer top edge rises by t, like the underside of an
    // adjusting ring, and the outer underside drops by 2p to lie on the stepped top of a shaft
    // ring.
    const std::pair<double, double> p1{a, 0}, p4{ao, finest ? t : 0}, p5{bo, finest ? -H - 2 * p : -H},
        p10{b - s, -H};
    if (finest)
      h.outline(half,
                {p1, {a + r, 0}, {a + r, t}, p4, p5, {b + 2 * r, -H - 2 * p}, {b + 2 * r, -H - p}, {b + r, -H - p},
                 {b + r, -H}, p10},
                10);
    else
      h.outline(half, {p1, p4, p5, p10}, 10);
    h.halfLine(half, p1.first, 0);
    h.halfLine(half, p10.first, -H);
    lastA = a;
    lastB = b;
  }
  // With a level change the half-lines in the loop have already drawn both edges.
  if (levelJump != 0) return;
  if (H <= h.vy(0.25)) {
    // Between the opening's edges at both heights.
    const double u = w0 < inner ? w0 / 2 : inner / 2;
    h.acrossLine(u, 0);
    h.acrossLine(u, -H);
  } else {
    // The corners of the last half drawn (the inflow half) taken without
    // the slab's step: a slab of this height closes at its inner width.
    const double top = slab ? lastB : lastA;
    ctx.Line(x0 + top, y0, x0 - top, y0);
    ctx.Line(x0 + lastB, y0 - H, x0 - lastB, y0 - H);
  }
}

// y0 is the inner top edge of the ring below. That ring's top drops by p in its middle third and
// by 2p in its outer third; the outline fills this space up to y0, giving a level bearing surface.
// The inner third already reaches y0 and needs no fill.
void DrawTopJointFill(const ProfileContext& ctx, double x0, double y0, double inner, double outer,
                      std::int32_t levelJump) {
  const Halves h{ctx, x0, y0, levelJump};
  const double p = h.vy(0.03);
  for (int half = 0; half < 2; ++half) {
    const int sg = h.sigma(half);
    const double i = sg * inner / 2, o = sg * outer / 2, q = sg * (outer - inner) / 6;
    h.outline(half, {{i + q, 0}, {i + q, -p}, {i + 2 * q, -p}, {i + 2 * q, -2 * p}, {o, -2 * p}, {o, 0}}, 23);
  }
}

// y0 is the flat surface under the lowest ring. DrawManhole raises such a stack by 0.06 m, which
// is 2p, so the outer third touches y0 while gaps of p and 2p remain under the middle and inner
// thirds. The outline fills those two gaps.
void DrawBottomJointFill(const ProfileContext& ctx, double x0, double y0, double inner, double outer,
                         std::int32_t levelJump) {
  const Halves h{ctx, x0, y0, levelJump};
  const double p = h.vy(0.03);
  for (int half = 0; half < 2; ++half) {
    const int sg = h.sigma(half);
    const double i = sg * inner / 2, q = sg * (outer - inner) / 6;
    h.outline(half, {{i + 2 * q, 0}, {i + 2 * q, p}, {i + q, p}, {i + q, 2 * p}, {i, 2 * p}, {i, 0}}, 23);
  }
}

// One plain rectangle per half, hanging down from y0, with no edge drawn across the opening.
void DrawReliefRing(const ProfileContext& ctx, double x0, double y0, double inner, double outer, double height,
                    std::int32_t levelJump) {
  const Halves h{ctx, x0, y0, levelJump};
  for (int half = 0; half < 2; ++half) {
    const int sg = h.sigma(half);
    h.outline(half, {{sg * inner / 2, 0}, {sg * inner / 2, -height}, {sg * outer / 2, -height}, {sg * outer / 2, 0}},
              10);
  }
}

// y0 is the top. The opening is fixed at 1.0 m, the shaft width DrawManhole uses with this slab,
// while `inner` and `outer` belong to the chamber underneath. In the stepped form the underside
// follows the top of the chamber's rings.
void DrawReducingSlab(const ProfileContext& ctx, double x0, double y0, double inner, double outer, double height,
                      std::int32_t levelJump, std::string_view type) {
  const Halves h{ctx, x0, y0, levelJump};
  const bool finest = h.precastAtFinest(type);
  const double p = h.vy(0.03), H = height;
  for (int half = 0; half < 2; ++half) {
    const int sg = h.sigma(half);
    const double r = sg / 24.0, a = sg * h.hx(1.0) / 2, s = sg * (outer - inner) / 6, i = sg * inner / 2,
                 o = sg * outer / 2;
    // The inner face drops straight down at a, so the slab overhangs the chamber between a and i:
    // 0.1 m on each side for a chamber of 1.2 m.
    const std::pair<double, double> q1{a, 0}, q6{o, finest ? -2 * p : 0}, q7{o, finest ? -H - 2 * p : -H},
        q12{a, -H};
    if (finest)
      h.outline(half,
                {q1, {a + r, 0}, {a + r, -p}, {a + 2 * r, -p}, {a + 2 * r, -2 * p}, q6, q7, {i + 2 * s, -H - 2 * p},
                 {i + 2 * s, -H - p}, {i + s, -H - p}, {i + s, -H}, q12},
                10);
    else
      h.outline(half, {q1, q6, q7, q12}, 10);
    h.halfLine(half, a, 0);
    h.halfLine(half, i, -H);
  }
  h.acrossLine(h.hx(1.0) / 2, 0);
  h.acrossLine(inner / 2, -H);
}

// Floor and both walls form one outline: out along the floor, up the outflow wall, down to the
// underside, through the axis and round the inflow wall back to the floor. `wallHeight` counts
// from floorY, not from the underside.
void DrawPrecastBase(const ProfileContext& ctx, bool simple, double x0, double floorY, double undersideY, double inner,
                     double outer, double wallHeight, std::int32_t levelJump) {
  const int dir = ctx.state.profileDirection;
  const double fy = ctx.view.drawingFactorY;
  // The thirds and the 0.03 m step match DrawShaftRing. A precast stack gets no allowance, so its
  // lowest ring sits directly on the stepped wall top.
  const double i = dir * inner / 2, o = dir * outer / 2, s = dir * (outer - inner) / 6, p = 0.03 / fy;
  const double t = floorY + wallHeight, d = levelJump / fy;
  const bool stepped = ctx.view.detailLevel == 3 && !simple;
  const std::pair<double, double> m[] = {{x0, floorY},
                                         {x0 + i, floorY},
                                         {x0 + i, t},
                                         {x0 + i + s, t},
                                         {x0 + i + s, t - p},
                                         {x0 + i + 2 * s, t - p},
                                         {x0 + i + 2 * s, t - 2 * p},
                                         {x0 + o, stepped ? t - 2 * p : t},
                                         {x0 + o, undersideY},
                                         {x0, undersideY}};
  const std::pair<double, double> n[] = {{x0, undersideY + d},
                                         {x0 - o, undersideY + d},
                                         {x0 - o, stepped ? t + d - 2 * p : t + d},
                                         {x0 - i - 2 * s, t + d - 2 * p},
                                         {x0 - i - 2 * s, t + d - p},
                                         {x0 - i - s, t + d - p},
                                         {x0 - i - s, t + d},
                                         {x0 - i, t + d},
                                         {x0 - i, floorY + d},
                                         {x0, floorY + d}};
  if (levelJump == 0) {
    ctx.Line(x0 + i, t, x0 - i, t);
  } else {
    ctx.Line(x0 + i, t, x0, t);
    ctx.Line(x0 - i, t + d, x0, t + d);
  }
  // Point numbers (1-based) of the outline: M then N.
  std::vector<int> ms, ns;
  if (stepped) {
    ms = {1, 2, 3, 4, 5, 6, 7, 8, 9, 10};
    ns = {1, 2, 3, 4, 5, 6, 7, 8, 9};
  } else {
    // The flat form leaves out the step points, 5 to 7 of M and 4 to 6 of N; the outer corners
    // were already given the flat height above.
    ms = {1, 2, 3, 4, 8, 9, 10};
    ns = {1, 2, 3, 7, 8, 9};
  }
  // Without a jump this point equals the first point of M and would be doubled; with one it brings
  // the raised inflow floor to the axis.
  if (levelJump != 0) ns.push_back(10);
  std::vector<PolyVertex> v;
  for (int k : ms) {
    PolyVertex q{};
    output::SetPolyVertex(q, m[k - 1].first, m[k - 1].second, 0);
    v.push_back(q);
  }
  for (int k : ns) {
    PolyVertex q{};
    output::SetPolyVertex(q, n[k - 1].first, n[k - 1].second, 0);
    v.push_back(q);
  }
  // With a jump the path starts at floorY and ends at floorY + d, so its ends do not meet and it
  // is passed as open, with hatch 0.
  if (levelJump == 0)
    ctx.Polyline(v, 1, 11);
  else
    ctx.Polyline(v, 0, 0);
}

// `halfWidth` carries the sign of the profile direction, which puts the inflow side at x0 -
// halfWidth for both drawing directions.
void DrawBenching(const ProfileContext& ctx, double x0, double drop, double nodeBottomY, double inflowBottomY,
                  double outflowBottomY, double inflowAxisY, double inflowWallY, double outflowAxisY,
                  double outflowWallY, double halfWidth, bool noChannel, std::int32_t levelJump) {
  const double fy = ctx.view.drawingFactorY;
  const double d = levelJump / fy;
  // At most one of the two is non-zero: a drop of -0.05 lowers the inflow points by 0.05, a drop
  // of 0.05 the outflow points.
  const double neg = drop < 0 ? drop : 0.0, pos = drop > 0 ? drop : 0.0;
  // The shaped form also needs both bottoms to be no higher than their axis levels. A bottom 0.10
  // m under the node bottom, compared as scaled integers, gets the plain 0.10 m layer too.
  const bool channel = !noChannel &&
                       database::ScaleToInt(inflowBottomY) != database::ScaleToInt(nodeBottomY - 0.10 / fy) &&
                       !(inflowBottomY > inflowAxisY) && !(outflowBottomY > outflowAxisY);
  if (!channel) {
    ctx.Section(14, -1, x0 - halfWidth, inflowBottomY, x0 + halfWidth, outflowBottomY, 0.10 / fy, d);
    return;
  }
  auto pv = [](double x, double y) {
    PolyVertex q{};
    output::SetPolyVertex(q, x, y, 0);
    return q;
  };
  // c1 to c4 go round the inflow half, lifted by d; c5 to c8 go round the outflow half, which
  // stays at its own level.
  const PolyVertex c1 = pv(x0, inflowBottomY + d), c2 = pv(x0 - halfWidth, inflowBottomY + d),
                   c3 = pv(x0 - halfWidth, inflowWallY + neg + d), c4 = pv(x0, inflowAxisY + neg + d),
                   c5 = pv(x0, outflowAxisY - pos), c6 = pv(x0 + halfWidth, outflowWallY - pos),
                   c7 = pv(x0 + halfWidth, outflowBottomY), c8 = pv(x0, inflowBottomY);
  // Without a jump c8 coincides with c1, and the upper edge runs straight from c4 to c6, so
  // neither c5 nor c8 is passed.
  if (levelJump == 0) {
    const PolyVertex all[] = {c1, c2, c3, c4, c6, c7};
    ctx.Polyline(all, -1, -14);
  } else {
    const PolyVertex in[] = {c1, c2, c3, c4};
    // Joins the lifted inflow bottom to the outflow surface along the axis, where the two separate
    // outlines are offset.
    const PolyVertex axis[] = {c1, c5};
    const PolyVertex out[] = {c5, c6, c7, c8};
    ctx.Polyline(in, -1, -14);
    ctx.Polyline(axis, 0, -14);
    ctx.Polyline(out, -1, -14);
  }
}

}  // namespace generators
