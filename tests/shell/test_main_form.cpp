// The main window's logic over a real data folder: the first tick, the
// timers on a hand-moved clock, the close question, the navigators and the
// regeneration of the table files.

#include <gtest/gtest.h>

#include "database/tables_files.h"
#include "main_form_fixture.h"
#include "support/project_file_recorders.h"
#include "shell/run_header.h"

namespace main_form_test {
namespace {

using database::DialogAnswer;
using support::CallKind;

// Matches the whole first line of a hint against the calls the recorder has kept so far. An
// earlier match keeps answering true, so a check that a hint did not come again needs ui.clear()
// first.
bool hinted(const support::MessageRecorder& ui, const std::string& text) {
  for (const auto& c : ui.callsOf(CallKind::ShowStatusHint))
    if (c.line1 == text) return true;
  return false;
}

// The work tables (ProjektyPom, ProfilePom) are positioned separately from the user's tables
// (Projekty, Profile). The test moves the user's tables first, lets the work cursors follow, and
// then checks that the user's rows did not move.
TEST_F(DataFolder, ApplicationWorkCursorsFollowTheMainModule) {
  auto run = startWith();
  shell::Application& app = run->app;
  run->addProject(1);
  run->addProject(2);
  run->addProfile(1, 1);
  run->addProfile(2, 1);
  run->addProfile(2, 3);
  // One session: rows posted through the user's tables are in the cursors.
  app.dp->RefreshWorkCursors();
  EXPECT_EQ(app.dp->ProjektyPom.recordCount(), 2);
  ASSERT_TRUE(app.dm->Projekty.findKey({db::Value::integer(2)}));
  // Project 2 has profiles 1 and 3, so last() lands on 3. A work cursor merely left on its first
  // row would show 1 and fail the check below.
  app.dm->Profile.last();
  // Zero is not a project number here: the work cursor is expected on project 2, the row where
  // findKey left the user's table. The three zeros for the profile work the same way.
  app.dp->LocateWorkProject(0);
  EXPECT_EQ(app.dp->ProjektyPom.field("N0").asInteger(), 2);
  app.dp->LocateWorkProfile(0, 0, 0);
  EXPECT_EQ(app.dp->ProfilePom.field("N1").asInteger(), 3);
  // The user's tables stay where the user left them.
  EXPECT_EQ(app.dm->Projekty.field("N0").asInteger(), 2);
  EXPECT_EQ(app.dm->Profile.field("N1").asInteger(), 3);
  // A failed positioning reports through the program's dialogs.
  app.dp->LocateProject(7);
  // Project 7 was not added, so the search fails: one dialog appears and the user's table keeps
  // its row, project 2.
  ASSERT_EQ(run->ui.dialogs().size(), 1u);
  EXPECT_EQ(app.dm->Projekty.field("N0").asInteger(), 2);
}

TEST_F(DataFolder, FirstStartPreparesFoldersTablesAndAnEmptyTopic) {
  auto run = startWith([](ProgramRun& r) { r.settings().setInteger(database::cfg::AutosaveMinutes, 3); });
  shell::Application& app = run->app;
  for (const char* folder :
       {"PROJEKTY", "PROJEKTY/ARCHIWUM", "PROJEKTY/BACKUP", "RYSUNEK", "RYSUNEK/BLOKI", "DANE", "INSTRUKCJE"})
    EXPECT_TRUE(fs::is_directory(data_ / folder)) << folder;
  EXPECT_EQ(app.runFolders.Projects, (data_ / "PROJEKTY").string());
  EXPECT_EQ(app.runFolders.Cdl, (data_ / "RYSUNEK").string());
  EXPECT_TRUE(app.dm->Projekty.isOpen());
  EXPECT_TRUE(app.dp->ProjektyPom.isOpen());
  EXPECT_EQ(app.topicFile.topicState, "Pusty");
  EXPECT_EQ(app.topicFile.currentPath, "Bez nazwy");
  EXPECT_EQ(app.topicFile.currentFileName, "Bez nazwy");
  EXPECT_EQ(run->view.topicPath, "Bez nazwy");
  // An empty topic: the open command, then a new topic when nothing was read.
  EXPECT_EQ(run->files.calls, (std::vector<std::string>{"Open()", "New"}));
  EXPECT_EQ(app.form.StartupInProgress, 0);
  EXPECT_EQ(app.state.BusyFlag, 0);
  EXPECT_TRUE(run->view.controlsEnabled);
  EXPECT_EQ(run->view.openFolder, app.runFolders.Projects);
  // The wait notice went through its three lines and closed.
  std::vector<std::string> lines;
  // Collects the first lines in call order, so the comparison below checks the sequence of the
  // startup steps as well as their texts.
  for (const auto& c : run->ui.callsOf(CallKind::ShowWaitNotice)) lines.push_back(c.line1);
  EXPECT_EQ(lines, (std::vector<std::string>{"Ustawienia startowe", "Podłączenie bazy danych",
                                             "Ustawienie opcji obsługi"}));
  EXPECT_FALSE(run->ui.waitNotice().has_value());
  // Timers after the first tick.
  EXPECT_TRUE(run->form->Timer1.Enabled());
  EXPECT_EQ(run->form->Timer1.Interval(), 600000);
  EXPECT_TRUE(run->form->TimerAutoZTwo.Enabled());
  // Three minutes from the setting become 3 * 60000 = 180000 ms.
  EXPECT_EQ(run->form->TimerAutoZTwo.Interval(), 180000);
  // The run header marks a run in progress.
  const auto header = shell::ReadRunHeader(*app.dm);
  ASSERT_TRUE(header);
  // The flag stays 1 for as long as the program runs; FormClose brings it to 0, which
  // CloseQuestionWithEachAnswer checks.
  EXPECT_EQ(header->runFlag, 1);
}

// The remembered left edge is used only when both the restore setting and the layout row's TF13
// are 1. The other two cases switch off one of them each, so neither is enough alone.
TEST_F(DataFolder, RememberedPlacementOnlyWhenTheLastSessionIsRestored) {
  for (auto [t10, tf13, placed] : {std::tuple{1, 1, true}, std::tuple{0, 1, false}, std::tuple{1, 0, false}}) {
    {
      // The first run lives in its own block so that it is destroyed before the second one starts
      // on the same folder. The second run learns the values only from what was posted there.
      ProgramRun setup(data_);
      setup.start();
      setup.settings().setInteger(database::cfg::RestorePreviousSession, t10);
      setup.settings().post();
      db::Dataset& layout = setup.app.dmt->Wymiary;
      layout.first();
      layout.edit();
      layout.field("TF11").setAsInteger(40);
      layout.field("TF13").setAsInteger(tf13);
      layout.field("TF14").setAsInteger(1);
      layout.post();
    }
    ProgramRun run(data_);
    // FormShow alone is enough for the placement; the first tick is not run here, so the position
    // has to be decided before the startup work.
    run.form->FormShow();
    EXPECT_EQ(run.view.rememberedLeft.has_value(), placed) << t10 << tf13;
    if (placed) {
      EXPECT_EQ(*run.view.rememberedLeft, 40);
    }
  }
}

TEST_F(DataFolder, NarrowScreenWarnsOnceAndStartsNormally) {
  auto run = std::make_unique<ProgramRun>(data_);
  run->view.screenWidth = 999;
  run->start();
  const auto dialogs = run->ui.dialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].caption, "Uwaga!");
  EXPECT_EQ(dialogs[0].line2, "wymagają rozdzielczości ekranu min. XGA (1024x768).");
  EXPECT_TRUE(dialogs[0].logged);
  EXPECT_EQ(run->app.form.StartupInProgress, 0);
  // Ten minutes is one full period of Timer1, so a warning tied to the tick would show up here as
  // a second dialog.
  run->clock.Advance(600000);
  EXPECT_EQ(run->ui.dialogs().size(), 1u);
}

TEST_F(DataFolder, ReminderEveryTenMinutesWhileTheTopicHasNoFile) {
  auto run = startWith();
  const std::string reminder = "Zalecane jest utworzenie nazwy pliku. Dane \"Bez nazwy\" nie są archiwizowane.";
  // Stops one millisecond before the 600000 ms period ends. Together with the next step of 1 ms
  // this pins the moment of the reminder exactly.
  run->clock.Advance(599999);
  EXPECT_FALSE(hinted(run->ui, reminder));
  run->clock.Advance(1);
  EXPECT_TRUE(hinted(run->ui, reminder));
  EXPECT_EQ(run->ui.callsOf(CallKind::ShowStatusHint).back().hint, database::HintKind::Warning);
  // Without this the reminder recorded above would still be found, and the last check would fail
  // even with no new hint.
  run->ui.clear();
  // Any path other than "Bez nazwy" should do; the file itself is not created by this test.
  run->app.topicFile.currentPath = (data_ / "PROJEKTY" / "a.db").string();
  run->clock.Advance(600000);
  EXPECT_FALSE(hinted(run->ui, reminder));
}

TEST_F(DataFolder, AutosaveRunsOnlyWithDataAndNeverInBulkWork) {
  auto run = startWith([](ProgramRun& r) { r.settings().setInteger(database::cfg::AutosaveMinutes, 1); });
  const std::string save = "Save(" + (data_ / "PROJEKTY" / "$$$.db").string() + ", Automatyczny zapis)";
  // Drops the calls made during startup ("Open()" and "New"), so that the list compared below
  // holds autosaves only.
  run->files.calls.clear();
  // One project and one profile: nothing worth saving.
  run->addProject(1);
  run->addProfile(1, 1);
  run->clock.Advance(60000);
  EXPECT_TRUE(run->files.calls.empty());
  run->addProject(2);
  // The data would now be worth saving, so the busy flag is the only thing holding the save back.
  run->app.state.BusyFlag = 1;
  run->clock.Advance(60000);
  EXPECT_TRUE(run->files.calls.empty());
  run->app.state.BusyFlag = 0;
  run->clock.Advance(60000);
  // Exactly one save is expected: the tick skipped during the busy period is not made up later,
  // and saving waits for the next full minute.
  EXPECT_EQ(run->files.calls, std::vector<std::string>{save});
  // Suspended around file work, resumed as it was.
  run->form->SuspendAutosave();
  // Two whole periods pass while suspended and the count stays at 1. After resuming, one more
  // period of 60000 ms brings the second save.
  run->clock.Advance(120000);
  EXPECT_EQ(run->files.calls.size(), 1u);
  run->form->ResumeAutosave();
  EXPECT_TRUE(run->form->TimerAutoZTwo.Enabled());
  run->clock.Advance(60000);
  EXPECT_EQ(run->files.calls.size(), 2u);
}

TEST_F(DataFolder, AutosaveOffWhenNoMinutesAreSet) {
  auto run = startWith([](ProgramRun& r) { r.settings().setInteger(database::cfg::AutosaveMinutes, 0); });
  EXPECT_FALSE(run->form->TimerAutoZTwo.Enabled());
  // Resuming restores the state found when suspending. A resume that simply enabled the timer
  // would turn autosave on for a user who had set zero minutes.
  run->form->SuspendAutosave();
  run->form->ResumeAutosave();
  EXPECT_FALSE(run->form->TimerAutoZTwo.Enabled());
}

TEST_F(DataFolder, HintCloseAndRegenerationButtonTimers) {
  auto run = startWith();
  run->form->TimerHint.SetEnabled(true);  // as the hint does when it shows
  // The hint stays for 7000 ms: nothing is hidden at 6999, and the next millisecond hides it. The
  // timer then disables itself, so each shown hint has to enable it anew.
  run->clock.Advance(6999);
  EXPECT_TRUE(run->ui.callsOf(CallKind::HideStatusHint).empty());
  run->clock.Advance(1);
  EXPECT_EQ(run->ui.callsOf(CallKind::HideStatusHint).size(), 1u);
  EXPECT_FALSE(run->form->TimerHint.Enabled());

  // The close request comes one second later through the timer and not from this call. The timer
  // then stops, so the request is made once.
  run->form->StartClosingTimer();
  run->clock.Advance(1000);
  EXPECT_EQ(run->view.closeRequests, 1);
  EXPECT_FALSE(run->form->TimerClose.Enabled());

  // The handler is called directly, without the clock, so this checks its effect and says nothing
  // about its interval.
  run->form->TimerBkpTimer();
  EXPECT_TRUE(run->view.regenerationButton);
}

// One answer to the close question and its results. `closes` is the expected return of FormClose
// and also decides whether the tables end up closed and termination is requested; `files` is the
// exact, ordered list of file calls; `state` is the topic state afterwards.
struct CloseCase {
  DialogAnswer answer;
  bool closes;
  std::vector<std::string> files;
  const char* state;
};

TEST_F(DataFolder, CloseQuestionWithEachAnswer) {
  // "Yes" saves in two calls before the lock is released, "No" releases the lock without saving
  // and marks the topic "Nie zapisany", and "Cancel" makes no file call and leaves the state as it
  // was.
  const CloseCase cases[] = {
      {DialogAnswer::Yes, true, {"SaveCurrent(0)", "SaveCurrent(2)", "ReleaseLock"}, "Aktualny"},
      {DialogAnswer::No, true, {"ReleaseLock"}, "Nie zapisany"},
      {DialogAnswer::Cancel, false, {}, "Aktualny"},
  };
  for (const CloseCase& c : cases) {
    // Each case on a folder of its own: a close with "Nie" leaves work that
    // the next start keeps.
    TearDown();
    SetUp();
    // Declared inside the loop body, so the run is destroyed before the next pass tears down its
    // folder.
    auto run = startWith();
    run->addProject(1);
    run->app.topicFile.currentPath = (data_ / "PROJEKTY" / "t.db").string();
    run->app.topicFile.topicState = "Aktualny";
    // This mark is what brings up the question: the next test closes with a project added but no
    // mark, and nothing is asked.
    run->app.topicChanges.MarkTopicModified(true);
    run->files.calls.clear();
    // The answer has to be queued before FormClose, because the question is asked and answered
    // within that call.
    run->ui.answerNext(c.answer);
    EXPECT_EQ(run->form->FormClose(), c.closes);
    const auto questions = run->ui.questions();
    ASSERT_EQ(questions.size(), 1u);
    EXPECT_EQ(questions[0].caption, "Zakończenie pracy!");
    EXPECT_EQ(questions[0].line1, "Czy zachować zmiany ?");
    EXPECT_EQ(questions[0].kind, CallKind::YesNoCancel);
    EXPECT_EQ(run->files.calls, c.files);
    EXPECT_EQ(run->app.topicFile.topicState, c.state);
    EXPECT_EQ(run->app.state.TerminateRequested, c.closes);
    EXPECT_EQ(run->app.dm->Projekty.isOpen(), !c.closes);
    if (c.closes) {
      // The working container says the run ended cleanly.
      const auto header = shell::ReadRunHeader(*run->app.dm);
      // The header can still be read although the project table is already closed at this point.
      ASSERT_TRUE(header);
      EXPECT_EQ(header->runFlag, 0);
      EXPECT_EQ(header->state, c.state);
    }
  }
}

TEST_F(DataFolder, CloseWithoutChangesAsksNothingAndDuringStartupClosesAtOnce) {
  {
    auto run = startWith();
    run->addProject(1);
    EXPECT_TRUE(run->form->FormClose());
    EXPECT_TRUE(run->ui.questions().empty());
  }
  {
    ProgramRun run(data_);
    // Leaves the program in the middle of startup. A close now goes through without a question or
    // any file call, even with the topic marked as modified.
    run.form->FormShow();  // the first tick has not run
    run.app.topicChanges.MarkTopicModified(true);
    EXPECT_TRUE(run.form->FormClose());
    EXPECT_TRUE(run.ui.questions().empty());
    EXPECT_TRUE(run.files.calls.empty());
  }
}

TEST_F(DataFolder, AnErrorDuringStartupKeepsTheSaveQuestion) {
  auto run = startWith([](ProgramRun& r) { r.app.state.RestartAdvised = true; });
  // The flag survives the tick, as the exception handler leaves it...
  run->app.state.RestartAdvised = true;
  // Puts the run back into the startup state with a restart advised, as after a first tick broken
  // by an exception. The result must differ from a plain close during startup, which asks nothing.
  run->app.form.StartupInProgress = 1;
  run->addProject(1);
  run->app.topicChanges.MarkTopicModified(true);
  run->ui.answerNext(DialogAnswer::Cancel);
  // ...but the user's unsaved work is still asked about.
  EXPECT_FALSE(run->form->FormClose());
  EXPECT_EQ(run->ui.questions().size(), 1u);
}

TEST_F(DataFolder, LaterTicksNeverRepeatTheStartupWork) {
  auto run = startWith();
  // The exception handler advised a restart during the first tick.
  run->app.state.RestartAdvised = true;
  run->app.form.StartupInProgress = 1;
  // Counts taken before the clock moves; the startup calls stay in the recorders, so only growth
  // beyond these numbers would show repeated work.
  const auto openedBefore = run->files.calls.size();
  const auto noticesBefore = run->ui.callsOf(CallKind::ShowWaitNotice).size();
  run->clock.Advance(3 * 600000);
  EXPECT_EQ(run->files.calls.size(), openedBefore);
  EXPECT_EQ(run->ui.callsOf(CallKind::ShowWaitNotice).size(), noticesBefore);
  // Three periods give three reminders because the topic still has no file. The recorder was not
  // cleared, so this also shows that startup itself gave no status hint.
  EXPECT_EQ(run->ui.callsOf(CallKind::ShowStatusHint).size(), 3u);  // the reminders only
}

TEST_F(DataFolder, ActivationWarnsAboutAFolderLongerThanOneHundredCharacters) {
  auto run = startWith();
  const std::string warning = "Ścieżka katalogu nie może przekraczać 100 znaków.";
  // Characters, not bytes: "ż" counts once.
  for (auto [length, warns] : {std::pair{100, false}, std::pair{101, true}}) {
    run->ui.clear();
    // For length 100 this is "/" + 98 letters + "ż" = 100 characters, but 101 bytes in UTF-8. A
    // check that counted bytes would already warn in the first case.
    run->app.topicFile.currentFolder = "/" + std::string(static_cast<std::size_t>(length - 2), 'a') + "ż";
    run->form->FormActivate();
    EXPECT_EQ(hinted(run->ui, warning), warns) << length;
    // Activation hides an old hint only when it has no warning to show; otherwise the warning
    // itself would disappear at once.
    EXPECT_EQ(run->ui.callsOf(CallKind::HideStatusHint).size(), warns ? 0u : 1u) << length;
  }
}

TEST_F(DataFolder, DeactivationPostsEditsAndRemembersThePosition) {
  auto run = startWith();
  run->addProject(3, "A");
  // Four different numbers (project 3, collector 4, profile 2, route 1), so a value stored under
  // the wrong setting is noticed below.
  run->addProfile(3, 4, 2, 1);
  run->app.dm->Projekty.first();
  run->app.dm->Profile.first();
  // The edit is left open on purpose: deactivation has to post it, and "B" must survive in the
  // row.
  run->app.dm->Projekty.edit();
  run->app.dm->Projekty.field("N9").setAsString("B");
  run->settings().setInteger(database::cfg::LastPositionArgument, 6);
  run->settings().post();
  run->form->OnAppDeactivate();
  EXPECT_FALSE(run->app.dm->Projekty.isEditing());
  EXPECT_EQ(run->app.dm->Projekty.field("N9").asString(), "B");
  EXPECT_EQ(run->settings().integer(database::cfg::LastProject), 3);
  EXPECT_EQ(run->settings().integer(database::cfg::LastCollector), 4);
  EXPECT_EQ(run->settings().integer(database::cfg::LastProfile), 2);
  EXPECT_EQ(run->settings().integer(database::cfg::LastRoute), 1);
  // Set to 6 before the deactivation and still 6 after it: remembering the position must not
  // overwrite this setting.
  EXPECT_EQ(run->settings().integer(database::cfg::LastPositionArgument), 6);
}

TEST_F(DataFolder, DemonstrationRunningCancelsTheClose) {
  auto run = startWith();
  run->app.state.DemoRunning = 1;
  run->app.state.BusyFlag = 1;
  run->ui.answerNext(DialogAnswer::Yes);
  // "Yes" here agrees to interrupt the presentation, not to end the program. FormClose returns
  // false, the step jumps to 100 and the busy flag is cleared, so the user returns to a usable
  // window.
  EXPECT_FALSE(run->form->FormClose());
  EXPECT_EQ(run->ui.questions().at(0).caption, "Przerwanie prezentacji!");
  EXPECT_EQ(run->app.state.DemoStep, 100);
  EXPECT_EQ(run->app.state.BusyFlag, 0);
}

TEST_F(DataFolder, NavigatorsMoveTheProfileTablesAndTheWorkCursors) {
  // Both scripts are declared before `run`, so they are destroyed after the form they are bound
  // to.
  support::SaveDialogScript save;
  support::OpenDialogScript open;
  auto run = startWith();
  shell::Application& app = run->app;
  run->addProject(1, "A");
  run->addProject(2, "B");
  run->addProfile(1, 1);
  run->addProfile(1, 2);
  // Gives project 1 the profiles 1, 2 and 2.1 in that order. Last therefore lands on "2.1" and
  // Prior steps back to "2", which covers labels with and without the second part.
  run->addProfile(1, 2, 1);
  run->addProfile(2, 5);
  app.dm->Projekty.first();
  app.dm->Profile.first();

  // An edit awaits the recomputation: the move recomputes the profile, and
  // the user stays on the profile he moved to.
  app.computationStatus.MarkPending();
  run->form->DBNavigator2Click(shell::NavigatorButton::Last);
  EXPECT_EQ(run->view.computationStatus, "wykonane");
  // The recomputation triggered by the move must not pull the cursor back to the profile that was
  // left; the user's table and the work cursor both stay on 2.1.
  EXPECT_EQ(app.dm->Profile.field("N2").asInteger(), 1);
  EXPECT_EQ(app.dp->ProfilePom.field("N2").asInteger(), 1);
  ASSERT_FALSE(run->view.connections.empty());
  EXPECT_EQ(run->view.connections.back().profileLabel, "2.1");
  run->form->DBNavigator2Click(shell::NavigatorButton::Prior);
  EXPECT_EQ(run->view.connections.back().profileLabel, "2");

  // Another project: its profiles follow, and the work cursors with them,
  // by the project table's data change as the running program binds it.
  run->form->BindProjectFileCommands(save, open);
  // Needs the binding made just above, since the cursors follow through the project table's data
  // change.
  run->form->DBNavigator1Click(shell::NavigatorButton::Next);
  EXPECT_EQ(app.dm->Projekty.field("N0").asInteger(), 2);
  // Four profiles exist in all, but the table shows only those of the current project, and project
  // 2 has one.
  EXPECT_EQ(app.dm->Profile.recordCount(), 1);
  EXPECT_EQ(app.dm->Profile.field("N1").asInteger(), 5);
  EXPECT_EQ(app.dp->ProjektyPom.field("N0").asInteger(), 2);
  EXPECT_EQ(app.dp->ProfilePom.field("N1").asInteger(), 5);
  EXPECT_EQ(app.topicFile.currentProjectNumber, 2);
  EXPECT_EQ(run->view.projects, 2);
  EXPECT_EQ(run->view.profiles, 1);
  EXPECT_NE(run->view.caption.find("bieżący: B"), std::string::npos) << run->view.caption;
}

TEST_F(DataFolder, RegenerationOfTheTableFilesEmptiesTheTopic) {
  auto run = startWith();
  shell::Application& app = run->app;
  run->addProject(1);
  run->addProfile(1, 1);
  // A path and a visible button are set beforehand so that their reset by the regeneration can be
  // seen.
  app.topicFile.currentPath = "/x/y.db";
  run->view.regenerationButton = true;
  run->ui.clear();
  run->form->SBKopiaBazyClick();
  // Open and empty together: the files were made anew and the tables opened again on them, with
  // the project added above gone.
  EXPECT_TRUE(app.dm->Projekty.isOpen());
  EXPECT_TRUE(app.dm->Projekty.isEmpty());
  EXPECT_TRUE(app.dp->ProjektyPom.isEmpty());
  EXPECT_EQ(app.topicFile.currentPath, "Bez nazwy");
  EXPECT_FALSE(run->view.regenerationButton);
  EXPECT_FALSE(run->view.statusShown);
  EXPECT_EQ(app.state.BusyFlag, 0);
  const auto dialogs = run->ui.dialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].line1, "Otwórz plik $$$.db zawierający aktualne dane");
  EXPECT_EQ(dialogs[0].line2, "lub odszukaj odpowiednią kopię w Archiwum.");
  EXPECT_TRUE(dialogs[0].logged);
}

// A span is a left edge and a width. On one 1280 monitor the left edge is kept from -1015, where
// one pixel still shows (-1015 + 1016 = 1), up to 1279; outside that the window is centred at 132.
TEST(MainWindowPlacement, RememberedLeftKeptWhileReachable) {
  using shell::MonitorSpan;
  const std::vector<MonitorSpan> one{{0, 1280}};
  // The right limit is 1280 + 1920 = 3200. With two monitors the limit itself is still accepted,
  // and 3201 is centred on the first monitor.
  const std::vector<MonitorSpan> rightOf{{0, 1280}, {1280, 1920}};
  // The left limit is -1920 - 1016 = -2936, where the window would end exactly at the monitor's
  // edge, so it is centred; -2935 leaves one pixel visible and is kept.
  const std::vector<MonitorSpan> leftOf{{0, 1280}, {-1920, 1920}};
  // Two monitors sharing the same left edge: the remembered value is kept unchanged, even 5000,
  // which lies beyond both widths.
  const std::vector<MonitorSpan> same{{0, 1280}, {0, 1024}};
  struct Case {
    const std::vector<MonitorSpan>* monitors;
    int left, expected;
  };
  // Window 1016 wide; centred on a 1280 monitor: (1280 - 1016) div 2 = 132.
  const Case cases[] = {
      {&one, 200, 200},       {&one, 1279, 1279},     {&one, 1280, 132},      {&one, -1015, -1015},
      {&one, -1016, 132},     {&rightOf, 3200, 3200}, {&rightOf, 3201, 132},  {&leftOf, -2935, -2935},
      {&leftOf, -2936, 132},  {&same, 5000, 5000},
  };
  for (const Case& c : cases) EXPECT_EQ(shell::MainWindowLeft(c.left, 1016, *c.monitors), c.expected) << c.left;
}

TEST(LinetypeScale, WholeOrTwoDecimals) {
  const std::pair<int, const char*> cases[] = {{150, "1.50"}, {300, "3"}, {200, "2"}, {205, "2.05"}, {1, "0.01"}};
  // The number is in hundredths. Whole results lose the decimals (300 gives "3"), others keep
  // exactly two, including a trailing or leading zero (150 gives "1.50", 205 gives "2.05").
  for (auto [g7, text] : cases) EXPECT_EQ(shell::LinetypeScaleText(g7), text) << g7;
}

TEST(ManualClockTimers, PeriodsFireInOrderAndRestartOnChange) {
  shell::ManualClock clock;
  auto a = clock.MakeTimer("a");
  auto b = clock.MakeTimer("b");
  a->SetInterval(300);
  b->SetInterval(200);
  a->SetEnabled(true);
  b->SetEnabled(true);
  // b stops itself after its first period.
  b->OnTimer = [&] { b->SetEnabled(false); };
  // b is due at 200 and stops itself there, otherwise it would fire again at 400 and 600. a fires
  // at 300 and 600, and the clock rests at 650, in the middle of a's third period.
  clock.Advance(650);
  EXPECT_EQ(clock.Fired(), (std::vector<std::string>{"b", "a", "a"}));
  clock.ClearFired();
  a->SetInterval(1000);  // a fresh period from now (650)
  // The old period would have ended at 900, but the new interval counts from 650 and ends at 1650.
  // This step reaches 1649, so nothing may fire yet.
  clock.Advance(999);
  EXPECT_TRUE(clock.Fired().empty());
  clock.Advance(1);
  EXPECT_EQ(clock.Fired(), std::vector<std::string>{"a"});
}

}  // namespace
}  // namespace main_form_test
