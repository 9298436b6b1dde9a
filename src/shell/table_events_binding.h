#pragma once
// The project and profile table events of the main data module bound in the
// running program: the main window's recomputations and project change, the
// network computation on the work cursors, and the windows that exist. The
// data-entry forms and the previews are not built yet: their calls are
// taken and nothing else happens.

#include "computation/file_computation.h"
#include "computation/route_node_names.h"
#include "computation/route_table_computation.h"
#include "computation/route_update_steps.h"
#include "computation/terrain_object_following.h"
#include "computation/table_event_computation.h"
#include "database/config_sets.h"
#include "database/profile_table_events.h"
#include "database/route_table_events.h"
#include "database/services/entry_form_services.h"
#include "database/services/profile_table_services.h"
#include "shell/inert_neighbours.h"

namespace shell {

class Application;
class MainForm;

class TableEventsBinding : private database::ProjectTableHost, private database::FormsProfileChange {
 public:
  // Needs the data modules, the wait notice and the status hint; binds the
  // handlers at once and unbinds them when it goes.
  TableEventsBinding(Application& app, MainForm& form, computation::FileComputationSet& computation);
  ~TableEventsBinding() override;
  TableEventsBinding(const TableEventsBinding&) = delete;
  TableEventsBinding& operator=(const TableEventsBinding&) = delete;

  database::ProfileTableEvents& events() { return events_; }
  database::RouteTableEvents& routeEvents() { return routeEvents_; }

 private:
  // ProjectTableHost
  void ApplyProjectChange() override;
  void RecomputeAfterSettingChange() override;
  void ReapplyCatalogCards() override;
  void SetCatalogueCardsPending() override;
  void ApplyRouteModel() override;
  void ShowProfileConnection() override;
  std::string SymbolFolder() override;
  void PauseAfterHint(int milliseconds) override;
  // FormsProfileChange
  void ResetFormsAfterProfileChange() override {}
  void RecomputeProfileAfterParamChange() override;

  // No data-entry form exists yet: none shows.
  struct NoSheets : database::SheetForms {
    bool SheetVisible(database::SheetForm) override { return false; }
    bool SheetActive(database::SheetForm) override { return false; }
    void ShowSheet(database::SheetForm) override {}
    void SetSheetExpanded(database::SheetForm, bool) override {}
    int ActivePage(database::SheetForm) override { return 0; }
    void SelectPage(database::SheetForm, int) override {}
    void RepaintGrids(database::SheetForm) override {}
    void FocusSheetGrid(database::SheetForm) override {}
    void MarkAutoValues(database::SheetForm) override {}
    void SetupHelpOverlay(database::SheetForm) override {}
    void ToggleDescriptionsList() override {}
  };

  // The route and segments forms and the route-change report do not exist
  // yet: no page, no switch, nothing to show.
  struct NoRouteForms : database::RouteTableForms,
                        database::RouteFormControls,
                        database::SegmentsFormControls,
                        database::ObjectsFormControls,
                        database::RouteChangeReport {
    database::RoutePage RouteFormPage() override { return database::RoutePage::Other; }
    int RouteSelectedFieldNumber() override { return 0; }
    int RoutePointKind() override { return 0; }
    void FocusRouteField(const std::string&) override {}
    void ShowCoordinateImport(bool) override {}
    void RepaintRouteForm() override {}
    bool SegmentsFirstPage() override { return false; }
    std::string SymbolFileExtension() override { return ".dwg"; }
    int RouteModelItem() override { return 0; }
    bool SwitchChecked(database::RouteSwitch) override { return false; }
    void SetSwitch(database::RouteSwitch, bool, bool) override {}
    void PrepareActiveSheet() override {}
    void ApplyGeodeticXY() override {}
    bool TakeDemoInsertMarker() override { return false; }
    void HideEntryHelpers() override {}
    bool OutletLevelEditing() override { return false; }
    int PrecisionItem() override { return 0; }
    void SetTrenchPageVisible(bool) override {}
    bool SyncWithRoute() override { return false; }
    int ObjectRange() override { return 0; }
    bool RepeatPreviousNode() override { return false; }
    bool FilterObjects() override { return false; }
    void ArrangeTab() override {}
    void OpenObjectLibrary() override {}
    void ShowRouteChangeReport() override {}
    void ResetRouteChangeReport() override {}
    void AddRouteChangeReport(int, const database::RouteChangeEntry&) override {}
    database::RouteChangeCounts& ReportCounts(int, int) override { return counts_; }
    database::RouteChangeCounts counts_{};
  };
  // The route update's calls back to the main window.
  struct RouteUpdateSide : computation::RouteUpdateHost {
    explicit RouteUpdateSide(TableEventsBinding& b) : binding(b) {}
    void ApplyRouteModel() override { binding.routeEvents_.ApplyRouteModel(); }
    void MarkComputationPending() override;
    TableEventsBinding& binding;
  };

  Application& app_;
  MainForm& form_;
  inert::Views views_;
  NoSheets sheets_;
  database::ConfigSetContext sets_;
  computation::TableEventComputation computation_;
  database::ProfileTableEvents events_;
  NoRouteForms routeForms_;
  computation::RouteTerrainObjectRelocation relocation_;
  RouteUpdateSide routeSide_{*this};
  computation::RouteNodeNames nodeNames_;
  computation::RouteUpdateComputation routeUpdate_;
  computation::RouteTableComputationAdapter routeComputation_;
  database::RouteTableEvents routeEvents_;
};

}  // namespace shell
