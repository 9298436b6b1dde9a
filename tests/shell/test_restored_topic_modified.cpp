// The running program after "Cofnij", "Dalej" and "Dołącz": each leaves
// working tables that the topic's file does not hold, so the topic is
// modified and "Otwórz istniejący temat" (F3), "Nowy temat" and the end of
// the work (Alt+F4) each ask "Czy zachować zmiany ?" before the state is
// dropped.

#include <gtest/gtest.h>

#include <QApplication>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "scripted_program.h"
#include "shell/ui/menu_form.h"

namespace main_form_test {
namespace {

namespace fs = std::filesystem;

class RestoredTopicModified : public ScriptedProgram {
 protected:
  shell::TFormMenu& menu() { return *forms_->FormMenu; }
  std::string projectId() { return app_->dm->Projekty.field("N9").asString(); }
  // The user's edit: the project's identifier typed anew.
  void typeId(const char* id) {
    db::Dataset& p = app_->dm->Projekty;
    p.edit();
    p.field("N9").setAsString(id);
    p.post();
    settle();
    ASSERT_TRUE(app_->topicChanges.TopicModified());
  }
  // F2 as the user saves: afterwards nothing is unsaved.
  void save() {
    menu().Zapisz1->trigger();
    settle();
    ASSERT_FALSE(app_->topicChanges.TopicModified());
  }
  // A named topic opened from "temat.db" with the identifier "A", a
  // restore point taken of it, "B" typed and saved.
  void openPointAndSaveB() {
    const std::string file = (data_ / "temat.db").string();
    ASSERT_NO_FATAL_FAILURE(typeId("A"));
    ASSERT_TRUE(app_->fileActions.SaveProjectFile(file, "Zapis"));
    app_->topicChanges.MarkTopicModified(false);
    app_->fileActions.OpenProjectFile(file);
    settle();
    ASSERT_EQ(app_->topicFile.currentPath, file);
    ASSERT_EQ(app_->topicFile.topicState, "Aktualny");
    ASSERT_FALSE(app_->topicChanges.TopicModified());
    ASSERT_EQ(projectId(), "A");
    menu().Zapiszpunktprzywracania1->trigger();
    settle();
    ASSERT_EQ(app_->topicChanges.Current(), 1);
    ASSERT_NO_FATAL_FAILURE(typeId("B"));
    ASSERT_NO_FATAL_FAILURE(save());
  }
  // F3, "Nowy temat" and Alt+F4 each ask first; the question is answered
  // with Esc ("Anuluj"), so the program stays on the topic.
  void expectEveryCommandAsks() {
    ASSERT_TRUE(app_->topicChanges.TopicModified());
    user_->shown.clear();
    menu().Otwrz1->trigger();
    settle();
    menu().Nowy1->trigger();
    settle();
    mainWindow().close();
    settle();
    EXPECT_EQ(user_->captions(), (std::vector<std::string>{"Otwarcie nowego pliku !", "Utworzenie nowego pliku !",
                                                           "Zakończenie pracy!"}));
    EXPECT_TRUE(mainWindow().isVisible());
  }

};

// "Cofnij" brings back "A" while the file holds "B"; "Dalej" after "A" was
// saved brings back "B" while the file holds "A".
TEST_F(RestoredTopicModified, UndoAndRedoLeaveTheTopicModified) {
  ASSERT_NO_FATAL_FAILURE(openPointAndSaveB());
  menu().Cofnij1->trigger();
  settle();
  ASSERT_EQ(projectId(), "A");
  {
    SCOPED_TRACE("Cofnij");
    ASSERT_NO_FATAL_FAILURE(expectEveryCommandAsks());
  }
  EXPECT_EQ(app_->topicChanges.Current(), 1) << "the restore points stay";
  EXPECT_EQ(app_->topicChanges.Count(), 2);

  ASSERT_NO_FATAL_FAILURE(save());
  menu().Dalej1->trigger();
  settle();
  ASSERT_EQ(projectId(), "B");
  {
    SCOPED_TRACE("Dalej");
    ASSERT_NO_FATAL_FAILURE(expectEveryCommandAsks());
  }
  EXPECT_EQ(app_->topicChanges.Current(), 2);
  EXPECT_EQ(app_->topicChanges.Count(), 2);
}

// "Dołącz" of a file with one project to a new topic without a file: the
// topic holds 2 projects that no file holds.
TEST_F(RestoredTopicModified, AppendLeavesTheTopicModified) {
  const std::string file = (data_ / "dolaczany.db").string();
  ASSERT_TRUE(app_->fileActions.SaveProjectFile(file, "Zapis"));
  app_->topicChanges.MarkTopicModified(false);
  ASSERT_EQ(app_->dm->Projekty.recordCount(), 1);
  user_->shown.clear();
  user_->files["Dołączenie tematu"] = file;
  menu().Importpliku1->trigger();
  settle();
  ASSERT_EQ(user_->captions(), std::vector<std::string>{"Dołączenie tematu"});
  ASSERT_EQ(app_->dm->Projekty.recordCount(), 2);
  EXPECT_EQ(app_->topicFile.currentPath, "Bez nazwy");
  EXPECT_EQ(app_->topicChanges.Current(), 0) << "the restore points start again";
  EXPECT_EQ(app_->topicChanges.Count(), 0);
  ASSERT_NO_FATAL_FAILURE(expectEveryCommandAsks());
}

}  // namespace
}  // namespace main_form_test
