#pragma once
// What the output driver runs of the generators, which sit above it: the
// profile sheets and the plan of one project, drawn into a target. The
// application object binds the generators library; a test binds a recorder.

#include <cstdint>

#include "output/drawing_output.h"

namespace output {

class DrawingGenerators {
 public:
  virtual ~DrawingGenerators() = default;
  // The selected profiles (the panel's explicit list or the profile view's
  // scope) into the target; `fullContent` 1 draws fittings, crossings,
  // elements and boreholes too. The second argument is not read.
  virtual void GenerateProfileDrawing(DrawTarget target, std::int32_t unused, std::int32_t fullContent) = 0;
  // The situation plan of one project into the target.
  virtual void GeneratePlanDrawing(DrawTarget target, std::int32_t project) = 0;
};

// Until the generators are bound: a file with its prologue and no drawing.
class NoDrawingGenerators : public DrawingGenerators {
 public:
  void GenerateProfileDrawing(DrawTarget, std::int32_t, std::int32_t) override {}
  void GeneratePlanDrawing(DrawTarget, std::int32_t) override {}
};

}  // namespace output
