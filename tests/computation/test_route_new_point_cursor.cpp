// A point inserted into the route table of a topic in memory, filled on the
// record: appended after the last node, inserted before a node with and
// without a distance, a terrain point, the first point of a route, and the
// refused distances. Values worked from the neighbouring nodes by hand.
#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <set>
#include <string>
#include <vector>

#include "computation/route_new_point_cursor.h"
#include "database/tables_files.h"
#include "database/tables_layout.h"
#include "route_update_host_recorder.h"
#include "support/message_recorder.h"
#include "support/topic_builder.h"
#include "support/user_view_topic.h"
#include "support/value_shorthands.h"

namespace computation {
namespace {

using db::Value;
using support::FieldValues;
using support::ProfileKey;

using support::num;
using support::txt;

constexpr double kAzS2 = 53.130102354155978;  // from (0, 0) to (30, 40)
constexpr double kKtS3 = 126.86989764584402;  // 180 - kAzS2

class NameCheckRecorder : public database::NodeNameCheck {
 public:
  std::set<std::string> used;
  std::vector<std::string> asked;
  bool CheckNodeNameUnique(const std::string& name) override {
    asked.push_back(name);
    return !name.empty() && !used.count(name);
  }
};

// The main collector's route S1 (0) - S2 (50) - S3 (90) - S4 (120); a branch
// joined at "K7" whose route has its start only; a profile without a route.
// The user's project, profile and route tables stand beside the work cursors.
class NewRoutePointOnTheRecord : public support::UserViewTopic {
 protected:
  NewRoutePointOnTheRecord() {
    topic.addProject(1);
    topic.addProfile(main);
    topic.addProfile(branch, {{"N11", txt("K7")}});
    topic.addProfile(empty);
    topic.addRoutePoint(main, "PZ", 0, {{"N11", txt("S1")}});
    topic.addRoutePoint(main, "PZ", 50,
                        {{"N11", txt("S2")}, {"N12", num(50)}, {"N15", num(30)}, {"N16", num(40)}, {"N14", num(kAzS2)},
                         {"N13", num(kAzS2)}, {"N62", txt("->")}, {"N63", txt("97.5")}, {"N64", txt("1.2")},
                         {"N69", txt("200")}, {"N38", txt("PVC")}});
    topic.addRoutePoint(main, "PZ", 90,
                        {{"N11", txt("S3")}, {"N12", num(40)}, {"N15", num(-10)}, {"N16", num(40)}, {"N14", num(180)},
                         {"N13", num(kKtS3)}, {"N62", txt("0.5%")}, {"N63", txt("96")}, {"N69", txt("250")},
                         {"N38", txt("PE")}});
    topic.addRoutePoint(main, "PZ", 120,
                        {{"N11", txt("S4")}, {"N12", num(30)}, {"N15", num(-40)}, {"N16", num(40)}, {"N14", num(180)},
                         {"N64", txt("x")}, {"N69", txt("300")}, {"N38", txt("PP")}});
    topic.addRoutePoint(branch, "PZ", 0, {{"N11", txt("S2")}, {"N15", num(100)}, {"N16", num(200)}, {"N14", num(30)}});

    openUserView();
    window.BusyFlag = 1;
  }

  // The user on a profile; the work cursors follow, as before every update.
  void userOn(ProfileKey k) {
    ASSERT_TRUE(profile.findKey({Value::integer(k.project), Value::integer(k.kolektor), Value::integer(k.profil),
                                 Value::integer(k.trasa)}));
    dp->LocateWorkProject();
    dp->LocateWorkProfile();
  }
  // What the route table captures before the insert: slot 1 the node at the
  // insertion point (the last node when appending), slot 0 the node before.
  void insertAt(const char* nodeName, bool append) {
    ASSERT_TRUE(dp->TrasaPom.locate("N11", {Value::text(nodeName)}));
    database::TakeRoutePointSnapshot(dp->TrasaPom, state.snapshot[1]);
    dp->TrasaPom.prior();
    if (dp->TrasaPom.bof() && dp->TrasaPom.field("N11").asString() == nodeName)
      state.snapshot[0] = state.snapshot[1];
    else
      database::TakeRoutePointSnapshot(dp->TrasaPom, state.snapshot[0]);
    state.AppendMode = append;
  }
  // The user types into a new row of the route table.
  void type(const FieldValues& fields) {
    trasa.insert();
    for (const auto& [name, value] : fields) trasa.field(name).setValue(value);
  }
  void fill(std::string_view kind, int& code) {
    FillNewRoutePoint({trasa, *dp, state, window, ui, names, host}, kind, code);
  }
  // The stored route record named, or with the chainage.
  db::Dataset& record(double mb) {
    db::Dataset& all = dp->TrasaAll;
    for (all.first(); !all.eof(); all.next())
      if (std::abs(all.field("N8").asFloat() - mb) < 1e-9) return all;
    ADD_FAILURE() << "no record at " << mb;
    return all;
  }
  std::vector<std::string> routeNames() {
    std::vector<std::string> v;
    db::Dataset& all = dp->TrasaAll;
    for (all.first(); !all.eof(); all.next()) v.push_back(all.field("N11").asString());
    return v;
  }

  const ProfileKey main{1, 1, 0, 0}, branch{1, 1, 1, 0}, empty{1, 2, 0, 0};
  database::RouteUpdateState state;
  NameCheckRecorder names;
  RouteUpdateHostRecorder host;
};

double f(db::Dataset& ds, const char* field) { return ds.field(field).asFloat(); }
std::string s(db::Dataset& ds, const char* field) { return ds.field(field).asString(); }

TEST_F(NewRoutePointOnTheRecord, AppendedAfterTheLastNode) {
  const struct {
    const char* kind;
    int code;
    FieldValues typed;
    std::int64_t pz, odc;
    double mb;
    std::optional<double> odl;
    double x, y;
    const char* name;
  } cases[] = {
      // S4 at 120 (-40, 40), azimuth 180: the new node continues the line.
      {"PZ", 12, {{"N12", num(30)}}, 12001, 12000, 150, 30, -40, 40, "S5"},
      {"PW", 15, {{"N15", num(5)}}, 12001, 12000, 120.01, std::nullopt, 5, 40, "S5"},  // X typed, Y carried
      {"PZ", 11, {{"N11", txt("W1")}}, 12001, 12000, 120.01, std::nullopt, -40, 40, "W1"},  // named by the user
      {"punkt", 12, {{"N12", num(10)}}, 12000, 12000, 130, 10, -40, 40, ""},  // keyed by its segment's start
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.kind) + " code " + std::to_string(c.code));
    userOn(main);
    insertAt("S4", true);
    type(c.typed);
    int code = c.code;
    fill(c.kind, code);
    EXPECT_EQ(code, c.code);
    db::Dataset& r = record(c.mb);
    EXPECT_EQ(r.field("N4").asInteger(), 1);
    EXPECT_EQ(r.field("N5").asInteger(), 1);
    EXPECT_EQ(r.field("N6").asInteger(), c.pz);
    EXPECT_EQ(r.field("N7").asInteger(), c.odc);
    EXPECT_EQ(s(r, "N9"), c.kind);
    EXPECT_EQ(r.field("N12").isNull(), !c.odl);
    if (c.odl) {
      EXPECT_DOUBLE_EQ(f(r, "N12"), *c.odl);
    }
    EXPECT_DOUBLE_EQ(f(r, "N15"), c.x);
    EXPECT_DOUBLE_EQ(f(r, "N16"), c.y);
    EXPECT_DOUBLE_EQ(f(r, "N50"), -40);
    EXPECT_DOUBLE_EQ(f(r, "N51"), 40);
    EXPECT_DOUBLE_EQ(f(r, "N14"), 180);
    EXPECT_DOUBLE_EQ(f(r, "N13"), 0);
    EXPECT_EQ(s(r, "N62"), "");  // the new segment has no inputs yet
    EXPECT_EQ(s(r, "N63"), "");
    EXPECT_EQ(s(r, "N64"), "x");  // carried from S4
    EXPECT_EQ(s(r, "N69"), "300");
    EXPECT_EQ(s(r, "N38"), "PP");
    EXPECT_EQ(s(r, "N11"), c.name);
    EXPECT_TRUE(state.FixedNodePositions);
    EXPECT_EQ(host.calls, std::vector<std::string>{"MarkComputationPending"});
    EXPECT_TRUE(ui.calls().empty());
    if (std::string(c.kind) != "punkt") {
      EXPECT_EQ(state.snapshot[1].Pkt, c.name);  // the new node
      EXPECT_DOUBLE_EQ(state.snapshot[1].Mb, c.mb);
      EXPECT_EQ(state.snapshot[1].Nr, r.field("N10").asInteger());
    }
    // Back to the four nodes for the next case.
    r.deleteRecord();
    host.calls.clear();
  }
  EXPECT_EQ(names.asked, (std::vector<std::string>{"S5", "S5"}));
}

TEST_F(NewRoutePointOnTheRecord, GeneratedNameInUseBecomesQuestionMarks) {
  names.used = {"S5"};
  userOn(main);
  insertAt("S4", true);
  type({{"N12", num(30)}});
  int code = 12;
  fill("PZ", code);
  EXPECT_EQ(s(record(150), "N11"), "???");
}

TEST_F(NewRoutePointOnTheRecord, SecondNodeOfAJoinedBranchLeavesAtARightAngleAndTakesTheOutletName) {
  userOn(branch);
  insertAt("S2", true);
  type({{"N12", num(20)}});
  int code = 12;
  fill("PZ", code);
  db::Dataset& r = record(20);
  EXPECT_DOUBLE_EQ(f(r, "N14"), 120);  // 30 + 90
  EXPECT_DOUBLE_EQ(f(r, "N13"), 90);
  EXPECT_DOUBLE_EQ(f(r, "N15"), 100);
  EXPECT_DOUBLE_EQ(f(r, "N16"), 200);
  EXPECT_EQ(s(r, "N11"), "K7.1");
  EXPECT_EQ(s(r, "N69"), "");  // the route's start passes on no pipe
}

TEST_F(NewRoutePointOnTheRecord, NodeInsertedWithoutDistanceSitsBeforeTheNodeAndTakesItsSegmentInputs) {
  userOn(main);
  insertAt("S3", false);
  EXPECT_EQ(state.snapshot[0].Pkt, "S2");
  type({{"N11", txt("N1")}});
  int code = 11;
  fill("PZ", code);
  EXPECT_EQ(code, 12);  // the distance edit runs next
  EXPECT_EQ(routeNames(), (std::vector<std::string>{"S1", "S2", "N1", "S3", "S4"}));
  db::Dataset& r = record(89.99);
  EXPECT_EQ(r.field("N6").asInteger(), 8999);
  EXPECT_EQ(r.field("N7").asInteger(), 5000);
  EXPECT_NEAR(f(r, "N12"), 39.99, 1e-9);  // 90 - 0.01 - 50
  EXPECT_DOUBLE_EQ(f(r, "N15"), -10);     // on S3 until the distance edit places it
  EXPECT_DOUBLE_EQ(f(r, "N16"), 40);
  EXPECT_DOUBLE_EQ(f(r, "N50"), -10);
  EXPECT_DOUBLE_EQ(f(r, "N51"), 40);
  EXPECT_DOUBLE_EQ(f(r, "N14"), 180);
  EXPECT_DOUBLE_EQ(f(r, "N13"), kKtS3);
  EXPECT_EQ(s(r, "N62"), "0.5%");
  EXPECT_EQ(s(r, "N63"), "96");
  EXPECT_EQ(s(r, "N64"), "");
  EXPECT_EQ(s(r, "N69"), "250");
  EXPECT_EQ(s(r, "N38"), "PE");
  EXPECT_EQ(s(r, "N11"), "N1");
  db::Dataset& s3 = record(90);
  EXPECT_EQ(s(s3, "N62"), "");  // the split segment's inputs went to the new node
  EXPECT_EQ(s(s3, "N63"), "");
  EXPECT_EQ(state.snapshot[1].Pkt, "N1");
  EXPECT_TRUE(names.asked.empty());
}

TEST_F(NewRoutePointOnTheRecord, TerrainPointInsertedAtADistanceFromTheNodeBefore) {
  const struct {
    double odl, mb;
    std::int64_t key;
    double storedOdl;
  } cases[] = {
      {10, 60, 5000, 10},  // inside S2 - S3: keyed by S2
      {45, 95, 9000, 5},   // past S3: the segment S3 - S4 takes it, its distance from S3
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.odl);
    userOn(main);
    insertAt("S3", false);
    type({{"N12", num(c.odl)}});
    int code = 12;
    fill("punkt", code);
    db::Dataset& r = record(c.mb);
    EXPECT_EQ(r.field("N6").asInteger(), c.key);
    EXPECT_EQ(r.field("N7").asInteger(), c.key);
    EXPECT_DOUBLE_EQ(f(r, "N12"), c.storedOdl);
    EXPECT_EQ(s(r, "N9"), "punkt");
    EXPECT_EQ(s(r, "N62"), "0.5%");
    EXPECT_EQ(s(record(90), "N62"), "0.5%");  // a terrain point splits no segment
    record(c.mb).deleteRecord();
  }
}

TEST_F(NewRoutePointOnTheRecord, DistanceOutsideTheLimitsCancelsTheInsertAndStopsTheUpdate) {
  const struct {
    const char* kind;
    const char* at;
    bool append;
    double odl;
    const char* line2;
  } cases[] = {
      {"PZ", "S4", true, 1000.5, "Długość odcinka nie może być większa od 1000"},
      {"punkt", "S3", false, 0.005, "Długość odcinka nie może być mniejsza od 0.01"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.odl);
    userOn(main);
    insertAt(c.at, c.append);
    const int before = trasa.recordCount();
    type({{"N12", num(c.odl)}});
    window.BusyFlag = 1;
    int code = 12;
    EXPECT_THROW(fill(c.kind, code), db::SilentAbort);
    EXPECT_EQ(trasa.state(), db::DatasetState::Browse);
    EXPECT_EQ(trasa.recordCount(), before);
    EXPECT_EQ(window.BusyFlag, 0);
    EXPECT_EQ(host.calls, std::vector<std::string>{"ApplyRouteModel"});
    ASSERT_EQ(ui.dialogs().size(), 1u);
    EXPECT_EQ(ui.dialogs()[0].caption, "Nieodpowiednia wartość!");
    EXPECT_EQ(ui.dialogs()[0].line1, "Podano niewłaściwą długość odcinka");
    EXPECT_EQ(ui.dialogs()[0].line2, c.line2);
    EXPECT_FALSE(ui.dialogs()[0].logged);
    ui.clear();
    host.calls.clear();
  }
}

TEST_F(NewRoutePointOnTheRecord, FirstPointOfARouteStartsChainageAndStopsTheUpdate) {
  userOn(empty);
  state.AppendMode = true;
  type({{"N11", txt("A1")}, {"N15", num(7)}});
  int code = 11;
  EXPECT_THROW(fill("PZ", code), db::SilentAbort);
  EXPECT_EQ(window.BusyFlag, 0);
  EXPECT_EQ(host.calls, std::vector<std::string>{"ApplyRouteModel"});
  ASSERT_EQ(dp->TrasaAll.recordCount(), 1);
  db::Dataset& r = record(0);
  for (const char* field : {"N4", "N5", "N6", "N7"}) EXPECT_EQ(r.field(field).asInteger(), 0) << field;
  for (const char* field : {"N8", "N12", "N13", "N14", "N15", "N16", "N50", "N51"}) {
    EXPECT_FALSE(r.field(field).isNull()) << field;
    EXPECT_DOUBLE_EQ(f(r, field), 0) << field;
  }
  EXPECT_EQ(s(r, "N9"), "PZ");
  EXPECT_EQ(s(r, "N11"), "A1");
}

}  // namespace
}  // namespace computation
