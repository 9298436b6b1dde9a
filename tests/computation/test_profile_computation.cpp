// The profile recomputation over the work cursors of a topic held in memory:
// what it writes into the route and the profile, the description refresh
// around it, and the busy flag it leaves behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <map>
#include <string>
#include <vector>

#include "computation/description_rows_cursor.h"
#include "computation/inflow_slots.h"
#include "computation/profile_computation.h"
#include "database/labels.h"
#include "database/number_text.h"
#include "database/tables_layout.h"
#include "support/message_recorder.h"
#include "support/topic_builder.h"
#include "support/param_names.h"
#include "support/value_shorthands.h"

namespace computation {
namespace {

using db::Value;
using support::ProfileKey;

using support::num;
using support::txt;

const Value& fieldOf(const db::Record& r, database::Layout layout, std::string_view name) {
  return r.at(static_cast<std::size_t>(*database::fieldPosition(layout, name)));
}
std::optional<double> routeNumber(const db::Record& r, std::string_view name) {
  const Value& v = fieldOf(r, database::Layout::Route, name);
  if (v.isNumber()) return v.asNumberRaw();
  return std::nullopt;
}
std::string routeText(const db::Record& r, std::string_view name) {
  const Value& v = fieldOf(r, database::Layout::Route, name);
  return v.isText() ? v.asTextRaw() : "";
}
double profileNumber(const db::Record& r, std::string_view name) {
  const Value& v = fieldOf(r, database::Layout::Profiles, name);
  return v.isNumber() ? v.asNumberRaw() : -999.0;
}
std::string profileText(const db::Record& r, std::string_view name) {
  const Value& v = fieldOf(r, database::Layout::Profiles, name);
  return v.isText() ? v.asTextRaw() : "";
}

// Records every refresh with the node it stood on and the busy flag.
class RefreshRecorder : public PointDescriptionRefresh {
 public:
  RefreshRecorder(db::Dataset& trasaPom, database::MainWindowState& state) : trasaPom_(trasaPom), state_(state) {}
  void RefreshPointDescriptions(std::int32_t lastNodePZ) override {
    nodes.push_back(trasaPom_.field("N11").asString());
    lastKeys.push_back(lastNodePZ);
    busy.push_back(state_.BusyFlag);
  }
  std::vector<std::string> nodes;
  std::vector<std::int32_t> lastKeys;
  std::vector<int> busy;

 private:
  db::Dataset& trasaPom_;
  database::MainWindowState& state_;
};

// The gravity sewer of the worked profiles, stored as a topic: limits from
// the project ("0,4" % .. "3" %, 1.5 .. 3.0 m), pipe "300" on every node (with
// the size an earlier refresh derived from it), manhole of 0.8 m at S3, a
// terrain point between S2 and S3.
class Recalculation : public ::testing::Test {
 protected:
  void SetUp() override {
    topic.addProject(1, {{"N8", num(0)}, {"N27", txt("0,4")}, {"N28", txt("3")}, {"N29", txt("1.5")},
                         {"N30", txt("3.0")}, {"N34", txt("300")}});
    topic.addProfile(main, {{"N32", txt("P")}, {"N4", Value::integer(1)}, {"N9", txt("K1")}});
    addNode("S1", 0, 0, 100.0, {{"N83", txt("WYLOT")}});
    addNode("S2", 40, 40, 100.2, {{"N13", num(12.5)}});
    topic.addRoutePoint(main, "punkt", 60, {{"N11", txt("T1")}, {"N12", num(20)}, {"N18", num(100.8)}});
    addNode("S3", 80, 40, 101.5, {{"N76", num(0.8)}});
    addNode("S4", 120, 40, 101.4);
    addNode("S5", 150, 30, 101.45);
  }
  void addNode(const char* name, double mb, double odl, double rtp, support::FieldValues more = {}) {
    support::FieldValues f{{"N11", txt(name)}, {"N12", num(odl)}, {"N18", num(rtp)}, {"N69", txt("300")},
                           {"N103", num(0.3)}};
    f.insert(f.end(), more.begin(), more.end());
    topic.addRoutePoint(main, "PZ", mb, f);
  }

  // A text typed into one field of a node, posted before the test's own cursors open.
  void enterText(const char* node, const char* field, const char* text) {
    support::TestWorkCursors c(topic);
    c.locateProfile(main);
    ASSERT_TRUE(c.locateNode(node));
    c.trasaPom.edit();
    c.trasaPom.field(field).setAsString(text);
    c.trasaPom.post();
  }

  void recalculate(support::TestWorkCursors& c, RecalculationCaller caller = RecalculationCaller::RouteUpdate) {
    CursorDescriptionRows rows(c.cfgTxtPom);
    ProfileComputationEnvironment env{state, ui, vocabulary, results, refresh.get(), {}, "D", "{7.33b}", '.'};
    RecalculateProfile({c.projektyPom, c.profilePom, c.trasaPom, c.trasaAll, c.obiektyPom, rows}, env, caller);
  }

  support::TopicBuilder topic;
  const ProfileKey main{1, 1, 0, 0};
  database::MainWindowState state;
  support::MessageRecorder ui;
  DescriptionVocabulary vocabulary;
  ProfileComputationState results;
  std::unique_ptr<RefreshRecorder> refresh;
};

TEST_F(Recalculation, WritesTheWorkedLevelsIntoTheRouteAndTheSlotIntoTheProfile) {
  support::TestWorkCursors c(topic);
  c.locateProfile(main);
  refresh = std::make_unique<RefreshRecorder>(c.trasaPom, state);
  state.BusyFlag = 1;  // inside a route update
  recalculate(c);

  const auto rows = topic.rows("Baza3.db");
  ASSERT_EQ(rows.size(), 6u);
  struct Want {
    std::optional<double> rn1, rn2, rn3, rn4, oodl;
  };
  const std::vector<std::pair<std::size_t, Want>> want = {
      {0, {std::nullopt, 97.0, std::nullopt, 97.0, std::nullopt}},
      {1, {0.0, 97.0, 0.005, 97.2, 40.0}},
      {3, {0.0, 97.2, 0.03, 98.388, 39.6}},
      {4, {0.0, 98.388, 0.004, 98.5464, 39.6}},
      {5, {0.0, 98.5464, 0.004, 98.6664, 30.0}},
  };
  for (const auto& entry : want) {
    const std::size_t row = entry.first;
    const Want& w = entry.second;
    const auto check = [&](std::string_view field, const std::optional<double>& expected) {
      const auto got = routeNumber(rows[row], field);
      if (!expected) {
        EXPECT_FALSE(got.has_value()) << field << " of row " << row;
        return;
      }
      ASSERT_TRUE(got.has_value()) << field << " of row " << row;
      EXPECT_NEAR(*got, *expected, 1e-9) << field << " of row " << row;
    };
    check("N19", w.rn1);
    check("N20", w.rn2);
    check("N21", w.rn3);
    check("N22", w.rn4);
    check("N47", w.oodl);
  }
  // The terrain point is no node: untouched.
  EXPECT_FALSE(routeNumber(rows[2], "N22").has_value());
  // Every computed node had its segment description built.
  for (std::size_t row : {1u, 3u, 4u, 5u}) EXPECT_FALSE(routeText(rows[row], "N89").empty()) << row;

  const auto profiles = topic.rows("Baza2.db");
  ASSERT_EQ(profiles.size(), 1u);
  EXPECT_NEAR(profileNumber(profiles[0], "N42"), 97.0, 1e-9);  // _RW2
  EXPECT_NEAR(profileNumber(profiles[0], "N44"), 0.3, 1e-12);  // _D2
  EXPECT_NEAR(profileNumber(profiles[0], "N46"), 12.5, 1e-12);  // _Kt2: S2's Kt
  EXPECT_EQ(profileText(profiles[0], "N48"), "\u00A4300");       // _Rodz2
  EXPECT_EQ(profileText(profiles[0], "N52"), routeText(rows[1], "N89"));  // _Mat: S2's _Text2
  EXPECT_FALSE(profileText(profiles[0], "N52").empty());

  // Limits kept for the placement and the drawing.
  EXPECT_NEAR(results.slopeLimits.MinSlope, 0.004, 1e-12);
  EXPECT_NEAR(results.slopeLimits.MaxDepth, 3.0, 1e-12);

  // Descriptions refreshed on every node before and after the levels, under
  // the busy flag, with the last node's key.
  EXPECT_EQ(refresh->nodes,
            (std::vector<std::string>{"S1", "S2", "S3", "S4", "S5", "S1", "S2", "S3", "S4", "S5"}));
  EXPECT_EQ(refresh->lastKeys, std::vector<std::int32_t>(10, 15000));
  EXPECT_EQ(refresh->busy, std::vector<int>(10, 1));

  // Inside an update: no service message, the flag stays as found.
  EXPECT_TRUE(ui.calls().empty());
  EXPECT_EQ(state.BusyFlag, 1);
  EXPECT_EQ(c.trasaPom.field("N11").asString(), "S1");
}

// With the description side's own refresh: the manhole's size entry "B800"
// gives S3 its offset of 0.8 m, so the worked levels come out the same; the
// placement factors follow the project's level reference.
TEST_F(Recalculation, WithTheNodeRefreshOfTheDescriptionSide) {
  {
    support::TestWorkCursors c(topic);
    c.locateProfile(main);
    ASSERT_TRUE(c.locateNode("S3"));
    c.trasaPom.edit();
    c.trasaPom.field("N76").clear();
    c.trasaPom.field("N34").setAsString("B800");
    c.trasaPom.post();
  }
  support::TestWorkCursors c(topic);
  c.locateProfile(main);
  state.BusyFlag = 1;
  recalculate(c);

  const auto rows = topic.rows("Baza3.db");
  EXPECT_NEAR(*routeNumber(rows[3], "N76"), 0.8, 1e-12);
  EXPECT_NEAR(*routeNumber(rows[3], "N22"), 98.388, 1e-9);
  EXPECT_NEAR(*routeNumber(rows[4], "N47"), 39.6, 1e-9);
  EXPECT_NEAR(*routeNumber(rows[5], "N22"), 98.6664, 1e-9);
  EXPECT_DOUBLE_EQ(results.placementFactors.upper, 1.0);
  EXPECT_DOUBLE_EQ(results.placementFactors.lower, 0.0);
}

// The worked profile computed from the end, stored as a topic with levels at
// the pipe axis: the walk goes backward over the nodes and writes the slot
// when it reaches the first node.
TEST_F(Recalculation, FromTheEndOverTheCursors) {
  const ProfileKey k{1, 4, 0, 0};
  topic.addProfile(k, {{"N32", txt("K")}, {"N29", txt("1.2")}, {"N30", txt("3")}, {"N27", txt("/")},
                       {"N28", txt("/")}});
  const double terrain[] = {100.0, 100.3, 100.9, 101.0};
  for (int i = 0; i < 4; ++i) {
    const std::string name = "K" + std::to_string(i + 1);
    topic.addRoutePoint(k, "PZ", 30.0 * i,
                        {{"N11", Value::text(name)}, {"N12", num(i == 0 ? 0 : 30)}, {"N18", num(terrain[i])},
                         {"N69", txt("200")}, {"N103", num(0.2)}});
  }
  {
    // No slope limits in the project either.
    support::TestWorkCursors c(topic);
    c.locateProfile(k);
    c.projektyPom.edit();
    c.projektyPom.field("N27").setAsString("/");
    c.projektyPom.field("N28").setAsString("/");
    c.projektyPom.post();
  }
  support::TestWorkCursors c(topic);
  c.locateProfile(k);
  refresh = std::make_unique<RefreshRecorder>(c.trasaPom, state);
  state.BusyFlag = 1;
  recalculate(c);

  std::vector<db::Record> rows;
  for (const auto& r : topic.rows("Baza3.db"))
    if (fieldOf(r, database::Layout::Route, "N1").asIntegerRaw() == 4) rows.push_back(r);
  ASSERT_EQ(rows.size(), 4u);
  const double rn2[] = {98.8, 98.8, 99.1, 99.65};
  const double rn3[] = {0, 0.01, 0.55 / 30, 0.005};
  const double rn4[] = {98.8, 99.1, 99.65, 99.8};
  for (std::size_t i = 0; i < 4; ++i) {
    EXPECT_NEAR(*routeNumber(rows[i], "N20"), rn2[i], 1e-9) << i;
    if (i > 0) {
      EXPECT_NEAR(*routeNumber(rows[i], "N21"), rn3[i], 1e-9) << i;
    }
    EXPECT_NEAR(*routeNumber(rows[i], "N22"), rn4[i], 1e-9) << i;
    EXPECT_FALSE(routeText(rows[i], "N89").empty()) << i;  // segment described
  }
  const auto profiles = topic.rows("Baza2.db");
  const auto& profileRow = profiles[1];
  ASSERT_EQ(fieldOf(profileRow, database::Layout::Profiles, "N1").asIntegerRaw(), 4);
  EXPECT_NEAR(profileNumber(profileRow, "N42"), 98.8, 1e-9);
  EXPECT_EQ(profileText(profileRow, "N48"), "\u00A4200");
  EXPECT_EQ(c.trasaPom.field("N11").asString(), "K1");
}

TEST_F(Recalculation, PlacementFactorsFollowTheProjectsLevelReference) {
  {
    support::TestWorkCursors c(topic);
    c.locateProfile(main);
    c.projektyPom.edit();
    c.projektyPom.field("N13").setAsFloat(1);  // levels at the pipe axis
    c.projektyPom.post();
  }
  support::TestWorkCursors c(topic);
  c.locateProfile(main);
  refresh = std::make_unique<RefreshRecorder>(c.trasaPom, state);
  state.BusyFlag = 1;
  recalculate(c);
  EXPECT_DOUBLE_EQ(results.placementFactors.upper, 0.5);
  EXPECT_DOUBLE_EQ(results.placementFactors.lower, 0.5);
}

TEST_F(Recalculation, OutsideAnUpdateReportsOnceAndGivesTheBusyFlagBack) {
  support::TestWorkCursors c(topic);
  c.locateProfile(main);
  refresh = std::make_unique<RefreshRecorder>(c.trasaPom, state);
  recalculate(c, RecalculationCaller::CurrentProfile);

  ASSERT_EQ(ui.calls().size(), 1u);
  const auto& call = ui.calls()[0];
  EXPECT_EQ(call.kind, support::CallKind::Message);
  EXPECT_TRUE(call.logged);
  EXPECT_EQ(call.caption, "Wewnętrzny komunikat serwisowy:");
  EXPECT_EQ(call.line1, "Kontrolowana korekta obliczeń");
  EXPECT_EQ(call.line2, "Nieprawidłowe warunki wywołania: Przebieg Trasy - 4");
  // The computation itself ran busy, and the flag is given back clear so the
  // program keeps reacting to edits.
  EXPECT_EQ(refresh->busy, std::vector<int>(10, 1));
  EXPECT_EQ(state.BusyFlag, 0);
}

TEST_F(Recalculation, AnEntryThatIsNoNumberStopsTheComputationWithoutLeavingTheProgramBusy) {
  enterText("S4", "N65", "-5-3");
  support::TestWorkCursors c(topic);
  c.locateProfile(main);
  refresh = std::make_unique<RefreshRecorder>(c.trasaPom, state);
  EXPECT_THROW(recalculate(c), database::ConversionError);
  EXPECT_EQ(state.BusyFlag, 0);
  EXPECT_FALSE(c.trasaPom.isEditing());
  EXPECT_FALSE(c.profilePom.isEditing());

  // The segments computed before the entry are written, and so is the slot.
  const auto rows = topic.rows("Baza3.db");
  EXPECT_NEAR(*routeNumber(rows[1], "N22"), 97.2, 1e-9);
  EXPECT_NEAR(*routeNumber(rows[3], "N22"), 98.388, 1e-9);
  EXPECT_FALSE(routeNumber(rows[4], "N22").has_value());
  EXPECT_NEAR(profileNumber(topic.rows("Baza2.db")[0], "N42"), 97.0, 1e-9);
}

TEST_F(Recalculation, ABranchRefreshesItsFirstNodeOnlyWhenItIsItsOwnFitting) {
  const ProfileKey branch{1, 1, 2, 0};
  topic.addProfile(branch, {{"N32", txt("P")}});
  topic.addRoutePoint(branch, "PZ", 0, {{"N11", txt("B1")}, {"N18", num(100.0)}, {"N83", txt("STUDNIA")}});
  topic.addRoutePoint(branch, "PZ", 20,
                      {{"N11", txt("B2")}, {"N12", num(20)}, {"N18", num(100.1)}, {"N69", txt("200")}});
  {
    support::TestWorkCursors c(topic);
    c.locateProfile(branch);
    refresh = std::make_unique<RefreshRecorder>(c.trasaPom, state);
    recalculate(c);
    EXPECT_EQ(refresh->nodes, (std::vector<std::string>{"B2", "B2"}));
  }
  const ProfileKey lift{1, 1, 3, 0};
  topic.addProfile(lift, {{"N32", txt("P")}});
  topic.addRoutePoint(lift, "PZ", 0, {{"N11", txt("L1")}, {"N18", num(100.0)}, {"N83", txt("LIFT")}});
  topic.addRoutePoint(lift, "PZ", 20,
                      {{"N11", txt("L2")}, {"N12", num(20)}, {"N18", num(100.1)}, {"N69", txt("200")}});
  support::TestWorkCursors c(topic);
  c.locateProfile(lift);
  refresh = std::make_unique<RefreshRecorder>(c.trasaPom, state);
  recalculate(c);
  EXPECT_EQ(refresh->nodes, (std::vector<std::string>{"L1", "L2", "L1", "L2"}));
}

// Counts the configured-row lookups of each kind; finds only the segment
// rows it is given.
class LookupCounter : public ConfiguredDescriptionSource {
 public:
  std::vector<ConfiguredDescription> filtered(int kind, std::optional<int>) override {
    ++calls.at(static_cast<std::size_t>(kind));
    if (kind == static_cast<int>(DescriptionKind::Segments)) return segmentRows;
    return {};
  }
  std::array<int, kDescriptionKinds> calls{};
  std::vector<ConfiguredDescription> segmentRows;
};

// With the description side's own refresh every segment is described once
// by each of the two refreshes (one segment-row lookup each); the levels
// pass describes only a node the first refresh passed over: the first node
// of a branch, reached when the branch is computed from the end.
TEST_F(Recalculation, EachRefreshDescribesEverySegmentOnceAndTheLevelsOnlyWhatItPassedOver) {
  const ProfileKey branch{1, 1, 2, 0};
  topic.addProfile(branch, {{"N32", txt("K")}});
  // Every node has a designation to look up, the first one too.
  topic.addRoutePoint(branch, "PZ", 0,
                      {{"N11", txt("B1")}, {"N18", num(100.0)}, {"N83", txt("STUDNIA")}, {"N69", txt("200")}});
  topic.addRoutePoint(branch, "PZ", 20,
                      {{"N11", txt("B2")}, {"N12", num(20)}, {"N18", num(100.1)}, {"N69", txt("200")}});
  topic.addRoutePoint(branch, "PZ", 40,
                      {{"N11", txt("B3")}, {"N12", num(20)}, {"N18", num(100.2)}, {"N69", txt("200")}});
  vocabulary.setCount(DescriptionKind::Segments, 1);
  const auto segmentLookups = [&](ProfileKey key) {
    support::TestWorkCursors c(topic);
    c.locateProfile(key);
    LookupCounter rows;
    ProfileComputationEnvironment env{state, ui, vocabulary, results, nullptr, {}, "D", "{7.33b}", '.'};
    state.BusyFlag = 1;
    RecalculateProfile({c.projektyPom, c.profilePom, c.trasaPom, c.trasaAll, c.obiektyPom, rows}, env,
                       RecalculationCaller::RouteUpdate);
    return rows.calls[static_cast<std::size_t>(DescriptionKind::Segments)];
  };
  // Five nodes, each refreshed twice.
  EXPECT_EQ(segmentLookups(main), 10);
  // B2 and B3 refreshed twice; B1 described once, when its segment is computed.
  EXPECT_EQ(segmentLookups(branch), 5);
}

// Segment descriptions left from other entries are built anew: pipe "300"
// on a sewer gives line 2 "¤300", outer size 0.3 x 1.1 and 300 mm.
TEST_F(Recalculation, StaleSegmentDescriptionsAreBuiltAnew) {
  {
    support::TestWorkCursors c(topic);
    c.locateProfile(main);
    for (const char* node : {"S2", "S4"}) {
      ASSERT_TRUE(c.locateNode(node));
      c.trasaPom.edit();
      c.trasaPom.field("N89").setAsString("stare");
      c.trasaPom.field("N96").setAsFloat(9.9);
      c.trasaPom.field("M10").setAsInteger(7);
      c.trasaPom.post();
    }
  }
  support::TestWorkCursors c(topic);
  c.locateProfile(main);
  state.BusyFlag = 1;
  recalculate(c);

  const auto rows = topic.rows("Baza3.db");
  for (std::size_t row : {1u, 4u}) {
    EXPECT_EQ(routeText(rows[row], "N89"), "\u00A4300") << row;
    EXPECT_NEAR(*routeNumber(rows[row], "N96"), 0.33, 1e-12) << row;
    EXPECT_EQ(fieldOf(rows[row], database::Layout::Route, "M10"), Value::integer(300)) << row;
  }
}

// A configured segment row for "300" with an outer size of 330 mm: every
// node takes its sizes (wall 0.33 / 1.1 / 20) and the flag of a configured
// segment size (64) from the last refresh as well.
TEST_F(Recalculation, ConfiguredSegmentRowsReachEveryRefresh) {
  support::TestWorkCursors c(topic);
  c.locateProfile(main);
  LookupCounter rows;
  ConfiguredDescription row;
  row.kind = static_cast<std::int32_t>(DescriptionKind::Segments);
  row.id = "300";
  row.rc1 = "330";
  rows.segmentRows = {row};
  vocabulary.setCount(DescriptionKind::Segments, 1);
  ProfileComputationEnvironment env{state, ui, vocabulary, results, nullptr, {}, "D", "{7.33b}", '.'};
  state.BusyFlag = 1;
  RecalculateProfile({c.projektyPom, c.profilePom, c.trasaPom, c.trasaAll, c.obiektyPom, rows}, env,
                     RecalculationCaller::RouteUpdate);

  const auto stored = topic.rows("Baza3.db");
  for (std::size_t r : {0u, 1u, 3u, 4u, 5u}) {
    EXPECT_NEAR(*routeNumber(stored[r], "N96"), 0.33, 1e-12) << r;
    EXPECT_NEAR(*routeNumber(stored[r], "N97"), 0.015, 1e-12) << r;
    EXPECT_EQ(fieldOf(stored[r], database::Layout::Route, "N45"), Value::integer(64)) << r;
  }
}

// Counts, by node name, the posts through a cursor that changed the record.
class WriteCounter {
 public:
  void watch(db::Dataset& ds) {
    ds.beforePost = [this](db::Dataset& d) { before_ = d.viewVersion().store; };
    ds.afterPost = [this](db::Dataset& d) {
      if (d.viewVersion().store != before_) ++writes[d.field("N11").asString()];
    };
  }
  std::map<std::string, int> writes;

 private:
  std::uint64_t before_ = 0;
};

// After the first node's terrain is raised every level of the route moves:
// the first refresh rewrites only the first node (its cover follows the
// terrain), then each node takes its new levels and the values propagated
// from the next node in one post, and the second refresh rewrites each
// node's descriptions of its levels.
TEST_F(Recalculation, EachNodeIsWrittenOnceByEachPassThatChangesIt) {
  support::TestWorkCursors c(topic);
  c.locateProfile(main);
  state.BusyFlag = 1;
  recalculate(c);
  ASSERT_TRUE(c.locateNode("S1"));
  c.trasaPom.edit();
  c.trasaPom.field("N18").setAsFloat(100.5);
  c.trasaPom.post();

  WriteCounter counter;
  counter.watch(c.trasaPom);
  counter.watch(c.trasaAll);
  recalculate(c);
  EXPECT_EQ(counter.writes, (std::map<std::string, int>{{"S1", 3}, {"S2", 2}, {"S3", 2}, {"S4", 2}, {"S5", 2}}));
}

// The second refresh composes each node again from its new levels and must
// store what changed since the first: no node here has a type or a system,
// so its cover is its terrain and its bottom the lower of the levels of the
// two pipes that meet there (levels are inverts), the depth between them.
TEST_F(Recalculation, TheSecondRefreshStoresTheMakeUpOfTheNewLevels) {
  support::TestWorkCursors c(topic);
  c.locateProfile(main);
  state.BusyFlag = 1;
  recalculate(c);
  const auto before = topic.rows("Baza3.db");
  ASSERT_TRUE(c.locateNode("S1"));
  c.trasaPom.edit();
  c.trasaPom.field("N18").setAsFloat(100.5);
  c.trasaPom.post();
  recalculate(c);

  const auto rows = topic.rows("Baza3.db");
  for (std::size_t row : {1u, 3u, 4u, 5u}) {
    const double level = *routeNumber(rows[row], "N22");
    ASSERT_GT(std::fabs(level - *routeNumber(before[row], "N22")), 0.01) << "the levels move: row " << row;
    const double lower = std::min(level, routeNumber(rows[row], "N112").value_or(level));
    const double terrain = *routeNumber(rows[row], "N18");
    EXPECT_NEAR(*routeNumber(rows[row], "N78"), terrain, 1e-9) << row;
    EXPECT_NEAR(*routeNumber(rows[row], "N79"), lower, 1e-9) << row;
    EXPECT_NEAR(*routeNumber(rows[row], "N81"), terrain - lower, 1e-9) << row;
  }
}

// The manhole make-up reads the node size the previous refresh left, so a
// refresh that changed a node is run again even where nothing has changed
// the node since: S4's size (1 m, entered) was lost, the first refresh
// composes it with no size and derives the size again, the second composes
// it with that size. Without a type or a system the chamber bottom lies 0.1
// below the lower of the pipe inverts at the walls, each half the size away
// from the node along its pipe's slope.
TEST_F(Recalculation, ANodeTheFirstRefreshChangedIsRefreshedAgain) {
  enterText("S4", "N34", "1.0");
  support::TestWorkCursors c(topic);
  c.locateProfile(main);
  state.BusyFlag = 1;
  recalculate(c);
  ASSERT_TRUE(c.locateNode("S4"));
  ASSERT_DOUBLE_EQ(c.trasaPom.field("N85").asFloat(), 1.0);
  c.trasaPom.edit();
  c.trasaPom.field("N85").clear();
  c.trasaPom.post();
  recalculate(c);

  const auto rows = topic.rows("Baza3.db");
  const db::Record& s4 = rows[4];
  const double size = *routeNumber(s4, "N85");
  const double wallIn = *routeNumber(s4, "N22") - 0.5 * size * *routeNumber(s4, "N21");
  const double wallOut = *routeNumber(s4, "N112") + 0.5 * size * *routeNumber(s4, "N56");
  EXPECT_NEAR(*routeNumber(s4, "N80"), std::min(wallIn, wallOut) - 0.1, 1e-9);
}

// Records the last look-up of configured rows: the rows' cursor keeps its
// filter. Finds no row.
class LastLookup : public ConfiguredDescriptionSource {
 public:
  std::vector<ConfiguredDescription> filtered(int kind, std::optional<int> letterIndex) override {
    last = {kind, letterIndex};
    return {};
  }
  std::pair<int, std::optional<int>> last{-1, std::nullopt};
};

// A recomputation leaves the configured rows on the filter of the last
// look-up its second refresh makes over the whole route, though it passes
// over the nodes nothing changed: S3 (a gully) lost its size, so both
// refreshes run on it; S4 (a manhole) is as the refresh left it, and S5 has
// no type to look up. The last look-up is S4's, by its type.
TEST_F(Recalculation, TheConfiguredRowsEndOnTheLastLookUpOfTheWholeRoute) {
  enterText("S3", "N32", "Wpust");
  enterText("S4", "N32", "Studnia");
  enterText("S5", "N32", "-");
  vocabulary.setCount(DescriptionKind::PointTypes, 2);
  support::TestWorkCursors c(topic);
  c.locateProfile(main);
  state.BusyFlag = 1;
  const auto run = [&] {
    LastLookup rows;
    ProfileComputationEnvironment env{state, ui, vocabulary, results, nullptr, {}, "D", "{7.33b}", '.'};
    RecalculateProfile({c.projektyPom, c.profilePom, c.trasaPom, c.trasaAll, c.obiektyPom, rows}, env,
                       RecalculationCaller::RouteUpdate);
    return rows.last;
  };
  const std::pair<int, std::optional<int>> studnia{static_cast<int>(DescriptionKind::PointTypes),
                                                   database::LetterIndex("STUDNIA")};
  EXPECT_EQ(run(), studnia);
  ASSERT_TRUE(c.locateNode("S3"));
  c.trasaPom.edit();
  c.trasaPom.field("N85").clear();
  c.trasaPom.post();
  EXPECT_EQ(run(), studnia);
}

// A trench width entry that is no number stops the propagation of the
// segment values on its node; every node has its worked levels all the same
// and no cursor is left editing.
TEST_F(Recalculation, ATrenchWidthThatIsNoNumberLeavesEveryLevelStored) {
  enterText("S2", "N70", "..");
  support::TestWorkCursors c(topic);
  c.locateProfile(main);
  refresh = std::make_unique<RefreshRecorder>(c.trasaPom, state);
  state.BusyFlag = 1;
  EXPECT_THROW(recalculate(c), database::ConversionError);
  EXPECT_FALSE(c.trasaPom.isEditing());
  EXPECT_FALSE(c.trasaAll.isEditing());

  const auto rows = topic.rows("Baza3.db");
  const std::pair<std::size_t, double> rn4[] = {{0, 97.0}, {1, 97.2}, {3, 98.388}, {4, 98.5464}, {5, 98.6664}};
  for (const auto& [row, level] : rn4) EXPECT_NEAR(*routeNumber(rows[row], "N22"), level, 1e-9) << row;
  // The walk goes from the last record back: S3, after S2, has its values
  // from S4; S2 and S1 have none.
  EXPECT_NEAR(*routeNumber(rows[3], "N112"), 98.388, 1e-9);
  EXPECT_FALSE(routeNumber(rows[1], "N112").has_value());
}

TEST_F(Recalculation, ARouteWithoutNodesIsLeftAlone) {
  const ProfileKey empty{1, 5, 0, 0};
  topic.addProfile(empty);
  support::TestWorkCursors c(topic);
  c.locateProfile(empty);
  refresh = std::make_unique<RefreshRecorder>(c.trasaPom, state);
  recalculate(c);
  EXPECT_TRUE(ui.calls().empty());
  EXPECT_TRUE(refresh->nodes.empty());
  EXPECT_EQ(state.BusyFlag, 0);
}

// --- the profile's inflow slot 1 -------------------------------------------

DescriptionLabels slotLabels() {
  DescriptionLabels l;
  l.statusWord = {"Proj.", "Pr.", "P"};
  l.connectionPhrase = {"włączenie do kanału", "wł. do kan.", "wł."};
  l.projectLevel = {"Rz.d.=", "Rz.d.=", "Rz.d.="};
  return l;
}

struct SlotCase {
  const char* what;
  const char* prefix;
  const char* extra;
  double pipeSize;
  std::int32_t profil;
  bool sizeOnly;
  bool slotFilled;
  std::array<const char*, 3> opis;
};

class InflowSlot1Descriptions : public ::testing::TestWithParam<SlotCase> {};

TEST_P(InflowSlot1Descriptions, FromThePrefixAndTheFirstSegment) {
  const SlotCase& k = GetParam();
  InflowSlot1Inputs in;
  in.sizeText = "\u00A4200";
  in.labels = {"Kanał 200", "K. 200", "200"};
  in.pipeSize = k.pipeSize;
  in.level = 97.125;
  in.prefix = k.prefix;
  in.extra = k.extra;
  in.profil = k.profil;
  in.sizeOnly = k.sizeOnly;
  const InflowSlot1 slot = ComposeInflowSlot1(in, slotLabels());
  EXPECT_EQ(slot.rw1.has_value(), k.slotFilled) << k.what;
  if (k.slotFilled) {
    EXPECT_DOUBLE_EQ(*slot.rw1, 97.125);
    EXPECT_DOUBLE_EQ(*slot.d1, k.pipeSize);
    EXPECT_EQ(slot.rodz1, "\u00A4200");
  } else {
    EXPECT_FALSE(slot.d1.has_value());
    EXPECT_EQ(slot.rodz1, "");
  }
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(slot.opis[i], k.opis[i]) << k.what << " form " << i;
}

INSTANTIATE_TEST_SUITE_P(
    Prefixes, InflowSlot1Descriptions,
    ::testing::Values(
        SlotCase{"automatic", "", "|ul. Polna", 0.2, 0, false, true,
                 {"Proj. włączenie do kanału ul. Polna Kanał 200, Rz.d.=97.13",
                  "Pr. wł. do kan. ul. Polna K. 200, Rz.d.=97.13", "P wł. ul. Polna 200, Rz.d.=97.13"}},
        SlotCase{"AUTO, size only", "auto", "", 0.2, 0, true, true,
                 {"Proj. włączenie do kanału \u00A4200, Rz.d.=97.13", "Pr. wł. do kan. \u00A4200, Rz.d.=97.13",
                  "P wł. \u00A4200, Rz.d.=97.13"}},
        SlotCase{"plus text", "+do rowu R-2", "", 0.2, 0, false, true,
                 {"Proj. włączenie do kanału do rowu R-2, Rz.d.=97.13", "Pr. wł. do kan. do rowu R-2, Rz.d.=97.13",
                  "P wł. do rowu R-2, Rz.d.=97.13"}},
        SlotCase{"individual", "Wylot do rowu", "x", 0.2, 0, false, true,
                 {"Wylot do rowu, Rz.d.=97.13", "Wylot do rowu, Rz.d.=97.13", "Wylot do rowu, Rz.d.=97.13"}},
        SlotCase{"none", "-", "", 0.2, 0, false, true, {"", "", ""}},
        // A collector without a pipe at its start flows nowhere.
        SlotCase{"no inflow", "", "", 0.0, 0, false, false, {"", "", ""}},
        SlotCase{"no inflow, text kept", "Wylot", "", 0.0, 0, false, false,
                 {"Wylot, Rz.d.=97.13", "Wylot, Rz.d.=97.13", "Wylot, Rz.d.=97.13"}},
        // A branch always flows into its receiving route.
        SlotCase{"branch without pipe", "", "", 0.0, 2, false, true,
                 {"Proj. włączenie do kanału Kanał 200, Rz.d.=97.13", "Pr. wł. do kan. K. 200, Rz.d.=97.13",
                  "P wł. 200, Rz.d.=97.13"}}),
    support::NameBy([](const SlotCase& c) { return c.what; }));

TEST(UpdateConnectionInflow, FromTheFirstNodeOfTheWorkRoute) {
  support::TopicBuilder topic;
  topic.addProject(1, {{"N34", txt("DN300")}});
  const ProfileKey p{1, 1, 0, 0};
  topic.addProfile(p, {{"N38", txt("|ul. Polna")}});
  topic.addRoutePoint(p, "PZ", 0,
                      {{"N11", txt("S1")}, {"N69", txt("200")}, {"N103", num(0.2)}, {"N22", num(97.5)},
                       {"N89", txt("Kanał 200")}, {"N91", txt("K. 200")}, {"N93", txt("200")}});
  topic.addRoutePoint(p, "PZ", 30, {{"N11", txt("S2")}, {"N12", num(30)}});

  support::TestWorkCursors c(topic);
  c.locateProfile(p);
  DescriptionVocabulary vocabulary;
  CursorDescriptionRows rows(c.cfgTxtPom);
  const database::OptionFlagTable flags{};
  vocabulary.InitDescriptionLabels(rows, LabelInputsOf(c.projektyPom, flags));
  const DescriptionLabels& l = vocabulary.labels();
  ASSERT_FALSE(l.statusWord[0].empty());

  UpdateConnectionInflow(c.profilePom, c.projektyPom, c.trasaPom, {vocabulary, flags, 0, '.'});
  const auto profile = topic.rows("Baza2.db")[0];
  EXPECT_NEAR(profileNumber(profile, "N41"), 97.5, 1e-12);  // _RW1
  EXPECT_NEAR(profileNumber(profile, "N43"), 0.2, 1e-12);   // _D1
  EXPECT_EQ(profileText(profile, "N47"), "\u00A4200");       // _Rodz1
  EXPECT_EQ(profileText(profile, "N49"),
            l.statusWord[0] + " " + l.connectionPhrase[0] + " ul. Polna Kanał 200, " + l.projectLevel[0] + "97.50");
  EXPECT_EQ(profileText(profile, "N51"),
            l.statusWord[2] + " " + l.connectionPhrase[2] + " ul. Polna 200, " + l.projectLevel[2] + "97.50");
  EXPECT_EQ(c.trasaPom.field("N11").asString(), "S1");

  // Without a designation on the first node a collector has no inflow.
  ASSERT_TRUE(c.locateNode("S1"));
  c.trasaPom.edit();
  c.trasaPom.field("N69").setAsString("");
  c.trasaPom.post();
  UpdateConnectionInflow(c.profilePom, c.projektyPom, c.trasaPom, {vocabulary, flags, 0, '.'});
  const auto cleared = topic.rows("Baza2.db")[0];
  EXPECT_TRUE(fieldOf(cleared, database::Layout::Profiles, "N41").isEmpty());
  EXPECT_EQ(profileText(cleared, "N49"), "");
}

}  // namespace
}  // namespace computation
