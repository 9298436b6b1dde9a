// The geology form's rules on records made by hand: the packed seven-slot
// texts as the 50-character fields keep them, the level cells' looks, the
// grid keys with the level toggle and the value copies, the record
// clipboard, the panels' Ctrl+arrow moves and click hint, Ctrl+Tab and the
// help pages.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "database/main_window_state.h"
#include "forms/geology_cells.h"
#include "forms/geology_help.h"
#include "forms/geology_keys.h"
#include "forms/geology_panels.h"
#include "platform/db/dataset.h"
#include "platform/db/memory_table_file.h"
#include "platform/db/session.h"

namespace forms {
namespace {

using db::Value;
namespace g = geofield;

// Borehole-like records: N0 key, N8 chainage, N17 terrain level and the
// texts N9..N40 with the sizes of the objects table (levels 10, designations
// 15, packed texts 50).
class GeologyTable : public ::testing::Test {
 protected:
  // Builds the schema field by field, so that a field's index equals the number in its name and
  // the geofield constants can index both records and fields. The branches are tested in order:
  // the number, level and designation fields must be caught before the range test that gives the
  // packed texts their 50 characters. The sizes matter to the tests, since the layer names test
  // relies on text being cut at 50.
  GeologyTable() : files(std::make_shared<db::MemoryTableFiles>()), session(files) {
    db::TableSchema schema;
    for (int n = 0; n <= 40; ++n) {
      const std::string name = "N" + std::to_string(n);
      if (n == 0) schema.fields.push_back({name, db::FieldType::Long, 4});
      else if (n == g::Mb || n == g::RTi || n == g::Odl) schema.fields.push_back({name, db::FieldType::Number, 8});
      else if (n == g::RC1 || n == g::RC2) schema.fields.push_back({name, db::FieldType::Alpha, 10});
      else if (n == g::Typ || n == g::Mat) schema.fields.push_back({name, db::FieldType::Alpha, 15});
      else if (n >= g::Ozn2) schema.fields.push_back({name, db::FieldType::Alpha, 50});
      else schema.fields.push_back({name, db::FieldType::Alpha, 20});
    }
    // N0 alone is the key, which is why goTo can find a record by a single integer.
    schema.keyFieldCount = 1;
    session.createTable("/work", "Baza4.db", schema);
    table = std::make_unique<db::Dataset>(session, "/work", "Baza4.db");
    table->open();
  }
  // A record keyed `key` with its terrain level and reference level.
  void add(int key, double terrain, const std::string& rc1) {
    // One value for each of N0 to N40. The chainage follows from the key, so key 2 stands at 20,
    // and an empty rc1 leaves the level unset, the state in which a level cell shows its automatic
    // value.
    std::vector<Value> v(41);
    v[0] = Value::integer(key);
    v[g::Kind] = Value::text("odwiert");
    v[g::Mb] = Value::number(key * 10.0);
    v[g::RTi] = Value::number(terrain);
    if (!rc1.empty()) v[g::RC1] = Value::text(rc1);
    table->appendRecord(v);
  }
  void goTo(int key) { ASSERT_TRUE(table->findKey({Value::integer(key)})); }
  // Walks the whole table and leaves the cursor past the last record, so a test has to call goTo
  // again before it works on a current record.
  std::vector<std::string> column(int field) {
    std::vector<std::string> out;
    for (table->first(); !table->eof(); table->next()) out.push_back(table->field(field).asString());
    return out;
  }

  // The order of these members matters: the session is built from the files and the dataset from
  // the session, and destruction in reverse order closes the dataset while both still exist.
  std::shared_ptr<db::MemoryTableFiles> files;
  db::Session session;
  std::unique_ptr<db::Dataset> table;
};

TEST(GeologyPacked, SevenSlotsEachClosedByABar) {
  struct Case {
    PackedSlots packed;
    std::string joined;
  };
  // The joined text has seven bars whatever the slots hold, so "2.5" is followed by one closing
  // bar and six for the empty slots. Each row is checked in both directions.
  const Case cases[] = {
      {{"2.5"}, "2.5|||||||"},
      {{}, "|||||||"},
      {{"a", "b", "c"}, "a|b|c|||||"},
      {{"", "", "", "", "", "", "7"}, "||||||7|"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(JoinPackedSlots(c.packed), c.joined);
    EXPECT_EQ(SplitPackedSlots(c.joined), c.packed) << c.joined;
  }
  // Read tolerantly: no closing bar, and texts past the seventh.
  EXPECT_EQ(SplitPackedSlots("a|b"), (PackedSlots{"a", "b"}));
  // The eighth and ninth texts are dropped; they neither shift the first seven nor get appended to
  // the last one.
  EXPECT_EQ(SplitPackedSlots("1|2|3|4|5|6|7|8|9|"), (PackedSlots{"1", "2", "3", "4", "5", "6", "7"}));
  EXPECT_EQ(SplitPackedSlots(""), PackedSlots{});
}

// Six names of 33 characters (Polish letters count once) and a seventh that
// brings the sum to 43, 44 or 46.
TEST_F(GeologyTable, LayerNamesStoredInTheFiftyCharacterField) {
  add(1, 100, "");
  goTo(1);
  struct Case {
    const char* seventh;
    bool hint;
    const char* stored;   // the field afterwards
    const char* readBack; // the seventh name as the panel reads it
  };
  const std::string six = "piasek drobny|glina|żwir|ił|torf|namuł|";
  // Six names with their bars take 33 + 6 = 39 characters, which leaves 11 for the seventh name
  // and its bar. Ten letters fit with the bar, eleven push the bar out, and of the thirteen in
  // "piasek pylast" the last two are cut as well. The hint is off at a sum of 44, where no letter
  // is lost, and on at 46.
  const Case cases[] = {
      {"piasek pyl", false, "piasek pyl|", "piasek pyl"},   // 43: 50 with the closing bar
      {"piasek pyła", false, "piasek pyła", "piasek pyła"}, // 44: the closing bar is lost
      {"piasek pylast", true, "piasek pyla", "piasek pyla"},  // 46: the name loses two characters
  };
  for (const Case& c : cases) {
    const PackedSlots names = {"piasek drobny", "glina", "żwir", "ił", "torf", "namuł", c.seventh};
    EXPECT_EQ(LayerNamesTooLong(names), c.hint) << c.seventh;
    ASSERT_TRUE(StorePackedField(*table, g::Opis2, names));
    // StorePackedField posts its own edit, so the caller finds the table in browse state.
    EXPECT_EQ(table->state(), db::DatasetState::Browse);
    const std::string field = table->field(g::Opis2).asString();
    EXPECT_EQ(field, six + c.stored) << c.seventh;
    const PackedSlots read = SplitPackedSlots(field);
    // Without its closing bar the last name is still read back, because SplitPackedSlots takes the
    // rest of the text as the slot.
    EXPECT_EQ(read[6], c.readBack);
    EXPECT_EQ(read[0], "piasek drobny");
  }
}

TEST_F(GeologyTable, DepthTypedAloneAndNothingStoredWithoutARecord) {
  // With no current record the store returns false and must not create one, as the empty table
  // shows right after it.
  EXPECT_FALSE(StorePackedField(*table, g::Opis1, {"2.5"}));
  EXPECT_TRUE(table->isEmpty());
  add(1, 100, "");
  ASSERT_TRUE(StorePackedField(*table, g::Opis1, {"2.5"}));
  EXPECT_EQ(table->field(g::Opis1).asString(), "2.5|||||||");
}

TEST(GeologyPanels, TextsOfTheCurrentRecord) {
  // The panel texts lie in one flat array, seven to a packed field: depths at 0 to 6 and names at
  // 7 to 13. Short inputs leave their remaining places empty.
  const BoreholePanelTexts b = BoreholePanelOf("1.2|3.4", "glina|piasek|");
  EXPECT_EQ(b[0], "1.2");
  EXPECT_EQ(b[1], "3.4");
  EXPECT_EQ(b[2], "");
  EXPECT_EQ(b[7], "glina");
  EXPECT_EQ(b[8], "piasek");
  EXPECT_EQ(b[13], "");
  // Three fields follow each other here, so slot 2 of the levels is found at 7 + 2 = 9 and slot 1
  // of the designations at 14 + 1 = 15.
  const LayerPanelTexts l = LayerPanelOf("S2+5|S3|", "@-1.5||2|", "|b|");
  EXPECT_EQ(l[0], "S2+5");
  EXPECT_EQ(l[1], "S3");
  EXPECT_EQ(l[7], "@-1.5");
  EXPECT_EQ(l[9], "2");
  EXPECT_EQ(l[14], "");
  EXPECT_EQ(l[15], "b");
  // A borehole without a designation falls back to the column's title.
  EXPECT_EQ(BoreholePanelTitle(""), "Ozn");
  EXPECT_EQ(BoreholePanelTitle("O-3"), "O-3");
}

TEST(GeologyPanels, CtrlArrowMovesStopAtTheEdges) {
  using A = PanelArrow;
  struct Case {
    bool borehole;
    PanelCell from;
    A arrow;
    std::optional<PanelCell> to;
  };
  // The two panels are laid out crosswise: the borehole panel has seven rows of two columns, the
  // layer panel three rows of seven columns. A move beyond an edge gives nullopt; it neither wraps
  // round nor goes on to the next row.
  const Case cases[] = {
      {true, {0, 0}, A::Right, PanelCell{0, 1}},  // depth to the name of the row
      {true, {3, 1}, A::Left, PanelCell{3, 0}},
      {true, {0, 1}, A::Right, std::nullopt},
      {true, {0, 0}, A::Left, std::nullopt},
      {true, {3, 1}, A::Up, PanelCell{2, 1}},
      {true, {6, 0}, A::Down, std::nullopt},
      {true, {0, 0}, A::Up, std::nullopt},
      {false, {0, 3}, A::Down, PanelCell{1, 3}},  // location to the level below
      {false, {1, 3}, A::Down, PanelCell{2, 3}},  // level to the designation
      {false, {2, 3}, A::Down, std::nullopt},
      {false, {2, 3}, A::Up, PanelCell{1, 3}},
      {false, {0, 3}, A::Up, std::nullopt},
      {false, {1, 5}, A::Right, PanelCell{1, 6}},
      {false, {1, 6}, A::Right, std::nullopt},
      {false, {1, 0}, A::Left, std::nullopt},
  };
  for (const Case& c : cases) {
    const auto to = c.borehole ? BoreholePanelMove(c.from, c.arrow) : LayerPanelMove(c.from, c.arrow);
    EXPECT_EQ(to, c.to) << c.borehole << " " << c.from.row << "," << c.from.column;
  }
}

TEST(GeologyPanels, EighthClickGivesTheHintAndRestartsTheCount) {
  PanelClickCounter clicks;
  std::vector<int> hints;
  for (int i = 1; i <= 17; ++i)
    if (clicks.Click()) hints.push_back(i);
  // The eighth click gives the hint and sets the count back to zero, so the next hint comes at 16
  // and click 17 leaves a count of 1.
  EXPECT_EQ(hints, (std::vector<int>{8, 16}));
  EXPECT_EQ(clicks.count(), 1);
  clicks.Reset();
  // After Reset the single click left over no longer counts: seven more stay silent and the eighth
  // gives the hint.
  for (int i = 1; i <= 7; ++i) EXPECT_FALSE(clicks.Click());
  EXPECT_TRUE(clicks.Click());
}

TEST(GeologyCells, EmptyLevelsHatchedWithTheTerrainLevel) {
  using G = GeologyGrid;
  // The three flags are, in order, cell focused, form active and automatic values shown.
  const GeologyCellState plain{false, true, true};
  const GeologyCellState hidden{false, true, false};
  const GeologyCellState focusedActive{true, true, true};
  const GeologyCellState focusedInactiveHidden{true, false, false};
  struct Case {
    const char* what;
    G grid;
    int field;
    const char* text;
    GeologyCellState state;
    bool own;
    CellColor background, hatch, box, font;
    const char* shown;
  };
  const auto S = CellColor::Silver, W = CellColor::White, N = CellColor::Navy, Gr = CellColor::Gray,
             B = CellColor::Black, Wt = CellColor::White;
  // Only empty level cells are drawn by the form: the reference level on both grids, the layer
  // level on the layer grid alone. The terrain level 123.456 appears as "123.46" for the reference
  // level, while an empty layer level is hatched without a text. Focus in an active form colours
  // the hatch and the text box navy on a white background; in an inactive one the background and
  // box turn gray and the hatch stays silver.
  const Case cases[] = {
      {"empty reference level", G::Boreholes, g::RC1, "", plain, true, W, S, S, B, "123.46"},
      {"typed reference level", G::Boreholes, g::RC1, "120", plain, false, W, S, S, B, ""},
      {"hidden automatic values", G::Boreholes, g::RC1, "", hidden, true, W, S, S, B, ""},
      {"focused, form active", G::Layers, g::RC1, "", focusedActive, true, W, N, N, Wt, "123.46"},
      {"focused, other window, hidden", G::Boreholes, g::RC1, "", focusedInactiveHidden, true, Gr, S, Gr, Wt, ""},
      {"empty layer level: no value", G::Layers, g::RC2, "", plain, true, W, S, S, B, ""},
      {"layer level on the borehole grid", G::Boreholes, g::RC2, "", plain, false, W, S, S, B, ""},
      {"chainage", G::Layers, g::Mb, "", plain, false, W, S, S, B, ""},
  };
  for (const Case& c : cases) {
    const CellLook look = GeologyCellLook(c.grid, c.field, c.text, 123.456, c.state);
    EXPECT_EQ(look.ownDrawing, c.own) << c.what;
    // A cell left to the grid has no look of its own, so its colours and text in the table above
    // are mere fillers.
    if (!c.own) continue;
    EXPECT_TRUE(look.hatched) << c.what;
    EXPECT_EQ(look.background, c.background) << c.what;
    EXPECT_EQ(look.hatch, c.hatch) << c.what;
    EXPECT_EQ(look.textBox, c.box) << c.what;
    EXPECT_EQ(look.font, c.font) << c.what;
    EXPECT_EQ(look.text, c.shown) << c.what;
    EXPECT_EQ(look.placement, TextPlacement::Right5) << c.what;
  }
}

TEST(GeologyCells, GridColumnsBoundByFieldNumber) {
  std::vector<int> fields;
  for (const auto& c : GeologyColumns(GeologyGrid::Boreholes)) fields.push_back(c.field);
  // The field numbers are written out rather than taken from geofield, so a changed constant or a
  // reordered column fails here. The two grids differ from the fifth column on.
  EXPECT_EQ(fields, (std::vector<int>{8, 11, 12, 17, 36, 27}));
  fields.clear();
  for (const auto& c : GeologyColumns(GeologyGrid::Layers)) fields.push_back(c.field);
  EXPECT_EQ(fields, (std::vector<int>{8, 11, 12, 17, 32, 28, 27}));
  EXPECT_STREQ(GeologyColumns(GeologyGrid::Layers)[4].title, "Ozn");
  // The fourth column is field 17, the terrain level; it can be seen in the grid but not typed
  // over.
  EXPECT_TRUE(GeologyColumns(GeologyGrid::Layers)[3].readOnly);
}

TEST(GeologyKeys, ActionOfAGridKey) {
  using G = GeologyGrid;
  using A = GeologyKeyAction;
  // The flags after the key are Ctrl, Alt and Shift, in that order.
  const GeologyKeyPress ctrlEnter{GeologyKey::Enter, true, false, false};
  const GeologyKeyPress ctrlShiftEnter{GeologyKey::Enter, true, false, true};
  const GeologyKeyPress altEnter{GeologyKey::Enter, false, true, false};
  const GeologyKeyPress ctrlDown{GeologyKey::Down, true, false, false};
  const GeologyKeyPress ctrlUp{GeologyKey::Up, true, false, false};
  const GeologyKeyPress ctrlPgDn{GeologyKey::PageDown, true, false, false};
  const GeologyKeyPress ctrlPgUp{GeologyKey::PageUp, true, false, false};
  const GeologyKeyPress down{GeologyKey::Down, false, false, false};
  struct Case {
    G grid;
    int field;
    GeologyKeyPress key;
    A action;
  };
  // The level toggle and the value copies exist only on the level columns, so Ctrl+Enter on a
  // designation does nothing. Alt+Enter works on other columns too, as the chainage row shows. An
  // extra Shift cancels Ctrl+Enter, and a plain Down gives None.
  const Case cases[] = {
      {G::Boreholes, g::RC1, ctrlEnter, A::ToggleAutoLevel},
      {G::Layers, g::RC2, ctrlEnter, A::ToggleAutoLevel},
      {G::Layers, g::RC1, ctrlEnter, A::ToggleAutoLevel},
      {G::Boreholes, g::Mat, ctrlEnter, A::None},
      {G::Layers, g::Typ, ctrlDown, A::None},
      {G::Boreholes, g::RC1, ctrlShiftEnter, A::None},
      {G::Boreholes, g::Mb, altEnter, A::ToggleAutoAdvance},
      {G::Layers, g::RC2, altEnter, A::ToggleAutoAdvance},
      {G::Boreholes, g::RC1, ctrlDown, A::CopyNext},
      {G::Boreholes, g::RC1, ctrlUp, A::CopyPrevious},
      {G::Layers, g::RC2, ctrlPgDn, A::CopyRunDown},
      {G::Layers, g::RC1, ctrlPgUp, A::CopyRunUp},
      {G::Boreholes, g::RC1, down, A::None},
  };
  for (const Case& c : cases)
    EXPECT_EQ(GeologyGridKeyAction(c.grid, c.field, c.key), c.action) << c.field << " " << int(c.key.key);
}

TEST_F(GeologyTable, CtrlEnterWritesTheTerrainLevelThenEmptiesIt) {
  add(1, 101.257, "");
  goTo(1);
  // The result tells which way the toggle went: true when the level was written, false when it was
  // emptied. 101.257 is stored as text rounded to two decimals, and the edit is posted each time.
  EXPECT_TRUE(ToggleAutoLevel(*table, g::RC1));
  EXPECT_EQ(table->field(g::RC1).asString(), "101.26");
  EXPECT_EQ(table->state(), db::DatasetState::Browse);
  EXPECT_FALSE(ToggleAutoLevel(*table, g::RC1));
  EXPECT_EQ(table->field(g::RC1).asString(), "");
  // The layer level takes the terrain level too.
  EXPECT_TRUE(ToggleAutoLevel(*table, g::RC2));
  EXPECT_EQ(table->field(g::RC2).asString(), "101.26");
}

TEST_F(GeologyTable, CopiesOfTheReferenceLevel) {
  const char* levels[] = {"100", "", "", "99", ""};
  for (int i = 0; i < 5; ++i) add(i + 1, 90, levels[i]);
  int asked = 0;
  // Declined: nothing copied.
  goTo(1);
  // The returned number is the count of records written, so a declined question gives 0.
  EXPECT_EQ(CopyGeologyValue(*table, g::RC1, GeologyKeyAction::CopyRunDown, [&] { ++asked; return false; }), 0);
  EXPECT_EQ(column(g::RC1), (std::vector<std::string>{"100", "", "", "99", ""}));
  // Confirmed: over the records that held the first following value, up to
  // the first different one.
  goTo(1);
  // The first following value is empty, so records 2 and 3 take "100" and the run ends at record
  // 4, which holds "99". Record 5 is empty as well but lies beyond that stop and keeps its value.
  EXPECT_EQ(CopyGeologyValue(*table, g::RC1, GeologyKeyAction::CopyRunDown, [&] { ++asked; return true; }), 2);
  EXPECT_EQ(column(g::RC1), (std::vector<std::string>{"100", "100", "100", "99", ""}));
  // The question is asked once for each run, not once for each record.
  EXPECT_EQ(asked, 2);
  goTo(4);
  // A copy to a single neighbour needs no confirmation, so the callback may be null here. Record 5
  // takes "99" from record 4.
  EXPECT_EQ(CopyGeologyValue(*table, g::RC1, GeologyKeyAction::CopyNext, nullptr), 1);
  goTo(2);
  // A pending edit is posted before its text is copied.
  table->edit();
  table->field(g::RC1).setAsString("98");
  // Record 2 was changed from "100" to "98" without a post; record 1 gets "98", and the edited
  // record keeps it too.
  EXPECT_EQ(CopyGeologyValue(*table, g::RC1, GeologyKeyAction::CopyPrevious, nullptr), 1);
  EXPECT_EQ(column(g::RC1), (std::vector<std::string>{"98", "98", "100", "99", "99"}));
  // Nothing before the first record.
  goTo(1);
  EXPECT_EQ(CopyGeologyValue(*table, g::RC1, GeologyKeyAction::CopyPrevious, nullptr), 0);
}

TEST_F(GeologyTable, RecordClipboardCopiesAndPastes) {
  add(1, 90, "");
  goTo(1);
  table->edit();
  table->field(g::Mb).setAsFloat(12.5);
  table->field(g::Pkt).setAsString("S1");
  table->post();
  // Only a location: nothing worth pasting.
  GeologyRecordClipboard clip = CopyGeologyRecord(*table);
  // A chainage and a point name alone do not enable pasting; the designation, status and packed
  // names added below do.
  EXPECT_FALSE(GeologyPasteEnabled(clip));
  table->edit();
  table->field(g::Mat).setAsString("O-1");
  table->field(objfield::Stat).setAsString("st");
  table->field(g::Opis2).setAsString("glina|||||||");
  table->post();
  clip = CopyGeologyRecord(*table);
  EXPECT_TRUE(GeologyPasteEnabled(clip));
  // The hint gives the chainage with two decimals, followed by the status text and the
  // designation.
  EXPECT_EQ(GeologyClipboardHint(clip), "Aktualna zawartość schowka: Mb = 12.50 st   O-1");

  database::MainWindowState state;
  state.BusyFlag = 0;
  // The start value -1 can come from neither state of the flag, so the check for 1 also proves
  // that the new-record event ran.
  int busyWhileInserting = -1;
  table->onNewRecord = [&](db::Dataset&) { busyWhileInserting = state.BusyFlag; };
  // The paste works in two steps. This one inserts a record with the busy flag raised, so that
  // handlers run by the insertion can tell it from the user's typing, then lowers the flag and
  // leaves the record unposted. The chainage stays null until PasteGeologyChainage fills it in the
  // same record.
  PasteGeologyTexts(*table, clip, state);
  EXPECT_EQ(busyWhileInserting, 1);
  EXPECT_EQ(state.BusyFlag, 0);
  EXPECT_EQ(table->state(), db::DatasetState::Insert);
  EXPECT_EQ(table->field(g::Kind).asString(), "odwiert");
  EXPECT_EQ(table->field(g::Mat).asString(), "O-1");
  EXPECT_EQ(table->field(g::Opis2).asString(), "glina|||||||");
  EXPECT_TRUE(table->field(g::Mb).isNull());
  PasteGeologyChainage(*table, clip);
  EXPECT_DOUBLE_EQ(table->field(g::Mb).asFloat(), 12.5);
}

TEST(GeologyKeys, CtrlTabGoesToTheFirstVisibleWindow) {
  using W = GeologyNeighbour;
  const auto none = [](W) { return false; };
  const auto routeAndObjects = [](W w) { return w == W::Route || w == W::Objects; };
  const auto all = [](W) { return true; };
  // With no other window visible there is no target, whichever direction is asked for.
  EXPECT_EQ(GeologyTabTarget(false, none), std::nullopt);
  EXPECT_EQ(GeologyTabTarget(true, none), std::nullopt);
  // The first argument picks the search order. With false, Plan comes before Route and Route
  // before Objects; with true, Objects comes before the other two.
  EXPECT_EQ(GeologyTabTarget(false, routeAndObjects), W::Route);
  EXPECT_EQ(GeologyTabTarget(true, routeAndObjects), W::Objects);
  EXPECT_EQ(GeologyTabTarget(false, all), W::Plan);
  EXPECT_EQ(GeologyTabTarget(true, all), W::Objects);
}

TEST(GeologyHelp, CalloutsBelowOrAboveTheRows) {
  struct Case {
    int page, a;
    int callout;
    const char* text;
    int x, targetY, labelY;
  };
  // The second number is the height of the rows' end, and up to 200 it counts as few rows. Labels
  // then lie below the target, beyond that above it, by the same distance: for the first callout
  // of page 18, 150 + 20 = 170 and 250 - 20 = 230. At 201 the reference level's label jumps from
  // 250 to 151. Page 19 does the same with 80: 120 gives 200 and 300 gives 220.
  const Case cases[] = {
      {18, 150, 0, "Lokalizacja odwiertu", 30, 150, 170},
      {18, 250, 0, "Lokalizacja odwiertu", 30, 250, 230},
      {18, 200, 2, "Rzędna odniesienia", -280, 200, 250},  // 200 still counts as few rows
      {18, 201, 2, "Rzędna odniesienia", -280, 201, 151},
      {18, 250, 1, "Oznaczenie odwiertu", 220, 250, 50},
      {18, 250, 3, "Zagłębienie warstw", 340, 180, 220},
      {18, 250, 4, "Oznaczenie warstw", 410, 180, 120},
      {18, 250, 5, "", 350, 250, 150},
      {19, 120, 3, "Rzędna odniesienia (dla warstw poza trasą)", -350, 120, 200},
      {19, 300, 3, "Rzędna odniesienia (dla warstw poza trasą)", -350, 300, 220},
      {19, 300, 1, "Oznaczenie pierwszego punktu warstwy", 220, 300, 50},
      {19, 300, 6, "Oznaczenie kolejnych punktów warstwy (opcjonalne)", 770, 100, 200},
  };
  for (const Case& c : cases) {
    HelpPage page;
    // The function returns false for a page it does not know, so the callouts are read only after
    // this check.
    ASSERT_TRUE(GeologyHelpCallouts(c.page, c.a, page));
    const HelpCallout& h = page.callouts[static_cast<std::size_t>(c.callout)];
    EXPECT_EQ(h.text, c.text);
    EXPECT_EQ(h.x, c.x) << c.page << "/" << c.callout;
    EXPECT_EQ(h.targetY, c.targetY) << c.page << "/" << c.callout;
    EXPECT_EQ(h.labelY, c.labelY) << c.page << "/" << c.callout << " a " << c.a;
  }
  HelpPage page;
  ASSERT_TRUE(GeologyHelpCallouts(19, 100, page));
  EXPECT_EQ(page.title, "Warstwy geologiczne");
  // Page 17 belongs to no geology grid and is refused.
  EXPECT_FALSE(GeologyHelpCallouts(17, 100, page));
}

}  // namespace
}  // namespace forms

namespace forms {
namespace {

// Bottoms typed against a reference of 101.26: a small plain number is
// relative, so "1.2" lies 1.2 m above the ground; "-1.2", "$99" and "100.5"
// lie below; with "@" demanded for relative entries "1.2" is the level 1.2.
TEST(BottomAboveReference, ASmallPositiveDepthLiesAboveTheGround) {
  using database::LevelEntryMode;
  // Fills the slots from the front and leaves the rest empty; the list may hold at most seven
  // texts, the size of PackedSlots.
  auto slotTexts = [](std::initializer_list<const char*> texts) {
    PackedSlots s;
    int i = 0;
    for (const char* t : texts) s[static_cast<std::size_t>(i++)] = t;
    return s;
  };
  const double r = 101.26;
  const LevelEntryMode automatic = LevelEntryMode::SmallNumbersRelative;
  // One bottom above the reference is enough, whichever slot holds it: "-1.2" gives 100.06, below,
  // but "3.5" beside it gives 104.76. "@0.5" is relative and gives 101.76, while "102" is too
  // large to be relative and is compared as a level.
  EXPECT_TRUE(BottomAboveReference(slotTexts({"1.2", "3.5"}), r, automatic));
  EXPECT_TRUE(BottomAboveReference(slotTexts({"-1.2", "3.5"}), r, automatic));
  EXPECT_TRUE(BottomAboveReference(slotTexts({"@0.5"}), r, automatic));
  EXPECT_TRUE(BottomAboveReference(slotTexts({"102"}), r, automatic));
  EXPECT_FALSE(BottomAboveReference(slotTexts({"-1.2", "-3.5"}), r, automatic));
  // Here "$99" and "100.5" are levels below 101.26, and the empty and blank slots are passed over.
  EXPECT_FALSE(BottomAboveReference(slotTexts({"$99", "100.5", "", " "}), r, automatic));
  // None of these counts as a bottom above the reference: a zero depth does not rise over it, and
  // the other two hold no number.
  EXPECT_FALSE(BottomAboveReference(slotTexts({"0", "-", "abc"}), r, automatic));
  EXPECT_FALSE(BottomAboveReference(slotTexts({"1.2"}), r, LevelEntryMode::RelativeOnlyWithAt));
  EXPECT_FALSE(BottomAboveReference(slotTexts({}), r, automatic));
}

}  // namespace
}  // namespace forms
