#pragma once
// Pipe sizes of a segment from its designation (a nominal diameter in
// millimetres, a size in metres, or a width/height pair) and the segment's
// description line (line 2 of the route node) in the three levels.

#include <cstdint>
#include <optional>
#include <span>
#include <string>
#include <string_view>

#include "computation/description_vocabulary.h"

namespace computation {

// The drawing code of the diameter sign: byte 0xA4 of Windows-1250.
inline constexpr std::string_view kDiameterSign = "\u00A4";

// Wall thickness as a share of the inner diameter.
inline constexpr double kSewerWallFactor = 0.05;
inline constexpr double kPressureWallFactor = 0.025;

// Inner diameter in metres read from a designation, after its label prefix
// is stripped: a number above 10 without "m"/"M" is millimetres ("200",
// "10.5" = 10.5 mm), a number with "mm" is millimetres ("300mm"), anything
// else is metres ("0.3", "1.5m", "10" = 10 m). Throws the number reader's
// conversion error for a text that is not a number after cleaning.
double InnerDiameterFromDesignation(std::string_view designation);

// The designation as drawn: the diameter sign in front when it holds no small
// "m" and reads as a positive number ("200" -> "¤200", "DN200" unchanged).
std::string DisplayDesignation(std::string_view designation);

// Context of a description line: where the configured text lives and the
// project settings it follows.
struct SegmentLineContext {
  DescriptionConfigTexts* segmentConfig = nullptr;  // the configured copy (kind 3)
  std::span<const std::int32_t> optionFlags;
  std::int32_t projectWersja = 0;
  char decimalSeparator = '.';
};

// Line 2 of a node in one level. An entry "-" or an individual entry clears
// the configured description text.
std::string SegmentDescriptionLine2(std::string_view entry, DescriptionLevel level, std::string_view designation,
                                    const SegmentLineContext& ctx);

// The node fields the segment sizes are built from.
struct SegmentSizeInputs {
  std::string_view odnEntry;   // `ODn` N69
  std::int32_t pz = 0;         // `PZ` N6
  std::int32_t obiekt = 0;     // `Obiekt` N5; 0 on the start node
  std::string_view ozn2Entry;  // `Ozn2` N38, description entry of line 2
  std::string_view profileDn;  // the profile's `Dn`, or the project's when empty
  bool joinedBranch = false;   // the work profile joins another route
  bool sewer = true;           // network kind index 0
  // The node's present sizes, kept on the start node of a joined branch.
  std::optional<double> orc1, orc2, orc3, orc4, odn;
};

// What the sizes write into the node (empty optionals are emptied fields).
struct SegmentSizes {
  std::optional<double> orc1;  // `_ORC1` outer diameter
  std::optional<double> orc2;  // `_ORC2` wall thickness
  std::optional<double> orc3;  // `_ORC3` outer height
  std::optional<double> orc4;  // `_ORC4` drawing size
  std::optional<double> odn;   // `_ODn` inner diameter
  std::optional<double> dy;    // `_Dy` copy of `_ODn`
  std::int32_t m10 = 0;        // `M10` inner diameter in whole millimetres
  LevelTexts line2;            // `_Text2`, `_Ozn2`, `_Opis2`
  // `OStat` is always emptied.
};

// Sizes and line 2 of one node. Looks the designation up among the configured
// segment rows first (kind 3); the vocabulary's segment copy is left as the
// lookup and the entry leave it.
SegmentSizes BuildSegmentSizes(const SegmentSizeInputs& in, DescriptionVocabulary& vocabulary,
                               ConfiguredDescriptionSource& rows, std::span<const std::int32_t> optionFlags,
                               std::int32_t projectWersja, char decimalSeparator);

}  // namespace computation
