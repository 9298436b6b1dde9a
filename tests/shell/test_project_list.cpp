// The desktop's project list in the running program's logic: "Dodaj",
// "Usuń" and "Kopiuj" with the renumbering after them, and the guards that
// offer the first project and the first profile.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "database/profile_table_events.h"
#include "database/tables_files.h"
#include "main_form_fixture.h"
#include "platform/db/silent_abort.h"
#include "shell/main_form_project_list.h"
#include "support/neighbour_services_recorder.h"
#include "support/project_file_recorders.h"

namespace main_form_test {
namespace {

using database::DialogAnswer;
using Strings = std::vector<std::string>;
namespace files = database::files;

class ProjectList : public DataFolder {
 protected:
  // A start with the project-file layer bound in: a new topic of project 1
  // with profile 1 and its starting route "S1".
  void start(bool newTopic = true) {
    // Each start over a data folder of its own.
    deletedProfiles_.clear();
    if (run_) {
      events_.reset();
      sets_.reset();
      run_.reset();
      DataFolder::TearDown();
      DataFolder::SetUp();
    }
    run_ = std::make_unique<ProgramRun>(data_);
    if (newTopic) {
      run_->app.fileActions = shell::ProjectFileActions{};
      run_->form->BindProjectFileCommands(save_, open_);
    }
    run_->form->FormShow();
    run_->settings().setInteger(database::cfg::KeepPreviousVersion, 0);
    run_->settings().post();
    run_->clock.Advance(100);
    list_ = run_->form->ProjectList();
    ASSERT_NE(list_, nullptr);
    watchProfileDeletes();
  }

  // Every profile the list deletes goes through the user's profile table:
  // its delete handling runs for each one. Where the running program does
  // not bind the main module's table events yet, the test binds them, so
  // that each profile's route and objects go with it as they will there.
  void watchProfileDeletes() {
    shell::Application& app = run_->app;
    const bool bound = static_cast<bool>(app.dm->Profile.beforeDelete);
    std::function<void(db::Dataset&)> inner = app.dm->Profile.beforeDelete;
    app.dm->Profile.beforeDelete = [this, inner](db::Dataset& profile) {
      deletedProfiles_.push_back(std::to_string(profile.field("N0").asInteger()) + ":" +
                                 database::ProfileLabelOf(profile));
      if (inner) inner(profile);
    };
    if (bound) return;
    sets_ = std::make_unique<database::ConfigSetContext>(database::ConfigSetContext{
        *app.dm, *app.dp, *app.dmt, app.state, app.drawingConfig, ui(), *run_->form, noComputation_});
    events_ = std::make_unique<database::ProfileTableEvents>(database::ProfileTableEventsContext{
        *app.dm, *app.dp, app.state, ui(), ui(), ui(), neighbours_, neighbours_, neighbours_, app.topicChanges,
        tableHost_, tableComputation_, *sets_, app.drawingConfig});
  }
  // The events from here on: the tests' own set-up goes before.
  void bindTableEvents() {
    if (events_) events_->bind();
  }

  void TearDown() override {
    events_.reset();
    sets_.reset();
    run_.reset();
    DataFolder::TearDown();
  }

  shell::Application& app() { return run_->app; }
  support::MessageRecorder& ui() { return run_->ui; }

  // Every row of a working table as "field/field/..." of the given fields.
  Strings rows(std::string_view table, const std::vector<const char*>& fields) {
    db::Dataset walk(app().dm->session(), app().dm->workingFolder().string(), std::string(table));
    walk.open();
    Strings out;
    for (walk.first(); !walk.eof(); walk.next()) {
      std::string line;
      for (const char* f : fields) line += (line.empty() ? "" : "/") + walk.field(f).asString();
      out.push_back(line);
    }
    return out;
  }
  std::map<std::string, int> drawingRowsPerProject() {
    std::map<std::string, int> count;
    for (const std::string& n : rows(files::DrawingConfig, {"N0"})) ++count[n];
    return count;
  }
  // The description rows the tests marked ("#" in front of N40).
  Strings markedDescriptions() {
    Strings out;
    for (const std::string& r : rows(files::DescriptionConfig, {"N0", "N40"}))
      if (r.find("/#") != std::string::npos) out.push_back(r);
    return out;
  }
  // Everything the list may change, to compare before and after.
  Strings topic() {
    Strings all;
    struct Table {
      std::string_view name;
      std::vector<const char*> fields;
    };
    const Table tables[] = {{files::Projects, {"N0", "N9"}},
                            {files::Profiles, {"N0", "N1", "N2", "N3"}},
                            {files::Route, {"N0", "N1", "N11"}},
                            {files::Objects, {"N0", "N1", "N9"}},
                            {files::DrawingConfig, {"N0", "N1"}},
                            {files::DescriptionConfig, {"N0", "N40"}}};
    for (const auto& [table, fields] : tables)
      for (const std::string& r : rows(table, fields)) all.push_back(std::string(table) + " " + r);
    return all;
  }

  void goToProject(int n) {
    ASSERT_TRUE(app().dm->Projekty.findKey({db::Value::integer(n)}));
    run_->form->ProjectChanged();
  }
  // The current project's identifier, its first route node's name ("S" and
  // the identifier, as far as the name's 8 characters go) and a marked
  // description row.
  void mark(int n, const std::string& id) {
    goToProject(n);
    database::BusyScope busy(app().state);
    db::Dataset& p = app().dm->Projekty;
    p.edit();
    p.field("N9").setAsString(id);
    p.post();
    db::Dataset& t = app().dm->Trasa;
    t.first();
    t.edit();
    t.field("N11").setAsString("S" + id);
    t.post();
    db::Dataset& d = app().dp->CfgTxtPom;
    app().dp->LocateWorkProject(n);
    d.append();
    d.field("N0").setAsInteger(n);
    d.field("N40").setAsString("#" + id);
    d.post();
  }
  // A further profile of project n, collector c, with one node and one
  // object.
  void addProfile(int n, int c, const std::string& node) {
    run_->addProfile(n, c);
    // Written as the program writes them, not typed: no route update.
    database::BusyScope quiet(app().state);
    db::Dataset& t = app().dm->Trasa;
    t.append();
    for (auto [f, v] : {std::pair{"N0", n}, std::pair{"N1", c}, std::pair{"N2", 0}, std::pair{"N3", 0},
                        std::pair{"N6", 0}, std::pair{"N7", 0}})
      t.field(f).setAsInteger(v);
    t.field("N9").setAsString("PZ");
    t.field("N11").setAsString(node);
    t.post();
    db::Dataset& o = app().dm->Obiekty;
    o.append();
    for (auto [f, v] : {std::pair{"N0", n}, std::pair{"N1", c}, std::pair{"N2", 0}, std::pair{"N3", 0},
                        std::pair{"N6", 0}, std::pair{"N7", 0}})
      o.field(f).setAsInteger(v);
    o.field("N9").setAsString("uzbr");
    o.post();
  }
  // A second node on the current profile's route.
  void addNode(const std::string& name, int key) {
    database::BusyScope quiet(app().state);
    db::Dataset& t = app().dm->Trasa;
    t.append();
    for (const char* f : {"N0", "N1", "N2", "N3"}) t.field(f).setValue(app().dm->Profile.field(f).value());
    t.field("N6").setAsInteger(key);
    t.field("N7").setAsInteger(0);
    t.field("N8").setAsFloat(key / 100.0);
    t.field("N9").setAsString("PZ");
    t.field("N11").setAsString(name);
    t.post();
  }

  // Projects 1 "A", 2 "B" and 3 "C"; project 2 with a second profile, 3
  // with a second profile (both with an object).
  void threeProjects() {
    list_->SBDodajClick();
    list_->SBDodajClick();
    mark(1, "A");
    mark(2, "B");
    mark(3, "C");
    addProfile(2, 2, "B2");
    addProfile(3, 2, "C2");
    ui().clear();
  }

  std::string current(db::Dataset& table) { return std::to_string(table.field("N0").asInteger()); }

  // What the table events ask of the window and the computation is taken
  // and not done: the list's own steps are under test.
  struct TableHost : database::ProjectTableHost {
    void ApplyProjectChange() override {}
    void RecomputeAfterSettingChange() override {}
    void ReapplyCatalogCards() override {}
    void SetCatalogueCardsPending() override {}
    void ApplyRouteModel() override {}
    void ShowProfileConnection() override {}
    std::string SymbolFolder() override { return ""; }
    void PauseAfterHint(int) override {}
  };
  struct TableComputation : database::ProfileTableComputation {
    void ComputeReferenceLevel() override {}
    void InterpolateRouteTerrain(int) override {}
    void AnalyseNetworkStructure() override {}
    void UpdateConnectionInflow() override {}
    bool FindRouteConnections() override { return false; }
    void DeleteConnectedProfiles() override {}
    void SelectProfileByNumber(std::int32_t) override {}
    void UpdateInflowAtReceivingPoint(std::int32_t, std::int32_t, std::int32_t, const std::string&,
                                      const std::string&) override {}
  };

  support::SaveDialogScript save_;
  support::OpenDialogScript open_;
  TableHost tableHost_;
  TableComputation tableComputation_;
  inert::Computation noComputation_;
  support::NeighbourServicesRecorder neighbours_;
  std::unique_ptr<ProgramRun> run_;
  shell::MainFormProjectList* list_ = nullptr;
  Strings deletedProfiles_;
  std::unique_ptr<database::ConfigSetContext> sets_;
  std::unique_ptr<database::ProfileTableEvents> events_;
};

TEST_F(ProjectList, AddAppendsTheNextProjectWithItsConfigurationAndFirstProfile) {
  start();
  // A gap: the new project is appended after 3 and the renumbering closes
  // the gap.
  {
    database::BusyScope busy(app().state);
    run_->addProject(3, "X");
    run_->addProfile(3, 1);
  }
  goToProject(1);
  run_->form->CloseDesktop();
  ui().clear();

  list_->SBDodajClick();

  const Strings projects = rows(files::Projects, {"N0", "N9"});
  ASSERT_EQ(projects.size(), 3u);
  EXPECT_EQ(projects[1], "2/X");
  EXPECT_EQ(rows(files::Profiles, {"N0", "N1", "N2", "N3"}), (Strings{"1/1/0/0", "2/1/0/0", "3/1/0/0"}));
  // The new project: its first profile's starting route and 29 drawing rows.
  EXPECT_EQ(rows(files::Route, {"N0", "N1", "N9", "N11"}), (Strings{"1/1/PZ/S1", "3/1/PZ/S1"}));
  EXPECT_EQ(drawingRowsPerProject(), (std::map<std::string, int>{{"1", 29}, {"3", 29}}));
  // It is the current project, for the user and the work cursors alike.
  EXPECT_EQ(current(app().dm->Projekty), "3");
  EXPECT_EQ(current(app().dp->ProjektyPom), "3");
  EXPECT_EQ(app().topicFile.currentProjectNumber, 3);
  EXPECT_EQ(app().dm->Profile.field("N0").asInteger(), 3);
  // The renumbering told what it moved; the desktop opened.
  Strings renumbered;
  for (const auto& c : ui().callsOf(support::CallKind::ShowWaitNotice))
    if (c.caption == "Zmiana numeru projektu") renumbered.push_back(c.line1);
  EXPECT_EQ(renumbered, (Strings{"Projekt 3", "Projekt 4"}));
  EXPECT_TRUE(run_->view.desktopOpen);
  EXPECT_EQ(app().form.DesktopOpen, 1);
  EXPECT_TRUE(ui().questions().empty());
  EXPECT_EQ(app().state.BusyFlag, 0);
  EXPECT_FALSE(ui().waitNotice().has_value());
}

TEST_F(ProjectList, DeletingTheMiddleProjectRenumbersTheLastWithEveryRow) {
  start();
  threeProjects();
  goToProject(2);
  bindTableEvents();
  ui().answerNext(DialogAnswer::Yes);

  list_->SBUsunClick();

  // One question: the route of the current profile has one node.
  ASSERT_EQ(ui().questions().size(), 1u);
  EXPECT_EQ(ui().questions()[0].caption, "Uwaga !");
  EXPECT_EQ(ui().questions()[0].line1, "");
  EXPECT_EQ(ui().questions()[0].line2, "Usunąć projekt nr: 2  B?");
  // Each profile through the user's table, from the first.
  EXPECT_EQ(deletedProfiles_, (Strings{"2:1", "2:2"}));

  EXPECT_EQ(rows(files::Projects, {"N0", "N9"}), (Strings{"1/A", "2/C"}));
  EXPECT_EQ(rows(files::Profiles, {"N0", "N1", "N2", "N3"}), (Strings{"1/1/0/0", "2/1/0/0", "2/2/0/0"}));
  EXPECT_EQ(rows(files::Route, {"N0", "N1", "N11"}), (Strings{"1/1/SA", "2/1/SC", "2/2/C2"}));
  EXPECT_EQ(rows(files::Objects, {"N0", "N1", "N9"}), (Strings{"2/2/uzbr"}));
  EXPECT_EQ(drawingRowsPerProject(), (std::map<std::string, int>{{"1", 29}, {"2", 29}}));
  EXPECT_EQ(markedDescriptions(), (Strings{"1/#A", "2/#C"}));

  // The notice named the project and each profile, and is gone.
  const auto notices = ui().callsOf(support::CallKind::ShowWaitNotice);
  ASSERT_GE(notices.size(), 3u);
  EXPECT_EQ(notices[0].caption, "Usuwanie danych");
  EXPECT_EQ(notices[0].line1, "Projekt 2");
  EXPECT_EQ(notices[1].line2, "Profil 1");
  EXPECT_EQ(notices[2].line2, "Profil 2");
  EXPECT_FALSE(ui().waitNotice().has_value());
  EXPECT_EQ(app().state.BusyFlag, 0);
  EXPECT_TRUE(app().topicChanges.TopicModified());
  // The user and the work cursors stand on one remaining project.
  const std::string now = current(app().dm->Projekty);
  EXPECT_TRUE(now == "1" || now == "2") << now;
  EXPECT_EQ(current(app().dp->ProjektyPom), now);
  EXPECT_EQ(std::to_string(app().topicFile.currentProjectNumber), now);
}

TEST_F(ProjectList, DeletingTheOnlyProjectMakesANewProjectOneAtOnce) {
  start();
  mark(1, "A");
  bindTableEvents();
  ui().clear();
  ui().answerNext(DialogAnswer::Yes);

  list_->SBUsunClick();

  ASSERT_EQ(ui().questions().size(), 1u);
  EXPECT_EQ(ui().questions()[0].line2, "Usunąć projekt nr: 1  A?");
  const Strings projects = rows(files::Projects, {"N0", "N9"});
  ASSERT_EQ(projects.size(), 1u);
  EXPECT_EQ(projects[0].substr(0, 2), "1/");
  EXPECT_NE(projects[0], "1/A");
  EXPECT_EQ(rows(files::Profiles, {"N0", "N1", "N2", "N3"}), (Strings{"1/1/0/0"}));
  EXPECT_EQ(rows(files::Route, {"N0", "N1", "N11"}), (Strings{"1/1/S1"}));
  EXPECT_EQ(drawingRowsPerProject(), (std::map<std::string, int>{{"1", 29}}));
  EXPECT_TRUE(markedDescriptions().empty());
  EXPECT_EQ(current(app().dm->Projekty), "1");
  EXPECT_EQ(app().dm->Profile.recordCount(), 1);
  EXPECT_EQ(app().state.BusyFlag, 0);
}

TEST_F(ProjectList, TheAnswersDecideWhetherTheProjectGoes) {
  struct Case {
    const char* name;
    bool twoNodes;
    std::vector<DialogAnswer> answers;
    std::size_t questions;
    bool deleted;
  };
  const Case cases[] = {
      {"one node, Nie", false, {DialogAnswer::No}, 1, false},
      {"two nodes, Nie at the first", true, {DialogAnswer::No}, 1, false},
      {"two nodes, Nie at the second", true, {DialogAnswer::Yes, DialogAnswer::No}, 2, false},
      {"two nodes, Tak twice", true, {DialogAnswer::Yes, DialogAnswer::Yes}, 2, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    start();
    list_->SBDodajClick();
    mark(1, "A");
    mark(2, "B");
    goToProject(1);
    if (c.twoNodes) addNode("S2", 4000);
    app().topicChanges.MarkTopicModified(false);
    const Strings before = topic();
    ui().clear();
    for (DialogAnswer a : c.answers) ui().answerNext(a);
    bindTableEvents();

    if (c.deleted) {
      list_->SBUsunClick();
      EXPECT_EQ(rows(files::Projects, {"N0", "N9"}), (Strings{"1/B"}));
      EXPECT_EQ(rows(files::Route, {"N0", "N1", "N11"}), (Strings{"1/1/SB"}));
    } else {
      EXPECT_THROW(list_->SBUsunClick(), db::SilentAbort);
      EXPECT_EQ(topic(), before);
      EXPECT_FALSE(app().topicChanges.TopicModified());
      EXPECT_TRUE(ui().callsOf(support::CallKind::ShowWaitNotice).empty());
    }
    const auto questions = ui().questions();
    ASSERT_EQ(questions.size(), c.questions);
    if (c.questions == 2) {
      EXPECT_EQ(questions[1].caption, "Potwierdzenie usunięcia projektu!");
      EXPECT_EQ(questions[1].line1, "Usunięte zostaną wszystkie profile projektu nr: 1  A");
      EXPECT_EQ(questions[1].line2, "Nie jest możliwe odzyskanie skasowanego projektu.");
    }
    EXPECT_EQ(app().state.BusyFlag, 0);
    EXPECT_EQ(ui().unusedAnswers(), 0u);
  }
}

TEST_F(ProjectList, CopyLeavesTheCopyAsTheLastProjectWithEveryRecord) {
  start();
  list_->SBDodajClick();
  mark(1, "A");
  mark(2, "Kolektor1");
  addProfile(2, 2, "K2");
  goToProject(2);
  bindTableEvents();
  ui().clear();

  list_->SBKopiujClick();

  // The copy: number 3, named after the first 8 characters and a counter.
  EXPECT_EQ(rows(files::Projects, {"N0", "N9"}), (Strings{"1/A", "2/Kolektor1", "3/Kolektor (1)"}));
  EXPECT_EQ(rows(files::Profiles, {"N0", "N1", "N2", "N3"}),
            (Strings{"1/1/0/0", "2/1/0/0", "2/2/0/0", "3/1/0/0", "3/2/0/0"}));
  EXPECT_EQ(rows(files::Route, {"N0", "N1", "N11"}),
            (Strings{"1/1/SA", "2/1/SKolekto", "2/2/K2", "3/1/SKolekto", "3/2/K2"}));
  EXPECT_EQ(rows(files::Objects, {"N0", "N1", "N9"}), (Strings{"2/2/uzbr", "3/2/uzbr"}));
  EXPECT_EQ(drawingRowsPerProject(), (std::map<std::string, int>{{"1", 29}, {"2", 29}, {"3", 29}}));
  EXPECT_EQ(markedDescriptions(), (Strings{"1/#A", "2/#Kolektor1", "3/#Kolektor1"}));
  // The copy is the current project and was recomputed there.
  EXPECT_EQ(current(app().dm->Projekty), "3");
  EXPECT_EQ(current(app().dp->ProjektyPom), "3");
  const auto notices = ui().callsOf(support::CallKind::ShowWaitNotice);
  EXPECT_TRUE(std::any_of(notices.begin(), notices.end(), [](const support::RecordedCall& c) {
    return c.caption == "Projekt 3" && c.line1.rfind("Przebieg profilu nr ", 0) == 0;
  }));
  EXPECT_TRUE(app().topicChanges.TopicModified());
  EXPECT_FALSE(run_->view.statusShown);
  EXPECT_EQ(app().state.BusyFlag, 0);
  EXPECT_FALSE(ui().waitNotice().has_value());
}

TEST_F(ProjectList, ATopicWithoutProjectsOffersTheFirstProject) {
  for (DialogAnswer answer : {DialogAnswer::No, DialogAnswer::Yes}) {
    SCOPED_TRACE(answer == DialogAnswer::Yes ? "Tak" : "Nie");
    start(false);
    ASSERT_EQ(app().dm->Projekty.recordCount(), 0);
    int presses = 0;
    list_->pressDesktopButton = [&presses] { ++presses; };
    ui().clear();
    ui().answerNext(answer);

    const bool granted = list_->RequireProfile();

    ASSERT_EQ(ui().questions().size(), 1u);
    EXPECT_EQ(ui().questions()[0].caption, "Brak projektu!");
    EXPECT_EQ(ui().questions()[0].line1, "Baza danych nie zawiera żadnego projektu");
    EXPECT_EQ(ui().questions()[0].line2, "Czy wprowadzić nowy projekt?");
    EXPECT_EQ(presses, 1);
    EXPECT_EQ(granted, answer == DialogAnswer::Yes);
    if (granted) {
      // The new project brings its first profile: no second question.
      EXPECT_EQ(rows(files::Projects, {"N0"}), (Strings{"1"}));
      EXPECT_EQ(rows(files::Profiles, {"N0", "N1", "N2", "N3"}), (Strings{"1/1/0/0"}));
      EXPECT_EQ(rows(files::Route, {"N0", "N1", "N11"}), (Strings{"1/1/S1"}));
    } else {
      EXPECT_TRUE(rows(files::Projects, {"N0"}).empty());
      EXPECT_FALSE(run_->view.statusShown);
    }
  }
}

TEST_F(ProjectList, DeleteInATopicWithoutProjectsOffersTheFirstProjectFirst) {
  // "Nie": nothing is made and nothing is asked further.
  start(false);
  ui().answerNext(DialogAnswer::No);
  list_->SBUsunClick();
  ASSERT_EQ(ui().questions().size(), 1u);
  EXPECT_EQ(ui().questions()[0].caption, "Brak projektu!");
  EXPECT_TRUE(rows(files::Projects, {"N0"}).empty());

  // "Tak": the project is made, then its deletion is asked for; "Nie"
  // keeps it.
  start(false);
  ui().answerNext(DialogAnswer::Yes);
  ui().answerNext(DialogAnswer::No);
  EXPECT_THROW(list_->SBUsunClick(), db::SilentAbort);
  const auto questions = ui().questions();
  ASSERT_EQ(questions.size(), 2u);
  EXPECT_EQ(questions[0].caption, "Brak projektu!");
  EXPECT_EQ(questions[1].line2, "Usunąć projekt nr: 1  ?");
  EXPECT_EQ(rows(files::Projects, {"N0"}), (Strings{"1"}));
  EXPECT_EQ(rows(files::Profiles, {"N0", "N1", "N2", "N3"}), (Strings{"1/1/0/0"}));
  EXPECT_EQ(app().state.BusyFlag, 0);
}

TEST_F(ProjectList, AProjectWithoutProfilesOffersTheFirstProfile) {
  for (DialogAnswer answer : {DialogAnswer::No, DialogAnswer::Yes}) {
    SCOPED_TRACE(answer == DialogAnswer::Yes ? "Tak" : "Nie");
    start(false);
    {
      database::BusyScope busy(app().state);
      run_->addProject(1, "A");
    }
    goToProject(1);
    ui().clear();
    ui().answerNext(answer);

    const bool granted = list_->RequireProfile();

    ASSERT_EQ(ui().questions().size(), 1u);
    EXPECT_EQ(ui().questions()[0].caption, "Brak profilu!");
    EXPECT_EQ(ui().questions()[0].line1, "Bieżący projekt nie zawiera żadnego profilu");
    EXPECT_EQ(ui().questions()[0].line2, "Czy wprowadzić nowy profil?");
    EXPECT_EQ(granted, answer == DialogAnswer::Yes);
    EXPECT_EQ(rows(files::Profiles, {"N0", "N1", "N2", "N3"}), granted ? Strings{"1/1/0/0"} : Strings{});
    EXPECT_EQ(rows(files::Route, {"N0", "N1", "N9", "N11"}), granted ? Strings{"1/1/PZ/S1"} : Strings{});
    // With a project and a profile both guards pass without a question.
    if (granted) {
      ui().clear();
      EXPECT_TRUE(list_->RequireProject());
      EXPECT_TRUE(list_->RequireProfile());
      EXPECT_TRUE(ui().questions().empty());
    }
  }
}

}  // namespace
}  // namespace main_form_test
