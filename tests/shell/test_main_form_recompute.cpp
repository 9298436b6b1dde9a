// The main window's recomputations in the running program's logic: the
// status text's click, the navigators and keys, and the recomputation of
// every profile after a file was opened.

#include <gtest/gtest.h>

#include <algorithm>
#include <deque>

#include "main_form_fixture.h"
#include "shell/main_form_recompute.h"
#include "support/project_file_recorders.h"

namespace main_form_test {
namespace {

using database::DialogAnswer;
using shell::NavigatorButton;
using Strings = std::vector<std::string>;

Strings profileRuns(const support::MessageRecorder& ui) {
  Strings out;
  for (const auto& c : ui.calls())
    if (c.kind == support::CallKind::ShowWaitNotice && c.line1.rfind("Przebieg profilu nr ", 0) == 0)
      out.push_back(c.caption + " / " + c.line1);
  return out;
}

class MainFormRecompute : public DataFolder {
 protected:
  // A start with the project-file layer bound in: the first one makes a new
  // topic of project 1 with profile 1.
  std::unique_ptr<ProgramRun> boundStart(const std::vector<std::string>& commandLine = {}) {
    auto run = std::make_unique<ProgramRun>(data_);
    run->app.fileActions = shell::ProjectFileActions{};
    run->form->BindProjectFileCommands(save_, open_);
    run->form->CommandLine = commandLine;
    run->form->FormShow();
    run->settings().setInteger(database::cfg::KeepPreviousVersion, 0);
    run->settings().post();
    run->clock.Advance(100);
    return run;
  }
  support::SaveDialogScript save_;
  support::OpenDialogScript open_;
};

TEST_F(MainFormRecompute, StatusClickRecomputesOnlyAPendingProfile) {
  auto run = boundStart();
  ASSERT_EQ(run->app.dm->Profile.recordCount(), 1);
  run->ui.clear();
  run->form->STxtObliczeniaClick();
  EXPECT_TRUE(profileRuns(run->ui).empty());

  run->app.computationStatus.MarkPending();
  EXPECT_EQ(run->view.computationStatus, "oczekiwane");
  run->form->STxtObliczeniaClick();
  EXPECT_EQ(profileRuns(run->ui), (Strings{"Projekt 1 / Przebieg profilu nr 1"}));
  EXPECT_EQ(run->view.computationStatus, "wykonane");
  EXPECT_EQ(run->app.state.BusyFlag, 0);
  EXPECT_FALSE(run->ui.waitNotice().has_value());
}

TEST_F(MainFormRecompute, KeysAndNavigatorsRecomputeAndFollowTheProfile) {
  auto run = boundStart();
  shell::Application& app = run->app;
  run->addProfile(1, 2);
  // Sequence numbers 1 and 2: the refresh follows a move only when the
  // number grows the way the key moves.
  int sequence = 0;
  for (app.dm->Profile.first(); !app.dm->Profile.eof(); app.dm->Profile.next()) {
    app.dm->Profile.edit();
    app.dm->Profile.field("N4").setAsInteger(++sequence);
    app.dm->Profile.post();
  }
  app.dm->Profile.first();
  run->ui.clear();

  run->app.computationStatus.MarkPending();
  run->form->ProfileKey(NavigatorButton::Last);  // F8: profile 1 left and recomputed
  EXPECT_EQ(app.dm->Profile.field("N1").asInteger(), 2);
  EXPECT_EQ(app.dp->ProfilePom.field("N1").asInteger(), 2);
  EXPECT_EQ(profileRuns(run->ui), (Strings{"Projekt 1 / Przebieg profilu nr 1"}));
  ASSERT_FALSE(run->view.connections.empty());
  EXPECT_EQ(run->view.connections.back().profileLabel, "2");

  // F7 on the last profile: nothing, not even the pending recomputation.
  run->app.computationStatus.MarkPending();
  const auto shown = run->view.connections.size();
  run->form->ProfileKey(NavigatorButton::Next);
  EXPECT_EQ(profileRuns(run->ui).size(), 1u);
  EXPECT_EQ(run->view.connections.size(), shown);
  EXPECT_EQ(run->view.computationStatus, "oczekiwane");

  // The navigator's button moves first; the profile reached is recomputed.
  run->form->DBNavigator2Click(NavigatorButton::First);
  EXPECT_EQ(profileRuns(run->ui).back(), "Projekt 1 / Przebieg profilu nr 1");
  EXPECT_EQ(run->view.computationStatus, "wykonane");
  EXPECT_EQ(run->view.connections.back().profileLabel, "1");
}

// Opening the desktop (unless busy) and closing the program run a pending
// computation of the current profile.
TEST_F(MainFormRecompute, DesktopAndCloseRunAPendingComputation) {
  auto run = boundStart();
  run->app.computationStatus.MarkPending();
  run->app.state.BusyFlag = 1;
  run->form->OpenDesktop();
  EXPECT_EQ(run->view.computationStatus, "oczekiwane");
  run->app.state.BusyFlag = 0;
  run->form->OpenDesktop();
  EXPECT_EQ(run->view.computationStatus, "wykonane");

  run->app.computationStatus.MarkPending();
  run->ui.clear();
  run->ui.answerAllWith(DialogAnswer::No);
  ASSERT_TRUE(run->form->FormClose());
  EXPECT_EQ(profileRuns(run->ui), (Strings{"Projekt 1 / Przebieg profilu nr 1"}));
  EXPECT_EQ(run->view.computationStatus, "wykonane");
}

TEST_F(MainFormRecompute, ProjectKeysChangeTheProject) {
  auto run = boundStart();
  shell::Application& app = run->app;
  run->addProject(2, "B");
  run->addProfile(2, 3);
  app.dm->Projekty.first();
  run->form->ProjectChanged();

  run->form->ProjectKey(NavigatorButton::Next);
  EXPECT_EQ(app.dm->Projekty.field("N0").asInteger(), 2);
  EXPECT_EQ(app.topicFile.currentProjectNumber, 2);
  EXPECT_EQ(app.dp->ProjektyPom.field("N0").asInteger(), 2);
  EXPECT_EQ(app.dp->ProfilePom.field("N1").asInteger(), 3);
  run->form->ProjectKey(NavigatorButton::First);
  EXPECT_EQ(app.topicFile.currentProjectNumber, 1);
}

// Opening a file recomputes every profile of every project read, under the
// status "obowiązkowe", and ends up to date.
TEST_F(MainFormRecompute, OpeningAFileRecomputesEveryProfile) {
  const fs::path file = data_ / "PROJEKTY" / "dwa.db";
  {
    auto run = boundStart();
    run->addProject(2, "B");
    run->addProfile(2, 1);
    run->addProfile(2, 4);
    save_.answers.push_back(file.string());
    run->app.fileActions.SaveProjectFileAs(0);
    ASSERT_TRUE(fs::exists(file));
    run->app.topicChanges.MarkTopicModified(false);
    ASSERT_TRUE(run->form->FormClose());
  }
  auto run = boundStart({file.string()});
  ASSERT_EQ(run->app.dm->Projekty.recordCount(), 2);
  EXPECT_EQ(profileRuns(run->ui), (Strings{"Projekt 1 / Przebieg profilu nr 1", "Projekt 2 / Przebieg profilu nr 1",
                                           "Projekt 2 / Przebieg profilu nr 4"}));
  EXPECT_EQ(run->view.computationStatus, "wykonane");
  EXPECT_EQ(run->app.state.BusyFlag, 0);
  EXPECT_FALSE(run->ui.waitNotice().has_value());
  // Project 2 was added without drawing configuration rows: the diagnostics
  // restore them, and nothing else is reported.
  Strings dialogs;
  for (const auto& d : run->ui.dialogs()) dialogs.push_back(d.caption + " / " + d.line1);
  EXPECT_EQ(dialogs, (Strings{"Uwaga ! / Brak danych konfiguracyjnych dla projektu nr: 2"}));
}

}  // namespace
}  // namespace main_form_test
