#pragma once
// Elevations typed as short texts: "@2.5" is 2.5 above a base level, "$95"
// is the elevation 95, and a bare number of at most 10 is taken as a
// difference to the base too, unless the project asks for "@" on every
// difference.

#include <string_view>

#include "database/drawing_config.h"

namespace database {

enum class LevelEntryMode {
  SmallNumbersRelative,  // "Automatyczna do 10m"
  RelativeOnlyWithAt,    // the project switch demands "@"
};

LevelEntryMode LevelEntryModeOf(const OptionFlagTable& optionFlags);

// The elevation that a typed level stands for, against the base level. Blanks
// at both ends are ignored; an empty text gives the base. Only the first
// character selects the form: "@" relative, "$" absolute, "#" only strips
// itself; the number after it is read from at most 10 characters with the
// tolerant reader, and a number text without digits reads as 0. Throws
// ConversionError for a number text that has digits and still is no number
// ("-5-3").
double ParseLevelEntry(std::string_view text, double base, LevelEntryMode mode);

// Side of a level call-out for a drawing-option row, from the corner stored
// as the row's option value: 1 right-below, 2 left-above, 3 left-below, any
// other value right-above. `direction` is +1, or -1 for a profile drawn the
// other way, and mirrors the horizontal side.
struct OffsetPoint {
  int dx = 0;
  int dy = 0;
};
OffsetPoint ConfigOffsetPoint(const OptionValueTable& optionValues, int row, int direction);

}  // namespace database
