/*
 * Maps between screen pixels, drawing units and real coordinates for the main and split panes, and
 * moves or scales what they show. The scale inputs set the drawing factors, the stored entries and
 * those factors give the extents, and the drawing's pixel width over the extents gives
 * PixelsPerUnit, on which the conversions rest. Zooming therefore changes the origins and
 * DrawingWidthPx first and calls UpdatePixelScale last. Both panes share ViewOriginX and differ
 * only in their vertical origin.
 */
#include "views/viewport.h"

#include <algorithm>
#include <cmath>

namespace views {

namespace {

// Pixels per unit for a conversion: before the first placement the field is
// -1, and a conversion then reads one pixel per unit.
long double usableScale(double pixelsPerUnit) { return pixelsPerUnit > 0 ? pixelsPerUnit : 1.0L; }

long double truncated(long double v) { return std::trunc(v); }

// The drawing's width in hundreds of pixels, as the centring limits it.
long double hundredsOfPixels(long double widthPx) { return std::trunc(truncated(widthPx) / 100.0L); }

}  // namespace

// The factor is 1000 / N in the order of the scale list, so item 3, "1 : 500", gives 2. An item
// outside the list gives 1.0.
double ScaleListFactorOf(int item) {
  static constexpr double kFactors[] = {10, 5, 4, 2, 1, 0.5, 0.2, 0.1};
  if (item < 0 || item >= static_cast<int>(std::size(kFactors))) return 1.0;
  return kFactors[item];
}

WorldPoint Viewport::ScreenToWorld(ScreenPoint p, PaneOrigin origin) const {
  const long double s = usableScale(PixelsPerUnit);
  // Screen y grows downwards and drawing y upwards, so the pane origin stands for ExtentMinX and
  // ExtentMaxY. At 2 pixels per unit, origin x 10 and ExtentMinX 100, screen x 50 is 120.
  return {(p.x - origin.x) / s + ExtentMinX, ExtentMaxY - (p.y - origin.y) / s};
}

ScreenPoint Viewport::WorldToScreen(WorldPoint w, PaneOrigin origin) const {
  const long double s = usableScale(PixelsPerUnit);
  return {origin.x + (w.x - ExtentMinX) * s, origin.y + (ExtentMaxY - w.y) * s};
}

DrawingPoint Viewport::ScreenToDrawing(ScreenPoint p, PaneOrigin origin, const ProfileReading& profile) const {
  DrawingPoint r;
  r.drawing = ScreenToWorld(p, origin);
  const double x = static_cast<double>(r.drawing.x);
  const double y = static_cast<double>(r.drawing.y);
  if (isPlan()) {
    // Undoes the shift and division that ComputeExtents applies to a plan.
    r.realX = x * ScaleFactor + MapOffsetX;
    r.realY = y * ScaleFactor + MapOffsetY;
  } else {
    const double along = (x - ProfileOriginX) * DrawingFactorX;
    // A reversed profile is measured from its other end: 80 along a drawn length of 300 reads as
    // 220.
    r.realX = profile.reversed ? profile.drawnProfileLength - along : along;
    r.realY = profile.referenceLevel + (y - ComparisonLevelY) * DrawingFactorY;
  }
  return r;
}

void Viewport::UpdateDrawingScale(const DrawingScaleInputs& in) {
  ScaleListFactor = ScaleListFactorOf(in.scaleListItem);
  double n = 0;
  // In a plan with the generator on, item 0 gives ScaleFactor 1 and item 1 gives 0.001, the latter
  // also dividing the list factor. Otherwise the list decides: "1 : 500" has factor 2, so n is 500
  // and ScaleFactor 0.5.
  if (isPlan() && in.generator && in.generatorScaleItem == 0) {
    n = 1000;
  } else if (isPlan() && in.generator && in.generatorScaleItem == 1) {
    n = 1;
    ScaleListFactor /= 1000.0;
  } else {
    n = std::nearbyint(1000.0 / ScaleListFactor);
  }
  if (isPlan()) {
    ScaleFactor = n / 1000.0;
    DrawingFactorX = DrawingFactorY = ScaleFactor;
  } else {
    // Denominators below 1 fall back to 0.1, the factor of 1 : 100, so neither factor becomes
    // zero.
    ScaleFactor = in.horizontalDenominator < 1 ? 0.1 : in.horizontalDenominator / 1000.0;
    DrawingFactorY = in.verticalDenominator < 1 ? 0.1 : in.verticalDenominator / 1000.0;
  }
}

void Viewport::UpdatePixelSizes() {
  const long double spanX = std::fabs(ExtentMaxX - ExtentMinX);
  const long double spanY = std::fabs(ExtentMaxY - ExtentMinY);
  // A zero span leaves the previous pixel size standing.
  if (spanX > 0) DrawingWidthPx = PixelsPerUnit * spanX;
  if (spanY > 0) DrawingHeightPx = PixelsPerUnit * spanY;
}

void Viewport::UpdatePixelScale() {
  const long double spanX = ExtentMaxX - ExtentMinX;
  // A width of 800 over a span of 400 gives 2 pixels per unit. The fallback of 1.0 also resets the
  // width to the span through UpdatePixelSizes, when there is a span.
  PixelsPerUnit = (DrawingWidthPx > 0 && spanX > 0) ? static_cast<double>(DrawingWidthPx / spanX) : 1.0;
  UpdatePixelSizes();
}

void Viewport::ComputeExtents(const output::PreviewStore& store, bool setX, bool setY) {
  // The limits start inverted so that the first slot replaces them; if they are still inverted
  // after the loop, no slot counted.
  long double minX = 1e9L, minY = 1e9L, maxX = -1e9L, maxY = -1e9L;
  const auto widen = [&](const output::EntycjeProfilu& slot) {
    minX = std::min(minX, slot.xmin);
    minY = std::min(minY, slot.ymin);
    maxX = std::max(maxX, slot.xmax);
    maxY = std::max(maxY, slot.ymax);
  };
  // Layer 8 of a project row's slot holds the route of its profile.
  constexpr std::size_t kRouteLayer = 8;
  for (std::size_t r = 0; r < store.rows.size(); ++r) {
    const output::EntycjeProjektu& row = store.rows[r];
    if (isPlan() && row.highestProfile < 1) continue;
    if (row.profiles.empty()) continue;
    // highestProfile is an inclusive index, capped to the slots that exist.
    const std::size_t last = std::min<std::size_t>(row.highestProfile, row.profiles.size() - 1);
    for (std::size_t k = 0; k <= last; ++k) {
      const output::EntycjeProfilu& slot = row.profiles[k];
      // In a plan, rows after the first count only where the route layer holds at least one pipe
      // run; row 0 is taken without this test.
      if (isPlan() && r > 0) {
        if (slot.layers.size() <= kRouteLayer) continue;
        if (slot.layers[kRouteLayer].counts[output::kPipeRunArray] < 1) continue;
      }
      widen(slot);
    }
  }
  if (minX > maxX) {
    minX = maxX = MapOffsetX;
    minY = maxY = MapOffsetY;
  }
  const long double minSpanX = isPlan() ? 300 : 100;
  const long double minSpanY = isPlan() ? 200 : 50;
  // Small drawings are widened before the plan's division by the factors, so the minimum is in the
  // units of the slots. An empty store, collapsed to one point above, ends up 400 wide and 300
  // high.
  if (std::fabs(maxX - minX) < minSpanX) minX -= 200, maxX += 200;
  if (std::fabs(maxY - minY) < minSpanY) minY -= 150, maxY += 150;
  if (setX) {
    if (isPlan()) {
      // With an offset of 1000 and a factor of 0.5, a plan edge at 1200 becomes 400. The factors
      // must have been set by UpdateDrawingScale for the current scale.
      ExtentMinX = (minX - MapOffsetX) / DrawingFactorX;
      ExtentMaxX = (maxX - MapOffsetX) / DrawingFactorX;
    } else {
      ExtentMinX = minX, ExtentMaxX = maxX;
    }
  }
  if (setY) {
    if (isPlan()) {
      ExtentMinY = (minY - MapOffsetY) / DrawingFactorY;
      ExtentMaxY = (maxY - MapOffsetY) / DrawingFactorY;
    } else {
      ExtentMinY = minY, ExtentMaxY = maxY;
    }
  }
  if (PixelsPerUnit > 0) UpdatePixelSizes();
}

void Viewport::ComputeExtentsInPlace(const output::PreviewStore& store, bool setX, bool setY) {
  const long double minX = ExtentMinX, maxY = ExtentMaxY;
  ComputeExtents(store, setX, setY);
  // A view never placed shows nothing yet to keep in place.
  if (PixelsPerUnit <= 0) return;
  // The origin follows the corner it stands for. If ExtentMinX drops from 100 to 80 at 2 pixels
  // per unit, the origin moves 40 left and the point at 100 keeps its screen place.
  ViewOriginX += (ExtentMinX - minX) * PixelsPerUnit;
  ViewOriginY -= (ExtentMaxY - maxY) * PixelsPerUnit;
  SplitOriginY -= (ExtentMaxY - maxY) * PixelsPerUnit;
}

bool Viewport::PanView(bool split, int dx, int divisor, int dy) {
  if (divisor <= 0) return false;
  // Integer division: a divisor of 3 moves 33 pixels per unit of dx or dy, and one above 100 gives
  // a step of 0.
  const int step = 100 / divisor;
  ViewOriginX -= static_cast<long double>(dx) * step;
  (split ? SplitOriginY : ViewOriginY) += static_cast<long double>(dy) * step;
  return dx != 0 || dy != 0;
}

bool Viewport::ZoomView(int step) {
  if (step == 0) return false;
  if (step < 0 && PixelsPerUnit >= 400) return false;
  if (step > 0 && 20 * DrawingHeightPx <= PanelView1.height) return false;
  // Sizes are divided by b, so a negative step enlarges: -1 gives 0.7 and 1 gives 1.42. A larger
  // magnitude is a finer step, as -3 gives 0.9.
  const long double b = step < 0 ? 1 + 0.3L / step : 1 + 0.42L / step;
  const bool wheel = step == kWheelZoomInStep || step == kWheelZoomOutStep;
  const long double cx = wheel ? LastMouseX : PanelView1.width / 2;
  const long double cy = wheel ? LastMouseY : PanelView1.height / 2;
  // Scaling the distance to (cx, cy) keeps the drawing point under it fixed: the mouse for wheel
  // steps, the pane centre otherwise.
  ViewOriginX = cx + (ViewOriginX - cx) / b;
  ViewOriginY = cy + (ViewOriginY - cy) / b;
  DrawingWidthPx /= b;
  // The split pane is scaled about the same screen point as the main pane,
  // so that two panes that continue each other still do.
  const long double hy = SplitShown ? cy - PanelView1.height : PanelView2.height / 2;
  SplitOriginY = hy + (SplitOriginY - hy) / b;
  UpdatePixelScale();
  return true;
}

bool Viewport::CenterView(Pane pane, long double x, long double factor, long double y) {
  const int w = PanelView1.width;
  if (w <= 0 || sizeOf(pane).height <= 0) return false;
  const long double hundreds = hundredsOfPixels(DrawingWidthPx);
  // Enlarging stops once the drawing is about 100 panes wide.
  if (factor < 1 && hundreds >= w) return false;
  // Raises the factor to respect the same limit. For a drawing of 60000 pixels in a pane of 800, a
  // requested 0.5 becomes 0.75, giving 80000.
  factor = std::max(factor, hundreds / w);
  // Written as a negation so that a NaN factor is refused as well as zero.
  if (!(factor > 0)) return false;
  const long double w2 = w / 2;
  const long double h2 = sizeOf(pane).height / 2;
  // The shift brings x to the pane centre, and only then is the scale applied about that centre.
  // With a pane of 800, origin 100, x 600 and factor 0.5, the origin goes to -100 and then to
  // -600.
  ViewOriginX -= x - w2;
  ViewOriginX = w2 + (ViewOriginX - w2) / factor;
  ViewOriginY += h2 - y;
  SplitOriginY += h2 - y;
  DrawingWidthPx /= factor;
  long double& chosen = pane == Pane::Split ? SplitOriginY : ViewOriginY;
  long double& other = pane == Pane::Split ? ViewOriginY : SplitOriginY;
  chosen = h2 + (chosen - h2) / factor;
  // With the split shown, the other pane's origin is derived from the chosen one, so the two stay
  // continuous; otherwise it is scaled on its own.
  if (SplitShown) {
    if (pane == Pane::Main)
      SplitOriginY = ViewOriginY - PanelView1.height;
    else
      ViewOriginY = PanelView1.height + SplitOriginY;
  } else {
    other = h2 + (other - h2) / factor;
  }
  UpdatePixelScale();
  return true;
}

bool Viewport::ToLeftEdge() {
  // At factor 1 this x cancels the current origin and leaves it at 0; half the pane height as y
  // means no vertical move.
  return CenterView(Pane::Main, ViewOriginX + PanelView1.width / 2, 1, PanelView1.height / 2);
}

bool Viewport::ToRightEdge() {
  // A drawing 2000 wide in a pane of 800 ends with its origin at -1200.
  return CenterView(Pane::Main, ViewOriginX + DrawingWidthPx - PanelView1.width / 2, 1, PanelView1.height / 2);
}

bool Viewport::ZoomAll(const output::PreviewStore& store) {
  ComputeExtents(store, true, true);
  if (!PanelView1.usable() || PanelView.height <= 0) return false;
  const int covered = std::clamp(CoveredTop, 0, PanelView1.height / 2);
  const long double height = covered > 0 ? PanelView1.height - covered : PanelView.height;
  // The larger ratio wins so that both directions fit: 1600 by 300 in a pane of 800 by 600 gives
  // 2.
  const long double f = std::max(DrawingHeightPx / height, DrawingWidthPx / PanelView1.width);
  if (!CenterView(Pane::Main, ViewOriginX + DrawingWidthPx / 2, f, ViewOriginY + DrawingHeightPx / 2)) return false;
  // The centre of the part left visible, half the covered strip lower.
  ViewOriginY += covered / 2.0L;
  SplitOriginY += covered / 2.0L;
  return true;
}

bool Viewport::ZoomToWindow(Pane pane, ScreenPoint corner1, ScreenPoint corner2) {
  const long double width = std::fabs(corner2.x - corner1.x);
  if (width <= 0 || PanelView1.width <= 0 || sizeOf(pane).width <= 0) return false;
  // Only the width of the window sets the scale, and the corners may come in either order. A
  // window of 200 in a pane of 800 asks for factor 0.25, four times larger.
  return CenterView(pane, (corner1.x + corner2.x) / 2, width / sizeOf(pane).width, (corner1.y + corner2.y) / 2);
}

void Viewport::ContinueSplitPane() { SplitOriginY = ViewOriginY - PanelView1.height; }

void Viewport::SetPaneSizes(PaneSize whole, PaneSize main, PaneSize split) {
  PanelView = whole;
  PanelView1 = main;
  PanelView2 = split;
  // The sizes must be stored first, since a pending placement reads the new main pane width.
  if (PlacementPending) FinishPlacement();
}

void Viewport::FinishPlacement() {
  if (DrawingWidthPx < 1) {
    if (PanelView1.width <= 0) {
      PlacementPending = true;
      return;
    }
    DrawingWidthPx = PanelView1.width;
  }
  PlacementPending = false;
  const long double spanX = ExtentMaxX - ExtentMinX;
  // Keeps the proportions of the extents: 400 by 200 at a width of 800 gives a height of 400.
  // Without a horizontal span, half the width is taken.
  DrawingHeightPx = spanX > 0 ? (ExtentMaxY - ExtentMinY) / spanX * DrawingWidthPx : DrawingWidthPx / 2;
}

}  // namespace views
