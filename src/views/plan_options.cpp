/*
 * Maps the check boxes and radio groups of the plan's label panel to bits of two option words, and
 * works out from those words which dependent controls are enabled. Two constant tables pair each
 * control name with a bit position taken from the option masks, and are handed out as spans over
 * static storage. The one three-way group has its own pair of functions, since it needs two bits.
 * No state is kept, so the functions can be called in any order.
 */
#include "views/plan_options.h"

#include <array>

#include "database/option_bits.h"

namespace views {

namespace {

namespace option = database::option;


// The size is written out: with a row too many the array does not compile, with one too few it
// ends in an entry with a null name and bit 0. Change the number together with the rows.
constexpr std::array<PlanOptionBit, 13> kPoints = {{
    {"CBoxPZ1", option::bitIndex(option::CBoxPZ1)},
    {"CBoxPZ2", option::bitIndex(option::CBoxPZ2)},
    {"CBoxPZ3", option::bitIndex(option::CBoxPZ3)},
    {"CBoxPZ4", option::bitIndex(option::CBoxPZ4)},
    {"CBoxOpisRz", option::bitIndex(option::CBoxOpisRz)},
    {"RGTeren", option::bitIndex(option::RGTeren)},
    {"RGOdc", option::bitIndex(option::RGOdc)},
    {"RGWymiar", option::bitIndex(option::RGWymiar)},
    {"RGShortSp", option::bitIndex(option::RGShortSp)},
    {"RGShortDn", option::bitIndex(option::RGShortDn)},
    {"CBL", option::bitIndex(option::CBL)},
    {"CBOpisUpperPZ", option::bitIndex(option::CBOpisUpperPZ)},
    {"CBZg", option::bitIndex(option::CBZg)},
}};

constexpr std::array<PlanOptionBit, 18> kObjects = {{
    {"CBoxObiekt1", option::bitIndex(option::CBoxObiekt1)},
    {"CBoxObiekt2", option::bitIndex(option::CBoxObiekt2)},
    {"CBoxObiekt3", option::bitIndex(option::CBoxObiekt3)},
    {"CBoxStrzalka", option::bitIndex(option::CBoxStrzalka)},
    {"CBoxOdwierty", option::bitIndex(option::CBoxOdwierty)},
    {"CBoxWarstwy", option::bitIndex(option::CBoxWarstwy)},
    {"CBPrzylacze", option::bitIndex(option::CBPrzylacze)},
    {"CBoxTeren", option::bitIndex(option::CBoxTeren)},
    {"CBoxOpisTeren", option::bitIndex(option::CBoxOpisTeren)},
    {"RGOznUzbr", option::bitIndex(option::RGOznUzbr)},
    {"RGOznArm", option::bitIndex(option::RGOznArm)},
    {"RGOznRury", option::bitIndex(option::RGOznRury)},
    {"CBRzednaDna", option::bitIndex(option::CBRzednaDna)},
    {"RGKatOpisuRury", option::bitIndex(option::RGKatOpisuRury)},
    {"CBOznProf", option::bitIndex(option::CBOznProf)},
    {"CBKsztaltki", option::bitIndex(option::CBKsztaltki)},
    {"CBWlacz", option::bitIndex(option::CBWlacz)},
    {"CBSzerRur", option::bitIndex(option::CBSzerRur)},
}};

constexpr int kShortItem1Bit = option::bitIndex(option::RGShortLSize);
constexpr int kShortItem2Bit = option::bitIndex(option::RGShortLFull);
// ShortSegmentItem shifts by the lower bit and masks with 3, which works while the two bits are
// neighbours in this order.
static_assert(kShortItem2Bit == kShortItem1Bit + 1, "RGShortL reads its two bits as one number");

}  // namespace

std::span<const PlanOptionBit> PlanPointBits() { return kPoints; }
std::span<const PlanOptionBit> PlanObjectBits() { return kObjects; }

// The result holds this group's bits alone; the other switches of the word have to be merged in
// separately.
std::int32_t ShortSegmentBits(int item) {
  if (item == 1) return std::int32_t{1} << kShortItem1Bit;
  if (item == 2) return std::int32_t{1} << kShortItem2Bit;
  return 0;
}

int ShortSegmentItem(std::int32_t word) {
  // Read as a two-bit number: bit 9 alone is item 1, bit 10 alone item 2.
  const int item = (word >> kShortItem1Bit) & 3;
  // Both bits set read as 3, which is no item, so 3 becomes item 2.
  return item <= 2 ? item : 2;
}

// The first three flags come from the points word, the other four from the objects word. Both
// arguments have the same type, so swapping them compiles.
PlanOptionStates PlanOptionStatesOf(std::int32_t points, std::int32_t objects) {
  PlanOptionStates s;
  auto on = [](std::int32_t word, option::Bit bit) { return (word & bit.value) != 0; };
  s.levelDetails = on(points, option::CBoxPZ2);
  s.precision = on(points, option::CBoxPZ3);
  s.segmentDetails = on(points, option::CBoxPZ4);
  s.terrainText = on(objects, option::CBoxTeren);
  s.utilityMark = on(objects, option::CBoxObiekt1);
  s.fittingMark = on(objects, option::CBoxObiekt2);
  s.pipeMark = on(objects, option::CBoxObiekt3);
  return s;
}

}  // namespace views
