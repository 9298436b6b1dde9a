#pragma once
// The profile-table rows and the option words of the drawing configuration
// that the profile marks read. The shell loads them per project with the
// layers and styles.

#include <array>
#include <cstdint>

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
constexpr std::uint32_t kDistancesToHectometre = 0x4;   // "Odległości do hektometrów"
constexpr std::uint32_t kRoundDistances = 0x8;          // rounding of "odległości"
constexpr std::uint32_t kAlternativeHectometre = 0x10;  // "zmiana symbolu hektometru"
constexpr std::uint32_t kBoldComparisonLine = 0x400;    // "Pogrubiona linia PP"
}  // namespace table_option

struct DrawingOptions {
  std::array<TableRow, kTableRowCount> tableRows{};
  std::array<std::uint32_t, kOptionRowCount> optionFlags{};
  std::array<float, kOptionRowCount> optionValues{};
  std::array<double, kOptionRowCount> optionDistances{};
};

}  // namespace output
