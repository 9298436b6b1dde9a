// The exception handler as the running program installs it: the event
// guard hands it the errors, and it reaches the windows of the start-up.

#include <gtest/gtest.h>

#include <stdexcept>

#include "main_form_fixture.h"
#include "platform/ui/event_guard.h"
#include "qt_test_app.h"
#include "forms/ui/objects_form.h"
#include "shell/ui/app_exception_window.h"
#include "shell/ui/sheet_windows.h"
#include "shell/ui/network_form_links.h"
#include "shell/ui/startup_windows.h"

namespace main_form_test {
namespace {

class InstalledHandler : public DataFolder {
 protected:
  void SetUp() override {
    DataFolder::SetUp();
    ensureQtApplication();
    app_.folders.Data = data_.string();
    app_.CreateMainDataModule();
    app_.CreateTemplateDataModule();
    app_.CreateConfigDataModule();
    app_.CreateAuxiliaryDataModule();
    app_.messages = &ui_;
    app_.waitNotice = &ui_;
    app_.statusHint = &ui_;
    forms_.FormMain = std::make_unique<shell::TFormMain>(app_, &clock_);
    forms_.FormSiec = shell::CreateNetworkForm(app_, *forms_.FormMain);
    forms_.FormViewPlan = shell::CreatePreviewWindow(app_, *forms_.FormMain, output::kPlanViewKind);
    forms_.FormViewProfil = shell::CreatePreviewWindow(app_, *forms_.FormMain, output::kProfileViewKind);
    // Known to the main window's sheets as the start-up makes them known.
    shell::MainSheetWindows& sheets = forms_.FormMain->sheets();
    sheets.RegisterSheet(shell::sheet::Network, forms_.FormSiec.get());
    sheets.RegisterSheet(shell::sheet::PlanView, forms_.FormViewPlan.get());
    sheets.RegisterSheet(shell::sheet::ProfileView, forms_.FormViewProfil.get());
    forms_.FormMain->show();
    clock_.Advance(100);
    ui_.clear();
  }
  void TearDown() override {
    forms_ = {};
    app_.messages = nullptr;
    app_.waitNotice = nullptr;
    app_.statusHint = nullptr;
    DataFolder::TearDown();
  }

  support::MessageRecorder ui_;
  shell::ManualClock clock_;
  shell::Application app_;
  shell::StartupForms forms_;
};

TEST_F(InstalledHandler, GuardedErrorsReachTheHandlerAndItsWindows) {
  bool previousCalled = false;
  auto previous = ui::SetExceptionHandler([&](const std::exception&) { previousCalled = true; });
  {
    shell::InstalledAppExceptionHandler installed(app_, *forms_.FormMain, forms_);
    forms_.FormViewPlan->show();
    forms_.FormMain->GroupBox0->setEnabled(false);
    for (int i = 0; i < 2; ++i) ui::RunGuarded([] { throw std::runtime_error("Canvas does not allow drawing"); });
    EXPECT_FALSE(forms_.FormViewPlan->isVisible());
    EXPECT_TRUE(forms_.FormMain->GroupBox0->isEnabled());
    const auto messages = ui_.callsOf(support::CallKind::Message);
    ASSERT_EQ(messages.size(), 2u);
    EXPECT_EQ(messages[1].line1, "Wystąpił następujący błąd:");

    // A table fault offering the regeneration closes the sheets and shows
    // the button.
    forms_.FormSiec->show();
    ui::RunGuarded([] { throw db::EngineError("Share violation"); });
    EXPECT_FALSE(forms_.FormSiec->isVisible());
    EXPECT_FALSE(forms_.FormMain->SBKopiaBazy->isHidden());
  }
  EXPECT_FALSE(previousCalled);
  ui::RunGuarded([] { throw std::runtime_error("after"); });
  EXPECT_TRUE(previousCalled);
  ui::SetExceptionHandler(std::move(previous));
}

// The same error twice in a row also drops what a sheet holds typed outside
// its tables, as Esc does: the objects' coordinate edit goes.
TEST_F(InstalledHandler, TheSameErrorTwiceHidesTheSheetsCoordinateEdit) {
  shell::InstalledAppExceptionHandler installed(app_, *forms_.FormMain, forms_);
  forms_.FormObiekty = std::make_unique<forms::TFormObiekty>(app_.windowContext(), forms_.FormMain->sheets());
  forms_.FormMain->sheets().RegisterSheet(shell::sheet::Objects, forms_.FormObiekty.get());
  shell::PlugObjectsForm(forms_.FormMain->form().FormsPlug(), *forms_.FormObiekty);
  forms_.FormObiekty->show();
  forms_.FormObiekty->EditXY->show();
  ASSERT_TRUE(forms_.FormObiekty->EditXY->isVisible());
  ui::RunGuarded([] { throw std::runtime_error("Canvas does not allow drawing"); });
  // Once is remembered only.
  EXPECT_TRUE(forms_.FormObiekty->EditXY->isVisible());
  ui::RunGuarded([] { throw std::runtime_error("Canvas does not allow drawing"); });
  EXPECT_FALSE(forms_.FormObiekty->EditXY->isVisible());
  forms_.FormMain->sheets().RegisterSheet(shell::sheet::Objects, nullptr);
  // Before the main window, whose forms plug it leaves as it goes.
  forms_.FormObiekty.reset();
}

}  // namespace
}  // namespace main_form_test
