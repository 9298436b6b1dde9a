#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "output/number_text.h"

using namespace output;

TEST(DrawingNumberText, FixedDecimalsRoundTwelveDigitsThenHalvesAwayFromZero) {
  struct Case {
    double value;
    int decimals;
    const char* expected;
  };
  const Case cases[] = {
      {2.5, 0, "3"},         {1.25, 1, "1.3"},        {2.675, 2, "2.68"},      {1234.5678, 2, "1234.57"},
      {-1.25, 1, "-1.3"},    {-0.0004, 3, "0.000"},   {-0.0, 2, "0.00"},       {0.0, 4, "0.0000"},
      {12.3, 4, "12.3000"},  {-12.34567, 3, "-12.346"}, {0.9999, 3, "1.000"},  {99.95, 1, "100.0"},
      {0.5, 0, "1"},         {0.4, 0, "0"},           {1e-7, 6, "0.000000"},   {5e-7, 6, "0.000001"},
      // 12 significant digits first: 0.1 + 0.2 is 0.30000000000000004.
      {0.1 + 0.2, 16, "0.3000000000000000"},
      {1.2499999999996, 1, "1.3"},  // 12 digits give 1.25000000000, then 1.3
      {5912345.678, 2, "5912345.68"},
      {-3.0, 0, "-3"},
  };
  for (const auto& c : cases)
    EXPECT_EQ(FloatToFixedText(c.value, c.decimals), c.expected) << c.value << " / " << c.decimals;
}

TEST(DrawingNumberText, NotFiniteValuesNeverReachAFile) {
  EXPECT_EQ(FloatToFixedText(std::numeric_limits<double>::quiet_NaN(), 3), "0.000");
  EXPECT_EQ(FloatToFixedText(std::numeric_limits<double>::infinity(), 1), "0.0");
  EXPECT_EQ(ScientificField(std::nan("")), " 0.00000000000000E+0000");
}

TEST(DrawingNumberText, CoordinatesOfScriptsHaveFourDecimals) {
  EXPECT_EQ(FloatToText4(10.0), "10.0000");
  EXPECT_EQ(FloatToText4(-0.00004), "0.0000");
  EXPECT_EQ(FloatToText4(-0.00005), "-0.0001");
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
    EXPECT_EQ(ScientificField(c.value).size(), 23u);
  }
}

TEST(DrawingNumberText, NegativeScientificTokenDoesNotRunIntoThePreviousToken) {
  EXPECT_EQ("ANSI31" + ScientificToken(0.5) + ScientificToken(-90.0),
            "ANSI31 5.00000000000000E-0001 -9.00000000000000E+0001");
}
