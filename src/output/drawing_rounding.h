#pragma once
// Rounding of pointed and drawn values to the step the user chose: the
// editor brings pointed distances and angles to it, the generators the
// numbers they print (table values, labels, dimension chains).
//
// Step index: 0 automatic (0.5 m at scales 1:500 and smaller, else 0.1 m),
// 1..6 = 0.05, 0.1, 0.2, 0.25, 0.5, 1 m; any other index rounds to 1 m.

#include <cstdint>

#include "output/drawing_view.h"

namespace output {

struct RoundedValue {
  long double value;
  int decimals;  // to print the value with
};

// `factor` is the view's horizontal drawing factor (scale denominator /
// 1000). Off: the value unchanged, 2 decimals. Exact halves of the step go
// to the even multiple.
RoundedValue RoundToStep(bool on, int stepIndex, double factor, long double value);

// Angles in degrees: the steps 0.5, 1, 2, 2.5, 5 and 10 degrees of the
// same indexes (the value is rounded in tens of degrees).
RoundedValue RoundAngleToStep(bool on, int stepIndex, double factor, long double value);

// As RoundToStep, but with `modulo` set and the "distances to hectometres"
// bit of option word 1 set, a value beyond 100 is first reduced modulo 100.
RoundedValue RoundForDrawing(bool on, int stepIndex, bool modulo, double factor, long double value,
                             std::uint32_t optionWord1);

// The drawing rounding of a drawing output: option word 1 read at each call,
// so a reloaded configuration counts at once.
class OptionWordRounding : public DrawingRounding {
 public:
  explicit OptionWordRounding(const std::uint32_t& optionWord1) : word_(optionWord1) {}
  Rounded roundForDrawing(bool on, int stepIndex, bool modulo, double factor, double value) const override;

 private:
  const std::uint32_t& word_;
};

}  // namespace output
