/*
 * Draws circles, ellipses and arcs, either into the preview store or as records of the current
 * file format. EmitCircle and EmitArc look at the target first: the preview receives the
 * parameters of the shape with out_.currentLayer, so that layer has to be set beforehand, while a
 * file receives text chosen by format. EmitArcAsPolyline and EmitArcSegment work out eleven
 * vertices themselves and leave both targets to EmitPolyline.
 */
#include <array>
#include <cmath>
#include <numbers>
#include <vector>

#include "output/drawing_view.h"
#include "output/format_text.h"

namespace output {
namespace {

constexpr double kPi = std::numbers::pi;
double degToRad(double d) { return d * kPi / 180.0; }

// Ratio text of a DXF ellipse: 3 decimals, never "0.000", which readers
// refuse.
std::string ellipseRatioText(double ratio) {
  // The test is made on the rounded text, because a ratio such as 0.0004 is not zero as a number
  // yet prints as "0.000".
  const std::string t = fmt::num(ratio, 3);
  return t == "0.000" ? "0.001" : t;
}

}  // namespace

// The preview keeps the radius unscaled beside the mode, while a file gets it divided by the
// factors. With radius 10, scale mode 1, drawingFactorX 2 and drawingFactorY 1 the half-axes are 5
// across and 10 up, which is written as an ellipse. z reaches the preview alone.
void DrawingView::EmitCircle(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex, double x,
                             double y, double z, double radius, std::int32_t scaleMode) {
  // The negated form turns away a NaN radius along with zero and negative ones.
  if (!(radius > 0)) return;
  if (target == kPreviewTarget) {
    EntycjaLuk e;
    e.kind = 4;
    e.mode = static_cast<std::uint8_t>(scaleMode & 0xFF);
    e.cx = x, e.cy = y, e.cz = z;
    e.radius = radius;
    store_.append(drawingIndex, profileIndex, out_.currentLayer, e);
    return;
  }
  double fx = 1.0, fy = 1.0;
  if (scaleMode == 10) {
    fx = fy = drawingFactorY;
  } else if (scaleMode != 0) {
    fx = drawingFactorX;
    fy = drawingFactorY;
  }
  // Modes 0 and 10 give both axes one factor, so an ellipse can arise only in the other modes.
  const bool circle = fx == fy;
  const double rx = radius / fx, ry = radius / fy;
  const GeneratorSettings& s = out_.settings;
  if (isScr(s)) {
    if (circle)
      out_.line("_Circle " + fmt::scrPoint(x, y) + " " + fmt::num(ry, 4));
    else
      out_.line("_Ellipse " + fmt::scrPoint(x, y - ry) + " " + fmt::scrPoint(x, y + ry) + " " +
                fmt::scrPoint(x + rx, y));
  } else if (s.format == DrawingFormat::Mst) {
    if (circle)
      out_.line("O " + mstPoint(x, y) + " " + fmt::num(ry, 3));
    else
      out_.line("E " + mstPoint(x, y - ry) + " " + mstPoint(x, y + ry) + " " + mstPoint(x + rx, y));
  } else if (isDxf(s)) {
    if (circle) {
      writeDxfEntityStart("CIRCLE", "AcDbCircle");
      DxfGroupWriter g(out_.file);
      g.point(10, x, y);
      g.number(40, ry, 3);
    } else if (s.version == FormatVersion::A) {
      // The major axis must be the longer one: a horizontal half-axis longer
      // than the vertical one takes the major axis itself.
      const bool vertical = rx <= ry;
      writeDxfEntityStart("ELLIPSE", "AcDbEllipse");
      writeDxfPoint(10, x, y);
      // Groups 11, 21 and 31 hold the end of the major axis as an offset from the centre, so x and
      // y are not added.
      out_.line(" 11");
      out_.line(vertical ? "0.000" : fmt::num(rx, 3));
      out_.line(" 21");
      out_.line(vertical ? fmt::num(-ry, 3) : "0.000");
      out_.line(" 31");
      out_.line("0.0");
      out_.line("210");
      out_.line("0.0");
      out_.line("220");
      out_.line("0.0");
      out_.line("230");
      out_.line("1.0");
      out_.line(" 40");
      // Minor over major half-axis: rx / ry reduces to fy / fx because both share the radius.
      // Factors 2 and 1 make the vertical axis the major one and give 1 / 2, written "0.500". The
      // choice has to agree with groups 11 and 21, or the ratio would exceed 1.
      out_.line(ellipseRatioText(vertical ? fy / fx : fx / fy));
      out_.line(" 41");
      out_.line("0.0");
      out_.line(" 42");
      out_.line("6.283185307179586");
    } else {
      // Vertices stand 18 degrees apart and the start is not repeated at the end, so the polyline
      // is written with 1 where EmitArc, whose vertices include both ends, passes 0.
      std::array<PolyVertex, 20> p{};
      for (int k = 0; k < 20; ++k) {
        const double a = k * kPi / 10;
        SetPolyVertex(p[static_cast<std::size_t>(k)], x + std::cos(a) * rx, y + std::sin(a) * ry, 0);
      }
      WriteDxfPolyline(p, 1, 0.0);
    }
  } else if (isCdl(s)) {
    const std::string centre = fmt::cdlPoint(x, y);
    const std::string tail = ", 1," + cdlColourAndLayer() + ",1,1,1,1, 0";
    if (circle)
      out_.line("CIRCLE  " + centre + ", " + fmt::num(ry, 6) + tail);
    else
      out_.line("ELLIPSE " + centre + ", " + fmt::num(rx, 6) + ", " + fmt::num(ry, 6) + ", 0" + tail);
  }
}

// Angles are in radians, and the radius is not divided by the drawing factors. The script and DXF
// branches do not use the colour.
void DrawingView::EmitArc(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex, double x,
                          double y, double z, double radius, double startAngle, double endAngle,
                          std::int32_t colour, double width, std::uint8_t mode) {
  if (!(radius > 0)) return;
  if (target == kPreviewTarget) {
    EntycjaLuk e;
    e.kind = 5;
    e.mode = mode;
    e.colour = colour;
    e.cx = x, e.cy = y, e.cz = z;
    e.startAngle = startAngle;
    e.endAngle = endAngle;
    e.radius = radius;
    store_.append(drawingIndex, profileIndex, out_.currentLayer, e);
    return;
  }
  // An end at or before the start runs on through zero: from 3/2 pi to 1/2 pi the sweep is 2 pi -
  // 3/2 pi + 1/2 pi = pi. Equal angles give a full turn.
  double sweep = endAngle > startAngle ? endAngle - startAngle : 2 * kPi - startAngle + endAngle;
  if (sweep > 2 * kPi) sweep -= 2 * kPi;
  // Both counts are even, so vertex n / 2 lies exactly halfway along the sweep; the script branch
  // needs it as the middle point of its arc.
  const int n = sweep <= kPi / 6 ? 10 : 20;
  if (std::fabs(sweep) <= 0.01) return;
  std::vector<PolyVertex> p(static_cast<std::size_t>(n) + 1);
  for (int i = 0; i <= n; ++i) {
    const double a = startAngle + i * sweep / n;
    SetPolyVertex(p[static_cast<std::size_t>(i)], x + radius * std::cos(a), y + radius * std::sin(a), 0);
  }
  const GeneratorSettings& s = out_.settings;
  if (isScr(s)) {
    const std::string first = fmt::scrPoint(p.front().X, p.front().Y);
    const std::string middle = fmt::scrPoint(p[static_cast<std::size_t>(n / 2)].X, p[static_cast<std::size_t>(n / 2)].Y);
    const std::string last = fmt::scrPoint(p.back().X, p.back().Y);
    // A full turn ends where it began, and three points no longer define an arc. The formatted
    // texts are compared because the computed coordinates of the two ends may differ in their last
    // digits.
    if (first != last)
      out_.line("_Arc " + first + " " + middle + " " + last);
    else
      out_.line("_Circle " + fmt::scrPoint(x, y) + " " + fmt::num(radius, 4));
  } else if (isDxf(s)) {
    WriteDxfPolyline(p, 0, width);
  } else {
    EmitPolyline(target, drawingIndex, profileIndex, 0, 0, p, colour, width);
  }
}

// stepDegrees is the angle of one chord and ten chords are drawn, so a step of 9 from 0 covers a
// quarter turn. A direction of -1 mirrors the curve about the vertical through x. fx and fy are
// divisors and must not be 0.
void DrawingView::EmitArcAsPolyline(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex,
                                    double startDegrees, double x, double y, double radius, double stepDegrees,
                                    double fx, double fy, std::int32_t direction) {
  if (stepDegrees == 0) return;
  std::array<PolyVertex, 11> p{};
  for (int i = 0; i <= 10; ++i) {
    const double a = degToRad(startDegrees + i * stepDegrees);
    SetPolyVertex(p[static_cast<std::size_t>(i)], x + direction * radius * std::cos(a) / fx,
                  y + radius * std::sin(a) / fy, 0);
  }
  EmitPolyline(target, drawingIndex, profileIndex, 0, 0, p, 0, 0.0);
}

// Here the ten chords share the whole sweep. A limit of 45 with a step of 10 gives floor(4.5) + 1
// = 5 steps, so 50 degrees at 5 per chord; a limit of 40 also gives 50, since the sweep must pass
// the limit. rise is only tested against 0.
void DrawingView::EmitArcSegment(DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex,
                                 double startDegrees, double x, double y, double radius, double limitDegrees,
                                 double stepDegrees, double rise, double fx, double fy, std::int32_t direction) {
  if (rise == 0) return;
  const double step = std::fabs(stepDegrees);
  // A step of 0 would never grow the sweep past the limit: nothing to draw.
  if (step == 0 && limitDegrees >= 0) return;
  // The smallest multiple of the step above the limit; 0 below a limit of 0.
  const double sweep = limitDegrees >= 0 ? (std::floor(limitDegrees / step) + 1) * step : 0.0;
  std::array<PolyVertex, 11> p{};
  for (int i = 0; i <= 10; ++i) {
    const double a = degToRad(startDegrees + i * sweep / 10);
    SetPolyVertex(p[static_cast<std::size_t>(i)], x + direction * radius * std::cos(a) / fx,
                  y + radius * std::sin(a) / fy, 0);
  }
  EmitPolyline(target, drawingIndex, profileIndex, 0, 0, p, 0, 0.0);
}

}  // namespace output
