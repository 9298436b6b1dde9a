#pragma once
// What the database, shell and computation need of the plan and profile
// preview windows, grouped by the caller's need. The views implement these;
// nothing below them draws.

#include <cstdint>

#include "database/services/drawing_output_services.h"  // PreviewWindow
#include "platform/db/dataset.h"

namespace database {

// The view settings kept in the project-file header (writing and reading a
// project file, a new topic).
class ProjectFileViewSettings {
 public:
  virtual ~ProjectFileViewSettings() = default;
  // Horizontal scale list "1 : 100" .. "1 : 10000" (items 0..7, default 3).
  virtual int HorizontalScaleItem() = 0;
  virtual void SetHorizontalScaleItem(int item) = 0;
  // Detail level (items 0..3).
  virtual int DetailLevelItem() = 0;
  virtual void SetDetailLevelItem(int item) = 0;
  // Filter index of the map file dialog.
  virtual int MapFilterIndex() = 0;
  virtual void SetMapFilterIndex(int index) = 0;
  // Writes the map filter index and both views' origins and widths into the
  // current record of the header table, which is in edit state.
  virtual void SaveViewPlacement(db::Dataset& header) = 0;
  // Origins and widths of both views: from the header table, or with
  // `reset` from the panes. Shows the wait line "Ustalenie danych rysunku"
  // when there are projects.
  virtual void PrepareDrawingData(bool reset) = 0;
};

// The views' state after a topic was opened or made anew.
class ViewsAfterTopicChange {
 public:
  virtual ~ViewsAfterTopicChange() = default;
  // After an open: the profile view's editor released and switched off, both
  // views' edit tools pressed, both marked for regeneration, the plan's
  // remembered extents 0 and both drawing scales "not set".
  virtual void ResetViewsAfterOpen() = 0;
  // The editors as an open command leaves them, also one that opened
  // nothing (the dialog cancelled, the file locked elsewhere): the profile
  // view's editor released and switched off, both views' edit tools
  // pressed. The topic and what the views show of it stay.
  virtual void ResetEditorsAfterOpenCommand() = 0;
  // After a new topic: the insert tool applied in every view whose editor is
  // down, both drawing scales "not set".
  virtual void ResetViewsAfterNewTopic() = 0;
  // "first point" of the plan view checked (a new topic whose plan was not
  // regenerated).
  virtual void CheckPlanFirstPoint() = 0;
  // Both views marked for regeneration (the state of the last run restored).
  virtual void MarkViewsForRegeneration() = 0;
};

// The profile view as the configuration table events redraw it.
class ViewScales {
 public:
  virtual ~ViewScales() = default;
  // The view's pixels per drawing unit and drawing size from its extents.
  virtual void UpdatePixelScale(PreviewWindow view) = 0;
  // Flag 0 with the profile pane shown: repaints drawing and print preview.
  virtual void RepaintProfileView(int flag) = 0;
};

// The views' editor tools after the user moved to another profile.
class ViewsProfileChange {
 public:
  virtual ~ViewsProfileChange() = default;
  virtual bool EditorDown(PreviewWindow view) = 0;
  virtual bool ImportDown(PreviewWindow view) = 0;
  virtual void FindNearestRoutePoint() = 0;
  virtual void RedoImportSelection() = 0;
  virtual void RepaintPlanGrid() = 0;
};

// The restore-point buttons and counters on both views.
class RestorePointControls {
 public:
  virtual ~RestorePointControls() = default;
  virtual void SetRestorePointButtons(bool takePoint, bool undo, bool redo) = 0;
  // LabelHistoria and LabelCofnij ("0/0" after a reset).
  virtual void ShowRestoreCounters(const std::string& history, const std::string& undo) = 0;
};

// The editor tables and grids that the catalogue picks fill.
enum class EditorGrid : std::uint8_t { RoutePoints, Objects, Import };

}  // namespace database
