// Terrain interpolation over the route records of a topic held in memory,
// and the reference level rules, with levels worked by hand.
#include <gtest/gtest.h>

#include <optional>

#include "computation/route_terrain.h"
#include "support/message_recorder.h"
#include "support/topic_builder.h"
#include "support/value_shorthands.h"

namespace computation {
namespace {

using db::Value;
using support::FieldValues;
using support::ProfileKey;

using support::num;
using support::txt;

class RouteTerrain : public ::testing::Test {
 protected:
  // Existing terrain entered at 0, 20 and 40 (a record at 10 without one,
  // holding a stale computed 0); design terrain entered at 0 and 40 only.
  void build(bool existingEntered = true) {
    topic.addProject(1, {});
    topic.addProfile(p);
    auto level = [&](double rti, double rtp, bool orti, bool ortp) {
      FieldValues f{{"N17", num(rti)}, {"N18", num(rtp)}};
      if (orti && existingEntered) f.emplace_back("N52", num(rti));
      if (ortp) f.emplace_back("N53", num(rtp));
      return f;
    };
    FieldValues first = level(100, 99, true, true);
    first.emplace_back("N11", txt("S1"));
    topic.addRoutePoint(p, "PZ", 0.0, first);
    topic.addRoutePoint(p, "punkt", 10.0, level(0, 0, false, false));
    topic.addRoutePoint(p, "punkt", 20.0, level(102, 0, true, false));
    FieldValues last = level(101, 103, true, true);
    last.emplace_back("N11", txt("S2"));
    last.emplace_back("N12", num(40));
    topic.addRoutePoint(p, "PZ", 40.0, last);
    cursors = std::make_unique<support::TestWorkCursors>(topic);
    cursors->locateProfile(p);
  }
  double at(std::string_view kind, double x, bool independent = false, int limit = 4) {
    return InterpolateTerrainAt({cursors->trasaAll, ui, independent}, limit, kind, x);
  }

  support::TopicBuilder topic;
  const ProfileKey p{1, 1, 0, 0};
  std::unique_ptr<support::TestWorkCursors> cursors;
  support::MessageRecorder ui;
};

TEST_F(RouteTerrain, ExistingTerrainIsFlatOutsideAndLinearBetweenEnteredLevels) {
  build();
  const struct {
    double x, level;
  } cases[] = {{-5, 100}, {0, 100}, {5, 100.5}, {10, 101}, {15, 101.5}, {20, 102}, {30, 101.5}, {40, 101}, {55, 101}};
  for (const auto& c : cases) EXPECT_DOUBLE_EQ(at("TI", c.x), c.level) << c.x;
  EXPECT_TRUE(ui.calls().empty());
}

TEST_F(RouteTerrain, DesignTerrainTiedToExistingNeedsEnteredLevelsInARow) {
  build();
  // Independent: a straight line from 99 at 0 to 103 at 40.
  EXPECT_DOUBLE_EQ(at("TP", 10, true), 100.0);
  EXPECT_DOUBLE_EQ(at("TP", 20, true), 101.0);
  // Tied: the walk meets 10 and 20 without a design level, so at 20 the
  // design terrain is the existing one.
  EXPECT_DOUBLE_EQ(at("TP", 20, false), 102.0);
  EXPECT_DOUBLE_EQ(at("TP", 15, false), 101.5);
  // Past the last design level: existing terrain.
  EXPECT_DOUBLE_EQ(at("TP", 45, true), 101.0);
  // Before the first design level there is no bracket: existing terrain.
  EXPECT_DOUBLE_EQ(at("TP", -1, true), 100.0);
}

TEST_F(RouteTerrain, NoEnteredExistingLevelGivesTheLevelUnderTheCursor) {
  build(false);
  EXPECT_DOUBLE_EQ(at("TI", 15), 101.0);  // the search ran off the end: the last record
  EXPECT_TRUE(ui.calls().empty());
  EXPECT_DOUBLE_EQ(at("TI", 15, false, 0), 101.0);
}

TEST_F(RouteTerrain, SearchBeyondTheStepLimitIsStoppedWithAMessage) {
  build();
  cursors->trasaAll.first();
  cursors->trasaAll.next();  // at 10, no entered level; 20 is one step on
  EXPECT_FALSE(FindTerrainForward(cursors->trasaAll, "TI", 0, ui));
  ASSERT_EQ(ui.dialogs().size(), 1u);
  EXPECT_EQ(ui.dialogs()[0].caption, "Kontrolowane przerwanie obliczeń");
  EXPECT_EQ(ui.dialogs()[0].line1, "Przekroczony zakres przeszukiwania terenu +1.");
  EXPECT_EQ(ui.dialogs()[0].line2, "Należy sprawdzić poprawność danych!");
  EXPECT_TRUE(ui.dialogs()[0].logged);
  ui.clear();
  cursors->trasaAll.first();
  cursors->trasaAll.next();
  EXPECT_TRUE(FindTerrainBackward(cursors->trasaAll, "TI", 1, ui));
  EXPECT_DOUBLE_EQ(cursors->trasaAll.field("N8").asFloat(), 0.0);
  cursors->trasaAll.first();
  cursors->trasaAll.next();
  cursors->trasaAll.next();
  EXPECT_FALSE(FindTerrainBackward(cursors->trasaAll, "TP", 1, ui));
  ASSERT_EQ(ui.dialogs().size(), 1u);
  EXPECT_EQ(ui.dialogs()[0].line1, "Przekroczony zakres przeszukiwania terenu -1.");
}

TEST(RouteTerrainWalk, TiedDesignTerrainComesBackAfterTwoEnteredLevels) {
  // Existing terrain entered everywhere, 100 + x / 10; design terrain at 0,
  // then a gap of two records, then entered at 30 and 40.
  support::TopicBuilder topic;
  topic.addProject(1);
  const ProfileKey p{1, 1, 0, 0};
  topic.addProfile(p);
  const struct {
    double mb;
    std::optional<double> design;
  } records[] = {{0, 99}, {10, std::nullopt}, {20, std::nullopt}, {30, 101}, {40, 102}};
  for (const auto& r : records) {
    FieldValues f{{"N17", num(100 + r.mb / 10)}, {"N52", num(100 + r.mb / 10)}, {"N12", num(r.mb)}};
    if (r.design) {
      f.emplace_back("N18", num(*r.design));
      f.emplace_back("N53", num(*r.design));
    }
    topic.addRoutePoint(p, r.mb == 0 ? "PZ" : "punkt", r.mb, f);
  }
  support::TestWorkCursors cursors(topic);
  cursors.locateProfile(p);
  support::MessageRecorder ui;
  const struct {
    double x, level;
  } cases[] = {
      {5, 100.5},   // the walk meets the gap: existing terrain
      {25, 102.5},  // only one entered level after the gap before the walk ends: existing terrain
      {35, 101.5},  // two after the gap: design terrain between 30 and 40
  };
  for (const auto& c : cases)
    EXPECT_DOUBLE_EQ(InterpolateTerrainAt({cursors.trasaAll, ui, false}, 5, "TP", c.x), c.level) << c.x;
  EXPECT_DOUBLE_EQ(InterpolateTerrainAt({cursors.trasaAll, ui, true}, 5, "TP", 25), 99 + 2.0 * 25 / 30);  // independent: 99 at 0 .. 101 at 30
  EXPECT_TRUE(ui.calls().empty());
}

TEST(RouteTerrainWalk, TwoEnteredLevelsAtOneChainageGiveTheLaterOne) {
  support::TopicBuilder topic;
  topic.addProject(1);
  const ProfileKey p{1, 1, 0, 0};
  topic.addProfile(p);
  topic.addRoutePoint(p, "PZ", 0, {{"N17", num(100)}, {"N52", num(100)}});
  topic.addRoutePoint(p, "punkt", 20, {{"N17", num(102)}, {"N52", num(102)}, {"N12", num(20)}});
  topic.addRoutePoint(p, "punkt", 20, {{"N17", num(104)}, {"N52", num(104)}, {"N12", num(20)}});
  topic.addRoutePoint(p, "PZ", 40, {{"N17", num(101)}, {"N52", num(101)}, {"N12", num(40)}});
  support::TestWorkCursors cursors(topic);
  cursors.locateProfile(p);
  support::MessageRecorder ui;
  EXPECT_DOUBLE_EQ(InterpolateTerrainAt({cursors.trasaAll, ui, false}, 4, "TI", 20), 104);
  EXPECT_DOUBLE_EQ(InterpolateTerrainAt({cursors.trasaAll, ui, false}, 4, "TI", 30), 102.5);  // 104 .. 101
  EXPECT_DOUBLE_EQ(InterpolateTerrainAt({cursors.trasaAll, ui, false}, 4, "TI", 10), 101);    // 100 .. 102
}

TEST(ReferenceLevel, FromTheExistingTerrainAndTheVerticalScale) {
  const struct {
    double lo, hi, scale;
    int level;
  } cases[] = {
      {101.25, 112.5, 100, 95},   // a = 101.25 - 1.25 - 5, b = 112.5 - 2.5 - 10 = 100
      {101.25, 103.75, 100, 90},  // b = 103.75 - 3.75 - 10
      {101.25, 112.5, 0, 95},     // no scale: as 1:100
      {101.25, 112.5, 200, 90},   // k = 2: a = 101.25 - 1.25 - 10, b = 112.5 - 2.5 - 20
      {101.25, 112.5, 50, 95},    // k = sqrt(0.5): a = trunc(95.459), b = trunc(102.7)
      {0, 0, 100, -10},
  };
  for (const auto& c : cases) EXPECT_EQ(ReferenceLevelFromTerrain(c.lo, c.hi, c.scale), c.level) << c.lo << " " << c.hi << " 1:" << c.scale;
}

TEST(ReferenceLevel, StepsAlongTheRoute) {
  EXPECT_EQ(ReferenceLevelAfterStep(95, 0), 95);
  EXPECT_EQ(ReferenceLevelAfterStep(95, 12), 12);
  EXPECT_EQ(ReferenceLevelAfterStep(95, -12), -12);
  EXPECT_EQ(ReferenceLevelAfterStep(95, -2), 93);
  EXPECT_EQ(ReferenceLevelAfterStep(95, 10), 105);
}

}  // namespace
}  // namespace computation
