#pragma once
// The recomputation of the current profile after one field of a route record
// was edited: the dispatcher runs, in a fixed order, only the steps the edited
// field needs; terrain points take a shorter road of their own. The steps are
// behind an interface so the order can be followed without the computation.

#include <cstdint>
#include <functional>
#include <string_view>

#include "computation/profile_computation.h"
#include "computation/route_new_point_cursor.h"
#include "computation/segment_rules.h"
#include "database/main_window_state.h"
#include "database/route_update_state.h"
#include "database/services/entry_form_services.h"
#include "database/services/file_diagnostics_services.h"
#include "database/services/status_hint.h"
#include "database/services/view_regeneration.h"
#include "database/services/wait_notice.h"
#include "platform/db/dataset.h"

namespace database {
class TDP;
}

namespace computation {

// Field numbers of the route record (N0..N138, then SK1..SK10 as 139..148)
// that steer the update.
namespace edit_code {
inline constexpr int Mb = 8, Pkt = 11, Odl = 12, Kt = 13, X = 15, Y = 16;
inline constexpr int OPZ = 41, ORTi = 52, ORTp = 53, ORC1 = 62, ORC4 = 65, ODn = 69;
inline constexpr int SK1 = 139, SK10 = 148;
}  // namespace edit_code

// The notice after an update of a route that has no existing terrain level.
inline constexpr const char* kNoExistingTerrainHint =
    "Trasa nie ma rzędnych terenu istniejącego: rzędne sieci liczone są od poziomu 0.00 m. "
    "Rzędną terenu należy wpisać w kolumnie \"Ter. istn.\".";

// The steps of an update, each on the work cursors as they stand (TrasaPom on
// the edited node where a step needs a node).
class RouteUpdateSteps {
 public:
  virtual ~RouteUpdateSteps() = default;
  virtual void InitDescriptionLabels() = 0;
  // kind "PZ" or "punkt"; may turn the code into a distance edit and may end
  // the update with db::SilentAbort.
  virtual void FillNewRoutePoint(std::string_view kind, int& editCode) = 0;
  virtual void RebuildRouteChainage() = 0;
  virtual void UpdateExistingTerrainAtNode(int limit) = 0;
  virtual void UpdateDesignTerrainAtNode(int limit) = 0;
  virtual void ApplyDistanceEdit() = 0;
  virtual void ApplyDeflectionEdit() = 0;
  virtual void ApplyCoordinateEdit() = 0;
  virtual void JoinPointDescriptionParts() = 0;
  // Terrain points and objects after a node moved.
  virtual void ShiftRouteAfterNodeMove() = 0;
  virtual void InterpolateRouteTerrain(int limit, bool force) = 0;
  virtual void ReconcileSegmentInputs(SegmentInput edited) = 0;
  // Fitting, segment, configured point-type and node descriptions of the node.
  virtual void RebuildNodeDescriptions(std::int32_t lastNodePZ) = 0;
  virtual void ComputeReferenceLevel() = 0;
  virtual void RecalculateProfileAndObjects() = 0;
  virtual void PropagateSegmentValues() = 0;
  // A connection point "PW" from the route's second node on.
  virtual bool FindRouteConnections() = 0;
  // The terrain-point road's own profile steps.
  virtual void RecalculateProfile(RecalculationCaller caller) = 0;
  virtual void RelocateTerrainAndObjects() = 0;
  // Entered level, else the one interpolated at the chainage; kind "TI"/"TP".
  virtual double InterpolateTerrainAt(int limit, std::string_view kind, double x) = 0;
};

// What an update shows and refreshes outside the computation.
struct RouteUpdateForms {
  database::WaitNotice& wait;
  database::StatusHint& hints;
  database::NodeNameCheck& names;
  database::RouteChangeReport& report;
  database::ViewRegeneration& views;
  database::SheetForms& sheets;
  database::RouteFormControls& routeForm;
  database::FileDiagnosticsWindow& mainWindow;  // repaint, computation range
  RouteUpdateHost& host;                        // route model, status "oczekiwane"
  // The sheet captions after a route point changed; may be empty.
  std::function<void()> refreshSheetCaptions = {};
};

struct RouteUpdateContext {
  database::TDP& dp;
  db::Dataset& trasa;    // the user's route table (the edited record)
  db::Dataset& wykopy;   // the user's segment table
  db::Dataset& profile;  // the user's profile table
  database::RouteUpdateState& state;
  database::MainWindowState& window;
  RouteUpdateForms forms;
  RouteUpdateSteps& steps;
};

// After an edit of field `editCode` of a node, from the route table
// (database::kRouteSheet) or the segment table (database::kSegmentSheet). forceTerrain recomputes the node's
// existing and design terrain whatever the code. A refused new point ends
// with db::SilentAbort thrown to the caller; BusyFlag and the flags are
// cleared on every way out.
void UpdateRouteAfterEdit(const RouteUpdateContext& c, int editCode, std::string_view sheet, bool forceTerrain);

// After an edit of a terrain point ("punkt"): the point is placed in its
// segment and only the profile and the levels are recomputed. A refused
// distance ends with db::SilentAbort.
void UpdateTerrainPointAfterEdit(const RouteUpdateContext& c, int editCode);

// The route table's field event: terrain points (or a new point while the
// route form's point kind is item 2, "t&erenu") take the terrain-point road,
// everything else the dispatcher; then the sheet captions.
inline constexpr int kTerrainPointKindItem = 2;
void HandleRoutePointChange(const RouteUpdateContext& c, int editCode, int pointKindItem);

}  // namespace computation
