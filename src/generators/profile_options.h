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
// Row 12: drawing options.
constexpr OptionBit kPipeAxis{12, 0x1};               // "Oś kanału / rurociągu"
constexpr OptionBit kNetworkSchema{12, 0x20};         // "Schemat sieci:"
constexpr OptionBit kRoundAngleValue{12, 0x4000};     // "Zaokrąglenie wartości kąta"
constexpr OptionBit kAngleModeKat{12, 0x8000};        // angle mode "Kąt" (clear: "Zał.")
// Row 13.
constexpr OptionBit kLevelRoads{13, 0x8};             // "Poziomowanie dróg i chodników"
constexpr OptionBit kUtilityAxisCross{13, 0x10};      // "Zaznaczenie osi uzbrojenia"
constexpr OptionBit kManholesWithoutFoundation{13, 0x20};  // "Studnie bez fundamentów"
constexpr OptionBit kHydrantSymbolChange{13, 0x40};   // "Zmiana symbolu hydrantu"
constexpr OptionBit kDimensionChain{13, 0x80};        // "Łańcuch wymiarowy"
constexpr OptionBit kSegmentSizeForAngle{13, 0x4000};  // "Wymiar odcinka zamiast nr kąta"
// Row 16: callout values relative to the design terrain.
constexpr OptionBit kCalloutRelative{16, 0x1};
// Row 17: callouts of additional terrain points.
constexpr OptionBit kDesignGroundCallout{17, 0x1};    // "Teren projektowany"
constexpr OptionBit kExistingGroundCallout{17, 0x2};  // "Teren istniejący"
}  // namespace opt

inline bool IsSet(const output::DrawingOptions& o, OptionBit b) {
  return (o.optionFlags[static_cast<std::size_t>(b.row)] & b.mask) != 0;
}

}  // namespace generators
