// The settings strip's rules: the scale list and what it stores, the
// captions of the scope, the range lists, the vertical scale entry, the
// sheet-layout spins and the frame-length hint.

#include <gtest/gtest.h>

#include "database/number_text.h"
#include "views/view_settings.h"

using namespace views;

// Checks both directions of the list, item to denominator and back, then the fallback that both
// share: whatever is not in the list ends at "1 : 500", which is item 3.
TEST(ViewScaleList, ItemsStoreTheirDenominatorAndStoredValuesSelectTheirItem) {
  const std::int32_t denominators[] = {100, 200, 250, 500, 1000, 2000, 5000, 10000};
  // The loop runs to kScaleItemCount but indexes the array above, so a new scale item needs its
  // denominator added there, at the same position.
  for (int i = 0; i < kScaleItemCount; ++i) {
    SCOPED_TRACE(ScaleItemTexts()[static_cast<std::size_t>(i)]);
    EXPECT_EQ(ScaleDenominatorOfItem(i), denominators[i]);
    EXPECT_EQ(ScaleItemOfDenominator(denominators[i]), i);
  }
  EXPECT_STREQ(ScaleItemTexts()[2], "1 : 250");
  // A stored 300 is no item: "1 : 500".
  EXPECT_EQ(ScaleItemOfDenominator(300), 3);
  // The fallback is fixed, not the nearest item: 300 lies closer to 250 and still gives item 3,
  // and so does an unset 0.
  EXPECT_EQ(ScaleItemOfDenominator(0), 3);
  EXPECT_EQ(ScaleDenominatorOfItem(-1), 500);
  // The items run from 0 to 7, so 8 is the first index past the end.
  EXPECT_EQ(ScaleDenominatorOfItem(8), 500);
}

// Scope 0 shows a single profile and labels its range with "PZ"; scopes 1 and 2 share the "nr"
// labels.
TEST(ViewScope, CaptionsAndRangeLabelsFollowTheScope) {
  EXPECT_EQ(ScopeCaption(0), "Podgląd trasy profilu");
  EXPECT_EQ(ScopeCaption(1), "Podgląd tras projektu");
  EXPECT_EQ(ScopeCaption(2), "Podgląd tras tematu");
  EXPECT_STREQ(RangeLabelsOf(0).from, "Od PZ:");
  EXPECT_STREQ(RangeLabelsOf(0).to, "Do PZ:");
  EXPECT_STREQ(RangeLabelsOf(1).from, "Od nr:");
  EXPECT_STREQ(RangeLabelsOf(2).to, "Do nr:");
}

TEST(ViewScope, SheetLayoutSpinsAndVariantSwitchesByScope) {
  struct Case {
    int scope, columns;
    bool columnsOn, rowsOn, variantOn;
  };
  // The column count is open in scopes 1 and 2. Rows need such a scope and a column count other
  // than 0: {0, 2} stays off because of the scope, {1, 0} because of the columns. The variant
  // switches belong to scope 2 alone.
  const Case cases[] = {
      {0, 0, false, false, false}, {0, 2, false, false, false}, {1, 0, true, false, false},
      {1, 2, true, true, false},   {2, 0, true, false, true},   {2, 3, true, true, true},
  };
  for (const Case& c : cases) {
    // Names the failing case by two digits: 23 is scope 2 with 3 columns.
    SCOPED_TRACE(c.scope * 10 + c.columns);
    EXPECT_EQ(ColumnCountEnabled(c.scope), c.columnsOn);
    EXPECT_EQ(RowCountEnabled(c.scope, c.columns), c.rowsOn);
    EXPECT_EQ(VariantSwitchesEnabled(c.scope), c.variantOn);
  }
}

// The chosen node itself is left out of the other list, so the two ends of a range can't be the
// same node.
TEST(ViewRangeLists, EachListStopsAtOrStartsAfterTheOthersChoice) {
  const std::vector<std::string> nodes = {"S1", "S2", "S3", "S4", "S5"};
  using V = std::vector<std::string>;
  // "Do PZ:" at the fourth node: "Od PZ:" offers the first three.
  EXPECT_EQ(FromRangeList(nodes, "S4"), (V{"S1", "S2", "S3"}));
  // An empty choice sets no limit and the whole list is offered.
  EXPECT_EQ(FromRangeList(nodes, ""), nodes);
  // Nothing lies before the first node, so the list is empty, as it is after the last node with
  // "S5" below.
  EXPECT_EQ(FromRangeList(nodes, "S1"), V{});
  EXPECT_EQ(ToRangeList(nodes, "S2"), (V{"S3", "S4", "S5"}));
  EXPECT_EQ(ToRangeList(nodes, ""), nodes);
  EXPECT_EQ(ToRangeList(nodes, "S5"), V{});
  // A choice not in the list leaves it whole.
  EXPECT_EQ(ToRangeList(nodes, "X"), nodes);
  EXPECT_EQ(FromRangeList(nodes, "X"), nodes);
}

TEST(ViewVerticalScale, EmptyEntryBecomes100AndNumbersAreRounded) {
  database::SetDecimalSeparatorChar(',');
  struct Case {
    const char* typed;
    const char* text;
    std::int32_t stored;
  };
  // The typed text is kept as it is, except that an empty entry turns into "100"; only the stored
  // number is rounded, so "250,4" stays on show while 250 is stored. Text that is no number stores
  // 0, not the 100 of an empty entry.
  const Case cases[] = {
      {"", "100", 100}, {"50", "50", 50}, {"250,4", "250,4", 250}, {"12.5", "12.5", 12}, {"abc", "abc", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const VerticalScaleEntry e = VerticalScaleFromEntry(c.typed);
    EXPECT_EQ(e.text, c.text);
    EXPECT_EQ(e.stored, c.stored);
  }
}

TEST(ViewStatusTexts, FrameLengthInCentimetresWithOneDecimal) {
  EXPECT_EQ(FrameLengthHint(1234.0), "Całkowita długość rysunku z ramką:  123.4cm");
  // The length comes in tenths of a centimetre, and a half goes up: 1000.5 is 100.05 cm, shown as
  // 100.1. The double nearest to 100.05 lies slightly below it, so printing the quotient with
  // "%.1f" would give 100.0.
  EXPECT_EQ(FrameLengthHint(1000.5), "Całkowita długość rysunku z ramką:  100.1cm");
  EXPECT_EQ(FrameLengthHint(0.0), "Całkowita długość rysunku z ramką:  0.0cm");
}

TEST(ViewWindowColours, PaneHighlightAndCursorByWindowColourAndEditor) {
  EXPECT_EQ(PaneColour(0), 0xFFFFFFu);
  EXPECT_EQ(PaneColour(1), 0xC0C0C0u);
  EXPECT_EQ(PaneColour(2), 0x000000u);
  EXPECT_EQ(HighlightColour(0), 0x008000u);
  EXPECT_EQ(HighlightColour(1), 0x008000u);
  // The black pane takes the brighter green; white and grey share the dark one.
  EXPECT_EQ(HighlightColour(2), 0x00FF00u);
  // Without the flag the hand is shown even for 2; with it, 2 gives the arrow and 1 the cross.
  EXPECT_EQ(PaneCursorFor(false, 2), PaneCursor::Hand);
  EXPECT_EQ(PaneCursorFor(true, 2), PaneCursor::Arrow);
  EXPECT_EQ(PaneCursorFor(true, 1), PaneCursor::Cross);
}

TEST(ViewSidePanels, GeneratorAndPrintPanelsStayInsideTheWindow) {
  // The status strip's left when the panel fits, else pushed left.
  EXPECT_EQ(GeneratorPanelLeft(130, 1600, 900, 180), 130);
  // 130 + 900 + 180 = 1210 exceeds 1100, so the left edge moves to 1100 - 900 - 180 = 20.
  EXPECT_EQ(GeneratorPanelLeft(130, 1100, 900, 180), 20);
  // Here the same sum gives -180, and the left edge stops at 0.
  EXPECT_EQ(GeneratorPanelLeft(130, 900, 900, 180), 0);
  // The panel doesn't follow the right edge of a wide window: 1400 - 300 would be 1100, yet it
  // stays at 724. In the narrow window it ends at the edge, 800 - 300 = 500.
  EXPECT_EQ(PrintPanelLeft(1400, 300), 724);
  EXPECT_EQ(PrintPanelLeft(800, 300), 500);
  EXPECT_EQ(ViewHelpSheetNumber(true, false), 20);
  EXPECT_EQ(ViewHelpSheetNumber(false, false), 21);
  // The second flag decides first; the other one chooses between 20 and 21 only while it is off.
  EXPECT_EQ(ViewHelpSheetNumber(true, true), 22);
}

#include "views/view_help.h"

TEST(ViewHelpPages, CalloutsOfEachWindowWithAndWithoutTheGeneratorPanel) {
  const ViewHelp profile = ViewHelpPage(false, false, 0, 0);
  EXPECT_EQ(profile.title, "Podgląd profilu podłużnego");
  // Callouts keep fixed slots, and one without a use in a window has an empty text. The slots
  // differ by window: 0 is empty for the profile, 3 and 5 for the plan.
  EXPECT_EQ(profile.callouts[0].text, "");
  EXPECT_EQ(profile.callouts[3].text, "Zakres podglądu");
  EXPECT_EQ(profile.callouts[4].text, "Obszar podglądu profilu podłużnego");
  EXPECT_EQ(profile.callouts[6].x, 960);
  const ViewHelp plan = ViewHelpPage(true, false, 0, 0);
  EXPECT_EQ(plan.title, "Podgląd planu sytuacyjnego");
  EXPECT_EQ(plan.callouts[0].text, "Konfiguracja podglądu");
  EXPECT_EQ(plan.callouts[3].text, "");
  EXPECT_EQ(plan.callouts[5].text, "");
  // With the panel docked at (130, 40) the panel's callouts follow it.
  const ViewHelp generator = ViewHelpPage(false, true, 130, 40);
  EXPECT_EQ(generator.title, "Parametry generatora");
  EXPECT_EQ(generator.callouts[2].text, "Zakres wydruku");
  // Positions are the panel's corner plus an offset: 130 + 360 = 490 here, 40 + 150 = 190 for the
  // target in slot 4.
  EXPECT_EQ(generator.callouts[3].x, 490);
  EXPECT_EQ(generator.callouts[4].x, 170);
  EXPECT_EQ(generator.callouts[4].targetY, 190);
  EXPECT_EQ(generator.callouts[5].labelY, 60);
  EXPECT_EQ(generator.callouts[6].x, 580);
  // The plan places slot 3 elsewhere, at 840 with the panel at 0, and leaves the print range in
  // slot 2 empty.
  EXPECT_EQ(ViewHelpPage(true, true, 0, 0).callouts[3].x, 840);
  EXPECT_EQ(ViewHelpPage(true, true, 0, 0).callouts[2].text, "");
}
