// Terrain and reference level written into the route of a topic in memory.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <utility>

#include "computation/route_terrain_cursor.h"
#include "database/tables_files.h"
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

// The fill reads the computed levels of the entered records as they stand
// when it reaches each point: records before it hold what the fill wrote,
// records after it what they held before (the first record keeps an entered
// level's stale computed one). The terrain cursor is left where the last
// interpolation left it.
TEST(RouteTerrainFill, ReadsTheComputedLevelsAsTheFillGoes) {
  struct Point {
    double mb;
    std::optional<double> rti, rtp, orti, ortp;
  };
  const std::nullopt_t no = std::nullopt;
  const struct {
    const char* name;
    std::vector<Point> points;
    bool independent;
    int limit;  // 0: the record count
    std::vector<double> rti, rtp;
    double endsAt;
    bool endsPastLast;
    std::size_t dialogs;
  } cases[] = {
      // 10: 98 .. the stale 90 at 20; 30: the written 110 .. 120.
      {"existing terrain with stale computed levels",
       {{0, 98, no, 100, no}, {10, 0, no, no, no}, {20, 90, no, 110, no}, {30, 0, no, no, no}, {40, 120, no, 120, no}},
       false, 0, {98, 94, 110, 115, 120}, {98, 94, 110, 115, 120}, 40, false, 0},
      // A step limit of 1 stops the walk to 30 at 20, and the design search
      // at the start before it finds anything.
      {"existing terrain under a step limit",
       {{0, 98, no, 100, no}, {10, 0, no, no, no}, {20, 90, no, 110, no}, {30, 0, no, no, no}, {40, 120, no, 120, no}},
       false, 1, {98, 94, 110, 110, 120}, {98, 94, 110, 110, 120}, 20, false, 2},
      // No existing level entered: the level of the last record, the cursor
      // having run off the end.
      {"no entered existing level",
       {{0, 5, no, no, no}, {10, 6, no, no, no}, {20, 7, no, no, no}},
       false, 0, {7, 7, 7}, {7, 7, 7}, 20, true, 0},
      // 10: the design level 99 .. the stale 90 at 20.
      {"design terrain with a stale computed level ahead",
       {{0, 100, 99, 100, 99}, {10, 101, 0, 101, no}, {20, 102, 90, 102, 103}, {30, 103, 104, 103, 104}},
       false, 0, {100, 101, 102, 103}, {99, 94.5, 103, 104}, 20, false, 0},
      // Tied: a gap of two records, then two entered levels in a row before
      // the design terrain is its own again; 50 is past the last design level.
      {"tied design terrain through a gap",
       {{0, 100, 99, 100, 99}, {10, 101, no, 101, no}, {20, 102, no, 102, no}, {30, 103, 101, 103, 101},
        {40, 104, 102, 104, 102}, {50, 105, 7, 105, no}},
       false, 0, {100, 101, 102, 103, 104, 105}, {99, 101, 102, 101, 102, 105}, 50, true, 0},
      {"independent design terrain through a gap",
       {{0, 100, 99, 100, 99}, {10, 101, no, 101, no}, {20, 102, no, 102, no}, {30, 103, 101, 103, 101},
        {40, 104, 102, 104, 102}, {50, 105, 7, 105, no}},
       true, 0, {100, 101, 102, 103, 104, 105}, {99, 99 + 2.0 / 3, 99 + 4.0 / 3, 101, 102, 105}, 50, true, 0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    support::TopicBuilder topic;
    topic.addProject(1);
    const ProfileKey p{1, 1, 0, 0};
    topic.addProfile(p);
    for (const Point& pt : c.points) {
      FieldValues f;
      if (pt.mb > 0) f.emplace_back("N12", num(pt.mb));
      const std::pair<const char*, std::optional<double>> levels[] = {
          {"N17", pt.rti}, {"N18", pt.rtp}, {"N52", pt.orti}, {"N53", pt.ortp}};
      for (const auto& [name, v] : levels)
        if (v) f.emplace_back(name, num(*v));
      topic.addRoutePoint(p, pt.mb == 0 ? "PZ" : "punkt", pt.mb, f);
    }
    support::TestWorkCursors cursors(topic);
    db::Dataset terenSpr(topic.session(), topic.folder(), std::string(database::files::Route));
    terenSpr.setMasterSource(&cursors.dsProfilePom, "N0;N1;N2;N3");
    terenSpr.open();
    cursors.locateProfile(p);
    support::MessageRecorder ui;
    const int limit = c.limit > 0 ? c.limit : static_cast<int>(c.points.size());
    InterpolateRouteTerrain({cursors.trasaAll, terenSpr, cursors.profilePom, cursors.projektyPom, ui, c.independent},
                            limit, true, false);
    std::vector<double> rti, rtp;
    db::Dataset& all = cursors.trasaAll;
    for (all.first(); !all.eof(); all.next()) {
      rti.push_back(all.field("N17").asFloat());
      rtp.push_back(all.field("N18").asFloat());
    }
    ASSERT_EQ(rti.size(), c.rti.size());
    for (std::size_t i = 0; i < rti.size(); ++i) {
      EXPECT_DOUBLE_EQ(rti[i], c.rti[i]) << "RTi at " << c.points[i].mb;
      EXPECT_DOUBLE_EQ(rtp[i], c.rtp[i]) << "RTp at " << c.points[i].mb;
    }
    EXPECT_DOUBLE_EQ(terenSpr.field("N8").asFloat(), c.endsAt);
    EXPECT_EQ(terenSpr.eof(), c.endsPastLast);
    EXPECT_EQ(ui.dialogs().size(), c.dialogs);
    terenSpr.close();
  }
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
