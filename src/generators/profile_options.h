#pragma once
// The option bits the profile drawing reads, under the names the drawing
// code gives them; each stands for the one named bit of its control.

#include <cstdint>

#include "database/option_bits.h"
#include "output/drawing_options.h"

namespace generators {

using OptionBit = database::OptionBit;

namespace opt {
// Row 1: profile-table options.
inline constexpr OptionBit kKilometreLabels = database::option::CB102;         // "Zmiana hektometrów na kilometry"
inline constexpr OptionBit kDistancesToHectometre = database::option::CB103;   // "Odległości do hektometrów"
inline constexpr OptionBit kRoundDistances = database::option::CB104;          // rounding of "odległości"
inline constexpr OptionBit kRoundCoordinates = database::option::CB106;       // rounding of "współrzędnych"
inline constexpr OptionBit kReadability = database::option::CB107;            // "Czytelność"
inline constexpr OptionBit kBoldComparisonLine = database::option::CBLiniaPP;    // "Pogrubiona linia PP"
inline constexpr OptionBit kProfileNumber = database::option::CBNrProfilu;        // "Nr profilu"
inline constexpr OptionBit kSlopesPerMille = database::option::CB101;          // "Spadki w promilach"
inline constexpr OptionBit kRoundSlopes = database::option::CB108;            // rounding of "spadków"
inline constexpr OptionBit kRoundAngles = database::option::CB109;           // rounding of "kątów"
inline constexpr OptionBit kLevelsInMillimetres = database::option::CB110;   // "Rzędne w milimetrach"
inline constexpr OptionBit kLevelChangeOnLine = database::option::CBZmianaPP;     // "Opis zmiany poziomu na linii PP"
inline constexpr OptionBit kSlopesBetweenPoints = database::option::CBSpadkiPZ;  // "Spadki między punktami trasy"
inline constexpr OptionBit kBoldSlopeLine = database::option::CBLiniaSP;        // "Pogrubiona linia spadku"
inline constexpr OptionBit kDepthToExisting = database::option::CBZRTi;      // "Dodatkowo zagłębienie do RTi"
// Row 2: "Kontrola".
inline constexpr OptionBit kCheckDistances = database::option::CB201;  // "odległości"
inline constexpr OptionBit kCheckSlopes = database::option::CB202;     // "spadki wyliczone"
// Row 11: the main window's switches.
inline constexpr OptionBit kComputedSlope = database::option::CmBoxSp;  // "Spadek profilu": "Wyliczony"
// Row 12: drawing options.
inline constexpr OptionBit kPipeAxis = database::option::CB1201;               // "Oś kanału / rurociągu"
inline constexpr OptionBit kNetworkSchema = database::option::CB1206;         // "Schemat sieci:"
inline constexpr OptionBit kRoundAngleValue = database::option::CB1215;     // "Zaokrąglenie wartości kąta"
inline constexpr OptionBit kAngleModeKat = database::option::RG1212;        // angle mode "Kąt" (clear: "Zał.")
inline constexpr OptionBit kNodeNames = database::option::CB1202;              // "Oznaczenie węzłów:"
inline constexpr OptionBit kNamesInLeader = database::option::RG1203;          // "w odnośniku" (clear: "nad węzłem")
inline constexpr OptionBit kSchema = database::option::CB1204;                 // "Schemat"
inline constexpr OptionBit kSchemaAboveNode = database::option::RG1205;       // "nad węzłem" (clear: "pod węzłem")
inline constexpr OptionBit kManholeAxis = database::option::CB1210;          // "Oś studni i zbiorników"
inline constexpr OptionBit kCoordinateTexts = database::option::CB1212;      // "Współrzędne X,Y"
inline constexpr OptionBit kRealAngles = database::option::RG1213;          // "Rzeczywisty" (clear: "Lokalny")
inline constexpr OptionBit kAngleTexts = database::option::CB1214;          // "z opisem kątów"
// Row 13.
inline constexpr OptionBit kLevelRoads = database::option::CB1304;             // "Poziomowanie dróg i chodników"
inline constexpr OptionBit kUtilityAxisCross = database::option::CB1305;      // "Zaznaczenie osi uzbrojenia"
inline constexpr OptionBit kManholesWithoutFoundation = database::option::CB1306;  // "Studnie bez fundamentów"
inline constexpr OptionBit kHydrantSymbolChange = database::option::CB1307;   // "Zmiana symbolu hydrantu"
inline constexpr OptionBit kDimensionChain = database::option::CB1308;        // "Łańcuch wymiarowy"
inline constexpr OptionBit kSegmentSizeForAngle = database::option::CB1216;  // "Wymiar odcinka zamiast nr kąta"
// Row 16: callout values relative to the design terrain.
inline constexpr OptionBit kCalloutRelative = database::option::kCalloutRelative;
// Row 16: the node callouts' values relative to the design terrain.
inline constexpr OptionBit kNodeCalloutsFromDesignTerrain = database::option::kNodeCalloutsFromDesignTerrain;
// Row 17: callouts of additional terrain points.
inline constexpr OptionBit kDesignGroundCallout = database::option::CB1701;    // "Teren projektowany"
inline constexpr OptionBit kExistingGroundCallout = database::option::CB1702;  // "Teren istniejący"
// Row 19: elevation callouts at the nodes.
inline constexpr OptionBit kCalloutTerrain = database::option::kCalloutTerrain;
inline constexpr OptionBit kCalloutNodeTop = database::option::kCalloutNodeTop;
inline constexpr OptionBit kCalloutNodeTopLess015 = database::option::kCalloutNodeTopLess015;
inline constexpr OptionBit kCalloutOutLevel = database::option::kCalloutOutLevel;
inline constexpr OptionBit kCalloutFoundation = database::option::CB1905;  // "Odnośnik przy fundamencie studni"
// Row 21: segment form.
inline constexpr OptionBit kDescriptionOnBaseLine = database::option::CB2101;  // "Opis materiału na linii bazowej:"
}  // namespace opt

inline bool IsSet(const output::DrawingOptions& o, OptionBit b) {
  return (o.optionFlags[static_cast<std::size_t>(b.row)] & static_cast<std::uint32_t>(b.value)) != 0;
}

// Option values and distances by row.
inline double OptionValue(const output::DrawingOptions& o, int row) {
  return o.optionValues[static_cast<std::size_t>(row)];
}
inline double OptionDistance(const output::DrawingOptions& o, int row) {
  return o.optionDistances[static_cast<std::size_t>(row)];
}

}  // namespace generators
