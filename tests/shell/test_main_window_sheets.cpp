// The working sheets from the main window's bar: the group buttons and
// their Alt+letters open and close a sheet with its hint, caption and slot,
// the access rule closes what gives way, F11 presses the active sheet's
// expand button, and the data modules see the sheets through the plug.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>

#include "database/tables_config.h"
#include "forms/ui/sheet_form_base.h"
#include "main_window_fixture.h"
#include "shell/sheet_commands.h"
#include "forms/ui/help_callouts.h"
#include "forms/ui/objects_form.h"
#include "shell/ui/sheet_help.h"
#include "shell/ui/sheet_windows.h"
#include "support/project_file_recorders.h"

namespace main_form_test {
namespace {

// Puts two plain sheet windows, registered as route and segments, behind a started main window, so
// that clicks, typed keys and calls through the forms plug all act on the same pair. The tests
// compare the places that have to agree after each step: the sheet's visibility, the button's
// checked state and hint, and the slot numbers in the application's form state. Registration comes
// before the start-up and is undone before the sheets are destroyed. Clicks and activations are
// followed by settle() before the sheets are read. The callout tests at the end use the page
// functions and the help overlay instead of the sheets.
class MainWindowSheets : public MainWindowFolder {
 protected:
  void SetUp() override {
    MainWindowFolder::SetUp();
    // Emptied before the binding: in the other order this assignment would discard whatever the
    // binding had stored there.
    app_->fileActions = shell::ProjectFileActions{};
    window_->form().BindProjectFileCommands(save_, open_);
    // The fixture owns both sheets; the window is handed raw pointers only.
    route_ = std::make_unique<forms::SheetFormBase>(window_->sheets(), forms::SheetKind::Route, "FormTrasa");
    segments_ = std::make_unique<forms::SheetFormBase>(window_->sheets(), forms::SheetKind::Segments, "FormOdcinki");
    window_->sheets().RegisterSheet(shell::sheet::Route, route_.get());
    window_->sheets().RegisterSheet(shell::sheet::Segments, segments_.get());
    showAndStart();
    settle();
  }
  void TearDown() override {
    // Unregistered first, so that the window holds no pointer to a destroyed sheet. The sheets
    // were built on window_->sheets(), so they also go before the base class tears down.
    window_->sheets().RegisterSheet(shell::sheet::Route, nullptr);
    window_->sheets().RegisterSheet(shell::sheet::Segments, nullptr);
    route_.reset();
    segments_.reset();
    // The qualified name calls the base version directly; a plain TearDown() would call this
    // function again without end.
    MainWindowSheets::MainWindowFolder::TearDown();
  }
  // Activation arrives through the event loop, so it is settled here before the caller clicks or
  // types.
  void activate(QWidget* w) {
    w->activateWindow();
    settle();
  }
  // A key as the user types it into the given window.
  void type(QWidget* target, Qt::Key key, Qt::KeyboardModifiers modifiers) { typeKey(target, key, modifiers); }
  // Under rule 1 opening the segments closes the route; under rule 2 both stay open.
  void setAccessRule(std::int32_t f7) {
    app_->dmc->settings().setInteger(database::cfg::SheetAccessRule, f7);
    app_->dmc->settings().post();
  }

  support::SaveDialogScript save_;
  support::OpenDialogScript open_;
  std::unique_ptr<forms::SheetFormBase> route_;
  std::unique_ptr<forms::SheetFormBase> segments_;
};

TEST_F(MainWindowSheets, GroupButtonOpensTheSheetInItsSlotAndClosesItAgain) {
  // The test adds no data of its own: the start-up has to have made the profile.
  ASSERT_FALSE(app_->dm->Profile.isEmpty());
  const std::int32_t bar = app_->form.BarHeight;
  window_->SBTrasa->click();
  settle();
  ASSERT_TRUE(route_->isVisible());
  EXPECT_TRUE(window_->SBTrasa->isChecked());
  EXPECT_EQ(window_->SBTrasa->toolTip().toStdString(), "Zamknięcie grupy TRASA <Alt + T>");
  EXPECT_TRUE(route_->windowTitle().startsWith(QStringLiteral("TRASA,   Projekt: 1  ")))
      << route_->windowTitle().toStdString();
  // The first sheet takes the upper slot, right under the bar.
  EXPECT_EQ(app_->form.SheetSlots[3], bar);
  // Element 0 is 1 while the slot is taken and element 3 holds the sheet's top. Both must be back
  // at 0 after the close.
  EXPECT_EQ(app_->form.SheetSlots[0], 1);
  // The window itself must stand at the recorded height, not only the slot's number.
  EXPECT_EQ(route_->y(), bar);

  // The main window is the active one: the button closes the sheet.
  activate(window_.get());
  window_->SBTrasa->click();
  settle();
  EXPECT_FALSE(route_->isVisible());
  EXPECT_FALSE(window_->SBTrasa->isChecked());
  EXPECT_EQ(window_->SBTrasa->toolTip().toStdString(), "Otwarcie grupy TRASA <Alt + T>");
  EXPECT_EQ(app_->form.SheetSlots[3], 0);
  EXPECT_EQ(app_->form.SheetSlots[0], 0);
}

// The two presses go to different windows, so the second passes only if the key works from the
// sheet as well. The hint going back to "Otwarcie" shows that the bar followed.
TEST_F(MainWindowSheets, AltLetterTogglesTheSheetFromTheMainWindowAndFromTheSheet) {
  type(window_.get(), Qt::Key_T, Qt::AltModifier);
  ASSERT_TRUE(route_->isVisible());
  EXPECT_TRUE(window_->SBTrasa->isChecked());
  // Alt+T typed in the sheet itself, the active window: it closes.
  type(route_.get(), Qt::Key_T, Qt::AltModifier);
  EXPECT_FALSE(route_->isVisible());
  EXPECT_EQ(window_->SBTrasa->toolTip().toStdString(), "Otwarcie grupy TRASA <Alt + T>");
}

TEST_F(MainWindowSheets, OpeningSegmentsClosesTheRouteOnlyUnderTheStrictRule) {
  for (std::int32_t f7 : {1, 2}) {
    SCOPED_TRACE(f7);
    setAccessRule(f7);
    window_->SBTrasa->click();
    settle();
    ASSERT_TRUE(route_->isVisible());
    window_->SBOdcinki->click();
    settle();
    ASSERT_TRUE(segments_->isVisible());
    // For f7 = 1 the comparison gives false: the route is hidden and its button is up. For f7 = 2
    // it gives true and the two sheets are open together.
    EXPECT_EQ(route_->isVisible(), f7 != 1);
    EXPECT_EQ(window_->SBTrasa->isChecked(), f7 != 1);
    EXPECT_TRUE(window_->SBOdcinki->isChecked());
    // The group button toggles, so a route left open by this round would be closed, not opened, by
    // the first click of the next.
    route_->close();
    segments_->close();
    settle();
  }
}

TEST_F(MainWindowSheets, F11ExpandsAndCollapsesTheActiveSheet) {
  window_->SBOdcinki->click();
  settle();
  ASSERT_TRUE(segments_->isVisible());
  // The button's text stands for the expanded state: one F11 must change it and the second bring
  // this text back.
  const QString before = segments_->SBTop->text();
  type(segments_.get(), Qt::Key_F11, Qt::NoModifier);
  // F11 acts on the active sheet, so the second press means something only if expanding has not
  // cost the sheet its activation.
  ASSERT_TRUE(segments_->isActiveWindow());
  EXPECT_NE(segments_->SBTop->text(), before);
  type(segments_.get(), Qt::Key_F11, Qt::NoModifier);
  EXPECT_EQ(segments_->SBTop->text(), before);
  // With the main window active, F11 leaves the sheet as it is.
  type(window_.get(), Qt::Key_F11, Qt::NoModifier);
  EXPECT_EQ(segments_->SBTop->text(), before);
}

TEST_F(MainWindowSheets, DataModulesSeeTheSheetsThroughThePlug) {
  // The sheets are opened through this interface and then checked on the windows and the bar, so
  // both sides must tell the same.
  database::SheetForms& sheets = *window_->form().FormsPlug().sheets;
  EXPECT_FALSE(sheets.SheetVisible(database::SheetForm::Route));
  sheets.ShowSheet(database::SheetForm::Route);
  settle();
  EXPECT_TRUE(route_->isVisible());
  EXPECT_TRUE(sheets.SheetVisible(database::SheetForm::Route));
  EXPECT_TRUE(window_->SBTrasa->isChecked());
  sheets.ShowSheet(database::SheetForm::Segments);
  settle();
  sheets.SetSheetExpanded(database::SheetForm::Segments, true);
  EXPECT_TRUE(segments_->Expanded());
  // This sets a state and does not toggle: a repeated true must leave the sheet expanded.
  sheets.SetSheetExpanded(database::SheetForm::Segments, true);
  EXPECT_TRUE(segments_->Expanded());
  // Nothing stands behind the descriptions list.
  EXPECT_FALSE(sheets.SheetVisible(database::SheetForm::Descriptions));
}

TEST_F(MainWindowSheets, AutoCommandTogglesTheAutomaticValues) {
  // The key only toggles, so the expected 0 and then 1 hold only from this starting value.
  ASSERT_EQ(app_->form.ShowAutoValues, 1);
  type(window_.get(), Qt::Key_Slash, Qt::ControlModifier);
  EXPECT_EQ(app_->form.ShowAutoValues, 0);
  type(window_.get(), Qt::Key_Slash, Qt::ControlModifier);
  EXPECT_EQ(app_->form.ShowAutoValues, 1);
}

TEST_F(MainWindowSheets, WithTheControlsOffOnlyF12Works) {
  ASSERT_EQ(app_->form.DesktopOpen, 1);
  window_->EnableMainControls(false);
  type(window_.get(), Qt::Key_T, Qt::AltModifier);
  EXPECT_FALSE(route_->isVisible());
  type(window_.get(), Qt::Key_F12, Qt::NoModifier);
  EXPECT_EQ(app_->form.DesktopOpen, 0);
  EXPECT_FALSE(window_->SBPulpit->isChecked());
  type(window_.get(), Qt::Key_F12, Qt::NoModifier);
  EXPECT_EQ(app_->form.DesktopOpen, 1);
  window_->EnableMainControls(true);
  // The same key that did nothing above now opens the sheet, so it was the disabled controls that
  // held it back.
  type(window_.get(), Qt::Key_T, Qt::AltModifier);
  EXPECT_TRUE(route_->isVisible());
}

TEST_F(MainWindowSheets, DataModulesReadAndSelectTheObjectsFormsTab) {
  auto objects = std::make_unique<forms::TFormObiekty>(app_->windowContext(), window_->sheets());
  window_->sheets().RegisterSheet(shell::sheet::Objects, objects.get());
  database::SheetForms& sheets = *window_->form().FormsPlug().sheets;
  window_->SBObiekty->click();
  settle();
  ASSERT_TRUE(objects->isVisible());
  EXPECT_EQ(sheets.ActivePage(database::SheetForm::Objects), 0);
  // Pages count from 0 like the tab control's index, so 1 is the second tab.
  sheets.SelectPage(database::SheetForm::Objects, 1);
  EXPECT_EQ(objects->TabControl1->currentIndex(), 1);
  EXPECT_EQ(sheets.ActivePage(database::SheetForm::Objects), 1);
  objects->close();
  // The form is local to this test and the registry outlives it, so the pointer is taken out
  // before the form is destroyed at the closing brace.
  window_->sheets().RegisterSheet(shell::sheet::Objects, nullptr);
}

TEST(MainWindowHelp, ThreeSheetsOfCalloutsAndNothingForOtherNumbers) {
  forms::HelpPage page;
  ASSERT_TRUE(shell::MainWindowHelpPage(2, page));
  EXPECT_EQ(page.title, "Pulpit programu");
  EXPECT_EQ(page.callouts[0].text, "Przycisk dostępu do pulpitu");
  EXPECT_EQ(page.callouts[4].text, "Informacja o zawartości bieżącego projektu");
  EXPECT_EQ(page.callouts[4].x, 100);
  EXPECT_EQ(page.callouts[4].targetY, 180);
  EXPECT_EQ(page.callouts[4].labelY, 240);
  EXPECT_EQ(page.callouts[5].text, "");
  ASSERT_TRUE(shell::MainWindowHelpPage(3, page));
  EXPECT_EQ(page.callouts[6].text, "Opcje opisowe");
  EXPECT_EQ(page.callouts[6].labelY, 400);
  forms::HelpPage untouched;
  // A mark to show that a refused number returns false and leaves the caller's page as it was.
  untouched.title = "x";
  EXPECT_FALSE(shell::MainWindowHelpPage(4, untouched));
  EXPECT_FALSE(shell::MainWindowHelpPage(0, untouched));
  EXPECT_EQ(untouched.title, "x");
  // Page numbers of the data sheets lead to their sheets.
  const std::pair<int, int> numbers[] = {{5, 2}, {7, 2}, {8, 3}, {11, 3}, {12, 4}, {16, 5}, {19, 6}, {20, 0}, {4, 0}};
  // The pairs test the borders: 7 still gives sheet 2 and 8 already 3, 11 gives 3 and 12 gives 4.
  // The numbers 4 and 20, on either side of the tested 5 to 19, give 0.
  for (auto [number, sheet] : numbers) EXPECT_EQ(shell::SheetOfHelpNumber(number), sheet) << number;
}

TEST_F(MainWindowSheets, F1ShowsTheMainWindowsCalloutsAndTakesThemAway) {
  activate(window_.get());
  // F1 shows the sheet whose number stands here, so it is set before the key.
  window_->NrArkusza->setValue(1);
  type(window_.get(), Qt::Key_F1, Qt::NoModifier);
  shell::SheetHelpOverlay& help = window_->sheets().help();
  ASSERT_TRUE(help.On());
  EXPECT_TRUE(window_->NrArkusza->isVisibleTo(window_.get()));
  EXPECT_EQ(window_->LabelArkusz->text().toStdString(), "Pasek narzędzi");
  EXPECT_EQ(help.callouts().attachedTo(), window_->centralWidget());
  EXPECT_EQ(help.callouts().label(0)->text().toStdString(), "Pasek menu");
  EXPECT_TRUE(help.callouts().label(0)->isVisibleTo(window_.get()));
  EXPECT_FALSE(help.callouts().label(3)->isVisibleTo(window_.get()));  // the empty callout
  // Another sheet number while it is on.
  window_->NrArkusza->setValue(3);
  EXPECT_EQ(window_->LabelArkusz->text().toStdString(), "Parametry edytora");
  EXPECT_EQ(help.callouts().label(6)->text().toStdString(), "Opcje opisowe");

  type(window_.get(), Qt::Key_F1, Qt::NoModifier);
  EXPECT_FALSE(help.On());
  EXPECT_FALSE(window_->NrArkusza->isVisibleTo(window_.get()));
  // With the help off the label may be gone or merely hidden; the pointer is tested first, so
  // either passes.
  EXPECT_FALSE(help.callouts().label(0) && help.callouts().label(0)->isVisible());
}

}  // namespace
}  // namespace main_form_test
