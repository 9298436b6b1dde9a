#pragma once
// The option bits that the pipeline walk and the segment annotations read,
// each named once by its option row and value.

#include <cstdint>

#include "output/drawing_options.h"

namespace generators {

struct WalkOption {
  int row;
  std::uint32_t value;
};

inline bool IsSet(const output::DrawingOptions& o, WalkOption bit) {
  return bit.row > 0 && bit.row < output::kOptionRowCount &&
         (o.optionFlags[static_cast<std::size_t>(bit.row)] & bit.value) != 0;
}

namespace walkopt {
// Row 1: profile-table options.
inline constexpr WalkOption kSlopesPerMille{1, 0x1};          // "Spadki w promilach"
inline constexpr WalkOption kRoundDistances{1, 0x8};          // rounding of "odległości"
inline constexpr WalkOption kRoundCoordinates{1, 0x20};       // rounding of "współrzędnych"
inline constexpr WalkOption kRoundSlopes{1, 0x80};            // rounding of "spadków"
inline constexpr WalkOption kRoundAngles{1, 0x100};           // rounding of "kątów"
inline constexpr WalkOption kLevelsInMillimetres{1, 0x200};   // "Rzędne w milimetrach"
inline constexpr WalkOption kLevelChangeOnLine{1, 0x800};     // "Opis zmiany poziomu na linii PP"
inline constexpr WalkOption kSlopesBetweenPoints{1, 0x1000};  // "Spadki między punktami trasy"
inline constexpr WalkOption kBoldSlopeLine{1, 0x2000};        // "Pogrubiona linia spadku"
inline constexpr WalkOption kDepthToExisting{1, 0x8000};      // "Dodatkowo zagłębienie do RTi"
// Row 2: "Kontrola".
inline constexpr WalkOption kCheckDistances{2, 0x1};  // "odległości"
inline constexpr WalkOption kCheckSlopes{2, 0x2};         // "spadki wyliczone"
// Row 11: the main window's switches.
inline constexpr WalkOption kComputedSlope{11, 0x100};  // "Spadek profilu": "Wyliczony"
// Row 12: drawing options.
inline constexpr WalkOption kNodeNames{12, 0x2};          // "Oznaczenie węzłów:"
inline constexpr WalkOption kNamesInLeader{12, 0x4};      // "w odnośniku" (else "nad węzłem")
inline constexpr WalkOption kSchema{12, 0x8};             // "Schemat"
inline constexpr WalkOption kSchemaAboveNode{12, 0x10};   // "nad węzłem" (else "pod węzłem")
inline constexpr WalkOption kManholeAxis{12, 0x200};      // "Oś studni i zbiorników"
inline constexpr WalkOption kCoordinateTexts{12, 0x800};  // "Współrzędne X,Y"
inline constexpr WalkOption kRealAngles{12, 0x1000};      // "Rzeczywisty" (else "Lokalny")
inline constexpr WalkOption kAngleTexts{12, 0x2000};      // "z opisem kątów"
inline constexpr WalkOption kAngleMarkAsAngle{12, 0x8000};  // "Kąt" (else "Zał.")
// Row 13.
inline constexpr WalkOption kDimensionChain{13, 0x80};        // "Łańcuch wymiarowy"
inline constexpr WalkOption kManholesWithoutBase{13, 0x20};   // "Studnie bez fundamentów"
// Row 16: callout values.
inline constexpr WalkOption kCalloutsRelative{16, 0x10};
// Row 19: elevation callouts at nodes.
inline constexpr WalkOption kCalloutTerrain{19, 0x1};
inline constexpr WalkOption kCalloutNodeTop{19, 0x2};
inline constexpr WalkOption kCalloutNodeTopLess015{19, 0x4};
inline constexpr WalkOption kCalloutOutLevel{19, 0x8};
inline constexpr WalkOption kCalloutFoundation{19, 0x10};  // "Odnośnik przy fundamencie studni"
// Row 21: segment form.
inline constexpr WalkOption kDescriptionOnBaseLine{21, 0x1};  // "Opis materiału na linii bazowej:"
}  // namespace walkopt

// Option values and distances by row.
inline double OptionValue(const output::DrawingOptions& o, int row) {
  return o.optionValues[static_cast<std::size_t>(row)];
}
inline double OptionDistance(const output::DrawingOptions& o, int row) {
  return o.optionDistances[static_cast<std::size_t>(row)];
}

}  // namespace generators
