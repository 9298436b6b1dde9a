/*
 * Checks the rules behind the wait notice and the status hint as plain values, with no window
 * opened. Sizes and flags go in and a form or a rectangle comes out; a hint's kind is tested
 * against switches that are set directly or read from the configuration row. The hint's lifetime
 * is a small state machine: shown starts the count, the pointer or a request for one more period
 * alters it, and tick decides whether the strip stays. The tests call tick themselves, so they
 * don't wait for a timer.
 */
#include <gtest/gtest.h>
#include <string>

#include "shell/notice_rules.h"

namespace {

using database::HintKind;
using shell::HintLifetime;

// The second flag counts only together with the first: (true, true, false) gives the panel,
// (false, true, false) the window. The third flag gives the panel without the other two.
TEST(WaitNoticeRules, PanelOnSheetsWindowElsewhere) {
  using shell::WaitNoticeForm;
  EXPECT_EQ(shell::chooseWaitNoticeForm(true, true, false), WaitNoticeForm::Panel);
  EXPECT_EQ(shell::chooseWaitNoticeForm(true, false, false), WaitNoticeForm::Window);
  EXPECT_EQ(shell::chooseWaitNoticeForm(false, false, true), WaitNoticeForm::Panel);
  EXPECT_EQ(shell::chooseWaitNoticeForm(false, true, false), WaitNoticeForm::Window);
}

// The panel is 420 by 120: (1001 - 420) / 2 = 290.5 is cut to 290 and (400 - 120) / 2 = 140. A
// smaller parent gives negative offsets, (300 - 420) / 2 = -60, which are not raised to zero.
TEST(WaitNoticeRules, PanelCentredWithTruncatingDivision) {
  const auto p = shell::placeWaitPanel(1001, 400);
  EXPECT_EQ(p.left, 290);
  EXPECT_EQ(p.top, 140);
  const auto small = shell::placeWaitPanel(300, 100);  // narrower than the panel
  EXPECT_EQ(small.left, -60);
  EXPECT_EQ(small.top, -10);
}

TEST(WaitNoticeRules, DashKeepsTheLineAndEmptyClearsIt) {
  std::string shown = "Uwaga";
  shell::applyWaitLine(shown, "-");
  EXPECT_EQ(shown, "Uwaga");
  shell::applyWaitLine(shown, "");
  EXPECT_EQ(shown, "");
  shell::applyWaitLine(shown, "Zapis pliku");
  EXPECT_EQ(shown, "Zapis pliku");
}

// 0 and 5 lie just outside the four kinds: they have an empty caption and are refused even with
// the default switches, which allow the four real kinds.
TEST(HintKinds, CaptionsAndSwitches) {
  struct Case {
    int kind;
    const char* caption;
  };
  const Case cases[] = {{1, " Podpowiedź:"}, {2, " Wskazówka:"}, {3, " Komunikat:"},
                        {4, " Ostrzeżenie:"}, {0, ""},             {5, ""}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.kind);
    const auto kind = static_cast<HintKind>(c.kind);
    EXPECT_EQ(shell::hintCaption(kind), c.caption);
    shell::HintSwitches allOn;
    EXPECT_EQ(allOn.allows(kind), c.kind >= 1 && c.kind <= 4);
  }
}

TEST(HintKinds, EachSwitchTurnsOnlyItsKindOff) {
  for (int off = 1; off <= 4; ++off) {
    shell::HintSwitches switches;
    // Kinds count from 1 and the array from 0, so kind 3 is switched by values[2].
    switches.values[static_cast<std::size_t>(off - 1)] = 0;
    for (int k = 1; k <= 4; ++k)
      EXPECT_EQ(switches.allows(static_cast<HintKind>(k)), k != off) << off << " " << k;
  }
}

TEST(HintKinds, OnlyTheValueOneSwitchesOn) {
  shell::HintSwitches switches;
  switches.values = {2, -1, 1, 0};
  EXPECT_FALSE(switches.allows(HintKind::Suggestion));
  EXPECT_FALSE(switches.allows(HintKind::Tip));
  EXPECT_TRUE(switches.allows(HintKind::Notice));
  EXPECT_FALSE(switches.allows(HintKind::Warning));
}

TEST(HintKinds, SwitchesComeFromP1ToP4OfTheConfigurationRow) {
  database::ConfigRecord row;
  database::ConfigSettings config(row);
  config.setInteger(database::cfg::hintKind(1), 1);
  config.setInteger(database::cfg::hintKind(2), 0);
  // An empty field reads as off, like 0.
  config.setInteger(database::cfg::hintKind(3), std::nullopt);  // empty
  config.setInteger(database::cfg::hintKind(4), 1);
  const auto switches = shell::HintSwitchesFrom(config);
  EXPECT_TRUE(switches.allows(HintKind::Suggestion));
  EXPECT_FALSE(switches.allows(HintKind::Tip));
  EXPECT_FALSE(switches.allows(HintKind::Notice));
  EXPECT_TRUE(switches.allows(HintKind::Warning));
}

// On a preview pane where the strip of two lines would take more than a
// quarter of the drawing with the 11 px under it (66 px of a pane lower than
// 264 px), the strip is one line of 24 px at the pane's bottom edge, also
// when a strip was up before; a pane of 264 px keeps the two lines.
TEST(HintPlacement, ALowPreviewPaneGetsOneLine) {
  using shell::HintTarget;
  struct Case {
    int pane;
    bool stripUp;
    int top, height;
  };
  // The limit is 4 × 66 = 264. At 263 the single line starts at 263 - 24 = 239; at 264 the two
  // lines start at 264 - 66 = 198, or at 184, 14 px higher, when a strip is up.
  for (const Case& c : {Case{218, false, 194, 24}, Case{218, true, 194, 24}, Case{263, false, 239, 24},
                        Case{264, false, 198, 55}, Case{264, true, 184, 55}}) {
    SCOPED_TRACE(std::to_string(c.pane) + (c.stripUp ? ", a strip up" : ""));
    const auto place = shell::placeStatusHint(HintTarget::PreviewPane, 1118, c.pane, c.stripUp);
    EXPECT_EQ(place.top, c.top);
    EXPECT_EQ(place.height, c.height);
    EXPECT_TRUE(place.yellow);
  }
}

TEST(HintPlacement, ByTarget) {
  using shell::HintTarget;
  auto below = shell::placeStatusHint(HintTarget::MainWindowBelowBar, 1000, 700, false);
  EXPECT_EQ(below.top, 55);
  EXPECT_EQ(below.width, 998);
  EXPECT_EQ(below.height, 55);
  EXPECT_FALSE(below.yellow);

  auto first = shell::placeStatusHint(HintTarget::PreviewPane, 800, 500, false);
  EXPECT_EQ(first.top, 500 - 66);
  EXPECT_EQ(500 - (first.top + first.height), 11);  // bottom 11 px above the pane's bottom
  EXPECT_TRUE(first.yellow);
  auto second = shell::placeStatusHint(HintTarget::PreviewPane, 800, 500, true);
  EXPECT_EQ(first.top - second.top, 14);

  EXPECT_EQ(shell::placeStatusHint(HintTarget::TopOfTarget, 600, 400, true).top, 0);

  // Under a window manager's frame (20 px title, 1 px borders) the folded
  // main window is 20 + 55 + 1 = 76 px high outside: the strip stands right
  // under it, as wide as the target less 2.
  auto underBar = shell::placeStatusHint(HintTarget::BelowFoldedBar, 1600, 76, false);
  EXPECT_EQ(underBar.top, 76);
  EXPECT_EQ(underBar.width, 1598);
  EXPECT_EQ(underBar.height, 55);
  EXPECT_FALSE(underBar.yellow);
}

TEST(HintLifetimeTest, SevenSecondsThenGone) {
  HintLifetime life;
  EXPECT_FALSE(life.timerRunning());
  life.shown();
  EXPECT_TRUE(life.timerRunning());
  EXPECT_EQ(life.intervalMs(), 7000);
  EXPECT_EQ(life.tick(), HintLifetime::Tick::RemoveStrip);
  EXPECT_FALSE(life.timerRunning());
}

TEST(HintLifetimeTest, SecondHintRestartsTheCount) {
  HintLifetime life;
  life.shown();
  life.pointerOverCaption();
  EXPECT_EQ(life.intervalMs(), 10);
  life.shown();
  EXPECT_EQ(life.intervalMs(), 7000);
}

TEST(HintLifetimeTest, OneMorePeriodKeepsTheStripForTheFirstTickOnly) {
  HintLifetime life;
  life.shown();
  // The request is used up by the first tick, which keeps the strip for another 7000 ms; the
  // second tick removes it.
  life.keepOneMorePeriod();
  EXPECT_EQ(life.tick(), HintLifetime::Tick::KeepStrip);
  EXPECT_TRUE(life.timerRunning());
  EXPECT_EQ(life.intervalMs(), 7000);
  EXPECT_EQ(life.tick(), HintLifetime::Tick::RemoveStrip);
}

TEST(HintLifetimeTest, PointerOverTheKindWordRemovesItAlmostAtOnce) {
  HintLifetime life;
  life.shown();
  life.pointerOverCaption();
  EXPECT_EQ(life.intervalMs(), 10);
  EXPECT_EQ(life.tick(), HintLifetime::Tick::RemoveStrip);
  // Removal also puts back the full interval, so the 10 ms doesn't carry over.
  EXPECT_EQ(life.intervalMs(), 7000);
}

}  // namespace
