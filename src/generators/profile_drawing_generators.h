#pragma once
// The generators as the output driver runs them: the profile sheets of the
// profile view's choice into the open file, and the plan of one project
// through the plan generator bound beside them.

#include <cstdint>

#include "generators/sheet_generator.h"
#include "output/driver/drawing_generators.h"

namespace generators {

class ProfileDrawingGenerators : public output::DrawingGenerators {
 public:
  explicit ProfileDrawingGenerators(ProfileSheetRun& run, output::DrawingGenerators* plan = nullptr)
      : run_(run), plan_(plan) {}

  // What is drawn in full follows the profile view's variant switch, as in
  // the preview, so the file and the preview are one drawing; the driver's
  // two further arguments are not read.
  void GenerateProfileDrawing(output::DrawTarget target, std::int32_t, std::int32_t) override {
    generators::GenerateProfileDrawing(run_, target, 0);
  }
  void GeneratePlanDrawing(output::DrawTarget target, std::int32_t project) override {
    if (plan_ != nullptr) plan_->GeneratePlanDrawing(target, project);
  }
  void bindPlan(output::DrawingGenerators* plan) { plan_ = plan; }

 private:
  ProfileSheetRun& run_;
  output::DrawingGenerators* plan_;
};

}  // namespace generators
