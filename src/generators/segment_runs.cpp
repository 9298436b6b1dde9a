/*
 * Draws one pipe run into two rows of the profile table: its slope with its length, and its
 * description, which can be repeated as a dimension on the base line. Both drawing routines take
 * the run's ends as drawing X positions and read row edges, text styles and option switches from
 * the shared context. They pass lengths through one rounding helper, so both rows print the same
 * figure. A table row reaches from its own y up to the y of the row before it.
 */
#include "generators/segment_runs.h"

#include <cmath>

#include "database/number_text.h"
#include "generators/annotation_texts.h"
#include "generators/slope_texts.h"
#include "generators/profile_options.h"
#include "output/drawing_rounding.h"
#include "platform/text/codepage.h"

namespace generators {

namespace {

constexpr int kSlopeRow = 15;
constexpr int kDescriptionRow = 16;
constexpr std::int32_t kTableLinesLayer = 15;
constexpr std::int32_t kTableValuesLayer = 16;
constexpr std::int32_t kSlopeStyle = 4;
constexpr std::int32_t kDescriptionStyle = 5;

const output::TableRow& row(const ProfileContext& ctx, int n) {
  return ctx.options.tableRows[static_cast<std::size_t>(n)];
}
bool shown(const ProfileContext& ctx, int n) { return row(ctx, n).shown == 1; }
const output::TextStyle& style(const ProfileContext& ctx, int s) {
  return ctx.config().textStyleTable[static_cast<std::size_t>(s)];
}

std::string fixed(double v, int decimals) { return database::FloatToFixedText(v, database::Decimals(decimals)); }

// The run's length as written in the table, rounded with the distances.
std::string lengthText(const ProfileContext& ctx, double length) {
  const auto r = RoundedForDrawing(ctx, IsSet(ctx.options, opt::kRoundDistances),
                                   static_cast<int>(database::Round(OptionValue(ctx.options, 11))), false, length);
  return fixed(r.value, r.decimals);
}

}  // namespace

output::DrawingRounding::Rounded RoundedForDrawing(const ProfileContext& ctx, bool on, int stepIndex, bool modulo,
                                                   double value) {
  const output::RoundedValue r =
      output::RoundForDrawing(on, stepIndex, modulo, ctx.view.drawingFactorX, value, ctx.options.optionFlags[1]);
  return {static_cast<double>(r.value), r.decimals};
}

// A normal run gets two dividers, a slanted line unless it is level, the slope and the length; a
// check run gets one label and returns before the length. Runs narrower than 5 drawing units are
// skipped unless `pointCount` is 2 or a check is asked for.
void DrawSlopeRun(const ProfileContext& ctx, std::int32_t pointCount, double xa, double xb, double length, double slope,
                  bool check) {
  const double span = std::fabs(xb - xa);
  if (!shown(ctx, kSlopeRow)) return;
  if (span < 5 && pointCount != 2 && !check) return;
  const int dir = ctx.state.profileDirection;
  const double y14 = row(ctx, 14).y;
  const double y15 = row(ctx, 15).y;
  const double h4 = style(ctx, kSlopeStyle).height;
  const double w4 = style(ctx, kSlopeStyle).widthFactor;
  const bool perMille = IsSet(ctx.options, opt::kSlopesPerMille);

  if (!check) {
    ctx.SetLayer(kTableLinesLayer);
    ctx.Line(xa, y14, xa, y15);
    ctx.Line(xb, y14, xb, y15);
  }

  double pa = 0, pb = 0, ya = 0, yb = 0;
  std::int32_t ja = output::kJustifyCentre, jb = output::kJustifyCentre;
  const bool level = slope == 0 || check;
  if (level) {
    pa = pb = (xa + xb) / 2;
    ya = y14 - 1 - h4;
    yb = y15 + 1;
  } else {
    ja = output::kJustifyLeft;
    jb = output::kJustifyRight;
    // Left and right are meant on paper: with dir -1 the run's end xb is the left one.
    pa = dir > 0 ? xa + 1 : xb + 1;
    pb = dir > 0 ? xb - 1 : xa - 1;
    // The texts take the corners that the slanted line leaves free. Slope 2 with dir 1 climbs to
    // the right, so the slope goes upper left and the length lower right; with dir -1 the line
    // climbs to the left and the two texts swap heights.
    const bool risesToTheRight = (slope > 0 && dir > 0) || (slope < 0 && dir < 0);
    ya = risesToTheRight ? y14 - 1 - h4 : y15 + 1;
    yb = risesToTheRight ? y15 + 1 : y14 - 1 - h4;
    const double width = IsSet(ctx.options, opt::kBoldSlopeLine) ? 0.6 : 0.0;
    const double inset = span < 5 ? 0.5 : 2.0;
    const double x1 = xa + inset * dir;
    const double x2 = xb - inset * dir;
    // Up to a span of 10 the line is flattened to pass between the texts, 0.5 clear of each. With
    // h4 = 2 the lower text fills y15 + 1 to y15 + 3 and the line ends at y15 + 3.5.
    const double lower = span > 10 ? y15 + 1 : y15 + 1.5 + h4;
    const double upper = span > 10 ? y14 - 1 : y14 - 1.5 - h4;
    if (slope > 0) {
      ctx.Line(x1, lower, x2, upper, width, 0);
    } else {
      ctx.Line(x1, upper, x2, lower, width, 0);
    }
  }

  const bool withUnit = span > 10 || pointCount == 2;
  std::string slopeText = FormatSlopeText(slope, {perMille, IsSet(ctx.options, opt::kRoundSlopes)});
  if (!perMille && withUnit) slopeText += "%";

  if (check) {
    db::Dataset& route = ctx.cursors.TrasaPom;
    const bool computedShown = IsSet(ctx.options, opt::kComputedSlope) && route.field("N64").asString().empty();
    slopeText = (computedShown ? "rz=" : "w=") + slopeText;
    std::int32_t colour = IsSet(ctx.options, opt::kCheckSlopes) ? 0 : 8;
    // Tested last, so a difference between the two fields outranks both colours chosen above.
    if (std::fabs(route.field("N57").asFloat() - route.field("N21").asFloat()) > 0.001) colour = 1;
    ctx.view.EmitText(ctx.target, ctx.drawingIndex, ctx.profileIndex, false, slopeText, pa, ya, 1.5, colour, 0,
                      output::kJustifyCentre, kSlopeStyle);
    return;
  }

  ctx.SetLayer(kTableValuesLayer);
  ctx.view.EmitText(ctx.target, ctx.drawingIndex, ctx.profileIndex, false, slopeText, pa, ya, 0.0, 0, 0, ja,
                    kSlopeStyle);
  if (perMille && withUnit) {
    // The per mille sign is drawn separately, so its place is reckoned from the text: 3 characters
    // of height 2 and width factor 0.8 put it 4.8 to the right of pa.
    const double n = static_cast<double>(text::win1250Length(slopeText));
    ctx.view.DrawSlopeSign(ctx.target, ctx.drawingIndex, ctx.profileIndex, pa + n * h4 * w4, ya, h4);
  }
  std::string lt = lengthText(ctx, length);
  if (span >= 20 || pointCount == 2) lt += "m";
  ctx.view.EmitText(ctx.target, ctx.drawingIndex, ctx.profileIndex, false, lt, pb, yb, 0.0, 0, 0, jb, kSlopeStyle);
}

void DrawSegmentDescription(const ProfileContext& ctx, std::int32_t pointCount, double xa, double xb, double length,
                            const std::string& text1, const std::string& text2, double baseElevation, double baseOffset,
                            double baseHeight, double baseWidthFactor) {
  // The run's length in drawing units: 50 at a factor of 0.5 gives 100.
  const double q = length / ctx.view.drawingFactorX;
  const int dir = ctx.state.profileDirection;
  std::string lt = lengthText(ctx, length);
  // In CAD text %%u switches underlining on; it marks a length drawn with a horizontal factor
  // other than the view's scale factor.
  if (ctx.view.drawingFactorX != ctx.view.drawingScaleFactor) lt = "%%u" + lt;
  const DescriptionLines lines = SegmentDescriptionLines(text1, text2, lt, q, pointCount);

  if (shown(ctx, kDescriptionRow)) {
    const double y15 = row(ctx, 15).y;
    const double y16 = row(ctx, 16).y;
    if (q >= 4) {
      const double h16 = row(ctx, 16).height;
      const double w5 = style(ctx, kDescriptionStyle).widthFactor;
      double h = style(ctx, kDescriptionStyle).height;
      double k1 = 0.5;
      // The more lines, the smaller the height cap and the higher the first line starts. With h16
      // = 20 and three lines, h is at most 5 and the texts stand 14, 8 and 2 above y16, the top
      // one ending at 19, inside the row.
      if (!lines.l2.empty() && !lines.l3.empty()) {
        if (h > 0.25 * h16) h = 0.25 * h16;
        k1 = -0.8;
      } else if (!lines.l2.empty()) {
        if (h > 0.4 * h16) h = 0.4 * h16;
        k1 = -0.1;
      }
      const double k[3] = {k1, lines.l3.empty() ? 1.1 : 0.4, 1.6};
      const std::string* texts[3] = {&lines.l1, &lines.l2, &lines.l3};
      ctx.SetLayer(kTableValuesLayer);
      for (int i = 0; i < 3; ++i) {
        if (texts[i]->empty()) continue;
        const TextSpan s = FitTextSpan(*texts[i], q, xa, xb, h, w5, dir);
        if (s.x1 == s.x2) continue;
        const double y = y16 + 0.5 * h16 - h * k[i];
        ctx.view.EmitFittedText(ctx.target, ctx.drawingIndex, ctx.profileIndex, 1, *texts[i], s.x1, y, s.x2, y, h,
                                kDescriptionStyle);
      }
    }
    // Drawn even when the run is too short for text, so that the row keeps its division.
    ctx.SetLayer(kTableLinesLayer);
    ctx.Line(xb, y15, xb, y16);
  }

  // Independent of the row's switch: the dimension appears even where the description row is
  // hidden.
  if (IsSet(ctx.options, opt::kDescriptionOnBaseLine) && (!lines.l1.empty() || !lines.l2.empty())) {
    DimensionRecord d;
    d.a = d.b = baseOffset;
    d.c = 0;
    d.d = (xb - xa) * dir;
    d.elevation = baseElevation;
    d.x = xa;
    d.widthFactor = baseWidthFactor;
    d.height = baseHeight;
    d.style = 24;
    d.layer = 27;
    d.upper1 = lines.l1;
    d.upper2 = lines.l2;
    d.orientation = "POZIOMY";
    d.kind = "WYMIAR";
    DrawDimension(ctx, d);
  }
}

}  // namespace generators
