/*
 * Checks how a pipe designation turns into segment sizes and into the second line of the segment's
 * description. Free-function tests cover parsing, display and the text rules for one entry. The
 * fixture tests go through the whole build: description labels are initialised from fake
 * configured rows and option flags, then the sizes are built from the same vocabulary, rows and
 * flags. That order matters, because the build works with the configured texts held in the
 * vocabulary and can empty them.
 */
#include <gtest/gtest.h>

#include <array>

#include "database/number_text.h"
#include "computation/option_bits.h"
#include "computation/segment_sizes.h"
#include "description_rows_fake.h"
#include "support/param_names.h"

namespace computation {
namespace {

using testing::FakeDescriptionRows;

struct DiameterCase {
  const char* designation;
  double metres;
};

class PipeDesignation : public ::testing::TestWithParam<DiameterCase> {};

TEST_P(PipeDesignation, InnerDiameter) {
  EXPECT_DOUBLE_EQ(InnerDiameterFromDesignation(GetParam().designation), GetParam().metres)
      << GetParam().designation;
}

// Numbers above 10 are millimetres, smaller ones metres, unless a unit follows. Leading letters
// and a minus sign are dropped, a width/height pair yields its width, and text without a number
// yields 0.
INSTANTIATE_TEST_SUITE_P(
    Parsing, PipeDesignation,
    ::testing::Values(DiameterCase{"DN200", 0.2}, DiameterCase{"200", 0.2}, DiameterCase{"0.3", 0.3},
                      DiameterCase{"0,3", 0.3}, DiameterCase{"300mm", 0.3}, DiameterCase{"1.5m", 1.5},
                      DiameterCase{"1.5M", 1.5}, DiameterCase{"600/1100", 0.6},
                      // A bare 10 is metres; 10.5 is above 10 and so millimetres.
                      DiameterCase{"10", 10.0}, DiameterCase{"10.5", 0.0105}, DiameterCase{"fi160", 0.16},
                      DiameterCase{"-250", 0.25}, DiameterCase{"", 0.0}, DiameterCase{"PE", 0.0}),
    support::NameBy([](const DiameterCase& c) { return support::EntryOrEmpty(c.designation); }));

// The sign goes before an entry that starts with a non-zero number, but a lower-case "m" suffix
// suppresses it. An upper-case "M" does not, although both spellings parse as metres.
TEST(PipeDesignation, DisplayCarriesTheDiameterSignOnlyForNumbers) {
  EXPECT_EQ(DisplayDesignation("200"), "\u00A4" "200");
  EXPECT_EQ(DisplayDesignation("600/1100"), "\u00A4" "600/1100");
  EXPECT_EQ(DisplayDesignation("DN200"), "DN200");
  EXPECT_EQ(DisplayDesignation("1.5m"), "1.5m");
  EXPECT_EQ(DisplayDesignation("1.5M"), "\u00A4" "1.5M");
  EXPECT_EQ(DisplayDesignation("0"), "0");
  EXPECT_EQ(DisplayDesignation(""), "");
  // The sign is the drawing code 0xA4 of Windows-1250 (UTF-8 C2 A4 inside the program).
  EXPECT_EQ(kDiameterSign, "\xC2\xA4");
}

class SegmentSizesTest : public ::testing::Test {
 protected:
  // Initialises the vocabulary anew on every call, so a test can change rows or flags and build
  // again. The inputs are taken by value, and v can be inspected afterwards.
  SegmentSizes build(SegmentSizeInputs in, std::int32_t wersja = 0, char separator = '.') {
    v.InitDescriptionLabels(rows, LabelInputs{0, 0.0, flags});
    return BuildSegmentSizes(in, v, rows, flags, wersja, separator);
  }
  // A node that is not the first of its route; the start-node test resets pz and obiekt to 0.
  SegmentSizeInputs node(const char* odn) {
    SegmentSizeInputs in;
    in.odnEntry = odn;
    in.pz = 1000;
    in.obiekt = 1;
    return in;
  }
  FakeDescriptionRows rows;
  DescriptionVocabulary v;
  std::array<std::int32_t, 29> flags{};
};

TEST_F(SegmentSizesTest, NominalDiameterOnSewer) {
  SegmentSizes s = build(node("DN200"));
  EXPECT_NEAR(*s.odn, 0.2, 1e-12);
  // Without a configured row a sewer pipe gets an outer size of 1.1 times the inner: 0.2 becomes
  // 0.22, which leaves a wall of (0.22 - 0.2) / 2 = 0.01.
  EXPECT_NEAR(*s.orc1, 0.22, 1e-12);
  EXPECT_NEAR(*s.orc2, 0.01, 1e-12);
  EXPECT_NEAR(*s.orc3, 0.22, 1e-12);
  EXPECT_NEAR(*s.orc4, 0.2, 1e-12);
  EXPECT_NEAR(*s.dy, 0.2, 1e-12);
  EXPECT_EQ(s.m10, 200);
  EXPECT_EQ(s.line2, (LevelTexts{"DN200", "DN200", "DN200"}));

  // With this option orc4 follows the outer size 0.22 instead of the inner 0.2. The flag has to be
  // set before the build that should see it.
  flags[21] = option::CB2103.value;
  s = build(node("200"));
  EXPECT_NEAR(*s.orc4, 0.22, 1e-12);
  EXPECT_EQ(s.line2[0], "\u00A4" "200");
}

TEST_F(SegmentSizesTest, WaterMainWallFactor) {
  SegmentSizeInputs in = node("200");
  in.sewer = false;
  const SegmentSizes s = build(in);
  // Outside sewers the factor is 1.05, so the wall is 0.2 * 0.05 / 2 = 0.005.
  EXPECT_NEAR(*s.orc1, 0.2 * 1.05, 1e-12);
  EXPECT_NEAR(*s.orc2, 0.005, 1e-12);
}

TEST_F(SegmentSizesTest, WidthHeightPairs) {
  SegmentSizes s = build(node("600/1100"));
  EXPECT_NEAR(*s.odn, 0.6, 1e-12);
  // The second number is the height as given, without the 1.1 factor that a single diameter gets.
  EXPECT_NEAR(*s.orc3, 1.1, 1e-12);
  EXPECT_NEAR(*s.orc4, 1.1, 1e-12);
  s = build(node("600/400"));
  EXPECT_NEAR(*s.orc3, 0.6, 1e-12);  // never below the width
  s = build(node("0.6/1.2"));
  EXPECT_NEAR(*s.orc3, 1.2, 1e-12);
}

TEST_F(SegmentSizesTest, ConfiguredRowGivesOuterAndWall) {
  // Later edits through this reference reach the next build. The row is found although the entry
  // below is written in lower case.
  ConfiguredDescription& row = rows.add(3, "DN250");
  row.rc1 = "250";
  SegmentSizes s = build(node("dn250"));
  EXPECT_NEAR(*s.orc1, 0.25, 1e-12);
  // The row gives just the outer size, so the inner one is taken as 0.25 / 1.1 = 0.22727 and the
  // wall as a twentieth of that, 0.01136.
  EXPECT_NEAR(*s.orc2, 0.25 / 1.1 / 20, 1e-12);
  EXPECT_NEAR(*s.orc3, 0.25, 1e-12);
  EXPECT_NEAR(*s.orc4, 0.25, 1e-12);
  EXPECT_NEAR(*s.odn, 0.25 - 2 * (0.25 / 1.1 / 20), 1e-12);
  EXPECT_EQ(s.m10, 250);  // from the designation, not from the row

  row.rc2 = "20";
  row.rc3 = "-300";
  row.opis1 = "Rura PP SN8";
  s = build(node("DN250"));
  EXPECT_NEAR(*s.orc2, 0.02, 1e-12);
  EXPECT_NEAR(*s.orc3, 0.3, 1e-12);
  // With an explicit wall of 20 mm the inner size is 0.25 - 2 * 0.02 = 0.21.
  EXPECT_NEAR(*s.odn, 0.21, 1e-12);
  EXPECT_EQ(s.line2, (LevelTexts{"Rura PP SN8", "Rura PP SN8", "Rura PP SN8"}));
}

TEST_F(SegmentSizesTest, StartNodeTakesNoSizeFromTheProfile) {
  SegmentSizeInputs in = node("");
  in.pz = 0;
  in.obiekt = 0;
  in.profileDn = "300";
  in.odn = 0.4;
  in.orc1 = 0.44;
  SegmentSizes s = build(in);
  EXPECT_FALSE(s.odn.has_value());
  EXPECT_FALSE(s.orc1.has_value());
  EXPECT_FALSE(s.orc4.has_value());
  EXPECT_FALSE(s.dy.has_value());
  EXPECT_EQ(s.m10, 0);

  // A start node on a joined branch keeps the sizes passed in, 0.4 and 0.44. The profile's 300 is
  // still not used.
  in.joinedBranch = true;
  s = build(in);
  EXPECT_NEAR(*s.odn, 0.4, 1e-12);
  EXPECT_NEAR(*s.orc1, 0.44, 1e-12);
  EXPECT_NEAR(*s.dy, 0.4, 1e-12);
}

TEST_F(SegmentSizesTest, LaterNodeTakesTheProfileDiameter) {
  SegmentSizeInputs in = node("");
  in.profileDn = "300";
  const SegmentSizes s = build(in);
  EXPECT_NEAR(*s.odn, 0.3, 1e-12);
  EXPECT_EQ(s.m10, 300);
  EXPECT_EQ(s.line2[0], "\u00A4" "300");
}

TEST_F(SegmentSizesTest, HashPrefixIsDropped) {
  const SegmentSizes s = build(node("#160"));
  EXPECT_NEAR(*s.odn, 0.16, 1e-12);
  EXPECT_EQ(s.line2[0], "\u00A4" "160");
}

struct Line2Case {
  const char* entry;
  const char* configured;  // configured Opis1
  const char* expected;
  // Whether the configured text survives the call: "-" and a replacing text empty it, while an
  // empty entry, "AUTO" and "+" leave it.
  bool opisKept;
};

class SegmentLine2 : public ::testing::TestWithParam<Line2Case> {};

TEST_P(SegmentLine2, EntryRules) {
  const Line2Case& k = GetParam();
  DescriptionConfigTexts cfg;
  cfg.opis1 = k.configured;
  std::array<std::int32_t, 29> flags{};
  // The context points to cfg, so the function can empty the configured text that is checked
  // below.
  const SegmentLineContext ctx{&cfg, flags, 0, ','};
  EXPECT_EQ(SegmentDescriptionLine2(k.entry, DescriptionLevel::Short, "\u00A4" "0,25", ctx), k.expected) << k.entry;
  EXPECT_EQ(cfg.opis1.empty(), !k.opisKept || std::string(k.configured).empty()) << k.entry;
}

// An empty entry shows the default text, "AUTO" the configured one, and "+" appends to the
// configured text or, when that is empty, to the default. Appending inserts a space, so "+ SN8",
// which brings its own, ends up with two. The separator ',' in the default is shown as a point.
INSTANTIATE_TEST_SUITE_P(
    Entries, SegmentLine2,
    ::testing::Values(Line2Case{"-", "Rura PVC", "", false}, Line2Case{"", "", "\u00A4" "0.25", true},
                      Line2Case{"AUTO", "Rura PVC", "Rura PVC", true},
                      Line2Case{"+ SN8", "", "\u00A4" "0.25  SN8", true},
                      Line2Case{"+SN8", "Rura PVC", "Rura PVC SN8", true},
                      Line2Case{"kamionka", "Rura PVC", "kamionka", false}),
    support::NameBy([](const Line2Case& c) {
      return support::ParamName(support::EntryOrEmpty(c.entry), "configured", support::EntryOrEmpty(c.configured));
    }));

TEST(SegmentLine2Case, CapitalsOptionExceptForDash) {
  DescriptionConfigTexts cfg;
  std::array<std::int32_t, 29> flags{};
  // Capitals apply to the finished line, appended default included, and must handle Polish letters
  // too.
  flags[27] = option::CB2704.value;
  const SegmentLineContext ctx{&cfg, flags, 0, '.'};
  EXPECT_EQ(SegmentDescriptionLine2("rura żółta", DescriptionLevel::Full, "x", ctx), "RURA ŻÓŁTA");
  EXPECT_EQ(SegmentDescriptionLine2("+pe", DescriptionLevel::Full, "dn200", ctx), "DN200 PE");
  EXPECT_EQ(SegmentDescriptionLine2("-", DescriptionLevel::Full, "dn200", ctx), "");
  // ctx sees this change without being rebuilt, so it refers to the array and does not hold a
  // copy.
  flags[27] = option::CB2703.value;  // another box of the row
  EXPECT_EQ(SegmentDescriptionLine2("+pe", DescriptionLevel::Full, "dn200", ctx), "dn200 pe");
}

TEST_F(SegmentSizesTest, DashEntryEmptiesAllLevelsAndTheConfiguredText) {
  rows.add(3, "DN200").opis1 = "Rura";
  SegmentSizeInputs in = node("DN200");
  in.ozn2Entry = "-";
  const SegmentSizes s = build(in);
  EXPECT_EQ(s.line2, (LevelTexts{"", "", ""}));
  EXPECT_EQ(v.segmentConfig.opis1, "");
  // The dash affects the text alone; the size still comes from the designation.
  EXPECT_NEAR(*s.odn, 0.2, 1e-12);
}

TEST_F(SegmentSizesTest, BadNumberTextRaisesTheConversionError) {
  // Letters alone parse as 0, as "PE" does, but the point left in this entry is not a number and
  // must raise an error instead of passing as size 0.
  EXPECT_THROW(build(node("ABCD.")), database::ConversionError);
}

}  // namespace
}  // namespace computation
