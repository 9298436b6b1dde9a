// Terrain and reference level written into the route of a topic in memory.
#include <gtest/gtest.h>

#include <memory>

#include "computation/route_terrain_cursor.h"
#include "database/tables_files.h"
#include "support/message_recorder.h"
#include "support/topic_builder.h"

namespace computation {
namespace {

using db::Value;
using support::FieldValues;
using support::ProfileKey;

Value num(double v) { return Value::number(v); }
Value txt(const char* s) { return Value::text(s); }

class RouteTerrainWrite : public ::testing::Test {
 protected:
  // Existing terrain entered at 0, 20 and 40; the record at 10 holds stale
  // levels; design terrain entered at 0 and 40 when `design`.
  void build(bool design, const FieldValues& profile = {}) {
    topic.addProject(1, {{"N16", num(100)}, {"N18", num(50)}});
    topic.addProfile(p, profile);
    auto rec = [&](double rti, double rtp, bool orti, bool ortp, FieldValues more) {
      FieldValues f{{"N17", num(rti)}, {"N18", num(rtp)}};
      if (orti) f.emplace_back("N52", num(rti));
      if (ortp && design) f.emplace_back("N53", num(rtp));
      f.insert(f.end(), more.begin(), more.end());
      return f;
    };
    topic.addRoutePoint(p, "PZ", 0.0, rec(100, 99, true, true, {{"N11", txt("S1")}}));
    topic.addRoutePoint(p, "punkt", 10.0, rec(7, 7, false, false, {{"N12", num(10)}}));
    topic.addRoutePoint(p, "punkt", 20.0, rec(102, 5, true, false, {{"N12", num(20)}, {"N41", num(-2)}}));
    topic.addRoutePoint(p, "PZ", 40.0, rec(101, 103, true, true, {{"N11", txt("S2")}, {"N12", num(40)}}));
    cursors = std::make_unique<support::TestWorkCursors>(topic);
    terenSpr = std::make_unique<db::Dataset>(topic.session(), topic.folder(), std::string(database::files::Route));
    terenSpr->setMasterSource(&cursors->dsProfilePom, "N0;N1;N2;N3");
    terenSpr->open();
    cursors->locateProfile(p);
  }
  RouteTerrainCursors cursorsFor(bool independent) {
    return {cursors->trasaAll, *terenSpr, cursors->profilePom, cursors->projektyPom, ui, independent};
  }
  std::vector<double> column(const char* field) {
    std::vector<double> v;
    db::Dataset& all = cursors->trasaAll;
    for (all.first(); !all.eof(); all.next()) v.push_back(all.field(field).asFloat());
    return v;
  }
  void TearDown() override {
    if (terenSpr) terenSpr->close();
  }

  support::TopicBuilder topic;
  const ProfileKey p{1, 1, 0, 0};
  std::unique_ptr<support::TestWorkCursors> cursors;
  std::unique_ptr<db::Dataset> terenSpr;
  support::MessageRecorder ui;
};

TEST_F(RouteTerrainWrite, WholeRouteWithIndependentDesignTerrain) {
  build(true);
  InterpolateRouteTerrain(cursorsFor(true), 4, false, false);
  EXPECT_EQ(column("N17"), (std::vector<double>{100, 101, 102, 101}));
  EXPECT_EQ(column("N18"), (std::vector<double>{99, 100, 101, 103}));
  EXPECT_TRUE(ui.calls().empty());
}

TEST_F(RouteTerrainWrite, TiedDesignTerrainFallsBackToExistingBetweenGaps) {
  build(true);
  InterpolateRouteTerrain(cursorsFor(false), 4, false, false);
  EXPECT_EQ(column("N18"), (std::vector<double>{99, 101, 102, 103}));
}

TEST_F(RouteTerrainWrite, WithoutAnyDesignLevelDesignTerrainIsTheExisting) {
  build(false);
  InterpolateRouteTerrain(cursorsFor(true), 4, false, false);
  EXPECT_EQ(column("N18"), (std::vector<double>{100, 101, 102, 101}));
}

TEST_F(RouteTerrainWrite, AppendModeFillsTheLastRecordOnly) {
  build(true);
  InterpolateRouteTerrain(cursorsFor(true), 4, false, true);
  EXPECT_EQ(column("N17"), (std::vector<double>{100, 7, 102, 101}));
  EXPECT_EQ(column("N18"), (std::vector<double>{99, 7, 5, 103}));
}

TEST_F(RouteTerrainWrite, NodeUpdateTakesTheInterpolatedLevels) {
  build(true);
  db::Dataset& all = cursors->trasaAll;
  all.first();
  all.next();  // the record at 10
  database::RecalcFlags flags;
  UpdateExistingTerrainAtNode(cursorsFor(true), all, 4, flags);
  EXPECT_DOUBLE_EQ(all.field("N17").asFloat(), 101);
  EXPECT_DOUBLE_EQ(all.field("N18").asFloat(), 100);
  EXPECT_TRUE(flags.TerrainChanged);
  EXPECT_TRUE(flags.DescriptionsChanged);
  EXPECT_TRUE(flags.SegmentsChanged);
  EXPECT_FALSE(flags.FullRegeneration);

  // The design update alone: the entered design level of the last node.
  database::RecalcFlags designOnly;
  all.last();
  UpdateDesignTerrainAtNode(cursorsFor(false), all, 4, designOnly);
  EXPECT_DOUBLE_EQ(all.field("N18").asFloat(), 103);
  EXPECT_TRUE(designOnly.TerrainChanged && designOnly.DescriptionsChanged && designOnly.SegmentsChanged);
}

TEST_F(RouteTerrainWrite, ReferenceLevelFromTerrainWithStepsAlongTheRoute) {
  build(false);
  InterpolateRouteTerrain(cursorsFor(false), 4, false, false);  // the stale 7 at 10 becomes 101
  ComputeReferenceLevel(cursorsFor(false), false);
  // 1:100, terrain 100 .. 102: a = 100 - 0 - 5 = 95, b = 102 - 2 - 10 = 90.
  EXPECT_DOUBLE_EQ(cursors->profilePom.field("N18").asFloat(), 90);
  EXPECT_DOUBLE_EQ(cursors->projektyPom.field("N18").asFloat(), 90);  // main collector
  EXPECT_EQ(column("N42"), (std::vector<double>{90, 90, 88, 88}));
}

TEST_F(RouteTerrainWrite, EnteredAndConstantReferenceLevels) {
  build(false, {{"N17", num(87.6)}});
  ComputeReferenceLevel(cursorsFor(false), true);
  EXPECT_DOUBLE_EQ(cursors->profilePom.field("N18").asFloat(), 87);
}

TEST(RouteTerrainBranch, FirstRecordKeepsItsComputedLevelsOrAllOfThemOnAJoinedBranch) {
  // The start holds stale computed levels 7 and 8 beside its entered 100.
  const struct {
    ProfileKey key;
    FieldValues profile;
    std::vector<double> rti, rtp;
  } cases[] = {
      // Only the empty design level is filled: with no design level entered it
      // is the existing terrain there, read from the computed level 7.
      {{1, 1, 0, 0}, {}, {7, 102, 101}, {7, 102, 101}},
      {{1, 1, 1, 0}, {{"N11", txt("S9")}}, {7, 102, 101}, {8, 102, 101}},  // from the receiving route
  };
  for (const auto& c : cases) {
    support::TopicBuilder topic;
    topic.addProject(1);
    topic.addProfile(c.key, c.profile);
    topic.addRoutePoint(c.key, "PZ", 0, {{"N17", num(7)}, {"N18", num(8)}, {"N52", num(100)}});
    topic.addRoutePoint(c.key, "punkt", 20, {{"N52", num(102)}, {"N12", num(20)}});
    topic.addRoutePoint(c.key, "PZ", 40, {{"N52", num(101)}, {"N12", num(40)}});
    support::TestWorkCursors cursors(topic);
    cursors.locateProfile(c.key);
    support::MessageRecorder ui;
    InterpolateRouteTerrain({cursors.trasaAll, cursors.trasaAll, cursors.profilePom, cursors.projektyPom, ui, false},
                            3, false, false);
    std::vector<double> rti, rtp;
    db::Dataset& all = cursors.trasaAll;
    for (all.first(); !all.eof(); all.next()) {
      rti.push_back(all.field("N17").asFloat());
      rtp.push_back(all.field("N18").asFloat());
    }
    EXPECT_EQ(rti, c.rti) << c.key.profil;
    EXPECT_EQ(rtp, c.rtp) << c.key.profil;
  }
}

TEST(RouteTerrainBranch, ConstantLevelOfABranchIsTheProjects) {
  support::TopicBuilder topic;
  topic.addProject(1, {{"N16", num(100)}, {"N18", num(50.7)}});
  const ProfileKey branch{1, 1, 1, 0};
  topic.addProfile(branch, {{"N11", txt("S2")}});
  topic.addRoutePoint(branch, "PZ", 0.0, {{"N17", num(100)}});
  support::TestWorkCursors cursors(topic);
  cursors.locateProfile(branch);
  support::MessageRecorder ui;
  ComputeReferenceLevel({cursors.trasaAll, cursors.trasaAll, cursors.profilePom, cursors.projektyPom, ui, false},
                        true);
  EXPECT_DOUBLE_EQ(cursors.profilePom.field("N18").asFloat(), 50);
  EXPECT_DOUBLE_EQ(cursors.projektyPom.field("N18").asFloat(), 50.7);  // a joined branch leaves the project's
}

TEST(RouteTerrainBranch, UnjoinedBranchOfTheFirstCollectorSetsTheProjectsLevelAndStepsItsOwnRoute) {
  support::TopicBuilder topic;
  topic.addProject(1, {{"N16", num(100)}, {"N18", num(50)}});
  const ProfileKey collector{1, 1, 0, 0}, branch{1, 1, 1, 0};
  topic.addProfile(collector);
  topic.addProfile(branch);  // no outlet name: not joined to any route
  topic.addRoutePoint(collector, "PZ", 0.0, {{"N17", num(80)}});
  topic.addRoutePoint(branch, "PZ", 0.0, {{"N17", num(104)}});
  topic.addRoutePoint(branch, "PZ", 10.0, {{"N17", num(106.5)}, {"N12", num(10)}, {"N41", num(-2)}});
  support::TestWorkCursors cursors(topic);
  cursors.locateProfile(branch);
  support::MessageRecorder ui;
  ComputeReferenceLevel({cursors.trasaAll, cursors.trasaAll, cursors.profilePom, cursors.projektyPom, ui, false},
                        false);
  // 1:100: a = 104 - 4 - 5 = 95, b = 106.5 - 1.5 - 10 = 95.
  EXPECT_DOUBLE_EQ(cursors.projektyPom.field("N18").asFloat(), 95);
  ASSERT_EQ(cursors.profilePom.field("N2").asInteger(), 1);  // still on the branch
  EXPECT_DOUBLE_EQ(cursors.profilePom.field("N18").asFloat(), 95);
  std::vector<double> levels;
  db::Dataset& all = cursors.trasaAll;
  for (all.first(); !all.eof(); all.next()) levels.push_back(all.field("N42").asFloat());
  EXPECT_EQ(levels, (std::vector<double>{95, 93}));  // a step of -2 at 10
  cursors.locateProfile(collector);
  all.first();
  EXPECT_TRUE(all.field("N42").isNull());  // the collector's route is not touched
}

}  // namespace
}  // namespace computation
