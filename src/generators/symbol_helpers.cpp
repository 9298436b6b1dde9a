/*
 * Builds symbols from lines, polylines, arcs, circles and text around an anchor point.
 * DrawVerticalMarker is composed of DrawVerticalArrow calls, while DrawDirectionArrow and
 * DrawBendAngle share DrawArrowHead. Options, text styles and scale factors come from the context,
 * and these last two functions also read fields from the records its cursors stand on. Some
 * functions switch layers and leave the last one current, others draw on whatever layer the caller
 * has set, so the layer has to be chosen before calling and again afterwards.
 */
#include "generators/symbol_helpers.h"

#include <array>
#include <cmath>
#include <cstdlib>
#include <numbers>
#include <string>

#include "database/geometry.h"
#include "database/number_text.h"
#include "generators/profile_options.h"

namespace generators {

namespace {

using database::Decimals;
using database::DegToRad;
using database::FloatToFixedText;
using output::PolyVertex;
using output::SetPolyVertex;

double cosd(double deg) { return std::cos(DegToRad(deg)); }
double sind(double deg) { return std::sin(DegToRad(deg)); }

PolyVertex vertex(double x, double y) {
  PolyVertex v{};
  SetPolyVertex(v, x, y, 0);
  return v;
}

const output::TextStyle& style(const ProfileContext& ctx, int n) {
  return ctx.config().textStyleTable[static_cast<std::size_t>(n)];
}

}  // namespace

// The two barbs lie 15 degrees either side of the axis and size is their length. At the origin
// with direction 0, dir 1 and size 1 they end at about (-0.97, 0.26) and (-0.97, -0.26); dir -1
// puts them on the other side of the tip.
void DrawArrowHead(const ProfileContext& ctx, std::int32_t dir, double x, double y, double direction, double size) {
  const std::array<PolyVertex, 3> head{
      vertex(x, y),
      vertex(x - size * dir * cosd(direction - 15), y - size * dir * sind(direction - 15)),
      vertex(x - size * dir * cosd(direction + 15), y - size * dir * sind(direction + 15))};
  ctx.Polyline(head, 1);
}

void DrawDirectionArrow(const ProfileContext& ctx, std::int32_t mode, double x, double y, double length,
                        double direction, double width) {
  ctx.Line(x, y, x + length * cosd(direction), y + length * sind(direction), width);
  double l = length;
  std::int32_t dir = 1;
  if (mode == -1) {
    l = 0.4;
    dir = -1;
  } else if (mode == 0) {
    // An N8 of zero or less puts the head 1.7 from the start, pointing back; a positive one puts
    // it at 3.0, pointing forward. These distances do not depend on length, so the head sits on
    // the line only if the line is at least that long.
    const bool sewer = ctx.cursors.ProjektyPom.field("N8").asFloat() <= 0;
    l = sewer ? 1.7 : 3.0;
    dir = sewer ? -1 : 1;
  }
  DrawArrowHead(ctx, dir, x + l * cosd(direction), y + l * sind(direction), direction, 1.0);
}

void DrawVerticalArrow(const ProfileContext& ctx, std::int32_t mode, double x, double y, double length,
                       double rotation, double width) {
  // The head's sides are 1 unit long, or a third of the line if that is less, so short arrows keep
  // their proportions. The factor 0.707107 is the cosine of 45 degrees and gives the head's
  // height.
  const double s = std::min(std::abs(length) / 3, 1.0);
  const double a = 0.707107 * s;
  const int m = length > 0 ? 1 : -1;
  ctx.Line(x, y, x - length * sind(rotation), y + length * cosd(rotation), width);
  const int g = mode == -1 ? -m : m;
  // The head's base, not its tip, sits on the line's end or middle. For length 6 and rotation 0
  // the tip is at 6.707 with the base at 6; in mode -1 the tip is at 2.293 with the base at 3.
  const double distance = mode == -1 ? length / 2 + g * a : length + m * a;
  const double tx = x - sind(rotation) * distance;
  const double ty = y + cosd(rotation) * distance;
  const std::array<PolyVertex, 3> head{
      vertex(tx, ty), vertex(tx + s * g * sind(rotation - 45), ty - s * g * cosd(rotation - 45)),
      vertex(tx + s * g * sind(rotation + 45), ty - s * g * cosd(rotation + 45))};
  ctx.Polyline(head, 1, 0, 0, width);
}

void DrawVerticalMarker(const ProfileContext& ctx, std::int32_t mode, double x, double y, double length,
                        double angle, std::string_view kind) {
  ctx.SetLayer(28);
  const bool vertical = kind == "PIONOWY";
  const double base = vertical ? 0 : -90;
  // The quadrant encodes where the reference arrow points, so that the arc can start on it: 90
  // degrees (up) or 270 for "PIONOWY", 0 (right) or 180 for other kinds, by the sign of length.
  const int quadrant = vertical ? (length > 0 ? 2 : 4) : (length > 0 ? 1 : 3);
  if (mode == 1) DrawVerticalArrow(ctx, 1, x, y, length, base, 0);
  // Without an angle the reference arrow stands alone, and layer 28 stays current instead of 27.
  if (angle == 0) return;
  DrawVerticalArrow(ctx, mode, x, y, length, base + angle, 0);
  if (mode != 1) return;
  const auto& s28 = style(ctx, 28);
  const double a0 = 90.0 * (quadrant - 1);
  // The step keeps the sign of the angle, so the arc sweeps towards the turned arrow in either
  // sense; 30 degrees gives ten steps of 3.
  const double step = angle / 10;
  const double r = 2 * s28.height;
  std::array<PolyVertex, 11> arc{};
  arc[0] = vertex(x + r * cosd(a0), y + r * sind(a0));
  double current = a0, swept = 0;
  int n = 0;
  // The limit on n protects the 11-point array: rounding may leave the sum of ten steps just short
  // of the angle.
  while (std::abs(swept) < std::abs(angle) && n < 10) {
    current += step;
    swept += step;
    ++n;
    arc[static_cast<std::size_t>(n)] = vertex(x + r * cosd(current), y + r * sind(current));
  }
  if (swept != 0) ctx.Polyline(arc, 0);
  ctx.SetLayer(27);
  const std::string number = FloatToFixedText(std::abs(angle), Decimals(0));
  const double mid = angle / 2 + a0;
  // Measured before the degree sign is added: the digits are single bytes, so size() is the
  // character count, and the digits alone are centred on the bisector.
  const double chars = static_cast<double>(number.size());
  ctx.Text(number + "°", x + 2 * r * cosd(mid) - chars * s28.height * s28.widthFactor / 2,
           y + 2 * r * sind(mid) - s28.height / 2, 28);
}

void DrawElevationCallout(const ProfileContext& ctx, std::int32_t styleChoice, bool shortStem, double x, double y,
                          double objectWidth, double offset, double value, std::int32_t hDir, std::int32_t vDir) {
  ctx.SetLayer(28);
  const int styleNo = styleChoice == 0 ? 22 : 23;
  const double hs = style(ctx, styleNo).height;
  const double ws = style(ctx, styleNo).widthFactor;
  // The object's width is scaled by the drawing factor, while the text sizes are used as drawing
  // units. This puts x0 on the object's edge on the hDir side.
  const double x0 = x + objectWidth * 0.5 * hDir / ctx.view.drawingFactorX;
  const double xa = x0 + 3 * hs * ws * hDir;
  const double xb = x0 + 7 * hs * ws * hDir;
  // The offset counts text heights: height 2, offset 3 and vDir 1 put the shelf 8 above y.
  const double ys = y + (std::abs(offset) + 1) * hs * vDir;
  // A rising callout writes the value 0.4 of a height above the shelf. A falling one goes 1.4
  // below, which leaves the same gap over the text.
  const double yt = vDir == 1 ? ys + 0.4 * hs : ys + 1.4 * hs * vDir;
  const std::int32_t just = hDir == 1 ? output::kJustifyLeft : output::kJustifyRight;
  const double stemTop = ys + (shortStem ? 0.5 : 1.5) * hs * vDir;
  const std::string text = FloatToFixedText(value, Decimals(2));
  if (objectWidth > 0) {
    ctx.Line(x, y, xa, y);
    const double xs = x0 + 1.5 * hs * hDir;
    ctx.Line(xs, stemTop, xs, y);
    ctx.Line(xs, y, x0 + hs * hDir, ys);
    ctx.Line(x0 + hs * hDir, ys, xb, ys);
    ctx.SetLayer(27);
    ctx.Text(text, x0 + 2 * hs * hDir, yt, styleNo, just, 0, 0.0, false);
  } else {
    // For a width of 0, x0 equals x, so the stem stands on the point itself and no leader is
    // needed.
    ctx.Line(x0, stemTop, x0, y);
    ctx.Line(x0, y, x0 - 0.5 * hs * hDir, ys);
    ctx.Line(x0 - 0.5 * hs * hDir, ys, xb, ys);
    ctx.SetLayer(27);
    ctx.Text(text, x0 + 0.5 * hs * hDir, yt, styleNo, just, 0, 0.0, false);
  }
}

void DrawBendAngle(const ProfileContext& ctx, std::int32_t flags, std::int32_t leg, double x, double y,
                   double radius, double angle, double backDirection, double legDirection) {
  const bool katMode = IsSet(ctx.options, opt::kAngleModeKat);
  const bool rounded = IsSet(ctx.options, opt::kRoundAngleValue);
  const double rad = std::numbers::pi / 180.0;
  if (katMode) {
    ctx.view.EmitArc(ctx.target, ctx.drawingIndex, ctx.profileIndex, x, y, 0, radius, legDirection * rad,
                     backDirection * rad, 0, 0.0, 0);
  } else if (std::abs(angle) >= 1) {
    // The turn is measured from straight on, which is backDirection - 180, and the ends swap with
    // the sign to keep the arc counter-clockwise. Back 180 and leg 30 give an arc from 0 to 30;
    // angle -30 with leg -30 gives -30 to 0.
    const double from = angle >= 0 ? backDirection - 180 : legDirection;
    const double to = angle >= 0 ? legDirection : backDirection - 180;
    ctx.view.EmitArc(ctx.target, ctx.drawingIndex, ctx.profileIndex, x, y, 0, radius, from * rad, to * rad, 0, 0.0,
                     0);
  }
  // The head lies along the tangent at the leg's end of the arc. The arc reaches the leg
  // counter-clockwise for a positive turn, so dir -1 reverses the head there. It is drawn from
  // 0.01 degrees up, even where the arc is left out.
  if (std::abs(angle) > 0.01)
    DrawArrowHead(ctx, !katMode && angle >= 0 ? -1 : 1, x + radius * cosd(legDirection),
                  y + radius * sind(legDirection), legDirection - 90, 0.5);

  const int decimals = rounded ? 0 : 1;
  const double offsetAngle = radius >= 4 ? 30 : 50;
  const int rot = static_cast<int>(std::nearbyint(legDirection - 90 + offsetAngle));
  // Between 90 and 270 degrees the text would stand on its head, so it is turned by 180 below, and
  // e changes to suit the flipped text. A leg at 200 with radius 4 gives rot 140, written at 320.
  const bool upright = std::abs(rot) < 90 || rot > 270;
  double e;
  if (radius < 4) {
    e = upright ? -2.0 : -0.5;
  } else {
    e = upright ? 0.2 : 1.2;
    db::Dataset& t = ctx.cursors.TrasaPom;
    auto kt = [&t](int k) { return t.field("N" + std::to_string(121 + k)).asFloat(); };
    // Where the fields of two neighbouring legs lie less than 30 apart, the label moves outward.
    // Leg 1 looks ahead to leg 2 and so checks that it is present; the later legs look back to the
    // one before.
    if (leg == 1 && (flags & 0x2) && std::abs(kt(2) - kt(1)) < 30) e += 0.5;
    if (leg == 2 && std::abs(kt(2) - kt(1)) < 30) e += 1.2;
    if (leg == 3 && std::abs(kt(3) - kt(2)) < 30) e += 1.2;
    if (leg == 4 && std::abs(kt(4) - kt(3)) < 30) e += 1.2;
  }
  const double px = x + (radius + e) * cosd(legDirection + offsetAngle);
  const double py = y + (radius + e) * sind(legDirection + offsetAngle);

  ctx.SetLayer(16);
  double shown = angle;
  // Turns the signed deflection into the angle between the two directions: 30 is written as 150
  // and -30 as 210.
  if (katMode) shown = angle >= 0 ? 180 - angle : std::abs(angle) + 180;
  std::string label = FloatToFixedText(shown, Decimals(decimals)) + "°";
  const auto& s28 = style(ctx, 28);
  // Small labels follow the arc. Larger ones form a list to the right of the node, spaced 1.2 text
  // heights per leg, and need the leg number or size to tell them apart.
  if (s28.height <= 1.0) {
    ctx.Text(label, px, py, 28, output::kJustifyCentre, upright ? rot : rot + 180);
  } else {
    if (leg > 0) {
      if (IsSet(ctx.options, opt::kSegmentSizeForAngle)) {
        // Fields N118 to N121 hold the sizes of legs 1 to 4; a value of 0.2 is written as 200.
        const double d = ctx.cursors.TrasaPom.field("N" + std::to_string(117 + leg)).asFloat();
        label += "¤" + database::IntToText(static_cast<std::int32_t>(std::nearbyint(1000 * d)));
      } else {
        label += "(K" + std::to_string(leg) + ")";
      }
    }
    ctx.Text(label, x + radius + s28.height, y + s28.height - leg * s28.height * 1.2, 28);
  }
  ctx.SetLayer(27);
}

void DrawCrossingCircle(const ProfileContext& ctx, std::int32_t restoreLayer, double x, double y, double radius,
                        double size, double wall, double hFactor) {
  if (!(radius > 0) || !(size > 0)) return;
  // The ratio of the horizontal to the vertical factor in tenths, so equal factors give 10.
  const auto mode = static_cast<std::int32_t>(std::nearbyint(hFactor / ctx.view.drawingFactorY * 10));
  ctx.view.EmitCircle(ctx.target, ctx.drawingIndex, ctx.profileIndex, x, y, 0, radius, mode);
  if (ctx.view.detailLevel > 1 && wall > 0)
    ctx.view.EmitCircle(ctx.target, ctx.drawingIndex, ctx.profileIndex, x, y, 0, radius + wall, mode);
  if (IsSet(ctx.options, opt::kUtilityAxisCross)) {
    const double r = 1.5 * radius;
    ctx.SetLayer(14);
    // The axis arms reach 1.5 radii from the centre, and either direction is divided by its own
    // scale factor.
    ctx.Line(x - r / hFactor, y, x + r / hFactor, y);
    ctx.Line(x, y - r / ctx.view.drawingFactorY, x, y + r / ctx.view.drawingFactorY);
    ctx.SetLayer(restoreLayer);
  }
}

void DrawCrossingBox(const ProfileContext& ctx, std::int32_t restoreLayer, double x, double y, double height,
                     double width, double hFactor) {
  // Sizes are divided by the factor of their own axis, so a square object becomes an oblong when
  // the two scales differ.
  const double x1 = x - width / 2 / hFactor, x2 = x + width / 2 / hFactor;
  const double y1 = y - height / 2 / ctx.view.drawingFactorY, y2 = y + height / 2 / ctx.view.drawingFactorY;
  const std::array<PolyVertex, 4> box{vertex(x1, y1), vertex(x2, y1), vertex(x2, y2), vertex(x1, y2)};
  ctx.Polyline(box, 1);
  if (IsSet(ctx.options, opt::kUtilityAxisCross)) {
    ctx.SetLayer(14);
    ctx.Line(x1 - 1, y, x2 + 1, y);
    ctx.Line(x, y1 - 1, x, y2 + 1);
    ctx.SetLayer(restoreLayer);
  }
}

void DrawCrossedLine(const ProfileContext& ctx, double x, double y, double length) {
  const double g = length / ctx.view.drawingFactorY;
  ctx.Line(x, y, x, y + g);
  // A cross takes up a tenth of the line's height and reaches 1 unit to either side. On a line of
  // 10 units they span 2.5 to 3.5, 5.5 to 6.5 and 8.5 to 9.5.
  for (double lo : {0.25, 0.55, 0.85}) {
    ctx.Line(x - 1, y + lo * g, x + 1, y + (lo + 0.1) * g);
    ctx.Line(x - 1, y + (lo + 0.1) * g, x + 1, y + lo * g);
  }
}

}  // namespace generators
