// The symbol helpers: bend angles, arrows, the vertical marker, elevation
// callouts and the crossing symbols.

#include <cmath>

#include "generators/symbol_helpers.h"
#include "profile_fixture.h"
#include "support/param_names.h"

namespace generators_test {
namespace {

using namespace generators;

// Draws each symbol through the context of one sample profile and reads back the lines, arcs,
// polylines and texts by layer. SetUp leaves layer 8 current, so outlines are looked for there
// unless the routine picks a layer itself, as it does for texts. Several tests also check the
// layer left current, because the caller's next entity would land on it.
class SymbolTest : public ProfileDrawingTest {
 protected:
  void SetUp() override {
    data.topic.addProject(1);
    data.topic.addProfile({1, 1, 0, 0});
    data.topic.addRoutePoint({1, 1, 0, 0}, "PZ", 0, {{"N122", num(0)}, {"N123", num(90)}, {"N119", num(0.2)}});
    openOn({1, 1, 0, 0});
    view.drawingFactorX = 1.0;
    view.drawingFactorY = 0.1;
    ctx.SetLayer(8);
  }
  std::vector<output::Entycja5> allTexts() const {
    std::vector<output::Entycja5> out;
    for (int l = 0; l <= 28; ++l)
      for (const auto& t : texts(l)) out.push_back(t);
    return out;
  }
};

struct BendCase {
  std::uint32_t row12;  // angle mode and rounding bits
  double angle;
  const char* label;
  // Expected numbers of arcs and of arrow head polylines on layer 8.
  std::size_t arcs, heads;
};
class BendAngle : public SymbolTest, public ::testing::WithParamInterface<BendCase> {};

TEST_P(BendAngle, LabelsArcsAndHeadsByModeAndSize) {
  out.options.optionFlags[12] = GetParam().row12;
  // At 1.0 the label takes the turned form; a taller style switches it to the column form.
  out.config.textStyleTable[28].height = 1.0;
  DrawBendAngle(ctx, 0, 0, 10, 20, 4, GetParam().angle, 180, 100);
  ASSERT_EQ(texts(16).size(), 1u);
  EXPECT_EQ(texts(16)[0].text, GetParam().label);
  EXPECT_EQ(arcs(8).size(), GetParam().arcs);
  EXPECT_EQ(polylines(8).size(), GetParam().heads);
  EXPECT_EQ(out.currentLayer, 27);
}

// Angle mode writes 180 minus the angle, so 30 gives 150 and -30 gives 210. In bend mode 0.5 loses
// the arc but keeps the head, and 0.005 loses both.
INSTANTIATE_TEST_SUITE_P(Modes, BendAngle,
                         ::testing::Values(BendCase{0, 0.5, "0.5°", 0, 1},      // "Zał." below 1: no arc
                                           BendCase{0, 0.005, "0.0°", 0, 0},    // no head either
                                           BendCase{0x8000, 30, "150.0°", 1, 1},  // "Kąt"
                                           BendCase{0x8000, -30, "210.0°", 1, 1},
                                           BendCase{0x4000, 12.4, "12°", 1, 1}),  // rounded
                         support::NameBy([](const BendCase& c) {
                           // GoogleTest needs a different name for each case. The mode repeats, as
                           // for 30 and -30, so the angle is part of the name.
                           const char* mode = c.row12 == 0x8000 ? "angle" : c.row12 == 0x4000 ? "rounded" : "bend";
                           return support::ParamName(mode, c.angle);
                         }));

// With text style 28 at most 1.0 the label turns with the leg: leg 100 at
// radius 4 gives Round(100 - 90 + 30) = 40, leg 300 gives 240, written at 420.
TEST_F(SymbolTest, BendLabelsTurnWithTheirLegAndStayUpright) {
  out.config.textStyleTable[28].height = 1.0;
  DrawBendAngle(ctx, 0, 0, 10, 20, 4, 15, 180, 100);
  DrawBendAngle(ctx, 0, 0, 10, 20, 4, 15, 180, 300);
  ASSERT_EQ(texts(16).size(), 2u);
  EXPECT_EQ(texts(16)[0].rotation, 40.0f);
  // At 240 degrees the label would read upside down, so 180 is added; the sum is not brought back
  // below 360.
  EXPECT_EQ(texts(16)[1].rotation, 420.0f);
  // Upright, radius 4: 0.2 further out at the leg direction plus 30.
  const double a = (100 + 30) * std::acos(-1.0) / 180;
  EXPECT_TRUE(near(texts(16)[0].x1, 10 + 4.2 * std::cos(a)));
}

TEST_F(SymbolTest, TallBendLabelsStandInAColumnWithTheLegDiameter) {
  out.options.optionFlags[13] = 0x4000;
  DrawBendAngle(ctx, 0x3, 2, 10, 20, 4, 15, 180, 100);
  const double h = out.config.textStyleTable[28].height;
  ASSERT_EQ(texts(16).size(), 1u);
  EXPECT_EQ(texts(16)[0].text, "15.0°¤200");
  // Unlike the turned label, this position does not depend on the leg's direction: x is the radius
  // plus one text height to the right of the bend, and y ends up 1.4 text heights below it.
  EXPECT_TRUE(near(texts(16)[0].x1, 10 + 4 + h));
  EXPECT_TRUE(near(texts(16)[0].y1, 20 + h - 2 * h * 1.2));
}

TEST_F(SymbolTest, VerticalArrowHeadsGrowWithTheLengthUpToOne) {
  DrawVerticalArrow(ctx, 1, 10, 20, 6, 0, 0);
  // The head size is capped at 1: length 6 reaches the cap, while 1.5 gives flanks of 0.5.
  DrawVerticalArrow(ctx, 1, 10, 20, 1.5, 0, 0);
  const auto heads = polylines(8);
  ASSERT_EQ(heads.size(), 2u);
  // Tip 0.707107 s beyond the end, flanks s long at 45 degrees.
  EXPECT_TRUE(near(heads[0].vertices[0].Y, 26 + 0.707107));
  EXPECT_TRUE(near(std::hypot(heads[0].vertices[1].X - heads[0].vertices[0].X,
                              heads[0].vertices[1].Y - heads[0].vertices[0].Y), 1.0));
  EXPECT_TRUE(near(std::hypot(heads[1].vertices[1].X - heads[1].vertices[0].X,
                              heads[1].vertices[1].Y - heads[1].vertices[0].Y), 0.5));
}

TEST_F(SymbolTest, AMarkerWithoutAngleIsOnlyItsReferenceArrow) {
  DrawVerticalMarker(ctx, 1, 10, 20, 5, 0, "PIONOWY");
  EXPECT_EQ(lines(28).size(), 1u);
  EXPECT_EQ(polylines(28).size(), 1u);
  // The total shows that the word passed in was not written anywhere: angle 0 leaves one line and
  // one head.
  EXPECT_EQ(entityCount(), 2);
  EXPECT_EQ(out.currentLayer, 28);
  DrawVerticalMarker(ctx, 1, 10, 20, 5, 30, "PIONOWY");
  EXPECT_EQ(texts(27).size(), 1u);
  EXPECT_EQ(texts(27)[0].text, "30°");
}

// Style 22 of the sample configuration is 2.75 high with width factor 0.8.
TEST_F(SymbolTest, ACalloutToTheLeftAndDownIsRightJustifiedUnderItsShelf) {
  const double hs = out.config.textStyleTable[22].height, ws = out.config.textStyleTable[22].widthFactor;
  DrawElevationCallout(ctx, 0, false, 50, 60, 0, 0, 123.456, -1, -1);
  // The shelf lies at 60 - 2.75 = 57.25 and runs left to 50 - 7 * 2.75 * 0.8 = 34.6. The text
  // stands at y 53.4 with its right end at x 48.625.
  const double ys = 60 - hs;
  const auto l = lines(28);
  ASSERT_EQ(l.size(), 3u);
  EXPECT_EQ(std::tuple(l[0].x1, l[0].y1, l[0].x2, l[0].y2), std::tuple(50.0, ys - 1.5 * hs, 50.0, 60.0));
  EXPECT_TRUE(near(l[2].x2, 50 - 7 * hs * ws) && near(l[2].y2, ys));
  ASSERT_EQ(texts(27).size(), 1u);
  EXPECT_EQ(texts(27)[0].text, "123.46");
  EXPECT_EQ(texts(27)[0].justification, output::kJustifyRight);
  EXPECT_TRUE(near(texts(27)[0].y1, ys - 1.4 * hs));
  EXPECT_TRUE(near(texts(27)[0].x1, 50 - 0.5 * hs));
  EXPECT_EQ(texts(27)[0].style, 22);
}

TEST_F(SymbolTest, CrossingCirclesNeedASizeAndScaleByTheFactorsGiven) {
  out.options.optionFlags[13] = 0x10;  // axis cross
  DrawCrossingCircle(ctx, 9, 10, 20, 0.5, 0, 0.01, 1.0);
  DrawCrossingCircle(ctx, 9, 10, 20, 0, 0.5, 0.01, 1.0);
  // Either size being 0 suppresses the whole symbol, the axis cross included. This has to be
  // checked before the third call adds its entities.
  EXPECT_EQ(entityCount(), 0);
  view.detailLevel = 2;
  DrawCrossingCircle(ctx, 9, 10, 20, 0.5, 0.5, 0.01, 0.1);
  ASSERT_EQ(arcs(8).size(), 2u);  // the pipe and its wall
  EXPECT_EQ(arcs(8)[1].radius, 0.51);
  EXPECT_EQ(lines(14).size(), 2u);
  // The 9 passed in is the layer left current afterwards; the circles went to layer 8 and the
  // cross to 14.
  EXPECT_EQ(out.currentLayer, 9);
}

TEST_F(SymbolTest, ACrossedLineCarriesThreeCrosses) {
  DrawCrossedLine(ctx, 10, 20, 1.0);
  const auto l = lines(8);
  // One main line and two strokes for each cross; the first cross is centred at y 23.
  ASSERT_EQ(l.size(), 7u);
  EXPECT_EQ(std::tuple(l[0].x1, l[0].y1, l[0].x2, l[0].y2), std::tuple(10.0, 20.0, 10.0, 30.0));
  EXPECT_TRUE(near(l[1].y1, 22.5) && near(l[1].y2, 23.5));  // rising
  EXPECT_TRUE(near(l[2].y1, 23.5) && near(l[2].y2, 22.5));  // falling
}

}  // namespace
}  // namespace generators_test
