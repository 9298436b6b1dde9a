/*
 * Draws the stretch where two pipes of different size or level meet, and the bent start of a pipe
 * leaving a node. The inline fitting either draws a tapered body itself or hands over to the
 * S-bend, which finds arc centres and sweep limits and calls the two-arc curve once per visible
 * line. The end piece combines concentric arcs at the node wall with a straight piece from the
 * side-view code. Levels stay in metres until ElevationToY converts them, while a level jump is
 * applied to the incoming half alone.
 */
#include "generators/pipe_transitions.h"

#include <array>
#include <cmath>
#include <vector>

#include "database/geometry.h"
#include "generators/pipe_side_view.h"

namespace generators {

namespace {

output::PolyVertex vertex(double x, double y) {
  output::PolyVertex v{};
  output::SetPolyVertex(v, x, y, 0);
  return v;
}

// The smallest multiple of `increment` above `limit`; nothing for a limit
// or increment that would make the sweep endless or meaningless.
double sweepAbove(double limit, double increment) {
  if (!std::isfinite(limit) || limit < 0 || !std::isfinite(increment) || !(increment > 0)) return 0.0;
  // Strictly above, even for an exact multiple: limit 44.5 with step 1 gives 45, and limit 45
  // gives 46.
  return (std::floor(limit / increment) + 1) * increment;
}

}  // namespace

void DrawTwoArcCurve(const ProfileContext& ctx, double startAngle, double firstX, double firstY, double secondX,
                     double secondY, double firstBase, double firstOffset, double firstLimit, double secondBase,
                     double secondOffset, double secondLimit, double step, double secondFactor, std::int32_t sign,
                     std::int32_t halfTurns, std::int32_t levelJump) {
  // A zero step draws nothing at all, whereas a bad limit still leaves a curve with a collapsed
  // arc.
  if (step == 0) return;
  const double fx = ctx.view.drawingFactorX, fy = ctx.view.drawingFactorY;
  const int dir = ctx.state.profileDirection;
  const double r1 = sign * firstOffset + firstBase;
  const double s1 = sweepAbove(firstLimit, std::abs(step));
  // The factor lets the two bends swap sides: the line on the inside of the first bend is on the
  // outside of the second. With both sizes 0.2, base 0.2 and factor 2 give radii 0.2 and 0.4.
  const double r2 = secondBase * secondFactor + sign * secondOffset;
  // A tenth of the first sweep is the step here, so a first sweep of 46 and a second limit of 45
  // give ten steps of 4.6, again 46. A first sweep of 0 makes this one 0 too.
  const double s2 = sweepAbove(secondLimit, s1 / 10);
  const double start2 = halfTurns * 180.0 + startAngle;
  std::array<output::PolyVertex, 21> points{};
  for (int k = 0; k <= 10; ++k) {
    const double t = database::DegToRad(startAngle + k * s1 / 10);
    points[static_cast<std::size_t>(k)] = vertex(firstX + std::cos(t) * sign * r1 * dir / fx,
                                                 firstY + std::sin(t) * r1 / fy + levelJump / fy);
  }
  // The second arc is walked backwards into slots 11 to 20, ending at its start angle. Its step 10
  // is left out, and the segment from slot 10 to slot 11 forms the straight middle.
  for (int k = 9; k >= 0; --k) {
    const double t = database::DegToRad(start2 + k * s2 / 10);
    points[static_cast<std::size_t>(20 - k)] =
        vertex(secondX + std::cos(t) * sign * r2 * dir / fx, secondY + std::sin(t) * r2 / fy);
  }
  ctx.Polyline(points, 0);
}

void DrawSBend(const ProfileContext& ctx, double length, double startX, double endX, double startLevel,
               double endLevel, double drop, const TransitionEnd& in, const TransitionEnd& out,
               std::int32_t levelJump, std::string_view nodeSizeText) {
  const int u = drop > 0 ? 1 : -1;
  // Both centres lie outside the pipe, one size from its nearer edge, on the side it bends
  // towards. For a positive drop the first is 2 × size above the bottom and the second one size
  // below it, so radii of size and 2 × size meet the pipe's edges.
  const double firstY = ctx.ElevationToY(u > 0 ? startLevel + 2 * in.size : startLevel - in.size);
  const double secondY = ctx.ElevationToY(u > 0 ? endLevel - out.size : endLevel + 2 * out.size);
  double lim1, lim2;
  const bool alongDrop = length > 0 && drop != 0 && !nodeSizeText.empty() && nodeSizeText[0] != 'K' &&
                         nodeSizeText[0] != 'k';
  if (alongDrop) {
    lim1 = lim2 = database::RadToDeg(std::atan(std::abs(drop) / length));
  } else {
    // Without the slope rule each arc turns until its 1.5 × size centre line would reach the point
    // halfway along and halfway up. Size 0.4, drop 0.4 and length 0.8 give atan(0.4 / 0.4) = 45
    // degrees. If half the drop reaches the centre's height the limit is 90, which also avoids
    // dividing by zero.
    const double h = std::abs(drop) / 2;
    auto limit = [&](double size) {
      return 1.5 * size > h ? database::RadToDeg(std::atan((length / 2) / (1.5 * size - h))) : 90.0;
    };
    lim1 = limit(in.size);
    lim2 = limit(out.size);
  }
  auto curve = [&](double base1, double base2, double factor, double off1, double off2) {
    DrawTwoArcCurve(ctx, 90.0 * u + 180, startX, firstY, endX, secondY, base1, off1, lim1, base2, off2, lim2, u,
                    factor, u, -u, levelJump);
  };
  const int level = ctx.view.detailLevel;
  if (level <= 0) curve(1.5 * in.size, 1.5 * out.size, 1, 0, 0);
  if (level >= 1) curve(in.size, out.size, 2, 0, 0);
  // The curve multiplies offsets by u again, so the signs cancel: here the first radius shrinks by
  // the wall and the second grows by it, which keeps the wall outside the bore on both bends.
  if (level >= 2) curve(in.size, out.size, 2, -u * in.wall, u * out.wall);
  if (level >= 1) curve(2 * in.size, 2 * out.size, 0.5, 0, 0);
  if (level >= 2) curve(2 * in.size, 2 * out.size, 0.5, u * in.wall, -u * out.wall);
  if (in.casing > in.outer || out.casing > out.outer) {
    // Half the difference to the bore, because the curves start from the bore's edge: casing 0.3
    // on size 0.2 lies 0.05 outside it.
    const double ci = (in.casing - in.size) / 2, co = (out.casing - out.size) / 2;
    curve(in.size, out.size, 2, -u * ci, u * co);
    curve(2 * in.size, 2 * out.size, 0.5, u * ci, -u * co);
  }
}

void DrawInlineFitting(const ProfileContext& ctx, double x, double length, double inLevel, const TransitionEnd& in,
                       double outLevel, const TransitionEnd& out, double drop, double invertLevel,
                       std::int32_t levelJump, std::string_view nodeSizeText) {
  const double fx = ctx.view.drawingFactorX, fy = ctx.view.drawingFactorY;
  const int dir = ctx.state.profileDirection;
  const double xa = x - length / 2 * dir / fx, xb = x + length / 2 * dir / fx;
  // Takes the reference level down to the pipe bottom, from which all heights below are measured.
  const double bi = inLevel - ctx.state.invertFactor * in.size, bo = outLevel - ctx.state.invertFactor * out.size;
  const double dy = levelJump / fy;
  const double middle = drop == 0 && in.size == out.size ? invertLevel : (bi + bo) / 2;
  const double sizeStep = std::abs(in.size - out.size);
  // Sizes 0.3 and 0.2 differ by 0.1, so a drop of 0.25 becomes an S-bend and 0.15 stays a tapered
  // body. With equal sizes any drop other than 0 bends.
  if (drop != 0 && std::abs(drop) - sizeStep > sizeStep) {
    DrawSBend(ctx, length, xa, xb, bi, bo, drop, in, out, levelJump, nodeSizeText);
    return;
  }
  const double yi = ctx.ElevationToY(bi), yo = ctx.ElevationToY(bo), ym = ctx.ElevationToY(middle);
  const double hi = in.size / fy, ho = out.size / fy;
  std::vector<std::pair<double, double>> sets{{0.0, 0.0}};
  if (ctx.view.detailLevel >= 2) sets.emplace_back(in.wall / fy, out.wall / fy);
  if (in.casing != in.outer || out.casing != out.outer)
    sets.emplace_back((in.casing - in.size) / 2 / fy, (out.casing - out.size) / 2 / fy);
  // Declared outside the loop because the end lines below reuse the values of the last pass; the
  // sets therefore have to run from the bore outwards, casing last.
  double gi = 0, go = 0, t = 0;
  for (const auto& [setIn, setOut] : sets) {
    gi = setIn, go = setOut;
    // Mean bore height plus mean margin: heights 2 and 4 with margins of 0.5 give 3.5 above the
    // middle bottom.
    t = (hi + ho + gi + go) / 2;
    const double under = (gi + go) / 2;
    // With a jump the two halves no longer meet at x, so each is drawn with its own lines and only
    // the incoming one is shifted by dy.
    if (dy != 0) {
      ctx.Line(x, ym + dy - under, xa, yi + dy - gi);
      ctx.Line(xa, yi + dy + hi + gi, x, ym + dy + t);
      ctx.Line(x, ym + t, xb, yo + ho + go);
      ctx.Line(xb, yo - go, x, ym - under);
    } else {
      const std::array lower{vertex(xa, yi - gi), vertex(x, ym - under), vertex(xb, yo - go)};
      const std::array upper{vertex(xa, yi + hi + gi), vertex(x, ym + t), vertex(xb, yo + ho + go)};
      ctx.Polyline(lower, 0);
      ctx.Polyline(upper, 0);
    }
  }
  if (dy != 0) {
    // The upper side closes across the jump; the lower stays open at x.
    ctx.Line(x, ym + dy + t, x, ym + t);
    ctx.Line(xa, yi + dy - gi, xa, yi + dy + hi + gi);
    ctx.Line(xb, yo + ho + go, xb, yo - go);
  } else {
    ctx.Line(xa, yi + hi + gi, xa, yi - gi);
    ctx.Line(xb, yo - go, xb, yo + ho + go);
  }
}

void DrawEndPiece(const ProfileContext& ctx, double x, double nodeSize, double inLevel, double inSize,
                  double outLevel, double outSize, double drop, double angle, std::int32_t networkKind) {
  using database::Hypotenuse;
  using database::Leg;
  using database::LegFromHypotenuse;
  const double fx = ctx.view.drawingFactorX, fy = ctx.view.drawingFactorY;
  const int dir = ctx.state.profileDirection;
  const double crown = ctx.state.crownFactor, invert = ctx.state.invertFactor;
  const double h = inSize / 2;
  const double rad = database::DegToRad(angle);
  const double run = std::abs(drop) / std::tan(rad);
  // How far the round incoming pipe's surface falls back from its extreme at a sideways offset,
  // from the right triangle in its cross-section. With h = 0.5 and an offset of 0.3 the other leg
  // is 0.4, so the setback is 0.1.
  const double a1 = h - LegFromHypotenuse(Hypotenuse(h), Leg(std::abs(run - 0.25 * outSize)));
  const double a2 = h - LegFromHypotenuse(Hypotenuse(h), Leg(std::abs(run + 0.65 * outSize)));

  const bool rising = outLevel >= inLevel;
  const double start = rising ? 90.0 : 270.0;
  const int s = rising ? 1 : -1;
  const int k = -s;
  const double li = rising ? inLevel + crown * inSize : inLevel - invert * inSize;
  const double outBottom = outLevel - invert * outSize, outCrown = outLevel + crown * outSize;
  // e1 is the outgoing pipe's edge nearer the incoming one and e2 the farther. The centre c sits
  // one outgoing size before e1, so radius outSize touches e1, and 2 × outSize touches e2 when the
  // crown and invert factors add up to 1.
  const double e1 = rising ? outBottom : outCrown;
  const double e2 = rising ? outCrown : outBottom;
  const double c = rising ? e1 - outSize : e1 + outSize;
  const double p1 = li + k * a1, p2 = li + k * a2;
  // Where the pipes overlap the difference turns negative, and it is cut to 0.
  const double rise1 = std::max(rising ? e1 - p2 : p2 - e1, 0.0);
  const double rise2 = std::max(rising ? e2 - p1 : p1 - e2, 0.0);

  const double xc = x + nodeSize / 2 * dir / fx, yc = ctx.ElevationToY(c);
  auto arc = [&](double r, double rise) {
    // Only angles strictly between 0 and 90 take this branch; the rise is used just by the other
    // one, which covers the vertical case.
    if (angle > 0 && angle < 90)
      ctx.view.EmitArcAsPolyline(ctx.target, ctx.drawingIndex, ctx.profileIndex, start, xc, yc, r, angle / 10 * s, fx,
                                 fy, dir);
    else
      ctx.view.EmitArcSegment(ctx.target, ctx.drawingIndex, ctx.profileIndex, start, xc, yc, r, angle, s, rise, fx,
                              fy, dir * s);
  };
  const int level = ctx.view.detailLevel;
  if (level <= 0) {
    arc(1.5 * outSize, std::abs(e2 - li));
  } else {
    arc(outSize, rise1);
    // The extra 0.05 × outSize matches the outSize / 20 wall given to the straight piece, so the
    // bands line up.
    if (level >= 2) arc(0.95 * outSize, rise1);
    arc(2 * outSize, rise2);
    if (level >= 2) arc(2.05 * outSize, rise2);
  }

  double xe, ye, length;
  if (angle != 90) {
    // The end of the elbow's centre line, where the straight piece has to start.
    const double ze = c + s * 1.5 * outSize * std::cos(rad);
    xe = xc - 1.5 * outSize * std::sin(rad) * dir / fx;
    ye = ctx.ElevationToY(ze);
    double dx = nodeSize / 2 - 1.5 * outSize * std::sin(rad);
    if (networkKind == 2) dx += 0.8 * inSize;
    const double dz = ze - (inLevel + (0.5 - invert) * inSize);
    // Distance from the elbow's end to the incoming pipe's axis, less half its size so the piece
    // stops at the surface. A negative result means there is no room, and nothing is drawn.
    length = std::sqrt(dx * dx + dz * dz) - h;
  } else {
    xe = xc - 1.5 * outSize * dir / fx;
    ye = yc;
    // For a vertical piece, the level at which its side walls, outSize / 2 off centre, meet the
    // round surface of the incoming pipe. A length remains only if the elbow centre lies beyond
    // that level in the direction of the drop.
    const double reach = li + k * (h - LegFromHypotenuse(Hypotenuse(h), Leg(outSize / 2)));
    length = (drop > 0 && c > reach) || (drop < 0 && c < reach) ? std::abs(c - reach) : 0.0;
  }
  // The half turn sends the piece back from the elbow: at 90 degrees a rising pipe gives 270,
  // straight down, and a falling one 90, straight up.
  if (length > 0) DrawStraightPipePiece(ctx, xe, ye, outSize, outSize / 20, length, s * angle + 180, true);
}

}  // namespace generators
