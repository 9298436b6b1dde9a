#pragma once
// What the windows of forms, settings and views use of the application: the
// data modules, the state bytes, the drawing configuration and output, the
// notices and the interfaces through which they reach the rest of the
// program. The shell's application object fills one with references to its
// own parts and hands it to every window it creates; a window never sees the
// application object itself.
//
// Add a member here only when a window needs it; keep it a reference to what
// the application owns (or a narrow interface), so that a window reads the
// value at the moment it acts, as it would from the application.

#include <cstdint>
#include <memory>
#include <string>

#include "computation/description_vocabulary.h"
#include "computation/profile_computation.h"
#include "database/data_modules.h"
#include "database/drawing_config.h"
#include "database/main_window_state.h"
#include "database/route_update_state.h"
#include "database/services/file_diagnostics_services.h"
#include "database/services/message_service.h"
#include "database/services/status_hint.h"
#include "database/services/topic_changes.h"
#include "database/services/view_regeneration.h"
#include "database/services/wait_notice.h"
#include "database/topic_file_state.h"
#include "output/drawing_output.h"
#include "windows/catalogue_picks.h"

namespace windows {

struct WindowContext {
  // The program's title, as the print jobs name themselves.
  const std::string& programTitle;

  // BusyFlag, DialogAnswer and the other bytes every subsystem reads. Set
  // BusyFlag through database::BusyScope.
  database::MainWindowState& state;
  // The main window's switches the sheets follow: automatic values shown,
  // the decimals of the levels and their scale (10000 or 100000).
  std::uint8_t& ShowAutoValues;
  std::uint8_t& ElevationDecimals;
  std::int32_t& ElevationScale;

  // The folder of the symbol drawings in force.
  const std::string& symbolFolder;
  // The topic's file (its name names the drawing's project).
  const database::TopicFileState& topicFile;

  // The data modules: main, configuration and auxiliary. Empty until the
  // application makes them at start-up.
  std::unique_ptr<database::TDM>& dm;
  std::unique_ptr<database::TDMC>& dmc;
  std::unique_ptr<database::TDP>& dp;

  // The message dialogs as the data modules were bound to them, and the wait
  // notice and status hint (null until the main window exists).
  database::MessageService& messages;
  database::WaitNotice*& waitNotice;
  database::StatusHint*& statusHint;

  // The drawing configuration of the current project and the drawing output
  // that every primitive writes through.
  database::DrawingConfig& drawingConfig;
  output::DrawingOutput& drawingOutput;
  // What the last profile computation left for the object placement, and
  // the label words of the descriptions.
  computation::ProfileComputationState& profileComputation;
  computation::DescriptionVocabulary& descriptionVocabulary;
  // The route-point snapshots, edit code and flags of the route update.
  database::RouteUpdateState& routeUpdate;

  // The previews, regenerated after an edit or a setting change.
  database::ViewRegeneration& views;
  // The topic's modified mark.
  database::TopicChanges& topicChanges;
  // The main window's computation status and range.
  database::FileDiagnosticsWindow& computationStatus;
  // The object-kind catalogues and their menus.
  CataloguePicks& cataloguePicks;

  // Fills the label words from the work project before a drawing run, so
  // that a drawing made without a recomputation words its texts the same.
  void PrepareDescriptionLabels() const;
};

}  // namespace windows
