// The trench of a profile: hatched bedding and backfill bands under and
// over the pipe between the node walls, the drainage and cover lines, and
// the trench descriptions written once per run of equal descriptions.

#include <algorithm>
#include <array>
#include <cmath>
#include <string>
#include <vector>

#include "database/number_text.h"
#include "generators/annotation_texts.h"
#include "generators/ground_helpers.h"
#include "generators/profile_routines.h"
#include "generators/script_commands.h"
#include "generators/sheet_layout.h"
#include "output/drawing_rounding.h"
#include "platform/text/codepage.h"

namespace generators {

namespace {

constexpr int kBandLayer = 12;          // "Podsypki, obsypki"
constexpr int kLineLayer = 13;          // "Drenaż, przykrycie"
constexpr int kTableLinesLayer = 15;    // "Linie tabeli"
constexpr int kTableValuesLayer = 16;   // "Wartości tabeli"
constexpr int kDimensionTextLayer = 27;  // "Wymiary"
constexpr int kBandHatch = -7;
constexpr int kDescriptionRow = 21;     // "Opis wykopu"
constexpr int kDescriptionStyle = 5;
constexpr int kDimensionStyle = 24;     // "Odcinki, wykopy"
constexpr int kDescriptionValueRow = 22;
constexpr int kRoundingStepRow = 11;

// Set, this confines the raised bedding bottom at a node to the vertical edge at the node wall.
// Clear, the raised part reaches out to the distance c3 from the node.
constexpr database::OptionBit kBeddingAtNodeWallOnly = database::option::CB1306;
constexpr database::OptionBit kDescriptionDimension = database::option::CB2102;
constexpr database::OptionBit kDescriptionLength = database::option::CB2104;
constexpr database::OptionBit kRoundDistances = database::option::CB104;  // CB104

// Used by read() to keep these kinds from getting clearances when their record is not a PZ or PW
// node. The comparison is exact, so lower-case spellings do not match.
bool isManholeKind(const std::string& k) {
  return k == "BS" || k == "STUDNIA" || k == "STUDZIENKA" || k == "KOMORA" || k == "ZBIORNIK" || k == "OSADNIK" ||
         k == "WPUST";
}

// One route record of the trench walk.
struct TrenchPoint {
  // The chainage in metres and the drawing X worked out from it.
  double mb = 0, x = 0;
  std::string id, kind;
  // Clearances in metres from the point along the route. Slopes are measured between the c1
  // distances, bands begin and end at c2, and the raised bedding bottom reaches to c3. They stay
  // zero for ordinary route points, so that neighbouring segments meet without a gap.
  double c1 = 0, c2 = 0, c3 = 0;
  double nodeBottom = 0;
  double omb = 0, slope = 0;
  double bottom = 0, top = 0;  // outer bottom and top of the pipe
  // Thicknesses of the bedding (k1) and backfill (k2), and signed offsets of the two lines. A zero
  // here ends the running band or line.
  double k1 = 0, k2 = 0, ok1 = 0, ok2 = 0;
  // The first two texts decide whether neighbouring segments share a run; the last two are only
  // carried along.
  std::array<std::string, 4> lines;
  bool node() const { return id == "PZ" || id == "PW"; }
};

// An edge collected over the segments of one band.
struct Band {
  // The inner edge is in upper and the outer edge in lower, also for a backfill, where the outer
  // edge lies higher on the sheet. Both are collected in walking order.
  std::vector<output::PolyVertex> upper, lower;
  void clear() {
    upper.clear();
    lower.clear();
  }
  bool drawable() const { return upper.size() >= 2 && lower.size() >= 2; }
};

// Appends a vertex unless it repeats the last one (no zero-length edges).
void add(std::vector<output::PolyVertex>& v, double x, double y) {
  // The comparison is exact and looks at the last vertex alone. It lets callers add both ends of
  // each segment and still get one vertex where two segments join.
  if (!v.empty() && v.back().X == x && v.back().Y == y) return;
  output::PolyVertex p{};
  output::SetPolyVertex(p, x, y, 0);
  v.push_back(p);
}

// Lives for one call and keeps references into the context, which must outlast it. It also moves
// the shared comparison level while it walks.
struct TrenchWalk {
  const ProfileContext& ctx;
  ProfileDrawingState& s;
  database::TDP& dp;
  const database::DrawingConfig& config;
  std::int32_t wersja = 0;
  int detail = 0;

  explicit TrenchWalk(const ProfileContext& c)
      : ctx(c), s(c.state), dp(c.cursors), config(c.config()),
        wersja(static_cast<std::int32_t>(c.cursors.ProjektyPom.field("N4").asInteger())),
        detail(c.view.detailLevel) {}

  bool option(database::OptionBit bit) const { return database::IsOptionSet(config.optionFlags, bit); }
  double distance(int row) const { return config.optionDistances[static_cast<std::size_t>(row)]; }
  const database::TableRow& row(int n) const { return config.tableRowTable[static_cast<std::size_t>(n)]; }
  double fx() const { return ctx.view.drawingFactorX; }
  double fy() const { return ctx.view.drawingFactorY; }

  // Only a null field takes the profile or project default. A stored zero is returned as it is, so
  // a record can switch off a band that the project would otherwise give it.
  double value(db::Dataset& w, int field, int defaultField) {
    db::Field& f = w.field("N" + std::to_string(field));
    return f.isNull() ? dp.ProfileOrProjectValue(defaultField) : f.asFloat();
  }

  TrenchPoint read(db::Dataset& w) {
    TrenchPoint p;
    auto num = [&](int n) { return w.field("N" + std::to_string(n)).asFloat(); };
    auto text = [&](int n) { return w.field("N" + std::to_string(n)).asString(); };
    p.mb = num(8);
    p.x = ctx.ChainageToX(p.mb);
    p.id = text(9);
    p.kind = text(83);
    const double dx = num(76), dn = num(85), dw = num(86);
    const bool fine = detail >= 2;
    const bool bs = p.kind == "BS";
    if (p.node()) {
      // With dx of 1.0 m the fine view gives 0.72 m for BS and 0.66 m for other kinds, against
      // 0.50 m in the coarse view.
      p.c1 = fine ? dx * 0.6 * (bs ? 1.2 : 1.1) : dx / 2;
      p.c2 = fine ? dn * 0.6 * (bs ? 1.05 : 1.1) : dn / 2;
      p.c3 = dn * 0.6 * 1.2;
      // The clearance must cover the wider dimension here. Making c2 and c3 equal also leaves no
      // stretch of raised bedding beside the node.
      if (p.kind == "WPUST" && dn < dw) p.c2 = p.c3 = dw / 2;
    } else if (!isManholeKind(p.kind) && (text::upperWin1250(text(34)).rfind('B', 0) == 0 || p.kind == "ROW")) {
      p.c1 = dx / 2;
      p.c2 = dn / 2;
      p.c3 = p.kind == "ROW" ? p.c2 : p.c1;
    }
    const bool levelNode = p.kind == "BUDYNEK" || p.kind == "WYLOT" || p.kind == "WLOT";
    p.omb = num(43);
    p.slope = num(21);
    const double invert = num(22);
    // For a building, inlet or outlet the pipe level itself serves as the bottom, in place of the
    // separate field N79.
    p.nodeBottom = levelNode ? invert : num(79);
    const double size = num(103);
    const double outer = fine ? num(98) : num(99);
    // Clamped so that an outer diameter that is missing or smaller than the size cannot give a
    // negative wall. A size of 0.200 with an outer diameter of 0.226 gives 0.013 m.
    const double wall = std::max(0.0, (outer - size) / 2);
    // The two factors say how the level in N22 sits in the pipe: with 0 and 1 it is the invert,
    // with 0.5 and 0.5 the axis. The wall is added outside in both directions.
    p.bottom = invert - s.invertFactor * size - wall;
    p.top = invert + s.crownFactor * size + wall;
    p.k1 = value(w, 23, 23);
    p.k2 = value(w, 24, 24);
    p.ok1 = value(w, 58, 19);
    p.ok2 = value(w, 59, 20);
    // With bit 0 clear there are two texts from N106 and N107. Otherwise bit 1 chooses which pair
    // comes first, and bits 2 and 3 add the matching texts of the other pair. A value of 7 gives
    // N110, N111, N108 and an empty fourth text.
    if ((wersja & 0x1) == 0) {
      p.lines = {text(106), text(107), "", ""};
    } else {
      const bool opis = (wersja & 0x2) != 0;
      p.lines[0] = opis ? text(110) : text(108);
      p.lines[1] = opis ? text(111) : text(109);
      if (wersja & 0x4) p.lines[2] = opis ? text(108) : text(110);
      if (wersja & 0x8) p.lines[3] = opis ? text(109) : text(111);
    }
    return p;
  }

  // X at `clearance` metres from a point towards the other end of the
  // segment (forwards from the segment's start, backwards from its end).
  double fromStart(const TrenchPoint& p, double clearance) const { return p.x + s.profileDirection * clearance / fx(); }
  double fromEnd(const TrenchPoint& p, double clearance) const { return p.x - s.profileDirection * clearance / fx(); }

  // The band along one segment: its inner edge follows the pipe's outer
  // line (`reference` at the segment's end, carried back along the slope),
  // its outer edge lies `thickness` further out (down for a bedding, up for
  // a backfill). A bedding near a node stays above the node's bottom.
  void bandSegment(Band& band, const TrenchPoint& prev, const TrenchPoint& p, double reference, double thickness,
                   bool bedding) {
    // The reference level holds at distance c1 before the end point. With reference 100.00, length
    // 10, slope 0.02, and c1 = 0.5 and c2 = 0.6 at both ends, the clear length is 9. The edge then
    // starts at 100 - 0.18 + 0.002 = 99.822 and ends at 99.998.
    const double clear = p.omb - p.c1 - prev.c1;
    const double es = reference - p.slope * clear + p.slope * (prev.c2 - prev.c1);
    const double ee = reference - p.slope * (p.c2 - p.c1);
    const double xs = fromStart(prev, prev.c2), xe = fromEnd(p, p.c2);
    const double ys = ctx.ElevationToY(es), ye = ctx.ElevationToY(ee);
    add(band.upper, xs, ys);
    add(band.upper, xe, ye);
    const double shift = (bedding ? -1 : 1) * thickness / fy();
    // Interpolates the inner edge and shifts it by the thickness. The test for equal ends avoids a
    // division by zero when the clearances use up the whole segment.
    auto outerAt = [&](double x) { return xe == xs ? ys + shift : ys + shift + (ye - ys) * (x - xs) / (xe - xs); };
    std::vector<output::PolyVertex> outer;
    if (bedding && prev.node()) {
      // Near the node the bedding may reach at most 0.1 m below the node's bottom. With a node
      // bottom of 100.00 and a bedding bottom of 99.80, the edge runs at 99.90 as far as x3 and
      // then steps down to 99.80. If the limit is not reached, the two vertices at x3 coincide and
      // add() drops one.
      const double limit = ctx.ElevationToY(prev.nodeBottom - 0.1);
      const double x3 = option(kBeddingAtNodeWallOnly) ? xs : fromStart(prev, prev.c3);
      add(outer, xs, std::max(outerAt(xs), limit));
      if (x3 != xs) add(outer, x3, std::max(outerAt(x3), limit));
      add(outer, x3, outerAt(x3));
    } else {
      add(outer, xs, outerAt(xs));
    }
    if (bedding && p.node()) {
      const double limit = ctx.ElevationToY(p.nodeBottom - 0.1);
      const double x3 = option(kBeddingAtNodeWallOnly) ? xe : fromEnd(p, p.c3);
      // The mirror of the start: full depth comes first, then the step up at x3, then the raised
      // part to the wall. Another order would make the edge double back.
      add(outer, x3, outerAt(x3));
      add(outer, x3, std::max(outerAt(x3), limit));
      if (x3 != xe) add(outer, xe, std::max(outerAt(xe), limit));
    } else {
      add(outer, xe, outerAt(xe));
    }
    for (const auto& v : outer) add(band.lower, v.X, v.Y);
  }

  void closeBand(Band& band, double x) {
    if (band.drawable()) {
      if (ctx.toFile()) {
        const double innerTop = s.sheetBottomY + distance(frame_row::kHeight) - 2 * distance(frame_row::kMargin);
        EmitZoom(ctx.output(), ZoomCorner(x - 270, 95), ZoomCorner(x + 20, innerTop));
      }
      // The inner edge forwards and the outer edge backwards form one ring; appending both in the
      // same direction would make the outline cross itself.
      std::vector<output::PolyVertex> outline = band.upper;
      for (auto it = band.lower.rbegin(); it != band.lower.rend(); ++it) add(outline, it->X, it->Y);
      ctx.SetLayer(kBandLayer);
      ctx.view.EmitPolyline(ctx.target, ctx.drawingIndex, ctx.profileIndex, kBandHatch, 1, outline, 0, 0.0);
    }
    // Cleared even when nothing was drawn, so a single leftover vertex cannot join the next band.
    band.clear();
  }

  // A drainage or cover line `offset` metres under the pipe's bottom (or,
  // negative, over its top).
  void lineSegment(std::vector<output::PolyVertex>& points, const TrenchPoint& prev, const TrenchPoint& p,
                   double offset) {
    const double reference = offset > 0 ? p.bottom : p.top;
    // Lines above the pipe, or less than 0.1 m below it, stop at the same distance as the bands.
    // Deeper ones run to c1, or to c3 where c1 is zero.
    auto clearance = [&](const TrenchPoint& q) { return offset < 0.1 ? q.c2 : (q.c1 != 0 ? q.c1 : q.c3); };
    const double cs = clearance(prev), ce = clearance(p);
    const double clear = p.omb - p.c1 - prev.c1;
    const double es = reference - p.slope * clear + p.slope * (cs - prev.c1);
    const double ee = reference - p.slope * (ce - p.c1);
    // Subtracting the signed offset moves a positive one down from the pipe's bottom and a
    // negative one up from its top.
    add(points, fromStart(prev, cs), ctx.ElevationToY(es) - offset / fy());
    add(points, fromEnd(p, ce), ctx.ElevationToY(ee) - offset / fy());
  }

  void closeLine(std::vector<output::PolyVertex>& points) {
    if (points.size() >= 2) {
      ctx.SetLayer(kLineLayer);
      ctx.view.EmitPolyline(ctx.target, ctx.drawingIndex, ctx.profileIndex, 0, 0, points, 0, 0.0);
      ctx.SetLayer(kBandLayer);
    }
    points.clear();
  }

  // Margins that fit a text of `width` between two ends `length` apart.
  static double fittedMargin(double width, double length) {
    // A text 10 wide in a length of 30 gets margins of 10 and is centred. From 28 upwards the
    // margin is 0.5, which leaves 29 for the text; writeRun() skips anything wider.
    const double m = width < length - 2 ? (length - width) / 2 : 0.5;
    return std::max(m, 0.5);
  }

  // The texts are taken by value because the run's length may be added to the second one. The ends
  // are drawing X values and may come in either order.
  void writeRun(std::array<std::string, 4> lines, double xa, double xb, double elevation, double step) {
    const double d = std::fabs(xb - xa);
    if (option(kDescriptionLength)) {
      const int stepIndex = static_cast<int>(std::nearbyint(config.optionValues[kRoundingStepRow]));
      const output::RoundedValue r = output::RoundForDrawing(option(kRoundDistances), stepIndex, false, fx(), d * fx(),
                                                             static_cast<std::uint32_t>(config.optionFlags[1]));
      const std::string length =
          database::FloatToFixedText(static_cast<double>(r.value), database::Decimals(r.decimals));
      // The second text goes to the dimension and not to the table row, so the length appears in
      // the dimension alone. "A" becomes "A, L = 12.5m".
      lines[1] = lines[1].empty() ? "L = " + length + "m" : lines[1] + ", L = " + length + "m";
    }
    if (option(kDescriptionDimension)) {
      const auto& style = config.textStyleTable[kDimensionStyle];
      DimensionRecord dim;
      dim.a = dim.b = step;
      dim.c = 0;
      dim.d = d;
      dim.elevation = elevation;
      dim.x = xa;
      dim.widthFactor = style.widthFactor;
      dim.height = style.height;
      dim.style = kDimensionStyle;
      dim.layer = kDimensionTextLayer;
      dim.upper1 = lines[0];
      dim.upper2 = lines[2];
      dim.lower1 = lines[1];
      dim.lower2 = lines[3];
      dim.orientation = "POZIOMY";
      dim.kind = "WYMIAR";
      DrawDimension(ctx, dim);
    }
    const auto& cell = row(kDescriptionRow);
    if (cell.shown == 1) {
      const bool second = (wersja & 0x4) != 0 && !lines[2].empty();
      const auto& style = config.textStyleTable[kDescriptionStyle];
      // Two texts share the row's height, so each is capped at 0.4 of it; a single one may take
      // 0.8. For a row 10 high these are 4 and 8.
      const double height = std::min(style.height, (second ? 0.4 : 0.8) * cell.height);
      const double left = std::min(xa, xb), right = std::max(xa, xb);
      ctx.SetLayer(kTableValuesLayer);
      const std::array<std::pair<const std::string*, double>, 2> texts{
          {{&lines[0], second ? 0.75 : 0.5}, {&lines[2], 0.25}}};
      for (std::size_t i = 0; i < (second ? 2u : 1u); ++i) {
        const std::string& t = *texts[i].first;
        if (t.empty()) continue;
        const double width = static_cast<double>(text::win1250Length(t)) * height * style.widthFactor;
        const double m = fittedMargin(width, d);
        if (width > d - 2 * m) continue;  // does not fit
        const double y = cell.y + texts[i].second * cell.height;
        ctx.view.EmitFittedText(ctx.target, ctx.drawingIndex, ctx.profileIndex, 1, t, left + m, y, right - m, y,
                                height, kDescriptionStyle);
      }
      ctx.SetLayer(kTableLinesLayer);
      // Rules off the run at its far end, whether or not its text fitted.
      ctx.Line(xb, cell.y, xb, row(kDescriptionRow - 1).y);
    }
    ctx.SetLayer(kBandLayer);
  }

  void run() {
    s.comparisonLevel = s.initialComparisonLevel;
    ctx.SetLayer(kBandLayer);
    const double v22 = config.optionValues[kDescriptionValueRow];
    const double innerTop = s.sheetBottomY + distance(frame_row::kHeight) - 2 * distance(frame_row::kMargin);
    const double tableTop = row(0).y;
    // The sign of the option chooses the base for the dimensions: table top, middle of the drawing
    // area, or its upper edge. The step changes with it, so both must be altered together.
    const double baseY = v22 > 0 ? tableTop : v22 == 0 ? (innerTop + tableTop) / 2 : innerTop;
    const double step = v22 > 0 ? -10 : v22 == 0 ? 1 : 10;

    std::vector<TrenchPoint> points;
    db::Dataset& w = dp.WykopyPom;
    for (w.first(); !w.eof(); w.next())
      if (w.field("N8").asFloat() >= 0) points.push_back(read(w));
    if (points.empty()) return;

    const bool describe = option(kDescriptionDimension) || row(kDescriptionRow).shown == 1;
    Band bedding, backfill;
    std::vector<output::PolyVertex> line1, line2;
    TrenchPoint prev = points.front();
    // A profile drawn in the reverse direction starts its first run at the far end of the sheet.
    double runStart = s.profileDirection > 0 ? s.profileStartX : s.profileStartX + s.endChainage / fx();
    for (std::size_t i = 1; i < points.size(); ++i) {
      const TrenchPoint& p = points[i];
      if (p.mb <= 0) continue;
      // A record stands for the segment that ends at it, hence the uneven comparisons. For a range
      // of 10 to 50, the record at 10 is left out and the one at 50 is drawn.
      const bool beforeRange = s.rangeStartSet && p.mb <= s.startChainage;
      const bool afterRange = s.rangeEndSet && p.mb > s.endChainage;
      const bool drawn = !beforeRange && !afterRange;

      if (drawn && p.k1 > 0) bandSegment(bedding, prev, p, p.bottom, p.k1, true);
      // Closing follows the segment, so that the part reaching a node still belongs to the band
      // ending there.
      if (p.node() || p.k1 == 0) closeBand(bedding, p.x);
      if (drawn && p.k2 > 0) bandSegment(backfill, prev, p, p.top, p.k2, false);
      if (p.node() || p.k2 == 0) closeBand(backfill, p.x);
      if (drawn && p.ok1 != 0) lineSegment(line1, prev, p, p.ok1);
      if (p.node() || p.ok1 == 0) closeLine(line1);
      if (drawn && p.ok2 != 0) lineSegment(line2, prev, p, p.ok2);
      if (p.node() || p.ok2 == 0) closeLine(line2);

      // Taken over for undrawn records too, so the first segment in the range has its true
      // starting point.
      prev = p;
      // Changed only after the segment's edges are done, which therefore use the level set at the
      // previous record. The description below uses the new one.
      s.comparisonLevel = ComparisonLevelAt(ctx, p.mb);
      // A value above the comparison level is taken as an elevation, anything else as an offset of
      // 10 drawing units per unit. With a level of 100, 101.5 is used directly, while 2 means 20
      // units above the table top.
      const double elevation = v22 > s.comparisonLevel ? v22 : ctx.view.YToElevation(baseY + v22 * 10);

      const TrenchPoint* next = nullptr;
      for (std::size_t j = i + 1; j < points.size() && next == nullptr; ++j)
        if (points[j].mb > 0) next = &points[j];
      const bool atRangeEnd = s.rangeEndSet && std::fabs(p.mb - s.endChainage) < 0.00005;
      // Only the first two texts are compared. Texts A, A, B at 10, 20 and 35 give one run of A up
      // to 20 and one of B from 20 to 35. The range end also closes a run, so it does not stretch
      // past the drawn part.
      const bool continues =
          next != nullptr && !atRangeEnd && p.lines[0] == next->lines[0] && p.lines[1] == next->lines[1];
      if (continues) continue;
      if (!afterRange && describe) writeRun(p.lines, runStart, p.x, elevation, step);
      // Moved on even when the run was not written, or the next one would start too early.
      runStart = p.x;
    }
    // Draws what is still open when the route does not end at a node; after a node these calls
    // find nothing to draw.
    closeBand(bedding, prev.x);
    closeBand(backfill, prev.x);
    closeLine(line1);
    closeLine(line2);
  }
};

}  // namespace

void DrawTrenchDimensions(const ProfileContext& ctx) { TrenchWalk(ctx).run(); }

}  // namespace generators
