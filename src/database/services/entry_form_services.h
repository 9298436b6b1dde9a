#pragma once
// What the database, shell and computation need of the data-entry forms
// (network, route, segments, objects, geology, the descriptions list and the
// route-change report), grouped by the caller's need. The forms implement
// these. The focus moves of the auto-advance are in entry_focus.h, the
// connection captions of the segments form in main_header_view.h.

#include <array>
#include <cstdint>
#include <string>

namespace database {

enum class SheetForm : std::uint8_t { Network, Route, Segments, Objects, Geology, Descriptions };

// The sheets as the shell places, shows and refreshes them.
class SheetForms {
 public:
  virtual ~SheetForms() = default;
  virtual bool SheetVisible(SheetForm form) = 0;
  virtual bool SheetActive(SheetForm form) = 0;
  virtual void ShowSheet(SheetForm form) = 0;
  virtual void SetSheetExpanded(SheetForm form, bool expanded) = 0;
  virtual int ActivePage(SheetForm form) = 0;
  // Selects a page (objects form: a tab) and runs the form's page change.
  virtual void SelectPage(SheetForm form, int page) = 0;
  virtual void RepaintGrids(SheetForm form) = 0;
  // Focuses the grid of the active page (objects: the first visible grid).
  virtual void FocusSheetGrid(SheetForm form) = 0;
  // The automatic values of the current record recoloured (route, segments,
  // objects).
  virtual void MarkAutoValues(SheetForm form) = 0;
  virtual void SetupHelpOverlay(SheetForm form) = 0;
  // The descriptions list: closed when it shows, else shown.
  virtual void ToggleDescriptionsList() = 0;
};

// The forms after the user moved to another profile.
class FormsProfileChange {
 public:
  virtual ~FormsProfileChange() = default;
  // Route form's point kind back to nodes, objects form's remembered row
  // cleared.
  virtual void ResetFormsAfterProfileChange() = 0;
  // After a change of profile parameters: post, locate, recompute
  // descriptions, profile and objects, re-apply the route model; the wait
  // notice stays for the caller to close.
  virtual void RecomputeProfileAfterParamChange() = 0;
};

// The route form's switches that the data module reads and sets.
enum class RouteSwitch : std::uint8_t {
  Terrain,        // CBTeren
  PlanXY,         // CBPlanXY "&Przestrzeń"
  EditXY,         // CBEditXY
  ProjectPoints,  // CBProjektPZ
};
class RouteFormControls {
 public:
  virtual ~RouteFormControls() = default;
  virtual bool SwitchChecked(RouteSwitch which) = 0;
  virtual void SetSwitch(RouteSwitch which, bool enabled, bool checked) = 0;
  // Sets up the active sheet after a cancelled route edit.
  virtual void PrepareActiveSheet() = 0;
  // Rebinds the grid's X and Y columns by "Wsp. geodezyjne".
  virtual void ApplyGeodeticXY() = 0;
  // The marker the demonstration sets before it appends a route point; read
  // and cleared by the route table's insert handling.
  virtual bool TakeDemoInsertMarker() = 0;
  // ESC: hides the coordinate edits of the route and objects forms and the
  // segments form's catalogue panel.
  virtual void HideEntryHelpers() = 0;
};

// The route form's check of a node name (the route computation's own
// searches and stops need no form).
class NodeNameCheck {
 public:
  virtual ~NodeNameCheck() = default;
  // False, with its message, for an empty name or a name another node of the
  // project already has.
  virtual bool CheckNodeNameUnique(const std::string& name) = 0;
};

// One profile's lines of the route-change report.
struct RouteChangeEntry {
  std::string nameA, nameB, nameC;
  double nextSegmentNew = 0, segmentNew = 0, nextSegmentOld = 0, segmentOld = 0;
};
// Counts per kind: 0 terrain points, 1..6 "uzbr", "arm", "elem", "bloki",
// "odwiert", "warstwa".
using RouteChangeCounts = std::array<std::int32_t, 8>;

class RouteChangeReport {
 public:
  virtual ~RouteChangeReport() = default;
  virtual void ShowRouteChangeReport() = 0;
  // Empties the profile list and the five slots.
  virtual void ResetRouteChangeReport() = 0;
  // Slot below 5.
  virtual void AddRouteChangeReport(int slot, const RouteChangeEntry& entry) = 0;
  // The two count lists of a slot (list 0 and 1).
  virtual RouteChangeCounts& ReportCounts(int slot, int list) = 0;
};

// The objects form's switches and actions the data module uses.
class ObjectsFormControls {
 public:
  virtual ~ObjectsFormControls() = default;
  virtual bool SyncWithRoute() = 0;       // "Synchronizacja z trasą"
  virtual int ObjectRange() = 0;          // 0 "&Uzbrojenie" .. 3 "B&loki"
  virtual bool RepeatPreviousNode() = 0;  // "&Powtórzenie poprzedniego węzła"
  virtual bool FilterObjects() = 0;       // "&Filtrowanie obiektów"
  virtual void ArrangeTab() = 0;
  virtual void OpenObjectLibrary() = 0;
  // The coordinate edit EditXY hidden (Esc on the main window).
  virtual void HideCoordinateEdit() = 0;
};

// The geology form's captions set by the data module.
class GeologyFormLabels {
 public:
  virtual ~GeologyFormLabels() = default;
  virtual void SetBoreholeCaption(const std::string& caption) = 0;
  virtual void SetBoreholeLabels(const std::array<std::string, 14>& captions) = 0;
  virtual void SetLayerLabels(const std::array<std::string, 21>& captions) = 0;
};

// The segments form's switches read by the shell and the data module.
class SegmentsFormControls {
 public:
  virtual ~SegmentsFormControls() = default;
  virtual bool OutletLevelEditing() = 0;  // "&Edycja rzędnej wylotu"
  virtual int PrecisionItem() = 0;        // 1 = 3 decimals
  virtual void SetTrenchPageVisible(bool visible) = 0;
};

}  // namespace database
