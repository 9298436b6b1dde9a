/*
 * Writes segment field values on key commands: a single value, a switch between typed and
 * automatic, or a copy to neighbouring records. A single copy goes straight to the neighbour,
 * while a run over several records first marks the computation as pending and holds view
 * regeneration, then releases the hold and asks the host for one recompute.
 */
#include "forms/segment_copy.h"

#include "database/main_window_state.h"
#include "database/route_update_state.h"
#include "database/services/file_diagnostics_services.h"
#include "forms/segment_fields.h"
#include "forms/sheet_copy_run.h"
#include "platform/db/dataset.h"

namespace forms {
namespace {

namespace sf = segment_field;

constexpr const char* kPending = "oczekiwane";

void postIfEditing(db::Dataset& ds) {
  if (ds.isEditing()) ds.post();
}

// The first segment of the route (`ODC` below 1) keeps its levels, and its
// every value in a profile connected to a point of another.
bool firstSegmentGuard(db::Dataset& ds, int field, bool connectedProfile) {
  // The record on which the dataset stands decides. With ODC 0, field 63 (ORC2) is guarded in any
  // profile, but 65 (ORC4) only in a connected one.
  if (ds.field(sf::Name(sf::ODC)).asInteger() >= 1) return false;
  return connectedProfile || (field >= sf::ORC1 && field <= sf::ORC3);
}


}  // namespace

void SetSegmentField(db::Dataset& segments, int field, const std::string& value) {
  if (!segments.isEditing()) segments.edit();
  segments.field(sf::Name(field)).setAsString(value);
}

void ToggleSegmentAutoValue(db::Dataset& segments, const SegmentSheetContext& c, int field) {
  // The automatic value is worked out from the record before the toggle changes it.
  const std::string automatic = SegmentAutoValue(ReadSegmentRecord(segments), c, field);
  ToggleFieldAutoValue(segments, field, automatic);
  segments.refresh();
}

void SetSegmentLevelKey(db::Dataset& segments, int field, char letter, bool computeFromEnd) {
  std::string value;
  if (field == sf::ORC1) {
    if (letter == 'D') value = "Dno";
    if (letter == 'O') value = "Oś";
    if (letter == 'S') value = "Strop";
  } else if (field == sf::ORC3 && letter == 'S') {
    value = computeFromEnd ? "<-" : "->";
  }
  // A letter that does not fit the field, such as 'D' on ORC3, ends here, before the record enters
  // edit state.
  if (value.empty()) return;
  SetSegmentField(segments, field, value);
  segments.refresh();
}

void CopySegmentValue(const SegmentEditContext& ctx, int field, CopyKey key, bool connectedProfile) {
  db::Dataset& ds = ctx.segments;
  // Read before startRun changes the range, because the choice of the final recompute depends on
  // what was selected beforehand.
  const bool allProfiles = !ctx.status.CurrentProfileRangeSelected();
  // Pending input is posted first, so the copy starts from a record that is no longer being
  // edited.
  postIfEditing(ds);
  const std::string v = CopySourceText(ds, field);
  auto guard = [&] { return firstSegmentGuard(ds, field, connectedProfile); };

  bool run = false;
  auto startRun = [&] {
    run = true;
    ctx.status.SetComputationStatus(kPending);
    ctx.status.SelectComputationRange(true);
    ctx.window.ViewRegenerationHeld = 1;
  };
  try {
    switch (key) {
      case CopyKey::Down:
        CopyValueToNeighbour(ds, field, v, CopyDirection::Next);
        break;
      case CopyKey::Up:
        if (!guard()) CopyValueToNeighbour(ds, field, v, CopyDirection::Previous);
        break;
      case CopyKey::PageDown:
        if (!ctx.host.ConfirmCopyDown()) break;
        startRun();
        CopyValueOverRun(ds, field, v, CopyDirection::Next);
        break;
      case CopyKey::PageUp: {
        if (!ctx.host.ConfirmCopyUp() || guard()) break;
        startRun();
        ValueCopyRules rules;
        rules.stopAfterWrite = [&](db::Dataset&) { return guard(); };
        CopyValueOverRun(ds, field, v, CopyDirection::Previous, rules);
        break;
      }
    }
    postIfEditing(ds);
  } catch (...) {
    // A refused write ends the run: the route updates must not stay deferred.
    if (run) ctx.window.ViewRegenerationHeld = 0;
    throw;
  }
  if (run) {
    // Reached only when the run finished without an exception; the hold is lifted before the host
    // recomputes.
    ctx.route.FixedNodePositions = false;
    ctx.window.ViewRegenerationHeld = 0;
    if (allProfiles) ctx.host.SelectAllProfilesRange();
    else ctx.host.RecomputeProfileAfterCopy();
  }
  ds.refresh();
}

}  // namespace forms
