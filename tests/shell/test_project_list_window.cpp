// The desktop's buttons "Dodaj", "Kopiuj" and "Usuń" of the real main
// window reach the project list, and the project grid shows the result.

#include <gtest/gtest.h>

#include "main_form_fixture.h"
#include "qt_test_app.h"
#include "shell/ui/main_window.h"

namespace main_form_test {
namespace {

using database::DialogAnswer;

class ProjectListWindow : public DataFolder {
 protected:
  void SetUp() override {
    DataFolder::SetUp();
    ensureQtApplication();
    app_ = std::make_unique<shell::Application>();
    app_->folders.Data = data_.string();
    app_->CreateMainDataModule();
    app_->CreateTemplateDataModule();
    app_->CreateConfigDataModule();
    app_->CreateAuxiliaryDataModule();
    app_->messages = &ui_;
    app_->waitNotice = &ui_;
    app_->statusHint = &ui_;
    window_ = std::make_unique<shell::TFormMain>(*app_, &clock_);
    window_->show();
    clock_.Advance(100);
  }
  void TearDown() override {
    window_.reset();
    app_.reset();
    DataFolder::TearDown();
  }
  QStringList gridNumbers() {
    QStringList out;
    for (int r = 0; r < window_->DBGrid11->rowCount(); ++r) out << window_->DBGrid11->item(r, 0)->text();
    return out;
  }

  support::MessageRecorder ui_;
  shell::ManualClock clock_;
  std::unique_ptr<shell::Application> app_;
  std::unique_ptr<shell::TFormMain> window_;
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
