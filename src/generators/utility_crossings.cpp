// What crosses the profiled route, from the vertical-description records
// of the profile (OpisyPom): the cross-section of each utility, road, track,
// fence or symbol file, a cross over removed ones, one elevation callout,
// the description texts with their leader line and the record's values in
// the profile table.

#include <algorithm>
#include <array>
#include <cmath>
#include <initializer_list>
#include <string>
#include <string_view>

#include "database/level_entry.h"
#include "database/number_text.h"
#include "generators/callout_codes.h"
#include "generators/crossing_ground_marks.h"
#include "generators/crossing_placement.h"
#include "generators/cursor_scope.h"
#include "generators/ground_helpers.h"
#include "generators/profile_options.h"
#include "generators/profile_routines.h"
#include "generators/symbol_helpers.h"
#include "platform/text/codepage.h"
#include "platform/text/word_sets.h"

namespace generators {

namespace {

// Records with another N9 are not visited at all, so they get neither a symbol nor table values.
constexpr std::string_view kCrossingFilter =
    "(N9 = 'uzbr') or (N9 = 'teren') or (N9 = 'droga') or (N9 = 'sk') or (N9 = 'ski') or (N9 = 'arm')";

constexpr int kFittingLayer = 6;       // "Armatura"
constexpr int kUndergroundLayer = 9;   // "Uzbr. podziemne"
constexpr int kOvergroundLayer = 10;   // "Uzbr. nadziemne"
constexpr std::int32_t kOverground = 32;
constexpr OptionBit kCalloutDepths = database::option::kCalloutDepths;  // callout values as depths under the design terrain
constexpr int kCalloutKindsRow = 20;           // "Odnośnik z rzędną" per kind bit
constexpr int kCrossingCalloutRow = 6;         // corner of crossing callouts
constexpr double kLoweredBy = 0.05;            // m: removed roads and the like

// The case matters to the callers: capitals put the callout above, small letters below.
bool isSideLetter(const std::string& l) { return l == "L" || l == "l" || l == "P" || l == "p"; }

// One record of OpisyPom with what is derived from it.
struct Crossing {
  // Binds to the dataset's current record, not to a copy. The text() and number() calls made while
  // drawing read whatever the cursor stands on, so the object must not be used after the cursor
  // moves.
  explicit Crossing(db::Dataset& record) : r(record) {}
  db::Dataset& r;
  std::string id, type, kind, status, sizeText;
  double mb = 0, size = 0, outer = 0, axisLevel = 0, bottomLevel = 0;
  bool level1 = false, level2 = false;
  std::int32_t kindBit = 0;
  std::array<std::string, 4> lines;
  // Drawing values.
  double x = 0, axisY = 0, bottomY = 0, groundY = 0, invertY = 0, crownY = 0, wall = 0, hf = 1;
  int layer = kUndergroundLayer;

  std::string text(const char* f) const { return r.field(f).asString(); }
  double number(const char* f) const { return r.field(f).asFloat(); }
};

// Everything of one call: the context, the project's switches and the
// placement of the descriptions drawn so far.
class CrossingsDrawing {
 public:
  // The project's switches are read once here, from the record on which the project cursor stands
  // at that moment.
  CrossingsDrawing(const ProfileContext& ctx, double spacing)
      : ctx_(ctx), dp_(ctx.cursors), placement_(spacing) {
    db::Dataset& project = dp_.ProjektyPom;
    axisLevels_ = project.field("N13").asFloat() > 0;
    pressureFlow_ = project.field("N7").asFloat() > 0;
    heatingNetwork_ = project.field("N8").asInteger() == 2;
    rectangular_ = project.field("N5").asInteger() == 1;
    descriptionBits_ = static_cast<std::int32_t>(project.field("N4").asInteger());
    terrainCount_ = dp_.TerenSpr.recordCount();
  }

  void draw(Crossing& c);

 private:
  void derive(Crossing& c) const;
  void symbol(const Crossing& c) const;
  void connectionMark(const Crossing& c) const;
  void collisionMark(const Crossing& c) const;
  void cableCircles(const Crossing& c) const;
  void statusCross(Crossing& c) const;
  void callout(const Crossing& c) const;
  void tableValues(const Crossing& c, double x, const std::string& verdict) const;

  void box(const Crossing& c, double x, double height, double width) const {
    DrawCrossingBox(ctx_, c.layer, x, c.axisY, height, width, c.hf);
  }
  void circle(const Crossing& c, double x, double radius, double size, double wall) const {
    DrawCrossingCircle(ctx_, c.layer, x, c.axisY, radius, size, wall, c.hf);
  }

  const ProfileContext& ctx_;
  database::TDP& dp_;
  // Carries the positions of earlier descriptions from one record to the next, so one drawing
  // object has to serve the whole walk.
  CrossingDescriptionPlacement placement_;
  bool axisLevels_ = false, pressureFlow_ = false, heatingNetwork_ = false, rectangular_ = false;
  std::int32_t descriptionBits_ = 0;
  std::int32_t terrainCount_ = 0;
};

void CrossingsDrawing::derive(Crossing& c) const {
  db::Dataset& r = c.r;
  c.mb = c.number("N8");
  c.id = c.text("N9");
  c.status = c.text("N31");
  c.sizeText = c.text("N34");
  c.type = c.text("N83");
  c.kind = c.text("N84");
  c.size = c.number("N85");
  c.outer = c.number("N86");
  c.axisLevel = c.number("N78");
  c.bottomLevel = c.number("N79");
  // These two flags record only whether a callout code was entered; the codes themselves are
  // parsed in callout().
  c.level1 = !c.text("N27").empty();
  c.level2 = !c.text("N28").empty();
  c.kindBit = static_cast<std::int32_t>(database::Round(database::ParseFloatText(c.text("N82"))));
  c.lines = CrossingDescriptionLines(descriptionBits_, r);

  const double fx = ctx_.view.drawingFactorX, fy = ctx_.view.drawingFactorY;
  c.x = ctx_.ChainageToX(c.mb);
  const double height = c.number("N20");
  // In projects that store axis levels, half the height is taken off to reach the invert: 100.00
  // with a height of 0.30 gives 99.85.
  double base = axisLevels_ ? c.number("N22") - height / 2 : c.number("N22");
  // Rounding to five decimals removes floating-point residue, which could otherwise tip the
  // comparisons with the invert and crown in connectionMark().
  base = static_cast<double>(database::Round(base * 100000)) / 100000;
  c.invertY = ctx_.ElevationToY(base);
  c.crownY = ctx_.ElevationToY(base + height);
  c.axisY = ctx_.ElevationToY(c.axisLevel);
  // Surface features have no separate underside here, so both values are the same.
  c.bottomY = text::OneOf(c.type, {"DROGA", "CHODNIK", "TORY", "ROW", "NASYP"}) ? c.axisY
                                                                          : ctx_.ElevationToY(c.bottomLevel);
  c.groundY = ctx_.ElevationToY(FeatureGroundKind(c.status) == "TI" ? c.number("N17") : c.number("N18"));
  const bool noWall = !c.sizeText.empty() && (c.sizeText[0] == 'Z' || c.sizeText[0] == 'z');
  // A size text starting with Z gives no wall. Otherwise the wall is a share of the size: 0.40
  // gives 0.02 for KAN. and 0.01 for other types.
  c.wall = noWall ? 0.0 : c.type == "KAN." ? c.size / 20 : c.size / 40;
  const bool thin = c.size <= 0.1 && c.outer <= 0.1;
  // Cables, lines and anything at most 0.1 m in both dimensions use the vertical factor across as
  // well, so they keep their proportions when the two scales differ.
  c.hf = text::OneOf(c.type, {"KABEL", "LINIA"}) || thin ? fy : fx;
  // The fitting test comes first, so an overground fitting still goes to the fittings layer.
  c.layer = IsCrossingType(c.type, "Armatura") ? kFittingLayer : c.kindBit == kOverground ? kOvergroundLayer
                                                                                   : kUndergroundLayer;
}

void CrossingsDrawing::draw(Crossing& c) {
  // The order matters. The symbol needs the derived values and the original axis; statusCross()
  // may then lower the axis, and the callout and description must see the lowered one.
  derive(c);
  ctx_.SetLayer(c.layer);
  symbol(c);
  statusCross(c);
  callout(c);
  const bool described = std::any_of(c.lines.begin(), c.lines.end(), [](const auto& l) { return !l.empty(); });
  // Without a description the table values are left out too, because they are written only through
  // the callback given to Describe().
  if (!described) return;
  CrossingDescription d;
  d.lines = c.lines;
  d.type = c.type;
  d.kind = c.kind;
  d.placement = c.text("N37");
  d.level1 = c.level1;
  d.level2 = c.level2;
  d.offsetX = !c.text("N29").empty();
  d.offsetY = !c.text("N30").empty();
  d.dx = c.number("N76");
  d.dy = c.number("N77");
  d.userOffset = c.number("N81");
  d.width = c.size;
  d.height = c.outer;
  d.chainage = c.mb;
  d.kindBit = c.kindBit;
  d.x = c.x;
  d.axisY = c.axisY;
  d.bottomY = c.bottomY;
  d.groundY = c.groundY;
  d.invertY = c.invertY;
  // The placement supplies the X and the verdict for the table, so the values can stand where the
  // description does and not necessarily at the crossing.
  placement_.Describe(ctx_, d, [&](double x, const std::string& verdict) { tableValues(c, x, verdict); });
}

// The first matching branch wins, so special pairs of type and kind must stay ahead of the general
// ones. KAN. with TELET., for example, becomes a box before the circle branch for KAN. is reached.
void CrossingsDrawing::symbol(const Crossing& c) const {
  const std::string& t = c.type;
  const std::string& k = c.kind;
  const bool unwalled = !c.sizeText.empty() && (c.sizeText[0] == 'Z' || c.sizeText[0] == 'z');
  if (t == "FUNDAMENT") {
    box(c, c.x, c.outer, c.size);
  } else if ((t == "OBUDOWA" && k != "OKR.") || (t == "KAN." && k == "TELET.")) {
    box(c, c.x, c.outer, c.size);
    // The finer view adds a second outline a tenth larger, unless the size text starts with Z.
    if (ctx_.view.detailLevel > 1 && !unwalled) box(c, c.x, 1.1 * c.outer, 1.1 * c.size);
  } else if (t == "WLACZENIE") {
    connectionMark(c);
  } else if (IsCrossingType(t, "Kolizja") || t == "INNE") {
    collisionMark(c);
  } else if (t == "S.CIEPLNA" || (t == "PRZYLACZE" && k == "CIEP.")) {
    // These kinds mean a single pipe; any other gives a pair.
    if (text::OneOf(k, {"*1", "x1", "X1"})) {
      circle(c, c.x, c.outer / 2, c.size / 2, c.wall);
    } else {
      // Each pipe lies 0.8 of its size from the axis, so the centres are 1.6 sizes apart and a gap
      // of 0.6 remains between the inner circles.
      const double e = 0.8 * c.size / c.hf;
      circle(c, c.x - e, c.outer / 2, c.size / 2, c.wall);
      circle(c, c.x + e, c.outer / 2, c.size / 2, c.wall);
    }
  } else if (text::OneOf(t, {"KAN.", "RUR.", "WOD.", "GAZ."}) || k == "OKR.") {
    circle(c, c.x, c.outer / 2, c.size / 2, c.wall);
  } else if (t == "OGRODZENIE") {
    DrawCrossedLine(ctx_, c.x, c.bottomY, c.outer);
  } else if (text::OneOf(t, {"DROGA", "CHODNIK", "TORY", "TRAWKA"})) {
    // The marks follow the comparison level across the feature; the rest of
    // the record stands at the level in force at its own chainage.
    ProfileDrawingState& s = ctx_.state;
    const std::int32_t level = s.comparisonLevel, jump = s.levelJump;
    if (t == "TORY")
      DrawRailTrack(ctx_, terrainCount_, c.mb, c.x, c.axisY, c.hf, c.status);
    else if (t == "TRAWKA")
      DrawGrassStrip(ctx_, terrainCount_, c.mb, c.axisY, c.groundY, c.size, c.status);
    else
      DrawRoadSurface(ctx_, t == "DROGA" ? RoadKind::Road : RoadKind::Footway, terrainCount_, c.mb, c.x, c.axisY,
                      c.groundY, c.size, c.hf, c.status);
    // Put back because the marks may have moved the shared level, and the callout and texts that
    // follow depend on it.
    s.comparisonLevel = level;
    s.levelJump = jump;
  } else if (t == "ROW" || t == "NASYP") {
    // Drawn by the ground line.
  } else if (t == "PLIK") {
    // A symbol file stands at the bottom level when the second callout code is filled in,
    // otherwise at the axis level.
    const double y = ctx_.ElevationToY(c.level2 ? c.bottomLevel : c.axisLevel);
    ctx_.view.InsertSymbol(ctx_.target, ctx_.drawingIndex, ctx_.profileIndex, 1, k, c.x, y, std::abs(c.size),
                           std::abs(c.outer));
  } else if (t == "LINIA" || t == "KABEL" || (!t.empty() && c.id == "uzbr")) {
    // Utilities of a type not listed above fall through to here; unknown types with another id
    // draw nothing.
    cableCircles(c);
  }
}

void CrossingsDrawing::connectionMark(const Crossing& c) const {
  const bool heating = heatingNetwork_ || c.kind == "CIEP.";
  const double d = c.size, w = c.wall;
  if (heating) {
    const double x1 = c.x - 0.8 * d / c.hf, x2 = c.x + 0.8 * d / c.hf;
    if (rectangular_) {
      box(c, x1, d, d);
      box(c, x2, d, d);
      // The second pair of boxes is larger by one wall on each side and forms the outer face.
      box(c, x1, d + 2 * w, d + 2 * w);
      box(c, x2, d + 2 * w, d + 2 * w);
    } else {
      circle(c, x1, d / 2, d / 2, w);
      circle(c, x2, d / 2, d / 2, w);
    }
  } else if (rectangular_) {
    box(c, c.x, d, d);
    box(c, c.x, d + 2 * w, d + 2 * w);
  } else {
    circle(c, c.x, d / 2, d / 2, w);
  }
  // Lines from the connected pipe to the profiled one, when it lies above
  // its crown or below its invert.
  if (!(c.mb > 0.5 && (pressureFlow_ || c.number("N12") > 0.5))) return;
  double to = 0;
  // A pipe whose axis lies between invert and crown already meets the profiled one, so no lines
  // are needed.
  if (c.axisY > c.crownY)
    to = c.crownY;
  else if (c.axisY < c.invertY)
    to = c.invertY;
  else
    return;
  auto line = [&](double x) { ctx_.Line(x, c.axisY, x, to); };
  if (heating) {
    // The edges of the two pipes: centres at 0.8 either side, plus and minus half a size, give 1.3
    // and 0.3.
    for (double f : {-1.3, -0.3, 1.3, 0.3}) line(c.x + f * d / c.hf);
  } else {
    line(c.x - d / 2 / c.hf);
    line(c.x + d / 2 / c.hf);
  }
}

void CrossingsDrawing::collisionMark(const Crossing& c) const {
  const bool pair = database::Round(c.number("N43")) == 2;
  const bool rect = c.r.field("N45").asInteger() == 1;
  const double d = c.size, o = c.outer, w = c.wall;
  // True when the outer size exceeds the pipe with both walls, as for a casing. With d = 0.20 and
  // w = 0.005 the pipe takes 0.21, so an outer size of 0.30 counts as wide. The small tolerance
  // absorbs rounding.
  const bool wide = o - (d + 2 * w) > 0.0001;
  if (pair) {
    // Spaced by the outer size when that is the larger, so that the two outer outlines stay apart.
    const double e = 0.8 * (wide ? o : d) / c.hf;
    const double xs[2] = {c.x - e, c.x + e};
    if (rect) {
      for (double x : xs) box(c, x, d, d);
      const double outside = wide ? o : d + 2 * w;
      for (double x : xs) box(c, x, outside, outside);
    } else if (wide) {
      // The inner and outer outlines are drawn separately with no wall, since the space between
      // them is not the pipe's wall.
      for (double x : xs) circle(c, x, d / 2, d / 2, 0);
      for (double x : xs) circle(c, x, o / 2, o / 2, 0);
    } else {
      for (double x : xs) circle(c, x, d / 2, d / 2, w);
    }
    return;
  }
  if (rect) {
    box(c, c.x, d, d);
    const double outside = wide ? o : d + 2 * w;
    box(c, c.x, outside, outside);
  } else if (wide) {
    circle(c, c.x, d / 2, d / 2, 0);
    circle(c, c.x, o / 2, o / 2, 0);
  } else {
    circle(c, c.x, d / 2, d / 2, w);
  }
}

void CrossingsDrawing::cableCircles(const Crossing& c) const {
  const double step = c.size / c.hf;
  // The ratio of the horizontal to the vertical factor in tenths; equal factors give 10.
  const auto mode = static_cast<std::int32_t>(database::Round(c.hf / ctx_.view.drawingFactorY * 10));
  auto circleAt = [&](double x) {
    ctx_.view.EmitCircle(ctx_.target, ctx_.drawingIndex, ctx_.profileIndex, x, c.axisY, 0, c.size / 2, mode);
  };
  std::int64_t n = 1;
  if (!c.kind.empty() && (c.kind[0] == 'X' || c.kind[0] == 'x'))
    n = database::Round(database::ParseFloatText(c.kind.substr(1, 2)));
  // The axis must lie above the ground; a buried cable of this kind gets a single circle.
  if (c.kind == "ENERG." && c.axisY > c.groundY) {
    // An overhead power line: two conductors.
    circleAt(c.x - step);
    circleAt(c.x + step);
  } else if (n > 1) {
    // Pairs either side of the axis, with one on it for an odd count.
    double offset = 0;
    // Each parity change places a circle on the left and the next pass mirrors it. For n = 3 the
    // circles stand at 0, -2 and +2 steps; for n = 4 at -1, +1, -3 and +3. Neighbours are always
    // two steps apart.
    for (std::int64_t k = 1; k <= n; ++k) {
      if (k % 2 != n % 2) {
        offset = static_cast<double>(k) * step;
        circleAt(c.x - offset);
      } else {
        circleAt(c.x + offset);
      }
    }
  } else {
    circleAt(c.x);
  }
}

void CrossingsDrawing::statusCross(Crossing& c) const {
  // Upper-casing in the drawing's code page makes the tests below ignore case, Polish letters
  // included.
  const std::string status = text::upperWin1250(c.status);
  const std::string line1 = text::upperWin1250(c.lines[0]);
  // The status must match as a whole, while the first description line is searched for the words
  // anywhere in it.
  const bool removed = status == "LIKW." || status == "NIECZ." || line1.find("DO LIKW") != std::string::npos ||
                       line1.find("DO PRZEŁ") != std::string::npos || line1.find("NIECZ") != std::string::npos;
  if (!removed) return;
  const double fx = ctx_.view.drawingFactorX, fy = ctx_.view.drawingFactorY;
  const double s = c.size / 10 / fx;
  double p = 0;
  if (text::OneOf(c.type, {"DROGA", "CHODNIK", "ROW", "NASYP", "TORY"})) {
    // The cross stands under the surface; so do the callout and the texts.
    c.axisY -= kLoweredBy / fy;
    p = s > 1.0 ? 3.0 : 2.0;
  } else {
    p = s > 0.4 ? s / 2 / fy : 0.2 / fy;
  }
  std::array<output::PolyVertex, 2> a{}, b{};
  output::SetPolyVertex(a[0], c.x - p, c.axisY - p, 0);
  output::SetPolyVertex(a[1], c.x + p, c.axisY + p, 0);
  output::SetPolyVertex(b[0], c.x - p, c.axisY + p, 0);
  output::SetPolyVertex(b[1], c.x + p, c.axisY - p, 0);
  ctx_.Polyline(a, 0, 0, 0, 0.3);
  ctx_.Polyline(b, 0, 0, 0, 0.3);
}

void CrossingsDrawing::callout(const Crossing& c) const {
  // A callout needs a first description line and at least one callout code; fences get none.
  if (c.lines[0].empty() || !(c.level1 || c.level2) || c.type == "OGRODZENIE") return;
  if (!text::OneOf(c.id, {"uzbr", "droga", "teren", "sk", "ski"})) return;
  std::string letter1, letter2;
  double number = 0;
  // Both codes write into the same number, so there is one offset whichever code supplies the
  // side.
  ParseCalloutCodes(c.text("N27"), c.text("N28"), letter1, letter2, number, number);
  const bool feature = c.id == "droga" || c.id == "teren";
  bool useAxis = true;
  bool shortStem = true;
  double offset = number;
  int h = 1, v = 1;
  auto sidesOf = [&](const std::string& l) {
    // L gives left and up, P right and up, l left and down, p right and down.
    h = l == "L" || l == "l" ? -1 : 1;
    v = l == "L" || l == "P" ? 1 : -1;
  };
  const auto kinds = static_cast<std::int32_t>(ctx_.options.optionFlags[kCalloutKindsRow]);
  // The first code takes precedence and marks the axis. The second marks the bottom, except for
  // roads and terrain, which use the axis there too. Without a side letter, the configured corner
  // applies if the option covers this kind.
  if (isSideLetter(letter1)) {
    sidesOf(letter1);
  } else if (isSideLetter(letter2)) {
    useAxis = feature;
    sidesOf(letter2);
  } else if (kinds > 0 && (kinds & c.kindBit) > 0) {
    useAxis = c.level1 || feature;
    const auto side = database::ConfigOffsetPoint(ctx_.options.optionValues, kCrossingCalloutRow, 1);
    h = side.dx;
    v = side.dy;
    shortStem = false;
    offset = 0;
  } else {
    // Codes without a side letter draw nothing unless the option enables the kind.
    return;
  }
  const double level = useAxis ? c.axisLevel : c.bottomLevel;
  // The axis Y, lowered under a removed road's cross.
  const double y = useAxis ? c.axisY : ctx_.ElevationToY(c.bottomLevel);
  const bool depths = IsSet(ctx_.options, kCalloutDepths);
  // Taken from the recorded level and not from the lowered Y, so moving the callout under a cross
  // leaves its number unchanged. As a depth, a level of 98.50 under terrain at 100.00 reads -1.50.
  const double value = depths ? level - c.number("N18") : level;
  DrawElevationCallout(ctx_, depths ? 1 : 0, shortStem, c.x, y, c.size, offset, value, h, v);
}

void CrossingsDrawing::tableValues(const Crossing& c, double x, const std::string& verdict) const {
  const double bedding = c.r.field("N23").isNull() ? dp_.ProfileOrProjectValue(23) : c.number("N23");
  // A refusal from the placement overrides the record's own setting in N35.
  const std::string shown = verdict == "NIE" ? std::string("NIE") : text::upperWin1250(c.text("N35"));
  if (shown == "NIE") return;
  if (shown != "TAK") {
    const double h2 = ctx_.config().textStyleTable[2].height;
    // With neither TAK nor NIE, the values are written only if the distance in N12 leaves room for
    // two text heights. At a factor of 0.5, 3 m gives 6 units, enough for a height of 2.5 but not
    // for 3.
    if (!(c.number("N12") / ctx_.view.drawingFactorX > 2 * h2)) return;
  }
  std::int32_t code = 0;
  bool depths = true;
  std::string passed = shown;
  // The kind bit selects the table rows; bits other than these, such as 128, write nothing.
  if (c.kindBit < 32) {
    code = table_kind::kUnderground;
  } else if (c.kindBit == 32) {
    code = table_kind::kOverground;
    depths = false;
  } else if (c.kindBit == 64) {
    code = table_kind::kCrossing;
    passed.clear();
  } else if (c.kindBit == 256) {
    code = table_kind::kFitting;
  } else {
    return;
  }
  DrawPointTableValues(ctx_, code, passed, x, c.number("N20"), c.number("N26"), bedding, c.r, depths);
}

}  // namespace

void DrawUtilityCrossings(const ProfileContext& ctx, double spacing) {
  ProfileDrawingState& s = ctx.state;
  // The shared state still holds values from earlier drawing, so the last table position and the
  // level are reset before the first record.
  s.lastTableValueX = 0;
  s.comparisonLevel = s.initialComparisonLevel;
  std::int32_t previousLevel = s.comparisonLevel;

  db::Dataset& records = ctx.cursors.OpisyPom;
  // Created before the filter and the position change, and kept until the function returns,
  // including the early return for an empty set.
  const CursorScope scope(records);
  records.setFilter(std::string(kCrossingFilter));
  records.setFiltered(true);
  CrossingsDrawing drawing(ctx, spacing);

  // The records are taken against the chainage when the profile runs in reverse.
  const bool forward = s.profileDirection >= 0;
  if (forward)
    records.first();
  else
    records.last();
  if (records.recordCount() == 0) return;
  while (true) {
    const double mb = records.field("N8").asFloat();
    // The chainage in whole centimetres, the unit of the range limits here: 12.34 m becomes 1234.
    // Comparing rounded values keeps a record lying exactly on a limit inside.
    const auto key = static_cast<double>(database::Round(mb * 100));
    const bool outside = (s.rangeStartSet && key < s.startPointPZ) || (s.rangeEndSet && key > s.endPointPZ);
    if (!outside) {
      if (s.hasLevelChanges) {
        s.comparisonLevel = ComparisonLevelAt(ctx, mb);
        // The change of level since the last record drawn: from 100 to 102 gives 2, and the next
        // record at 102 gives 0. Records outside the range do not take part.
        s.levelJump = s.comparisonLevel != previousLevel ? s.comparisonLevel - previousLevel : 0;
        previousLevel = s.comparisonLevel;
      } else {
        s.levelJump = 0;
      }
      // Made anew for each record, so no derived value or lowered axis carries over to the next.
      Crossing c(records);
      drawing.draw(c);
    }
    if (forward) {
      records.next();
      if (records.eof()) break;
    } else {
      records.prior();
      if (records.bof()) break;
    }
  }
}

}  // namespace generators
