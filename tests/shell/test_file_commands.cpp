// The main window with the project-file layer's commands bound in: the
// autosave writes "$$$.db", the close question's "Tak" saves through the
// save dialog, and the next start recovers the saved topic from the header.

#include <gtest/gtest.h>

#include <unistd.h>

#include <deque>
#include <fstream>
#include <iterator>
#include <optional>

#include "main_form_fixture.h"
#include "platform/db/paradox_file.h"
#include "shell/run_header.h"
#include "support/lock_probe.h"
#include "support/member_copy.h"
#include "support/planting_copy.h"
#include "support/project_file_recorders.h"

namespace main_form_test {
namespace {

using database::DialogAnswer;

std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

class FileCommands : public DataFolder {
 protected:
  // A start whose file actions are the project-file layer's.
  std::unique_ptr<ProgramRun> boundStart(int autosaveMinutes, int startMode = 0,
                                         const std::vector<std::string>& commandLine = {}) {
    auto run = std::make_unique<ProgramRun>(data_);
    run->app.fileActions = shell::ProjectFileActions{};
    run->form->BindProjectFileCommands(dialog_, open_);
    run->form->CommandLine = commandLine;
    run->form->FormShow();
    run->settings().setInteger(database::cfg::AutosaveMinutes, autosaveMinutes);
    run->settings().setInteger(database::cfg::KeepPreviousVersion, 0);
    run->settings().setInteger(database::cfg::StartMode, startMode);
    run->settings().post();
    run->clock.Advance(100);
    return run;
  }
  // The new topic of the first start holds project 1 with profile 1; a
  // second project joins it.
  void fill(ProgramRun& run) {
    ASSERT_EQ(run.app.dm->Projekty.recordCount(), 1);
    run.addProject(2, "K2");
    run.addProfile(2, 1);
    run.app.dm->Projekty.first();
    run.form->ProjectChanged();
    run.app.topicChanges.MarkTopicModified(true);
  }
  // A run that fills its topic, saves it as `file` and closes.
  void saveTopicAs(const fs::path& file) {
    auto run = boundStart(10);
    fill(*run);
    dialog_.answers.push_back(file.string());
    run->app.fileActions.SaveProjectFileAs(0);
    ASSERT_TRUE(fs::exists(file));
    run->ui.answerAllWith(DialogAnswer::No);
    ASSERT_TRUE(run->form->FormClose());
  }

  support::SaveDialogScript dialog_;
  support::OpenDialogScript open_;
};

TEST_F(FileCommands, AutosaveWritesTheAutosaveFileWithoutTouchingTheTopic) {
  auto run = boundStart(1);
  fill(*run);
  const fs::path autosave = data_ / "PROJEKTY" / "$$$.db";
  run->clock.Advance(60000);
  EXPECT_TRUE(fs::exists(autosave));
  EXPECT_EQ(run->app.topicFile.currentPath, "Bez nazwy");
  EXPECT_TRUE(run->app.topicChanges.TopicModified());
  EXPECT_TRUE(run->form->TimerAutoZTwo.Enabled());
}

TEST_F(FileCommands, SaveAnswerAtCloseSavesAndTheNextStartFindsTheFile) {
  const fs::path file = data_ / "PROJEKTY" / "siec.db";
  {
    auto run = boundStart(10);
    fill(*run);
    dialog_.answers.push_back(file.string());
    run->ui.answerNext(DialogAnswer::Yes);
    ASSERT_TRUE(run->form->FormClose());
    ASSERT_EQ(dialog_.requests.size(), 1u);
    EXPECT_EQ(dialog_.requests[0].title, "Zapisanie tematu");
    EXPECT_TRUE(fs::exists(file));
  }
  {
    // Start mode 2: the tables of the last run, and the file they came from.
    auto run = boundStart(10, 2);
    EXPECT_EQ(run->app.topicFile.currentPath, file.string());
    EXPECT_EQ(run->app.topicFile.currentFileName, "siec");
    EXPECT_EQ(run->app.topicFile.topicState, "Aktualny");
    EXPECT_TRUE(run->ui.questions().empty());
    EXPECT_EQ(run->app.dm->Projekty.recordCount(), 2);
    EXPECT_TRUE(run->files.calls.empty());
    ASSERT_TRUE(run->form->FormClose());  // nothing changed: no question
  }
  // Start mode 0: a saved topic starts empty, and the open dialog offers the
  // last file, which the user opens.
  open_.answers.push_back(file.string());
  open_.titles.clear();
  auto run = boundStart(10, 0);
  ASSERT_EQ(open_.titles.size(), 1u);
  EXPECT_EQ(run->app.topicFile.currentPath, file.string());
  EXPECT_EQ(run->app.topicFile.topicState, "Aktualny");
  EXPECT_EQ(run->app.dm->Projekty.recordCount(), 2);
  EXPECT_EQ(run->view.openFolder, (data_ / "PROJEKTY").string());
  EXPECT_EQ(run->view.openFile, "siec.db");
}

TEST_F(FileCommands, FirstStartWithoutAFileMakesANewTopic) {
  auto run = boundStart(10);  // the open dialog is cancelled
  EXPECT_EQ(open_.titles.size(), 1u);
  EXPECT_EQ(run->app.topicFile.topicState, "Nowy");
  EXPECT_EQ(run->app.topicFile.currentPath, "Bez nazwy");
  EXPECT_EQ(run->app.dm->Projekty.recordCount(), 1);
  EXPECT_EQ(run->app.dm->Profile.recordCount(), 1);
  EXPECT_FALSE(run->view.statusShown);  // the project grids are back
}

TEST_F(FileCommands, CommandLineFileIsRead) {
  const fs::path file = data_ / "PROJEKTY" / "wskazany.db";
  ASSERT_NO_FATAL_FAILURE(saveTopicAs(file));
  auto run = boundStart(10, 0, {file.string()});
  EXPECT_EQ(open_.titles.size(), 1u);  // the first run's: the file of the command line needs none
  EXPECT_EQ(run->app.topicFile.currentPath, file.string());
  EXPECT_EQ(run->app.dm->Projekty.recordCount(), 2);
}

// Another user of the projects folder (open to all, sticky: they may add
// files to it but not remove or replace ours) puts a journal beside the
// user's topic, made by hand so that applied it would empty the topic. The
// topic opens as it was saved, the journal stays, and the user is told of
// it once, naming the journal's owner, though the open reads the file more
// than once and the topic is opened again.
TEST_F(FileCommands, AnotherUsersJournalBesideTheTopicIsToldOnceAndNotApplied) {
  if (::geteuid() != 0) GTEST_SKIP() << "a copy as another user is started by root only";
  const fs::path projects = data_ / "PROJEKTY", file = projects / "wskazany.db";
  ASSERT_NO_FATAL_FAILURE(saveTopicAs(file));
  fs::permissions(data_, fs::perms::others_exec, fs::perm_options::add);
  fs::permissions(projects, fs::perms::all | fs::perms::sticky_bit);
  fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::others_read);
  const std::string saved = readBytes(file);
  const std::string journal = file.string() + ".jrn";
  ASSERT_TRUE(support::PlantAs(support::kPlanter, [&] {
    const db::paradox::File any = db::paradox::File::open(file.string(), true);
    return db::paradox::writeJournal(journal, any, 0, {});
  }));

  auto run = boundStart(10, 0, {file.string()});
  ASSERT_EQ(run->app.topicFile.currentPath, file.string());
  EXPECT_EQ(run->app.dm->Projekty.recordCount(), 2);
  run->ui.answerAllWith(DialogAnswer::No);
  run->app.fileActions.OpenProjectFile(file.string());
  EXPECT_EQ(run->app.dm->Projekty.recordCount(), 2);
  // The second project of the topic has no drawing configuration: its
  // diagnostics speak too.
  std::vector<support::RecordedCall> told;
  for (const auto& m : run->ui.callsOf(support::CallKind::Message))
    if (m.line1.find("dziennika") != std::string::npos) told.push_back(m);
  ASSERT_EQ(told.size(), 1u);
  EXPECT_EQ(told[0].caption, "Uwaga !");
  EXPECT_EQ(told[0].line1, "Nie zastosowano dziennika zmian innego użytkownika (" + std::to_string(support::kPlanter) +
                              ") - plik:  " + journal);
  EXPECT_EQ(told[0].line2, "Dane otwarto w postaci zapisanej na dysku, dziennik pozostał bez zmian.");
  EXPECT_TRUE(told[0].logged);
  EXPECT_EQ(readBytes(file), saved);
  EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(journal)));
}

// The new topic's first route and the route of an opened file get their
// computed fields (a file does not hold them) from the network computation.
TEST_F(FileCommands, NewAndOpenedTopicsRunTheNetworkComputation) {
  auto computedType = [](ProgramRun& run) {
    database::TDP& dp = *run.app.dp;
    dp.RefreshWorkCursors();
    dp.LocateWorkProject(1);
    dp.LocateWorkProfile(1, 0, 0);
    dp.TrasaAll.first();
    return dp.TrasaAll.field("N11").asString() + " " + dp.TrasaAll.field("N83").asString();
  };
  const fs::path file = data_ / "PROJEKTY" / "opisy.db";
  {
    auto run = boundStart(10);
    EXPECT_EQ(computedType(*run), "S1 STUDNIA");
    dialog_.answers.push_back(file.string());
    run->app.fileActions.SaveProjectFileAs(0);
    ASSERT_TRUE(fs::exists(file));
    run->ui.answerAllWith(DialogAnswer::No);
    ASSERT_TRUE(run->form->FormClose());
  }
  auto run = boundStart(10, 0, {file.string()});
  ASSERT_EQ(run->app.topicFile.currentPath, file.string());
  EXPECT_EQ(computedType(*run), "S1 STUDNIA");
  EXPECT_EQ(run->app.computationStatus.Caption(), "wykonane");
}

// A team's group folder (setgid; sticky or not): member A has lipowa.db
// open in his copy. The user, with his own topic saved and open beside it,
// chooses "Zapisz jako", picks lipowa.db and answers "Tak": A's file is not
// written, the user is told the topic's lock cannot be taken, and his topic
// stays his own file, still locked by him.
TEST_F(FileCommands, SaveAsOverATopicAnotherMemberHasOpenIsRefused) {
  if (::geteuid() != 0) GTEST_SKIP() << "a member's copy is started by root only";
  fs::permissions(data_, fs::perms::others_exec | fs::perms::group_exec, fs::perm_options::add);
  const std::string theirs = "dane tematu lipowa";
  for (const bool sticky : {false, true}) {
    SCOPED_TRACE(sticky ? "3775" : "2775");
    const fs::path team = data_ / (sticky ? "zespol-3775" : "zespol-2775");
    ASSERT_TRUE(support::MakeTeamFolder(team, sticky));
    const fs::path mine = team / "siec.db", lipowa = team / "lipowa.db", blk = team / "lipowa.blk";
    ASSERT_TRUE(support::AsMember(support::kMemberA, [&] { return static_cast<bool>(std::ofstream(lipowa) << theirs); }));
    support::MemberHoldingLock a(support::kMemberA, blk.string(),
                                 "Plik: lipowa został otwarty przez stanowisko STANOWISKO-A");
    ASSERT_TRUE(a.held());

    auto run = boundStart(10);
    fill(*run);
    dialog_.answers.push_back(mine.string());
    run->app.fileActions.SaveProjectFileAs(0);
    ASSERT_EQ(run->app.topicFile.currentPath, mine.string());
    run->ui.clear();
    dialog_.answers.push_back(lipowa.string());
    run->ui.answerNext(DialogAnswer::Yes);
    run->app.fileActions.SaveProjectFileAs(0);
    ASSERT_EQ(run->ui.questions().size(), 1u);
    EXPECT_EQ(run->ui.questions()[0].line1, "Plik lipowa.db istnieje.");
    const auto msgs = run->ui.callsOf(support::CallKind::Message);
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].caption, "Problem zewnętrzny!");
    EXPECT_EQ(msgs[0].line1, "Niemożliwe założenie blokady - plik:  lipowa.blk");
    EXPECT_EQ(msgs[0].line2, "Plik jest zajęty przez system lub otwarty przez innego użytkownika.");
    EXPECT_EQ(readBytes(lipowa), theirs);
    EXPECT_TRUE(support::LockFileHeldByOther(blk.string()));
    EXPECT_EQ(run->app.topicFile.currentPath, mine.string());
    EXPECT_EQ(run->app.topicFile.currentFileName, "siec");
    EXPECT_EQ(run->app.topicFile.topicState, "Aktualny");
    EXPECT_TRUE(support::LockFileHeldByOther((team / "siec.blk").string()));
    run->ui.answerAllWith(DialogAnswer::No);
    ASSERT_TRUE(run->form->FormClose());
  }
}

TEST_F(FileCommands, NestedSuspendsKeepTheAutosaveRunning) {
  auto run = boundStart(5);
  ASSERT_TRUE(run->form->TimerAutoZTwo.Enabled());
  run->form->SuspendAutosave();
  run->form->SuspendAutosave();  // save as inside a save
  run->form->ResumeAutosave();
  EXPECT_FALSE(run->form->TimerAutoZTwo.Enabled());
  run->form->ResumeAutosave();
  EXPECT_TRUE(run->form->TimerAutoZTwo.Enabled());
}

}  // namespace
}  // namespace main_form_test
