// The first showing of a view after an open in the running program: the
// opened topic's drawing is shown whole, as "Całość" shows it, whatever
// sheet stood open when the view was asked for.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <cmath>
#include <string>

#include "program_windows_fixture.h"
#include "sample_route.h"
#include "shell/ui/settings_sheets.h"
#include "shell/ui/sheet_windows.h"
#include "views/ui/view_panes.h"
#include "views/ui/view_window.h"

namespace main_form_test {
namespace {

class ViewFirstShown : public ProgramWindows {
 protected:
  void SetUp() override {
    ProgramWindows::SetUp();
    startOnNewTopic();
    MakeRoute(*app_, {{"S1", 0, 100, 100.5, 98.0},
                      {"S2", 50, 101, 101.5, 97.5},
                      {"S3", 100, 100.5, 101, 97.0},
                      {"S4", 150, 102, 102.5, 96.5}});
    app_->dp->RefreshWorkCursors();
    QCoreApplication::instance()->installEventFilter(&closer_);
    file_ = (data_ / "widok.db").string();
    ASSERT_TRUE(app_->fileActions.SaveProjectFile(file_, "Zapis"));
    app_->topicChanges.MarkTopicModified(false);
  }
  views::TFormView& profile() { return *forms_->FormViewProfil; }
  std::string file_;
};

// No view shown, the drawing configuration open, the topic opened and a
// size typed in the configuration: F10 shows the profile at the scale and
// place "Całość" gives it.
TEST_F(ViewFirstShown, F10AfterAnOpenShowsTheProfileWholeWithTheDrawingConfigurationOpen) {
  ASSERT_FALSE(profile().isVisible());
  mainWindow().sheets().commands().SettingsSheetCommand(database::SettingsSheet::DrawingConfig);
  settle();
  app_->fileActions.OpenProjectFile(file_);
  settle();
  ASSERT_EQ(app_->topicFile.currentPath, file_);
  // A size of the drawing typed in the configuration before the view shows.
  db::Dataset& sizes = app_->dm->CfgDwg2;
  ASSERT_TRUE(sizes.locate("N1", {db::Value::integer(15)}));
  sizes.edit();
  sizes.field("N19").setAsString("2.5");
  settle();
  ASSERT_FALSE(sizes.isEditing());
  QTest::keyClick(&mainWindow(), Qt::Key_F10);
  settle();
  ASSERT_TRUE(profile().isVisible());
  profile().Panes().TimerRefreshTick();
  const views::Viewport shown = profile().Panes().viewport();

  profile().BBProfilAll->click();
  settle();
  const views::Viewport& whole = profile().Panes().viewport();
  EXPECT_NEAR(shown.PixelsPerUnit, whole.PixelsPerUnit, 1e-9 * whole.PixelsPerUnit);
  EXPECT_NEAR(static_cast<double>(shown.ViewOriginX), static_cast<double>(whole.ViewOriginX), 1.0);
  EXPECT_NEAR(static_cast<double>(shown.ViewOriginY), static_cast<double>(whole.ViewOriginY), 1.0);
}

}  // namespace
}  // namespace main_form_test

