// Slope and depth limits, the slope of a segment and the drop at a node.
// Expected values are worked by hand from the rules.
#include <gtest/gtest.h>

#include "computation/profile_levels.h"
#include "computation/slope_limits.h"
#include "database/number_text.h"
#include "support/param_names.h"

namespace computation {
namespace {

struct LimitCase {
  LimitEntries profile, project;
  double minSlope, maxSlope, minDepth, maxDepth;
};

class Limits : public ::testing::TestWithParam<LimitCase> {};

std::string EntriesName(const LimitEntries& e) {
  using support::EntryOrEmpty;
  return support::ParamName(EntryOrEmpty(e.rc1), EntryOrEmpty(e.rc2), EntryOrEmpty(e.rc3), EntryOrEmpty(e.rc4));
}

TEST_P(Limits, ProfileEntriesWithProjectFallbacks) {
  const LimitCase& k = GetParam();
  const SlopeLimits l = SlopeLimitsFrom(k.profile, k.project);
  EXPECT_NEAR(l.MinSlope, k.minSlope, 1e-12);
  EXPECT_NEAR(l.MaxSlope, k.maxSlope, 1e-12);
  EXPECT_NEAR(l.MinDepth, k.minDepth, 1e-12);
  EXPECT_NEAR(l.MaxDepth, k.maxDepth, 1e-12);
}

INSTANTIATE_TEST_SUITE_P(
    SlashRules, Limits,
    ::testing::Values(
        // The profile's own entries, in percent and metres ("," or ".").
        LimitCase{{"0,4", "3", "1.5", "3,2"}, {"0.3", "15", "1.2", "8"}, 0.004, 0.03, 1.5, 3.2},
        // Empty profile entries: the project's.
        LimitCase{{"", "", "", ""}, {"0.3", "15", "1.2", "8"}, 0.003, 0.15, 1.2, 8.0},
        // "/" in the profile hands the slope to the project ...
        LimitCase{{"/", "/", "", ""}, {"0.3", "15", "1.2", "8"}, 0.003, 0.15, 1.2, 8.0},
        // ... and "/" in the project means no limit, whatever the profile's "/".
        LimitCase{{"/", "", "", ""}, {"/", "/", "1", "2"}, 0.0, 0.0, 1.0, 2.0},
        // A profile entry that holds "/" anywhere counts as "/".
        LimitCase{{"0,5/", "2", "", ""}, {"0.3", "15", "1", "2"}, 0.003, 0.02, 1.0, 2.0}),
    support::NameBy([](const LimitCase& c) {
      return support::ParamName("profile", EntriesName(c.profile), "project", EntriesName(c.project));
    }));

TEST(Limits, AnEntryThatIsNoNumberRaisesTheConversionError) {
  EXPECT_THROW(SlopeLimitsFrom({".", "", "", ""}, {}), database::ConversionError);
}

TEST(RoundToCentimetre, HalvesToEvenOnlyWhenTheProjectAsks) {
  EXPECT_DOUBLE_EQ(RoundToCentimetre(0.125, true), 0.12);  // 12.5 -> 12
  EXPECT_DOUBLE_EQ(RoundToCentimetre(0.375, true), 0.38);  // 37.5 -> 38
  EXPECT_DOUBLE_EQ(RoundToCentimetre(97.2049, true), 97.2);
  EXPECT_DOUBLE_EQ(RoundToCentimetre(-1.256, true), -1.26);
  EXPECT_DOUBLE_EQ(RoundToCentimetre(97.2049, false), 97.2049);
}

// --- slope of a segment ----------------------------------------------------

struct SlopeCase {
  const char* what;
  SlopeRules rules;
  const char* text;
  int dir;
  double a, t, tp, d, length;
  double slope;
};

class Slope : public ::testing::TestWithParam<SlopeCase> {};

TEST_P(Slope, Rule) {
  const SlopeCase& k = GetParam();
  EXPECT_NEAR(ComputeSegmentSlope(k.rules, k.text, k.dir, k.a, k.t, k.tp, k.d, k.length), k.slope, 1e-12) << k.what;
}

SlopeRules gravity(double minSlope, double maxSlope, bool fromEnd = false, bool round = false) {
  return {{minSlope, maxSlope, 1.2, 3.0}, fromEnd, false, round};
}
SlopeRules pressure(double minSlope, double maxSlope, bool fromEnd = false) {
  return {{minSlope, maxSlope, 1.0, 2.0}, fromEnd, true, false};
}

// Pipe 0.2 m: the gravity window is [1/200, 10/200] = [0.005, 0.05].
INSTANTIATE_TEST_SUITE_P(
    Window, Slope,
    ::testing::Values(
        // sMin = 2.3/50, sMax = sT = 0.5/50: the pipe follows the terrain at
        // the maximum depth.
        SlopeCase{"follows terrain", gravity(0, 0), "", 1, 97.0, 100.5, 100.0, 0.2, 50, 0.01},
        // Falling terrain: the preferred slope -0.02 is below the window.
        SlopeCase{"window floor", gravity(0, 0), "", 1, 97.0, 99.0, 100.0, 0.2, 50, 0.005},
        // Steep terrain, preferred 0.06: the window top 0.05 ...
        SlopeCase{"window top", gravity(0, 0), "", 1, 97.0, 103.0, 100.0, 0.2, 50, 0.05},
        // ... lowered by a smaller maximum slope ...
        SlopeCase{"max slope below window", gravity(0, 0.03), "", 1, 97.0, 103.0, 100.0, 0.2, 50, 0.03},
        // ... or widened by a larger one.
        SlopeCase{"max slope above window", gravity(0, 0.08), "", 1, 97.0, 103.0, 100.0, 0.2, 50, 0.06},
        // A minimum slope above the window floor lifts the result ...
        SlopeCase{"min slope above floor", gravity(0.007, 0), "", 1, 97.0, 99.0, 100.0, 0.2, 50, 0.007},
        // ... and one below it lowers the floor.
        SlopeCase{"min slope below floor", gravity(0.003, 0), "", 1, 97.0, 99.0, 100.0, 0.2, 50, 0.003},
        // sT = 0.537/100 = 0.00537; "Zaokrąglony do 0.1%" keeps 0.005.
        SlopeCase{"unrounded", gravity(0, 0), "", 1, 97.0, 100.0, 99.463, 0.2, 100, 0.00537},
        SlopeCase{"rounded to 0.1%", gravity(0, 0, false, true), "", 1, 97.0, 100.0, 99.463, 0.2, 100, 0.005},
        // From the end (dir -1) the preferred slope is the one that keeps the
        // minimum depth: -(99.5 - 1.2 - 98.8)/50.
        SlopeCase{"from the end", gravity(0, 0, true), "", -1, 98.8, 99.5, 100.0, 0.2, 50, 0.01},
        // Pipe below 1 mm and length below 1 cm count as 1 000 000: window
        // [1e-6, 1e-5], preferred slope about 0.
        SlopeCase{"degenerate sizes", gravity(0, 0), "", 1, 97.0, 100.0, 100.0, 0.0, 0.001, 1e-6},
        // Pressure flow: the window comes from the depth limits. Terrain
        // slope 0.005 lies in [max(sMax, MinSlope)..sMin] = [0.001, 0.03].
        SlopeCase{"pressure follows terrain", pressure(0.001, 0.5), "", 1, 98.0, 100.2, 100.0, 0.11, 40, 0.005},
        // Flat terrain: 0 is lifted to the minimum slope.
        SlopeCase{"pressure minimum slope", pressure(0.001, 0.5), "", 1, 97.4, 99.0, 99.0, 0.11, 40, 0.001},
        // Falling terrain: a falling pipe, capped at the maximum slope.
        SlopeCase{"pressure falling", pressure(0.001, 0.5), "", 1, 98.2, 99.0, 100.2, 0.11, 40, -0.03},
        SlopeCase{"pressure falling capped", pressure(0.001, 0.02), "", 1, 98.2, 99.0, 100.2, 0.11, 40, -0.02},
        // From the end under pressure the window is [sMin, sMax] and the pipe
        // keeps the minimum depth: -(99.8 - 1 - 98)/40, rising to 98.8 upstream.
        SlopeCase{"pressure from the end", pressure(0.001, 0.5, true), "", -1, 98.0, 99.8, 100.0, 0.11, 40, -0.02},
        // Entered slopes in percent; arrows give 0.
        SlopeCase{"entered comma", gravity(0.01, 0.02), "0,5", 1, 97, 100, 100, 0.2, 50, 0.005},
        SlopeCase{"entered point", gravity(0, 0), "1.25", -1, 97, 100, 100, 0.2, 50, 0.0125},
        SlopeCase{"arrow forward", gravity(0, 0), "->", 1, 97, 100, 100, 0.2, 50, 0.0},
        SlopeCase{"arrow backward", gravity(0, 0), "<-", 1, 97, 100, 100, 0.2, 50, 0.0}),
    support::NameBy([](const SlopeCase& c) { return c.what; }));

// --- drop at a node --------------------------------------------------------

struct DropCase {
  const char* entry;
  bool axis;
  const char* letter;
  const char* previousKind;
  const char* previousSize;
  double drop;
};

class Drop : public ::testing::TestWithParam<DropCase> {};

TEST_P(Drop, PreviousPipe02ThisPipe03) {
  const DropCase& k = GetParam();
  const DropRules rules{k.axis, k.letter};
  EXPECT_NEAR(ComputeReferenceOffset(rules, k.entry, k.previousKind, k.previousSize, 0.3, 0.2), k.drop, 1e-12)
      << "'" << k.entry << "' axis " << k.axis << " letter " << k.letter;
}

INSTANTIATE_TEST_SUITE_P(
    Words, Drop,
    ::testing::Values(
        // Levels at the invert.
        DropCase{"Oś", false, "D", "", "", -0.05}, DropCase{"Dno", false, "O", "", "", 0.0},
        DropCase{"Strop", false, "D", "", "", -0.1}, DropCase{"sp", false, "D", "", "", 0.2},
        DropCase{"OP", false, "D", "", "", 0.2},  // the second letter is read first
        DropCase{"", false, "D", "", "", 0.0}, DropCase{"", false, "O", "", "", -0.05},
        DropCase{"", false, "S", "", "", -0.1}, DropCase{"", false, "L", "", "", 0.0},
        DropCase{"", false, "", "", "", 0.0},
        // Levels at the axis.
        DropCase{"Oś", true, "D", "", "", 0.0}, DropCase{"dno", true, "D", "", "", 0.05},
        DropCase{"strop", true, "D", "", "", -0.05}, DropCase{"xP", true, "D", "", "", 0.25},
        DropCase{"", true, "S", "LIFT", "120 cm", 0.0},
        // Numbers in metres.
        DropCase{"-0,15", false, "O", "", "", -0.15}, DropCase{"0.05", true, "O", "", "", 0.05},
        // A lift before the node: its height, in centimetres when marked,
        // millimetres above 10, metres otherwise; an entry wins over it.
        DropCase{"", false, "D", "LIFT", "120 cm", -1.2}, DropCase{"", false, "D", "LIFT", "800", -0.8},
        DropCase{"", false, "D", "LIFT", "8", -8.0}, DropCase{"0,1", false, "D", "LIFT", "800", 0.1}),
    support::NameBy([](const DropCase& c) {
      return support::ParamName(support::EntryOrEmpty(c.entry), c.axis ? "at_axis" : "at_invert", "letter",
                                support::EntryOrEmpty(c.letter), c.previousKind, c.previousSize);
    }));

// --- sizes and texts the passes take from neighbours -----------------------

TEST(FormatPipeDiameter, DiameterSignAndPointSeparator) {
  EXPECT_EQ(FormatPipeDiameter("200", "DN300", '.'), "\u00A4200");
  EXPECT_EQ(FormatPipeDiameter("0,2", "", ','), "\u00A40.2");
  EXPECT_EQ(FormatPipeDiameter("DN200", "300", '.'), "DN200");
  EXPECT_EQ(FormatPipeDiameter("0.25m", "300", '.'), "0.25m");
  EXPECT_EQ(FormatPipeDiameter("", "300", '.'), "\u00A4300");
  EXPECT_EQ(FormatPipeDiameter("", "", '.'), "");
}

TEST(ReadNodeSizeParams, ThePreviousNodeUnlessAnEmptyFirstNodeOfAProfileOfItsOwn) {
  std::vector<ProfileNode> nodes(3);
  nodes[0].obiekt = 0;
  nodes[0].odn = 0;
  nodes[0].typ = "WYLOT";
  nodes[0].rodz = "R0";
  nodes[1].obiekt = 1;
  nodes[1].odn = 0.3;
  nodes[1].typ = "STUDNIA";
  nodes[1].rodz = "R1";
  nodes[2].obiekt = 1;
  nodes[2].odn = 0.4;
  nodes[2].typ = "LIFT";
  nodes[2].rodz = "R2";

  auto check = [&](std::size_t i, bool joined, double odn, const char* typ, const char* size) {
    const NodeSizeParams p = ReadNodeSizeParams(nodes, i, joined);
    EXPECT_DOUBLE_EQ(p.odn, odn) << i << " " << joined;
    EXPECT_EQ(p.typ, typ) << i << " " << joined;
    EXPECT_EQ(p.sizeText, size) << i << " " << joined;
  };
  check(0, false, 0.0, "WYLOT", "R0");    // the first node: its own
  check(2, false, 0.3, "STUDNIA", "R1");  // the previous node
  check(1, false, 0.3, "STUDNIA", "R1");  // first node without a pipe: its own
  check(1, true, 0.0, "WYLOT", "R0");     // ... but a joined branch takes it
  nodes[0].odn = 0.25;
  check(1, false, 0.25, "WYLOT", "R0");   // a first node with a pipe
}

}  // namespace
}  // namespace computation
