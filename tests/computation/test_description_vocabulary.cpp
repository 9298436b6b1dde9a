/*
 * Checks how description texts are shortened, how entries are classified, and how labels and
 * configured texts are chosen, with the rows held in memory. InitDescriptionLabels has to run
 * first: it picks the labels from the project values and option bits and counts the rows of each
 * kind. The lookups go by those counts, ask the row source for a filtered set and copy the texts
 * of the match into the vocabulary's member for that kind, or clear that member on a miss. Since
 * the source notes each filter, a test can tell a search without a match from one that never
 * asked.
 */
#include <gtest/gtest.h>

#include <array>

#include "computation/description_vocabulary.h"
#include "computation/option_bits.h"
#include "description_rows_fake.h"
#include "support/param_names.h"

namespace computation {
namespace {

using testing::FakeDescriptionRows;

// Bits of the same row are combined with OR, so they add up instead of replacing each other. An
// empty list gives all zeros.
std::array<std::int32_t, 29> flagsWith(std::initializer_list<option::Bit> bits) {
  std::array<std::int32_t, 29> f{};
  for (option::Bit b : bits) f[static_cast<std::size_t>(b.row)] |= b.value;
  return f;
}

// Shortening word by word needs both a level below Full and the 0x10 bit in wersja; without either
// the text comes back whole. A lone dash gives an empty text in both settings tried.
TEST(AbbreviateDescription, LevelsAndDash) {
  struct Case {
    const char* text;
    DescriptionLevel level;
    std::int32_t wersja;
    const char* expected;
  };
  // Ten characters over the limit of 50, so that a cut shows.
  const std::string longTail(60, 'x');
  const Case cases[] = {
      {"-", DescriptionLevel::Full, 0, ""},
      {"-", DescriptionLevel::Shortest, 0x10, ""},
      {"", DescriptionLevel::Short, 0x10, ""},
      {"rura PVC", DescriptionLevel::Full, 0x10, "rura PVC"},
      {"rura PVC", DescriptionLevel::Short, 0, "rura PVC"},
      {"rura  PVC", DescriptionLevel::Shortest, 0x10, "rura  PVC"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(AbbreviateDescription(c.text, c.level, c.wersja), c.expected) << c.text;
  // Word by word, the rest after each blank is taken as at most 50 characters.
  EXPECT_EQ(AbbreviateDescription("a " + longTail, DescriptionLevel::Short, 0x10), "a " + longTail.substr(0, 50));
  // The same text without the bit, then at level Full: the tail keeps its 60 characters both
  // times.
  EXPECT_EQ(AbbreviateDescription("a " + longTail, DescriptionLevel::Short, 0), "a " + longTail);
  EXPECT_EQ(AbbreviateDescription("a " + longTail, DescriptionLevel::Full, 0x10), "a " + longTail);
  EXPECT_EQ(AbbreviateWord("Istn.", DescriptionLevel::Shortest, true), "Istn.");
}

// "auto" is matched in any case but as the whole text, so "autos" is an individual entry, and so
// is "--", since only a single dash means none.
TEST(DescriptionEntry, Classification) {
  EXPECT_EQ(ClassifyDescriptionEntry("-"), DescriptionEntryKind::None);
  EXPECT_EQ(ClassifyDescriptionEntry(""), DescriptionEntryKind::Automatic);
  EXPECT_EQ(ClassifyDescriptionEntry("auto"), DescriptionEntryKind::Automatic);
  EXPECT_EQ(ClassifyDescriptionEntry("AuTo"), DescriptionEntryKind::Automatic);
  EXPECT_EQ(ClassifyDescriptionEntry("+ PE"), DescriptionEntryKind::AutomaticPlus);
  EXPECT_EQ(ClassifyDescriptionEntry("autos"), DescriptionEntryKind::Individual);
  EXPECT_EQ(ClassifyDescriptionEntry("--"), DescriptionEntryKind::Individual);
  // The blank after the plus sign stays part of the appended text.
  EXPECT_EQ(DescriptionEntrySuffix("+ PE"), " PE");
  // Characters 2 to 51: fifty Polish letters survive of sixty.
  std::string sixty, fifty;
  // Each letter takes two bytes in UTF-8, so a limit counted in bytes would leave 25 letters
  // instead of 50.
  for (int i = 0; i < 60; ++i) sixty += "ą";
  for (int i = 0; i < 50; ++i) fifty += "ą";
  EXPECT_EQ(DescriptionEntrySuffix("+" + sixty), fifty);
}

// One project setting with the four labels that depend on it. The other labels are the same for
// every case and are checked in the test body.
struct LabelCase {
  const char* name;
  std::int32_t odc;
  double kt;
  std::vector<option::Bit> bits;
  const char* status;
  const char* connection;
  const char* projectLevel;
  const char* angle;
};

class Labels : public ::testing::TestWithParam<LabelCase> {};

// Sets the option bits, prepares the vocabulary without any rows and compares the labels at each
// level. One expected text per label is enough, because these labels are not shortened at any
// level.
TEST_P(Labels, ChosenByProjectAndOptions) {
  const LabelCase& k = GetParam();
  FakeDescriptionRows rows;
  DescriptionVocabulary v;
  std::array<std::int32_t, 29> flags{};
  for (option::Bit b : k.bits) flags[static_cast<std::size_t>(b.row)] |= b.value;
  v.InitDescriptionLabels(rows, LabelInputs{k.odc, k.kt, flags});
  const DescriptionLabels& l = v.labels();
  for (DescriptionLevel level : kDescriptionLevels) {
    EXPECT_EQ(at(l.statusWord, level), k.status) << k.name;
    EXPECT_EQ(at(l.connectionPhrase, level), k.connection) << k.name;
    EXPECT_EQ(at(l.projectLevel, level), k.projectLevel) << k.name;
    EXPECT_EQ(at(l.angle, level), k.angle) << k.name;
    // These four take no part in the choice: neither the project values nor the option bits change
    // them, not even the one for capitals.
    EXPECT_EQ(at(l.axisLevel, level), "Rz.o.=");
    EXPECT_EQ(at(l.bottomLevel, level), "Rz.d.=");
    EXPECT_EQ(at(l.width, level), "szer.=");
    EXPECT_EQ(at(l.length, level), "L=");
  }
}

// An odc of 1 changes the connection phrase, while -1 acts like 0. The kt value chooses the
// project level, with 0.4 going to 0 and 0.6 to 1. CB1103 changes the status word, CB2703 puts
// that word and the phrase in capitals but leaves the level alone, and RG1211 changes the angle
// label.
INSTANTIATE_TEST_SUITE_P(
    Vocabulary, Labels,
    ::testing::Values(
        LabelCase{"sewer", 0, 0.0, {}, "Proj.", "włączenie do kanału", "Rz.d.=", "Zał.= "},
        LabelCase{"water", 1, 1.0, {}, "Proj.", "połączenie z przewodem", "Rz.o.=", "Zał.= "},
        LabelCase{"as built", 0, 0.0, {option::CB1103}, "Istn.", "włączenie do kanału", "Rz.d.=", "Zał.= "},
        LabelCase{"capitals", 1, 1.0, {option::CB1103, option::CB2703}, "ISTN.", "POŁĄCZENIE Z PRZEWODEM",
                  "Rz.o.=", "Zał.= "},
        LabelCase{"angle", 0, 0.0, {option::RG1211}, "Proj.", "włączenie do kanału", "Rz.d.=", "Kąt = "},
        // Other bits of the same rows change nothing.
        LabelCase{"other bits", -1, 0.4, {option::CB1101, option::RG1104, option::CB2704, option::RG1212},
                  "Proj.", "włączenie do kanału", "Rz.d.=", "Zał.= "},
        // The level reference is taken as a whole number: 0.6 rounds to 1.
        LabelCase{"kt 0.6", 0, 0.6, {}, "Proj.", "włączenie do kanału", "Rz.o.=", "Zał.= "}),
    support::NameBy([](const LabelCase& c) { return c.name; }));

// Preparation asks for the six kinds in order, without a letter part, and does so even for kinds
// that have no rows.
TEST(Labels, CountsEveryKindWithItsFilter) {
  FakeDescriptionRows rows;
  rows.add(0, "a");
  rows.add(3, "DN200");
  rows.add(3, "DN300");
  rows.add(5, "1000");
  DescriptionVocabulary v;
  const auto flags = flagsWith({});
  v.InitDescriptionLabels(rows, LabelInputs{0, 0.0, flags});
  EXPECT_EQ(rows.filters, (std::vector<std::string>{"(N1 = 0)", "(N1 = 1)", "(N1 = 2)", "(N1 = 3)", "(N1 = 4)",
                                                    "(N1 = 5)"}));
  EXPECT_EQ(v.count(DescriptionKind::Dictionary), 1);
  EXPECT_EQ(v.count(DescriptionKind::Utilities), 0);
  EXPECT_EQ(v.count(DescriptionKind::Segments), 2);
  EXPECT_EQ(v.count(DescriptionKind::NodeSizes), 1);
}

// Starts with rows of kinds 2, 3 and 5 and a prepared vocabulary; kinds 1 and 4 are left without
// rows on purpose. Fields marked "not copied" show which texts a kind must leave out.
class Lookups : public ::testing::Test {
 protected:
  void SetUp() override {
    // The reference points into the row vector, which may move when it grows, so a row is filled
    // in before the next one is added.
    ConfiguredDescription& studnia = rows.add(2, "studnia");
    studnia.rc1 = "1000";
    studnia.rc2 = "1200";
    studnia.dn = "DN1000";
    studnia.opis1 = "Studnia betonowa";
    studnia.rc3 = "not copied";
    ConfiguredDescription& spadowa = rows.add(2, "SPADOWA");
    spadowa.rc1 = "800";
    spadowa.opis1 = "Studnia spadowa";
    ConfiguredDescription& polish = rows.add(2, "ŻWIR");
    polish.opis1 = "żwir";
    ConfiguredDescription& seg = rows.add(3, "dn200");
    seg.rc1 = "250";
    seg.rc3 = "260";
    seg.typ = "T";
    seg.rodz = "R";
    seg.dn = "not copied";
    seg.opis1 = "Rura PVC";
    ConfiguredDescription& size = rows.add(5, "1000");
    size.rc1 = "a";
    size.dw = "dw";
    size.mat = "beton";
    size.opis1 = "not copied";
    v.InitDescriptionLabels(rows, LabelInputs{0, 0.0, flags});
    // Drops the six filters of the preparation, so the tests see just those of their own lookups.
    rows.filters.clear();
  }
  FakeDescriptionRows rows;
  DescriptionVocabulary v;
  std::array<std::int32_t, 29> flags{};
};

TEST_F(Lookups, KindKeyFirstThenTypeKey) {
  EXPECT_TRUE(v.ApplyPointTypeDescription(rows, "studnia", "spadowa"));
  EXPECT_EQ(v.pointTypeConfig.opis1, "Studnia spadowa");
  // One filter: the kind key was found at once and the type key was not searched. Its s gives 18,
  // counted from a as 0.
  EXPECT_EQ(rows.filters, (std::vector<std::string>{"(N1 = 2) and (N2 = 18)"}));

  rows.filters.clear();
  EXPECT_TRUE(v.ApplyPointTypeDescription(rows, "Studnia", "kaskadowa"));
  EXPECT_EQ(v.pointTypeConfig.opis1, "Studnia betonowa");
  EXPECT_EQ(v.pointTypeConfig.rc1, "1000");
  EXPECT_EQ(v.pointTypeConfig.rc2, "1200");
  EXPECT_EQ(v.pointTypeConfig.dn, "DN1000");
  EXPECT_EQ(v.pointTypeConfig.rc3, "");  // kind 2 copies RC1, RC2, Dn, Opis1 only
  // The k of "kaskadowa" gives 10 and finds nothing, then the s of "studnia" gives 18.
  EXPECT_EQ(rows.filters, (std::vector<std::string>{"(N1 = 2) and (N2 = 10)", "(N1 = 2) and (N2 = 18)"}));

  // Type key alone.
  EXPECT_TRUE(v.ApplyPointTypeDescription(rows, "STUDNIA", ""));
  EXPECT_EQ(v.pointTypeConfig.opis1, "Studnia betonowa");
}

// A first lookup fills the texts so that the clearing shows. The kind key "spadowa" has a row, but
// without a type key it is not even searched for.
TEST_F(Lookups, EmptyTypeKeyFindsNothingAndClears) {
  ASSERT_TRUE(v.ApplyPointTypeDescription(rows, "studnia", ""));
  rows.filters.clear();
  EXPECT_FALSE(v.ApplyPointTypeDescription(rows, "", "spadowa"));
  EXPECT_EQ(v.pointTypeConfig, DescriptionConfigTexts{});
  EXPECT_TRUE(rows.filters.empty());
}

TEST_F(Lookups, AsciiCapitalsOnly) {
  // "żwir" in ASCII capitals is "żWIR", which does not equal "ŻWIR".
  EXPECT_FALSE(v.ApplyPointTypeDescription(rows, "żwir", ""));
  // The first byte of this key is no ASCII letter, so the fake row carries letter index -1; the
  // lookup must reach it all the same.
  EXPECT_TRUE(v.ApplyPointTypeDescription(rows, "ŻWIR", ""));
  EXPECT_EQ(v.pointTypeConfig.opis1, "żwir");
}

TEST_F(Lookups, KindWithoutRowsNeverFiltersAndClears) {
  // Set by hand, because a kind without rows could not have filled it through a lookup.
  v.utilityConfig.opis1 = "stale";
  EXPECT_FALSE(v.ApplyUtilityDescription(rows, "KAN.", "PVC"));
  EXPECT_EQ(v.utilityConfig, DescriptionConfigTexts{});
  EXPECT_FALSE(v.ApplyElementDescription(rows, 1, "RURA", ""));
  EXPECT_TRUE(rows.filters.empty());
}

// The side argument chooses the target: 1 writes coupledElementConfig and 0 writes elementConfig.
// A miss clears its own side and leaves the other as it was.
TEST_F(Lookups, ElementSidesFillTheirOwnCopy) {
  rows.add(4, "RURA").opis1 = "rura ochronna";
  // The counts taken in SetUp still say that kind 4 has no rows, so they have to be taken again.
  v.InitDescriptionLabels(rows, LabelInputs{0, 0.0, flags});
  EXPECT_TRUE(v.ApplyElementDescription(rows, 1, "rura", ""));
  EXPECT_EQ(v.coupledElementConfig.opis1, "rura ochronna");
  EXPECT_EQ(v.elementConfig.opis1, "");
  EXPECT_TRUE(v.ApplyElementDescription(rows, 0, "rura", ""));
  EXPECT_EQ(v.elementConfig.opis1, "rura ochronna");
  EXPECT_FALSE(v.ApplyElementDescription(rows, 1, "blok", ""));
  EXPECT_EQ(v.coupledElementConfig.opis1, "");
  EXPECT_EQ(v.elementConfig.opis1, "rura ochronna");
}

// Segments and diameters are searched by one key and without a letter index. The row's id is put
// in capitals for the comparison but the key is not, so "DN200" finds the row stored as "dn200"
// while "dn200" itself does not.
TEST_F(Lookups, OneKeyKindsCopyTheirTexts) {
  EXPECT_TRUE(v.ApplySegmentDescription(rows, "DN200"));
  EXPECT_EQ(rows.filters.back(), "(N1 = 3)");
  EXPECT_EQ(v.segmentConfig.rc1, "250");
  EXPECT_EQ(v.segmentConfig.rc3, "260");
  EXPECT_EQ(v.segmentConfig.typ, "T");
  EXPECT_EQ(v.segmentConfig.rodz, "R");
  EXPECT_EQ(v.segmentConfig.opis1, "Rura PVC");
  EXPECT_EQ(v.segmentConfig.dn, "");
  // The key is taken as given (callers pass capitals).
  EXPECT_FALSE(v.ApplySegmentDescription(rows, "dn200"));
  EXPECT_EQ(v.segmentConfig, DescriptionConfigTexts{});

  EXPECT_TRUE(v.ApplyDiameterDescription(rows, "1000"));
  EXPECT_EQ(v.diameterConfig.rc1, "a");
  EXPECT_EQ(v.diameterConfig.dw, "dw");
  EXPECT_EQ(v.diameterConfig.mat, "beton");
  EXPECT_EQ(v.diameterConfig.opis1, "");
  // An empty key counts as a miss and clears the texts of the lookup before.
  EXPECT_FALSE(v.ApplyDiameterDescription(rows, ""));
  EXPECT_EQ(v.diameterConfig, DescriptionConfigTexts{});
}

// The lookup trusts the count from the last preparation, which was 0 for this kind, so the new row
// stays unseen until the rows are counted again.
TEST_F(Lookups, RowsAddedAfterPreparationWaitForTheNextOne) {
  rows.add(1, "KAN.").opis1 = "kanał";
  EXPECT_FALSE(v.ApplyUtilityDescription(rows, "kan.", ""));
  v.InitDescriptionLabels(rows, LabelInputs{0, 0.0, flags});
  EXPECT_TRUE(v.ApplyUtilityDescription(rows, "kan.", ""));
  EXPECT_EQ(v.utilityConfig.opis1, "kanał");
}

}  // namespace
}  // namespace computation
