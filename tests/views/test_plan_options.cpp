// The plan's label switches against their option words: every control has
// its own bit, "krótki odcinek" takes two, and the panel's enabling rules
// follow the switches they depend on.

#include <gtest/gtest.h>

#include <set>
#include <string>

#include "views/plan_options.h"

using namespace views;

TEST(PlanOptionWords, EveryControlHasABitOfItsOwnAndTheGapsAreTheSpecialOnes) {
  std::set<int> bits;
  std::set<std::string> names;
  for (const PlanOptionBit& b : PlanPointBits()) {
    EXPECT_TRUE(bits.insert(b.bit).second) << b.control;
    names.insert(b.control);
  }
  // Bit 5 is always 0; bits 9 and 10 are "krótki odcinek".
  EXPECT_EQ(bits, (std::set<int>{0, 1, 2, 3, 4, 6, 7, 8, 11, 12, 13, 14, 15}));
  bits.clear();
  for (const PlanOptionBit& b : PlanObjectBits()) {
    EXPECT_TRUE(bits.insert(b.bit).second) << b.control;
    EXPECT_TRUE(names.insert(b.control).second) << b.control;
  }
  EXPECT_EQ(bits.size(), 18u);
  EXPECT_EQ(*bits.rbegin(), 17);
}

TEST(PlanOptionWords, ShortSegmentTakesBit9OrBit10) {
  EXPECT_EQ(ShortSegmentBits(0), 0);
  EXPECT_EQ(ShortSegmentBits(1), 512);
  EXPECT_EQ(ShortSegmentBits(2), 1024);
  EXPECT_EQ(ShortSegmentItem(0), 0);
  EXPECT_EQ(ShortSegmentItem(512 | 1), 1);
  EXPECT_EQ(ShortSegmentItem(1024 | 0x8000), 2);
  // Both bits set (a word from elsewhere) reads as the full description.
  EXPECT_EQ(ShortSegmentItem(1536), 2);
}

TEST(PlanOptionWords, DependentControlsFollowTheirSwitches) {
  const PlanOptionStates none = PlanOptionStatesOf(0, 0);
  EXPECT_FALSE(none.levelDetails || none.precision || none.segmentDetails || none.terrainText ||
               none.utilityMark || none.fittingMark || none.pipeMark);
  // "Rzędne" (bit 1), "Współrzędne" (bit 2), "Odcinki" (bit 3).
  const PlanOptionStates points = PlanOptionStatesOf(0x2 | 0x8, 0);
  EXPECT_TRUE(points.levelDetails);
  EXPECT_FALSE(points.precision);
  EXPECT_TRUE(points.segmentDetails);
  EXPECT_TRUE(PlanOptionStatesOf(0x4, 0).precision);
  // Terrain levels (bit 7) and the three object classes (bits 0..2).
  const PlanOptionStates objects = PlanOptionStatesOf(0, 0x80 | 0x2);
  EXPECT_TRUE(objects.terrainText);
  EXPECT_FALSE(objects.utilityMark);
  EXPECT_TRUE(objects.fittingMark);
  EXPECT_FALSE(objects.pipeMark);
}
