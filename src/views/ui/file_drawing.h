#pragma once
// The generators and the preview windows as the drawing file run (F4,
// Ctrl+F4) reads them: the sheet generator with the profile window's choice
// and the plan generator with the plan window's settings, both drawing
// through the application's drawing output into the open file, and the
// plan window's scale, scope and store as the run asks for them.

#include <functional>

#include "generators/plan_file_generator.h"
#include "generators/profile_drawing_generators.h"
#include "generators/sheet_generator.h"
#include "output/driver/drawing_run.h"

namespace windows {
struct WindowContext;
}

namespace views {

class ApplicationNotices;

class TFormView;

// The profile window's settings strip as the sheet generator reads it.
void ReadProfileViewChoice(const TFormView& view, generators::ProfileViewChoice& choice);

// The vertical descriptions of the profile the work cursors stand on, before
// it is drawn; the drawing state takes the project's level reference.
void RebuildProfileDescriptions(windows::WindowContext& app, generators::ProfileDrawingState& state);

class FileDrawing : public output::DrawingRunViews,
                    private output::DrawingGenerators,
                    private generators::ProfileGenerationHost {
 public:
  FileDrawing(windows::WindowContext& app, TFormView& plan, TFormView& profile, std::function<bool()> geodeticXY);
  ~FileDrawing() override;

  output::DrawingGenerators& generators() { return *this; }

  // --- output::DrawingRunViews ----------------------------------------------------
  void UpdateProfileScale(bool withGenerator) override;
  void UpdatePlanScale(bool withGenerator) override;
  double PlanScaleFactor() override;
  int PlanScope() override;
  bool SizePlanStore(std::int32_t project, std::int32_t profiles) override;

 private:
  // --- output::DrawingGenerators ----------------------------------------------------
  void GenerateProfileDrawing(output::DrawTarget target, std::int32_t unused, std::int32_t fullContent) override;
  void GeneratePlanDrawing(output::DrawTarget target, std::int32_t project) override;
  // --- generators::ProfileGenerationHost --------------------------------------------
  void InitDescriptionLabels() override;
  void RebuildVerticalDescriptions() override;
  void PostPendingProjectEdit() override;
  bool ProfileViewActive() override;

  windows::WindowContext& app_;
  TFormView& plan_;
  TFormView& profile_;
  std::function<bool()> geodeticXY_;
  std::unique_ptr<ApplicationNotices> notices_;
  output::DrawingView profileView_;
  output::DrawingView planView_;
  generators::ProfileDrawingState state_;
  generators::ProfileSheetRun run_;
  generators::PlanViewSettings planSettings_;
  generators::BoundDrawingGenerators planGenerators_;
  generators::ProfileDrawingGenerators profileGenerators_;
};

}  // namespace views
