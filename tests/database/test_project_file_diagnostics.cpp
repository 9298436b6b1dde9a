// The file diagnostics after an open: drawing configuration restored for a
// project that lacks rows, the route-start check with its message, the SK
// fields rebuilt from the stored texts, the first route record marked, and
// the rebuilding steps called per record, per profile and per project.

#include <gtest/gtest.h>

#include <map>

#include "database/number_text.h"
#include "database/project_file_diagnostics.h"
#include "project_file_fixture.h"
#include "support/project_file_recorders.h"

namespace database {
namespace {

using namespace project_file_test;
using support::CallKind;

// Stands in for the computation and the window at once and puts the calls of both into one list,
// so their order across the two interfaces can be checked. Several entries name the record under
// the TrasaPom or ProjektyPom cursor at the moment of the call, which shows where the diagnostics
// stood.
class ComputationRecorder : public FileDiagnosticsComputation, public FileDiagnosticsWindow {
 public:
  explicit ComputationRecorder(TDP& dp) : dp_(dp) {}
  std::vector<std::string> calls;
  std::map<std::string, double> lengths;  // N12 by point name
  bool currentOnly = false;

  std::string at() { return dp_.TrasaPom.field("N11").asString(); }
  void PrepareDescriptionLabels() override { calls.push_back("labels"); }
  // Writes N12 for the points named in lengths, leaves other points alone and makes no entry in
  // calls. The route-start check sets this length against the stored chainage N8, so a test steers
  // the check through the map.
  void RecomputeSegmentLength() override {
    auto it = lengths.find(at());
    if (it == lengths.end()) return;
    dp_.TrasaPom.edit();
    dp_.TrasaPom.field("N12").setAsFloat(it->second);
    dp_.TrasaPom.post();
  }
  void BuildFittingDescription() override { calls.push_back("fitting " + at()); }
  void BuildSegmentDescription() override { calls.push_back("segment " + at()); }
  void ApplyConfiguredDescription(const std::string& type, const std::string& kind) override {
    calls.push_back("configured " + type + "/" + kind);
  }
  void BuildNodeDescription(std::int32_t key) override { calls.push_back("node " + std::to_string(key)); }
  void RebuildChainage() override { calls.push_back("chainage"); }
  void PropagateSegmentValues() override { calls.push_back("propagate"); }
  void BuildTrenchDescription() override { calls.push_back("trench"); }
  void RecomputeProjectProfiles() override {
    calls.push_back("recompute " + dp_.ProjektyPom.field("N0").asString());
  }
  // The diagnostics put this choice back at the end: when it is true, their last call selects the
  // current range again.
  bool CurrentProfileRangeSelected() override { return currentOnly; }
  void SelectComputationRange(bool current) override { calls.push_back(current ? "range current" : "range all"); }
  void SetComputationStatus(std::string_view s) override { calls.push_back("status " + std::string(s)); }
  void RepaintMainWindow() override {}

 private:
  TDP& dp_;
};

class FileDiagnostics : public ::testing::Test {
 protected:
  // Members are built in the order written here. comp, fileCtx and ctx are made from t and from
  // members above them, so the order has to stay.
  DiskTopic t{"file_diagnostics"};
  support::ProjectFileWindowRecorder window;
  ComputationRecorder comp{*t.dp};
  DrawingConfig drawing;
  ProjectFileContext fileCtx = t.context();
  FileDiagnosticsContext ctx{fileCtx, t.messages, t.messages, window, comp, comp, drawing};

  void SetUp() override {
    BusyScope busy(t.state);
    TDM& dm = *t.dm;
    t.add(dm.Projekty, {integer(1), {}, {}, {}, {}, {}, {}, {}, num(0)});
    t.add(dm.Projekty, {integer(2), {}, {}, {}, {}, {}, {}, {}, num(1)});
    // Project 1 has the full 29 rows, 0 to 28. Project 2 stops at row 27 and so counts as
    // incomplete; the text in its N37 shows later whether the old rows were replaced.
    for (int row = 0; row <= 28; ++row) t.add(dm.CfgDwgAll, {integer(1), integer(row)});
    for (int row = 0; row <= 27; ++row) {
      db::Record old(41);
      old[0] = integer(2);
      old[1] = integer(row);
      old[37] = txt("stary");
      t.add(dm.CfgDwgAll, old);
    }
    t.add(dm.Profile, {integer(1), integer(1), integer(0), integer(0)});
    t.add(dm.Profile, {integer(1), integer(2), integer(1), integer(0)});
    t.add(dm.Profile, {integer(2), integer(1), integer(0), integer(0)});
    // Every record is a node, so each is also a record of the profile's
    // segment cursor (chainage up to the last node's).
    // Profile 1.1: one node (passes). Profile 1.2.1: the second node's
    // chainage 12.3456 (checked against the lengths the test sets).
    // Profile 2.1: two nodes.
    node({1, 1, 0, 0}, 0, 0.0, "S1", "1", "", "");
    node({1, 2, 1, 0}, 0, 0.0, "A1", "x", "a|b||d|e|f", "|g");
    node({1, 2, 1, 0}, 1235, 12.3456, "A2", "", "p|q", "r");
    node({2, 1, 0, 0}, 0, 0.0, "B1", "", "", "");
    node({2, 1, 0, 0}, 500, 5.0, "B2", "", "", "");
    dm.Projekty.first();
  }
  void node(std::array<int, 4> key, int pz, double mb, const std::string& name, const std::string& stat,
            const std::string& opis1, const std::string& opis2) {
    // N4 and N5 are 1 even in the first record of a route, so a 0 found later was put there by the
    // diagnostics. The callers pass N6 as N8 in hundredths, rounded: 12.3456 gives 1235 and 5.0
    // gives 500. An empty text leaves its field without a value.
    db::Record r(76);
    for (int i = 0; i < 4; ++i) r[i] = integer(key[static_cast<std::size_t>(i)]);
    r[4] = r[5] = integer(1);
    r[6] = integer(pz);
    r[8] = num(mb);
    r[9] = txt("PZ");
    r[11] = txt(name);
    if (!stat.empty()) r[31] = txt(stat);
    r[32] = txt("Studnia");
    r[33] = txt("betonowa");
    if (!opis1.empty()) r[39] = txt(opis1);
    if (!opis2.empty()) r[40] = txt(opis2);
    t.add(t.dm->Trasa, r);
  }
  db::Record routeRow(const std::string& name) {
    for (const db::Record& r : t.rows(files::Route))
      if (r[11] == txt(name)) return r;
    // A missing name is reported without stopping the test, and the 200 empty fields keep the
    // caller's index within range.
    ADD_FAILURE() << name;
    return db::Record(200);
  }
  int fieldIndex(const char* name) { return *fieldPosition(Layout::Route, name); }
};

TEST_F(FileDiagnostics, RebuildsWhatTheFileDoesNotHoldProfileByProfile) {
  // Both lengths agree with N8 closely enough, 12.34564 against 12.3456 and 5.0 against 5.0, so no
  // route message adds to the count below.
  comp.lengths = {{"A2", 12.34564}, {"B2", 5.0}};
  comp.currentOnly = true;
  {
    // SK3 of A1 carries a value that an empty part must keep.
    db::Dataset route(t.dm->session(), t.working().string(), std::string(files::Route));
    route.open();
    ASSERT_TRUE(route.locate("N11", {txt("A1")}));
    route.edit();
    route.field("SK3").setAsString("zostaje");
    route.post();
    route.close();
  }
  DiagnoseProjectFile(ctx, 0);

  EXPECT_TRUE(t.messages.callsOf(CallKind::Message).size() == 1u);  // only project 2's configuration
  // A record gives four calls, a profile then gives chainage, propagate and trench, and the end of
  // a project adds one more trench, hence the double entry after profiles 1.2.1 and 2.1. The node
  // key is that of the last node in the profile: A1 also gets 1235.
  const std::vector<std::string> expected{
      "range all", "status obowiązkowe", "labels",
      // project 1, profile 1.1
      "fitting S1", "segment S1", "configured Studnia/betonowa", "node 0", "chainage", "propagate", "trench",
      // profile 1.2.1 (last node key 1235)
      "fitting A1", "segment A1", "configured Studnia/betonowa", "node 1235", "fitting A2", "segment A2",
      "configured Studnia/betonowa", "node 1235", "chainage", "propagate", "trench", "trench",
      // project 2
      "fitting B1", "segment B1", "configured Studnia/betonowa", "node 500", "fitting B2", "segment B2",
      "configured Studnia/betonowa", "node 500", "chainage", "propagate", "trench", "trench",
      // second pass
      "recompute 1", "recompute 2", "range current"};
  EXPECT_EQ(comp.calls, expected);

  // SK fields from the "|"-parts; an empty part keeps its field; no Stat: untouched.
  const db::Record a1 = routeRow("A1");
  // The first text "a|b||d|e|f" supplies SK1 to SK5, and its empty third part spares SK3. Its
  // sixth part f reaches none of these fields, since SK6 belongs to the first part of the second
  // text "|g". That part is empty, and g goes to SK7.
  const std::vector<std::pair<const char*, db::Value>> sk{
      {"SK1", txt("a")}, {"SK2", txt("b")}, {"SK3", txt("zostaje")}, {"SK4", txt("d")},
      {"SK5", txt("e")}, {"SK6", db::Value()}, {"SK7", txt("g")}, {"SK8", db::Value()}};
  for (auto [name, v] : sk) EXPECT_EQ(a1[fieldIndex(name)], v) << name;
  // A2 has the texts "p|q" and "r", but its N31 is empty.
  EXPECT_EQ(routeRow("A2")[fieldIndex("SK1")], db::Value());
  // The first record of every route is marked as such again.
  for (const char* n : {"S1", "A1", "B1"}) {
    EXPECT_EQ(routeRow(n)[4], integer(0)) << n;
    EXPECT_EQ(routeRow(n)[5], integer(0)) << n;
  }
  EXPECT_EQ(routeRow("A2")[4], integer(1));
  EXPECT_FALSE(t.messages.waitNotice().has_value());
}

// A record an earlier step of the pass is editing takes the SK fields into
// that edit, and the one post of the caller writes them with the rest.
TEST_F(FileDiagnostics, SkFieldsJoinAnEditInProgress) {
  db::Dataset route(t.dm->session(), t.working().string(), std::string(files::Route));
  route.open();
  ASSERT_TRUE(route.locate("N11", {txt("A1")}));
  route.edit();
  route.field("N12").setAsFloat(7.5);
  // When the dataset is already being edited, RebuildSkFields must leave the post to the caller. A
  // post inside it would write a half-finished record and end the edit that the caller still
  // counts on.
  RebuildSkFields(route);
  EXPECT_TRUE(route.isEditing());
  EXPECT_EQ(route.field("SK4").asString(), "d");
  EXPECT_EQ(routeRow("A1")[fieldIndex("SK4")], db::Value());  // nothing written yet
  route.post();
  const db::Record a1 = routeRow("A1");
  EXPECT_EQ(a1[fieldIndex("SK4")], txt("d"));
  EXPECT_EQ(a1[fieldIndex("SK7")], txt("g"));
  EXPECT_EQ(a1[12], num(7.5));
  route.close();
}

TEST_F(FileDiagnostics, ProjectWithMissingDrawingRowsGetsTheDefaults) {
  comp.lengths = {{"A2", 12.3456}, {"B2", 5.0}};
  DiagnoseProjectFile(ctx, 0);
  const auto msgs = t.messages.callsOf(CallKind::Message);
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(msgs[0].caption, "Uwaga !");
  EXPECT_EQ(msgs[0].line1, "Brak danych konfiguracyjnych dla projektu nr: 2");
  EXPECT_EQ(msgs[0].line2, "Przywrócone zostaną wartości domyślne.");
  EXPECT_TRUE(msgs[0].logged);
  std::map<int, std::vector<db::Record>> rows;
  for (const db::Record& r : t.rows(files::DrawingConfig)) rows[static_cast<int>(r[0].asIntegerRaw())].push_back(r);
  ASSERT_EQ(rows[1].size(), 29u);
  ASSERT_EQ(rows[2].size(), 29u);
  for (const db::Record& r : rows[2]) {
    const auto n = r[1].asIntegerRaw();
    // N2 is 0 in row 0, -1 in rows 1 to 14 and -2 in rows 15 to 28. The old text is gone from rows
    // 0 to 27 as well, so the whole set is replaced and not just the lacking row 28 added.
    EXPECT_EQ(r[2], integer(n == 0 ? 0 : n <= 14 ? -1 : -2)) << "row " << n;
    EXPECT_NE(r[37], txt("stary"));
  }
}

TEST_F(FileDiagnostics, RouteStartCheckReportsTheValueToEnter) {
  struct Case {
    double length;
    bool reported;
  };
  // With a comma as separator the first message line shows 12,35, while the value to enter in the
  // second line is written with a point, 12.35.
  ScopedDecimalSeparator sep(',');
  // The stored chainage is 12.3456. A length of 12.34564 is off by 0.00004 and passes; 12.3458 is
  // off by 0.0002 and is reported, although both round to 12.35.
  for (Case k : {Case{12.34564, false}, Case{12.3458, true}}) {
    t.messages.clear();
    comp.lengths = {{"A2", k.length}, {"B2", 5.0}};
    DiagnoseProjectFile(ctx, 0);
    std::vector<support::RecordedCall> route;
    // The first pass also reports the missing drawing rows of project 2, so the route messages are
    // picked out by their text.
    for (const auto& m : t.messages.callsOf(CallKind::Message))
      if (m.line1.find("błąd w profilu") != std::string::npos) route.push_back(m);
    ASSERT_EQ(route.size(), k.reported ? 1u : 0u);
    if (k.reported) {
      EXPECT_EQ(route[0].caption, "Uwaga !");
      EXPECT_EQ(route[0].line1, "1,  błąd w profilu nr 2.1:   Mb = 12,35 nie pokrywa się z DL.");
      EXPECT_EQ(route[0].line2, "Należy wpisać wartość: 12.35+/-0.001 w punkcie A2");
      EXPECT_TRUE(route[0].logged);
    }
  }
}

TEST_F(FileDiagnostics, AppendedProjectsAloneAreDiagnosed) {
  comp.lengths = {{"A2", 12.3456}, {"B2", 5.0}};
  // The argument 1 leaves project 1 out; the 0 in the other tests takes in both projects.
  DiagnoseProjectFile(ctx, 1);
  // currentOnly is false here, so no range entry follows the last recompute.
  EXPECT_EQ(comp.calls.back(), "recompute 2");
  EXPECT_EQ(std::count(comp.calls.begin(), comp.calls.end(), "recompute 1"), 0);
  EXPECT_EQ(routeRow("S1")[4], integer(1));  // project 1 untouched
  EXPECT_EQ(routeRow("B1")[4], integer(0));
  const auto waits = t.messages.callsOf(CallKind::ShowWaitNotice);
  ASSERT_GE(waits.size(), 2u);
  EXPECT_EQ(waits[0].caption, "Projekt 2");
  EXPECT_EQ(waits[0].line1, "Diagnostyka poprawności pliku");
  EXPECT_EQ(waits[1].line2, "Profil nr: 1");
}

}  // namespace
}  // namespace database
