#include <gtest/gtest.h>

#include <cmath>
#include <cstdio>
#include <limits>
#include <random>
#include <string>
#include <vector>
#include <algorithm>

#include "database/number_text.h"

using namespace database;

namespace {

struct FloatCase {
  const char* text;
  double expected;
};

TEST(ParseFloatText, ReadsTypedNumbers) {
  const FloatCase cases[] = {
      {"12,5", 12.5},        {"12.5", 12.5},      {"1.234,5", 1.2345},   {"1,234.5", 1.2345},
      {"  3", 0.0},          {"7 m", 7.0},        {"12345678901", 1234567890.0},
      {"--5", -5.0},         {"5-3", 53.0},       {"-", 0.0},            {"", 0.0},
      {"-12,75", -12.75},    {"5.", 5.0},         {",5", 0.5},           {"-.5", -0.5},
      {"0001", 1.0},         {"1.2.3.4", 1.234},  {"abc", 0.0},          {"--", 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(ParseFloatText(c.text), c.expected);
  }
}

TEST(ParseFloatText, LongRunsAreCutAtTenCharacters) {
  // The 11th character would make it 12345678,9; the run ends before it.
  EXPECT_DOUBLE_EQ(ParseFloatText("12345678,91"), 12345678.9);
  EXPECT_DOUBLE_EQ(ParseFloatText("-123456789012"), -123456789.0);
}

TEST(ParseFloatText, WhatIsNoNumberRaisesTheConversionError) {
  for (const char* text : {".", ",", "-.", "-5-3", "-,", "--.", "-9-"}) {
    SCOPED_TRACE(text);
    try {
      ParseFloatText(text);
      ADD_FAILURE() << "no error";
    } catch (const ConversionError& e) {
      EXPECT_NE(std::string(e.what()).find("is not a valid"), std::string::npos) << e.what();
    }
  }
}

TEST(ParseFloatText, DoesNotDependOnTheSeparatorSetting) {
  for (char sep : {'.', ','}) {
    ScopedDecimalSeparator s(sep);
    EXPECT_DOUBLE_EQ(ParseFloatText("12,5"), 12.5);
    EXPECT_DOUBLE_EQ(ParseFloatText("12.5"), 12.5);
  }
}

TEST(ParseFloatClean, KeepsNumberCharactersFromTheWholeText) {
  const FloatCase cases[] = {
      {"1e-3", 0.0},        {"2E-1", 0.0},           {"x12,5y", 12.5},   {"1e5", 15.0},
      // The "." of "Rz." is kept and becomes the decimal separator.
      {"Rz. 12,5 m", 0.125},
      {"123456789012", 123456789012.0},              {"", 0.0},          {"-", 0.0},
      {"a-1b", -1.0},        {"1-2", 12.0},        {"-1", -1.0},            {"mm", 0.0},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_DOUBLE_EQ(ParseFloatClean(c.text), c.expected);
  }
  EXPECT_THROW(ParseFloatClean("--5"), ConversionError);  // no "--" rule here
  EXPECT_THROW(ParseFloatClean("x.y"), ConversionError);
}

TEST(ParseIntText, KeepsOnlyDigits) {
  const struct {
    const char* text;
    std::int32_t expected;
  } cases[] = {{"PZ-12a", 12}, {"-", 0}, {"", 0}, {"abc", 0}, {"-7", 7}, {"2147483647", 2147483647}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseIntText(c.text), c.expected);
  }
  EXPECT_THROW(ParseIntText("2147483648"), ConversionError);
}

TEST(ParseSignedIntText, KeepsALeadingMinus) {
  const struct {
    const char* text;
    std::int32_t expected;
  } cases[] = {{"-12", -12}, {"1-2", 12}, {"--", 0}, {"-", 0}, {"", 0},
               {"a-3b", -3},  {"3-b", 3},  {"-2147483648", std::numeric_limits<std::int32_t>::min()}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(ParseSignedIntText(c.text), c.expected);
  }
  for (const char* bad : {"-1-2", "---5", "2147483648"}) {
    SCOPED_TRACE(bad);
    try {
      ParseSignedIntText(bad);
      ADD_FAILURE() << "no error";
    } catch (const ConversionError& e) {
      EXPECT_NE(std::string(e.what()).find("is not a valid"), std::string::npos);
    }
  }
}

TEST(Rounding, RoundTakesHalvesToEvenTruncCutsTowardZero) {
  const struct {
    double x;
    std::int64_t round, trunc;
  } cases[] = {{2.5, 2, 2},   {3.5, 4, 3},   {-2.5, -2, -2}, {-3.5, -4, -3},
               {0.5, 0, 0},   {1.5, 2, 1},   {2.4999, 2, 2}, {-0.7, -1, 0},
               {2.6, 3, 2},   {1e12 + 0.5, 1000000000000, 1000000000000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(Round(c.x), c.round);
    EXPECT_EQ(Trunc(c.x), c.trunc);
  }
  // What is no number gives 0, what lies beyond the integer range its end.
  constexpr std::int64_t top = std::numeric_limits<std::int64_t>::max();
  constexpr std::int64_t bottom = std::numeric_limits<std::int64_t>::min();
  const struct {
    double x;
    std::int64_t whole;
  } beyond[] = {{std::nan(""), 0}, {-std::nan(""), 0}, {HUGE_VAL, top}, {-HUGE_VAL, bottom},
                {1e300, top},      {-1e300, bottom},   {9.3e18, top},   {-9.3e18, bottom}};
  for (const auto& c : beyond) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(Round(c.x), c.whole);
    EXPECT_EQ(Trunc(c.x), c.whole);
  }
  EXPECT_DOUBLE_EQ(Frac(-2.75), -0.75);
  EXPECT_DOUBLE_EQ(Frac(2.75), 0.75);
}

struct FixedCase {
  double value;
  int decimals;
  const char* text;
};

TEST(FloatToFixedText, RoundsHalvesAwayFromZeroAfterTwelveDigits) {
  ScopedDecimalSeparator sep(',');  // drawing texts use '.' whatever the locale
  const FixedCase cases[] = {
      {2.5, 0, "3"},          {-2.5, 0, "-3"},          {3.5, 0, "4"},
      {1.25, 1, "1.3"},       {-1.25, 1, "-1.3"},       {2.675, 2, "2.68"},
      {1.005, 2, "1.01"},     {0.125, 2, "0.13"},       {1234.5678, 2, "1234.57"},
      {0.0, 2, "0.00"},       {-0.0, 0, "0"},           {-0.001, 2, "0.00"},
      {-0.005, 2, "-0.01"},   {-0.0049, 2, "0.00"},     {0.5, 0, "1"},
      {0.45, 0, "0"},         {0.05, 1, "0.1"},         {0.0004, 3, "0.000"},
      {9.995, 2, "10.00"},    {99.96, 1, "100.0"},      {12, 3, "12.000"},
      {-12.3456, 4, "-12.3456"}, {0.1 + 0.2, 15, "0.300000000000000"},
      {1234567890.125, 2, "1234567890.13"},  // exact tie at the 13th digit: away from zero
      {5912345.678, 2, "5912345.68"},       {1.5, -1, "2"},
      {1e-13, 3, "0.000"},    {-1e-13, 3, "0.000"},     {-1e-13, 0, "0"},
      {-0.0004999, 3, "0.000"}, {-0.0005, 3, "-0.001"}, {-0.49, 0, "0"},
      {99999999999.5, 0, "100000000000"},  // the carry adds the twelfth digit
      {123456789012.4, 3, "123456789012.000"}, {-98765432109.87, 1, "-98765432109.9"},
      {1e12, 2, "1E+12"}, {1.5e13, 0, "1.5E+13"},
      {0.0005, 3, "0.001"},   {12.3445, 3, "12.345"},   {-7.0005, 3, "-7.001"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(testing::Message() << c.value << " d=" << c.decimals);
    EXPECT_EQ(FloatToFixedText(c.value, Decimals(c.decimals)), c.text);
  }
}

// The rule written out on the exact decimal expansion of the binary value
// (glibc prints it digit for digit): 12 significant digits, halves away from
// zero, then d decimals the same way.
std::string fixedByExactDigits(double value, int d) {
  char buf[900];
  std::snprintf(buf, sizeof buf, "%.780e", std::fabs(value));
  std::string digits;
  const char* p = buf;
  for (; *p != 'e'; ++p)
    if (*p != '.') digits += *p;
  int exp10 = std::atoi(p + 1);
  auto roundAt = [&](int keep) {  // keep `keep` digits, away from zero on 5
    if (keep < 0) return std::string("0");
    const bool up = keep < static_cast<int>(digits.size()) && digits[static_cast<std::size_t>(keep)] >= '5';
    std::string kept = digits.substr(0, static_cast<std::size_t>(keep));
    if (kept.empty()) kept = "0";
    if (up) {
      int i = static_cast<int>(kept.size()) - 1;
      while (i >= 0 && kept[static_cast<std::size_t>(i)] == '9') kept[static_cast<std::size_t>(i--)] = '0';
      if (i < 0)
        kept.insert(kept.begin(), '1');
      else if (keep > 0)
        ++kept[static_cast<std::size_t>(i)];
      else
        kept = "1";
    }
    return kept;
  };
  std::string twelve = roundAt(12);
  if (twelve.size() > 12) {  // 9.99..95 became 10.00..0
    twelve.pop_back();
    ++exp10;
  }
  digits = twelve + std::string(40, '0');
  // Digits of value * 10^d up to the cut, as an integer.
  const int keep = exp10 + d + 1;
  std::string whole = keep == 0 ? (digits[0] >= '5' ? "1" : "0") : roundAt(keep);
  whole.erase(0, std::min(whole.find_first_not_of('0'), whole.size() - 1));
  if (static_cast<int>(whole.size()) < d + 1) whole.insert(0, static_cast<std::size_t>(d + 1) - whole.size(), '0');
  std::string text = whole.substr(0, whole.size() - static_cast<std::size_t>(d));
  if (d > 0) text += "." + whole.substr(whole.size() - static_cast<std::size_t>(d));
  const bool allZero = whole.find_first_not_of('0') == std::string::npos;
  return (std::signbit(value) && !allZero ? "-" : "") + text;
}

TEST(FloatToFixedText, AgreesWithTheExactDigitsNearEveryKindOfHalf) {
  // Values on, just beside and a few units of the twelfth digit beside the
  // halves of the last decimal, where a shortcut over the binary value would
  // round the wrong way; and plain values of drawing coordinates.
  std::mt19937_64 random(36);
  std::uniform_int_distribution<long long> whole(0, 99'999'999);
  std::vector<std::pair<double, int>> cases;
  for (int d = 0; d <= 6; ++d) {
    const double step = std::pow(10.0, -d);
    for (int n = 0; n < 120; ++n) {
      const long long k = whole(random) % (n % 2 == 0 ? 1000 : 99'999'999);
      const double half = (static_cast<double>(k) + 0.5) * step;
      for (double v : {half, std::nextafter(half, 0.0), std::nextafter(half, 1e300), half * (1 + 4e-12),
                       half * (1 - 4e-12), half * (1 + 6e-13), half * (1 - 6e-13), half * (1 + 3e-11),
                       static_cast<double>(k) * step * 1.37})
        for (double sign : {1.0, -1.0}) cases.emplace_back(sign * v, d);
    }
  }
  for (const auto& [value, d] : cases) {
    const std::string expected = fixedByExactDigits(value, d);
    const std::string got = FloatToFixedText(value, Decimals(d));
    ASSERT_EQ(got, expected) << std::hexfloat << value << " d=" << d;
    char buf[kFixedTextMax];
    ASSERT_EQ(std::string(buf, WriteFixedText(buf, value, Decimals(d))), expected);
  }
}

TEST(FloatToFixedText, AgreesWithTheExactDigitsOverTheWholeRangeOfDrawingNumbers) {
  // Values of every magnitude a drawing file holds (up to twelve integer
  // digits), every count of decimals the writers use, spread over the
  // magnitudes, as decimal texts read back and just below a last decimal's
  // step: the text must be the exact rule's, however it was made.
  std::mt19937_64 random(71);
  std::uniform_real_distribution<double> exponent(-14.0, 11.0);
  std::uniform_int_distribution<int> decimals(0, 10);
  std::uniform_int_distribution<long long> digits(0, 999'999'999'999LL);
  for (int n = 0; n < 20000; ++n) {
    const int d = decimals(random);
    double value = std::pow(10.0, exponent(random)) * (n % 3 == 0 ? -1.0 : 1.0);
    if (n % 4 == 1) value = static_cast<double>(digits(random)) / std::pow(10.0, d + n % 5);
    if (n % 4 == 2) value = std::nextafter(std::round(value * std::pow(10.0, d)) / std::pow(10.0, d), 0.0);
    const std::string expected = fixedByExactDigits(value, d);
    char buf[kFixedTextMax];
    ASSERT_EQ(std::string(buf, WriteFixedText(buf, value, Decimals(d))), expected)
        << std::hexfloat << value << " d=" << d;
  }
}

TEST(FloatToFixed, UsesTheSystemSeparatorAndItsPrecision) {
  ScopedDecimalSeparator sep(',');
  EXPECT_EQ(FloatToFixed8(5912345.678, Decimals(2)), "5912345,70");
  EXPECT_EQ(FloatToFixed12(5912345.678, Decimals(2)), "5912345,68");
  EXPECT_EQ(FloatToFixed8(2.5, Decimals(0)), "3");
  EXPECT_EQ(FloatToFixed12(-1.25, Decimals(1)), "-1,3");
  EXPECT_EQ(FloatToText4(1.23456), "1.2346");
  ScopedDecimalSeparator dot('.');
  EXPECT_EQ(FloatToFixed8(5912345.678, Decimals(2)), "5912345.70");
  // Seven digits: a level of five integer digits keeps two decimals of its own.
  EXPECT_EQ(FloatToFixed7(12345.6789, Decimals(3)), "12345.680");
  EXPECT_EQ(FloatToFixed7(123.4567, Decimals(3)), "123.457");
}

TEST(FloatToFixed, TooManyIntegerDigitsChangeToExponentNotation) {
  ScopedDecimalSeparator sep('.');
  EXPECT_EQ(FloatToFixed8(123456789.0, Decimals(2)), "1.2345679E+8");
  EXPECT_EQ(FloatToFixed8(99999999.5, Decimals(0)), "1E+8");  // rounding adds a digit
  EXPECT_EQ(FloatToFixed8(99999999.0, Decimals(0)), "99999999");
  EXPECT_EQ(FloatToFixedText(-1e15, Decimals(2)), "-1E+15");
  EXPECT_EQ(FloatToFixedText(999999999999.0, Decimals(1)), "999999999999.0");
  EXPECT_EQ(FloatToFixedText(std::numeric_limits<double>::infinity(), Decimals(2)), "INF");
  EXPECT_EQ(FloatToFixedText(std::nan(""), Decimals(2)), "NAN");
}

TEST(FloatToFixedText, ReadsBackWhatItWrites) {
  // Levels are rounded by writing and reading back; the pair must agree.
  for (double v : {123.455, -0.015, 7.0, 1e-7, 98765.4321}) {
    SCOPED_TRACE(v);
    const std::string t = FloatToFixedText(v, Decimals(2));
    EXPECT_EQ(FloatToFixedText(ParseFloatText(t), Decimals(2)), t);
  }
}

TEST(SeparatorTexts, NormaliseAndReplace) {
  EXPECT_EQ(NormalizeDotDecimal("1.2.3"), "1,23");
  EXPECT_EQ(NormalizeCommaDecimal("1,2,3"), "1.23");
  EXPECT_EQ(DotToSeparator("1.5", ','), "1,5");
  EXPECT_EQ(DotToSeparator("1,5", '.'), "1,5");
  EXPECT_EQ(SeparatorToDot("1,5,6", ','), "1.5.6");
  EXPECT_EQ(SeparatorToDot("1,5", '.'), "1,5");
  EXPECT_EQ(RemoveChar("a b c", ' '), "abc");
  EXPECT_EQ(ReplaceChar("a-b-c", '-', '+'), "a+b+c");
  EXPECT_EQ(IntToText(-42), "-42");
  EXPECT_EQ(IntToText(0), "0");
}

TEST(SlopeDegrees, ReadsKFollowedByDegrees) {
  const struct {
    const char* text;
    int expected;
  } cases[] = {{"K45", 45}, {"K", 90},    {"k22.5", 22}, {"K-30", 30}, {"K90", 90}, {"K89.6", 90},
               {"K0.4", 0}, {"K0", 90},   {"P30", 90},   {"", 90},     {"K23.5", 24}, {"K120", 90},
               {"K123456789", 90 /* only characters 2..9 are read: 12345678 */}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    EXPECT_EQ(SlopeDegrees(c.text), c.expected);
  }
  EXPECT_EQ(SlopeDegrees("K1234567899"), 90);
}

TEST(ScaleToInt, FitsTheInt32Range) {
  EXPECT_EQ(ScaleToInt(1.23456), 12346);
  EXPECT_EQ(ScaleToInt(300000.0), 300000000);
  EXPECT_EQ(ScaleToInt(-3.5), -35000);
  EXPECT_EQ(ScaleToInt(-1e12), -10000000000000000);  // only large positive values are divided
  EXPECT_LE(ScaleToInt(1e12), 2147483647);
}

// Values a damaged file or an overflowing computation can bring: each has a
// result, none loops (infinity once never left the division loop).
TEST(ScaleToInt, IsTotalOverEveryDouble) {
  const double inf = std::numeric_limits<double>::infinity();
  const struct {
    double x;
    std::int64_t expected;
  } cases[] = {{inf, 2147483647},
               {-inf, std::numeric_limits<std::int64_t>::min()},
               {std::numeric_limits<double>::quiet_NaN(), 0},
               {std::numeric_limits<double>::max(), 2147483647},  // x * 10000 is already infinite
               {1.0e300, 1000000000}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.x);
    EXPECT_EQ(ScaleToInt(c.x), c.expected);
  }
}

TEST(IsUsableNumber, RefusesWhatNoNetworkHolds) {
  const double inf = std::numeric_limits<double>::infinity();
  for (double ok : {0.0, -0.0, 1.0e12, -1.0e12, 5932145.125, -8.0}) EXPECT_TRUE(IsUsableNumber(ok)) << ok;
  for (double bad : {inf, -inf, std::numeric_limits<double>::quiet_NaN(), 1.0000001e12, -1.3e154})
    EXPECT_FALSE(IsUsableNumber(bad)) << bad;
}

TEST(DecimalSeparator, ComesFromTheLocale) {
  ScopedDecimalSeparator keep(DecimalSeparatorChar());
  // The tests run under LC_ALL=C.UTF-8, whose separator is '.'.
  SetDecimalSeparatorChar('#');
  EXPECT_EQ(RefreshDecimalSeparatorChar(), '.');
  EXPECT_EQ(DecimalSeparatorChar(), '.');
  EXPECT_EQ(LocaleDecimalSeparator(), '.');
}

}  // namespace

namespace database {
namespace {

// A value as its text with d decimals shows it: halves away from zero on
// the value's 12 significant digits, as the sheets, the table and the files
// write it.
TEST(ShownValue, IsTheValueItsTextShows) {
  EXPECT_DOUBLE_EQ(ShownValue(100.50 + 0.005 * 45.0, Decimals(2)), 100.73);
  EXPECT_DOUBLE_EQ(ShownValue(2.675, Decimals(2)), 2.68);
  EXPECT_DOUBLE_EQ(ShownValue(-1.25, Decimals(1)), -1.3);
  EXPECT_DOUBLE_EQ(ShownValue(104.9, Decimals(2)), 104.9);
  EXPECT_DOUBLE_EQ(ShownValue(12345678.905, Decimals(2)), 12345678.91);
  EXPECT_DOUBLE_EQ(ShownValue(-0.004, Decimals(2)), 0.0);
}

}  // namespace
}  // namespace database
