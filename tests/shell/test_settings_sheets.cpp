// The drawing options dialog and the profile table configuration in the real
// main window: Ctrl+F10 / Ctrl+F11 and the menu items open, focus and close
// them, F11 collapses and expands them, every control packs into its own
// bit of its option row in the project's drawing configuration (one table
// of rows, controls and bit values written from the settings' description),
// the exceptions of the packing, the values and frame distances, the
// enabling rules, and a reopened dialog shows what was stored.

#include <gtest/gtest.h>

#include <QApplication>
#include <QKeyEvent>
#include <QShortcut>
#include <QTest>

#include "database/drawing_config_dataset.h"
#include "database/drawing_config_loader.h"
#include "database/number_text.h"
#include "database/tables_config.h"
#include "main_window_fixture.h"
#include "settings/ui/drawing_options_form.h"
#include "settings/ui/table_config_form.h"
#include "shell/ui/app_exception_window.h"
#include "shell/ui/menu_form.h"
#include "shell/ui/settings_sheets.h"
#include "forms/ui/help_callouts.h"
#include "shell/ui/sheet_help.h"
#include "shell/ui/sheet_windows.h"
#include "shell/ui/startup_windows.h"
#include "views/ui/plan_options_panel.h"
#include "views/ui/view_window.h"
#include "support/project_file_recorders.h"
#include "text_layout_check.h"

namespace main_form_test {
namespace {

using database::SettingsSheet;

// Stands in for the views' drawing: SetUp hands it to app_->views, and each redraw request only
// raises a counter, so tests compare counts before and after a click.
struct RegenerationRecorder : database::ViewRegeneration {
  // profileRefit counts a subset of profile: a request with both fit flags nonzero raises both
  // counters, one with a single flag or none raises profile alone.
  int profile = 0, profileRefit = 0, plan = 0;
  void RegenerateProfileView(std::uint8_t, std::uint8_t fitX, std::uint8_t fitY) override {
    ++profile;
    if (fitX && fitY) ++profileRefit;
  }
  void RegeneratePlanView(std::optional<std::int32_t>, bool) override { ++plan; }
};

// Runs each test on a started main window holding project 1. Settings are changed through real
// controls and then checked in three places: the stored rows (stored, word), the loaded copy in
// app_->drawingConfig, and the redraw counts in regen_. The helpers address project 1 only; a test
// on another project has to build its own key.
class SettingsSheets : public MainWindowFolder {
 protected:
  void SetUp() override {
    MainWindowFolder::SetUp();
    app_->fileActions = shell::ProjectFileActions{};
    window_->form().BindProjectFileCommands(save_, open_);
    showAndStart();
    // The tests type and expect numbers with a comma, such as "2,5" and "42,0", so the separator
    // is set here and not left to the machine's locale.
    database::SetDecimalSeparatorChar(',');
    // The first start makes project 1.
    ASSERT_EQ(app_->dm->Projekty.recordCount(), 1);
    ASSERT_EQ(app_->dm->Projekty.field("N0").asInteger(), 1);
    // Installed after the start, so regen_ sees nothing of the first drawing.
    app_->views.regeneration = &regen_;
    // With 0 the sheets open collapsed, which the height of 250 in the F11 test relies on.
    setConfig(database::cfg::ConfigFormSize, 0);
    // Drops what the start recorded, so that counts of questions, hints and messages begin at zero
    // for the test.
    ui_.clear();
  }
  void TearDown() override {
    // regen_ belongs to this class and is destroyed before the base fixture's members, so the
    // application must let go of the pointer first, before the base tears the window down.
    app_->views.regeneration = nullptr;
    MainWindowFolder::TearDown();
  }
  static void settle() {
    // Handling one event may post another, so a single pass could leave follow-up work waiting;
    // three passes let short chains finish.
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  void setConfig(database::ConfigInt field, int value) {
    app_->dmc->settings().setInteger(field, value);
    app_->dmc->settings().post();
  }
  void press(const char* shortcut) {
    // Emitting the shortcut's signal runs the command without a key event, so it works even where
    // the platform gives the window no keyboard focus. A failed assertion here leaves only this
    // helper; the calling test goes on.
    auto* s = window_->findChild<QShortcut*>(QLatin1String(shortcut));
    ASSERT_NE(s, nullptr) << shortcut;
    emit s->activated();
    settle();
  }
  shell::MainSettingsSheets& registry() { return window_->sheets().settingsSheets(); }
  settings::TFormOpcje* opcje() {
    // A sheet that is not open comes out as null, and the tests use that null as their sign for
    // "closed".
    return dynamic_cast<settings::TFormOpcje*>(registry().form(SettingsSheet::DrawingOptions));
  }
  settings::TFormTab* tab() { return dynamic_cast<settings::TFormTab*>(registry().form(SettingsSheet::TableConfig)); }
  // Opens the dialog and lets its refresh timer load the controls.
  settings::TFormOpcje* openOptions() {
    press("ShortcutCF101");
    settings::TFormOpcje* f = opcje();
    // Loading directly spares the test the wait for the timer. Tests that change stored words
    // afterwards have to call LoadControls again before they look at or click a control.
    if (f) f->LoadControls();
    return f;
  }
  settings::TFormTab* openTable() {
    press("ShortcutCF111");
    return tab();
  }

  // The project's stored fields of a row, and the words set in both the
  // rows and the arrays.
  db::Dataset& rows() { return app_->dm->CfgDwgAll; }
  // Reads a field of one configuration row of project 1 and leaves the dataset standing on that
  // row. A missing row is reported but does not stop the test, so the value returned then means
  // nothing.
  double stored(int row, const char* field) {
    EXPECT_TRUE(rows().findKey({db::Value::integer(1), db::Value::integer(row)})) << row;
    return rows().field(field).asFloat();
  }
  // N7 holds a row's option bits as one integer; a control's bit is compared against this whole
  // word, so a stray neighbouring bit fails the test too.
  std::int64_t word(int row) {
    EXPECT_TRUE(rows().findKey({db::Value::integer(1), db::Value::integer(row)})) << row;
    return rows().field("N7").asInteger();
  }
  // Writes the dataset behind the dialog's back, under a BusyScope. The loaded configuration and
  // the controls are brought in line by a later reloadConfig and LoadControls, in that order.
  void storeRow(int row, const char* field, double value) {
    database::BusyScope quiet(app_->state);
    ASSERT_TRUE(rows().findKey({db::Value::integer(1), db::Value::integer(row)}));
    rows().edit();
    rows().field(field).setAsFloat(value);
    rows().post();
  }
  // Fills app_->drawingConfig from the stored rows again. The work project is located first
  // because the cursor then reads from the CfgDwgPom dataset.
  void reloadConfig() {
    app_->dp->LocateWorkProject();
    database::DatasetConfigCursor cursor(app_->dp->CfgDwgPom);
    database::LoadDrawingConfig(cursor, app_->drawingConfig);
  }
  // Zeroes the words of rows first to last, both included, and reloads once at the end. The
  // controls still show their old state until LoadControls runs.
  void clearWords(int first, int last) {
    for (int r = first; r <= last; ++r) storeRow(r, "N7", 0);
    reloadConfig();
  }
  // A control's click as the user makes it: a check box toggles, a radio
  // group takes item 1.
  void clickControl(settings::TFormOpcje& f, const char* name) {
    // The name is tried as a check box first; a null answer means it must be a radio group.
    if (QCheckBox* c = f.check(name)) {
      // Qt ignores click() on a disabled button, so without this a control whose switch is off
      // would store nothing and its case would fail.
      c->setEnabled(true);  // whatever its switch says
      c->click();
    } else {
      ui::RadioGroup* g = f.group(name);
      ASSERT_NE(g, nullptr) << name;
      g->setEnabled(true);  // whatever its switch says
      // Clicking the button, not setting the item index, makes the change arrive as a user's. Item
      // 1 is the choice that sets the group's bit; item 0 leaves it clear.
      g->button(1)->click();
    }
  }

  RegenerationRecorder regen_;
  support::SaveDialogScript save_;
  support::OpenDialogScript open_;
};

// One expectation: with every other bit clear, a click on control must leave exactly value in N7
// of the given row. The table sheet's test uses the same type for its boxes.
struct BitCase {
  int row;
  const char* control;
  std::int32_t value;
};

// Every control of the dialog with the bit it owns.
const BitCase kDialogBits[] = {
    {12, "CB1201", 0x1},    {12, "CB1202", 0x2},    {12, "RG1203", 0x4},    {12, "CB1204", 0x8},
    {12, "RG1205", 0x10},   {12, "CB1206", 0x20},   {12, "RG1207", 0x40},   {12, "CB1208", 0x80},
    {12, "RG1209", 0x100},  {12, "CB1210", 0x200},  {12, "RG1211", 0x400},  {12, "CB1212", 0x800},
    {12, "RG1213", 0x1000}, {12, "CB1214", 0x2000}, {12, "CB1215", 0x4000}, {12, "RG1212", 0x8000},
    {13, "CB1301", 1},      {13, "CB1302", 2},      {13, "CB1303", 4},      {13, "CB1304", 8},
    {13, "CB1305", 16},     {13, "CB1306", 32},     {13, "CB1307", 64},     {13, "CB1308", 128},
    {13, "CB1309", 256},    {13, "CB1216", 16384},  {17, "CB1701", 1},      {17, "CB1702", 2},
    {19, "CB1905", 16},     {20, "CB2001", 1},      {20, "CB2002", 2},      {20, "CB2003", 4},
    {20, "CB2004", 8},      {20, "CB2005", 16},     {20, "CB2006", 32},     {20, "CB2007", 64},
    {22, "RG2201", 1},      {22, "RG2202", 2},      {22, "RG2203", 4},      {23, "CB2302", 2},
    {23, "CB2303", 4},      {24, "CB2401", 1},      {24, "CB2402", 2},      {24, "CB2403", 4},
    {24, "CB2404", 8},      {24, "CB2405", 16},     {24, "CB2406", 32},     {24, "CB2407", 64},
    {24, "CB2408", 128},    {24, "CB2409", 256},    {24, "CB2410", 512},    {27, "CB2701", 1},
    {27, "CB2702", 2},      {27, "CB2703", 4},      {27, "CB2704", 8},      {27, "CB2705", 16},
    {27, "CB2706", 32},     {27, "CB2707", 64},     {28, "CB2801", 1},      {28, "CB2802", 2},
    {28, "CB2803", 4},      {28, "CB2804", 8},      {28, "CB2805", 16},     {28, "CB2806", 32},
    {28, "CB2807", 64},
};

TEST_F(SettingsSheets, CtrlF10AndTheMenuItemOpenFocusAndCloseTheOptions) {
  EXPECT_EQ(opcje(), nullptr);
  press("ShortcutCF101");
  settings::TFormOpcje* f = opcje();
  ASSERT_NE(f, nullptr);
  EXPECT_TRUE(f->isVisible());
  // rfind with position 0 returns 0 only when the title starts with this text, so whatever follows
  // the project number is left open.
  EXPECT_EQ(f->windowTitle().toStdString().rfind("Ustawienie opcji,   Projekt: 1  ", 0), 0u)
      << f->windowTitle().toStdString();
  EXPECT_EQ(f->PageControl1->tabText(0), "RYSUNEK");
  EXPECT_EQ(f->PageControl1->tabText(1), "OPISY");
  EXPECT_EQ(f->y(), window_->y() + 95);
  // The sheet number tells the pages apart: 27 is the first options page, 28 the second, and 29
  // the table configuration.
  EXPECT_EQ(window_->NrArkusza->value(), 27);
  // Active, the command closes it; the instance goes with the window.
  f->activateWindow();
  settle();
  // Whether a window becomes active depends on the platform. Where it does, the command itself
  // must close the sheet; elsewhere it is closed directly so that the menu part below still starts
  // with no sheet open.
  if (QApplication::activeWindow() == f) {
    press("ShortcutCF101");
    EXPECT_EQ(opcje(), nullptr);
  } else {
    f->close();
    settle();
  }
  ASSERT_EQ(opcje(), nullptr);
  // The menu item runs the same command.
  shell::TFormMenu menu(*app_, *window_);
  menu.Opcje->trigger();
  settle();
  ASSERT_NE(opcje(), nullptr);
  EXPECT_TRUE(opcje()->isVisible());
  menu.Tabela->trigger();
  settle();
  ASSERT_NE(tab(), nullptr);
  EXPECT_TRUE(tab()->isVisible());
}

TEST_F(SettingsSheets, WithoutAProjectTheCommandAsksAndOpensNothing) {
  {
    // Deletes the only project under a BusyScope, so the two commands below meet an empty project
    // table.
    database::BusyScope quiet(app_->state);
    app_->dm->Projekty.first();
    app_->dm->Projekty.deleteRecord();
  }
  // One "No" is queued for each of the two commands; the count at the end confirms that each asked
  // exactly once.
  ui_.answerNext(database::DialogAnswer::No);
  ui_.answerNext(database::DialogAnswer::No);
  press("ShortcutCF101");
  press("ShortcutCF111");
  EXPECT_EQ(opcje(), nullptr);
  EXPECT_EQ(tab(), nullptr);
  EXPECT_EQ(ui_.questions().size(), 2u);
}

TEST_F(SettingsSheets, EveryControlOfTheOptionsStoresItsOwnBit) {
  settings::TFormOpcje* f = openOptions();
  ASSERT_NE(f, nullptr);
  for (const BitCase& c : kDialogBits) {
    // Every case starts from empty words, so the expected value is the control's bit alone and a
    // bit left by the case before cannot hide a mistake.
    clearWords(12, 28);
    f->LoadControls();
    {
      // The loader leaves the two hidden schema controls as they are.
      database::BusyScope quiet(app_->state);
      // A click stores the whole row's word, so a state left here would leak into later cases:
      // with CB1204 still checked, the RG1205 case would store 0x8 + 0x10 = 0x18 in place of 0x10.
      f->check("CB1204")->setChecked(false);
      f->group("RG1205")->setItemIndex(0);
    }
    const int before = regen_.profile;
    clickControl(*f, c.control);
    EXPECT_EQ(word(c.row), c.value) << c.control;
    // The loaded copy is indexed by the same row number as the stored rows and must follow the
    // click at once, without a reload.
    EXPECT_EQ(app_->drawingConfig.optionFlags[static_cast<std::size_t>(c.row)], c.value) << c.control;
    EXPECT_EQ(regen_.profile, before + 1) << c.control << " draws the profile again";
    // Covers the whole range of option rows cleared above, so a control wired to the wrong row is
    // caught even when its bit value is right.
    for (int other = 12; other <= 28; ++other)
      if (other != c.row) {
        EXPECT_EQ(word(other), 0) << c.control << " changed row " << other;
      }
  }
}

TEST_F(SettingsSheets, TheExceptionsOfThePacking) {
  settings::TFormOpcje* f = openOptions();
  ASSERT_NE(f, nullptr);
  // Row 23: bit 0 is set while "przesunięcie poziome" is NOT checked.
  clearWords(23, 23);
  f->LoadControls();
  // The bit is inverted, so a word of 0 loads as checked. The first click unchecks the box and
  // stores 1, the second checks it and stores 0; this is why CB2301 is not in kDialogBits.
  EXPECT_TRUE(f->check("CB2301")->isChecked());
  f->check("CB2301")->click();
  EXPECT_EQ(word(23), 1);
  f->check("CB2301")->click();
  EXPECT_EQ(word(23), 0);
  // Row 19: the foundation call-out alone, whatever else the word held.
  storeRow(19, "N7", 0xFF);
  reloadConfig();
  f->LoadControls();
  // 0xFF contains bit 16, so the box loads checked. Unchecking must store 0 and not 0xEF: the row
  // is written from this one box and the other bits are dropped.
  EXPECT_TRUE(f->check("CB1905")->isChecked());
  f->check("CB1905")->click();
  EXPECT_EQ(word(19), 0);
  f->check("CB1905")->click();
  EXPECT_EQ(word(19), 16);
  // Row 17: the geology form's bits 2..6 stay as they were.
  storeRow(17, "N7", 0x7C);
  reloadConfig();
  f->LoadControls();
  // Unlike row 19, this row keeps bits it has no control for: 0x7C with CB1702's bit 2 added gives
  // 0x7E.
  f->check("CB1702")->click();
  EXPECT_EQ(word(17), 0x7E);
}

TEST_F(SettingsSheets, ValuesAndFrameDistancesAreStoredAsTyped) {
  settings::TFormOpcje* f = openOptions();
  ASSERT_NE(f, nullptr);
  // These two clicks touch the switches that decide whether Edit12, typed into below, is enabled;
  // the enabling test shows the rule.
  f->check("CB1202")->click();
  f->group("RG1203")->button(1)->click();
  const int refits = regen_.profileRefit;
  f->edit("EditR1")->setText("2,5");
  EXPECT_DOUBLE_EQ(stored(1, "N12"), 2.5);
  // The loaded distance is ten times the stored one: 2,5 typed is stored as 2.5 and loaded as 25.
  EXPECT_FLOAT_EQ(app_->drawingConfig.optionDistances[1], 25.0f);
  // A changed frame distance must ask for a redraw that fits both axes again, not just for a plain
  // one.
  EXPECT_EQ(regen_.profileRefit, refits + 1);
  // Unchecking first makes the next click switch the box on, whatever the new project had stored.
  f->check("CBRamka10")->setChecked(false);
  f->check("CBRamka10")->click();
  EXPECT_DOUBLE_EQ(stored(10, "N12"), 0.1);
  f->edit("Edit12")->setText("-3,5");
  EXPECT_DOUBLE_EQ(stored(12, "N17"), -3.5);
  f->edit("Edit23")->setText("4");
  EXPECT_DOUBLE_EQ(stored(23, "N17"), 4.0);
  QComboBox* corner = f->combo("ComboBox5");
  corner->setCurrentIndex(2);
  // Qt sends activated only for a user's choice, not for setCurrentIndex, so the signal is emitted
  // by hand to run the storing code.
  emit corner->activated(2);
  EXPECT_DOUBLE_EQ(stored(5, "N17"), 2.0);
  // Typing in the corner list changes nothing.
  corner->setFocus();
  QTest::keyClick(corner, Qt::Key_Down);
  QTest::keyClick(corner, Qt::Key_L);
  EXPECT_EQ(corner->currentIndex(), 2);
  EXPECT_DOUBLE_EQ(stored(5, "N17"), 2.0);
  // The item's index is what is stored: button 2 gives 2.0 in row 25.
  f->group("RGDec")->button(2)->click();
  EXPECT_DOUBLE_EQ(stored(25, "N17"), 2.0);
}

TEST_F(SettingsSheets, EnablingRulesFollowTheirSwitches) {
  settings::TFormOpcje* f = openOptions();
  ASSERT_NE(f, nullptr);
  clearWords(12, 13);
  f->LoadControls();
  // CB1308 governs Edit18 and CB1309 together. The words were cleared, so this click switches it
  // on and the next one off.
  f->check("CB1308")->click();
  EXPECT_TRUE(f->edit("Edit18")->isEnabled());
  EXPECT_TRUE(f->check("CB1309")->isEnabled());
  f->check("CB1308")->click();
  EXPECT_FALSE(f->edit("Edit18")->isEnabled());
  EXPECT_FALSE(f->check("CB1309")->isEnabled());
  // A disabled field is also painted grey, so the state can be seen as well as felt.
  EXPECT_EQ(f->edit("Edit18")->palette().color(QPalette::Base), QColor(192, 192, 192));
  // Node labels on with the labels over the node: no position to type.
  f->check("CB1202")->click();
  EXPECT_TRUE(f->group("RG1203")->isEnabled());
  EXPECT_FALSE(f->edit("Edit12")->isEnabled());
  f->group("RG1203")->button(1)->click();
  EXPECT_TRUE(f->edit("Edit12")->isEnabled());
  EXPECT_FALSE(f->group("RG1207")->isEnabled());
}

// A refresh of the main window's header (here after the project's text was
// typed on the desktop) enables the options that depend on a switch set
// without its handler; and an open settings sheet keeps the main window in
// its face colour when the desktop closes.
TEST_F(SettingsSheets, TheHeaderRefreshAndTheShadeCountTheOpenOptions) {
  settings::TFormOpcje* f = openOptions();
  ASSERT_NE(f, nullptr);
  clearWords(12, 13);
  f->LoadControls();
  ASSERT_FALSE(f->edit("Edit18")->isEnabled());
  {
    // With its signals blocked the box changes without its handler running, so Edit18 stays
    // disabled until something else applies the rules again.
    const QSignalBlocker quiet(f->check("CB1308"));
    f->check("CB1308")->setChecked(true);
  }
  ASSERT_FALSE(f->edit("Edit18")->isEnabled());
  window_->DBEditOpis1->setText(QStringLiteral("Kanalizacja"));
  // setText does not send editingFinished, which Qt ties to the user leaving the field or pressing
  // Enter, so it is emitted here.
  emit window_->DBEditOpis1->editingFinished();
  EXPECT_EQ(app_->dm->Projekty.field("N39").asString(), "Kanalizacja");
  EXPECT_TRUE(f->edit("Edit18")->isEnabled());
  EXPECT_TRUE(f->check("CB1309")->isEnabled());

  ASSERT_EQ(app_->form.DesktopOpen, 1);
  // The button toggles the desktop: this first click closes it, since it was open after the start.
  window_->SBPulpit->click();
  settle();
  ASSERT_EQ(app_->form.DesktopOpen, 0);
  EXPECT_FALSE(window_->property("shadeSilver").toBool());
  // With the sheet closed nothing is open: silver.
  f->close();
  settle();
  ASSERT_EQ(opcje(), nullptr);
  // Two clicks open the desktop and close it again, because the shade is looked at after a
  // closing, this time with no sheet left open.
  window_->SBPulpit->click();
  settle();
  window_->SBPulpit->click();
  settle();
  ASSERT_EQ(app_->form.DesktopOpen, 0);
  EXPECT_TRUE(window_->property("shadeSilver").toBool());
}

TEST_F(SettingsSheets, SchemaFlowHintWhenTheNetworkSchemeIsSwitchedOn) {
  settings::TFormOpcje* f = openOptions();
  ASSERT_NE(f, nullptr);
  clearWords(12, 12);
  f->LoadControls();
  ui_.clear();
  f->check("CB1206")->click();
  // The hint belongs to switching on only: one after the first click, and still one after the
  // second click has switched the scheme off.
  const auto hints = ui_.callsOf(support::CallKind::ShowStatusHint);
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0].hint, database::HintKind::Tip);
  EXPECT_EQ(hints[0].line1, "Schemat oparty jest na przepływie skierowanym w stronę nagłówka tabeli.");
  f->check("CB1206")->click();
  EXPECT_EQ(ui_.callsOf(support::CallKind::ShowStatusHint).size(), 1u);
}

TEST_F(SettingsSheets, AReopenedDialogShowsTheStoredOptionsOnItsLastPage) {
  settings::TFormOpcje* f = openOptions();
  ASSERT_NE(f, nullptr);
  clearWords(12, 28);
  f->LoadControls();
  f->check("CB2702")->click();
  f->group("RG2202")->button(1)->click();
  f->edit("EditR7")->setText("42");
  f->PageControl1->setCurrentIndex(1);
  f->close();
  settle();
  ASSERT_EQ(opcje(), nullptr);
  // Loading from the stored rows again makes sure that the reopened dialog shows what was saved
  // and not what was still in memory.
  reloadConfig();
  // The closed instance is gone, so the pointer has to be taken anew.
  f = openOptions();
  ASSERT_NE(f, nullptr);
  // The page index outlives the form: the new instance opens on page 1, which was chosen in the
  // old one, and the sheet number follows with 28.
  EXPECT_EQ(f->PageControl1->currentIndex(), 1);
  EXPECT_EQ(window_->NrArkusza->value(), 28);
  EXPECT_TRUE(f->check("CB2702")->isChecked());
  EXPECT_FALSE(f->check("CB2701")->isChecked());
  EXPECT_EQ(f->group("RG2202")->itemIndex(), 1);
  // The field is shown formatted, so 42 typed comes back with one decimal and the comma set in
  // SetUp.
  EXPECT_EQ(f->edit("EditR7")->text(), "42,0");
}

TEST_F(SettingsSheets, F11CollapsesAndExpandsTheActiveSheetFromItsStoredSize) {
  settings::TFormOpcje* f = openOptions();
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(f->height(), 250);
  EXPECT_EQ(f->SBTop->text(), QString::fromUtf8("Rozwiń"));
  f->activateWindow();
  settle();
  // F11 works on the active sheet, so without an active window the rest of the test would have
  // nothing to act on.
  if (QApplication::activeWindow() != f) GTEST_SKIP() << "the platform gives no active window";
  press("ShortcutF111");
  EXPECT_GE(f->height(), 480);
  EXPECT_EQ(f->SBTop->text(), QString::fromUtf8("Zwiń"));
  press("ShortcutF111");
  EXPECT_EQ(f->height(), 250);
  // With "F10" = 1 the sheet opens expanded.
  f->close();
  settle();
  // Set while no sheet is open, so the table sheet below meets the new value when it opens.
  setConfig(database::cfg::ConfigFormSize, 1);
  settings::TFormTab* t = openTable();
  ASSERT_NE(t, nullptr);
  EXPECT_GE(t->height(), 480);
}

TEST_F(SettingsSheets, TableRowsSwitchOnAndOffInTheGridAndTheDrawing) {
  settings::TFormTab* t = openTable();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(window_->NrArkusza->value(), 29);
  // "Oś sieci" switched off and on again, whichever it is in a new project.
  if (!t->RowCheck[5]->isChecked()) t->RowCheck[5]->click();
  // The steps below need the row switched on, because they expect the first click to take it away.
  ASSERT_EQ(stored(5, "N6"), 1);
  const int shown = app_->dm->CfgDwg1.recordCount();
  const int before = regen_.profile;
  t->RowCheck[5]->click();
  EXPECT_EQ(stored(5, "N6"), 0);
  EXPECT_EQ(app_->drawingConfig.tableRowTable[5].shown, 0);
  // CfgDwg1 lists only the rows that are shown, so switching one off shortens it by exactly one
  // record.
  EXPECT_EQ(app_->dm->CfgDwg1.recordCount(), shown - 1);
  EXPECT_EQ(regen_.profile, before + 1);
  t->RowCheck[5]->click();
  EXPECT_EQ(stored(5, "N6"), 1);
  EXPECT_EQ(app_->drawingConfig.tableRowTable[5].shown, 1);
  EXPECT_EQ(app_->dm->CfgDwg1.recordCount(), shown);
  EXPECT_EQ(app_->dm->CfgDwg1.field("N1").asInteger(), 5) << "the grid stands on the row switched on";
}

TEST_F(SettingsSheets, TableContentBoxesStoreTheirBitsAndRoundingEnablesWithIt) {
  settings::TFormTab* t = openTable();
  ASSERT_NE(t, nullptr);
  // With empty words the boxes that enable the rounding lists are off, which gives the three
  // disabled controls checked below.
  clearWords(1, 10);
  t->LoadTableConfigPage();
  EXPECT_FALSE(t->CBox1->isEnabled());
  EXPECT_FALSE(t->CBox2->isEnabled());
  EXPECT_FALSE(t->check("CB106")->isEnabled());
  const BitCase boxes[] = {{1, "CB101", 0x1},        {1, "CB110", 0x200},   {1, "CBLiniaPP", 0x400},
                           {1, "CBNrProfilu", 0x4000}, {1, "CBZRTi", 0x8000}, {2, "CB202", 0x2},
                           {3, "CB301", 0x1},        {5, "CB506", 0x20},    {10, "CB1005", 0x10}};
  for (const BitCase& c : boxes) {
    clearWords(1, 10);
    t->LoadTableConfigPage();
    const int plan = regen_.plan;
    t->check(c.control)->click();
    EXPECT_EQ(word(c.row), c.value) << c.control;
    // These boxes must redraw the plan once per click, in contrast to the rounding list further
    // down, which leaves the plan alone.
    EXPECT_EQ(regen_.plan, plan + 1) << c.control << " draws the plan too";
  }
  clearWords(1, 10);
  t->LoadTableConfigPage();
  // The enabling is a chain: CB104 frees CBox1 and CB106, and only CB106 frees CBox2. Their bits
  // 0x8 and 0x20 together make the word 0x28.
  t->check("CB104")->click();
  EXPECT_TRUE(t->CBox1->isEnabled());
  EXPECT_TRUE(t->check("CB106")->isEnabled());
  EXPECT_FALSE(t->CBox2->isEnabled());
  t->check("CB106")->click();
  EXPECT_TRUE(t->CBox2->isEnabled());
  EXPECT_EQ(word(1), 0x8 | 0x20);
  // "do 10 cm" for the coordinates: row 15's value 2, the profile only.
  const int plan = regen_.plan, profile = regen_.profile;
  t->CBox2->setCurrentIndex(2);
  emit t->CBox2->activated(2);
  EXPECT_DOUBLE_EQ(stored(15, "N17"), 2.0);
  EXPECT_EQ(regen_.plan, plan);
  EXPECT_EQ(regen_.profile, profile + 1);
  // A stored rounding outside the steps shows "Auto (.1 lub .5)".
  storeRow(11, "N17", 7);
  reloadConfig();
  t->LoadTableConfigPage();
  // Row 11 feeds CBox1 as row 15 feeds CBox2. The stored 7 matches no step, and the list falls
  // back to this entry instead of showing nothing.
  EXPECT_EQ(t->CBox1->currentText(), "Auto (.1 lub .5)");
}

// The comparison level's description texts are typed like a sheet's cell:
// the diameter sign users type becomes the program's own, and a character
// the project file has no code for or a text longer than the field is
// refused by name while the stored text and the field stay as they were.
TEST_F(SettingsSheets, TheComparisonDescriptionsAreTypedTextsOfTheirFields) {
  shell::StartupForms noOtherForms;
  // Turns a refusal raised while typing into a message that ui_ records. The handler is removed
  // with this object, so it has to live until the end of the test.
  shell::InstalledAppExceptionHandler installed(*app_, *window_, noOtherForms);
  settings::TFormTab* t = openTable();
  ASSERT_NE(t, nullptr);
  // The descriptions are kept in row 0 of the project, one in N39 and the other in N40.
  auto caption = [&](const char* field) {
    EXPECT_TRUE(rows().findKey({db::Value::integer(1), db::Value::integer(0)}));
    return rows().field(field).asString();
  };
  t->Edit1->setText(QString::fromUtf8("Rura \u00D8200"));
  // The typed sign U+00D8 is stored as U+00A4, and the loaded configuration holds that same stored
  // form.
  EXPECT_EQ(caption("N39"), "Rura \u00A4200");
  EXPECT_EQ(app_->drawingConfig.tableRowTable[0].caption1, "Rura \u00A4200");
  t->Edit2->setText(QStringLiteral("Poziom"));
  EXPECT_EQ(caption("N40"), "Poziom");

  const int width = rows().field("N40").size();
  ASSERT_GT(width, 0);
  // The limit is taken from the field itself, and one character more is the shortest text that
  // must be refused.
  const std::string tooLong(static_cast<std::size_t>(width) + 1, 'x');
  struct Refusal {
    QLineEdit* edit;
    const char* field;
    std::string typed, message;
  };
  for (const Refusal& r :
       {Refusal{t->Edit1, "N39", "Rura \u2264200", "Znak '\u2264' nie może być zapisany w pliku projektu."},
        Refusal{t->Edit2, "N40", tooLong,
                "Tekst '" + tooLong + "' jest za długi (dopuszczalna liczba znaków w tym polu: " +
                    std::to_string(width) + ")."}}) {
    SCOPED_TRACE(r.field);
    const std::string stored = caption(r.field);
    // Clears the record for each case, so exactly one message can be expected from each refusal.
    ui_.clear();
    r.edit->setText(QString::fromStdString(r.typed));
    settle();
    const auto messages = ui_.callsOf(support::CallKind::Message);
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].line2, r.message);
    EXPECT_EQ(caption(r.field), stored);
    // The field returns to its last accepted text in the form the user typed: N39 shows U+00D8
    // again although U+00A4 is stored.
    EXPECT_EQ(r.edit->text().toStdString(), r.field == std::string("N39") ? "Rura \u00D8200" : "Poziom");
  }
  EXPECT_EQ(app_->drawingConfig.tableRowTable[0].caption2, "Poziom");
}

TEST_F(SettingsSheets, OpeningOneSheetClosesTheOther) {
  settings::TFormOpcje* f = openOptions();
  ASSERT_NE(f, nullptr);
  settings::TFormTab* t = openTable();
  ASSERT_NE(t, nullptr);
  t->activateWindow();
  settle();
  // That the first sheet closes is checked only where the second one really becomes active.
  if (QApplication::activeWindow() != t) GTEST_SKIP() << "the platform gives no active window";
  EXPECT_EQ(opcje(), nullptr);
}

TEST_F(SettingsSheets, NoTextIsCutOrCoveredOnEitherPage) {
  settings::TFormOpcje* f = openOptions();
  ASSERT_NE(f, nullptr);
  for (int page = 0; page < 2; ++page) {
    f->PageControl1->setCurrentIndex(page);
    // The sheet is collapsed at this point, so the page is given the size its contents ask for
    // before its texts are measured.
    f->PageControl1->currentWidget()->adjustSize();
    settle();
    // Comparing the joined faults with an empty string makes a failure print every fault found on
    // the page.
    EXPECT_EQ(text_layout::Joined(text_layout::Faults(f->PageControl1->currentWidget())), "") << "options " << page;
  }
  settings::TFormTab* t = openTable();
  ASSERT_NE(t, nullptr);
  for (int page = 0; page < 2; ++page) {
    t->PageControl1->setCurrentIndex(page);
    settle();
    EXPECT_EQ(text_layout::Joined(text_layout::Faults(t->PageControl1->currentWidget())), "") << "table " << page;
  }
}

TEST_F(SettingsSheets, F1ShowsTheCalloutsOfTheActivePageAndClosingTakesThemAway) {
  settings::TFormOpcje* f = openOptions();
  ASSERT_NE(f, nullptr);
  // This is F1; F11 is "ShortcutF111". The last 1 in these names is not part of the key.
  press("ShortcutF11");
  shell::SheetHelpOverlay& help = window_->sheets().help();
  ASSERT_TRUE(help.On());
  EXPECT_EQ(help.callouts().attachedTo(), f->PageControl1);
  EXPECT_EQ(window_->LabelArkusz->text().toStdString(), "Opcje 1 - Zawartość rysunku");
  EXPECT_EQ(help.callouts().label(0)->text().toStdString(), "Opcje rysunkowe węzłów");
  EXPECT_FALSE(help.callouts().label(2)->isVisibleTo(f));  // the empty callout
  // The other page explains itself.
  f->PageControl1->setCurrentIndex(1);
  // Changing the page is enough to change the title and the callouts; F1 is not pressed again.
  EXPECT_EQ(window_->LabelArkusz->text().toStdString(), "Opcje 2 - Rozmieszczenie opisów");
  EXPECT_EQ(help.callouts().label(3)->text().toStdString(), "Opcje przydatne w przypadku zagęszczenia opisów");
  f->close();
  settle();
  // Closing the sheet detaches the callouts but leaves help switched on, so the table sheet opened
  // next gets its callouts without another F1.
  EXPECT_EQ(help.callouts().attachedTo(), nullptr);
  settings::TFormTab* t = openTable();
  ASSERT_NE(t, nullptr);
  EXPECT_EQ(window_->LabelArkusz->text().toStdString(), "Konfiguracja tabeli");
  EXPECT_EQ(help.callouts().attachedTo(), t->PageControl1);
  press("ShortcutF11");
  EXPECT_FALSE(help.On());
}

TEST_F(SettingsSheets, AnotherProjectFillsTheOpenSheetsWithItsOwnOptions) {
  settings::TFormOpcje* f = openOptions();
  ASSERT_NE(f, nullptr);
  clearWords(12, 28);
  f->LoadControls();
  f->check("CB2405")->click();
  ASSERT_EQ(word(24), 16);
  // Project 2, a copy made before the change, has its own word.
  window_->SBKopiuj->click();
  settle();
  // Copying makes the new project the current one, so the navigation below starts from project 2.
  ASSERT_EQ(app_->dm->Projekty.field("N0").asInteger(), 2);
  {
    database::BusyScope quiet(app_->state);
    // The key is written out because the fixture's helpers reach project 1 only.
    ASSERT_TRUE(rows().findKey({db::Value::integer(2), db::Value::integer(24)}));
    rows().edit();
    // 0x200 is CB2410's bit and project 1 holds CB2405's 16, so the two projects must show these
    // two boxes the opposite way round.
    rows().field("N7").setAsInteger(0x200);
    rows().post();
  }
  // The word was written straight into the dataset, so going to project 1 and back makes the
  // application load project 2 afresh.
  window_->form().ProjectKey(shell::NavigatorButton::First);
  window_->form().ProjectKey(shell::NavigatorButton::Last);
  settle();
  f = opcje();
  ASSERT_NE(f, nullptr);
  f->LoadControls();  // as the refresh timer does
  EXPECT_EQ(f->windowTitle().toStdString().rfind("Ustawienie opcji,   Projekt: 2", 0), 0u)
      << f->windowTitle().toStdString();
  EXPECT_TRUE(f->check("CB2410")->isChecked());
  EXPECT_FALSE(f->check("CB2405")->isChecked());
  window_->form().ProjectKey(shell::NavigatorButton::First);
  settle();
  f->LoadControls();
  EXPECT_TRUE(f->check("CB2405")->isChecked());
  EXPECT_FALSE(f->check("CB2410")->isChecked());
}

// "Precyzja" of the plan window: the open drawing options form shows the
// same item, the project's value of row 25 keeps it, and the plans and the
// profile are drawn again.
TEST_F(SettingsSheets, ThePlanPrecisionFollowsIntoTheOptionsFormAndRedraws) {
  settings::TFormOpcje* f = openOptions();
  ASSERT_NE(f, nullptr);
  // Starting from item 0 makes sure that the 2 expected later comes from the plan window's click.
  f->group("RGDec")->button(0)->click();
  std::unique_ptr<views::TFormView> plan = shell::CreatePreviewWindow(*app_, *window_, output::kPlanViewKind);
  // The plan window sends its redraw requests through app_->views, which passes them to regen_;
  // the counts are taken after this so that earlier clicks do not matter.
  plan->SetRegeneration(&app_->views);
  const int plans = regen_.plan, profiles = regen_.profile;
  plan->PlanOptions()->RGDec->button(2)->click();
  EXPECT_EQ(f->group("RGDec")->itemIndex(), 2);
  EXPECT_DOUBLE_EQ(stored(25, "N17"), 2.0);
  EXPECT_EQ(regen_.plan, plans + 1);
  EXPECT_EQ(regen_.profile, profiles + 1);
  // While busy the choice stores nothing.
  {
    database::BusyScope busy(app_->state);
    // Only the stored value is checked after this click: it must still be the 2 from before and
    // not 1.
    plan->PlanOptions()->RGDec->button(1)->click();
  }
  EXPECT_DOUBLE_EQ(stored(25, "N17"), 2.0);
}

}  // namespace
}  // namespace main_form_test
