#include "output/drawing_rounding.h"

#include <cmath>

#include "database/geometry.h"
#include "output/drawing_options.h"

namespace output {

namespace {

struct Step {
  int multiplier;
  int decimals;
};

Step StepOf(int stepIndex, double factor) {
  switch (stepIndex) {
    case 0: return {factor >= 0.5 ? 2 : 10, 1};
    case 1: return {20, 2};
    case 2: return {10, 1};
    case 3: return {5, 1};
    case 4: return {4, 2};
    case 5: return {2, 1};
    default: return {1, 1};
  }
}

}  // namespace

RoundedValue RoundToStep(bool on, int stepIndex, double factor, long double value) {
  if (!on) return {value, 2};
  const Step s = StepOf(stepIndex, factor);
  // nearbyint in the default mode: an exact half goes to the even integer.
  return {std::nearbyint(value * s.multiplier) / s.multiplier, s.decimals};
}

RoundedValue RoundAngleToStep(bool on, int stepIndex, double factor, long double value) {
  if (!on || stepIndex == 0) return {value, 2};
  RoundedValue r = RoundToStep(true, stepIndex, factor, value / 10);
  r.value *= 10;
  return r;
}

RoundedValue RoundForDrawing(bool on, int stepIndex, bool modulo, double factor, long double value,
                             std::uint32_t optionWord1) {
  if (modulo && (optionWord1 & table_option::kDistancesToHectometre) != 0)
    value = database::ReduceModulo(static_cast<double>(value), 100.0);
  return RoundToStep(on, stepIndex, factor, value);
}

DrawingRounding::Rounded OptionWordRounding::roundForDrawing(bool on, int stepIndex, bool modulo, double factor,
                                                             double value) const {
  const RoundedValue r = RoundForDrawing(on, stepIndex, modulo, factor, value, word_);
  return {static_cast<double>(r.value), r.decimals};
}

}  // namespace output
