#pragma once
// The profile-table rows and the option words of the drawing configuration
// that the profile marks read. The shell loads them per project with the
// layers and styles.

#include <array>
#include <cstdint>

#include "database/option_bits.h"

namespace output {

constexpr int kTableRowCount = 29;   // rows 0..28; row 0 is the table top
constexpr int kOptionRowCount = 29;  // configuration rows 1..28, entry 0 unused

struct TableRow {
  std::int32_t shown = 0;  // 1 = shown
  float height = 0.0f;
  float y = 0.0f;  // lower edge; row 0: the table's top edge
};

// Bits of option row 1 (profile-table options) that the output reads.
namespace table_option {
constexpr std::uint32_t kDistancesToHectometre = database::option::CB103.value;  // "Odległości do hektometrów"
constexpr std::uint32_t kRoundDistances = database::option::CB104.value;         // rounding of "odległości"
constexpr std::uint32_t kAlternativeHectometre = database::option::CB105.value;  // "zmiana symbolu hektometru"
constexpr std::uint32_t kBoldComparisonLine = database::option::CBLiniaPP.value;  // "Pogrubiona linia PP"
}  // namespace table_option

struct DrawingOptions {
  std::array<TableRow, kTableRowCount> tableRows{};
  std::array<std::uint32_t, kOptionRowCount> optionFlags{};
  std::array<float, kOptionRowCount> optionValues{};
  std::array<double, kOptionRowCount> optionDistances{};
};

}  // namespace output
