// The network structure form's painters and Ctrl+Enter values on plain
// profile rows: the structure labels of the side grids, the automatic outlet
// descriptions and the automatic profile parameters.

#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "database/number_text.h"
#include "forms/network_cells.h"

namespace forms {
namespace {

namespace pf = profile_field;
using C = CellColor;
using db::Value;

Value txt(const char* s) { return Value::text(s); }
Value num(double v) { return Value::number(v); }

// Each row feeds one set of labels to StructureLabelText and compares the whole string. The
// NetworkWord argument swaps the nouns only: the same collector reads "kolektor 3" with the word
// for 1 and "magistrala 3" with the word for 2.
TEST(NetworkLabels, TextsOfTheStructureColumns) {
  const NetworkWord sewer = NetworkWordOf(1);
  const NetworkWord water = NetworkWordOf(2);
  struct Case {
    const char* name;
    StructureLabels labels;
    NetworkWord word;
    int field;
    std::string text;
  };
  // label: collector.branch.profile; structural: collector.PZ.ODC.
  const StructureLabels collector3{3, 0, "3", "3", "", "", ""};
  // The number of parts in the fourth member tells what the profile joins, and the wording follows
  // from it. "2" has one part, so the location reads "kol. nr 2"; "2.1" has two and gives "odgał.
  // nr 2.1"; "2.1.1" has three and gives "przył. nr 2.1.1". The status in turn names the joining
  // profile one step lower: joining a collector makes it "odgał.", joining a branch makes it
  // "przył.".
  const StructureLabels branch21{2, 1, "2.1", "2", "", "", ""};
  const StructureLabels branchOfBranch{2, 2, "2.2", "2.1", "S4", "", ""};
  const StructureLabels connection{2, 1, "2.1.3", "2.1.1", "P7", "", ""};
  // The zero collector number suppresses the status and the location, while the last two members
  // are still shown exactly as given, under ID and Pkt.
  const StructureLabels none{0, 0, "0", "0", "", "PZ", "S9"};
  // The receiving texts end with a space and then the fifth member, so an empty one leaves the
  // trailing space in "profil 2 ". The comparison is exact, so trimming that space would fail the
  // row.
  const Case cases[] = {
      {"collector status", collector3, sewer, pf::Kolektor, "kolektor 3"},
      {"collector of a water network", collector3, water, pf::Kolektor, "magistrala 3"},
      {"collector location", collector3, sewer, pf::PZ, "sieć nr 3"},
      {"branch joining a collector: status", branch21, sewer, pf::Kolektor, "odgał. 2.1"},
      {"branch joining a collector: location", branch21, sewer, pf::PZ, "włączenie do kol. nr 2"},
      {"branch of a water network: location", branch21, water, pf::PZ, "włączenie do mag. nr 2"},
      {"branch joining a branch: status", branchOfBranch, sewer, pf::Kolektor, "przył. 2.2"},
      {"branch joining a branch: location", branchOfBranch, sewer, pf::PZ, "włączenie do odgał. nr 2.1"},
      {"joining a connection: location", connection, sewer, pf::PZ, "włączenie do przył. nr 2.1.1"},
      {"number", connection, sewer, pf::Profil, "2.1.3"},
      {"receiving collector", branch21, sewer, pf::Ozn2, "profil 2 "},
      {"receiving branch", branchOfBranch, sewer, pf::Ozn2, "odgał. 2.1 S4"},
      {"receiving connection", connection, sewer, pf::Ozn2, "przył. 2.1.1 P7"},
      {"a collector joins nothing", collector3, sewer, pf::Ozn2, ""},
      {"no collector: no status", none, sewer, pf::Kolektor, ""},
      {"no collector: no location", none, sewer, pf::PZ, ""},
      {"identifier as typed", none, sewer, pf::ID, "PZ"},
      {"outlet as typed", none, sewer, pf::Pkt, "S9"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(StructureLabelText(c.field, c.labels, c.word), c.text);
  }
  // A column that is no label yields an empty optional, which differs from the engaged empty
  // string that the rows above expect for a label with nothing to say. PaintNetworkLabelCell is
  // checked on both cases in the next test.
  EXPECT_FALSE(StructureLabelText(pf::Stat, collector3, sewer).has_value());
}

TEST(NetworkLabels, LookOnTheCurrentRowAndElsewhere) {
  const StructureLabels branch21{2, 1, "2.1", "2", "S3", "", ""};
  const NetworkWord w = NetworkWordOf(1);
  // The third flag is the one that changes between this look and the next, and it marks the
  // current row. Here it gives the navy bold font; without it the text is gray and not bold. The
  // placement differs because of the column: Kolektor is centred, Ozn2 starts at the left.
  const CellLook current = PaintNetworkLabelCell(pf::Kolektor, branch21, w, {false, true, true});
  EXPECT_TRUE(current.ownDrawing);
  EXPECT_EQ(current.background, C::Silver);
  EXPECT_EQ(current.font, C::Navy);
  EXPECT_TRUE(current.bold);
  EXPECT_EQ(current.placement, TextPlacement::Centred);
  const CellLook other = PaintNetworkLabelCell(pf::Ozn2, branch21, w, {false, true, false});
  EXPECT_EQ(other.font, C::Gray);
  EXPECT_FALSE(other.bold);
  EXPECT_EQ(other.placement, TextPlacement::Left5);
  EXPECT_EQ(other.text, "profil 2 S3");
  // An empty label and a column that is no label keep the grid's drawing.
  EXPECT_FALSE(PaintNetworkLabelCell(pf::Kolektor, {0, 0, "0", "0", "", "", ""}, w, {}).ownDrawing);
  EXPECT_FALSE(PaintNetworkLabelCell(pf::Wersja, branch21, w, {}).ownDrawing);
}

// A branch profile with its computed outlet descriptions and levels.
ValueProfileRecord branchProfile() {
  ValueProfileRecord r;
  // The outlet name S3 matters beyond its text: the outlet test blanks Pkt on a copy of this
  // profile and the automatic description then disappears.
  r.set(pf::Kolektor, Value::integer(2)).set(pf::Profil, Value::integer(1)).set(pf::Pkt, txt("S3"));
  // The three descriptions differ from one another so that picking the wrong variant shows up. The
  // first has a comma after "Wylot S3" for the Ctrl+Enter test, which expects the text to be cut
  // there, and the third has none, so it must come through whole.
  r.set(pf::OpisAuto, txt("Wylot S3, rz. 98.20")).set(pf::Opis1Auto, txt("W-S3, 98.20"));
  // Both numbers have more decimals than any cell shows, which makes the rounding visible: 96.456
  // is painted as "96.46" but entered as "96", and 1.26 becomes "1.3".
  r.set(pf::Opis2Auto, txt("Wylot do kolektora 2")).set(pf::RTp, num(96.456)).set(pf::D2, num(1.26));
  return r;
}

class NetworkCells : public ::testing::Test {
 protected:
  // GoogleTest builds a new fixture for each test, so this member is in place before the test body
  // runs and is destroyed after it. Expected texts such as "96.46" and "4.50" are written with the
  // dot set here.
  database::ScopedDecimalSeparator dot_{'.'};
  NetworkCellSettings gravity() {
    NetworkCellSettings s;
    s.projectX = 500;
    s.projectRN4 = 1500.7;
    s.projectRC3 = "1.2";
    s.projectRC4 = "4,5";
    return s;
  }
};

TEST_F(NetworkCells, OutletDescriptionsOfTheVariantAndTheirLook) {
  const ValueProfileRecord p = branchProfile();
  struct Case {
    std::int64_t wersja;
    std::string text;
  };
  // The text is chosen by projectWersja: 0 takes OpisAuto, 1 takes Opis1Auto and 3 takes
  // Opis2Auto. The value 2 has no description of its own and falls back to the first one, which is
  // why it is tested last, out of order.
  for (const Case& c : {Case{0, "Wylot S3, rz. 98.20"}, Case{1, "W-S3, 98.20"}, Case{3, "Wylot do kolektora 2"},
                        Case{2, "Wylot S3, rz. 98.20"}}) {
    NetworkCellSettings s;
    s.projectWersja = c.wersja;
    SCOPED_TRACE(c.wersja);
    const CellLook look = PaintOutletCell(p, pf::Ozn1, {}, s);
    EXPECT_TRUE(look.hatched);
    EXPECT_EQ(look.text, c.text);
    EXPECT_EQ(look.placement, TextPlacement::Left5);
  }
  NetworkCellSettings s;
  // Opis2 shows a fixed word instead of a description, and only while the profile has an outlet
  // name. With Pkt blank the cell is still hatched, but its text is empty.
  EXPECT_EQ(PaintOutletCell(p, pf::Opis2, {}, s).text, "Automatyczny");
  ValueProfileRecord collector = p;
  collector.set(pf::Pkt, txt(""));
  const CellLook noOutlet = PaintOutletCell(collector, pf::Opis2, {}, s);
  EXPECT_TRUE(noOutlet.hatched);
  EXPECT_EQ(noOutlet.text, "");
  ValueProfileRecord typed = p;
  // A typed text ends the automatic look: the painter leaves the cell to the grid, with no hatch.
  typed.set(pf::Ozn1, txt("do rowu"));
  EXPECT_FALSE(PaintOutletCell(typed, pf::Ozn1, {}, s).ownDrawing);
  // Focused while the values are shown: navy hatch and box, white text;
  // while they are hidden: a gray background (another window active) and
  // no text.
  const CellLook focused = PaintOutletCell(p, pf::Ozn1, {true, true, true}, s);
  EXPECT_EQ(focused.hatch, C::Navy);
  EXPECT_EQ(focused.font, C::White);
  // The same settings object served the looks above, so the flag may be cleared only after the
  // focused look has been taken.
  s.showAutoValues = false;
  const CellLook hidden = PaintOutletCell(p, pf::Ozn1, {true, false, true}, s);
  EXPECT_EQ(hidden.background, C::Gray);
  EXPECT_EQ(hidden.text, "");
}

TEST_F(NetworkCells, AutomaticParameterTexts) {
  struct Case {
    const char* name;
    std::function<void(NetworkCellSettings&)> setup;
    int field;
    std::string text;
    TextPlacement placement;
  };
  const Case cases[] = {
      {"chainage", {}, pf::Mb, "z trasy", TextPlacement::Right5},
      {"spacing", {}, pf::Odl, "2.0", TextPlacement::Right5},
      {"reference level", {}, pf::RTi, "96.46", TextPlacement::Right5},
      {"scale", {}, pf::RN3, "500", TextPlacement::Right5},
      {"protection zone", {}, pf::RN4, "1501", TextPlacement::Right5},
      {"empty I min. of a gravity project", {}, pf::RC1, "1/D[mm]", TextPlacement::Right2},
      {"empty I max. of a gravity project", {}, pf::RC2, "1/D[cm]", TextPlacement::Right2},
      {"empty I min. of a pressure project", [](auto& s) { s.projectODC = 1; }, pf::RC1, "brak",
       TextPlacement::Right2},
      {"empty I max. of a pressure project", [](auto& s) { s.projectODC = 2; }, pf::RC2, "brak",
       TextPlacement::Right2},
      {"I min. of the project", [](auto& s) { s.projectRC1 = "0,4"; }, pf::RC1, "0,4", TextPlacement::Right2},
      {"I min. of the project reading 0", [](auto& s) { s.projectRC1 = "0"; }, pf::RC1, "1/D[mm]",
       TextPlacement::Right2},
      {"Z min.", {}, pf::RC3, "1.20", TextPlacement::Right5},
      {"Z max. typed with a comma", {}, pf::RC4, "4.50", TextPlacement::Right5},
      {"computation from the start", {}, pf::Typ, "Początek", TextPlacement::Centred},
      {"computation from the end", [](auto& s) { s.computeFromEnd = true; }, pf::Typ, "Koniec",
       TextPlacement::Centred},
      {"drawing", {}, pf::Rodz, "Początek", TextPlacement::Centred},
      {"plan at a low detail level", [](auto& s) { s.planDetailLevel = 1; }, pf::Dw, "DWG", TextPlacement::Right5},
      {"plan at a high detail level", [](auto& s) { s.planDetailLevel = 2; }, pf::Dw, "1.3",
       TextPlacement::Right5},
  };
  const ValueProfileRecord p = branchProfile();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each row starts from new settings, so a change made by one setup cannot reach the next row.
    NetworkCellSettings s = gravity();
    // Rows without a setup hold an empty std::function, and calling one throws
    // std::bad_function_call.
    if (c.setup) c.setup(s);
    const CellLook look = PaintProfileParamCell(p, c.field, {}, s);
    EXPECT_TRUE(look.hatched);
    EXPECT_EQ(look.text, c.text);
    EXPECT_EQ(look.placement, c.placement);
  }
}

TEST_F(NetworkCells, EnteredParametersKeepTheGridsDrawing) {
  ValueProfileRecord p = branchProfile();
  p.set(pf::RC1, txt("0,5")).set(pf::Mb, num(0));
  EXPECT_FALSE(PaintProfileParamCell(p, pf::RC1, {}, gravity()).ownDrawing);
  // A stored 0 is a value, not an empty field.
  EXPECT_FALSE(PaintProfileParamCell(p, pf::Mb, {}, gravity()).ownDrawing);
  // Hidden automatic values: hatched without text.
  NetworkCellSettings hidden = gravity();
  // Odl is not set in the profile, so its cell is still automatic here; hiding the values removes
  // the text but keeps the hatch that marks it.
  hidden.showAutoValues = false;
  const CellLook look = PaintProfileParamCell(p, pf::Odl, {}, hidden);
  EXPECT_TRUE(look.hatched);
  EXPECT_EQ(look.text, "");
}

TEST_F(NetworkCells, CtrlEnterValues) {
  struct Case {
    const char* name;
    std::function<void(NetworkCellSettings&)> setup;
    int field;
    // Two kinds of nothing are kept apart: std::nullopt means there is no value to enter, an empty
    // string means the project's own text is empty and is entered as such.
    std::optional<std::string> value;
  };
  const Case cases[] = {
      {"reference level: its whole metres", {}, pf::RTi, "96"},
      {"protection zone: the project's, whole", {}, pf::RN4, "1500"},
      {"scale", {}, pf::RN3, "1"},
      {"I min.: the project's text", [](auto& s) { s.projectRC1 = "0,4"; }, pf::RC1, "0,4"},
      {"I max.: the project's text, also empty", {}, pf::RC2, ""},
      {"Z min.", {}, pf::RC3, "1.2"},
      {"Z max.", {}, pf::RC4, "4,5"},
      {"computation from the end", [](auto& s) { s.computeFromEnd = true; }, pf::Typ, "Koniec"},
      {"computation from the start", {}, pf::Typ, "Początek"},
      {"drawing", {}, pf::Rodz, "Początek"},
      {"plan", {}, pf::Dw, "1.3"},
      {"outlet: the description up to its first comma", {}, pf::Ozn1, "Wylot S3"},
      {"outlet of the second variant", [](auto& s) { s.projectWersja = 3; }, pf::Ozn1, "Wylot do kolektora 2"},
      {"chainage: posted unchanged", {}, pf::Mb, std::nullopt},
      {"spacing: posted unchanged", {}, pf::Odl, std::nullopt},
  };
  const ValueProfileRecord p = branchProfile();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    NetworkCellSettings s = gravity();
    if (c.setup) c.setup(s);
    EXPECT_EQ(ProfileAutoDefault(p, c.field, s), c.value);
  }
}

}  // namespace
}  // namespace forms
