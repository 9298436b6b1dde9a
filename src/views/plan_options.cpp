#include "views/plan_options.h"

#include <array>

namespace views {

namespace {

constexpr std::array<PlanOptionBit, 13> kPoints = {{
    {"CBoxPZ1", 0},
    {"CBoxPZ2", 1},
    {"CBoxPZ3", 2},
    {"CBoxPZ4", 3},
    {"CBoxOpisRz", 4},
    {"RGTeren", 6},
    {"RGOdc", 7},
    {"RGWymiar", 8},
    {"RGShortSp", 11},
    {"RGShortDn", 12},
    {"CBL", 13},
    {"CBOpisUpperPZ", 14},
    {"CBZg", 15},
}};

constexpr std::array<PlanOptionBit, 18> kObjects = {{
    {"CBoxObiekt1", 0},  {"CBoxObiekt2", 1},  {"CBoxObiekt3", 2},    {"CBoxStrzalka", 3}, {"CBoxOdwierty", 4},
    {"CBoxWarstwy", 5},  {"CBPrzylacze", 6},  {"CBoxTeren", 7},      {"CBoxOpisTeren", 8}, {"RGOznUzbr", 9},
    {"RGOznArm", 10},    {"RGOznRury", 11},   {"CBRzednaDna", 12},   {"RGKatOpisuRury", 13},
    {"CBOznProf", 14},   {"CBKsztaltki", 15}, {"CBWlacz", 16},       {"CBSzerRur", 17},
}};

constexpr int kShortItem1Bit = 9;
constexpr int kShortItem2Bit = 10;

}  // namespace

std::span<const PlanOptionBit> PlanPointBits() { return kPoints; }
std::span<const PlanOptionBit> PlanObjectBits() { return kObjects; }

std::int32_t ShortSegmentBits(int item) {
  if (item == 1) return std::int32_t{1} << kShortItem1Bit;
  if (item == 2) return std::int32_t{1} << kShortItem2Bit;
  return 0;
}

int ShortSegmentItem(std::int32_t word) {
  // Read as a two-bit number: bit 9 alone is item 1, bit 10 alone item 2.
  const int item = (word >> kShortItem1Bit) & 3;
  return item <= 2 ? item : 2;
}

PlanOptionStates PlanOptionStatesOf(std::int32_t points, std::int32_t objects) {
  PlanOptionStates s;
  s.levelDetails = BitSet(points, 1);
  s.precision = BitSet(points, 2);
  s.segmentDetails = BitSet(points, 3);
  s.terrainText = BitSet(objects, 7);
  s.utilityMark = BitSet(objects, 0);
  s.fittingMark = BitSet(objects, 1);
  s.pipeMark = BitSet(objects, 2);
  return s;
}

}  // namespace views
