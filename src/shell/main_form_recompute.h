#pragma once
// The main window's recomputations, moves and refreshes, bound to the
// application object's modules and to the main window: the status text's
// click, the navigators, the function keys F5..F8 with and without Ctrl,
// the project change and the recomputation of every profile that opening a
// file asks for. The forms and the views are reached through the main
// window's plugs; a window that does not exist takes nothing.

#include "computation/terrain_object_following.h"
#include "database/services/file_diagnostics_services.h"
#include "shell/computation_steps.h"
#include "shell/application.h"
#include "shell/inert_neighbours.h"
#include "shell/profile_navigation.h"
#include "shell/profile_recompute.h"

namespace shell {

class Application;
class MainForm;
class MainFormView;

class MainFormRecompute : private RecomputeHost,
                          private ProfileChangeHost,
                          private ProjectChangeHost,
                          private database::FormsProfileChange {
 public:
  // Needs the main and the auxiliary data module.
  MainFormRecompute(Application& app, MainForm& form, MainFormView& view);
  MainFormRecompute(const MainFormRecompute&) = delete;
  MainFormRecompute& operator=(const MainFormRecompute&) = delete;

  // STxtObliczeniaClick.
  void StatusClick() { ComputationStatusClick(recompute_); }
  void RecomputeCurrentProfile() { shell::RecomputeCurrentProfile(recompute_); }
  void RecomputeAllProfiles(bool keepNotice) { shell::RecomputeAllProfiles(recompute_, keepNotice); }
  void RecomputeProfileAfterCopy() { shell::RecomputeProfileAfterCopy(recompute_); }
  void RecomputeAfterSettingChange();

  // The navigators after their move, and the keys.
  void ProjectNavigatorClick() { shell::ProjectNavigatorClick(navigation_); }
  void ProfileNavigatorClick() { shell::ProfileNavigatorClick(navigation_); }
  void MoveProfile(TableMove move) { shell::MoveProfile(navigation_, move); }
  void MoveProject(TableMove move) { shell::MoveProject(navigation_, move); }

  // "wszystkie" clicked: unless busy, the pending profile recomputed and the
  // profile view drawn again.
  void RangeAllClick();

  void ApplyProjectChange() { shell::ApplyProjectChange(projectChange_); }
  void RefreshAfterProfileChange() { shell::RefreshAfterProfileChange(profileChange_); }

  // The description steps the catalogue cards run; until the computation's
  // own are bound, none.
  database::FileDiagnosticsComputation* descriptions = &inertComputation_;

 private:
  // RecomputeHost
  void LoadDrawingConfig() override;
  void RefreshProjectTables() override;
  void ApplyRouteModel() override;
  void RebuildSheetCaptions() override;
  // ProfileChangeHost
  void ShowProfileConnection() override;
  void FilterTrenches() override;
  int ProfileRangeItem() override;
  void ClearProfileRangePoints() override;
  bool ViewVisible(database::PreviewWindow view) override;
  void RepaintProfilePaintBox() override;
  void PostConfigIfEditing() override;
  void RefreshDescriptionsTable() override;
  void RefreshHelpOverlay() override;
  // FormsProfileChange: the forms in the main window's plug.
  void ResetFormsAfterProfileChange() override;
  void RecomputeProfileAfterParamChange() override { RecomputeCurrentProfile(); }
  // ProjectChangeHost
  void FilterDrawingConfigTables() override;
  void RestoreCurrentProfile() override;
  void RefreshMainHeader() override;
  void HideStartupStatus() override;

  Application& app_;
  MainForm& form_;
  MainFormView& view_;
  // The recomputations re-place items without shifting them: nothing is
  // reported from here.
  struct NoReport : database::RouteChangeReport {
    void ShowRouteChangeReport() override {}
    void ResetRouteChangeReport() override {}
    void AddRouteChangeReport(int, const database::RouteChangeEntry&) override {}
    database::RouteChangeCounts& ReportCounts(int, int) override { return counts; }
    database::RouteChangeCounts counts{};
  } noReport_;
  computation::RouteTerrainObjectRelocation relocation_;
  ComputationSteps steps_;
  PluggedViews& views_ = app_.views;
  // The settings sheets and the listings of a project change.
  inert::ProfileChangeNeighbours neighbours_;
  inert::Computation inertComputation_;
  bool refreshingHelp_ = false;
  RecomputeContext recompute_;
  ProfileChangeContext profileChange_;
  ProjectChangeContext projectChange_;
  NavigationContext navigation_;
};

}  // namespace shell
