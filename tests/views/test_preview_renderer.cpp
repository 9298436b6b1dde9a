/*
 * Feeds hand-built drawing entities through the preview renderer into a canvas that records its
 * calls, then compares the recorded pixels, pens, fonts and their order with numbers worked out by
 * hand. Two fixtures each fill a store, a viewport and the render settings. A test adds or changes
 * what it needs and then renders, so settings have to be in place before the drawing call. The
 * rounding tests call the pixel functions directly, and the frame and grid tests bring their own
 * viewport. Since nearly every expected number follows from the viewport's scale and extents,
 * changing those in a fixture shifts the expectations of its tests.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <limits>
#include <numbers>
#include <random>

#include "output/preview_store.h"
#include "views/preview_renderer.h"
#include "views/recording_canvas.h"
#include "views/render_pass.h"

namespace views {
namespace {

constexpr std::uint32_t kRed = 0xFF0000;    // colour 1
constexpr std::uint32_t kGreen = 0x00FF00;  // colour 3
constexpr std::uint32_t kBlue = 0x0000FF;   // colour 5
constexpr int kLayer = 3;                   // red, 0.5 wide, dashed

// A profile view at 2 px per unit over 0..500 x 0..300 with the drawing's
// top-left at the pane's top-left: a stored point (x, y) is at pixel
// (2x, 600 - 2y).
struct RendererFixture : ::testing::Test {
  output::PreviewStore store;
  Viewport vp;
  output::LayerTable layers{};
  output::TextStyleTable styles{};
  RenderSettings settings;
  RecordingCanvas canvas;

  RendererFixture() {
    store.EnsureLayers(0, 0, 28);
    store.SetProfileExtents(0, 0, 0, 0, 500, 300, 0, 0, 0, 0, 0);
    vp.ViewKind = output::kProfileViewKind;
    vp.PixelsPerUnit = 2;
    vp.ExtentMinX = 0, vp.ExtentMaxX = 500, vp.ExtentMinY = 0, vp.ExtentMaxY = 300;
    // These are 500 x 2 and 300 x 2, entered by hand, so a change to the scale or the extents
    // above has to be carried over here.
    vp.DrawingWidthPx = 1000, vp.DrawingHeightPx = 600;
    // The clipping test's limits of 820 and 620 are this 800 x 600 pane plus a margin of 20 px.
    vp.SetPaneSizes({800, 650}, {800, 600}, {800, 0});
    layers[kLayer] = {true, "RURY", "DASHED", 1, 0.5f};
    styles[1] = {"S1", "txt", 2.5, 1.0};
    // The settings hold addresses, not copies, so a test may still change a row of either table
    // after this and have it seen by the next render.
    settings.layers = &layers;
    settings.textStyles = &styles;
  }

  // ASSERT_TRUE needs a function returning void and leaves only this helper. After a refused
  // append the test body carries on, so its call counts will usually fail too.
  void add(const output::EntycjaLinia& e, int layer = kLayer) { ASSERT_TRUE(store.append(0, 0, layer, e)); }
  void add(const output::Entycja2& e, int layer = kLayer) { ASSERT_TRUE(store.append(0, 0, layer, e)); }
  void add(const output::EntycjaLuk& e, int layer = kLayer) { ASSERT_TRUE(store.append(0, 0, layer, e)); }
  void add(const output::Entycja5& e, int layer = kLayer) { ASSERT_TRUE(store.append(0, 0, layer, e)); }
  void add(const output::EntycjaTr& e, int layer = kLayer) { ASSERT_TRUE(store.append(0, 0, layer, e)); }
  void add(const output::EntycjaBlok& e, int layer = kLayer) { ASSERT_TRUE(store.append(0, 0, layer, e)); }

  // Tests that draw a second time pass a fresh RecordingCanvas to RenderView instead of calling
  // this again, which keeps the two call lists apart.
  void render() { RenderView(store, vp, Pane::Main, canvas, settings); }
};

// Colour 0 and width 0 leave both to the layer. The box tests reuse this and change the kind to 6,
// which turns the two end points into opposite corners.
output::EntycjaLinia line(double x1, double y1, double x2, double y2, std::int32_t colour = 0, float width = 0) {
  output::EntycjaLinia e;
  e.kind = 1;
  e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
  e.colour = colour;
  e.width = width;
  return e;
}

// A closed polyline is given without repeating its first point; the renderer adds the closing
// segment itself.
output::Entycja2 polyline(std::initializer_list<std::pair<double, double>> points, bool closed = false) {
  output::Entycja2 e;
  e.closed = closed ? 1 : 0;
  for (const auto& [x, y] : points) {
    output::PolyVertex v;
    output::SetPolyVertex(v, x, y, 0);
    e.vertices.push_back(v);
  }
  // The extremes as the polyline primitives store them, first one winning.
  for (std::uint16_t i = 1; i < e.vertices.size(); ++i) {
    // Starting the loop at 1 relies on each index being 0 to begin with. The strict comparisons
    // keep the earlier vertex on a tie: for x values 0, 50, 50 maxXIndex stays at 1.
    if (e.vertices[i].X < e.vertices[e.minXIndex].X) e.minXIndex = i;
    if (e.vertices[i].X > e.vertices[e.maxXIndex].X) e.maxXIndex = i;
    if (e.vertices[i].Y < e.vertices[e.minYIndex].Y) e.minYIndex = i;
    if (e.vertices[i].Y > e.vertices[e.maxYIndex].Y) e.maxYIndex = i;
  }
  return e;
}

// The ends are compared in order, so a line drawn from the other end fails. That is how the tests
// pin the drawing direction as well as the position.
void expectLine(const RecordedCall& c, int x1, int y1, int x2, int y2) {
  EXPECT_EQ(c.call, CanvasCall::Line);
  EXPECT_EQ(c.a, x1);
  EXPECT_EQ(c.b, y1);
  EXPECT_EQ(c.c, x2);
  EXPECT_EQ(c.d, y2);
}

// Pixel positions round halves to even and are held within a billion.
TEST(PixelRounding, HalvesGoToTheEvenPixelAndFarPositionsAreHeld) {
  // Near the limit both rules meet: 999999998.5 goes down to the even 999999998 and 999999999.5 up
  // to the even 1000000000, while 2.5e9 is simply held at the limit.
  const struct {
    long double v;
    int pixel;
  } cases[] = {
      {0.5L, 0},       {1.5L, 2},     {2.5L, 2},      {-0.5L, 0},
      {-1.5L, -2},     {-2.5L, -2},   {0.4999L, 0},   {3.7L, 4},
      {-3.7L, -4},     {1e9L - 0.5L, 1000000000},     {1e9L - 1.5L, 999999998},
      {1e9L + 0.5L, 1000000000},      {2.5e9L, 1000000000},
      {-7e12L, -1000000000},          {-999999998.5L, -999999998},
      {1e300L, 1000000000},
  };
  for (const auto& c : cases) EXPECT_EQ(PixelOf(c.v), c.pixel) << static_cast<double>(c.v);
  EXPECT_EQ(RoundHalfEven(2.5L), 2.0L);
  EXPECT_EQ(RoundHalfEven(-3.5L), -4.0L);
  // Negative zero compares equal to zero, so the sign kept by rounding -0.25 can only be seen
  // through signbit.
  EXPECT_TRUE(std::signbit(RoundHalfEven(-0.25L)));
}

// The pixel rounding gives what rounding through the library's nearbyint
// and converting the held value gives, over halves, quarters and arbitrary
// positions near and far.
TEST(PixelRounding, AgreesWithNearbyintOverManyPositions) {
  // The value is clamped before the cast because converting a floating value that does not fit an
  // int is undefined. nearbyint follows the current rounding mode, which by default is to nearest
  // with ties to even.
  const auto reference = [](long double v) {
    return static_cast<int>(std::clamp<long double>(std::nearbyint(v), -1e9L, 1e9L));
  };
  // A fixed seed repeats the same positions on each run with a given standard library, so a
  // failure can be reproduced.
  std::mt19937_64 random(66);
  // Divided by 4 these reach two billion either way. About one in four is an exact tie, and about
  // half lie beyond the billion at which pixels are held.
  std::uniform_int_distribution<std::int64_t> quarters(-8'000'000'000LL, 8'000'000'000LL);
  std::uniform_real_distribution<double> near(-5000.0, 5000.0), far(-3e9, 3e9);
  std::uniform_int_distribution<int> exponent(-60, 120);
  for (int i = 0; i < 200'000; ++i) {
    // The fourth value is computed in long double, so where that type is wider than double it has
    // digits no double could hold. The fifth spreads magnitudes from far below one pixel to far
    // beyond any 64-bit integer.
    const long double values[] = {
        static_cast<long double>(quarters(random)) / 4,
        near(random),
        far(random),
        static_cast<long double>(near(random)) / 3 * 7,
        std::ldexp(static_cast<long double>(near(random)), exponent(random)),
    };
    for (const long double v : values) {
      // Asserting stops at the first mismatch; with a million values checked, a broken rounding
      // would otherwise flood the output.
      ASSERT_EQ(PixelOf(v), reference(v)) << static_cast<double>(v);
      const long double r = RoundHalfEven(v);
      ASSERT_EQ(r, std::nearbyint(v)) << static_cast<double>(v);
      ASSERT_EQ(std::signbit(r), std::signbit(std::nearbyint(v))) << static_cast<double>(v);
    }
  }
  // The random values do not reach the ends of the type. Infinities must be held at a billion like
  // any far value, and the smallest positive number must round to 0.
  constexpr long double kMax = std::numeric_limits<long double>::max();
  constexpr long double kInfinity = std::numeric_limits<long double>::infinity();
  constexpr long double kTiny = std::numeric_limits<long double>::denorm_min();
  for (const long double v : {kMax, -kMax, kInfinity, -kInfinity, kTiny, -0.0L})
    EXPECT_EQ(PixelOf(v), reference(v)) << static_cast<double>(v);
}

TEST_F(RendererFixture, LineTakesTheLayersColourWidthAndLineType) {
  // The entity has no colour or width of its own, so the whole pen checked below comes from the
  // layer's row.
  add(line(10, 20, 110, 20));
  render();
  ASSERT_EQ(canvas.calls.size(), 1u);
  expectLine(canvas.calls[0], 20, 560, 220, 560);
  EXPECT_EQ(canvas.calls[0].pen, (Pen{{kRed}, 1, PenStyle::Dashed}));  // 0.5 units at 2 px
}

TEST_F(RendererFixture, ScreenOnlyLineIsDottedOnTheScreenAndAbsentFromThePrint) {
  // The minus sign marks the line as screen-only and the 3 still picks green. Its pen is dotted
  // with width 0, in place of the layer's dashes and 1 px.
  add(line(10, 20, 110, 20, -3, 0));
  render();
  ASSERT_EQ(canvas.calls.size(), 1u);
  EXPECT_EQ(canvas.calls[0].pen, (Pen{{kGreen}, 0, PenStyle::Dotted}));

  RecordingCanvas printed;
  PrintTarget page{false, PrintScale::FitToPage, false, 0, 1600, 1200, 200};
  // Setting this pointer switches the renderer from the screen to a page. It refers to a local,
  // which has to stay alive until RenderView returns.
  settings.print = &page;
  RenderView(store, vp, Pane::Main, printed, settings);
  EXPECT_TRUE(printed.calls.empty());
}

TEST_F(RendererFixture, ColourZeroIsTheLayersAndMonoPrintIsBlack) {
  add(line(10, 20, 110, 20, 5, 1));  // its own colour and width
  add(line(10, 30, 110, 30, 0, 0));
  render();
  ASSERT_EQ(canvas.calls.size(), 2u);
  // The entity overrides colour and width but not the line type: 1 unit at 2 px gives 2, and the
  // dashes are still the layer's.
  EXPECT_EQ(canvas.calls[0].pen, (Pen{{kBlue}, 2, PenStyle::Dashed}));
  EXPECT_EQ(canvas.calls[1].pen.colour.value, kRed);

  RecordingCanvas printed;
  PrintTarget page{true, PrintScale::FitToPage, false, 0, 800, 600, 200};
  settings.print = &page;
  RenderView(store, vp, Pane::Main, printed, settings);
  ASSERT_EQ(printed.calls.size(), 2u);
  // Both sources of colour must turn black, the first line's own blue and the red the second takes
  // from its layer.
  for (const RecordedCall& c : printed.calls) EXPECT_EQ(c.pen.colour.value, 0x000000u);
}

TEST_F(RendererFixture, BoxIsARectangleOrAMiddleLineWhenThin) {
  output::EntycjaLinia box = line(10, 10, 60, 40);
  box.kind = 6;
  add(box);
  output::EntycjaLinia thin = line(10, 10, 10.4, 40);
  thin.kind = 6;
  add(thin);
  render();
  ASSERT_EQ(canvas.calls.size(), 2u);
  EXPECT_EQ(canvas.calls[0].call, CanvasCall::Rectangle);
  EXPECT_EQ(canvas.calls[0].a, 20);
  // The corners keep the entity's order and are not sorted from top to bottom: y 10 gives 580 and
  // y 40 gives 520.
  EXPECT_EQ(canvas.calls[0].b, 580);
  EXPECT_EQ(canvas.calls[0].c, 120);
  EXPECT_EQ(canvas.calls[0].d, 520);
  expectLine(canvas.calls[1], 20, 580, 20, 520);  // 0.8 px wide: (20 + 21) / 2
}

TEST_F(RendererFixture, PolylineSegmentsOpenAndClosed) {
  add(polyline({{0, 0}, {50, 0}, {50, 50}}));
  add(polyline({{100, 0}, {150, 0}, {150, 50}}, true));
  render();
  // Three vertices give two segments when open and three when closed.
  ASSERT_EQ(canvas.calls.size(), 5u);
  expectLine(canvas.calls[0], 0, 600, 100, 600);
  expectLine(canvas.calls[1], 100, 600, 100, 500);
  expectLine(canvas.calls[2], 200, 600, 300, 600);
  expectLine(canvas.calls[3], 300, 600, 300, 500);
  expectLine(canvas.calls[4], 300, 500, 200, 600);  // closing segment
}

// Vertices on half pixels: x 20.5, 21.5, 22.5 and y 400, 399.5, 398.5 round
// to the even pixel, and a segment's end is where the next one starts.
TEST_F(RendererFixture, PolylineVerticesOnHalfPixelsRoundToTheEvenPixel) {
  // Rounding halves up would put x at 21, 22 and 23, so these points tell the two rules apart.
  add(polyline({{10.25, 100}, {10.75, 100.25}, {11.25, 100.75}}));
  render();
  const auto lines = canvas.of(CanvasCall::Line);
  ASSERT_EQ(lines.size(), 2u);
  expectLine(lines[0], 20, 400, 22, 400);
  expectLine(lines[1], 22, 400, 22, 398);
}

TEST_F(RendererFixture, BulgeOneIsAHalfCircleBulgeZeroAStraightSegment) {
  output::Entycja2 p = polyline({{0, 100}, {100, 100}, {200, 100}});
  // A bulge is the tangent of a quarter of the arc's angle, so 1 means 4 x 45 = 180 degrees. It is
  // set after polyline() has stored the extremes, which therefore cover the vertices only and not
  // the arc's dip to y 50.
  output::SetVertexBulge(p.vertices[0], 1.0);
  add(p);
  render();
  ASSERT_EQ(canvas.calls.size(), 2u);
  // Centre (50, 100), radius 50: counter-clockwise from 180 degrees through
  // the bottom back to 0.
  const RecordedCall& arc = canvas.calls[0];
  EXPECT_EQ(arc.call, CanvasCall::Arc);
  EXPECT_EQ(arc.a, 100);
  EXPECT_EQ(arc.b, 400);
  EXPECT_EQ(arc.c, 100);
  EXPECT_EQ(arc.d, 100);
  EXPECT_NEAR(arc.start, 180, 1e-9);
  EXPECT_NEAR(arc.sweep, 180, 1e-9);
  expectLine(canvas.calls[1], 200, 400, 400, 400);
}

TEST_F(RendererFixture, CirclesByTheirRatioCodeAndPoints) {
  vp.DrawingFactorY = 0.5;
  output::EntycjaLuk c;
  c.kind = 4, c.cx = 100, c.cy = 100, c.radius = 10, c.mode = 0;
  add(c);
  c.mode = 10;  // a real length: divided by the vertical factor
  add(c);
  c.mode = 20;  // horizontal radius half the vertical one
  add(c);
  output::EntycjaLuk point;
  point.kind = 12, point.cx = 50, point.cy = 50, point.radius = 1;
  add(point);
  render();
  ASSERT_EQ(canvas.calls.size(), 4u);
  // Mode 0 gives 10 x 2 = 20 both ways. Mode 10 gives 10 / 0.5 x 2 = 40 both ways. Mode 20 has the
  // same 40 vertically and half of it, 20, horizontally.
  const int radii[3][2] = {{20, 20}, {40, 40}, {20, 40}};
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(canvas.calls[static_cast<std::size_t>(i)].call, CanvasCall::Ellipse);
    EXPECT_EQ(canvas.calls[static_cast<std::size_t>(i)].a, 200);
    EXPECT_EQ(canvas.calls[static_cast<std::size_t>(i)].b, 400);
    EXPECT_EQ(canvas.calls[static_cast<std::size_t>(i)].c, radii[i][0]) << i;
    EXPECT_EQ(canvas.calls[static_cast<std::size_t>(i)].d, radii[i][1]) << i;
  }
  // The point is drawn with a radius of 1 px, although its stored radius of 1 would make 2 px at
  // this scale.
  EXPECT_EQ(canvas.calls[3].c, 1);
  EXPECT_EQ(canvas.calls[3].a, 100);
  EXPECT_EQ(canvas.calls[3].b, 500);
}

TEST_F(RendererFixture, ArcRunsCounterClockwiseFromItsStartAngle) {
  output::EntycjaLuk a;
  // Arc angles are stored in radians and recorded in degrees, so pi / 2 becomes a sweep of 90.
  // Text rotations, by contrast, are stored in degrees.
  a.kind = 5, a.cx = 100, a.cy = 100, a.radius = 20, a.startAngle = 0, a.endAngle = std::numbers::pi / 2;
  add(a);
  render();
  ASSERT_EQ(canvas.calls.size(), 1u);
  EXPECT_EQ(canvas.calls[0].call, CanvasCall::Arc);
  EXPECT_EQ(canvas.calls[0].c, 40);
  EXPECT_NEAR(canvas.calls[0].start, 0, 1e-9);
  EXPECT_NEAR(canvas.calls[0].sweep, 90, 1e-9);
}

TEST_F(RendererFixture, TextIsFittedToItsWidthAndPlacedAboveItsPoint) {
  output::Entycja5 t;
  t.kind = 7, t.style = 1, t.x1 = 100, t.y1 = 50, t.x2 = 105, t.y2 = 50, t.text = "AB";
  add(t);
  // The second text differs only in being centred, so everything but its x has to match the first.
  t.justification = 1;
  add(t);
  render();
  ASSERT_EQ(canvas.calls.size(), 2u);
  // 2.5 units at 2 px: t = 5; cell round(8.25) = 8; width 5 measured as 10
  // for two characters against round(0.85 x 5 x 2) = 8: width 4.
  for (const RecordedCall& c : canvas.calls) {
    EXPECT_EQ(c.call, CanvasCall::Text);
    EXPECT_EQ(c.font, (TextFont{"Arial", 8, 4, 0.1}));  // 0 degrees drawn at 0.1
    EXPECT_EQ(c.colour.value, kRed);
    EXPECT_EQ(c.text, "AB");
    // The point's y of 50 is at pixel 500, and 500 - 7.75 = 492.25 rounds to 492.
    EXPECT_EQ(c.b, 492);  // 500 - 1.55 x 5
  }
  EXPECT_EQ(canvas.calls[0].a, 200);
  EXPECT_EQ(canvas.calls[1].a, 196);  // centred: half of the 8 px back
}

// The diameter mark of the drawing's texts ("¤", which the CAD fonts draw
// as the diameter sign) is shown as "Ø" by the window's font.
TEST_F(RendererFixture, TheDiameterMarkIsShownAsTheDiameterSign) {
  output::Entycja5 t;
  // The mark occurs twice, so replacing only the first one would fail; the rest of the text must
  // pass through unchanged.
  t.kind = 7, t.style = 1, t.x1 = 100, t.y1 = 50, t.x2 = 105, t.y2 = 50, t.text = "\u00A40.3 L=28.00m \u00A40.1";
  add(t);
  render();
  ASSERT_EQ(canvas.calls.size(), 1u);
  EXPECT_EQ(canvas.calls[0].text, "\u00D80.3 L=28.00m \u00D80.1");
}

TEST_F(RendererFixture, TextAnglesOfTheAxesAreMovedOffByATenth) {
  struct Case {
    float rotation;
    double drawn;
  };
  // Of the axis angles only 270 moves down by a tenth; 90, 180 and -90 move up. 45 lies off the
  // axes and stays as it is.
  for (const Case c : {Case{90, 90.1}, Case{270, 269.9}, Case{180, 180.1}, Case{45, 45}, Case{-90, -89.9}}) {
    RecordingCanvas one;
    output::PreviewStore s;
    s.EnsureLayers(0, 0, 28);
    output::Entycja5 t;
    t.kind = 7, t.style = 1, t.x1 = 100, t.y1 = 50, t.text = "X", t.rotation = c.rotation;
    // The end point has to agree with the rotation, so it is put 2.5 units along the same
    // direction, with the degrees converted to radians.
    t.x2 = t.x1 + 2.5 * std::cos(c.rotation * std::numbers::pi / 180);
    t.y2 = t.y1 + 2.5 * std::sin(c.rotation * std::numbers::pi / 180);
    // Layer 1 has no row filled in by the fixture, which does not matter here because only the
    // angle is checked.
    ASSERT_TRUE(s.append(0, 0, 1, t));
    RenderView(s, vp, Pane::Main, one, settings);
    ASSERT_EQ(one.calls.size(), 1u);
    EXPECT_DOUBLE_EQ(one.calls[0].font.angle, c.drawn) << c.rotation;
  }
}

TEST_F(RendererFixture, TooSmallTextAndEntitiesAreLeftOut) {
  output::Entycja5 t;
  t.kind = 7, t.height = 0.4f, t.x1 = t.x2 = 100, t.y1 = t.y2 = 50, t.text = "A";  // 0.8 px
  add(t);
  // Being small in one direction is not enough to be left out: the horizontal lines of other tests
  // have no height at all and are drawn.
  add(line(10, 10, 10.3, 10.3));  // 0.6 px both ways
  render();
  EXPECT_TRUE(canvas.calls.empty());
}

TEST_F(RendererFixture, LabelHasItsLeaderAndItsTextBeyondIt) {
  output::Entycja5 l;
  // For a label, height and second are not text sizes but the leader's reach ahead of the point
  // and behind it, along the direction to (x2, y2). The font size still comes from style 1.
  l.kind = 8, l.style = 1, l.height = 10, l.second = 5, l.x1 = 100, l.y1 = 100, l.text = "gaz";
  l.x2 = 110, l.y2 = 100;
  add(l);
  render();
  ASSERT_EQ(canvas.calls.size(), 2u);
  expectLine(canvas.calls[0], 190, 400, 220, 400);  // from 5 behind to 10 ahead
  EXPECT_EQ(canvas.calls[1].call, CanvasCall::Text);
  EXPECT_EQ(canvas.calls[1].a, 224);  // 1.2 x 10 ahead
  EXPECT_EQ(canvas.calls[1].font.height, 8);  // the style's height
}

TEST_F(RendererFixture, PipeBandIsAnOutlineAtTheRealDetailLevel) {
  output::EntycjaTr band;
  output::SetPolyVertex(band.points[0], 0, 0, 0);
  output::SetPolyVertex(band.points[1], 100, 0, 0);
  band.width = -2;
  add(band);
  settings.detailLevel = kDetailReal;
  render();
  // The outline is closed, each edge starting where the previous one ended. Its 598 to 602 is 4
  // px, the band's 2 units.
  ASSERT_EQ(canvas.calls.size(), 4u);
  // Half-width 1 unit = 2 px across a horizontal run.
  expectLine(canvas.calls[0], 0, 598, 200, 598);
  expectLine(canvas.calls[1], 200, 598, 200, 602);
  expectLine(canvas.calls[2], 200, 602, 0, 602);
  expectLine(canvas.calls[3], 0, 602, 0, 598);

  RecordingCanvas schematic;
  // The same stored band becomes its centre line when only the detail level changes, and the pen
  // no longer depends on the band's width.
  settings.detailLevel = kDetailSchematic;
  RenderView(store, vp, Pane::Main, schematic, settings);
  ASSERT_EQ(schematic.calls.size(), 1u);
  expectLine(schematic.calls[0], 0, 600, 200, 600);
  EXPECT_EQ(schematic.calls[0].pen.width, 1);  // the layer's width
}

TEST_F(RendererFixture, BlockMarkerDrawsItsBlockScaledAndTurned) {
  DxfDrawingData dxf;
  PreviewBlock block;
  block.name = "studnia";
  // The block's entities are filled in directly and not through the store's append, so the count
  // has to be set by hand to match the vector.
  block.entities.counts[output::kLineArray] = 1;
  block.entities.lines.push_back(line(0, 0, 10, 0));
  dxf.blocks.push_back(block);
  dxf.blocks.push_back(PreviewBlock{"pusty", {}});
  settings.dxf = &dxf;
  output::EntycjaBlok marker;
  // Scale 2 both ways and a turn of 90 degrees. The block's end (10, 0) becomes (20, 0), then (0,
  // 20), and placed at (100, 100) it is (100, 120), pixel (200, 360).
  marker.values = {0, 2, 2, 90};
  marker.x1 = 100, marker.y1 = 100;
  add(marker);
  marker.blockIndex = 1;  // an empty definition draws nothing
  add(marker);
  marker.blockIndex = 7;  // no such block
  add(marker);
  render();
  ASSERT_EQ(canvas.calls.size(), 1u);
  expectLine(canvas.calls[0], 200, 400, 200, 360);  // (100, 100) to (100, 120)
}

TEST_F(RendererFixture, ZoomedInOnlyWhatTheViewBoxReachesIsDrawn) {
  for (int i = 0; i < 50; ++i) add(line(i * 10, 290, i * 10 + 5, 290));
  vp.PixelsPerUnit = 20;  // the drawing is 10000 px wide: larger than the pane
  // The fixture entered the pixel sizes for 2 px per unit, so they must be worked out again after
  // the zoom changes and before rendering.
  vp.UpdatePixelSizes();
  // The pane's left edge is at 2000 / 20 = 100 units and its 800 px cover 40 more. The line from
  // 90 to 95 ends short of the box, while the one starting at 140 begins right on the pane's edge.
  vp.ViewOriginX = -2000;  // the pane shows x 100 .. 140
  render();
  // The box reaches one unit's pixels (20 px = 1 unit) beyond the pane,
  // x 99 .. 141: the lines starting at 100, 110, 120, 130 and 140.
  EXPECT_EQ(canvas.calls.size(), 5u);
  for (const RecordedCall& c : canvas.calls) {
    EXPECT_GE(c.c, -20);
    EXPECT_LE(c.a, 820);
  }
}

// A page, and the print preview box that shows it shrunk, draw what the
// screen pane holds at their own scale: the pane's 800 px (units 0..400)
// fill the box's 400 px and the page's 1600, and what lies beyond the pane
// is left out of both. The drawing is wider than the pane, so what is drawn
// is chosen by the target's box.
TEST_F(RendererFixture, APageAndItsPreviewDrawWhatThePaneHoldsAtTheirOwnScale) {
  // The last line, at 450 units, is at 900 px on the screen, beyond the 800 px pane, which leaves
  // four to be drawn.
  for (const double x : {50, 150, 250, 350, 450}) add(line(x, 100, x, 200));
  struct Target {
    const char* what;
    PrintTarget print;
    int pixelsPerUnit;
  };
  // Fitting scales the screen's 2 px per unit by target width over pane width: 2 x 400 / 800 = 1
  // for the preview and 2 x 1600 / 800 = 4 for the page.
  for (const Target& t : {Target{"preview", {false, PrintScale::FitToPage, true, 400, 1600, 2263, 200}, 1},
                          Target{"page", {false, PrintScale::FitToPage, false, 0, 1600, 2263, 200}, 4}}) {
    SCOPED_TRACE(t.what);
    RecordingCanvas printed;
    settings.print = &t.print;
    RenderView(store, vp, Pane::Main, printed, settings);
    ASSERT_EQ(printed.calls.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
      const int x = (50 + 100 * static_cast<int>(i)) * t.pixelsPerUnit;
      // From y 100 (200 units below the top at 300) to y 200.
      expectLine(printed.calls[i], x, 200 * t.pixelsPerUnit, x, 100 * t.pixelsPerUnit);
    }
  }
}

TEST_F(RendererFixture, LinesAreClippedToAMarginAroundThePane) {
  add(line(-100, 150, 600, 150));  // far beyond both sides
  add(line(100, -1000, 100, 1000));
  render();
  ASSERT_EQ(canvas.calls.size(), 2u);
  // Unclipped this would run from -200 to 1200 px. Clipping moves the ends to the margin but keeps
  // the direction, as it does for the vertical line, which still runs upwards.
  expectLine(canvas.calls[0], -20, 300, 820, 300);
  expectLine(canvas.calls[1], 200, 620, 200, -20);
}

// The plan: project row 1 holds three profiles of collector 1; the current
// profile is found by its keys, not by its slot number.
struct PlanRendererFixture : ::testing::Test {
  output::PreviewStore store;
  Viewport vp;
  RenderSettings settings;

  PlanRendererFixture() {
    // Here and in the next call the argument is the highest index to be used, not a count: row 1
    // and slots 0 to 2.
    store.EnsureDrawings(1);
    store.EnsureProfiles(1, 2);
    // The third slot shares collector 1 and profile 1 with the first and differs only in trasa,
    // which makes it a connection of that profile.
    const ProfileKeys keys[3] = {{1, 1, 0}, {1, 2, 0}, {1, 1, 3}};
    for (int k = 0; k < 3; ++k) {
      store.EnsureLayers(1, k, 28);
      store.SetProfileExtents(1, k, 0, 0, 100, 100, keys[k].kolektor, keys[k].profil, keys[k].trasa, 0, 0);
      // A constructor cannot use ASSERT_TRUE, which returns from the function, so a refused append
      // is only recorded as a failure. The lines at y 10, 20 and 30 come out at pixels 580, 560
      // and 540.
      EXPECT_TRUE(store.append(1, k, 2, line(10, 10 + k * 10, 90, 10 + k * 10)));
    }
    vp.ViewKind = output::kPlanViewKind;
    vp.PixelsPerUnit = 2;
    vp.ExtentMinX = 0, vp.ExtentMaxX = 300, vp.ExtentMinY = 0, vp.ExtentMaxY = 300;
    vp.DrawingWidthPx = 600, vp.DrawingHeightPx = 600;
    vp.SetPaneSizes({800, 650}, {800, 600}, {800, 0});
    settings.currentProject = 1;
  }

  // Screen y of each line drawn, which tells the slots apart.
  std::vector<int> drawnRows() {
    // Each call renders again onto its own canvas, so a test can change the settings between calls
    // and compare the results.
    RecordingCanvas c;
    RenderView(store, vp, Pane::Main, c, settings);
    std::vector<int> ys;
    for (const RecordedCall& call : c.calls) ys.push_back(call.b);
    return ys;
  }
};

TEST_F(PlanRendererFixture, TheCurrentProfileIsFoundByItsKeys) {
  settings.currentProfile = {1, 2, 0};  // the second slot
  EXPECT_EQ(CurrentProfileSlot(store, 1, settings.currentProfile), 1);
  EXPECT_EQ(drawnRows(), (std::vector<int>{560}));  // 600 - 2 x 20
  // Keys that match no slot give -1 and an empty drawing; there is no fallback to the first
  // profile.
  settings.currentProfile = {9, 9, 9};
  EXPECT_EQ(CurrentProfileSlot(store, 1, settings.currentProfile), -1);
  EXPECT_TRUE(drawnRows().empty());
  EXPECT_EQ(CurrentProfileSlot(store, 5, {1, 1, 0}), -1);  // no such row
}

TEST_F(PlanRendererFixture, WithConnectionsTheProfilesBranchesAreDrawnToo) {
  settings.currentProfile = {1, 1, 0};
  settings.withConnections = true;
  // The slot at 560 is missing because its profile is 2; a connection must match both collector
  // and profile.
  EXPECT_EQ(drawnRows(), (std::vector<int>{580, 540}));  // itself and its connection 1.1.3
  settings.currentProfile = {1, 0, 0};                   // from a collector all its branches
  EXPECT_EQ(drawnRows(), (std::vector<int>{580, 560, 540}));
  settings.editorOn = true;  // the editor shows every slot
  // Connections are switched off so that the three rows can only come from the editor. The current
  // keys {1, 0, 0} match no slot by themselves.
  settings.withConnections = false;
  EXPECT_EQ(drawnRows().size(), 3u);
}

TEST_F(PlanRendererFixture, OtherProjectsAreNotDrawn) {
  settings.currentProfile = {1, 1, 0};
  // The keys still match a slot in row 1, but the current project is another one, so that match
  // must not be used.
  settings.currentProject = 2;
  EXPECT_TRUE(drawnRows().empty());
}

TEST_F(PlanRendererFixture, SmallTextIsDrawnOnlyWhenNearlyHorizontal) {
  output::PreviewStore s;
  s.EnsureDrawings(1);
  s.EnsureProfiles(1, 0);
  s.EnsureLayers(1, 0, 28);
  s.SetProfileExtents(1, 0, 0, 0, 100, 100, 1, 1, 0, 0, 0);
  output::Entycja5 t;
  t.kind = 7, t.height = 2, t.x1 = 50, t.y1 = 50, t.x2 = 54, t.y2 = 54, t.text = "P1";  // 4 px
  t.rotation = 45;
  ASSERT_TRUE(s.append(1, 0, 2, t));
  // Only the rotation changes. The end point keeps its 45 degree slant in both texts, so it is the
  // rotation field that decides which one is drawn.
  t.rotation = 0;
  ASSERT_TRUE(s.append(1, 0, 2, t));
  settings.currentProfile = {1, 1, 0};
  RecordingCanvas c;
  RenderView(s, vp, Pane::Main, c, settings);
  ASSERT_EQ(c.calls.size(), 1u);
  const RecordedCall& box = c.calls[0];
  EXPECT_EQ(box.call, CanvasCall::TextInBox);
  EXPECT_EQ(box.font.height, 6);  // 1.5 x 4
  // From round(0.2 x 6) = 1 below to round(6 / 1.2) = 5 above the point
  // (100, 500), 6 x 2 characters long.
  EXPECT_EQ(box.a, 100);
  EXPECT_EQ(box.b, 495);
  EXPECT_EQ(box.c, 112);
  EXPECT_EQ(box.d, 501);
}

TEST(FrameAndGrid, PlanFrameRoundsTheExtentsToHundreds) {
  struct Case {
    double minX, maxX, left, right;
  };
  // The sides go outward to whole hundreds. A minimum of exactly 0 still moves a full step to
  // -100, while a maximum of exactly 100 stays.
  for (const Case c : {Case{0, 250, -100, 300}, Case{120, 380, 100, 400}, Case{-150, 100, -200, 100}}) {
    Viewport vp;
    vp.ViewKind = output::kPlanViewKind;
    vp.PixelsPerUnit = 1;
    vp.ExtentMinX = c.minX, vp.ExtentMaxX = c.maxX, vp.ExtentMinY = 0, vp.ExtentMaxY = 200;
    vp.ViewOriginX = 300, vp.ViewOriginY = 50;
    vp.SetPaneSizes({1000, 650}, {1000, 600}, {1000, 0});
    vp.UpdatePixelSizes();
    RecordingCanvas canvas;
    DrawFrameAndGrid(output::PreviewStore{}, vp, Pane::Main, canvas, RenderSettings{});
    ASSERT_EQ(canvas.calls.size(), 1u) << c.minX;
    const RecordedCall& r = canvas.calls[0];
    EXPECT_EQ(r.call, CanvasCall::Rectangle);
    EXPECT_EQ(r.pen.colour.value, 0x000000u);
    // With one pixel per unit the frame's left is the origin plus its distance from the minimum:
    // 300 - 100 = 200, 300 - 20 = 280 and 300 - 50 = 250 for the three cases.
    EXPECT_EQ(r.a, static_cast<int>(300 + c.left - c.minX)) << c.minX;
    EXPECT_EQ(r.c, static_cast<int>(300 + c.right - c.minX)) << c.minX;
    EXPECT_EQ(r.b, 50);   // top 200
    EXPECT_EQ(r.d, 250);  // bottom 0
  }
}

TEST(FrameAndGrid, ProfileGridTurnsToDotsWhenAMetreIsNarrow) {
  Viewport vp;
  vp.ViewKind = output::kProfileViewKind;
  vp.PixelsPerUnit = 3;
  vp.DrawingFactorX = 0.2;  // one metre = 5 units = 15 px
  vp.ExtentMinX = 0, vp.ExtentMaxX = 100, vp.ExtentMinY = 100, vp.ExtentMaxY = 160;
  vp.SetPaneSizes({1000, 650}, {1000, 600}, {1000, 0});
  RenderSettings s;
  s.grid = true;
  s.profileStartX = 0;
  s.sheetWidth = 20, s.innerMargin = 5;  // right = DrawingEndX 20 + 20 - 10 = 30
  vp.DrawingEndX = 20;
  s.sheetBottomY = 130, s.frameHeight = 40;  // top = 130 + 40 - 10 = 160
  RecordingCanvas canvas;
  DrawFrameAndGrid(output::PreviewStore{}, vp, Pane::Main, canvas, s);
  // Rows every 10 units (30 px) from 110 to 160, dots every 5 units from 5
  // to 30: 6 rows of 6 dots, no vertical lines.
  EXPECT_TRUE(canvas.of(CanvasCall::Line).empty());
  const auto dots = canvas.of(CanvasCall::Ellipse);
  ASSERT_EQ(dots.size(), 36u);
  EXPECT_EQ(dots[0].a, 15);
  EXPECT_EQ(dots[0].b, 150);  // y 110: (160 - 110) x 3
  EXPECT_EQ(dots[0].pen.colour.value, kBlue);
  // Dots go row by row from the bottom, left to right, so the last one is at x 30 and y 160: pixel
  // 30 x 3 = 90 and the top edge, 0.
  EXPECT_EQ(dots.back().a, 90);
  EXPECT_EQ(dots.back().b, 0);
}

TEST(FrameAndGrid, ProfileGridLinesWhenAMetreIsWide) {
  Viewport vp;
  vp.ViewKind = output::kProfileViewKind;
  vp.PixelsPerUnit = 3;
  // At 15 px per metre the previous test gets dots and at 30 px this one gets lines, so the switch
  // lies between the two.
  vp.DrawingFactorX = 0.1;  // one metre = 10 units = 30 px
  vp.ExtentMinX = 0, vp.ExtentMaxX = 100, vp.ExtentMinY = 100, vp.ExtentMaxY = 160;
  vp.SetPaneSizes({1000, 650}, {1000, 600}, {1000, 0});
  vp.DrawingEndX = 20;
  RenderSettings s;
  s.grid = true;
  s.sheetWidth = 20, s.innerMargin = 5;
  s.sheetBottomY = 130, s.frameHeight = 40;
  RecordingCanvas canvas;
  DrawFrameAndGrid(output::PreviewStore{}, vp, Pane::Main, canvas, s);
  const auto lines = canvas.of(CanvasCall::Line);
  // Verticals at 10, 20, 30 and rows at 110 .. 160: 3 + 6 lines.
  ASSERT_EQ(lines.size(), 9u);
  // Verticals are drawn before rows. The first, at x 10, spans the grid's 60 units, (160 - 100) x
  // 3 = 180 px; the first row, at index 3, is y 110.
  expectLine(lines[0], 30, 0, 30, 180);
  expectLine(lines[3], 0, 150, 90, 150);
}

TEST(FrameAndGrid, CurrentProfileIsFramedWhenTheWholeProjectIsDrawn) {
  output::PreviewStore store;
  store.EnsureProfiles(0, 1);
  store.SetProfileExtents(0, 0, 0, 0, 50, 50, 1, 1, 0, 0, 0);
  // The frame stands 10 units outside these extents: x 90 to 210 and y 90 to 160.
  store.SetProfileExtents(0, 1, 100, 100, 200, 150, 1, 2, 0, 0, 0);
  Viewport vp;
  vp.ViewKind = output::kProfileViewKind;
  vp.PixelsPerUnit = 1;
  vp.ExtentMinX = 0, vp.ExtentMaxX = 300, vp.ExtentMinY = 0, vp.ExtentMaxY = 300;
  vp.SetPaneSizes({1000, 650}, {1000, 600}, {1000, 0});
  RenderSettings s;
  s.routeScope = 2;
  s.currentProfile = {1, 2, 0};
  RecordingCanvas canvas;
  DrawFrameAndGrid(store, vp, Pane::Main, canvas, s);
  const auto frames = canvas.of(CanvasCall::Rectangle);
  // The first slot has extents too but is not current, so it must get no frame.
  ASSERT_EQ(frames.size(), 1u);
  EXPECT_EQ(frames[0].pen.style, PenStyle::Dashed);
  EXPECT_EQ(frames[0].a, 90);
  EXPECT_EQ(frames[0].b, 140);  // 300 - 160
  EXPECT_EQ(frames[0].c, 210);
  EXPECT_EQ(frames[0].d, 210);  // 300 - 90
  // Nothing else changes, so the variant route alone has to suppress the frame.
  s.variantRoute = true;
  RecordingCanvas none;
  DrawFrameAndGrid(store, vp, Pane::Main, none, s);
  EXPECT_TRUE(none.calls.empty());
}

}  // namespace
}  // namespace views
