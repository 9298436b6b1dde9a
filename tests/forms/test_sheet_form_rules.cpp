/*
 * Checks the arithmetic and choices behind the sheet forms and their cells as plain functions,
 * mostly with tables of cases, without a widget or a host. Most rules take their inputs as
 * arguments and return a result, while ReleaseSheetSlot and SeparateCalloutLabels change the table
 * passed to them. Some rules feed one another: the caption chosen by ChooseDocking decides what
 * ToggleSheetSize does next, and SeparateCalloutLabels works on placements of the type
 * PlaceCallout returns. PageChangeCounter is the one that keeps state between calls.
 */
#include <gtest/gtest.h>

#include "forms/cell_look.h"
#include "forms/sheet_form_rules.h"

namespace forms {
namespace {

// Entry 0 of the table tells whether the top slot is taken, entries 1 to 10 hold the top of each
// kind's sheet or 0, and entry 11 holds the next free top.
TEST(SheetFormRules, SlotReleaseFreesTheTopSlotOrMovesTheNextFreeUp) {
  // SheetTop 60; the lower slotTable started at 60 + 332 = 392.
  struct Case {
    const char* what;
    SheetKind kind;
    SheetSlotTable before;
    std::int32_t topTaken, nextFree;
  };
  // Releasing a top sheet clears the flag unless another counted entry also stands at 60; entry 8
  // counts, entry 9 doesn't. Releasing a lower sheet moves the next free top to the smaller of the
  // two: 412 against 432 gives 412, while 432 against 432 stays. A kind that was never placed has
  // 0, which is no position and must not become the next free top.
  const Case cases[] = {
      {"only sheet on top", SheetKind::Route, {1, 0, 0, 60, 0, 0, 0, 0, 0, 0, 0, 392}, 0, 392},
      {"another kind on top too", SheetKind::Route, {1, 0, 0, 60, 60, 0, 0, 0, 0, 0, 0, 392}, 1, 392},
      {"a kind 8 slot counts", SheetKind::Route, {1, 0, 0, 60, 0, 0, 0, 0, 60, 0, 0, 392}, 1, 392},
      {"a view on top does not count", SheetKind::Route, {1, 0, 0, 60, 0, 0, 0, 0, 0, 60, 0, 392}, 0, 392},
      {"lower slot above the next free", SheetKind::Objects, {1, 0, 0, 60, 392, 412, 0, 0, 0, 0, 0, 432}, 1, 412},
      {"lower slot at the next free", SheetKind::Objects, {1, 0, 0, 60, 392, 432, 0, 0, 0, 0, 0, 432}, 1, 432},
      {"never placed", SheetKind::Geology, {1, 0, 0, 60, 0, 0, 0, 0, 0, 0, 0, 392}, 1, 392},
  };
  for (const Case& c : cases) {
    SheetSlotTable slotTable = c.before;
    // The 60 is the top of the upper slot; comparing the kind's entry with it decides which of the
    // two releases applies.
    ReleaseSheetSlot(slotTable, 60, c.kind);
    EXPECT_EQ(slotTable[kSlotTopTaken], c.topTaken) << c.what;
    EXPECT_EQ(slotTable[kSlotNextFree], c.nextFree) << c.what;
    EXPECT_EQ(slotTable[SheetKindNumber(c.kind)], 0) << c.what;
    // A release may touch the kind's own entry, the flag and the next free top; the other kinds
    // keep their positions.
    for (int k = 1; k <= 10; ++k) {
      if (k == SheetKindNumber(c.kind)) continue;
      EXPECT_EQ(slotTable[k], c.before[k]) << c.what << " slot " << k;
    }
  }
}

TEST(SheetFormRules, ExpandAndCollapseHeights) {
  struct Case {
    bool readsExpand;
    // sheetHeight is the collapsed height, which a collapse returns whatever the screen measures.
    int screenHeight, top, sheetHeight;
    bool expanded;
    const char* caption;
    int height;
  };
  // readsExpand says what the button offers before the press, so true leads to the expanded state
  // and to the caption that offers collapsing.
  const Case cases[] = {
      {true, 1024, 60, 332, true, "Zwiń", 939},    // 1024 - 60 - 25
      {true, 768, 400, 332, true, "Zwiń", 343},    // 768 - 400 - 25
      {true, 600, 400, 250, true, "Zwiń", 250},    // 175 is below the least height
      {false, 1024, 60, 332, false, "Rozwiń", 332},
      {false, 600, 60, 250, false, "Rozwiń", 250},
  };
  for (const Case& c : cases) {
    const SheetSizeStep step = ToggleSheetSize(c.readsExpand, c.screenHeight, c.top, c.sheetHeight);
    EXPECT_EQ(step.expanded, c.expanded);
    EXPECT_STREQ(step.caption, c.caption);
    EXPECT_EQ(step.height, c.height) << c.screenHeight << " " << c.top;
  }
  // A sheet whose least expanded height is its collapsed one (the geology
  // sheet): 175 and 343 give way to 400.
  EXPECT_EQ(ToggleSheetSize(true, 600, 400, 400, 400).height, 400);
  // The fifth argument is the least expanded height: 768 - 400 - 25 = 343 is raised to 400, while
  // the 939 of the next check has room enough and stays.
  EXPECT_EQ(ToggleSheetSize(true, 768, 400, 400, 400).height, 400);
  EXPECT_EQ(ToggleSheetSize(true, 1024, 60, 400, 400).height, 939);
  // The width becomes 800 whether the user drags the sheet narrower (640) or wider (950). The
  // height has a lower limit of 120, so 100 is raised and 500 is kept.
  const SheetSize dragged = KeepSheetSize(640, 100);
  EXPECT_EQ(dragged.width, 800);
  EXPECT_EQ(dragged.height, 120);
  const SheetSize tall = KeepSheetSize(950, 500);
  EXPECT_EQ(tall.width, 800);
  EXPECT_EQ(tall.height, 500);
}

// Only a t1 of 1 docks the sheet; 0 and 2 don't. An f8 of 0 collapses and 1 expands whatever the
// sheet was before, while the other values tried, 2 and -1, keep the earlier state.
TEST(SheetFormRules, DockingTakesTheExpansionFromF8) {
  struct Case {
    std::int32_t t1, f8;
    bool wasExpanded;
    bool dock, expanded;
    // The caption is the opposite of the wanted state, because the form reaches that state by a
    // press: a sheet to be expanded must first read \"Rozwiń\".
    const char* caption;
  };
  const Case cases[] = {
      {0, 1, false, false, false, ""},
      {2, 1, false, false, false, ""},
      {1, 0, true, true, false, "Zwiń"},
      {1, 1, false, true, true, "Rozwiń"},
      {1, 2, true, true, true, "Rozwiń"},
      {1, -1, false, true, false, "Zwiń"},
  };
  for (const Case& c : cases) {
    const DockingChoice choice = ChooseDocking(c.t1, c.f8, c.wasExpanded);
    EXPECT_EQ(choice.dock, c.dock) << c.t1 << "/" << c.f8;
    // Without docking no state is chosen, so the remaining columns of such a case mean nothing.
    if (!c.dock) continue;
    EXPECT_EQ(choice.expanded, c.expanded) << c.t1 << "/" << c.f8;
    EXPECT_STREQ(choice.captionBeforePress, c.caption);
    // One press from that caption gives the chosen state.
    const bool readsExpand = std::string(choice.captionBeforePress) == kExpandCaption;
    // Feeds the chosen caption into the toggle, which proves that the two rules agree on what a
    // press does.
    EXPECT_EQ(ToggleSheetSize(readsExpand, 1024, 60, 332).expanded, c.expanded);
  }
}

TEST(SheetFormRules, PageChangeHintOnTheChangeAfterTheLimit) {
  for (const SheetKind kind : {SheetKind::Route, SheetKind::Network}) {
    const int limit = kind == SheetKind::Route ? 50 : 100;
    PageChangeCounter counter(TraitsOf(kind).pageChangeLimit);
    std::vector<int> hints;
    // Runs just far enough for a second hint: with a limit of 50 the hints fall on changes 51 and
    // 102, with 100 on 101 and 202.
    for (int change = 1; change <= 2 * limit + 2; ++change) {
      if (counter.Count()) hints.push_back(change);
    }
    // The 51st (101st) change gives the hint and starts the count again, so
    // the next one comes as many changes later.
    EXPECT_EQ(hints, (std::vector<int>{limit + 1, 2 * limit + 2}));
  }
  PageChangeCounter counter(50);
  for (int i = 0; i < 30; ++i) counter.Count();
  // Without the reset the 30 changes would still count and the hint would come on the 21st change
  // of the next loop, as 30 + 21 = 51.
  counter.Reset();
  for (int i = 0; i < 50; ++i) EXPECT_FALSE(counter.Count());
  EXPECT_TRUE(counter.Count());
}

// The hints are named after the state of the group, not the action offered: openHint belongs to an
// open group and speaks of closing it. Each text also carries the group's own Alt letter, so a
// shortcut that changes has to change here as well.
TEST(SheetFormRules, GroupNamesAndButtonHints) {
  EXPECT_STREQ(TraitsOf(SheetKind::Network).groupName, "SIEĆ");
  EXPECT_STREQ(TraitsOf(SheetKind::Network).openHint, "Zamknięcie grupy SIEĆ <Alt + S>");
  EXPECT_STREQ(TraitsOf(SheetKind::Route).closedHint, "Otwarcie grupy TRASA <Alt + T>");
  EXPECT_STREQ(TraitsOf(SheetKind::Segments).closedHint, "Otwarcie grupy ODCINKI <Alt + D>");
  EXPECT_STREQ(TraitsOf(SheetKind::Objects).closedHint, "Otwarcie grupy OBIEKTY <Alt + O>");
  EXPECT_STREQ(TraitsOf(SheetKind::Geology).openHint, "Zamknięcie grupy GEOLOGIA <Alt + G>");
}

TEST(SheetFormRules, CtrlEnterTwiceWritesTheAutomaticValueAndEmptiesItAgain) {
  std::optional<std::string> field;  // empty: automatic
  const std::string automatic = "12.50";
  // The first argument says whether the field is empty now. An empty field receives the automatic
  // value, and a filled one becomes empty, which makes it automatic again.
  field = ToggleEnteredValue(!field.has_value(), automatic);
  ASSERT_TRUE(field.has_value());
  EXPECT_EQ(*field, "12.50");
  field = ToggleEnteredValue(!field.has_value(), automatic);
  EXPECT_FALSE(field.has_value());
  // A typed value is emptied whatever the automatic value is.
  EXPECT_FALSE(ToggleEnteredValue(false, "").has_value());
}

TEST(SheetFormRules, HelpTargetsBelowTheRows) {
  struct Case {
    int records, pageTop, gridTop, clientHeight, y;
  };
  const Case cases[] = {
      {0, 24, 30, 300, 75},    // 0 + 24 + 30 + 21
      {5, 24, 30, 300, 180},   // 105 + 24 + 30 + 21
      {11, 24, 30, 300, 280},  // 231 + 75 = 306, at most 300 - 20
      {40, 0, 0, 250, 230},
  };
  // The result is 21 pixels per record, plus both tops, plus 21 more, but at most the client
  // height less 20. For 40 records that is 840 + 21 = 861, cut to 250 - 20 = 230.
  for (const Case& c : cases) {
    EXPECT_EQ(HelpRowsBottom(c.records, c.pageTop, c.gridTop, c.clientHeight), c.y) << c.records;
  }
}

TEST(SheetFormRules, CalloutPlacement) {
  struct Case {
    const char* what;
    // Holds the text, the marker's x and y, and the label's y; the sign of x picks the side the
    // label goes to.
    HelpCallout callout;
    bool visible;
    int markerX, markerY, labelLeft, labelTop;
  };
  // Labels 80 x 15 on a parent 800 wide.
  const Case cases[] = {
      {"empty text hides", {"", 100, 200, 250}, false, 0, 0, 0, 0},
      {"label right of the marker, below it", {"Kolumna", 100, 200, 250}, true, 100, 200, 100, 250},
      {"negative x: label left of the marker", {"Kolumna", -100, 200, 250}, true, 100, 200, 20, 250},
      {"label would overflow the parent", {"Kolumna", 750, 200, 250}, true, 750, 200, 670, 250},
      {"marker below the label: label ends at its y", {"Kolumna", 100, 200, 150}, true, 100, 200, 100, 135},
  };
  for (const Case& c : cases) {
    // With a width of 80, x = -100 gives a left edge of 100 - 80 = 20. At x = 750 the label would
    // end at 830, past 800, so it flips to 750 - 80 = 670. A label y of 150 above a marker at 200
    // is the label's bottom, so its top is 150 - 15 = 135.
    const CalloutPlacement place = PlaceCallout(c.callout, 80, 15, 800);
    EXPECT_EQ(place.visible, c.visible) << c.what;
    // A hidden callout has no position worth comparing.
    if (!c.visible) continue;
    EXPECT_EQ(place.markerX, c.markerX) << c.what;
    EXPECT_EQ(place.markerY, c.markerY) << c.what;
    EXPECT_EQ(place.labelLeft, c.labelLeft) << c.what;
    EXPECT_EQ(place.labelTop, c.labelTop) << c.what;
  }
}

TEST(SheetFormRules, CalloutLabelsNeverCoverEachOther) {
  // Labels 15 high; widths as the texts need them.
  std::array<CalloutPlacement, kHelpCalloutCount> places{};
  // Widths decide which labels meet: label 0 spans 50 to 150 and label 1 spans 120 to 220, so they
  // collide at the same height, while label 2 starts at 300.
  const std::array<int, kHelpCalloutCount> widths{100, 100, 60, 100, 100, 80, 0};
  const std::array<int, kHelpCalloutCount> heights{15, 15, 15, 15, 15, 15, 15};
  places[0] = {true, 50, 100, 50, 120};    // below its marker
  places[1] = {true, 120, 100, 120, 120};  // 30 to the right: covers label 0
  places[2] = {true, 300, 100, 300, 120};  // clear of both
  places[3] = {true, 80, 300, 80, 265};    // above its marker
  places[4] = {true, 90, 300, 90, 265};    // covers label 3: moves up
  places[5] = {true, 60, 100, 60, 120};    // covers 0 and, a step down, 1
  places[6] = {false, 50, 100, 50, 120};   // hidden labels never move
  // Earlier labels keep their place and later ones give way, moving away from their marker by the
  // label height plus a gap of 2, here 17. Each move needs a new check against the labels already
  // placed: label 5 leaves label 0 at 120 for 137, meets label 1 there and ends at 154.
  SeparateCalloutLabels(places, widths, heights);
  EXPECT_EQ(places[0].labelTop, 120);
  EXPECT_EQ(places[1].labelTop, 137);  // 120 + 15 + 2
  EXPECT_EQ(places[2].labelTop, 120);
  EXPECT_EQ(places[3].labelTop, 265);
  EXPECT_EQ(places[4].labelTop, 248);  // 265 - 17
  EXPECT_EQ(places[5].labelTop, 154);  // past 0 at 120 and 1 at 137
  EXPECT_EQ(places[6].labelTop, 120);
}

TEST(CellLookRules, AutomaticValueColours) {
  struct Case {
    const char* what;
    CellColor valueColor;
    bool focused, formActive, showAuto;
    CellColor background, hatch, textBox, font;
    bool hasText;
  };
  // Unfocused cells take hatch and text box from the value's colour, with black text on silver and
  // white on olive. Focus replaces that colour by navy, or by gray when another window is active.
  // With values hidden the text is empty, and a focused cell then turns its background navy while
  // the hatch keeps the value's colour.
  const Case cases[] = {
      {"plain computed value", CellColor::Silver, false, true, true, CellColor::White, CellColor::Silver,
       CellColor::Silver, CellColor::Black, true},
      {"catalogue value", CellColor::Olive, false, true, true, CellColor::White, CellColor::Olive, CellColor::Olive,
       CellColor::White, true},
      {"focused, form active", CellColor::Maroon, true, true, true, CellColor::White, CellColor::Navy,
       CellColor::Navy, CellColor::White, true},
      {"focused, another window active", CellColor::Teal, true, false, true, CellColor::White, CellColor::Gray,
       CellColor::Gray, CellColor::White, true},
      {"values hidden", CellColor::Olive, false, true, false, CellColor::White, CellColor::Olive,
       CellColor::Olive, CellColor::White, false},
      {"values hidden, focused", CellColor::Silver, true, true, false, CellColor::Navy, CellColor::Silver,
       CellColor::Navy, CellColor::White, false},
  };
  for (const Case& c : cases) {
    const CellLook look =
        AutomaticValueLook(c.valueColor, c.focused, c.formActive, c.showAuto, "1.25", TextPlacement::Right5);
    EXPECT_TRUE(look.ownDrawing) << c.what;
    EXPECT_TRUE(look.hatched) << c.what;
    EXPECT_EQ(look.background, c.background) << c.what;
    EXPECT_EQ(look.hatch, c.hatch) << c.what;
    EXPECT_EQ(look.textBox, c.textBox) << c.what;
    EXPECT_EQ(look.font, c.font) << c.what;
    EXPECT_EQ(look.text, c.hasText ? "1.25" : "") << c.what;
  }
}

TEST(CellLookRules, TextPositions) {
  struct Case {
    TextPlacement placement;
    int left, width, textWidth, x;
    // Used by the two anchor placements; the others leave it at 0.
    int anchor = 0;
  };
  // Halves go to the even number: (61 - 20) / 2 = 20.5 gives 20, where rounding up would give 21.
  // CentredPlusOne adds one to the width before halving, so a width of 62 gives 21.5 and then 22,
  // while plain centring would give 21. The anchor placements measure from the cell's left edge
  // and put the anchor in place of the width.
  const Case cases[] = {
      {TextPlacement::Right5, 100, 60, 20, 135},  // 100 + 60 - 20 - 5
      {TextPlacement::Right2, 100, 60, 20, 138},
      {TextPlacement::Right1, 100, 60, 20, 139},
      {TextPlacement::Left5, 100, 60, 20, 105},
      {TextPlacement::Left2, 100, 60, 20, 102},
      {TextPlacement::Centred, 100, 60, 20, 120},
      {TextPlacement::Centred, 100, 61, 20, 120},  // 20.5 goes to the even 20
      {TextPlacement::Centred, 100, 63, 20, 122},  // 21.5 goes to 22
      {TextPlacement::CentredPlusOne, 100, 60, 20, 120},  // 20.5 -> 20
      {TextPlacement::CentredPlusOne, 100, 62, 20, 122},  // 21.5 -> 22
      {TextPlacement::RightAtAnchor, 100, 60, 20, 130, 50},   // ends at 100 + 50
      {TextPlacement::CentredInAnchor, 100, 60, 20, 115, 50},  // 15 into the first 50
      {TextPlacement::CentredInAnchor, 100, 60, 20, 116, 53},  // 16.5 -> 16
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CellTextX(c.placement, c.left, c.width, c.textWidth, c.anchor), c.x)
        << static_cast<int>(c.placement) << " width " << c.width;
  }
}

}  // namespace
}  // namespace forms
