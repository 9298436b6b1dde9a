/*
 * Topic writes the tables, and Desk opens them and hands cursors, state and recorders to the
 * drivers through context objects. A test places the user with userOn, runs a driver on one of the
 * contexts and compares the recorded calls with the expected order. The step recorder reads the
 * work cursors and the shared state at the moment of each call, so its entries also show where the
 * driver stood. Desk depends on its member order for construction and on its destructor for
 * closing the tables.
 */
#pragma once
// A small topic for the recomputation drivers: two projects with profiles
// whose sequence numbers (N4) are given, the work cursors over it, a user's
// project and profile table linked as the main module links them, and
// recorders of the computation steps, the main window and the views.

#include <gtest/gtest.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "database/tables_files.h"
#include "database/tables_layout.h"
#include "database/work_cursors.h"
#include "shell/computation_status.h"
#include "shell/profile_navigation.h"
#include "shell/profile_recompute.h"
#include "support/message_recorder.h"
#include "support/neighbour_services_recorder.h"
#include "support/no_object_relocation.h"
#include "support/topic_builder.h"

namespace recompute_test {

using support::ProfileKey;

// These helpers fix the kind of value: num for chainages and lengths, txt for names, nr for keys
// and sequence numbers.
inline db::Value num(double v) { return db::Value::number(v); }
inline db::Value txt(const char* s) { return db::Value::text(s); }
inline db::Value nr(int v) { return db::Value::integer(v); }

// Records each step with the label of the work profile it ran on; throws
// from the step named in `failAt`.
class StepsRecorder : public shell::ProfileRecomputeSteps, public database::FileDiagnosticsComputation {
 public:
  StepsRecorder(database::TDP& dp, database::MainWindowState& state, shell::ComputationStatus& status)
      : dp_(dp), state_(state), status_(status) {}

  std::vector<std::string> calls;
  // Compared as a prefix of the entry, and empty means no failure. "Segment" therefore stops at
  // "SegmentLength" as well as at "Segment S1"; "Segment " with the space stops at the latter kind
  // alone.
  std::string failAt;
  // BusyFlag and the status caption seen by every step.
  std::vector<int> busySeen;
  std::vector<std::string> statusSeen;

  void PrepareDescriptionLabels() override { step("Labels"); }
  void InterpolateTerrain() override { step("Terrain " + dp_.WorkProfileLabel()); }
  // The mode is logged as its underlying number, so a mode of value 1 gives "Recalc1 " followed by
  // the label.
  void RecalculateProfile(shell::RecomputeMode mode) override {
    step("Recalc" + std::to_string(static_cast<int>(mode)) + " " + dp_.WorkProfileLabel());
  }
  void UpdateConnectionInflow() override { step("Inflow " + dp_.WorkProfileLabel()); }
  void RelocateTerrainAndObjects() override { step("Relocate " + dp_.WorkProfileLabel()); }

  // The description steps of the catalogue cards.
  void RecomputeSegmentLength() override { step("SegmentLength"); }
  void BuildFittingDescription() override { step("Fitting " + node()); }
  void BuildSegmentDescription() override { step("Segment " + node()); }
  // On node S1 with type "Studnia" and kind "bet." the entry reads "PointType S1 Studnia/bet.".
  void ApplyConfiguredDescription(const std::string& type, const std::string& kind) override {
    step("PointType " + node() + " " + type + "/" + kind);
  }
  void BuildNodeDescription(std::int32_t lastNodeKey) override {
    step("Node " + node() + " " + std::to_string(lastNodeKey));
  }
  void RebuildChainage() override { step("Chainage"); }
  void PropagateSegmentValues() override { step("Propagate"); }
  void BuildTrenchDescription() override { step("Trench"); }
  void RecomputeProjectProfiles() override { step("ProjectProfiles"); }

 private:
  // Reads N11 from the row on which the driver left TrasaPom, so a wrongly placed cursor shows up
  // as a wrong name in the log.
  std::string node() { return dp_.TrasaPom.field("N11").asString(); }
  // Adds one entry to each of the three lists, so equal indexes describe the same step. Recording
  // comes before the throw, which makes the failing step the last entry.
  void step(const std::string& what) {
    calls.push_back(what);
    busySeen.push_back(state_.BusyFlag);
    statusSeen.push_back(status_.Caption());
    if (!failAt.empty() && what.rfind(failAt, 0) == 0) throw std::runtime_error("Invalid floating point operation");
  }
  database::TDP& dp_;
  database::MainWindowState& state_;
  shell::ComputationStatus& status_;
};

// One object plays all three hosts, so a single list keeps the order of calls across them.
// ProfileRangeItem and ViewVisible are queries answered from the fields and are not logged.
class HostRecorder : public shell::RecomputeHost, public shell::ProfileChangeHost, public shell::ProjectChangeHost {
 public:
  std::vector<std::string> calls;
  int rangeItem = 0;
  bool planVisible = false, profileVisible = false;

  void LoadDrawingConfig() override { calls.push_back("LoadDrawingConfig"); }
  void RefreshProjectTables() override { calls.push_back("RefreshProjectTables"); }
  void ApplyRouteModel() override { calls.push_back("ApplyRouteModel"); }
  void RebuildSheetCaptions() override { calls.push_back("RebuildSheetCaptions"); }

  void ShowProfileConnection() override { calls.push_back("ShowProfileConnection"); }
  void FilterTrenches() override { calls.push_back("FilterTrenches"); }
  int ProfileRangeItem() override { return rangeItem; }
  void ClearProfileRangePoints() override { calls.push_back("ClearProfileRangePoints"); }
  // Any view other than Plan is answered from profileVisible.
  bool ViewVisible(database::PreviewWindow view) override {
    return view == database::PreviewWindow::Plan ? planVisible : profileVisible;
  }
  void RepaintProfilePaintBox() override { calls.push_back("RepaintProfilePaintBox"); }
  void PostConfigIfEditing() override { calls.push_back("PostConfigIfEditing"); }
  void RefreshDescriptionsTable() override { calls.push_back("RefreshDescriptionsTable"); }
  void RefreshHelpOverlay() override { calls.push_back("RefreshHelpOverlay"); }

  void FilterDrawingConfigTables() override { calls.push_back("FilterDrawingConfigTables"); }
  void RestoreCurrentProfile() override { calls.push_back("RestoreCurrentProfile"); }
  void RefreshMainHeader() override { calls.push_back("RefreshMainHeader"); }
  void HideStartupStatus() override { calls.push_back("HideStartupStatus"); }
};

// Keeps its own list, so its order relative to the steps or the host calls cannot be read from the
// entries.
class RelocationRecorder : public computation::FlaggedObjectRelocation {
 public:
  explicit RelocationRecorder(database::TDP& dp) : dp_(dp) {}
  std::vector<std::string> calls;
  void RelocateFlaggedObjects() override { calls.push_back("Flagged " + dp_.WorkProfileLabel()); }

 private:
  database::TDP& dp_;
};

// Project 1: profiles 1 (N4 1), 1.1 (N4 2, joins at "S2"), 2 (N4 3); project 2:
// one profile 1 (N4 1). Profile 1 of project 1 has three nodes.
struct Topic {
  support::TopicBuilder topic;
  support::MessageRecorder messages;

  Topic() {
    for (auto [name, layout] : {std::pair{database::files::VerticalDescriptions, database::Layout::VerticalDescriptions},
                                std::pair{database::files::DrawingConfig, database::Layout::DrawingConfig}})
      topic.session().createTable(topic.folder(), std::string(name), database::tableSchema(layout));
    // The defaults table lives in "konfig", apart from the topic folder. Desk passes the same name
    // to SetWorkCursorsFolder, so the two must change together.
    topic.session().createTable("konfig", std::string(database::files::DrawingDefaults),
                                database::tableSchema(database::Layout::DrawingDefaults));
    topic.addProject(1);
    topic.addProject(2);
    // N4 runs 1, 2, 3 within project 1 and starts again at 1 in project 2, so a sequence number
    // identifies a profile only together with its project.
    topic.addProfile({1, 1, 0, 0}, {{"N4", nr(1)}});
    topic.addProfile({1, 1, 1, 0}, {{"N4", nr(2)}, {"N11", txt("S2")}});
    // "S9" matches none of the route points below, whereas the "S2" of profile 1.1 does.
    topic.addProfile({1, 2, 0, 0}, {{"N4", nr(3)}, {"N11", txt("S9")}});
    topic.addProfile({2, 1, 0, 0}, {{"N4", nr(1)}});
    topic.addRoutePoint({1, 1, 0, 0}, "PZ", 0.0, {{"N11", txt("S1")}, {"N32", txt("Studnia")}, {"N33", txt("bet.")}});
    // N12 is the distance from the previous point: 30.0 - 0.0 = 30.0 here and 55.5 - 30.0 = 25.5
    // on the next row. A changed chainage needs its N12 changed too.
    topic.addRoutePoint({1, 1, 0, 0}, "PZ", 30.0, {{"N11", txt("S2")}, {"N12", num(30.0)}});
    topic.addRoutePoint({1, 1, 0, 0}, "PZ", 55.5, {{"N11", txt("S3")}, {"N12", num(25.5)}});
  }
};

// The work cursors, the user's tables and every recorder, wired into the
// contexts of the drivers.
struct Desk {
  // First member, so the tables exist before any dataset is constructed over them and the session
  // is destroyed after the cursors that use it.
  Topic t;
  db::Dataset projekty, profile;
  db::DataSource dsProjekty;
  database::TDP dp;
  database::MainWindowState state;
  shell::ComputationStatus status;
  support::NeighbourServicesRecorder views;
  StepsRecorder steps;
  HostRecorder host;
  RelocationRecorder relocation;
  database::DrawingConfig drawingConfig;
  // Matches project 1. userOn does not set it, so a test that moves to project 2 has to assign it
  // itself.
  std::int32_t currentProjectNumber = 1;
  // The contexts are built from the members above, and the later ones from earlier contexts:
  // projectChange takes profileChange, and navigation takes both recompute and profileChange.
  // Moving a declaration up would use a member before its construction.
  shell::RecomputeContext recompute{state, status, profile, dp, t.messages, views, steps, host};
  shell::ProfileChangeContext profileChange{dp,    profile, currentProjectNumber, t.messages,
                                            views, views,   views,                host};
  shell::ProjectChangeContext projectChange{state, dp,         projekty, drawingConfig, views,
                                            views, relocation, host,     profileChange};
  shell::NavigationContext navigation{recompute, profileChange, projekty};

  Desk()
      : projekty(t.topic.session(), t.topic.folder(), std::string(database::files::Projects)),
        profile(t.topic.session(), t.topic.folder(), std::string(database::files::Profiles)),
        dsProjekty(projekty),
        dp(t.topic.session()),
        steps(dp, state, status),
        relocation(dp) {
    // Ties the profile table to the current project through N0, which is why userOn looks up the
    // project before the profile.
    profile.setMasterSource(&dsProjekty, "N0");
    projekty.open();
    profile.open();
    // The user's tables are already open when they are bound, and the folders are named before the
    // work cursors open in them.
    dp.bind(database::UserView{projekty, profile}, t.messages);
    dp.SetWorkCursorsFolder(t.topic.folder(), "konfig");
    dp.OpenWorkCursors();
  }
  ~Desk() {
    // Closes in the reverse of the opening order: work cursors, then the detail table, then its
    // master.
    dp.CloseWorkCursors();
    profile.close();
    projekty.close();
  }

  // The user moves to a profile by a lookup (as a click in the grid does).
  void userOn(ProfileKey k) {
    // A failed assertion leaves only this function; the test goes on with the tables where they
    // stand unless it checks for a fatal failure. For {1, 1, 1, 0} the first lookup finds project
    // 1 and the second profile 1.1.
    ASSERT_TRUE(projekty.findKey({nr(k.project)}));
    ASSERT_TRUE(profile.findKey({nr(k.project), nr(k.kolektor), nr(k.profil), nr(k.trasa)}));
  }
  std::string userLabel() { return database::ProfileLabelOf(profile); }
};

}  // namespace recompute_test
