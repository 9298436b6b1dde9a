#include "forms/segment_copy.h"

#include "database/main_window_state.h"
#include "database/number_text.h"
#include "database/route_update_state.h"
#include "database/services/file_diagnostics_services.h"
#include "forms/segment_fields.h"
#include "platform/db/dataset.h"

namespace forms {
namespace {

namespace sf = segment_field;

constexpr const char* kPending = "oczekiwane";

void postIfEditing(db::Dataset& ds) {
  if (ds.isEditing()) ds.post();
}

bool isTrenchNumber(int field) {
  return (field >= sf::K1 && field <= sf::K4) || field == sf::OK1 || field == sf::OK2;
}

// The first segment of the route (`ODC` below 1) keeps its levels, and its
// every value in a profile connected to a point of another.
bool firstSegmentGuard(db::Dataset& ds, int field, bool connectedProfile) {
  if (ds.field(sf::Name(sf::ODC)).asInteger() >= 1) return false;
  return connectedProfile || (field >= sf::ORC1 && field <= sf::ORC3);
}

std::string valueOf(db::Dataset& ds, int field) { return ds.field(sf::Name(field)).asString(); }

}  // namespace

void SetSegmentField(db::Dataset& segments, int field, const std::string& value) {
  if (!segments.isEditing()) segments.edit();
  segments.field(sf::Name(field)).setAsString(value);
}

void ToggleSegmentAutoValue(db::Dataset& segments, const SegmentSheetContext& c, int field) {
  const SegmentRecord r = ReadSegmentRecord(segments);
  const std::string automatic = SegmentAutoValue(r, c, field);
  if (!segments.isEditing()) segments.edit();
  db::Field& f = segments.field(sf::Name(field));
  if (!f.isNull()) {
    f.clear();
  } else if (!automatic.empty()) {
    if (isTrenchNumber(field)) f.setAsFloat(database::ParseFloatText(automatic));
    else f.setAsString(automatic);
  }
  postIfEditing(segments);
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
  if (value.empty()) return;
  SetSegmentField(segments, field, value);
  segments.refresh();
}

void CopySegmentValue(const SegmentEditContext& ctx, int field, CopyKey key, bool connectedProfile) {
  db::Dataset& ds = ctx.segments;
  const bool allProfiles = !ctx.status.CurrentProfileRangeSelected();
  postIfEditing(ds);
  const std::string v = valueOf(ds, field);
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
        ds.next();
        if (!ds.eof()) SetSegmentField(ds, field, v);
        break;
      case CopyKey::Up:
        if (guard()) break;
        ds.prior();
        if (!ds.bof()) SetSegmentField(ds, field, v);
        break;
      case CopyKey::PageDown: {
        if (!ctx.host.ConfirmCopyDown()) break;
        startRun();
        ds.next();
        const std::string r = valueOf(ds, field);
        while (!ds.eof() && valueOf(ds, field) == r) {
          SetSegmentField(ds, field, v);
          ds.next();
        }
        break;
      }
      case CopyKey::PageUp: {
        if (!ctx.host.ConfirmCopyUp() || guard()) break;
        startRun();
        ds.prior();
        const std::string r = valueOf(ds, field);
        bool stopped = false;
        while (!ds.bof() && !stopped && valueOf(ds, field) == r) {
          SetSegmentField(ds, field, v);
          if (guard()) stopped = true;
          else ds.prior();
        }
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
    ctx.route.FixedNodePositions = false;
    ctx.window.ViewRegenerationHeld = 0;
    if (allProfiles) ctx.host.SelectAllProfilesRange();
    else ctx.host.RecomputeProfileAfterCopy();
  }
  ds.refresh();
}

}  // namespace forms
