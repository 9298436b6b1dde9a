/*
 * Carries the plan and profile placements between two Viewport objects and one header record, or
 * sets them anew on a reset. The plan goes through numeric fields and the profile through short
 * text fields, so each has its own reader. Restore and reset both set origins and width first and
 * end in FinishPlacement, which derives the height from the extents.
 */
#include "views/view_placement.h"

#include <cmath>
#include <string>

#include "database/number_text.h"

namespace views {

namespace {

// Width of the text fields N27, N28 and N30.
constexpr std::size_t kPlacementTextWidth = 10;

// The value with the wanted decimals, or fewer when the text would not fit
// its field: a far-panned view keeps its place to the pixel rather than
// failing the whole save.
std::string placementText(long double value, int decimals) {
  // Decimals are given up one at a time, never leading digits: a text of 11 characters at two
  // decimals is tried again with one.
  for (int d = decimals; d >= 0; --d) {
    std::string t = database::FloatToFixed12(static_cast<double>(value), database::Decimals(d));
    if (t.size() <= kPlacementTextWidth) return t;
  }
  return "0";
}

long double fieldNumber(const db::Dataset& header, const char* name) {
  const db::Field& f = const_cast<db::Dataset&>(header).field(name);
  if (f.isNull()) return 0;
  const double v = f.asFloat();
  return std::isfinite(v) ? v : 0;
}

long double fieldText(const db::Dataset& header, const char* name) {
  const double v = database::ParseFloatClean(const_cast<db::Dataset&>(header).field(name).asString());
  return std::isfinite(v) ? v : 0;
}

}  // namespace

void SaveViewPlacement(db::Dataset& header, int mapFilterIndex, const Viewport& plan, const Viewport& profile) {
  header.field("N10").setAsInteger(mapFilterIndex);
  header.field("N23").setAsFloat(static_cast<double>(plan.ViewOriginX));
  header.field("N24").setAsFloat(static_cast<double>(plan.ViewOriginY));
  header.field("N26").setAsFloat(static_cast<double>(plan.DrawingWidthPx));
  header.field("N27").setAsString(placementText(profile.ViewOriginX, 2));
  header.field("N28").setAsString(placementText(profile.ViewOriginY, 2));
  header.field("N30").setAsString(placementText(profile.DrawingWidthPx, 0));
}

void RestoreViewPlacement(const db::Dataset& header, Viewport& plan, Viewport& profile) {
  plan.ViewOriginX = fieldNumber(header, "N23");
  plan.ViewOriginY = fieldNumber(header, "N24");
  plan.DrawingWidthPx = fieldNumber(header, "N26");
  profile.ViewOriginX = fieldText(header, "N27");
  profile.ViewOriginY = fieldText(header, "N28");
  profile.DrawingWidthPx = std::nearbyint(fieldText(header, "N30"));
  for (Viewport* v : {&plan, &profile}) {
    // The split origin is not stored. With the main origin at 40 and a main pane 600 high it
    // becomes -560, so the split pane continues the main one.
    v->SplitOriginY = v->ViewOriginY - v->PanelView1.height;
    // A width below 1, such as the 0 read from a null N26, is replaced here by the pane width, or
    // left pending until the pane has one.
    v->FinishPlacement();
  }
}

void ResetViewPlacement(Viewport& view, const output::PreviewStore& store) {
  // Extents come first, because FinishPlacement takes the height from their proportions.
  view.ComputeExtents(store, true, true);
  view.ViewOriginX = 0;
  view.ViewOriginY = 0;
  view.DrawingWidthPx = view.PanelView1.width;
  view.SplitOriginY = -view.PanelView1.height;
  view.FinishPlacement();
}

// Viewports, stores, header and notice are held by reference and must outlive this object.
ProjectViewSettings::ProjectViewSettings(View plan, View profile, db::Dataset& header, database::WaitNotice& notice,
                                         std::function<bool()> hasProjects)
    : plan_(plan), profile_(profile), header_(header), notice_(notice), hasProjects_(std::move(hasProjects)) {}

void ProjectViewSettings::SaveViewPlacement(db::Dataset& header) {
  // The member hides the free function of the same name, hence the views:: prefix.
  views::SaveViewPlacement(header, MapFilterIndex(), plan_.viewport, profile_.viewport);
}

void ProjectViewSettings::PrepareDrawingData(bool reset) {
  if (hasProjects_ && hasProjects_()) notice_.ShowWaitNotice(database::kKeepWaitLine, kPrepareDrawingNotice, database::kKeepWaitLine);
  if (reset) {
    ResetViewPlacement(plan_.viewport, plan_.store);
    ResetViewPlacement(profile_.viewport, profile_.store);
    return;
  }
  // The caller may be reading the file through the table: it is left open
  // then, and closed again only when it was opened here.
  const bool wasOpen = header_.isOpen();
  if (!wasOpen) header_.open();
  try {
    header_.first();
    // An empty table leaves both viewports as they were.
    if (!header_.isEmpty()) RestoreViewPlacement(header_, plan_.viewport, profile_.viewport);
  } catch (...) {
    if (!wasOpen) header_.close();
    throw;
  }
  if (!wasOpen) header_.close();
}

}  // namespace views
