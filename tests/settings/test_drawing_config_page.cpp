// The layers, text styles and hatching of "Konfiguracja rysunku": what each
// tab binds and captions, the route colour as typed, the copy keys over the
// rows of a grid and the copies from and to the defaults of a network kind.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "database/number_text.h"
#include "database/tables_layout.h"
#include "platform/db/dataset.h"
#include "platform/db/memory_table_file.h"
#include "platform/db/session.h"
#include "settings/drawing_config_page.h"
#include "support/value_shorthands.h"

namespace {

using namespace settings;

using support::integer;

// --- the tabs ------------------------------------------------------------------

TEST(DrawingConfigTabs, EachTabBindsItsFieldsTitlesAndCaptions) {
  // The rows checked are the first and last of each grid: 1 and 14 on the left, 15 and 28 on the
  // right. The captions are counted from 0, so row 14 is captions[13].
  struct Case {
    DrawingConfigTab tab;
    TextStyleChoice style;
    std::array<std::string, 4> fields, titles;
    std::string row1, row14, row15, row28;
    int sheet;
  };
  const Case cases[] = {
      {DrawingConfigTab::Layers, TextStyleChoice::Profile, {"N9", "N32", "N10", "N18"},
       {"Nazwa", "Rodzaj linii", "kolor", "grubość"}, "Teren proj.", "Linie osiowe", "Linie tabeli",
       "Linie odnoszące", 24},
      {DrawingConfigTab::Texts, TextStyleChoice::Profile, {"N11", "N33", "N19", "N20"},
       {"Nazwa", "Plik SHX", "Wys.", "Wsp. szer."}, "Nagłówek", "Symbole", "Węzły", "Wektory *", 25},
      {DrawingConfigTab::Texts, TextStyleChoice::Plan, {"N35", "N36", "N23", "N24"},
       {"Nazwa", "Plik SHX", "Wys.", "Wsp. szer."}, "Węzły", "min. gr. strz. * 2", "1/3 R odn. PZ", "Wektory *", 25},
      {DrawingConfigTab::Hatching, TextStyleChoice::Profile, {"N31", "N34", "N21", "N22"},
       {"Nazwa", "Wzór", "Kąt", "Skala"}, "Drogi", "Kinety", "Beton", "---", 26},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(DrawingConfigTabWord(c.tab));
    // Both text cases share their titles and sheet 25, but the style choice switches the four
    // bound fields and the captions.
    const DrawingConfigPage p = DrawingConfigPageOf(c.tab, c.style);
    for (int i = 0; i < 4; ++i) {
      EXPECT_EQ(p.fields[i], c.fields[i]);
      EXPECT_EQ(p.titles[i], c.titles[i]);
    }
    EXPECT_EQ(p.captions[0], c.row1);
    EXPECT_EQ(p.captions[13], c.row14);
    EXPECT_EQ(p.captions[14], c.row15);
    EXPECT_EQ(p.captions[27], c.row28);
    EXPECT_EQ(p.sheetNumber, c.sheet);
    // What is shown depends on the tab alone, so both text styles expect the same three flags.
    EXPECT_EQ(p.styleChoiceShown, c.tab == DrawingConfigTab::Texts);
    EXPECT_EQ(p.notesShown, c.tab == DrawingConfigTab::Texts);
    EXPECT_EQ(p.routeColourShown, c.tab == DrawingConfigTab::Layers);
  }
}

// Gives the grey rows as the numbers a user would count, from 1: grey[9] is reported as row 10.
std::vector<int> greyRowsOf(const DrawingConfigPage& p) {
  std::vector<int> rows;
  for (int i = 0; i < 28; ++i)
    if (p.grey[i]) rows.push_back(i + 1);
  return rows;
}

TEST(DrawingConfigTabs, GreyCaptionsAndTheRightGridsEditableColumns) {
  EXPECT_EQ(greyRowsOf(DrawingConfigPageOf(DrawingConfigTab::Layers, TextStyleChoice::Profile)), std::vector<int>{});
  EXPECT_EQ(greyRowsOf(DrawingConfigPageOf(DrawingConfigTab::Texts, TextStyleChoice::Profile)), std::vector<int>{});
  // Switching the styles to "Plan" greys rows 10, 13, 17, 18, 20 to 24 and
  // 26 to 28.
  EXPECT_EQ(greyRowsOf(DrawingConfigPageOf(DrawingConfigTab::Texts, TextStyleChoice::Plan)),
            (std::vector<int>{10, 13, 17, 18, 20, 21, 22, 23, 24, 26, 27, 28}));
  EXPECT_EQ(greyRowsOf(DrawingConfigPageOf(DrawingConfigTab::Hatching, TextStyleChoice::Profile)),
            (std::vector<int>{4, 5, 6, 8, 13, 15, 16, 17, 18, 19, 20, 21, 24, 25, 26, 27, 28}));

  using E = std::array<bool, 4>;
  // One flag for each of the four columns.
  EXPECT_EQ(DrawingConfigPageOf(DrawingConfigTab::Layers, TextStyleChoice::Profile).rightEditable,
            (E{true, false, true, false}));
  EXPECT_EQ(DrawingConfigPageOf(DrawingConfigTab::Texts, TextStyleChoice::Plan).rightEditable,
            (E{true, true, true, true}));
  // On "KRESKOWANIE" no cell of the right grid can be edited.
  EXPECT_EQ(DrawingConfigPageOf(DrawingConfigTab::Hatching, TextStyleChoice::Profile).rightEditable,
            (E{false, false, false, false}));
}

// --- route colour ----------------------------------------------------------------

TEST(RouteColour, TypedNumbersAreStoredAndShownAsTheDialogKeepsThem) {
  // With the comma in force "7,6" is read as 7.6 and stored rounded, as 8.
  database::ScopedDecimalSeparator comma(',');
  // textChanged does not simply say that shown differs from typed. "-7" becomes "7" and "7,6"
  // becomes "8" with the flag false; it is true here where nothing but 0 is stored and where 256
  // is cut to 255.
  struct Case {
    const char* typed;
    std::int32_t stored;
    const char* shown;
    bool textChanged;
  };
  const Case cases[] = {
      {"7", 7, "7", false},     {"-7", 7, "7", false},   {"0", 0, "", true},   {"", 0, "", true},
      {"abc", 0, "", true},     {"255", 255, "255", false}, {"256", 255, "255", true}, {"7,6", 8, "8", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    const RouteColourEntry e = EnterRouteColour(c.typed);
    EXPECT_EQ(e.stored, c.stored);
    EXPECT_EQ(e.shown, c.shown);
    EXPECT_EQ(e.textChanged, c.textChanged);
  }
  // Reopening with a stored 0 (or a number no colour has) shows "0".
  EXPECT_EQ(RouteColourText(0), "0");
  EXPECT_EQ(RouteColourText(300), "0");
  EXPECT_EQ(RouteColourText(-1), "0");
  EXPECT_EQ(RouteColourText(12), "12");
}

// --- the rows of a project ----------------------------------------------------------

class ConfigRows : public ::testing::Test {
 protected:
  // rows_ and left_ are two datasets over the same table, so what a test changes through left_ can
  // be read back through rows_. The initialisers only name the tables; they are created in the
  // body before any dataset is opened.
  ConfigRows()
      : files_(std::make_shared<db::MemoryTableFiles>()),
        session_(files_),
        rows_(session_, "w", "Baza11.db"),
        left_(session_, "w", "Baza11.db"),
        projects_(session_, "w", "Baza1.db"),
        defaults_(session_, "konfig", "CONFIG1.DB") {
    session_.createTable("w", "Baza11.db", database::tableSchema(database::Layout::DrawingConfig));
    session_.createTable("w", "Baza1.db", database::tableSchema(database::Layout::Projects));
    session_.createTable("konfig", "CONFIG1.DB", database::tableSchema(database::Layout::DrawingDefaults));
    rows_.open();
    projects_.open();
    defaults_.open();
    projects_.append();
    projects_.field("N0").setAsInteger(3);
    projects_.field("N10").setAsInteger(5);
    projects_.post();
    // Project 3: layer "L<row>", colour row, line type "P<row>", style "S<row>",
    // plan style "Q<row>", hatching "H<row>". Kind 2's defaults: the same with
    // "D" names and colours 100 + row, route colour 42. Kind 1: other values.
    for (int row = 0; row <= 28; ++row) {
      // Each owner gets rows 0 to 28, where row 0 is the header and 1 to 28 are the rows of the
      // two grids.
      addRow(rows_, 3, row, "L", row);
      addRow(defaults_, 1, row, "X", 200 + row);
      addRow(defaults_, 2, row, "D", 100 + row);
    }
    // A constructor cannot use the ASSERT macros, which return from the function, so this is an
    // EXPECT.
    EXPECT_TRUE(defaults_.findKey({integer(2), integer(0)}));
    defaults_.edit();
    // In the defaults the route colour sits in N10 of the header row; a project keeps its own in
    // N10 of the projects table, here 5.
    defaults_.field("N10").setAsInteger(42);
    defaults_.post();
    // The filter picks the network kind the copies work with. Kind 1 stays in the table behind it,
    // so a test can check that its rows are not touched.
    defaults_.setFilter("N0 = 2");
    defaults_.setFiltered(true);
    // The left grid's table: the project's rows 1..14.
    left_.setFilter("N2 = -1");
    left_.setFiltered(true);
    left_.open();
  }

  // Adds one row whose texts name their owner, field and row. Row 7 with prefix "D" gets N9 "D7",
  // N32 "DP7" and N11 "DS7". N19, N23 and N21 depend on the row alone (0.7, 0.07 and 7), so the
  // prefix and the colour tell one owner's row from another's.
  static void addRow(db::Dataset& t, int owner, int row, const std::string& prefix, int colour) {
    const std::string r = std::to_string(row);
    t.append();
    t.field("N0").setAsInteger(owner);
    t.field("N1").setAsInteger(row);
    // N2 says where a row belongs: 0 the header, -1 the left grid (1 to 14), -2 the right grid (15
    // to 28). The filter of left_ relies on it.
    t.field("N2").setAsInteger(row == 0 ? 0 : row <= 14 ? -1 : -2);
    t.field("N9").setAsString(prefix + r);
    t.field("N10").setAsInteger(colour);
    t.field("N32").setAsString(prefix + "P" + r);
    t.field("N11").setAsString(prefix + "S" + r);
    t.field("N35").setAsString(prefix + "Q" + r);
    t.field("N31").setAsString(prefix + "H" + r);
    t.field("N19").setAsFloat(row / 10.0);
    t.field("N23").setAsFloat(row / 100.0);
    t.field("N21").setAsFloat(row);
    t.post();
  }

  // Reads one field as text: owners 1 and 2 are kinds in the defaults, and a higher number is a
  // project. It moves the current row of defaults_ or rows_ but never that of left_, so a test can
  // read values and still check where the grid stands.
  std::string text(int owner, int row, const char* field) {
    db::Dataset& t = owner <= 2 ? defaults_ : rows_;
    const bool filtered = t.filtered();
    // The filter would hide kind 1, so it is lifted for the search and put back as it was
    // afterwards.
    t.setFiltered(false);
    EXPECT_TRUE(t.findKey({integer(owner), integer(row)}));
    const std::string value = t.field(field).asString();
    t.setFiltered(filtered);
    return value;
  }
  // The values of project 3 from row first to row last, both included.
  std::vector<std::string> column(int first, int last, const char* field) {
    std::vector<std::string> out;
    for (int r = first; r <= last; ++r) out.push_back(text(3, r, field));
    return out;
  }

  std::shared_ptr<db::MemoryTableFiles> files_;
  db::Session session_;
  db::Dataset rows_, left_, projects_, defaults_;
};

TEST_F(ConfigRows, CtrlPageDownCopiesTheColourOfRow3ToTheEndOfTheLeftGridOnlyWhenConfirmed) {
  ASSERT_TRUE(left_.findKey({integer(3), integer(3)}));
  int asked = 0;
  // The lambda counts the question and then answers no, so nothing is copied and row 4 keeps its
  // colour 4.
  EXPECT_EQ(CopyDrawingConfigValue(left_, "N10", CopyKey::PageDown, [&] { return ++asked, false; }), 0);
  EXPECT_EQ(asked, 1);
  EXPECT_EQ(text(3, 4, "N10"), "4");

  ASSERT_TRUE(left_.findKey({integer(3), integer(3)}));
  // From row 3 the copy fills rows 4 to 14, which makes 11. Row 15 belongs to the right grid and
  // keeps its 15.
  EXPECT_EQ(CopyDrawingConfigValue(left_, "N10", CopyKey::PageDown, [] { return true; }), 11);
  EXPECT_EQ(column(3, 15, "N10"), (std::vector<std::string>{"3", "3", "3", "3", "3", "3", "3", "3", "3", "3", "3",
                                                             "3", "15"}));
  EXPECT_EQ(left_.field("N1").asInteger(), 3) << "the grid stays on the row copied from";
}

TEST_F(ConfigRows, CopyKeysOneRowUpOrDownAndNeverANameOrPastTheGrid) {
  ASSERT_TRUE(left_.findKey({integer(3), integer(5)}));
  // Copying a single row asks nothing, so no question is passed. The next call goes up from row 5
  // again, which holds only if this one leaves the grid on the row it copied from.
  EXPECT_EQ(CopyDrawingConfigValue(left_, "N32", CopyKey::Down, nullptr), 1);
  EXPECT_EQ(CopyDrawingConfigValue(left_, "N32", CopyKey::Up, nullptr), 1);
  EXPECT_EQ(column(4, 6, "N32"), (std::vector<std::string>{"LP5", "LP5", "LP5"}));
  // Ctrl+Down on a name column changes no name.
  EXPECT_EQ(CopyDrawingConfigValue(left_, "N9", CopyKey::Down, nullptr), 0);
  EXPECT_EQ(text(3, 6, "N9"), "L6");
  // Ctrl+PgUp from the first row of the grid: nothing above it.
  ASSERT_TRUE(left_.findKey({integer(3), integer(1)}));
  // The header lies outside the filter of left_, so row 1 is the first the copy can see: nothing
  // is copied and row 0 keeps its colour.
  EXPECT_EQ(CopyDrawingConfigValue(left_, "N10", CopyKey::PageUp, [] { return true; }), 0);
  EXPECT_EQ(text(3, 0, "N10"), "0");
  // Ctrl+PgUp from row 4 reaches rows 3..1, not the header.
  ASSERT_TRUE(left_.findKey({integer(3), integer(4)}));
  // Row 4 holds 4 / 10 = 0.4, which goes to rows 3, 2 and 1; the header keeps 0.
  EXPECT_EQ(CopyDrawingConfigValue(left_, "N19", CopyKey::PageUp, [] { return true; }), 3);
  EXPECT_EQ(column(0, 4, "N19"), (std::vector<std::string>{"0", "0.4", "0.4", "0.4", "0.4"}));
}

TEST_F(ConfigRows, SetCellPostsOnlyTheDrawingProperties) {
  ASSERT_TRUE(left_.findKey({integer(3), integer(2)}));
  // The field is given by its number, so 18 is N18. The row is posted at once and not left in
  // editing.
  EXPECT_TRUE(SetDrawingConfigCell(left_, 18, "0.35"));
  EXPECT_FALSE(left_.isEditing());
  EXPECT_DOUBLE_EQ(left_.field("N18").asFloat(), 0.35);
  // 9 is the layer's name, which this function refuses; the stored name stays.
  EXPECT_FALSE(SetDrawingConfigCell(left_, 9, "X"));
  EXPECT_EQ(text(3, 2, "N9"), "L2");
}

TEST_F(ConfigRows, RestoringTextsCopiesProfileAndPlanStylesAndNothingElse) {
  ASSERT_TRUE(projects_.findKey({integer(3)}));
  // The result counts the rows copied, 1 to 28, without the header. The defaults are filtered to
  // kind 2, so the styles arrive with its "D" prefix.
  EXPECT_EQ(CopyDrawingConfigDefaults(defaults_, rows_, projects_, DrawingConfigTab::Texts,
                                      ConfigDefaultsDirection::IntoProject),
            28);
  EXPECT_EQ(text(3, 7, "N11"), "DS7");
  EXPECT_EQ(text(3, 7, "N35"), "DQ7");
  EXPECT_EQ(text(3, 28, "N23"), "0.28");
  EXPECT_EQ(text(3, 7, "N9"), "L7") << "layers are another tab's";
  EXPECT_EQ(text(3, 7, "N31"), "LH7");
  EXPECT_EQ(text(3, 0, "N11"), "LS0") << "the header row is not a style";
  EXPECT_EQ(projects_.field("N10").asInteger(), 5) << "the route colour is the layers'";
}

TEST_F(ConfigRows, LayersCarryTheRouteColourBothWays) {
  // The copy works on the current project, whose N10 is the route colour to be replaced.
  ASSERT_TRUE(projects_.findKey({integer(3)}));
  CopyDrawingConfigDefaults(defaults_, rows_, projects_, DrawingConfigTab::Layers,
                            ConfigDefaultsDirection::IntoProject);
  // 42 comes from the header row of kind 2, although that row is not copied as a layer.
  EXPECT_EQ(projects_.field("N10").asInteger(), 42);
  EXPECT_EQ(column(1, 3, "N10"), (std::vector<std::string>{"101", "102", "103"}));
  EXPECT_EQ(text(3, 20, "N32"), "DP20");
  EXPECT_EQ(text(3, 20, "N11"), "LS20");

  // Saved back after a change: the defaults of kind 2 take them, kind 1
  // keeps its own.
  ASSERT_TRUE(rows_.findKey({integer(3), integer(9)}));
  // One layer and the route colour are changed, so that the copy back has something to show in
  // both places where it writes.
  rows_.edit();
  rows_.field("N9").setAsString("RURY");
  rows_.post();
  projects_.edit();
  projects_.field("N10").setAsInteger(7);
  projects_.post();
  EXPECT_EQ(CopyDrawingConfigDefaults(defaults_, rows_, projects_, DrawingConfigTab::Layers,
                                      ConfigDefaultsDirection::IntoDefaults),
            28);
  EXPECT_EQ(text(2, 9, "N9"), "RURY");
  // On the way back the project's route colour goes into the header row of the defaults, where 42
  // stood.
  EXPECT_EQ(text(2, 0, "N10"), "7");
  EXPECT_EQ(text(1, 9, "N9"), "X9");
  // Still 200 + 0, as kind 1 was filled.
  EXPECT_EQ(text(1, 0, "N10"), "200");
}

TEST_F(ConfigRows, HatchingCopiesItsFourFieldsAndAShortSetEndsTheCopy) {
  // Kind 2 loses its last five rows.
  defaults_.setFiltered(false);
  // Deleting moves the current row, so each row is looked up by its key before it is deleted. Rows
  // 1 to 23 and the header remain.
  for (int row = 24; row <= 28; ++row) {
    ASSERT_TRUE(defaults_.findKey({integer(2), integer(row)}));
    defaults_.deleteRecord();
  }
  // The filter goes back on before the copy, which would otherwise meet the rows of kind 1 as
  // well.
  defaults_.setFiltered(true);
  // The copy stops where the defaults end, and the result is the 23 rows really copied, not 28.
  EXPECT_EQ(CopyDrawingConfigDefaults(defaults_, rows_, projects_, DrawingConfigTab::Hatching,
                                      ConfigDefaultsDirection::IntoProject),
            23);
  EXPECT_EQ(text(3, 23, "N31"), "DH23");
  EXPECT_EQ(text(3, 23, "N21"), "23");
  // A project row without a default keeps its own hatching; it is not emptied.
  EXPECT_EQ(text(3, 24, "N31"), "LH24");
}

}  // namespace
