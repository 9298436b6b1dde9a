/*
 * Pins, as exact strings, how fixed decimals, hexadecimal handles and scientific fields are
 * written, with zero standing for NaN and infinity. Padding and the sign column are part of the
 * expected text.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "output/number_text.h"

using namespace output;

TEST(DrawingNumberText, FileNumbersUseThePointAndNeverNotFiniteValues) {
  database::ScopedDecimalSeparator comma(',');
  // The nearest double to 2.675 lies just below it, so plain rounding of the binary value would
  // give 2.67.
  EXPECT_EQ(FileNumber(2.675, Decimals(2)), "2.68");
  EXPECT_EQ(FileNumber(-0.0004, Decimals(3)), "0.000");
  EXPECT_EQ(FileNumber(std::numeric_limits<double>::quiet_NaN(), Decimals(3)), "0.000");
  EXPECT_EQ(FileNumber(-std::numeric_limits<double>::infinity(), Decimals(1)), "0.0");
  EXPECT_EQ(ScientificField(std::nan("")), " 0.00000000000000E+0000");
}

TEST(DrawingNumberText, HandlesAreUpperHexWithFourDigitsAtLeast) {
  EXPECT_EQ(HandleText(2001), "07D1");
  EXPECT_EQ(HandleText(20001), "4E21");
  EXPECT_EQ(HandleText(1), "0001");
  EXPECT_EQ(HandleText(0x1ABCDE), "1ABCDE");
}

TEST(DrawingNumberText, ScientificFieldIsTwentyThreeCharacters) {
  struct Case {
    double value;
    const char* expected;
  };
  const Case cases[] = {
      {1.0, " 1.00000000000000E+0000"},
      {0.0, " 0.00000000000000E+0000"},
      {90.0, " 9.00000000000000E+0001"},
      {-45.0, "-4.50000000000000E+0001"},
      {0.02, " 2.00000000000000E-0002"},
      {123456.789, " 1.23456789000000E+0005"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(ScientificField(c.value), c.expected);
    // One sign column, a digit, the point, 14 decimals, E, the exponent's sign and four digits:
    // 1+1+1+14+1+1+4 = 23.
    EXPECT_EQ(ScientificField(c.value).size(), 23u);
  }
}

TEST(DrawingNumberText, NegativeScientificTokenDoesNotRunIntoThePreviousToken) {
  // The blank sign column already parts a positive value from the text before it; a negative one
  // needs a space added.
  EXPECT_EQ("ANSI31" + ScientificToken(0.5) + ScientificToken(-90.0),
            "ANSI31 5.00000000000000E-0001 -9.00000000000000E+0001");
}
