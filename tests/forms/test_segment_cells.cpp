// The cells of the segments form: shown texts, colours and hatches of the
// slope and material grids, the trench defaults, the side grids, the
// description edits and the values of Ctrl+Enter, on records built by hand.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "database/number_text.h"
#include "forms/segment_cells.h"
#include "forms/segment_fields.h"

namespace forms {
namespace {

namespace sf = segment_field;
using C = CellColor;
using P = TextPlacement;

// A node 30 m after the previous one: invert 101.234 -> 100.789 at 0.45 %,
// terrain 102.80 (depth 2.011 within the profile's 1.0 .. 3.0).
SegmentRecord node() {
  SegmentRecord r;
  r.odc = 3000;
  r.rn1 = 0.05;
  r.rn2 = 101.234;
  // Slopes are kept as fractions and shown in percent, so 0.0045 reads "0.45". orn4, the slope
  // from the rounded levels, starts equal to rn3, so no second slope is shown beside it.
  r.rn3 = 0.0045;
  r.rn4 = 100.789;
  r.orn4 = 0.0045;
  r.rtp = 102.8;
  // The three texts belong to the description variants: 0 shows the first, 1 the second and 3 the
  // third.
  r.line2 = {"T2", "O2", "P2"};
  r.trench1 = {"TW1", "OW1", "PW1"};
  r.trench2 = {"TW2", "OW2", "PW2"};
  return r;
}

SegmentSheetContext context() {
  SegmentSheetContext c;
  c.projectDn = "0.20";
  c.limits = {1.0, 3.0};
  c.k1 = 0.15;
  c.k2 = 0.3;
  c.k3 = 60;
  c.k4 = 0.5;
  // These two are the drainage and cover defaults of the trench grid, not the rn1 and rn2 of a
  // record, which are a drop and a level.
  c.rn1 = 0.1;
  c.rn2 = 0.25;
  return c;
}

// The expected look of a cell. ownDrawing is left out because expectLook requires it to be true.
struct Look {
  std::string text;
  C background, font;
  bool hatched;
  C hatch, textBox;
  P placement;
};

void expectLook(const CellLook& l, const Look& e) {
  EXPECT_TRUE(l.ownDrawing);
  EXPECT_EQ(l.text, e.text);
  EXPECT_EQ(l.background, e.background);
  EXPECT_EQ(l.font, e.font);
  EXPECT_EQ(l.hatched, e.hatched);
  // The hatch colour means nothing without a hatch. The unhatched rows name Silver just to fill
  // the place.
  if (e.hatched) {
    EXPECT_EQ(l.hatch, e.hatch);
  }
  EXPECT_EQ(l.textBox, e.textBox);
  EXPECT_EQ(l.placement, e.placement);
}

// An automatic value is hatched, and its marks colour the hatch and the box behind the text. A
// typed value is not hatched: its marks go to the font, and the text box takes the background
// colour. The same state therefore looks different in the two forms; a slope against the flow is a
// purple box with white text when computed, and purple text when typed.
TEST(SegmentCell, ShownTextsAndColours) {
  database::ScopedDecimalSeparator sep('.');
  struct Case {
    const char* name;
    int field;
    bool current;
    // Changes the record, the context or both, starting from node() and context(), so each row
    // states only what sets it apart.
    std::function<void(SegmentRecord&, SegmentSheetContext&)> set;
    Look expected;
  };
  const auto none = [](SegmentRecord&, SegmentSheetContext&) {};
  const Case cases[] = {
      {"empty start level shows the computed one", sf::ORC2, false, none,
       {"101.23", C::White, C::Black, true, C::Silver, C::Silver, P::Right5}},
      {"three decimals for levels", sf::ORC2, false, [](auto&, auto& c) { c.decimals = 3; },
       {"101.234", C::White, C::Black, true, C::Silver, C::Silver, P::Right5}},
      {"the drop keeps two decimals", sf::ORC1, false, [](auto&, auto& c) { c.decimals = 3; },
       {"0.05", C::White, C::Black, true, C::Silver, C::Silver, P::Right5}},
      {"three decimals for the slope", sf::ORC3, false, [](auto&, auto& c) { c.decimals = 3; },
       {"0.450", C::White, C::Black, true, C::Silver, C::Silver, P::Left2}},
      {"end level on every record", sf::ORC4, false, [](auto& r, auto&) { r.first = true; },
       {"100.79", C::White, C::Black, true, C::Silver, C::Silver, P::Right5}},
      {"run arrow computed from the start", sf::ORC3, false, [](auto& r, auto&) { r.orc3 = "->"; },
       {"0.45 >>", C::White, C::Black, true, C::Silver, C::Silver, P::Left2}},
      {"run arrow of a K profile", sf::ORC3, false,
       [](auto& r, auto& c) {
         // The arrow typed in the slope field asks for the computed slope. Computing from the end
         // changes the side and direction of the arrow, not the value.
         r.orc3 = "->";
         c.computeFromEnd = true;
       },
       {"<< 0.45", C::White, C::Black, true, C::Silver, C::Silver, P::Left2}},
      {"falling against the flow of a gravity network", sf::ORC3, false,
       [](auto& r, auto&) { r.rn3 = r.orn4 = -0.002; },
       {"-0.20", C::White, C::White, true, C::Purple, C::Purple, P::Left2}},
      {"typed slope against the flow", sf::ORC3, false,
       [](auto& r, auto&) {
         // Typed text is shown as entered: "-0.2" is not reformatted to "-0.20". The number in rn3
         // is set along with it, as text and value are separate fields.
         r.orc3 = "-0.2";
         r.rn3 = r.orn4 = -0.002;
       },
       {"-0.2", C::White, C::Purple, false, C::Silver, C::White, P::Left2}},
      {"no mark in a pressure network", sf::ORC3, false,
       [](auto& r, auto& c) {
         // The same falling slope as before; switching off the gravity network is enough to remove
         // the purple.
         r.rn3 = r.orn4 = -0.002;
         c.gravityNetwork = false;
       },
       {"-0.20", C::White, C::Black, true, C::Silver, C::Silver, P::Left2}},
      {"end level too shallow", sf::ORC4, false, [](auto& r, auto&) { r.rtp = 100.9; },
       {"100.79", C::White, C::Yellow, true, C::Red, C::Red, P::Right5}},
      {"typed end level too deep", sf::ORC4, false,
       [](auto& r, auto&) {
         // The depth is 102.8 - 99.5 = 3.3, over the maximum of 3.0. In the row above it is 100.9
         // - 100.789 = 0.111, under the minimum of 1.0. Both are marked red.
         r.orc4 = "99.5";
         r.rn4 = 99.5;
       },
       {"99.5", C::White, C::Red, false, C::Silver, C::White, P::Right5}},
      {"plan offsets default to 0.0", sf::RC3, false, none,
       {"0.0", C::White, C::Black, true, C::Silver, C::Silver, P::Right5}},
      {"pipe size of the project", sf::ODn, false, none,
       {"0.20", C::White, C::Black, true, C::Silver, C::Silver, P::Left2}},
      {"pipe size of the profile first", sf::ODn, false, [](auto&, auto& c) { c.profileDn = "0.30"; },
       {"0.30", C::White, C::Black, true, C::Silver, C::Silver, P::Left2}},
      {"outlet of a main collector has no default", sf::ODn, false, [](auto& r, auto&) { r.first = true; },
       {"", C::White, C::Black, true, C::Silver, C::Silver, P::Left2}},
      {"repeated pipe size", sf::ODn, false, [](auto& r, auto&) { r.onr = segment_bits::PipeSizeAutomatic; },
       {"0.20", C::White, C::White, true, C::Maroon, C::Maroon, P::Left2}},
      {"typed outlet size of a joined profile is fixed", sf::ODn, false,
       [](auto& r, auto& c) {
         // On the first record of a joined profile the outlet is fixed, which the yellow
         // background shows.
         r.first = true;
         r.odn = "0.4";
         c.joinedProfile = true;
       },
       {"0.4", C::Yellow, C::Black, false, C::Silver, C::Yellow, P::Left2}},
      {"empty outlet level of a joined profile, current", sf::ORC4, true,
       [](auto& r, auto& c) {
         // An empty fixed outlet still shows its computed level. As the current cell it gets the
         // navy hatch, but the text box stays yellow and the font black.
         r.first = true;
         c.joinedProfile = true;
       },
       {"100.79", C::White, C::Black, true, C::Navy, C::Yellow, P::Right5}},
      {"outlet level editable with its switch", sf::ORC4, false,
       [](auto& r, auto& c) {
         r.first = true;
         r.orc4 = "100.5";
         c.joinedProfile = true;
         // This switch lifts the fixing, so the same typed outlet returns to the ordinary white
         // look.
         c.outletEditing = true;
       },
       {"100.5", C::White, C::Black, false, C::Silver, C::White, P::Right5}},
      {"second line of the chosen variant", sf::Ozn2, false, [](auto&, auto& c) { c.wersja = 3; },
       {"P2", C::White, C::Black, true, C::Silver, C::Silver, P::Left2}},
      {"added line in the alternative variant", sf::Ozn2, false,
       [](auto& r, auto& c) {
         r.onr = segment_bits::Line2Added;
         // Variant 1 both picks the text O2 and lets the added bit count. In the next row the
         // variant is 0, so the same bit leaves T2 unmarked.
         c.wersja = 1;
       },
       {"O2", C::White, C::White, true, C::Teal, C::Teal, P::Left2}},
      {"added line counts only with variant bit 0x1", sf::Ozn2, false,
       [](auto& r, auto&) { r.onr = segment_bits::Line2Added; },
       {"T2", C::White, C::Black, true, C::Silver, C::Silver, P::Left2}},
      {"typed line marked automatic", sf::Ozn2, false,
       [](auto& r, auto&) {
         r.ozn2 = "PVC";
         r.onr = segment_bits::Line2Automatic;
       },
       {"PVC", C::White, C::Maroon, false, C::Silver, C::White, P::Left2}},
      {"current automatic cell, form active", sf::ORC2, true, none,
       {"101.23", C::White, C::White, true, C::Navy, C::Navy, P::Right5}},
      {"current automatic cell, another window active", sf::ORC2, true, [](auto&, auto& c) { c.formActive = false; },
       {"101.23", C::White, C::White, true, C::Gray, C::Gray, P::Right5}},
      {"current typed cell", sf::ORC2, true, [](auto& r, auto&) { r.orc2 = "101"; },
       {"101", C::Navy, C::White, false, C::Silver, C::Navy, P::Right5}},
      {"automatic values hidden", sf::ORC2, false, [](auto&, auto& c) { c.showAutoValues = false; },
       {"", C::White, C::Black, true, C::Silver, C::Silver, P::Right5}},
      {"automatic values hidden, current", sf::ORC2, true, [](auto&, auto& c) { c.showAutoValues = false; },
       {"", C::Navy, C::White, true, C::Silver, C::Navy, P::Right5}},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    // Record and context are made anew for each case, so one row's changes cannot leak into the
    // next.
    SegmentRecord r = node();
    SegmentSheetContext c = context();
    k.set(r, c);
    expectLook(SegmentCell(r, c, k.field, k.current).look, k.expected);
  }
}

TEST(SegmentCell, FirstRecordHasNoDropStartLevelOrSlope) {
  SegmentRecord r = node();
  r.first = true;
  // A typed drop is put in on purpose: the first record must show an empty cell in spite of it.
  r.orc1 = "Dno";
  for (int field : {sf::ORC1, sf::ORC2}) {
    // The cell is asked for as the current one, and it must still stay silver instead of turning
    // navy.
    const SegmentCellLook l = SegmentCell(r, context(), field, true);
    EXPECT_EQ(l.look.background, C::Silver);
    EXPECT_EQ(l.look.text, "");
    EXPECT_FALSE(l.look.hatched);
  }
  const SegmentCellLook slope = SegmentCell(r, context(), sf::ORC3, false);
  EXPECT_EQ(slope.look.background, C::Silver);
  // The slope cell of the first record serves as a heading for the column: its two words name the
  // two slopes that later rows show side by side.
  EXPECT_EQ(slope.look.text, "Rzecz.  Wylicz.");
  EXPECT_EQ(slope.look.placement, P::Left2);
  EXPECT_FALSE(slope.rightPart);
}

// The slopes are compared as shown texts, not as numbers. A typed "0.5" differs from "0.47", and
// an arrow differs even from an equal slope, because the cell's text then contains the arrow.
TEST(SegmentCell, RoundedLevelSlopeShownBesideOnlyWhenItDiffers) {
  database::ScopedDecimalSeparator sep('.');
  struct Case {
    const char* name;
    std::string typed;
    // rn3 is the slope of the cell itself; orn4 becomes the right part, so 0.0047 gives "0.47". A
    // difference of 0.0005 keeps the silver background, while 0.0015 turns it red.
    double rn3, orn4;
    bool gravity;
    const char* part;  // nullptr: no right part
    C background, font;
  };
  const Case cases[] = {
      {"same texts", "", 0.0045, 0.0045, true, nullptr, C::Silver, C::Black},
      {"close slopes", "", 0.0045, 0.0047, true, "0.47", C::Silver, C::Black},
      {"far slopes", "", 0.0045, 0.006, true, "0.60", C::Red, C::Black},
      {"typed text differs from the rounded one", "0.5", 0.005, 0.0047, true, "0.47", C::Silver, C::Black},
      {"an arrow always differs", "->", 0.0045, 0.0045, true, "0.45", C::Silver, C::Black},
      {"against the flow", "", -0.002, -0.0025, true, "-0.25", C::Silver, C::Purple},
      {"against the flow under pressure", "", -0.002, -0.0025, false, "-0.25", C::Silver, C::Black},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SegmentRecord r = node();
    r.orc3 = k.typed;
    r.rn3 = k.rn3;
    r.orn4 = k.orn4;
    SegmentSheetContext c = context();
    c.gravityNetwork = k.gravity;
    const SegmentCellLook l = SegmentCell(r, c, sf::ORC3, false);
    ASSERT_EQ(l.rightPart.has_value(), k.part != nullptr);
    // Without a right part there is nothing more to compare, and reading it would be undefined.
    if (!k.part) continue;
    EXPECT_EQ(l.rightPart->text, k.part);
    EXPECT_EQ(l.rightPart->background, k.background);
    EXPECT_EQ(l.rightPart->font, k.font);
    EXPECT_EQ(l.rightPart->placement, P::Right2);
    EXPECT_FALSE(l.rightPart->hatched);
  }
}

// A typed value is left to the grid, so the cell reports no drawing of its own. An empty one shows
// its default on a silver hatch.
TEST(TrenchCell, TypedValuesKeepTheGridsDrawingEmptyOnesShowTheDefaults) {
  database::ScopedDecimalSeparator sep('.');
  struct Case {
    const char* name;
    int field;
    std::function<void(SegmentRecord&, SegmentSheetContext&)> set;
    const char* text;  // nullptr: the grid's own drawing
  };
  const Case cases[] = {
      {"typed bedding", sf::K1, [](auto& r, auto&) { r.k1 = 0.2; }, nullptr},
      {"typed zero counts as typed", sf::OK1, [](auto& r, auto&) { r.ok1 = 0.0; }, nullptr},
      {"typed width", sf::ODw, [](auto& r, auto&) { r.odw = "U"; }, nullptr},
      {"width computed", sf::ODw, [](auto& r, auto&) { r.trenchWidth = 1.234; }, "1.23"},
      {"bedding", sf::K1, [](auto&, auto&) {}, "0.15"},
      {"surround", sf::K2, [](auto&, auto&) {}, "0.30"},
      {"wall angle without a trench", sf::K3, [](auto&, auto&) {}, "brak"},
      {"wall angle", sf::K3, [](auto& r, auto&) { r.trenchWidth = 1.2; }, "60.00"},
      {"vertical wall angle", sf::K3,
       [](auto& r, auto& c) {
         // A trench width has to be present, or the cell would report a missing trench. With one,
         // a zero angle stands for a vertical wall and is shown as "90".
         r.trenchWidth = 1.2;
         c.k3 = 0;
       },
       "90"},
      {"wall tangent without a trench", sf::K4, [](auto&, auto&) {}, "wykopu"},
      {"wall tangent", sf::K4, [](auto& r, auto&) { r.trenchWidth = 1.2; }, "0.500"},
      {"vertical wall tangent", sf::K4,
       [](auto& r, auto& c) {
         // Zero has the same meaning for the tangent, which is shown as a word. Without a trench
         // this cell and the angle beside it read together as "brak wykopu".
         r.trenchWidth = 1.2;
         c.k4 = 0;
       },
       "PION"},
      {"drainage", sf::OK1, [](auto&, auto&) {}, "0.10"},
      {"cover", sf::OK2, [](auto&, auto&) {}, "0.25"},
      {"trench line 1, variant 0x1", sf::OOzn1, [](auto&, auto& c) { c.wersja = 1; }, "OW1"},
      {"trench line 2, variant 0x3", sf::OOzn2, [](auto&, auto& c) { c.wersja = 3; }, "PW2"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SegmentRecord r = node();
    SegmentSheetContext c = context();
    k.set(r, c);
    const CellLook l = TrenchCell(r, c, k.field, false);
    if (!k.text) {
      // The rest of the look is not compared here, since the grid draws the cell itself.
      EXPECT_FALSE(l.ownDrawing);
      continue;
    }
    // The two description lines are texts and stand on the left; the numbers and the notes in
    // their columns stand on the right.
    const P placement = k.field == sf::OOzn1 || k.field == sf::OOzn2 ? P::Left5 : P::Right5;
    expectLook(l, {k.text, C::White, C::Black, true, C::Silver, C::Silver, placement});
  }
}

// With automatic values shown, the current cell marks itself through a navy hatch and text box.
// With them hidden, the hatch is silver again and the background carries the mark, gray here
// because the form is not active.
TEST(TrenchCell, CurrentCell) {
  database::ScopedDecimalSeparator sep('.');
  SegmentSheetContext c = context();
  expectLook(TrenchCell(node(), c, sf::K1, true), {"0.15", C::White, C::White, true, C::Navy, C::Navy, P::Right5});
  c.showAutoValues = false;
  c.formActive = false;
  expectLook(TrenchCell(node(), c, sf::K1, true), {"", C::Gray, C::White, true, C::Silver, C::Gray, P::Right5});
}

TEST(SegmentSideCell, TextsAndFontsBySheetAndRow) {
  database::ScopedDecimalSeparator sep('.');
  SegmentRecord r = node();
  // The start chainage is the end less the length: 50 - 20 = 30 on the slope sheet. The trench
  // sheet works with omb instead, so it shows 50 - 5 = 45 and a length of 5.
  r.mb = 50;
  r.odl = 20;
  r.oodl = 20;
  r.omb = 5;
  r.pkt = "S2";
  r.opkt = "S1";
  // The trench sheet shows this text unchanged. The slope sheet builds its own from opkt and pkt,
  // with wider gaps around the dash.
  r.oid = "S1-S2";
  struct Case {
    SegmentSheet sheet;
    const char* column;
    // The current row turns values navy and bold. The segment name and the label "RTp =" stay
    // black and plain there.
    bool currentRow;
    const char* text;
    C font;
    bool bold;
    P placement;
  };
  const Case cases[] = {
      {SegmentSheet::Slope, "OID", false, "S1   -   S2", C::Black, false, P::Centred},
      {SegmentSheet::Slope, "OID", true, "S1   -   S2", C::Black, false, P::Centred},
      {SegmentSheet::Trench, "OID", false, "S1-S2", C::Black, false, P::Centred},
      {SegmentSheet::Slope, "__Mbo", false, "30.00", C::Gray, false, P::Right1},
      {SegmentSheet::Trench, "__Mbo", true, "45.00", C::Navy, true, P::Right1},
      {SegmentSheet::Material, "Odl", false, "20.00", C::Gray, false, P::Left2},
      {SegmentSheet::Trench, "Odl", false, "5.00", C::Gray, false, P::Left2},
      {SegmentSheet::Slope, "RTp", true, "102.80", C::Navy, true, P::Right1},
      {SegmentSheet::Slope, "__LB1", true, "RTp =", C::Black, false, P::Right1},
      {SegmentSheet::Slope, "__LB2", false, " Gł.=", C::Gray, false, P::Left2},
      {SegmentSheet::Slope, "__Zgo", false, "2.01", C::Gray, false, P::Left2},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(std::string(k.column) + (k.currentRow ? " current" : ""));
    const CellLook l = SegmentSideCell(r, context(), k.sheet, k.column, k.currentRow);
    // The background stays silver on the current row too; only the font marks it.
    EXPECT_EQ(l.background, C::Silver);
    EXPECT_EQ(l.text, k.text);
    EXPECT_EQ(l.font, k.font);
    EXPECT_EQ(l.bold, k.bold);
    EXPECT_EQ(l.placement, k.placement);
  }
  r.rtp = 104.0;  // depth 3.211, deeper than the maximum
  EXPECT_EQ(SegmentSideCell(r, context(), SegmentSheet::Slope, "__Zgo", false).font, C::Red);
  // Red for a depth outside the limits wins over the navy of the current row, but the bold type
  // stays.
  const CellLook current = SegmentSideCell(r, context(), SegmentSheet::Slope, "__Zgo", true);
  EXPECT_EQ(current.font, C::Red);
  EXPECT_TRUE(current.bold);
}

TEST(DepthLimits, EmptyLimitsAndTenThousandthsOfAMetre) {
  // An empty limit is replaced by one wide enough not to bind: 0 below and 9999 above.
  const DepthLimits none = ReadDepthLimits("", "");
  EXPECT_EQ(none.min, 0);
  EXPECT_EQ(none.max, 9999);
  // A decimal comma is read although this test sets no separator.
  const DepthLimits typed = ReadDepthLimits("1,5", "3");
  EXPECT_EQ(typed.min, 1.5);
  EXPECT_EQ(typed.max, 3);
  // Both limits belong to the range. Depths are compared in whole ten-thousandths: 3.00004 becomes
  // 30000 and still fits, 3.0001 becomes 30001 and does not, and 1.4999 falls one unit short of
  // 15000.
  EXPECT_TRUE(DepthWithinLimits(1.5, typed));
  EXPECT_TRUE(DepthWithinLimits(3.00004, typed));  // the same 1/10000 m
  EXPECT_FALSE(DepthWithinLimits(1.4999, typed));
  EXPECT_FALSE(DepthWithinLimits(3.0001, typed));
}

// Bit 0x40 marks a repeated pipe size and 0x80 an automatic second line; 0xA0 is 0x80 with 0x20
// added. The 0x20 turns the line teal only when the variant has bit 0x1, otherwise it stays
// maroon. On the outlet a repeated size is marked only if a size is typed.
TEST(DescriptionEdits, ColoursByAutomaticBits) {
  struct Case {
    const char* name;
    std::int32_t onr, wersja;
    bool first;
    const char* odn;
    EditColours pipe, line2;
  };
  const EditColours plain{C::Yellow, C::Black}, maroon{C::Maroon, C::Yellow}, teal{C::Teal, C::Yellow};
  const Case cases[] = {
      {"nothing automatic", 0, 1, false, "", plain, plain},
      {"repeated size", 0x40, 0, false, "", maroon, plain},
      {"repeated size on the outlet, empty", 0x40, 0, true, "", plain, plain},
      {"repeated size on the outlet, typed", 0x40, 0, true, "0.3", maroon, plain},
      {"automatic line", 0x80, 0, false, "", plain, maroon},
      {"added line, alternative variant", 0xA0, 1, false, "", plain, teal},
      {"added line, first variant", 0xA0, 0, false, "", plain, maroon},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    SegmentRecord r = node();
    r.onr = k.onr;
    r.first = k.first;
    r.odn = k.odn;
    // The pipe size does not depend on the variant, so only the second line is given it.
    EXPECT_EQ(PipeSizeEditColours(r), k.pipe);
    EXPECT_EQ(Line2EditColours(r, k.wersja), k.line2);
  }
}

TEST(SegmentAutoValue, ValueWrittenByCtrlEnter) {
  database::ScopedDecimalSeparator sep('.');
  SegmentRecord r = node();
  // The width supplies the value for ODw and also makes K3 and K4 give numbers instead of the note
  // about a missing trench.
  r.trenchWidth = 1.2;
  SegmentSheetContext c = context();
  c.wersja = 1;
  // A level can thus be written shorter than its cell shows it: 101.23 against 101.234. RC3
  // differs as well, as its cell shows 0.0 but nothing is written.
  c.decimals = 3;  // the written values keep two decimals
  const std::pair<int, const char*> cases[] = {
      {sf::K1, "0.15"},   {sf::K2, "0.30"},   {sf::K3, "60.00"},  {sf::K4, "0.500"},
      {sf::OK1, "0.10"},  {sf::OK2, "0.25"},  {sf::Ozn2, "O2"},   {sf::ORC1, "0.05"},
      {sf::ORC2, "101.23"}, {sf::ORC3, "0.45"}, {sf::ORC4, "100.79"}, {sf::ODn, "0.20"},
      {sf::ODw, "1.20"},  {sf::OOzn1, "OW1"}, {sf::OOzn2, "OW2"}, {sf::RC3, ""},
  };
  for (const auto& [field, text] : cases) EXPECT_EQ(SegmentAutoValue(r, c, field), text) << "N" << field;
}

}  // namespace
}  // namespace forms
