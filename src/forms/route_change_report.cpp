/*
 * Gathers the effects of a route change into five fixed slots and turns one slot at a time into
 * display text. A reset empties the slots, each add fills one from the work profile cursor and the
 * change entry, and callers write the moved-record counts through the reference from ReportCounts.
 * The slots do not depend on the window, so closing it loses none of them.
 */
#include "forms/route_change_report.h"

#include "database/number_text.h"
#include "database/work_cursors.h"

namespace forms {

namespace {

std::string lengthText(double v) { return database::FloatToFixed8(v, database::Decimals(2)); }

bool validSlot(int slot) { return slot >= 0 && slot < kRouteChangeSlots; }

}  // namespace

void RouteChangeReportModel::ensureWindow() {
  if (!window_ || window_->WindowExists()) return;
  // A window made anew lists the slot numbers until a report fills it.
  entries_ = {"1", "2", "3", "4", "5"};
  newLengthCaption_ = report_text::NewLengthInitial;
  window_->CreateWindow();
}

void RouteChangeReportModel::ResetRouteChangeReport() {
  // Must precede the clear: a window made anew refills the entries with slot numbers.
  ensureWindow();
  entries_.clear();
  for (RouteChangeSlot& s : slots_) s = RouteChangeSlot{};
  if (window_) window_->ReportChanged();
}

void RouteChangeReportModel::AddRouteChangeReport(int slot, const database::RouteChangeEntry& e) {
  ensureWindow();
  if (!validSlot(slot)) return;
  RouteChangeSlot& s = slots_[static_cast<std::size_t>(slot)];
  s.profileId = database::ProfileLabelOf(workProfile_);
  const std::string id = workProfile_.field("N9").asString();
  s.profileLabel = id.empty() ? report_text::ProfileNr + s.profileId : id;
  s.firstSegment = e.nameA + " - " + e.nameB;
  s.secondSegment = e.nameB + " - " + e.nameC;
  s.firstOld = lengthText(e.segmentOld);
  s.secondOld = lengthText(e.nextSegmentOld);
  s.firstNew = lengthText(e.segmentNew);
  s.secondNew = lengthText(e.nextSegmentNew);
  // Appended in call order, so a list position equals its slot number only when slots are added
  // from 0 upwards after a reset.
  entries_.push_back(s.profileLabel);
  newLengthCaption_ = report_text::NewLength;
  if (window_) window_->ReportChanged();
}

void RouteChangeReportModel::ShowRouteChangeReport() {
  ensureWindow();
  if (window_) window_->PresentWindow();
}

database::RouteChangeCounts& RouteChangeReportModel::ReportCounts(int slot, int list) {
  if (!validSlot(slot) || list < 0 || list > 1) {
    // Writes through a bad index land in this scratch record, zeroed on each such call, and never
    // reach a slot.
    ignored_ = {};
    return ignored_;
  }
  return slots_[static_cast<std::size_t>(slot)].counts[static_cast<std::size_t>(list)];
}

RouteChangeSlotTexts RouteChangeReportModel::ShowRouteChangeSlot(int n) const {
  RouteChangeSlotTexts t;
  // A bad slot number gives blank texts, with firstSegmentShown left at true.
  if (!validSlot(n)) return t;
  const RouteChangeSlot& s = slots_[static_cast<std::size_t>(n)];
  t.profileLabel = s.profileLabel;
  t.firstSegment = s.firstSegment;
  t.secondSegment = s.secondSegment;
  t.firstOld = s.firstOld;
  t.secondOld = s.secondOld;
  t.firstNew = s.firstNew;
  t.secondNew = s.secondNew;
  for (std::size_t list = 0; list < 2; ++list)
    for (std::size_t k = 0; k < 7; ++k) {
      const std::int32_t c = s.counts[list][k];
      t.counts[list][k] = c < 1 ? std::string() : std::to_string(c);
    }
  t.firstSegmentShown = n == 0;
  return t;
}

}  // namespace forms
