/*
 * Works out the plan's scale, text angles, shaft sizes, slope text and label vectors from plain
 * arguments alone. No function keeps state, so they can be called in any order. The label vectors
 * build on Direction and take f and the kind of target through PlanLabelScale.
 */
#include "generators/plan_rules.h"

#include <cmath>
#include <numbers>

#include "database/number_text.h"

namespace generators {

PlanPoint Direction(double degrees) {
  const double r = degrees * std::numbers::pi / 180.0;
  return {std::cos(r), std::sin(r)};
}

// N is taken from the list factor before "1 : 1" divides that factor by 1000. Item 3 gives factor
// 2, N 500 and f 0.5; for a file at "1 : 1" it gives f 0.001 and factor 0.002. An item outside the
// list counts as 1 : 1000.
PlanScaleFactors PlanDrawingScale(int scaleItem, bool forFile, output::PlanScale choice) {
  static constexpr double kListFactors[kPlanScaleItems] = {10, 5, 4, 2, 1, 0.5, 0.2, 0.1};
  PlanScaleFactors s;
  s.scaleListFactor = scaleItem >= 0 && scaleItem < kPlanScaleItems ? kListFactors[scaleItem] : 1.0;
  double n = static_cast<double>(database::Round(1000.0 / s.scaleListFactor));
  if (forFile && choice == output::PlanScale::Scale1000) {
    n = 1000;
  } else if (forFile && choice == output::PlanScale::Scale1) {
    n = 1;
    s.scaleListFactor /= 1000;
  }
  s.scaleFactor = n / 1000;
  return s;
}

int PlanTextAngleMode(std::int32_t word) { return word >= 0 && word <= 3 ? word : 0; }

bool TextNeedsFlip(double az, int mode) {
  switch (mode) {
    case 1:
      return az > 180;
    case 2:
      return az > 270 || az < 90;
    case 3:
      return az < 180;
    default:
      // The bounds differ on purpose of the result: 90 stays as it is, 270 is turned.
      return az > 90 && az <= 270;
  }
}

bool LabelReadsBackwards(double f, int mode) {
  switch (mode) {
    case 1:
      return f < 0 || f > 180;
    case 2:
      return std::abs(f) < 90;
    case 3:
      return f > 0 && f < 180;
    default:
      return std::abs(f) > 90;
  }
}

std::pair<double, double> PlanShaftSize(std::int32_t m7, double d) {
  // The tolerance keeps a size that lands a hair above a limit in the smaller class.
  constexpr double eps = 0.0001;
  if (d > 1.15 + eps) return {5.6, 4.2};
  if (d > 0.95 + eps) return {5.2, 3.4};
  if (d > 0.35 + eps || m7 >= 1900) return {3.2, 3.2};
  return {2.1, 2.1};
}

std::string PlanSlopeText(double slope, bool perMille, bool roundToWhole) {
  using database::Decimals;
  const double p = database::ParseFloatText(
      database::FloatToFixedText(std::abs(slope) * 1000, Decimals(roundToWhole ? 0 : 1)));
  // b counts tenths of the printed unit. Slope 0.0123 gives p 12.3: as percent b is 12.3 and
  // prints 1.23, as per mille b is 123 and prints 12.3. The sign is dropped.
  const double b = perMille ? 10 * p : p;
  // Whole tenths and units are told apart on the rounded text, so that a
  // value such as 12.3 x 10 that lands a hair off 123 still counts as whole.
  const auto isWhole = [](double v) { return std::abs(v - std::nearbyint(v)) < 1e-6; };
  if (!isWhole(b)) return database::FloatToFixedText(b / 10, Decimals(2));
  if (!isWhole(b / 10)) return database::FloatToFixedText(b / 10, Decimals(1));
  return database::FloatToFixedText(b / 10, Decimals(0));
}

int PlanTextStyleOfKind(std::string_view kind, std::string_view type) {
  if (kind == "sk" || kind == "ski") return 46;
  if (kind == "uzbr") return 47;
  if (kind == "arm") return 44;
  if (kind == "elem") return type == "TEKST" ? 54 : 53;
  if (kind == "bloki") return 53;
  if (kind == "odwiert") return 40;
  if (kind == "warstwa") return 39;
  return 0;
}

PlanPoint PlanLabelOffsetVector(std::optional<double> fieldValue, std::string_view kindText, double styleHeight,
                                double angle, const PlanLabelScale& scale) {
  double length = 0.0;
  if (fieldValue) {
    length = *fieldValue * 10 / scale.typedDivisor;
  } else {
    length = 3 * styleHeight;
    if (kindText == "droga" || kindText == "teren") length *= 0.7;
  }
  if (!scale.file) length *= scale.f;
  return length * Direction(angle);
}

PlanPoint PlanHalfLengthVector(double length, double angle, const PlanLabelScale& scale) {
  const double half = length / 2;
  return (scale.file ? half / scale.f : half) * Direction(angle);
}

std::string PlainPlanText(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // Where char is signed, bytes above 0x7F are negative and would pass the test below 0x20,
    // turning accented letters into blanks.
    const auto u = static_cast<unsigned char>(c);
    if (u < 0x20 || u == 0x7F)
      out.push_back(' ');
    else if (c == '"')
      out.push_back('\'');
    else
      out.push_back(c);
  }
  return out;
}

}  // namespace generators
