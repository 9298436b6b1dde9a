// The help overlay and the program guide in the running main window: F1 and
// "Opis programu", Ctrl+F1 and "Szybki dostęp", "Wykorzystanie klawiatury",
// the guide's buttons reaching the real sheets, and the guide's texts.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QLabel>
#include <QTabWidget>

#include "forms/ui/descriptions_list_form.h"
#include "forms/ui/help_callouts.h"
#include "forms/ui/network_form.h"
#include "forms/ui/route_form.h"
#include "main_window_fixture.h"
#include "shell/ui/menu_form.h"
#include "shell/ui/network_form_links.h"
#include "shell/ui/program_guide_host.h"
#include "shell/ui/program_guide_window.h"
#include "shell/ui/sheet_help.h"
#include "shell/ui/sheet_windows.h"
#include "shell/ui/startup_windows.h"
#include "support/project_file_recorders.h"
#include "text_layout_check.h"

namespace main_form_test {
namespace {

using shell::GuideButton;

class HelpWindows : public MainWindowFolder {
 protected:
  void SetUp() override {
    MainWindowFolder::SetUp();
    app_->fileActions = shell::ProjectFileActions{};
    window_->form().BindProjectFileCommands(save_, open_);
    showAndStart();
    route_ = shell::CreateRouteForm(*app_, *window_);
    network_ = shell::CreateNetworkForm(*app_, *window_);
    window_->sheets().RegisterSheet(shell::sheet::Route, route_.get());
    window_->sheets().RegisterSheet(shell::sheet::Network, network_.get());
    menu_ = std::make_unique<shell::TFormMenu>(*app_, *window_);
    guide().pause = [this](int ms) { paused_ += ms; };
    settle();
  }
  void TearDown() override {
    if (help().On()) help().Toggle();
    window_->sheets().CloseProgramGuide();
    settle();
    menu_.reset();
    window_->sheets().RegisterSheet(shell::sheet::Route, nullptr);
    window_->sheets().RegisterSheet(shell::sheet::Network, nullptr);
    shell::UnplugRouteForm(*window_);
    route_.reset();
    network_.reset();
    MainWindowFolder::TearDown();
  }
  static void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  void typeOnMain(Qt::Key key, Qt::KeyboardModifiers modifiers) {
    window_->activateWindow();
    settle();
    QKeyEvent press(QEvent::KeyPress, key, modifiers);
    QKeyEvent release(QEvent::KeyRelease, key, modifiers);
    QApplication::sendEvent(window_.get(), &press);
    QApplication::sendEvent(window_.get(), &release);
    settle();
  }
  shell::ProgramGuideHost& guide() { return window_->sheets().guide(); }
  shell::SheetHelpOverlay& help() { return window_->sheets().help(); }
  shell::TFormHelp* guideWindow() { return guide().window(); }
  void click(GuideButton b) {
    ASSERT_NE(guideWindow(), nullptr);
    QToolButton* button = guideWindow()->button(b);
    ASSERT_NE(button, nullptr);
    button->click();
    settle();
  }

  support::SaveDialogScript save_;
  support::OpenDialogScript open_;
  std::unique_ptr<forms::TFormTrasa> route_;
  std::unique_ptr<forms::TFormSiec> network_;
  std::unique_ptr<shell::TFormMenu> menu_;
  int paused_ = 0;
};

TEST_F(HelpWindows, CtrlF1ShowsTheGuideUnderTheMainWindowAndTakesItAway) {
  typeOnMain(Qt::Key_F1, Qt::ControlModifier);
  shell::TFormHelp* shown = guideWindow();
  ASSERT_NE(shown, nullptr);
  EXPECT_TRUE(shown->isVisible());
  EXPECT_EQ(shown->size(), QSize(792, 498));
  const QRect main = window_->frameGeometry();
  EXPECT_EQ(shown->x(), main.left() + (main.width() - 792) / 2);
  EXPECT_EQ(shown->y(), main.top() + app_->form.BarHeight - 1);
  EXPECT_EQ(shown->LabelProgram->text().toStdString(), app_->programTitle + " {7.33b}");
  EXPECT_FALSE(shown->PageControlKey->isVisible());
  // Open the keyboard page, then close the guide: the next one is fresh.
  click(GuideButton::SBKey);
  EXPECT_TRUE(shown->PageControlKey->isVisible());
  typeOnMain(Qt::Key_F1, Qt::ControlModifier);
  EXPECT_EQ(guideWindow(), nullptr);
  typeOnMain(Qt::Key_F1, Qt::ControlModifier);
  ASSERT_NE(guideWindow(), nullptr);
  EXPECT_TRUE(guideWindow()->isVisible());
  EXPECT_FALSE(guideWindow()->PageControlKey->isVisible());
  EXPECT_EQ(guideWindow()->PageControlKey->currentIndex(), 0);
}

TEST_F(HelpWindows, TheHelpMenuItemsRunTheOverlayTheGuideAndItsKeyboardPage) {
  menu_->Klawiatura1->trigger();
  settle();
  ASSERT_NE(guideWindow(), nullptr);
  EXPECT_TRUE(guideWindow()->PageControlKey->isVisible());
  EXPECT_EQ(guideWindow()->PageControlKey->height(), 460);
  EXPECT_TRUE(guideWindow()->SBKey->isChecked());
  EXPECT_EQ(guideWindow()->SBKey->toolTip().toStdString(),
            "Wyłączenie wykazu klawiszy funkcyjnych i specjalnego znaczenia");
  EXPECT_EQ(paused_, 200);
  // Esc on the page closes the page, not the guide.
  click(GuideButton::SBESC1);
  ASSERT_NE(guideWindow(), nullptr);
  EXPECT_FALSE(guideWindow()->PageControlKey->isVisible());
  EXPECT_FALSE(guideWindow()->SBKey->isChecked());
  // On a shown guide the item closes it.
  menu_->Klawiatura1->trigger();
  settle();
  EXPECT_EQ(guideWindow(), nullptr);
  menu_->PlanProgramu1->trigger();
  settle();
  ASSERT_NE(guideWindow(), nullptr);
  // "Opis programu" switches the overlay on, which closes the guide.
  menu_->Pomoc1->trigger();
  settle();
  EXPECT_TRUE(help().On());
  EXPECT_EQ(guideWindow(), nullptr);
  EXPECT_TRUE(window_->NrArkusza->isVisibleTo(window_.get()));
  menu_->Pomoc1->trigger();
  EXPECT_FALSE(help().On());
  EXPECT_FALSE(window_->NrArkusza->isVisibleTo(window_.get()));
}

TEST_F(HelpWindows, TheGuidesF1KeyLeavesTheOverlayAsItWasAndTheGuideClosed) {
  for (bool overlayOn : {false, true}) {
    if (help().On() != overlayOn) help().Toggle();
    guide().CF11Click();
    ASSERT_NE(guideWindow(), nullptr);
    click(GuideButton::SBF1);
    EXPECT_EQ(help().On(), overlayOn);
    EXPECT_EQ(guideWindow(), nullptr) << overlayOn;
  }
}

TEST_F(HelpWindows, F1OpensAHiddenSheetOnThePageOfTheNumber) {
  ASSERT_FALSE(route_->isVisible());
  window_->NrArkusza->setValue(10);
  typeOnMain(Qt::Key_F1, Qt::NoModifier);
  ASSERT_TRUE(help().On());
  ASSERT_TRUE(route_->isVisible());
  EXPECT_EQ(route_->PageControl1->currentIndex(), 2);
  EXPECT_EQ(window_->LabelArkusz->text().toStdString(), "Wymiary węzłów");
  EXPECT_EQ(help().callouts().attachedTo(), route_.get());
  EXPECT_EQ(help().callouts().label(0)->text().toStdString(), "Rzędna górna (dla studni - rzędna włazu)");
  // The project's global parameters give way to the titles, and come back
  // on the tool bar's own sheet and when the overlay goes.
  EXPECT_FALSE(window_->CmBoxConfig->isVisibleTo(window_.get()));
  typeOnMain(Qt::Key_F1, Qt::NoModifier);
  EXPECT_FALSE(help().On());
  EXPECT_TRUE(window_->CmBoxConfig->isVisibleTo(window_.get()));
}

// The title of the sheet explained last goes with the overlay: the tool
// strip gives its whole width back to the project switches.
TEST_F(HelpWindows, F1OffTakesTheSheetTitleOutOfTheToolStrip) {
  window_->NrArkusza->setValue(9);
  typeOnMain(Qt::Key_F1, Qt::NoModifier);
  ASSERT_TRUE(help().On());
  ASSERT_EQ(window_->LabelArkusz->text().toStdString(), "Charakterystyka węzłów");
  typeOnMain(Qt::Key_F1, Qt::NoModifier);
  ASSERT_FALSE(help().On());
  settle();
  const bool titleShown = window_->LabelArkusz->isVisibleTo(window_.get()) && !window_->LabelArkusz->text().isEmpty();
  EXPECT_FALSE(titleShown) << window_->LabelArkusz->text().toStdString();
  for (QComboBox* box : {window_->CmBoxConfig, window_->CmBoxSpadek, window_->CmBoxSiec}) {
    ASSERT_TRUE(box->isVisibleTo(window_.get())) << box->objectName().toStdString();
    EXPECT_GE(box->width(), box->sizeHint().width()) << box->objectName().toStdString();
    EXPECT_LE(box->mapTo(window_.get(), QPoint(box->width(), 0)).x(), window_->width())
        << box->objectName().toStdString();
  }
}

// F1 on the descriptions list's number, with the list open, makes the list
// the working sheet and puts the callouts on it.
TEST_F(HelpWindows, AnOpenListFormBecomesTheWorkingSheetAndExplainsItself) {
  window_->sheets().ToggleDescriptionsList();
  settle();
  forms::TFormOpisy* list = window_->sheets().DescriptionsList();
  ASSERT_NE(list, nullptr);
  ASSERT_TRUE(list->isVisible());
  // The list's own activation has run; the desktop is the working sheet.
  window_->activateWindow();
  settle();
  app_->form.SheetType = shell::sheet::Desktop;
  window_->NrArkusza->setValue(23);
  typeOnMain(Qt::Key_F1, Qt::NoModifier);
  ASSERT_TRUE(help().On());
  EXPECT_EQ(app_->form.SheetType, shell::settings_sheet::DescriptionsList);
  EXPECT_EQ(help().callouts().attachedTo(), list);
  EXPECT_EQ(help().callouts().label(0)->text().toStdString(), "Filtr opisów");
  help().Toggle();
  list->close();
  settle();
}

TEST_F(HelpWindows, TheGuidesButtonsBringUpTheirSheetsAndPages) {
  guide().CF11Click();
  click(GuideButton::SBTrasa2);
  ASSERT_TRUE(route_->isVisible());
  EXPECT_EQ(route_->PageControl1->currentIndex(), 1);
  // A new profile: the network sheet on its structure page, one row more.
  db::Dataset& profiles = app_->dm->Profile;
  const int before = profiles.recordCount();
  guide().CF11Click();
  if (!guideWindow()) guide().CF11Click();
  click(GuideButton::SBZakres1);
  ASSERT_TRUE(network_->isVisible());
  EXPECT_EQ(network_->PageControl1->currentIndex(), 0);
  // The new row comes once the sheet has read its tables after opening.
  QTRY_VERIFY(profiles.isEditing());
  settle();
  EXPECT_TRUE(profiles.isEditing());
  // Its structure grid has the keyboard.
  EXPECT_EQ(network_->focusWidget(), network_->DBGrid1A);
  if (profiles.isEditing()) profiles.post();
  EXPECT_EQ(profiles.recordCount(), before + 1);
}

TEST_F(HelpWindows, AnObjectButtonOnARouteOfFewerThanTwoPointsSaysWhereToStart) {
  ASSERT_LT(app_->dm->Trasa.recordCount(), 2);
  guide().CF11Click();
  ui_.clear();
  click(GuideButton::SBUzbrojenie1);
  const auto boxes = ui_.callsOf(support::CallKind::Message);
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].caption, "Uwaga !");
  EXPECT_EQ(boxes[0].line1, "Wprowadzanie danych należy zacząć od trasy profilu.");
  EXPECT_EQ(boxes[0].line2, "Wszystkie obiekty określane są względem trasy.");
  EXPECT_FALSE(boxes[0].logged);
}

TEST_F(HelpWindows, NoTextOfTheGuideCoversAnotherOrIsCut) {
  guide().CF11Click();
  shell::TFormHelp* w = guideWindow();
  ASSERT_NE(w, nullptr);
  settle();
  EXPECT_EQ(text_layout::Faults(w), std::vector<std::string>{}) << "quick access";
  guide().guide().SBKeyClick();
  for (int tab = 0; tab < w->PageControlKey->count(); ++tab) {
    w->PageControlKey->setCurrentIndex(tab);
    settle();
    EXPECT_EQ(text_layout::Faults(w->PageControlKey->currentWidget()), std::vector<std::string>{})
        << w->PageControlKey->tabText(tab).toStdString();
  }
}

}  // namespace
}  // namespace main_form_test
