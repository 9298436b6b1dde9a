// The desktop's buttons "Dodaj", "Kopiuj" and "Usuń" of the real main
// window reach the project list, and the project grid shows the result.

#include <gtest/gtest.h>

#include "main_window_fixture.h"

namespace main_form_test {
namespace {

using database::DialogAnswer;

class ProjectListWindow : public MainWindowFolder {
 protected:
  void SetUp() override {
    MainWindowFolder::SetUp();
    showAndStart();
  }
  QStringList gridNumbers() {
    QStringList out;
    for (int r = 0; r < window_->DBGrid11->rowCount(); ++r) out << window_->DBGrid11->item(r, 0)->text();
    return out;
  }
};

TEST_F(ProjectListWindow, TheButtonsAddCopyAndDeleteProjects) {
  shell::TFormMain& w = *window_;
  ASSERT_EQ(app_->dm->Projekty.recordCount(), 0);
  ui_.clear();

  w.SBDodaj->click();
  EXPECT_EQ(gridNumbers(), (QStringList{"1"}));
  EXPECT_EQ(app_->dm->Profile.recordCount(), 1);

  w.SBKopiuj->click();
  EXPECT_EQ(gridNumbers(), (QStringList{"1", "2"}));
  EXPECT_EQ(w.DBTextProjekt->text(), "2");

  // "Nie" keeps the project; the refusal ends quietly in the event guard.
  ui_.answerNext(DialogAnswer::No);
  w.SBUsun->click();
  EXPECT_EQ(gridNumbers(), (QStringList{"1", "2"}));

  ui_.answerNext(DialogAnswer::Yes);
  w.SBUsun->click();
  EXPECT_EQ(gridNumbers(), (QStringList{"1"}));
  EXPECT_EQ(ui_.questions().back().line2, "Usunąć projekt nr: 2   (1)?");
  EXPECT_EQ(ui_.questions().size(), 2u);
  EXPECT_EQ(ui_.dialogs().size(), ui_.questions().size()) << "no message besides the questions";
  EXPECT_EQ(app_->state.BusyFlag, 0);
}

}  // namespace
}  // namespace main_form_test
