/*
 * Draws the symbol of one profile point, chosen by its node type and then by its kind.
 * DrawPointFitting is the entry: it tests the types in turn and either calls a helper here or
 * hands the point's sizes and levels to a shared symbol routine. Values under p.y are already
 * drawing ordinates, while plain levels go through ElevationToY or to routines that take levels.
 * The drawing direction, level jump and profile ends come from ctx.state, which has to be set
 * before the call. A type that matches no branch draws nothing.
 */
#include "generators/point_fittings.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "database/level_entry.h"
#include "database/number_text.h"
#include "generators/node_details.h"
#include "generators/node_symbols.h"
#include "generators/object_symbols.h"
#include "generators/pipe_side_view.h"
#include "generators/pipe_transitions.h"
#include "generators/profile_options.h"
#include "generators/symbol_helpers.h"

namespace generators {

namespace {

// Buildings, outlets and ditches have no options of their own here: they follow the inlet's
// callout bits.
constexpr OptionBit kObjectTopCallout = database::option::kInletTopCallout;
constexpr OptionBit kObjectBottomCallout = database::option::kInletBottomCallout;
constexpr std::int32_t kCircleScaledKind = 10;
constexpr std::int32_t kHeatingNetwork = 2;

std::int32_t networkKind(const ProfileContext& ctx) {
  return static_cast<std::int32_t>(ctx.cursors.ProjektyPom.field("N8").asInteger());
}

void circle(const ProfileContext& ctx, double x, double y, double radius) {
  ctx.view.EmitCircle(ctx.target, ctx.drawingIndex, ctx.profileIndex, x, y, 0, radius, kCircleScaledKind);
}

// invertFactor picks the height within the pipe: 0 gives the invert, 0.5 the axis and 1 the crown.
// The outgoing side below uses the same factor, so both ends refer to the same line of the pipe.
double inLevelAtWall(const ProfileContext& ctx, const PipelinePoint& p) {
  return p.inWallInvert + ctx.state.invertFactor * p.inSize;
}
double outLevelAtWall(const ProfileContext& ctx, const PipelinePoint& p) {
  return p.outWallInvert + ctx.state.invertFactor * p.outSize;
}

void inlineFitting(const ProfileContext& ctx, const PipelinePoint& p) {
  DrawInlineFitting(ctx, p.x, p.nodeSize, inLevelAtWall(ctx, p),
                    {p.inSize, p.inExtras[0], p.inExtras[1], p.inExtras[2]}, outLevelAtWall(ctx, p),
                    {p.outSize, p.outExtras[0], p.outExtras[1], p.outExtras[2]}, p.outDrop, p.inInvert,
                    ctx.state.levelJump, p.sizeText);
}

// Runs from the given ordinate up to the node's top, so the caller decides whether it starts at
// the axis or the crown.
void stem(const ProfileContext& ctx, const PipelinePoint& p, double y0) {
  DrawValveStem(ctx, p.x, y0, p.y.nodeTop, ctx.state.levelJump, ValveScale::kCompact);
}

bool isPipeFitting(const std::string& type) {
  return type == "ZLACZKA" || type == "LIFT" || type == "LUK" || type == "REDUKCJA" || type == "TROJNIK" ||
         type == "ZASLEPKA";
}

// A fitting at the route's first point: the end piece when the two pipes
// really leave each other (or an angle is entered).
void firstPointFitting(const ProfileContext& ctx, const PipelinePoint& p) {
  const std::int32_t kind = networkKind(ctx);
  // An empty size text means 45 degrees on a heating network only; otherwise the angle comes from
  // the text.
  const double angle = p.sizeText.empty() && kind == kHeatingNetwork ? 45.0 : database::SlopeDegrees(p.sizeText);
  const double apart = std::abs(p.outAxis - p.inAxis);
  // Axes further apart than half the sum of both sizes always get the end piece; closer ones only
  // with an angle and more than half the outgoing size. For two 0.2 pipes, 0.25 apart is drawn,
  // 0.15 needs an angle and 0.08 draws nothing.
  if (!(apart > (p.inSize + p.outSize) / 2 || (apart > p.outSize / 2 && angle > 0))) return;
  const double in = inLevelAtWall(ctx, p), out = outLevelAtWall(ctx, p);
  DrawEndPiece(ctx, p.x, p.nodeSize, in, p.inSize, out, p.outSize, p.outDrop, angle, kind);
  // A heating network gets a second end piece, 1.6 pipe sizes further on in the drawing direction.
  // The sign of profileDirection mirrors the shift, and drawingFactorX turns it into drawing
  // units.
  if (kind == kHeatingNetwork)
    DrawEndPiece(ctx, p.x + 1.6 * p.inSize * ctx.state.profileDirection / ctx.view.drawingFactorX, p.nodeSize, in,
                 p.inSize, out, p.outSize, p.outDrop, angle, kind);
}

// The level callouts of a building, outlet, inlet or ditch.
void objectCallouts(const ProfileContext& ctx, const PipelinePoint& p, const std::string& side) {
  const output::DrawingOptions& o = ctx.options;
  const int choice = IsSet(o, opt::kNodeCalloutsFromDesignTerrain) ? 1 : 0;
  const double fX = ctx.view.drawingFactorX;
  database::OffsetPoint sides = database::ConfigOffsetPoint(o.optionValues, 5, 1);
  // An entered callout is drawn even when the option is off, and brings its own sides and value.
  // The option only governs the default callout, which stands on the configured sides.
  if (p.callout1.any()) {
    sides = {p.callout1.horizontalSide(), p.callout1.verticalSide()};
    // The level jump lifts the side of the object that stands against the
    // drawing direction.
    const bool lifted = (side == "LEWY") == (ctx.state.profileDirection > 0);
    const double y = p.y.nodeTop + (lifted ? ctx.state.levelJump / ctx.view.drawingFactorY : 0.0);
    DrawElevationCallout(ctx, choice, true, p.x + sides.dx * p.nodeSize / 2 / fX, y, 1.0, p.callout1.value,
                         p.callouts.nodeTop, sides.dx, sides.dy);
  } else if (IsSet(o, kObjectTopCallout)) {
    DrawElevationCallout(ctx, choice, false, p.x + sides.dx * p.nodeSize / 2 / fX, p.y.nodeTop, 1.0, 0,
                         p.callouts.nodeTop, sides.dx, sides.dy);
  }
  // Read again because an entered top callout may have replaced the sides; the bottom one would
  // otherwise inherit them.
  sides = database::ConfigOffsetPoint(o.optionValues, 5, 1);
  if (p.callout2.any()) {
    sides = {p.callout2.horizontalSide(), p.callout2.verticalSide()};
    DrawElevationCallout(ctx, choice, true, p.x, p.y.nodeBottom, 1.5, p.callout2.value, p.callouts.nodeBottom,
                         sides.dx, sides.dy);
  } else if (IsSet(o, kObjectBottomCallout)) {
    DrawElevationCallout(ctx, choice, false, p.x, p.y.nodeBottom, 1.5, 0, p.callouts.nodeBottom, sides.dx,
                         sides.dy);
  }
}

void drawObject(const ProfileContext& ctx, const PipelinePoint& p) {
  // A point at the profile's start counts as "LEWY" unless its kind says "PRAWY". Elsewhere the
  // kind itself is handed on as the side.
  const std::string side = p.x == ctx.state.profileStartX && p.nodeKind != "PRAWY" ? "LEWY" : p.nodeKind;
  const std::int32_t jump = ctx.state.levelJump;
  if (p.nodeType == "ROW") {
    DrawDitchSymbol(ctx, p.x, p.y.nodeBottom, p.y.nodeTop, side, jump);
  } else if (p.nodeType == "BUDYNEK") {
    DrawWallSection(ctx, p.x, p.nodeSize, p.nodeSize2, p.y.nodeBottom, p.y.nodeTop, p.y.designTerrain, p.rc1Text,
                    side, jump);
  } else {
    DrawOutletSymbol(ctx, p.x, p.y.nodeBottom, p.y.nodeTop, side, p.y.outInvert, p.outSize / ctx.view.drawingFactorY,
                     jump);
  }
  objectCallouts(ctx, p, side);
}

void drawFixedSupport(const ProfileContext& ctx, const PipelinePoint& p) {
  const double c = std::max(p.inSize, p.outSize);
  // The larger of the two sizes is added to the incoming invert, so that the upper cross stays
  // above the bigger pipe.
  const double y1 = p.y.inInvert, y2 = ctx.ElevationToY(p.inInvert + c);
  const double x = p.x;
  // The 3 and 1 are drawing units and do not follow the drawing factors. The post reaches 3 units
  // beyond the pipe at both ends, and each cross fills the outer 2 units of it.
  ctx.Line(x, y1 - 3, x, y2 + 3);
  ctx.Line(x - 1, y1 - 3, x + 1, y1 - 1);
  ctx.Line(x - 1, y1 - 1, x + 1, y1 - 3);
  ctx.Line(x - 1, y2 + 3, x + 1, y2 + 1);
  ctx.Line(x - 1, y2 + 1, x + 1, y2 + 3);
}

void drawArmature(const ProfileContext& ctx, const PipelinePoint& p) {
  const std::string& kind = p.nodeKind;
  const ProfileDrawingState& st = ctx.state;
  if (kind == "ZASUWA" || kind == "ZAWOR") {
    // Points exactly on either end of the profile still count as inside.
    const bool inside = !(p.x < st.profileStartX || p.x > st.profileEndX);
    DrawValveSymbol(ctx, p.x, p.y.inAxis, p.nodeSize, p.outSize, p.y.nodeTop, st.levelJump, inside,
                    ValveScale::kCompact);
  } else if (kind == "POMPA") {
    DrawPumpSymbol(ctx, p.x, p.inAxis, p.nodeSize, 0);
  } else if (kind == "ODWADN.") {
    // The centre lies a quarter of the pipe size above the invert. Only this offset is divided by
    // drawingFactorY here; the radius is passed on unscaled.
    circle(ctx, p.x, p.y.inInvert + p.inSize / 4 / ctx.view.drawingFactorY, p.inSize / 4);
    // An explicit 0.25 is passed only when the current layer has no width of its own.
    DrawVerticalArrow(ctx, 1, p.x, p.y.inInvert, 10, 180, ctx.output().layer().width == 0 ? 0.25 : 0.0);
  } else {
    inlineFitting(ctx, p);
    // The stem is left out at the first and last point of the route. For "ODPOW." it starts on the
    // pipe's crown, for the other kinds at its axis.
    if (p.x > st.profileStartX && p.pz < p.routeLastPZ) stem(ctx, p, kind == "ODPOW." ? p.y.inCrown : p.y.inAxis);
  }
}

}  // namespace

// Takes the larger size but no more than 0.15: 0.11 and 0.16 give 0.15, while 0.05 and 0.09 give
// 0.09. There is no lower limit, so two zeros stay zero.
double CappedConnectionSize(double a, double b) { return std::min(std::max(a, b), 0.15); }

// The order of the tests matters, since SKRZYNKA and OBEJMA each appear in two branches and the
// narrower condition has to come first. The chains in supports belong to the caller and carry over
// from point to point.
void DrawPointFitting(const ProfileContext& ctx, const PipelinePoint& p, SupportChains& supports) {
  const std::string& type = p.nodeType;
  const std::string& kind = p.nodeKind;
  const std::int32_t jump = ctx.state.levelJump;
  const double fY = ctx.view.drawingFactorY;
  if (type == "ARMATURA") {
    drawArmature(ctx, p);
  } else if (type == "SKRZYNKA" && kind == "ULICZNA") {
    // Caught here before the later branch, which would draw it as a drain inlet. At pz 0 only the
    // stem is drawn.
    if (p.pz > 0) inlineFitting(ctx, p);
    stem(ctx, p, p.y.inAxis);
  } else if (isPipeFitting(type) || (type == "OBEJMA" && p.pz == 0 && p.outDrop != 0)) {
    // OBEJMA gets here only at pz 0 with a drop, so it takes the first point's end piece;
    // elsewhere it is drawn as a sleeve by the next branch.
    if (p.pz != 0)
      inlineFitting(ctx, p);
    else
      firstPointFitting(ctx, p);
    if (type == "OBEJMA" && kind == "NAWIERTKA") stem(ctx, p, p.y.inAxis);
  } else if (type == "OBEJMA") {
    if (kind == "NAWIERTKA") stem(ctx, p, p.y.inAxis);
    // Half the sleeve's length, signed by the drawing direction, so that the incoming axis level
    // stays on the incoming side when the profile is drawn the other way round.
    const double half = ctx.state.profileDirection * p.nodeSize / 2 / ctx.view.drawingFactorX;
    const double endY = ctx.ElevationToY(p.outWallInvert + 0.5 * p.outSize);
    // The sleeve is 1.2 times the incoming size, so it shows around the pipe: 0.24 for a pipe of
    // 0.2.
    DrawPipePiece(ctx, -1, p.x - half, ctx.ElevationToY(p.inWallInvert + 0.5 * p.inSize), p.x + half, endY, endY,
                  1.2 * p.inSize, p.inSize / 20, 1);
  } else if (type == "BUDYNEK" || type == "WYLOT" || type == "WLOT" || type == "ROW") {
    drawObject(ctx, p);
  } else if (type == "HYDRANT") {
    const double c = CappedConnectionSize(p.outSize, p.inSize);
    DrawHydrant(ctx, p.pz, p.routeLastPZ, p.x, p.nodeSize, c, c / 20, p.inAxis, p.inSlope, p.designTerrain,
                p.nodeTop, kind);
  } else if (type == "RYNNA" || type == "SKRZYNKA") {
    const double c = CappedConnectionSize(p.outSize, p.inSize);
    DrawDrainInlet(ctx, p.pz, p.routeLastPZ, p.x, p.inSize, p.nodeBottom, p.nodeSize, c, c / 20, p.inAxis,
                   p.inSlope, p.designTerrain, p.nodeTop, type, kind);
  } else if (type == "SLUPEK" || type == "ZNACZNIK") {
    // The kind, not the type, decides the width: any kind other than "SLUPEK" gets a thin post of
    // 0.05.
    DrawCappedPost(ctx, p.x, p.y.nodeBottom, kind == "SLUPEK" ? p.nodeSize : 0.05, p.nodeSize, p.y.nodeTop, jump);
  } else if (type == "KOLUMNA") {
    const double c = CappedConnectionSize(p.outSize, p.inSize);
    // Two posts stand on each other: a wide one from the top of the connection to the node's
    // bottom, then a thin one with a 0.2 cap up to the node's top.
    DrawCappedPost(ctx, p.x, ctx.ElevationToY(p.inInvert + c), p.nodeSize, p.nodeSize, p.y.nodeBottom, jump);
    DrawCappedPost(ctx, p.x, p.y.nodeBottom, 0.05, 0.2, p.y.nodeTop, jump);
  } else if (type == "PODPORA") {
    const bool fixed = kind == "STALA";
    // Both fixed and sliding supports are entered in the chains before their symbol is drawn.
    MarkSupport(ctx, supports, p.chainage, p.x, fixed);
    if (fixed) {
      drawFixedSupport(ctx, p);
    } else {
      // The cap sits 0.05 of the outgoing size below the invert, 0.01 for a pipe of 0.2, and the
      // post starts 0.04 lower. Both are divided by fY to become drawing units.
      const double top = p.y.inInvert - 0.05 * p.outSize / fY;
      DrawCappedPost(ctx, p.x, top - 0.04 / fY, 0.1, p.nodeSize, top, jump);
    }
  } else if (type == "PLIK") {
    // The kind serves as the symbol's name here. Signs are dropped, so a negative size cannot
    // mirror the inserted symbol.
    ctx.view.InsertSymbol(ctx.target, ctx.drawingIndex, ctx.profileIndex, 0, kind, p.x, p.y.nodeBottom,
                          std::abs(p.nodeSize), std::abs(p.nodeSize2));
  }
}

}  // namespace generators
