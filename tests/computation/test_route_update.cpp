// The route update after an edit: which steps run, in which order, for each
// edited field (the steps recorded through their interface), the flags, the
// name check, the held regeneration and the connection hint, over a topic in
// memory whose work cursors the dispatcher positions itself.
#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <sstream>
#include <string>
#include <vector>

#include "computation/route_chainage_shift.h"
#include "computation/route_node_names.h"
#include "computation/route_update.h"
#include "computation/route_update_steps.h"
#include "database/services/route_update_services.h"
#include "database/tables_files.h"
#include "database/tables_layout.h"
#include "database/work_cursors.h"
#include "route_update_host_recorder.h"
#include "support/message_recorder.h"
#include "support/neighbour_services_recorder.h"
#include "support/topic_builder.h"
#include "support/user_view_topic.h"
#include "support/param_names.h"
#include "support/value_shorthands.h"

namespace computation {
namespace {

using db::Value;
using support::ProfileKey;

using support::num;
using support::txt;

std::string flagWords(const database::RecalcFlags& f) {
  std::string s;
  auto add = [&](bool on, const char* w) {
    if (on) s += s.empty() ? w : std::string(" ") + w;
  };
  add(f.FullRegeneration, "Full");
  add(f.NameChanged, "Name");
  add(f.TerrainChanged, "Terrain");
  add(f.DescriptionsChanged, "Descriptions");
  add(f.SegmentsChanged, "Segments");
  add(f.LevelStepChanged, "LevelStep");
  return s;
}

// Every step recorded by name; the flags are taken as the profile step sees
// them. A step can be told to touch a slot of the route-change report.
class StepRecorder : public RouteUpdateSteps {
 public:
  explicit StepRecorder(database::RouteUpdateState& state) : state_(state) {}
  std::vector<std::string> steps;
  std::string flagsAtProfileStep;
  bool connectionFound = false;
  int touchSlotOnShift = -1;
  bool abortOnFill = false;

  std::string joined() const {
    std::string s;
    for (const auto& step : steps) s += s.empty() ? step : " " + step;
    return s;
  }

  void InitDescriptionLabels() override { steps.push_back("Labels"); }
  void FillNewRoutePoint(std::string_view kind, int& editCode) override {
    steps.push_back("Fill(" + std::string(kind) + ")");
    if (abortOnFill) throw db::SilentAbort();
    editCode = edit_code::Odl;
  }
  void RebuildRouteChainage() override { steps.push_back("Chainage"); }
  void UpdateExistingTerrainAtNode(int) override { steps.push_back("NodeTI"); }
  void UpdateDesignTerrainAtNode(int) override { steps.push_back("NodeTP"); }
  void ApplyDistanceEdit() override { steps.push_back("Distance"); }
  void ApplyDeflectionEdit() override { steps.push_back("Deflection"); }
  void ApplyCoordinateEdit() override { steps.push_back("Coordinates"); }
  void JoinPointDescriptionParts() override { steps.push_back("JoinParts"); }
  void ShiftRouteAfterNodeMove() override {
    steps.push_back("Shift");
    if (touchSlotOnShift >= 0) state_.RouteChangeSlotTouched[touchSlotOnShift] = true;
  }
  void InterpolateRouteTerrain(int, bool force) override { steps.push_back(force ? "Terrain(force)" : "Terrain"); }
  void ReconcileSegmentInputs(SegmentInput edited) override {
    steps.push_back("Reconcile(" + std::to_string(static_cast<int>(edited)) + ")");
  }
  void RebuildNodeDescriptions(std::int32_t lastNodePZ) override {
    steps.push_back("Descriptions(" + std::to_string(lastNodePZ) + ")");
  }
  void ComputeReferenceLevel() override { steps.push_back("Reference"); }
  void RecalculateProfileAndObjects() override {
    steps.push_back("Profile");
    flagsAtProfileStep = flagWords(state_.flags);
  }
  void PropagateSegmentValues() override { steps.push_back("Propagate"); }
  bool FindRouteConnections() override {
    steps.push_back("Connections");
    return connectionFound;
  }
  void RecalculateProfile(RecalculationCaller caller) override {
    steps.push_back("Recalculate(" + std::to_string(static_cast<int>(caller)) + ")");
  }
  void RelocateTerrainAndObjects() override { steps.push_back("Relocate"); }
  double InterpolateTerrainAt(int, std::string_view kind, double x) override {
    steps.push_back("At(" + std::string(kind) + ")");
    return kind == "TI" ? 100 + x / 100 : 101 + x / 100;
  }

 private:
  database::RouteUpdateState& state_;
};

class MainWindowRecorder : public database::FileDiagnosticsWindow {
 public:
  bool currentOnly = false;
  int repaints = 0;
  bool CurrentProfileRangeSelected() override { return currentOnly; }
  void SelectComputationRange(bool) override {}
  void SetComputationStatus(std::string_view) override {}
  void RepaintMainWindow() override { ++repaints; }
};

class NameCheck : public database::NodeNameCheck {
 public:
  bool answer = true;
  std::vector<std::string> asked;
  bool CheckNodeNameUnique(const std::string& name) override {
    asked.push_back(name);
    return answer;
  }
};

// The main collector S1 (0) - S2 (40) - S3 (80) - S4 (120) with a terrain
// point at 20;
// a branch beside it so the project has two profiles. The user's tables
// stand beside the work cursors.
class RouteUpdateFixture : public support::UserViewTopic {
 protected:
  RouteUpdateFixture() {
    topic.addProject(1, {{"N29", txt("1.2")}, {"N30", txt("2.5")}});
    topic.addProfile(main, {{"N18", num(90)}, {"N32", txt("P")}});
    topic.addProfile(branch, {{"N11", txt("S2")}, {"N32", txt("P")}});
    // A straight route eastward (azimuth 90), gravity levels worked by hand:
    // 2.5 m below the design terrain at S1, then the least fall of 0.005.
    const char* names[] = {"S1", "S2", "S3", "S4"};
    for (int i = 0; i < 4; ++i) {
      const double mb = 40.0 * i;
      topic.addRoutePoint(main, "PZ", mb,
                          {{"N11", txt(names[i])}, {"N12", num(i ? 40 : 0)}, {"N52", num(100 + i)},
                           {"N17", num(100 + i)}, {"N53", num(100)}, {"N18", num(100)}, {"N69", txt("200")},
                           {"N15", num(0)}, {"N16", num(mb)}, {"N50", num(0)}, {"N51", num(i ? mb - 40 : 0)},
                           {"N14", num(90)}, {"N42", num(90)}, {"N20", num(i ? 97.5 + 0.005 * (mb - 40) : 97.5)},
                           {"N22", num(97.5 + 0.005 * mb)}});
    }
    topic.addRoutePoint(main, "punkt", 20, {{"N12", num(20)}, {"N17", num(100.5)}, {"N18", num(100)}});
    topic.addRoutePoint(branch, "PZ", 0, {{"N11", txt("S2")}});
    topic.addRoutePoint(branch, "PZ", 30, {{"N11", txt("K2")}, {"N12", num(30)}});
    openUserView();
    EXPECT_TRUE(profile.findKey({Value::integer(1), Value::integer(1), Value::integer(0), Value::integer(0)}));
    dp->LocateWorkProject();
    dp->LocateWorkProfile();
  }

  // The user starts editing a record: the route table's event captures the
  // node (slot 1) as it was.
  void userEdits(const char* name) {
    ASSERT_TRUE(trasa.locate("N11", {Value::text(name)}));
    ASSERT_TRUE(dp->TrasaPom.locate("N11", {Value::text(name)}));
    database::TakeRoutePointSnapshot(dp->TrasaPom, state.snapshot[1]);
    dp->TrasaPom.first();
    trasa.edit();
  }

  RouteUpdateContext context(RouteUpdateSteps& steps) {
    return {*dp,   trasa, trasa, profile, state, window,
            {ui, ui, names, forms, forms, forms, forms, mainWindow, host, [this] { ++captionRefreshes; }},
            steps};
  }

  std::vector<std::string> formCalls(std::initializer_list<const char*> prefixes) const {
    std::vector<std::string> v;
    for (const auto& c : forms.calls)
      for (const char* p : prefixes)
        if (c.rfind(p, 0) == 0) v.push_back(c);
    return v;
  }
  std::vector<std::string> hints() const {
    std::vector<std::string> v;
    for (const auto& call : ui.calls())
      if (call.kind == support::CallKind::ShowStatusHint)
        v.push_back(std::to_string(static_cast<int>(call.hint)) + ":" + call.line1);
    return v;
  }

  const ProfileKey main{1, 1, 0, 0};
  const ProfileKey branch{1, 1, 1, 0};
  database::RouteUpdateState state;
  support::NeighbourServicesRecorder forms;
  NameCheck names;
  RouteUpdateHostRecorder host;
  MainWindowRecorder mainWindow;
  int captionRefreshes = 0;
  StepRecorder recorder{state};
};

struct CodeCase {
  int code;
  const char* steps;  // between the labels/chainage head and the profile tail
  const char* flags;  // as the profile step sees them
  bool reference;     // reference level recomputed
};

void PrintTo(const CodeCase& c, std::ostream* os) { *os << "code " << c.code; }

class EditCodes : public RouteUpdateFixture, public ::testing::WithParamInterface<CodeCase> {};

// S2 is edited; its Nr key places the node descriptions on it, and the last
// node's key (S4, 120 m) is what the descriptions receive.
TEST_P(EditCodes, RunTheirStepsInTheFixedOrder) {
  const CodeCase& k = GetParam();
  userEdits("S2");
  UpdateRouteAfterEdit(context(recorder), k.code, database::kRouteSheet, false);

  std::string expected = "Labels Chainage";
  if (*k.steps) expected += std::string(" ") + k.steps;
  expected += " Chainage";
  if (k.reference) expected += " Reference";
  expected += " Profile Propagate";
  EXPECT_EQ(recorder.joined(), expected);
  EXPECT_EQ(recorder.flagsAtProfileStep, k.flags);
  EXPECT_EQ(state.EditedNodePZ, 4000);
  EXPECT_EQ(state.LastNodePZ, 12000);
  EXPECT_FALSE(state.LastNodeEdited);

  const bool moved = std::string(k.flags).find("Full") != std::string::npos;
  const std::vector<std::string> full{"RegenerateProfileView(1,1,1)", "RegeneratePlanView(1,1)"};
  const std::vector<std::string> plain{"RegenerateProfileView(0,0,0)", "RegeneratePlanView(1,0)"};
  EXPECT_EQ(formCalls({"Regenerate"}), moved ? full : plain);
  // Every update ends the same way, with everything cleared.
  EXPECT_EQ(host.calls, (std::vector<std::string>{"MarkComputationPending", "ApplyRouteModel"}));
  EXPECT_EQ(formCalls({"MarkAutoValues", "RepaintGrids"}),
            (std::vector<std::string>{"MarkAutoValues(1)", "MarkAutoValues(2)", "RepaintGrids(1)"}));
  EXPECT_EQ(flagWords(state.flags), "");
  EXPECT_EQ(window.BusyFlag, 0);
  EXPECT_EQ(dp->TrasaPom.field("N11").asString(), "S2");
}

INSTANTIATE_TEST_SUITE_P(
    Table, EditCodes,
    ::testing::Values(CodeCase{8, "Terrain", "", false},                                        // Mb
                      CodeCase{11, "", "Name", false},                                          // Pkt
                      CodeCase{12, "Distance Shift Terrain Descriptions(12000)", "Full", true},  // Odl
                      CodeCase{13, "Deflection Shift Terrain", "Full", false},                  // Kt
                      CodeCase{15, "Coordinates Shift Terrain", "Full", true},                  // X
                      CodeCase{16, "Coordinates Shift Terrain Descriptions(12000)", "Full", true},  // Y
                      CodeCase{27, "Descriptions(12000)", "Descriptions", false},               // RC1
                      CodeCase{28, "Descriptions(12000)", "Descriptions", false},               // RC2
                      CodeCase{31, "Descriptions(12000)", "Descriptions Segments", false},      // Stat
                      CodeCase{34, "Descriptions(12000)", "Descriptions Segments", false},      // Dn
                      CodeCase{36, "", "Descriptions Segments", false},                         // Mat
                      CodeCase{37, "Descriptions(12000)", "Descriptions", false},               // Ozn1
                      CodeCase{38, "Descriptions(12000)", "Descriptions", false},               // Ozn2
                      CodeCase{39, "", "Descriptions", false},                                  // Opis1
                      CodeCase{40, "", "Descriptions", false},                                  // Opis2
                      CodeCase{41, "", "LevelStep", true},                                      // OPZ
                      CodeCase{52, "NodeTI Terrain Descriptions(12000)", "", true},             // ORTi
                      CodeCase{53, "NodeTP Terrain Descriptions(12000)", "", true},             // ORTp
                      CodeCase{62, "Reconcile(1) Descriptions(12000)", "Descriptions Segments", false},  // ORC1
                      CodeCase{63, "Reconcile(2) Descriptions(12000)", "Descriptions Segments", false},
                      CodeCase{64, "Reconcile(3) Descriptions(12000)", "Descriptions Segments", false},
                      CodeCase{65, "Reconcile(4) Descriptions(12000)", "Descriptions Segments", false},  // ORC4
                      CodeCase{69, "Descriptions(12000)", "Descriptions Segments", false},      // ODn
                      CodeCase{71, "", "Descriptions Segments", false},                         // OMat
                      CodeCase{139, "JoinParts", "Descriptions", false},                        // SK1
                      CodeCase{148, "JoinParts", "Descriptions", false},                        // SK10
                      CodeCase{29, "", "", false},                                              // RC3
                      CodeCase{61, "", "", false}),                                            // OK4
    support::NameBy([](const CodeCase& c) { return support::ParamName("code", c.code); }));

// An edit from the segment sheet aligns the node cursor with the segment
// table's row, one from the route sheet with the route table's.
TEST_F(RouteUpdateFixture, TheSheetNameChoosesTheTableTheNodeIsTakenFrom) {
  db::Dataset wykopy(topic.session(), topic.folder(), std::string(database::files::Route));
  wykopy.setMasterSource(&dsProfile, "N0;N1;N2;N3");
  wykopy.open();
  ASSERT_TRUE(wykopy.locate("N11", {Value::text("S3")}));
  for (const char* sheet : {database::kSegmentSheet, database::kRouteSheet}) {
    userEdits("S2");
    RouteUpdateContext c = context(recorder);
    RouteUpdateContext fromSegments{c.dp, c.trasa, wykopy, c.profile, c.state, c.window, c.forms, c.steps};
    UpdateRouteAfterEdit(fromSegments, 36, sheet, false);
    EXPECT_EQ(state.EditedNodePZ, sheet == database::kSegmentSheet ? 8000 : 4000) << sheet;
  }
  wykopy.close();
}

TEST_F(RouteUpdateFixture, ForcedTerrainRecomputesTheNodeWhateverTheCode) {
  userEdits("S2");
  UpdateRouteAfterEdit(context(recorder), 29, database::kRouteSheet, true);
  EXPECT_EQ(recorder.joined(), "Labels Chainage NodeTI NodeTP Chainage Profile Propagate");
  recorder.steps.clear();
  userEdits("S2");
  UpdateRouteAfterEdit(context(recorder), edit_code::Mb, database::kRouteSheet, true);
  EXPECT_EQ(recorder.joined(), "Labels Chainage NodeTI NodeTP Terrain(force) Chainage Profile Propagate");
}

TEST_F(RouteUpdateFixture, TheReferenceLevelFollowsAnUnrelatedEditWhenTheProfileLevelEqualsTheNodeTerrain) {
  profile.edit();
  profile.field("N18").setAsFloat(101);  // S2's existing terrain
  profile.post();
  userEdits("S2");
  UpdateRouteAfterEdit(context(recorder), 29, database::kRouteSheet, false);
  EXPECT_EQ(recorder.joined(), "Labels Chainage Chainage Reference Profile Propagate");
}

TEST_F(RouteUpdateFixture, FlagsAreClearedAtTheStartAndAtTheEnd) {
  state.flags.DescriptionsChanged = true;
  state.flags.FullRegeneration = true;
  state.RouteChangeSlotTouched = {true, true, true, true, true};
  userEdits("S2");
  UpdateRouteAfterEdit(context(recorder), edit_code::Mb, database::kRouteSheet, false);
  EXPECT_EQ(recorder.flagsAtProfileStep, "");
  EXPECT_EQ(formCalls({"ShowRouteChangeReport"}).size(), 0u);
  EXPECT_EQ(state.RouteChangeSlotTouched, (std::array<bool, 5>{}));
}

// A slot touched by the route shift (report slots 0 and 1) shows the report;
// the other slots do not.
TEST_F(RouteUpdateFixture, TheRouteChangeReportShowsForTheFirstTwoSlots) {
  for (int slot : {0, 1, 2}) {
    forms.calls.clear();
    recorder.touchSlotOnShift = slot;
    userEdits("S2");
    UpdateRouteAfterEdit(context(recorder), edit_code::Odl, database::kRouteSheet, false);
    const std::vector<std::string> shown{"ResetRouteChangeReport()", "ShowRouteChangeReport()"};
    const std::vector<std::string> notShown{"ResetRouteChangeReport()"};
    EXPECT_EQ(formCalls({"ResetRouteChangeReport", "ShowRouteChangeReport"}), slot < 2 ? shown : notShown) << slot;
    EXPECT_EQ(state.RouteChangeSlotTouched, (std::array<bool, 5>{})) << slot;
  }
}

TEST_F(RouteUpdateFixture, WhileAColumnIsFilledDownTheRecordIsOnlyPosted) {
  window.ViewRegenerationHeld = 1;
  userEdits("S2");
  trasa.field("N36").setAsString("PVC");
  UpdateRouteAfterEdit(context(recorder), 36, database::kRouteSheet, false);
  UpdateTerrainPointAfterEdit(context(recorder), 36);
  EXPECT_FALSE(trasa.isEditing());
  EXPECT_TRUE(recorder.steps.empty());
  EXPECT_TRUE(host.calls.empty());
  EXPECT_TRUE(forms.calls.empty());
  EXPECT_TRUE(ui.calls().empty());
  EXPECT_EQ(window.BusyFlag, 0);
  ASSERT_TRUE(dp->TrasaAll.locate("N11", {Value::text("S2")}));
  EXPECT_EQ(dp->TrasaAll.field("N36").asString(), "PVC");
}

TEST_F(RouteUpdateFixture, ARefusedNameCancelsTheEditAndRunsOnlyTheTail) {
  names.answer = false;
  userEdits("S2");
  trasa.field("N11").setAsString("S3");
  UpdateRouteAfterEdit(context(recorder), edit_code::Pkt, database::kRouteSheet, false);
  EXPECT_EQ(names.asked, std::vector<std::string>{"S3"});
  EXPECT_TRUE(recorder.steps.empty());
  EXPECT_EQ(host.calls, std::vector<std::string>{"ApplyRouteModel"});
  EXPECT_TRUE(formCalls({"Regenerate"}).empty());
  EXPECT_EQ(formCalls({"MarkAutoValues"}), (std::vector<std::string>{"MarkAutoValues(1)", "MarkAutoValues(2)"}));
  EXPECT_FALSE(trasa.isEditing());
  ASSERT_TRUE(dp->TrasaAll.locate("N11", {Value::text("S2")}));  // still named S2
  EXPECT_EQ(window.BusyFlag, 0);
}

TEST_F(RouteUpdateFixture, TheRouteStartIsRenamedWithoutTheCheckAndTheLastNodeWithoutTheHint) {
  const std::string renumberHint =
      "1:Automatyczne przenumerowanie nazwy PZ w kolejnym wierszu umożliwia polecenie <Ctrl + Down>.";
  userEdits("S1");
  trasa.field("N11").setAsString("A1");
  UpdateRouteAfterEdit(context(recorder), edit_code::Pkt, database::kRouteSheet, false);
  EXPECT_TRUE(names.asked.empty());
  EXPECT_EQ(hints(), std::vector<std::string>{renumberHint});

  ui.clear();
  userEdits("S4");
  trasa.field("N11").setAsString("A4");
  UpdateRouteAfterEdit(context(recorder), edit_code::Pkt, database::kRouteSheet, false);
  EXPECT_EQ(names.asked, std::vector<std::string>{"A4"});
  EXPECT_TRUE(state.LastNodeEdited);
  EXPECT_TRUE(hints().empty());
}

struct ConnectionCase {
  bool currentOnly;
  int code;
  bool found;
  bool hint;
};

class ConnectionHint : public RouteUpdateFixture, public ::testing::WithParamInterface<ConnectionCase> {};

TEST_P(ConnectionHint, WarnsThatInflowsAreNotRecomputedForTheCurrentProfileOnly) {
  const ConnectionCase& k = GetParam();
  mainWindow.currentOnly = k.currentOnly;
  recorder.connectionFound = k.found;
  userEdits("S2");
  UpdateRouteAfterEdit(context(recorder), k.code, database::kRouteSheet, false);
  const std::vector<std::string> warning{
      "4:Obliczenia bieżącego profilu nie obejmują włączeń. Ilustracja włączeń jest nieaktualna."};
  EXPECT_EQ(hints(), k.hint ? warning : std::vector<std::string>{});
  EXPECT_EQ(dp->TrasaPom.field("N11").asString(), "S2");
}

INSTANTIATE_TEST_SUITE_P(Cases, ConnectionHint,
                         ::testing::Values(ConnectionCase{true, edit_code::ODn, true, true},
                                           ConnectionCase{true, edit_code::ODn, false, false},
                                           ConnectionCase{false, edit_code::ODn, true, false},
                                           ConnectionCase{true, 39, true, false}),  // segments unchanged
                         support::NameBy([](const ConnectionCase& c) {
                           return support::ParamName(c.currentOnly ? "current_only" : "all_profiles", "code", c.code,
                                                     c.found ? "connection_found" : "no_connection");
                         }));

// Existing terrain points and new points typed while the point kind is
// "t&erenu" go the terrain-point road, the rest to the dispatcher; a new
// point refused by the fill ends the event there (no sheet captions).
TEST_F(RouteUpdateFixture, TheRoutePointEventChoosesTheRoad) {
  struct Case {
    const char* record;  // name of a stored record, or nullptr for a new row
    int kindItem;
    const char* firstSteps;
  };
  recorder.abortOnFill = true;
  for (const Case& k : {Case{"", 1, "At(TI) At(TP) Terrain Labels Chainage Recalculate(11) Relocate"}, Case{"S2", 2, "Labels"}, Case{nullptr, 2, "Fill(punkt)"},
                        Case{nullptr, 1, "Labels Fill(PZ)"}}) {
    recorder.steps.clear();
    captionRefreshes = 0;
    if (k.record) {
      ASSERT_TRUE(trasa.locate("N11", {Value::text(k.record)}));
      ASSERT_TRUE(dp->TrasaPom.locate("N11", {Value::text(*k.record ? k.record : "S2")}));
      database::TakeRoutePointSnapshot(dp->TrasaPom, state.snapshot[1]);
      trasa.edit();
      HandleRoutePointChange(context(recorder), 29, k.kindItem);
      EXPECT_EQ(captionRefreshes, 1);
    } else {
      trasa.append();
      EXPECT_THROW(HandleRoutePointChange(context(recorder), edit_code::Odl, k.kindItem), db::SilentAbort);
      EXPECT_EQ(captionRefreshes, 0);
      if (trasa.isEditing()) trasa.cancel();
    }
    const std::string steps = recorder.joined();
    EXPECT_EQ(steps.substr(0, std::string(k.firstSteps).size()), k.firstSteps) << steps;
    EXPECT_EQ(window.BusyFlag, 0);
    EXPECT_EQ(flagWords(state.flags), "");
  }
}


class RelocationRecorder : public TerrainAndObjectRelocation {
 public:
  void RelocateTerrainAndObjects() override { ++calls; }
  int calls = 0;
};

// The same updates over the computation's own steps, as the table events
// call them.
class RouteUpdateOnTheCursors : public RouteUpdateFixture {
 protected:
  RouteUpdateOnTheCursors()
      : update({{*dp, window, ui, drawingConfig, vocabulary, results, version}, trasa, profile, state, ui, names, host,
                relocation, forms},
               trasa, {ui, ui, names, forms, forms, forms, forms, mainWindow, host, [this] { ++captionRefreshes; }}) {}

  db::Dataset& record(const char* name) {
    EXPECT_TRUE(dp->TrasaAll.locate("N11", {Value::text(name)})) << name;
    return dp->TrasaAll;
  }
  double at(const char* name, const char* field) { return record(name).field(field).asFloat(); }

  database::DrawingConfig drawingConfig;
  DescriptionVocabulary vocabulary;
  ProfileComputationState results;
  std::string version = "{7.33b}";
  RelocationRecorder relocation;
  RouteUpdateComputation update;
};

// S2 moved 10 m further: the nodes after it follow with their distances, and
// the levels are worked again from the new chainage.
TEST_F(RouteUpdateOnTheCursors, ADistanceEditMovesTheFollowingChainageAndLevels) {
  userEdits("S2");
  trasa.field("N12").setAsFloat(50);
  update.HandleRoutePointChange(edit_code::Odl, 1);
  EXPECT_DOUBLE_EQ(at("S2", "N8"), 50);
  EXPECT_DOUBLE_EQ(at("S3", "N8"), 90);
  EXPECT_DOUBLE_EQ(at("S4", "N8"), 130);
  EXPECT_EQ(record("S4").field("N6").asInteger(), 13000);
  EXPECT_DOUBLE_EQ(at("S3", "N12"), 40);
  EXPECT_NEAR(at("S2", "N22"), 97.75, 1e-9);
  EXPECT_NEAR(at("S3", "N22"), 97.95, 1e-9);
  EXPECT_NEAR(at("S4", "N22"), 98.15, 1e-9);
  EXPECT_EQ(formCalls({"Regenerate"}),
            (std::vector<std::string>{"RegenerateProfileView(1,1,1)", "RegeneratePlanView(1,1)"}));
  EXPECT_EQ(captionRefreshes, 1);
  EXPECT_EQ(window.BusyFlag, 0);
  EXPECT_EQ(flagWords(state.flags), "");
  EXPECT_EQ(trasa.field("N11").asString(), "S2");
}

// A row typed after the last node with its distance: a new last node 30 m on
// (keyed by its chainage), named after the one before it, its level the
// least fall on from S4.
TEST_F(RouteUpdateOnTheCursors, ANewPointIsAppendedAfterTheLastNode) {
  ASSERT_TRUE(dp->TrasaPom.locate("N11", {Value::text("S4")}));
  database::TakeRoutePointSnapshot(dp->TrasaPom, state.snapshot[1]);
  dp->TrasaPom.prior();
  database::TakeRoutePointSnapshot(dp->TrasaPom, state.snapshot[0]);
  state.AppendMode = true;
  trasa.append();
  trasa.field("N12").setAsFloat(30);
  trasa.field("N53").setAsFloat(100);  // its design terrain, as along the route
  update.HandleRoutePointChange(edit_code::Odl, 1);

  EXPECT_DOUBLE_EQ(at("S5", "N8"), 150);
  EXPECT_EQ(record("S5").field("N9").asString(), "PZ");
  EXPECT_NEAR(at("S5", "N16"), 150, 1e-9);  // Y eastward
  EXPECT_NEAR(at("S5", "N22"), 98.25, 1e-9);
  EXPECT_EQ(record("S5").field("N6").asInteger(), 15000);
  EXPECT_TRUE(state.LastNodeEdited);
  EXPECT_EQ(window.BusyFlag, 0);
}

// The terrain point 20 m into S1 - S2 typed 25 m in: it is placed on the
// segment (chainage, coordinates, terrain between 100 and 101, invert between
// 97.5 and 97.7) and only the profile is recomputed (no node descriptions).
TEST_F(RouteUpdateOnTheCursors, ATerrainPointEditTakesTheShortRoad) {
  ASSERT_TRUE(trasa.locate("N9", {Value::text("punkt")}));
  trasa.edit();
  trasa.field("N12").setAsFloat(25);
  update.HandleRoutePointChange(edit_code::Odl, 1);

  db::Dataset& all = dp->TrasaAll;
  ASSERT_TRUE(all.locate("N9", {Value::text("punkt")}));
  EXPECT_DOUBLE_EQ(all.field("N8").asFloat(), 25);
  EXPECT_DOUBLE_EQ(all.field("N12").asFloat(), 25);
  EXPECT_NEAR(all.field("N15").asFloat(), 0, 1e-9);
  EXPECT_NEAR(all.field("N16").asFloat(), 25, 1e-9);
  EXPECT_NEAR(all.field("N17").asFloat(), 100.625, 1e-9);
  EXPECT_NEAR(all.field("N22").asFloat(), 97.625, 1e-9);
  EXPECT_EQ(relocation.calls, 1);
  EXPECT_EQ(host.calls, (std::vector<std::string>{"MarkComputationPending", "ApplyRouteModel"}));
  EXPECT_EQ(formCalls({"Regenerate", "SetSwitch"}),
            (std::vector<std::string>{"RegenerateProfileView(0,0,0)", "RegeneratePlanView(1,0)", "SetSwitch(0,1,1)"}));
  EXPECT_EQ(trasa.field("N9").asString(), "punkt");
  EXPECT_EQ(window.BusyFlag, 0);
}

// A distance that reaches the segment's end node is refused: the point keeps
// its chainage and gets its distance back from it.
TEST_F(RouteUpdateOnTheCursors, ATerrainPointDistancePastItsSegmentIsRefused) {
  ASSERT_TRUE(trasa.locate("N9", {Value::text("punkt")}));
  trasa.edit();
  trasa.field("N12").setAsFloat(40);
  EXPECT_THROW(update.HandleRoutePointChange(edit_code::Odl, 1), db::SilentAbort);

  db::Dataset& all = dp->TrasaAll;
  all.refresh();
  ASSERT_TRUE(all.locate("N9", {Value::text("punkt")}));
  EXPECT_DOUBLE_EQ(all.field("N8").asFloat(), 20);
  EXPECT_DOUBLE_EQ(all.field("N12").asFloat(), 20);
  EXPECT_EQ(relocation.calls, 0);
  EXPECT_EQ(host.calls, std::vector<std::string>{"ApplyRouteModel"});
  EXPECT_EQ(window.BusyFlag, 0);
}

struct ShiftCase {
  const char* name;
  bool fixedPositions;
  double x, y, odl;  // S2 after the edit
  double s2, s3, s4;                 // chainage after the shift
  double s3y, s3oy, s4y, s4oy, s3odl;
};

void PrintTo(const ShiftCase& c, std::ostream* os) { *os << c.name; }

class ChainageShift : public RouteUpdateFixture, public ::testing::WithParamInterface<ShiftCase> {};

// S2 of the straight route (nodes every 40 m along Y) moved: the nodes after
// it shift by the change of its chainage, in the plane too unless they keep
// their positions; the spatial model takes the next segment from the
// coordinates. Slot 0 of the report gets the segment lengths.
TEST_P(ChainageShift, FollowsTheMovedNode) {
  const ShiftCase& k = GetParam();
  ASSERT_TRUE(dp->TrasaPom.locate("N11", {Value::text("S2")}));
  database::TakeRoutePointSnapshot(dp->TrasaPom, state.snapshot[1]);
  state.LastNodePZ = 12000;
  state.FixedNodePositions = k.fixedPositions;
  dp->TrasaPom.edit();
  dp->TrasaPom.field("N15").setAsFloat(k.x);
  dp->TrasaPom.field("N16").setAsFloat(k.y);
  dp->TrasaPom.field("N12").setAsFloat(k.odl);
  dp->TrasaPom.post();
  int recalculations = 0;
  ShiftRouteAfterNodeMove({*dp, state, window, ui, forms, [&] { ++recalculations; }, nullptr});

  auto node = [&](const char* name) -> db::Dataset& {
    EXPECT_TRUE(dp->TrasaAll.locate("N11", {Value::text(name)})) << name;
    return dp->TrasaAll;
  };
  EXPECT_DOUBLE_EQ(node("S2").field("N8").asFloat(), k.s2);
  EXPECT_EQ(node("S2").field("N6").asInteger(), std::lround(k.s2 * 100));
  EXPECT_DOUBLE_EQ(node("S3").field("N8").asFloat(), k.s3);
  EXPECT_EQ(node("S3").field("N7").asInteger(), std::lround(k.s2 * 100));
  EXPECT_DOUBLE_EQ(node("S4").field("N8").asFloat(), k.s4);
  EXPECT_EQ(node("S4").field("N6").asInteger(), std::lround(k.s4 * 100));
  EXPECT_NEAR(node("S3").field("N16").asFloat(), k.s3y, 1e-9);
  EXPECT_NEAR(node("S3").field("N51").asFloat(), k.s3oy, 1e-9);
  EXPECT_NEAR(node("S3").field("N12").asFloat(), k.s3odl, 1e-9);
  EXPECT_NEAR(node("S4").field("N16").asFloat(), k.s4y, 1e-9);
  EXPECT_NEAR(node("S4").field("N51").asFloat(), k.s4oy, 1e-9);
  EXPECT_TRUE(state.flags.FullRegeneration);
  EXPECT_EQ(recalculations, 1);
  EXPECT_EQ(formCalls({"AddRouteChangeReport"}), std::vector<std::string>{"AddRouteChangeReport(0,S1,S2,S3)"});
  EXPECT_EQ(window.ObjectRelocationRunning, 0);
  EXPECT_EQ(dp->TrasaPom.field("N11").asString(), "S2");
}

INSTANTIATE_TEST_SUITE_P(
    Cases, ChainageShift,
    ::testing::Values(
        // 40 -> 30 m: everything after comes 10 m nearer (forward walk).
        ShiftCase{"Shortened", false, 0, 30, 30, 30, 70, 110, 70, 30, 110, 70, 40},
        // 40 -> 50 m: 10 m further (backward walk).
        ShiftCase{"Lengthened", false, 0, 50, 50, 50, 90, 130, 90, 50, 130, 90, 40},
        // S2 to (30, 40): 50 m from S1 and 50 m to S3, which stays at (0, 80).
        ShiftCase{"FixedPositions", true, 30, 40, 50, 50, 100, 140, 80, 40, 120, 80, 50}),
    support::NameBy([](const ShiftCase& c) { return c.name; }));

struct NameCase {
  const char* edited;  // the node being renamed
  const char* name;
  bool accepted;
  const char* line1;
  const char* line2;
};

void PrintTo(const NameCase& c, std::ostream* os) { *os << c.edited << " -> '" << c.name << "'"; }

class NodeNames : public RouteUpdateFixture, public ::testing::WithParamInterface<NameCase> {};

// Names are unique over every profile of the project (the branch's start is
// also called S2, its end K2); the node's own name before the edit is always its own.
TEST_P(NodeNames, AreUniqueInTheProject) {
  const NameCase& k = GetParam();
  ASSERT_TRUE(dp->TrasaPom.locate("N11", {Value::text(k.edited)}));
  database::TakeRoutePointSnapshot(dp->TrasaPom, state.snapshot[1]);
  RouteNodeNames check(dp->TrasaPlan2, state, ui);
  EXPECT_EQ(check.CheckNodeNameUnique(k.name), k.accepted);
  if (k.accepted) {
    EXPECT_TRUE(ui.calls().empty());
  } else {
    ASSERT_EQ(ui.calls().size(), 1u);
    EXPECT_EQ(ui.calls()[0].caption, "Nieodpowiednia wartość!");
    EXPECT_EQ(ui.calls()[0].line1, k.line1);
    EXPECT_EQ(ui.calls()[0].line2, k.line2);
  }
}

INSTANTIATE_TEST_SUITE_P(
    Cases, NodeNames,
    ::testing::Values(NameCase{"S2", "", false, "Wymagana jest niepowtarzalna nazwa punktu węzłowego",
                               "we wszystkich profilach aktualnego projektu"},
                      NameCase{"S2", "S3", false, "Powtórzenie nazwy punktu węzłowego w ramach jednego projektu",
                               "Podany punkt S3 jest już określony w profilu: 1"},
                      NameCase{"S3", "S2", false, "Powtórzenie nazwy punktu węzłowego w ramach jednego projektu",
                               "Podany punkt S2 jest już określony w profilu: 1"},
                      NameCase{"S2", "K2", false, "Powtórzenie nazwy punktu węzłowego w ramach jednego projektu",
                               "Podany punkt K2 jest już określony w profilu: 1.1"},
                      NameCase{"S2", "S2", true, "", ""}, NameCase{"S2", "S9", true, "", ""}),
    support::NameBy([](const NameCase& c) {
      return support::ParamName(c.edited, "named", support::EntryOrEmpty(c.name));
    }));

}  // namespace
}  // namespace computation
