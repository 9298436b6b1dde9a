/*
 * Turns sizes in metres into symbol geometry by dividing by the horizontal and vertical drawing
 * factors, mirroring most offsets with the profile direction. The detail level decides how much of
 * the gully and of the valve stem is drawn. A valve asks for its stem first and then draws its own
 * triangles over the same centre, and the hydrant places valve, elbows and pipe pieces along one
 * row of half connection sizes. Because the pipe pieces may change the layer, the hydrant sets the
 * nodes layer again after them.
 */
#include "generators/node_symbols.h"

#include <array>
#include <cmath>

#include "generators/manhole_parts.h"
#include "generators/pipe_side_view.h"
#include "generators/profile_options.h"

namespace generators {

namespace {

constexpr std::int32_t kNodesLayer = 5;

double hx(const ProfileContext& ctx, double m) { return m / ctx.view.drawingFactorX; }
double vy(const ProfileContext& ctx, double m) { return m / ctx.view.drawingFactorY; }
// A level jump is in whole metres, so dividing by the vertical factor gives the lift of the half
// drawing.
double jumpY(const ProfileContext& ctx, std::int32_t levelJump) { return levelJump / ctx.view.drawingFactorY; }

// A box from x1 to x2 standing on `bottom`, `height` high; the half at x1 is
// lifted by `lift`.
void box(const ProfileContext& ctx, double x1, double x2, double bottom, double height, double lift,
         std::int32_t hatchRow = 0, std::int32_t fill = -1) {
  ctx.Section(hatchRow, fill, x1, bottom, x2, bottom, height, lift);
}

// The horizontal unit of the valve: signed by the direction.
double valveUnit(const ProfileContext& ctx, ValveScale scale) {
  const double fx = ctx.view.drawingFactorX;
  const int dir = ctx.state.profileDirection;
  // Both modes give 1 at a factor of 0.1. At 0.5 the compact unit is 0.5 / 0.9 = 0.56 while the
  // true-size one is 0.2, so compact symbols stay readable on small scales.
  return scale == ValveScale::kCompact ? dir * 0.5 / (fx + 0.4) : dir * 0.1 / fx;
}

output::PolyVertex vertex(double x, double y) {
  output::PolyVertex v{};
  output::SetPolyVertex(v, x, y, 0);
  return v;
}

}  // namespace

void DrawGully(const ProfileContext& ctx, double x0, double rimY, double drop, double nodeBottomY, double foundationY,
               double inflowWallY, double outflowWallY, double width, double foundationDepth, double baseHeight,
               std::int32_t levelJump) {
  const int dir = ctx.state.profileDirection;
  // `w` carries the direction and goes to the benching, while `aw` is unsigned because the boxes
  // below apply `dir` themselves.
  const double w = dir * width / 2, aw = std::abs(w), d = jumpY(ctx, levelJump);
  const int level = ctx.view.detailLevel;
  if (level <= 0) {
    box(ctx, x0 - dir * aw, x0 + dir * aw, foundationY, rimY - foundationY, d);
    return;
  }
  const double slab = vy(ctx, 0.15);
  if (level == 1) {
    box(ctx, x0 - dir * aw, x0 + dir * aw, rimY - slab, slab, d);
    // The body is shortened by the slab, so the two boxes together still end exactly at rimY.
    box(ctx, x0 - dir * aw, x0 + dir * aw, foundationY, rimY - foundationY - slab, d);
    return;
  }
  // From 0.60 m up the grate keeps its standard width; a gully wider than
  // 4 m gets walls of 0.5 m instead of a quarter of its width.
  const double grate = width < hx(ctx, 0.6) ? aw : hx(ctx, 0.3);
  // The limit is a quarter of the half width over 0.5 m, which means a width over 4 m. At 4 m both
  // rules give 5 m outside, so the outline does not jump where they change over.
  const bool wide = aw * 0.25 > hx(ctx, 0.5);
  const double outer = wide ? width + hx(ctx, 1.0) : 1.25 * width;
  const double wallOuter = wide ? aw + hx(ctx, 0.5) : 1.25 * aw;
  const double grateH = vy(ctx, 0.1);
  box(ctx, x0 - dir * grate, x0 + dir * grate, rimY - grateH, grateH, d);
  box(ctx, x0 - dir * outer / 2, x0 + dir * outer / 2, rimY - grateH - slab, slab, d, 10, 1);
  // What the grate, slab and base leave of the total height, so the stacked parts add up to rimY -
  // foundationY.
  const double wallH = rimY - foundationY - grateH - slab - baseHeight;
  // This wall lies wholly in the inflow half, so all of it is raised by `d` through its bottom.
  // Passing `d` as the lift would raise just one end of the box.
  box(ctx, x0 - dir * wallOuter, x0 - dir * aw, foundationY + baseHeight + d, wallH, 0);
  box(ctx, x0 + dir * wallOuter, x0 + dir * aw, foundationY + baseHeight, wallH, 0);
  DrawPrecastBase(ctx, true, x0, foundationY, foundationY - vy(ctx, foundationDepth), width, outer, baseHeight,
                  levelJump);
  // A base height of 0 means a node without a base, and then there is nothing to shape the
  // benching on.
  if (baseHeight > 0)
    DrawBenching(ctx, x0, drop, nodeBottomY, foundationY, foundationY, inflowWallY, inflowWallY, outflowWallY,
                 outflowWallY, w, true, levelJump);
}

void DrawCappedPost(const ProfileContext& ctx, double x0, double bottomY, double bodyWidth, double capWidth,
                    double topY, std::int32_t levelJump) {
  const double d = jumpY(ctx, levelJump), cap = vy(ctx, 0.02);
  const double body = hx(ctx, bodyWidth) / 2, top = hx(ctx, capWidth) / 2;
  // The body stops one cap height short, so that the cap's upper edge is what lands on topY.
  box(ctx, x0 - body, x0 + body, bottomY, topY - bottomY - cap, d);
  box(ctx, x0 - top, x0 + top, topY - cap, cap, d);
}

void DrawValveStem(const ProfileContext& ctx, double x0, double y0, double topY, std::int32_t levelJump,
                   ValveScale scale) {
  const double g = valveUnit(ctx, scale), d = jumpY(ctx, levelJump);
  const double shortest = y0 + vy(ctx, 0.5);
  // From level 100 with the top at 102 the stem ends at 101.99; with the top at 100.3 it ends at
  // 100.5, above the top.
  const double t = shortest >= topY ? shortest : topY - vy(ctx, 0.01);
  if (ctx.view.detailLevel <= 0)
    ctx.Line(x0, y0, x0, t);
  else
    box(ctx, x0 - 0.1 * g, x0 + 0.1 * g, y0, t - y0, d);
  ctx.Line(x0 - 1.1 * g, t, x0 + 1.1 * g, t, vy(ctx, 0.01));
  const double block = vy(ctx, 0.2);
  // The handle's two end blocks hang 0.2 m down from the stem's end. The inflow one is shifted as
  // a whole by `d`, like the gully's inflow wall.
  box(ctx, x0 - 1.1 * g, x0 - g, t - block + d, block, 0);
  box(ctx, x0 + 1.1 * g, x0 + g, t - block, block, 0);
}

void DrawValveSymbol(const ProfileContext& ctx, double x0, double y0, double width, double height, double topY,
                     std::int32_t levelJump, bool withStem, ValveScale scale) {
  // At true size this is half the width: 0.2 m at a factor of 0.1 gives 5 * 0.2 * 1 = 1 unit of
  // the full 2. The sign follows the profile direction.
  const double q = 5 * width * valveUnit(ctx, scale), p = vy(ctx, height) / 2, j = jumpY(ctx, levelJump);
  if (withStem) DrawValveStem(ctx, x0, y0, topY, levelJump, scale);
  if (levelJump == 0) {
    // The order matters: closed, these corners run bottom edge, diagonal, top edge, diagonal,
    // which makes two triangles meeting at the centre.
    const std::array pts{vertex(x0 - q, y0 - p), vertex(x0 + q, y0 - p), vertex(x0 - q, y0 + p),
                         vertex(x0 + q, y0 + p)};
    ctx.Polyline(pts, 1);
    return;
  }
  // With a level change the triangles stand on vertical bases, so that the
  // inflow one can be lifted with its half of the drawing.
  const std::array pts{vertex(x0, y0 + j),     vertex(x0 - q, y0 + j - p), vertex(x0 - q, y0 + j + p),
                       vertex(x0, y0 + j),     vertex(x0, y0),             vertex(x0 + q, y0 - p),
                       vertex(x0 + q, y0 + p), vertex(x0, y0)};
  // Left open, since each triangle already returns to its own tip; the stroke between the two tips
  // shows the level change.
  ctx.Polyline(pts, 0);
}

void DrawHydrant(const ProfileContext& ctx, std::int32_t pz, std::int32_t lastPz, double x, double nodeSize,
                 double connectionSize, double wall, double axisLevel, double slope, double terrainLevel,
                 double topLevel, std::string_view kind) {
  const double fx = ctx.view.drawingFactorX, fy = ctx.view.drawingFactorY, C = connectionSize;
  const int dir = ctx.state.profileDirection;
  const bool thin = IsSet(ctx.options, opt::kHydrantSymbolChange);
  const double pipeSize = thin ? 0.015 : C;
  const double off = pz == lastPz ? nodeSize / 2 * dir : 0.0;
  // The axis level is carried along the slope to the place where the hydrant stands: for a node of
  // 1 m and a slope of 0.02 drawn forwards it is 0.01 m lower.
  const double A = axisLevel - off * slope;
  const double y0 = ctx.ElevationToY(A);
  // Positions counted in half connection sizes from the point.
  auto at = [&](double k) { return x + (k * C / 2 * dir - off) / fx; };
  auto cap = [&](double xc, double y) { ctx.Section(0, -1, xc - C / fx, y, xc + C / fx, y, 0.01 / fy, 0); };

  DrawPipePiece(ctx, 0, at(0), y0, at(2), y0, y0, pipeSize, wall, 1);
  ctx.SetLayer(kNodesLayer);
  const bool valve = kind == "NADZIEMNY" || kind == "ZASUWA";
  // The valve fills steps 2 to 4 and the pipe behind it steps 4 to 6, so the rest of the hydrant
  // moves on by four half sizes.
  const int v = valve ? 4 : 0;
  if (valve) {
    DrawValveSymbol(ctx, at(3), y0, C, C, ctx.ElevationToY(terrainLevel), 0, true, ValveScale::kTrueSize);
    DrawPipePiece(ctx, 0, at(4), y0, at(6), y0, y0, pipeSize, wall, 1);
    ctx.SetLayer(kNodesLayer);
  }
  // The riser starts 1.5 C above the axis, so this minimum keeps it at least 3 C long and the side
  // outlet, 2.5 C below the top, above its foot.
  const double top = topLevel > A + 4.5 * C ? topLevel : A + 4.5 * C;
  const double yTop = ctx.ElevationToY(top);
  if (kind == "PODZIEMNY" || kind == "ZASUWA") {
    // The second position is three half sizes after the first, the horizontal reach of an elbow,
    // as with the riser's elbow at v + 2 and its pipe at v + 5.
    const int a = thin ? v + 5 : v + 8, b = thin ? v + 8 : v + 11;
    const double y = ctx.ElevationToY(top - C);
    DrawPipeElbow(ctx, at(a), y, C, wall, 90, 4, 0, true);
    DrawStraightPipePiece(ctx, at(b), y, pipeSize, wall, C, 90, true);
    ctx.SetLayer(kNodesLayer);
    if (!thin) cap(at(b), yTop);
  }
  const double riserBase = A + 1.5 * C;
  DrawPipeElbow(ctx, at(v + 2), ctx.ElevationToY(riserBase), C, wall, 90, 4, 0, true);
  DrawStraightPipePiece(ctx, at(v + 5), ctx.ElevationToY(riserBase), pipeSize, wall, top - riserBase, 90, true);
  ctx.SetLayer(kNodesLayer);
  if (thin) {
    if (kind == "NADZIEMNY" || kind == "BEZ ZASUWY")
      ctx.view.EmitCircle(ctx.target, ctx.drawingIndex, ctx.profileIndex, at(v + 5), yTop, 0, 0.5, 0);
  } else {
    cap(at(v + 5), yTop);
    // The outlet starts half a connection size from the riser's centre, on its face, and is one
    // connection size long.
    const double yOutlet = ctx.ElevationToY(top - 2.5 * C);
    DrawPipePiece(ctx, 0, at(v + 6), yOutlet, at(v + 6) + C * dir / fx, yOutlet, yOutlet, C, wall, 1);
  }
  ctx.SetLayer(kNodesLayer);
}

}  // namespace generators
