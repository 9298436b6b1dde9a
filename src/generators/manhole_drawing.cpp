/*
 * Draws one manhole of a profile as sections, rings and lines about its axis x0, with detail
 * rising from a single box to separate stepped rings. DrawManhole derives widths and levels from
 * the record, returns early for the simplified forms, then works from the cover down to the
 * foundation and benching. The local class converts metres to drawing units and draws plain boxes
 * and ring stacks, while shaped elements go to the functions of manhole_parts. Horizontal offsets
 * are multiplied by the profile direction, so the inflow side lies at -dir, and that side alone is
 * lifted by the level jump.
 */
#include "generators/manhole_drawing.h"

#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "generators/manhole_parts.h"
#include "generators/profile_options.h"

namespace generators {

namespace {

// Catalogue values are stored in metres and divided by the drawing factors:
// comparisons at the catalogue's thresholds allow for that rounding.
constexpr double kTolerance = 1e-7;

// Holds references to the context and the record, so it must not outlive either; DrawManhole keeps
// it as a local.
class Manhole {
 public:
  Manhole(const ProfileContext& ctx, const computation::NodeRecord& node, double x0, std::int32_t levelJump)
      : ctx_(ctx), n_(node), x0_(x0), levelJump_(levelJump), dir_(ctx.state.profileDirection),
        d_(levelJump / ctx.view.drawingFactorY) {}

  double hx(double m) const { return m / ctx_.view.drawingFactorX; }
  double vy(double m) const { return m / ctx_.view.drawingFactorY; }
  double sk(int i) const { return n_.sk[static_cast<std::size_t>(i)]; }
  bool positive(double v) const { return v > kTolerance; }

  // A box X0 ± w from `bottom` up by `height`, its inflow half lifted when
  // split; nothing for no height.
  void box(double w, double bottom, double height, bool split, std::int32_t hatch = 0, std::int32_t fill = -1) const {
    // The negated comparison skips a NaN height as well as zero and negative ones, so callers may
    // pass a computed difference unchecked.
    if (!(height > kTolerance)) return;
    ctx_.Section(hatch, fill, x0_ - dir_ * w, bottom, x0_ + dir_ * w, bottom, height, split ? d_ : 0.0);
  }
  // A box on one side from half width `from` out to `to` (side +1 outflow,
  // -1 inflow), never split.
  void sideBox(int side, double from, double to, double bottom, double height, std::int32_t hatch = 0) const {
    if (!(height > kTolerance)) return;
    const double a = x0_ + side * dir_ * from, c = x0_ + side * dir_ * to;
    // No jump is passed on here, so callers add the lift to `bottom` themselves for the inflow
    // side.
    ctx_.Section(hatch, -1, a, bottom, c, bottom, height, 0.0);
  }

  // Equal rings resting on `base`, with a count that may be fractional. `outer` and `inner` are
  // full widths, whereas the two fields ending in Half are measured from x0. `allowance` raises
  // the rings above `base` to leave room for the joint under the lowest one.
  struct Stack {
    double ringHeight, count, outer, inner, base, allowance;
    bool partRingsFirst;
    double innerHalf, sectionOuterHalf;  // of the boxes at detail 2
  };

  // Detail 2 merges the stack into one box per wall, detail 3 draws ring by ring, and other levels
  // draw nothing. A count of 2.7 becomes two whole rings and, because 0.7 exceeds a half, two
  // pieces of 0.5 and 0.2 of a ring height.
  void drawStack(const Stack& s, int detail) const {
    const double hr = s.ringHeight, j = s.allowance;
    const double count = std::clamp(s.count, 0.0, static_cast<double>(kMaxStackRings));
    if (detail == 2) {
      const double height = count * hr + j;
      sideBox(-1, s.innerHalf, s.sectionOuterHalf, s.base + d_, height);
      sideBox(1, s.innerHalf, s.sectionOuterHalf, s.base, height);
      return;
    }
    if (detail != 3) return;
    // The tolerance lets 2.99999999 count as three whole rings; the slightly negative remainder is
    // then set to zero.
    auto m = static_cast<int>(std::trunc(count + kTolerance));
    double f = count - m;
    if (f < kTolerance) f = 0;
    auto ring = [&](double top, double height, int parity) {
      if (height > kTolerance)
        DrawShaftRing(ctx_, x0_, top, s.inner, s.outer, height, parity, levelJump_);
    };
    if (!s.partRingsFirst) {
      for (int k = 1; k <= m; ++k) ring(s.base + k * hr + j, hr, k % 2);
      if (f > 0) {
        // Both pieces take the parity the next whole ring would have had, so the hatch goes on
        // alternating: after two rings with parities 1 and 0 they get 1.
        const int q = (m + 1) % 2;
        if (f > 0.5 + kTolerance) {
          ring(s.base + m * hr + 0.5 * hr + j, 0.5 * hr, q);
          ring(s.base + count * hr + j, (f - 0.5) * hr, q);
        } else {
          ring(s.base + count * hr + j, f * hr, q);
        }
      }
    } else {
      // Here the pieces lie at the bottom: for 0.7 the 0.2 piece comes first with the 0.5 piece on
      // it, and the whole rings start f * hr higher.
      if (f > 0) {
        if (f > 0.5 + kTolerance) {
          ring(s.base + (f - 0.5) * hr + j, (f - 0.5) * hr, 0);
          ring(s.base + f * hr + j, 0.5 * hr, 0);
        } else {
          ring(s.base + f * hr + j, f * hr, 0);
        }
      }
      for (int k = 1; k <= m; ++k) ring(s.base + f * hr + k * hr + j, hr, k % 2);
    }
  }

 private:
  const ProfileContext& ctx_;
  const computation::NodeRecord& n_;
  double x0_;
  std::int32_t levelJump_;
  int dir_;
  double d_;
};

// The adjusting rings of the finest detail that fill `height` (metres), from
// the top.
std::vector<double> adjustingRings(double a) {
  // The thresholds fall, so the first match is the largest total that fits. 0.15 gives 0.06 and
  // 0.08, leaving 0.01 for the caller to fill; anything above 0.20 still gives two rings of 0.10.
  auto atLeast = [a](double t) { return a >= t - kTolerance; };
  if (atLeast(0.20)) return {0.10, 0.10};
  if (atLeast(0.18)) return {0.08, 0.10};
  if (atLeast(0.16)) return {0.08, 0.08};
  if (atLeast(0.14)) return {0.06, 0.08};
  if (atLeast(0.12)) return {0.06, 0.06};
  if (atLeast(0.10)) return {0.10};
  if (atLeast(0.08)) return {0.08};
  if (atLeast(0.06)) return {0.06};
  return {};
}

}  // namespace

void DrawManhole(const ProfileContext& ctx, const computation::NodeRecord& node, double x0, double rimY,
                 double drop, double nodeBottomY, double foundationY, double inflowAxisY, double inflowWallY,
                 double inflowSize, double outflowAxisY, double outflowWallY, double outflowSize, double width,
                 bool noChannel, std::int32_t levelJump, std::uint8_t detail, bool outline) {
  const Manhole m(ctx, node, x0, levelJump);
  const int dir = ctx.state.profileDirection;
  const double fx = ctx.view.drawingFactorX;
  const double d = levelJump / ctx.view.drawingFactorY;
  auto sk = [&m](int i) { return m.sk(i); };
  auto hx = [&m](double v) { return m.hx(v); };
  auto vy = [&m](double v) { return m.vy(v); };
  const std::string& type = node.stat;
  const bool typowy = type == "Typowy", precast = type == "Pref.";
  const bool withBase = node.mat != "-";
  const bool noFoundation = IsSet(ctx.options, opt::kManholesWithoutFoundation);

  const double s = width, h = s / 2;
  const bool wide = s * fx > 2 + kTolerance;
  // Up to an inner width of 2 m the walls scale with it, beyond that they are 0.25 m each: 1.2 m
  // inside gives 1.5 m outside, 2.5 m gives 3.0 m.
  const double z = wide ? s + hx(0.5) : 1.25 * s;
  // A positive sk(14) means a separate shaft 1 m wide above the chamber; otherwise the upper
  // elements take the chamber's own width.
  const double p = m.positive(sk(14)) ? hx(1.0) : s;
  const double a = wide ? p + hx(0.5) : 1.25 * p;
  const double r1 = wide ? p + hx(0.6) : 1.3 * p, r2 = wide ? p + hx(1.0) : 1.5 * p;
  const double shaftOuterHalf = wide ? hx(0.5) + hx(0.25) : 1.25 * hx(0.5);
  const double chamberOuterHalf = wide ? h + hx(0.25) : 1.25 * h;
  const double outlineOuterHalf = wide ? h + hx(0.2) : 1.2 * h;
  const double innerLineHalf = wide ? h - hx(0.1) : 0.9 * h;
  const double b = (typowy || outline) ? (wide ? h + hx(0.2) : 0.6 * s) : h;
  const double f = wide ? b + hx(0.2) : 1.2 * b;
  const double w = wide ? b + hx(0.1) : 1.1 * b;
  // For a precast type b is h, so e equals z / 2, the outer face of the base: 0.75 m for an inner
  // width of 1.2 m.
  const double e = wide ? b + hx(0.25) : 1.25 * b;
  const double c = s < hx(0.6) ? h : hx(0.3125);
  const bool allowances = typowy || outline;
  // 0.06 m is twice the 0.03 m joint step of DrawShaftRing, so the lowest ring's outer edge comes
  // down exactly on the base of its stack.
  const double j1 = allowances && m.positive(sk(16)) && m.positive(sk(17)) ? vy(0.06) : 0.0;
  const double j2 = allowances && m.positive(sk(14)) && m.positive(sk(15)) ? vy(0.06) : 0.0;
  // Clamped like the count in drawStack, so that level k agrees with the rings really drawn.
  const double chamberCount = std::clamp(sk(17), 0.0, static_cast<double>(kMaxStackRings));
  // t, k and v are worked up from the foundation (wall top, chamber top, slab top), while u0, c0
  // and c1 are worked down from the rim. The element heights must add up for the two chains to
  // meet under the cone.
  const double t = foundationY + sk(27);
  const double k = t + chamberCount * sk(16) + j1;
  const double v = k + sk(25);
  const double u0 = rimY - sk(11);
  const double c0 = u0 - sk(21);
  const double c1 = c0 - sk(12);

  auto benching = [&](double inflowBottom, double outflowBottom) {
    DrawBenching(ctx, x0, drop, nodeBottomY, inflowBottom, outflowBottom, inflowAxisY, inflowWallY, outflowAxisY,
                 outflowWallY, dir * h, noChannel, levelJump);
  };

  if (detail == 0) {
    m.box(h, foundationY, rimY - foundationY, true);
    return;
  }
  // Past this branch the type is Typowy or Pref. and the detail at least 2, which the code below
  // relies on.
  if (detail == 1 || (!typowy && !precast) || outline) {
    if (outline) {
      m.box(h, foundationY, rimY - foundationY, true);
      m.box(outlineOuterHalf, foundationY, rimY - foundationY, true);
    } else {
      const double u1 = rimY - sk(12);
      m.box(h, u1, rimY - u1, true);
      m.box(h, foundationY, u1 - foundationY, true);
      m.box(innerLineHalf, foundationY, u1 - foundationY, true);
    }
    if (withBase) {
      if (!noFoundation && m.positive(sk(18))) m.box(b, foundationY - sk(18), sk(18), true, 9, 1);
      benching(foundationY, foundationY);
    }
    return;
  }

  // Cover and adjusting rings.
  m.box(c, u0, sk(11), true);
  if (m.positive(sk(21))) {
    const double ringInner = hx(0.6);
    if (detail == 2) {
      DrawAdjustingRing(ctx, x0, u0, ringInner, 1.25 * ringInner, sk(21), levelJump, type);
    } else {
      // The height goes back to metres to choose the rings, and each returned height moves the
      // next ring down. With 0.15 m, a block of 0.01 m closes the rest.
      double placed = 0;
      for (double ring : adjustingRings(sk(21) * ctx.view.drawingFactorY))
        placed += DrawAdjustingRing(ctx, x0, u0 - placed, ringInner, 1.25 * ringInner, vy(ring), levelJump, type);
      if (sk(21) > placed + kTolerance)
        DrawAdjustingBlock(ctx, x0, u0 - placed, ringInner, 1.15 * ringInner, sk(21) - placed, levelJump);
    }
  }
  // Relief ring and cone or top slab.
  const bool relief = m.positive(sk(13));
  // The relief ring hangs from the cone's underside, and the cone then takes the ring's widths
  // instead of the shaft's.
  if (relief) DrawReliefRing(ctx, x0, c1, r1, r2, sk(13), levelJump);
  if (m.positive(sk(12))) DrawConeOrSlab(ctx, x0, c0, relief ? r1 : p, relief ? r2 : a, sk(12), levelJump, type);

  const Manhole::Stack chamber{sk(16), sk(17), z, s, t, j1, node.skText[7].find('!') != std::string::npos, h,
                               chamberOuterHalf};
  const bool narrowShaft = m.positive(sk(14));
  // With a separate shaft the chamber stack is drawn here and the shaft stack below; without one
  // the chamber is drawn below. Either way no stack is drawn twice.
  if (narrowShaft) {
    if (m.positive(sk(25))) DrawReducingSlab(ctx, x0, v, s, z, sk(25), levelJump, type);
    m.drawStack(chamber, detail);
    if (typowy && detail == 3 && m.positive(sk(17))) DrawTopJointFill(ctx, x0, k, s, z, levelJump);
  }
  if (m.positive(sk(15)) || m.positive(sk(17))) {
    if (narrowShaft) {
      const Manhole::Stack shaft{sk(14), sk(15), a, p, v, j2, node.skText[5].find('!') != std::string::npos,
                                 hx(0.5), shaftOuterHalf};
      m.drawStack(shaft, detail);
      if (typowy && detail == 3 && m.positive(sk(15))) DrawBottomJointFill(ctx, x0, v, p, a, levelJump);
    } else {
      m.drawStack(chamber, detail);
    }
    if (typowy) {
      ctx.Line(x0 + dir * (h + hx(0.06)), t, x0 - dir * (h + hx(0.06)), t);
      if (detail == 3) {
        const bool ringsBelowCone =
            (!narrowShaft && m.positive(sk(17))) || (narrowShaft && m.positive(sk(15)));
        if (ringsBelowCone && !m.positive(std::abs(sk(23)))) DrawTopJointFill(ctx, x0, c1, p, a, levelJump);
        if (m.positive(sk(17))) DrawBottomJointFill(ctx, x0, t, s, z, levelJump);
      }
    }
  }

  // Base and the openings of the pipes.
  const double seal = vy(0.08);
  if (precast) {
    DrawPrecastBase(ctx, false, x0, foundationY, foundationY - sk(18), s, z, sk(27), levelJump);
    if ((node.profil == 0 || node.obiekt > 0) && detail == 3) {
      auto opening = [&](int side, double wallY, double size, double lift) {
        m.sideBox(side, h, e, wallY - seal + lift, seal, 22);
        const double xi = x0 + side * dir * h;
        ctx.Line(xi, wallY + lift, xi, wallY + size + lift);
        m.sideBox(side, h, e, wallY + size + lift, seal, 22);
      };
      if (node.obiekt > 0 && inflowSize > 0) opening(-1, inflowWallY, inflowSize, d);
      if (outflowSize > 0) opening(1, outflowWallY, outflowSize, 0.0);
    }
  } else if (typowy) {
    for (int side : {1, -1}) {
      const bool inflow = side == -1;
      const double lift = inflow ? d : 0.0;
      const double yw = inflow ? inflowWallY : outflowWallY;
      const double size = inflow ? inflowSize : outflowSize;
      const double top = yw + size;
      const bool opening = detail == 3 && size > 0 && (!inflow || node.obiekt > 0);
      if (opening) {
        if (withBase) {
          // The wall stops under the lower seal when the pipe cuts into it, otherwise it keeps its
          // full height. In metres, with foundation 0, t 1.0 and a 0.3 pipe at 0.1, it is 0.02
          // high, the seals lie at 0.02 and 0.4, and the wall resumes from 0.48 to 1.0.
          const double below = t > yw - seal ? yw - seal - foundationY : sk(27);
          m.sideBox(side, h, w, foundationY + lift, below, 11);
          m.sideBox(side, h, w, yw - seal + lift, seal, 22);
          const double xi = x0 + side * dir * h;
          ctx.Line(xi, yw + lift, xi, top + lift);
        }
        m.sideBox(side, h, w, top + lift, seal, 22);
        if (top + seal < t) m.sideBox(side, h, w, top + seal + lift, t - (top + seal), 11);
      } else if (withBase) {
        m.sideBox(side, h, w, foundationY + lift, sk(27), 11);
      } else {
        m.sideBox(side, h, w, top + lift, t - top, 11);
      }
    }
    if (withBase && !noFoundation && m.positive(sk(18))) m.box(f, foundationY - sk(18), sk(18), true, 9, 1);
  }

  // Foundation layers and the benching.
  if (withBase) {
    double layerBottom;
    if (noFoundation && typowy) {
      layerBottom = foundationY - sk(20);
    } else {
      // DrawPrecastBase includes sk(18) in its outline whatever the option says, so a precast type
      // keeps that offset for the layers below.
      layerBottom = foundationY - sk(18) - sk(19) - sk(20);
      if (m.positive(sk(19))) m.box(precast ? e : f, foundationY - sk(18) - sk(19), sk(19), true, 9, 1);
    }
    if (m.positive(sk(20))) m.box(precast ? e : (noFoundation ? w : f), layerBottom, sk(20), true, 7, 1);
    if (m.positive(sk(27))) benching(foundationY, foundationY);
  } else {
    benching(inflowWallY - inflowSize / 20, outflowWallY - outflowSize / 20);
  }
}

}  // namespace generators
