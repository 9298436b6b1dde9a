// The program guide's decisions: Ctrl+F1 and "Wykorzystanie klawiatury",
// the keyboard page, the route check of the object buttons and what every
// quick-access button brings up.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "shell/help/program_guide.h"
#include "support/message_recorder.h"

namespace {

using shell::GuideButton;
using shell::GuideCommand;
using Calls = std::vector<std::string>;

// The tests press the guide's buttons and menu commands against a recorder that stands in for the
// program's windows, then compare the exact list of calls. Actions are logged as text in order,
// while the questions the guide asks are answered from plain fields and leave no entry. Creating,
// showing and closing update those fields, so a later click sees the state an earlier one left.
// Message boxes go to a separate recorder, and the desktop state is read from the form, which the
// tests set by hand.
class GuideRecorder : public shell::ProgramGuideWindows {
 public:
  Calls calls;
  // With all three false no guide has been made yet. A test that needs another starting state
  // writes the flags directly, which adds nothing to the log.
  bool exists = false, shown = false, keyboard = false;
  // Two rows are enough to let the object buttons through, so a test that doesn't touch this field
  // isn't stopped by the route check.
  int routeRows = 2;
  std::string hint;
  int pageHeight = 0;

  void note(const std::string& s) { calls.push_back(s); }
  static std::string n(long v) { return std::to_string(v); }

  bool GuideExists() override { return exists; }
  void CreateGuide() override {
    note("CreateGuide");
    exists = true;
  }
  bool GuideShown() override { return shown; }
  void ShowGuide() override {
    note("ShowGuide");
    shown = true;
  }
  void CloseGuide() override {
    note("CloseGuide");
    // Closing drops all three flags together, so the next opening must create the guide again and
    // starts without the keyboard page.
    exists = shown = keyboard = false;
  }
  void RepaintGuide() override { note("RepaintGuide"); }
  // Only the length is logged and the call returns at once, so the tests don't wait.
  void Pause(int ms) override { note("Pause " + n(ms)); }
  bool KeyboardPageShown() override { return keyboard; }
  void ShowKeyboardPage(bool s, int height, const std::string& h) override {
    // The log line keeps just 1 or 0; height and hint go into fields, so a test checks them only
    // where they matter.
    note(std::string("ShowKeyboardPage ") + (s ? "1" : "0"));
    keyboard = s;
    pageHeight = height;
    hint = h;
  }
  void OpenDesktop() override { note("OpenDesktop"); }
  void FocusMainWindow() override { note("FocusMainWindow"); }
  void RepaintMainWindow() override { note("RepaintMainWindow"); }
  void RunCommand(GuideCommand c) override { note("RunCommand " + n(static_cast<int>(c))); }
  void ShowOrFocusSheet(std::int32_t t) override { note("ShowOrFocusSheet " + n(t)); }
  void SelectSheetPage(std::int32_t t, int p) override { note("SelectSheetPage " + n(t) + " " + n(p)); }
  void SelectObjectGroup(int g) override { note("SelectObjectGroup " + n(g)); }
  void FocusNetworkGrid() override { note("FocusNetworkGrid"); }
  int RouteRowCount() override { return routeRows; }
  void AppendProfileRow() override { note("AppendProfileRow"); }
};

// Builds the same text as RunCommand logs, with the command as its enum number; the two formats
// must change together.
std::string cmd(GuideCommand c) { return "RunCommand " + std::to_string(static_cast<int>(c)); }

class ProgramGuideTest : public ::testing::Test {
 protected:
  // Clears the log first, so the result holds this one click's calls. The window flags and the
  // message boxes carry over from click to click.
  Calls click(GuideButton b) {
    w.calls.clear();
    guide.ButtonClick(b);
    return w.calls;
  }
  shell::MainFormState form;
  GuideRecorder w;
  support::MessageRecorder ui;
  // Declared last because members are built in declaration order and the guide is constructed from
  // the three above it.
  shell::ProgramGuide guide{form, w, ui};
};

TEST_F(ProgramGuideTest, CtrlF1TogglesAFreshGuide) {
  guide.CF11Click();
  EXPECT_EQ(w.calls, (Calls{"CreateGuide", "ShowGuide"}));
  // CF11Click is called directly here, not through click(), so the log has to be emptied by hand.
  w.calls.clear();
  guide.CF11Click();
  EXPECT_EQ(w.calls, (Calls{"CloseGuide"}));
  w.calls.clear();
  guide.CF11Click();
  EXPECT_EQ(w.calls, (Calls{"CreateGuide", "ShowGuide"}));
  EXPECT_FALSE(w.keyboard);
}

TEST_F(ProgramGuideTest, TheKeyboardItemShowsTheGuideWithItsPageOrClosesAShownGuide) {
  guide.Klawiatura1Click();
  EXPECT_EQ(w.calls, (Calls{"CreateGuide", "ShowGuide", "RepaintGuide", "Pause 200", "ShowKeyboardPage 1"}));
  EXPECT_EQ(w.pageHeight, 460);
  EXPECT_EQ(w.hint, "Wyłączenie wykazu klawiszy funkcyjnych i specjalnego znaczenia");
  w.calls.clear();
  guide.Klawiatura1Click();
  EXPECT_EQ(w.calls, (Calls{"CloseGuide"}));
  // A guide made but hidden with its page open keeps the page.
  w.calls.clear();
  // The close before this left shown false, so setting these two flags gives a guide that exists
  // but is hidden. No CreateGuide is expected then, and no ShowKeyboardPage, since the page is
  // already up.
  w.exists = true;
  w.keyboard = true;
  guide.Klawiatura1Click();
  EXPECT_EQ(w.calls, (Calls{"ShowGuide", "RepaintGuide", "Pause 200"}));
}

TEST_F(ProgramGuideTest, EscOnTheKeyboardPageClosesThePageNotTheGuide) {
  w.exists = w.shown = true;
  EXPECT_EQ(click(GuideButton::SBKey), (Calls{"ShowKeyboardPage 1"}));
  EXPECT_EQ(click(GuideButton::SBESC1), (Calls{"ShowKeyboardPage 0"}));
  // The hint changes with the page: once hidden it offers the list, while opening the page sets
  // the text for switching it off.
  EXPECT_EQ(w.hint, "Wykaz klawiszy funkcyjnych i specjalnego znaczenia");
  EXPECT_TRUE(w.shown);
  // With the page hidden Esc does nothing.
  EXPECT_TRUE(click(GuideButton::SBESC2).empty());
}

TEST_F(ProgramGuideTest, ObjectButtonsNeedARouteOfTwoPoints) {
  for (int rows : {0, 1}) {
    w.routeRows = rows;
    // Emptied for each row count, so the five boxes counted below belong to one round of five
    // buttons.
    ui.clear();
    for (GuideButton b : {GuideButton::SBUzbrojenie1, GuideButton::SBUzbrojenie2, GuideButton::SBObiekty1,
                          GuideButton::SBObiekty2, GuideButton::SBObiekty3}) {
      EXPECT_TRUE(click(b).empty()) << rows;
    }
    const auto boxes = ui.callsOf(support::CallKind::Message);
    // Must stop the test on a mismatch, because boxes[0] is read next.
    ASSERT_EQ(boxes.size(), 5u);
    EXPECT_EQ(boxes[0].caption, "Uwaga !");
    EXPECT_EQ(boxes[0].line1, "Wprowadzanie danych należy zacząć od trasy profilu.");
    EXPECT_EQ(boxes[0].line2, "Wszystkie obiekty określane są względem trasy.");
    EXPECT_FALSE(boxes[0].logged);
  }
  w.routeRows = 2;
  ui.clear();
  // The group is chosen before the page. This button gives group 0 on page 1 of sheet 5; the two
  // object buttons below give groups 1 and 2 on page 0.
  EXPECT_EQ(click(GuideButton::SBUzbrojenie2),
            (Calls{"ShowOrFocusSheet 5", "SelectObjectGroup 0", "SelectSheetPage 5 1"}));
  EXPECT_EQ(click(GuideButton::SBObiekty1), (Calls{"ShowOrFocusSheet 5", "SelectObjectGroup 1", "SelectSheetPage 5 0"}));
  EXPECT_EQ(click(GuideButton::SBObiekty3), (Calls{"ShowOrFocusSheet 5", "SelectObjectGroup 2", "SelectSheetPage 5 0"}));
  EXPECT_TRUE(ui.callsOf(support::CallKind::Message).empty());
}

TEST_F(ProgramGuideTest, TheDesktopStepClosesTheGuideOnAnOpenDesktopElseOpensIt) {
  form.DesktopOpen = 0;
  EXPECT_EQ(click(GuideButton::SBCfgTab), (Calls{"OpenDesktop", "FocusMainWindow"}));
  // The recorder's OpenDesktop only logs, so the open desktop has to be set here.
  form.DesktopOpen = 1;
  EXPECT_EQ(click(GuideButton::SBParametryProjektu), (Calls{"CloseGuide", "FocusMainWindow"}));
  // The command runs only after the guide is closed and the main window has the focus; the repaint
  // comes last.
  EXPECT_EQ(click(GuideButton::SBStart), (Calls{"CloseGuide", "FocusMainWindow",
                                                cmd(GuideCommand::WorkstationConfiguration), "RepaintMainWindow"}));
  EXPECT_EQ(click(GuideButton::SBZakres2), (Calls{"CloseGuide", "FocusMainWindow", cmd(GuideCommand::AddProject)}));
}

TEST_F(ProgramGuideTest, EveryQuickAccessButtonBringsUpItsSheetAndPage) {
  struct Case {
    GuideButton button;
    Calls calls;
  };
  // In "SelectSheetPage 11 2" the first number is the sheet and the second its page, counted from
  // 0. Drawing and table settings are brought up by a command, the other sheets by
  // ShowOrFocusSheet. One guide serves all rows in turn, so no row may depend on a fresh one.
  const Case cases[] = {
      {GuideButton::SBParametryProfilu, {"ShowOrFocusSheet 2", "SelectSheetPage 2 2", "FocusNetworkGrid"}},
      {GuideButton::SBDWG1, {cmd(GuideCommand::DrawingConfiguration), "SelectSheetPage 11 0"}},
      {GuideButton::SBDWG3, {cmd(GuideCommand::DrawingConfiguration), "SelectSheetPage 11 2"}},
      {GuideButton::SBOpcje2, {cmd(GuideCommand::DrawingOptions), "SelectSheetPage 12 1"}},
      {GuideButton::SBTabela1, {cmd(GuideCommand::TableConfiguration), "SelectSheetPage 13 0"}},
      {GuideButton::SBTrasa1, {"ShowOrFocusSheet 3", "SelectSheetPage 3 0"}},
      {GuideButton::SBTrasa2, {"ShowOrFocusSheet 3", "SelectSheetPage 3 1"}},
      {GuideButton::SBTrasa5, {"ShowOrFocusSheet 4", "SelectSheetPage 4 2"}},
      {GuideButton::SBZakres1, {"ShowOrFocusSheet 2", "SelectSheetPage 2 0", "FocusNetworkGrid", "AppendProfileRow"}},
      {GuideButton::SBViewPlan, {"ShowOrFocusSheet 9"}},
      {GuideButton::SBF9, {"ShowOrFocusSheet 9"}},
      {GuideButton::SBF10, {"ShowOrFocusSheet 10"}},
      {GuideButton::SBF1, {cmd(GuideCommand::F1), cmd(GuideCommand::F1)}},
      {GuideButton::SBF7, {cmd(GuideCommand::F7)}},
      {GuideButton::SBF11, {cmd(GuideCommand::F11)}},
      {GuideButton::SBF12, {cmd(GuideCommand::Desktop)}},
  };
  // The button's enum number is printed on failure, as it is the only thing that tells the rows
  // apart.
  for (const Case& c : cases) EXPECT_EQ(click(c.button), c.calls) << static_cast<int>(c.button);
}

}  // namespace
