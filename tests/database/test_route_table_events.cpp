// Events of the route and segment tables of the main data module, bound to
// the module over a data folder on disk: the refusals by form page and
// record, the snapshots and current-point record captured before an edit,
// the route update called with its edit code and sheet, the trench values
// rebuilt after a trench field, and the steps after a delete.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <utility>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "database/route_table_events.h"
#include "file_topic_fixture.h"
#include "support/neighbour_services_recorder.h"

namespace file_topic {
namespace {

using database::RoutePage;
using database::RouteSwitch;
using database::SheetForm;
using support::CallKind;

// The route and segments forms as a test sets them, with what the events
// asked of them.
struct FormsRecorder : database::SheetForms,
                       database::RouteTableForms,
                       database::RouteFormControls,
                       database::SegmentsFormControls,
                       database::ObjectsFormControls,
                       database::RouteChangeReport {
  SheetForm active = SheetForm::Network;
  bool routeVisible = false;
  RoutePage page = RoutePage::Course;
  int selectedField = 0;
  int pointKind = 1;
  bool segmentsFirstPage = true;
  bool outletEditing = false;
  bool planXY = false, editXY = false, terrainPreview = false, insertRequest = false;
  bool syncObjects = false;
  std::vector<std::string> calls;
  database::RouteChangeCounts counts{};

  bool SheetVisible(SheetForm f) override { return f == SheetForm::Route ? routeVisible : f == active; }
  bool SheetActive(SheetForm f) override { return f == active; }
  void ShowSheet(SheetForm) override {}
  void SetSheetExpanded(SheetForm, bool) override {}
  int ActivePage(SheetForm) override { return 0; }
  void SelectPage(SheetForm, int) override {}
  void RepaintGrids(SheetForm) override {}
  void FocusSheetGrid(SheetForm) override {}
  void MarkAutoValues(SheetForm) override {}
  void SetupHelpOverlay(SheetForm) override {}
  void ToggleDescriptionsList() override {}

  RoutePage RouteFormPage() override { return page; }
  int RouteSelectedFieldNumber() override { return selectedField; }
  int RoutePointKind() override { return pointKind; }
  void FocusRouteField(const std::string& role) override { calls.push_back("focus " + role); }
  void ShowCoordinateImport(bool show) override { calls.push_back(show ? "import shown" : "import hidden"); }
  void RepaintRouteForm() override { calls.push_back("repaint"); }
  bool SegmentsFirstPage() override { return segmentsFirstPage; }
  std::string SymbolFileExtension() override { return ".dwg"; }
  int RouteModelItem() override { return 0; }

  bool SwitchChecked(RouteSwitch s) override {
    switch (s) {
      case RouteSwitch::PlanXY: return planXY;
      case RouteSwitch::EditXY: return editXY;
      case RouteSwitch::Terrain: return terrainPreview;
      default: return false;
    }
  }
  void SetSwitch(RouteSwitch s, bool enabled, bool checked) override {
    if (s == RouteSwitch::ProjectPoints)
      calls.push_back(std::string("CBProjektPZ ") + (enabled ? "on" : "off") + (checked ? " checked" : ""));
  }
  void PrepareActiveSheet() override { calls.push_back("prepare"); }
  void ApplyGeodeticXY() override {}
  bool TakeDemoInsertMarker() override { return std::exchange(insertRequest, false); }
  void HideEntryHelpers() override {}
  bool OutletLevelEditing() override { return outletEditing; }
  int PrecisionItem() override { return 0; }
  void SetTrenchPageVisible(bool) override {}
  bool SyncWithRoute() override { return syncObjects; }
  int ObjectRange() override { return 0; }
  bool RepeatPreviousNode() override { return false; }
  bool FilterObjects() override { return false; }
  void ArrangeTab() override {}
  void OpenObjectLibrary() override {}
  void HideCoordinateEdit() override {}
  void ShowRouteChangeReport() override {}
  void ResetRouteChangeReport() override { calls.push_back("report reset"); }
  void AddRouteChangeReport(int, const database::RouteChangeEntry&) override {}
  database::RouteChangeCounts& ReportCounts(int, int) override { return counts; }
};

struct RouteUpdateRecorder : database::RouteUpdate {
  std::vector<std::string> calls;
  void UpdateRouteAfterEdit(int code, const std::string& sheet, bool force) override {
    calls.push_back("UpdateRouteAfterEdit " + std::to_string(code) + " " + sheet + (force ? " forced" : ""));
  }
  void UpdateTerrainPointAfterEdit(int code) override { calls.push_back("UpdateTerrainPointAfterEdit " + std::to_string(code)); }
  void HandleRoutePointChange(int code, int kind) override {
    calls.push_back("HandleRoutePointChange " + std::to_string(code) + " " + std::to_string(kind));
  }
};

// The computation's steps, with the record the work cursor stands on.
struct StepsRecorder : database::RouteTableComputation {
  database::TDP* dp = nullptr;
  std::vector<std::string> calls;
  void RebuildTrenchValues() override { calls.push_back("RebuildTrenchValues " + dp->WykopyPom.field("N11").asString()); }
  void RelocateTerrainAndObjects() override { calls.push_back("RelocateTerrainAndObjects"); }
  void RebuildRouteChainage() override { calls.push_back("RebuildRouteChainage"); }
  void InitDescriptionLabels() override { calls.push_back("InitDescriptionLabels"); }
  void ComputeSegmentGeometry() override { calls.push_back("ComputeSegmentGeometry " + dp->TrasaPom.field("N11").asString()); }
  void UpdateObjectPositions(int mode, std::int32_t from, std::int32_t to) override {
    calls.push_back("UpdateObjectPositions " + std::to_string(mode) + " " + std::to_string(from) + " " + std::to_string(to));
  }
  void PropagateSegmentValues() override { calls.push_back("PropagateSegmentValues"); }
  void InterpolateRouteTerrain(int, bool force) override {
    calls.push_back(std::string("InterpolateRouteTerrain") + (force ? " forced" : ""));
  }
  void ComputeReferenceLevel() override { calls.push_back("ComputeReferenceLevel"); }
  void RecalculateProfile(int caller) override { calls.push_back("RecalculateProfile " + std::to_string(caller)); }
};

struct Host : database::ProjectTableHost {
  std::string symbolFolder;
  void ApplyProjectChange() override {}
  void RecomputeAfterSettingChange() override {}
  void ReapplyCatalogCards() override {}
  void SetCatalogueCardsPending() override {}
  void ApplyRouteModel() override {}
  void ShowProfileConnection() override {}
  std::string SymbolFolder() override { return symbolFolder; }
  void PauseAfterHint(int) override {}
};

struct StatusRecorder : database::FileDiagnosticsWindow {
  bool currentOnly = true;
  std::string status;
  bool CurrentProfileRangeSelected() override { return currentOnly; }
  void SelectComputationRange(bool c) override { currentOnly = c; }
  void SetComputationStatus(std::string_view s) override { status = s; }
  void RepaintMainWindow() override {}
};

class RouteTableEventsTest : public FileTopic {
 protected:
  void SetUp() override {
    FileTopic::SetUp();
    steps.dp = &dp;
    quiet([&] {
      addProject(1, "P1");
      addProfile(1, 1, 0, 0, "K");
      addProfile(1, 1, 1, 0, "B");
      addRoute(1, 1, 0, 0, "PZ", 0, "S0", true);
      addRoute(1, 1, 0, 0, "PZ", 10, "S1");
      addRoute(1, 1, 0, 0, "punkt", 15, "T1");
      addRoute(1, 1, 0, 0, "PZ", 20, "S2");
      addRoute(1, 1, 1, 0, "PZ", 0, "B0", true);
      addRoute(1, 1, 1, 0, "PZ", 8, "B1");
      setRoute(1, 0, 0, "S1", {{"N12", db::Value::number(10)}, {"N13", db::Value::number(5)}, {"N46", txt("S0")}});
      setRoute(1, 0, 0, "S2", {{"N12", db::Value::number(10)}, {"N46", txt("S1")}, {"N7", integer(1000)}});
      setRoute(1, 0, 0, "T1", {{"N12", db::Value::number(5)}, {"N7", integer(1000)}});
      setRoute(1, 1, 0, "B1", {{"N12", db::Value::number(8)}});
      dm.Profile.findKey({integer(1), integer(1), integer(1), integer(0)});
      dm.Profile.edit();
      dm.Profile.field("N11").setAsString("S1");
      dm.Profile.post();
    });
    events.bind();
  }
  void TearDown() override {
    events.unbind();
    FileTopic::TearDown();
  }
  void quiet(const std::function<void()>& work) {
    database::BusyScope busy(state);
    work();
  }
  void setRoute(int c, int pr, int r, const char* name, std::vector<std::pair<const char*, db::Value>> fields) {
    db::Dataset& t = dp.TrasaAll;
    dp.LocateWorkProject(1);
    dp.LocateWorkProfile(c, pr, r);
    ASSERT_TRUE(t.locate("N11", {txt(name)}));
    t.edit();
    for (auto& [f, v] : fields) t.field(f).setValue(v);
    t.post();
  }
  // The user's route table on a record of profile (1, c, pr, 0); terrain
  // points show with the filter off, as in the form's terrain preview.
  void onRoute(int c, int pr, const char* name) {
    dm.Projekty.first();
    ASSERT_TRUE(dm.Profile.findKey({integer(1), integer(c), integer(pr), integer(0)}));
    dp.LocateWorkProject();
    dp.LocateWorkProfile();
    dm.Trasa.setFiltered(std::string(name) != "T1");
    ASSERT_TRUE(dm.Trasa.locate("N11", {txt(name)})) << name;
  }
  void onSegment(int c, int pr, const char* name) {
    dm.Projekty.first();
    ASSERT_TRUE(dm.Profile.findKey({integer(1), integer(c), integer(pr), integer(0)}));
    dp.LocateWorkProject();
    dp.LocateWorkProfile();
    dm.Wykopy.refresh();
    ASSERT_TRUE(dm.Wykopy.locate("N11", {txt(name)})) << name;
  }
  // True when the edit was refused (silently aborted).
  bool editRefused(db::Dataset& table) {
    try {
      table.edit();
    } catch (const db::SilentAbort&) {
      return true;
    }
    table.cancel();
    return false;
  }
  std::vector<std::string> hints() {
    std::vector<std::string> out;
    for (const auto& c : ui.callsOf(CallKind::ShowStatusHint))
      out.push_back(std::to_string(static_cast<int>(c.hint)) + " " + c.line1);
    return out;
  }
  std::string routeText(int c, int pr, const char* name, const char* field) {
    dp.LocateWorkProject(1);
    dp.LocateWorkProfile(c, pr, 0);
    dp.TrasaAll.refresh();
    EXPECT_TRUE(dp.TrasaAll.locate("N11", {txt(name)})) << name;
    return dp.TrasaAll.field(field).asString();
  }

  database::RouteUpdateState route;
  FormsRecorder forms;
  RouteUpdateRecorder update;
  StepsRecorder steps;
  Host host;
  StatusRecorder status;
  support::NeighbourServicesRecorder neighbours;
  database::RouteTableEvents events{database::RouteTableEventsContext{
      dm, dp, state, route, ui, ui, ui, neighbours, changes, forms, forms, forms, forms, forms, forms, status, host,
      update, steps}};
};

// Which route-form edits are refused, by page, record and field; the Nodes
// and dimensions pages go by the edit code, the route grid by the selected
// column.
TEST_F(RouteTableEventsTest, RouteEditsRefusedByPageRecordAndField) {
  struct Case {
    const char* what;
    RoutePage page;
    int profil;           // 0 main collector, 1 branch connected at S1
    const char* point;
    int field;            // 1-based field number (selected column, or edit code + 1)
    const char* stat;     // N31, "" keeps it
    const char* type;     // _Typ (N83), "" keeps it
    bool refused;
  };
  const Case cases[] = {
      {"azimuth never", RoutePage::Course, 0, "S1", 15, "", "", true},
      {"distance on a node", RoutePage::Course, 0, "S1", 13, "", "", false},
      {"first point: distance", RoutePage::Course, 0, "S0", 13, "", "", true},
      {"first point: deflection", RoutePage::Course, 0, "S0", 14, "", "", true},
      {"first point: OPZ", RoutePage::Course, 0, "S0", 42, "", "", true},
      {"first point: name", RoutePage::Course, 0, "S0", 12, "", "", false},
      {"connected branch start: name too", RoutePage::Course, 1, "B0", 12, "", "", true},
      {"terrain point: X", RoutePage::Course, 0, "T1", 16, "", "", true},
      {"terrain point: RC2", RoutePage::Course, 0, "T1", 29, "", "", true},
      {"terrain point: distance", RoutePage::Course, 0, "T1", 13, "", "", false},
      {"nodes: Stat", RoutePage::Nodes, 0, "S1", 32, "", "", true},
      {"nodes: Mat of a manhole", RoutePage::Nodes, 0, "S1", 37, "", "STUDNIA", false},
      {"nodes: Mat of a fitting", RoutePage::Nodes, 0, "S1", 37, "", "ZLACZKA", true},
      {"nodes: branch start Dn of a fitting", RoutePage::Nodes, 1, "B0", 35, "", "TROJNIK", false},
      {"nodes: branch start Dn of a manhole", RoutePage::Nodes, 1, "B0", 35, "", "STUDNIA", true},
      {"nodes: branch start Rodz", RoutePage::Nodes, 1, "B0", 34, "", "TROJNIK", true},
      {"nodes: terrain point N35", RoutePage::Nodes, 0, "T1", 36, "", "", false},
      {"nodes: terrain point N49", RoutePage::Nodes, 0, "T1", 50, "", "", false},
      {"nodes: terrain point Rodz", RoutePage::Nodes, 0, "T1", 34, "", "", true},
      {"dims: WAVIN SK1", RoutePage::Dimensions, 0, "S1", 140, "Typowy", "WAVIN", true},
      {"dims: WAVIN SK2", RoutePage::Dimensions, 0, "S1", 141, "Typowy", "WAVIN", false},
      {"dims: WAVIN SK4", RoutePage::Dimensions, 0, "S1", 143, "Typowy", "WAVIN", false},
      {"dims: WAVIN SK5", RoutePage::Dimensions, 0, "S1", 144, "Typowy", "WAVIN", true},
      {"dims: WAVIN SK10", RoutePage::Dimensions, 0, "S1", 149, "Typowy", "WAVIN", true},
      {"dims: Pref. SK1", RoutePage::Dimensions, 0, "S1", 140, "Pref.", "STUDNIA", false},
      {"dims: other status SK3", RoutePage::Dimensions, 0, "S1", 142, "BS", "STUDNIA", true},
      {"dims: other status, not an SK field", RoutePage::Dimensions, 0, "S1", 37, "BS", "STUDNIA", false},
      {"dims: terrain point", RoutePage::Dimensions, 0, "T1", 141, "Typowy", "", true},
      {"dims: branch start", RoutePage::Dimensions, 1, "B0", 141, "Typowy", "", true},
  };
  forms.active = SheetForm::Route;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    if (*c.stat || *c.type)
      quiet([&] { setRoute(1, c.profil, 0, c.point, {{"N31", txt(c.stat)}, {"N83", txt(c.type)}}); });
    onRoute(1, c.profil, c.point);
    forms.page = c.page;
    forms.selectedField = c.field;
    route.EditCode = c.field - 1;
    EXPECT_EQ(editRefused(dm.Trasa), c.refused);
  }
  // Outside the route form nothing is refused.
  forms.active = SheetForm::Network;
  forms.page = RoutePage::Course;
  forms.selectedField = 15;
  onRoute(1, 0, "S1");
  EXPECT_FALSE(editRefused(dm.Trasa));
}

// Before a node is edited its values are kept (slot 1 and the current-point
// record) and the last node's key is taken; a later post does not touch them.
TEST_F(RouteTableEventsTest, EditOfANodeCapturesItsValuesBeforeTheEdit) {
  onRoute(1, 0, "S1");
  route.EditCode = 12;
  route.RouteModel = 1;
  route.AppendMode = true;
  dm.Trasa.edit();
  EXPECT_FALSE(route.AppendMode);
  EXPECT_EQ(route.snapshot[1].Pkt, "S1");
  EXPECT_DOUBLE_EQ(route.snapshot[1].Odl, 10);
  EXPECT_DOUBLE_EQ(route.snapshot[1].Kt, 5);
  EXPECT_EQ(route.snapshot[1].PZ, 1000);
  EXPECT_EQ(route.LastNodePZ, 2000);
  const database::CurrentPointRecord& c = route.currentPoint;
  EXPECT_EQ(c.EditCode, 12);
  EXPECT_EQ(c.RouteModel, 1);
  EXPECT_EQ(c.Kolektor, 1);
  EXPECT_EQ(c.Profil, 0);
  EXPECT_EQ(c.Pkt, "S1");
  EXPECT_DOUBLE_EQ(c.Mb, 10);
  EXPECT_DOUBLE_EQ(c.Odl, 10);
  // The typed value is not what was captured.
  quiet([&] {
    dm.Trasa.field("N12").setAsFloat(12);
    dm.Trasa.post();
  });
  EXPECT_DOUBLE_EQ(route.snapshot[1].Odl, 10);
}

// Inserting needs a distance at the current node (0.01 m is one) and a
// name; a refusal names the reason and moves the focus to the field.
TEST_F(RouteTableEventsTest, InsertRefusedWithoutDistanceOrName) {
  struct Case {
    const char* what;
    const char* point;
    const char* odl;
    const char* name;
    bool refused;
    const char* hint;
    const char* focus;
  };
  const Case cases[] = {
      {"node without distance", "S2", "0", "S2", true, "2 Dostawienie rekordu niedostępne: Brak odległości przy PZ = S2", "focus Odl"},
      {"node with 1 cm", "S2", "0.01", "S2", false, "", ""},
      {"first point without distance", "S0", "0", "S0", false, "", ""},
      {"terrain point without distance", "T1", "0", "T1", true,
       "2 Dostawienie rekordu niedostępne: Brak odległości przy dodatkowym punkcie terenu", "focus Odl"},
      {"node without name", "S2", "10", "", true, "2 Dostawienie rekordu niedostępne: Brak nazwy bieżącego PZ", "focus Pkt"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.clear();
    forms.calls.clear();
    quiet([&] { setRoute(1, 0, 0, c.point, {{"N12", txt(c.odl)}, {"N11", txt(c.name)}}); });
    onRoute(1, 0, *c.name ? c.name : "");
    bool refused = false;
    try {
      dm.Trasa.insert();
    } catch (const db::SilentAbort&) {
      refused = true;
    }
    EXPECT_EQ(refused, c.refused);
    if (c.refused) {
      EXPECT_EQ(hints(), std::vector<std::string>{c.hint});
      EXPECT_EQ(forms.calls, std::vector<std::string>{c.focus});
    } else {
      dm.Trasa.cancel();
    }
    quiet([&] { setRoute(1, 0, 0, *c.name ? c.name : "", {{"N11", txt(c.point)}, {"N12", db::Value::number(10)}}); });
  }
}

// Before an insert: slot 1 is the node at the current chainage and slot 0
// the one before it; at the route's end the append flag is set.
TEST_F(RouteTableEventsTest, InsertTakesNeighbourSnapshotsAndAppendFlag) {
  forms.active = SheetForm::Route;
  forms.insertRequest = true;
  onRoute(1, 0, "S2");
  dm.Trasa.insert();
  EXPECT_EQ(route.snapshot[1].Pkt, "S2");
  EXPECT_EQ(route.snapshot[0].Pkt, "S1");
  EXPECT_EQ(route.LastNodePZ, 2000);
  EXPECT_TRUE(route.AppendMode);
  EXPECT_FALSE(forms.insertRequest);
  dm.Trasa.cancel();

  onRoute(1, 0, "S0");
  dm.Trasa.insert();
  EXPECT_EQ(route.snapshot[1].Pkt, "S0");
  EXPECT_EQ(route.snapshot[0].Pkt, "S0");
  EXPECT_FALSE(route.AppendMode);
  dm.Trasa.cancel();

  // Elsewhere than the route grid: refused with the place hint.
  forms.page = RoutePage::Nodes;
  EXPECT_THROW(dm.Trasa.insert(), db::SilentAbort);
  EXPECT_EQ(hints().back(),
            "2 Nieodpowiednie miejsce polecenia. Dostawienie węzła możliwe jest w tabeli: PRZEBIEG TRASY");
}

TEST_F(RouteTableEventsTest, DeleteRefusalsAndTheOnlyRecordKept) {
  // A connection node: the three-line message, whatever is selected.
  quiet([&] { setRoute(1, 0, 0, "S1", {{"N9", txt("PW")}}); });
  onRoute(1, 0, "S1");
  EXPECT_THROW(dm.Trasa.deleteRecord(), db::SilentAbort);
  ASSERT_EQ(ui.callsOf(CallKind::Message).size(), 1u);
  EXPECT_EQ(ui.callsOf(CallKind::Message)[0].caption, "Niedozwolone polecenie:");
  EXPECT_EQ(ui.callsOf(CallKind::Message)[0].line1, "Do tego punktu są włączone inne profile,");
  EXPECT_EQ(ui.callsOf(CallKind::Message)[0].line2, "należy rozłączyć profile lub zmienić ich wyloty.");

  // The route's first point stays.
  onRoute(1, 0, "S0");
  EXPECT_THROW(dm.Trasa.deleteRecord(), db::SilentAbort);
  EXPECT_EQ(hints().back(), "2 Niedozwolone polecenie: Pierwszy punkt nie może być usunięty.");

  // A node: asked first; "Nie" keeps it.
  quiet([&] { setRoute(1, 0, 0, "S1", {{"N9", txt("PZ")}}); });
  onRoute(1, 0, "S2");
  ui.answerNext(database::DialogAnswer::No);
  EXPECT_THROW(dm.Trasa.deleteRecord(), db::SilentAbort);
  const auto asks = ui.callsOf(CallKind::YesNo);
  ASSERT_EQ(asks.size(), 1u);
  EXPECT_EQ(asks[0].caption, "Potwierdzenie usunięcia punktu trasy!");
  EXPECT_EQ(asks[0].line1, "Usunięty zostanie punkt: S2 wyznaczający odcinek: S1-S2");
  EXPECT_EQ(asks[0].line2, "Nowy odcinek utworzony zostanie z punktów sąsiednich.");
  EXPECT_EQ(column(database::files::Route, "N11").size(), 6u);
}

TEST_F(RouteTableEventsTest, DeletingTheOnlyRecordClearsItsPlaceAndKeepsIt) {
  quiet([&] {
    setRoute(1, 1, 0, "B0", {{"N46", txt("X0")}, {"N15", db::Value::number(5)}, {"N16", db::Value::number(6)}});
    onRoute(1, 1, "B1");
    dm.Trasa.deleteRecord();
  });
  onRoute(1, 1, "B0");
  EXPECT_THROW(dm.Trasa.deleteRecord(), db::SilentAbort);
  EXPECT_EQ(routeText(1, 1, "B0", "N46"), "");
  EXPECT_EQ(routeText(1, 1, "B0", "N15"), "");
  EXPECT_EQ(routeText(1, 1, "B0", "N16"), "");
  EXPECT_EQ(routeText(1, 1, "B0", "N11"), "B0");
}

// A deleted node: its values kept before, then the chainage, the segment
// geometry at the node that follows, the following points moved from its
// key to the last node's, and the whole profile recomputed; the node that
// follows takes the deleted node's ORC1/ORC2 where its own are empty.
TEST_F(RouteTableEventsTest, AfterANodeIsDeletedTheRouteIsRecomputed) {
  quiet([&] { setRoute(1, 0, 0, "S1", {{"N62", txt("1.5")}, {"N63", txt("2.5")}}); });
  quiet([&] { setRoute(1, 0, 0, "S2", {{"N63", txt("9")}}); });
  onRoute(1, 0, "S1");
  ui.answerNext(database::DialogAnswer::Yes);
  dm.Trasa.deleteRecord();
  EXPECT_TRUE(route.NodeDeleted);
  EXPECT_EQ(route.snapshot[1].Pkt, "S1");
  EXPECT_EQ(route.EditedNodePZ, 2000);
  EXPECT_EQ(steps.calls, (std::vector<std::string>{
                             "RebuildRouteChainage", "InitDescriptionLabels", "ComputeSegmentGeometry S2",
                             "UpdateObjectPositions 1 2000 2000", "RebuildRouteChainage", "PropagateSegmentValues",
                             "InterpolateRouteTerrain", "ComputeReferenceLevel", "RecalculateProfile 2"}));
  EXPECT_TRUE(changes.modified);
  EXPECT_EQ(state.BusyFlag, 0);
  // S2 is the last node: nothing follows it, its own values stay.
  EXPECT_EQ(routeText(1, 0, "S2", "N62"), "");
  EXPECT_EQ(routeText(1, 0, "S2", "N63"), "9");
}

TEST_F(RouteTableEventsTest, CorrectionHintCountsTerrainPointsAndObjects) {
  struct Case {
    int terrain, objects;
    const char* hint;
  };
  const Case cases[] = {
      {0, 0, ""},
      {1, 0, "Niezbędna jest korekta lokalizacji jednego punktu terenu.   (zaznaczone znakiem: ~ )"},
      {3, 1, "Niezbędna jest korekta lokalizacji 3 punktów terenu i jednego obiektu.   (zaznaczone znakiem: ~ )"},
      {0, 2, "Niezbędna jest korekta lokalizacji 2 obiektów.   (zaznaczone znakiem: ~ )"},
  };
  for (const Case& c : cases) EXPECT_EQ(database::RouteCorrectionHint(c.terrain, c.objects), c.hint);
}

// A field of a route record goes to the route update with the edit code and
// the form's point kind; Dw, OK4, OOpis1, OOpis2 only post ("auto" Dw
// stored empty) and redraw.
TEST_F(RouteTableEventsTest, FieldChangeHandsTheEditCodeToTheRouteUpdate) {
  forms.pointKind = 2;
  onRoute(1, 0, "S1");
  route.EditCode = 12;
  dm.Trasa.edit();
  dm.Trasa.field("N12").setAsFloat(11);
  EXPECT_EQ(update.calls, std::vector<std::string>{"HandleRoutePointChange 12 2"});
  if (dm.Trasa.isEditing()) dm.Trasa.cancel();

  update.calls.clear();
  route.EditCode = 35;
  onRoute(1, 0, "S1");
  dm.Trasa.edit();
  dm.Trasa.field("N35").setAsString("auto");
  EXPECT_TRUE(update.calls.empty());
  EXPECT_FALSE(dm.Trasa.isEditing());
  EXPECT_EQ(routeText(1, 0, "S1", "N35"), "");
  EXPECT_NE(std::find(neighbours.calls.begin(), neighbours.calls.end(), "RegenerateProfileView(0,0,0)"),
            neighbours.calls.end());
}

TEST_F(RouteTableEventsTest, SegmentInsertAndDeleteRefusedWithTheirHints) {
  onSegment(1, 0, "S1");
  EXPECT_THROW(dm.Wykopy.insert(), db::SilentAbort);
  EXPECT_THROW(dm.Wykopy.deleteRecord(), db::SilentAbort);
  EXPECT_EQ(hints(), (std::vector<std::string>{
                         "2 Nieodpowiednie miejsce polecenia. Dostawienie odcinka możliwe jest w grupie TRASA.",
                         "2 Nieodpowiednie miejsce polecenia. Skasowanie odcinka możliwe jest w grupie TRASA."}));
  // The program's own work is not refused.
  quiet([&] { dm.Wykopy.deleteRecord(); });
  EXPECT_EQ(column(database::files::Route, "N11").size(), 5u);
}

// The segment grid follows the node selected elsewhere: the segment whose
// keys contain the key (cm); below 0 the first record, 0 the second.
TEST_F(RouteTableEventsTest, SeekSegmentFindsTheSegmentOfAKey) {
  quiet([&] {
    setRoute(1, 0, 0, "S1", {{"N7", integer(0)}});
    setRoute(1, 0, 0, "T1", {{"N7", integer(1000)}});
    setRoute(1, 0, 0, "S2", {{"N7", integer(1500)}});
  });
  onSegment(1, 0, "S2");
  const std::pair<std::int64_t, const char*> cases[] = {
      {-1, "S0"}, {0, "S1"}, {500, "S1"}, {1000, "T1"}, {1499, "T1"}, {1500, "S2"}, {1999, "S2"}, {1200, "T1"}, {1, "S1"}};
  for (const auto& [key, name] : cases) {
    events.SeekSegment(key);
    EXPECT_EQ(dm.Wykopy.field("N11").asString(), name) << key;
  }
}

// A point type "PLIK" names a block file by Rodz: one that is not in the
// blocks folder is reported with its path before the update runs.
TEST_F(RouteTableEventsTest, BlockFileOfAPointTypeIsLookedFor) {
  host.symbolFolder = (data / "bloki").string();
  fs::create_directories(host.symbolFolder);
  std::ofstream(data / "bloki" / "ZASUWA.dwg") << "x";
  quiet([&] { setRoute(1, 0, 0, "S1", {{"N32", txt("plik")}}); });
  route.EditCode = 33;
  onRoute(1, 0, "S1");
  dm.Trasa.edit();
  dm.Trasa.field("N33").setAsString("ZASUWA");
  EXPECT_TRUE(hints().empty());
  EXPECT_EQ(ui.callsOf(CallKind::HideStatusHint).size(), 1u);
  if (dm.Trasa.isEditing()) dm.Trasa.cancel();
  onRoute(1, 0, "S1");
  dm.Trasa.edit();
  dm.Trasa.field("N33").setAsString("BRAK");
  EXPECT_EQ(hints(), std::vector<std::string>{"3 Nie odnaleziono pliku:  " + (data / "bloki" / "BRAK.dwg").string()});
  EXPECT_EQ(update.calls, (std::vector<std::string>{"HandleRoutePointChange 33 1", "HandleRoutePointChange 33 1"}));
  if (dm.Trasa.isEditing()) dm.Trasa.cancel();
}

// A new route point in the spatial entry: the focus goes to the coordinate
// of the code, the import field shows only in the spatial model.
TEST_F(RouteTableEventsTest, AfterInsertFocusAndCoordinateImport) {
  forms.active = SheetForm::Route;
  forms.routeVisible = true;
  forms.planXY = true;
  forms.editXY = true;
  forms.insertRequest = true;
  route.EditCode = 16;
  onRoute(1, 0, "S2");
  dm.Trasa.insert();
  EXPECT_EQ(forms.calls, (std::vector<std::string>{"focus Y", "CBProjektPZ off checked"}));
  EXPECT_EQ(hints(), std::vector<std::string>{"1 Pole importu X, Y dostępne jest wyłącznie w modelu przestrzennym."});
  dm.Trasa.cancel();
  EXPECT_EQ(forms.calls.back(), "import hidden");

  forms.calls.clear();
  route.RouteModel = 1;
  onRoute(1, 0, "S1");
  dm.Trasa.insert();
  EXPECT_EQ(forms.calls, (std::vector<std::string>{"focus Odl", "CBProjektPZ off checked", "import shown"}));
  dm.Trasa.cancel();
}

// Records beyond the route's last node are no segments; while the work
// profile stands on another profile nothing is hidden.
TEST_F(RouteTableEventsTest, SegmentsEndAtTheLastNode) {
  quiet([&] {
    dp.LocateWorkProject(1);
    dp.LocateWorkProfile(1, 0, 0);
    addRoute(1, 1, 0, 0, "punkt", 25, "T2");
  });
  auto names = [&] {
    std::vector<std::string> out;
    dm.Wykopy.refresh();
    for (dm.Wykopy.first(); !dm.Wykopy.eof(); dm.Wykopy.next()) out.push_back(dm.Wykopy.field("N11").asString());
    return out;
  };
  onSegment(1, 0, "S1");
  EXPECT_EQ(names(), (std::vector<std::string>{"S0", "S1", "T1", "S2"}));
  dp.LocateWorkProfile(1, 1, 0);
  EXPECT_EQ(names(), (std::vector<std::string>{"S0", "S1", "T1", "S2", "T2"}));
}

TEST_F(RouteTableEventsTest, SegmentEditsRefusedOnTheFirstPoint) {
  struct Case {
    const char* what;
    int profil;
    const char* point;
    int field;
    bool outletEditing;
    bool refused;
  };
  const Case cases[] = {
      {"first point ORC1", 0, "S0", 63, false, true},
      {"first point ORC3", 0, "S0", 65, false, true},
      {"first point ORC4", 0, "S0", 66, false, false},
      {"connected start ORC4 without the switch", 1, "B0", 66, false, true},
      {"connected start ORC4 with the switch", 1, "B0", 66, true, false},
      {"connected start K1", 1, "B0", 24, true, true},
      {"node ORC1", 0, "S1", 63, false, false},
  };
  forms.active = SheetForm::Segments;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    onSegment(1, c.profil, c.point);
    route.EditCode = c.field - 1;
    forms.outletEditing = c.outletEditing;
    EXPECT_EQ(editRefused(dm.Wykopy), c.refused);
  }
}

// The segment's level fields go to the route update from the segment sheet,
// the computation status marked pending with the current-profile range.
TEST_F(RouteTableEventsTest, SegmentLevelChangeRunsTheRouteUpdateFromTheSegmentSheet) {
  onSegment(1, 0, "S1");
  route.EditCode = 62;
  dm.Wykopy.edit();
  dm.Wykopy.field("N62").setAsString("101.5");
  EXPECT_EQ(update.calls, std::vector<std::string>{"UpdateRouteAfterEdit 62 Odcinki"});
  EXPECT_EQ(status.status, "oczekiwane");
  EXPECT_EQ(dm.Trasa.field("N11").asString(), "S1");
  EXPECT_EQ(routeText(1, 0, "S1", "N62"), "101.5");
}

// K3 and K4 keep each other: an angle above 90 becomes 90 with tangent 0; a
// segment without trench width empties both with the hint. Each rebuilds
// the trench values of that segment.
TEST_F(RouteTableEventsTest, TrenchAngleAndTangentFollowEachOther) {
  struct Case {
    const char* what;
    double width;  // _ODw
    int field;
    const char* value;
    const char* k3;
    const char* k4;
    bool hint;
  };
  const Case cases[] = {
      {"angle above 90", 1.2, 25, "120", "90", "0", false},
      {"angle 0", 1.2, 25, "0", "90", "0", false},
      {"angle 45", 1.2, 25, "45", "45", "1", false},
      {"tangent 1", 1.2, 26, "1", "45", "1", false},
      {"tangent below 0", 1.2, 26, "-2", "90", "0", false},
      {"angle without width", 0, 25, "45", "", "", true},
      {"tangent without width", 0, 26, "1", "", "", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ui.clear();
    steps.calls.clear();
    quiet([&] { setRoute(1, 0, 0, "S2", {{"N104", db::Value::number(c.width)}, {"N25", txt("")}, {"N26", txt("")}}); });
    onSegment(1, 0, "S2");
    route.EditCode = c.field;
    dm.Wykopy.edit();
    dm.Wykopy.field("N" + std::to_string(c.field)).setAsString(c.value);
    const double k3 = routeText(1, 0, "S2", "N25").empty() ? -1 : std::stod(routeText(1, 0, "S2", "N25"));
    const double k4 = routeText(1, 0, "S2", "N26").empty() ? -1 : std::stod(routeText(1, 0, "S2", "N26"));
    EXPECT_NEAR(k3, *c.k3 ? std::stod(c.k3) : -1, 1e-9);
    EXPECT_NEAR(k4, *c.k4 ? std::stod(c.k4) : -1, 1e-9);
    EXPECT_EQ(hints().size(), c.hint ? 1u : 0u);
    if (c.hint) {
      EXPECT_EQ(hints()[0], "2 Obliczenia nie są wykonywane jeżeli szerokość wykopu wynosi zero.");
    }
    EXPECT_EQ(steps.calls, std::vector<std::string>{"RebuildTrenchValues S2"});
  }
}

// A trench value on the first segment of the main collector becomes the
// project's and the profile's default.
TEST_F(RouteTableEventsTest, FirstSegmentTrenchValuesBecomeTheDefaults) {
  onSegment(1, 0, "S1");
  route.EditCode = 23;
  dm.Wykopy.edit();
  dm.Wykopy.field("N23").setAsString("0.15");
  EXPECT_EQ(steps.calls, std::vector<std::string>{"RebuildTrenchValues S1"});
  EXPECT_EQ(column(database::files::Projects, "N23"), std::vector<std::string>{"0.15"});
  dp.LocateWorkProject(1);
  dp.LocateWorkProfile(1, 0, 0);
  EXPECT_EQ(dp.ProfilePom.field("N23").asString(), "0.15");

  // Not on a later segment.
  onSegment(1, 0, "S2");
  dm.Wykopy.edit();
  dm.Wykopy.field("N23").setAsString("0.3");
  EXPECT_EQ(column(database::files::Projects, "N23"), std::vector<std::string>{"0.15"});
}

}  // namespace
}  // namespace file_topic
