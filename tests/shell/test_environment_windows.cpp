// The file-locations sheet and the environment panels as the configuration
// and help menus open them: their controls bound to "CONFIG.DB", their texts
// laid out without covering or cutting one another, and their closing with
// the other auxiliary panels; the project check report closing with the
// sheets.

#include <gtest/gtest.h>

#include <QApplication>
#include <QEvent>
#include <QHelpEvent>
#include <QLineEdit>
#include <deque>

#include "main_window_fixture.h"
#include "shell/program_names.h"
#include "shell/ui/environment_panels.h"
#include "shell/ui/folder_sheet.h"
#include "shell/ui/menu_form.h"
#include "shell/ui/project_check_window.h"
#include "shell/ui/sheet_windows.h"
#include "text_layout_check.h"

namespace main_form_test {
namespace {

namespace cfg = database::cfg;

// Hands out prepared answers in order. With none left it returns no file, yet the run is still
// counted, so an unexpected opening of the dialog shows up in runs.
class DialogScript : public shell::FolderDialog {
 public:
  std::deque<std::optional<std::string>> answers;
  int runs = 0;
  std::optional<std::string> ChooseFile(const std::string&, const std::string&) override {
    ++runs;
    if (answers.empty()) return std::nullopt;
    std::optional<std::string> a = answers.front();
    answers.pop_front();
    return a;
  }
};

// Counts the tooltip requests that reach a widget.
class ToolTipWatch : public QObject {
 public:
  int seen = 0;
  // Returning false passes the event on, so the watch observes without changing what the widget
  // receives.
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::ToolTip) ++seen;
    return false;
  }
};

// Drives the real panels through the menu's actions on a main window that is already shown and
// started, with the file dialog replaced by a script.
class EnvironmentWindows : public MainWindowFolder {
 protected:
  void SetUp() override {
    MainWindowFolder::SetUp();
    showAndStart();
    menu_ = std::make_unique<shell::TFormMenu>(*app_, *window_);
    // The menu receives a plain pointer to dialog_, which is declared before menu_ and so outlives
    // it.
    menu_->SetFolderDialog(&dialog_);
  }
  void TearDown() override {
    // The menu was built over the window and the app, so it goes before the base class takes those
    // down.
    menu_.reset();
    MainWindowFolder::TearDown();
  }
  // Lets the closed windows go (they free themselves).
  static void freeClosed() { QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete); }
  // Closes and reopens the table first, so the value is what was stored, not what a panel still
  // holds in an edit.
  std::optional<std::int32_t> stored(database::ConfigInt field) {
    app_->dmc->Config.close();
    app_->dmc->OpenConfig();
    return app_->dmc->settings().integer(field);
  }
  static void expectNoTextFaults(QWidget* window) {
    const std::vector<std::string> faults = text_layout::Faults(window);
    EXPECT_TRUE(faults.empty()) << window->objectName().toStdString() << text_layout::Joined(faults);
  }

  DialogScript dialog_;
  std::unique_ptr<shell::TFormMenu> menu_;
};

// The generator form as the closing sheet asks it to show its folder again.
class GeneratorFolderRecorder : public database::GeneratorSettingsForm {
 public:
  int folderShown = 0;
  void PresetGeneratorSettings(const database::GeneratorPresets&) override {}
  int DrawingScaleItem() override { return 0; }
  void SetDrawingScaleItem(int) override {}
  void ShowOutputFolder() override { ++folderShown; }
  std::string SymbolFileExt() override { return ""; }
};

// The same menu action opens the sheet and, triggered again, closes it. Closing asks the generator
// form to show its output folder again.
TEST_F(EnvironmentWindows, Path1OpensTheFolderSheetWithTheStoredFoldersAndClosesIt) {
  GeneratorFolderRecorder generator;
  // The form points at a local object from here on, so the last line of the test has to put the
  // held generator back before that object dies.
  window_->form().Generator = &generator;
  menu_->Path1->trigger();
  shell::TFormDir* sheet = menu_->FormDir();
  ASSERT_NE(sheet, nullptr);
  EXPECT_TRUE(sheet->isVisible());
  EXPECT_EQ(sheet->size(), QSize(792, 498));
  expectNoTextFaults(sheet);
  // The data exchange rows are not offered.
  for (QWidget* hidden : std::initializer_list<QWidget*>{sheet->LabelWymiana, sheet->SBZapis, sheet->DBTxtZapis,
                                                         sheet->SBTrasy, sheet->SBMapy, sheet->LabelMapy})
    EXPECT_FALSE(hidden->isVisible()) << hidden->objectName().toStdString();
  const std::string script = app_->dmc->settings().text(cfg::ScriptFolder);
  EXPECT_EQ(sheet->DBTxtSCR->property("fieldValue").toString().toStdString(), script);
  EXPECT_EQ(sheet->DBTxtSCR->toolTip().toStdString(), app_->runFolders.Script);
  // Centred on the main window under its bar.
  const QRect m = window_->frameGeometry();
  // Centring leaves half the spare width on each side: a frame 1016 wide would put the sheet (1016
  // - 792) / 2 = 112 to the right of its left edge.
  EXPECT_EQ(sheet->x(), m.left() + (m.width() - 792) / 2);
  EXPECT_EQ(sheet->y(), m.top() + app_->form.BarHeight - 1);

  // Still 0 with the sheet open, so the 1 found later must come from the closing.
  EXPECT_EQ(generator.folderShown, 0);
  menu_->Path1->trigger();
  // The closed sheet deletes itself through a posted event. No event loop runs between these
  // lines, so the event has to be delivered by hand before the pointer is checked.
  freeClosed();
  EXPECT_EQ(menu_->FormDir(), nullptr);
  EXPECT_EQ(generator.folderShown, 1);
  window_->form().Generator = window_->form().HeldGenerator();
}

TEST_F(EnvironmentWindows, AFolderButtonShowsTheNewFolderAndItsTooltip) {
  const fs::path cdl = data_ / "Rys" / "cdl";
  fs::create_directories(cdl);
  // The dialog returns a file, but the folder kept is the one that contains it. Only the directory
  // is created on disk; the drawing file itself does not exist.
  dialog_.answers = {(cdl / "rysunek.cdl").string()};
  menu_->Path1->trigger();
  shell::TFormDir* sheet = menu_->FormDir();
  ASSERT_NE(sheet, nullptr);
  sheet->SBCDL->click();
  EXPECT_EQ(dialog_.runs, 1);
  EXPECT_EQ(sheet->DBTxtCDL->property("fieldValue").toString().toStdString(), cdl.string());
  EXPECT_EQ(sheet->DBTxtCDL->toolTip().toStdString(), cdl.string());
  EXPECT_EQ(app_->runFolders.Cdl, cdl.string());
  // The routes and maps buttons do nothing.
  sheet->SBTrasy->click();
  sheet->SBMapy->click();
  EXPECT_EQ(dialog_.runs, 1);
}

TEST_F(EnvironmentWindows, TheWorkstationPanelKeepsTheAutosaveWithin60AndSwitchesTheTooltips) {
  menu_->KonfigStanowiska->trigger();
  shell::TFormPanel1* panel = menu_->FormPanel1();
  ASSERT_NE(panel, nullptr);
  EXPECT_TRUE(panel->isVisible());
  EXPECT_EQ(panel->size(), QSize(195, 474));
  expectNoTextFaults(panel);
  EXPECT_EQ(panel->SpinEdit1->value(), app_->dmc->settings().integerOr(cfg::AutosaveMinutes, 0));

  QLineEdit* edit = panel->SpinEdit1->findChild<QLineEdit*>();
  ASSERT_NE(edit, nullptr);
  // Selecting the old number makes the typed digits replace it instead of joining it.
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("75"));
  EXPECT_EQ(app_->dmc->settings().integer(cfg::AutosaveMinutes), 60);
  // The limit also reaches the box itself: after 75 is typed it shows the stored 60, and the timer
  // gets 60 times 60000 ms.
  EXPECT_EQ(panel->SpinEdit1->value(), 60);
  EXPECT_TRUE(window_->form().TimerAutoZTwo.Enabled());
  EXPECT_EQ(window_->form().TimerAutoZTwo.Interval(), 3600000);
  EXPECT_TRUE(panel->LAutoZapis->isEnabled());
  edit->selectAll();
  QTest::keyClicks(edit, QStringLiteral("0"));
  EXPECT_EQ(app_->dmc->settings().integer(cfg::AutosaveMinutes), 0);
  EXPECT_FALSE(window_->form().TimerAutoZTwo.Enabled());
  EXPECT_FALSE(panel->LAutoZapis->isEnabled());

  // "Podpowiedzi" off: no window shows a tooltip, and "P1" is stored when
  // the panel closes.
  ASSERT_TRUE(panel->DBCBPodpowiedzi->isChecked());
  // A click toggles the box, hence the check just above that it starts checked.
  panel->DBCBPodpowiedzi->click();
  EXPECT_FALSE(window_->ToolTipsEnabled());
  ToolTipWatch watch;
  // Qt runs application-wide event filters before a widget's own, so seen stays at 0 only if the
  // request is stopped before it gets to the button.
  window_->SBTrasa->installEventFilter(&watch);
  // Builds and sends the help event directly, so the test needs no mouse movement or hover delay.
  auto askForTip = [&] {
    QHelpEvent tip(QEvent::ToolTip, QPoint(1, 1), window_->SBTrasa->mapToGlobal(QPoint(1, 1)));
    QCoreApplication::sendEvent(window_->SBTrasa, &tip);
  };
  askForTip();
  EXPECT_EQ(watch.seen, 0);
  // The texts stay for when they are switched on again.
  EXPECT_FALSE(window_->SBTrasa->toolTip().isEmpty());
  panel->DBCBW5->click();
  // The changes from the two clicked boxes are read back only after this, because closing the
  // panel is what posts them. DBCBW5 is bound to StartMode, whose checked value is 2.
  panel->close();
  freeClosed();
  EXPECT_EQ(menu_->FormPanel1(), nullptr);
  EXPECT_EQ(stored(cfg::hintKind(1)), 0);
  EXPECT_EQ(stored(cfg::StartMode), 2);
  // The panel is gone by now, so tooltips are switched back on through the window itself. The same
  // request then reaches the button, which shows that the earlier 0 was not a fault in the watch.
  window_->SetToolTipsEnabled(true);
  askForTip();
  EXPECT_EQ(watch.seen, 1);
}

TEST_F(EnvironmentWindows, TheFormLayoutPanelGreysItsGroupsWithoutSynchronisationAndStoresTheSwitch) {
  // Stored before the panel opens, so the checks can tell a panel that reads its values from one
  // that merely shows defaults: item 2 in DBRTrasa comes from sheetSlot(2).
  app_->dmc->settings().setInteger(cfg::SynchroniseSheetPlacement, 0);
  app_->dmc->settings().setInteger(cfg::sheetSlot(2), 2);
  app_->dmc->settings().post();
  menu_->Formularze1->trigger();
  shell::TFormPanel2* panel = menu_->FormPanel2();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->size(), QSize(409, 317));
  expectNoTextFaults(panel);
  EXPECT_EQ(app_->state.BusyFlag, 0);
  // Opening changed nothing but the groups.
  EXPECT_FALSE(panel->CBoxSynchro->isChecked());
  EXPECT_FALSE(panel->DBRTrasa->isEnabled());
  EXPECT_FALSE(panel->DBRRozmiarCfg->isEnabled());
  // DBRTabel stays usable with synchronisation off; the switch governs the other two groups
  // checked here.
  EXPECT_TRUE(panel->DBRTabel->isEnabled());
  EXPECT_EQ(panel->DBRTrasa->itemIndex(), 2);
  EXPECT_EQ(stored(cfg::SynchroniseSheetPlacement), 0);

  panel->CBoxSynchro->click();
  EXPECT_TRUE(panel->DBRTrasa->isEnabled());
  // The switch is stored at the click, while the two radio choices that follow are checked only
  // after the panel has closed.
  EXPECT_EQ(stored(cfg::SynchroniseSheetPlacement), 1);
  // A placement item is written by the click and stored at the close.
  panel->DBRObiekty->button(1)->click();
  panel->DBRTabel->button(2)->click();
  menu_->PopupFor(menu_->ConfigMenu, window_->SBKonfiguracja);  // the group buttons close the panels
  // The popup was opened only for its side effect of closing the panels, so it is hidden again.
  menu_->ConfigMenu->hide();
  freeClosed();
  EXPECT_EQ(menu_->FormPanel2(), nullptr);
  EXPECT_EQ(stored(cfg::sheetSlot(4)), 1);
  EXPECT_EQ(stored(cfg::SheetAccessRule), 2);
}

TEST_F(EnvironmentWindows, TheAboutPanelNamesTheProgramItsVersionAndRelease) {
  menu_->Oprogramie1->trigger();
  shell::TFormPanel3* panel = menu_->FormPanel3();
  ASSERT_NE(panel, nullptr);
  EXPECT_EQ(panel->size(), QSize(210, 476));
  expectNoTextFaults(panel);
  EXPECT_EQ(panel->Numer->text().toStdString(), "{7.33b}");
  EXPECT_EQ(panel->Data->text().toStdString(), shell::kReleaseText);
  EXPECT_FALSE(panel->LabelPP->text().isEmpty());
  // The expected place follows the panel rule: offset 465 from the window's left edge and 22 below
  // the bar.
  const QRect m = window_->frameGeometry();
  EXPECT_EQ(panel->pos(), QPoint(m.left() + 465, m.top() + app_->form.BarHeight + 22));
}

// Separates two ways of closing. CloseAuxPanels removes the folder sheet and the three panels for
// good, while the report stays until the sheets close and is then hidden, not destroyed.
TEST_F(EnvironmentWindows, EveryAuxiliaryPanelClosesWhenASheetOpensOrTheSheetsClose) {
  menu_->Path1->trigger();
  menu_->KonfigStanowiska->trigger();
  menu_->Formularze1->trigger();
  menu_->Oprogramie1->trigger();
  menu_->Raport1->trigger();
  ASSERT_TRUE(menu_->FormRaport()->isVisible());
  window_->sheets().commands().CloseAuxPanels();
  freeClosed();
  EXPECT_EQ(menu_->FormDir(), nullptr);
  EXPECT_EQ(menu_->FormPanel1(), nullptr);
  EXPECT_EQ(menu_->FormPanel2(), nullptr);
  EXPECT_EQ(menu_->FormPanel3(), nullptr);
  // The report is none of them; it goes with the sheets, and is kept.
  EXPECT_TRUE(menu_->FormRaport()->isVisible());
  window_->sheets().commands().CloseSheetsForAccess(0);
  // Deferred deletions are delivered before the pointer is checked, so a report that freed itself
  // on closing would be caught by the assertion.
  freeClosed();
  ASSERT_NE(menu_->FormRaport(), nullptr);
  EXPECT_FALSE(menu_->FormRaport()->isVisible());
}

}  // namespace
}  // namespace main_form_test
