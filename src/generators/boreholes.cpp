/*
 * Draws the geology of a profile: first the soil layers of WarstwyPom as broken lines with marks,
 * then the boreholes of OdwiertyPom as vertical axes with ticks, names and values. Geology carries
 * what both passes share, above all the comparison level, which it keeps in the context's drawing
 * state. For every point stepLevel must run before the elevation is turned into a Y. Each pass
 * starts by resetting the levels and choosing its own call-out corner, and the terrain count has
 * to be set before the first record.
 */
#include "generators/boreholes.h"

#include <cmath>
#include <string>

#include "database/level_entry.h"
#include "database/number_text.h"
#include "database/option_bits.h"
#include "database/text_tools.h"
#include "generators/geology_marks.h"
#include "generators/ground_helpers.h"
#include "generators/symbol_helpers.h"
#include "platform/text/codepage.h"

namespace generators {

namespace {

// Option words of the geology.
constexpr database::OptionBit kLayerDepths = database::option::RG2;         // RG2 "Zagłębienie" of soil layers
constexpr database::OptionBit kBoreholeDepths = database::option::RG3;      // RG3 "Zagłębienie" of boreholes
constexpr database::OptionBit kLayerCallouts = database::option::CB1703;       // CB1703 "Warstwy geologiczne"
constexpr database::OptionBit kLayerWaterCallouts = database::option::CB1704;  // CB1704 "Zwierciadło wody"
constexpr database::OptionBit kTopCallout = database::option::CB1705;         // CB1705 "Otwór odwiertu"
constexpr database::OptionBit kBottomCallouts = database::option::CB1706;     // CB1706 "Warstwy odwiertu"
constexpr database::OptionBit kWaterBottomCallouts = database::option::CB1707;  // CB1707 "Zwierciadło odwiertu"
constexpr int kLayerCornerRow = 2;     // ComboBox2
constexpr int kBoreholeCornerRow = 3;  // ComboBox3

// Layer numbers for SetLayer; the style numbers from kLayerStyle on are a separate series, used
// for EmitText and as indexes into textStyleTable.
constexpr int kSoilLayerLines = 3;    // "Warstwy geol."
constexpr int kBoreholeAxes = 4;      // "Odwierty"
constexpr int kSoilLayerMarks = 17;   // "Ozn. warstwy"
constexpr int kBoreholeMarks = 18;    // "Ozn. odwiertu"
constexpr int kLayerStyle = 11;       // "Warstwy"
constexpr int kBoreholeStyle = 12;    // "Odwierty"
constexpr int kSymbolStyle = 14;      // "Symbole"
constexpr int kLevelStyle = 22;       // "Rzędne"
constexpr int kDepthStyle = 23;       // "Zagłębienia"

// Made for one drawing and tied to its context by reference. The member s is the context's own
// state, so a level set here is seen by everything else that uses the context.
struct Geology {
  const ProfileContext& ctx;
  ProfileDrawingState& s;
  database::TDP& dp;
  const database::DrawingConfig& config;
  database::LevelEntryMode levelMode;
  int terrainCount = 0;
  // Level of the point handled last, also across records; stepLevel measures the jump against it.
  std::int32_t previousLevel = 0;
  // The sign of h also decides on which side of a point names and values stand, and so their
  // justification.
  int h = 1, v = 1;  // call-out corner

  explicit Geology(const ProfileContext& c)
      : ctx(c), s(c.state), dp(c.cursors), config(c.config()),
        levelMode(database::LevelEntryModeOf(c.config().optionFlags)) {}

  bool option(database::OptionBit bit) const { return database::IsOptionSet(config.optionFlags, bit); }

  void corner(int row) {
    const auto p = database::ConfigOffsetPoint(config.optionValues, row, s.profileDirection);
    h = p.dx;
    v = p.dy;
  }

  // Without this the first borehole would be compared with the level where the last soil layer
  // ended.
  void restartLevels() {
    s.comparisonLevel = s.initialComparisonLevel;
    previousLevel = s.comparisonLevel;
  }

  // Sets the level valid at the chainage and the jump from the previous point: from 100 to 95 the
  // jump is -5. Without level changes the comparison level stays as restartLevels set it.
  void stepLevel(double chainage) {
    if (!s.hasLevelChanges) {
      s.levelJump = 0;
      return;
    }
    const std::int32_t level = ComparisonLevelAt(ctx, chainage);
    s.comparisonLevel = level;
    s.levelJump = level - previousLevel;
    previousLevel = level;
  }

  // A limit counts only when it is set, and a point exactly on it is still drawn.
  bool outsideRange(double chainage) const {
    return (s.rangeStartSet && chainage < s.startChainage) || (s.rangeEndSet && chainage > s.endChainage);
  }

  // An unreadable level reads as its base, an unreadable number as 0: a
  // typing slip in one record must not stop the whole drawing.
  double level(std::string_view text, double base) const {
    try {
      return database::ParseLevelEntry(text, base, levelMode);
    } catch (const database::ConversionError&) {
      return base;
    }
  }
  static double distance(std::string_view text) {
    try {
      return database::ParseFloatText(text);
    } catch (const database::ConversionError&) {
      return 0.0;
    }
  }

  double terrainAt(double chainage) { return dp.TerrainLevelAt(terrainCount, "TI", chainage); }

  const database::TextStyle& style(int n) const { return config.textStyleTable[static_cast<std::size_t>(n)]; }

  // A height of 0 leaves the size to the style. The name does not hide the namespace in
  // text::upperWin1250, since lookup before :: ignores functions.
  void text(std::string_view t, double x, double y, int justification, int styleNo, bool convert) const {
    ctx.view.EmitText(ctx.target, ctx.drawingIndex, ctx.profileIndex, convert, t, x, y, 0.0, 0, 0, justification,
                      styleNo);
  }

  static std::string valueText(double u) { return database::FloatToFixedText(u, database::Decimals(2)); }

  // --- soil layers -----------------------------------------------------------

  // A soil-layer point's mark: the call-out case with the designation beside
  // it, or the designation (water codes as symbols with their value).
  void layerMark(const std::string& code, double x, double y, double u, bool depth, bool callout) {
    // Codes are compared in upper case, so "pi" and "PI" give the same sign.
    const std::string upper = text::upperWin1250(code);
    if (callout) {
      DrawElevationCallout(ctx, depth ? 1 : 0, false, x, y, 0.0, 0.0, u, h, v);
      // A call-out may come without a code; then there is no designation to add.
      if (code.empty()) return;
      ctx.SetLayer(kSoilLayerMarks);
      // The designation goes to the side opposite to h and is justified towards the point, so it
      // grows away from the call-out.
      const int justification = h > 0 ? output::kJustifyRight : output::kJustifyLeft;
      if (upper == "S")
        DrawSeepageMark(ctx.view, ctx.target, ctx.drawingIndex, ctx.profileIndex, 1, x, y);
      else if (upper == "PI")
        DrawPiSign(ctx.view, ctx.target, ctx.drawingIndex, ctx.profileIndex, x - 2 * h, y + 1, justification,
                   kLayerStyle);
      else
        text(code, x - 2 * h, y + 1, justification, kLayerStyle, true);
      return;
    }
    ctx.SetLayer(kSoilLayerMarks);
    if (upper == "W" || upper == "WW" || upper == "S") {
      if (upper == "S")
        DrawSeepageMark(ctx.view, ctx.target, ctx.drawingIndex, ctx.profileIndex, 1, x, y);
      else
        DrawWaterMark(ctx.view, ctx.target, ctx.drawingIndex, ctx.profileIndex, x, y, code);
      text(valueText(u), x, y + 2, output::kJustifyCentre, depth ? kDepthStyle : kLevelStyle, depth);
    } else if (upper == "PI") {
      DrawPiSign(ctx.view, ctx.target, ctx.drawingIndex, ctx.profileIndex, x + 1, y + 1, output::kJustifyLeft,
                 kLayerStyle);
    } else {
      text(code, x + 1, y + 1, output::kJustifyLeft, kLayerStyle, true);
    }
  }

  bool layerCalloutWanted(const std::string& code) const {
    return IsWaterCode(code) ? option(kLayerWaterCallouts) : option(kLayerCallouts);
  }

  void soilLayer(db::Dataset& w) {
    const double s0 = w.field("N8").asFloat();
    if (outsideRange(s0)) return;
    const bool depth = option(kLayerDepths);
    stepLevel(s0);
    const double x0 = ctx.ChainageToX(s0);
    const std::string rc1 = w.field("N27").asString();
    const std::string rc2 = w.field("N28").asString();
    const double t0 = terrainAt(s0);
    // The reference is the terrain unless N27 gives one. Depths are counted from it: a reference
    // of 102.5 and a layer at 101 give -1.5.
    const double r0 = rc1.empty() ? t0 : level(rc1, w.field("N17").asFloat());
    const double z0 = level(rc2, r0);
    const double y0 = ctx.ElevationToY(z0);
    const std::string code = w.field("N32").asString();
    if (!code.empty()) layerMark(code, x0, y0, depth ? z0 - r0 : z0, depth, layerCalloutWanted(code));

    // The three lists run in parallel: entry i of each describes the same point.
    const database::SplitParts locations = database::SplitByChar(w.field("N38").asString(), '|');
    const database::SplitParts levels = database::SplitByChar(w.field("N39").asString(), '|');
    const database::SplitParts codes = database::SplitByChar(w.field("N40").asString(), '|');
    double ps = s0, pz = z0, px = x0, py = y0;
    for (std::size_t i = 0; i < locations.size(); ++i) {
      // The first entry that is empty in all three lists ends the layer; whatever follows it is
      // not drawn.
      if (locations[i].empty() && levels[i].empty() && codes[i].empty()) break;
      const double offset = distance(locations[i]);
      // Offsets count from the start of the layer, not from the previous point. With a start at
      // 100, offsets 10, none and 25 give 110, 110 and 125; the repeated chainage makes a vertical
      // step.
      const double si = offset != 0 ? s0 + offset : ps;
      const double x = ctx.ChainageToX(si);
      stepLevel(si);
      const double t = terrainAt(si);
      const double r = rc1.empty() ? t : level(rc1, t);
      // A point without a level of its own takes the start's N28 text, read anew against the
      // reference at this point.
      const double z = level(levels[i].empty() ? std::string_view(rc2) : std::string_view(levels[i]), r);
      const double y = ctx.ElevationToY(z);

      ctx.SetLayer(kSoilLayerLines);
      if (s.levelJump != 0) {
        // The level changes at a route point within the segment: up to it in
        // the previous level's frame, from it in the new one.
        dp.SeekRoutePointAfter(database::Round(ps * 100));
        // If no route point follows, the change of level is drawn at the segment's end.
        double xr = x, yr = y;
        if (!dp.TrasaSpr.eof()) {
          const double mb = dp.TrasaSpr.field("N8").asFloat();
          xr = ctx.ChainageToX(mb);
          // Interpolates the level at the route point: from 100 at chainage 0 to 98 at 20, a point
          // at 5 gets 99.5. The test for ps == si also prevents a division by zero.
          yr = (pz == z || ps == si) ? y : ctx.ElevationToY(pz + (z - pz) * (mb - ps) / (si - ps));
        }
        // The comparison level is already the new one, so yr is in the new frame. Adding the jump,
        // scaled to the drawing, moves the end back into the old frame, where px and py lie.
        ctx.Line(px, py, xr, yr + s.levelJump / ctx.view.drawingFactorY);
        ctx.Line(xr, yr, x, y);
      } else {
        ctx.Line(px, py, x, y);
      }

      const std::string& c = codes[i];
      // Only a point with its own level entry gets a call-out, and it gets one even without a
      // code.
      const bool callout = !levels[i].empty() && layerCalloutWanted(c);
      if (callout || !c.empty()) layerMark(c, x, y, depth ? z - r : z, depth, callout);
      ps = si;
      pz = z;
      px = x;
      py = y;
    }
  }

  // --- boreholes -------------------------------------------------------------

  void borehole(db::Dataset& b) {
    const double sb = b.field("N8").asFloat();
    if (outsideRange(sb)) return;
    const double x = ctx.ChainageToX(sb);
    stepLevel(sb);
    const double r = level(b.field("N27").asString(), terrainAt(sb));
    const database::SplitParts entries = database::SplitByChar(b.field("N39").asString(), '|');
    const database::SplitParts names = database::SplitByChar(b.field("N40").asString(), '|');
    const bool depth = option(kBoreholeDepths);
    const int valueStyle = depth ? kDepthStyle : kLevelStyle;
    const double valueHeight = style(valueStyle).height;
    const double w12 = style(kBoreholeStyle).height * style(kBoreholeStyle).widthFactor;
    // Starts at the top of the hole, so entries above it never lengthen the axis.
    double lowest = r;
    double previousY = 0.0;
    std::string previousName;
    for (std::size_t i = 0; i < entries.size(); ++i) {
      const std::string& entry = entries[i];
      if (entry.empty()) continue;
      ctx.SetLayer(kBoreholeAxes);
      const double z = level(entry, r);
      const double y = ctx.ElevationToY(z);
      const std::string& name = names[i];
      if (z < lowest) lowest = z;
      ctx.Line(x - 0.5, y, x + 0.5, y);
      const double u = depth ? z - r : z;
      // Closer to the previous entry than one text height, so the texts would overlap; name and
      // value then move sideways.
      const bool crowded = i > 0 && std::fabs(y - previousY) < valueHeight;
      // A leading # suppresses the value of an entry; its tick and name are still drawn.
      const bool hashed = entry.front() == '#';
      const bool water = IsWaterCode(name);
      const std::string upper = text::upperWin1250(name);

      if (!name.empty()) {
        ctx.SetLayer(kBoreholeMarks);
        const double n = static_cast<double>(text::win1250Length(previousName));
        // Moves past the previous name: 2 characters of width 1.6 give 6.4 away from the value
        // side, or 3.2 for an entry marked with #.
        const double p = crowded ? x - n * w12 * (hashed ? 1 : 2) * h : x;
        if (water) {
          const int justification = h > 0 ? output::kJustifyLeft : output::kJustifyRight;
          if (upper == "S")
            DrawSeepageMark(ctx.view, ctx.target, ctx.drawingIndex, ctx.profileIndex, -h, p, y);
          else
            DrawWaterMark(ctx.view, ctx.target, ctx.drawingIndex, ctx.profileIndex, p - 1.5 * h, y, name);
          // An entry at the same height as the previous one does not repeat the value.
          if (y != previousY && !option(kWaterBottomCallouts))
            text(valueText(u), p + 0.5 * h, y + 2, justification, valueStyle, depth);
        } else {
          const int justification = h > 0 ? output::kJustifyRight : output::kJustifyLeft;
          if (upper == "PI")
            DrawPiSign(ctx.view, ctx.target, ctx.drawingIndex, ctx.profileIndex, p - 0.5 * h, y + 1, justification,
                       kBoreholeStyle);
          else
            text(name, p - 0.5 * h, y + 1, justification, kBoreholeStyle, true);
        }
      }

      if (y != previousY && !hashed) {
        const double m = (previousName == "w" || previousName == "W") ? 1 : 5;
        // The value moves the opposite way to the name, by one character width after a "w" and by
        // five otherwise.
        const double q = crowded ? x + m * w12 * h : x;
        const int justification = h > 0 ? output::kJustifyLeft : output::kJustifyRight;
        const bool callout = water ? option(kWaterBottomCallouts) : option(kBottomCallouts);
        // A call-out is drawn only at the axis itself, so a shifted entry falls back to plain
        // text. Water is left out of that, because its plain value belongs to the branch above.
        if (q == x && callout)
          DrawElevationCallout(ctx, depth ? 1 : 0, false, q, y, 1.0, 0.0, u, h, v);
        else if (!water)
          text(valueText(u), q + 0.5 * h, y + 1, justification, valueStyle, depth);
      }
      // Updated for # entries too, as their names also take up room; empty entries are passed over
      // and leave both values alone.
      previousY = y;
      previousName = name;
    }

    ctx.SetLayer(kBoreholeAxes);
    // Drawn last, when the deepest entry is known; a hole with nothing below its top gets no axis.
    if (lowest != r) ctx.Line(x, ctx.ElevationToY(r), x, ctx.ElevationToY(lowest));
    const std::string designation = b.field("N36").asString();
    if (!designation.empty()) {
      ctx.SetLayer(kBoreholeMarks);
      text(designation, x, ctx.ElevationToY(r) + 1, output::kJustifyCentre, kSymbolStyle, true);
    }
    // Shows the elevation even in depth mode, where the top's own depth would be 0. With the layer
    // call-outs on, the vertical corner is fixed at 1 instead of the configured one.
    if (option(kTopCallout))
      DrawElevationCallout(ctx, 0, false, x, ctx.ElevationToY(r), 0.5, 0.0, r, h, option(kBottomCallouts) ? 1 : v);
  }
};

}  // namespace

void DrawBoreholes(const ProfileContext& ctx) {
  Geology g(ctx);
  g.restartLevels();
  g.corner(kLayerCornerRow);
  // terrainAt passes this count on, so it must be set before the first layer is drawn.
  g.terrainCount = g.dp.TerenSpr.recordCount();
  ctx.SetLayer(kSoilLayerLines);
  db::Dataset& layers = g.dp.WarstwyPom;
  for (layers.first(); !layers.eof(); layers.next()) g.soilLayer(layers);

  g.restartLevels();
  g.corner(kBoreholeCornerRow);
  ctx.SetLayer(kBoreholeAxes);
  db::Dataset& holes = g.dp.OdwiertyPom;
  for (holes.first(); !holes.eof(); holes.next()) g.borehole(holes);
}

}  // namespace generators
