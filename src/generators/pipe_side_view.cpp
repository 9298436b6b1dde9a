/*
 * Draws pipes in side view by turning sizes in metres into drawing units, dividing horizontal
 * amounts by the view's X factor and vertical ones by its Y factor. The detail level selects the
 * amount of drawing: single lines at 0 or below, an outline at 1, wall bands from 2 up. A run
 * between two points gets its bands from one helper, called once per side with mirrored offsets.
 * The straight piece and the elbow compute their own geometry and share only the scaling and the
 * direction sign.
 */
#include "generators/pipe_side_view.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "database/geometry.h"
#include "generators/profile_options.h"

namespace generators {

namespace {

using output::PolyVertex;

PolyVertex vertex(double x, double y) {
  PolyVertex v{};
  output::SetPolyVertex(v, x, y, 0);
  return v;
}

// Callers list the corners in order around the shape and do not repeat the first one; the 1 passed
// on differs from the 0 that the open curves use.
void outline(const ProfileContext& ctx, std::initializer_list<std::pair<double, double>> points) {
  std::vector<PolyVertex> v;
  v.reserve(points.size());
  for (auto [x, y] : points) v.push_back(vertex(x, y));
  ctx.Polyline(v, 1);
}

// The layer stays at 14 afterwards, so callers draw the axis last; anything drawn after it would
// land on the axis layer.
void axisLine(const ProfileContext& ctx, double x1, double y1, double x2, double y2) {
  ctx.SetLayer(14);
  ctx.Line(x1, y1, x2, y2);
}

// One side of a pipe at level 2 and above; m +1 the upper side, -1 the lower
// (every vertical offset mirrored about the axis).
void wallSide(const ProfileContext& ctx, std::int32_t joint, double x1, double y1, double x2, double y2,
              double jointY, double r, double q, double a, double b, double c, double k, int m) {
  // Only offsets across the pipe take the sign; a and b run along it and stay as they are. With r
  // = 2, q = 0.3 and m = -1 the band lies between 2 and 2.3 below the axis.
  const double R = m * r, Q = m * q, C = m * c, K = m * k;
  if (joint <= 0) {
    outline(ctx, {{x1, y1 + R}, {x2, y2 + R}, {x2, y2 + R + Q}, {x1, y1 + R + Q}});
  } else if (joint == 2) {
    // Past x2 the socket steps out by wall plus gap C and runs on by a, has thickness K, then
    // tapers back to the pipe's outer face at x2 - a. That last point uses jointY because the axis
    // may slope.
    outline(ctx, {{x1, y1 + R},
                  {x2, y2 + R},
                  {x2, y2 + R + Q + C},
                  {x2 + a, y2 + R + Q + C},
                  {x2 + a, y2 + R + Q + K + C},
                  {x2, y2 + R + Q + K + C},
                  {x2 - a, jointY + R + Q},
                  {x1, y1 + R + Q}});
    // A small block in the gap between pipe and socket, from one to two b inside the mouth: with a
    // = 0.08 and b = 0.01 it spans x2 + 0.06 to x2 + 0.07.
    outline(ctx, {{x2 + a - b, y2 + R + Q}, {x2 + a - 2 * b, y2 + R + Q}, {x2 + a - 2 * b, y2 + R + Q + C},
                  {x2 + a - b, y2 + R + Q + C}});
  } else {
    outline(ctx, {{x1, y1 + R},
                  {x2, y2 + R},
                  {x2, y2 + R + Q},
                  {x1 + a, jointY + R + Q},
                  {x1, y1 + R + Q + K + C},
                  {x1 - a, y1 + R + Q + K + C},
                  {x1 - a, y1 + R + Q + C},
                  {x1, y1 + R + Q + C}});
    outline(ctx, {{x1 - a + b, y1 + R + Q}, {x1 - a + 2 * b, y1 + R + Q}, {x1 - a + 2 * b, y1 + R + Q + C},
                  {x1 - a + b, y1 + R + Q + C}});
  }
}

}  // namespace

void DrawPipePiece(const ProfileContext& ctx, std::int32_t joint, double x1, double y1, double x2, double y2,
                   double jointY, double size, double wall, std::int8_t sides) {
  const double fx = ctx.view.drawingFactorX, fy = ctx.view.drawingFactorY;
  const int dir = ctx.state.profileDirection;
  const double r = size / 2 / fy, q = wall / fy;
  const bool withAxis = IsSet(ctx.options, opt::kPipeAxis);
  const int level = ctx.view.detailLevel;

  if (level <= 0) {
    // At this level 2 gives both edges, -2 the upper one, and 1 a centre line unless the axis
    // option already draws it. With 0 or -1 nothing appears without that option.
    if (std::abs(sides) == 2) ctx.Line(x1, y1 + r, x2, y2 + r);
    if (sides == 2) ctx.Line(x1, y1 - r, x2, y2 - r);
    if (withAxis)
      axisLine(ctx, x1, y1, x2, y2);
    else if (sides == 1)
      ctx.Line(x1, y1, x2, y2);
    return;
  }
  if (level == 1) {
    ctx.Line(x1, y1 + r, x2, y2 + r);
    if (sides > 0) {
      ctx.Line(x1, y1 + r, x1, y1 - r);
      ctx.Line(x2, y2 + r, x2, y2 - r);
      ctx.Line(x2, y2 - r, x1, y1 - r);
    } else {
      ctx.Line(x1, y1 + r, x1, y1);
      ctx.Line(x2, y2 + r, x2, y2);
    }
    if (withAxis) axisLine(ctx, x1, y1, x2, y2);
    return;
  }

  // The lengths along the pipe carry the profile direction, so a socket still points outward when
  // the profile runs leftwards.
  const double a = 0.08 / fx * dir, b = 0.01 / fx * dir, c = 0.01 / fy;
  // Socket thickness in metres before scaling: a size of 0.2 gives 0.01 + 0.01 = 0.02. The size
  // test keeps the reciprocal from growing without bound near zero.
  const double k = size > 0.0001 ? (1 / (500 * size) + size / 20) / fy : 0.0;
  if (q > 0) {
    if (joint == 0) {
      wallSide(ctx, joint, x1, y1, x2, y2, jointY, r, q, a, b, c, k, 1);
      ctx.Line(x1, y1 + r, x1, y1 - r, 0.0, -7);
      ctx.Line(x2, y2 + r, x2, y2 - r, 0.0, -8);
    } else if (joint < 0) {
      wallSide(ctx, joint, x1, y1, x2, y2, jointY, r, q, a, b, c, k, 1);
    } else {
      // Only the socketed end gets an end line, and it stops at the axis when just the upper side
      // is drawn.
      const double xe = joint == 2 ? x2 : x1, ye = joint == 2 ? y2 : y1;
      ctx.Line(xe, ye + r, xe, sides > 0 ? ye - r : ye, 0.0, -7);
      wallSide(ctx, joint, x1, y1, x2, y2, jointY, r, q, a, b, c, k, 1);
    }
  } else {
    ctx.Line(x1, y1 + r, x2, y2 + r);
  }
  if (sides > 0) {
    if (q > 0)
      wallSide(ctx, joint, x1, y1, x2, y2, jointY, r, q, a, b, c, k, -1);
    else
      ctx.Line(x1, y1 - r, x2, y2 - r);
  }
  if (withAxis) axisLine(ctx, x1, y1, x2, y2);
}

// Builds three vectors: u along the pipe, n half the size across it, w the wall in the same sense
// as n. Each is formed in metres and only then scaled per axis, so unequal factors do not spoil
// the right angle. At angle 0, n points down, so the +n band is the lower one.
void DrawStraightPipePiece(const ProfileContext& ctx, double x, double y, double size, double wall, double length,
                           double angle, bool bothSides) {
  const double fx = ctx.view.drawingFactorX, fy = ctx.view.drawingFactorY;
  const int dir = ctx.state.profileDirection;
  const double s = std::sin(database::DegToRad(angle)), c = std::cos(database::DegToRad(angle));
  const double ux = length * c * dir / fx, uy = length * s / fy;
  const double nx = size / 2 * s * dir / fx, ny = -size / 2 * c / fy;
  const double wx = wall * s * dir / fx, wy = -wall * c / fy;
  const int level = ctx.view.detailLevel;
  if (level <= 0) {
    ctx.Line(x, y, x + ux, y + uy);
  } else if (level == 1) {
    outline(ctx, {{x + nx, y + ny}, {x + nx + ux, y + ny + uy}, {x - nx + ux, y - ny + uy}, {x - nx, y - ny}});
  } else {
    outline(ctx, {{x + nx, y + ny},
                  {x + nx + ux, y + ny + uy},
                  {x + nx + wx + ux, y + ny + wy + uy},
                  {x + nx + wx, y + ny + wy}});
    // The flag matters only from level 2 up; the level 1 outline always spans the full size.
    if (bothSides)
      outline(ctx, {{x - nx, y - ny},
                    {x - nx + ux, y - ny + uy},
                    {x - nx - wx + ux, y - ny - wy + uy},
                    {x - nx - wx, y - ny - wy}});
  }
}

void DrawPipeElbow(const ProfileContext& ctx, double x, double y, double size, double wall, double sweep,
                   std::uint8_t quadrant, std::int32_t rotation, bool hydrantStyle) {
  const double fx = ctx.view.drawingFactorX, fy = ctx.view.drawingFactorY;
  const int dir = ctx.state.profileDirection;
  double start = 0;
  int xs = 1, ys = 1;
  switch (quadrant) {
    case 2: start = 90, xs = -1, ys = 1; break;
    case 3: start = 180, xs = -1, ys = -1; break;
    case 4: start = 270, xs = 1, ys = -1; break;
    default: break;
  }
  start += rotation;
  const int level = ctx.view.detailLevel;
  auto arc = [&](double radius) {
    ctx.view.EmitArcAsPolyline(ctx.target, ctx.drawingIndex, ctx.profileIndex, start, x, y, radius, sweep / 10, fx, fy,
                               dir);
  };
  if (level <= 0) {
    arc(1.5 * size);
    return;
  }
  // The narrow form keeps the same 1.5 × size centre line but places its edges 0.05 × size to
  // either side, and returns before the end lines.
  if (hydrantStyle && IsSet(ctx.options, opt::kHydrantSymbolChange)) {
    arc(1.45 * size);
    if (level >= 2) arc(1.45 * size - wall);
    arc(1.55 * size);
    if (level >= 2) arc(1.55 * size + wall);
    return;
  }
  // These end lines are parallel to the axes, so they fit only an unrotated quarter bend. They
  // overshoot both arcs by 0.1 × size: size 0.2 with fy 0.1 runs from 1.8 to 4.2 units off the
  // centre.
  if (sweep == 90 && rotation == 0) {
    ctx.Line(x, y + 0.9 * size / fy * ys, x, y + 2.1 * size / fy * ys);
    ctx.Line(x + 0.9 * size / fx * xs * dir, y, x + 2.1 * size / fx * xs * dir, y);
  }
  arc(size);
  if (level >= 2) arc(size - wall);
  arc(2 * size);
  if (level >= 2) arc(2 * size + wall);
}

}  // namespace generators
