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
// The comparison level changes to 101 at the record at 12 (used only where
// a test switches level changes on).
class CrossingGroundTest : public ProfileDrawingTest {
 protected:
  const ProfileKey key{1, 1, 0, 0};
  void SetUp() override {
    data.topic.addProject(1);
    data.topic.addProfile(key);
    data.topic.addRoutePoint(key, "PZ", 0, {{"N17", num(100)}, {"N18", num(101)}, {"N42", num(100)}});
    data.topic.addRoutePoint(key, "punkt", 12, {{"N17", num(101.2)}, {"N18", num(101)}, {"N42", num(101)}});
    data.topic.addRoutePoint(key, "PZ", 20, {{"N17", num(102)}, {"N18", num(101)}, {"N42", num(101)}});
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
    if (c.found) {
      EXPECT_DOUBLE_EQ(dp.TerenSpr.field("N8").asFloat(), c.at);
    }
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

using Points = std::vector<std::pair<double, double>>;

void expectVertices(const output::Entycja2& p, const Points& want, const std::string& what) {
  ASSERT_EQ(p.vertices.size(), want.size()) << what;
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(p.vertices[i].X, want[i].first, 1e-9) << what << " vertex " << i;
    EXPECT_NEAR(p.vertices[i].Y, want[i].second, 1e-9) << what << " vertex " << i;
  }
}

// A road 5 m wide at chainage 10 (from 7.5 to 12.5), its surface at Y 15
// over the ground's Y 10 at its chainage: 0.5 m above the ground. The line's
// axis keeps 0.45 m above the ground; the line and band are 0.1 m (1 unit).
TEST_F(CrossingGroundTest, ARoadFollowsTheGroundOverTheRouteRecordsUnderIt) {
  struct Case {
    const char* what;
    int direction;
    const char* status;
    bool hatched;
    bool levelChanges;
    std::uint8_t closed;
    Points points;
  };
  // Existing ground 100.75 at 7.5, 101.2 at the record 12, 101.25 at 12.5:
  // the line at 101.2, 101.65 and 101.7 (Y 12, 16.5, 17). Design ground
  // 101 everywhere: Y 14.5.
  const std::vector<Case> cases = {
      {"existing", 1, "ISTN.", false, false, 0, {{7.5, 12}, {12, 16.5}, {12.5, 17}}},
      {"design", 1, "", false, false, 0, {{7.5, 14.5}, {12, 14.5}, {12.5, 14.5}}},
      // Against the chainage (end chainage 20) X = 20 - chainage.
      {"backward", -1, "istn.", false, false, 0, {{12.5, 12}, {8, 16.5}, {7.5, 17}}},
      // Hatched: 0.05 m (0.5 units) either side of the line, round trip.
      {"hatched", 1, "ISTN.", true, false, 1,
       {{7.5, 12.5}, {12, 17}, {12.5, 17.5}, {12.5, 16.5}, {12, 16}, {7.5, 11.5}}},
      // The comparison level rises to 101 at the record: the line steps
      // down there by 10 units and goes on in the new level.
      {"level step", 1, "ISTN.", false, true, 0, {{7.5, 12}, {12, 16.5}, {12, 6.5}, {12.5, 7}}},
  };
  for (const Case& c : cases) {
    store.ClearLayers(0, kEntry);
    state.profileDirection = c.direction;
    state.endChainage = 20;
    state.comparisonLevel = 100;
    state.hasLevelChanges = c.levelChanges;
    out.options.optionFlags[13] = 0;
    out.settings.sectionMode = c.hatched ? output::SectionMode::Hatched : output::SectionMode::Empty;
    out.config.hatchTable[1].pattern = "ANSI31";
    DrawRoadSurface(ctx, RoadKind::Road, 3, 10, ctx.ChainageToX(10), 15, 10, 5, 1.0, c.status);
    const auto drawn = polylines(20);
    ASSERT_EQ(drawn.size(), 1u) << c.what;
    EXPECT_EQ(drawn[0].closed, c.closed) << c.what;
    if (!c.hatched) {
      EXPECT_FLOAT_EQ(drawn[0].width, 1.0f) << c.what;
    }
    expectVertices(drawn[0], c.points, c.what);
  }
}

TEST_F(CrossingGroundTest, ALevelledRoadIsABandUnderItsSurfaceUpToTenMetresWide) {
  out.options.optionFlags[13] = 0x8;  // "Poziomowanie dróg i chodników"
  out.settings.sectionMode = output::SectionMode::Hatched;
  out.config.hatchTable[2].pattern = "ANSI31";
  struct Case {
    double width;
    int direction;
    bool band;
    Points points;
  };
  const std::vector<Case> cases = {
      // A band 0.1 m (1 unit) thick whose top is the surface Y 15.
      {10, 1, true, {{5, 14}, {15, 14}, {15, 15}, {5, 15}}},
      {10, -1, true, {{15, 14}, {5, 14}, {5, 15}, {15, 15}}},
      // Wider: the ground-following line (design ground), not hatched.
      {10.5, 1, false, {{4.75, 14.5}, {12, 14.5}, {15.25, 14.5}}},
  };
  for (const Case& c : cases) {
    store.ClearLayers(0, kEntry);
    state.profileDirection = c.direction;
    state.endChainage = 20;
    DrawRoadSurface(ctx, RoadKind::Footway, 3, 10, 10, 15, 10, c.width, 1.0, "");
    const auto drawn = polylines(20);
    ASSERT_EQ(drawn.size(), 1u) << c.width;
    EXPECT_EQ(drawn[0].closed, c.band ? 1 : 0) << c.width;
    expectVertices(drawn[0], c.points, std::to_string(c.width));
  }
}

TEST_F(CrossingGroundTest, ARoadOverFewerThanTwoRouteRecordsRunsStraight) {
  state.endChainage = 20;
  DrawRoadSurface(ctx, RoadKind::Road, 1, 10, 10, 15, 10, 5, 1.0, "");
  const auto drawn = polylines(20);
  ASSERT_EQ(drawn.size(), 1u);
  expectVertices(drawn[0], {{7.5, 14.5}, {12.5, 14.5}}, "one record");
}

struct Stroke {
  double x1, y1, x2, y2;
};

void expectStrokes(const std::vector<output::EntycjaLinia>& got, const std::vector<Stroke>& want,
                   const std::string& what) {
  ASSERT_EQ(got.size(), want.size()) << what;
  for (std::size_t i = 0; i < want.size(); ++i) {
    EXPECT_NEAR(got[i].x1, want[i].x1, 1e-9) << what << " stroke " << i;
    EXPECT_NEAR(got[i].y1, want[i].y1, 1e-9) << what << " stroke " << i;
    EXPECT_NEAR(got[i].x2, want[i].x2, 1e-9) << what << " stroke " << i;
    EXPECT_NEAR(got[i].y2, want[i].y2, 1e-9) << what << " stroke " << i;
  }
}

// A grass strip 0.5 m wide at chainage 10 on the existing ground, 0.5 m
// above it: one sample at 9.75 (ground 100.975, Y 14.75) and the end point
// at 10.25 (ground 101.025, Y 15.25), which carries the one tuft.
TEST_F(CrossingGroundTest, ANarrowGrassStripHasOneTuftAtItsEnd) {
  struct Case {
    int direction;
    std::vector<Stroke> strokes;  // three short strokes, then the main one
  };
  const std::vector<Case> cases = {
      // Forward: the end point (10.25, 15.25), the one before it (9.75,
      // 14.75): a = -135 degrees, u = (1, 0), v = (0, -1).
      {1,
       {{10.25, 15.25, 10.25, 13.75}, {10.75, 15.25, 10.75, 13.75}, {11.25, 15.25, 11.25, 13.75},
        {10.25, 15.25, 12.25, 15.25}}},
      // Backward: the end point (9.75, 15.25), the one before it (10.25,
      // 14.75): a = -45 degrees, u = (0, -1), v = (1, 0).
      {-1,
       {{9.75, 15.25, 11.25, 15.25}, {9.75, 14.75, 11.25, 14.75}, {9.75, 14.25, 11.25, 14.25},
        {9.75, 15.25, 9.75, 13.25}}},
  };
  for (const Case& c : cases) {
    store.ClearLayers(0, kEntry);
    state.profileDirection = c.direction;
    state.endChainage = 20;
    DrawGrassStrip(ctx, 3, 10, 15, 10, 0.5, "ISTN.");
    expectStrokes(lines(20), c.strokes, "direction " + std::to_string(c.direction));
  }
}

TEST_F(CrossingGroundTest, GrassTuftsLeaveOutEveryFourthPointAndThickenWhenSampledEveryTenUnits) {
  state.endChainage = 20;
  // 5.2 m: samples at 7.4 .. 12.4 (points 0..5) and the end point at 12.6
  // (point 6). Point 1 and 5 carry four strokes, 2, 3 and 6 one, 0 and 4 none.
  DrawGrassStrip(ctx, 3, 10, 15, 10, 5.2, "");
  const auto thin = lines(20);
  EXPECT_EQ(thin.size(), 11u);
  for (const auto& l : thin) EXPECT_GT(std::abs(l.x1 - 11.4), 0.4) << "a stroke at the fifth point";

  // 55 units: every 10 units (points at -17.5 .. 32.5) and the end point at
  // 37.5; five marked points with six strokes each.
  store.ClearLayers(0, kEntry);
  DrawGrassStrip(ctx, 3, 10, 15, 10, 55, "");
  const auto wide = lines(20);
  ASSERT_EQ(wide.size(), 30u);
  // The last point (37.5, 15) on flat ground: a = 180 degrees, u = (r, -r),
  // v = (-r, -r); the two further strokes start 1 and 2 units to its right.
  const double r = std::sqrt(0.5);
  expectStrokes(firstOf(std::vector<output::EntycjaLinia>(wide.end() - 6, wide.end()), 6),
                {{37.5, 15, 37.5 - 1.5 * r, 15 - 1.5 * r},
                 {37.5 + 0.5 * r, 15 - 0.5 * r, 37.5 - r, 15 - 2 * r},
                 {37.5 + r, 15 - r, 37.5 - 0.5 * r, 15 - 2.5 * r},
                 {37.5, 15, 37.5 + 2 * r, 15 - 2 * r},
                 {38.5, 15, 38.5 + 2 * r, 15 - 2 * r},
                 {39.5, 15, 39.5 + 2 * r, 15 - 2 * r}},
                "last point");
}

}  // namespace
}  // namespace generators_test
