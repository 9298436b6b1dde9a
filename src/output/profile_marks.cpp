/*
 * Converts between elevations and drawing Y, and draws the marks and the caption frame around a
 * profile. The drawing methods compose their figures from the line, circle, polyline and text
 * primitives, so one description serves both the preview and the file. Positions come from the
 * levels and the table rows; where no levels are set, 0 is used. Some methods set the drawing
 * layer themselves and do not put the former one back, while the others draw on the layer the
 * caller has set.
 */
#include <cmath>
#include <numbers>

#include "output/drawing_view.h"
#include "output/format_text.h"

namespace output {

// With a comparison level of 100, a factor of 0.1 and an origin of 50, elevation 102 gives (102 -
// 100) / 0.1 + 50 = 70. The factor must not be 0.
double DrawingView::ElevationToY(double elevation) const {
  const long double level = levels != nullptr ? levels->comparisonLevel : 0;
  const long double y = (static_cast<long double>(elevation) - level) / static_cast<long double>(drawingFactorY) +
                        static_cast<long double>(profileYOrigin);
  return static_cast<double>(y);
}

// Undoes ElevationToY with the same level, factor and origin: 70 gives (70 - 50) * 0.1 + 100 =
// 102. A change to one formula needs the same change in the other.
double DrawingView::YToElevation(double y) const {
  const long double level = levels != nullptr ? levels->comparisonLevel : 0;
  const long double e = (static_cast<long double>(y) - static_cast<long double>(profileYOrigin)) *
                            static_cast<long double>(drawingFactorY) +
                        level;
  return static_cast<double>(e);
}

// Builds a per mille sign from three circles and a slanted line. For size 10 at 0, 0 the circles
// have radius 2 and centres 2, 8 and 5, 2 and 10, 2; the line runs from 7, 10 to -1, 0, so it
// starts slightly left of x.
void DrawingView::DrawSlopeSign(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex, double x,
                                double y, double size) {
  const double s = size;
  EmitCircle(target, drawingIndex, profileIndex, x + 0.2 * s, y + 0.8 * s, 0.0, 0.2 * s, 0);
  EmitLine(target, drawingIndex, profileIndex, x + 0.7 * s, y + s, x - 0.1 * s, y, 0.0, 0);
  EmitCircle(target, drawingIndex, profileIndex, x + 0.5 * s, y + 0.2 * s, 0.0, 0.2 * s, 0);
  EmitCircle(target, drawingIndex, profileIndex, x + s, y + 0.2 * s, 0.0, 0.2 * s, 0);
}

void DrawingView::DrawScaleMark(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex, double x,
                                std::int32_t baseY, std::int32_t arrowLength, std::uint8_t projectScale) {
  const double b = baseY;
  const double l = arrowLength;
  // The arrowheads scale with the axis: a length of 40 gives h = 2, so the upper head has its tip
  // at b + 40 and its base corners at b + 38, 2 to either side.
  const double h = l / 20;
  const double h8 = out_.config.textStyleTable[8].height;
  SetDrawingLayer(target, 28);
  EmitLine(target, drawingIndex, profileIndex, x, b, x, b + l, 0.0, 0);
  std::array<PolyVertex, 3> up{};
  SetPolyVertex(up[0], x, b + l, 0);
  SetPolyVertex(up[1], x + h, b + l - h, 0);
  SetPolyVertex(up[2], x - h, b + l - h, 0);
  EmitPolyline(target, drawingIndex, profileIndex, 0, 1, up, 0, 0.0);
  EmitLine(target, drawingIndex, profileIndex, x, b, x + l, b, 0.0, 0);
  std::array<PolyVertex, 3> right{};
  SetPolyVertex(right[0], x + l, b, 0);
  SetPolyVertex(right[1], x + l - h, b - h, 0);
  SetPolyVertex(right[2], x + l - h, b + h, 0);
  EmitPolyline(target, drawingIndex, profileIndex, 0, 1, right, 0, 0.0);
  SetDrawingLayer(target, 27);
  // The factor is drawing units turned into a scale: 0.1 * 1000 prints as "1:100". This caption is
  // rotated by 90 to run along the vertical axis.
  EmitText(target, drawingIndex, profileIndex, false, "1:" + fmt::num(drawingFactorY * 1000, 0), x - 2,
           b + l / 3 - h8, 0.0, 0, 90, kJustifyLeft, 8);
  const bool manyProfiles = scopeChoice != 0 || out_.settings.exactProfiles;
  // The horizontal caption uses the common scale factor only when projectScale is set and either a
  // scope other than 0 or exact profiles are chosen; otherwise it uses the profile's own X factor.
  const double f = (projectScale != 0 && manyProfiles) ? drawingScaleFactor : drawingFactorX;
  EmitText(target, drawingIndex, profileIndex, false, "1:" + fmt::num(f * 1000, 0), x + l / 3 - h8, b - 2 - h8, 0.0,
           0, 0, kJustifyLeft, 8);
}

void DrawingView::DrawProfileFrameBox(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex,
                                      double spacing, double captionWidth) {
  const auto& rows = out_.options.tableRows;
  const double p = levels != nullptr ? levels->profileStartX : 0.0;
  // The box lies left of the profile start: with a start of 100, a spacing of 5 and a caption
  // width of 60 it reaches from 35 to 95.
  const double xl = p - spacing - captionWidth;
  const double xr = p - spacing;
  const double yt = rows[0].y;
  // The table needs at least 29 rows, as row 0 gives the top and row 28 the bottom.
  const double yb = rows[28].y;
  SetDrawingLayer(target, 15);
  // For scope 2 over the whole route the box ends exactly on the rows; otherwise it extends 2
  // units beyond them at top and bottom.
  const bool flush = scopeChoice == 2 && wholeRoute;
  const double bottom = flush ? yb : yb - 2;
  const double top = flush ? yt : yt + 2;
  std::array<PolyVertex, 4> box{};
  SetPolyVertex(box[0], xl, bottom, 0);
  SetPolyVertex(box[1], xr, bottom, 0);
  SetPolyVertex(box[2], xr, top, 0);
  SetPolyVertex(box[3], xl, top, 0);
  EmitPolyline(target, drawingIndex, profileIndex, 0, 1, box, 0, 0.0);
  // The bold line is 0.6 wide and its centre is lowered by 0.25, so nearly all of it lies below
  // the row's Y.
  if (out_.options.optionFlags[1] & table_option::kBoldComparisonLine)
    EmitLine(target, drawingIndex, profileIndex, xl, yt - 0.25, p, yt - 0.25, 0.6, 0);
  else
    EmitLine(target, drawingIndex, profileIndex, xl, yt, p, yt, 0.0, 0);
  // Row 0 was drawn just above, so the loop starts at 1. The lines run on to the profile start,
  // across the gap beside the box.
  for (std::size_t i = 1; i < rows.size(); ++i)
    if (rows[i].shown == 1) EmitLine(target, drawingIndex, profileIndex, xl, rows[i].y, p, rows[i].y, 0.0, 0);
}

void DrawingView::DrawHatchedCircleMark(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex,
                                        double x, double y, double r) {
  // Written as a negated test so that a NaN radius is refused too.
  if (!(r > 0)) return;
  const std::uint32_t flags = out_.options.optionFlags[1];
  const bool halfFilled = (flags & table_option::kAlternativeHectometre) != 0;
  EmitCircle(target, drawingIndex, profileIndex, x, y, 0.0, r, 0);
  // The angles leave out 0 and 90. For r = 10 at 60 degrees c is 5 and s about 8.66: half filled,
  // this is an upright chord at x + 5, so only the right half is shaded; otherwise it is a
  // diameter, and the lines fill two opposite quarters.
  for (int deg = 4; deg <= 88; deg += 4) {
    const double a = deg * std::numbers::pi / 180.0;
    const double c = r * std::cos(a), s = r * std::sin(a);
    if (halfFilled)
      EmitLine(target, drawingIndex, profileIndex, x + c, y - s, x + c, y + s, 0.0, 0);
    else
      EmitLine(target, drawingIndex, profileIndex, x - c, y - s, x + c, y + s, 0.0, 0);
  }
  // The cross reaches half a radius beyond the circle on all four sides.
  if (!halfFilled) {
    EmitLine(target, drawingIndex, profileIndex, x - 1.5 * r, y, x + 1.5 * r, y, 0.0, 0);
    EmitLine(target, drawingIndex, profileIndex, x, y + 1.5 * r, x, y - 1.5 * r, 0.0, 0);
  }
  if (flags & table_option::kDistancesToHectometre) {
    const auto& rows = out_.options.tableRows;
    const double startX = levels != nullptr ? levels->profileStartX : 0.0;
    if (x > startX) {
      // Without a rounding object the distance is printed as zero with two decimals.
      DrawingRounding::Rounded zero{0.0, 2};
      if (rounding != nullptr)
        zero = rounding->roundForDrawing((flags & table_option::kRoundDistances) != 0,
                                         static_cast<int>(std::nearbyint(out_.options.optionValues[11])), true,
                                         drawingFactorX, 0.0);
      EmitText(target, drawingIndex, profileIndex, false, fmt::num(zero.value, zero.decimals), x - 0.5,
               rows[27].y - 1.0, 0.0, 0, 90, kJustifyRight, 2);
    }
    // The tick between rows 27 and 28 is drawn even at the profile start, where the text is left
    // out.
    EmitLine(target, drawingIndex, profileIndex, x, rows[27].y, x, rows[28].y, 0.0, 0);
  }
}

}  // namespace output
