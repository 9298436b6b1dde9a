#pragma once
// The generators as the preview windows run them: the profile sheet
// generator over the profile window's store and controls, the plan
// generator over the plan window's. Each run reads the window's settings
// strip, the generator panel's settings and the drawing configuration at
// its start, and leaves in the window's viewport what the renderer and the
// pointing read of the drawing (factors, comparison level, profile column,
// sheet bottom).

#include <functional>
#include <memory>
#include <optional>

#include "generators/plan_regeneration.h"
#include "generators/sheet_generator.h"
#include "output/drawing_output.h"
#include "output/drawing_view.h"
#include "output/dxf/symbol_block_list.h"

namespace windows {
struct WindowContext;
}
namespace output {
class TFormGDR;
}

namespace views {

class ApplicationNotices;

class TFormView;

class ProfilePreviewRun : private generators::ProfileGenerationHost, private generators::ProfilePreviewHost {
 public:
  ProfilePreviewRun(windows::WindowContext& app, TFormView& view, output::DrawingOutput& out);
  ~ProfilePreviewRun() override;

  // The settings of CAD output the run draws with (the generator panel's).
  std::function<output::GeneratorSettings()> settings;
  // The main window's "Wsp. geodezyjne".
  std::function<bool()> geodeticXY;

  void Regenerate(bool refitX, bool refitY);
  output::DrawingView& drawingView() { return drawingView_; }
  generators::ProfileDrawingState& state() { return state_; }
  // The window's settings strip as the generator reads it.
  void ReadChoice();

 private:
  // ProfileGenerationHost
  void InitDescriptionLabels() override;
  void RebuildVerticalDescriptions() override;
  void PostPendingProjectEdit() override;
  bool ProfileViewActive() override;
  // ProfilePreviewHost
  bool RegenerationSuspended() override;
  bool DescriptionsFormExists() override;
  bool DrawingPanelShown() override;
  bool WaitNoticeShown() override { return false; }
  void RefreshSheetCaptions() override;
  void ComputeExtents(bool refitX, bool refitY) override;
  void RepaintProfileView() override;

  void syncViewport();

  windows::WindowContext& app_;
  TFormView& view_;
  output::DrawingOutput& out_;
  output::DrawingView drawingView_;
  generators::ProfileDrawingState state_;
  std::unique_ptr<ApplicationNotices> notices_;
  output::dxf::SymbolBlockList symbolBlocks_;
  generators::ProfileSheetRun run_;
  generators::ProfilePreview preview_;
};

class PlanPreviewRun : private generators::PlanViewWindow {
 public:
  PlanPreviewRun(windows::WindowContext& app, TFormView& plan, TFormView* profile, output::DrawingOutput& out);

  std::function<output::GeneratorSettings()> settings;
  std::function<bool()> geodeticXY;

  void Regenerate(std::optional<std::int32_t> project, bool force);
  output::DrawingView& drawingView() { return drawingView_; }

 private:
  // PlanViewWindow
  bool PlanViewVisible() override;
  void UpdateDrawingScales() override;
  Extents PlanExtents() override;
  void ZoomPlanToExtents() override;
  void KeepPlanInPlace(double dMinX, double dMaxY) override;
  void RepaintPlan() override;

  windows::WindowContext& app_;
  TFormView& plan_;
  TFormView* profile_;
  output::DrawingOutput& out_;
  output::DrawingView drawingView_;
  generators::PlanViewFlags flags_;
};

}  // namespace views
