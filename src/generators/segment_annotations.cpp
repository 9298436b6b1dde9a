// The segments between the route points: pipe bodies, jackets, protective
// zones and depth lines on the profile, and in the table the slope runs,
// description runs, angles and segment lengths.

#include <cmath>
#include <numbers>
#include <string>

#include "database/number_text.h"
#include "generators/profile_routines.h"
#include "generators/segment_runs.h"
#include "generators/profile_options.h"
#include "generators/ground_helpers.h"
#include "generators/pipe_side_view.h"
#include "platform/text/codepage.h"

namespace generators {

namespace {

using database::Decimals;
using database::FloatToFixedText;

// Pipes and jackets are drawn with layer 8 selected, zone and depth lines with 14, angles and
// lengths with 16; 15 is selected for the runs that close the table.
constexpr std::int32_t kSegmentLayer = 8;
constexpr std::int32_t kAxisLayer = 14;
constexpr std::int32_t kTableLinesLayer = 15;
constexpr std::int32_t kTableValuesLayer = 16;

bool isChamberType(const std::string& t) {
  return t == "STUDNIA" || t == "STUDZIENKA" || t == "KOMORA" || t == "ZBIORNIK" || t == "OSADNIK" || t == "WPUST";
}
// At these points the pipe runs to the point itself, with no half size taken off. STUDNIA is also
// a chamber type, so the half-size functions test this list before they use a node size.
bool isSizelessType(const std::string& t, const std::string& kind) {
  return t == "KOLUMNA" || t == "BUDYNEK" || t == "WYLOT" || t == "WLOT" || t == "SLUPEK" || t == "PODPORA" ||
         t == "ZNACZNIK" || (t == "STUDNIA" && kind == "WODOMIERZOWA");
}
bool isValveKind(const std::string& k) {
  return k == "ZASUW" || k == "POMP" || k == "C.O." || k == "POMIAROWA" || k == "WODOMIERZOWA";
}

// What the walk reads of one route point.
struct SegmentPoint {
  // A record describes the segment that ends at its point: m is the chainage of that end and d the
  // segment's length, so m - d is the chainage of its start.
  double m = 0, d = 0, computedLength = 0;
  std::int32_t pz = 0, odc = 0;
  double designTerrain = 0;
  std::string type, kind, catalogueKind, status, index, sizeLetter;
  double nodeSize = 0, nodeOuterSize = 0, nodeOffset = 0;
  double pipeSize = 0, pipeOuter = 0, pipeWall = 0, jacket = 0;
  double startDrop = 0;
  std::string dropText;
  double startLevel = 0, endLevel = 0, designSlope = 0, roundedSlope = 0;
  std::string enteredSlope;
  double kt = 0;
  std::string text2, ozn2, opis2;
};

// Reads the current record without moving the cursor. The index, drop text and size letter are put
// in upper case here, so the later tests for U, Z, W and B need no case handling.
SegmentPoint readPoint(db::Dataset& r) {
  auto num = [&r](std::string_view f) { return r.field(f).asFloat(); };
  auto str = [&r](std::string_view f) { return r.field(f).asString(); };
  SegmentPoint p;
  p.m = num("N8");
  p.d = num("N12");
  p.computedLength = num("N47");
  p.pz = static_cast<std::int32_t>(r.field("N6").asInteger());
  p.odc = static_cast<std::int32_t>(r.field("N7").asInteger());
  p.designTerrain = num("N18");
  p.type = str("N83");
  p.kind = str("N84");
  p.catalogueKind = str("N33");
  p.status = str("N31");
  p.index = text::upperWin1250(str("N138"));
  p.sizeLetter = database::UpperFirstLetter(str("N34"));
  p.nodeSize = num("N85");
  p.nodeOuterSize = num("N86");
  p.nodeOffset = num("N76");
  p.pipeSize = num("N103");
  p.pipeOuter = num("N96");
  p.pipeWall = num("N97");
  p.jacket = num("N98");
  p.startDrop = num("N19");
  p.dropText = text::upperWin1250(str("N62"));
  p.startLevel = num("N20");
  p.endLevel = num("N22");
  p.designSlope = num("N21");
  p.roundedSlope = num("N57");
  p.enteredSlope = str("N64");
  p.kt = num("N13");
  p.text2 = str("N89");
  p.ozn2 = str("N91");
  p.opis2 = str("N93");
  return p;
}

// Both values belong to the same point but can differ, because the incoming segment may stop at
// the outer wall while the outgoing one starts from the inner size.
struct HalfSizes {
  double end = 0;        // he: at the segment's end wall
  double nextStart = 0;  // hs of the segment that starts here
};

// True where pressure flow makes the segments meet at the node's centre instead of its walls. Size
// letter B is exempt and keeps its half sizes.
bool pressureZeroes(const SegmentPoint& p, bool pressureFlow) {
  return pressureFlow && (isChamberType(p.type) || isValveKind(p.kind) || p.catalogueKind.empty()) &&
         p.sizeLetter != "B";
}

// Half size at the route's first point, where no segment ends. A branch that starts at a chamber
// begins at the outer wall: an outer size of 1.5 gives 0.75.
double firstHalfSize(const SegmentPoint& p, bool branch, bool pressureFlow) {
  if (pressureZeroes(p, pressureFlow) || isSizelessType(p.type, p.kind)) return 0;
  if (isChamberType(p.type) && branch) return p.nodeOuterSize / 2;
  return p.nodeSize / 2;
}

// Example: with a status set, U in the index, nodeSize 1.2 and nodeOuterSize 1.5, the incoming
// segment stops 0.75 before the point and the next starts 0.6 after it.
HalfSizes halfSizesAt(const SegmentPoint& p, bool pressureFlow) {
  HalfSizes h;
  if (pressureZeroes(p, pressureFlow)) return h;
  const bool u = p.index.find('U') != std::string::npos;
  const bool z = p.index.find('Z') != std::string::npos;
  if (isSizelessType(p.type, p.kind)) {
    h.end = 0;
  } else if ((p.type == "WPUST" && (p.kind == "ACO" || p.kind == "KORYTO")) || (!p.status.empty() && u) || z) {
    h.end = p.nodeOuterSize / 2;
  } else {
    h.end = p.nodeSize / 2;
  }
  h.nextStart = (!p.status.empty() && u) || z ? p.nodeSize / 2 : h.end;
  return h;
}

// Angles below one degree get one more decimal, so that small bends stay readable: with a0 = 1,
// 0.46 gets two decimals and 12.34 gets one.
std::string angleText(double angle, int a0) {
  const int decimals = std::fabs(angle) < 1 ? a0 + 1 : a0;
  return FloatToFixedText(angle, Decimals(decimals)) + "°";
}

double degrees(double radians) { return radians * 180.0 / std::numbers::pi; }

}  // namespace

// Walks the route with one point of look-back: prev gives the start of the segment that the
// current record ends. Pipes, angles and lengths are drawn per segment; slope and description runs
// stay open across segments until their value changes, and the last two are drawn after the loop.
// The walk moves the TrasaPom cursor and updates comparisonLevel and levelJump in the drawing
// state.
void DrawSegmentAnnotations(const ProfileContext& ctx) {
  ProfileDrawingState& st = ctx.state;
  output::DrawingView& view = ctx.view;
  const output::DrawingOptions& o = ctx.options;
  database::TDP& dp = ctx.cursors;
  db::Dataset& route = dp.TrasaPom;
  if (!route.isOpen()) return;
  const int dir = st.profileDirection < 0 ? -1 : 1;
  const double fX = view.drawingFactorX;
  const double fY = view.drawingFactorY;
  auto rowY = [&](int n) { return static_cast<double>(o.tableRows[static_cast<std::size_t>(n)].y); };
  auto shown = [&](int n) { return o.tableRows[static_cast<std::size_t>(n)].shown == 1; };
  const auto& styles = ctx.config().textStyleTable;

  // Set-up.
  st.comparisonLevel = st.initialComparisonLevel;
  // Starting from the initial level means that a first segment on that level gives no jump.
  std::int32_t prevLevel = st.comparisonLevel;
  const int a0 = IsSet(o, opt::kRoundAngles) ? 0 : 1;
  const double zmin = database::ParseFloatText(dp.ProfilePom.field("N29").asString());
  const double zmax = database::ParseFloatText(dp.ProfilePom.field("N30").asString());
  const std::string zoneText = dp.ProfilePom.field("N22").asString();
  // A value entered for the profile wins over the project's, even a zero, which turns the zone
  // lines off for this profile.
  const double zoneMm =
      !zoneText.empty() ? dp.ProfilePom.field("N22").asFloat() : dp.ProjektyPom.field("N22").asFloat();
  // Millimetres become metres and then sheet units: 300 with a drawingFactorY of 0.1 gives 3.
  const double zone = zoneMm / 1000 / fY;
  const bool branch = dp.ProfilePom.field("N2").asInteger() > 0;
  const bool pressureFlow = dp.ProjektyPom.field("N7").asInteger() > 0;
  const std::int32_t wersja = static_cast<std::int32_t>(dp.ProjektyPom.field("N4").asInteger());
  const bool computedSlopeShown = IsSet(o, opt::kComputedSlope);
  const std::int32_t pointCount = route.recordCount();

  // The sign of v picks the line from which descriptions are placed: row 0 when positive, the
  // frame base when negative, otherwise 10 below their middle. With the frame base at 100 and row
  // 0 at 200, v = 0 gives 140.
  const double v = OptionValue(o, 21);
  const double frameBase = st.sheetBottomY + OptionDistance(o, 1) - 2 * OptionDistance(o, 2);
  double base = 0, baseOffset = 0;
  if (v > 0) {
    base = rowY(0);
    baseOffset = -10;
  } else if (v < 0) {
    base = frameBase;
    baseOffset = 10;
  } else {
    base = (frameBase + rowY(0)) / 2 - 10;
    baseOffset = 1.0;
  }
  double baseElevation = view.YToElevation(base + 10 * v);
  const double h24 = styles[24].height;
  const double w24 = styles[24].widthFactor;
  const double h6 = styles[6].height;

  // The run ends at the first drawn point's X: the start of the profile, or
  // its far end when it is drawn against the chainage.
  const double startX = dir > 0 ? st.profileStartX : ctx.ChainageToX(st.startChainage);

  // The first record only supplies the start of the first segment. If it is the only one, the loop
  // does not run and the closing calls get zero lengths.
  route.first();
  if (route.eof()) return;
  SegmentPoint prev = readPoint(route);
  double hs = firstHalfSize(prev, branch, pressureFlow);
  double he = 0;
  route.next();
  // xp and xe are the sheet ends of the current segment; xr and xd are where the open slope run
  // and description run began, with ls and ld as their lengths so far.
  double xe = startX, xp = startX, xr = startX, xd = startX;
  double ls = 0, ld = 0, slopePrev = 0;
  std::string t1Prev, t2Prev;
  int k = 1;

  for (; !route.eof(); route.next()) {
    const SegmentPoint e = readPoint(route);
    if (st.rangeEndSet && e.pz > st.endPointPZ) break;
    // Level of the segment's start.
    if (st.hasLevelChanges) {
      // The level at the segment's start serves the whole segment. Going from 100 to 103 sets
      // levelJump to 3, and a next segment at 103 sets it back to 0. This precedes the range test,
      // so prevLevel also follows skipped segments.
      st.comparisonLevel = ComparisonLevelAt(ctx, e.m - e.d);
      st.levelJump = st.comparisonLevel != prevLevel ? st.comparisonLevel - prevLevel : 0;
      prevLevel = st.comparisonLevel;
    } else {
      st.levelJump = 0;
    }
    baseElevation = view.YToElevation(base + 10 * v);
    const HalfSizes hz = halfSizesAt(e, pressureFlow);
    he = hz.end;
    // An entered slope takes precedence over the computed one. The value not chosen is kept in
    // other for the check label.
    const bool computed = computedSlopeShown && e.enteredSlope.empty();
    const double slope = computed ? e.roundedSlope : e.designSlope;
    const double other = computed ? e.designSlope : e.roundedSlope;

    std::string t1, t2;
    // Bit 1 of wersja replaces text2 with the ozn2/opis2 pair, bit 2 puts opis2 first, and bit 4
    // adds the second text. So 5 gives ozn2 then opis2, 7 the reverse, and 1 ozn2 alone.
    if ((wersja & 1) != 0) {
      t1 = (wersja & 2) != 0 ? e.opis2 : e.ozn2;
      if ((wersja & 4) != 0) t2 = (wersja & 2) != 0 ? e.ozn2 : e.opis2;
    } else {
      t1 = e.text2;
    }

    const bool skipped = (st.rangeStartSet && e.odc < st.startPointPZ) || (st.rangeEndSet && e.pz > st.endPointPZ);
    if (!skipped) {
      // Levels are moved along the slope from the node's centre to its wall: 100 with hs 0.5 and
      // slope 0.02 becomes 100.01. A node with an offset keeps its level as read.
      const double startLevel = prev.nodeOffset > 0 ? e.startLevel : e.startLevel + hs * slope;
      const double endLevel = e.nodeOffset > 0 ? e.endLevel : e.endLevel - he * slope;
      const double ys = ctx.ElevationToY(startLevel);
      const double ye = ctx.ElevationToY(endLevel);
      xe = ctx.ChainageToX(e.m);
      const double xs = ctx.ChainageToX(e.m - e.d + hs);
      const bool dropFirst = e.startDrop > 0 && e.dropText.find('W') != std::string::npos;
      // With such a drop the pipe body begins 0.25 of chainage before the wall; the jacket and the
      // zone lines still begin at xs.
      const double xPipe = dropFirst ? ctx.ChainageToX(e.m - e.d + hs - 0.25) : xs;
      const double len = e.d - hs - he;
      // Both half sizes come off the length: 30 less 0.5 and 0.6 leaves 28.9, which at fX 0.5 puts
      // the end wall 57.8 units from xs, on the side that dir gives.
      const double xWall = xs + len * dir / fX;

      // Check label where the slope shown differs from the other one.
      const double precision = ctx.shell.levelPrecisionFactor;
      // Slopes are compared after scaling and rounding, so differences too small to show give no
      // label: with a factor of 1000, 0.0101 and 0.0104 both become 10. A file gets the label only
      // with the option set.
      if ((!ctx.toFile() || IsSet(o, opt::kCheckSlopes)) &&
          database::Round(precision * other) != database::Round(precision * slope))
        DrawSlopeRun(ctx, pointCount, xp, xe, e.d, other, true);

      // The first drawn segment opens both runs, as there is no earlier one to compare with.
      if (k == 1) {
        xr = prev.sizeLetter == "B" ? xs : startX;
        xd = startX;
        ls = e.computedLength;
        ld = e.d;
      } else {
        const bool sameSlope = std::fabs(slope - slopePrev) <= 1e-7;
        const bool chamberEnds = IsSet(o, opt::kSlopesBetweenPoints) && isChamberType(prev.type);
        // An unchanged slope lengthens the open run, so 20 and 15 become one run of 35. A B point
        // ends the run even then, as does a chamber when slopes between points are wanted.
        if (sameSlope && prev.sizeLetter != "B" && !chamberEnds) {
          ls += e.computedLength;
        } else {
          const bool b = prev.sizeLetter == "B";
          DrawSlopeRun(ctx, pointCount, xr, b ? xp - dir * hs / fX : xp, ls, slopePrev, false);
          // At a B point the old run stops at one wall and the new one starts at the other,
          // leaving the node's width free.
          xr = b ? xp + dir * hs / fX : xp;
          ls = e.computedLength;
        }
        // Only the first text decides whether the run goes on; the second is written as it stood
        // on the run's last segment.
        if (t1 == t1Prev) {
          ld += e.d;
        } else {
          DrawSegmentDescription(ctx, pointCount, xd, xp, ld, t1Prev, t2Prev, baseElevation, baseOffset, h24, w24);
          xd = xp;
          ld = e.d;
        }
      }

      ctx.SetLayer(kTableValuesLayer);
      // The text is right-justified at 90 degrees, so it ends just under the y taken from row 16,
      // although the shown flag is row 17's. The next angle does the same with 17 and 18.
      if (shown(17))
        view.EmitText(ctx.target, ctx.drawingIndex, ctx.profileIndex, true, angleText(e.kt, a0), xp - 0.5, rowY(16) - 1,
                      0.0, 0, 90, output::kJustifyRight, 2);
      if (shown(18)) {
        // The vertical bend at the segment's start: slopes 0.02 and then 0.05 give 2.86 - 1.15,
        // about 1.7 degrees. On the route's first segment slopePrev is 0, so the angle is that of
        // the slope itself.
        const double beta = degrees(std::atan(slope)) - degrees(std::atan(slopePrev));
        view.EmitText(ctx.target, ctx.drawingIndex, ctx.profileIndex, true, angleText(beta, a0), xp - 0.5, rowY(17) - 1,
                      0.0, 0, 90, output::kJustifyRight, 2);
      }

      // Segments of 0.8 sheet units or less get no length text, as it would not fit. Row 26 is
      // preferred when both rows are shown.
      if (!IsSet(o, opt::kDimensionChain) && (shown(26) || shown(27)) && e.d / fX > 0.8) {
        const int rowN = shown(26) ? 26 : 27;
        const double y = rowY(rowN) + 1;
        const double x = xe - 0.5 * e.d * dir / fX;
        std::string lt;
        if (IsSet(o, opt::kRoundDistances)) {
          const int step = static_cast<int>(database::Round(OptionValue(o, 11)));
          const auto r1 = RoundedForDrawing(ctx, true, step, false, e.d);
          const auto r2 = RoundedForDrawing(ctx, true, step, false, e.m);
          const auto r3 = RoundedForDrawing(ctx, true, step, false, e.m - e.d);
          // The length is the difference of the rounded chainages, so the row adds up to them.
          // Rounded to whole metres, 10.4 and 20.6 give 21 - 10 = 11, while the length 10.2 alone
          // gives 10; the exact length is then noted in brackets.
          lt = FloatToFixedText(r2.value - r3.value, Decimals(r2.decimals));
          const bool exactNote = IsSet(o, opt::kCheckDistances) || !ctx.toFile();
          if (std::fabs((r2.value - r3.value) - r1.value) >= 0.01 - 1e-9 && exactNote)
            view.EmitText(ctx.target, ctx.drawingIndex, ctx.profileIndex, false,
                          "[" + FloatToFixedText(e.d, Decimals(2)) + "]", x, rowY(rowN) - h6, 0.75 * h6,
                          IsSet(o, opt::kCheckDistances) ? 0 : 8, 0, output::kJustifyCentre, 6);
        } else {
          lt = FloatToFixedText(e.d, Decimals(2));
        }
        const bool ownScale = fX != view.drawingScaleFactor;
        // The %%u code underlines the length where the horizontal factor differs from the
        // drawing's scale factor.
        view.EmitText(ctx.target, ctx.drawingIndex, ctx.profileIndex, ownScale, ownScale ? "%%u" + lt : lt, x, y, 0.0,
                      0, 0, output::kJustifyCentre, 6);
      }

      // The pipe between the node walls, at its axis.
      const double lift = (0.5 - st.invertFactor) * e.pipeSize;
      // The levels lie at the pipe's bottom when invertFactor is 0, at its axis at 0.5 and at its
      // top at 1. A size of 0.2 with factor 0 raises them by 0.1 to the axis.
      const double axisStart = startLevel + lift;
      const double axisEnd = endLevel + lift;
      if (e.pipeSize > 0) {
        ctx.SetLayer(kSegmentLayer);
        DrawPipePiece(ctx, 0, xPipe, ctx.ElevationToY(axisStart), xWall, ctx.ElevationToY(axisEnd),
                      ctx.ElevationToY(axisEnd - 0.08 * slope), e.pipeSize, e.pipeWall, 1);
      }
      // A jacket no wider than the pipe is not drawn. ys and ye are already sheet positions, so
      // lift is divided by fY; the jacket then shares the pipe's axis.
      if (e.jacket > e.pipeOuter) {
        ctx.SetLayer(kSegmentLayer);
        const double yEnd = ye + lift / fY;
        DrawPipePiece(ctx, -1, xs, ys + lift / fY, xWall, yEnd, yEnd, e.jacket, 0, 2);
      }
      if (zone > 0) {
        ctx.SetLayer(kAxisLayer);
        const double up = (1 - st.invertFactor) * e.pipeSize / fY + zone;
        const double down = st.invertFactor * e.pipeSize / fY + zone;
        ctx.Line(xs, ys + up, xWall, ye + up, 0.0, -1);
        ctx.Line(xs, ys - down, xWall, ye - down, 0.0, -1);
      }
      // A depth line follows the design terrain, lowered by the depth: terrain 101.5 and zmin 1.2
      // give 100.3. Zero means no line, and zmax equal to zmin is not drawn twice.
      if (zmin != 0) {
        view.SetDrawingLayer(output::kPreviewTarget, kAxisLayer);
        ctx.Line(xs, ctx.ElevationToY(prev.designTerrain - zmin), xWall, ctx.ElevationToY(e.designTerrain - zmin), 0.0,
                 -8);
      }
      if (zmax != 0 && zmax != zmin) {
        view.SetDrawingLayer(output::kPreviewTarget, kAxisLayer);
        ctx.Line(xs, ctx.ElevationToY(prev.designTerrain - zmax), xWall, ctx.ElevationToY(e.designTerrain - zmax), 0.0,
                 -8);
      }
      ++k;
    }

    // Skipped segments are carried over too, so the first drawn one knows its start point and
    // previous slope. xe moves only for drawn segments, which keeps xp at startX until then.
    prev = e;
    hs = hz.nextStart;
    xp = xe;
    slopePrev = slope;
    t1Prev = t1;
    t2Prev = t2;
  }

  ctx.SetLayer(kTableLinesLayer);
  // These runs are still open after the last segment. Leaving the loop at the range end happens
  // before he and the carried values change, so they still describe the last accepted segment; a B
  // point again ends the slope run at its wall.
  const bool lastB = prev.sizeLetter == "B";
  DrawSlopeRun(ctx, pointCount, xr, lastB ? xe - dir * he / fX : xe, ls, slopePrev, false);
  DrawSegmentDescription(ctx, pointCount, xd, xe, ld, t1Prev, t2Prev, baseElevation, baseOffset, h24, w24);
}

}  // namespace generators
