// Plan pipe runs: the launch shaft, the pipe axis and the run's texts (slope,
// length, size, profile marking); and the level labels of terrain points.

#include <cmath>
#include <numbers>

#include "computation/option_bits.h"
#include "computation/profile_levels.h"
#include "database/number_text.h"
#include "database/work_cursors.h"
#include "generators/plan_drawing.h"
#include "generators/plan_fields.h"
#include "generators/plan_rules.h"
#include "output/drawing_rounding.h"
#include "platform/text/codepage.h"

namespace generators {

namespace optionBits = computation::option;
using namespace fields;

namespace {

constexpr std::int32_t kRunLayer = 8;
constexpr std::int32_t kShaftLayer = 14;
constexpr std::int32_t kSlopeLayer = 16;
constexpr std::int32_t kTerrainLayer = 19;
constexpr std::int32_t kMarkingLayer = 26;
constexpr std::int32_t kSizeLayer = 27;
constexpr int kSlopeStyle = 32;
constexpr int kDiameterStyle = 33;
constexpr int kMaterialStyle = 34;
constexpr int kLengthStyle = 35;
constexpr int kTerrainStyle = 36;
constexpr int kMarkingStyle = 37;
// Outer sizes and slopes of neighbouring runs count as equal within this tolerance, since exact
// comparison of computed doubles could break a run of equal values.
constexpr double kSameValue = 1e-9;

bool same(double a, double b) { return std::abs(a - b) < kSameValue; }

}  // namespace

// The angle l is in radians, unlike the degrees used elsewhere in the plan. The sign stands on p,
// with s as its height: a slanted stroke, one ring to its upper left and two to its lower right.
// With radius 0.2 s the rings reach from 0 to 1.2 s along the text.
void PlanDrawing::DrawPerMilleSign(output::DrawTarget target, std::int32_t project, std::int32_t ordinal,
                                   double l, double s, PlanPoint p) {
  const PlanPoint u{std::cos(l), std::sin(l)};
  const PlanPoint n{std::cos(l + std::numbers::pi / 2), std::sin(l + std::numbers::pi / 2)};
  drawLine(target, project, ordinal, p, p + 0.7 * s * u + s * n, 0.0, 0);
  for (PlanPoint c : {p + 0.2 * s * u + 0.8 * s * n, p + 0.5 * s * u + 0.2 * s * n, p + s * u + 0.2 * s * n})
    view_.EmitCircle(target, project, ordinal, c.x, c.y, 0.0, 0.2 * s, 0);
}

// Works on the node record under the cursor, which describes the run's end, while the start comes
// from N50 and N51. The shaft and the axis are drawn first; the texts follow in two groups, slope
// with length and size with marking. A group that leaves out its slope or size may clear that text
// in in.current, so the record passed in can change.
void PlanDrawing::DrawPlanPipeRun(output::DrawTarget target, std::int32_t project, std::int32_t ordinal,
                                  const PipeRunInput& in) {
  db::Dataset& node = cur_.nodes;
  const std::string type = text(node, "N83");
  const std::string kind = text(node, "N84");
  const PlanPoint s = file_ ? PlanPoint{num(node, "N50") / f_, num(node, "N51") / f_}
                            : PlanPoint{num(node, "N50"), num(node, "N51")};
  const PlanPoint e = position(node);
  const double outer = num(node, "N103");
  // For these two inlet kinds the size given by the caller is replaced by 1.5 times the pipe's
  // outer size. It matters only for where the axis stops.
  const double endSize = real(type == "WPUST" && (kind == "ACO" || kind == "KORYTO") ? 1.5 * outer : in.endSize);
  const double az = num(node, "N14");
  const PlanPoint u = Direction(az);

  if (in.previousKind == "STARTOWA") {
    view_.SetDrawingLayer(target, kShaftLayer);
    const auto [a, b] = PlanShaftSize(integer(node, "M7"), outer);
    // Equal sides, such as 3.2 by 3.2, mean a round shaft; unequal ones a rectangle turned to the
    // pipe's azimuth. Both are centred on the run's start.
    if (a - b < 0.001) {
      view_.EmitCircle(target, project, ordinal, s.x, s.y, 0.0, 0.5 * a, 10);
      if (view_.detailLevel >= 2) view_.EmitCircle(target, project, ordinal, s.x, s.y, 0.0, 0.6 * a, 10);
    } else {
      drawNodeRectangle(target, project, ordinal, az, s, a, b);
    }
  }

  // The axis; a script puts each project's routes on a layer of its own.
  view_.SetDrawingLayer(target, output::isScr(out_.settings) ? -kRunLayer : kRunLayer);
  PlanPoint from = s, to = e;
  // At these two detail levels the axis stops at the node walls, half a node size short at each
  // end. The untrimmed s and e are kept, because the texts below are centred between the node
  // centres.
  if (view_.detailLevel == 2 || view_.detailLevel == 3) {
    from = s + (real(in.startSize) / 2) * u;
    to = e - (endSize / 2) * u;
  }
  view_.EmitPipeLine(target, project, ordinal, from.x, from.y, to.x, to.y, -outer, in.colour, num(node, "N20"),
                     num(node, "N22"));

  const std::string rc3 = text(node, "N29"), rc4 = text(node, "N30");
  // A "-" in N30 drops slope and length, a "-" in N29 drops size and marking. With both set
  // nothing is left to write, and the neighbour texts in in.current stay untouched.
  if (!option(optionBits::CBoxPZ4) || (rc3 == "-" && rc4 == "-")) return;

  // Text direction and the upper side (left of the reading direction).
  const int mode = textMode();
  // A run that bends less than 45 degrees from the common azimuth takes the common decision, so
  // its texts don't change sides. In mode 0, pipes at 88 and 92 degrees would otherwise read in
  // opposite directions.
  const bool flip = std::abs(az - in.runAzimuth) >= 45 ? TextNeedsFlip(az, mode) : in.runFlip;
  // Texts stand at whole degrees: a flipped azimuth of 200.3 gives 20. The directions t and up
  // come from the rounded angle, so that offsets and text agree.
  const double theta = static_cast<double>(database::Round(flip ? az - 180 : az));
  const PlanPoint t = Direction(theta);
  const PlanPoint up = Direction(theta + 90);

  const bool material = option(optionBits::RGWymiar);
  const int sizeStyle = material ? kMaterialStyle : kDiameterStyle;
  const double h32 = styleHeight(kSlopeStyle), h35 = styleHeight(kLengthStyle), h37 = styleHeight(kMarkingStyle);
  const double hS = styleHeight(sizeStyle);
  const double r = real(outer / 2);
  const bool slopeAbove = option(optionBits::RGOdc);  // "spadek, L= /"
  // Position of a text of height h on the slope's or the size's side.
  const std::string profileOuter = text(cur_.profiles, "N35");
  // A number in N29 shifts the texts along the reading direction, and one in N30 moves them away
  // from the pipe. When the profile has its own N35, half of that value takes the place of the N30
  // distance.
  const double along = numberIn(rc3) * f_;
  const double away = profileOuter.empty() ? numberIn(rc4) * f_ : numberIn(profileOuter) / 2;
  auto onSide = [&](bool upperSide, double h, PlanPoint base) {
    // The base point is the foot of the text, so the two sides need different distances. Above,
    // the foot stays 0.3 heights off the pipe wall; below, 1.2 heights leave 0.2 clear over the
    // top of the text. For height 2.5 that is 0.75 and 3.
    const double d = paper((upperSide ? 0.3 : 1.2) * h) + r + away;
    return base + along * t + (upperSide ? d : -d) * up;
  };
  auto widthOf = [&](const std::string& s2, int style) {
    // An estimate in paper units, not a measured width: ten characters of height 2.5 and width
    // factor 1 count as 20.
    return 0.8 * static_cast<double>(text::win1250Length(s2)) * styleHeight(style) * styleWidth(style);
  };

  const double odl = num(node, "N12");
  // Brought to paper units to be comparable with widthOf: 50 m at f 0.5 is 100 units.
  const double paperLength = odl / f_;
  const PlanPoint mid = 0.5 * (s + e);
  const bool perMille = option(optionBits::CB101);
  const bool fullShort = option(optionBits::RGShortLFull);
  // On a route of at most two nodes this option leaves out slope and size, even when there is
  // room. Length and marking can still be written.
  const bool singleRunOnly = option(optionBits::CBPrzylacze) && in.nodeCount <= 2;

  // Slope and length.
  const double slope = option(optionBits::CmBoxSp) && empty(node, "N64") ? num(node, "N57") : num(node, "N21");
  const std::string slopeText = "i=" + PlanSlopeText(slope, perMille, option(optionBits::CB108)) + (perMille ? "" : "%");
  std::string lengthValue;
  if (option(optionBits::CB104)) {
    // The length is the difference of the two rounded distances, not the rounded length, so that
    // it agrees with rounded marks at both ends. If marks round to whole metres, a run from 10.4
    // to 20.6 is written as 11, although it measures 10.2.
    const int step = static_cast<int>(database::Round(out_.config.optionValues[11]));
    const double factor = settings_.profileDrawingFactorX;
    auto rounded = [&](double v) -> output::DrawingRounding::Rounded {
      if (view_.rounding != nullptr) return view_.rounding->roundForDrawing(true, step, false, factor, v);
      const output::RoundedValue r = output::RoundForDrawing(true, step, false, factor, v, 0);
      return {static_cast<double>(r.value), r.decimals};
    };
    const double mb = num(node, "N8");
    const auto end = rounded(mb);
    const auto start = rounded(mb - odl);
    lengthValue = database::FloatToFixedText(end.value - start.value, database::Decimals(start.decimals));
  } else {
    lengthValue = level(odl);
  }
  const std::string lengthText = option(optionBits::CBL) ? "-" + lengthValue + "-" : "L=" + lengthValue + "m";

  if (rc4 != "-") {
    // The previous run is compared by its stored text, the next one by value. Both must match, so
    // the first and the last run of an equal stretch still show the slope. Without a previous or
    // current record nothing counts as equal.
    const bool sameSlope = in.previous != nullptr && in.current != nullptr && in.current->slope == in.previous->slope &&
                           same(num(node, "N21"), in.nextSlope);
    const bool continues = sameSlope && !option(optionBits::RGShortSp);
    // The 5 is the least gap, in paper units, between the slope and the length text.
    const bool fits = widthOf(slopeText, kSlopeStyle) + 5 + widthOf(lengthText, kLengthStyle) <= paperLength;
    view_.SetDrawingLayer(target, kSlopeLayer);
    if (h32 > 0 && (fits || fullShort) && !singleRunOnly && !continues) {
      double gap = paper(0.5 * h32);
      const PlanPoint slopeBase = onSide(slopeAbove, h32, mid);
      if (perMille) {
        const double size = paper(h32);
        DrawPerMilleSign(target, project, ordinal, theta * std::numbers::pi / 180, size, slopeBase - 2 * size * t);
        // The sign starts two sizes before the middle, so the slope text is anchored a little
        // further back, at 2.2 sizes, to leave room for it.
        gap = 2.2 * size;
      }
      drawText(target, project, ordinal, slopeText, slopeBase - gap * t, theta, true, kSlopeStyle);
      drawText(target, project, ordinal, lengthText, onSide(slopeAbove, h35, mid), theta, false, kLengthStyle);
    } else {
      // With the slope left out, the length is centred alone by starting half its estimated width
      // before the middle.
      const PlanPoint start = mid - paper(widthOf(lengthText, kLengthStyle) / 2) * t;
      drawText(target, project, ordinal, lengthText, onSide(slopeAbove, h35, start), theta, false, kLengthStyle);
      // The slope was not written here, so its stored text is cleared. A later run that gets this
      // record as its previous one then finds no match and can write its slope.
      if (in.nodeCount > 2 && in.current != nullptr && !sameSlope) in.current->slope.clear();
    }
  }

  if (rc3 == "-") return;
  const std::string sizeText =
      material ? text(node, "N89")
               : PlanPipeSizeText(text(node, "N69"), database::ProfileOrProjectText(cur_.profiles, cur_.projects, 34, 34));
  std::string marking;
  const int i = in.ordinal, count = in.nodeCount;
  // Marks the first run, the last one and, on longer routes, one in the middle: with 8 nodes these
  // are ordinals 2, 5 and 8, with 5 nodes only 2 and 5.
  if (option(optionBits::CBOznProf) && (i == 2 || (count > 2 && i == count) || (count > 5 && i == count / 2 + 1)))
    marking = text(cur_.profiles, "N9");

  // The same test as for the slope: stored text against the previous run, value against the next.
  const bool sameSize = in.previous != nullptr && in.current != nullptr &&
                        in.current->pipeSize == in.previous->pipeSize && same(outer, in.nextSize);
  const bool sizeContinues = sameSize && !option(optionBits::RGShortDn);
  const double wSize = widthOf(sizeText, sizeStyle), wMark = widthOf(marking, kMarkingStyle);
  const bool sizeShown = (wSize + 5 <= paperLength || option(optionBits::RGShortLSize) || fullShort) && !singleRunOnly &&
                         !sizeContinues;
  // As with the slope, a size that was not written must not pass as shown for the next run. A size
  // equal on both sides is kept, since it continues.
  if (!sizeShown && (count > 2 || option(optionBits::CBPrzylacze)) && in.current != nullptr && !sameSize)
    in.current->pipeSize.clear();

  // Size and marking take the side that slope and length leave free.
  const bool sizeAbove = !slopeAbove;
  const bool drawSize = sizeShown && !sizeText.empty();
  // Both texts share a line when each has 5 units to spare. With widths 20 and 12, which need 42,
  // the size runs from 5 to 25 after the middle and the marking from 15 to 3 before it.
  if (drawSize && !marking.empty() && wSize + 5 + wMark + 5 <= paperLength) {
    view_.SetDrawingLayer(target, kSizeLayer);
    drawText(target, project, ordinal, sizeText, onSide(sizeAbove, hS, mid + paper(wSize / 4) * t), theta, false,
             sizeStyle);
    view_.SetDrawingLayer(target, kMarkingLayer);
    drawText(target, project, ordinal, marking, onSide(sizeAbove, h37, mid - paper(1.25 * wMark) * t), theta, false,
             kMarkingStyle);
    return;
  }
  if (drawSize) {
    view_.SetDrawingLayer(target, kSizeLayer);
    drawText(target, project, ordinal, sizeText, onSide(sizeAbove, hS, mid - paper(wSize / 2) * t), theta, false,
             sizeStyle);
  }
  if (!marking.empty()) {
    // Below a size text on a line of its own, else where the size would stand.
    PlanPoint at = onSide(sizeAbove, h37, mid - paper(wMark / 2) * t);
    // The step leads away from the pipe on either side, so the marking never moves back towards
    // the axis.
    if (drawSize) at = at + (sizeAbove ? 1.0 : -1.0) * paper(1.5 * hS) * up;
    view_.SetDrawingLayer(target, kMarkingLayer);
    drawText(target, project, ordinal, marking, at, theta, false, kMarkingStyle);
  }
}

// Reads the route record under the cursor. Without the terrain option a small cross marks the
// point and no level is written.
void PlanDrawing::DrawPlanElevationLabel(output::DrawTarget target, std::int32_t project, std::int32_t ordinal) {
  db::Dataset& point = cur_.routeRecords;
  const PlanPoint p = position(point);
  if (!option(optionBits::CBoxTeren)) {
    drawLine(target, project, ordinal, p + PlanPoint{0.1, 0.1}, p - PlanPoint{0.1, 0.1}, 0.0, -7);
    drawLine(target, project, ordinal, p + PlanPoint{0.1, -0.1}, p + PlanPoint{-0.1, 0.1}, 0.0, -7);
    return;
  }
  view_.SetDrawingLayer(target, kTerrainLayer);
  // An empty angle field means 60 degrees; an entered 0 is kept as 0.
  const double a = empty(point, "N61") ? 60.0 : num(point, "N61");
  const PlanPoint u = Direction(a);
  const int mode = textMode();
  // Tells whether the leader points against the reading direction of the chosen text angle. The
  // bar and the text then run back from the anchor, away from the point.
  const bool flipped = (u.x < 0 && mode == 0) || (u.y < 0 && mode == 1) || (u.x >= 0 && mode == 2) ||
                       (u.y >= 0 && mode == 3);
  // Reading direction and its downward normal for 0, 90, 180 and 270 degrees, indexed by mode,
  // which therefore has to be 0 to 3. Written out, they are free of the rounding that cosines
  // would bring.
  static constexpr PlanPoint kReading[4] = {{1, 0}, {0, 1}, {-1, 0}, {0, -1}};
  static constexpr PlanPoint kDown[4] = {{0, -1}, {1, 0}, {0, 1}, {-1, 0}};
  const PlanPoint t = kReading[mode], n = kDown[mode];
  const double h36 = styleHeight(kTerrainStyle);
  double w = empty(point, "N49") ? 3 * h36 : typedLength(num(point, "N49"));
  // The leader is a paper length, so the preview needs it in metres: 3 heights of 2.5 are 7.5 in a
  // file and 3.75 in the preview at f 0.5.
  if (!file_) w *= f_;
  const bool prefixes = option(optionBits::CBoxOpisTeren);
  const std::string upper = (prefixes ? "Rt=" : "") + level(num(point, "N18"));
  const std::string lower = (prefixes ? "Rti=" : "") + level(num(point, "N17"));
  double bar = paper(static_cast<double>(text::win1250Length(lower)) * h36 * styleWidth(kTerrainStyle));
  if (flipped) bar = -bar;
  const PlanPoint anchor = p + w * u;
  drawOpen(target, project, ordinal, {p, anchor, anchor + bar * t});
  // Subtracting the downward normal lifts the text 0.2 heights off the bar in every text angle.
  drawText(target, project, ordinal, upper, anchor - paper(0.2 * h36) * n, 90 * mode, flipped, kTerrainStyle);
}

}  // namespace generators
