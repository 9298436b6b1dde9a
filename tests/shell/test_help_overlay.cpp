// The help overlay's decisions: F1 on and off, what each help sheet number
// brings up, and the rebuilds a sheet's own number starts.

#include <gtest/gtest.h>

#include <algorithm>

#include <functional>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "shell/help/help_overlay.h"

namespace {

using shell::HelpOverlay;
using shell::HelpTargetKind;
namespace sheet = shell::sheet;
namespace settings_sheet = shell::settings_sheet;

// The windows as a script: which sheets show, which is active, which page
// each shows; every call is written down.
class OverlayRecorder : public shell::HelpOverlayWindows {
 public:
  std::vector<std::string> calls;
  int number = 1;
  bool terminate = false;
  std::set<std::int32_t> shown, active, settingsForms;
  std::set<std::int32_t> refusing;  // sheets that do not open
  std::map<std::int32_t, int> pages;
  bool printSettings = false;
  std::set<std::int32_t> docked;
  // Run when a sheet opens (a form writing its own number).
  std::function<void(std::int32_t)> onOpen;

  void note(const std::string& s) { calls.push_back(s); }
  static std::string n(long v) { return std::to_string(v); }

  void CreateCallouts() override { note("CreateCallouts"); }
  void FreeCallouts() override { note("FreeCallouts"); }
  void DetachCallouts() override { note("DetachCallouts"); }
  void HideCallouts() override { note("HideCallouts"); }
  int SheetNumber() override { return number; }
  void ShowSheetNumber(bool s) override { note(std::string("ShowSheetNumber ") + (s ? "1" : "0")); }
  void ShowToolPanels(bool b0, bool b1) override {
    note(std::string("ShowToolPanels ") + (b0 ? "1" : "0") + (b1 ? "1" : "0"));
  }
  void HideGeodeticSwitch() override { note("HideGeodeticSwitch"); }
  void CloseAuxPanels() override { note("CloseAuxPanels"); }
  void SetSheetTitle(const std::string& t) override { note("SetSheetTitle " + t); }
  bool TerminateRequested() override { return terminate; }
  void OpenDesktop() override { note("OpenDesktop"); }
  void ExplainMainWindow(int k) override { note("ExplainMainWindow " + n(k)); }
  bool PrintSettingsExist() override { return printSettings; }
  void ClosePrintSettings() override {
    note("ClosePrintSettings");
    printSettings = false;
  }
  void ExplainPrintSettings() override {
    note("ExplainPrintSettings");
    printSettings = true;
  }
  bool SheetShown(std::int32_t t) override { return shown.count(t) > 0; }
  void OpenSheet(std::int32_t t) override {
    note("OpenSheet " + n(t));
    if (refusing.count(t)) return;
    shown.insert(t);
    if (onOpen) onOpen(t);
  }
  bool SheetIsActive(std::int32_t t) override { return active.count(t) > 0; }
  void FocusSheet(std::int32_t t) override { note("FocusSheet " + n(t)); }
  int SheetPage(std::int32_t t) override { return pages[t]; }
  void SelectSheetPage(std::int32_t t, int p) override {
    note("SelectSheetPage " + n(t) + " " + n(p));
    if (p >= 0) pages[t] = p;
  }
  void ClearRouteTerrain() override { note("ClearRouteTerrain"); }
  void ExplainSheet(std::int32_t t, int k) override { note("ExplainSheet " + n(t) + " " + n(k)); }
  bool GeneratorPanelDocked(std::int32_t v) override { return docked.count(v) > 0; }
  void CloseGeneratorPanel(std::int32_t v) override { note("CloseGeneratorPanel " + n(v)); }
  void PressGeneratorButton(std::int32_t v) override { note("PressGeneratorButton " + n(v)); }
  bool SettingsFormExists(std::int32_t t) override { return settingsForms.count(t) > 0; }
  void SelectSettingsPage(std::int32_t t, int p) override { note("SelectSettingsPage " + n(t) + " " + n(p)); }
  void RememberSettingsPage(std::int32_t t, int p) override { note("RememberSettingsPage " + n(t) + " " + n(p)); }
  void OpenSettingsForm(std::int32_t t) override {
    note("OpenSettingsForm " + n(t));
    settingsForms.insert(t);
  }
  void CloseSettingsForm(std::int32_t t) override {
    note("CloseSettingsForm " + n(t));
    settingsForms.erase(t);
  }
  void FocusCurrentSheet() override { note("FocusCurrentSheet"); }
};

using Calls = std::vector<std::string>;

class HelpOverlayTest : public ::testing::Test {
 protected:
  // Switches the overlay on for `number` and returns the calls of the
  // rebuild alone.
  Calls switchOn(int number) {
    w.number = number;
    overlay.F11Click();
    Calls c = w.calls;
    w.calls.clear();
    return c;
  }
  // What the rebuild does after the switch-on steps.
  Calls rebuildOf(int number) {
    Calls all = switchOn(number);
    return Calls(all.begin() + 5, all.end());
  }

  shell::MainFormState form;
  OverlayRecorder w;
  HelpOverlay overlay{form, w};
};

TEST(HelpTargets, EveryNumberLeadsToItsSheetAndPage) {
  struct Case {
    int number;
    HelpTargetKind kind;
    std::int32_t type;
    int page;
  };
  const Case cases[] = {
      {1, HelpTargetKind::MainWindow, 0, -1},
      {3, HelpTargetKind::MainWindow, 0, -1},
      {4, HelpTargetKind::PrintSettings, 0, -1},
      {5, HelpTargetKind::DataSheet, sheet::Network, 0},
      {7, HelpTargetKind::DataSheet, sheet::Network, 2},
      {8, HelpTargetKind::DataSheet, sheet::Route, 0},
      {11, HelpTargetKind::DataSheet, sheet::Route, 3},
      {12, HelpTargetKind::DataSheet, sheet::Segments, 0},
      {14, HelpTargetKind::DataSheet, sheet::Segments, 2},
      {15, HelpTargetKind::DataSheet, sheet::Objects, 0},
      {16, HelpTargetKind::DataSheet, sheet::Objects, 1},
      {17, HelpTargetKind::DataSheet, sheet::Objects, -1},
      {18, HelpTargetKind::DataSheet, sheet::Geology, 0},
      {19, HelpTargetKind::DataSheet, sheet::Geology, 1},
      {20, HelpTargetKind::View, sheet::PlanView, -1},
      {21, HelpTargetKind::View, sheet::ProfileView, -1},
      {22, HelpTargetKind::GeneratorPanel, 0, -1},
      {23, HelpTargetKind::SettingsForm, settings_sheet::DescriptionsList, -1},
      {24, HelpTargetKind::SettingsForm, settings_sheet::DrawingConfiguration, 0},
      {26, HelpTargetKind::SettingsForm, settings_sheet::DrawingConfiguration, 2},
      {27, HelpTargetKind::SettingsForm, settings_sheet::DrawingOptions, 0},
      {28, HelpTargetKind::SettingsForm, settings_sheet::DrawingOptions, 1},
      {29, HelpTargetKind::SettingsForm, settings_sheet::TableConfiguration, 0},
      {30, HelpTargetKind::SettingsForm, settings_sheet::TableConfiguration, 1},
      {0, HelpTargetKind::None, 0, -1},
      {31, HelpTargetKind::None, 0, -1},
      {36, HelpTargetKind::None, 0, -1},
  };
  for (const Case& c : cases) {
    const shell::HelpTarget t = shell::HelpTargetOf(c.number);
    EXPECT_EQ(t.kind, c.kind) << c.number;
    EXPECT_EQ(t.sheetType, c.type) << c.number;
    EXPECT_EQ(t.page, c.page) << c.number;
  }
}

TEST_F(HelpOverlayTest, F1TwiceShowsTheOverlayAndTakesItAwayWithTheToolPanelsBack) {
  form.DesktopOpen = 1;
  EXPECT_EQ(switchOn(2), (Calls{"CreateCallouts", "HideGeodeticSwitch", "CloseAuxPanels", "ShowSheetNumber 1",
                                "ShowToolPanels 00", "ExplainMainWindow 2"}));
  EXPECT_TRUE(overlay.On());
  overlay.F11Click();
  EXPECT_FALSE(overlay.On());
  EXPECT_EQ(w.calls, (Calls{"FreeCallouts", "ShowSheetNumber 0", "ShowToolPanels 11"}));
  // Off, a new number brings up nothing.
  w.calls.clear();
  w.number = 5;
  overlay.NrArkuszaChange();
  EXPECT_TRUE(w.calls.empty());
}

TEST_F(HelpOverlayTest, TheToolBarSheetKeepsTheGlobalParametersPanel) {
  form.DesktopOpen = 1;
  const Calls c = switchOn(1);
  EXPECT_EQ(c[4], "ShowToolPanels 01");
}

TEST_F(HelpOverlayTest, TheDesktopsSheetsWithTheDesktopClosedShowNothing) {
  form.DesktopOpen = 0;
  EXPECT_EQ(rebuildOf(3), (Calls{"ShowSheetNumber 0", "ShowToolPanels 11", "HideCallouts"}));
  // The print settings open the desktop; a print-settings form that hosts
  // the callouts gives them up before it closes.
  w.printSettings = true;
  w.number = 4;
  overlay.NrArkuszaChange();
  EXPECT_EQ(w.calls, (Calls{"ShowSheetNumber 1", "ShowToolPanels 00", "DetachCallouts", "ClosePrintSettings",
                            "OpenDesktop", "ExplainPrintSettings"}));
}

TEST_F(HelpOverlayTest, AHiddenDataSheetOpensOnItsPage) {
  w.pages[sheet::Route] = 0;
  EXPECT_EQ(rebuildOf(10), (Calls{"OpenSheet 3", "SelectSheetPage 3 2", "ClearRouteTerrain", "ExplainSheet 3 10",
                                  "FocusSheet 3"}));
  // Already on its page and active: nothing opened, the terrain left.
  w.calls.clear();
  w.active.insert(sheet::Route);
  overlay.NrArkuszaChange();
  EXPECT_EQ(w.calls, (Calls{"ShowSheetNumber 1", "ShowToolPanels 00", "SelectSheetPage 3 2", "ExplainSheet 3 10"}));
}

TEST_F(HelpOverlayTest, TheRoutesFirstPageKeepsTheTerrainSwitch) {
  w.shown.insert(sheet::Route);
  w.active.insert(sheet::Route);
  w.pages[sheet::Route] = 1;
  EXPECT_EQ(rebuildOf(8), (Calls{"SelectSheetPage 3 0", "ExplainSheet 3 8"}));
}

TEST_F(HelpOverlayTest, SheetSeventeenIsUnusedAndShowsNoCallouts) {
  w.shown.insert(sheet::Objects);
  w.active.insert(sheet::Objects);
  EXPECT_EQ(rebuildOf(17),
            (Calls{"SelectSheetPage 5 -1", "SetSheetTitle Nie wykorzystany", "HideCallouts"}));
}

TEST_F(HelpOverlayTest, ASheetThatMayNotOpenShowsNothing) {
  w.refusing.insert(sheet::Geology);
  EXPECT_EQ(rebuildOf(18), (Calls{"OpenSheet 6", "HideCallouts"}));
}

TEST_F(HelpOverlayTest, TheViewsAndTheGeneratorPanel) {
  // The plan with its generator panel docked: the panel closes.
  w.shown = {sheet::PlanView};
  w.docked = {sheet::PlanView};
  w.active = {sheet::PlanView};
  EXPECT_EQ(rebuildOf(20), (Calls{"CloseGeneratorPanel 9", "ExplainSheet 9 20"}));
  // The profile hidden: it opens and gets the focus.
  w.calls.clear();
  w.number = 21;
  overlay.NrArkuszaChange();
  EXPECT_EQ(Calls(w.calls.begin() + 2, w.calls.end()),
            (Calls{"OpenSheet 10", "ExplainSheet 10 21", "FocusSheet 10"}));
  // The generator panel: the plan while it is shown and active.
  w.calls.clear();
  w.number = 22;
  overlay.NrArkuszaChange();
  EXPECT_EQ(Calls(w.calls.begin() + 2, w.calls.end()), (Calls{"PressGeneratorButton 9", "ExplainSheet 9 22"}));
  // Neither view shown: the profile view opens for it.
  w.calls.clear();
  w.shown.clear();
  w.active.clear();
  overlay.NrArkuszaChange();
  EXPECT_EQ(Calls(w.calls.begin() + 2, w.calls.end()),
            (Calls{"OpenSheet 10", "PressGeneratorButton 10", "ExplainSheet 10 22", "FocusSheet 10"}));
}

TEST_F(HelpOverlayTest, SettingsFormsAreFocusedOnTheirPageOrOpenedOnIt) {
  form.SheetType = sheet::Route;
  // Not made yet: the page is remembered and the form opened by its command.
  EXPECT_EQ(rebuildOf(28), (Calls{"RememberSettingsPage 12 1", "OpenSettingsForm 12", "ExplainSheet 12 28"}));
  EXPECT_EQ(form.SheetType, sheet::Route);
  // Made: it becomes the working sheet.
  w.calls.clear();
  w.number = 27;
  overlay.NrArkuszaChange();
  EXPECT_EQ(Calls(w.calls.begin() + 2, w.calls.end()),
            (Calls{"SelectSettingsPage 12 0", "FocusCurrentSheet", "ExplainSheet 12 27"}));
  EXPECT_EQ(form.SheetType, settings_sheet::DrawingOptions);
  EXPECT_EQ(form.PreviousSheetType, sheet::Route);
  // The descriptions list has no pages and is focused when it is not active.
  w.calls.clear();
  w.number = 23;
  overlay.NrArkuszaChange();
  EXPECT_EQ(Calls(w.calls.begin() + 2, w.calls.end()),
            (Calls{"OpenSettingsForm 15", "ExplainSheet 15 23", "FocusSheet 15"}));
}

// A configuration form the overlay opened to explain it goes with the
// overlay; one the user had open stays.
TEST_F(HelpOverlayTest, SwitchedOffItClosesTheFormsItOpened) {
  w.settingsForms.insert(12);
  switchOn(24);
  ASSERT_EQ(w.settingsForms.count(11), 1u);
  w.number = 27;
  overlay.NrArkuszaChange();
  w.calls.clear();
  overlay.F11Click();
  EXPECT_EQ(std::count(w.calls.begin(), w.calls.end(), "CloseSettingsForm 11"), 1);
  EXPECT_EQ(std::count(w.calls.begin(), w.calls.end(), "CloseSettingsForm 12"), 0);
  EXPECT_EQ(w.settingsForms, (std::set<std::int32_t>{12}));
  // Switched on and off again with nothing opened: nothing closed.
  switchOn(27);
  w.calls.clear();
  overlay.F11Click();
  EXPECT_EQ(std::count_if(w.calls.begin(), w.calls.end(),
                          [](const std::string& c) { return c.rfind("CloseSettingsForm", 0) == 0; }),
            0);
}

TEST_F(HelpOverlayTest, NumbersWithoutASheetLeaveTheCalloutsAsTheyAre) {
  EXPECT_EQ(switchOn(31).size(), 5u);
  w.number = 0;
  overlay.NrArkuszaChange();
  EXPECT_EQ(w.calls, (Calls{"ShowSheetNumber 1", "ShowToolPanels 00"}));
}

TEST_F(HelpOverlayTest, NothingIsRebuiltWhileTheProgramCloses) {
  w.terminate = true;
  EXPECT_EQ(switchOn(5), (Calls{"CreateCallouts", "HideGeodeticSwitch", "CloseAuxPanels"}));
  EXPECT_TRUE(overlay.On());
}

TEST_F(HelpOverlayTest, AFormWritingItsOwnNumberRebuildsOnceUnlessTheChangeHandlerRuns) {
  // Opening the route form writes its page's number (8) into the spin edit,
  // whose change handler rebuilds for it.
  w.onOpen = [this](std::int32_t type) {
    if (type != sheet::Route) return;
    w.number = 8;
    w.note("written 8");
    overlay.NrArkuszaChange();
  };
  w.active.insert(sheet::Route);
  w.pages[sheet::Route] = 0;
  // From F1: the write rebuilds the overlay once more, inside the first run.
  const Calls fromF1 = rebuildOf(9);
  EXPECT_EQ(fromF1, (Calls{"OpenSheet 3", "written 8", "ShowSheetNumber 1", "ShowToolPanels 00",
                           "SelectSheetPage 3 0", "ExplainSheet 3 8", "SelectSheetPage 3 1", "ClearRouteTerrain",
                           "ExplainSheet 3 9"}));
  // From the change handler itself: no nested rebuild.
  overlay.F11Click();
  w.shown.clear();
  w.pages[sheet::Route] = 0;
  w.number = 9;
  overlay.F11Click();
  w.calls.clear();
  w.shown.clear();
  w.number = 10;
  overlay.NrArkuszaChange();
  EXPECT_EQ(w.calls, (Calls{"ShowSheetNumber 1", "ShowToolPanels 00", "OpenSheet 3", "written 8",
                            "SelectSheetPage 3 2", "ClearRouteTerrain", "ExplainSheet 3 10"}));
}

}  // namespace
