#pragma once
// The drawing options the segments form carries: how sewer segments join
// (option row 15), the switches of the segment descriptions (row 21 bits
// 0x1..0x8) and the base-line levels of the material and trench
// descriptions (option values 21 and 22). They are kept per project in the
// drawing-configuration rows; a change is stored at once in the shared
// arrays and posted to the project's row.

#include <cstdint>
#include <optional>
#include <string>

#include "database/drawing_config.h"
#include "database/option_bits.h"

namespace db {
class Dataset;
}

namespace forms {

inline constexpr int kSegmentJoiningRow = database::option::kLevelReferenceRow;
inline constexpr int kSegmentDescriptionRow = database::option::CB2101.row;
inline constexpr int kTrenchDescriptionRow = database::option::value_row::kTrenchBaseLevel;

namespace segment_option_bits {
inline constexpr std::int32_t MaterialOnBaseLine = database::option::CB2101.value;
inline constexpr std::int32_t TrenchOnBaseLine = database::option::CB2102.value;
inline constexpr std::int32_t WallThickness = database::option::CB2103.value;
inline constexpr std::int32_t Line2PlusLength = database::option::CB2104.value;
inline constexpr std::int32_t All = MaterialOnBaseLine | TrenchOnBaseLine | WallThickness | Line2PlusLength;
}  // namespace segment_option_bits

struct SegmentOptionControls {
  std::optional<int> joiningItem;  // RG15 "dno", "oś", "strop"; nothing: left as it is
  bool joiningEnabled = false;
  std::int32_t descriptionBits = 0;      // CB2101..CB2104
  std::string materialLevel, trenchLevel;  // Edit21, Edit22
};

// The controls from the arrays; `projectMb` the project's "N8".
SegmentOptionControls LoadSegmentOptionControls(const database::DrawingConfig& config, double projectMb);

// OptionFlags[row] := word, posted to "N7" of the project's row in
// `rows` (the current project's drawing-configuration rows, keyed by project
// and row number); a row not found is skipped.
void StoreOptionFlags(db::Dataset& rows, database::DrawingConfig& config, std::int32_t project, int row,
                      std::int32_t word);
// OptionValues[row] := the typed number, posted to "N17".
void StoreOptionValue(db::Dataset& rows, database::DrawingConfig& config, std::int32_t project, int row,
                      const std::string& typed);

}  // namespace forms
