// Table values of a point with their readability rule, the comparison level
// at a chainage, the choice of ground features and the ground polyline.

#include "generators/ground_helpers.h"
#include "profile_fixture.h"
#include "support/param_names.h"

namespace generators_test {
namespace {

using namespace generators;

// Nodes at 100, 200 and 250 m; the drawn range starts at 100 m, at X 50,
// 1 m per unit. Rows 1 and 2 (the two grounds) are shown, 8 units high
// under the table top at Y 100; style 3 is 2.5 high.
class TableValuesTest : public ProfileDrawingTest {
 protected:
  const ProfileKey key{1, 1, 0, 0};
  void SetUp() override {
    data.topic.addProject(1);
    data.topic.addProfile(key);
    double previous = 100;
    for (double mb : {100.0, 200.0, 250.0}) {
      data.topic.addRoutePoint(key, "PZ", mb, {{"N12", num(mb - previous)}, {"N17", num(100)}, {"N18", num(100)}});
      previous = mb;
    }
    for (double mb : {104.0, 110.0, 150.0, 245.0, 247.0})
      data.topic.addRoutePoint(key, "punkt", mb,
                               {{"N17", num(101.25)}, {"N18", num(101.5)}, {"N15", num(5000.123)}, {"N16", num(7000.5)}});
    openOn(key);
    layOutTable({1, 2});
    out.options.optionFlags[3] = 0x1;
    out.options.optionFlags[4] = 0x1;
    state.profileStartX = 50;
    state.startChainage = 100;
    state.endChainage = 250;
    state.profileEndX = 200;
    ASSERT_EQ(out.config.textStyleTable[3].height, 2.5);
  }
  // Writes the values of the terrain point at `mb` as the existing line does.
  void writePoint(double mb, std::int32_t kind = 1, const char* show = "") {
    moveTo(dp.TerenSpr, mb);
    DrawPointTableValues(ctx, kind, show, ctx.ChainageToX(mb), 0, 0, 0, dp.TerenSpr, true);
  }
};

TEST_F(TableValuesTest, AValueGoesUnderTheRowTopTurnedWithItsTickOverTheRow) {
  writePoint(150);
  // Row 1 needs an entered design level for a terrain point; row 2 gets RTi.
  ASSERT_EQ(texts(16).size(), 1u);
  const auto t = texts(16)[0];
  EXPECT_EQ(t.text, "101.25");
  EXPECT_DOUBLE_EQ(t.x1, 99.5);
  EXPECT_DOUBLE_EQ(t.y1, 91.0);  // row 1's lower edge (92) less 1
  EXPECT_EQ(t.style, 3);
  EXPECT_EQ(t.rotation, 90.0f);
  EXPECT_EQ(t.justification, output::kJustifyRight);
  ASSERT_EQ(lines(15).size(), 1u);
  EXPECT_EQ(std::tuple(lines(15)[0].x1, lines(15)[0].y1, lines(15)[0].x2, lines(15)[0].y2),
            std::tuple(100.0, 84.0, 100.0, 92.0));
  EXPECT_EQ(state.lastTableValueX, 100.0);
}

TEST_F(TableValuesTest, APointCloseToItsNodeWritesTheDesignLevelToo) {
  writePoint(150, -1);
  ASSERT_EQ(texts(16).size(), 2u);
  EXPECT_EQ(texts(16)[0].text, "101.50");
  EXPECT_EQ(texts(16)[1].text, "101.25");
}

TEST_F(TableValuesTest, NothingAtTheProfilesStartOrEnd) {
  writePoint(100, 1, "TAK");  // X 50: the profile's start
  state.profileEndX = 100;
  writePoint(150, 1, "TAK");  // X 100: now the profile's end
  EXPECT_EQ(entityCount(), 0);
}

struct Readability {
  double mb;
  const char* show;
  bool written;
};

class ReadabilityRule : public TableValuesTest, public ::testing::WithParamInterface<Readability> {};

// Style 3 of 2.5: a value is dropped 6.25 or less after its preceding node
// or 3.75 or less before the next one, counted from the point's own
// chainage (the range starts at 100 m, so the drawing's offset alone would
// measure from the wrong node).
TEST_P(ReadabilityRule, KeepsAndDropsByThePointsRealChainage) {
  out.options.optionFlags[1] = 0x40;
  writePoint(GetParam().mb, 1, GetParam().show);
  EXPECT_EQ(!texts(16).empty(), GetParam().written) << "at " << GetParam().mb;
}

INSTANTIATE_TEST_SUITE_P(Cases, ReadabilityRule,
                         ::testing::Values(Readability{104, "", false},  // 4 after the node at 100
                                           Readability{110, "", true}, Readability{150, "", true},
                                           Readability{245, "", true},   // 45 of 50 after the node at 200
                                           Readability{247, "", false},  // 3 before the node at 250
                                           Readability{104, "TAK", true}),
                         support::NameBy([](const Readability& c) {
                           return support::ParamName("at", c.mb, c.show, c.written ? "written" : "dropped");
                         }));

TEST_F(TableValuesTest, ReadabilityOffWritesEveryValueHoweverClose) {
  writePoint(104);
  writePoint(110);
  EXPECT_EQ(texts(16).size(), 2u);
}

TEST_F(TableValuesTest, TheNextValueIsDroppedWithinOneAndAHalfTextHeights) {
  out.options.optionFlags[1] = 0x40;
  writePoint(110);
  moveTo(dp.TerenSpr, 150);
  DrawPointTableValues(ctx, 1, "", 63.0, 0, 0, 0, dp.TerenSpr, true);  // 62.5 <= 60 + 3.75
  EXPECT_EQ(texts(16).size(), 1u);
}

TEST_F(TableValuesTest, CoordinatesSwapWithGeodeticAxesAndDistancesCarryNoTick) {
  layOutTable({24, 25, 27});
  out.options.optionFlags[9] = 0x1;
  out.options.optionFlags[10] = 0x1;
  state.chainageBase = 1000;
  ctx.shell.geodeticXY = true;
  writePoint(150);
  ASSERT_EQ(texts(16).size(), 3u);
  EXPECT_EQ(texts(16)[0].text, "7000.50");  // row 24 shows Y
  EXPECT_EQ(texts(16)[1].text, "5000.12");
  EXPECT_EQ(texts(16)[2].text, "1150.00");  // |Mb + base|
  EXPECT_EQ(lines(15).size(), 2u);          // no tick in row 27
}

// --- comparison level and ground features --------------------------------

class GroundChoiceTest : public ProfileDrawingTest {
 protected:
  const ProfileKey key{1, 1, 0, 0};
  void SetUp() override {
    data.topic.addProject(1);
    data.topic.addProfile(key);
    data.topic.addRoutePoint(key, "PZ", 10, {{"N42", db::Value::integer(97)}});
    data.topic.addRoutePoint(key, "punkt", 30, {{"N42", db::Value::integer(98)}});
    data.topic.addRoutePoint(key, "PZ", 60, {{"N42", db::Value::integer(99)}});
  }
};

TEST_F(GroundChoiceTest, ComparisonLevelIsThatOfTheLastRecordAtOrBeforeTheChainage) {
  openOn(key);
  for (auto [chainage, level] : {std::pair{0.0, 97}, std::pair{10.0, 97}, std::pair{29.99995, 98},
                                 std::pair{45.0, 98}, std::pair{60.0, 99}, std::pair{500.0, 99}})
    EXPECT_EQ(ComparisonLevelAt(ctx, chainage), level) << chainage;
}

TEST_F(GroundChoiceTest, FeaturesTakePartByKindWidthAndPlace) {
  addVerticalDescription({{"N8", num(20)}, {"N9", txt("droga")}, {"N85", num(4)}, {"N31", txt("proj.")}});
  addVerticalDescription({{"N8", num(40)}, {"N9", txt("teren")}, {"N85", num(10.5)}});
  addVerticalDescription({{"N8", num(50)}, {"N9", txt("teren")}, {"N85", num(2)}, {"N31", txt("Likw.")}});
  openOn(key);
  dp.OpisyPom.setFilter(std::string(kGroundFeatureFilter));
  dp.OpisyPom.setFiltered(true);
  // Roads take no part without "Poziomowanie dróg i chodników"; the 10.5 m
  // feature is never one; the ditch at 50 lies wholly after 45.
  dp.OpisyPom.first();
  EXPECT_EQ(SelectGroundFeature(ctx, true, 45, 55), "TI");
  EXPECT_EQ(dp.OpisyPom.field("N8").asFloat(), 50.0);
  dp.OpisyPom.first();
  EXPECT_EQ(SelectGroundFeature(ctx, true, 0, 19), "EXIT");  // the road is skipped, the next lies ahead
  out.options.optionFlags[13] = 0x8;
  dp.OpisyPom.first();
  EXPECT_EQ(SelectGroundFeature(ctx, true, 0, 19), "TP");   // within 20 ± 3, status not existing
  dp.OpisyPom.first();
  EXPECT_EQ(SelectGroundFeature(ctx, false, 0, 19), "TI");  // grounds equal: existing
  dp.OpisyPom.first();
  EXPECT_EQ(SelectGroundFeature(ctx, true, 52, 58), "");
}

TEST_F(ProfileDrawingTest, AGroundPolylineNeedsTwoPointsAndLeavesTheLayerAloneOtherwise) {
  ctx.SetLayer(7);
  std::vector<output::PolyVertex> pts(1);
  DrawGroundPolyline(ctx, 2, pts);
  EXPECT_EQ(out.currentLayer, 7);
  EXPECT_EQ(entityCount(), 0);
  pts.resize(3);
  DrawGroundPolyline(ctx, 2, pts);
  ASSERT_EQ(polylines(2).size(), 1u);
  EXPECT_EQ(polylines(2)[0].vertices.size(), 3u);
}

}  // namespace
}  // namespace generators_test
