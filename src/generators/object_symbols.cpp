/*
 * Builds ditch slabs, outlet heads, wall sections and drain inlets from corner points computed in
 * drawing units. Ditch and outlet share a scheme: a slab 0.4 m thick is laid out from x, flipped
 * for side "PRAWY", and bedding layers follow under it at finer detail. The drain inlet works
 * upwards from the main, adding up elbow heights in pipe sizes until it knows where its riser
 * starts and ends. For an inlet at a building it also draws the wall, which switches to the
 * buildings layer, so the nodes layer has to be set again before the riser.
 */
#include "generators/object_symbols.h"

#include <algorithm>
#include <initializer_list>
#include <utility>
#include <vector>

#include "generators/pipe_side_view.h"
#include "generators/profile_options.h"
#include "generators/symbol_helpers.h"

namespace generators {

namespace {

constexpr std::int32_t kBuildingsLayer = 7;
constexpr std::int32_t kNodesLayer = 5;
constexpr OptionBit kInletTopCallout = database::option::kInletTopCallout;
constexpr OptionBit kInletBottomCallout = database::option::kInletBottomCallout;

// By default the polyline is closed by its flag, so callers do not repeat the first point; 0
// leaves it open, as the wall section needs.
void outline(const ProfileContext& ctx, std::initializer_list<std::pair<double, double>> points,
             std::int32_t closed = 1) {
  std::vector<output::PolyVertex> v;
  v.reserve(points.size());
  for (auto [x, y] : points) {
    output::PolyVertex p{};
    output::SetPolyVertex(p, x, y, 0);
    v.push_back(p);
  }
  ctx.Polyline(v, closed);
}

// The bedding layers under a slab from xNear to xFar whose underside is at
// y: 0.1 m from the detailed level up, a further 0.5 m at the real one.
void beddingLayers(const ProfileContext& ctx, double xNear, double xFar, double y) {
  const double fy = ctx.view.drawingFactorY, r2 = 0.1 / fy, r3 = 0.5 / fy;
  const int level = ctx.view.detailLevel;
  if (level >= 2) outline(ctx, {{xNear, y}, {xNear, y - r2}, {xFar, y - r2}, {xFar, y}});
  // The second layer starts at the first one's underside, so it relies on level 3 also passing the
  // test above.
  if (level >= 3) outline(ctx, {{xNear, y - r2}, {xNear, y - r2 - r3}, {xFar, y - r2 - r3}, {xFar, y - r2}});
}

}  // namespace

void DrawDitchSymbol(const ProfileContext& ctx, double x, double bottomY, double topY, std::string_view side,
                     std::int32_t levelJump) {
  ctx.SetLayer(kBuildingsLayer);
  // `s` is drawing units per metre, signed by the direction, so the offsets below can stay in
  // metres.
  const double fy = ctx.view.drawingFactorY, s = ctx.state.profileDirection / ctx.view.drawingFactorX;
  const double flip = side == "PRAWY" ? -1.0 : 1.0;
  const double a = 0.0, b = 1.75 * flip, r1 = 0.4 / fy, j = levelJump / fy;
  // At a factor of 0.1 drawn forwards the slab ends 17.5 units before x, and with "PRAWY" 17.5
  // units after it. The near end stays at x because `a` is 0.
  const double xNear = x + a * s, xFar = x - b * s, under = bottomY - r1;
  if (ctx.view.detailLevel <= 0) {
    // Since xNear equals x, the closing stroke runs back down the vertical line and adds no new
    // edge. The level jump moves just the upper end of that line.
    outline(ctx, {{xNear, bottomY}, {xNear, under}, {xFar, under}, {xFar, bottomY}, {x, bottomY}, {x, topY + j}});
    return;
  }
  outline(ctx, {{xNear, bottomY}, {xNear, under}, {xFar, under}, {xFar, bottomY}});
  beddingLayers(ctx, xNear, xFar, under);
}

void DrawOutletSymbol(const ProfileContext& ctx, double x, double bottomY, double topY, std::string_view side,
                      double invertY, double pipeSize, std::int32_t levelJump) {
  ctx.SetLayer(kBuildingsLayer);
  const double fy = ctx.view.drawingFactorY, s = ctx.state.profileDirection / ctx.view.drawingFactorX;
  const double flip = side == "PRAWY" ? -1.0 : 1.0;
  // The head wall takes 0.3 m on one side of x and the apron 1.45 m on the other; flipping both
  // signs swaps the sides together.
  const double a = 0.3 * flip, b = 1.45 * flip, r1 = 0.4 / fy, j = levelJump / fy;
  const double xWall = x + a * s, xFar = x - b * s, under = bottomY - r1;
  const int level = ctx.view.detailLevel;
  if (level <= 0) {
    // At the coarsest level wall and apron form one outline without an opening for the pipe.
    outline(ctx, {{xWall, topY}, {xWall, under}, {xFar, under}, {xFar, bottomY}, {x, bottomY}, {x, topY + j}});
    return;
  }
  // The opening around the pipe leaves a joint gap at the finer levels.
  const double above = level >= 2 ? 1.05 * pipeSize : pipeSize;
  // With an invert at 10 and a pipe size of 2 the opening runs from 9.9 to 12.1 at the finer
  // levels, and from 10 to 12 at the coarser one.
  const double below = level >= 2 ? 0.05 * pipeSize : 0.0;
  // A pipe whose crown reaches the top of the wall leaves no wall above it to draw.
  if (invertY + pipeSize < topY)
    outline(ctx, {{xWall, topY}, {xWall, invertY + above}, {x, invertY + above}, {x, topY}});
  outline(ctx, {{xWall, invertY - below}, {xWall, under}, {xFar, under}, {xFar, bottomY}, {x, bottomY},
                {x, invertY - below}});
  beddingLayers(ctx, xWall, xFar, under);
}

void DrawWallSection(const ProfileContext& ctx, double x, double thickness, double foundationWidth, double bottomY,
                     double topY, double terrainY, std::string_view marker, std::string_view side,
                     std::int32_t levelJump) {
  const double fx = ctx.view.drawingFactorX, fy = ctx.view.drawingFactorY;
  const int dir = ctx.state.profileDirection;
  // The unit shrinks more slowly than the scale: a factor of 0.1 gives 0.83 and a factor of 0.5
  // gives 0.36, so a thin wall stays visible.
  const double m = dir * 0.5 / (2 * fx + 0.4);
  // Half widths counted in tenths of a metre, to be multiplied by `m`: a wall of 0.3 m has t =
  // 1.5. `step` is the 0.3 m height of the foundation.
  const double t = 10 * thickness / 2, v = 10 * foundationWidth / 2, p = levelJump / fy, step = 0.3 / fy;
  const bool plainWall = side == "SCIANA";
  const double q = plainWall ? topY : std::max(terrainY, topY) + 2 / fy;
  ctx.SetLayer(kBuildingsLayer);
  // Left open at the top, where a short stroke crosses each face of the wall. The half on the
  // negative side of `m` is raised by `p`, and the two points at x draw the step between the
  // halves.
  outline(ctx,
          {{x + (t + 2) * m, q},
           {x + (t - 1) * m, q},
           {x + t * m, q},
           {x + t * m, bottomY + step},
           {x + v * m, bottomY + step},
           {x + v * m, bottomY},
           {x, bottomY},
           {x, bottomY + p},
           {x - v * m, bottomY + p},
           {x - v * m, bottomY + p + step},
           {x - t * m, bottomY + p + step},
           {x - t * m, q + p},
           {x - (t - 1) * m, q + p},
           {x - (t + 2) * m, q + p}},
          0);
  if ((marker.empty() && side.empty()) || plainWall || marker.starts_with('#')) return;
  const bool left = side == "LEWY";
  // The floor stands on the half it faces: lifted when that is the half
  // against the drawing direction.
  const double lower = topY - 0.15 / fy + ((left == (dir > 0)) ? p : 0.0);
  const double face = t * std::abs(m);
  // Left and right here are those of the sheet, hence the unsigned face. The floor runs 10 drawing
  // units from the wall whatever the scale.
  const double x1 = left ? x - face : x + face, x2 = left ? x1 - 10 : x1 + 10;
  ctx.Section(0, -1, x1, lower, x2, lower, 0.15 / fy, 0);
}

void DrawDrainInlet(const ProfileContext& ctx, std::int32_t pz, std::int32_t lastPz, double x, double outerSize,
                    double bottomLevel, double objectSize, double pipeSize, double pipeWall, double axisLevel,
                    double slope, double terrainLevel, double topLevel, std::string_view type, std::string_view kind) {
  const double fx = ctx.view.drawingFactorX, fy = ctx.view.drawingFactorY;
  const int dir = ctx.state.profileDirection;
  const double c = pipeSize, B = outerSize;
  const bool aco = kind == "ACO", atBuilding = kind == "PRZY BUD.";
  const bool lastPoint = pz == lastPz;
  const double U = dir * 0.5 / (2 * fx + 0.4);
  const double depth = terrainLevel - bottomLevel;
  // The lowest axis height at which the connection may run level. For a building, 0.3 m equals the
  // foundation height that DrawWallSection draws, with 0.1 m and half the outer size on top.
  const double h0 = aco ? bottomLevel + B / 2 + 0.05 : bottomLevel + 0.3 + 0.1 + B / 2;
  double e = 0.0;
  if (lastPoint) e = (aco ? 3.75 * B : kind == "KORYTO" ? 1.5 * B : objectSize / 2) * dir;
  // The main's level where the inlet really stands, after stepping back along the slope.
  const double A = axisLevel - e * slope;
  auto Y = [&](double level) { return ctx.ElevationToY(level); };
  auto at = [&](double metres) { return x + (metres * dir - e) / fx; };
  // A band `width` metres wide centred at xc, from `top` (a level) down by
  // `height` metres.
  auto band = [&](double xc, double width, double top, double height) {
    const double half = width / 2 / fx;
    ctx.Section(0, -1, xc - half, Y(top) - height / fy, xc + half, Y(top) - height / fy, height / fy, 0);
  };

  DrawPipeElbow(ctx, at(0), Y(A + 1.5 * c), c, pipeWall, 90, 4, 0, false);
  double rise = 0.0;
  int turns = 0;
  // By a building the pipe takes the detour just when the main lies below `h0`; otherwise it rises
  // directly from the first elbow.
  if ((atBuilding && A < h0) || aco) {
    if (A + 3 * c < h0) {
      // Two elbows climb 1.5 pipe sizes each, and this fills the rest: with A = 98, c = 0.1 and h0
      // = 98.9 the straight piece is 98.9 - 98.3 = 0.6 m.
      rise = h0 - (A + 3 * c);
      DrawStraightPipePiece(ctx, at(1.5 * c), Y(A + 1.5 * c), c, pipeWall, rise, 90, true);
      ctx.SetLayer(kNodesLayer);
    }
    DrawPipeElbow(ctx, at(3 * c), Y(A + 1.5 * c + rise), c, pipeWall, 90, 2, 0, false);
    if (atBuilding) {
      DrawPipeElbow(ctx, at(3 * c), Y(A + 4.5 * c + rise), c, pipeWall, 90, 4, 0, false);
      // 1.5 units is half the 0.3 m wall in DrawWallSection's own measure, so the wall's near face
      // falls 5.5 pipe sizes from the start. That is where the band around the riser, centred at
      // 4.5 and two sizes wide, ends.
      const double xw = x + 1.5 * U + (11 * 0.5 * c * dir - e) / fx;
      // Marker and side both empty suppress the floor, so it appears just when the top differs
      // from the terrain.
      DrawWallSection(ctx, xw, 0.3, 0.6, Y(bottomLevel), Y(topLevel), Y(terrainLevel),
                      topLevel != terrainLevel ? "s" : "", "", 0);
      if (IsSet(ctx.options, kInletTopCallout))
        DrawElevationCallout(ctx, 0, false, xw, Y(topLevel), 1.0, 0, topLevel, 1, 1);
      if (IsSet(ctx.options, kInletBottomCallout))
        DrawElevationCallout(ctx, 0, false, xw, Y(bottomLevel), 1.5, 0, bottomLevel, 1, 1);
      ctx.SetLayer(kNodesLayer);
    }
    turns = 3;
  }
  // Half a pipe size above the riser's foot, so a top limited by `stack` leaves the riser a
  // positive length. Without turns, A = 98 and c = 0.1 give a foot at 98.15 and a stack of 98.2.
  const double stack = A + c * (turns + 2) + rise;
  double top;
  // The kind "WOLNOST" is tested before the type, so a box of that kind ends 0.2 m under the
  // terrain and not 0.5 m above it.
  if (kind == "WOLNOST")
    top = std::max(stack, terrainLevel - 0.2);
  else if (type == "SKRZYNKA")
    top = std::max(stack, terrainLevel + 0.5);
  else if (atBuilding)
    top = std::max(stack, topLevel + 2.2);
  else if (aco || kind == "KORYTO")
    top = topLevel - depth;
  else
    top = topLevel > stack ? topLevel : stack;

  // A channel of this kind gets no riser: the connection is hidden behind one band, so the steps
  // below are skipped.
  if (aco) {
    band(lastPoint ? x : x + (3 * B + 0.75 * c) * dir / fx, 1.5 * c, top, depth);
    return;
  }
  // The two extra elbows of the detour move the riser six half sizes, from 1.5 to 4.5 pipe sizes.
  const int offsetSteps = atBuilding && turns > 0 ? 6 : 0;
  const double xv = at(0.5 * c * (offsetSteps + 3));
  const double riserBase = A + c * (turns + 1.5) + rise;
  DrawStraightPipePiece(ctx, xv, Y(riserBase), c, pipeWall, top - riserBase, 90, true);
  ctx.SetLayer(kNodesLayer);
  band(xv, 2 * c, top, type == "RYNNA" ? 0.01 : depth);
  if (type == "SKRZYNKA") {
    if (kind == "WOLNOST")
      band(xv + (c - 0.15) / fx, 0.6, terrainLevel - 0.2, 1.0);
    else
      band(xv + (c - 0.15) / fx, 0.3, top, 0.5);
  }
}

}  // namespace generators
