// The help overlay's callouts and Esc in the running program: Esc pressed
// in a data sheet, which passes it on to the main window's cancel, takes
// the callouts away with the overlay, and a window activated afterwards
// shows none.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "forms/ui/help_callouts.h"
#include "platform/ui/data_grid.h"
#include "program_windows_fixture.h"
#include "shell/ui/sheet_help.h"
#include "shell/ui/sheet_windows.h"

namespace main_form_test {
namespace {

class HelpOverlayEsc : public ProgramWindows {
 protected:
  static void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  shell::SheetHelpOverlay& help() { return mainWindow().sheets().help(); }
  int calloutsShown() {
    int shown = 0;
    for (int i = 0; i < forms::kHelpCalloutCount; ++i)
      if (help().callouts().label(i) && help().callouts().label(i)->isVisible()) ++shown;
    return shown;
  }
};

TEST_F(HelpOverlayEsc, EscInASheetTakesTheCalloutsAwayAndNoneFollowToTheProfileView) {
  startOnNewTopic();
  mainWindow().SBTrasa->click();
  settle();
  QWidget* route = forms_->FormTrasa.get();
  QApplication::setActiveWindow(route);
  settle();
  ASSERT_EQ(QApplication::activeWindow(), route);
  auto* grid = qobject_cast<ui::DataGrid*>(QApplication::focusWidget());
  ASSERT_NE(grid, nullptr);

  help().Toggle();  // F1
  settle();
  ASSERT_TRUE(help().On());
  EXPECT_EQ(help().callouts().attachedTo() ? help().callouts().attachedTo()->window() : nullptr, route);
  ASSERT_GT(calloutsShown(), 0) << "the route sheet explained";

  QTest::keyClick(grid, Qt::Key_Escape);
  settle();
  EXPECT_FALSE(help().On());
  EXPECT_EQ(calloutsShown(), 0);
  EXPECT_FALSE(mainWindow().NrArkusza->isVisible()) << "the main window's tool panel is back";

  mainWindow().SBProfil->click();
  settle();
  QWidget* profile = forms_->FormViewProfil.get();
  QApplication::setActiveWindow(profile);
  settle();
  ASSERT_EQ(QApplication::activeWindow(), profile);
  EXPECT_EQ(calloutsShown(), 0);
  EXPECT_FALSE(help().On());
}

}  // namespace
}  // namespace main_form_test
