// The texts of the segment runs and multi-line annotations, without drawing.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "generators/callout_codes.h"
#include "generators/multiline_split.h"
#include "generators/pipeline_point.h"
#include "generators/slope_texts.h"

namespace generators {
namespace {

TEST(FormatSlopeText, PercentAndPerMilleWithAsFewDecimalsAsNeeded) {
  struct Case {
    double slope;
    bool perMille, whole;
    const char* text;
  };
  const std::vector<Case> cases = {
      {0.0055, false, false, "0.55"}, {0.005, false, false, "0.5"},  {0.02, false, false, "2"},
      {-0.0123, false, false, "1.23"}, {0.0055, true, false, "5.5"},  {0.012, true, false, "12"},
      // 70 x 0.1 must give exactly 7, not 7.0000000000000009 with a decimal.
      {0.007, true, false, "7"},       {0.00549, false, true, "0.5"}, {0.0055, false, true, "0.6"},
      // A tie of the 0.1 per mille rounding goes away from zero.
      {0.00125, false, false, "0.13"}, {0.0, false, false, "0"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(FormatSlopeText(c.slope, {c.perMille, c.whole}), c.text) << c.slope << " " << c.perMille;
  }
}

TEST(FitTextSpan, CentresANarrowTextAndKeepsHalfAUnitAtTheEnds) {
  // "DN200": 5 characters x 2 x 0.8 = 8 units.
  TextSpan s = FitTextSpan("DN200", 20, 100, 120, 2, 0.8, 1);
  EXPECT_DOUBLE_EQ(s.x1, 106);
  EXPECT_DOUBLE_EQ(s.x2, 114);
  s = FitTextSpan("DN200", 20, 120, 100, 2, 0.8, -1);  // drawn backwards: XA is the right end
  EXPECT_DOUBLE_EQ(s.x1, 106);
  EXPECT_DOUBLE_EQ(s.x2, 114);
  s = FitTextSpan("DN200", 10, 100, 110, 2, 0.8, 1);  // span - 2 is not above the width
  EXPECT_DOUBLE_EQ(s.x1, 100.5);
  EXPECT_DOUBLE_EQ(s.x2, 109.5);
  s = FitTextSpan("DN200", 10.5, 100, 110.5, 2, 0.8, 1);
  EXPECT_DOUBLE_EQ(s.x1, 101.25);
  EXPECT_DOUBLE_EQ(s.x2, 109.25);
  // Polish letters count as one character each.
  s = FitTextSpan("ŻÓŁW", 20, 0, 20, 1, 1, 1);
  EXPECT_DOUBLE_EQ(s.x1, 8);
}

TEST(SegmentDescriptionLines, BreaksFitsAndAppendsTheLength) {
  struct Case {
    const char *t1, *t2;
    double q;
    int points;
    const char *l1, *l2, *l3;
  };
  const std::vector<Case> cases = {
      // Fits, short run: broken at the blank, the length on a third line.
      {"PVC 200", "", 30, 5, "PVC", "200", "L=12.50m"},
      // Fits, long run: one line.
      {"PVC 200", "", 50, 5, "PVC 200 L=12.50m", "", ""},
      // "|" is the separator when there is one; the rest is trimmed.
      {"PVC| 200 SN8", "", 30, 5, "PVC", "200 SN8", "L=12.50m"},
      // A text without a separator keeps its line and the length goes below.
      {"PVC200", "", 30, 5, "PVC200", "L=12.50m", ""},
      // Does not fit: split twice at the separator.
      {"PVC 200 SN8", "", 10, 5, "PVC", "200", "SN8"},
      {"PVC|200|SN|8", "", 10, 5, "PVC", "200", "SN8"},
      // A second text fits with its length; the first gets the length too.
      {"PVC", "kanał", 30, 5, "PVC L=12.50m", "kanał L=12.50m", ""},
      // Two points: nothing fits, the texts are only split.
      {"PVC 200", "", 100, 2, "PVC", "200", ""},
      {"PVC200", "", 100, 2, "PVC200", "", ""},
      {"PVC|200", "kanał", 10, 5, "PVC200", "kanał", ""},
      {"", "", 30, 5, "", "", ""},
  };
  for (const Case& c : cases) {
    const DescriptionLines d = SegmentDescriptionLines(c.t1, c.t2, "12.50", c.q, c.points);
    EXPECT_EQ(d.l1, c.l1) << c.t1 << " q=" << c.q;
    EXPECT_EQ(d.l2, c.l2) << c.t1 << " q=" << c.q;
    EXPECT_EQ(d.l3, c.l3) << c.t1 << " q=" << c.q;
  }
}

TEST(SplitMultilineText, TakesAtMostTenLinesAndKeepsEmptyOnes) {
  MultilineSlots s = SplitMultilineText("a|b|c");
  EXPECT_TRUE(s.hadSeparator);
  EXPECT_EQ(s.lines[0], "a");
  EXPECT_EQ(s.lines[1], "b");
  EXPECT_EQ(s.lines[2], "c");
  EXPECT_EQ(s.lines[3], "");

  s = SplitMultilineText("abc");
  EXPECT_FALSE(s.hadSeparator);
  EXPECT_EQ(s.lines[0], "abc");

  s = SplitMultilineText("a||b");
  EXPECT_EQ(s.lines[0], "a");
  EXPECT_EQ(s.lines[1], "");
  EXPECT_EQ(s.lines[2], "b");

  s = SplitMultilineText("1|2|3|4|5|6|7|8|9|10");  // nine separators: ten lines
  EXPECT_EQ(s.lines[9], "10");
  s = SplitMultilineText("1|2|3|4|5|6|7|8|9|10|11|12|13");
  EXPECT_EQ(s.lines[0], "1");
  EXPECT_EQ(s.lines[9], "10");
}

TEST(CalloutCodes, SideLetterAndTheNumberAfterIt) {
  struct Case {
    const char* code;
    const char* letter;
    double value;
  };
  const std::vector<Case> cases = {
      {"STROP", "", 0},        {"L2.5", "L", 0},     {"xp2.5", "p", 2.5},
      {"aL1.0P2.0", "P", 2.0}, {"105.2l1.5", "l", 1.5}, {"", "", 0},
  };
  for (const Case& c : cases) {
    const CalloutSpec s = ParseCalloutCode(c.code);
    EXPECT_EQ(s.letter, c.letter) << c.code;
    EXPECT_DOUBLE_EQ(s.value, c.value) << c.code;
  }
  // Preset letters and values stay where nothing is found.
  std::string l1 = "x", l2 = "y";
  double v1 = 7, v2 = 8;
  ParseCalloutCodes("STROP", "P1.25", l1, l2, v1, v2);
  EXPECT_EQ(l1, "x");
  EXPECT_DOUBLE_EQ(v1, 7);
  EXPECT_EQ(l2, "P");
  EXPECT_DOUBLE_EQ(v2, 8);  // the letter stands first: no value
  CalloutSpec left = ParseCalloutCode("1l2");
  EXPECT_EQ(left.horizontalSide(), -1);
  EXPECT_EQ(left.verticalSide(), -1);
}

TEST(StartShaftWidth, BySizeAndSectionLength) {
  struct Case {
    std::int32_t section;
    double size, metres;
  };
  const std::vector<Case> cases = {
      {0, 1.2, 5.6}, {0, 1.15, 5.2}, {0, 1.0, 5.2}, {0, 0.95, 3.2},
      {0, 0.4, 3.2}, {1899, 0.35, 2.1}, {1900, 0.3, 3.2}, {0, 0.0, 2.1},
  };
  for (const Case& c : cases) {
    EXPECT_DOUBLE_EQ(StartShaftWidth(c.section, c.size, 0.5), c.metres / 0.5) << c.size << " " << c.section;
  }
}

TEST(PipelinePointLevels, WallInvertsAtTheNodeWallsOrAtTheCentreForB) {
  PipelinePoint p;
  p.pz = 1000;
  p.inLevel = 100.0;
  p.outLevel = 99.9;
  p.inSize = 0.3;
  p.outSize = 0.4;
  p.inSlope = 0.01;
  p.outSlope = 0.02;
  p.nodeSize = 1.2;
  DerivePointLevels(p, 0.5);  // axis levels
  EXPECT_DOUBLE_EQ(p.inWallInvert, 100.0 - 1.2 * 0.01 * 0.5 - 0.15);
  EXPECT_DOUBLE_EQ(p.outWallInvert, 99.9 + 1.2 * 0.02 * 0.5 - 0.2);
  EXPECT_DOUBLE_EQ(p.inInvert, 99.85);
  EXPECT_DOUBLE_EQ(p.outInvert, 99.7);
  EXPECT_DOUBLE_EQ(p.inAxis, 100.0);
  EXPECT_DOUBLE_EQ(p.inCrown, 100.15);

  p.sizeLetter = "B";
  DerivePointLevels(p, 0.0);  // invert levels
  EXPECT_DOUBLE_EQ(p.inWallInvert, 100.0);
  EXPECT_DOUBLE_EQ(p.outWallInvert, 99.9);
  EXPECT_DOUBLE_EQ(p.inAxis, 100.15);
  EXPECT_DOUBLE_EQ(p.outAxis, 100.1);

  p.sizeLetter.clear();
  p.pz = 0;  // the first point has no incoming wall offset
  DerivePointLevels(p, 0.0);
  EXPECT_DOUBLE_EQ(p.inWallInvert, 100.0);
}

TEST(PipelinePointLevels, NodeWidthAndCalloutValues) {
  PipelinePoint p;
  p.nodeSize = 1.0;
  p.nodeSize2 = 1.4;
  p.status = "S";
  EXPECT_DOUBLE_EQ(NodeWidthMetres(p, 2), 1.4);  // a branch's first node: outer size
  EXPECT_DOUBLE_EQ(NodeWidthMetres(p, 0), 1.0);
  p.obiekt = 3;
  EXPECT_DOUBLE_EQ(NodeWidthMetres(p, 2), 1.0);

  p.designTerrain = 102.0;
  p.nodeTop = 102.1;
  p.nodeBottom = 99.0;
  p.nodeFoundation = 98.8;
  p.foundationAllowance = 0.3;
  p.outLevel = 99.2;
  CalloutValues a = ComputeCalloutValues(p, false);
  EXPECT_DOUBLE_EQ(a.terrain, 102.0);
  EXPECT_DOUBLE_EQ(a.nodeTopLess015, 101.95);
  EXPECT_DOUBLE_EQ(a.foundation, 98.5);
  CalloutValues r = ComputeCalloutValues(p, true);
  EXPECT_DOUBLE_EQ(r.terrain, 0.0);
  EXPECT_NEAR(r.nodeTop, 0.1, 1e-12);
  EXPECT_NEAR(r.nodeBottom, -3.0, 1e-12);
  EXPECT_NEAR(r.outLevel, -2.8, 1e-12);
}

}  // namespace
}  // namespace generators
