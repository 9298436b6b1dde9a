#pragma once
// The generators as the output driver runs them: the situation plan of a
// project drawn here, the profile sheets handed on to the profile generator
// bound beside it (nothing is drawn for them until one is bound).

#include <cstdint>

#include "generators/plan_drawing.h"
#include "output/driver/drawing_generators.h"

namespace database {
class TDP;
}

namespace generators {

class BoundDrawingGenerators : public output::DrawingGenerators {
 public:
  // `planView` writes through the driver's drawing output; `settings` are the
  // plan view's, read at each run.
  BoundDrawingGenerators(output::DrawingView& planView, database::TDP& work, const PlanViewSettings& settings,
                         output::DrawingGenerators* profiles = nullptr)
      : planView_(planView), work_(work), settings_(settings), profiles_(profiles) {}

  void bindProfiles(output::DrawingGenerators* profiles) { profiles_ = profiles; }

  void GenerateProfileDrawing(output::DrawTarget target, std::int32_t unused, std::int32_t fullContent) override {
    if (profiles_ != nullptr) profiles_->GenerateProfileDrawing(target, unused, fullContent);
  }
  // The work project's plan: the driver has put the work cursors on it.
  void GeneratePlanDrawing(output::DrawTarget target, std::int32_t project) override {
    PlanDrawing plan(planView_, PlanCursorsOf(work_), settings_);
    plan.GeneratePlanDrawing(target, project);
  }

 private:
  output::DrawingView& planView_;
  database::TDP& work_;
  const PlanViewSettings& settings_;
  output::DrawingGenerators* profiles_;
};

}  // namespace generators
