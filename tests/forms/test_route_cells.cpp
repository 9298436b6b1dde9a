// The route form's painter on plain records: texts of entered and automatic
// values, the not-applicable rules, the first point's look, the colours of
// automatic values and terrain points, the side grids and the two top edits.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "database/number_text.h"
#include "forms/route_cells.h"

namespace forms {
namespace {

namespace rf = route_field;
using C = CellColor;
using db::Value;

// Shorthands for the three kinds of stored value. The kind matters to the cases below: levels and
// lengths go in as doubles, bit masks and numbers such as Profil as integers, and an entered level
// or width may be text.
Value txt(const char* s) { return Value::text(s); }
Value num(double v) { return Value::number(v); }
Value whole(std::int64_t v) { return Value::integer(v); }

// A node of a collector's route, past its first point.
ValueRouteRecord node() {
  // The chainage of 40 keeps this record clear of the first-point look, which starts at chainage
  // 0. The type is given as the automatic one, so Typ stays unset and N32 counts as not entered.
  // SK14 is 1 because a zero there turns SK5 not applicable.
  ValueRouteRecord r;
  r.set(rf::ID, txt("PZ")).set(rf::Profil, whole(0)).set(rf::Mb, num(40)).set(rf::Pkt, txt("S2"));
  r.set(rf::TypAuto, txt("STUDNIA")).set(rf::Stat, txt("Typowy")).set("SK14", num(1));
  return r;
}
ValueRouteRecord terrainPoint() {
  // Shares the collector's Profil 0 with node() but has the ID "punkt" and no type, status or
  // SK14. Its chainage is nonzero too, so no case built on it is taken for the first point of a
  // route.
  ValueRouteRecord r;
  r.set(rf::ID, txt("punkt")).set(rf::Profil, whole(0)).set(rf::Mb, num(25));
  return r;
}

class RouteCells : public ::testing::Test {
 protected:
  // Expected texts below are spelled with a decimal point, so the separator is pinned for the
  // whole life of the fixture, whatever the machine's locale says.
  database::ScopedDecimalSeparator dot_{'.'};
  // Tests copy this before changing it and pass it unchanged where the defaults will do. gtest
  // builds a new fixture for each test, so nothing leaks between them.
  RouteCellSettings settings_;
  CellDrawState plain_;
};

// Each row starts from a new record and a copy of the settings, lets its setup change both, and
// compares the painted text.
TEST_F(RouteCells, TextsOfEnteredAndAutomaticValues) {
  struct Case {
    const char* name;
    std::function<void(ValueRouteRecord&, RouteCellSettings&)> setup;
    // Chooses the starting record. Entered values are tried on a terrain point because the painter
    // draws those itself; on a node an entered value is left to the grid and would give no text to
    // compare.
    bool terrain;
    std::string field;
    std::string text;
  };
  // Rounding goes by the decimal value, halves away from zero. The offset 2.25 with one decimal
  // becomes 2.3, and 100.005 becomes 100.01 although the nearest double lies slightly below it, so
  // plain binary rounding would print 100.00. The terrain cells N52 and N53 show RTi and RTp even
  // when ORTi or ORTp was entered: 100.5 entered with 100.456 computed reads 100.46.
  const Case cases[] = {
      {"chainage, 2 decimals", [](auto& r, auto&) { r.set(rf::Mb, num(12.345)); }, true, "N8", "12.35"},
      {"chainage, 3 decimals", [](auto& r, auto& s) { r.set(rf::Mb, num(12.345)); s.decimals = 3; }, true, "N8",
       "12.345"},
      {"distance", [](auto& r, auto&) { r.set(rf::Odl, num(7.5)); }, true, "N12", "7.50"},
      {"coordinate", [](auto& r, auto&) { r.set(rf::X, num(1234.5)); }, true, "N15", "1234.500"},
      {"entered existing terrain shows the computed level",
       [](auto& r, auto&) { r.set(rf::ORTi, num(100.5)).set(rf::RTi, num(100.456)); }, true, "N52", "100.46"},
      {"entered design terrain shows the computed level",
       [](auto& r, auto&) { r.set(rf::ORTp, num(99)).set(rf::RTp, num(98.994)); }, true, "N53", "98.99"},
      {"entered label offset, 1 decimal", [](auto& r, auto&) { r.set(rf::OAz, num(2.25)); }, true, "N49", "2.3"},
      {"name as stored", [](auto& r, auto&) { r.set(rf::Pkt, txt("T1")); }, true, "N11", "T1"},
      {"automatic existing terrain", [](auto& r, auto&) { r.set(rf::RTi, num(101.234)); }, false, "N52", "101.23"},
      {"automatic design terrain", [](auto& r, auto&) { r.set(rf::RTp, num(100.005)); }, false, "N53", "100.01"},
      {"automatic level step", [](auto& r, auto&) { r.set(rf::OODC, whole(3)); }, false, "N41", "3"},
      {"automatic type from the project", [](auto&, auto& s) { s.projectTyp = "STUDNIA"; }, false, "N32", "STUDNIA"},
      {"automatic description, variant _Text",
       [](auto& r, auto&) { r.set(rf::Text1Auto, txt("T")).set(rf::Ozn1Auto, txt("O")).set(rf::Opis1Auto, txt("P")); },
       false, "N37", "T"},
      {"automatic description, variant _Ozn",
       [](auto& r, auto& s) {
         // All three texts are present in the three variant rows, so the letter that comes out
         // proves which one was picked: T with the default settings, O for projectWersja 1, P for
         // 3.
         r.set(rf::Text1Auto, txt("T")).set(rf::Ozn1Auto, txt("O")).set(rf::Opis1Auto, txt("P"));
         s.projectWersja = 1;
       },
       false, "N37", "O"},
      {"automatic description, variant _Opis",
       [](auto& r, auto& s) {
         r.set(rf::Text1Auto, txt("T")).set(rf::Ozn1Auto, txt("O")).set(rf::Opis1Auto, txt("P"));
         s.projectWersja = 3;
       },
       false, "N37", "P"},
      {"automatic top level", [](auto& r, auto&) { r.set(rf::RC1Auto, num(102.5)); }, false, "N27", "102.50"},
      {"automatic bottom level", [](auto& r, auto&) { r.set(rf::RC2Auto, num(98.126)); }, false, "N28", "98.13"},
      {"automatic width from the catalogue index",
       [](auto& r, auto&) { r.set(rf::Index, txt("DN1000")).set(rf::DnAuto, num(1.2)); }, false, "N34", "DN1000"},
      {"automatic width in millimetres", [](auto& r, auto&) { r.set(rf::DnAuto, num(1.2)); }, false, "N34", "1200"},
      {"automatic pipe height", [](auto&, auto&) {}, false, "N36", "0"},
      {"label offset of a node: 0.3 x style 15", [](auto&, auto& s) { s.planTextHeight15 = 2.5; }, false, "N49", "0.8"},
      {"label offset of a terrain point: 0.3 x style 8",
       [](auto&, auto& s) {
         // The two heights differ so that a mix-up shows: 0.3 x 2 gives 0.6 for the terrain point,
         // while the height of the node's style would give 0.75, printed as 0.8.
         s.planTextHeight8 = 2;
         s.planTextHeight15 = 2.5;
       },
       true, "N49", "0.6"},
      {"label offset of a manhole drawn to size",
       [](auto& r, auto& s) {
         // Same width, text height and scale as in the next row; the detail level alone differs.
         // At level 2 the manhole's size enters the offset and the text has two decimals, 0.87. At
         // level 1 the result is the plain 0.3 x 2.5 = 0.75, shown with one decimal as 0.8.
         r.set(rf::DnAuto, num(1.0));
         s.planTextHeight15 = 2.5;
         s.planDetailLevel = 2;
         s.planScaleFactor = 0.5;
       },
       false, "N49", "0.87"},
      {"label offset at detail level 1 is not sized",
       [](auto& r, auto& s) {
         r.set(rf::DnAuto, num(1.0));
         s.planTextHeight15 = 2.5;
         s.planDetailLevel = 1;
         s.planScaleFactor = 0.5;
       },
       false, "N49", "0.8"},
      {"automatic dimension", [](auto& r, auto&) { r.set("SK11", num(0.123)); }, false, "SK1", "0.12"},
      {"automatic ring count, whole", [](auto& r, auto&) { r.set("SK15", num(2)); }, false, "SK5", "2"},
      {"automatic ring count, half", [](auto& r, auto&) { r.set("SK17", num(2.5)); }, false, "SK7", "2.5"},
      {"automatic ring count, other", [](auto& r, auto&) { r.set("SK15", num(2.25)); }, false, "SK5", "2.25"},
      {"automatic values hidden",
       [](auto& r, auto& s) {
         // The level is there but switched off. The cell must still be drawn by the painter, with
         // an empty text, since the loop expects ownDrawing from this row as well.
         r.set(rf::RTi, num(101.234));
         s.showAutoValues = false;
       },
       false, "N52", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The record and the settings are local to the pass, so a setup such as decimals = 3 cannot
    // reach the next row.
    ValueRouteRecord r = c.terrain ? terrainPoint() : node();
    RouteCellSettings s = settings_;
    c.setup(r, s);
    const CellLook look = PaintRouteCell(r, c.field, plain_, s);
    EXPECT_TRUE(look.ownDrawing);
    EXPECT_EQ(look.text, c.text);
  }
}

// A column that does not apply to a node is plain silver and empty. Which columns those are
// follows from the type, the kind, the status and, for SK5, the value of SK14.
TEST_F(RouteCells, NotApplicableColumns) {
  struct Case {
    const char* type;
    const char* kind;
    const char* stat;
    double sk14;
    // The first list must come out as not applicable. The second is the counterpart: those cells
    // may be drawn by the painter or left to the grid, as long as they are not plain silver.
    std::vector<std::string> silver, painted;
  };
  // Several rows differ in one input to pin down what decides. SKRZYNKA loses N28 as ULICZNA and
  // keeps it as DOMOWA; STUDNIA loses SK1 and SK10 as "Indywid." and keeps them as "Pref."; BS
  // loses SK4 and SK5 with kind A1000 but not with D1000 or E1000. The last row has SK14 at 0,
  // which takes away SK5 and leaves SK4 and SK7.
  const Case cases[] = {
      {"LIFT", "", "Typowy", 1, {"N27", "N28", "N36", "SK1", "SK10"}, {"N32", "N34", "N37"}},
      {"", "", "Typowy", 1, {"N27", "N28", "N36", "SK4"}, {"N32"}},
      {"ARMATURA", "POMPA", "Typowy", 1, {"N27", "N28", "N36"}, {"N32"}},
      {"ARMATURA", "ZASUWA", "Typowy", 1, {"N28", "N36", "SK2"}, {"N27"}},
      {"HYDRANT", "", "Typowy", 1, {"N28", "N36"}, {"N27"}},
      {"RYNNA", "PRZY BUD.", "Typowy", 1, {}, {"N27", "N28", "N36"}},
      {"RYNNA", "DACHOWA", "Typowy", 1, {"N28", "N36"}, {"N27"}},
      {"SKRZYNKA", "ULICZNA", "Typowy", 1, {"N28"}, {"N27"}},
      {"SKRZYNKA", "DOMOWA", "Typowy", 1, {}, {"N27", "N28"}},
      {"STUDNIA", "", "Indywid.", 1, {"SK1", "SK10"}, {"N27", "N28", "N36"}},
      {"STUDNIA", "", "Pref.", 1, {}, {"SK1", "SK5", "SK10"}},
      {"BS", "A1000", "Typowy", 1, {"SK3", "SK4", "SK5", "SK8"}, {"SK1", "SK6"}},
      {"BS", "D1000", "Typowy", 1, {"SK3", "SK8"}, {"SK4", "SK5", "SK1"}},
      {"BS", "E1000", "Typowy", 1, {"SK3", "SK8"}, {"SK4", "SK5"}},
      {"WAVIN", "", "Typowy", 1, {"N36", "SK1", "SK5", "SK7", "SK10"}, {"SK2", "SK3", "SK4", "N27"}},
      {"STUDNIA", "", "Typowy", 0, {"SK5"}, {"SK4", "SK7"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.type) + " " + c.kind + " " + c.stat);
    ValueRouteRecord r = node();
    // Type and kind are set as automatic values, with Typ and Rodz left unset, so the rules have
    // to work from the automatic ones when nothing was entered.
    r.set(rf::TypAuto, txt(c.type)).set(rf::RodzAuto, txt(c.kind)).set(rf::Stat, txt(c.stat)).set("SK14", num(c.sk14));
    for (const std::string& f : c.silver) {
      const CellLook look = PaintRouteCell(r, f, plain_, settings_);
      // All four conditions are needed to tell this look from an automatic value without a source
      // mark, which also uses silver, but as a hatch over a white background.
      EXPECT_TRUE(look.ownDrawing && look.background == C::Silver && !look.hatched && look.text.empty()) << f;
    }
    for (const std::string& f : c.painted) {
      const CellLook look = PaintRouteCell(r, f, plain_, settings_);
      // The negation covers the whole look. A cell left to the grid passes, and so does one
      // hatched in silver.
      EXPECT_FALSE(look.ownDrawing && look.background == C::Silver && !look.hatched) << f;
    }
  }
  // A terrain point has no node characteristics, no angles and no
  // connections, but its terrain and names are its own.
  ValueRouteRecord t = terrainPoint();
  // These fields hold values on purpose: the silver below then comes from the kind of record and
  // not from an empty field.
  t.set(rf::Kt, num(5)).set(rf::Az, num(10)).set(rf::OpisW1, txt("x"));
  for (const char* f : {"N13", "N14", "N27", "N28", "N32", "N34", "N36", "N37", "N126", "N127", "N130", "N135", "SK2"})
    EXPECT_EQ(PaintRouteCell(t, f, plain_, settings_).background, C::Silver) << f;
  for (const char* f : {"N8", "N11", "N12", "N52", "N53", "N41"})
    EXPECT_NE(PaintRouteCell(t, f, plain_, settings_).background, C::Silver) << f;
}

// The first point has chainage 0, and its look depends on whether it starts the collector (Profil
// 0) or a branch. A collector's start has yellow cells for the fixed zeros and white ones for name
// and coordinates. At a branch's start the name and coordinates are yellow too, as are chainage
// and terrain, which the collector leaves to the grid.
TEST_F(RouteCells, FirstPointOfCollectorAndBranch) {
  struct Case {
    const char* name;
    std::int64_t profil;
    // The tab takes part in the decision: the collector's special look is expected on the Course
    // page, while its kind in N33 on the Nodes page stays the grid's. A branch keeps the look on
    // all three pages tried.
    RouteTab page;
    std::string field;
    bool firstLook;  // false: the cell is painted as on any other node
    C background;
    TextPlacement placement;
    std::string text;
  };
  // Zeros keep the format of their column: 0.00 for a distance, 0.0 for an angle, 0 for a level
  // step. Where firstLook is false, the last three columns are fillers that are not compared.
  const Case cases[] = {
      {"collector distance", 0, RouteTab::Course, "N12", true, C::Yellow, TextPlacement::Right5, "0.00"},
      {"collector angle", 0, RouteTab::Course, "N13", true, C::Yellow, TextPlacement::Right5, "0.0"},
      {"collector level step", 0, RouteTab::Course, "N41", true, C::Yellow, TextPlacement::Right5, "0"},
      {"collector name", 0, RouteTab::Course, "N11", true, C::White, TextPlacement::Centred, "S1"},
      {"collector X", 0, RouteTab::Course, "N15", true, C::White, TextPlacement::Right5, "100.000"},
      {"collector Y", 0, RouteTab::Course, "N16", true, C::White, TextPlacement::Right5, "200.000"},
      {"collector chainage is the grid's", 0, RouteTab::Course, "N8", false, C::White, TextPlacement::Right5, ""},
      {"collector terrain is the grid's", 0, RouteTab::Course, "N52", false, C::White, TextPlacement::Right5, ""},
      {"collector node page", 0, RouteTab::Nodes, "N33", false, C::White, TextPlacement::Right5, ""},
      {"branch chainage", 1, RouteTab::Course, "N8", true, C::Yellow, TextPlacement::Right5, "0.00"},
      {"branch terrain", 1, RouteTab::Course, "N52", true, C::Yellow, TextPlacement::Right5, "120.00"},
      {"branch name", 1, RouteTab::Course, "N11", true, C::Yellow, TextPlacement::Centred, "S1"},
      {"branch X", 1, RouteTab::Course, "N15", true, C::Yellow, TextPlacement::Right5, "100.000"},
      {"branch kind", 1, RouteTab::Nodes, "N33", true, C::Yellow, TextPlacement::Left2, "D1000"},
      {"branch description", 1, RouteTab::Nodes, "N37", true, C::Yellow, TextPlacement::Left5, "opis"},
      {"branch remark", 1, RouteTab::Remarks, "N74", true, C::Yellow, TextPlacement::Left5, "dz. 12"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ValueRouteRecord r = node();
    // The chainage of 0 is what turns this node into a first point. The remaining fields are
    // filled for all rows alike, so a row can name any column and find a text there.
    r.set(rf::Profil, whole(c.profil)).set(rf::Mb, num(0)).set(rf::Pkt, txt("S1")).set(rf::Odl, num(0));
    r.set(rf::Kt, num(0)).set(rf::OPZ, whole(0)).set(rf::X, num(100)).set(rf::Y, num(200));
    r.set(rf::ORTi, num(120)).set(rf::RTi, num(120)).set(rf::Rodz, txt("D1000")).set(rf::Ozn1, txt("opis"));
    r.set(rf::OOpis1, txt("dz. 12"));
    RouteCellSettings s = settings_;
    s.page = c.page;
    const CellLook look = PaintRouteCell(r, c.field, plain_, s);
    // Once the cell is left to the grid, the other members of the look have no bearing, so nothing
    // more is checked.
    if (!c.firstLook) {
      EXPECT_FALSE(look.ownDrawing);
      continue;
    }
    EXPECT_TRUE(look.ownDrawing);
    EXPECT_EQ(look.background, c.background);
    EXPECT_EQ(look.font, C::Black);
    EXPECT_FALSE(look.hatched);
    EXPECT_EQ(look.placement, c.placement);
    EXPECT_EQ(look.text, c.text);
  }
}

// The steps build on one record: it stays the first point of a branch while its type, catalogue
// mark and entered width change, so the order of the assignments matters.
TEST_F(RouteCells, FirstPointFocusAndFittingWidth) {
  ValueRouteRecord r = node();
  r.set(rf::Profil, whole(2)).set(rf::Mb, num(0)).set(rf::Pkt, txt("S1"));
  RouteCellSettings s = settings_;
  s.page = RouteTab::Nodes;

  // Of the three flags only the second differs between the two states. With it the focused cell is
  // navy, without it gray; in both cases the focus replaces the yellow of the first point.
  CellDrawState focused{true, true, true};
  CellLook look = PaintRouteCell(r, "N11", focused, s);
  EXPECT_EQ(look.background, C::Navy);
  EXPECT_EQ(look.font, C::White);
  CellDrawState focusedElsewhere{true, false, true};
  EXPECT_EQ(PaintRouteCell(r, "N11", focusedElsewhere, s).background, C::Gray);

  // The width of a fitting at a branch's start stays the user's: white,
  // hatched while empty, olive when it comes from the catalogue.
  r.set(rf::TypAuto, txt("LIFT")).set(rf::DnAuto, num(0.16));
  look = PaintRouteCell(r, "N34", plain_, s);
  EXPECT_EQ(look.background, C::White);
  EXPECT_TRUE(look.hatched);
  EXPECT_EQ(look.hatch, C::Silver);
  EXPECT_EQ(look.textBox, C::Silver);
  EXPECT_EQ(look.font, C::Black);
  EXPECT_EQ(look.text, "160");
  // Bit 0x4 marks the width as taken from the catalogue and turns hatch and box olive, with white
  // text to stay readable.
  r.set(rf::ONr, whole(0x4));
  look = PaintRouteCell(r, "N34", focused, s);
  EXPECT_EQ(look.background, C::Navy);
  // The focus takes over the background and the text box but leaves the hatch olive, so the source
  // of the value can still be seen. N32 behaves otherwise, as the test of the empty type shows.
  EXPECT_EQ(look.hatch, C::Olive);
  EXPECT_EQ(look.textBox, C::Navy);
  EXPECT_EQ(look.font, C::White);
  look = PaintRouteCell(r, "N34", plain_, s);
  EXPECT_EQ(look.textBox, C::Olive);
  EXPECT_EQ(look.font, C::White);
  // An entered width is not hatched; a manhole's width at a branch's start
  // is yellow like the rest.
  r.set(rf::Dn, txt("200"));
  look = PaintRouteCell(r, "N34", plain_, s);
  EXPECT_FALSE(look.hatched);
  EXPECT_EQ(look.background, C::White);
  EXPECT_EQ(look.text, "200");
  r.set(rf::TypAuto, txt("STUDNIA"));
  EXPECT_EQ(PaintRouteCell(r, "N34", plain_, s).background, C::Yellow);
  // A new record without chainage is no first point.
  ValueRouteRecord fresh = node();
  // An unset chainage must not be read as 0. If it were, this branch record would get the yellow
  // first-point look the moment it is created.
  fresh.set(rf::Mb, Value()).set(rf::Profil, whole(2)).set(rf::Odl, num(5));
  EXPECT_FALSE(PaintRouteCell(fresh, "N12", plain_, settings_).ownDrawing);
}

// ONr is a bit mask that tells where the automatic values came from. A bit colours the hatch and
// the text box of its own column; without it they stay silver.
TEST_F(RouteCells, AutomaticValueColoursOfNodes) {
  struct Case {
    const char* name;
    std::int64_t onr;
    // Bit 0x10 counts only together with this variant: with 1 it gives teal, with 0 it is ignored.
    // When 0x8 is set as well, as in 0x18, teal goes before olive.
    std::int64_t wersja;
    std::string field;
    C colour;
  };
  // For N34 a dimension bit such as 0x100 gives maroon. The low byte must not trigger that: 0xFF
  // without 0x4 is 0xFB, has no bit from 0x100 up, and leaves the width silver. SK5 and SK7 stay
  // silver even with 0xFFFF, so no bit of the mask belongs to them.
  const Case cases[] = {
      {"top level from the catalogue", 0x1, 0, "N27", C::Olive},
      {"top level computed", 0x2, 0, "N27", C::Silver},
      {"bottom level from the catalogue", 0x2, 0, "N28", C::Olive},
      {"width from the catalogue", 0x4, 0, "N34", C::Olive},
      {"width while a dimension is automatic", 0x100, 0, "N34", C::Maroon},
      {"width, 255 is no dimension", 0xFF & ~0x4, 0, "N34", C::Silver},
      {"description from the catalogue", 0x8, 0, "N37", C::Olive},
      {"description of the other variant", 0x10, 1, "N37", C::Teal},
      {"other variant bit without the variant", 0x10, 0, "N37", C::Silver},
      {"both description bits, variant on", 0x18, 1, "N37", C::Teal},
      {"manhole cover", 0x100, 0, "SK1", C::Maroon},
      {"top slab", 0x200, 0, "SK2", C::Maroon},
      {"bottom part", 0x400, 0, "SK3", C::Maroon},
      {"chimney rings", 0x800, 0, "SK4", C::Maroon},
      {"chamber rings", 0x1000, 0, "SK6", C::Maroon},
      {"F1", 0x2000, 0, "SK8", C::Maroon},
      {"F2", 0x4000, 0, "SK9", C::Maroon},
      {"bedding", 0x8000, 0, "SK10", C::Maroon},
      {"ring counts have no bit", 0xFFFF, 0, "SK5", C::Silver},
      {"SK7 has no bit", 0xFFFF, 0, "SK7", C::Silver},
      {"bit of another column", 0x100, 0, "SK2", C::Silver},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ValueRouteRecord r = node();
    r.set(rf::ONr, whole(c.onr));
    RouteCellSettings s = settings_;
    s.projectWersja = c.wersja;
    const CellLook look = PaintRouteCell(r, c.field, plain_, s);
    // No automatic values are set for these columns apart from what node() holds. The hatch and
    // its colour are therefore expected even where there is no text to show.
    EXPECT_TRUE(look.hatched);
    EXPECT_EQ(look.background, C::White);
    EXPECT_EQ(look.hatch, c.colour);
    EXPECT_EQ(look.textBox, c.colour);
    // Silver is the one light colour among the four, so it takes black text and the darker ones
    // white.
    EXPECT_EQ(look.font, c.colour == C::Silver ? C::Black : C::White);
  }
}

// Walks the type cell through values hidden and shown, then focus in each state, and ends with an
// entered type. The settings and the record carry over from step to step.
TEST_F(RouteCells, EmptyTypeWithAndWithoutAutomaticValues) {
  ValueRouteRecord r = node();
  RouteCellSettings s = settings_;
  s.projectTyp = "STUDNIA";
  // Hiding empties the text although a type is available, but the hatch remains as the sign that
  // nothing was entered.
  s.showAutoValues = false;
  CellLook look = PaintRouteCell(r, "N32", plain_, s);
  EXPECT_TRUE(look.hatched);
  EXPECT_EQ(look.text, "");
  s.showAutoValues = true;
  look = PaintRouteCell(r, "N32", plain_, s);
  EXPECT_TRUE(look.hatched);
  EXPECT_EQ(look.text, "STUDNIA");
  EXPECT_EQ(look.textBox, C::Silver);
  EXPECT_EQ(look.font, C::Black);
  EXPECT_EQ(look.placement, TextPlacement::Left2);

  // Focused: the hatch takes the focus colour while values are shown, the
  // background while they are hidden; the text box always.
  CellDrawState focused{true, true, true};
  look = PaintRouteCell(r, "N32", focused, s);
  EXPECT_EQ(look.background, C::White);
  EXPECT_EQ(look.hatch, C::Navy);
  EXPECT_EQ(look.textBox, C::Navy);
  EXPECT_EQ(look.font, C::White);
  s.showAutoValues = false;
  look = PaintRouteCell(r, "N32", {true, false, true}, s);
  EXPECT_EQ(look.background, C::Gray);
  EXPECT_EQ(look.hatch, C::Silver);
  EXPECT_EQ(look.textBox, C::Gray);
  // An entered type is the grid's own drawing.
  r.set(rf::Typ, txt("KOMORA"));
  EXPECT_FALSE(PaintRouteCell(r, "N32", plain_, s).ownDrawing);
}

// A terrain point has its own colours: lime for terrain, label offset, name and distance, yellow
// for level step and coordinates. The hatch of its automatic values is black, not the colour of
// their source.
TEST_F(RouteCells, TerrainPointColours) {
  struct Case {
    const char* name;
    bool placed;  // the record has a chainage
    // Counts only for a record without chainage. The placed rows carry 1, the node kind, and are
    // still lime. In a new record 1 makes terrain, level step and name white, while Y stays
    // yellow; 2 gives the colours of a placed terrain point.
    int newPointKind;
    std::string field;
    C background;
    bool hatched;
  };
  const Case cases[] = {
      {"existing terrain, automatic", true, 1, "N52", C::Lime, true},
      {"design terrain, automatic", true, 1, "N53", C::Lime, true},
      {"label offset, automatic", true, 1, "N49", C::Lime, true},
      {"level step, automatic", true, 1, "N41", C::Yellow, true},
      {"new point as node: terrain white", false, 1, "N52", C::White, true},
      {"new point as node: level step white", false, 1, "N41", C::White, true},
      {"new terrain point kind: terrain lime", false, 2, "N52", C::Lime, true},
      {"new terrain point kind: level step yellow", false, 2, "N41", C::Yellow, true},
      {"name", true, 1, "N11", C::Lime, false},
      {"new point's name", false, 1, "N11", C::White, false},
      {"new terrain point's name", false, 2, "N11", C::Lime, false},
      {"distance", true, 1, "N12", C::Lime, false},
      {"X", true, 1, "N15", C::Yellow, false},
      {"Y", false, 1, "N16", C::Yellow, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ValueRouteRecord r = terrainPoint();
    // An unset chainage stands for a record just being added; the ID "punkt" stays, so the colour
    // then hangs on newPointKind.
    if (!c.placed) r.set(rf::Mb, Value());
    // Name, distance and coordinates are entered and so come without hatch. Terrain, offset and
    // level step are left unset to get the automatic look.
    r.set(rf::Pkt, txt("t1")).set(rf::Odl, num(5)).set(rf::X, num(1)).set(rf::Y, num(2));
    RouteCellSettings s = settings_;
    s.newPointKind = c.newPointKind;
    const CellLook look = PaintRouteCell(r, c.field, plain_, s);
    EXPECT_TRUE(look.ownDrawing);
    EXPECT_EQ(look.background, c.background);
    EXPECT_EQ(look.hatched, c.hatched);
    if (c.hatched) {
      EXPECT_EQ(look.hatch, C::Black);
      EXPECT_EQ(look.textBox, C::Silver);
    } else {
      EXPECT_EQ(look.font, C::Black);
      // Numbers and the name alike sit at Right2 here, unlike a first point, where the name is
      // centred and numbers use Right5. The description in N38, checked after the loop, goes to
      // the left.
      EXPECT_EQ(look.placement, TextPlacement::Right2);
    }
  }
  ValueRouteRecord r = terrainPoint();
  r.set(rf::Ozn2, txt("opis"));
  EXPECT_EQ(PaintRouteCell(r, "N38", plain_, settings_).placement, TextPlacement::Left2);
  // Focused: navy (gray in another window) with white text, also the box
  // of an automatic value; the hatch stays black.
  CellLook look = PaintRouteCell(r, "N11", {true, true, true}, settings_);
  EXPECT_EQ(look.background, C::Navy);
  EXPECT_EQ(look.font, C::White);
  look = PaintRouteCell(r, "N52", {true, false, true}, settings_);
  // For an automatic value the focus changes the box and the text but not the background, while
  // the entered name above turns navy as a whole.
  EXPECT_EQ(look.background, C::Lime);
  EXPECT_EQ(look.hatch, C::Black);
  EXPECT_EQ(look.textBox, C::Gray);
  EXPECT_EQ(look.font, C::White);
}

// On a node the painter steps in for automatic values and special looks. Entered cells stay with
// the grid, and so do N15 and N74, which are empty here but have no automatic value to show.
TEST_F(RouteCells, NodeEnteredValuesKeepTheGridsDrawing) {
  ValueRouteRecord r = node();
  r.set(rf::Odl, num(12)).set(rf::ORTi, num(100)).set(rf::RC1, txt("101.5"));
  for (const char* f : {"N8", "N11", "N12", "N52", "N27", "N15", "N74"})
    EXPECT_FALSE(PaintRouteCell(r, f, plain_, settings_).ownDrawing) << f;
}

// The side grids have a painter of their own. Its background is silver throughout, and the current
// row is marked by the font: the chainage turns navy and bold, the labels turn black without bold.
TEST_F(RouteCells, SideGridCells) {
  struct Case {
    const char* name;
    bool terrain;
    std::string field;
    bool selected;
    // A nonzero value switches the __LB6 label from the bottom level "Rz.d. =" to the axis level
    // "Rz.o. =".
    double projectKt;
    std::string text;
    TextPlacement placement;
    C font;
    bool bold;
  };
  // The cover depth is not stored but derived: RTp 101.25 less RN4 99 gives 2.25. The node depth
  // comes straight from RC4Auto, 2.456 rounded to 2.46. N9 shows the record's ID.
  const Case cases[] = {
      {"chainage", false, "N8", false, 0, "40.00", TextPlacement::Right1, C::Gray, false},
      {"chainage, current row", false, "N8", true, 0, "40.00", TextPlacement::Right1, C::Navy, true},
      {"status", false, "N9", false, 0, "PZ", TextPlacement::Left2, C::Gray, false},
      {"name", false, "N11", false, 0, "S2", TextPlacement::CentredPlusOne, C::Gray, false},
      {"node type from the project", false, "N32", false, 0, "STUDNIA", TextPlacement::Left2, C::Gray, false},
      {"terrain point type", true, "N32", false, 0, "terenu", TextPlacement::Left2, C::Gray, false},
      {"terrain label", false, "__LB1", true, 0, "RTp =", TextPlacement::Right1, C::Black, false},
      {"depth label", false, "__LB2", true, 0, " Gł.=", TextPlacement::Left2, C::Black, false},
      {"bottom level label", false, "__LB6", false, 0, "Rz.d. =", TextPlacement::Left2, C::Gray, false},
      {"axis level label", false, "__LB6", false, 1, "Rz.o. =", TextPlacement::Left2, C::Gray, false},
      {"terrain level", false, "N18", false, 0, "101.25", TextPlacement::Right1, C::Gray, false},
      {"invert level", false, "N22", false, 0, "99.00", TextPlacement::Right1, C::Gray, false},
      {"cover depth", false, "__Zgo", false, 0, "2.25", TextPlacement::Left2, C::Gray, false},
      {"node depth", false, "N81", false, 0, "2.46", TextPlacement::Left2, C::Gray, false},
      {"ring height", false, "SK27", false, 0, "0.50", TextPlacement::Left2, C::Gray, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ValueRouteRecord r = c.terrain ? terrainPoint() : node();
    r.set(rf::RTp, num(101.25)).set(rf::RN4, num(99)).set(rf::RC4Auto, num(2.456)).set("SK27", num(0.5));
    RouteCellSettings s = settings_;
    // Set for all rows, so the terrain point's "terenu" also proves that the project's type is not
    // applied to it.
    s.projectTyp = "STUDNIA";
    s.projectKt = c.projectKt;
    CellDrawState st;
    st.selectedRow = c.selected;
    const CellLook look = PaintRouteSideCell(r, c.field, st, s);
    EXPECT_EQ(look.background, C::Silver);
    EXPECT_EQ(look.text, c.text);
    EXPECT_EQ(look.placement, c.placement);
    EXPECT_EQ(look.font, c.font);
    EXPECT_EQ(look.bold, c.bold);
  }
  ValueRouteRecord typed = node();
  typed.set(rf::Typ, txt("KOMORA"));
  EXPECT_EQ(PaintRouteSideCell(typed, "N32", {}, settings_).text, "KOMORA");
  // A record with no fields at all must give an empty type and not be taken for a terrain point,
  // whose text would be "terenu".
  ValueRouteRecord fresh;
  EXPECT_EQ(PaintRouteSideCell(fresh, "N32", {}, settings_).text, "");
}

// The two edits above the grid follow the same source bits as the cells N37 and N34, but in their
// own colours: yellow with black text when no bit applies, otherwise olive or teal with yellow
// text.
TEST_F(RouteCells, TopEditsOfTheCurrentNode) {
  struct Case {
    std::int64_t onr, wersja;
    C descriptionBg, descriptionText, widthBg, widthText;
  };
  // Bit 0x10 needs variant 1 here as well, and teal again goes before olive for 0x18. The two
  // edits are independent: 0x4 touches the width alone, 0x8 the description alone.
  const Case cases[] = {
      {0, 0, C::Yellow, C::Black, C::Yellow, C::Black},
      {0x8, 0, C::Olive, C::Yellow, C::Yellow, C::Black},
      {0x10, 1, C::Teal, C::Yellow, C::Yellow, C::Black},
      {0x10, 0, C::Yellow, C::Black, C::Yellow, C::Black},
      {0x18, 1, C::Teal, C::Yellow, C::Yellow, C::Black},
      {0x4, 0, C::Yellow, C::Black, C::Olive, C::Yellow},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.onr);
    ValueRouteRecord r = node();
    r.set(rf::ONr, whole(c.onr));
    const RouteAutoMarks m = MarkRouteAutoValues(r, c.wersja);
    EXPECT_EQ(m.descriptionBackground, c.descriptionBg);
    EXPECT_EQ(m.descriptionText, c.descriptionText);
    EXPECT_EQ(m.widthBackground, c.widthBg);
    EXPECT_EQ(m.widthText, c.widthText);
    // The system text is the node's Stat, so it is the same for all masks.
    EXPECT_EQ(m.system, "Typowy");
  }
}

}  // namespace
}  // namespace forms
