// The route form in the running main window moves the cursor sideways
// after an entry when the route's auto-advance switch says so, and keeps
// it otherwise; Alt+Enter in the grid flips the switch.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "database/tables_config.h"
#include "forms/ui/route_form.h"
#include "main_window_fixture.h"
#include "shell/ui/sheet_windows.h"
#include "shell/ui/startup_windows.h"
#include "support/project_file_recorders.h"

namespace main_form_test {
namespace {

// Drives one route form registered with the main window's sheets. A test calls open() first, which
// stores the switch and shows the form, then nameAfterTyping(), which types into the first record
// and returns the field the cursor ends on. Both work on the shared tables in app_, so a later
// call sees what an earlier one left.
class RouteAutoAdvance : public MainWindowFolder {
 protected:
  void SetUp() override {
    MainWindowFolder::SetUp();
    app_->fileActions = shell::ProjectFileActions{};
    window_->form().BindProjectFileCommands(save_, open_);
    showAndStart();
    form_ = shell::CreateRouteForm(*app_, *window_);
    window_->sheets().RegisterSheet(shell::sheet::Route, form_.get());
  }
  void TearDown() override {
    // Unregistered before the reset, so the window is not left with a pointer to a destroyed form.
    window_->sheets().RegisterSheet(shell::sheet::Route, nullptr);
    form_.reset();
    MainWindowFolder::TearDown();
  }
  void open(std::int32_t k3) {
    app_->dmc->settings().setInteger(database::cfg::AutoAdvanceRoute, k3);
    app_->dmc->settings().post();
    window_->SBTrasa->click();
    // A failure here leaves only open(); the test body still runs on.
    ASSERT_TRUE(form_->isVisible());
    QApplication::setActiveWindow(form_.get());
    form_->activateWindow();
  }
  std::string nameAfterTyping(const char* name) {
    ui::DataGrid& g = *form_->DBGrid21;
    app_->dm->Trasa.first();
    // EXPECT, because ASSERT cannot be used in a function returning a value.
    EXPECT_TRUE(g.setSelectedField("N11"));
    QTest::keyClicks(&g, name);
    QTest::keyClick(&g, Qt::Key_Return);
    return g.selectedField() ? g.selectedField()->name() : "";
  }

  support::SaveDialogScript save_;
  support::OpenDialogScript open_;
  std::unique_ptr<forms::TFormTrasa> form_;
};

TEST_F(RouteAutoAdvance, NameEntryMovesToTheDistanceOnlyWithTheSwitchOn) {
  open(1);
  EXPECT_EQ(nameAfterTyping("A1"), "N12");
  EXPECT_EQ(app_->dm->Trasa.field("N11").asString(), "A1");
  // The form stays open, so the new value must take effect without reopening: "A2" overwrites "A1"
  // in the same record and the cursor stays on N11.
  app_->dmc->settings().setInteger(database::cfg::AutoAdvanceRoute, 0);
  app_->dmc->settings().post();
  EXPECT_EQ(nameAfterTyping("A2"), "N11");
  EXPECT_EQ(app_->dm->Trasa.field("N11").asString(), "A2");
}

}  // namespace
}  // namespace main_form_test
