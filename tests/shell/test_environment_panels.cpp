// The environment panels' decisions: what their bound controls store, the
// autosave interval and the main window's timer, the synchronised
// arrangement with the layout saved, every sheet closed and reopened, and
// the windows that close with the sheets.

#include <gtest/gtest.h>

#include <set>

#include "main_form_fixture.h"
#include "shell/environment_panels.h"
#include "shell/program_names.h"
#include "shell/sheet_commands.h"
#include "support/project_file_recorders.h"

namespace main_form_test {
namespace {

namespace cfg = database::cfg;

// A box counts as checked when the stored number equals that switch's own checked value, not when
// it is merely non-zero. A stored 1 therefore checks Suggestions but leaves SkipLastFile
// unchecked, because SkipLastFile uses 2 for checked. An empty field shows as unchecked.
TEST(ConfigSwitches, ACheckBoxShowsCheckedOnlyForItsCheckedValueAndWritesBoth) {
  database::ConfigRecord row;
  database::ConfigSettings settings(row);
  struct Case {
    shell::ConfigSwitch bound;
    std::optional<std::int32_t> stored;
    bool checked;
  };
  const Case cases[] = {
      {shell::panel_switch::SkipLastFile, 2, true},   {shell::panel_switch::SkipLastFile, 1, false},
      {shell::panel_switch::SkipLastFile, 0, false},  {shell::panel_switch::SkipLastFile, std::nullopt, false},
      {shell::panel_switch::Suggestions, 1, true},    {shell::panel_switch::Suggestions, 2, false},
      {shell::panel_switch::RestorePreviousSession, 1, true},
  };
  for (const Case& c : cases) {
    settings.setInteger(c.bound.field, c.stored);
    EXPECT_EQ(shell::SwitchChecked(settings, c.bound), c.checked) << c.bound.field.name();
  }
  // SkipLastFile writes 1 for unchecked while KeepPreviousVersion writes 0, so code that took 0
  // for unchecked in both would fail here.
  shell::WriteSwitch(settings, shell::panel_switch::SkipLastFile, true);
  EXPECT_EQ(settings.integer(cfg::StartMode), 2);
  shell::WriteSwitch(settings, shell::panel_switch::SkipLastFile, false);
  EXPECT_EQ(settings.integer(cfg::StartMode), 1);
  shell::WriteSwitch(settings, shell::panel_switch::KeepPreviousVersion, false);
  EXPECT_EQ(settings.integer(cfg::KeepPreviousVersion), 0);
}

// The last argument of RadioItem bounds the items: with 3, the stored 0 and 2 come back as they
// are, while 3, -1 and an empty field give -1, meaning that no item is selected.
TEST(ConfigRadioGroups, TheItemIsTheStoredValueWhenItNamesOne) {
  database::ConfigRecord row;
  database::ConfigSettings settings(row);
  const std::pair<std::optional<std::int32_t>, int> cases[] = {{0, 0}, {2, 2}, {3, -1}, {-1, -1}, {std::nullopt, -1}};
  for (auto [stored, item] : cases) {
    settings.setInteger(cfg::sheetSlot(3), stored);
    EXPECT_EQ(shell::RadioItem(settings, cfg::sheetSlot(3), 3), item);
  }
  shell::WriteRadioItem(settings, cfg::SheetAccessRule, 2);
  EXPECT_EQ(settings.integer(cfg::SheetAccessRule), 2);
}

// The sheets as the layout commands see them.
class SheetsRecorder : public shell::SheetWindows {
 public:
  // The open sheets by number. Tests fill this set directly, which opens sheets without leaving an
  // entry in calls.
  std::set<std::int32_t> shown;
  // Showing, closing and placing share one list, so a test can compare their order across sheets
  // and not just their number.
  std::vector<std::string> calls;
  std::map<std::int32_t, shell::WindowGeometry> places;

  bool SheetShown(std::int32_t t) override { return shown.count(t) != 0; }
  bool SheetIsActiveWindow(std::int32_t) override { return false; }
  bool MainWindowIsActive() override { return false; }
  void ShowSheet(std::int32_t t) override {
    shown.insert(t);
    calls.push_back("Show " + std::to_string(t));
  }
  void CloseSheet(std::int32_t t) override {
    shown.erase(t);
    calls.push_back("Close " + std::to_string(t));
  }
  void FocusSheet(std::int32_t) override {}
  void FocusMainWindow() override {}
  void ToggleSheetSize(std::int32_t) override {}
  void SetSheetCaption(std::int32_t, const std::string&) override {}
  void RepaintSheetGrids(std::int32_t) override {}
  bool SegmentsTrenchPageActive() override { return false; }
  bool RouteChangeReportShown() override { return false; }
  void FocusRouteChangeReport() override {}
  void CloseRouteChangeReport() override {}
  void SetMainFormShade(bool) override {}
  void SetHelpSheetNumber(int) override {}
  // The lookup uses operator[], so asking about a sheet that was given no place adds a
  // value-initialised entry instead of failing.
  shell::WindowGeometry SheetGeometry(std::int32_t t) override { return places[t]; }
  void SetSheetGeometry(std::int32_t t, const shell::WindowGeometry& g) override {
    places[t] = g;
    calls.push_back("Place " + std::to_string(t));
  }
  bool SheetExpanded(std::int32_t) override { return false; }
  shell::WindowGeometry MainWindowGeometry() override { return {3, 0, 1016, 480}; }
};

// Keeps each call in order, so comparing with a one-element vector checks both the value passed
// and that the groups were switched exactly once.
class GroupsRecorder : public shell::LayoutPanelView {
 public:
  std::vector<bool> enabled;
  void EnableLayoutGroups(bool on) override { enabled.push_back(on); }
};

// Both kinds of closing go into one list, which shows their order and reveals a window being told
// twice.
class AuxiliaryRecorder : public shell::AuxiliaryWindows {
 public:
  std::vector<std::string> calls;
  void CloseAuxPanels() override { calls.push_back("panels"); }
  void CloseProjectCheckReport() override { calls.push_back("report"); }
};

class PanelCommands : public DataFolder {
 protected:
  // A started program with a project and its profile, the sheet commands
  // over the recorder.
  void SetUp() override {
    // The data folder has to be ready before ProgramRun is built on data_.
    DataFolder::SetUp();
    run_ = std::make_unique<ProgramRun>(data_);
    run_->app.fileActions = shell::ProjectFileActions{};
    run_->form->BindProjectFileCommands(save_, open_);
    run_->start();
    sheets_ = std::make_unique<shell::SheetCommands>(run_->app, *run_->form, windows_);
    // The form gets a plain pointer while the fixture keeps ownership, which is why TearDown has
    // to clear it before the sheet commands are freed.
    run_->form->Sheets = sheets_.get();
    commands_ = std::make_unique<shell::EnvironmentPanelCommands>(run_->app, *run_->form);
  }
  void TearDown() override {
    // Teardown runs against the order of construction: both command objects were built over the
    // run's app and form, so they go before the run does.
    commands_.reset();
    run_->form->Sheets = nullptr;
    sheets_.reset();
    run_.reset();
    DataFolder::TearDown();
  }
  // Reopens the configuration table before reading, so the answer comes from the stored record and
  // not from an edit in progress. Tests that care about a pending edit ask isEditing before
  // calling this.
  std::optional<std::int32_t> storedInteger(database::ConfigInt field) {
    run_->app.dmc->Config.close();
    run_->app.dmc->OpenConfig();
    return run_->settings().integer(field);
  }
  // Reads one field from the first layout record and puts the table back to open or closed as it
  // was found. In a name such as TF35 the first digit is the sheet and the second the item: 1 is
  // the left edge, 4 the last number of the geometry, and 5 holds 1 for a sheet that was open when
  // saved.
  std::int64_t layoutField(const char* name) {
    db::Dataset& t = run_->app.dmt->Wymiary;
    const bool wasOpen = t.isOpen();
    if (!wasOpen) t.open();
    t.first();
    const std::int64_t v = t.field(name).asInteger();
    if (!wasOpen) t.close();
    return v;
  }

  // The scripts and recorders are declared ahead of the run and the command objects that use them.
  // Members are destroyed in reverse order, so they outlive their users even if TearDown does not
  // finish.
  support::SaveDialogScript save_;
  support::OpenDialogScript open_;
  SheetsRecorder windows_;
  GroupsRecorder groups_;
  std::unique_ptr<ProgramRun> run_;
  std::unique_ptr<shell::SheetCommands> sheets_;
  std::unique_ptr<shell::EnvironmentPanelCommands> commands_;
};

// The typed number is clamped before it is stored, and the timer gets the stored minutes in
// milliseconds: 75 becomes 60, and 60 times 60000 is 3600000. Negative input and an empty box both
// end as 0, which stops the timer.
TEST_F(PanelCommands, TheAutosaveBoxStoresMinutesWithin0To60AndTheTimerFollows) {
  struct Case {
    std::optional<std::int32_t> typed;
    std::int32_t stored;
    bool runs;
    int interval;
  };
  const Case cases[] = {
      {75, 60, true, 3600000}, {10, 10, true, 600000}, {1, 1, true, 60000},
      {0, 0, false, 0},        {-5, 0, false, 0},      {std::nullopt, 0, false, 0},
  };
  // The cases share one program and run in order, so the 0 case has to stop a timer that the 1
  // case left running.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed ? std::to_string(*c.typed) : "empty");
    EXPECT_EQ(commands_->AutosaveChanged(c.typed), c.runs);
    EXPECT_EQ(storedInteger(cfg::AutosaveMinutes), c.stored);
    EXPECT_EQ(run_->form->TimerAutoZTwo.Enabled(), c.runs);
    // The interval matters only while the timer runs; the zeros in the stopped cases are not
    // compared.
    if (c.runs) {
      EXPECT_EQ(run_->form->TimerAutoZTwo.Interval(), c.interval);
    }
    EXPECT_EQ(run_->app.form.AutosaveWasRunning, c.runs ? 1 : 0);
    EXPECT_EQ(run_->app.state.BusyFlag, 0);
  }
}

// While the busy flag is raised the typed 30 is dropped, but the timer is still set from the
// stored 5 minutes, which makes 300000 ms. The result is true because that stored interval is
// above zero.
TEST_F(PanelCommands, UnderBulkWorkTheBoxStoresNothingButTheTimerFollowsTheStoredInterval) {
  run_->settings().setInteger(cfg::AutosaveMinutes, 5);
  run_->settings().post();
  // Stopped by hand first, so a running timer afterwards can only come from the call under test.
  run_->form->TimerAutoZTwo.SetEnabled(false);
  {
    database::BusyScope busy(run_->app.state);
    EXPECT_TRUE(commands_->AutosaveChanged(30));
  }
  EXPECT_EQ(storedInteger(cfg::AutosaveMinutes), 5);
  EXPECT_TRUE(run_->form->TimerAutoZTwo.Enabled());
  EXPECT_EQ(run_->form->TimerAutoZTwo.Interval(), 300000);
}

// The controls write into one configuration record, so posting the interval also stores the
// unchecked Warnings switch, read back here as hintKind(4).
TEST_F(PanelCommands, AnotherControlsPendingEditIsPostedWithTheInterval) {
  shell::WriteSwitch(run_->settings(), shell::panel_switch::Warnings, false);
  ASSERT_TRUE(run_->app.dmc->Config.isEditing());
  commands_->AutosaveChanged(15);
  EXPECT_FALSE(run_->app.dmc->Config.isEditing());
  EXPECT_EQ(storedInteger(cfg::hintKind(4)), 0);
  EXPECT_EQ(storedInteger(cfg::AutosaveMinutes), 15);
}

// Switching off before on makes each check depend on its own call, as the second could otherwise
// pass on a state left from the start.
TEST_F(PanelCommands, SuggestionsSwitchTheProgramsTooltips) {
  commands_->SuggestionsClicked(false);
  EXPECT_FALSE(run_->view.toolTips);
  commands_->SuggestionsClicked(true);
  EXPECT_TRUE(run_->view.toolTips);
}

TEST_F(PanelCommands, UncheckingTheArrangementStoresT1AndReopensTheOpenSheetsAtTheirPlaces) {
  run_->settings().setInteger(cfg::SynchroniseSheetPlacement, 1);
  run_->settings().post();
  // Sheets 3 and 5 are simply declared open; no Show call is logged for them.
  windows_.shown = {3, 5};
  windows_.places[3] = {100, 200, 500, 300};
  windows_.places[5] = {110, 210, 510, 310};
  // Saved before under a free arrangement.
  sheets_->SaveWindowLayout(true);
  // Sheet 3 now stands where a synchronised arrangement might have put it. If the click saved the
  // layout at this point, TF31 would turn from 100 into 0.
  windows_.places[3] = {0, 55, 700, 330};
  // Drops what the setup may have logged, so the list compared below holds the effects of the
  // click alone.
  windows_.calls.clear();

  commands_->SynchroniseClicked(false, groups_);
  EXPECT_EQ(groups_.enabled, std::vector<bool>{false});
  EXPECT_EQ(storedInteger(cfg::SynchroniseSheetPlacement), 0);
  EXPECT_EQ(run_->app.state.BusyFlag, 0);
  // The synchronised places were not taken over the remembered ones.
  EXPECT_EQ(layoutField("TF31"), 100);
  EXPECT_EQ(layoutField("TF35"), 1);
  EXPECT_EQ(layoutField("TF55"), 1);
  // Every sheet closed, the remembered places given, the open ones reopened.
  const std::vector<std::string> expected{"Close 3", "Close 5", "Place 3", "Place 5", "Show 3", "Show 5"};
  // The order is by phase, then by sheet: both sheets close, then both get their places, and only
  // then are they shown, so each reappears already in position.
  EXPECT_EQ(windows_.calls, expected);
  EXPECT_EQ(windows_.places[3].left, 100);
}

// In this direction the current places are the ones worth keeping, so they are saved before the
// arrangement changes: left 321 goes to TF41 and the last number, 333, to TF44. Sheet 4 must be
// open again at the end.
TEST_F(PanelCommands, CheckingTheArrangementKeepsTheFreePlacesFirst) {
  run_->settings().setInteger(cfg::SynchroniseSheetPlacement, 0);
  run_->settings().post();
  windows_.shown = {4};
  windows_.places[4] = {321, 222, 600, 333};
  commands_->SynchroniseClicked(true, groups_);
  EXPECT_EQ(groups_.enabled, std::vector<bool>{true});
  EXPECT_EQ(storedInteger(cfg::SynchroniseSheetPlacement), 1);
  EXPECT_EQ(layoutField("TF41"), 321);
  EXPECT_EQ(layoutField("TF44"), 333);
  EXPECT_EQ(windows_.shown, std::set<std::int32_t>{4});
}

// Setting the box while the panel is being filled reaches the same handler as a user's click. The
// busy flag tells the two apart; without that check, opening the panel would overwrite the stored
// 1 and close and reopen the sheets.
TEST_F(PanelCommands, WhileThePanelOpensTheArrangementBoxOnlySetsTheGroups) {
  run_->settings().setInteger(cfg::SynchroniseSheetPlacement, 1);
  run_->settings().post();
  windows_.shown = {3};
  {
    database::BusyScope busy(run_->app.state);
    commands_->SynchroniseClicked(false, groups_);
  }
  EXPECT_EQ(groups_.enabled, std::vector<bool>{false});
  EXPECT_EQ(storedInteger(cfg::SynchroniseSheetPlacement), 1);
  EXPECT_TRUE(windows_.calls.empty());
}

// Checking and unchecking differ in when they are stored: checking posts the record immediately,
// while unchecking leaves the edit open until PostPendingEdits.
TEST_F(PanelCommands, CheckingRestoreSessionStoresT10AtOnce) {
  run_->settings().setInteger(cfg::RestorePreviousSession, 0);
  run_->settings().post();
  // The box's own click has written the field into the pending edit.
  shell::WriteSwitch(run_->settings(), shell::panel_switch::RestorePreviousSession, true);
  commands_->RestoreSessionClicked(true, true, groups_);
  EXPECT_FALSE(run_->app.dmc->Config.isEditing());
  EXPECT_EQ(storedInteger(cfg::RestorePreviousSession), 1);
  EXPECT_EQ(groups_.enabled, std::vector<bool>{true});
  EXPECT_EQ(run_->app.state.BusyFlag, 0);

  // Unchecked: the pending edit waits for the panel's close.
  shell::WriteSwitch(run_->settings(), shell::panel_switch::RestorePreviousSession, false);
  commands_->RestoreSessionClicked(false, false, groups_);
  EXPECT_TRUE(run_->app.dmc->Config.isEditing());
  commands_->PostPendingEdits();
  EXPECT_EQ(storedInteger(cfg::RestorePreviousSession), 0);
}

TEST_F(PanelCommands, SaveRemembersTheSheetsPlacesAndSaysSo) {
  windows_.shown = {6};
  windows_.places[6] = {7, 8, 9, 10};
  // Forgets the calls made during start-up, so that exactly one hint can be expected from the
  // click.
  run_->ui.clear();
  commands_->SaveLayoutClicked();
  EXPECT_EQ(layoutField("TF61"), 7);
  EXPECT_EQ(layoutField("TF65"), 1);
  const auto hints = run_->ui.callsOf(support::CallKind::ShowStatusHint);
  // Asserted rather than expected, because the lines below index the first hint and would read
  // past an empty list.
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0].hint, database::HintKind::Notice);
  EXPECT_EQ(hints[0].line1, "Położenie aktywnych formularzy zostało zapamiętane.");
}

TEST_F(PanelCommands, TheAuxiliaryWindowsCloseWithTheSheets) {
  AuxiliaryRecorder aux;
  sheets_->AddAuxiliaryWindows(&aux);
  // A second entry for the same pointer would double each record in the list checked below.
  sheets_->AddAuxiliaryWindows(&aux);  // once only
  windows_.shown = {3};
  sheets_->CloseSheetsForAccess(0);
  sheets_->CloseSheetsForAccess(4);  // the access rule closes the report as well
  sheets_->PlaceSheetForm(3);        // a sheet opening closes the panels
  EXPECT_EQ(aux.calls, (std::vector<std::string>{"report", "report", "panels"}));
  // The recorder is a local object that dies before sheets_ does, so it has to be taken out of the
  // list. The count staying at 3 shows that the last closing no longer reaches it.
  sheets_->RemoveAuxiliaryWindows(&aux);
  sheets_->CloseAuxPanels();
  EXPECT_EQ(aux.calls.size(), 3u);
}

// The texts need only an Application with a title set; no data folder or started program is
// involved.
TEST(AboutPanel, TitleVersionTagAndReleaseText) {
  shell::Application app;
  app.programTitle = "Tytuł";
  const shell::AboutTexts t = shell::AboutPanelTexts(app);
  EXPECT_EQ(t.title, "Tytuł");
  EXPECT_EQ(t.versionTag, "{7.33b}");
  EXPECT_EQ(t.release, shell::kReleaseText);
}

// The left edge is the window's left plus the panel's offset, so 210 gives 230. The top is the
// window's top plus the bar height plus 22, here 4 + 55 + 22 = 81.
TEST(PanelPlaces, UnderTheBarAtTheirOffsets) {
  const std::pair<int, int> offsets[] = {{5, 5}, {210, 210}, {465, 465}};
  for (auto [offset, left] : offsets) {
    const shell::PanelPlace p = shell::EnvironmentPanelPlace(offset, 20, 4, 55);
    EXPECT_EQ(p.left, 20 + left);
    EXPECT_EQ(p.top, 4 + 55 + 22);
  }
}

}  // namespace
}  // namespace main_form_test
