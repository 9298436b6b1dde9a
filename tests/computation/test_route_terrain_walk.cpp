// The whole-route terrain walk against the interpolation that walks the
// terrain cursor itself, on every short route: every mix of records with and
// without entered existing and design levels, at every chainage of interest.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "computation/route_terrain.h"
#include "computation/route_terrain_walk.h"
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

// Record i of a route of n records holds an entered existing level when bit
// 2i of `mask` is set, an entered design level when bit 2i+1 is; its computed
// levels differ from each other and from every entered level, so a level read
// from the wrong record or the wrong field shows.
struct Route {
  int n;
  unsigned mask;
  std::vector<double> chainages;
};

class RouteTerrainWalkAgainstCursor : public ::testing::Test {
 protected:
  void SetUp() override {
    topic.addProject(1);
    // Held open, the tables take each record without being read again.
    db::Dataset profiles(topic.session(), topic.folder(), std::string(database::files::Profiles));
    db::Dataset route(topic.session(), topic.folder(), std::string(database::files::Route));
    profiles.open();
    route.open();
    // Five records hold a tied design terrain's gap and its way back.
    const struct {
      std::vector<double> chainages;
      int longest;
    } chainageSets[] = {
        {{0, 10, 20, 30, 40}, 5},
        {{0, 10, 10, 25, 25}, 4},  // records at one chainage
    };
    int profil = 0;
    for (const auto& [chainages, longest] : chainageSets)
      for (int n = 1; n <= longest; ++n)
        for (unsigned mask = 0; mask < (1u << (2 * n)); ++mask) {
          const ProfileKey key{1, 1, profil++, 0};
          topic.addProfile(key);
          for (int i = 0; i < n; ++i) {
            FieldValues f{{"N12", num(chainages[static_cast<std::size_t>(i)])},
                          {"N17", num(100 + i)},
                          {"N18", num(200 + i)}};
            if (mask & (1u << (2 * i))) f.emplace_back("N52", num(300 + i));
            if (mask & (1u << (2 * i + 1))) f.emplace_back("N53", num(400 + i));
            topic.addRoutePoint(key, i == 0 ? "PZ" : "punkt", chainages[static_cast<std::size_t>(i)], f);
          }
          routes.push_back({n, mask, chainages});
        }
    route.close();
    profiles.close();
  }

  support::TopicBuilder topic;
  std::vector<Route> routes;
};

TEST_F(RouteTerrainWalkAgainstCursor, GivesTheLevelsAndLeavesTheCursorWhereTheCursorWalkDoes) {
  support::TestWorkCursors cursors(topic);
  support::MessageRecorder ui;
  db::Dataset& t = cursors.trasaAll;
  const std::vector<double> xs = {-5, 0, 5, 10, 15, 20, 25, 30, 35, 40, 45};
  for (std::size_t r = 0; r < routes.size(); ++r) {
    const Route& route = routes[r];
    cursors.locateProfile({1, 1, static_cast<int>(r), 0});
    std::vector<RouteTerrainWalk::Record> records;
    const std::vector<db::RowPtr> rows = t.viewRows();
    ASSERT_EQ(rows.size(), static_cast<std::size_t>(route.n));
    for (t.first(); !t.eof(); t.next())
      records.push_back({t.field("N8").asFloat(), !t.field("N52").isNull(), !t.field("N53").isNull(),
                         t.field("N17").asFloat(), t.field("N18").asFloat()});
    for (const bool independent : {false, true}) {
      RouteTerrainWalk walk(records, independent);
      for (const char* kind : {"TI", "TP"})
        for (const double x : xs) {
          const double expected = InterpolateTerrainAt({t, ui, independent}, route.n, kind, x);
          const double level = walk.levelAt(std::string(kind) == "TP", x);
          const std::string where = "route of " + std::to_string(route.n) + " records, mask " +
                                    std::to_string(route.mask) + ", second chainage " +
                                    std::to_string(route.chainages[1]) + (independent ? ", independent " : ", tied ") +
                                    kind + " at " + std::to_string(x);
          EXPECT_DOUBLE_EQ(level, expected) << where;
          ASSERT_TRUE(walk.lastPlace().has_value()) << where;
          const RouteTerrainWalk::Place& p = *walk.lastPlace();
          EXPECT_EQ(rows[p.index], t.currentRow()) << where;
          EXPECT_EQ(p.bof, t.bof()) << where;
          EXPECT_EQ(p.eof, t.eof()) << where;
        }
    }
  }
  EXPECT_TRUE(ui.calls().empty());
}

TEST(RouteTerrainWholeWalk, LaterAnswersReadTheLevelsWritten) {
  // Existing terrain entered at 0 and 20; the computed level at 20 is stale.
  RouteTerrainWalk walk({{0, true, false, 100, 0}, {10, false, false, 0, 0}, {20, true, false, 90, 0}}, false);
  EXPECT_DOUBLE_EQ(walk.levelAt(false, 10), 95);
  walk.setLevels(2, 110, 0);
  EXPECT_DOUBLE_EQ(walk.levelAt(false, 10), 105);
  EXPECT_DOUBLE_EQ(walk.levelAt(false, 25), 110);  // flat past the last entered level
}

}  // namespace
}  // namespace computation
