#pragma once
// The option bits the profile drawing reads, each named by its option row
// and value, with the control that sets it.

#include <cstdint>

#include "output/drawing_options.h"

namespace generators {

struct OptionBit {
  int row;
  std::uint32_t mask;
};

namespace opt {
// Row 1: profile-table options.
constexpr OptionBit kKilometreLabels{1, 0x2};         // "Zmiana hektometrów na kilometry"
constexpr OptionBit kDistancesToHectometre{1, 0x4};   // "Odległości do hektometrów"
constexpr OptionBit kRoundDistances{1, 0x8};          // rounding of "odległości"
constexpr OptionBit kRoundCoordinates{1, 0x20};       // rounding of "współrzędnych"
constexpr OptionBit kReadability{1, 0x40};            // "Czytelność"
constexpr OptionBit kBoldComparisonLine{1, 0x400};    // "Pogrubiona linia PP"
constexpr OptionBit kProfileNumber{1, 0x4000};        // "Nr profilu"
constexpr OptionBit kSlopesPerMille{1, 0x1};          // "Spadki w promilach"
constexpr OptionBit kRoundSlopes{1, 0x80};            // rounding of "spadków"
constexpr OptionBit kRoundAngles{1, 0x100};           // rounding of "kątów"
constexpr OptionBit kLevelsInMillimetres{1, 0x200};   // "Rzędne w milimetrach"
constexpr OptionBit kLevelChangeOnLine{1, 0x800};     // "Opis zmiany poziomu na linii PP"
constexpr OptionBit kSlopesBetweenPoints{1, 0x1000};  // "Spadki między punktami trasy"
constexpr OptionBit kBoldSlopeLine{1, 0x2000};        // "Pogrubiona linia spadku"
constexpr OptionBit kDepthToExisting{1, 0x8000};      // "Dodatkowo zagłębienie do RTi"
// Row 2: "Kontrola".
constexpr OptionBit kCheckDistances{2, 0x1};  // "odległości"
constexpr OptionBit kCheckSlopes{2, 0x2};     // "spadki wyliczone"
// Row 11: the main window's switches.
constexpr OptionBit kComputedSlope{11, 0x100};  // "Spadek profilu": "Wyliczony"
// Row 12: drawing options.
constexpr OptionBit kPipeAxis{12, 0x1};               // "Oś kanału / rurociągu"
constexpr OptionBit kNetworkSchema{12, 0x20};         // "Schemat sieci:"
constexpr OptionBit kRoundAngleValue{12, 0x4000};     // "Zaokrąglenie wartości kąta"
constexpr OptionBit kAngleModeKat{12, 0x8000};        // angle mode "Kąt" (clear: "Zał.")
constexpr OptionBit kNodeNames{12, 0x2};              // "Oznaczenie węzłów:"
constexpr OptionBit kNamesInLeader{12, 0x4};          // "w odnośniku" (clear: "nad węzłem")
constexpr OptionBit kSchema{12, 0x8};                 // "Schemat"
constexpr OptionBit kSchemaAboveNode{12, 0x10};       // "nad węzłem" (clear: "pod węzłem")
constexpr OptionBit kManholeAxis{12, 0x200};          // "Oś studni i zbiorników"
constexpr OptionBit kCoordinateTexts{12, 0x800};      // "Współrzędne X,Y"
constexpr OptionBit kRealAngles{12, 0x1000};          // "Rzeczywisty" (clear: "Lokalny")
constexpr OptionBit kAngleTexts{12, 0x2000};          // "z opisem kątów"
// Row 13.
constexpr OptionBit kLevelRoads{13, 0x8};             // "Poziomowanie dróg i chodników"
constexpr OptionBit kUtilityAxisCross{13, 0x10};      // "Zaznaczenie osi uzbrojenia"
constexpr OptionBit kManholesWithoutFoundation{13, 0x20};  // "Studnie bez fundamentów"
constexpr OptionBit kHydrantSymbolChange{13, 0x40};   // "Zmiana symbolu hydrantu"
constexpr OptionBit kDimensionChain{13, 0x80};        // "Łańcuch wymiarowy"
constexpr OptionBit kSegmentSizeForAngle{13, 0x4000};  // "Wymiar odcinka zamiast nr kąta"
// Row 16: callout values relative to the design terrain.
constexpr OptionBit kCalloutRelative{16, 0x1};
// Row 16: the node callouts' values relative to the design terrain.
constexpr OptionBit kNodeCalloutsFromDesignTerrain{16, 0x10};
// Row 17: callouts of additional terrain points.
constexpr OptionBit kDesignGroundCallout{17, 0x1};    // "Teren projektowany"
constexpr OptionBit kExistingGroundCallout{17, 0x2};  // "Teren istniejący"
// Row 19: elevation callouts at the nodes.
constexpr OptionBit kCalloutTerrain{19, 0x1};
constexpr OptionBit kCalloutNodeTop{19, 0x2};
constexpr OptionBit kCalloutNodeTopLess015{19, 0x4};
constexpr OptionBit kCalloutOutLevel{19, 0x8};
constexpr OptionBit kCalloutFoundation{19, 0x10};  // "Odnośnik przy fundamencie studni"
// Row 21: segment form.
constexpr OptionBit kDescriptionOnBaseLine{21, 0x1};  // "Opis materiału na linii bazowej:"
}  // namespace opt

inline bool IsSet(const output::DrawingOptions& o, OptionBit b) {
  return (o.optionFlags[static_cast<std::size_t>(b.row)] & b.mask) != 0;
}

// Option values and distances by row.
inline double OptionValue(const output::DrawingOptions& o, int row) {
  return o.optionValues[static_cast<std::size_t>(row)];
}
inline double OptionDistance(const output::DrawingOptions& o, int row) {
  return o.optionDistances[static_cast<std::size_t>(row)];
}

}  // namespace generators
