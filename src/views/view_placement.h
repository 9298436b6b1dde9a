#pragma once
// Where the plan and the profile showed their drawings, kept in the header
// record of a project file so that a reopened project shows both at the
// same place and size. Only the origins and the widths are stored: the
// pixel scale, the extents and the heights are recomputed.

#include <cstdint>
#include <functional>

#include "database/services/preview_view_services.h"
#include "database/services/wait_notice.h"
#include "output/preview_store.h"
#include "platform/db/dataset.h"
#include "views/viewport.h"

namespace views {

// The wait line shown while the placement is prepared.
inline constexpr const char* kPrepareDrawingNotice = "Ustalenie danych rysunku";

// Writes the map filter index and both views' origins and widths into the
// current record of the header table, which is in edit state.
void SaveViewPlacement(db::Dataset& header, int mapFilterIndex, const Viewport& plan, const Viewport& profile);

// Both views from the header record the table stands on (origins, widths
// and the split panes' origins), then finished from the panes.
void RestoreViewPlacement(const db::Dataset& header, Viewport& plan, Viewport& profile);

// A view placed anew: extents of its store, origin 0, 0, the width of the
// pane and the split pane one pane height above.
void ResetViewPlacement(Viewport& view, const output::PreviewStore& store);

// The view settings of a project file over the two views. The scale list,
// the detail level and the map filter index are held here until the windows
// hold them in their controls (a window overrides the accessors).
class ProjectViewSettings : public database::ProjectFileViewSettings {
 public:
  struct View {
    Viewport& viewport;
    const output::PreviewStore& store;
  };
  // `header` is the project-file table (the main data module's TableDest);
  // `hasProjects` tells whether the project table holds a project.
  ProjectViewSettings(View plan, View profile, db::Dataset& header, database::WaitNotice& notice,
                      std::function<bool()> hasProjects);

  int HorizontalScaleItem() override { return scaleItem_; }
  void SetHorizontalScaleItem(int item) override { scaleItem_ = item; }
  int DetailLevelItem() override { return detailItem_; }
  void SetDetailLevelItem(int item) override { detailItem_ = item; }
  int MapFilterIndex() override { return mapFilter_; }
  void SetMapFilterIndex(int index) override { mapFilter_ = index; }
  void SaveViewPlacement(db::Dataset& header) override;
  void PrepareDrawingData(bool reset) override;

 private:
  View plan_;
  View profile_;
  db::Dataset& header_;
  database::WaitNotice& notice_;
  std::function<bool()> hasProjects_;
  int scaleItem_ = 3;  // "1 : 500"
  int detailItem_ = 0;
  int mapFilter_ = 0;
};

}  // namespace views
