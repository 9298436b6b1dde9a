// The computation's private number helpers follow the shared reading rules;
// these cases pin the rules the computation relies on.
#include <gtest/gtest.h>

#include "computation/number_text.h"
#include "computation/win1250_chars.h"

namespace computation {
namespace {

TEST(ParseFloatText, TolerantReading) {
  struct Case {
    const char* text;
    double value;
  };
  // The first separator marks the decimals and a later one is dropped, so "1.234,5" gives 1.2345;
  // a leading blank gives 0, and an eleventh digit is cut off.
  const Case cases[] = {{"12,5", 12.5},  {"12.5", 12.5},     {"1.234,5", 1.2345}, {"  3", 0},
                        {"7 m", 7},      {"12345678901", 1234567890}, {"--5", -5}, {"5-3", 53},
                        {"-", 0},        {"", 0},             {"300mm", 300},     {"5.", 5},
                        {",5", 0.5}};
  for (const Case& c : cases) EXPECT_DOUBLE_EQ(parseFloatText(c.text), c.value) << c.text;
  // A separator without digits throws, while empty text and a lone minus give 0; the inner minus
  // skipped in "5-3" throws after a leading one.
  for (const char* bad : {"-5-3", ".", ",", "-."}) EXPECT_THROW(parseFloatText(bad), NumberConversionError) << bad;
}

TEST(StripLabelPrefix, DropsUpToFourCharacters) {
  EXPECT_EQ(stripLabelPrefix("PZ12"), "12");
  // Letters beyond the fourth stay.
  EXPECT_EQ(stripLabelPrefix("ABCDEF"), "EF");
  EXPECT_EQ(stripLabelPrefix("200"), "200");
  EXPECT_EQ(stripLabelPrefix("ŻŁ12"), "12");
}

TEST(LetterIndex, AsciiLettersOnly) {
  EXPECT_EQ(letterIndex("Z"), 25);
  // The first character alone decides.
  EXPECT_EQ(letterIndex("abc"), 0);
  EXPECT_EQ(letterIndex("ź"), -1);
  EXPECT_EQ(letterIndex(""), -1);
  EXPECT_EQ(letterIndex("1"), -1);
}

TEST(RoundHalfEven, Halves) {
  // Ties go to the even neighbour, so 2.5 falls but 3.5 rises.
  EXPECT_EQ(roundHalfEven(2.5), 2);
  EXPECT_EQ(roundHalfEven(3.5), 4);
  EXPECT_EQ(roundHalfEven(-2.5), -2);
}

TEST(Win1250Chars, PositionsCountCharacters) {
  // Positions start at 0 and count letters, not bytes: "c" is at 3.
  EXPECT_EQ(midChars("złączka", 3, 4), "czka");
  EXPECT_EQ(midChars("zł", 1), "ł");
  EXPECT_EQ(midChars("ab", 5, 2), "");
  EXPECT_TRUE(hasAt("ŻÓŁW", 1, "ÓŁ"));
  // The match would run past the end.
  EXPECT_FALSE(hasAt("ab", 1, "bc"));
  EXPECT_EQ(charCount("ąę"), 2u);
}

}  // namespace
}  // namespace computation
