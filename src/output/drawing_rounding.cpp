#include "output/drawing_rounding.h"

#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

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

// The integer nearest to value x multiplier, decided on the value's decimal
// form of 12 significant digits (the digits the program prints), so that a
// typed 0.45 is an exact half even though its binary form lies a little
// above it; an exact half goes to the even integer.
long double NearestMultiple(long double value, int multiplier) {
  if (!std::isfinite(value)) return value * multiplier;
  constexpr int kDigits = 12;
  char text[64];
  std::snprintf(text, sizeof text, "%.*Le", kDigits - 1, value);
  // text: [-]d.ddddddddddde[+-]xx
  const char* p = text;
  const bool negative = *p == '-';
  if (negative) ++p;
  std::int64_t mantissa = 0;
  for (; *p != 'e' && *p != '\0'; ++p)
    if (*p >= '0' && *p <= '9') mantissa = mantissa * 10 + (*p - '0');
  const int exponent = (*p == 'e' ? std::atoi(p + 1) : 0) - (kDigits - 1);
  // value = mantissa x 10^exponent, mantissa below 10^12.
  if (exponent >= 0 || mantissa == 0) return std::nearbyint(value * multiplier);
  const std::int64_t scaled = mantissa * multiplier;  // below 2.1e13
  if (-exponent > 14) return negative ? -0.0L : 0.0L;  // below a half
  std::int64_t unit = 1;
  for (int i = 0; i < -exponent; ++i) unit *= 10;
  std::int64_t whole = scaled / unit;
  const std::int64_t rest2 = (scaled % unit) * 2;
  if (rest2 > unit || (rest2 == unit && whole % 2 != 0)) ++whole;
  const long double r = static_cast<long double>(whole);
  return negative ? -r : r;
}

}  // namespace

RoundedValue RoundToStep(bool on, int stepIndex, double factor, long double value) {
  if (!on) return {value, 2};
  const Step s = StepOf(stepIndex, factor);
  return {NearestMultiple(value, s.multiplier) / s.multiplier, s.decimals};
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
