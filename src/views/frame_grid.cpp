// The sheet frame, the optional grid and the frame of the current profile
// over the drawing of a pane.

#include <algorithm>
#include <cmath>

#include "views/render_pass.h"

namespace views {

namespace {

// v itself when |v| <= 100, else 100 x frac(v / 100).
long double ReduceModulo(long double v) {
  // Exactly 100 comes back as 100, not 0, so subtracting the result from any v in -100..100 gives
  // 0.
  if (std::fabs(v) <= 100) return v;
  const long double q = v / 100;
  // trunc keeps the sign of v: 250 gives 50 and -250 gives -50, so v minus the result is the
  // multiple of 100 nearer zero.
  return 100 * (q - std::trunc(q));
}

// Grid lines nearer than this on the screen are left out.
constexpr long double kGridMinSpacing = 20;
// Dots nearer than this would only fill the row; they are left out too.
constexpr long double kDotMinSpacing = 3;

// Edges in drawing units, before unitsToScreen turns them into pixels.
struct Frame {
  long double left = 0, right = 0, bottom = 0, top = 0;
};

}  // namespace

void RenderPass::DrawFrameAndGrid() {
  Frame f;
  if (plan_) {
    const long double rl = ReduceModulo(vp_.ExtentMinX), rr = ReduceModulo(vp_.ExtentMaxX);
    const long double rb = ReduceModulo(vp_.ExtentMinY), rt = ReduceModulo(vp_.ExtentMaxY);
    // The plan frame is widened to multiples of 100: a minimum of 250 gives 200, and -250 gives
    // -200, then -300 by the extra step. A left minimum of exactly 0 also moves out to -100, while
    // the bottom stays at 0.
    f.left = vp_.ExtentMinX - rl;
    if (vp_.ExtentMinX == 0 || (vp_.ExtentMinX < 0 && rl != 0)) f.left -= 100;
    // A maximum of 250 gives 200 + 100 = 300; an exact 300 has no remainder and stays.
    f.right = vp_.ExtentMaxX - rr + (rr != 0 ? 100 : 0);
    f.bottom = vp_.ExtentMinY - rb;
    if (vp_.ExtentMinY < 0 && rb != 0) f.bottom -= 100;
    f.top = vp_.ExtentMaxY - rt + (rt != 0 ? 100 : 0);
  } else {
    f.left = s_.profileStartX;
    f.right = vp_.DrawingEndX + s_.sheetWidth - 2 * s_.innerMargin;
    f.bottom = 100;
    f.top = s_.sheetBottomY + s_.frameHeight - 2 * s_.innerMargin;
  }
  const ScreenXY lt = unitsToScreen(f.left, f.top);
  const ScreenXY rb = unitsToScreen(f.right, f.bottom);
  // Sorting the corners keeps the clipping below independent of the direction of the screen axes.
  const long double frameLeft = std::min(lt.x, rb.x), frameRight = std::max(lt.x, rb.x);
  const long double frameTop = std::min(lt.y, rb.y), frameBottom = std::max(lt.y, rb.y);
  // Visible part of the frame on the pane.
  const long double visLeft = std::max<long double>(frameLeft, 0);
  const long double visRight = std::min<long double>(frameRight, paneWidth_);
  const long double visTop = std::max<long double>(frameTop, 0);
  const long double visBottom = std::min<long double>(frameBottom, paneHeight_);

  if (s_.grid && visLeft <= visRight && visTop <= visBottom) {
    canvas_.SetPen(Pen{colourOf(5, 0), 0, PenStyle::Solid});
    // A zero factor gives step 0, which fails both spacing tests, so firstIndex never divides by
    // it.
    const long double sx = plan_ ? 100 : (vp_.DrawingFactorX != 0 ? 1.0L / vp_.DrawingFactorX : 0);
    const long double sy = plan_ ? 100 : 10;
    const long double pxX = sx * scale_, pxY = sy * scale_;
    // Grid positions i = 1.. whose screen position lies on the visible part.
    const auto firstIndex = [](long double from, long double origin, long double step) {
      // Starting at 1 or later skips the frame edge itself. With from 0, origin -250 and step 100,
      // ceil(2.5) = 3 puts the first line at 50.
      return std::max<long double>(1, std::ceil((from - origin) / step));
    };
    if (pxX > kGridMinSpacing) {
      for (long double i = firstIndex(visLeft, frameLeft, pxX); frameLeft + i * pxX <= visRight; ++i)
        canvas_.Line(PixelOf(frameLeft + i * pxX), PixelOf(visTop), PixelOf(frameLeft + i * pxX), PixelOf(visBottom));
    }
    if (pxY > kGridMinSpacing) {
      // Rows count upwards from the frame bottom, so the part hidden below the pane sets the first
      // index.
      for (long double i = firstIndex(frameBottom - visBottom, 0, pxY); frameBottom - i * pxY >= visTop; ++i) {
        const int y = PixelOf(frameBottom - i * pxY);
        if (pxX > kGridMinSpacing || plan_) {
          canvas_.Line(PixelOf(visLeft), y, PixelOf(visRight), y);
        } else if (pxX >= kDotMinSpacing) {
          // Columns too dense for lines still mark their crossings with the row as dots.
          for (long double j = firstIndex(visLeft, frameLeft, pxX); frameLeft + j * pxX <= visRight; ++j)
            canvas_.Ellipse(PixelOf(frameLeft + j * pxX), y, 1, 1);
        }
      }
    }
  }

  if (plan_) {
    canvas_.SetPen(Pen{colourOf(7, 0), 0, PenStyle::Solid});
    // The unclipped corners are used, so a side outside the pane is not drawn along its border.
    canvas_.Rectangle(PixelOf(frameLeft), PixelOf(frameTop), PixelOf(frameRight), PixelOf(frameBottom));
    return;
  }
  if (s_.routeScope == 2 && !s_.withConnections && !s_.explicitProfileList && !s_.variantRoute) {
    const int k = CurrentProfileSlot(store_, 0, s_.currentProfile);
    // Must precede the cast below, which would turn a negative slot into a huge index.
    if (k < 0) return;
    const output::EntycjeProfilu& p = store_.rows[0].profiles[static_cast<std::size_t>(k)];
    const ScreenXY a = unitsToScreen(p.xmin - 10, p.ymax + 10);
    const ScreenXY b = unitsToScreen(p.xmax + 10, p.ymin - 10);
    canvas_.SetPen(Pen{colourOf(7, 0), 0, PenStyle::Dashed});
    canvas_.Rectangle(PixelOf(a.x), PixelOf(a.y), PixelOf(b.x), PixelOf(b.y));
  }
}

}  // namespace views
