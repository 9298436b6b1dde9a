#pragma once
// The keys, clicks and key releases of the segments form's editable grids:
// the remembered segment, the guard against a record appended after the
// last node, the edit code of the focused column, Ctrl+arrow between the
// sheets, and the Ctrl keys that write values.

#include <cstdint>

#include "forms/object_keys.h"
#include "forms/segment_copy.h"
#include "forms/segment_sheets.h"

namespace database {
class TDP;
}  // namespace database

namespace forms {

// What the key handling asks of the form itself.
class SegmentsFormHost : public SegmentCopyHost {
 public:
  virtual SegmentSheet ActiveSheet() = 0;
  // Shows the sheet's page (without the steps of a page change).
  virtual void SelectSheet(SegmentSheet sheet) = 0;
  // Field number of the focused column of the active sheet's grid.
  virtual int FocusedField() = 0;
  virtual void MarkAutoValues() = 0;
  virtual void RepaintSideGrids() = 0;
  // Alt+Enter: the form's auto-advance switch.
  virtual void ToggleAutoAdvance() = 0;
  virtual bool RouteFormVisible() = 0;
  // The cells' context as the form shows them now.
  virtual SegmentSheetContext CellContext() = 0;
};

struct SegmentKeyContext {
  db::Dataset& segments;  // the user's segment table (Wykopy)
  db::Dataset& profile;   // the user's profile table
  db::Dataset& routeTable;  // the user's route table (Trasa)
  database::TDP& dp;
  database::MainWindowState& window;
  database::RouteUpdateState& route;
  database::FileDiagnosticsWindow& status;
  SegmentsFormHost& host;
};

// The form's own memory between keys.
struct SegmentFormMemory {
  double rememberedMb = 0;  // chainage of the segment last clicked or keyed
  bool lastKeyDown = false;
};

// Key down in an editable grid; true when the key is consumed (the grid
// must not act on it).
bool SegmentGridKeyDown(const SegmentKeyContext& ctx, SegmentFormMemory& memory, const KeyPress& key);
// Key released, when the segment table is not being edited.
void SegmentGridKeyUp(const SegmentKeyContext& ctx, SegmentFormMemory& memory);
// A cell clicked.
void SegmentGridCellClick(const SegmentKeyContext& ctx, SegmentFormMemory& memory);

}  // namespace forms
