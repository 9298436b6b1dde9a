/*
 * Turns a typed level text into an elevation and a stored corner code into a call-out direction.
 * LevelEntryModeOf reads the project switch into the mode that ParseLevelEntry takes with the base
 * level. No state is kept between calls.
 */
#include "database/level_entry.h"

#include <algorithm>

#include "database/number_text.h"
#include "database/option_bits.h"

namespace database {

namespace {

constexpr double kRelativeThreshold = 10.0;
constexpr std::size_t kNumberChars = 10;

std::string_view trimBlanks(std::string_view s) {
  const auto isBlank = [](char c) { return c == ' ' || c == '\t'; };
  while (!s.empty() && isBlank(s.front())) s.remove_prefix(1);
  while (!s.empty() && isBlank(s.back())) s.remove_suffix(1);
  return s;
}

// A lone "." or "," would make the tolerant reader throw; without any digit the text counts as 0
// before it gets there.
double readNumber(std::string_view s) {
  const bool hasDigit = std::any_of(s.begin(), s.end(), [](char c) { return c >= '0' && c <= '9'; });
  if (!hasDigit) return 0.0;
  return ParseFloatText(s);
}

}  // namespace

LevelEntryMode LevelEntryModeOf(const OptionFlagTable& optionFlags) {
  return IsOptionSet(optionFlags, option::CmBoxZg) ? LevelEntryMode::RelativeOnlyWithAt
                                                      : LevelEntryMode::SmallNumbersRelative;
}

double ParseLevelEntry(std::string_view text, double base, LevelEntryMode mode) {
  const std::string_view t = trimBlanks(text);
  if (t.empty()) return base;
  const char first = t.front();
  // For a one-character text this is empty, not an error, so "@" alone gives the base.
  const std::string_view afterSign = t.substr(1, kNumberChars);
  if (first == '@') return base + readNumber(afterSign);
  if (first == '$') return readNumber(afterSign);
  const double value = readNumber(first == '#' ? afterSign : t);
  // With base 95, "10" and "#10" give 105, "-2" gives 93, and "10.5" stays 10.5.
  if (mode == LevelEntryMode::SmallNumbersRelative && value <= kRelativeThreshold)
    return base + value;
  return value;
}

OffsetPoint ConfigOffsetPoint(const OptionValueTable& optionValues, int row, int direction) {
  // A row outside the table gets code 0 and so the default corner.
  const std::int64_t code =
      row >= 0 && row < kDrawingConfigRows ? Round(optionValues[static_cast<std::size_t>(row)]) : 0;
  switch (code) {
    case 1: return {direction, -1};
    case 2: return {-direction, 1};
    case 3: return {-direction, -1};
    default: return {direction, 1};
  }
}

}  // namespace database
