// Levels of fitting objects and line 1 of node and fitting descriptions.
#include <gtest/gtest.h>

#include <array>
#include <string>

#include "computation/option_bits.h"
#include "computation/point_descriptions.h"
#include "database/number_text.h"
#include "description_rows_fake.h"
#include "support/param_names.h"

namespace computation {
namespace {

using database::LevelEntryMode;

// Takes type and kind in the capital keywords the level rules compare against, so nothing is
// normalised on the way. Terrain, pipe size and pipe level are the same for each fitting, which
// lets the tests below write their expected levels as plain numbers.
ArmatureLevelInputs fitting(std::string type, std::string kind) {
  ArmatureLevelInputs in;
  in.type = std::move(type);
  in.kind = std::move(kind);
  in.terrain = 100.0;
  in.pipeSize = 0.2;
  in.pipeLevel = 98.0;  // invert 98.00, axis 98.10 with levels at the invert
  return in;
}

// With no entries set, type and kind alone pick the levels. The kind matters: an above-ground
// hydrant rises 1 m over the terrain of 100.0, the PODZIEMNY one stops at it, and both end at the
// invert, 98.0.
TEST(ArmatureLevels, DefaultsByType) {
  struct Row {
    const char* type;
    const char* kind;
    double top, bottom;
  } rows[] = {
      {"HYDRANT", "NADZIEMNY", 101.0, 98.0}, {"HYDRANT", "BEZ ZASUWY", 101.0, 98.0},
      {"HYDRANT", "PODZIEMNY", 100.0, 98.0}, {"ZNACZNIK", "", 100.5, 99.7},
      {"KOLUMNA", "", 102.0, 100.5},         {"OSADNIK", "", 100.0, 96.0},
      {"WPUST", "ULICZNY", 100.0, 97.2},     {"WPUST", "ACO", 100.0, 99.7},
      {"BUDYNEK", "SCIANA", 102.0, 99.0},    {"RYNNA", "PRZY BUD.", 100.0, 99.0},
      {"RYNNA", "", 102.0, 98.0},            {"PODPORA", "STALA", 100.0, 98.0},
  };
  for (const Row& r : rows) {
    const ArmatureLevels l = ComputeArmatureLevels(fitting(r.type, r.kind));
    EXPECT_NEAR(l.top, r.top, 1e-9) << r.type << " " << r.kind;
    EXPECT_NEAR(l.bottom, r.bottom, 1e-9) << r.type << " " << r.kind;
  }
}

// The invert is the pipe level less lowerFactor times the pipe size: 98.0 - 0.5 * 0.2 = 97.9.
// Setting axisLevels moves the default bottom up by half the size, to 98.0, with no bottom entry
// involved.
TEST(ArmatureLevels, AxisLevelsGiveTheAxisAsBottom) {
  ArmatureLevelInputs in = fitting("HYDRANT", "PODZIEMNY");
  in.lowerFactor = 0.5;  // levels stored at the axis: invert 97.90, axis 98.00
  EXPECT_NEAR(ComputeArmatureLevels(in).bottom, 97.9, 1e-9);
  in.axisLevels = true;
  EXPECT_NEAR(ComputeArmatureLevels(in).bottom, 98.0, 1e-9);
}

// A mark before the number picks its base, and a comma reads as a decimal point: "L@1,5" gives 100
// + 1.5 = 101.5, "~1.2" gives 98 + 1.2 = 99.2, "^-1" gives 100 - 1 = 99.0, and "$97" is the level
// itself. The words dno, oś and Strop stand for the invert, the axis and the pipe top, 98.0 + 0.2.
TEST(ArmatureLevels, Entries) {
  struct Row {
    const char* type;
    const char* top;
    const char* bottom;
    const char* cfgTop;
    const char* cfgBottom;
    double expectTop, expectBottom;
  } rows[] = {
      {"HYDRANT", "L@1,5", "dno", "", "", 101.5, 98.0},
      {"HYDRANT", "", "oś", "", "", 100.0, 98.1},
      {"HYDRANT", "", "Strop", "", "", 100.0, 98.2},
      {"HYDRANT", "", "~1.2", "", "", 100.0, 99.2},         // against the pipe level
      {"ZNACZNIK", "", "^-1", "", "", 100.5, 99.0},         // against the terrain
      {"PODPORA", "", "p-0.5", "", "", 100.0, 97.5},        // side letter, then against the invert
      {"HYDRANT", "", "", "#0.5", "$97", 100.5, 97.0},      // configured entries
      {"HYDRANT", "101.25", "", "", "", 101.25, 98.0},      // absolute above 10
      {"ARMATURA", "", "dno", "", "", 100.0, 98.0},         // valves ignore the bottom entry
      {"BUDYNEK", "$99", "", "", "", 99.0, 98.0},           // below the terrain: one metre under the top
  };
  for (const Row& r : rows) {
    ArmatureLevelInputs in = fitting(r.type, "");
    in.topEntry = r.top;
    in.bottomEntry = r.bottom;
    in.configuredTop = r.cfgTop;
    in.configuredBottom = r.cfgBottom;
    const ArmatureLevels l = ComputeArmatureLevels(in);
    EXPECT_NEAR(l.top, r.expectTop, 1e-9) << r.type << " " << r.top << " " << r.bottom;
    EXPECT_NEAR(l.bottom, r.expectBottom, 1e-9) << r.type << " " << r.top << " " << r.bottom;
  }
  // In this mode an unmarked number is taken as the level itself even below 10, so "5" gives 5.0
  // and not 105.0.
  ArmatureLevelInputs in = fitting("HYDRANT", "");
  in.topEntry = "5";
  in.levelMode = LevelEntryMode::RelativeOnlyWithAt;
  EXPECT_NEAR(ComputeArmatureLevels(in).top, 5.0, 1e-9);
  // The mark is accepted but "-1-2" is no number. The error leaves ComputeArmatureLevels instead
  // of falling back to the default bottom, so callers must expect it.
  in.bottomEntry = "$-1-2";
  EXPECT_THROW(ComputeArmatureLevels(in), database::ConversionError);
}

// Labels as the vocabulary prepares them for a sewer project.
DescriptionLabels sewerLabels() {
  // The labels are returned by value, so they outlive the local vocabulary and its rows.
  testing::FakeDescriptionRows rows;
  DescriptionVocabulary v;
  std::array<std::int32_t, 29> flags{};
  v.InitDescriptionLabels(rows, LabelInputs{0, 0.0, flags});
  return v.labels();
}

// Entries hold the text as typed, while type and size hold the values already worked out from it,
// here 1200 as 1.2 m. The level entry stays empty, so the level value of 98.0 is not printed until
// a case asks for it.
PointDescriptionInputs manhole() {
  PointDescriptionInputs in;
  in.typeEntry = "studnia";
  in.type = "STUDNIA";
  in.sizeEntry = "1200";
  in.size = 1.2;
  in.levelValue = 98.0;
  return in;
}

// The setup is a plain function pointer, so the lambdas given for it must not capture anything.
// The texts in line1 run by description level, and index 2 is the shortest form.
struct LineCase {
  const char* name;
  void (*setup)(PointDescriptionInputs&, DescriptionConfigTexts&);
  std::array<const char*, 3> line1;
};

class NodeLine1 : public ::testing::TestWithParam<LineCase> {};

// Each case starts from a fresh manhole and empty configured texts, lets its setup change them,
// then compares all three levels with no option flag set.
TEST_P(NodeLine1, ComposedFromWordsSizeAndLevel) {
  const LineCase& c = GetParam();
  PointDescriptionInputs in = manhole();
  DescriptionConfigTexts cfg;
  c.setup(in, cfg);
  std::array<std::int32_t, 29> flags{};
  const PointDescriptionTexts t = BuildPointDescriptionTexts(in, cfg, sewerLabels(), flags, 0);
  for (std::size_t i = 0; i < 3; ++i) EXPECT_EQ(t.line1[i], c.line1[i]) << "level " << i;
  for (const std::string& l2 : t.line2) EXPECT_EQ(l2, "");  // a node's line 2 is its segment's
}

// The size entry decides whether a size is printed, but the number comes from the size value:
// "1200" prints as 1.2m, and clearing the entry drops it although the value is still 1.2. A level
// works alike: a configured "^1.5" lends only its mark, and the number stays 98.00 from the level
// value.
INSTANTIATE_TEST_SUITE_P(
    Nodes, NodeLine1,
    ::testing::Values(
        LineCase{"SizeWithoutLevelEntry", [](auto&, auto&) {},
                 {"studnia ¤1.2m", "studnia ¤1.2m", "studnia ¤1.2m"}},
        LineCase{"NoSizeEntry", [](auto& in, auto&) { in.sizeEntry.clear(); }, {"studnia", "studnia", "studnia"}},
        LineCase{"SmallSizeInThreeDecimals",
                 [](auto& in, auto&) {
                   in.sizeEntry = "425";
                   in.size = 0.425;
                 },
                 {"studnia ¤0.425m", "studnia ¤0.425m", "studnia ¤0.425m"}},
        LineCase{"PlainLevelEntry", [](auto& in, auto&) { in.levelEntry = "98"; },
                 {"studnia ¤1.2m, Rz.d.=98.00", "studnia ¤1.2m, Rz.d.=98.00", "studnia ¤1.2m, Rz.d.=98.00"}},
        LineCase{"MarkedLevelEntry", [](auto& in, auto&) { in.levelEntry = "~98"; },
                 {"studnia ¤1.2m, Rz.d.=~98.00", "studnia ¤1.2m, Rz.d.=~98.00", "studnia ¤1.2m, Rz.d.=~98.00"}},
        LineCase{"MarkFromTheConfiguredLevel", [](auto&, auto& cfg) { cfg.rc2 = "^1.5"; },
                 {"studnia ¤1.2m, Rz.d.=^98.00", "studnia ¤1.2m, Rz.d.=^98.00", "studnia ¤1.2m, Rz.d.=^98.00"}},
        LineCase{"KindBeforeTypeInTheShortest",
                 [](auto& in, auto&) {
                   // The words come from the entries in small letters, not from the keywords. Only
                   // the last level puts the kind first.
                   in.kindEntry = "Spadowa";
                   in.kind = "SPADOWA";
                 },
                 {"studnia spadowa ¤1.2m", "studnia spadowa ¤1.2m", "spadowa studnia ¤1.2m"}},
        LineCase{"ConfiguredText",
                 [](auto& in, auto& cfg) {
                   // The configured text takes the place of the type word and keeps its capital
                   // letter; size and level are still appended.
                   cfg.opis1 = "Studnia betonowa";
                   in.levelEntry = "98";
                 },
                 {"Studnia betonowa ¤1.2m, Rz.d.=98.00", "Studnia betonowa ¤1.2m, Rz.d.=98.00",
                  "Studnia betonowa ¤1.2m, Rz.d.=98.00"}},
        LineCase{"IndividualEntry", [](auto& in, auto& cfg) {
                   // The node's own entry wins over the configured text. Its leading "^&" is not
                   // printed, and the size still follows.
                   cfg.opis1 = "Studnia betonowa";
                   in.line1Entry = "^&S1 istniejąca";
                 },
                 {"S1 istniejąca ¤1.2m", "S1 istniejąca ¤1.2m", "S1 istniejąca ¤1.2m"}},
        LineCase{"PlusEntryReplacesTheSize", [](auto& in, auto&) { in.line1Entry = "+nowa"; },
                 {"studnia nowa", "studnia nowa", "studnia nowa"}},
        LineCase{"NoDescription",
                 [](auto& in, auto&) {
                   // The level entry is set to show that a dash empties the whole line, not just
                   // the type words.
                   in.line1Entry = "-";
                   in.levelEntry = "98";
                 },
                 {"", "", ""}},
        LineCase{"ChamberWidth",
                 [](auto& in, auto&) {
                   // For a chamber the size is introduced by "szer.=" instead of the ¤ sign.
                   in.typeEntry = "komora";
                   in.type = "KOMORA";
                   in.sizeEntry = "3";
                   in.size = 3.0;
                 },
                 {"komora szer.=3.0m", "komora szer.=3.0m", "komora szer.=3.0m"}},
        LineCase{"GullyWithTrap",
                 [](auto& in, auto&) {
                   // The size entry "U" prints a word in place of the 0.6 m, and that word stays
                   // next to the kind when the last level moves the kind forward.
                   in.typeEntry = "wpust";
                   in.type = "WPUST";
                   in.kindEntry = "uliczny";
                   in.kind = "ULICZNY";
                   in.sizeEntry = "U";
                   in.size = 0.6;
                 },
                 {"wpust uliczny zasyfonowany", "wpust uliczny zasyfonowany", "uliczny zasyfonowany wpust"}},
        LineCase{"MarkerTypeGetsNoLevel",
                 [](auto& in, auto&) {
                   // The manhole's size entry is still set here, so this type suppresses the size
                   // as well as the level.
                   in.typeEntry = "Znacznik";
                   in.type = "ZNACZNIK";
                   in.levelEntry = "98";
                 },
                 {"znacznik", "znacznik", "znacznik"}},
        LineCase{"NoTypeFromADash",
                 [](auto& in, auto&) {
                   // Only the typed entry is a dash; the type keyword is still STUDNIA. The word
                   // disappears without leaving a leading space, and size and level remain.
                   in.typeEntry = "-";
                   in.levelEntry = "98";
                 },
                 {"¤1.2m, Rz.d.=98.00", "¤1.2m, Rz.d.=98.00", "¤1.2m, Rz.d.=98.00"}}),
    support::NameBy([](const LineCase& c) { return c.name; }));

// The builder writes to the configured texts it is given, so a caller that needs opis1 afterwards
// must keep its own copy. The struct is created inside the loop because the first pass would
// otherwise leave it empty for the second.
TEST(PointDescriptions, IndividualAndDashEntriesCancelTheConfiguredText) {
  std::array<std::int32_t, 29> flags{};
  for (const char* entry : {"-", "S1"}) {
    PointDescriptionInputs in = manhole();
    in.line1Entry = entry;
    DescriptionConfigTexts cfg;
    cfg.opis1 = "Studnia betonowa";
    BuildPointDescriptionTexts(in, cfg, sewerLabels(), flags, 0);
    EXPECT_EQ(cfg.opis1, "") << entry;
  }
}

// The option raises the words only; the unit in "¤1.2m" keeps its small letter.
TEST(PointDescriptions, CapitalsByTheNodesAndFittingsBoxes) {
  std::array<std::int32_t, 29> flags{};
  flags[27] = option::CB2701.value;
  PointDescriptionInputs in = manhole();
  in.kindEntry = "spadowa";
  DescriptionConfigTexts cfg;
  EXPECT_EQ(BuildPointDescriptionTexts(in, cfg, sewerLabels(), flags, 0).line1[0], "STUDNIA SPADOWA ¤1.2m");
  // The fittings box does not change nodes.
  flags[27] = option::CB2702.value;
  EXPECT_EQ(BuildPointDescriptionTexts(in, cfg, sewerLabels(), flags, 0).line1[0], "studnia spadowa ¤1.2m");
}

// A fitting line opens with the status, its first letter raised, and ends with the designation
// without its leading bar: "|DN80" prints as DN80. Size and level entries are both filled in so
// that their absence from the line is a real result.
TEST(PointDescriptions, FittingObjectLines) {
  std::array<std::int32_t, 29> flags{};
  PointDescriptionInputs in;
  in.fittingObject = true;
  in.status = "proj.";
  in.typeEntry = "Hydrant";
  in.kindEntry = "Nadziemny";
  in.type = "HYDRANT";
  in.kind = "NADZIEMNY";
  in.designation = "|DN80";
  in.sizeEntry = "80";
  in.size = 0.08;
  in.levelEntry = "98";
  in.levelValue = 97.5;
  in.line2Entry = "przy budynku";
  DescriptionConfigTexts cfg;
  PointDescriptionTexts t = BuildPointDescriptionTexts(in, cfg, sewerLabels(), flags, 0);
  // No size with a designation, never a level.
  EXPECT_EQ(t.line1[0], "Proj. hydrant nadziemny DN80");
  EXPECT_EQ(t.line1[2], "Proj. nadziemny hydrant DN80");
  EXPECT_EQ(t.line2, (LevelTexts{"przy budynku", "przy budynku", "przy budynku"}));

  flags[27] = option::CB2702.value;
  in.designation = "jt";  // counts as none: the size is shown
  in.line2Entry = "-";
  t = BuildPointDescriptionTexts(in, cfg, sewerLabels(), flags, 0);
  EXPECT_EQ(t.line1[0], "PROJ. HYDRANT NADZIEMNY");  // a hydrant is no size type
  EXPECT_EQ(t.line2, (LevelTexts{"", "", ""}));      // "-": no line 2 in any level

  // For ARMATURA the type word itself is left out, so with the status cleared only the kind
  // remains. The flag has to be reset first, or the capitals of the previous step would carry
  // over.
  in.typeEntry = "armatura";
  in.type = "ARMATURA";
  in.status.clear();
  flags[27] = 0;
  EXPECT_EQ(BuildPointDescriptionTexts(in, cfg, sewerLabels(), flags, 0).line1[0], "nadziemny");
}

// Each filled field adds its own bit and empty ones add nothing, so the sums can be read bit by
// bit. The three structs keep their values through the test, and each later check builds on the
// earlier ones.
TEST(PointDescriptions, ConfiguredValueFlags) {
  DescriptionConfigTexts pointType, segment, nodeSize;
  EXPECT_EQ(NodeConfigFlags(pointType, segment, nodeSize), 0);
  pointType.rc2 = "x";
  pointType.opis1 = "x";
  segment.rc4 = "x";
  nodeSize.rc1 = "x";
  nodeSize.dw = "x";
  // The total is 33098; the same field name in another struct has a different bit, so the order of
  // the arguments matters.
  EXPECT_EQ(NodeConfigFlags(pointType, segment, nodeSize), 2 + 8 + 64 + 256 + 32768);
  segment.opis1 = "x";
  nodeSize.typ = "x";
  // The two new fields add 128 and 4096, and the earlier bits stay as they were.
  EXPECT_EQ(NodeConfigFlags(pointType, segment, nodeSize), 2 + 8 + 64 + 128 + 256 + 4096 + 32768);
  // With rc2 and opis1 already set, these two complete the four low bits: 1 + 2 + 4 + 8 = 15.
  pointType.rc1 = pointType.dn = "x";
  EXPECT_EQ(FittingConfigFlags(pointType), 15);
}

}  // namespace
}  // namespace computation
