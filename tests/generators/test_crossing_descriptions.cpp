// How far the description blocks of route nodes reach, and where a
// crossing's description group is put between them and earlier groups.

#include <array>
#include <string>
#include <vector>

#include "generators/crossing_descriptions.h"
#include "profile_fixture.h"

namespace generators_test {
namespace {

using namespace generators;

// Node style 15 is 2 high with width factor 1 (a step of 2.8, 2 units per
// character); inflow style 17 is 1.5 high with width factor 0.8 (a step of
// 2.3, 1.2 units per character). Every block is measured from X 100.
//   mb 0   the first point (Obiekt 0): bend angle 45, the profile's own
//          inflow "PRZYL" (profile _D1 0.2);
//   mb 10  description "ABCDE";
//   mb 20  description "AB", inflow slots 1 "W1" and 3 "WLOT3" with level
//          and size, slot 2 "X" with a level only;
//   mb 30  no description, bend angle 45;
//   mb 40  no description, bend angle 179.6 (written as 180: no angle).
class NodeTextBlockTest : public ProfileDrawingTest {
 protected:
  const ProfileKey key{1, 1, 0, 0};
  void build(int wersja) {
    data.topic.addProject(1, {{"N4", num(wersja)}});
    data.topic.addProfile(key, {{"N43", num(0.2)}, {"N49", txt("PRZYL")}});
    data.topic.addRoutePoint(key, "PZ", 0, {{"N5", num(0)}, {"N48", num(45)}});
    data.topic.addRoutePoint(key, "PZ", 10, {{"N5", num(1)}, {"N88", txt("ABCDE")}});
    data.topic.addRoutePoint(key, "PZ", 20,
                             {{"N5", num(2)},
                              {"N88", txt("AB")},
                              {"N113", num(101)},
                              {"N118", num(0.2)},
                              {"N126", txt("W1")},
                              {"N114", num(101)},
                              {"N127", txt("X")},
                              {"N115", num(101)},
                              {"N120", num(0.15)},
                              {"N128", txt("WLOT3")}});
    data.topic.addRoutePoint(key, "PZ", 30, {{"N5", num(3)}, {"N48", num(45)}});
    data.topic.addRoutePoint(key, "PZ", 40, {{"N5", num(4)}, {"N48", num(-179.6)}});
    openOn(key);
    out.config.textStyleTable[15].height = 2.0;
    out.config.textStyleTable[15].widthFactor = 1.0;
    out.config.textStyleTable[17].height = 1.5;
    out.config.textStyleTable[17].widthFactor = 0.8;
  }
  void setFlags(std::uint32_t row12, std::uint32_t row23, std::uint32_t row24) {
    out.options.optionFlags[12] = row12;
    out.options.optionFlags[23] = row23;
    out.options.optionFlags[24] = row24;
  }
  NodeTextBlock measure(double mb, bool end) {
    moveTo(dp.TrasaPom, mb);
    NodeTextBlock b{100, 100, 99, 99};  // the lengths coming in are not read
    if (end)
      NodeTextBlockEnd(ctx, b);
    else
      NodeTextBlockStart(ctx, b);
    return b;
  }
};

struct BlockCase {
  double mb;
  std::uint32_t row12, row23, row24;
  int direction;
  NodeTextBlock end, start;  // upperX, lowerX, upperLength, lowerLength
};

void expectBlock(const NodeTextBlock& got, const NodeTextBlock& want, const std::string& what) {
  EXPECT_NEAR(got.upperX, want.upperX, 1e-9) << what;
  EXPECT_NEAR(got.lowerX, want.lowerX, 1e-9) << what;
  EXPECT_NEAR(got.upperLength, want.upperLength, 1e-9) << what;
  EXPECT_NEAR(got.lowerLength, want.lowerLength, 1e-9) << what;
}

TEST_F(NodeTextBlockTest, EachSideReachesOverItsStackedLines) {
  build(0);
  const std::vector<BlockCase> cases = {
      // A description alone: one lower line, its length 5 x 2.
      {10, 0, 0, 0, 1, {100, 100, 0, 10}, {100, 97.2, 0, 10}},
      {10, 0, 0, 0x80, 1, {100, 100, 10, 0}, {97.2, 100, 10, 0}},
      // Hanging down from the node it takes no strip.
      {10, 0, 0x4, 0, 1, {100, 100, 0, 0}, {100, 100, 0, 0}},
      // Above the terrain it counts for the end; the start keeps only its length.
      {10, 0, 0x4, 0x80, 1, {100, 100, 10, 0}, {100, 100, 10, 0}},
      // Description and two inflows on the lower side: 2.8 + 2.3 + 2.3 stacked,
      // the end less the first step; the last inflow's length x 0.9. The start
      // takes the last inflow's length as it is.
      {20, 0, 0, 0, 1, {100, 104.6, 0, 5.4}, {100, 97.2, 0, 6}},
      // Inflows above the terrain; the start stops once both sides have a line.
      {20, 0, 0, 0x200, 1, {102.3, 100, 5.4, 4}, {97.7, 97.2, 2.4, 4}},
      // The description hangs: the inflows alone stack on the lower side.
      {20, 0, 0x4, 0, 1, {100, 102.3, 0, 5.4}, {100, 97.7, 0, 6}},
      // The bend angle joins the description (empty here) or stands alone.
      {30, 0x80, 0, 0, 1, {100, 100, 0, 0}, {100, 97.2, 0, 0}},
      {30, 0x180, 0, 0, 1, {100, 100, 0, 20}, {100, 97.2, 0, 20}},
      {30, 0, 0, 0, 1, {100, 100, 0, 0}, {100, 100, 0, 0}},
      {40, 0x180, 0, 0, 1, {100, 100, 0, 0}, {100, 100, 0, 0}},
      // The first point: no bend angle; the profile's own inflow, which stands
      // before the node only when the profile runs with the chainage.
      {0, 0x180, 0, 0, 1, {100, 100, 0, 5.4}, {100, 97.7, 0, 6}},
      {0, 0x180, 0, 0, -1, {100, 100, 0, 5.4}, {100, 100, 0, 0}},
  };
  for (const BlockCase& c : cases) {
    setFlags(c.row12, c.row23, c.row24);
    state.profileDirection = c.direction;
    const std::string what = "mb " + std::to_string(c.mb) + " flags " + std::to_string(c.row12) + "/" +
                             std::to_string(c.row23) + "/" + std::to_string(c.row24) + " dir " +
                             std::to_string(c.direction);
    expectBlock(measure(c.mb, true), c.end, "end " + what);
    expectBlock(measure(c.mb, false), c.start, "start " + what);
  }
}

TEST_F(NodeTextBlockTest, TwoLineDescriptionsDoubleTheEndsStepsOnly) {
  build(0x5);
  setFlags(0, 0, 0);
  // One lower description: 2 x 2.8 stacked, less the first 2.8.
  expectBlock(measure(10, true), {100, 102.8, 0, 10}, "end mb 10");
  expectBlock(measure(10, false), {100, 97.2, 0, 10}, "start mb 10");
  // With the two inflows: 5.6 + 4.6 + 4.6 - 2.8.
  expectBlock(measure(20, true), {100, 112.0, 0, 5.4}, "end mb 20");
}

TEST(SetTextSteps, OnlyNonEmptyTextsGetTheStep) {
  std::array<double, 4> steps{1, 2, 3, 4};
  SetTextSteps({"a", "", "b", ""}, steps, 9);
  EXPECT_EQ(steps, (std::array<double, 4>{9, 2, 9, 4}));
}

// A group 5 wide before its line and 3 after it, between a left neighbour
// whose texts end at 100 and a right one whose texts start at 117.2.
class FitDescriptionTest : public NodeTextBlockTest {
 protected:
  void SetUp() override {
    build(0);
    setFlags(0, 0, 0);
    state.profileStartX = 0;
    state.startChainage = 0;
    state.endChainage = 40;
  }
  const DescriptionGroup group{5, 3};
};

TEST_F(FitDescriptionTest, TheGroupKeepsBetweenItsNeighbours) {
  struct Case {
    double pos, floor;
    double wantPos, wantFloor;
  };
  const std::vector<Case> cases = {
      {110, 0, 110, 100},    // room on both sides: stays
      {102, 0, 105, 100},    // would cover the left neighbour
      {116, 0, 114.2, 100},  // would cover the right one: ends where it starts
      {116, 108, 114.2, 108},  // an earlier group up to 108 still leaves room
  };
  for (const Case& c : cases) {
    double pos = c.pos, floor = c.floor;
    std::string verdict = "TAK";
    FitBetweenNodeTexts(ctx, DescriptionSide::Lower, pos, floor, verdict, group, 117.2, 100, 500);
    EXPECT_NEAR(pos, c.wantPos, 1e-9) << c.pos << " " << c.floor;
    EXPECT_NEAR(floor, c.wantFloor, 1e-9) << c.pos << " " << c.floor;
    EXPECT_EQ(verdict, "TAK") << c.pos << " " << c.floor;
  }
}

TEST_F(FitDescriptionTest, WithoutRoomTheGroupGoesBehindTheRightNeighboursTexts) {
  struct Case {
    int direction;
    DescriptionSide side;
    double wantPos;
  };
  // The right neighbour is the node at mb 20 (X 20), its lower texts ending
  // 4.6 after it (see the blocks above), its upper side empty.
  const std::vector<Case> cases = {
      {1, DescriptionSide::Lower, 20 + 4.6 + 5},
      {1, DescriptionSide::Upper, 20 + 5},
  };
  for (const Case& c : cases) {
    state.profileDirection = c.direction;
    moveTo(dp.TrasaPom, 20);
    double pos = 116, floor = 12;
    std::string verdict;
    FitBetweenNodeTexts(ctx, c.side, pos, floor, verdict, group, 117.2 - 100, 0, 500);
    EXPECT_NEAR(pos, c.wantPos, 1e-9) << static_cast<int>(c.side);
    EXPECT_EQ(verdict, "NIE");
    EXPECT_EQ(dp.TrasaPom.field("N8").asFloat(), 20.0);  // the cursor stays on the node
  }
}

TEST_F(FitDescriptionTest, BehindTheNeighbourTheGroupStillClearsEarlierGroups) {
  // Against the chainage the node at mb 10 stands at X 40 - 10 = 30; its
  // lower description ends there. An earlier group reaches 33.
  state.profileDirection = -1;
  moveTo(dp.TrasaPom, 10);
  double pos = 32, floor = 33;
  std::string verdict;
  FitBetweenNodeTexts(ctx, DescriptionSide::Lower, pos, floor, verdict, group, 34, 20, 500);
  EXPECT_NEAR(pos, 33 + 5, 1e-9);
  EXPECT_EQ(verdict, "NIE");
  // Mirrored, the same node stands at X 10 and the group follows its texts.
  state.profileDirection = 1;
  pos = 32, floor = 8;
  verdict.clear();
  FitBetweenNodeTexts(ctx, DescriptionSide::Lower, pos, floor, verdict, group, 15, 5, 500);
  EXPECT_NEAR(pos, 10 + 5, 1e-9);
  EXPECT_EQ(verdict, "NIE");
}

TEST_F(FitDescriptionTest, BeyondTheProfilesEndOnlyTheLeftNeighbourCounts) {
  double pos = 502, floor = 0;
  std::string verdict = "TAK";
  FitBetweenNodeTexts(ctx, DescriptionSide::Upper, pos, floor, verdict, group, 400, 499, 500);
  EXPECT_DOUBLE_EQ(pos, 504);
  EXPECT_DOUBLE_EQ(floor, 0);
  EXPECT_EQ(verdict, "TAK");
  pos = 600;
  FitBetweenNodeTexts(ctx, DescriptionSide::Upper, pos, floor, verdict, group, 400, 499, 500);
  EXPECT_DOUBLE_EQ(pos, 600);
}

TEST_F(FitDescriptionTest, AGroupKeepsClearOfTheOnePlacedBefore) {
  struct Case {
    bool moveBehindLine;
    double candidate, left, right;
    double want, wantLeft, wantRight;
  };
  const std::vector<Case> cases = {
      {false, 110, 5, 3, 110, 5, 3},  // clear already
      {true, 103, 5, 3, 105, 5, 3},   // lines on both sides: the group moves
      {true, 103, 5, 0, 103, 0, 5},   // lines on the left only: they turn right
      {false, 103, 5, 0, 105, 5, 0},
      {true, 100, 5, 0, 105, 5, 0},   // the line itself on the floor: moves
  };
  for (const Case& c : cases) {
    out.options.optionFlags[23] = c.moveBehindLine ? 0x2 : 0;
    DescriptionGroup g{c.left, c.right};
    EXPECT_DOUBLE_EQ(KeepDescriptionClear(ctx, g, c.candidate, 100), c.want) << c.candidate << " " << c.right;
    EXPECT_DOUBLE_EQ(g.leftWidth, c.wantLeft);
    EXPECT_DOUBLE_EQ(g.rightWidth, c.wantRight);
  }
}

}  // namespace
}  // namespace generators_test
