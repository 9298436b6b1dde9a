// The training demonstration's engine and script on recorders: the pacing
// that the slider sets, the question before each step and the refusal to
// type into a user's file, the order and timing of what a step types, a
// stop in the middle of a step, and the whole sequence run at the fastest
// pace over a small in-memory stand-in of the tables.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "database/main_window_state.h"
#include "shell/help/demo_engine.h"
#include "shell/help/demo_script.h"
#include "shell/shell_timers.h"
#include "support/message_recorder.h"

namespace {

using database::DialogAnswer;
using shell::demo::DemoSheet;
using shell::demo::DemoTable;

using Record = std::map<std::string, std::string>;

// The tables as rows of texts with a cursor each. The segments are the
// route's records, as the real segment table is a view of the route file.
// Route points are named S1, S2, ... in order, each "N12" metres after the
// one before.
class TablesStandIn : public shell::demo::DemoTables {
 public:
  struct Table {
    std::vector<Record> rows;
    int at = 0;
    bool eof = false;
    bool editing = false;
    bool untouched = false;  // appended, nothing typed yet
  };
  std::map<DemoTable, Table> tables;
  database::MainWindowState* state = nullptr;
  shell::ManualClock* clock = nullptr;
  int speed = 10;
  int editCode = 0;
  bool hasProject = true;
  // Each assignment: time, table, field, value, edit code, busy flag.
  struct Typed {
    std::int64_t at;
    DemoTable table;
    std::string field, value;
    int code;
    bool busy;
  };
  std::vector<Typed> typed;
  std::vector<std::int64_t> seeks;
  int pendingPosts = 0;

  TablesStandIn() {
    tables[DemoTable::Route].rows = {{{"N11", "S1"}}};
    tables[DemoTable::Project].rows = {{}};
  }
  Table& t(DemoTable table) { return tables[table == DemoTable::Segments ? DemoTable::Route : table]; }
  void renameRoute() {
    auto& rows = t(DemoTable::Route).rows;
    for (std::size_t i = 0; i < rows.size(); ++i) rows[i]["N11"] = "S" + std::to_string(i + 1);
  }

  bool HasProjectAndProfile() override { return hasProject; }
  void LocateWorkProfile() override {}
  int RouteRecordCount() override { return static_cast<int>(t(DemoTable::Route).rows.size()); }
  void ClearRoute() override { t(DemoTable::Route).rows.resize(1); }
  double ProfileDesignedTerrain() override { return 0; }
  int RecordCount(DemoTable table) override { return static_cast<int>(t(table).rows.size()); }
  void First(DemoTable table) override {
    PostIfEditing(table);
    t(table).at = 0;
    t(table).eof = t(table).rows.empty();
  }
  void Next(DemoTable table) override {
    PostIfEditing(table);
    Table& x = t(table);
    if (x.at + 1 < static_cast<int>(x.rows.size())) ++x.at;
    else x.eof = true;
  }
  bool Eof(DemoTable table) override { return t(table).eof; }
  void Append(DemoTable table) override {
    Table& x = t(table);
    // As the grid drops a new row left empty.
    if (x.editing && x.untouched) x.rows.pop_back();
    PostIfEditing(table);
    x.rows.emplace_back();
    x.untouched = true;
    x.at = static_cast<int>(x.rows.size()) - 1;
    x.eof = false;
    x.editing = true;
    if (table == DemoTable::Route) renameRoute();
  }
  void Edit(DemoTable table) override { t(table).editing = true; }
  void PostIfEditing(DemoTable table) override { t(table).editing = t(table).untouched = false; }
  void Assign(DemoTable table, std::string_view field, std::string_view text) override {
    Table& x = t(table);
    x.editing = true;
    x.untouched = false;
    x.rows.at(static_cast<std::size_t>(x.at))[std::string(field)] = std::string(text);
    typed.push_back({clock->Now(), table, std::string(field), std::string(text), editCode, state->BusyFlag != 0});
  }
  bool FieldEmpty(DemoTable table, std::string_view field) override {
    Table& x = t(table);
    const Record& r = x.rows.at(static_cast<std::size_t>(x.at));
    const auto it = r.find(std::string(field));
    return it == r.end() || it->second.empty();
  }
  void DeleteShown(DemoTable table) override { t(table) = {}; }
  void SetEditCode(std::int32_t code) override { editCode = code; }
  std::string RoutePointNameBefore(std::int64_t key) override {
    seeks.push_back(key);
    std::string name;
    double mb = 0;
    for (const Record& r : t(DemoTable::Route).rows) {
      const auto it = r.find("N12");
      if (it != r.end()) mb += std::stod(it->second);
      if (std::llround(mb * 100) > key) break;
      name = r.at("N11");
    }
    return name;
  }
  int DemoSpeed() override { return speed; }
  void PostPendingEdits() override {
    ++pendingPosts;
    for (auto& [k, x] : tables) x.editing = false;
  }

  // The values typed into a field of a table, in record order.
  std::vector<std::string> column(DemoTable table, const char* field) {
    std::vector<std::string> out;
    for (const Record& r : t(table).rows) {
      const auto it = r.find(field);
      out.push_back(it == r.end() ? "" : it->second);
    }
    return out;
  }
};

class SheetsRecorder : public shell::demo::DemoSheets {
 public:
  bool formExists = true, formVisible = true, controlsEnabled = true;
  std::vector<std::string> calls;
  std::vector<std::exception_ptr> errors;
  std::function<void(const std::string&)> onCall;

  void note(std::string s) {
    calls.push_back(s);
    if (onCall) onCall(s);
  }
  bool InstructionFormExists() override { return formExists; }
  bool InstructionFormVisible() override { return formVisible; }
  void CloseInstructionForm() override {
    formVisible = false;
    note("close list");
  }
  void ShowInstructionList() override {
    formVisible = true;
    note("show list");
  }
  void EnableMainControls(bool enabled) override {
    controlsEnabled = enabled;
    note(enabled ? "controls on" : "controls off");
  }
  void OpenStepSheet(std::int32_t step) override { note("open " + std::to_string(step)); }
  void ShowObjectDescriptions() override { note("descriptions"); }
  void FocusField(DemoTable, std::string_view field) override { note("focus " + std::string(field)); }
  void RepaintSheet(DemoSheet) override {}
  void FocusSheet(DemoSheet) override {}
  void RepaintProfileView() override {}
  void ProfileViewCommand(shell::demo::ViewCommand) override {}
  void FitProfileView() override { note("fit view"); }
  void SetRouteAppendMarker() override { note("append marker"); }
  void FocusTableConfigCheck(int box) override { note("box " + std::to_string(box)); }
  void SetTableConfigCheck(int box, bool checked) override {
    note("box " + std::to_string(box) + (checked ? " on" : " off"));
  }
  void FocusProjectGrid() override { note("project grid"); }
  void FocusProjectField(std::string_view field) override { note("project " + std::string(field)); }
  void ReportError(std::exception_ptr error) override { errors.push_back(error); }
};

class FileRecorder : public shell::demo::DemoFile {
 public:
  bool demo = true, prepares = true;
  int prepared = 0;
  bool IsDemoFile() override { return demo; }
  bool PrepareDemoFile() override {
    ++prepared;
    if (prepares) demo = true;
    return prepares;
  }
};

class DemoEngineTest : public ::testing::Test {
 protected:
  DemoEngineTest() {
    tables.state = &state;
    tables.clock = &clock;
  }
  // Lets the clock run until the run ends (bounded).
  void runToEnd() {
    for (int i = 0; i < 200000 && engine.Running(); ++i) clock.Advance(100);
    ASSERT_FALSE(engine.Running());
  }
  // The route of seven points that step 1 builds.
  void buildRoute() {
    auto& rows = tables.t(DemoTable::Route).rows;
    rows = {{}};
    for (const char* d : {"28", "43", "14", "25", "36", "27"}) rows.push_back({{"N12", d}});
    tables.renameRoute();
  }
  std::vector<std::string> typedInto(const char* field) {
    std::vector<std::string> out;
    for (const auto& t : tables.typed)
      if (t.field == field) out.push_back(t.value);
    return out;
  }

  database::MainWindowState state;
  support::MessageRecorder ui;
  TablesStandIn tables;
  SheetsRecorder sheets;
  FileRecorder file;
  shell::ManualClock clock;
  shell::demo::DemoEngine engine{{state, ui, [this] { return static_cast<database::StatusHint*>(&ui); }, tables, sheets, file, clock}};
};

TEST(DemoScript, TheSliderSetsTheShortAndTheLongDelay) {
  const struct {
    int speed, shortDelay, longDelay;
  } cases[] = {{10, 100, 100}, {5, 600, 1100}, {0, 1100, 2100}, {7, 400, 700}, {14, 100, 100}, {-2, 1100, 2100}};
  for (const auto& c : cases)
    EXPECT_EQ(shell::demo::ComputeDemoDelays(c.speed), (shell::demo::DemoDelays{c.shortDelay, c.longDelay}))
        << c.speed;
}

TEST(DemoScript, RowsColumnsAndTheKeyARowSeeksItsPointFrom) {
  shell::demo::DemoObjectRows rows{};
  shell::demo::LoadDemoObjectRows(7, rows);
  // The ditch 11 m before its point takes the point from the fence's 76 m.
  EXPECT_EQ(shell::demo::RowSeekKey(rows, 5), 7600);
  EXPECT_EQ(shell::demo::RowSeekKey(rows, 2), 2400);
  shell::demo::LoadDemoObjectRows(10, rows);
  EXPECT_EQ(shell::demo::ColumnText(rows[0], 14), "-1");
  EXPECT_EQ(shell::demo::ColumnText(rows[1], 14), "0");
  EXPECT_EQ(shell::demo::ColumnText(rows[2], 15), "|");
  EXPECT_STREQ(shell::demo::ObjectFieldOfColumn(14), "N43");
  EXPECT_STREQ(shell::demo::ObjectFieldOfColumn(4), "N31");
  EXPECT_FALSE(shell::demo::ColumnTyped("0"));
  EXPECT_FALSE(shell::demo::ColumnTyped(""));
  EXPECT_TRUE(shell::demo::ColumnTyped("0.0"));
  // A step without a set of its own leaves the rows as they are.
  shell::demo::LoadDemoObjectRows(11, rows);
  EXPECT_EQ(rows[0].Typ, "Rura");
}

TEST_F(DemoEngineTest, AStepOnAUsersFileAsksFirstAndNoTypesNothing) {
  file.demo = false;
  ui.answerNext(DialogAnswer::No);
  engine.StartStep(6);
  runToEnd();
  ASSERT_EQ(ui.questions().size(), 1u);
  EXPECT_EQ(ui.questions()[0].caption, "Uwaga!");
  EXPECT_EQ(ui.questions()[0].line1, "Baza danych zawiera dane projektowe użytkownika");
  EXPECT_EQ(ui.questions()[0].line2, "Czy utworzyć nowy plik danych ?");
  EXPECT_EQ(file.prepared, 0);
  EXPECT_TRUE(tables.typed.empty());
  EXPECT_EQ(state.DemoStep, 100);
  EXPECT_TRUE(sheets.controlsEnabled);
  EXPECT_TRUE(sheets.errors.empty());
}

// "Tak" but the file cannot be made: nothing is typed either.
TEST_F(DemoEngineTest, AStepTypesNothingWhenTheDemoFileCannotBeMade) {
  file.demo = false;
  file.prepares = false;
  ui.answerNext(DialogAnswer::Yes);
  engine.StartStep(1);
  runToEnd();
  EXPECT_EQ(file.prepared, 1);
  EXPECT_TRUE(tables.typed.empty());
  EXPECT_EQ(state.DemoRunning, 0);
  EXPECT_EQ(state.DemoStep, 100);
}

// "Tak" with the file made: the list again, the hint, and the step of the
// button pressed runs at once, the route it needs built quietly first.
TEST_F(DemoEngineTest, AcceptingTheNewFileRunsTheStepOfTheButtonAtOnce) {
  struct Case {
    std::int32_t step;
    const char* title;
  } cases[] = {{1, "Wytyczenie trasy profilu"}, {6, "Opis materiału odcinków"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.step);
    file = FileRecorder{};
    file.demo = false;
    tables.t(DemoTable::Route).rows = {{}};
    tables.t(DemoTable::Route).at = 0;
    tables.renameRoute();
    tables.typed.clear();
    ui.clear();
    ui.answerNext(DialogAnswer::Yes);
    engine.StartStep(c.step);
    // The first route point is appended before the first pause: no idle
    // time between the answer and the typing.
    EXPECT_EQ(tables.t(DemoTable::Route).rows.size(), 2u);
    runToEnd();
    const auto hints = ui.callsOf(support::CallKind::ShowStatusHint);
    ASSERT_GE(hints.size(), 2u);
    EXPECT_EQ(hints[0].line1, "Baza danych została przygotowana do przeprowadzenia ilustracji");
    EXPECT_EQ(hints.back().line1, std::string("Ilustracja:   ") + c.title);
    EXPECT_EQ(hints.back().hint, database::HintKind::Notice);
    EXPECT_EQ(typedInto("N12"), (std::vector<std::string>{"28", "43", "14", "25", "36", "27"}));
    EXPECT_EQ(tables.column(DemoTable::Route, "N11"),
              (std::vector<std::string>{"S1", "S2", "S3", "S4", "S5", "S6", "S7"}));
    // Only the button's step types the material.
    EXPECT_EQ(typedInto("N38"), std::vector<std::string>(c.step == 6 ? 7 : 0, "+PEHD"));
    EXPECT_EQ(ui.questions().size(), 1u);
    EXPECT_EQ(file.prepared, 1);
    EXPECT_EQ(state.DemoStep, 100);
    EXPECT_EQ(state.DemoRunning, 0);
  }
}

TEST_F(DemoEngineTest, MaterialGoesIntoEverySegmentAfterALongDelayEach) {
  buildRoute();
  tables.speed = 5;  // short 600 ms, long 1100 ms
  engine.StartStep(6);
  EXPECT_EQ(state.DemoRunning, 1);
  EXPECT_FALSE(sheets.controlsEnabled);
  EXPECT_FALSE(sheets.formVisible);
  runToEnd();
  EXPECT_EQ(tables.column(DemoTable::Segments, "N38"), std::vector<std::string>(7, "+PEHD"));
  ASSERT_EQ(tables.typed.size(), 7u);
  for (std::size_t i = 0; i < 7; ++i) {
    EXPECT_EQ(tables.typed[i].at, 1100 * static_cast<std::int64_t>(i + 1)) << i;
    EXPECT_EQ(tables.typed[i].code, 38);
  }
  // The list again after the 2-second pause, the controls back.
  EXPECT_EQ(sheets.calls.back(), "show list");
  EXPECT_EQ(clock.Now(), 7 * 1100 + 2000);
  EXPECT_TRUE(sheets.controlsEnabled);
  EXPECT_EQ(state.DemoRunning, 0);
  EXPECT_EQ(ui.callsOf(support::CallKind::ShowStatusHint).at(0).line1, "Ilustracja:   Opis materiału odcinków");
}

TEST_F(DemoEngineTest, NodesOfAnEightPointRouteGetChamberButTheFourthACascadeWell) {
  buildRoute();
  tables.t(DemoTable::Route).rows.push_back({{"N12", "10"}});
  tables.renameRoute();
  engine.StartStep(4);
  runToEnd();
  EXPECT_EQ(tables.column(DemoTable::Route, "N32"),
            (std::vector<std::string>{"Komora", "Komora", "Komora", "Studnia", "Komora", "Komora", "Komora", "Komora"}));
  EXPECT_EQ(tables.column(DemoTable::Route, "N33")[3], "Kaskadowa");
  for (const auto& t : tables.typed) {
    // The well's type is set quietly; its kind recomputes with code 33.
    EXPECT_EQ(t.busy, t.value == "Studnia") << t.value;
    EXPECT_EQ(t.code, t.field == "N33" ? 33 : 32) << t.value;
  }
}

// A route shorter than seven points is built first, quietly, with the
// pause after each built step.
TEST_F(DemoEngineTest, AStepOnAShortRouteBuildsTheRouteAndTerrainFirst) {
  engine.StartStep(6);
  runToEnd();
  EXPECT_EQ(typedInto("N52"),
            (std::vector<std::string>{"227.32", "227.67", "228.89", "229.56", "229.76", "229.43", "229.12"}));
  EXPECT_EQ(typedInto("N38").size(), 7u);
  std::vector<std::string> hints;
  for (const auto& h : ui.callsOf(support::CallKind::ShowStatusHint)) hints.push_back(h.line1);
  EXPECT_EQ(hints, (std::vector<std::string>{"Ilustracja:   Wytyczenie trasy profilu",
                                             "Ilustracja:   Wprowadzenie rzędnych terenu istn.",
                                             "Ilustracja:   Opis materiału odcinków"}));
  // Only the step that was asked for shows the list again.
  EXPECT_EQ(std::count(sheets.calls.begin(), sheets.calls.end(), "show list"), 1);
  EXPECT_EQ(std::count(sheets.calls.begin(), sheets.calls.end(), "controls on"), 1);
}

TEST_F(DemoEngineTest, ObjectRowsAreTypedByChainageOrByPointAndDistanceSkippingEmptyAndZero) {
  buildRoute();
  engine.StartStep(7);
  runToEnd();
  const auto objects = [&](const char* f) { return tables.column(DemoTable::Objects, f); };
  EXPECT_EQ(objects("N8"), (std::vector<std::string>{"15.000", "22.000", "", "", "45.000", "", ""}));
  // Points: 24 m from S1 (0 m), 15 m from S2 (28 m), 11 m before S3 (71 m),
  // 5 m after S3.
  EXPECT_EQ(objects("N11"), (std::vector<std::string>{"", "", "S1", "S2", "", "S3", "S3"}));
  EXPECT_EQ(objects("N12"), (std::vector<std::string>{"", "", "24.000", "15.000", "", "-11.000", "5.000"}));
  EXPECT_EQ(tables.seeks, (std::vector<std::int64_t>{2400, 4300, 7600, 7600}));
  EXPECT_EQ(objects("N31"), (std::vector<std::string>{"Istn.", "Proj.", "Proj.", "Istn.", "Proj.", "Proj.", ""}));
  EXPECT_EQ(objects("N32"), (std::vector<std::string>{"Kan.", "Wod.", "Gaz.", "Kabel", "Droga", "Rów", "Ogrodzenie"}));
  EXPECT_EQ(objects("N27"), (std::vector<std::string>{"", "-1.7", "-1.1", "", "", "@-2", ""}));
  EXPECT_EQ(objects("N34"), (std::vector<std::string>{"300", "", "", "", "7", "3", ""}));
  // Columns 11 and up wait for step 8.
  EXPECT_EQ(objects("N37"), std::vector<std::string>(7, ""));
  // The first row: chainage after a short pause, then each column after a
  // short pause, each followed by a long one (speed 10: 100 ms each).
  ASSERT_GE(tables.typed.size(), 5u);
  EXPECT_EQ(tables.typed[0].field, "N8");
  EXPECT_EQ(tables.typed[0].at, 100);
  EXPECT_EQ(tables.typed[1].field, "N31");
  EXPECT_EQ(tables.typed[1].at, 300);
}

TEST_F(DemoEngineTest, ATypeAlreadyInTheNewRecordIsKept) {
  buildRoute();
  engine.StartStep(9);
  // The first new record has a type before the column is reached.
  tables.t(DemoTable::Objects).rows.back()["N32"] = "Zasuwa";
  runToEnd();
  EXPECT_EQ(tables.column(DemoTable::Objects, "N32"), (std::vector<std::string>{"Zasuwa", "Trójnik"}));
  EXPECT_EQ(tables.column(DemoTable::Objects, "N33"), (std::vector<std::string>{"Zasuwa", ""}));
}

TEST_F(DemoEngineTest, AStopMidStepEndsItAtTheNextKeystrokeKeepingWhatWasTyped) {
  buildRoute();
  engine.StartStep(6);
  clock.Advance(250);  // two values typed
  ASSERT_EQ(tables.typed.size(), 2u);
  // Esc answered "Tak".
  state.DemoStep = 100;
  state.DemoRunning = 0;
  clock.Advance(100);
  EXPECT_FALSE(engine.Running());
  EXPECT_EQ(tables.column(DemoTable::Segments, "N38"),
            (std::vector<std::string>{"+PEHD", "+PEHD", "", "", "", "", ""}));
  EXPECT_TRUE(sheets.controlsEnabled);
  EXPECT_EQ(tables.pendingPosts, 1);
  EXPECT_EQ(sheets.calls.back(), "show list");
  EXPECT_TRUE(sheets.errors.empty());
  // The engine takes the next step.
  state.DemoStep = 0;
  engine.StartStep(6);
  EXPECT_TRUE(engine.Running());
  runToEnd();
  EXPECT_EQ(tables.column(DemoTable::Segments, "N38"), std::vector<std::string>(7, "+PEHD"));
}

TEST_F(DemoEngineTest, AnErrorOfATableEndsTheStepThroughTheCommonEndingAndIsReported) {
  struct Failing : TablesStandIn {
    void Assign(DemoTable, std::string_view, std::string_view) override { throw std::runtime_error("Key violation."); }
  } failing;
  failing.state = &state;
  failing.clock = &clock;
  shell::demo::DemoEngine e{{state, ui, [this] { return static_cast<database::StatusHint*>(&ui); }, failing, sheets, file, clock}};
  auto& rows = failing.t(DemoTable::Route).rows;
  rows.resize(7);
  failing.renameRoute();
  e.StartStep(6);
  for (int i = 0; i < 100 && e.Running(); ++i) clock.Advance(100);
  EXPECT_FALSE(e.Running());
  ASSERT_EQ(sheets.errors.size(), 1u);
  EXPECT_TRUE(sheets.controlsEnabled);
  EXPECT_EQ(state.DemoRunning, 0);
  EXPECT_EQ(sheets.calls.back(), "show list");
}

TEST_F(DemoEngineTest, NoAnswerInTheFullRunEndsItBeforeThatStepTypes) {
  file.demo = false;
  ui.answerNext(DialogAnswer::Yes);  // "Włączono procedurę pokazu szkoleniowego."
  ui.answerNext(DialogAnswer::Yes);  // step 1
  ui.answerNext(DialogAnswer::Yes);  // step 2
  ui.answerNext(DialogAnswer::No);   // step 3
  engine.StartFullRun();
  runToEnd();
  const auto q = ui.questions();
  ASSERT_EQ(q.size(), 4u);
  EXPECT_EQ(q[0].caption, "Uwaga !");
  EXPECT_EQ(q[0].line1, "Włączono procedurę pokazu szkoleniowego.");
  EXPECT_EQ(q[1].caption, "Przerwanie prezentacji!");
  EXPECT_EQ(q[1].line1, "Wprowadzono: ");
  EXPECT_EQ(q[1].line2, "Następny: Wytyczenie trasy profilu");
  EXPECT_EQ(q[3].line2, "Następny: Wprowadzenie rzędnych terenu proj.");
  EXPECT_EQ(file.prepared, 1);
  EXPECT_TRUE(typedInto("N53").empty());
  EXPECT_EQ(typedInto("N52").size(), 7u);
  EXPECT_EQ(state.DemoRunning, 0);
}

// The whole sequence at the fastest pace over the stand-in: every step's
// values, the closing message, and the run ends after it.
TEST_F(DemoEngineTest, TheFullRunTypesEveryStepAndEndsWithTheClosingMessage) {
  ui.answerAllWith(DialogAnswer::Yes);
  engine.StartFullRun();
  runToEnd();
  const auto q = ui.questions();
  // The opening question and one per step with a script.
  ASSERT_EQ(q.size(), 20u);
  EXPECT_EQ(q.back().line2, "Następny: Wprowadzenie tabelki zakładowej");
  const auto messages = ui.callsOf(support::CallKind::Message);
  ASSERT_EQ(messages.size(), 1u);
  EXPECT_EQ(messages[0].caption, "Wprowadzanie danych");
  EXPECT_EQ(messages[0].line1, "Koniec procedury pokazowej");
  EXPECT_EQ(tables.column(DemoTable::Project, "N11"), (std::vector<std::string>{"tabdemo"}));
  EXPECT_EQ(std::count(sheets.calls.begin(), sheets.calls.end(), "box 4 on"), 1);
  EXPECT_EQ(std::count(sheets.calls.begin(), sheets.calls.end(), "box 7 off"), 1);
  // Step 19's vectors are what the objects table holds last.
  EXPECT_EQ(tables.column(DemoTable::Objects, "N32"),
            (std::vector<std::string>{"Wektor", "Wektor", "Wektor", "Wektor"}));
  EXPECT_EQ(tables.column(DemoTable::Objects, "N28"),
            (std::vector<std::string>{"-2", "-2", "-0.2", "1.2"}));
  EXPECT_EQ(tables.column(DemoTable::Objects, "N37"),
            (std::vector<std::string>{"", "", "1 wiersz opisu", ""}));
  EXPECT_EQ(tables.column(DemoTable::Boreholes, "N36"), (std::vector<std::string>{"T1", "T2"}));
  // The second borehole 9 m after the last point at or before 81 m.
  EXPECT_EQ(tables.column(DemoTable::Boreholes, "N11"), (std::vector<std::string>{"", "S3"}));
  EXPECT_EQ(tables.column(DemoTable::Layers, "N11"), (std::vector<std::string>{"", "S2"}));
  EXPECT_EQ(tables.column(DemoTable::Layers, "N27"), (std::vector<std::string>{"-1", "-6.5"}));
  EXPECT_EQ(state.DemoStep, 100);
  EXPECT_EQ(state.DemoRunning, 0);
  EXPECT_TRUE(sheets.controlsEnabled);
}

}  // namespace
