#pragma once
// A topic of three profiles (collectors 1, 2 and 3, routes of 100, 50 and
// 80 m) on a sheet configuration with table rows 1, 27 and 28 shown, for
// the sheet generator. The user stands on profile 2.
//
// By hand: scale 1:1000 (1 m per unit), table rows 10 high; caption column
// 13 characters x 2.0 x 0.8 x 1.05 = 21.84 (the header's (6 + 12) x 2.75 x
// 0.8 - 20 = 19.6 is narrower); the first profile of a row starts at
// margin 10 + extra 20 + from-left 5 + 21.84 + spacing 20 = 76.84; the
// sheet bottom is 30 (table) + 2 + 2.0 (style 7) + 4 (from bottom) below
// the table top.

#include "generators/sheet_generator.h"
#include "generators/sheet_layout.h"
#include "profile_fixture.h"

namespace generators_test {

class RecordingGenerationHost : public generators::ProfileGenerationHost, public generators::ProfilePreviewHost {
 public:
  int descriptionRebuilds = 0;
  bool suspended = false, descriptionsForm = false, panelShown = true, waitShown = false;
  int captionRefreshes = 0, repaints = 0;
  std::vector<std::pair<bool, bool>> refits;

  void InitDescriptionLabels() override {}
  void RebuildVerticalDescriptions() override { ++descriptionRebuilds; }
  void PostPendingProjectEdit() override {}
  bool ProfileViewActive() override { return false; }
  bool RegenerationSuspended() override { return suspended; }
  bool DescriptionsFormExists() override { return descriptionsForm; }
  bool DrawingPanelShown() override { return panelShown; }
  bool WaitNoticeShown() override { return waitShown; }
  void RefreshSheetCaptions() override { ++captionRefreshes; }
  void ComputeExtents(bool x, bool y) override { refits.emplace_back(x, y); }
  void RepaintProfileView() override { ++repaints; }
};

class SheetGeneratorTest : public ProfileDrawingTest {
 protected:
  static constexpr double kFirstStart = 76.84;

  SheetGeneratorTest() : run(view, state, dp, hints, hints, host) {
    auto& c = out.config;
    for (int i = 1; i <= 28; ++i) c.tableRowTable[static_cast<std::size_t>(i)] = {0, 10.0f, 0.0f, "", ""};
    for (int i : {1, 27, 28}) c.tableRowTable[static_cast<std::size_t>(i)].shown = 1;
    c.tableRowTable[1].caption1 = "Rzędne terenu";
    c.tableRowTable[27].caption1 = "Odległości";
    c.tableRowTable[28].caption1 = "Hektometry";
    namespace r = generators::frame_row;
    c.optionDistances[r::kHeight] = 297;
    c.optionDistances[r::kMargin] = 10;
    c.optionDistances[r::kExtraLeftMargin] = 20;
    c.optionDistances[r::kDrawingFromLeft] = 5;
    c.optionDistances[r::kDrawingFromBottom] = 4;
    c.optionDistances[r::kTitleBlockRoom] = 180;
    c.optionDistances[r::kSheetWidth] = 420;

    data.topic.addProject(1, {{"N15", num(1000)}, {"N16", num(100)}, {"N18", num(100)}});
    const double lengths[] = {100, 50, 80};
    for (int k = 1; k <= 3; ++k) {
      const ProfileKey p{1, k, 0, 0};
      data.topic.addProfile(p, {{"N18", num(100)}});
      data.topic.addRoutePoint(p, "PZ", 0.0, {{"N11", txt("S1")}});
      data.topic.addRoutePoint(p, "PZ", lengths[k - 1], {{"N11", txt("S2")}, {"N12", num(lengths[k - 1])}});
    }
  }

  void generate(output::DrawTarget target = output::kPreviewTarget) {
    openOn({1, 2, 0, 0});
    EXPECT_TRUE(store.EnsureProfiles(0, 3));
    store.ClearLayers(0, -1);
    generators::GenerateProfileDrawing(run, target, 0);
  }

  const output::EntycjeProfilu& entry(int n) const { return store.rows[0].profiles[static_cast<std::size_t>(n)]; }
  // The closed polylines of the sheet frames, in the order drawn.
  std::vector<output::Entycja2> frames() const { return polylinesOf(15, 0); }
  std::vector<output::Entycja2> polylinesOf(int layerNo, int entryNo) const {
    const auto& l = *store.layerAt(0, entryNo, layerNo);
    return firstOf(l.polylines, l.counts[output::kPolylineArray]);
  }

  RecordingGenerationHost host;
  generators::ProfileSheetRun run;
};

}  // namespace generators_test
