/*
 * Places the names, level-change notes, schemas, bend marks, coordinates and reference lines of
 * the profile's points. A tracker object carries the previous point's position and text from one
 * point to the next, so that labels which would collide are moved apart. It has to be set up once
 * before the first point and advanced after each point's drawing is done. The level change comes
 * before the other drawing of a point, because it stores the jump that later offsets read from the
 * shared state.
 */
#include "generators/pipeline_labels.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <numbers>

#include "database/number_text.h"
#include "generators/pipeline_profile.h"
#include "generators/segment_runs.h"
#include "generators/profile_options.h"
#include "generators/ground_helpers.h"
#include "generators/symbol_helpers.h"
#include "platform/text/codepage.h"

namespace generators {

namespace {

using database::Decimals;
using database::FloatToFixedText;

constexpr std::int32_t kNodeStyle = 13;
constexpr std::int32_t kValueStyle = 2;
constexpr std::int32_t kAxisLayer = 14;
constexpr std::int32_t kTableValuesLayer = 16;
constexpr std::int32_t kLeaderLayer = 28;

const output::TextStyle& style(const ProfileContext& ctx, int s) {
  return ctx.config().textStyleTable[static_cast<std::size_t>(s)];
}
double rowY(const ProfileContext& ctx, int n) { return ctx.options.tableRows[static_cast<std::size_t>(n)].y; }
bool shown(const ProfileContext& ctx, int n) { return ctx.options.tableRows[static_cast<std::size_t>(n)].shown == 1; }

double frameBase(const ProfileContext& ctx) {
  return ctx.state.sheetBottomY + OptionDistance(ctx.options, 1) - 2 * OptionDistance(ctx.options, 2);
}

void text(const ProfileContext& ctx, const std::string& s, double x, double y, std::int32_t style,
          std::int32_t justification, std::int32_t rotation = 0) {
  ctx.view.EmitText(ctx.target, ctx.drawingIndex, ctx.profileIndex, true, s, x, y, 0.0, 0, rotation, justification,
                    style);
}

// Whether the previous point's text, reaching `reach` along the drawing
// direction from its X, runs past this point.
bool reachesPast(const PointLabelTrackers& t, const PipelinePoint& p, double reach, int dir) {
  // Multiplying both sides by dir makes one test serve both directions: from 100 with reach 12 and
  // dir -1 the text ends at 88, and a point at 90 gives -88 > -90, a collision.
  return (t.prevX + reach * dir) * dir > p.x * dir;
}

}  // namespace

PointLabelTrackers StartPointLabels(const ProfileContext& ctx) {
  PointLabelTrackers t;
  const double v = OptionValue(ctx.options, 12);
  // The option's sign picks the reference: 2 puts the base 20 units above table row 0, 0 puts it 2
  // below the frame base, and -1.5 puts it 15 below the frame base.
  if (v > 0) {
    t.labelBase = rowY(ctx, 0) + 10 * v;
  } else if (v == 0) {
    t.labelBase = frameBase(ctx) - 2;
  } else {
    t.labelBase = frameBase(ctx) + 10 * v;
  }
  t.markerY = t.labelBase - 2;
  t.raisedNameY = t.labelBase;
  const double h13 = style(ctx, kNodeStyle).height;
  // The name row hangs under row 27 and moves down by a further text height when row 28 is not
  // shown, less one unit of spacing.
  t.nameRowY = shown(ctx, 28) ? rowY(ctx, 27) - 3 - h13 : rowY(ctx, 27) - 2 - style(ctx, 7).height - h13;
  t.runningNameRowY = t.nameRowY;
  t.prevX = ctx.state.profileStartX;
  return t;
}

// Points have to come in profile order, since the jump is the difference to the level left by the
// previous call. State, point and prevLevel are all updated even when nothing changed, so no old
// jump remains.
void ApplyLevelChange(const ProfileContext& ctx, PipelinePoint& p, std::int32_t& prevLevel) {
  ProfileDrawingState& st = ctx.state;
  st.comparisonLevel = ComparisonLevelAt(ctx, p.chainage);
  if (st.comparisonLevel == prevLevel) {
    st.levelJump = 0;
  } else {
    st.levelJump = st.comparisonLevel - prevLevel;
    const int dir = st.profileDirection;
    // On a profile drawn leftwards the text names the level that held before: going from 100 to 95
    // the jump is -5, and 95 + 5 prints 100.
    const std::string n =
        FloatToFixedText(dir > 0 ? st.comparisonLevel : st.comparisonLevel - st.levelJump, Decimals(2));
    const double h13 = style(ctx, kNodeStyle).height;
    if (IsSet(ctx.options, opt::kLevelChangeOnLine)) {
      text(ctx, n + " m n.p.m.", p.x + 1.0, 101.0, kNodeStyle, output::kJustifyLeft);
    } else {
      const bool right = st.levelJump * dir > 0 && p.x > st.profileStartX;
      const double x = right ? p.x + 5 : p.x - 5;
      double y = right ? ctx.ElevationToY(p.designTerrain + st.levelJump + 1) : ctx.ElevationToY(p.designTerrain + 1);
      // Keeps the first text line at 20 or higher; the lines after it follow two and four text
      // heights below.
      if (y < 20.0) y = 20.0;
      const std::int32_t j = right ? output::kJustifyLeft : output::kJustifyRight;
      text(ctx, "Zmiana poziomu porównawczego", x, y, kNodeStyle, j);
      text(ctx, "Nowy poziom : " + n + " m n.p.m.", x, y - 2 * h13, kNodeStyle, j);
      if (ctx.cursors.ProjektyPom.field("N17").asInteger() == 1)
        text(ctx, "New level : " + n, x, y - 4 * h13, kNodeStyle, j);
    }
  }
  prevLevel = st.comparisonLevel;
  p.comparisonLevel = st.comparisonLevel;
  p.levelJump = st.levelJump;
}

void DrawSchemaAndBendMarks(const ProfileContext& ctx, const PipelinePoint& p, PointLabelTrackers& t,
                            PipelinePointDetails& details) {
  const ProfileDrawingState& st = ctx.state;
  const output::DrawingOptions& o = ctx.options;
  const int dir = st.profileDirection < 0 ? -1 : 1;
  const double fY = ctx.view.drawingFactorY;
  const double v = OptionValue(o, 13);
  const bool above = IsSet(o, opt::kSchemaAboveNode);
  if (above) {
    // Lowest height that clears the node: 10 units above its top, plus the jump, plus the name's
    // height, plus room for upright coordinate texts of about ten characters.
    double m1 = ctx.ElevationToY(p.nodeTop) + st.levelJump / fY + 10;
    if (IsSet(o, opt::kNodeNames)) m1 += style(ctx, kNodeStyle).height;
    if (IsSet(o, opt::kCoordinateTexts))
      m1 += style(ctx, kValueStyle).height * style(ctx, kValueStyle).widthFactor * 10;
    double m2 = 0;
    if (v > 0) {
      m2 = frameBase(ctx) - 10 * v;
    } else if (v == 0) {
      m2 = frameBase(ctx) - 30;
    } else {
      m2 = ctx.ElevationToY(p.nodeTop) - 10 * v;
    }
    // The option can lift the marker but not push it down into the node's texts.
    t.markerY = std::max(m1, m2);
  } else if (v > 0) {
    t.markerY = ctx.ElevationToY(p.nodeBottom) - 10 * v;
  } else if (v == 0) {
    t.markerY = ctx.ElevationToY(p.nodeBottom) - 10;
  } else {
    t.markerY = st.sheetBottomY - 10 * v;
  }
  // Markers closer than 12 units both along and across are separated by stepping 12 from the
  // previous one, away from the pipe: upwards when schemas sit above, downwards otherwise. This
  // relies on prevX and prevMarkerY still holding the previous point's values.
  if (std::fabs(t.markerY - t.prevMarkerY) < 12 && p.obiekt > 0 && reachesPast(t, p, 12, dir))
    t.markerY = above ? t.prevMarkerY + 12 : t.prevMarkerY - 12;

  const bool connected = details.DrawConnectionSchema(ctx, p, p.x, t.markerY);

  // Bend marks at the previous point.
  database::TDP& dp = ctx.cursors;
  const bool branch = dp.ProfilePom.field("N2").asInteger() > 0;
  // The mark goes to the previous point but uses this point's angles, since a bend is known only
  // once the next stretch is. prevMarkerResult here still tells whether that earlier point had a
  // schema.
  if ((t.prevMarkerResult || std::fabs(p.kt) >= 0.1 || IsSet(o, opt::kAngleTexts)) && (branch || p.odc > 0)) {
    ctx.SetLayer(kLeaderLayer);
    ctx.view.EmitCircle(ctx.target, ctx.drawingIndex, ctx.profileIndex, t.prevX, t.prevMarkerY, 0.0, 0.4, 0);
    double a1 = 180, a2 = p.kt;
    // Real angles turn the whole mark without changing the bend: az = 100 and kt = 30 give -110
    // and 100, the same opening as 180 and 30.
    if (IsSet(o, opt::kRealAngles)) {
      a1 = p.az - p.kt - 180;
      a2 = p.az;
    }
    if (dir < 0) {
      a1 += 180;
      a2 += 180;
    }
    const bool pressure = dp.ProjektyPom.field("N7").asInteger() > 0;
    DrawDirectionArrow(ctx, pressure ? -1 : 1, t.prevX, t.prevMarkerY, 7.0, a1, 0);
    if ((branch && p.pz > 0) || p.odc > 0)
      DrawDirectionArrow(ctx, pressure ? 1 : -1, t.prevX, t.prevMarkerY, 7.0, a2, 0);
    if (IsSet(o, opt::kAngleTexts)) {
      DrawBendAngle(ctx, 0, 0, t.prevX, t.prevMarkerY, 3.5, p.kt, a1, a2);
      if (!IsSet(o, opt::kAngleModeKat)) {
        ctx.SetLayer(kAxisLayer);
        // Continues the incoming direction 8 units past the mark, as the line the bend is measured
        // from; with a1 = 180 it runs to the right.
        const double r = (a1 - 180) * std::numbers::pi / 180;
        ctx.Line(t.prevX, t.prevMarkerY, t.prevX + 8 * std::cos(r), t.prevMarkerY + 8 * std::sin(r));
      }
    }
  }
  // Stored only now, because the bend test above needs the previous point's result.
  t.prevMarkerResult = connected;
}

// Draws the point's name in the table row and, if wanted, above the node, adds the coordinate
// texts, and returns the coordinates rounded for the table. `top` is only ever raised, so it
// collects the highest name across calls.
TableCoordinates DrawPointNames(const ProfileContext& ctx, const PipelinePoint& p, PointLabelTrackers& t,
                                bool laterProfile, double& top) {
  const ProfileDrawingState& st = ctx.state;
  const output::DrawingOptions& o = ctx.options;
  const int dir = st.profileDirection < 0 ? -1 : 1;
  const double h13 = style(ctx, kNodeStyle).height;
  const double w13 = style(ctx, kNodeStyle).widthFactor;
  const double h2 = style(ctx, kValueStyle).height;

  const bool geo = ctx.shell.geodeticXY;
  // With geodetic axes X and Y trade places, and both the texts and the returned values use the
  // swapped pair.
  const double cx = geo ? p.coordY : p.coordX;
  const double cy = geo ? p.coordX : p.coordY;
  const int coordDecimals = static_cast<int>(database::Round(OptionValue(o, 25))) + 2;
  const bool prevNamed = !t.prevName.empty() && t.prevPrefix != ".";
  // Estimated width from character count, height and width factor: 8 characters at height 2.5 and
  // factor 0.8 take 16 units.
  const double prevNameLength = static_cast<double>(text::win1250Length(t.prevName)) * h13 * w13;

  if (p.namePrefix != ".") {
    ctx.SetLayer(kTableValuesLayer);
    if (p.namePrefix == "|") {
      text(ctx, p.name, p.x, t.nameRowY + h13, kNodeStyle, output::kJustifyRight, 90);
    } else {
      // Colliding names step down 1.2 text heights at a time. Once the running row is 2.4 heights
      // down the test fails and the name returns to the top row, so a dense stretch cycles through
      // three rows.
      const bool collides = prevNamed && p.obiekt > 0 && reachesPast(t, p, prevNameLength, dir) &&
                            t.nameRowY - 2.4 * h13 < t.runningNameRowY;
      t.runningNameRowY = collides ? t.runningNameRowY - 1.2 * h13 : t.nameRowY;
      text(ctx, p.name, p.x, t.runningNameRowY, kNodeStyle, output::kJustifyCentre);
    }
  }

  if (!laterProfile && (IsSet(o, opt::kNodeNames) || p.namePrefix == "^")) {
    if (IsSet(o, opt::kNamesInLeader) || p.namePrefix == "^") {
      // Leader names climb by 4 text heights for each collision in a row, and drop back to the
      // base at the first point with enough room.
      if (prevNamed && p.obiekt > 0 && reachesPast(t, p, 4 * h13, dir)) {
        t.raisedNameY += 4 * h13;
      } else {
        t.raisedNameY = t.labelBase;
      }
      top = std::max(top, t.raisedNameY);
      text(ctx, p.name, p.x, t.raisedNameY, kNodeStyle, output::kJustifyCentre);
      ctx.Line(p.x, t.raisedNameY - 2 * h13, p.x, ctx.ElevationToY(p.designTerrain));
      ctx.view.EmitCircle(ctx.target, ctx.drawingIndex, ctx.profileIndex, p.x, t.raisedNameY + h13 / 2, 0.0, 2.5 * h13,
                          0);
    } else {
      double y = ctx.ElevationToY(p.nodeTop) + 2.5;
      if (prevNamed && std::fabs(y - t.prevRaisedNameY) < 1.2 * h13 && p.obiekt > 0 &&
          reachesPast(t, p, prevNameLength, dir))
        y = t.prevRaisedNameY + 1.2 * h13;
      if (ctx.cursors.ProjektyPom.field("N8").asInteger() > 0 || !p.status.empty()) {
        const bool lifted = st.levelJump > 0 && p.x > st.profileStartX;
        const double ty = lifted ? y + st.levelJump / ctx.view.drawingFactorY : y;
        top = std::max(top, ty);
        text(ctx, p.name, p.x, ty, kNodeStyle, output::kJustifyCentre);
      }
      // Kept without the jump and even when no name was drawn, so the next point compares unlifted
      // heights.
      t.prevRaisedNameY = y;
    }
  }

  if (IsSet(o, opt::kCoordinateTexts) && (p.namePrefix != "." || p.name.find('x') != std::string::npos)) {
    double y = ctx.ElevationToY(p.designTerrain) + 2.5;
    // The name stands just above the node here, so the coordinates start one text height and one
    // unit higher.
    if (IsSet(o, opt::kNodeNames) && !IsSet(o, opt::kNamesInLeader) && p.namePrefix != "^")
      y = ctx.ElevationToY(p.designTerrain) + 3.5 + h13;
    // X and Y are written at the point only if their own table rows, 24 and 25, are hidden.
    if (!shown(ctx, 24))
      text(ctx, "X=" + FloatToFixedText(cx, Decimals(coordDecimals)), p.x - 0.5, y, kValueStyle, output::kJustifyLeft,
           90);
    if (!shown(ctx, 25))
      text(ctx, "Y=" + FloatToFixedText(cy, Decimals(coordDecimals)), p.x + 0.5 + h2, y, kValueStyle,
           output::kJustifyLeft, 90);
  }

  // Rounding needs both options. One decimal count, taken from the first coordinate, is returned
  // for the pair.
  const bool round = IsSet(o, opt::kRoundDistances) && IsSet(o, opt::kRoundCoordinates);
  const int step = static_cast<int>(database::Round(OptionValue(o, 15)));
  const auto rx = RoundedForDrawing(ctx, round, step, false, cx);
  const auto ry = RoundedForDrawing(ctx, round, step, false, cy);
  return {rx.value, ry.value, rx.decimals};
}

double DrawnRangeEndX(const ProfileContext& ctx) {
  return ctx.state.profileStartX + (ctx.state.endChainage - ctx.state.startChainage) / ctx.view.drawingFactorX;
}

// A point hidden from the table still gets its line at either end of the drawn range or when it
// received a description. The line rises from the profile's Y origin to the node foundation, the
// terrain or the pipe, in that order of preference.
void DrawReferenceLine(const ProfileContext& ctx, const PipelinePoint& p, bool gotDescription) {
  const double endX = DrawnRangeEndX(ctx);
  const bool atStart = p.x == ctx.state.profileStartX;
  // The end comes from a division, so it is compared with a tolerance, while the start is matched
  // exactly.
  const bool atEnd = std::fabs(p.x - endX) < 0.001;
  if (p.tableHidden() && !atStart && !atEnd && !gotDescription) return;
  double y = 0;
  if (!p.status.empty() || p.nodeType == "WYLOT" || p.nodeType == "WLOT") {
    y = ctx.ElevationToY(p.nodeFoundation);
  } else if (atStart || atEnd) {
    y = ctx.ElevationToY(p.designTerrain);
  } else {
    y = (ctx.ElevationToY(p.inLevel) + ctx.ElevationToY(p.outLevel)) / 2;
  }
  ctx.SetLayer(kLeaderLayer);
  std::array<output::PolyVertex, 2> v{};
  output::SetPolyVertex(v[0], p.x, ctx.view.profileYOrigin, 0);
  output::SetPolyVertex(v[1], p.x, y, 0);
  ctx.view.EmitPolyline(ctx.target, ctx.drawingIndex, ctx.profileIndex, 0, 0, v, 0, 0.0);
}

// Has to run after the point's schema and names are drawn; earlier, each point would be compared
// with itself. prevMarkerResult and prevRaisedNameY are not set here, because the drawing
// functions update them themselves.
void EndPointLabels(PointLabelTrackers& t, const PipelinePoint& p) {
  t.prevName = p.name;
  t.prevPrefix = p.namePrefix;
  t.prevX = p.x;
  t.prevMarkerY = t.markerY;
}

}  // namespace generators
