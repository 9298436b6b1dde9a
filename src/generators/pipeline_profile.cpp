/*
 * Walks the route cursor from first to last record and draws each point in the range. A point is
 * read, placed in drawing X, given its comparison level, completed with values of the next record
 * and converted to drawing Y; only then are its node or fitting, labels, table values and
 * description drawn. The comparison level and its jump live in ctx.state, while label trackers,
 * support chains and the previous point's X and text extent are local to the walk and pass from
 * point to point. Support chains are closed after the last point.
 */
#include "generators/pipeline_profile.h"

#include <algorithm>

#include "computation/manhole_composition_cursor.h"
#include "database/level_entry.h"
#include "database/number_text.h"
#include "generators/pipeline_labels.h"
#include "generators/profile_point_details.h"
#include "generators/profile_routines.h"
#include "generators/script_commands.h"
#include "generators/profile_options.h"
#include "generators/manhole_drawing.h"
#include "generators/symbol_helpers.h"

namespace generators {

namespace {

constexpr std::int32_t kNodeLayer = 5;
constexpr std::int32_t kAxisLayer = 14;

bool laterProfileOfSheet(const ProfileContext& ctx) {
  return ctx.view.scopeChoice == 2 && ctx.view.wholeRoute && ctx.profileIndex != 1;
}

// Needs the comparison level of this point already in force, because elevations are converted
// against it. Sizes and drops are differences, so they are only divided by the vertical factor.
void fillDrawingValues(const ProfileContext& ctx, PipelinePoint& p) {
  const double fY = ctx.view.drawingFactorY;
  PipelinePointY& y = p.y;
  y.designTerrain = ctx.ElevationToY(p.designTerrain);
  y.nodeTop = ctx.ElevationToY(p.nodeTop);
  y.nodeBottom = ctx.ElevationToY(p.nodeBottom);
  y.nodeFoundation = ctx.ElevationToY(p.nodeFoundation);
  y.inLevel = ctx.ElevationToY(p.inLevel);
  y.outLevel = ctx.ElevationToY(p.outLevel);
  y.inWallInvert = ctx.ElevationToY(p.inWallInvert);
  y.outWallInvert = ctx.ElevationToY(p.outWallInvert);
  y.inInvert = ctx.ElevationToY(p.inInvert);
  y.outInvert = ctx.ElevationToY(p.outInvert);
  y.inAxis = ctx.ElevationToY(p.inAxis);
  y.outAxis = ctx.ElevationToY(p.outAxis);
  y.inCrown = ctx.ElevationToY(p.inCrown);
  p.inSizeLength = p.inSize / fY;
  p.outSizeLength = p.outSize / fY;
  p.outDropLength = p.outDrop / fY;
}

// The elevation callouts at a node.
void drawNodeCallouts(const ProfileContext& ctx, const PipelinePoint& p) {
  const output::DrawingOptions& o = ctx.options;
  const bool relative = IsSet(o, opt::kNodeCalloutsFromDesignTerrain);
  const int styleChoice = relative ? 1 : 0;
  const double fY = ctx.view.drawingFactorY;
  // `side` is shared by the callouts below and changes as they are drawn; reset() brings back the
  // configured offset.
  database::OffsetPoint side = database::ConfigOffsetPoint(o.optionValues, 5, 1);
  auto reset = [&] { side = database::ConfigOffsetPoint(o.optionValues, 5, 1); };
  auto callout = [&](int choice, bool spec, double y, double size, double specValue, double value) {
    DrawElevationCallout(ctx, choice, spec, p.x, y, size, specValue, value, side.dx, side.dy);
  };
  const CalloutValues& v = p.callouts;

  // When terrain and node top are equal and the node top option is on, one callout at that height
  // is enough and the terrain one is left out.
  if (IsSet(o, opt::kCalloutTerrain) && !(p.designTerrain == p.nodeTop && IsSet(o, opt::kCalloutNodeTop)))
    callout(styleChoice, false, p.y.designTerrain, p.nodeSize, 0, v.terrain);
  // A code entered on the point takes precedence over the option and is drawn even when the option
  // is off.
  if (p.callout1.any()) {
    side = {p.callout1.horizontalSide(), p.callout1.verticalSide()};
    callout(styleChoice, true, p.y.nodeTop, p.nodeSize, p.callout1.value, v.nodeTop);
    reset();
    // The changed vertical side holds for the callout 0.15 m below the top and ends at the reset
    // after it.
    side.dy = -1;
  } else if (IsSet(o, opt::kCalloutNodeTop)) {
    callout(styleChoice, false, p.y.nodeTop, p.nodeSize, 0, v.nodeTop);
    side.dy = -1;
  }
  if (IsSet(o, opt::kCalloutNodeTopLess015))
    callout(styleChoice, false, p.y.nodeTop - 0.15 / fY, p.nodeSize, 0, v.nodeTopLess015);
  reset();
  if (p.callout2.any()) {
    side = {p.callout2.horizontalSide(), p.callout2.verticalSide()};
    callout(styleChoice, true, p.y.nodeBottom, 1.2 * p.nodeSize, p.callout2.value, p.nodeBottom);
    reset();
  }
  if (IsSet(o, opt::kCalloutOutLevel)) {
    // With a second callout already standing at the node bottom, an outgoing level of exactly the
    // same height would repeat it, so it is written only when the two differ.
    if (!p.callout2.any()) {
      callout(styleChoice, false, p.y.outLevel, 1.2 * p.nodeSize, 0, v.outLevel);
    } else if (p.outLevel != p.nodeBottom) {
      callout(0, false, p.y.outLevel, 1.2 * p.nodeSize, 0, v.outLevel);
    }
  }
  // The allowance is in metres, so it is divided by the factor for the position, while the written
  // value has it subtracted as it is.
  if (IsSet(o, opt::kCalloutFoundation))
    callout(styleChoice, false, p.y.nodeFoundation - p.foundationAllowance / fY, 1.2 * p.nodeSize, 0, v.foundation);
}

}  // namespace

void EmitPointZoom(const ProfileContext& ctx, double x) {
  if (!ctx.toFile()) return;
  using database::Decimals;
  using database::FloatToFixedText;
  const output::DrawingOptions& o = ctx.options;
  // The window reaches from 270 units left of the point to 20 right of it: x = 300 gives corners
  // at 30 and 320.
  const std::string first = FloatToFixedText(x - 270, Decimals(4)) + ",95";
  const std::string second =
      FloatToFixedText(x + 20, Decimals(4)) + "," +
      FloatToFixedText(ctx.state.sheetBottomY + OptionDistance(o, 1) - 2 * OptionDistance(o, 2), Decimals(4));
  EmitZoom(ctx.output(), first, second);
}

void DrawPipelineNode(const ProfileContext& ctx, const computation::NodeRecord& node, PipelinePoint& p,
                      PipelinePointDetails& details) {
  const ProfileDrawingState& st = ctx.state;
  details.DrawConnectionPieces(ctx, p);
  if (p.nodeType == "WPUST") {
    details.DrawInletNode(ctx, node, p);
  } else {
    const bool pressure = ctx.cursors.ProjektyPom.field("N7").asInteger() > 0;
    // The jump counts only for points right of the profile start; at the start there is no earlier
    // stretch to break from.
    const std::int32_t jump = st.levelJump != 0 && p.x > st.profileStartX ? st.levelJump : 0;
    const auto detail = static_cast<std::uint8_t>(ctx.view.detailLevel);
    DrawManhole(ctx, node, p.x, p.y.nodeTop, p.outDropLength, p.y.nodeBottom, p.y.nodeFoundation, p.y.inInvert,
                p.y.inWallInvert, p.inSizeLength, p.y.outInvert, p.y.outWallInvert, p.outSizeLength, p.nodeWidth,
                pressure, jump, detail, false);
    // A start shaft is drawn a second time over the same levels, with the shaft width in place of
    // the node width and on the axis layer.
    if (p.nodeKind == "STARTOWA") {
      ctx.SetLayer(kAxisLayer);
      DrawManhole(ctx, node, p.x, p.y.nodeTop, p.outDropLength, p.y.nodeBottom, p.y.nodeFoundation, p.y.inInvert,
                  p.y.inWallInvert, p.inSizeLength, p.y.outInvert, p.y.outWallInvert, p.outSizeLength,
                  StartShaftWidth(p.outSectionLength, p.outSize, ctx.view.drawingFactorX), pressure, jump, 1, true);
    }
  }
  // Comes after the test for the start shaft because this call may change p.nodeKind.
  details.DrawNodeInterior(ctx, p);
  drawNodeCallouts(ctx, p);
  if (IsSet(ctx.options, opt::kManholeAxis)) {
    ctx.SetLayer(kAxisLayer);
    ctx.Line(p.x, p.y.nodeBottom, p.x, p.y.nodeTop);
  }
}

void WalkPipelineProfile(const ProfileContext& ctx, double& top, PipelinePointDetails& details,
                         std::vector<PipelinePoint>* points) {
  ProfileDrawingState& st = ctx.state;
  database::TDP& dp = ctx.cursors;
  db::Dataset& route = dp.TrasaPom;
  if (!route.isOpen()) return;
  const double fX = ctx.view.drawingFactorX;
  const double fY = ctx.view.drawingFactorY;
  const int dir = st.profileDirection < 0 ? -1 : 1;

  // Level changes overwrite the state's level during a walk, so each walk starts again from the
  // initial one.
  st.comparisonLevel = st.initialComparisonLevel;
  std::int32_t prevLevel = st.comparisonLevel;
  PointLabelTrackers labels = StartPointLabels(ctx);
  SupportChains supports;
  double prevRightExtent = 0;
  double prevX = st.profileStartX;

  if (route.isEmpty()) return;
  // The last PZ is needed from the first point on, so the cursor goes to the end once and back
  // before the loop.
  route.last();
  const std::int32_t lastPZ = static_cast<std::int32_t>(route.field("N6").asInteger());
  route.first();
  const bool connectionNamed = !dp.ProfilePom.field("N11").asString().empty();
  const std::int32_t profil = static_cast<std::int32_t>(dp.ProfilePom.field("N2").asInteger());
  const bool later = laterProfileOfSheet(ctx);
  const bool relative = IsSet(ctx.options, opt::kNodeCalloutsFromDesignTerrain);
  const bool noFoundation = IsSet(ctx.options, opt::kManholesWithoutFoundation);
  double lastDrawnChainage = 0;
  double lastDrawnX = st.profileStartX;

  for (; !route.eof(); route.next()) {
    const std::int32_t pz = static_cast<std::int32_t>(route.field("N6").asInteger());
    // Both bounds are inclusive. A skipped record leaves the trackers untouched, so the first
    // drawn point still sees the profile start as its predecessor.
    if ((st.rangeStartSet && pz < st.startPointPZ) || (st.rangeEndSet && pz > st.endPointPZ)) continue;
    PipelinePoint p;
    ReadRoutePoint(route, p);
    p.x = ctx.ChainageToX(p.chainage);
    // Drawn in reverse, the chainage is counted from the far end: an end of 120 and a chainage of
    // 30 give 90.
    p.labelChainage = dir > 0 ? p.chainage : st.endChainage - p.chainage;
    p.firstOfRoute = p.pz == 0;
    p.lastOfRoute = p.pz == lastPZ;
    p.routeLastPZ = lastPZ;
    // Must precede the conversion to drawing Y further down, which depends on the level chosen
    // here.
    if (st.hasLevelChanges) {
      ApplyLevelChange(ctx, p, prevLevel);
    } else {
      st.levelJump = 0;
      p.comparisonLevel = st.comparisonLevel;
    }
    EmitPointZoom(ctx, p.x);
    // Loaded while the cursor still stands on this point; the next statement moves it on.
    const computation::NodeRecord node = computation::LoadNodeRecord(route, fY);
    // Looks one record ahead and returns. Past the end, this point was the last record, so last()
    // restores it. The table values later read bedding and cover from the cursor, and the loop's
    // own next() counts on this position.
    route.next();
    const bool hasNext = !route.eof();
    ReadNextRecordValues(route, hasNext, p);
    if (hasNext) {
      route.prior();
    } else {
      route.last();
    }

    ApplyRouteEnds(p, connectionNamed);
    DerivePointLevels(p, st.invertFactor);
    p.nodeWidth = NodeWidthMetres(p, profil) / fX;
    // The two node values are drawing lengths, turned into metres by the vertical factor. Callout
    // values and drawing Y both depend on this, so it is set before them.
    p.foundationAllowance = noFoundation ? 0.0 : (node.sk[18] + node.sk[19]) * fY;
    p.callouts = ComputeCalloutValues(p, relative);
    fillDrawingValues(ctx, p);
    top = std::max(top, p.y.nodeTop);

    ctx.SetLayer(kNodeLayer);
    if (p.isNode()) {
      DrawPipelineNode(ctx, node, p, details);
    } else {
      details.DrawPointFitting(ctx, p, supports);
    }
    if (!later && IsSet(ctx.options, opt::kSchema)) {
      DrawSchemaAndBendMarks(ctx, p, labels, details);
    } else {
      labels.prevMarkerResult = false;
    }
    // A point with hidden table values gets no names either, but its node is still drawn and it
    // still becomes the predecessor of the next point.
    if (!p.tableHidden()) {
      const TableCoordinates coords = DrawPointNames(ctx, p, labels, later, top);
      DrawPipelineTableValues(ctx, p, lastPZ, coords, prevX, prevRightExtent);
    }
    // The extent serves twice: a positive one tells the reference line that a description was
    // drawn, and EndPoint receives it for the description step.
    const double extent = later ? 0.0 : details.DrawNodeDescriptions(ctx, p);
    DrawReferenceLine(ctx, p, extent > 0);
    EndPointLabels(labels, p);
    details.EndPoint(ctx, p, extent);
    prevX = p.x;
    lastDrawnChainage = p.chainage;
    lastDrawnX = p.x;
    if (points != nullptr) points->push_back(p);
  }
  // PZ is in hundredths of the chainage unit, so 12550 becomes 125.5. Dividing by a double keeps
  // the fraction.
  CloseSupportChains(ctx, supports, lastDrawnChainage, lastDrawnX, lastPZ / 100.0);
}

void DrawPipelineProfile(const ProfileContext& ctx, double& top) {
  // The details object lives for one call, so whatever it keeps between points does not reach the
  // next profile.
  ProfilePointDetails details;
  WalkPipelineProfile(ctx, top, details);
}

}  // namespace generators
