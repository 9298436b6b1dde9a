#pragma once
// The route update after an edit, as the route and segment table events of
// the main data module call it. The network computation implements it on
// the work cursors; tests record the calls.

#include <string>

namespace database {

// Which table the edit came from: it selects the table the node cursor is
// aligned with.
inline constexpr const char* kRouteSheet = "Trasa";
inline constexpr const char* kSegmentSheet = "Odcinki";

class RouteUpdate {
 public:
  virtual ~RouteUpdate() = default;
  // Runs the recomputation steps the edited field requires. `editCode` is
  // the edited field's index in the route record (N index; SK1..SK10 =
  // 139..148), `sheetName` kRouteSheet or kSegmentSheet; `forceTerrain`
  // recomputes the node's terrain whatever the code.
  virtual void UpdateRouteAfterEdit(int editCode, const std::string& sheetName, bool forceTerrain) = 0;
  // The shorter road of a terrain point ("punkt").
  virtual void UpdateTerrainPointAfterEdit(int editCode) = 0;
  // A field of the route table changed: positions the work project and
  // profile, then sends a terrain point (or a new one when `pointKind` is 2,
  // "t&erenu") to UpdateTerrainPointAfterEdit and anything else to
  // UpdateRouteAfterEdit(editCode, kRouteSheet, false); rebuilds the sheet
  // captions. `pointKind` is the route form's point kind item (0 "---",
  // 1 "&węzłowy", 2 "t&erenu").
  virtual void HandleRoutePointChange(int editCode, int pointKind) = 0;
};

}  // namespace database
