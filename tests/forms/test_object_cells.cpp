/*
 * Checks what the objects form puts on screen, using hand-built ObjectRecords instead of a
 * database. One group of tests follows a record through the numbers: ObjectBandMarks compares its
 * level with the pipe band, ObjectAutoValueText and ObjectToggleValueText turn computed fields
 * into text, and PlanLabelOffsets places labels. The other group checks the looks that
 * DrawObjectCell, DrawObjectSideCell and MarkAutoValues return, where those marks and texts become
 * colours, hatching and placement. The settings reach these functions through an
 * ObjectCellContext, which holds only a pointer to the drawing configuration. Expected texts
 * depend on the decimal separator, so tests that compare formatted numbers set it first.
 */
#include <gtest/gtest.h>

#include "database/number_text.h"
#include "forms/object_cells.h"

namespace forms {
namespace {

// A pipe band of 0.3 m from invert 100.0 with an outer size of 0.35 m and a
// clearance of 200 mm: wall (0.35 - 0.3)/2 = 0.025, so the band reaches from
// 100 - 0.025 - 0.2 = 99.775 to 100 + 0.3 + 0.025 + 0.2 = 100.525.
ObjectRecord Utility(double rc1, double dw) {
  ObjectRecord r;
  r.kind = "uzbr";
  r.mb = 10;
  r.mbText = "10";
  r.typ = "KAN.";
  r.typ_ = "KAN.";
  r.rn2 = 0.3;
  r.rn4 = 100.0;
  r.k4 = 0.35;
  // The object reaches half of dw_ to either side of rc1_: 100.6 with 0.2 gives 100.5 to 100.7.
  // With dw_ 0 it shrinks to a single level.
  r.rc1_ = rc1;
  r.dw_ = dw;
  return r;
}

// The clearance is in millimetres while the levels are in metres, so 200 widens the band by 0.2 on
// each side. The profile's own clearance is not set here, which leaves the project's value in
// force.
ObjectCellContext BandContext() {
  ObjectCellContext c;
  c.projectClearance = 200;
  return c;
}

TEST(ObjectCells, BandMarksOfUtilitiesAndRoads) {
  struct Case {
    const char* what;
    ObjectRecord record;
    // The three results are independent: a level mark can stand without a collision, as for the
    // road at 99.0 under a band that starts at 99.775.
    bool collision, levelRC1, levelRC2;
  };
  // The road and the buried utility share the level 99.0 and differ only in typ_, so the levelRC1
  // mark of the road must come from its type and not from its position.
  ObjectRecord road = Utility(99.0, 0);
  road.typ_ = "DROGA";
  ObjectRecord buried = Utility(99.0, 0);
  // These are the same numbers as in the first case, which does collide, so the missing marks of
  // the fitting are due to its kind alone.
  ObjectRecord fitting = Utility(100.6, 0.2);
  fitting.kind = "arm";
  ObjectRecord crossing = Utility(100.1, 2.0);
  crossing.kind = "sk";
  const Case cases[] = {
      // lower edge 100.5 lies inside the band; _RC1 100.6 above its top
      {"reaches into the band", Utility(100.6, 0.2), true, false, true},
      // 100.9 .. 101.1 above 100.525
      {"entirely above", Utility(101.0, 0.2), false, false, false},
      // 99.1 .. 101.1 encloses the band
      // lower edge 99.1 below the band and _RC1 100.1 inside it: no RC2 mark
      {"encloses the band", crossing, true, true, false},
      {"road below the band", road, false, true, false},
      {"utility below the band", buried, false, false, false},
      {"a fitting is never marked", fitting, false, false, false},
  };
  for (const Case& c : cases) {
    const ObjectMarks m = ObjectBandMarks(c.record, BandContext());
    EXPECT_EQ(m.collision, c.collision) << c.what;
    EXPECT_EQ(m.levelRC1, c.levelRC1) << c.what;
    EXPECT_EQ(m.levelRC2, c.levelRC2) << c.what;
  }
}

TEST(ObjectCells, LevelsAtThePipeAxisAndTheProfileClearanceMoveTheBand) {
  // d 0.3 >= K4 0.2: wall 0.015; clearance 100 mm from the profile.
  ObjectRecord r = Utility(100.4, 0.2);  // 100.3 .. 100.5
  // The outer size is now smaller than the inner 0.3. The formula of the other test would give a
  // negative wall, (0.2 - 0.3)/2 = -0.05, so a wall of 0.015 is used instead.
  r.k4 = 0.2;
  ObjectCellContext c = BandContext();
  // The context still holds the project's 200 mm, and the profile's 100 mm has to win over it.
  // With 200 mm the top in the axis case would be 100.365 and the object from 100.3 would still
  // collide.
  c.profileClearance = 100;
  // invert 100: top 100 + 0.3 + 0.015 + 0.1 = 100.415
  EXPECT_TRUE(ObjectBandMarks(r, c).collision);
  // axis 100: invert 99.85, top 100.265
  c.levelsAtPipeAxis = true;
  // The band has moved down by half the pipe, 0.15, so its top at 100.265 stays under the object's
  // lower edge at 100.3.
  EXPECT_FALSE(ObjectBandMarks(r, c).collision);
}

// Fills just the style heights and option words that the expected values rest on. Changing a
// height here shifts the "~ PZ" distance limit or the label offsets worked out in the tests below.
database::DrawingConfig Config() {
  database::DrawingConfig config;
  config.textStyleTable[2].height = 2.5;
  config.textStyleTable[47].height = 2.5;
  // The last two values are the height 2 and the width factor 1 that enter the label offset e of a
  // protective pipe.
  config.textStyleTable[53] = {"", "", 2.0, 1.0};
  config.optionFlags[3] = 0x8;
  config.optionFlags[4] = -1;  // a negative word shows nothing
  config.optionFlags[5] = 0x2;
  return config;
}

TEST(ObjectCells, TableRowsShowKindReadsThePositiveWordsOfRowsThreeToTen) {
  const database::DrawingConfig config = Config();
  EXPECT_TRUE(TableRowsShowKind(config.optionFlags, 0x2));
  EXPECT_TRUE(TableRowsShowKind(config.optionFlags, 0x8));
  // Bit 0x4 is set only in word 4, whose value -1 has all bits set. The answer is false because a
  // negative word is skipped before its bits are looked at.
  EXPECT_FALSE(TableRowsShowKind(config.optionFlags, 0x4));
  // Words 2 and 11 lie just outside the range on either side, so an off-by-one error in the loop
  // bounds would turn this answer to true.
  database::OptionFlagTable outside{};
  outside[2] = 0x4;
  outside[11] = 0x4;
  EXPECT_FALSE(TableRowsShowKind(outside, 0x4));
}

// Each case asks for two texts of the same record: the one the grid shows and the one Ctrl+Enter
// writes. They often differ, so neither can stand in for the other.
TEST(ObjectCells, AutomaticValuesShownAndWrittenByCtrlEnter) {
  database::ScopedDecimalSeparator dot('.');
  const database::DrawingConfig config = Config();
  ObjectCellContext ctx;
  ctx.config = &config;
  ctx.profileDrawingFactorX = 0.5;  // "~ PZ" up to 2 x 2.5 x 0.5 = 2.5 m from the node
  ctx.projectWersja = 0x1;          // "_Ozn" lines
  struct Case {
    // A row fills only the fields that its rule reads; the remaining fields of the record keep
    // their defaults.
    const char* kind;
    const char* typ_;
    double dn_, dw_, odl;
    const char* stat_;
    int field;
    const char* shown;
    const char* toggled;
  };
  // A size of 0.3 shows as 300 for an ordinary type, while types such as DROGA or PLIK keep metres
  // with one decimal. What gets written depends on the kind as well: PLIK with 0.5 shows "0.5" for
  // both kinds, yet a utility writes "500" and a fitting "0.50". The fence takes its size from
  // dw_, and 1.25 must round up to "1.3". For Dw, the distance 2.5 still counts as near the node,
  // whereas the rows with 3 lie beyond the limit and are decided by stat_ and the type.
  const Case cases[] = {
      {"uzbr", "KAN.", 0.3, 0, 5, "", objfield::Dn, "300", "300"},
      {"uzbr", "OGRODZENIE", 0, 1.25, 5, "", objfield::Dn, "1.3", "1.3"},
      {"uzbr", "DROGA", 6, 0, 5, "", objfield::Dn, "6.0", "6.0"},
      {"uzbr", "PLIK", 0.5, 0, 5, "", objfield::Dn, "0.5", "500"},
      {"sk", "KAN.", 0.3, 0, 5, "", objfield::Dn, "300", "0.30"},
      {"arm", "PLIK", 0.5, 0, 5, "", objfield::Dn, "0.5", "0.50"},
      {"arm", "ZASUWA", 0.15, 0, 5, "", objfield::Dn, "150", "0.15"},
      {"elem", "RURA", 0.2, 0, 5, "", objfield::Dn, "200", "200"},
      {"elem", "BLOK", 2.5, 0, 5, "", objfield::Dn, "2.5", "2.50"},
      {"bloki", "", 1, 0, 5, "", objfield::Dn, "1.0", "1.00"},
      {"uzbr", "Opis", 0, 0, 5, "", objfield::Dw, "PZ", "PZ"},
      {"uzbr", "wl", 0, 0, 5, "", objfield::Dw, "PW", "PW"},
      {"uzbr", "KAN.", 0, 0, 2.5, "1", objfield::Dw, "~ PZ", "~ PZ"},
      {"uzbr", "KAN.", 0, 0, 3, "16", objfield::Dw, "Auto", "TAK"},
      {"uzbr", "DROGA", 0, 0, 3, "32", objfield::Dw, "NIE", "NIE"},
      {"arm", "Kolizja", 0, 0, 3, "64", objfield::Dw, "Auto", "NIE"},
      {"arm", "ZASUWA", 0, 0, 3, "64", objfield::Dw, "", "NIE"},
      {"arm", "Kolizja", 0, 0, 3, "0", objfield::Dw, "Auto", "TAK"},
      {"uzbr", "KAN.", 0, 0, 3, "", objfield::OMb, "0", "0"},
      {"uzbr", "KAN.", 0, 0, 3, "", objfield::ORN1, "90.0", "90.0"},
      {"uzbr", "KAN.", 0, 0, 3, "", objfield::ORN4, "0.00", "0.00"},
      {"uzbr", "KAN.", 0, 0, 3, "", objfield::Stat, "", ""},
  };
  for (const Case& c : cases) {
    ObjectRecord r;
    r.kind = c.kind;
    r.typ_ = c.typ_;
    r.dn_ = c.dn_;
    r.dw_ = c.dw_;
    r.odl = c.odl;
    r.stat_ = c.stat_;
    EXPECT_EQ(ObjectAutoValueText(r, c.field, ctx), c.shown) << c.kind << " " << c.typ_ << " N" << c.field;
    EXPECT_EQ(ObjectToggleValueText(r, c.field, ctx), c.toggled) << c.kind << " " << c.typ_ << " N" << c.field;
  }
}

TEST(ObjectCells, LevelsPlacementAndDescriptionLines) {
  database::ScopedDecimalSeparator dot('.');
  ObjectCellContext ctx;
  ObjectRecord r;
  r.kind = "uzbr";
  r.rc1_ = 101.234;
  r.rc2_ = 100.5;
  r.rc4_ = 1.5;
  // The placement offsets are texts already and pass through unformatted, so "-3" stays "-3" and
  // does not become "-3.00".
  r.dx_ = "12.5";
  r.dy_ = "-3";
  r.text1_ = "Kanał, PCV";
  r.ozn1_ = "KAN. Ø300, PCV";
  r.opis1_ = "Opis, drugi";
  EXPECT_EQ(ObjectAutoValueText(r, objfield::RC1, ctx), "101.23");
  EXPECT_EQ(ObjectAutoValueText(r, objfield::RC2, ctx), "100.50");
  EXPECT_EQ(ObjectAutoValueText(r, objfield::RC3, ctx), "12.5");
  EXPECT_EQ(ObjectAutoValueText(r, objfield::RC4, ctx), "-3");
  // For an element the RC2 column takes its value from rc4_, so 1.5 appears as "1.50" although
  // rc2_ still holds 100.5.
  ObjectRecord element = r;
  element.kind = "elem";
  EXPECT_EQ(ObjectAutoValueText(element, objfield::RC2, ctx), "1.50");
  // An embankment shows rc1_ in the RC2 column too: the expected text is 101.23, not the 100.50 of
  // rc2_.
  ObjectRecord road = r;
  road.typ_ = "NASYP";
  EXPECT_EQ(ObjectAutoValueText(road, objfield::RC2, ctx), "101.23");
  // The description variant by the project's Wersja; Ctrl+Enter stops at
  // the first comma.
  EXPECT_EQ(ObjectAutoValueText(r, objfield::Ozn1, ctx), "Kanał, PCV");
  ctx.projectWersja = 0x1;
  EXPECT_EQ(ObjectAutoValueText(r, objfield::Ozn1, ctx), "KAN. Ø300, PCV");
  EXPECT_EQ(ObjectToggleValueText(r, objfield::Ozn1, ctx), "KAN. Ø300");
  // With both bits set the text comes from opis1_, the third variant. The cut at the comma applies
  // to it as well, so "Opis, drugi" is written as "Opis".
  ctx.projectWersja = 0x3;
  EXPECT_EQ(ObjectToggleValueText(r, objfield::Ozn1, ctx), "Opis");
  // With the system's comma the grid shows a comma, the field gets a point.
  database::ScopedDecimalSeparator comma(',');
  EXPECT_EQ(ObjectAutoValueText(r, objfield::RC1, ctx), "101,23");
  EXPECT_EQ(ObjectToggleValueText(r, objfield::RC1, ctx), "101.23");
}

TEST(ObjectCells, PlanLabelOffsetsOfProtectivePipesAndOtherObjects) {
  database::ScopedDecimalSeparator dot('.');
  database::DrawingConfig config = Config();
  ObjectCellContext ctx;
  // The context keeps the address, so config must outlive it. The option word changed further down
  // therefore reaches PlanLabelOffsets without building a new context.
  ctx.config = &config;
  ObjectRecord pipe;
  pipe.kind = "elem";
  pipe.typ_ = "RURA";
  pipe.typ = "RURA";
  pipe.rodz = "PE";
  pipe.dn_ = 0.2;
  pipe.rc4_ = 1.5;
  // "RURA PE": 7 characters, style 53 (h 2, f 1): e = -(2 x 1 x 0.7 x 7 / 2)
  // = -4.9; g = 0.2/2 + 2.5 = 2.6.
  struct Case {
    double az;
    const char* orn3;
    const char* orn4;
  };
  // The offsets are the pair (e, g/10) turned by the angle a: orn3 = e cos a - 0.26 sin a and orn4
  // = e sin a + 0.26 cos a. For 300, a is -60, so orn3 = -4.9 x 0.5 + 0.26 x 0.866 = -2.22 and
  // orn4 = 4.9 x 0.866 + 0.26 x 0.5 = 4.37.
  const Case cases[] = {
      {0, "-4.90", "0.26"},
      {180, "-4.90", "0.26"},   // 180 - 180 = 0
      {90, "-0.26", "-4.90"},   // cos 90 = 0, sin 90 = 1
      {300, "-2.22", "4.37"},   // -60: cos 0.5, sin -0.866
  };
  for (const Case& c : cases) {
    pipe.az = c.az;
    const PlanLabelOffsetTexts t = PlanLabelOffsets(pipe, ctx);
    EXPECT_EQ(t.orn3, c.orn3) << c.az;
    EXPECT_EQ(t.orn4, c.orn4) << c.az;
  }
  // Labels by the profile: the designation, or the size and length when
  // there is none ("%%c200, L=1.50m": 15 characters, e = -10.5).
  config.optionFlags[26] = 1 << 11;
  // The angle has to return to 0 because the loop left it at 300. At 0 the cosine is 1 and orn3
  // equals e, which makes the label length readable from the result.
  pipe.az = 0;
  EXPECT_EQ(PlanLabelOffsets(pipe, ctx).orn3, "-10.50");
  // The lower-case spelling must be recognised too. Taken as a designation of its own, "jt" would
  // be a label of 2 characters and give -1.40.
  pipe.mat = "jt";  // "JT": type and subtype again
  EXPECT_EQ(PlanLabelOffsets(pipe, ctx).orn3, "-4.90");
  // Every other object: 2.5 x 3 x 1.2 / 10 of its style (47 for a utility).
  ObjectRecord utility;
  utility.kind = "uzbr";
  EXPECT_EQ(PlanLabelOffsets(utility, ctx).orn3, "0.90");
  EXPECT_EQ(PlanLabelOffsets(utility, ctx).orn4, "0.00");
  EXPECT_EQ(ObjectAutoValueText(utility, objfield::ORN3, ctx), "0.90");
  // Ctrl+Enter writes 0.00 here and not the 0.90 on display, so the offset shown and the offset
  // written need separate handling.
  EXPECT_EQ(ObjectToggleValueText(utility, objfield::ORN3, ctx), "0.00");
}

TEST(ObjectCells, PaintedCellsOfEachKind) {
  ObjectRecord utility = Utility(101, 0.2);
  ObjectRecord fitting = utility;
  fitting.kind = "arm";
  ObjectRecord crossing = utility;
  crossing.kind = "sk";
  EXPECT_TRUE(ObjectCellPainted(utility, objfield::Typ));
  EXPECT_FALSE(ObjectCellPainted(utility, objfield::Stat));
  EXPECT_FALSE(ObjectCellPainted(fitting, objfield::Typ));
  EXPECT_TRUE(ObjectCellPainted(fitting, objfield::Ozn2));
  EXPECT_TRUE(ObjectCellPainted(crossing, objfield::Stat));
  // The fitting has a chainage of 10, yet its Mb cell comes back with ownDrawing false. The
  // remaining members of the look matter only when that flag is true.
  EXPECT_FALSE(DrawObjectCell(fitting, objfield::Mb, false, BandContext()).ownDrawing);
}

TEST(ObjectCells, ColoursOfPaintedCells) {
  database::ScopedDecimalSeparator dot('.');
  // Single letters keep each row of the table below short enough to compare the colours side by
  // side.
  const CellColor W = CellColor::White, B = CellColor::Black, R = CellColor::Red, S = CellColor::Silver,
                  O = CellColor::Olive, T = CellColor::Teal, N = CellColor::Navy, G = CellColor::Gray;
  struct Case {
    const char* what;
    ObjectRecord record;
    int field;
    bool current, active, show;
    std::int32_t wersja;
    CellColor background, font;
    bool hatched;
    // The style and the hatch colour are compared only for hatched cells, so in the other rows
    // BackwardDiagonal and silver are mere fillers.
    HatchStyle style;
    CellColor hatch, textBox;
    bool bold;
    const char* text;
  };
  // This record covers 100.5 to 100.7 and meets the band that ends at 100.525. The clear record
  // starts at 100.9, so the two differ in nothing but the collision.
  ObjectRecord collides = Utility(100.6, 0.2);  // collision, RC2 level mark
  ObjectRecord clear = Utility(101.0, 0.2);
  ObjectRecord road = Utility(99.0, 0);
  road.typ_ = "DROGA";
  // The typed text does not remove the level mark, because the mark comes from rc1_, still 99.0.
  // It only moves from a crossed red hatch to a bold red font, or to a red background in the
  // current cell.
  ObjectRecord roadTyped = road;
  roadTyped.rc1 = "Dno";
  // The flag in onr marks the level as taken from the catalogue. An automatic value then gets an
  // olive hatch with white text, a typed one olive text without a hatch.
  ObjectRecord catalogue = clear;
  catalogue.onr = onr::RC1;
  ObjectRecord catalogueTyped = catalogue;
  catalogueTyped.rc1 = "101.5";
  ObjectRecord element = clear;
  element.kind = "elem";
  // For an element the catalogue flag concerns the second description line only, so Ozn2 turns
  // olive while Ozn1 keeps the usual silver hatch.
  element.onr = onr::CatalogueLine;
  element.text2_ = "Rura ochronna";
  // The flag for an added line shows in teal only when the project's Wersja selects the
  // alternative variant; with Wersja 0 the same record is drawn like any automatic cell.
  ObjectRecord added = clear;
  added.onr = onr::Ozn1Added;
  ObjectRecord sizeless = Utility(101.0, 0);
  ObjectRecord unplaced = clear;
  // Without a chainage the cell stays blank although typ still holds "KAN.". The record otherwise
  // equals the clear one, whose cell shows that text.
  unplaced.mb.reset();
  const Case cases[] = {
      {"collision", collides, objfield::Typ, false, true, true, 0, R, B, false, HatchStyle::BackwardDiagonal, S, R,
       false, "KAN."},
      {"no collision", clear, objfield::Typ, false, true, true, 0, W, B, false, HatchStyle::BackwardDiagonal, S, W,
       false, "KAN."},
      {"catalogue level", catalogue, objfield::RC1, false, true, true, 0, W, W, true, HatchStyle::BackwardDiagonal, O,
       O, false, "101.00"},
      {"typed catalogue level", catalogueTyped, objfield::RC1, false, true, true, 0, W, O, false,
       HatchStyle::BackwardDiagonal, S, W, false, "101.5"},
      {"road level mark", road, objfield::RC1, false, true, true, 0, W, B, true, HatchStyle::Crossed, R, R, false,
       "99.00"},
      {"typed road level", roadTyped, objfield::RC1, false, true, true, 0, W, R, false, HatchStyle::BackwardDiagonal,
       S, W, true, "Dno"},
      {"typed road level, current", roadTyped, objfield::RC1, true, true, true, 0, R, W, false,
       HatchStyle::BackwardDiagonal, S, R, true, "Dno"},
      {"automatic, current, active", clear, objfield::RC1, true, true, true, 0, W, W, true,
       HatchStyle::BackwardDiagonal, N, N, false, "101.00"},
      {"automatic, current, inactive", clear, objfield::RC1, true, false, true, 0, W, W, true,
       HatchStyle::BackwardDiagonal, G, G, false, "101.00"},
      {"automatic hidden, current", clear, objfield::RC1, true, true, false, 0, N, W, true,
       HatchStyle::BackwardDiagonal, S, N, false, ""},
      {"automatic hidden", clear, objfield::RC1, false, true, false, 0, W, B, true, HatchStyle::BackwardDiagonal, S,
       S, false, ""},
      {"element's catalogue line 2", element, objfield::Ozn2, false, true, true, 0, W, W, true,
       HatchStyle::BackwardDiagonal, O, O, false, "Rura ochronna"},
      {"element's line 1 is no catalogue line", element, objfield::Ozn1, false, true, true, 0, W, B, true,
       HatchStyle::BackwardDiagonal, S, S, false, ""},
      {"added line, alternative variant", added, objfield::Ozn1, false, true, true, 1, W, W, true,
       HatchStyle::BackwardDiagonal, T, T, false, ""},
      {"added line, first variant", added, objfield::Ozn1, false, true, true, 0, W, B, true,
       HatchStyle::BackwardDiagonal, S, S, false, ""},
      {"no size: no text", sizeless, objfield::Dn, false, true, true, 0, W, B, true, HatchStyle::BackwardDiagonal, S, S,
       false, ""},
      {"no chainage: no text", unplaced, objfield::Typ, false, true, true, 0, W, B, false,
       HatchStyle::BackwardDiagonal, S, W, false, ""},
  };
  for (const Case& c : cases) {
    // A fresh context for each row keeps the flags of one case from leaking into the next.
    ObjectCellContext ctx = BandContext();
    // The form's state matters for the current cell: its automatic value is hatched navy while the
    // form is active and gray when it is not.
    ctx.formActive = c.active;
    ctx.showAutoValues = c.show;
    ctx.projectWersja = c.wersja;
    const CellLook look = DrawObjectCell(c.record, c.field, c.current, ctx);
    EXPECT_TRUE(look.ownDrawing) << c.what;
    EXPECT_EQ(look.background, c.background) << c.what;
    EXPECT_EQ(look.font, c.font) << c.what;
    EXPECT_EQ(look.hatched, c.hatched) << c.what;
    if (c.hatched) {
      EXPECT_EQ(look.hatchStyle, c.style) << c.what;
      EXPECT_EQ(look.hatch, c.hatch) << c.what;
    }
    // The text box is checked in every row. It has the colour of the hatch in hatched cells and of
    // the background in plain ones, except for the current cell with hidden values, where it stays
    // navy over a silver hatch.
    EXPECT_EQ(look.textBox, c.textBox) << c.what;
    EXPECT_EQ(look.bold, c.bold) << c.what;
    EXPECT_EQ(look.text, c.text) << c.what;
  }
}

TEST(ObjectCells, CrossingsAreSilverWithTheirOwnTextColours) {
  database::ScopedDecimalSeparator dot('.');
  ObjectRecord sk = Utility(101.0, 0.2);
  sk.kind = "sk";
  // The cell is drawn from this text and not from mb, which Utility() set to 10: the expected
  // result is "12.50", padded to two decimals.
  sk.mbText = "12.5";
  sk.odlText = "3";
  sk.pkt = "S1";
  const ObjectCellContext ctx = BandContext();
  CellLook mb = DrawObjectCell(sk, objfield::Mb, false, ctx);
  EXPECT_EQ(mb.background, CellColor::Silver);
  EXPECT_EQ(mb.font, CellColor::Purple);
  EXPECT_EQ(mb.text, "12.50");
  EXPECT_EQ(mb.placement, TextPlacement::RightAtAnchor);
  EXPECT_EQ(mb.anchor, 45);
  CellLook odl = DrawObjectCell(sk, objfield::Odl, false, ctx);
  EXPECT_EQ(odl.text, "3.00");
  EXPECT_EQ(odl.anchor, 35);
  CellLook pkt = DrawObjectCell(sk, objfield::Pkt, false, ctx);
  EXPECT_EQ(pkt.placement, TextPlacement::CentredInAnchor);
  EXPECT_EQ(pkt.anchor, 50);
  EXPECT_EQ(DrawObjectCell(sk, objfield::Typ, false, ctx).placement, TextPlacement::Left2);
  // The kind stays "ski" for the rest of the test, so the current cell and the empty cell are
  // checked with that kind.
  sk.kind = "ski";
  EXPECT_EQ(DrawObjectCell(sk, objfield::Mb, false, ctx).font, CellColor::Green);
  // The current cell is not covered.
  CellLook current = DrawObjectCell(sk, objfield::Mb, true, ctx);
  EXPECT_EQ(current.background, CellColor::Navy);
  EXPECT_EQ(current.font, CellColor::White);
  // An empty cell of a crossing is hatched gray.
  CellLook empty = DrawObjectCell(sk, objfield::RC1, false, ctx);
  // RC1 counts as empty because nothing was typed into rc1, even though rc1_ holds 101.0.
  EXPECT_TRUE(empty.hatched);
  EXPECT_EQ(empty.hatch, CellColor::Gray);
}

TEST(ObjectCells, SideGridTexts) {
  database::ScopedDecimalSeparator dot('.');
  ObjectRecord r;
  r.kind = "uzbr";
  r.stat = "istn.";
  r.rti = 100.5;
  // The two terrain levels differ so that the test can tell which one is used. With the status
  // "istn." the RTp cell shows rti, 100.50, and with "Proj." it shows rtp, 100.25.
  r.rtp = 100.25;
  r.rn4 = 98.5;
  r.rn2 = 0.3;
  r.k3 = 0.45;
  r.otyp = "KAN.";
  r.orodz = "PCV";
  struct Case {
    int field;
    const char* text;
    TextPlacement placement;
  };
  // RN1 is computed from rn4 - rtp: 98.5 - 100.25 = -1.75. It uses rtp even while the RTp cell
  // shows rti. OID joins the first letters of otyp and orodz with a point, and RN2 turns 0.3 m
  // into 300.
  const Case cases[] = {
      {objfield::ID, "U", TextPlacement::Left2},     {objfield::RTp, "100.50", TextPlacement::Left5},
      {objfield::RN4, "98.50", TextPlacement::Left5}, {objfield::RN1, "-1.75", TextPlacement::Left5},
      {objfield::RN2, "300", TextPlacement::Left5},  {objfield::K3, "0.45", TextPlacement::Left2},
      {objfield::OID, "K.P", TextPlacement::Left5},
  };
  for (const Case& c : cases) {
    const CellLook look = DrawObjectSideCell(r, c.field, false);
    EXPECT_EQ(look.text, c.text) << c.field;
    EXPECT_EQ(look.placement, c.placement) << c.field;
    EXPECT_EQ(look.background, CellColor::Silver);
    EXPECT_EQ(look.font, CellColor::Gray);
  }
  EXPECT_EQ(DrawObjectSideCell(r, objfield::ID, true).font, CellColor::Navy);
  r.stat = "Proj.";
  EXPECT_EQ(DrawObjectSideCell(r, objfield::RTp, false).text, "100.25");
}

TEST(ObjectCells, InformationStripColours) {
  const StripColors yellow{CellColor::Yellow, CellColor::Black};
  const StripColors olive{CellColor::Olive, CellColor::Yellow};
  const StripColors teal{CellColor::Teal, CellColor::Yellow};
  struct Case {
    const char* kind;
    std::int32_t onr, wersja;
    double k3, rn1;
    StripColors levels, sizes, opis1, opis2;
    bool negative;
    const char* label;
  };
  // Each row sets few flags, so a strip colour can be traced to its bit. Bits 0x1 and 0x2 colour
  // the levels, but 0x2 has no effect for an element; 0x8 goes to the first description of a
  // utility and the second of an element; 0x30 turns both teal only with Wersja 1. A negative k3
  // is reported for the utility but not for the fitting.
  const Case cases[] = {
      {"uzbr", 0, 0, 0.1, 0, yellow, yellow, yellow, yellow, false, "Zagł."},
      {"uzbr", 0x1, 0, 0.1, 0.5, olive, yellow, yellow, yellow, false, "Wys. "},
      {"uzbr", 0x2, 0, 0.1, 0, olive, yellow, yellow, yellow, false, "Zagł."},
      {"elem", 0x2, 0, 0.1, 0, yellow, yellow, yellow, yellow, false, "Zagł."},
      {"uzbr", 0x4, 0, -0.1, 0, yellow, olive, yellow, yellow, true, "Zagł."},
      {"arm", 0x4, 0, -0.1, 0, yellow, olive, yellow, yellow, false, "Zagł."},
      {"uzbr", 0x8, 0, 0, 0, yellow, yellow, olive, yellow, false, "Zagł."},
      {"elem", 0x8, 0, 0, 0, yellow, yellow, yellow, olive, false, "Zagł."},
      {"uzbr", 0x30, 1, 0, 0, yellow, yellow, teal, teal, false, "Zagł."},
      {"uzbr", 0x30, 0, 0, 0, yellow, yellow, yellow, yellow, false, "Zagł."},
  };
  for (const Case& c : cases) {
    ObjectRecord r;
    r.kind = c.kind;
    r.onr = c.onr;
    r.k3 = c.k3;
    r.rn1 = c.rn1;
    const ObjectInfoStrip s = MarkAutoValues(r, c.wersja);
    EXPECT_EQ(s.levels, c.levels) << c.kind << " " << c.onr;
    EXPECT_EQ(s.sizes, c.sizes) << c.kind << " " << c.onr;
    EXPECT_EQ(s.opis1, c.opis1) << c.kind << " " << c.onr;
    EXPECT_EQ(s.opis2, c.opis2) << c.kind << " " << c.onr;
    EXPECT_EQ(s.clearanceNegative, c.negative) << c.kind << " " << c.onr;
    // The label follows rn1: 0.5 gives "Wys. " and 0 gives "Zagł.". The trailing space is part of
    // the expected text and makes both labels five characters long.
    EXPECT_EQ(s.rn1Label, c.label);
  }
}

}  // namespace
}  // namespace forms
