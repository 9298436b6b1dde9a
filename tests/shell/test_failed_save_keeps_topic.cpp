// The running program when the save the user asked for before leaving his
// topic fails: ending the work (Alt+F4), "Otwórz istniejący temat" (F3) or
// "Nowy temat", each answered "Tak" to "Czy zachować zmiany ?", leave the
// program open with the topic as it was, still modified, so that it can be
// saved elsewhere. The save fails because the topic's folder takes no file
// (the user may not write there) or because the user cancels the save
// dialog of a topic without a file.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <QApplication>
#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "database/tables_config.h"
#include "database/tables_working.h"
#include "scripted_program.h"
#include "shell/ui/menu_form.h"
#include "support/without_root_override.h"

namespace main_form_test {
namespace {

namespace fs = std::filesystem;

class FailedSaveKeepsTopic : public ScriptedProgram {
 protected:
  void TearDown() override {
    override_.reset();
    std::error_code ec;
    if (!readOnly_.empty()) fs::permissions(readOnly_, fs::perms::owner_all, ec);
    ScriptedProgram::TearDown();
  }

  // The topic "temat.db" in a folder the user may read but not write,
  // opened: the program takes it as "Tylko do odczytu". Everything after
  // runs as a user whom the folder's mode binds.
  void openInReadOnlyFolder() {
    readOnly_ = data_ / "tylko";
    fs::create_directories(readOnly_);
    const std::string file = (readOnly_ / "temat.db").string();
    ASSERT_TRUE(app_->fileActions.SaveProjectFile(file, "Zapis"));
    ASSERT_EQ(::chmod(readOnly_.c_str(), 0555), 0);
    override_.emplace();
    ASSERT_TRUE(override_->active());
    ASSERT_FALSE(database::FolderAcceptsNewFiles(readOnly_)) << "the folder takes no file from this user";
    app_->fileActions.OpenProjectFile(file);
    settle();
    ASSERT_EQ(app_->topicFile.currentPath, file);
    ASSERT_EQ(app_->topicFile.topicState, "Tylko do odczytu");
  }
  // The user's edit: the project's identifier typed anew.
  void edit() {
    db::Dataset& p = app_->dm->Projekty;
    p.edit();
    p.field("N9").setAsString("Zmieniony");
    p.post();
    settle();
    ASSERT_TRUE(app_->topicChanges.TopicModified());
  }
  fs::path archive() { return fs::path(app_->dmc->settings().text(database::cfg::ArchiveFolder)); }
  static std::size_t filesIn(const fs::path& folder) {
    std::error_code ec;
    std::size_t n = 0;
    for (auto it = fs::directory_iterator(folder, ec); !ec && it != fs::directory_iterator(); it.increment(ec)) ++n;
    return n;
  }

  struct Command {
    const char* name;
    const char* question;
    std::function<void(FailedSaveKeepsTopic&)> run;
  };
  static std::vector<Command> commands() {
    return {
        {"Alt+F4", "Zakończenie pracy!", [](FailedSaveKeepsTopic& t) { t.mainWindow().close(); }},
        {"F3", "Otwarcie nowego pliku !", [](FailedSaveKeepsTopic& t) { t.forms_->FormMenu->Otwrz1->trigger(); }},
        {"Nowy temat", "Utworzenie nowego pliku !",
         [](FailedSaveKeepsTopic& t) { t.forms_->FormMenu->Nowy1->trigger(); }},
    };
  }
  // The command answered "Tak" leaves the program open on the topic as it
  // was; `said` is what the user was shown after the question.
  void expectTopicKept(const Command& c, const std::string& path, const std::string& state,
                       const std::vector<ScriptedUser::Shown>& said) {
    SCOPED_TRACE(c.name);
    user_->shown.clear();
    user_->buttons = {{c.question, "Tak"}};
    c.run(*this);
    settle();
    ASSERT_GE(user_->shown.size(), 1u);
    EXPECT_EQ(user_->shown[0].caption, c.question);
    ASSERT_EQ(user_->shown.size(), said.size() + 1) << "nothing more is asked or opened";
    for (std::size_t i = 0; i < said.size(); ++i) {
      EXPECT_EQ(user_->shown[i + 1].caption, said[i].caption);
      EXPECT_EQ(user_->shown[i + 1].line1, said[i].line1);
      EXPECT_EQ(user_->shown[i + 1].line2, said[i].line2);
    }
    EXPECT_TRUE(mainWindow().isVisible()) << "the program stays open";
    EXPECT_FALSE(app_->state.TerminateRequested);
    EXPECT_EQ(app_->state.BusyFlag, 0);
    EXPECT_TRUE(app_->topicChanges.TopicModified());
    EXPECT_EQ(app_->topicFile.currentPath, path);
    EXPECT_EQ(app_->topicFile.topicState, state);
    ASSERT_TRUE(app_->dm->Projekty.isOpen());
    EXPECT_EQ(app_->dm->Projekty.field("N9").asString(), "Zmieniony") << "the edit is still there";
  }

  fs::path readOnly_;
  std::optional<support::WithoutRootOverride> override_;
};

// A topic in a folder the user may not write: "Tak" is told the folder
// refuses the save, and nothing else happens; no archive copy is made
// either.
TEST_F(FailedSaveKeepsTopic, AFolderThatRefusesTheSaveKeepsTheProgramOnTheTopic) {
  ASSERT_NO_FATAL_FAILURE(openInReadOnlyFolder());
  ASSERT_NO_FATAL_FAILURE(edit());
  const std::string path = app_->topicFile.currentPath;
  const std::size_t archived = filesIn(archive());
  const ScriptedUser::Shown refused{
      "Problem zewnętrzny!", "Dane nie zostały zapisane. Folder " + readOnly_.string() + " nie pozwala na zapis.",
      "Poprzednia wersja pliku pozostała bez zmian."};
  for (const Command& c : commands())
    ASSERT_NO_FATAL_FAILURE(expectTopicKept(c, path, "Tylko do odczytu", {refused}));
  EXPECT_EQ(filesIn(archive()), archived) << "no dated copy of the unsaved edit";
}

// A topic without a file: "Tak" opens the save dialog, and cancelling it
// saves nothing, so nothing is left.
TEST_F(FailedSaveKeepsTopic, ACancelledSaveDialogKeepsTheProgramOnTheTopic) {
  ASSERT_NO_FATAL_FAILURE(edit());
  ASSERT_EQ(app_->topicFile.currentPath, "Bez nazwy");
  for (const Command& c : commands())
    ASSERT_NO_FATAL_FAILURE(expectTopicKept(c, "Bez nazwy", "Nie zapisany", {{"Zapisanie tematu", "", ""}}));
}

}  // namespace
}  // namespace main_form_test
