#pragma once
// How the forms show the fields of the main data module: display formats
// (always with "." as the decimal point) and alignment, by field component
// name ("TrasaMb"). Numeric fields not listed show "0.00".

#include <cstdint>
#include <string>
#include <string_view>

namespace database {

enum class FieldAlignment : std::uint8_t { Default, Left, Center, Right };

struct FieldDisplay {
  std::string format;  // "" for texts
  FieldAlignment alignment = FieldAlignment::Default;
};

// The display of one field component; `numeric` tells whether the field holds
// numbers (they default to "0.00").
FieldDisplay fieldDisplay(std::string_view component, std::string_view role, bool numeric);

// The decimals of a display's number format ("0.00" gives 2, "0" gives 0);
// -1 for a text.
int displayDecimals(const FieldDisplay& display);

}  // namespace database
