/*
 * Checks the marks drawn around a profile: the elevation scale, slope sign, scale arrows, caption
 * column and hectometre mark. A test sets levels, options and factors on the fixture, calls one
 * drawing method of the view and reads the entities back from a preview layer, or the lines from a
 * script file. Distances on the drawing are real distances divided by the horizontal or vertical
 * factor. Several tests draw twice, and clear the preview in between so that index 0 again holds
 * the newest entity.
 */
#include <cmath>
#include <numbers>

#include "primitive_fixture.h"

using namespace output;
using namespace output_test;

TEST_F(PrimitiveTest, ElevationsMapToDrawingYAndBack) {
  levels.comparisonLevel = 120;
  view.profileYOrigin = 100;
  view.drawingFactorY = 0.1;
  // The mapping is origin plus height above the comparison level divided by the factor: 121 gives
  // 100 + 1 / 0.1 = 110, and 119.55 gives 100 - 0.45 / 0.1 = 95.5.
  EXPECT_EQ(view.ElevationToY(120), 100.0);
  EXPECT_DOUBLE_EQ(view.ElevationToY(121), 110.0);
  EXPECT_DOUBLE_EQ(view.ElevationToY(119.55), 95.5);
  const double before = view.ElevationToY(121.37);
  levels.comparisonLevel = 118;
  // Lowering the comparison level by 2 lifts the same elevation by 20 on the drawing.
  EXPECT_DOUBLE_EQ(view.ElevationToY(121.37) - before, 2 / 0.1);
  // The tolerance is scaled to the largest elevation tried, about 250, since the round trip
  // through a division and a multiplication need not be exact.
  for (double e : {118.0, 121.37, 99.999, 250.125, -3.5}) EXPECT_NEAR(view.YToElevation(view.ElevationToY(e)), e, 1e-12 * 250);
  EXPECT_EQ(view.YToElevation(100), 118.0);
}

TEST_F(PrimitiveTest, SlopeSignIsThreeCirclesAndAStroke) {
  out.currentLayer = 16;
  view.DrawSlopeSign(kPreviewTarget, 0, 0, 10, 20, 2);
  const auto& l = layer(16);
  ASSERT_EQ(l.counts[kArcArray], 3);
  ASSERT_EQ(l.counts[kLineArray], 1);
  // With size 2 at (10, 20), centre (10.4, 21.6) and radius 0.4 make the first circle touch x = 10
  // and y = 22, the left and upper limits of the sign.
  EXPECT_DOUBLE_EQ(l.arcs[0].cx, 10.4);
  EXPECT_DOUBLE_EQ(l.arcs[0].cy, 21.6);
  EXPECT_DOUBLE_EQ(l.arcs[0].radius, 0.4);
  EXPECT_DOUBLE_EQ(l.arcs[2].cx, 12.0);
  EXPECT_DOUBLE_EQ(l.lines[0].x1, 11.4);
  EXPECT_DOUBLE_EQ(l.lines[0].y1, 22.0);
  EXPECT_DOUBLE_EQ(l.lines[0].x2, 9.8);
  EXPECT_EQ(out.currentLayer, 16);  // no layer change
}

TEST_F(PrimitiveTest, ScaleMarkLabelsTheArrowsWithTheScaleDenominators) {
  view.drawingFactorY = 0.1;
  view.drawingFactorX = 0.5;
  view.drawingScaleFactor = 1.0;
  use(DrawingFormat::Scr1, FormatVersion::A);
  const auto lines = file([](DrawingView& v) { v.DrawScaleMark(kFileTarget, 0, 0, 10, 20, 40, 0); });
  // Both arrows are 40 long, and their heads reach 2 back and 2 to each side. The labels are the
  // factors times 1000: 0.1 gives 1:100 upright and 0.5 gives 1:500 along the horizontal.
  EXPECT_EQ(lines, (Lines{"_layer _set \"Linie odnoszące\" ", "_line 10.0000,20.0000 10.0000,60.0000 ",
                          "_pline 10.0000,60.0000 _w 0.00 0.00 12.0000,58.0000 8.0000,58.0000 _close",
                          "_line 10.0000,20.0000 50.0000,20.0000 ",
                          "_pline 50.0000,20.0000 _w 0.00 0.00 48.0000,18.0000 48.0000,22.0000 _close",
                          "_layer _set Wymiary ", "_text _style Skala 8.0000,30.3333 3.00 90 1:100",
                          "_text _style Skala 20.3333,15.0000 3.00 0 1:500"}));
  // The project's factor labels the horizontal arrow only on a sheet of several profiles.
  auto horizontalLabel = [&](std::uint8_t flag) {
    const auto l = file([&](DrawingView& v) { v.DrawScaleMark(kFileTarget, 0, 0, 10, 20, 40, flag); });
    return l.back().substr(l.back().find("1:"));
  };
  // The flag alone is not enough: scopeChoice 1 or exactProfiles must join it before
  // drawingScaleFactor 1.0 gives 1:1000.
  EXPECT_EQ(horizontalLabel(1), "1:500");
  view.scopeChoice = 1;
  EXPECT_EQ(horizontalLabel(1), "1:1000");
  EXPECT_EQ(horizontalLabel(0), "1:500");
  view.scopeChoice = 0;
  out.settings.exactProfiles = true;
  EXPECT_EQ(horizontalLabel(1), "1:1000");
}

namespace {

// Fills a table whose top is at 100 and where rows 3, 27 and 28 are shown, each 10 high, with
// lower edges at 90, 80 and 70. A hidden row has height 0 and repeats the y of the row before it.
void setRows(DrawingOptions& o) {
  o.tableRows[0].y = 100;
  float y = 100;
  for (int i = 1; i <= 28; ++i) {
    const bool shown = i == 3 || i == 27 || i == 28;
    if (shown) y -= 10;
    o.tableRows[static_cast<std::size_t>(i)] = {shown ? 1 : 0, shown ? 10.0f : 0.0f, y};
  }
}

std::vector<double> ends(const EntycjaLinia& e) { return {e.x1, e.y1, e.x2, e.y2}; }

}  // namespace

TEST_F(PrimitiveTest, CaptionColumnFrameWithTheTableRules) {
  setRows(out.options);
  levels.profileStartX = 50;
  view.DrawProfileFrameBox(kPreviewTarget, 0, 0, 5, 30);
  EXPECT_EQ(out.currentLayer, 15);
  const auto& l = layer(15);
  ASSERT_EQ(l.counts[kPolylineArray], 1);
  const auto& box = l.polylines[0];
  EXPECT_EQ(box.closed, 1);
  ASSERT_EQ(box.vertices.size(), 4u);
  // The box ends 5 left of the profile start, at 45, and is 30 wide, so it begins at 15.
  // Vertically it reaches 2 beyond the table's 70 to 100.
  EXPECT_EQ(box.vertices[0].X, 15.0);
  EXPECT_EQ(box.vertices[0].Y, 68.0);
  EXPECT_EQ(box.vertices[2].X, 45.0);
  EXPECT_EQ(box.vertices[2].Y, 102.0);
  // One line for the table's top and one under each of the three shown rows. They run on to the
  // profile start at 50, past the box's edge.
  ASSERT_EQ(l.counts[kLineArray], 4);
  EXPECT_EQ(ends(l.lines[0]), (std::vector<double>{15, 100, 50, 100}));
  EXPECT_EQ(l.lines[0].width, 0.0f);
  EXPECT_EQ(ends(l.lines[1]), (std::vector<double>{15, 90, 50, 90}));
  EXPECT_EQ(ends(l.lines[3]), (std::vector<double>{15, 70, 50, 70}));

  store.ClearLayers(0, 0);
  out.options.optionFlags[1] = table_option::kBoldComparisonLine;
  view.scopeChoice = 2;
  view.wholeRoute = true;
  view.DrawProfileFrameBox(kPreviewTarget, 0, 0, 5, 30);
  // With scopeChoice 2 and wholeRoute the box loses its margin of 2. The bold comparison line is
  // 0.6 wide and lies 0.25 lower than the thin one.
  EXPECT_EQ(l.polylines[0].vertices[0].Y, 70.0);
  EXPECT_EQ(l.polylines[0].vertices[2].Y, 100.0);
  EXPECT_EQ(ends(l.lines[0]), (std::vector<double>{15, 99.75, 50, 99.75}));
  EXPECT_EQ(l.lines[0].width, 0.6f);
}

TEST_F(PrimitiveTest, TableWithoutRowsStillGetsItsCaptionBox) {
  out.options.tableRows[0].y = 100;
  // All rows share the top's y, so the one line left is the table's top.
  for (int i = 1; i <= 28; ++i) out.options.tableRows[static_cast<std::size_t>(i)].y = 100;
  levels.profileStartX = 50;
  view.DrawProfileFrameBox(kPreviewTarget, 0, 0, 5, 30);
  EXPECT_EQ(layer(15).counts[kPolylineArray], 1);
  EXPECT_EQ(layer(15).counts[kLineArray], 1);
}

namespace {

// Returns the value unchanged with 1 decimal and records the arguments, so a test can see both
// what the view passed and that it used the returned decimals. The list is mutable because the
// overridden method is const.
class FixedRounding : public DrawingRounding {
 public:
  Rounded roundForDrawing(bool on, int step, bool modulo, double factor, double value) const override {
    calls.push_back({on, step, modulo, factor});
    return {value, 1};
  }
  struct Call {
    bool on;
    int step;
    bool modulo;
    double factor;
  };
  mutable std::vector<Call> calls;
};

}  // namespace

TEST_F(PrimitiveTest, HectometreMarkHatchedOrHalfFilledWithTickAndZeroLabel) {
  setRows(out.options);
  levels.profileStartX = 50;
  out.currentLayer = 15;
  // A size of zero or less draws nothing at all.
  view.DrawHatchedCircleMark(kPreviewTarget, 0, 0, 60, 120, 0);
  view.DrawHatchedCircleMark(kPreviewTarget, 0, 0, 60, 120, -1);
  EXPECT_EQ(layer(15).counts, (std::array<std::int32_t, 7>{}));

  view.DrawHatchedCircleMark(kPreviewTarget, 0, 0, 60, 120, 2);
  EXPECT_EQ(layer(15).counts[kArcArray], 1);
  EXPECT_EQ(layer(15).counts[kLineArray], 22 + 2);
  EXPECT_EQ(layer(15).counts[kTextArray], 0);
  const auto& diameter = layer(15).lines[0];
  // The first line is a diameter of the radius 2 circle tilted by 4 degrees, so its ends lie 2 *
  // cos(4°), about 1.995, either side of x = 60.
  EXPECT_NEAR(diameter.x1, 60 - 2 * std::cos(4 * std::numbers::pi / 180), 1e-12);
  EXPECT_NEAR(diameter.x2, 60 + 2 * std::cos(4 * std::numbers::pi / 180), 1e-12);

  store.ClearLayers(0, 0);
  out.options.optionFlags[1] = table_option::kAlternativeHectometre | table_option::kDistancesToHectometre;
  view.DrawHatchedCircleMark(kPreviewTarget, 0, 0, 60, 120, 2);
  EXPECT_EQ(layer(15).counts[kLineArray], 22 + 1);  // chords and the tick, no cross
  const auto& chord = layer(15).lines[0];
  EXPECT_EQ(chord.x1, chord.x2);
  const auto& tick = layer(15).lines[22];
  // The tick spans the last table row, from 80 down to 70, and the label sits 0.5 to its left and
  // 1 below its top.
  EXPECT_EQ(ends(tick), (std::vector<double>{60, 80, 60, 70}));
  ASSERT_EQ(layer(15).counts[kTextArray], 1);
  const auto& label = layer(15).texts[0];
  EXPECT_EQ(label.text, "0.00");
  EXPECT_EQ(label.x1, 59.5);
  EXPECT_EQ(label.y1, 79.0);
  EXPECT_EQ(label.rotation, 90.0f);
  EXPECT_EQ(label.justification, kJustifyRight);
  EXPECT_EQ(label.style, 2);

  // With the view's rounding the label takes its decimals; at the
  // profile's start only the tick is drawn.
  FixedRounding rounding;
  view.rounding = &rounding;
  view.drawingFactorX = 0.5;
  out.options.optionFlags[1] |= table_option::kRoundDistances;
  out.options.optionValues[11] = 2.5f;
  store.ClearLayers(0, 0);
  view.DrawHatchedCircleMark(kPreviewTarget, 0, 0, 60, 120, 2);
  EXPECT_EQ(layer(15).texts[0].text, "0.0");
  ASSERT_EQ(rounding.calls.size(), 1u);
  EXPECT_TRUE(rounding.calls[0].on);
  // The option value 2.5 reaches the rounding as the whole step 2, together with the horizontal
  // factor.
  EXPECT_EQ(rounding.calls[0].step, 2);
  EXPECT_TRUE(rounding.calls[0].modulo);
  EXPECT_EQ(rounding.calls[0].factor, 0.5);
  store.ClearLayers(0, 0);
  // x = 50 equals profileStartX, which leaves out the label and keeps the 22 chords and the tick.
  view.DrawHatchedCircleMark(kPreviewTarget, 0, 0, 50, 120, 2);
  EXPECT_EQ(layer(15).counts[kTextArray], 0);
  EXPECT_EQ(layer(15).counts[kLineArray], 23);
}
