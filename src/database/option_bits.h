#pragma once
// Named bits of the project's drawing option words (`OptionFlags`, one int32
// word per drawing-configuration row 1..28).
//
// Every bit is named after the control that sets it and carries its row and
// its value, never a bit count: texts about these options number bits two
// ways ("bit 4" for the bit of value 4 next to "bits 0..6" counted from 0),
// and a value cannot be misread. The last two digits of a control name count
// the controls of its row from 1 in control order, so `CB2103` is the third
// box of row 21, value 4, and `CB2701` the first box of row 27, value 1.

#include <bit>
#include <cstdint>
#include <span>

#include "database/drawing_config.h"

namespace database::option {

using Bit = database::OptionBit;

// True when the bit is set in the option word of its row. A row outside the
// given words reads as clear.
inline bool isSet(std::span<const std::int32_t> optionFlags, Bit bit) {
  if (bit.row < 0 || static_cast<std::size_t>(bit.row) >= optionFlags.size()) return false;
  return (optionFlags[static_cast<std::size_t>(bit.row)] & bit.value) != 0;
}

// The position of the bit, counted from 0 (for a control that stores an item
// index there).
inline constexpr int bitIndex(Bit bit) { return std::countr_zero(static_cast<std::uint32_t>(bit.value)); }

// The word with the bit set or cleared.
inline constexpr std::int32_t withBit(std::int32_t word, Bit bit, bool on) {
  return on ? (word | bit.value) : (word & ~bit.value);
}

// Rows of the sheet frame distances (`OptionDistances`, millimetres; the
// row's "N12" holds centimetres), group "Ramka rysunkowa".
namespace distance_row {
inline constexpr int kHeight = 1;             // "Wysokość"
inline constexpr int kMargin = 2;             // "Wewnętrzny margines"
inline constexpr int kExtraLeftMargin = 3;    // "Dodatkowy lewy margines"
inline constexpr int kDrawingFromLeft = 4;    // "Odległość rysunku (od lewej)"
inline constexpr int kDrawingFromBottom = 5;  // "Odległość rysunku (od dołu)"
inline constexpr int kTitleBlockRoom = 6;     // "Miejsce na tabelkę"
inline constexpr int kSheetWidth = 7;         // "Szerokość arkusza"
inline constexpr int kWholeSheets = 10;       // "Długość ramki wielokrotnością arkusza": 1 or 0
}  // namespace distance_row

// Rows of the option values (`OptionValues`, the row's "N17").
namespace value_row {
inline constexpr int kTerrainCalloutCorner = 1;     // ComboBox1, corner 0..3
inline constexpr int kLayerCalloutCorner = 2;       // ComboBox2
inline constexpr int kBoreholeCalloutCorner = 3;    // ComboBox3
inline constexpr int kFoundationCalloutCorner = 5;  // ComboBox5
inline constexpr int kLevelCalloutCorner = 6;       // ComboBox6 (hidden)
inline constexpr int kDistanceRounding = 11;        // CBox1, rounding step 0..6
inline constexpr int kNodeLabelPosition = 12;       // Edit12, cm
inline constexpr int kSchemePosition = 13;          // Edit13, cm (hidden)
inline constexpr int kCoordinateRounding = 15;      // CBox2, rounding step 0..6
inline constexpr int kDimensionChainPosition = 18;  // Edit18, cm
inline constexpr int kMaterialBaseLevel = 21;       // Edit21
inline constexpr int kTrenchBaseLevel = 22;         // Edit22
inline constexpr int kAboveTerrainPosition = 23;    // Edit23, cm
inline constexpr int kCoordinatePrecision = 25;     // RGDec, 0..2 = "2", "3", "4" decimals
}  // namespace value_row

// Row 1: profile-table options.
inline constexpr Bit CB101{1, 0x1};          // "Spadki w promilach"
inline constexpr Bit CB102{1, 0x2};          // "Zmiana hektometrów na kilometry"
inline constexpr Bit CB103{1, 0x4};          // "Odległości do hektometrów"
inline constexpr Bit CB104{1, 0x8};          // rounding of distances
inline constexpr Bit CB105{1, 0x10};         // "zmiana symbolu hektometru"
inline constexpr Bit CB106{1, 0x20};         // rounding of coordinates
inline constexpr Bit CB107{1, 0x40};         // "Czytelność"
inline constexpr Bit CB108{1, 0x80};         // rounding of slopes
inline constexpr Bit CB109{1, 0x100};        // rounding of angles
inline constexpr Bit CB110{1, 0x200};        // "Rzędne w milimetrach"
inline constexpr Bit CBLiniaPP{1, 0x400};    // "Pogrubiona linia PP"
inline constexpr Bit CBZmianaPP{1, 0x800};   // "Opis zmiany poziomu na linii PP"
inline constexpr Bit CBSpadkiPZ{1, 0x1000};  // "Spadki między punktami trasy"
inline constexpr Bit CBLiniaSP{1, 0x2000};   // "Pogrubiona linia spadku"
inline constexpr Bit CBNrProfilu{1, 0x4000}; // "Nr profilu"
inline constexpr Bit CBZRTi{1, 0x8000};      // "Dodatkowo zagłębienie do RTi"

// Row 2: group "Kontrola".
inline constexpr Bit CB201{2, 0x1};  // "odległości"
inline constexpr Bit CB202{2, 0x2};  // "spadki wyliczone"

// Rows 3..10: group "Dane dodatkowe" of the profile table; row r holds one
// data item, its bits one object group each (check box `CB` r "0" group+1).
namespace table_row {
inline constexpr int kFirst = 3;
inline constexpr int kDesignTerrain = 3;     // "teren proj."
inline constexpr int kExistingTerrain = 4;   // "teren istn."
inline constexpr int kNetworkLevels = 5;     // "rzędne sieci"
inline constexpr int kTrenchLevel = 6;       // "rzędna wykopu"
inline constexpr int kNetworkDepth = 7;      // "zagł. sieci"
inline constexpr int kTrenchDepth = 8;       // "zagł. wykopu"
inline constexpr int kCoordinates = 9;       // "wsp. X, Y"
inline constexpr int kDistances = 10;        // "odległości"
inline constexpr int kLast = 10;
}  // namespace table_row
namespace table_group {
inline constexpr std::int32_t kExtraPoints = 0x1;            // "Punkty dodatkowe"
inline constexpr std::int32_t kUndergroundUtilities = 0x2;   // "Uzbr. podziemne"
inline constexpr std::int32_t kOverheadUtilities = 0x4;      // "Uzbr. nadziemne"
inline constexpr std::int32_t kCrossings = 0x8;              // "Skrzyżowania" (hidden)
inline constexpr std::int32_t kFittings = 0x10;              // "Armatura"
inline constexpr std::int32_t kProtectivePipes = 0x20;       // "Rury ochronne"
inline constexpr int kCount = 6;
}  // namespace table_group
inline constexpr Bit tableContent(int row, std::int32_t group) { return Bit{row, group}; }

// Row 11: the main window's project switches.
inline constexpr Bit CB1101{11, 1};        // "Stały poziom porównawczy"
inline constexpr Bit CmBoxZg{11, 2};       // "Interpretacja zagłębień" item 1 ("@" required)
inline constexpr Bit CB1103{11, 4};        // "Powykonawczy (istniejący)"
inline constexpr Bit RG1104{11, 8};        // item 1 "tylko wymiar odcinka"
inline constexpr Bit CB1106{11, 32};       // "oznaczenie profilu" (hidden)
inline constexpr Bit CB1107{11, 64};       // "nazwa odcinka" (hidden)
inline constexpr Bit CmBoxTeren{11, 128};  // item 1 "Niezależna od terenu istn."
inline constexpr Bit CmBoxSp{11, 256};     // item 1 "Wyliczony"
inline constexpr Bit CB1120Sp{11, 2048};   // "Zaokrąglony do 0.1%"

// Row 12: drawing options sheet, one bit per control in control order
// (a radio group stores its item index).
inline constexpr Bit CB1201{12, 0x1};     // "Oś kanału / rurociągu"
inline constexpr Bit CB1202{12, 0x2};     // "Oznaczenie węzłów:"
inline constexpr Bit RG1203{12, 0x4};     // item 1 "w odnośniku"
inline constexpr Bit CB1204{12, 0x8};     // "Schemat"
inline constexpr Bit RG1205{12, 0x10};    // item 1 "nad węzłem"
inline constexpr Bit CB1206{12, 0x20};    // "Schemat sieci:"
inline constexpr Bit RG1207{12, 0x40};    // item 1 "nad profilem"
inline constexpr Bit CB1208{12, 0x80};    // "Opis tekstowy:"
inline constexpr Bit RG1209{12, 0x100};   // item 1 "osobny opis na linii PZ"
inline constexpr Bit CB1210{12, 0x200};   // "Oś studni i zbiorników"
inline constexpr Bit RG1211{12, 0x400};   // item 1 "Kąt" (item 0 "Zał.")
inline constexpr Bit CB1212{12, 0x800};   // "Współrzędne X,Y"
inline constexpr Bit RG1213{12, 0x1000};  // item 1 "Rzeczywisty" (item 0 "Lokalny")
inline constexpr Bit CB1214{12, 0x2000};  // "z opisem kątów"
inline constexpr Bit CB1215{12, 0x4000};  // "Zaokrąglenie wartości kąta"
inline constexpr Bit RG1212{12, 0x8000};  // item 1 "Kąt" (item 0 "Zał.")

// Row 13: drawing options, objects.
inline constexpr Bit CB1301{13, 0x1};     // "Graficzne oznaczenie TP"
inline constexpr Bit CB1302{13, 0x2};     // "Graficzne oznaczenie TI"
inline constexpr Bit CB1303{13, 0x4};     // "Skrzyżowania półautomatyczne"
inline constexpr Bit CB1304{13, 0x8};     // "Poziomowanie dróg i chodników"
inline constexpr Bit CB1305{13, 0x10};    // "Zaznaczenie osi uzbrojenia"
inline constexpr Bit CB1306{13, 0x20};    // "Studnie bez fundamentów"
inline constexpr Bit CB1307{13, 0x40};    // "Zmiana symbolu hydrantu"
inline constexpr Bit CB1308{13, 0x80};    // "Łańcuch wymiarowy"
inline constexpr Bit CB1309{13, 0x100};   // "Załom"
inline constexpr Bit CB1216{13, 0x4000};  // "Wymiar odcinka zamiast nr kąta"

// Row 14: item index of "spadku profili" ("Od początku", "Od końca"):
// set, a profile without a type of its own is computed from its end.
inline constexpr Bit RG1401{14, 1};

// Row 15: the whole word is the item index of `RG15`, how the levels of the
// profiles are referred ("dno", "oś", "strop").
inline constexpr int kLevelReferenceRow = 15;

// Row 16: level call-outs, "Rzędna" or "Zagłębienie" (item 1 sets the bit).
inline constexpr Bit kCalloutRelative{16, 0x1};  // no control: call-out values relative to the design terrain
inline constexpr Bit RG2{16, 0x2};               // soil layers, page "WARSTWY"
inline constexpr Bit RG3{16, 0x4};               // boreholes, page "ODWIERTY"
inline constexpr Bit kNodeCalloutsFromDesignTerrain{16, 0x10};  // no control
inline constexpr Bit kCalloutDepths{16, 0x20};  // no control: crossing call-outs as depths under the design terrain

// Row 17: group "Odnośnik dodatkowych punktów terenu".
inline constexpr Bit CB1701{17, 0x1};  // "Teren projektowany"
inline constexpr Bit CB1702{17, 0x2};  // "Teren istniejący"
// Row 17, geology form: what the geology shows.
inline constexpr Bit CB1703{17, 0x4};   // "Warstwy geologiczne"
inline constexpr Bit CB1704{17, 0x8};   // "Zwierciadło wody"
inline constexpr Bit CB1705{17, 0x10};  // "Otwór odwiertu"
inline constexpr Bit CB1706{17, 0x20};  // "Warstwy odwiertu"
inline constexpr Bit CB1707{17, 0x40};  // "Zwierciadło odwiertu"

// Row 19: elevation call-outs at the nodes. Only "Odnośnik przy fundamencie
// studni" has a control, and storing it clears the other bits, which the
// profile drawing reads all the same.
inline constexpr Bit kCalloutTerrain{19, 0x1};
inline constexpr Bit kCalloutNodeTop{19, 0x2};
inline constexpr Bit kCalloutNodeTopLess015{19, 0x4};
inline constexpr Bit kCalloutOutLevel{19, 0x8};
inline constexpr Bit CB1905{19, 0x10};  // "Odnośnik przy fundamencie studni"
inline constexpr Bit kInletTopCallout{19, 0x20};
inline constexpr Bit kInletBottomCallout{19, 0x40};

// Row 20: "Odnośnik z rzędną", one box per utility class.
inline constexpr Bit CB2001{20, 0x1};
inline constexpr Bit CB2002{20, 0x2};
inline constexpr Bit CB2003{20, 0x4};
inline constexpr Bit CB2004{20, 0x8};
inline constexpr Bit CB2005{20, 0x10};
inline constexpr Bit CB2006{20, 0x20};
inline constexpr Bit CB2007{20, 0x40};

// Row 21: segments sheet.
inline constexpr Bit CB2101{21, 0x1};  // "Opis materiału na linii bazowej:"
inline constexpr Bit CB2102{21, 0x2};  // "Opis wykopu na linii bazowej:"
inline constexpr Bit CB2103{21, 0x4};  // "Grubość ścianki przewodu (5%)"
inline constexpr Bit CB2104{21, 0x8};  // "Opis2 + długość wykopu"

// Row 22: element texts.
inline constexpr Bit RG2201{22, 0x1};  // "Odnośniki": item 1 "Pionowe"
inline constexpr Bit RG2202{22, 0x2};  // "Teksty": item 1 "Pionowe"
inline constexpr Bit RG2203{22, 0x4};  // item 1 "w dół"

// Row 23: description placement. CB2301 is set when its box is cleared.
inline constexpr Bit CB2301{23, 0x1};  // "przesunięcie poziome"
inline constexpr Bit CB2302{23, 0x2};  // "przesunięcie opisu za linię"
inline constexpr Bit CB2303{23, 0x4};  // "przesunięcie opisu węzła w górę"

// Row 24: vertical descriptions per kind.
inline constexpr Bit CB2401{24, 0x1};    // "Kanalizacja"
inline constexpr Bit CB2402{24, 0x2};    // "Wodociągi"
inline constexpr Bit CB2403{24, 0x4};    // "Sieć cieplna"
inline constexpr Bit CB2404{24, 0x8};    // "Gazociągi"
inline constexpr Bit CB2405{24, 0x10};   // "Kable, przewody"
inline constexpr Bit CB2406{24, 0x20};   // "Uzbr. nadziemne"
inline constexpr Bit CB2407{24, 0x40};   // "Skrzyżowania"
inline constexpr Bit CB2408{24, 0x80};   // "Węzły"
inline constexpr Bit CB2409{24, 0x100};  // "Armatura"
inline constexpr Bit CB2410{24, 0x200};  // "Włączenia"

// Row 18: the whole word is the item index of the plan's text angle
// `RGKatOdn` ("0°", "90°", "180°", "270°").
inline constexpr int kPlanTextAngleRow = 18;

// Row 25: plan points and segments of the plan view.
inline constexpr Bit CBoxPZ1{25, 1 << 0};         // "Nazwa punktu"
inline constexpr Bit CBoxPZ2{25, 1 << 1};         // "Rzędne"
inline constexpr Bit CBoxPZ3{25, 1 << 2};         // "Współrzędne"
inline constexpr Bit CBoxPZ4{25, 1 << 3};         // "Odcinki"
inline constexpr Bit CBoxOpisRz{25, 1 << 4};      // "z opisem"
inline constexpr Bit RGTeren{25, 1 << 6};         // "Studnia": item 1 "właz"
inline constexpr Bit RGOdc{25, 1 << 7};           // item 1 "spadek, L= /"
inline constexpr Bit RGWymiar{25, 1 << 8};        // "Wymiar": item 1 "materiał"
// `RGShortL` takes two bits: item 0 "tylko L=" sets neither.
inline constexpr Bit RGShortLSize{25, 1 << 9};    // "krótki odcinek": item 1 "wymiar / L="
inline constexpr Bit RGShortLFull{25, 1 << 10};   // "krótki odcinek": item 2 "pełny opis"
inline constexpr Bit RGShortSp{25, 1 << 11};      // "stały spadek": item 1 "pełny opis"
inline constexpr Bit RGShortDn{25, 1 << 12};      // "stały wymiar": item 1 "pełny opis"
inline constexpr Bit CBL{25, 1 << 13};            // "długość  - L -"
inline constexpr Bit CBOpisUpperPZ{25, 1 << 14};  // "tylko dla PZ z dużą literą"
inline constexpr Bit CBZg{25, 1 << 15};           // "z zagłębieniem"

// Row 26: plan objects of the plan view.
inline constexpr Bit CBoxObiekt1{26, 1 << 0};     // "Uzbrojenie"
inline constexpr Bit CBoxObiekt2{26, 1 << 1};     // "Armatura"
inline constexpr Bit CBoxObiekt3{26, 1 << 2};     // "Rury ochronne"
inline constexpr Bit CBoxStrzalka{26, 1 << 3};    // "Ozn kierunku"
inline constexpr Bit CBoxOdwierty{26, 1 << 4};    // "Odwierty"
inline constexpr Bit CBoxWarstwy{26, 1 << 5};     // "Warstwy"
inline constexpr Bit CBPrzylacze{26, 1 << 6};     // "W przyłączu jednoodcinkowym: tylko L ="
inline constexpr Bit CBoxTeren{26, 1 << 7};       // "Rzędne dodatkowych punktów terenu"
inline constexpr Bit CBoxOpisTeren{26, 1 << 8};   // "z opisem"
inline constexpr Bit RGOznUzbr{26, 1 << 9};       // item 1 "Ozn"
inline constexpr Bit RGOznArm{26, 1 << 10};       // item 1 "Ozn"
inline constexpr Bit RGOznRury{26, 1 << 11};      // item 1 "wg profilu"
inline constexpr Bit CBRzednaDna{26, 1 << 12};    // "rzędna dna osadnika"
inline constexpr Bit RGKatOpisuRury{26, 1 << 13}; // item 1 "wg opisu węzła"
inline constexpr Bit CBOznProf{26, 1 << 14};      // "Ozn profilu"
inline constexpr Bit CBKsztaltki{26, 1 << 15};    // "Kształtki - symbol kwadratowy"
inline constexpr Bit CBWlacz{26, 1 << 16};        // "rzędne włączeń"
inline constexpr Bit CBSzerRur{26, 1 << 17};      // "min. szer. 1mm"

// Row 27: "Wielkie litery", objects.
inline constexpr Bit CB2701{27, 0x1};   // "Węzły *"
inline constexpr Bit CB2702{27, 0x2};   // "Armatura *"
inline constexpr Bit CB2703{27, 0x4};   // "Włączenia *"
inline constexpr Bit CB2704{27, 0x8};   // "Odcinki *"
inline constexpr Bit CB2705{27, 0x10};  // "Elementy *"
inline constexpr Bit CB2706{27, 0x20};  // "Bloki *"
inline constexpr Bit CB2707{27, 0x40};  // "Wykopy *"

// Row 28: "Wielkie litery", utilities.
inline constexpr Bit CB2801{28, 0x1};   // "Kanalizacja *"
inline constexpr Bit CB2802{28, 0x2};   // "Wodociągi *"
inline constexpr Bit CB2803{28, 0x4};   // "Sieć cieplna *"
inline constexpr Bit CB2804{28, 0x8};   // "Gazociągi *"
inline constexpr Bit CB2805{28, 0x10};  // "Kable, przewody *"
inline constexpr Bit CB2806{28, 0x20};  // "Uzbr. nadziemne *"
inline constexpr Bit CB2807{28, 0x40};  // "Skrzyżowania" (hidden)

}  // namespace database::option
