// The main window's side of the working sheets: sheetSlots, the access rule,
// captions, the copy questions, the auto-advance switch and the group
// buttons' toggles, over a recorder of the windows.

#include <gtest/gtest.h>

#include <set>
#include <vector>

#include "forms/sheet_form_rules.h"
#include "main_form_fixture.h"
#include "platform/text/codepage.h"
#include "shell/sheet_captions.h"
#include "shell/sheet_commands.h"
#include "shell/sheet_placement.h"
#include "support/neighbour_services_recorder.h"
#include "support/project_file_recorders.h"

namespace main_form_test {
namespace {

using shell::SheetSlotArray;

// --- slots ---------------------------------------------------------------------

TEST(SheetSlots, SheetsTakeTheUpperSlotOrCascadeBelowIt) {
  // Bar 55 high, lower slots start one sheet height (332) below it.
  struct Step {
    // Type numbers follow the sheets: 2 network, 3 route, 4 segments, 5 objects, 6 geology.
    // Placement 0 lets the rule choose, 1 asks for the upper slot and 2 for a lower one.
    std::int32_t type, placement;
    // Expected state after the step: the sheet's own top edge, element 0 of the array (1 once the
    // upper slot is taken) and element 11 (the top the next lower sheet will get).
    std::int32_t top, upperTaken, nextLower;
  };
  // The rows share one array, so each starts from the state the row before left and their order
  // matters. The first lower slot is 55 + 332 = 387, and each sheet put there pushes the next one
  // 20 down: 387, 407, 427, 447. Row 5 goes to the upper slot, so 427 is not used up and row 6
  // still gets it.
  const Step steps[] = {
      {2, 0, 55, 1, 387},   // automatic, upper slot free: takes it, lower slots start over
      {3, 0, 387, 1, 407},  // automatic, upper taken: the next lower slot, 20 lower afterwards
      {4, 0, 407, 1, 427},
      {5, 1, 55, 1, 427},   // "Góra" even though the upper slot is taken
      {6, 2, 427, 1, 447},  // "Dół"
  };
  // Before a sheet is placed, element 11 already holds the first lower slot, one sheet height
  // under the bar.
  SheetSlotArray sheetSlots = shell::InitialSheetSlots(55, 332);
  EXPECT_EQ(sheetSlots[11], 387);
  for (const Step& s : steps) {
    shell::TakeSheetSlot(sheetSlots, 55, 332, s.type, s.placement);
    // The array is indexed by the sheet's type number, with elements 0 and 11 kept for the shared
    // state, so a sheet type must never use those two numbers.
    EXPECT_EQ(sheetSlots[static_cast<std::size_t>(s.type)], s.top) << "sheet " << s.type;
    EXPECT_EQ(sheetSlots[0], s.upperTaken) << "sheet " << s.type;
    EXPECT_EQ(sheetSlots[11], s.nextLower) << "sheet " << s.type;
  }
}

// The upper slot is free and no sheet holds a lower one, so the leftover cascade position is
// dropped: the sheet lands at 55 and element 11 goes back from 365 to 55 + 250 = 305.
TEST(SheetSlots, AnAutomaticSheetInAFreedUpperSlotStartsTheLowerSlotsOver) {
  SheetSlotArray sheetSlots = shell::InitialSheetSlots(55, 250);
  // Set by hand without placing a sheet, so the array holds a late cascade position but no open
  // lower sheet that would have to be respected.
  sheetSlots[11] = 365;  // lower sheets cascaded before
  shell::TakeSheetSlot(sheetSlots, 55, 250, 3, 0);
  EXPECT_EQ(sheetSlots[3], 55);
  EXPECT_EQ(sheetSlots[11], 305);
}

// Sheets closed and opened again: a sheet taking a lower slot goes 20 below
// the lowest lower sheet still open, never onto or above one of them, where
// it would hide their captions. Bar 55, lower slots from 387.
TEST(SheetSlots, ASheetTakingALowerSlotGoesBelowTheLowerSheetsStillOpen) {
  struct Step {
    std::int32_t type;
    // A closing step releases the slot and checks nothing itself; its effect shows in the top of
    // the next sheet that opens.
    bool opens;     // else it closes
    std::int32_t top;  // the slot it takes when it opens
  };
  struct Case {
    const char* what;
    std::vector<Step> steps;
  };
  // In the first case closing 4 and 6 leaves 5 at 407, so 6 returns at 407 + 20 = 427 and not in
  // the gap at 387. In the fourth, sheet 6 takes the freed upper slot while 4 and 5 are open; the
  // cascade does not start over as it would with no lower sheet open, and 2 goes to 427. The last
  // case shows that the views, 9 and 10, share the same slots as the sheets.
  const Case cases[] = {
      {"a sheet higher in the cascade closes",
       {{3, true, 55}, {4, true, 387}, {5, true, 407}, {6, true, 427}, {4, false, 0}, {6, false, 0}, {6, true, 427}}},
      {"the freed place at the cascade's end is taken again",
       {{3, true, 55}, {4, true, 387}, {5, true, 407}, {5, false, 0}, {6, true, 407}}},
      {"every lower sheet closed: the cascade starts from its first slot",
       {{3, true, 55}, {4, true, 387}, {5, true, 407}, {4, false, 0}, {5, false, 0}, {6, true, 387}}},
      {"the upper slot taken again while lower sheets stand open",
       {{3, true, 55}, {4, true, 387}, {5, true, 407}, {3, false, 0}, {6, true, 55}, {2, true, 427}}},
      {"a view in the upper slot, the other one below it",
       {{10, true, 55}, {9, true, 387}, {2, true, 407}, {9, false, 0}, {3, true, 427}}},
  };
  for (const Case& c : cases) {
    // Each case starts from fresh slots, so a failure in one sequence cannot shift the tops
    // expected in the next.
    SheetSlotArray sheetSlots = shell::InitialSheetSlots(55, 332);
    for (const Step& s : c.steps) {
      if (!s.opens) {
        // The cast relies on forms::SheetKind having the same numbers as the type index used by
        // TakeSheetSlot.
        forms::ReleaseSheetSlot(sheetSlots, 55, static_cast<forms::SheetKind>(s.type));
        continue;
      }
      // Placement 0 throughout: these sequences test the automatic choice, not a slot the user
      // asked for.
      shell::TakeSheetSlot(sheetSlots, 55, 332, s.type, 0);
      EXPECT_EQ(sheetSlots[static_cast<std::size_t>(s.type)], s.top) << c.what << ", sheet " << s.type;
    }
  }
}

// The bit of sheet type t is 1 shifted left by t - 1 for types 2 to 6, so the route, 3, is 4 and
// geology, 6, is 32. The views, types 9 and 10, take the next two bits, 64 and 128. A change to
// this numbering would also change what the saved open mask means.
TEST(SheetAccessRule, WhichSheetsCloseForWhichOpening) {
  // Bits: 2 network, 4 route, 8 segments, 16 objects, 32 geology, 64 plan, 128 profile.
  struct Case {
    // A positive first number is the sheet being opened, 0 asks to close everything, and a
    // negative one closes everything but the sheet of that number: -3 spares the route, -9 the
    // plan view.
    std::int32_t a, f7;
    std::uint32_t closed;
  };
  // 254 is the sum of the seven bits, 2 + 4 + 8 + 16 + 32 + 64 + 128. When a data sheet is opened,
  // the network and the two views are not in the result, so they stay open whatever the setting.
  // F7 = 7 gives the same result as 2.
  const Case cases[] = {
      {4, 1, 4 + 16 + 32},       // segments with F7 = 1: route, objects, geology
      {4, 2, 16 + 32},           // F7 = 2 keeps the route
      {4, 7, 16 + 32},
      {3, 1, 8 + 16 + 32},       // the route never closes itself
      {3, 2, 8 + 16 + 32},
      {4, 0, 0},                 // any number of sheets
      {0, 0, 254},               // everything
      {-3, 0, 254 - 4},          // everything but the route
      {-9, 1, 254 - 64},         // everything but the plan view
  };
  for (const Case& c : cases)
    EXPECT_EQ(shell::SheetsClosedForAccess(c.a, c.f7), c.closed) << "a " << c.a << " F7 " << c.f7;
}

// --- captions ---------------------------------------------------------------------

TEST(SheetCaptions, ProjectIdentifierSetsTheGapBeforeTheProfile) {
  // Input and expected text of one caption. The sheet name alone decides which count label is used
  // and whether the count and the cursor note appear.
  struct Case {
    const char* name;
    const char* projectId;
    const char* profileId;
    // The second number is the surplus shown as "(+3)" behind the count; at 0 the brackets are
    // left out.
    std::int64_t count, more;
    bool sideways;
    std::string expected;
  };
  // The gap before "Profil" is 17 minus the identifier's length, held between 0 and 10. Three
  // letters would give 14 and are cut to 10, twelve give 5, fifteen give 2, and from seventeen on
  // the comma touches "Profil". The PLAN row passes a count and the sideways flag, yet neither
  // reaches its caption.
  const Case cases[] = {
      {"TRASA", "ABC", "", 5, 0, false,
       "TRASA,   Projekt: 1  ABC,          Profil: 2  (1.2)   Liczba węzłów: 5"},
      {"TRASA", "ABCDEFG", "", 5, 3, true,
       "TRASA,   Projekt: 1  ABCDEFG,          Profil: 2  (1.2)   Liczba węzłów: 5 (+3)"
       "     przesuwanie kursora w bok"},
      {"SIEĆ", "ABCDEFGHIJKL", "P-1", 4, 0, false,
       "SIEĆ,   Projekt: 1  ABCDEFGHIJKL,     Profil: 2  (1.2)   P-1   Liczba profili: 4"},
      // 15 letters, several of them two bytes long: 2 blanks.
      {"ODCINKI", "Równoprzelotowy", "", 3, 0, true,
       "ODCINKI,   Projekt: 1  Równoprzelotowy,  Profil: 2  (1.2)   Liczba odcinków: 3     przesuwanie kursora w bok"},
      {"OBIEKTY", "ABCDEFGHIJKLMNOPQ", "", 0, 0, false,
       "OBIEKTY,   Projekt: 1  ABCDEFGHIJKLMNOPQ,Profil: 2  (1.2)   Liczba rekordów: 0"},
      {"GEOLOGIA", "ABCDEFGHIJKLMNOPQRSTU", "", 2, 0, false,
       "GEOLOGIA,   Projekt: 1  ABCDEFGHIJKLMNOPQRSTU,Profil: 2  (1.2)   Liczba odwiertów: 2"},
      // The descriptions list has no switch of its own.
      {"OPISY PIONOWE", "", "", 7, 0, true,
       "OPISY PIONOWE,   Projekt: 1  ,          Profil: 2  (1.2)   Liczba rekordów: 7"},
      {"PLAN", "A", "", 9, 0, true, "PLAN,   Projekt: 1  A,          Profil: 2  (1.2)"},
  };
  for (const Case& c : cases) {
    shell::SheetCaptionFacts f;
    f.projectNumber = 1;
    f.projectId = c.projectId;
    f.profileNumber = 2;
    f.profileLabel = "1.2";
    // An empty profile identifier leaves no trace; a filled one follows the label in brackets, set
    // off by three blanks.
    f.profileId = c.profileId;
    f.count = c.count;
    f.moreRecords = c.more;
    f.movesSideways = c.sideways;
    EXPECT_EQ(shell::ComposeSheetCaption(c.name, f), c.expected);
  }
  // A settings form's caption stops after the project: it has no profile, count or gap.
  EXPECT_EQ(shell::ComposeConfigCaption("Konfiguracja tabeli", 3, "KAN"), "Konfiguracja tabeli,   Projekt: 3  KAN");
}

// --- the commands over the windows ---------------------------------------------------

class WindowsRecorder : public shell::SheetWindows {
 public:
  // Types of the sheets taken as open. Show and Close change this set, so a command that asks
  // SheetShown later sees the result of its own earlier calls.
  std::set<std::int32_t> shown;
  std::int32_t activeSheet = 0;  // 0: none of the sheets
  bool mainActive = false, reportShown = false, trenchPage = false;
  // Log of the commands in the order they came. Captions, geometry and maximising are kept apart
  // from it, so tests can compare whole lists without those getting in the way.
  std::vector<std::string> calls;
  std::map<std::int32_t, std::string> captions;

  bool SheetShown(std::int32_t t) override { return shown.count(t) != 0; }
  bool SheetIsActiveWindow(std::int32_t t) override { return activeSheet == t; }
  bool MainWindowIsActive() override { return mainActive; }
  // Showing or focusing a sheet does not change activeSheet here; a test that needs a sheet to be
  // the active window sets it itself.
  void ShowSheet(std::int32_t t) override {
    shown.insert(t);
    calls.push_back("Show " + std::to_string(t));
  }
  void CloseSheet(std::int32_t t) override {
    shown.erase(t);
    calls.push_back("Close " + std::to_string(t));
  }
  void FocusSheet(std::int32_t t) override { calls.push_back("Focus " + std::to_string(t)); }
  void FocusMainWindow() override { calls.push_back("FocusMain"); }
  void ToggleSheetSize(std::int32_t t) override {
    calls.push_back("Size " + std::to_string(t));
    // erase returns 0 when the sheet was not expanded, and only then is it inserted, so each call
    // flips the state, as a press of the button would.
    if (!expanded.erase(t)) expanded.insert(t);
  }
  void SetSheetCaption(std::int32_t t, const std::string& c) override { captions[t] = c; }
  void RepaintSheetGrids(std::int32_t t) override { calls.push_back("Repaint " + std::to_string(t)); }
  bool SegmentsTrenchPageActive() override { return trenchPage; }
  bool RouteChangeReportShown() override { return reportShown; }
  void FocusRouteChangeReport() override { calls.push_back("FocusReport"); }
  void CloseRouteChangeReport() override {
    reportShown = false;
    calls.push_back("CloseReport");
  }
  void SetMainFormShade(bool silver) override { calls.push_back(silver ? "Shade silver" : "Shade face"); }
  void SetHelpSheetNumber(int n) override { calls.push_back("Sheet nr " + std::to_string(n)); }
  // Reading a place through SheetGeometry creates a zero rectangle for an unknown sheet, so
  // count() on this map tells that a place was neither set nor asked for.
  std::map<std::int32_t, shell::WindowGeometry> places;
  std::set<std::int32_t> expanded;
  shell::WindowGeometry SheetGeometry(std::int32_t t) override { return places[t]; }
  void SetSheetGeometry(std::int32_t t, const shell::WindowGeometry& g) override { places[t] = g; }
  bool SheetExpanded(std::int32_t t) override { return expanded.count(t) != 0; }
  std::set<std::int32_t> maximised;
  bool SheetMaximised(std::int32_t t) override { return maximised.count(t) != 0; }
  void MaximiseSheet(std::int32_t t) override { maximised.insert(t); }
  // Left, top, width and height, in that order; the layout tests expect 3, 1016 and 480 back from
  // the saved record.
  shell::WindowGeometry MainWindowGeometry() override { return {3, 0, 1016, 480}; }
};

// Runs the sheet commands against a started program whose sheet windows are replaced by the
// recorder. A test sets up windows_ as if the user had arranged the sheets, calls a command and
// reads back the log and the program's state. start() must come first, since run_ and commands_
// are null until then.
class SheetCommandsTest : public DataFolder {
 protected:
  // A started program with project 1 and its first profile.
  void start(std::int32_t f7 = 0) {
    // May be called again within a test: the run and the commands are replaced by new ones, while
    // windows_ keeps what the last round left, so loops have to reset it themselves.
    run_ = std::make_unique<ProgramRun>(data_);
    run_->app.fileActions = shell::ProjectFileActions{};
    run_->form->BindProjectFileCommands(save_, open_);
    run_->form->FormShow();
    // The access rule goes in before the commands are built, and it takes setInteger followed by
    // post to store a setting.
    run_->settings().setInteger(database::cfg::SheetAccessRule, f7);
    run_->settings().post();
    run_->clock.Advance(100);
    commands_ = std::make_unique<shell::SheetCommands>(run_->app, *run_->form, windows_);
  }
  // The member order matters: run_ is built over the dialog scripts and commands_ over the run and
  // windows_. Members are destroyed in reverse, so each goes before what it was built over.
  support::SaveDialogScript save_;
  support::OpenDialogScript open_;
  WindowsRecorder windows_;
  std::unique_ptr<ProgramRun> run_;
  std::unique_ptr<shell::SheetCommands> commands_;
};

// Sheet 9, the plan view, stays in every row: the rule for data sheets does not touch the views.
// In the first row 3, 5 and 6 close, which gives the mask 4 + 16 + 32 = 52.
TEST_F(SheetCommandsTest, PlacingADataSheetAppliesTheAccessRuleAndNotesWhatClosed) {
  struct Case {
    std::int32_t f7, opening;
    std::set<std::int32_t> left;
    std::uint32_t mask;
  };
  const Case cases[] = {
      {1, 4, {2, 4, 9}, 4 + 16 + 32},  // route, objects and geology give way
      {2, 4, {2, 3, 4, 9}, 16 + 32},   // the route stays
      {0, 4, {2, 3, 4, 5, 6, 9}, 0},   // any number of sheets
      {1, 2, {2, 3, 5, 6, 9}, 0},      // the network sheet is no data sheet of the rule
  };
  for (const Case& c : cases) {
    start(c.f7);
    windows_.shown = {2, 3, 5, 6, 9};
    run_->app.form.SheetOpenMask = 0;
    commands_->PlaceSheetForm(c.opening);
    // PlaceSheetForm makes room and reserves a slot but does not show the sheet, so the test adds
    // it by hand before comparing the open set.
    windows_.shown.insert(c.opening);
    EXPECT_EQ(windows_.shown, c.left) << "F7 " << c.f7 << " opening " << c.opening;
    EXPECT_EQ(run_->app.form.SheetOpenMask, c.mask) << "F7 " << c.f7 << " opening " << c.opening;
    // A fresh slot array holds 0 for a sheet not yet placed, so a value other than 0 shows that
    // the opening sheet was given its top edge.
    EXPECT_NE(commands_->SheetSlots()[static_cast<std::size_t>(c.opening)], 0);
  }
}

// The mask notes just the sheets that were really open, 3, 4 and 10, and not the full 254 the rule
// returns for 0. That is what lets OpenSheetsByMask bring back the same set.
TEST_F(SheetCommandsTest, ClosingEverySheetClosesTheReportAndCanBeReopenedByTheMask) {
  start();
  windows_.shown = {3, 4, 10};
  windows_.reportShown = true;
  commands_->CloseSheetsForAccess(0);
  EXPECT_TRUE(windows_.shown.empty());
  EXPECT_FALSE(windows_.reportShown);
  EXPECT_EQ(run_->app.form.SheetOpenMask, 4u + 8u + 128u);

  windows_.calls.clear();
  commands_->OpenSheetsByMask(run_->app.form.SheetOpenMask);
  EXPECT_EQ(windows_.shown, (std::set<std::int32_t>{3, 4, 10}));
  // Reopening runs in ascending type order, and the main window's shade is set before each sheet
  // is shown.
  EXPECT_EQ(windows_.calls, (std::vector<std::string>{"Shade face", "Show 3", "Shade face", "Show 4", "Shade face",
                                                       "Show 10"}));
}

TEST_F(SheetCommandsTest, GroupButtonOpensFocusesOrClosesItsSheet) {
  start();
  // Hidden: opened, and the route-change report keeps the focus when it shows.
  windows_.reportShown = true;
  // The report gets the focus after the sheet is shown; the other way round the new sheet would
  // cover it. The report stays open for the rest of the test, but plain focusing and closing do
  // not call it.
  commands_->SheetToggle(3);
  EXPECT_EQ(windows_.calls, (std::vector<std::string>{"Shade face", "Show 3", "FocusReport"}));
  // Shown behind another sheet: focused.
  windows_.calls.clear();
  windows_.activeSheet = 4;
  commands_->SheetToggle(3);
  EXPECT_EQ(windows_.calls, std::vector<std::string>{"Focus 3"});
  // Shown and active, or the main window active: closed.
  windows_.calls.clear();
  windows_.activeSheet = 3;
  commands_->SheetToggle(3);
  windows_.shown.insert(2);
  windows_.activeSheet = 0;
  // Sheet 2 is shown but not active. With the main window active the click still means "close";
  // without this line the command would merely focus the sheet.
  windows_.mainActive = true;
  commands_->SheetToggle(2);
  EXPECT_EQ(windows_.calls, (std::vector<std::string>{"Close 3", "Close 2"}));
}

TEST_F(SheetCommandsTest, ADataSheetNeedsAProfileFirst) {
  start();
  db::Dataset& profiles = run_->app.dm->Profile;
  {
    // The profiles are removed under a BusyScope that ends with this block, so the command below
    // runs with the program no longer busy.
    database::BusyScope busy(run_->app.state);
    while (!profiles.isEmpty()) {
      profiles.first();
      profiles.deleteRecord();
    }
  }
  // Answers are queued ahead of the call that asks. "No" declines the question raised for the
  // missing profile, so sheet 3 must stay closed.
  run_->ui.answerNext(database::DialogAnswer::No);
  commands_->SheetToggle(3);
  EXPECT_TRUE(windows_.shown.empty());
  EXPECT_FALSE(run_->ui.callsOf(support::CallKind::YesNo).empty());
  // The network sheet needs no profile.
  commands_->SheetToggle(2);
  EXPECT_EQ(windows_.shown, std::set<std::int32_t>{2});
}

// Three presses leave a single entry in the log: the sheet must be both active and in the shown
// set. Type 6 is active but hidden, and 0 stands for none of the sheets being active.
TEST_F(SheetCommandsTest, F11PressesTheExpandButtonOfTheActiveShownSheetOnly) {
  start();
  windows_.shown = {3, 4};
  windows_.activeSheet = 4;
  commands_->ExpandActiveSheet();
  windows_.activeSheet = 6;  // active but not shown
  commands_->ExpandActiveSheet();
  windows_.activeSheet = 0;
  commands_->ExpandActiveSheet();
  EXPECT_EQ(windows_.calls, std::vector<std::string>{"Size 4"});
}

TEST_F(SheetCommandsTest, CopyQuestionsAskAndAnswerByTheButton) {
  start();
  // Drops what was recorded during start-up, so the count of two questions below covers just the
  // copy commands.
  run_->ui.clear();
  run_->ui.answerNext(database::DialogAnswer::Yes);
  EXPECT_TRUE(commands_->ConfirmCopyUp());
  run_->ui.answerNext(database::DialogAnswer::No);
  EXPECT_FALSE(commands_->ConfirmCopyDown());
  const auto asked = run_->ui.callsOf(support::CallKind::YesNo);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].caption, "Uwaga !");
  EXPECT_EQ(asked[0].line1, "Kopiowanie w górę (do końca poprzedniej wartości).");
  EXPECT_EQ(asked[0].line2, "Kontynuować ?");
  EXPECT_EQ(asked[1].line1, "Kopiowanie w dół (do końca następnej wartości).");
  EXPECT_EQ(asked[1].line2, "Kontynuować ?");
}

TEST_F(SheetCommandsTest, AutoAdvanceSwitchFlipsAndTheCaptionSaysSo) {
  start();
  windows_.shown = {4};
  // Switched off explicitly, so the first toggle is known to go from 0 to 1 whatever the sample
  // data holds.
  run_->settings().setInteger(database::cfg::AutoAdvanceSegments, 0);
  run_->settings().post();
  const auto route = run_->settings().integer(database::cfg::AutoAdvanceRoute);
  commands_->ToggleAutoAdvance(4);
  EXPECT_EQ(run_->settings().integer(database::cfg::AutoAdvanceSegments), 1);
  // The command has to leave the busy flag at 0 when it ends, or the program would go on behaving
  // as busy.
  EXPECT_EQ(run_->app.state.BusyFlag, 0);
  EXPECT_NE(windows_.captions[4].find("Liczba odcinków: "), std::string::npos);
  EXPECT_NE(windows_.captions[4].find("przesuwanie kursora w bok"), std::string::npos);
  commands_->ToggleAutoAdvance(4);
  EXPECT_EQ(run_->settings().integer(database::cfg::AutoAdvanceSegments), 0);
  EXPECT_EQ(windows_.captions[4].find("przesuwanie kursora w bok"), std::string::npos);
  // Another sheet's switch stays.
  EXPECT_EQ(run_->settings().integer(database::cfg::AutoAdvanceRoute), route);
}

TEST_F(SheetCommandsTest, RouteCaptionCountsTheNodesOfTheCurrentProfile) {
  start();
  // With the switch on, the caption would end in the cursor note and the exact comparison below
  // would fail.
  run_->settings().setInteger(database::cfg::AutoAdvanceRoute, 0);
  run_->settings().post();
  database::TDM& dm = *run_->app.dm;
  const std::string id = dm.Projekty.field("N9").asString();
  const std::int64_t nodes = run_->app.dp->TrasaPom.recordCount();
  const std::string label = database::ProfileLabelOf(dm.Profile);
  // Same gap rule as in the captions test. The length is counted in Windows-1250 characters, one
  // per letter, because UTF-8 bytes would make Polish letters count twice and shrink the gap. An
  // identifier over 17 letters makes this negative, hence the max with 0 before the cast to an
  // unsigned size.
  const long gap = std::min<long>(10, 17 - static_cast<long>(text::win1250Length(id)));
  EXPECT_EQ(commands_->BuildSheetCaption("TRASA"),
            "TRASA,   Projekt: 1  " + id + "," + std::string(static_cast<std::size_t>(std::max(0L, gap)), ' ') +
                "Profil: 1  (" + label + ")   Liczba węzłów: " + std::to_string(nodes));
  // "PULPIT" is no sheet, so the builder hands over to the main form's own caption.
  EXPECT_EQ(commands_->BuildSheetCaption("PULPIT"), run_->form->DesktopCaption());
}

// Sheets 3 and 6 show values that depend on the switch and are repainted; the plan view, 9, is
// open too but is left out.
TEST_F(SheetCommandsTest, AutoTogglesTheAutomaticValuesAndRepaintsTheShownDataSheets) {
  start();
  windows_.shown = {3, 6, 9};
  ASSERT_EQ(run_->app.form.ShowAutoValues, 1);
  commands_->ToggleShowAutoValues();
  EXPECT_EQ(run_->app.form.ShowAutoValues, 0);
  EXPECT_EQ(windows_.calls, (std::vector<std::string>{"Repaint 3", "Repaint 6"}));
  commands_->ToggleShowAutoValues();
  EXPECT_EQ(run_->app.form.ShowAutoValues, 1);
}

TEST_F(SheetCommandsTest, ShadeAndFocusFollowTheOpenSheets) {
  start();
  // The current sheet is 4 and the one before it 3. Neither is open in the second step, so the
  // choice falls to the other open sheets and 5 wins over 2.
  run_->app.form.DesktopOpen = 0;
  run_->app.form.SheetType = 4;
  run_->app.form.PreviousSheetType = 3;
  windows_.mainActive = true;
  // Nothing open: silver, the main window takes the focus.
  commands_->UpdateMainFormShade();
  EXPECT_EQ(windows_.calls, (std::vector<std::string>{"Shade silver", "FocusMain", "Sheet nr 1"}));
  // The current sheet gone, others open: the last of the list that shows.
  windows_.calls.clear();
  windows_.shown = {2, 5};
  commands_->UpdateMainFormShade();
  EXPECT_EQ(windows_.calls, (std::vector<std::string>{"Shade face", "Focus 5"}));
  // The current sheet open: it keeps the focus.
  windows_.calls.clear();
  windows_.shown = {4, 5};
  commands_->UpdateMainFormShade();
  EXPECT_EQ(windows_.calls, (std::vector<std::string>{"Shade face", "Focus 4", "Sheet nr 1"}));
}

}  // namespace
}  // namespace main_form_test

namespace main_form_test {
namespace {

// Checks saving and restoring the arrangement by reading the stored fields of Wymiary directly.
// For a sheet the field name is "TF", its type number and a last digit: 0 state, 1 left, 2 top, 3
// width, 4 height, 5 open. TF43 is thus the width of sheet 4.
class WindowLayout : public SheetCommandsTest {
 protected:
  db::Dataset& layout() {
    db::Dataset& t = run_->app.dmt->Wymiary;
    if (!t.isOpen()) t.open();
    // The arrangement lives in the first record; going back to it each time keeps the reads
    // independent of where the cursor was left.
    t.first();
    return t;
  }
  std::int64_t field(const char* name) { return layout().field(name).asInteger(); }
  // Both settings together decide whether the sheets reopen at start-up; one post stores the pair.
  void configure(std::int32_t t10, std::int32_t w5) {
    run_->settings().setInteger(database::cfg::RestorePreviousSession, t10);
    run_->settings().setInteger(database::cfg::StartMode, w5);
    run_->settings().post();
  }
};

TEST_F(WindowLayout, SavedArrangementComesBackWithItsSheets) {
  start();
  windows_.shown = {3, 4};
  windows_.expanded = {4};
  windows_.places[3] = {10, 60, 800, 332};
  windows_.places[4] = {12, 80, 800, 700};
  // A zero rectangle stands for a sheet without a remembered size; restoring must not apply it, or
  // the sheet would shrink to nothing.
  windows_.places[5] = {0, 0, 0, 0};
  run_->app.form.DesktopOpen = 0;
  commands_->SaveWindowLayout(true);
  EXPECT_EQ(field("TF10"), 1);  // the desktop was closed
  EXPECT_EQ(field("TF30"), 0);
  EXPECT_EQ(field("TF35"), 1);
  EXPECT_EQ(field("TF40"), 1);
  EXPECT_EQ(field("TF45"), 1);
  EXPECT_EQ(field("TF55"), 0);
  EXPECT_EQ(field("TF31"), 10);
  EXPECT_EQ(field("TF34"), 332);
  EXPECT_EQ(field("TF43"), 800);
  EXPECT_EQ(field("TF44"), 700);
  EXPECT_EQ(field("TF11"), 3);
  EXPECT_EQ(field("TF13"), 1016);
  EXPECT_EQ(field("TF14"), 480);

  // Without the sheet positions the remembered places stay.
  windows_.places[3] = {99, 99, 99, 99};
  // With false the sheet positions are not written, so TF31 keeps 10 although the sheet now
  // reports 99.
  commands_->SaveWindowLayout(false);
  EXPECT_EQ(field("TF31"), 10);

  // Assigned in place, so commands_ keeps working on the same object while the old places and sets
  // are gone. What is found afterwards can come only from the restore.
  windows_ = WindowsRecorder{};
  commands_->RestoreWindowLayout(false);
  EXPECT_EQ(windows_.places[3].left, 10);
  EXPECT_EQ(windows_.places[4].height, 700);
  EXPECT_EQ(windows_.places.count(5), 0u);  // width and height 0: left where it is
  EXPECT_EQ(windows_.expanded, std::set<std::int32_t>{4});
  EXPECT_EQ(windows_.shown, (std::set<std::int32_t>{3, 4}));
}

// The plan view (fields TF70..TF75) and the profile view (TF80..TF85):
// bit value 1 expanded, 2 maximised; a maximised view keeps its older
// coordinates, and both reopen after the sheets, plan first.
TEST_F(WindowLayout, ThePreviewWindowsKeepTheirPlaceStateAndOpenness) {
  start();
  const std::int32_t plan = shell::sheet::PlanView, profile = shell::sheet::ProfileView;
  windows_.shown = {3, plan, profile};
  windows_.expanded = {plan};
  windows_.places[plan] = {0, 120, 1000, 400};
  windows_.places[profile] = {20, 140, 900, 300};
  commands_->SaveWindowLayout(true);
  EXPECT_EQ(field("TF70"), 1);
  EXPECT_EQ(field("TF75"), 1);
  EXPECT_EQ(field("TF72"), 120);
  EXPECT_EQ(field("TF73"), 1000);
  EXPECT_EQ(field("TF80"), 0);
  EXPECT_EQ(field("TF85"), 1);
  EXPECT_EQ(field("TF81"), 20);
  EXPECT_EQ(field("TF84"), 300);

  // Maximised, the profile view keeps the place it had; closed, the plan
  // view is no longer open.
  windows_.maximised = {profile};
  // The full-screen rectangle of a maximised view must not overwrite its normal place; otherwise
  // leaving that state later would have no size to go back to. The saved left of 20 and width of
  // 900 therefore stay.
  windows_.places[profile] = {0, 0, 1600, 1000};
  windows_.shown = {3, profile};
  commands_->SaveWindowLayout(true);
  EXPECT_EQ(field("TF80"), 2);
  EXPECT_EQ(field("TF81"), 20);
  EXPECT_EQ(field("TF83"), 900);
  EXPECT_EQ(field("TF75"), 0);
  EXPECT_EQ(field("TF85"), 1);

  // Placed where they were ("T1" = 0), the views take their sizes too.
  run_->settings().setInteger(database::cfg::SynchroniseSheetPlacement, 0);
  run_->settings().post();
  windows_ = WindowsRecorder{};
  commands_->RestoreWindowLayout(false);
  EXPECT_EQ(windows_.places[plan].top, 120);
  EXPECT_EQ(windows_.places[plan].width, 1000);
  EXPECT_EQ(windows_.places[profile].left, 20);
  // The plan view was closed at the second save, yet its expanded state and place come back; only
  // its being open does not.
  EXPECT_EQ(windows_.expanded, (std::set<std::int32_t>{plan}));
  EXPECT_EQ(windows_.maximised, (std::set<std::int32_t>{profile}));
  EXPECT_EQ(windows_.shown, (std::set<std::int32_t>{3, profile}));
  ASSERT_FALSE(windows_.calls.empty());
  EXPECT_EQ(windows_.calls.back(), "Show " + std::to_string(profile));

  // Placed by the main window's edge ("T1" = 1) a view takes only its
  // remembered left and top.
  run_->settings().setInteger(database::cfg::SynchroniseSheetPlacement, 1);
  run_->settings().post();
  windows_ = WindowsRecorder{};
  // The view already has a size of 640 by 250. Left and top are replaced by the stored 0 and 120,
  // while the stored width of 1000 is ignored.
  windows_.places[plan] = {5, 5, 640, 250};
  commands_->RestoreWindowLayout(false);
  EXPECT_EQ(windows_.places[plan].left, 0);
  EXPECT_EQ(windows_.places[plan].top, 120);
  EXPECT_EQ(windows_.places[plan].width, 640);
  EXPECT_EQ(windows_.places[plan].height, 250);
}

TEST_F(WindowLayout, AtStartUpSheetsReopenOnlyWhenTheSettingsSaySo) {
  struct Case {
    std::int32_t t10, w5;
    bool reopens;
  };
  // The sheets reopen just for the pair 1 and 2; changing either value is enough to leave them
  // closed.
  const Case cases[] = {{1, 2, true}, {0, 2, false}, {1, 1, false}, {1, 0, false}};
  for (const Case& c : cases) {
    start();
    windows_ = WindowsRecorder{};
    windows_.shown = {2, 6};
    windows_.places[2] = {5, 60, 800, 250};
    commands_->SaveWindowLayout(true);
    // Set after saving and before restoring, so the saved record is the same in each case and the
    // settings alone make the difference.
    configure(c.t10, c.w5);
    windows_ = WindowsRecorder{};
    commands_->RestoreWindowLayout(true);
    // The places return in each case, even when the sheets stay closed, so a sheet opened later by
    // hand appears where it was.
    EXPECT_EQ(windows_.places[2].left, 5) << c.t10 << " " << c.w5;
    const std::set<std::int32_t> expected = c.reopens ? std::set<std::int32_t>{2, 6} : std::set<std::int32_t>{};
    EXPECT_EQ(windows_.shown, expected) << c.t10 << " " << c.w5;
  }
}

}  // namespace
}  // namespace main_form_test

namespace main_form_test {
namespace {

TEST_F(SheetCommandsTest, DefaultsOfASettingsFormAreAskedForOnlyWhenTheUserWantsIt) {
  start();
  // Setting that says whether the user wants to be asked. At 0 the command agrees at once without
  // a dialog; at 1 the answer to the dialog decides.
  constexpr database::ConfigInt ask{'P', 4};
  run_->settings().setInteger(ask, 0);
  run_->settings().post();
  run_->ui.clear();
  EXPECT_TRUE(commands_->ConfirmConfigDefaults(true, "Rysunek"));
  EXPECT_TRUE(run_->ui.callsOf(support::CallKind::YesNo).empty());

  run_->settings().setInteger(ask, 1);
  run_->settings().post();
  run_->ui.answerNext(database::DialogAnswer::No);
  // The flag picks the direction and so the question: true replaces the current settings with the
  // defaults, false stores the current ones as defaults.
  EXPECT_FALSE(commands_->ConfirmConfigDefaults(true, "Rysunek"));
  run_->ui.answerNext(database::DialogAnswer::Yes);
  EXPECT_TRUE(commands_->ConfirmConfigDefaults(false, "Tabela"));
  const auto asked = run_->ui.callsOf(support::CallKind::YesNo);
  ASSERT_EQ(asked.size(), 2u);
  EXPECT_EQ(asked[0].caption, "Zmiana konfiguracji!");
  EXPECT_EQ(asked[0].line1, "Czy zastąpić bieżące ustawienia: Rysunek wartościami domyślnymi?");
  EXPECT_EQ(asked[1].line1, "Czy zapisać bieżące ustawienia: Tabela jako domyślne?");
}

TEST_F(SheetCommandsTest, ReportOfDefaultsNamesTheNetworkKindsSet) {
  start();
  struct Case {
    int kind;
    bool taken;
    const char* hint;
  };
  // Kinds 0, 1 and 3 name gravity, pressure and gas networks. An unknown kind, -1, adds no name,
  // so the sentence simply ends after "dla ".
  const Case cases[] = {
      {0, true, "Wartości konfiguracyjne: Opcje pobrane zostały z zestawu dla sieci grawitacyjnej."},
      {1, false, "Wartości konfiguracyjne: Opcje zapisane zostały w zestawie dla sieci ciśnieniowej."},
      {3, true, "Wartości konfiguracyjne: Opcje pobrane zostały z zestawu dla sieci gazowej."},
      {-1, false, "Wartości konfiguracyjne: Opcje zapisane zostały w zestawie dla "},
  };
  for (const Case& c : cases) {
    run_->view.networkKind = c.kind;
    // The flag is cleared first because only taking defaults changes the topic; saving them to a
    // set must leave it unmodified, as the last check of the loop tests.
    run_->app.topicChanges.MarkTopicModified(false);
    run_->ui.clear();
    commands_->ReportConfigDefaults(c.taken, "Opcje");
    const auto hints = run_->ui.callsOf(support::CallKind::ShowStatusHint);
    ASSERT_EQ(hints.size(), 1u);
    EXPECT_EQ(hints[0].line1, c.hint);
    EXPECT_EQ(hints[0].hint, database::HintKind::Notice);
    EXPECT_EQ(run_->app.topicChanges.TopicModified(), c.taken);
  }
}

struct HelperRecorder : support::NeighbourServicesRecorder {};

TEST_F(SheetCommandsTest, EscDropsPendingEditsStopsTheDemonstrationAndHidesTheHelpers) {
  start();
  HelperRecorder route;
  // The form holds a plain pointer to a local recorder, and the run outlives this test body, so
  // the pointer has to be taken back before the recorder goes out of scope.
  run_->form->FormsPlug().routeControls = &route;
  database::TDM& dm = *run_->app.dm;
  const int projects = dm.Projekty.recordCount();
  {
    database::BusyScope busy(run_->app.state);
    // Leaves an unposted edit for Esc to drop. The old identifier must come back and the number of
    // projects stay the same, so the record is restored and not removed.
    dm.Projekty.edit();
    dm.Projekty.field("N9").setAsString("ZMIENIONY");
  }
  run_->app.state.DemoRunning = 1;
  run_->ui.clear();
  run_->ui.answerNext(database::DialogAnswer::Yes);
  commands_->CancelCommand();
  EXPECT_FALSE(dm.Projekty.isEditing());
  EXPECT_NE(dm.Projekty.field("N9").asString(), "ZMIENIONY");
  EXPECT_EQ(dm.Projekty.recordCount(), projects);
  EXPECT_EQ(run_->app.state.DemoRunning, 0);
  // "Yes" ends the demonstration with step 100 as its stop value; in the second round below the
  // step keeps its 7, which tells the two answers apart.
  EXPECT_EQ(run_->app.state.DemoStep, 100);
  const auto asked = run_->ui.callsOf(support::CallKind::YesNo);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_EQ(asked[0].caption, "Przerwanie prezentacji!");
  EXPECT_EQ(asked[0].line2, "Czy przerwać wprowadzanie danych?");
  EXPECT_EQ(route.calls, std::vector<std::string>{"HideEntryHelpers()"});
  EXPECT_FALSE(run_->ui.callsOf(support::CallKind::HideStatusHint).empty());
  run_->form->FormsPlug().routeControls = nullptr;

  // "Nie" stops the demonstration as well, without its stop value.
  run_->app.state.DemoRunning = 1;
  run_->app.state.DemoStep = 7;
  run_->ui.answerNext(database::DialogAnswer::No);
  commands_->CancelCommand();
  EXPECT_EQ(run_->app.state.DemoRunning, 0);
  EXPECT_EQ(run_->app.state.DemoStep, 7);
}

}  // namespace
}  // namespace main_form_test
