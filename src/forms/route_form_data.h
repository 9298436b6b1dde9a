#pragma once
// What the route form's keys, copies and coordinate paste work on: the
// user's tables of the main data module, the work cursors, the main window's
// state bytes and the route update's captured state, plus the services of
// the shell and the form itself that they call. The form fills one of these
// from the application object; the tests fill it from a topic in memory.

#include <string>

#include "database/drawing_config.h"
#include "database/main_window_state.h"
#include "database/route_update_state.h"
#include "database/services/file_diagnostics_services.h"
#include "database/services/message_service.h"
#include "database/services/route_table_services.h"
#include "database/work_cursors.h"
#include "forms/route_cells.h"
#include "platform/db/dataset.h"

namespace forms {

// The route record's fields the keys need beyond those the cell painter
// names (route_cells.h).
namespace route_key_field {
inline constexpr int ODC = 7, Nr = 10, SK1 = 139, SK10 = 148;
}  // namespace route_key_field

// The stored field of an edit code: "N<n>", and SK1..SK10 for 139..148.
std::string RouteKeyFieldName(int n);

// The route form's view state that the keys depend on.
struct RouteFormSwitches {
  database::RoutePage page = database::RoutePage::Course;
  bool terrainShown = false;  // "Podgląd pun&któw terenu"
  bool planXY = false;        // "&Przestrzeń": the coordinates view
  bool geodeticXY = false;    // the main window's "Wsp. geodezyjne"
  int pointKind = 1;          // "Nowy punkt:" 0 "---", 1 "&węzłowy", 2 "t&erenu"
};

// The shell's and the form's side of the keys.
class RouteKeyHost {
 public:
  virtual ~RouteKeyHost() = default;
  // The form's colours of the node width and description edits.
  virtual void MarkAutoValues() = 0;
  // Selects a page of the route form and runs its page change.
  virtual void SelectPage(database::RoutePage page) = 0;
  virtual void PrepareActiveSheet() = 0;
  virtual void RefreshHelpOverlay() = 0;
  // The node catalogue's Ctrl+letter shortcuts on the type and kind
  // columns, given the record's computed type; true when it took the key.
  virtual bool CatalogueShortcut(char letter, const std::string& computedType) = 0;
  // Alt+Enter: the route form's auto-advance switch.
  virtual void ToggleAutoAdvance() = 0;
  // The copy confirmations of the main window; true on "Tak".
  virtual bool ConfirmCopyDown() = 0;
  virtual bool ConfirmCopyUp() = 0;
  // After a run copy: "wszystkie" checked again (every profile recomputed),
  // or the quiet recomputation of the current profile.
  virtual void RecomputeAllProfiles() = 0;
  virtual void RecomputeProfileAfterCopy() = 0;
};

struct RouteFormData {
  db::Dataset& trasa;     // the user's route table (TDM.Trasa)
  db::Dataset& profile;   // the user's profile table
  db::Dataset& projekty;  // the user's project table
  database::TDP& dp;
  database::MainWindowState& window;
  database::RouteUpdateState& route;
  database::FileDiagnosticsWindow& status;  // computation range and status
  database::MessageService& messages;
  const database::DrawingConfig& drawing;
};

// A node ("PZ", "PW") or a terrain point ("punkt").
bool IsTerrainPoint(db::Dataset& trasa);
// The current profile joins another profile at a named point.
bool IsConnectedBranch(db::Dataset& profile);

}  // namespace forms
