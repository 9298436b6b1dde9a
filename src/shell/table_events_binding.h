#pragma once
// The project and profile table events of the main data module bound in the
// running program: the main window's recomputations and project change, the
// network computation on the work cursors, and the windows that exist. The
// data-entry forms answer through the main window's forms plug (each place
// left empty answers as no form would); the previews answer through the
// application's views plug.

#include "computation/file_computation.h"
#include "computation/object_table_computation.h"
#include "computation/route_node_names.h"
#include "computation/route_table_computation.h"
#include "computation/route_update_steps.h"
#include "computation/terrain_object_following.h"
#include "computation/table_event_computation.h"
#include "database/config_sets.h"
#include "database/config_table_events.h"
#include "database/entry_rules.h"
#include "database/object_table_events.h"
#include "database/profile_table_events.h"
#include "database/route_table_events.h"
#include "database/services/entry_form_services.h"
#include "database/services/profile_table_services.h"
#include "platform/db/handler_chain.h"
#include "shell/application.h"
#include "shell/inert_neighbours.h"
#include "shell/sheet_forms_plug.h"

namespace shell {

class Application;
class MainForm;

class TableEventsBinding : private database::ProjectTableHost, private database::FormsProfileChange {
 public:
  // Needs the data modules, the wait notice and the status hint; binds the
  // handlers at once and unbinds them when it goes. The forms are asked
  // through `forms`, which may be filled later and must outlive the binding.
  TableEventsBinding(Application& app, MainForm& form, computation::FileComputationSet& computation,
                     const SheetFormsPlug& forms);
  ~TableEventsBinding() override;
  TableEventsBinding(const TableEventsBinding&) = delete;
  TableEventsBinding& operator=(const TableEventsBinding&) = delete;

  database::ProfileTableEvents& events() { return events_; }
  database::RouteTableEvents& routeEvents() { return routeEvents_; }
  database::ObjectTableEvents& objectEvents() { return objectEvents_; }
  database::ConfigTableEvents& configEvents() { return configEvents_; }
  // The route update the route table events run, for the route form's own
  // writes (the coordinate paste).
  database::RouteUpdate& routeUpdate() { return routeUpdate_; }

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
  void ResetFormsAfterProfileChange() override { forms_.ResetFormsAfterProfileChange(); }
  void RecomputeProfileAfterParamChange() override;
  // The desktop's counts and the captions, when rows were added or removed
  // since they were last taken and no bulk work runs.
  void RefreshStaleSummary();

  // The route update's calls back to the main window.
  struct RouteUpdateSide : computation::RouteUpdateHost {
    explicit RouteUpdateSide(TableEventsBinding& b) : binding(b) {}
    void ApplyRouteModel() override { binding.routeEvents_.ApplyRouteModel(); }
    void MarkComputationPending() override;
    TableEventsBinding& binding;
  };

  Application& app_;
  MainForm& form_;
  // The previews, once they exist.
  PluggedViews& views_ = app_.views;
  // Before the forms: the check the forms fall back on while none is set.
  computation::RouteNodeNames nodeNames_;
  PluggedForms forms_;
  database::ConfigSetContext sets_;
  computation::TableEventComputation computation_;
  database::ProfileTableEvents events_;
  computation::RouteTerrainObjectRelocation relocation_;
  RouteUpdateSide routeSide_{*this};
  computation::RouteUpdateComputation routeUpdate_;
  computation::RouteTableComputationAdapter routeComputation_;
  database::RouteTableEvents routeEvents_;
  computation::ObjectTableComputationAdapter objectComputation_;
  database::ObjectTableEvents objectEvents_;
  database::ConfigTableEvents configEvents_;
  // Bound last, so that the counts are taken after the table events ran.
  // What a typed number may be, checked before the field takes it.
  std::unique_ptr<db::HandlerChain> entryRules_;
  db::HandlerChain summary_;
  bool summaryStale_ = false;
};

}  // namespace shell
