// The two ground lines: the existing line through every route record, the
// design line in runs where it differs, both bent around the terrain
// features of their ground and stepped at comparison-level changes.

#include "generators/profile_routines.h"
#include "profile_fixture.h"

namespace generators_test {
using namespace generators;
namespace {

using Points = std::vector<std::pair<double, double>>;

Points pointsOf(const output::Entycja2& p) {
  Points out;
  for (const auto& v : p.vertices) out.emplace_back(v.X, v.Y);
  return out;
}

// A route of 80 m drawn from X 50 at 1 m per unit, 10 units per metre of
// elevation under level 98 from Y 100: Y = 100 + (elevation - 98) * 10.
class GroundLinesTest : public ProfileDrawingTest {
 protected:
  const ProfileKey key{1, 1, 0, 0};

  void SetUp() override {
    data.topic.addProject(1);
    data.topic.addProfile(key);
    view.profileYOrigin = 100;
    view.drawingFactorX = 1.0;
    view.drawingFactorY = 0.1;
    state.profileStartX = 50;
    state.startChainage = 0;
    state.endChainage = 80;
    state.profileEndX = 130;
    state.routeLength = 80;
    state.initialComparisonLevel = 98;
  }

  // Route records: chainage, kind, existing and design level, entered
  // design level, comparison level.
  struct Rec {
    double mb;
    const char* id;
    double rti, rtp;
    bool designEntered;
    int level;
  };
  void addRoute(std::initializer_list<Rec> recs) {
    double previousNode = 0;
    for (const Rec& r : recs) {
      FieldValues f{{"N17", num(r.rti)}, {"N18", num(r.rtp)}, {"N42", db::Value::integer(r.level)},
                    {"N12", num(r.mb - previousNode)}};
      if (r.designEntered) f.push_back({"N53", num(r.rtp)});
      data.topic.addRoutePoint(key, r.id, r.mb, f);
      if (std::string(r.id) == "PZ") previousNode = r.mb;
    }
    openOn(key);
  }
};

TEST_F(GroundLinesTest, ExistingLineRunsThroughEveryRecordAndDesignOnlyWhereItDiffers) {
  addRoute({{0, "PZ", 100, 100, false, 98},
            {20, "punkt", 101, 101, false, 98},
            {40, "punkt", 102, 103, true, 98},
            {60, "punkt", 101, 101, false, 98},
            {80, "PZ", 100, 100, false, 98}});
  DrawDesignTerrain(ctx);
  DrawExistingTerrain(ctx);

  ASSERT_EQ(polylines(2).size(), 1u);
  EXPECT_EQ(pointsOf(polylines(2)[0]), (Points{{50, 120}, {70, 130}, {90, 140}, {110, 130}, {130, 120}}));
  // The design run starts at the last equal point and ends at the first
  // point where both grounds agree again.
  ASSERT_EQ(polylines(1).size(), 1u);
  EXPECT_EQ(pointsOf(polylines(1)[0]), (Points{{70, 130}, {90, 150}, {110, 130}}));
  EXPECT_EQ(polylines(1)[0].closed, 0);
}

TEST_F(GroundLinesTest, EqualGroundsDrawNoDesignLineAndDifferencesUpToATenthOfAMillimetreAreEqual) {
  addRoute({{0, "PZ", 100, 100, false, 98}, {40, "punkt", 102, 102.00005, false, 98}, {80, "PZ", 100, 100, false, 98}});
  DrawDesignTerrain(ctx);
  EXPECT_TRUE(polylines(1).empty());
  EXPECT_EQ(entityCount(), 0);
}

TEST_F(GroundLinesTest, ALevelChangeGivesTwoVerticesAtOneX) {
  state.hasLevelChanges = true;
  addRoute({{0, "PZ", 100, 100, false, 98},
            {20, "punkt", 101, 101, false, 98},
            {40, "punkt", 102, 102, false, 99},
            {60, "punkt", 101, 101, false, 99},
            {80, "PZ", 100, 100, false, 99}});
  DrawExistingTerrain(ctx);
  ASSERT_EQ(polylines(2).size(), 1u);
  // At 40 m the line arrives under level 98 (Y 140) and goes on under 99.
  EXPECT_EQ(pointsOf(polylines(2)[0]),
            (Points{{50, 120}, {70, 130}, {90, 140}, {90, 130}, {110, 120}, {130, 110}}));
  EXPECT_EQ(state.comparisonLevel, 99);
}

TEST_F(GroundLinesTest, RecordsSharingAChainageAreVisitedOnceWhenLevelsChange) {
  state.hasLevelChanges = true;
  addRoute({{0, "PZ", 100, 100, false, 98},
            {40, "punkt", 102, 102, false, 99},
            {40, "PZ", 102, 102, false, 99},
            {80, "PZ", 100, 100, false, 99}});
  DrawExistingTerrain(ctx);
  ASSERT_EQ(polylines(2).size(), 1u);
  EXPECT_EQ(pointsOf(polylines(2)[0]), (Points{{50, 120}, {90, 140}, {90, 130}, {130, 110}}));
}

// A ditch 4 m wide at 30 m (edges 100.5 and 101.5, bottom 99) on the
// existing ground: its outline goes into the existing line between the
// records at 20 and 40; a preview-only line shows the ground it replaces.
TEST_F(GroundLinesTest, AnExistingDitchBendsTheExistingLineOnly) {
  addVerticalDescription({{"N8", num(30)}, {"N9", txt("teren")}, {"N31", txt("istn.")}, {"N85", num(4)},
                          {"N78", num(99)}, {"N79", num(100.5)}, {"N80", num(101.5)}});
  addRoute({{0, "PZ", 100, 100, false, 98},
            {20, "punkt", 101, 101, false, 98},
            {40, "punkt", 102, 103, true, 98},
            {60, "punkt", 101, 101, false, 98},
            {80, "PZ", 100, 100, false, 98}});
  DrawExistingTerrain(ctx);
  DrawDesignTerrain(ctx);
  ASSERT_EQ(polylines(2).size(), 1u);
  EXPECT_EQ(pointsOf(polylines(2)[0]), (Points{{50, 120},
                                               {70, 130},
                                               {78, 125},
                                               {79, 110},
                                               {81, 110},
                                               {82, 135},
                                               {90, 140},
                                               {110, 130},
                                               {130, 120}}));
  ASSERT_EQ(lines(2).size(), 1u);
  EXPECT_EQ(lines(2)[0].colour, -8);
  EXPECT_EQ(std::tuple(lines(2)[0].x1, lines(2)[0].y1, lines(2)[0].x2, lines(2)[0].y2), std::tuple(90.0, 140.0, 70.0, 130.0));
  ASSERT_EQ(polylines(1).size(), 1u);
  EXPECT_EQ(pointsOf(polylines(1)[0]), (Points{{70, 130}, {90, 150}, {110, 130}}));
  // The feature filter is put back as it was.
  EXPECT_FALSE(dp.OpisyPom.filtered());
  EXPECT_EQ(dp.OpisyPom.filter(), "");
}

TEST_F(GroundLinesTest, AClippedRangeIgnoresTheRecordsBeforeItsStart) {
  state.rangeStartSet = true;
  state.startChainage = 20;
  state.profileEndX = 110;
  addRoute({{0, "PZ", 100, 100, false, 98},
            {20, "PZ", 101, 101, false, 98},
            {40, "punkt", 102, 102, false, 98},
            {80, "PZ", 100, 100, false, 98}});
  DrawExistingTerrain(ctx);
  ASSERT_EQ(polylines(2).size(), 1u);
  EXPECT_EQ(pointsOf(polylines(2)[0]), (Points{{50, 130}, {70, 140}, {110, 120}}));
}

TEST_F(GroundLinesTest, DrawnAgainstTheChainageTheLineMirrors) {
  state.profileDirection = -1;
  addRoute({{0, "PZ", 100, 100, false, 98}, {20, "punkt", 101, 101, false, 98}, {80, "PZ", 102, 102, false, 98}});
  DrawExistingTerrain(ctx);
  ASSERT_EQ(polylines(2).size(), 1u);
  EXPECT_EQ(pointsOf(polylines(2)[0]), (Points{{130, 120}, {110, 130}, {50, 140}}));
}

}  // namespace
}  // namespace generators_test

namespace generators_test {
namespace {

TEST_F(GroundLinesTest, TheCursorsTheWalkMovesArePutBack) {
  addRoute({{0, "PZ", 100, 100, false, 98}, {40, "punkt", 102, 103, true, 98}, {80, "PZ", 100, 100, false, 98}});
  moveTo(dp.TerenSpr, 40);
  dp.TrasaSpr.last();
  out.options.optionFlags[1] = 0x40;  // readability moves TrasaSpr
  layOutTable({2});
  out.options.optionFlags[4] = 0x1;
  DrawExistingTerrain(ctx);
  EXPECT_EQ(dp.TerenSpr.field("N8").asFloat(), 40.0);
  EXPECT_EQ(dp.TrasaSpr.field("N8").asFloat(), 80.0);
  EXPECT_FALSE(dp.TerenSpr.eof());
}

}  // namespace
}  // namespace generators_test
