#include <gtest/gtest.h>

#include "database/level_entry.h"
#include "database/number_text.h"

namespace {

using database::LevelEntryMode;

struct LevelCase {
  const char* typed;
  double autoRelative;  // "Automatyczna do 10m"
  double needsAt;       // the project switch demands "@"
};

TEST(ParseLevelEntry, TypedTextsAgainstBase100InBothModes) {
  const LevelCase cases[] = {
      {"", 100.0, 100.0},
      {"   ", 100.0, 100.0},
      {"2.5", 102.5, 2.5},
      {" 2,5 ", 102.5, 2.5},          // blanks at both ends, comma separator
      {"10", 110.0, 10.0},            // 10 is still relative
      {"10.01", 10.01, 10.01},
      {"-1,2", 98.8, -1.2},           // negative numbers are always relative
      {"@95", 195.0, 195.0},
      {"@2.5", 102.5, 102.5},
      {"@-1,5", 98.5, 98.5},
      {"$5", 5.0, 5.0},
      {"$95.5", 95.5, 95.5},
      {"#5", 105.0, 5.0},             // the sign only strips itself
      {"#95", 95.0, 95.0},
      {"@", 100.0, 100.0},            // the empty rest reads as 0
      {"$", 0.0, 0.0},
      {"#", 100.0, 0.0},
      {"abc", 100.0, 0.0},            // no digits: 0, then the relative rule
      {"@x", 100.0, 100.0},
      {"7 m", 107.0, 7.0},            // reading stops at the first other character
      {"@12345678901", 1234567990.0, 1234567990.0},  // at most 10 characters after the sign
      {"123.45", 123.45, 123.45},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string("typed '") + c.typed + "'");
    EXPECT_DOUBLE_EQ(database::ParseLevelEntry(c.typed, 100.0, LevelEntryMode::SmallNumbersRelative),
                     c.autoRelative);
    EXPECT_DOUBLE_EQ(database::ParseLevelEntry(c.typed, 100.0, LevelEntryMode::RelativeOnlyWithAt),
                     c.needsAt);
  }
}

TEST(ParseLevelEntry, OnlyTheFirstCharacterSelectsTheForm) {
  // A sign after the first character is part of the number text, which the
  // tolerant reader stops at.
  EXPECT_DOUBLE_EQ(database::ParseLevelEntry("5@3", 100.0, LevelEntryMode::SmallNumbersRelative), 105.0);
  EXPECT_DOUBLE_EQ(database::ParseLevelEntry("$@3", 100.0, LevelEntryMode::SmallNumbersRelative), 0.0);
}

TEST(ParseLevelEntry, NumberThatIsNoNumberRaisesTheConversionError) {
  EXPECT_THROW(database::ParseLevelEntry("-5-3", 100.0, LevelEntryMode::SmallNumbersRelative),
               database::ConversionError);
  EXPECT_THROW(database::ParseLevelEntry("@-5-3", 100.0, LevelEntryMode::SmallNumbersRelative),
               database::ConversionError);
}

TEST(ParseLevelEntry, ModeFollowsBitValue2OfOptionWord11) {
  database::OptionFlagTable flags{};
  EXPECT_EQ(database::LevelEntryModeOf(flags), LevelEntryMode::SmallNumbersRelative);
  flags[11] = 0x8D;  // every other bit of the word set
  EXPECT_EQ(database::LevelEntryModeOf(flags), LevelEntryMode::SmallNumbersRelative);
  flags[11] = 2;
  EXPECT_EQ(database::LevelEntryModeOf(flags), LevelEntryMode::RelativeOnlyWithAt);
  flags[11] = 0;
  flags[12] = 2;  // the same bit of another row does not count
  EXPECT_EQ(database::LevelEntryModeOf(flags), LevelEntryMode::SmallNumbersRelative);
}

TEST(ConfigOffsetPoint, CornerCodesMirroredByTheDirection) {
  struct Case {
    float value;
    int dx, dy;  // for direction +1
  };
  const Case cases[] = {{0.0f, 1, 1}, {1.0f, 1, -1}, {2.0f, -1, 1}, {3.0f, -1, -1},
                        {4.0f, 1, 1}, {2.5f, -1, 1} /* Round: 2.5 -> 2 */,
                        {3.5f, 1, 1} /* 3.5 -> 4 */, {-1.0f, 1, 1}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.value);
    database::OptionValueTable values{};
    values[5] = c.value;
    const auto forward = database::ConfigOffsetPoint(values, 5, 1);
    EXPECT_EQ(forward.dx, c.dx);
    EXPECT_EQ(forward.dy, c.dy);
    const auto backward = database::ConfigOffsetPoint(values, 5, -1);
    EXPECT_EQ(backward.dx, -c.dx);
    EXPECT_EQ(backward.dy, c.dy);
  }
  database::OptionValueTable values{};
  values.fill(1.0f);
  EXPECT_EQ(database::ConfigOffsetPoint(values, 29, 1).dy, 1);  // a row outside the table
}

}  // namespace
