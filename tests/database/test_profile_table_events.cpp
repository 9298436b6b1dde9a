// Events of the project and profile tables of the main data module, bound
// to the module over a data folder on disk: rows only code may add, the
// modified mark, numbering and limit of new profiles, deleting profiles,
// the trench angle, the terrain-shift command and the main collector's
// parameters that become the project's.

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "database/number_text.h"
#include "database/profile_table_events.h"
#include "file_topic_fixture.h"
#include "platform/db/session.h"
#include "support/neighbour_services_recorder.h"

namespace file_topic {
namespace {

using database::DialogAnswer;
using support::CallKind;

struct HostRecorder : database::ProjectTableHost {
  std::vector<std::string> calls;
  std::string symbolFolder;
  void ApplyProjectChange() override { calls.push_back("ApplyProjectChange"); }
  void RecomputeAfterSettingChange() override { calls.push_back("RecomputeAfterSettingChange"); }
  void ReapplyCatalogCards() override { calls.push_back("ReapplyCatalogCards"); }
  void SetCatalogueCardsPending() override { calls.push_back("SetCatalogueCardsPending"); }
  void ApplyRouteModel() override { calls.push_back("ApplyRouteModel"); }
  void ShowProfileConnection() override { calls.push_back("ShowProfileConnection"); }
  std::string SymbolFolder() override { return symbolFolder; }
  void PauseAfterHint(int ms) override { calls.push_back("Pause " + std::to_string(ms)); }
};

// Records what the events ask of the network computation, with the work
// profile (and node) the cursors stand on.
struct ComputationRecorder : database::ProfileTableComputation {
  database::TDP* dp = nullptr;
  std::vector<std::string> calls;
  bool connections = false;
  void ComputeReferenceLevel() override { calls.push_back("ComputeReferenceLevel " + dp->WorkProfileLabel()); }
  void InterpolateRouteTerrain(int) override { calls.push_back("InterpolateRouteTerrain " + dp->WorkProfileLabel()); }
  void AnalyseNetworkStructure() override { calls.push_back("AnalyseNetworkStructure"); }
  void UpdateConnectionInflow() override { calls.push_back("UpdateConnectionInflow " + dp->WorkProfileLabel()); }
  bool FindRouteConnections() override {
    calls.push_back("FindRouteConnections " + dp->TrasaPom.field("N11").asString());
    return connections;
  }
  void DeleteConnectedProfiles() override {
    calls.push_back("DeleteConnectedProfiles " + dp->WorkProfileLabel() + " " + dp->TrasaPom.field("N11").asString());
  }
  void SelectProfileByNumber(std::int32_t nr) override { calls.push_back("SelectProfileByNumber " + std::to_string(nr)); }
  void UpdateInflowAtReceivingPoint(std::int32_t k, std::int32_t p, std::int32_t t, const std::string& word,
                                    const std::string& name) override {
    calls.push_back("UpdateInflowAtReceivingPoint " + std::to_string(k) + "." + std::to_string(p) + "." +
                    std::to_string(t) + " " + word + " " + name);
  }
};

class ProfileTableEventsTest : public FileTopic {
 protected:
  void SetUp() override {
    FileTopic::SetUp();
    computationRecorder.dp = &dp;
    quiet([&] {
      addProject(1, "P1");
      addProject(2, "P2");
    });
    dm.Projekty.first();
    events.bind();
  }
  void TearDown() override {
    events.unbind();
    FileTopic::TearDown();
  }

  // Work of the test's own set-up, out of the events' way.
  void quiet(const std::function<void()>& work) {
    database::BusyScope busy(state);
    work();
  }
  void profile(int p, int c, int pr, int r, std::vector<std::pair<const char*, db::Value>> fields = {}) {
    quiet([&] {
      dm.Projekty.findKey({integer(p)});
      dm.Profile.append();
      const int key[] = {p, c, pr, r};
      for (int i = 0; i < 4; ++i) dm.Profile.field(i).setAsInteger(key[i]);
      for (auto& [f, v] : fields) dm.Profile.field(f).setValue(v);
      dm.Profile.post();
    });
  }
  void onProfile(int p, int c, int pr, int r) {
    dm.Projekty.findKey({integer(p)});
    ASSERT_TRUE(dm.Profile.findKey({integer(p), integer(c), integer(pr), integer(r)}));
    dp.LocateWorkProject();
  }
  // A field of the user's profile row typed by the user.
  void typeProfile(const char* field, const db::Value& v) {
    dm.Profile.edit();
    dm.Profile.field(field).setValue(v);
    if (dm.Profile.isEditing()) dm.Profile.post();
  }
  void typeProject(const char* field, const db::Value& v) {
    dm.Projekty.edit();
    dm.Projekty.field(field).setValue(v);
    if (dm.Projekty.isEditing()) dm.Projekty.post();
  }
  int profileCount(int p) {
    int n = 0;
    for (const db::Record& r : rows(database::files::Profiles))
      if (r.at(0).asIntegerRaw() == p) ++n;
    return n;
  }
  std::vector<std::string> hints() {
    std::vector<std::string> out;
    for (const auto& c : ui.callsOf(CallKind::ShowStatusHint))
      out.push_back(std::to_string(static_cast<int>(c.hint)) + " " + c.line1);
    return out;
  }

  HostRecorder host;
  ComputationRecorder computationRecorder;
  support::NeighbourServicesRecorder neighbours;
  database::ProfileTableEvents events{database::ProfileTableEventsContext{
      dm, dp, state, ui, ui, ui, neighbours, neighbours, neighbours, changes, host, computationRecorder, sets,
      drawingConfig}};
};

// Projects and drawing-configuration rows come and go only with the
// program's own commands (BusyFlag set); from a grid they are refused
// without a trace.
TEST_F(ProfileTableEventsTest, CodeOnlyRowsRefusedOutsideBusy) {
  struct Case {
    const char* name;
    db::Dataset* table;
    bool insert;
  };
  quiet([&] {
    dm.CfgDwg1.appendRecord({integer(1), integer(0), integer(0)});
  });
  for (Case c : {Case{"Projekty insert", &dm.Projekty, true}, Case{"Projekty delete", &dm.Projekty, false},
                 Case{"CfgDwg1 insert", &dm.CfgDwg1, true}, Case{"CfgDwg1 delete", &dm.CfgDwg1, false},
                 Case{"CfgDwg2 insert", &dm.CfgDwg2, true}}) {
    SCOPED_TRACE(c.name);
    c.table->refresh();
    const int before = c.table->recordCount();
    EXPECT_THROW(c.insert ? c.table->append() : c.table->deleteRecord(), db::SilentAbort);
    EXPECT_FALSE(c.table->isEditing());
    EXPECT_EQ(c.table->recordCount(), before);
  }
  // The program's own command passes.
  quiet([&] { dm.Projekty.appendRecord({integer(3)}); });
  EXPECT_EQ(rows(database::files::Projects).size(), 3u);
  EXPECT_TRUE(ui.calls().empty());
}

// Every post of a project table marks the topic modified, and a delete of
// a segment row.
TEST_F(ProfileTableEventsTest, PostsMarkTheTopicModified) {
  profile(1, 1, 0, 0);
  quiet([&] {
    addRoute(1, 1, 0, 0, "PZ", 0, "S1", true);
    addObject(1, 1, 0, 0, "uzbr", 5, "U1");
    addObject(1, 1, 0, 0, "warstwa", 6, "W1");
    addObject(1, 1, 0, 0, "odwiert", 7, "O1");
    dm.CfgDwgAll.appendRecord({integer(1), integer(0), integer(0)});
  });
  onProfile(1, 1, 0, 0);
  for (db::Dataset* t : {&dm.Projekty, &dm.Profile, &dm.Trasa, &dm.Wykopy, &dm.Obiekty, &dm.Warstwy, &dm.Odwierty,
                         &dm.CfgDwgAll}) {
    SCOPED_TRACE(t->tableName());
    t->refresh();
    ASSERT_FALSE(t->isEmpty());
    changes.modified = false;
    t->edit();
    t->field("N36").setAsString("m");  // Mat: no field event of its own
    EXPECT_FALSE(changes.modified);
    t->post();
    EXPECT_TRUE(changes.modified);
  }
  changes.modified = false;
  dm.Wykopy.deleteRecord();
  EXPECT_TRUE(changes.modified);
}

// A new row without numbers becomes the next collector after the last
// profile of its own project, numbered on from its Wersja.
TEST_F(ProfileTableEventsTest, NewProfileTakesTheNextCollector) {
  profile(1, 1, 0, 0, {{"N4", integer(1)}});
  profile(1, 3, 2, 0, {{"N4", integer(5)}});
  profile(2, 9, 0, 0, {{"N4", integer(8)}});
  onProfile(1, 1, 0, 0);
  dm.Profile.append();
  dm.Profile.post();
  EXPECT_EQ(dm.Profile.field("N0").asInteger(), 1);
  EXPECT_EQ(dm.Profile.field("N1").asInteger(), 4);
  EXPECT_EQ(dm.Profile.field("N2").asInteger(), 0);
  EXPECT_EQ(dm.Profile.field("N3").asInteger(), 0);
  EXPECT_EQ(dm.Profile.field("N4").asInteger(), 6);
  EXPECT_EQ(profileCount(1), 3);
  // The insert remembered the new row's key (empty collector then).
  EXPECT_EQ(events.rememberedKey().project, 1);
}

// At most 2000 profiles in a project: the 2000th is accepted, the 2001st
// refused with the hint.
TEST_F(ProfileTableEventsTest, TwoThousandProfilesAtMost) {
  quiet([&] {
    db::BatchScope batch(dm.session());
    for (int c = 1; c <= 1999; ++c) dp.ProfilePom.appendRecord({integer(1), integer(c), integer(0), integer(0)});
  });
  onProfile(1, 1, 0, 0);
  dm.Profile.refresh();
  dm.Profile.append();
  dm.Profile.post();
  EXPECT_EQ(dm.Profile.field("N1").asInteger(), 2000);
  EXPECT_EQ(profileCount(1), 2000);
  EXPECT_TRUE(hints().empty());

  EXPECT_THROW(dm.Profile.append(), db::SilentAbort);
  EXPECT_FALSE(dm.Profile.isEditing());
  EXPECT_EQ(profileCount(1), 2000);
  EXPECT_EQ(hints(), std::vector<std::string>{"3 Liczba profili w jednym projekcie została ograniczona do 2000"});
  // Another project is not limited by this one.
  dm.Projekty.findKey({integer(2)});
  dm.Profile.append();
  dm.Profile.post();
  EXPECT_EQ(profileCount(2), 1);
}

// "Nie" to the delete question keeps the profile with its route.
TEST_F(ProfileTableEventsTest, DeleteAnsweredNoRefuses) {
  profile(1, 2, 1, 0);
  quiet([&] { addRoute(1, 2, 1, 0, "PZ", 0, "S1", true); });
  onProfile(1, 2, 1, 0);
  changes.modified = false;
  ui.answerNext(DialogAnswer::No);
  EXPECT_THROW(dm.Profile.deleteRecord(), db::SilentAbort);
  ASSERT_EQ(ui.questions().size(), 1u);
  EXPECT_EQ(ui.questions()[0].caption, "Potwierdzenie usunięcia profilu!");
  EXPECT_EQ(ui.questions()[0].line1, "Usunięte zostaną wszystkie dane dotyczące profilu nr: 2.1");
  EXPECT_EQ(ui.questions()[0].line2, "Nie jest możliwe odzyskanie skasowanego profilu.");
  EXPECT_EQ(profileCount(1), 1);
  EXPECT_EQ(rows(database::files::Route).size(), 1u);
  EXPECT_EQ(state.BusyFlag, 0);
  EXPECT_FALSE(changes.modified);
}

// Deleting the last profile removes its route and objects, makes profile
// 1 again with its starting route and says so.
TEST_F(ProfileTableEventsTest, DeletingTheLastProfileAddsANewOne) {
  profile(1, 1, 0, 0);
  profile(2, 1, 0, 0);
  quiet([&] {
    addRoute(1, 1, 0, 0, "PZ", 0, "A1", true);
    addRoute(1, 1, 0, 0, "PZ", 40, "A2");
    addObject(1, 1, 0, 0, "uzbr", 5, "U1");
    addRoute(2, 1, 0, 0, "PZ", 0, "B1", true);
  });
  onProfile(1, 1, 0, 0);
  ui.answerNext(DialogAnswer::Yes);
  dm.Profile.deleteRecord();

  EXPECT_EQ(ui.questions().size(), 1u);
  EXPECT_TRUE(changes.modified);
  EXPECT_EQ(state.BusyFlag, 0);
  ASSERT_EQ(profileCount(1), 1);
  dm.Profile.first();
  EXPECT_EQ(dm.Profile.field("N1").asInteger(), 1);
  EXPECT_EQ(dm.Profile.field("N2").asInteger(), 0);
  EXPECT_EQ(dm.Profile.field("N3").asInteger(), 0);
  // Project 1 has only the new starting route; project 2 keeps its own.
  EXPECT_EQ(column(database::files::Route, "N11"), (std::vector<std::string>{"S1", "B1"}));
  for (const db::Record& r : rows(database::files::Objects)) EXPECT_NE(r.at(0).asIntegerRaw(), 1);
  EXPECT_EQ(hints(), std::vector<std::string>{
                         "3 Usunięcie pierwszego profilu powoduje automatyczne wykonanie polecenia: Dodaj profil."});
  // No connection point: no second question, no cascade; the structure is
  // analysed and both views redrawn.
  EXPECT_EQ(computationRecorder.calls,
            (std::vector<std::string>{"FindRouteConnections A2", "AnalyseNetworkStructure"}));
  const auto& v = neighbours.calls;
  EXPECT_NE(std::find(v.begin(), v.end(), "RegenerateProfileView(0,1,1)"), v.end());
  EXPECT_NE(std::find(v.begin(), v.end(), "RegeneratePlanView(none,0)"), v.end());
}

// A deleted branch frees the inflow slot it held on its receiving point;
// the others stay.
TEST_F(ProfileTableEventsTest, DeletedBranchFreesItsInflowSlot) {
  profile(1, 1, 0, 0);
  profile(1, 1, 1, 0, {{"N6", integer(0)}, {"N7", integer(0)}, {"N11", txt("S2")}, {"N31", txt("drugi")}});
  quiet([&] {
    addRoute(1, 1, 0, 0, "PZ", 0, "S1", true);
    addRoute(1, 1, 1, 0, "PZ", 0, "S2", true);
    addRoute(1, 1, 1, 0, "PZ", 30, "B2");
  });
  onProfile(1, 1, 1, 0);
  const std::int64_t nrAfter = [&] {
    db::Dataset ds(*session, dm.workingFolder().string(), std::string(database::files::Profiles));
    ds.open();
    ds.first();
    return ds.field("N10").asInteger();
  }();
  ui.answerNext(DialogAnswer::Yes);
  dm.Profile.deleteRecord();
  EXPECT_EQ(computationRecorder.calls,
            (std::vector<std::string>{"FindRouteConnections B2", "UpdateInflowAtReceivingPoint 1.0.0 drugi S2",
                                      "AnalyseNetworkStructure", "SelectProfileByNumber " + std::to_string(nrAfter)}));
  EXPECT_EQ(column(database::files::Route, "N11"), std::vector<std::string>{"S1"});
  EXPECT_EQ(profileCount(1), 1);
  EXPECT_TRUE(hints().empty());
}

// A route with a connection point asks whether the joined profiles go too:
// "Anuluj" refuses, "Nie" deletes only the profile, "Tak" runs the cascade
// at every connection point.
TEST_F(ProfileTableEventsTest, ConnectionPointsAskForTheCascade) {
  for (DialogAnswer answer : {DialogAnswer::Cancel, DialogAnswer::No, DialogAnswer::Yes}) {
    SCOPED_TRACE(static_cast<int>(answer));
    quiet([&] {
      for (std::string_view t : {database::files::Profiles, database::files::Route}) {
        db::Dataset ds(*session, dm.workingFolder().string(), std::string(t));
        ds.emptyTable();
      }
      dm.Profile.refresh();
    });
    profile(1, 1, 0, 0);
    profile(1, 2, 0, 0);
    quiet([&] {
      addRoute(1, 1, 0, 0, "PZ", 0, "S1", true);
      addRoute(1, 1, 0, 0, "PW", 20, "S2");
      addRoute(1, 1, 0, 0, "PZ", 40, "S3");
      addRoute(1, 1, 0, 0, "PW", 60, "S4");
    });
    onProfile(1, 1, 0, 0);
    computationRecorder.calls.clear();
    computationRecorder.connections = true;
    ui.clear();
    ui.answerNext(DialogAnswer::Yes);
    ui.answerNext(answer);
    if (answer == DialogAnswer::Cancel) {
      EXPECT_THROW(dm.Profile.deleteRecord(), db::SilentAbort);
      EXPECT_EQ(profileCount(1), 2);
      EXPECT_EQ(rows(database::files::Route).size(), 4u);
    } else {
      dm.Profile.deleteRecord();
      EXPECT_EQ(profileCount(1), 1);
      EXPECT_TRUE(rows(database::files::Route).empty());
    }
    ASSERT_EQ(ui.questions().size(), 2u);
    EXPECT_EQ(ui.questions()[1].caption, "Potwierdzenie usunięcia przyłączy!");
    EXPECT_EQ(ui.questions()[1].line1, "Czy mają być usunięte wszystkie przyłącza do profilu: 1");
    EXPECT_EQ(ui.questions()[1].line2, "Nie jest możliwe odzyskanie skasowanych profili.");
    const auto& c = computationRecorder.calls;
    const bool cascade = std::find(c.begin(), c.end(), "DeleteConnectedProfiles 1 S2") != c.end() &&
                         std::find(c.begin(), c.end(), "DeleteConnectedProfiles 1 S4") != c.end();
    EXPECT_EQ(cascade, answer == DialogAnswer::Yes);
    EXPECT_EQ(state.BusyFlag, 0);
  }
}

// The trench wall angle and its tangent follow each other; the tangent of
// 90 degrees is 0 on a profile and empty on the project.
TEST_F(ProfileTableEventsTest, WallAngleAndTangent) {
  profile(1, 1, 0, 0);
  onProfile(1, 1, 0, 0);
  struct Case {
    bool project;
    const char* field;
    db::Value typed;
    db::Value k3, k4;  // empty Value: the field stays empty
  };
  const double tan30 = 0.57735026918962573;
  const std::vector<Case> cases = {
      {false, "N25", num(0), num(90), num(0)},
      {false, "N25", num(120), num(90), num(0)},
      {false, "N25", num(30), num(30), num(tan30)},
      {false, "N25", db::Value(), db::Value(), db::Value()},
      {false, "N26", num(1), num(45), num(1)},
      {false, "N26", num(-2), num(90), num(0)},
      {false, "N26", db::Value(), db::Value(), db::Value()},
      {true, "N25", num(0), num(90), db::Value()},
      {true, "N25", db::Value(), num(90), db::Value()},
      {true, "N25", num(30), num(30), num(tan30)},
      {true, "N26", num(1), num(45), num(1)},
      {true, "N26", num(-2), num(90), db::Value()},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.project ? "project " : "profile ") + c.field);
    if (c.project) typeProject(c.field, c.typed);
    else typeProfile(c.field, c.typed);
    db::Dataset& t = c.project ? dm.Projekty : dm.Profile;
    EXPECT_FALSE(t.isEditing());
    for (auto [f, want] : {std::pair{"N25", c.k3}, std::pair{"N26", c.k4}}) {
      SCOPED_TRACE(f);
      if (want.isEmpty()) {
        EXPECT_TRUE(t.field(f).isNull());
      } else {
        ASSERT_FALSE(t.field(f).isNull());
        EXPECT_NEAR(t.field(f).asFloat(), want.asNumberRaw(), 1e-9);
      }
    }
  }
  EXPECT_EQ(state.BusyFlag, 0);
}

// "RTp-0.25" answered "Tak": every entered designed level of the project
// comes down by 0.25 m, levels never entered stay empty, existing levels
// and other projects are untouched.
TEST_F(ProfileTableEventsTest, TerrainShiftLowersEnteredDesignedLevels) {
  profile(1, 1, 0, 0);
  profile(1, 2, 0, 0);
  profile(2, 1, 0, 0);
  auto level = [&](int p, int c, double mb, const char* name, std::optional<double> ortp, double orti) {
    addRoute(p, c, 0, 0, "PZ", mb, name, mb == 0);
    db::Dataset route(*session, dm.workingFolder().string(), std::string(database::files::Route));
    route.open();
    ASSERT_TRUE(route.locate("N11", {txt(name)}));
    route.edit();
    if (ortp) route.field("N53").setAsFloat(*ortp);
    route.field("N52").setAsFloat(orti);
    route.post();
  };
  quiet([&] {
    level(1, 1, 0, "A1", 100.0, 99.0);
    level(1, 1, 10, "A2", std::nullopt, 98.0);
    level(1, 2, 0, "B1", 101.5, 97.0);
    level(2, 1, 0, "C1", 50.0, 49.0);
  });
  onProfile(1, 1, 0, 0);
  for (DialogAnswer answer : {DialogAnswer::No, DialogAnswer::Yes}) {
    SCOPED_TRACE(static_cast<int>(answer));
    ui.clear();
    host.calls.clear();
    ui.answerNext(answer);
    typeProject("N33", txt(answer == DialogAnswer::Yes ? "RTp-0.25" : "RTp-0,25 "));
    ASSERT_EQ(ui.questions().size(), 1u);
    EXPECT_EQ(ui.questions()[0].caption, "Edycja");
    EXPECT_EQ(ui.questions()[0].line1, "Zmiana terenu projektowanego");
    EXPECT_EQ(ui.questions()[0].line2,
              std::string("Obniżenie rzędnych o ") + (answer == DialogAnswer::Yes ? "0.25" : "0,25 "));
  }
  struct Want {
    const char* name;
    std::optional<double> ortp, rtp;
    double orti;
  };
  const std::vector<Want> want = {{"A1", 99.75, 99.75, 99.0},
                                  {"A2", std::nullopt, std::nullopt, 98.0},
                                  {"B1", 101.25, 101.25, 97.0},
                                  {"C1", 50.0, std::nullopt, 49.0}};
  const std::vector<db::Record> route = rows(database::files::Route);
  ASSERT_EQ(route.size(), want.size());
  db::Dataset probe(*session, dm.workingFolder().string(), std::string(database::files::Route));
  probe.open();
  for (const Want& w : want) {
    SCOPED_TRACE(w.name);
    ASSERT_TRUE(probe.locate("N11", {txt(w.name)}));
    EXPECT_EQ(probe.field("N53").isNull(), !w.ortp);
    if (w.ortp) {
      EXPECT_DOUBLE_EQ(probe.field("N53").asFloat(), *w.ortp);
    }
    EXPECT_EQ(probe.field("N18").isNull(), !w.rtp);
    if (w.rtp) {
      EXPECT_DOUBLE_EQ(probe.field("N18").asFloat(), *w.rtp);
    }
    EXPECT_DOUBLE_EQ(probe.field("N52").asFloat(), w.orti);
  }
  EXPECT_EQ(dm.Projekty.field("N33").asString(), "RTp-0.25");
  EXPECT_EQ(computationRecorder.calls,
            (std::vector<std::string>{"InterpolateRouteTerrain 1", "InterpolateRouteTerrain 2"}));
  EXPECT_EQ(host.calls, std::vector<std::string>{"RecomputeAfterSettingChange"});
}

// RC1 of a branch stays with the branch; on the main collector the limits
// typed among RC1-RC4 become the project's, and one left empty keeps the
// project's value.
TEST_F(ProfileTableEventsTest, MainCollectorParametersBecomeTheProjects) {
  profile(1, 1, 0, 0, {{"N28", txt("b")}, {"N30", txt("d")}});
  profile(1, 1, 1, 0, {{"N28", txt("x")}, {"N29", txt("y")}});
  quiet([&] {
    dm.Projekty.findKey({integer(1)});
    dm.Projekty.edit();
    for (const char* f : {"N27", "N28", "N29", "N30"}) dm.Projekty.field(f).setAsString("old");
    dm.Projekty.post();
  });
  auto projectRC = [&] {
    dp.ProjektyPom.refresh();
    dm.Projekty.refresh();
    std::vector<std::string> out;
    for (const char* f : {"N27", "N28", "N29", "N30"}) out.push_back(dm.Projekty.field(f).asString());
    return out;
  };
  onProfile(1, 1, 1, 0);
  typeProfile("N27", txt("0.4"));
  EXPECT_EQ(dm.Profile.field("N27").asString(), "0.4");
  EXPECT_EQ(projectRC(), (std::vector<std::string>{"old", "old", "old", "old"}));

  onProfile(1, 1, 0, 0);
  neighbours.calls.clear();
  typeProfile("N27", txt("0.3"));
  EXPECT_EQ(projectRC(), (std::vector<std::string>{"0.3", "b", "old", "d"}));
  const auto& v = neighbours.calls;
  EXPECT_NE(std::find(v.begin(), v.end(), "RecomputeProfileAfterParamChange()"), v.end());
  EXPECT_EQ(state.BusyFlag, 0);
}

// A project change of the user's table follows in the work cursors and
// starts the main window's project change.
TEST_F(ProfileTableEventsTest, ProjectMoveAppliesTheProjectChange) {
  profile(1, 1, 0, 0);
  profile(2, 1, 0, 0);
  onProfile(1, 1, 0, 0);
  host.calls.clear();
  dm.Projekty.findKey({integer(2)});
  EXPECT_EQ(dp.ProjektyPom.field("N0").asInteger(), 2);
  EXPECT_FALSE(host.calls.empty());
  for (const std::string& c : host.calls) EXPECT_EQ(c, "ApplyProjectChange");
  host.calls.clear();
  quiet([&] { dm.Projekty.findKey({integer(1)}); });
  EXPECT_TRUE(host.calls.empty());
  EXPECT_EQ(dp.ProjektyPom.field("N0").asInteger(), 2);
}

// The title block named in the project's Pkt must exist in the blocks
// folder: a name that finds no drawing is reported and taken back, a found
// one is stored and named in a hint.
TEST_F(ProfileTableEventsTest, TitleBlockMustExist) {
  const fs::path blocks = data / "BLOKI";
  fs::create_directories(blocks);
  std::ofstream(blocks / "tab1.DWG") << "x";
  std::ofstream(data / "TAB1.dwg") << "x";  // outside the folder: not taken
  host.symbolFolder = blocks.string();
  quiet([&] { dm.Projekty.edit(); dm.Projekty.field("N11").setAsString("STARA"); dm.Projekty.post(); });
  struct Case {
    const char* typed;
    bool found;
  };
  for (Case c : {Case{"TAB2", false}, Case{"../TAB1", false}, Case{"TAB1", true}, Case{"", true}}) {
    SCOPED_TRACE(c.typed);
    ui.clear();
    host.calls.clear();
    const std::string before = dm.Projekty.field("N11").asString();
    typeProject("N11", txt(c.typed));
    EXPECT_FALSE(dm.Projekty.isEditing());
    dp.ProjektyPom.refresh();
    if (!c.found) {
      ASSERT_EQ(ui.dialogs().size(), 1u);
      EXPECT_EQ(ui.dialogs()[0].caption, "Nieodpowiednia wartość!");
      EXPECT_EQ(ui.dialogs()[0].line1, std::string("Nie znaleziono pliku tabelki: ") + c.typed + ".dwg");
      EXPECT_EQ(ui.dialogs()[0].line2, "Aktualny katalog bloków: " + blocks.string());
      EXPECT_TRUE(ui.dialogs()[0].logged);
      EXPECT_EQ(dm.Projekty.field("N11").asString(), before);
      EXPECT_TRUE(hints().empty());
    } else {
      EXPECT_TRUE(ui.dialogs().empty());
      EXPECT_EQ(dm.Projekty.field("N11").asString(), c.typed);
      if (*c.typed) {
        EXPECT_EQ(hints(), std::vector<std::string>{"3 Odnaleziono plik tabelki:  " + (blocks / "TAB1.dwg").string()});
        EXPECT_EQ(host.calls, std::vector<std::string>{"Pause 2000"});
      } else {
        EXPECT_TRUE(hints().empty());
      }
    }
    EXPECT_EQ(neighbours.calls.back(), "RegenerateProfileView(0,0,0)");
    EXPECT_EQ(state.BusyFlag, 0);
  }
}

// What a change of each field starts besides storing it.
TEST_F(ProfileTableEventsTest, FieldChangesRunTheirSteps) {
  profile(1, 1, 0, 0, {{"N4", integer(1)}});
  profile(1, 1, 1, 0, {{"N4", integer(2)}});
  profile(1, 2, 0, 0, {{"N4", integer(3)}});
  quiet([&] {
    addRoute(1, 1, 0, 0, "PZ", 0, "S1", true);
    addRoute(1, 1, 1, 0, "PZ", 0, "B1", true);
  });
  struct Key {
    int project, kolektor, profil, trasa;
  };
  struct Case {
    bool project;
    Key on;
    const char* field;
    db::Value typed;
    std::vector<std::string> host, computation, views;
  };
  using V = std::vector<std::string>;
  const std::vector<Case> cases = {
      // Project: reference levels of every profile; plan of the project.
      {true, {1, 1, 0, 0}, "N16", num(200), {}, V{"ComputeReferenceLevel 1", "ComputeReferenceLevel 1.1",
                                                  "ComputeReferenceLevel 2"}, V{"RegenerateProfileView(0,1,1)"}},
      {true, {1, 1, 0, 0}, "N9", txt("Osiedle"), {}, {}, V{"RegeneratePlanView(1,1)"}},
      {true, {1, 1, 0, 0}, "N23", num(1.5), V{"RecomputeAfterSettingChange"}, {}, V{"RegenerateProfileView(0,0,0)"}},
      {true, {1, 1, 0, 0}, "N34", txt("0.3"), V{"Pause 1500", "SetCatalogueCardsPending", "RecomputeAfterSettingChange"},
       {}, V{"RegenerateProfileView(0,0,0)"}},
      {true, {1, 1, 0, 0}, "N33", txt("beton"), {}, {}, V{"RegenerateProfileView(0,0,0)"}},
      // Profile: the main collector's RTi reaches every profile from it on,
      // a branch's only itself.
      {false, {1, 1, 0, 0}, "N17", num(101), {}, V{"ComputeReferenceLevel 1", "ComputeReferenceLevel 1.1",
                                                   "ComputeReferenceLevel 2"}, V{"RegenerateProfileView(0,0,1)"}},
      {false, {1, 1, 1, 0}, "N17", num(101), {}, V{"ComputeReferenceLevel 1.1"}, V{"RegenerateProfileView(0,0,1)"}},
      {false, {1, 1, 0, 0}, "N37", txt("-"), {}, V{"UpdateConnectionInflow 1"}, V{"RegenerateProfileView(0,0,0)"}},
      {false, {1, 1, 0, 0}, "N40", txt("opis"), V{"RecomputeAfterSettingChange"}, {}, V{"RegenerateProfileView(0,0,0)"}},
      {false, {1, 1, 0, 0}, "N34", txt("0.4"), V{"ReapplyCatalogCards"}, {}, V{"RegenerateProfileView(0,0,0)"}},
      {false, {1, 1, 0, 0}, "N35", txt("0.5"), {}, {}, V{"RegeneratePlanView(1,0)"}},
      {false, {1, 1, 0, 0}, "N22", num(95), {}, {}, V{"RegenerateProfileView(0,0,0)", "RegeneratePlanView(1,0)"}},
      {false, {1, 1, 0, 0}, "N32", txt("auto"), V{"ShowProfileConnection"}, {}, V{"RegenerateProfileView(0,0,0)"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.project ? "project " : "profile ") + c.field);
    onProfile(c.on.project, c.on.kolektor, c.on.profil, c.on.trasa);
    host.calls.clear();
    computationRecorder.calls.clear();
    neighbours.calls.clear();
    if (c.project) typeProject(c.field, c.typed);
    else typeProfile(c.field, c.typed);
    EXPECT_EQ(host.calls, c.host);
    EXPECT_EQ(computationRecorder.calls, c.computation);
    V views;
    for (const std::string& call : neighbours.calls)
      if (call.rfind("Regenerate", 0) == 0) views.push_back(call);
    EXPECT_EQ(views, c.views);
    EXPECT_EQ(state.BusyFlag, 0);
  }
  // "AUTO" in any case leaves the type empty; the profile's RN4 went to the
  // project as the main collector's.
  onProfile(1, 1, 0, 0);
  EXPECT_TRUE(dm.Profile.field("N32").isNull());
  EXPECT_DOUBLE_EQ(dm.Projekty.field("N22").asFloat(), 95);
}

// The profile's own value, or the project's where the profile has none:
// the text and number readers test emptiness, the formatted one > 0.
TEST_F(ProfileTableEventsTest, ProfileValuesWithProjectDefaults) {
  database::ScopedDecimalSeparator comma(',');
  quiet([&] {
    dm.Projekty.edit();
    dm.Projekty.field("N19").setAsFloat(1.5);   // RN1
    dm.Projekty.field("N20").setAsFloat(2.25);  // RN2
    dm.Projekty.field("N27").setAsString("0.5");
    dm.Projekty.post();
  });
  profile(1, 4, 2, 0, {{"N19", num(0)}, {"N6", integer(2)}, {"N7", integer(0)}, {"N33", txt("ściek")}});
  profile(1, 5, 0, 0, {{"N20", num(3)}, {"N27", txt("0.8")}, {"N6", integer(3)}, {"N7", integer(7)}});
  onProfile(1, 4, 2, 0);
  EXPECT_DOUBLE_EQ(events.ProfileFloatOrDefault(19, 19), 0);  // a stored 0 counts
  EXPECT_DOUBLE_EQ(events.ProfileFloatOrDefault(20, 20), 2.25);
  EXPECT_EQ(events.ProfileFloatTextOrDefault(19, 19, 2), "1,50");  // 0 is not > 0
  EXPECT_EQ(events.ProfileTextOrDefault(27, 27), "0.5");
  EXPECT_EQ(events.CurrentProfileKindLetter(), "Ś");
  EXPECT_EQ(events.CurrentProfileTypeLetter(), "P");
  EXPECT_EQ(events.StructuralProfileLabel(), "4.2");
  onProfile(1, 5, 0, 0);
  EXPECT_EQ(events.ProfileFloatTextOrDefault(20, 20, 1), "3,0");
  EXPECT_EQ(events.ProfileTextOrDefault(27, 27), "0.8");
  EXPECT_EQ(events.CurrentProfileKindLetter(), "P");
  EXPECT_EQ(events.StructuralProfileLabel(), "5.3.7");
  drawingConfig.optionFlags[14] = 0x1;
  EXPECT_EQ(events.CurrentProfileTypeLetter(), "K");
}

// The locator reports a profile it cannot find and stops the operation.
TEST_F(ProfileTableEventsTest, LocateProfileReportsAMissingProfile) {
  profile(1, 1, 0, 0);
  onProfile(1, 1, 0, 0);
  ui.ShowWaitNotice("Projekt 1", "x", "");
  EXPECT_THROW(events.LocateProfile(7, 3, 0), db::SilentAbort);
  ASSERT_EQ(ui.dialogs().size(), 1u);
  EXPECT_EQ(ui.dialogs()[0].caption, "Błąd wewnętrzny !");
  EXPECT_EQ(ui.dialogs()[0].line1, "Nieudana próba ustawienia profilu.");
  EXPECT_EQ(ui.dialogs()[0].line2, "Profil nr: 3 (1)");
  EXPECT_TRUE(ui.dialogs()[0].logged);
  EXPECT_FALSE(ui.waitNotice().has_value());
  EXPECT_EQ(state.BusyFlag, 0);
  EXPECT_EQ(dm.Profile.field("N1").asInteger(), 1);
}

}  // namespace
}  // namespace file_topic
