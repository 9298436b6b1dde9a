// The explicit profile list, the information texts of a choice and the
// sheet grid's placement rules.

#include <gtest/gtest.h>

#include "generators/profile_choice.h"

namespace {

using namespace generators;

TEST(ExplicitProfileList, SplitsAtCommasIntoAtMostTwentyEntries) {
  const auto e = SplitExplicitProfileList("3, 1-5,,7.2");
  EXPECT_EQ(e[0], "3");
  EXPECT_EQ(e[1], "1-5");
  EXPECT_EQ(e[2], "");
  EXPECT_EQ(e[3], "7.2");
  EXPECT_EQ(e[4], "");
  std::string many;
  for (int i = 1; i <= 22; ++i) many += std::to_string(i) + ",";
  const auto twenty = SplitExplicitProfileList(many);
  EXPECT_EQ(twenty[19], "20");  // the 21st and 22nd are ignored
}

TEST(ExplicitProfileList, BoundsOfEntries) {
  const auto one = BoundsOfEntry("7.2", 9);
  EXPECT_EQ(one.lower, "7.2");
  EXPECT_EQ(one.upper, "7.2");
  const auto range = BoundsOfEntry("2-5", 9);
  EXPECT_EQ(range.lower, "2");
  EXPECT_EQ(range.upper, "5");
  const auto open = BoundsOfEntry("-", 9);
  EXPECT_EQ(open.lower, "1");
  EXPECT_EQ(open.upper, "9");
  // Split at the first "-" only.
  EXPECT_EQ(BoundsOfEntry("2-5-7", 9).upper, "5-7");
}

TEST(ExplicitProfileList, InformationTexts) {
  EXPECT_EQ(ExplicitListInformation(SplitExplicitProfileList("")), "brak wskazania profili");
  EXPECT_EQ(ExplicitListInformation(SplitExplicitProfileList(",3")), "brak wskazania profili");
  EXPECT_EQ(ExplicitListInformation(SplitExplicitProfileList("3")), "Profil: 3");
  EXPECT_EQ(ExplicitListInformation(SplitExplicitProfileList("1-5")), "Profile: 1-5");
  EXPECT_EQ(ExplicitListInformation(SplitExplicitProfileList("3,1-5,,8")), "Profile: 3, 1-5, 8");
}

TEST(BranchInformation, CountsInPolish) {
  EXPECT_EQ(BranchInformation(5, true, "1"), "5 odgałęzień do bieżącego profilu nr: 1");
  EXPECT_EQ(BranchInformation(3, true, "1"), "3 odgałęzienia do bieżącego profilu nr: 1");
  EXPECT_EQ(BranchInformation(1, false, "1.2"), "1 włączenie do bieżącego profilu nr: 1.2");
  EXPECT_EQ(BranchInformation(2, false, "1.2"), "2 włączenia do bieżącego profilu nr: 1.2");
  EXPECT_EQ(BranchInformation(0, true, "4"), "bieżący profil nr: 4 nie posiada odgałęzień");
}

TEST(ProfileDrawingFactorX, OwnScaleAsDenominatorOrDivisor) {
  EXPECT_DOUBLE_EQ(ProfileDrawingFactorX(2.0, 1.0), 0.5);    // RN3 = 2 at 1:1000
  EXPECT_DOUBLE_EQ(ProfileDrawingFactorX(500.0, 2.0), 0.5);  // RN3 = 500 whatever the project
  EXPECT_DOUBLE_EQ(ProfileDrawingFactorX(std::nullopt, 2.0), 2.0);
  EXPECT_DOUBLE_EQ(ProfileDrawingFactorX(0.0, 2.0), 2.0);
  EXPECT_DOUBLE_EQ(ProfileDrawingFactorX(-5.0, 2.0), 2.0);
}

TEST(SheetGrid, TwoByTwoWithFiveProfiles) {
  const SheetGrid g{2, 2, 400.0};
  // Rows of 2: profiles 1-2 on row 0 (top 500), 3-4 on row 1, 5 on row 2.
  EXPECT_DOUBLE_EQ(RowComparisonLevelY(g, 1), 500.0);
  EXPECT_DOUBLE_EQ(RowComparisonLevelY(g, 2), 500.0);
  EXPECT_DOUBLE_EQ(RowComparisonLevelY(g, 3), 300.0);
  EXPECT_DOUBLE_EQ(RowComparisonLevelY(g, 5), 100.0);
  EXPECT_FALSE(SheetFull(g, 3));
  EXPECT_TRUE(SheetFull(g, 4));
  EXPECT_FALSE(SheetFull(g, 5));
  // The second sheet is framed as if its last row (row 3) were drawn.
  EXPECT_DOUBLE_EQ(LastRowOfSheetComparisonLevelY(g, 5), -100.0);
  EXPECT_DOUBLE_EQ(LastRowOfSheetComparisonLevelY(g, 5), RowComparisonLevelY(g, 7));
  // One unbroken row stays at 100.
  EXPECT_DOUBLE_EQ(RowComparisonLevelY({0, 1, 400.0}, 9), 100.0);
  EXPECT_FALSE(SheetFull({0, 1, 400.0}, 9));
}

}  // namespace
