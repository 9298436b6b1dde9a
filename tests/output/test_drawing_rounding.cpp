// Rounding of pointed and drawn values to the chosen step.

#include <gtest/gtest.h>

#include <cstdint>

#include "output/drawing_rounding.h"
#include "output/drawing_options.h"
#include "support/param_names.h"

namespace {

using output::RoundToStep;

struct StepCase {
  const char* what;
  bool on;
  int index;
  double factor;
  // Literals with the L suffix arrive in long double precision, while those without it carry the
  // binary error of a double, which the decimal-half cases rely on.
  long double value;
  long double expected;
  int decimals;
};

class RoundToStepCases : public ::testing::TestWithParam<StepCase> {};

// The value is expected as a whole number of steps: 12.374 by 0.25 is 49.496 steps, so 49 steps or
// 12.25. The decimals follow the step, two for 0.05 and 0.25 and one for the others, and two when
// rounding is off.
TEST_P(RoundToStepCases, GivesTheMultipleOfTheStepAndItsDecimals) {
  const StepCase& c = GetParam();
  const auto r = RoundToStep(c.on, c.index, c.factor, c.value);
  EXPECT_NEAR(static_cast<double>(r.value), static_cast<double>(c.expected), 1e-12) << c.what;
  EXPECT_EQ(r.decimals, c.decimals) << c.what;
}

INSTANTIATE_TEST_SUITE_P(
    Steps, RoundToStepCases,
    ::testing::Values(
        StepCase{"auto at 1:500 rounds to 0.5", true, 0, 0.5, 12.26L, 12.5L, 1},
        StepCase{"auto at 1:250 rounds to 0.1", true, 0, 0.25, 12.26L, 12.3L, 1},
        StepCase{"auto just below 1:500 still 0.1", true, 0, 0.4999, 12.26L, 12.3L, 1},
        StepCase{"0.05 with two decimals", true, 1, 1.0, 12.374L, 12.35L, 2},
        StepCase{"0.1", true, 2, 1.0, 12.374L, 12.4L, 1},
        StepCase{"0.2", true, 3, 1.0, 12.374L, 12.4L, 1},
        StepCase{"0.25 with two decimals", true, 4, 1.0, 12.374L, 12.25L, 2},
        StepCase{"0.5", true, 5, 1.0, 12.374L, 12.5L, 1},
        StepCase{"1 m", true, 6, 1.0, 12.374L, 12.0L, 1},
        StepCase{"an unknown index rounds to 1 m", true, 9, 1.0, 12.6L, 13.0L, 1},
        StepCase{"off keeps the value, two decimals", false, 4, 1.0, 12.374L, 12.374L, 2},
        // Exact halves of a step go to the even multiple.
        StepCase{"2.5 m to 2", true, 6, 1.0, 2.5L, 2.0L, 1},
        StepCase{"3.5 m to 4", true, 6, 1.0, 3.5L, 4.0L, 1},
        StepCase{"half of 0.5 below: 0.25 to 0", true, 5, 1.0, 0.25L, 0.0L, 1},
        StepCase{"half of 0.5 above: 0.75 to 1", true, 5, 1.0, 0.75L, 1.0L, 1},
        StepCase{"half of 0.25: 0.125 to 0", true, 4, 1.0, 0.125L, 0.0L, 2},
        StepCase{"half of 0.25: 0.375 to 0.5", true, 4, 1.0, 0.375L, 0.5L, 2},
        StepCase{"negative half to even", true, 6, 1.0, -2.5L, -2.0L, 1},
        StepCase{"just above a half goes up", true, 6, 1.0, 2.5000001L, 3.0L, 1},
        // Exact decimal halves whose binary form lies just above or below the
        // half are decided on the decimal value, as the user typed it.
        StepCase{"0.45 by 0.1 to 0.4", true, 2, 1.0, 0.45, 0.4L, 1},
        StepCase{"0.35 by 0.1 to 0.4", true, 2, 1.0, 0.35, 0.4L, 1},
        StepCase{"0.15 by 0.1 to 0.2", true, 2, 1.0, 0.15, 0.2L, 1},
        StepCase{"0.25 by 0.1 to 0.2", true, 2, 1.0, 0.25, 0.2L, 1},
        StepCase{"100.725 by 0.05 to 100.7", true, 1, 1.0, 100.725, 100.7L, 2},
        StepCase{"100.775 by 0.05 to 100.8", true, 1, 1.0, 100.775, 100.8L, 2},
        StepCase{"12.05 by 0.1 to 12.0", true, 2, 1.0, 12.05, 12.0L, 1},
        StepCase{"-0.45 by 0.1 to -0.4", true, 2, 1.0, -0.45, -0.4L, 1},
        StepCase{"-0.35 by 0.1 to -0.4", true, 2, 1.0, -0.35, -0.4L, 1},
        StepCase{"a computed 0.1 + 0.35 is the half 0.45", true, 2, 1.0, 0.1 + 0.35, 0.4L, 1},
        StepCase{"0.4500001 goes up", true, 2, 1.0, 0.4500001, 0.5L, 1},
        StepCase{"0.4499999 goes down", true, 2, 1.0, 0.4499999, 0.4L, 1},
        StepCase{"tiny value to 0", true, 2, 1.0, 1e-30L, 0.0L, 1},
        StepCase{"large value by 1 m", true, 6, 1.0, 1234567.5, 1234568.0L, 1}),
    support::NameBy([](const StepCase& c) { return c.what; }));

TEST(RoundAngleToStep, RoundsInTensOfDegrees) {
  // Index 4 means 0.25 of ten degrees, so 2.5 degrees: 13.6 is 5.44 steps and goes to 5, while
  // 13.8 is 5.52 steps and goes to 6.
  EXPECT_NEAR(static_cast<double>(output::RoundAngleToStep(true, 4, 1.0, 13.6L).value), 12.5, 1e-12);
  EXPECT_NEAR(static_cast<double>(output::RoundAngleToStep(true, 4, 1.0, 13.8L).value), 15.0, 1e-12);
  EXPECT_NEAR(static_cast<double>(output::RoundAngleToStep(true, 6, 1.0, 14.9L).value), 10.0, 1e-12);
  // "wył." leaves the angle alone.
  EXPECT_NEAR(static_cast<double>(output::RoundAngleToStep(true, 0, 1.0, 13.6L).value), 13.6, 1e-12);
}

TEST(RoundForDrawing, ReducesModuloHundredOnlyWithTheFlagAndTheOptionBit) {
  const std::uint32_t hecto = output::table_option::kDistancesToHectometre;
  // 123.456 loses its full hundred and 23.456 rounds by 0.1 to 23.5. The next two calls drop the
  // flag and then the option bit, and either one alone leaves 123.5.
  EXPECT_NEAR(static_cast<double>(output::RoundForDrawing(true, 2, true, 1.0, 123.456L, hecto).value), 23.5, 1e-9);
  EXPECT_NEAR(static_cast<double>(output::RoundForDrawing(true, 2, false, 1.0, 123.456L, hecto).value), 123.5,
              1e-9);
  EXPECT_NEAR(static_cast<double>(output::RoundForDrawing(true, 2, true, 1.0, 123.456L, 0).value), 123.5, 1e-9);
  // 100 itself is not beyond 100 and stays.
  EXPECT_NEAR(static_cast<double>(output::RoundForDrawing(true, 6, true, 1.0, 100.0L, hecto).value), 100.0, 1e-9);
  // The rounding object reads the option word at each call.
  std::uint32_t word = 0;
  // Built while the word is still 0 and used again after the word changes, so it has to refer to
  // the variable and not to a copy; the word must therefore outlive it.
  const output::OptionWordRounding rounding(word);
  EXPECT_NEAR(rounding.roundForDrawing(true, 2, true, 1.0, 250.04).value, 250.0, 1e-9);
  word = hecto;
  // With the bit now set, the same input 250.04 loses two hundreds, not just one, and gives 50.0.
  const auto r = rounding.roundForDrawing(true, 2, true, 1.0, 250.04);
  EXPECT_NEAR(r.value, 50.0, 1e-9);
  EXPECT_EQ(r.decimals, 1);
}

}  // namespace
