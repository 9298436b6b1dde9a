// The main window with the project-file layer's commands bound in: the
// autosave writes "$$$.db", the close question's "Tak" saves through the
// save dialog, and the next start recovers the saved topic from the header.

#include <gtest/gtest.h>

#include "main_form_fixture.h"
#include "shell/run_header.h"
#include "support/project_file_recorders.h"

namespace main_form_test {
namespace {

using database::DialogAnswer;

class FileCommands : public DataFolder {
 protected:
  // A start whose file actions are the project-file layer's.
  std::unique_ptr<ProgramRun> boundStart(int autosaveMinutes, int startMode = 0) {
    auto run = std::make_unique<ProgramRun>(data_);
    run->app.fileActions = shell::ProjectFileActions{};
    run->app.fileActions.OpenProjectFile = [r = run.get()](const std::string& f) {
      r->files.calls.push_back("Open(" + f + ")");
    };
    run->form->BindProjectFileCommands(dialog_);
    run->form->FormShow();
    run->settings().setInteger(database::cfg::AutosaveMinutes, autosaveMinutes);
    run->settings().setInteger(database::cfg::KeepPreviousVersion, 0);
    run->settings().setInteger(database::cfg::StartMode, startMode);
    run->settings().post();
    run->clock.Advance(100);
    return run;
  }
  void fill(ProgramRun& run) {
    run.addProject(1, "K1");
    run.addProject(2, "K2");
    run.addProfile(1, 1);
    run.addProfile(2, 1);
    run.app.dm->Projekty.first();
    run.form->ProjectChanged();
    run.app.topicChanges.MarkTopicModified(true);
  }

  support::SaveDialogScript dialog_;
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
  // Start mode 0: a saved topic starts empty and the open dialog offers the
  // last file.
  auto run = boundStart(10, 0);
  EXPECT_EQ(run->app.topicFile.topicState, "Pusty");
  EXPECT_EQ(run->app.dm->Projekty.recordCount(), 0);
  EXPECT_EQ(run->view.openFolder, (data_ / "PROJEKTY").string());
  EXPECT_EQ(run->view.openFile, "siec.db");
  EXPECT_EQ(run->files.calls, std::vector<std::string>{"Open()"});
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
