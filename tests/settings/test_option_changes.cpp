// What a change in the drawing options dialog and the table configuration
// does, control by control (which row's word, value or frame distance is
// stored, the enabling, the recomputation, the hints and the previews, in
// the order the settings' description gives), and the default copies of
// the profile table's two sections.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "database/number_text.h"
#include "database/tables_layout.h"
#include "platform/db/dataset.h"
#include "platform/db/memory_table_file.h"
#include "platform/db/session.h"
#include "settings/help_pages.h"
#include "settings/option_changes.h"
#include "settings/option_store.h"
#include "support/value_shorthands.h"

namespace {

using namespace settings;

// Writes every store, redraw and hint as a short text in the order of arrival, so that comparing
// the whole vector checks values, order and the absence of further calls. Busy, CurrentWord and
// GeologyControls only answer from the fields and leave no trace in the vector.
class RecordingHost : public OptionChangeHost {
 public:
  std::vector<std::string> calls;
  bool busy = false;
  std::int32_t current17 = 0;
  GeologyOptionControls geology;

  bool Busy() override { return busy; }
  void StoreWord(int row, std::int32_t word) override {
    calls.push_back("word " + std::to_string(row) + "=" + std::to_string(word));
  }
  // One decimal is kept, and the expected texts hold a point ("2.5") although the dialog's own
  // texts use a comma.
  void StoreValue(int row, double value) override {
    calls.push_back("value " + std::to_string(row) + "=" + database::FloatToFixedText(value, database::Decimals(1)));
  }
  void StoreDistance(int row, double mm) override {
    calls.push_back("distance " + std::to_string(row) + "=" + database::FloatToFixedText(mm, database::Decimals(1)));
  }
  // Only row 17 has a stored word here; other rows read 0.
  std::int32_t CurrentWord(int row) override { return row == 17 ? current17 : 0; }
  GeologyOptionControls GeologyControls() override { return geology; }
  // The states themselves are dropped and only the moment of the call is kept; their content is
  // checked in EnablingRules.
  void ApplyOptionStates(const OptionControlStates&) override { calls.push_back("states"); }
  void ApplyTableStates(const TableContentStates&) override { calls.push_back("table states"); }
  void SetPlanPrecisionItem(int item) override { calls.push_back("plan precision " + std::to_string(item)); }
  void RecomputeAfterSettingChange() override { calls.push_back("recompute"); }
  // The kind goes in as its enum number, so renumbering HintKind changes the expected "hint 4" and
  // "hint 2" texts.
  void ShowStatusHint(database::HintKind kind, std::string_view text) override {
    calls.push_back("hint " + std::to_string(static_cast<int>(kind)) + " " + std::string(text));
  }
  void RegenerateProfile(bool refit) override { calls.push_back(refit ? "profile refit" : "profile"); }
  void RegeneratePlanAll() override { calls.push_back("plan"); }
};

using Calls = std::vector<std::string>;

// A control's name as passed to the handler, and the exact calls it must cause. An empty list
// means that the name is not acted on. The table content test uses the same type.
struct DialogCase {
  const char* control;
  Calls calls;
};

// The controls as the case leaves them: every switch of the handlers on.
DrawingOptionsControls changedControls() {
  DrawingOptionsControls c;
  // With all switches on at once, a stored word shows that the handler gathers the whole row and
  // not just the changed box: CB1201, CB1204 and CB1206 give 1 + 8 + 32 = 41, whichever of them
  // was changed.
  c.CB1201 = c.CB1204 = c.CB1206 = c.CB1304 = c.CB1701 = c.CB2001 = c.CB2701 = c.CB2807 = true;
  // The two groups share row 22: 1 + 4 = 5 is stored after a change in either, but only RG2203
  // also recomputes.
  c.RG2201 = 1;
  c.RG2203 = 1;
  c.Edit12 = "2,5";
  c.Edit23 = "0";
  c.ComboBox5 = 3;
  c.RGDec = 1;
  // Stored as 15.0 in the "distance" call, whose parameter is in mm: the typed number is
  // multiplied by ten.
  c.EditR3 = "1,5";
  c.CBRamka10 = true;
  return c;
}

TEST(DrawingOptionChanges, EachControlStoresItsRowAndDrawsAsDescribed) {
  // Has to come before the cases, because the edits hold "2,5" and "1,5" with a comma.
  database::SetDecimalSeparatorChar(',');
  const std::string schemaLimit = option_hint::SchemaLimit;
  const std::string schemaFlow = option_hint::SchemaFlow;
  // The order inside each list counts: a switch of row 12 sends the states before its word, while
  // Edit12 stores its value before the states. Hints and recomputation come before the drawing. A
  // frame distance asks for a refit, the other changes for a plain profile.
  const DialogCase cases[] = {
      {"CB1201", {"states", "word 12=41", "profile"}},
      {"CB1204", {"states", "word 12=41", "hint 4 " + schemaLimit, "profile"}},
      {"CB1206", {"states", "word 12=41", "hint 2 " + schemaFlow, "profile"}},
      {"CB1304", {"states", "word 13=8", "profile"}},
      {"Edit12", {"value 12=2.5", "states", "profile"}},
      {"Edit23", {"value 23=0.0", "profile"}},
      {"CB1701", {"word 17=69", "profile"}},  // bit 0, with the geology form's bits 2 and 6
      {"CB2001", {"word 20=1", "recompute", "profile"}},
      {"RG2201", {"word 22=5", "profile"}},
      {"RG2203", {"word 22=5", "recompute", "profile"}},
      {"CB2701", {"word 27=1", "recompute", "profile"}},
      {"CB2807", {"word 28=64", "profile"}},
      {"ComboBox5", {"value 5=3.0", "profile"}},
      {"RGDec", {"plan precision 1", "value 25=1.0", "plan", "profile"}},
      {"EditR3", {"distance 3=15.0", "profile refit"}},
      {"CBRamka10", {"distance 10=1.0", "profile refit"}},
      {"RG5no", {"word 16=2", "profile"}},
      {"Label6", {}},
  };
  for (const DialogCase& c : cases) {
    // A new host for each case, as the calls pile up in the vector and would run into the next
    // comparison.
    RecordingHost host;
    // These add 4 and 64 to the 1 of CB1701, which makes the expected 69.
    host.geology.CB1703 = host.geology.CB1707 = true;  // row 17 bits 2 and 6
    // Stored one bit up: the choice 1 becomes the word 2 that "RG5no" expects for row 16.
    host.geology.RG2 = 1;                              // row 16 bit 1
    // Bit 1 is set in the stored word but absent from the expected 69 (64 + 4 + 1), so the case
    // also shows that this bit is not carried over.
    host.current17 = 0x3;
    DrawingOptionChanged(host, changedControls(), c.control);
    EXPECT_EQ(host.calls, c.calls) << c.control;
  }
}

// While Busy() answers true, both handlers must return before their first call to the host: not
// even the states are applied. The names cover a word, a value, the precision, a distance and a
// recomputing switch.
TEST(DrawingOptionChanges, NothingHappensWhileALoaderSetsTheControls) {
  RecordingHost host;
  host.busy = true;
  for (const char* control : {"CB1201", "Edit12", "RGDec", "EditR1", "CB2701"})
    DrawingOptionChanged(host, changedControls(), control);
  TableContentChanged(host, TableContentControls{}, "CB101");
  EXPECT_TRUE(host.calls.empty());
}

// Both changes go to one host, so the expected list is the two runs end to end: the same three
// calls each, with no hint between the word and the profile.
TEST(DrawingOptionChanges, UncheckedSchemeSwitchesGiveNoHint) {
  RecordingHost host;
  DrawingOptionChanged(host, DrawingOptionsControls{}, "CB1206");
  DrawingOptionChanged(host, DrawingOptionsControls{}, "CB1204");
  EXPECT_EQ(host.calls, (Calls{"states", "word 12=0", "profile", "states", "word 12=0", "profile"}));
}

// The controls are changed step by step and never reset, so each check rests on the switches set
// above it. The states are computed afresh from the controls at each call; a result taken earlier
// does not follow later changes.
TEST(DrawingOptionChanges, EnablingRules) {
  DrawingOptionsControls c;
  OptionControlStates s = OptionControlStatesOf(c);
  EXPECT_FALSE(s.RG1203 || s.RG1207 || s.Edit12 || s.Edit18 || s.CB1309 || s.CB1216 || s.Memo1Active);
  EXPECT_EQ(s.Label6, "(+) pod węzłem");
  EXPECT_EQ(s.Label17, "(-) nad dolną ramką");
  c.CB1202 = true;  // node labels over the node: no position
  EXPECT_TRUE(OptionControlStatesOf(c).RG1203);
  EXPECT_FALSE(OptionControlStatesOf(c).Edit12);
  // Edit12 needs both CB1202 and this choice; the check above shows that CB1202 alone leaves it
  // disabled.
  c.RG1203 = 1;
  EXPECT_TRUE(OptionControlStatesOf(c).Edit12);
  // A chain of two steps: CB1204 enables CB1214, and only CB1214 when checked enables CB1216.
  c.CB1204 = true;
  EXPECT_TRUE(OptionControlStatesOf(c).CB1214);
  EXPECT_FALSE(OptionControlStatesOf(c).CB1216);
  c.CB1214 = true;
  EXPECT_TRUE(OptionControlStatesOf(c).CB1216);
  EXPECT_TRUE(OptionControlStatesOf(c).RG1212);
  c.RG1205 = 1;
  EXPECT_EQ(OptionControlStatesOf(c).Label6, "(+) pod ramką");
  EXPECT_EQ(OptionControlStatesOf(c).Label17, "(-) nad terenem");
  c.CB1308 = true;
  EXPECT_TRUE(OptionControlStatesOf(c).Edit18 && OptionControlStatesOf(c).CB1309);

  TableContentControls t;
  t.CB106 = true;  // without rounding of distances nothing of the rounding applies
  TableContentStates ts = TableContentStatesOf(t);
  EXPECT_FALSE(ts.CBox1 || ts.CBox2 || ts.CB106);
  t.CB104 = true;
  ts = TableContentStatesOf(t);
  EXPECT_TRUE(ts.CBox1 && ts.CBox2 && ts.CB106);
  // CB104 is still on here, so CBox2 depends on both boxes, CB104 and CB106.
  t.CB106 = false;
  EXPECT_FALSE(TableContentStatesOf(t).CBox2);
}

TEST(TableContentChanges, EachBoxStoresItsRowAndTheRoundingItsValue) {
  TableContentControls c;
  c.CB104 = true;
  c.CB202 = true;
  // The first index is the row less 3, the second the box less 1: [7][5] is box 6 of row 10,
  // stored as 1 << 5 = 32.
  c.additional[10 - 3][5] = true;  // CB1006
  c.additional[4 - 3][3] = true;   // CB404
  c.CBox1 = 6;
  c.CBox2 = 2;
  // Only CB104 sends the table states, since the rounding controls depend on it. CBox2 redraws the
  // profile without the plan. The last three names belong to no box and must cause nothing.
  const DialogCase cases[] = {
      {"CB104", {"word 1=8", "table states", "plan", "profile"}},
      {"CB202", {"word 2=2", "plan", "profile"}},
      {"CB1006", {"word 10=32", "plan", "profile"}},
      {"CB404", {"word 4=8", "plan", "profile"}},
      {"CBox1", {"value 11=6.0", "plan", "profile"}},
      {"CBox2", {"value 15=2.0", "profile"}},
      {"CB1107", {}},
      {"CB207", {}},
      {"CB1100", {}},
  };
  for (const DialogCase& k : cases) {
    RecordingHost host;
    TableContentChanged(host, c, k.control);
    EXPECT_EQ(host.calls, k.calls) << k.control;
  }
  // The row is read from the name: four digits give a row of two digits (CB1001 is 10, not 1),
  // CBZRTi is a fixed case of row 1, and 0 stands for a name without a row.
  EXPECT_EQ(TableContentRowOf("CB301"), 3);
  EXPECT_EQ(TableContentRowOf("CB906"), 9);
  EXPECT_EQ(TableContentRowOf("CB1001"), 10);
  EXPECT_EQ(TableContentRowOf("CBZRTi"), 1);
  EXPECT_EQ(TableContentRowOf("CB307"), 0);
  EXPECT_EQ(TableContentRowOf("CB201"), 2);
}

// --- the default copies of the profile table -----------------------------

using support::integer;
db::Value text(const std::string& v) { return db::Value::text(v); }

// Project rows and default rows in two tables held in memory, filled with values that differ by
// table and by row, so that a field taken from the wrong side or the wrong row is seen at once.
class TableDefaults : public ::testing::Test {
 protected:
  TableDefaults()
      : files_(std::make_shared<db::MemoryTableFiles>()),
        session_(files_),
        project_(session_, "w", "Baza11.db"),
        defaults_(session_, "konfig", "CONFIG1.DB") {
    // The tables must exist before the datasets open them below.
    session_.createTable("w", "Baza11.db", database::tableSchema(database::Layout::DrawingConfig));
    session_.createTable("konfig", "CONFIG1.DB", database::tableSchema(database::Layout::DrawingDefaults));
    project_.open();
    defaults_.open();
    // Project 4: rows drawn, 1 cm high, captions "P<row>", words 100 + row.
    // Kind 2: rows 1..28 not drawn, heights row / 2 (0 for rows 1 and 2),
    // captions "D<row>", words 200 + row; the header's switch in "N7".
    for (int row = 0; row <= 28; ++row) {
      append(project_, 4, row, 1, 1.0, "P", 100 + row);
      // Row 0 gets the word 1 instead of 200, because the default header keeps its switch there,
      // while its "N6" is 0 like that of the other rows.
      append(defaults_, 2, row, 0, row <= 2 ? 0.0 : row / 2.0, "D", row == 0 ? 1 : 200 + row);
    }
    defaults_.setFilter("N0 = 2");
    defaults_.setFiltered(true);
  }
  static void append(db::Dataset& rows, int owner, int row, int shown, double height, const std::string& caption,
                     int word) {
    rows.append();
    rows.field("N0").setValue(integer(owner));
    rows.field("N1").setValue(integer(row));
    rows.field("N6").setValue(integer(shown));
    rows.field("N8").setValue(support::num(height));
    rows.field("N39").setValue(text(caption + std::to_string(row)));
    rows.field("N40").setValue(text(caption + "2-" + std::to_string(row)));
    rows.field("N7").setValue(integer(word));
    rows.post();
  }
  // Moves the cursor of the dataset and returns that same dataset, not a copy of the record: a
  // reference obtained earlier then reads the new row too. A key not found marks the test as
  // failed but does not stop it.
  db::Dataset& at(db::Dataset& rows, int owner, int row) {
    EXPECT_TRUE(rows.findKey({integer(owner), integer(row)}));
    return rows;
  }

  // The order of these members matters: the session is built on the files and the datasets on the
  // session, and they are destroyed in reverse.
  std::shared_ptr<db::MemoryTableFiles> files_;
  db::Session session_;
  db::Dataset project_, defaults_;
};

TEST_F(TableDefaults, RestoringTheTableTakesRowsCaptionsAndHeightsButNoWords) {
  // The third argument gives the direction: true copies the defaults into the project, false the
  // project into the defaults. The owners differ (2 and 4), and each side keeps its own.
  CopyTableDefaults(defaults_, project_, true, table_section::Table);
  // The default header's "N6" is 0, so a 1 here rules out a plain copy of that field.
  EXPECT_EQ(at(project_, 4, 0).field("N6").asInteger(), 1);  // the default header's "N7"
  EXPECT_EQ(at(project_, 4, 0).field("N39").asString(), "D0");
  EXPECT_EQ(at(project_, 4, 0).field("N7").asInteger(), 100);
  EXPECT_DOUBLE_EQ(at(project_, 4, 1).field("N8").asFloat(), 1.0);  // a height of 0 becomes 1
  for (int row = 1; row <= 28; ++row) {
    db::Dataset& r = at(project_, 4, row);
    EXPECT_EQ(r.field("N6").asInteger(), 0) << row;
    EXPECT_EQ(r.field("N39").asString(), "D" + std::to_string(row));
    EXPECT_EQ(r.field("N40").asString(), "D2-" + std::to_string(row));
    EXPECT_EQ(r.field("N7").asInteger(), 100 + row);
    // Rows 1 and 2 have a default height of 0 and follow the rule for zero checked above; from row
    // 3 on the height is taken as it is, 1.5 for row 3.
    if (row > 2) {
      EXPECT_DOUBLE_EQ(r.field("N8").asFloat(), row / 2.0) << row;
    }
  }
}

TEST_F(TableDefaults, RestoringTheContentTakesTheWordsOfRows1To10Only) {
  CopyTableDefaults(defaults_, project_, true, table_section::Content);
  for (int row = 0; row <= 28; ++row) {
    db::Dataset& r = at(project_, 4, row);
    // Row 10 becomes 210, while row 11 keeps its 111 and the header its 100.
    EXPECT_EQ(r.field("N7").asInteger(), row >= 1 && row <= 10 ? 200 + row : 100 + row) << row;
    EXPECT_EQ(r.field("N6").asInteger(), 1);
    EXPECT_EQ(r.field("N39").asString(), "P" + std::to_string(row));
  }
}

// Saving is wider than restoring: row 12 of the defaults becomes 112, though restoring would never
// bring that word back to the project.
TEST_F(TableDefaults, SavingTheContentOverwritesTheWordsOfAllRows) {
  CopyTableDefaults(defaults_, project_, false, table_section::Content);
  for (int row = 1; row <= 28; ++row) EXPECT_EQ(at(defaults_, 2, row).field("N7").asInteger(), 100 + row) << row;
  EXPECT_EQ(at(defaults_, 2, 0).field("N7").asInteger(), 1);  // the header's switch stays
  EXPECT_EQ(at(defaults_, 2, 5).field("N6").asInteger(), 0);
}

TEST_F(TableDefaults, SavingTheTableKeepsTheHeightsAsTheyAre) {
  {
    db::Dataset& r = at(project_, 4, 3);
    // The edit must be posted before the next at() call, which moves the cursor of this same
    // dataset to the header row.
    r.edit();
    r.field("N8").setValue(support::num(0.0));
    r.post();
    db::Dataset& h = at(project_, 4, 0);
    h.edit();
    h.field("N6").setValue(integer(0));
    h.post();
  }
  CopyTableDefaults(defaults_, project_, false, table_section::Table);
  EXPECT_EQ(at(defaults_, 2, 0).field("N7").asInteger(), 0);  // the switch travels in "N7"
  // Unlike restoring, saving does not turn a height of 0 into 1.
  EXPECT_DOUBLE_EQ(at(defaults_, 2, 3).field("N8").asFloat(), 0.0);
  EXPECT_EQ(at(defaults_, 2, 7).field("N6").asInteger(), 1);
  EXPECT_EQ(at(defaults_, 2, 7).field("N39").asString(), "P7");
  EXPECT_EQ(at(defaults_, 2, 7).field("N7").asInteger(), 207);
}

}  // namespace

namespace {

// The argument picks the page of a dialog. Callouts are read by their position, so one inserted
// before the others shifts them and breaks these checks.
TEST(SettingsHelpPages, TitlesAndCalloutsOfEachPage) {
  const forms::HelpPage drawing = settings::DrawingOptionsHelpPage(0);
  EXPECT_EQ(drawing.title, "Opcje 1 - Zawartość rysunku");
  EXPECT_EQ(drawing.callouts[1].text, "Opcje rysunkowe obiektów");
  EXPECT_EQ(drawing.callouts[1].x, -500);  // the text left of its marker
  EXPECT_EQ(drawing.callouts[1].targetY, 120);
  EXPECT_EQ(drawing.callouts[1].labelY, 80);
  EXPECT_EQ(drawing.callouts[2].text, "");
  EXPECT_EQ(drawing.callouts[6].text, "Umowna szerokość arkusza rysunku");
  const forms::HelpPage descriptions = settings::DrawingOptionsHelpPage(1);
  EXPECT_EQ(descriptions.title, "Opcje 2 - Rozmieszczenie opisów");
  EXPECT_EQ(descriptions.callouts[4].text, "Konwersja wybranej grupy na wielkie litery");
  EXPECT_EQ(descriptions.callouts[4].labelY, 380);
  EXPECT_EQ(descriptions.callouts[5].text, "");
  const forms::HelpPage table = settings::TableConfigHelpPage(0);
  EXPECT_EQ(table.title, "Konfiguracja tabeli");
  EXPECT_EQ(table.callouts[3].text, "Wysokość wiersza tabeli");
  EXPECT_EQ(table.callouts[3].x, -430);
  const forms::HelpPage content = settings::TableConfigHelpPage(1);
  EXPECT_EQ(content.title, "Zawartość tabeli");
  EXPECT_EQ(content.callouts[2].text,
            "Pominięcie w tabeli wartości (dodatkowych) położonych zbyt blisko siebie");
  EXPECT_EQ(content.callouts[2].x, 770);
  EXPECT_EQ(content.callouts[4].text, "");
}

}  // namespace
