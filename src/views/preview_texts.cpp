// The texts of the preview store, drawn with the preview font: which texts
// are readable enough at the current zoom, and how a rotated text is placed.

#include <algorithm>
#include <cmath>
#include <numbers>
#include <string>
#include <string_view>

#include "platform/text/typed_characters.h"
#include "views/render_pass.h"

namespace views {

namespace {

constexpr double kDegree = std::numbers::pi / 180.0;

// Angles on which the font mapper would snap the baseline are moved off by
// a tenth of a degree.
double nudgedAngle(double a) {
  if (a == 0 || a == 90 || a == 180 || a == -90 || a == -180) return a + 0.1;
  if (a == 270 || a == 360 || a == -270 || a == -360) return a - 0.1;
  return a;
}

}  // namespace

void RenderPass::DrawText(const output::Entycja5& e, const InsertTransform& t) {
  if (e.text.empty()) return;
  const output::TextStyle* style = nullptr;
  if (s_.textStyles && e.style >= 1 && e.style < static_cast<int>(s_.textStyles->size()))
    style = &(*s_.textStyles)[static_cast<std::size_t>(e.style)];
  double height = e.height > 0 ? e.height : style ? style->height : 0.0;
  const double styleWidth = style && style->widthFactor > 0 ? style->widthFactor : 1.0;
  double widthFactor = e.second > 0 ? e.second : styleWidth;
  double rotation = e.rotation;
  double x = e.x1, y = e.y1, x2 = e.x2, y2 = e.y2;
  if (t.active) {
    height *= t.scaleY;
    if (t.scaleY != 0) widthFactor *= t.scaleX / t.scaleY;
    rotation += t.rotation;
    place(t, x, y);
    place(t, x2, y2);
  }
  long double px = scale_ * height;
  if (plan_ && row_ == 0 && vp_.ScaleFactor != 0) px /= vp_.ScaleFactor;
  if (!(px >= 1)) return;
  const ScreenXY p = toScreen(x, y);
  const ScreenXY q = toScreen(x2, y2);
  // On the screen a text keeps its colour only where it can be read on the
  // window's background.
  const Rgb colour = printing() ? colourOf(e.colour, layerNo_) : readableText(colourOf(e.colour, layerNo_));

  bool rotated = false;
  if (plan_ && !printing()) {
    if (px <= 2) return;
    if (px > 5) {
      rotated = true;
    } else {
      if (!(std::fabs(rotation) < 10 || rotation > 350)) return;
      const int h = PixelOf(1.5L * px);
      const int sx = PixelOf(p.x), sy = PixelOf(p.y);
      const int length = PixelOf(static_cast<long double>(h) * CharacterCount(e.text) * styleWidth);
      int left = sx, right = sx + length;
      TextBoxAlign align = TextBoxAlign::Left;
      switch (e.justification) {
        case 1: left = sx - length / 2, right = sx + length / 2, align = TextBoxAlign::Centre; break;
        case 2: left = sx - length, right = sx, align = TextBoxAlign::Right; break;
        case 5: left = sx, right = PixelOf(q.x), align = TextBoxAlign::WrappedCentre; break;
        default: break;
      }
      canvas_.TextInBox(TextFont{s_.fontFace, h, 0, 0}, colour, left, sy - PixelOf(h / 1.2L), right,
                        sy + PixelOf(0.2L * h), align, text::withShownDiameterSign(e.text));
      return;
    }
  } else if (plan_) {
    rotated = s_.print->previewCanvas && row_ == 0 ? px > 5 : px > 1;
  } else {
    rotated = printing() || px > 1;
  }
  // The window's fonts would draw the program's diameter mark ("¤") as the
  // currency sign, where the CAD fonts draw a diameter sign.
  if (rotated)
    DrawRotatedText(text::withShownDiameterSign(e.text), e.justification, colour, rotation, widthFactor,
                    static_cast<double>(px), p.y, q.x, p.x);
}

// A sheet's texts take turns among a few colours, and each colour's readable
// shade costs a dozen powers: a shade is worked out once a repaint.
Rgb RenderPass::readableText(Rgb colour) {
  for (const ReadableShade& known : readable_)
    if (known.colour == colour) return known.shade;
  const Rgb shade = windows::ReadableTextColour(colour, s_.window);
  if (readable_.size() < kReadableShadesKept) readable_.push_back({colour, shade});
  return shade;
}

// The texts of a drawing stand at a few angles, met one text after another.
const RenderPass::Turn& RenderPass::turnOf(double angle) {
  if (!turn_.known || angle != turn_.angle) {
    const double ra = angle * kDegree;
    turn_ = {angle, std::sin(ra), std::cos(ra), true};
  }
  return turn_;
}

void RenderPass::DrawRotatedText(const std::string& text, int justification, Rgb colour, double angle,
                                 double widthFactor, double pixelHeight, long double y, long double x2,
                                 long double x) {
  const std::size_t n = CharacterCount(text);
  if (n == 0) return;
  const double a = nudgedAngle(angle);
  TextFont font{s_.fontFace, PixelOf(1.65L * pixelHeight), PixelOf(pixelHeight * widthFactor), a};
  int width = 0;
  if (justification == 5) {
    font.width = PixelOf((x2 - x) / static_cast<long double>(n) * 0.85L);
    width = canvas_.TextWidth(font, text);
  } else {
    width = canvas_.TextWidth(font, text);
    const int wanted = PixelOf(0.85L * pixelHeight * widthFactor * static_cast<long double>(n));
    if (width > 0 && width != wanted && font.width > 0) {
      font.width = std::max(1, PixelOf(static_cast<long double>(font.width) * wanted / width));
      width = canvas_.TextWidth(font, text);
    }
  }
  const Turn& turn = turnOf(a);
  constexpr double k = 1.55;
  double x0 = static_cast<double>(x) - turn.sin * k * pixelHeight;
  double y0 = static_cast<double>(y) - turn.cos * k * pixelHeight;
  if (justification == 1) {
    x0 -= turn.cos * width / 2.0;
    y0 += turn.sin * width / 2.0;
  } else if (justification == 2) {
    x0 -= turn.cos * width;
    y0 += turn.sin * width;
  }
  canvas_.Text(font, colour, PixelOf(x0), PixelOf(y0), text);
}

}  // namespace views
