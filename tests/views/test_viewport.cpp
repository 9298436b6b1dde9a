#include <gtest/gtest.h>

#include "output/preview_store.h"
#include "views/viewport.h"

namespace views {
namespace {

constexpr double kEps = 1e-6;

Viewport profileView() {
  Viewport v;
  v.ViewKind = output::kProfileViewKind;
  return v;
}

Viewport planView() {
  Viewport v;
  v.ViewKind = output::kPlanViewKind;
  return v;
}

// A placed profile view: 2 px per unit over extents 100..600 x 50..300.
Viewport placedView() {
  Viewport v = profileView();
  v.PixelsPerUnit = 2;
  v.ExtentMinX = 100, v.ExtentMaxX = 600, v.ExtentMinY = 50, v.ExtentMaxY = 300;
  v.DrawingWidthPx = 1000, v.DrawingHeightPx = 500;
  v.SetPaneSizes({800, 650}, {800, 600}, {800, 300});
  return v;
}

TEST(Viewport, ScreenAndWorldConvertBothWays) {
  struct Case {
    double ppu, originX, originY, px, py, wx, wy;
  };
  const Case cases[] = {
      {2, 10, 20, 30, 40, 110, 290},     // 20 px right and down: 10 units
      {2, 10, 20, 10, 20, 100, 300},     // the origin is the drawing's top-left
      {0.5, -50, 0, 0, 100, 200, 100},   // a drawing panned left
      {4, 0, -400, 0, 0, 100, 200},      // the drawing's top 400 px above the pane
  };
  for (const Case& c : cases) {
    Viewport v = placedView();
    v.PixelsPerUnit = c.ppu;
    const PaneOrigin o{c.originX, c.originY};
    const WorldPoint w = v.ScreenToWorld({c.px, c.py}, o);
    EXPECT_NEAR(static_cast<double>(w.x), c.wx, kEps) << c.px << "," << c.py;
    EXPECT_NEAR(static_cast<double>(w.y), c.wy, kEps) << c.px << "," << c.py;
    const ScreenPoint s = v.WorldToScreen({c.wx, c.wy}, o);
    EXPECT_NEAR(static_cast<double>(s.x), c.px, kEps);
    EXPECT_NEAR(static_cast<double>(s.y), c.py, kEps);
  }
}

TEST(Viewport, PointedPositionReadsPlanCoordinatesAndProfileChainage) {
  Viewport plan = planView();
  plan.PixelsPerUnit = 2, plan.ExtentMinX = 100, plan.ExtentMaxY = 300;
  plan.ScaleFactor = 0.5, plan.MapOffsetX = 1000, plan.MapOffsetY = 2000;
  const DrawingPoint p = plan.ScreenToDrawing({30, 40}, {10, 20}, {});
  EXPECT_NEAR(p.realX, 110 * 0.5 + 1000, kEps);
  EXPECT_NEAR(p.realY, 290 * 0.5 + 2000, kEps);

  Viewport prof = placedView();
  prof.ProfileOriginX = 100, prof.DrawingFactorX = 0.5, prof.ComparisonLevelY = 250, prof.DrawingFactorY = 0.1;
  const DrawingPoint forward = prof.ScreenToDrawing({30, 40}, {10, 20}, {false, 30, 100});
  EXPECT_NEAR(forward.realX, 5, kEps);              // (110 - 100) x 0.5
  EXPECT_NEAR(forward.realY, 100 + 40 * 0.1, kEps);  // RTp + (290 - 250) x 0.1
  // A profile of kind "K" counts from the other end: further right is less.
  const DrawingPoint k1 = prof.ScreenToDrawing({30, 40}, {10, 20}, {true, 30, 100});
  const DrawingPoint k2 = prof.ScreenToDrawing({50, 40}, {10, 20}, {true, 30, 100});
  EXPECT_NEAR(k1.realX, 25, kEps);
  EXPECT_NEAR(k2.realX, 20, kEps);
}

TEST(Viewport, PanStepsAHundredOrTwentyPixels) {
  struct Case {
    bool split;
    int dx, divisor, dy;
    double originX, originY, splitY;
  };
  const Case cases[] = {
      {false, -1, kPanDivisor, 0, 100, 0, -600},  // left: the drawing moves right
      {false, 1, kPanDivisor, 0, -100, 0, -600},
      {false, 0, kPanDivisor, 1, 0, 100, -600},
      {false, 0, kFinePanDivisor, -1, 0, -20, -600},
      {true, 1, kFinePanDivisor, 1, -20, 0, -580},  // the split pane pans its own origin
  };
  for (const Case& c : cases) {
    Viewport v = placedView();
    v.ViewOriginX = 0, v.ViewOriginY = 0, v.SplitOriginY = -600;
    EXPECT_TRUE(v.PanView(c.split, c.dx, c.divisor, c.dy));
    EXPECT_NEAR(static_cast<double>(v.ViewOriginX), c.originX, kEps);
    EXPECT_NEAR(static_cast<double>(v.ViewOriginY), c.originY, kEps);
    EXPECT_NEAR(static_cast<double>(v.SplitOriginY), c.splitY, kEps);
  }
}

TEST(Viewport, ZoomStepsScaleAboutThePaneCentreOrTheMouse) {
  struct Case {
    int step;
    double originX, originY, width;
  };
  // Pane 800 x 600 (centre 400, 300); mouse at 100, 50; origin 0, 0;
  // drawing 1000 px wide over 500 units.
  const Case cases[] = {
      {kZoomInStep, 400 - 400 / 0.7, 300 - 300 / 0.7, 1000 / 0.7},
      {kZoomOutStep, 400 - 400 / 1.42, 300 - 300 / 1.42, 1000 / 1.42},
      {kWheelZoomInStep, 100 - 100 / 0.9, 50 - 50 / 0.9, 1000 / 0.9},
      {kWheelZoomOutStep, 100 - 100 / 1.105, 50 - 50 / 1.105, 1000 / 1.105},
      {kFineZoomInStep, 400 - 400 / 0.994, 300 - 300 / 0.994, 1000 / 0.994},
      {kFineZoomOutStep, 400 - 400 / 1.0084, 300 - 300 / 1.0084, 1000 / 1.0084},
  };
  for (const Case& c : cases) {
    Viewport v = placedView();
    v.ViewOriginX = 0, v.ViewOriginY = 0;
    v.LastMouseX = 100, v.LastMouseY = 50;
    ASSERT_TRUE(v.ZoomView(c.step)) << c.step;
    EXPECT_NEAR(static_cast<double>(v.ViewOriginX), c.originX, 1e-4) << c.step;
    EXPECT_NEAR(static_cast<double>(v.ViewOriginY), c.originY, 1e-4) << c.step;
    EXPECT_NEAR(static_cast<double>(v.DrawingWidthPx), c.width, 1e-4) << c.step;
    EXPECT_NEAR(v.PixelsPerUnit, c.width / 500, 1e-6) << c.step;
    EXPECT_NEAR(static_cast<double>(v.DrawingHeightPx), c.width / 500 * 250, 1e-4) << c.step;
    // The point under the zoom centre stays where it was.
    const bool wheel = c.step == kWheelZoomInStep || c.step == kWheelZoomOutStep;
    const ScreenPoint centre{wheel ? 100.0L : 400.0L, wheel ? 50.0L : 300.0L};
    Viewport before = placedView();
    before.ViewOriginX = 0, before.ViewOriginY = 0;
    const WorldPoint w0 = before.ScreenToWorld(centre, before.originOf(Pane::Main));
    const WorldPoint w1 = v.ScreenToWorld(centre, v.originOf(Pane::Main));
    EXPECT_NEAR(static_cast<double>(w1.x), static_cast<double>(w0.x), 1e-6);
    EXPECT_NEAR(static_cast<double>(w1.y), static_cast<double>(w0.y), 1e-6);
  }
}

TEST(Viewport, ZoomStopsAtItsLimits) {
  Viewport in = placedView();
  in.PixelsPerUnit = 400;
  const Viewport inBefore = in;
  EXPECT_FALSE(in.ZoomView(kZoomInStep));
  EXPECT_EQ(in.ViewOriginX, inBefore.ViewOriginX);
  EXPECT_EQ(in.DrawingWidthPx, inBefore.DrawingWidthPx);
  EXPECT_TRUE(in.ZoomView(kZoomOutStep));

  Viewport out = placedView();
  out.DrawingHeightPx = 30;  // 20 x 30 = the pane's 600
  EXPECT_FALSE(out.ZoomView(kZoomOutStep));
  EXPECT_EQ(out.DrawingWidthPx, 1000);
  EXPECT_TRUE(out.ZoomView(kZoomInStep));
  EXPECT_FALSE(out.ZoomView(0));
}

TEST(Viewport, ZoomKeepsTheSplitPaneContinuingTheMainPane) {
  Viewport v = placedView();
  v.SplitShown = true;
  v.ViewOriginY = 40;
  v.ContinueSplitPane();
  EXPECT_NEAR(static_cast<double>(v.SplitOriginY), 40 - 600, kEps);
  v.LastMouseX = 100, v.LastMouseY = 50;
  for (int step : {kWheelZoomInStep, kZoomOutStep, kFineZoomInStep}) {
    ASSERT_TRUE(v.ZoomView(step));
    EXPECT_NEAR(static_cast<double>(v.SplitOriginY), static_cast<double>(v.ViewOriginY) - 600, 1e-6) << step;
  }
}

TEST(Viewport, HomeAndEndBringTheDrawingsEdgesToThePaneWithoutZooming) {
  Viewport v = placedView();
  v.ViewOriginX = -250.3L, v.ViewOriginY = 77;
  ASSERT_TRUE(v.ToLeftEdge());
  EXPECT_NEAR(static_cast<double>(v.ViewOriginX), 0, kEps);
  EXPECT_NEAR(static_cast<double>(v.ViewOriginY), 77, kEps);
  EXPECT_NEAR(v.PixelsPerUnit, 2, kEps);
  ASSERT_TRUE(v.ToRightEdge());
  EXPECT_NEAR(static_cast<double>(v.ViewOriginX + v.DrawingWidthPx), 800, kEps);
  EXPECT_NEAR(v.PixelsPerUnit, 2, kEps);
}

output::PreviewStore storeWithSlot(long double x1, long double y1, long double x2, long double y2) {
  output::PreviewStore s;
  s.SetProfileExtents(0, 0, x1, y1, x2, y2, 1, 0, 0, 0, 0);
  return s;
}

TEST(Viewport, ZoomAllCentresAndFitsTheWholeDrawing) {
  Viewport v = profileView();
  v.PixelsPerUnit = 1;
  v.SetPaneSizes({800, 650}, {800, 600}, {800, 0});
  const output::PreviewStore store = storeWithSlot(0, 0, 1000, 500);
  ASSERT_TRUE(v.ZoomAll(store));
  // f = max(500 / 650, 1000 / 800) = 1.25: 800 px for 1000 units.
  EXPECT_NEAR(v.PixelsPerUnit, 0.8, kEps);
  EXPECT_NEAR(static_cast<double>(v.ViewOriginX), 0, kEps);
  EXPECT_NEAR(static_cast<double>(v.ViewOriginY), 100, kEps);
  EXPECT_NEAR(static_cast<double>(v.DrawingHeightPx), 400, kEps);
}

// A panel docked over the top 150 px of the main pane: the drawing is fitted
// into the 450 px of the main pane left below it and centred there.
TEST(Viewport, ZoomAllFitsTheDrawingBelowACoveredTop) {
  struct Case {
    const char* what;
    double width, height;  // of the drawing, units
    double ppu, originY;   // expected
  };
  // Main pane 800 x 600, 150 px covered: 450 px left, centred at 375.
  // 1000 x 500: f = max(500 / 450, 1000 / 800) = 1.25, 400 px high: top 175.
  // 400 x 1000: f = max(1000 / 450, 400 / 800) = 2.222, 450 px high: top 150.
  for (const Case c : {Case{"wide", 1000, 500, 0.8, 175}, Case{"tall", 400, 1000, 0.45, 150}}) {
    Viewport v = profileView();
    v.PixelsPerUnit = 1;
    v.SetPaneSizes({800, 650}, {800, 600}, {800, 0});
    v.CoveredTop = 150;
    ASSERT_TRUE(v.ZoomAll(storeWithSlot(0, 0, c.width, c.height))) << c.what;
    EXPECT_NEAR(v.PixelsPerUnit, c.ppu, kEps) << c.what;
    EXPECT_NEAR(static_cast<double>(v.ViewOriginY), c.originY, kEps) << c.what;
    EXPECT_NEAR(static_cast<double>(v.ViewOriginY + v.DrawingHeightPx / 2), 375, kEps) << c.what;
  }
}

TEST(Viewport, ZoomWindowCentresTheRectangleAndFitsItsWidth) {
  Viewport v = placedView();
  v.ViewOriginX = 0, v.ViewOriginY = 0;
  // A rectangle 200 px wide around (300, 200): shown 4 times as large.
  ASSERT_TRUE(v.ZoomToWindow(Pane::Main, {200, 150}, {400, 250}));
  EXPECT_NEAR(static_cast<double>(v.DrawingWidthPx), 4000, kEps);
  EXPECT_NEAR(v.PixelsPerUnit, 8, kEps);
  // The rectangle's centre (world 250, 200) comes to the pane's centre.
  const WorldPoint w = v.ScreenToWorld({400, 300}, v.originOf(Pane::Main));
  EXPECT_NEAR(static_cast<double>(w.x), 250, kEps);
  EXPECT_NEAR(static_cast<double>(w.y), 200, kEps);
  EXPECT_FALSE(v.ZoomToWindow(Pane::Main, {200, 150}, {200, 250}));
}

TEST(Viewport, AnUnlaidPaneIsNeverDividedBy) {
  Viewport v = profileView();
  v.PixelsPerUnit = 1;
  const output::PreviewStore store = storeWithSlot(0, 0, 1000, 500);
  EXPECT_FALSE(v.ZoomAll(store));
  EXPECT_FALSE(v.CenterView(Pane::Main, 10, 2, 10));
  EXPECT_FALSE(v.ZoomToWindow(Pane::Main, {0, 0}, {10, 10}));
  EXPECT_EQ(v.ViewOriginX, 0);
  EXPECT_EQ(v.DrawingWidthPx, 1000);  // extents recomputed, nothing placed
  // A placement waits for the pane and completes when it is laid out.
  v.DrawingWidthPx = 0;
  v.FinishPlacement();
  EXPECT_TRUE(v.PlacementPending);
  v.SetPaneSizes({640, 500}, {640, 480}, {640, 0});
  EXPECT_FALSE(v.PlacementPending);
  EXPECT_EQ(v.DrawingWidthPx, 640);
  EXPECT_EQ(v.DrawingHeightPx, 320);
}

TEST(Viewport, ExtentsOfTheStore) {
  struct Case {
    const char* what;
    bool plan;
    double minX, maxX, minY, maxY;
  };
  // Profile: one slot 10..60 x 20..40 widened to the least spans.
  {
    Viewport v = profileView();
    v.ComputeExtents(storeWithSlot(10, 20, 60, 40), true, true);
    EXPECT_NEAR(static_cast<double>(v.ExtentMinX), -190, kEps);
    EXPECT_NEAR(static_cast<double>(v.ExtentMaxX), 260, kEps);
    EXPECT_NEAR(static_cast<double>(v.ExtentMinY), -130, kEps);
    EXPECT_NEAR(static_cast<double>(v.ExtentMaxY), 190, kEps);
  }
  // An empty profile store: 400 x 300 around 0, 0.
  {
    Viewport v = profileView();
    v.ComputeExtents(output::PreviewStore{}, true, true);
    EXPECT_NEAR(static_cast<double>(v.ExtentMinX), -200, kEps);
    EXPECT_NEAR(static_cast<double>(v.ExtentMaxX), 200, kEps);
    EXPECT_NEAR(static_cast<double>(v.ExtentMinY), -150, kEps);
    EXPECT_NEAR(static_cast<double>(v.ExtentMaxY), 150, kEps);
  }
  // Plan: only project slots holding a route on layer 8 count; plan
  // coordinates are divided by the drawing factor.
  {
    output::PreviewStore s;
    s.EnsureDrawings(1);
    s.EnsureProfiles(1, 1);
    s.EnsureLayers(1, 0, 28);
    s.EnsureLayers(1, 1, 28);
    s.SetProfileExtents(1, 0, 5000, 6000, 5100, 6400, 1, 0, 0, 0, 0);
    s.SetProfileExtents(1, 1, -9000, -9000, 1, 1, 1, 1, 0, 0, 0);  // no route: ignored
    output::EntycjaTr route;
    ASSERT_TRUE(s.append(1, 0, 8, route));
    Viewport v = planView();
    v.DrawingFactorX = v.DrawingFactorY = 0.5;
    v.ComputeExtents(s, true, true);
    EXPECT_NEAR(static_cast<double>(v.ExtentMinX), 4800 / 0.5, kEps);
    EXPECT_NEAR(static_cast<double>(v.ExtentMaxX), 5300 / 0.5, kEps);
    EXPECT_NEAR(static_cast<double>(v.ExtentMinY), 6000 / 0.5, kEps);
    EXPECT_NEAR(static_cast<double>(v.ExtentMaxY), 6400 / 0.5, kEps);
    // Only x asked for: y stays.
    Viewport onlyX = planView();
    onlyX.ExtentMinY = 7, onlyX.ExtentMaxY = 8;
    onlyX.ComputeExtents(s, true, false);
    EXPECT_EQ(onlyX.ExtentMinY, 7);
    EXPECT_EQ(onlyX.ExtentMaxY, 8);
  }
  // A plan whose project rows all have the highest index 0: the empty
  // bounds around the map offset, divided like plan coordinates.
  {
    output::PreviewStore s;
    s.EnsureDrawings(2);
    s.SetProfileExtents(1, 0, 5000, 6000, 5100, 6400, 1, 0, 0, 0, 0);
    Viewport v = planView();
    v.MapOffsetX = 1000, v.MapOffsetY = 3000;
    v.DrawingFactorX = v.DrawingFactorY = 2;
    v.ComputeExtents(s, true, true);
    EXPECT_NEAR(static_cast<double>(v.ExtentMinX), -100, kEps);
    EXPECT_NEAR(static_cast<double>(v.ExtentMaxX), 100, kEps);
    EXPECT_NEAR(static_cast<double>(v.ExtentMinY), -75, kEps);
    EXPECT_NEAR(static_cast<double>(v.ExtentMaxY), 75, kEps);
  }
}

// The placed view (2 px a unit over 100..600 x 50..300, its top-left at
// 10, 20) takes the extents of a drawing of 0..900 x 50..400: on the axes
// asked the extents and the pixel sizes are the new drawing's, and every
// drawing point keeps its pixel, as a drawing point at 100, 300 shows.
TEST(Viewport, ExtentsTakenInPlaceKeepTheDrawingWhereItIs) {
  struct Case {
    bool x, y;
    double minX, maxX, maxY, widthPx, heightPx, originX, originY;
  };
  const Case cases[] = {
      {true, true, 0, 900, 400, 1800, 700, 10 - 200, 20 - 200},
      {true, false, 0, 900, 300, 1800, 500, 10 - 200, 20},
      {false, true, 100, 600, 400, 1000, 700, 10, 20 - 200},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << c.x << c.y);
    Viewport v = placedView();
    v.ViewOriginX = 10, v.ViewOriginY = 20, v.SplitOriginY = 20 - 600;
    const ScreenPoint before = v.WorldToScreen({100, 300}, v.originOf(Pane::Main));
    v.ComputeExtentsInPlace(storeWithSlot(0, 50, 900, 400), c.x, c.y);
    EXPECT_NEAR(static_cast<double>(v.ExtentMinX), c.minX, kEps);
    EXPECT_NEAR(static_cast<double>(v.ExtentMaxX), c.maxX, kEps);
    EXPECT_NEAR(static_cast<double>(v.ExtentMaxY), c.maxY, kEps);
    EXPECT_NEAR(static_cast<double>(v.DrawingWidthPx), c.widthPx, kEps);
    EXPECT_NEAR(static_cast<double>(v.DrawingHeightPx), c.heightPx, kEps);
    EXPECT_NEAR(static_cast<double>(v.ViewOriginX), c.originX, kEps);
    EXPECT_NEAR(static_cast<double>(v.ViewOriginY), c.originY, kEps);
    EXPECT_NEAR(static_cast<double>(v.SplitOriginY), c.originY - 600, kEps);
    EXPECT_EQ(v.PixelsPerUnit, 2);
    const ScreenPoint after = v.WorldToScreen({100, 300}, v.originOf(Pane::Main));
    EXPECT_NEAR(static_cast<double>(after.x), static_cast<double>(before.x), kEps);
    EXPECT_NEAR(static_cast<double>(after.y), static_cast<double>(before.y), kEps);
  }
  // A view never placed has nothing on the screen to keep: its origin stays.
  Viewport unplaced = profileView();
  unplaced.ComputeExtentsInPlace(storeWithSlot(0, 50, 900, 400), true, true);
  EXPECT_NEAR(static_cast<double>(unplaced.ExtentMaxX), 900, kEps);
  EXPECT_EQ(unplaced.ViewOriginX, 0);
  EXPECT_EQ(unplaced.ViewOriginY, 0);
}

TEST(Viewport, DrawingScaleFromTheScaleListAndTheProject) {
  struct Case {
    bool plan;
    DrawingScaleInputs in;
    double listFactor, scaleFactor, factorX, factorY;
  };
  const Case cases[] = {
      {true, {3, false, 2, 0, 0}, 2, 0.5, 0.5, 0.5},          // "1 : 500"
      {true, {7, false, 2, 0, 0}, 0.1, 10, 10, 10},           // "1 : 10000"
      {true, {3, true, 0, 0, 0}, 2, 1, 1, 1},                 // generator "1 : 1000"
      {true, {3, true, 1, 0, 0}, 0.002, 0.001, 0.001, 0.001},  // generator "1 : 1"
      {true, {3, true, 2, 0, 0}, 2, 0.5, 0.5, 0.5},           // "wg ustawień"
      {true, {12, false, 2, 0, 0}, 1, 1, 1, 1},               // not an item
      {false, {3, false, 2, 500, 100}, 2, 0.5, 7, 0.1},
      {false, {3, false, 2, 0, 0.5}, 2, 0.1, 7, 0.1},         // below 1: 0.1
  };
  for (const Case& c : cases) {
    Viewport v = c.plan ? planView() : profileView();
    v.DrawingFactorX = 7;  // the profile's horizontal factor is the generator's
    v.UpdateDrawingScale(c.in);
    EXPECT_NEAR(v.ScaleListFactor, c.listFactor, 1e-12);
    EXPECT_NEAR(v.ScaleFactor, c.scaleFactor, 1e-12);
    EXPECT_NEAR(v.DrawingFactorX, c.factorX, 1e-12);
    EXPECT_NEAR(v.DrawingFactorY, c.factorY, 1e-12);
  }
}

TEST(Viewport, PixelScaleFallsBackToOneWithoutASpan) {
  Viewport v = profileView();
  v.DrawingWidthPx = 900, v.DrawingHeightPx = 33;
  v.ExtentMinX = 5, v.ExtentMaxX = 5, v.ExtentMinY = 0, v.ExtentMaxY = 0;
  v.UpdatePixelScale();
  EXPECT_EQ(v.PixelsPerUnit, 1.0);
  EXPECT_EQ(v.DrawingWidthPx, 900);  // spans not positive: sizes untouched
  EXPECT_EQ(v.DrawingHeightPx, 33);
  v.ExtentMaxX = 305, v.ExtentMaxY = 100;
  v.UpdatePixelScale();
  EXPECT_EQ(v.PixelsPerUnit, 3.0);
  EXPECT_EQ(v.DrawingHeightPx, 300);
}

}  // namespace
}  // namespace views
