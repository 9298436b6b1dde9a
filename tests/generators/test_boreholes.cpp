// Soil layers and boreholes in the profile.
//
// By hand: comparison level 90 at Y 100, 0.1 m per unit vertically and 1 m
// per unit horizontally from X 50 at chainage 0, so Y(z) = (z - 90) x 10 +
// 100 and X(s) = 50 + s. The existing terrain is at 100 everywhere.

#include "generators/boreholes.h"
#include "profile_fixture.h"

namespace generators_test {
namespace {

class BoreholesTest : public ProfileDrawingTest {
 protected:
  const ProfileKey p{1, 1, 0, 0};

  BoreholesTest() {
    data.topic.addProject(1);
    data.topic.addProfile(p);
    data.topic.addRoutePoint(p, "PZ", 0.0, {{"N11", txt("S1")}, {"N17", num(100)}});
    data.topic.addRoutePoint(p, "PZ", 100.0, {{"N11", txt("S2")}, {"N12", num(100)}, {"N17", num(100)}});
    state.profileStartX = 50;
    state.startChainage = 0;
    state.endChainage = 100;
    state.initialComparisonLevel = 90;
    state.profileDirection = 1;
    view.profileYOrigin = 100;
  }

  void draw() {
    openOn(p);
    generators::DrawBoreholes(ctx);
  }

  static void ExpectText(const output::Entycja5& t, const std::string& text, double x, double y, int justification,
                         int style) {
    EXPECT_EQ(t.text, text);
    EXPECT_NEAR(t.x1, x, 1e-9) << text;
    EXPECT_NEAR(t.y1, y, 1e-9) << text;
    EXPECT_EQ(t.justification, justification) << text;
    EXPECT_EQ(t.style, style) << text;
  }
};

// Three layers under a borehole at chainage 20 (X 70) whose top is the
// terrain (100, Y 200): ticks, names right-justified on the left, values on
// the right, the water name "w" as a filled triangle with its value above,
// the axis down to the lowest bottom and the designation above the top.
TEST_F(BoreholesTest, ABoreholeWithThreeLayers) {
  data.topic.addObject(p, "odwiert", 20.0,
                       {{"N39", txt("-1.5|-3|-6|")}, {"N40", txt("Gp|w|Pd|")}, {"N36", txt("O1")}});
  draw();

  const auto axes = lines(4);
  ASSERT_EQ(axes.size(), 4u);
  EXPECT_DOUBLE_EQ(axes[0].x1, 69.5);
  EXPECT_DOUBLE_EQ(axes[0].x2, 70.5);
  EXPECT_NEAR(axes[0].y1, 185, 1e-9);
  EXPECT_NEAR(axes[1].y1, 170, 1e-9);
  EXPECT_NEAR(axes[2].y1, 140, 1e-9);
  EXPECT_NEAR(axes[3].x1, 70, 1e-9);
  EXPECT_NEAR(axes[3].y1, 200, 1e-9);
  EXPECT_NEAR(axes[3].y2, 140, 1e-9);

  const auto t = texts(18);
  ASSERT_EQ(t.size(), 6u);
  ExpectText(t[0], "Gp", 69.5, 186, output::kJustifyRight, 12);
  ExpectText(t[1], "98.50", 70.5, 186, output::kJustifyLeft, 22);
  ExpectText(t[2], "97.00", 70.5, 172, output::kJustifyLeft, 22);  // above the water mark
  ExpectText(t[3], "Pd", 69.5, 141, output::kJustifyRight, 12);
  ExpectText(t[4], "94.00", 70.5, 141, output::kJustifyLeft, 22);
  ExpectText(t[5], "O1", 70, 201, output::kJustifyCentre, 14);
  // The filled triangle of "w": 3 sides and 9 strokes, apex at (68.5, 170).
  const auto marks = lines(18);
  ASSERT_EQ(marks.size(), 12u);
  EXPECT_NEAR(marks[0].x1, 68.5, 1e-9);
  EXPECT_NEAR(marks[0].y1, 170, 1e-9);
}

TEST_F(BoreholesTest, DepthsAgainstTheBoreholeTop) {
  data.topic.addObject(p, "odwiert", 20.0, {{"N27", txt("$99")}, {"N39", txt("-1.5|#-3|")}, {"N40", txt("Gp|Pd|")}});
  out.config.optionFlags[16] = 0x4;
  draw();
  const auto t = texts(18);
  ASSERT_EQ(t.size(), 3u);
  // Top 99 (Y 190), bottoms 97.5 and 96 (Y 175, 160).
  ExpectText(t[0], "Gp", 69.5, 176, output::kJustifyRight, 12);
  ExpectText(t[1], "-1.50", 70.5, 176, output::kJustifyLeft, 23);
  // "#" keeps the tick and the name but writes no value.
  ExpectText(t[2], "Pd", 69.5, 161, output::kJustifyRight, 12);
  EXPECT_NEAR(lines(4).back().y1, 190, 1e-9);
  EXPECT_NEAR(lines(4).back().y2, 160, 1e-9);
}

// Bottoms 0.1 m apart (1 unit, less than the value style's 2.75): the
// second name moves away from the values by twice the previous name's width
// (2 x 1.75 x 0.8 x 2 = 5.6) and its value five style-12 characters (7.0)
// further out.
TEST_F(BoreholesTest, CrowdedBottomsMoveApart) {
  data.topic.addObject(p, "odwiert", 20.0, {{"N39", txt("-1.5|-1.6|")}, {"N40", txt("Gp|Pd|")}});
  draw();
  const auto t = texts(18);
  ASSERT_EQ(t.size(), 4u);
  ExpectText(t[2], "Pd", 70 - 5.6 - 0.5, 185, output::kJustifyRight, 12);
  ExpectText(t[3], "98.40", 70 + 7.0 + 0.5, 185, output::kJustifyLeft, 22);
}

TEST_F(BoreholesTest, ABoreholeAboveItsReferenceHasNoAxis) {
  data.topic.addObject(p, "odwiert", 20.0, {{"N39", txt("@1|@2|")}, {"N40", txt("a|b|")}});
  draw();
  EXPECT_EQ(lines(4).size(), 2u);  // the two ticks only
}

// A soil layer from chainage 10 two metres under the terrain, with a water
// point 5 m further and a point straight above it that takes the first
// point's level text.
TEST_F(BoreholesTest, ASoilLayerLineWithItsMarks) {
  data.topic.addObject(p, "warstwa", 10.0,
                       {{"N28", txt("-2")}, {"N32", txt("Pg")}, {"N38", txt("5|5|")}, {"N39", txt("-3||")},
                        {"N40", txt("W||")}});
  draw();
  const auto l = lines(3);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_NEAR(l[0].x1, 60, 1e-9);
  EXPECT_NEAR(l[0].y1, 180, 1e-9);
  EXPECT_NEAR(l[0].x2, 65, 1e-9);
  EXPECT_NEAR(l[0].y2, 170, 1e-9);
  EXPECT_NEAR(l[1].x1, 65, 1e-9);  // vertical: the same chainage
  EXPECT_NEAR(l[1].y2, 180, 1e-9);
  const auto t = texts(17);
  ASSERT_EQ(t.size(), 2u);
  ExpectText(t[0], "Pg", 61, 181, output::kJustifyLeft, 11);
  ExpectText(t[1], "97.00", 65, 172, output::kJustifyCentre, 22);
  EXPECT_EQ(lines(17).size(), 3u);  // the empty triangle of "W"
}

TEST_F(BoreholesTest, RecordsBeforeTheRangeStartAreLeftOut) {
  data.topic.addObject(p, "warstwa", 10.0, {{"N28", txt("-2")}, {"N32", txt("Pg")}, {"N38", txt("50|")}});
  data.topic.addObject(p, "odwiert", 20.0, {{"N39", txt("-1.5|")}, {"N40", txt("Gp|")}});
  data.topic.addObject(p, "odwiert", 40.0, {{"N39", txt("-1.5|")}, {"N40", txt("Gp|")}});
  state.rangeStartSet = true;
  state.startChainage = 30;
  draw();
  EXPECT_TRUE(lines(3).empty());
  EXPECT_TRUE(texts(17).empty());
  // Only the borehole at 40 (X 50 + 40 - 30 = 60).
  ASSERT_EQ(lines(4).size(), 2u);
  EXPECT_NEAR(lines(4)[0].x1, 59.5, 1e-9);
}

}  // namespace
}  // namespace generators_test

namespace generators_test {
namespace {

// A typing slip in one record must not stop the drawing: an unreadable
// bottom reads as the borehole's top, an unreadable location as no shift.
TEST_F(BoreholesTest, UnreadableEntriesReadAsTheirBase) {
  data.topic.addObject(p, "odwiert", 20.0, {{"N39", txt("-5-3|-1|")}, {"N40", txt("x|y|")}});
  data.topic.addObject(p, "warstwa", 10.0, {{"N28", txt("-2")}, {"N38", txt("abc|")}, {"N39", txt("-3|")}});
  draw();
  const auto ticks = lines(4);
  ASSERT_EQ(ticks.size(), 3u);
  EXPECT_NEAR(ticks[0].y1, 200, 1e-9);  // at the top, 100
  EXPECT_NEAR(ticks[1].y1, 190, 1e-9);  // 99
  const auto l = lines(3);
  ASSERT_EQ(l.size(), 1u);
  EXPECT_NEAR(l[0].x2, 60, 1e-9);  // straight below the first point
  EXPECT_NEAR(l[0].y2, 170, 1e-9);
}

}  // namespace
}  // namespace generators_test
