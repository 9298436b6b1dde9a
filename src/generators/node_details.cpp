/*
 * Draws what distinguishes special nodes in the profile: cascade drop pipes, weir and drop lines,
 * pump, valve and meter symbols, inlets, and the bent pieces joining the incoming pipe.
 * DrawNodeInteriorDetails chooses by the node kind, which ApplyCascadeKind may first rewrite from
 * the drop text, so that call has to come earlier. Lengths are in metres and are divided by the
 * drawing factors where a coordinate is formed. Horizontal offsets are multiplied by the profile
 * direction to mirror them, and the level jump lifts what lies on the inflow half.
 */
#include "generators/node_details.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <string>

#include "database/number_text.h"
#include "generators/node_symbols.h"
#include "generators/object_symbols.h"
#include "generators/pipe_side_view.h"
#include "generators/pipe_transitions.h"
#include "generators/symbol_helpers.h"

namespace generators {

namespace {

constexpr std::int32_t kCircleScaledKind = 10;

bool contains(const std::string& s, char c) { return s.find(c) != std::string::npos; }

output::PolyVertex vertex(double x, double y) {
  output::PolyVertex v{};
  output::SetPolyVertex(v, x, y, 0);
  return v;
}

void circle(const ProfileContext& ctx, double x, double y, double radius) {
  ctx.view.EmitCircle(ctx.target, ctx.drawingIndex, ctx.profileIndex, x, y, 0, radius, kCircleScaledKind);
}

TransitionEnd incomingEnd(const PipelinePoint& p) {
  return {p.inSize, p.inExtras[0], p.inExtras[1], p.inExtras[2]};
}

bool isCascade(const std::string& kind) { return kind == "KASKADOWA" || kind == "KASKADOWA-W"; }

// The bottom offset of a cascade's drop pipe: a value after "K" in the
// bottom-level text, else the kind's standard.
double cascadeBottomOffset(const PipelinePoint& p, bool internal) {
  // Up to ten characters after the letter are read as the value: "K0.2" gives 0.2 + 0.075 = 0.275.
  const std::size_t k = p.rc2Text.find('K');
  if (k == std::string::npos) return internal ? 0.09 : 0.125;
  return database::ParseFloatText(p.rc2Text.substr(k + 1, 10)) + 0.075;
}

// Finds which pipe enters higher, then builds the drop pipe upwards beside that wall: a short
// level piece outside the node, an elbow, and a vertical piece up to the higher pipe. An internal
// cascade starts inside the wall and has no level piece. If neither pipe is high enough, nothing
// is drawn.
void drawCascade(const ProfileContext& ctx, const PipelinePoint& p) {
  const double fX = ctx.view.drawingFactorX;
  const int dir = ctx.state.profileDirection;
  const std::int32_t jump = ctx.state.levelJump;
  const double invert = ctx.state.invertFactor;
  const bool internal = p.nodeKind == "KASKADOWA-W";
  const double a = p.nodeSize / 2 + (internal ? 0.0 : 0.375);
  // Both levels are carried along the pipes' slopes to the distance a from the node's axis and
  // lowered by the invert factor times the size, so the vertical piece is measured at its own
  // place.
  const double entry = p.inLevel - a * p.inSlope - invert * p.inSize;
  const double exit = p.outLevel + a * p.outSlope - invert * p.outSize;
  const bool bottomGiven = contains(p.rc2Text, 'K');
  const double b = cascadeBottomOffset(p, internal);
  const bool forced = contains(p.nextDropText, 'K');
  const double inset = internal ? 0.48 / fX : 0.0;

  int side = 0;
  double px = 0, h = 0;
  // The higher pipe must lie at least 0.599 above the other: over an incoming level of 100.0 an
  // outgoing invert of 100.60 qualifies and 100.50 does not. A "K" in the drop text waives this
  // step, but not the comparison of exit and entry.
  if ((!(p.inLevel + 0.599 > p.outInvert) || forced) && exit > entry) {
    side = 1;  // the outgoing pipe is the higher one
    px = p.x + dir * p.nodeWidth / 2 - dir * inset;
    // Without a given bottom the drop ends at the lower pipe's level; at point 0 the node's bottom
    // serves instead of the incoming level.
    h = (bottomGiven ? p.nodeBottom : (p.pz > 0 ? p.inLevel : p.nodeBottom)) + b;
  } else if (p.pz > 0 && (!(p.outLevel + 0.599 > p.inInvert) || forced) && entry > exit) {
    side = -1;  // the incoming pipe is the higher one
    px = p.x - dir * p.nodeWidth / 2 + dir * inset;
    h = (bottomGiven ? p.nodeBottom : p.outLevel) + b;
  } else {
    return;
  }
  const double s = side * dir;
  constexpr double kSize = 0.15, kWall = 0.0075;
  if (!internal) {
    const double y = ctx.ElevationToY(h);
    DrawPipePiece(ctx, -1, px, y, px + s * 0.3 / fX, y, y, kSize, kWall, 1);
  }
  // The elbow carries the pipe 0.225 up and as much sideways, which is 0.525 - 0.3 outside and
  // 0.375 - 0.15 inside, so the vertical piece starts where the elbow ends.
  h += 0.225;
  const double y = ctx.ElevationToY(h);
  DrawPipeElbow(ctx, px + s * (internal ? 0.15 : 0.3) / fX, y, kSize, kWall, 90, side > 0 ? 4 : 3, 0, false);
  px += s * (internal ? 0.375 : 0.525) / fX;
  // The incoming pipe is drawn lifted by the level jump, so only a drop on that side is lengthened
  // by it.
  const double length = side > 0 ? exit - h : jump + entry - h;
  DrawStraightPipePiece(ctx, px, y, kSize, kWall, length, 90, true);
}

// Sets the line at 0.7 of a pipe size above the wall inverts: invert 100.0 with size 0.5 gives
// 100.35. The size is that of the pipe with the lower invert, the outgoing one when they are
// equal.
void drawWeir(const ProfileContext& ctx, const PipelinePoint& p) {
  const std::int32_t jump = ctx.state.levelJump;
  const int dir = ctx.state.profileDirection;
  double y1, y2;
  if (p.inWallInvert < p.outWallInvert) {
    y1 = ctx.ElevationToY(p.inWallInvert + 0.7 * p.inSize + jump);
    y2 = ctx.ElevationToY(p.outWallInvert + 0.7 * p.inSize - p.outDrop);
  } else {
    y1 = ctx.ElevationToY(p.inWallInvert + 0.7 * p.outSize + p.outDrop + jump);
    y2 = ctx.ElevationToY(p.outWallInvert + 0.7 * p.outSize);
  }
  const double half = dir * p.nodeWidth / 2;
  // With a level jump the halves lie at different heights, so each gets its own level line up to
  // the axis; otherwise one line crosses the node.
  if (jump != 0) {
    ctx.Line(p.x - half, y1, p.x, y1);
    ctx.Line(p.x, y2, p.x + half, y2);
  } else {
    ctx.Line(p.x - half, y1, p.x + half, y2);
  }
}

void drawMeter(const ProfileContext& ctx, const PipelinePoint& p) {
  const double fY = ctx.view.drawingFactorY;
  const int dir = ctx.state.profileDirection;
  const double lift = ctx.state.levelJump / fY;
  double d = std::min(p.inSize, p.nodeWidth * ctx.view.drawingFactorX);
  // Applied after the limit to the node's width, so the circle is never smaller than 0.1, even in
  // a narrower node.
  d = std::max(d, 0.1);
  const double axisY = ctx.ElevationToY(p.inAxis);
  circle(ctx, p.x, axisY + lift, d / 2);
  const int flow = PressureFlow(ctx) ? -1 : 1;
  DrawVerticalArrow(ctx, 1, p.x + flow * dir * 0.7 * d / fY, axisY - 0.7 * d / fY + lift, 2 * d / fY,
                    flow * 45.0 * dir, 0);
}

}  // namespace

bool PressureFlow(const ProfileContext& ctx) { return ctx.cursors.ProjektyPom.field("N7").asInteger() > 0; }

void DrawPumpSymbol(const ProfileContext& ctx, double x, double axisLevel, double size, std::int32_t levelJump) {
  // The jump is divided by the vertical factor here because it is added to a drawing coordinate,
  // while below it is added to levels before conversion.
  const double fY = ctx.view.drawingFactorY;
  const double cy = ctx.ElevationToY(axisLevel) + levelJump / fY;
  circle(ctx, x, cy, size / 2);
  // Along the drawing's flow direction under pressure, against it under
  // gravity; mirrored with the profile.
  const double r = size / 2 / fY;
  const double along = (PressureFlow(ctx) ? 1 : -1) * ctx.state.profileDirection;
  // The tip lies 1.1 radii ahead of the centre, just outside the circle, and the base 0.45 radii
  // behind it. Horizontal sizes use the vertical factor too, which keeps the shape undistorted
  // when the two scales differ.
  const std::array pts{vertex(x + along * 1.1 * r, cy),
                       vertex(x - along * 0.45 * r, ctx.ElevationToY(axisLevel - size / 2 + levelJump)),
                       vertex(x - along * 0.45 * r, ctx.ElevationToY(axisLevel + size / 2 + levelJump))};
  ctx.Polyline(pts, 1);
}

// An index with "U" gets a chain of three elbows and two straight pieces, one with "Z" an S-bend;
// "U" wins when both occur. Other nodes get nothing.
void DrawNodeConnectionPieces(const ProfileContext& ctx, const PipelinePoint& p) {
  const bool u = contains(p.index, 'U');
  if (!u && !contains(p.index, 'Z')) return;
  const double fX = ctx.view.drawingFactorX, fY = ctx.view.drawingFactorY;
  const int dir = ctx.state.profileDirection;
  const double D = p.inSize, wall = D / 20;
  if (u) {
    // The incoming invert is followed along the slope to the outermost elbow, so the factor 5 here
    // must match x(5) below. With D = 0.2 and a node size of 1.0 that elbow lies (0.07 + 1.0 +
    // 2.122) / 2 = 1.596 m from the axis.
    const double y0 = p.y.inInvert - ((0.35 * D + p.nodeSize + 2.122 * D * 5) * p.inSlope / 2) / fY - D / fY;
    auto x = [&](double k) { return p.x - dir * (0.35 * D + p.nodeSize + 2.122 * D * k) / 2 / fX; };
    DrawPipeElbow(ctx, x(5), y0, D, wall, 45, 1, 45, false);
    DrawStraightPipePiece(ctx, x(4), y0 + 1.06 * D / fY, D, wall, 0.75 * D, -45, true);
    DrawPipeElbow(ctx, x(2.5), y0 + 1.59 * D / fY, D, wall, 90, 4, -45, false);
    DrawStraightPipePiece(ctx, x(1.5), y0 + 0.53 * D / fY, D, wall, 1.0 * D, 45, true);
    DrawPipeElbow(ctx, p.x - dir * p.nodeSize / 2 / fX, y0 + 0.175 * D / fY, D, wall, 45, 2, 0, false);
    return;
  }
  // For D = 0.2 and a node size of 1.0 the span is 2.698, so the bend runs from 1.349 m to 0.5 m
  // from the axis.
  const double span = 8.488 * D + p.nodeSize;
  const double level = p.inInvert - span * p.inSlope * 0.5;
  DrawSBend(ctx, 2.744 * D, p.x - dir * span / 2 / fX, p.x - dir * p.nodeSize / 2 / fX, level, level - 2.744 * D, 0,
            incomingEnd(p), incomingEnd(p), ctx.state.levelJump, p.sizeText);
}

void DrawInletStructure(const ProfileContext& ctx, const computation::NodeRecord& node, const PipelinePoint& p) {
  if (p.nodeKind == "ACO" || p.nodeKind == "KORYTO") {
    // Inside the route the connecting size is capped at 0.2, so a 0.3 pipe is passed as 0.2; the
    // last point keeps its full size.
    const double s = p.lastOfRoute ? p.inSize : std::min(p.inSize, 0.2);
    DrawDrainInlet(ctx, p.pz, p.routeLastPZ, p.x, s, p.nodeBottom, p.nodeSize, s, s / 20, p.inAxis, p.inSlope,
                   p.designTerrain, p.nodeTop, p.nodeType, p.nodeKind);
    return;
  }
  DrawGully(ctx, p.x, p.y.nodeTop, p.outDropLength, p.y.nodeBottom, p.y.nodeFoundation, p.y.inWallInvert,
            p.y.outWallInvert, p.nodeWidth, p.foundationAllowance, node.sk[27], ctx.state.levelJump);
}

// "W" is tested first, so a text with both letters gives the internal cascade. With neither letter
// the kind stays as it was.
void ApplyCascadeKind(PipelinePoint& p) {
  if (contains(p.nextDropText, 'W'))
    p.nodeKind = "KASKADOWA-W";
  else if (contains(p.nextDropText, 'K'))
    p.nodeKind = "KASKADOWA";
}

// Cascades are handled first and end the call. A kind not named here draws nothing.
void DrawNodeInteriorDetails(const ProfileContext& ctx, const PipelinePoint& p) {
  const std::string& kind = p.nodeKind;
  if (isCascade(kind)) {
    drawCascade(ctx, p);
    return;
  }
  const std::int32_t jump = ctx.state.levelJump;
  const int dir = ctx.state.profileDirection;
  // The line covers only one half of the node: from the axis to the outflow wall when the outgoing
  // pipe is higher, else from the inflow wall to the axis. The second case lies on the inflow
  // half, so both its ends are lifted by the jump.
  if (kind == "SPADOWA") {
    if (p.outWallInvert > p.inWallInvert)
      ctx.Line(p.x, p.y.inWallInvert, p.x + dir * p.nodeWidth / 2, p.y.outWallInvert);
    else
      ctx.Line(p.x - dir * p.nodeWidth / 2, ctx.ElevationToY(p.inWallInvert + jump), p.x,
               ctx.ElevationToY(p.outWallInvert + jump));
  } else if (kind == "PRZELEWOWA") {
    drawWeir(ctx, p);
  } else if (kind == "POMP") {
    DrawPumpSymbol(ctx, p.x, p.inAxis, p.inSize, jump);
  } else if (kind == "ZASUW") {
    DrawValveSymbol(ctx, p.x, p.y.inAxis, p.outSize, p.outSize, p.y.nodeTop, jump, false, ValveScale::kCompact);
  } else if (kind == "WODOMIERZOWA" || kind == "POMIAROWA") {
    drawMeter(ctx, p);
  }
}

}  // namespace generators
