// Route records under a crossing feature and the railway track mark, on the
// ground of the feature's status or level, in both drawing directions.

#include <vector>

#include "generators/crossing_ground_marks.h"
#include "profile_fixture.h"

namespace generators_test {
namespace {

using namespace generators;

// Route records at 0 (existing ground 100, design 101), 12 and 20
// (existing 102, design 101): the existing ground rises 0.1 m per metre.
// Comparison level 100 at Y 0 and 0.1 m per unit upwards: Y = (level - 100) x 10.
class CrossingGroundTest : public ProfileDrawingTest {
 protected:
  const ProfileKey key{1, 1, 0, 0};
  void SetUp() override {
    data.topic.addProject(1);
    data.topic.addProfile(key);
    data.topic.addRoutePoint(key, "PZ", 0, {{"N17", num(100)}, {"N18", num(101)}});
    data.topic.addRoutePoint(key, "punkt", 12, {{"N17", num(101.2)}, {"N18", num(101)}});
    data.topic.addRoutePoint(key, "PZ", 20, {{"N17", num(102)}, {"N18", num(101)}});
    openOn(key);
    state.comparisonLevel = 100;
    view.profileYOrigin = 0;
    view.SetDrawingLayer(ctx.target, 20);
  }
};

TEST_F(CrossingGroundTest, ARouteRecordIsFoundAboveTheLowerAndUpToTheUpperChainage) {
  struct Case {
    int count;
    double lower, upper;
    bool found;
    double at;
  };
  const std::vector<Case> cases = {
      {3, 0, 12, true, 12}, {3, 12, 20, true, 20}, {3, -1, 0, true, 0},
      {3, 12, 19, false, 0}, {3, 20, 30, false, 0}, {1, -1, 30, false, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(HasTerrainPointBetween(ctx, c.count, c.lower, c.upper), c.found) << c.lower << " " << c.upper;
    if (c.found) EXPECT_DOUBLE_EQ(dp.TerenSpr.field("N8").asFloat(), c.at);
  }
}

TEST_F(CrossingGroundTest, AStatusOfExistingThingsLiesOnTheExistingGround) {
  for (const char* s : {"ISTN.", "likw.", "Niecz."}) EXPECT_EQ(FeatureGroundKind(s), "TI") << s;
  for (const char* s : {"", "PROJ.", "ISTN"}) EXPECT_EQ(FeatureGroundKind(s), "TP") << s;
}

struct Box {
  double x1, y1, x2, y2;
};

TEST_F(CrossingGroundTest, ARailTrackStandsOnTheGroundOfItsStatusOrLevel) {
  struct Case {
    int direction;
    bool level;
    const char* status;
    double factor;
    std::vector<std::pair<double, double>> sleeper;  // the band's four corners
    Box rail1, rail2;
  };
  // A track at mb 10, X 50. Existing ground at 9.2 / 10.8 m: Y 9.2 / 10.8
  // (less the band's 1 unit), at 9.4 / 10.6 m: Y 9.4 / 10.6; design ground Y 10.
  const std::vector<Case> cases = {
      {1, false, "istn.", 1.0, {{49.2, 8.2}, {50.8, 9.8}, {50.8, 10.8}, {49.2, 9.2}},
       {49.35, 9.4, 49.45, 10.4}, {50.55, 10.6, 50.65, 11.6}},
      // Against the chainage the lower chainage lies to the right.
      {-1, false, "ISTN.", 1.0, {{50.8, 8.2}, {49.2, 9.8}, {49.2, 10.8}, {50.8, 9.2}},
       {50.65, 9.4, 50.55, 10.4}, {49.45, 10.6, 49.35, 11.6}},
      {1, false, "", 0.5, {{48.4, 9}, {51.6, 9}, {51.6, 10}, {48.4, 10}}, {48.7, 10, 48.9, 11}, {51.1, 10, 51.3, 11}},
      // Level at the surface Y 20, whatever the ground.
      {1, true, "ISTN.", 1.0, {{49.2, 19}, {50.8, 19}, {50.8, 20}, {49.2, 20}},
       {49.35, 20, 49.45, 21}, {50.55, 20, 50.65, 21}},
  };
  for (const Case& c : cases) {
    store.ClearLayers(0, kEntry);
    state.profileDirection = c.direction;
    out.options.optionFlags[13] = c.level ? 0x8 : 0;
    DrawRailTrack(ctx, 3, 10, 50, 20, c.factor, c.status);
    const auto bands = polylines(20);
    ASSERT_EQ(bands.size(), 1u);
    const auto& v = bands[0].vertices;
    ASSERT_EQ(v.size(), 4u);
    for (std::size_t i = 0; i < 4; ++i) {
      EXPECT_NEAR(v[i].X, c.sleeper[i].first, 1e-9) << c.direction << c.status << " vertex " << i;
      EXPECT_NEAR(v[i].Y, c.sleeper[i].second, 1e-9) << c.direction << c.status << " vertex " << i;
    }
    const auto boxes = lines(20);
    ASSERT_EQ(boxes.size(), 2u);
    for (std::size_t i = 0; i < 2; ++i) {
      const Box& want = i == 0 ? c.rail1 : c.rail2;
      EXPECT_EQ(boxes[i].kind, 6);
      EXPECT_NEAR(boxes[i].x1, want.x1, 1e-9) << c.direction << c.status << " rail " << i;
      EXPECT_NEAR(boxes[i].y1, want.y1, 1e-9) << c.direction << c.status << " rail " << i;
      EXPECT_NEAR(boxes[i].x2, want.x2, 1e-9) << c.direction << c.status << " rail " << i;
      EXPECT_NEAR(boxes[i].y2, want.y2, 1e-9) << c.direction << c.status << " rail " << i;
    }
  }
}

}  // namespace
}  // namespace generators_test
