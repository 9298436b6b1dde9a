#pragma once
// The values the segments form writes by keys: the switch between a typed
// and the automatic value (Ctrl+Enter), the drop reference and run arrow by
// letter (Ctrl+D, O, S), and the copying of the focused value to the next or
// previous segment or over a run of equal values (Ctrl+arrows, Ctrl+PgDn,
// Ctrl+PgUp). Every write goes through the field, so the segment table's
// field events post and recompute the route; a run defers the route updates
// and recomputes the profile once at its end.

#include <string>

#include "forms/copy_key.h"
#include "forms/segment_cells.h"

namespace db {
class Dataset;
}
namespace database {
struct MainWindowState;
struct RouteUpdateState;
class FileDiagnosticsWindow;
}  // namespace database

namespace forms {

// What a copy run asks of the main window.
class SegmentCopyHost {
 public:
  virtual ~SegmentCopyHost() = default;
  // "Kopiowanie w dół (do końca następnej wartości)." / "... w górę ..."
  virtual bool ConfirmCopyDown() = 0;
  virtual bool ConfirmCopyUp() = 0;
  // "wszystkie" selected again, as its click does (every profile recomputed).
  virtual void SelectAllProfilesRange() = 0;
  // The current profile recomputed once after a run, previews regenerated.
  virtual void RecomputeProfileAfterCopy() = 0;
};

struct SegmentEditContext {
  db::Dataset& segments;             // the user's segment table
  database::MainWindowState& window;  // DeferRecompute
  database::RouteUpdateState& route;  // FixedNodeCoordinates
  database::FileDiagnosticsWindow& status;  // computation range and status
  SegmentCopyHost& host;
};

// Edit state when needed, then the value written as text (left unposted).
void SetSegmentField(db::Dataset& segments, int field, const std::string& value);

// A typed field is emptied; an empty one takes its automatic value.
void ToggleSegmentAutoValue(db::Dataset& segments, const SegmentSheetContext& c, int field);

// Ctrl+D, O, S (`letter` 'D', 'O' or 'S').
void SetSegmentLevelKey(db::Dataset& segments, int field, char letter, bool computeFromEnd);

// The focused value of `field` copied by the key. `connectedProfile`: the
// current profile has a connection point and `Profil` != 0.
void CopySegmentValue(const SegmentEditContext& ctx, int field, CopyKey key, bool connectedProfile);

}  // namespace forms
