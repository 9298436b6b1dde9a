#pragma once
// The project and profile table events of the main data module bound in the
// running program: the main window's recomputations and project change, the
// network computation on the work cursors, and the windows that exist. The
// data-entry forms and the previews are not built yet: their calls are
// taken and nothing else happens.

#include "computation/file_computation.h"
#include "computation/table_event_computation.h"
#include "database/config_sets.h"
#include "database/profile_table_events.h"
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

  Application& app_;
  MainForm& form_;
  inert::Views views_;
  NoSheets sheets_;
  database::ConfigSetContext sets_;
  computation::TableEventComputation computation_;
  database::ProfileTableEvents events_;
};

}  // namespace shell
