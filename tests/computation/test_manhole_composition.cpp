// Manhole make-up worked by hand: levels, element stack, counts, texts.
#include <gtest/gtest.h>

#include <string>

#include "computation/manhole_composition.h"
#include "database/number_text.h"

namespace computation {
namespace {

// A standard manhole of 1.2 m between two 0.3 m pipes with inverts at 98.00
// (levels at the invert, inverts at the walls as entered: size text "B...").
NodeCompositionInputs typicalManhole(double terrain) {
  NodeCompositionInputs in;
  in.system = "Typowy";
  in.nodeType = "STUDNIA";
  in.terrain = terrain;
  in.levelA = 98.0;
  in.sizeA = 0.3;
  in.levelB = 98.0;
  in.sizeB = 0.3;
  in.nodeSize = 1.2;
  in.sizeText = "B1200";
  return in;
}

const ManholeElementCatalog& catalog() { return manholeCatalog(); }

TEST(ManholeComposition, StandardManholeUnderDeepTerrain) {
  const NodeComposition c = ComposeNode(typicalManhole(100.0), catalog());
  // Crown of the pipes 98.30 + 0.2 = 98.50: the terrain is higher, the cover stays.
  EXPECT_NEAR(c.cover, 100.0, 1e-9);
  EXPECT_FALSE(c.coverEntry.has_value());
  EXPECT_NEAR(c.bottom, 98.0, 1e-9);
  EXPECT_NEAR(c.chamberBottom, 97.9, 1e-9);
  // Chamber 0.60 (crown - chamber bottom); 1.17 above it after a joint:
  // 1.17 mod 0.6 = 0.57, half a ring (0.30) and a quarter (0.15) taken off,
  // 0.12 left to the chamber (0.72). Rings 1.12 / 0.6: 1 + 0.5 + 0.25.
  EXPECT_NEAR(c.sk[11], 0.15, 1e-9);
  EXPECT_NEAR(c.sk[12], 0.12, 1e-9);
  EXPECT_NEAR(c.sk[16], 0.6, 1e-9);
  EXPECT_NEAR(c.sk[17], 1.75, 1e-9);
  EXPECT_NEAR(c.sk[26], 1.05, 1e-9);
  EXPECT_NEAR(c.sk[27], 97.9 + 0.72 - 98.0, 1e-9);
  EXPECT_NEAR(c.sk[18], 0.2, 1e-9);
  EXPECT_NEAR(c.sk[19], 0.1, 1e-9);
  EXPECT_NEAR(c.sk[25], 0.26, 1e-9);
  EXPECT_NEAR(c.sk[31], 0.6, 1e-9);
  EXPECT_NEAR(c.sk[32], 1.44, 1e-9);
  EXPECT_NEAR(c.sk[36], 1.44, 1e-9);
  EXPECT_NEAR(c.sk[37], 1.584, 1e-9);
  EXPECT_NEAR(c.sk[38], 1.728, 1e-9);
  EXPECT_NEAR(c.sk[39], 1.728, 1e-9);
  EXPECT_EQ(c.sk[14], 0.0);
  EXPECT_EQ(c.sk[15], 0.0);
  EXPECT_EQ(c.sk[21], 0.0);
  // Climb 0.72 + 1.05 - 0.15 - 0.21 - 0.15 = 1.26: 4 + 1 steps.
  EXPECT_EQ(c.sk[30], 5.0);
  EXPECT_EQ(c.w[1], "600");
  EXPECT_EQ(c.w[2], "1440/600/120");
  EXPECT_EQ(c.w[3], "0/1560/0");
  EXPECT_EQ(c.w[4], "0/1000/0");
  EXPECT_EQ(c.w[5], "");
  EXPECT_EQ(c.w[6], "1440/1200/600");
  EXPECT_EQ(c.w[7], "1440/1200/450");
  EXPECT_EQ(c.w[8], "1728(1200)/200");
  EXPECT_EQ(c.w[9], "1728(1200)/100");
  EXPECT_EQ(c.w[10], "");
  for (const std::string& code : c.sm) EXPECT_EQ(code, "");
}

TEST(ManholeComposition, ShallowTerrainRaisesTheCoverAndShortensTheChamber) {
  NodeCompositionInputs in = typicalManhole(98.6);
  in.coverEntry = "L";  // a side letter alone is no level
  const NodeComposition c = ComposeNode(in, catalog());
  EXPECT_NEAR(c.cover, 98.75, 1e-9);
  ASSERT_TRUE(c.coverEntry.has_value());
  EXPECT_EQ(*c.coverEntry, "L");
  // The stack (0.87) hangs 0.02 below the chamber bottom: the chamber loses it.
  EXPECT_NEAR(c.chamberBottom, 97.9, 1e-9);
  EXPECT_NEAR(c.bottom, 98.0, 1e-9);
  EXPECT_FALSE(c.bottomEntry.has_value());
  EXPECT_NEAR(c.sk[27], 97.9 + 0.58 - 98.0, 1e-9);
  EXPECT_EQ(c.sk[17], 0.0);
  EXPECT_EQ(c.sk[30], 1.0);  // climb 0.07
  EXPECT_EQ(c.w[7], "");
}

TEST(ManholeComposition, QuarterRingsUntilAWholeRingFits) {
  // 1.19 above the chamber after the joint: 1 + 0.5 + 0.25 rings, the chamber
  // takes 0.14; 1.21: two whole rings, the chamber takes 0.01.
  struct Row {
    double terrain, rings, chamber;
  } rows[] = {{100.02, 1.75, 0.74}, {100.04, 2.0, 0.61}};
  for (const Row& r : rows) {
    const NodeComposition c = ComposeNode(typicalManhole(r.terrain), catalog());
    EXPECT_NEAR(c.sk[17], r.rings, 1e-9) << r.terrain;
    EXPECT_NEAR(c.sk[27], 97.9 + r.chamber - 98.0, 1e-9) << r.terrain;
  }
}

// A precast manhole with a chamber bottom of the catalogue, 3 m deep.
NodeCompositionInputs precastChamber(std::string system, std::string kind, double cover) {
  NodeCompositionInputs in = typicalManhole(cover);
  in.system = std::move(system);
  in.nodeKind = std::move(kind);
  in.levelA = in.levelB.emplace(97.0);
  in.chamberEntry = "1.2";
  return in;
}

TEST(ManholeComposition, CatalogueChamberD3) {
  const NodeComposition c = ComposeNode(precastChamber("Pref.", "D3", 100.0), catalog());
  EXPECT_NEAR(c.chamberBottom, 96.9, 1e-9);
  EXPECT_EQ(c.sm[2], "KP-02");
  EXPECT_EQ(c.sm[6], "SR-05");
  EXPECT_EQ(c.sm[8], "D3");
  EXPECT_NEAR(c.sk[12], 0.21, 1e-9);
  EXPECT_NEAR(c.sk[16], 0.5, 1e-9);
  EXPECT_NEAR(c.sk[27], 1.2, 1e-9);  // stored as is for precast systems
  // 1.54 free above the chamber: three rings, 0.04 of levelling.
  EXPECT_NEAR(c.sk[17], 3.0, 1e-9);
  EXPECT_NEAR(c.sk[21], 0.04, 1e-9);
  EXPECT_NEAR(c.sk[36], 1.47, 1e-9);
  EXPECT_NEAR(c.sk[37], 1.5, 1e-9);
  EXPECT_NEAR(c.sk[32], 1.44, 1e-9);
  EXPECT_EQ(c.sk[38], 0.0);
  EXPECT_EQ(c.sk[30], 8.0);  // climb 2.19
  EXPECT_EQ(c.w[2], "1440/600/210");
  EXPECT_EQ(c.w[6], "1470/1200/500");
  EXPECT_EQ(c.w[8], "1200/1200");
}

TEST(ManholeComposition, HalfRingUntilTheNextRingFits) {
  // Free 1.99: half a ring more and 0.24 of levelling; free 2.04: four rings.
  struct Row {
    double cover, rings, levelling;
  } rows[] = {{100.45, 3.5, 0.24}, {100.5, 4.0, 0.04}};
  for (const Row& r : rows) {
    const NodeComposition c = ComposeNode(precastChamber("Pref.", "D3", r.cover), catalog());
    EXPECT_NEAR(c.sk[17], r.rings, 1e-9) << r.cover;
    EXPECT_NEAR(c.sk[21], r.levelling, 1e-9) << r.cover;
    EXPECT_EQ(c.w[7], r.rings == 3.5 ? "1470/1200/250" : "") << r.cover;
  }
}

TEST(ManholeComposition, PrecastStackHangsFromTheCover) {
  // Two rings entered: the stack (2.56) is 0.54 short of the cover; it hangs
  // from the cover over 0.2 of levelling and the bottom rises with it.
  NodeCompositionInputs in = precastChamber("Pref.", "D3", 100.0);
  in.stackEntries[6] = "!2";
  in.bottomEntry = "L";
  NodeComposition c = ComposeNode(in, catalog());
  EXPECT_NEAR(c.chamberBottom, 100.0 - 2.56 - 0.2, 1e-9);
  EXPECT_NEAR(c.bottom, 100.0 - 2.56 - 0.1, 1e-9);
  ASSERT_TRUE(c.bottomEntry.has_value());
  EXPECT_EQ(*c.bottomEntry, "L");
  EXPECT_NEAR(c.sk[21], 0.2, 1e-9);
  EXPECT_NEAR(c.sk[17], 2.0, 1e-9);
  EXPECT_NEAR(c.sk[27], 1.2, 1e-9);

  // Shallow: slab and chamber (1.56) reach 0.46 below the chamber bottom the
  // pipes ask for; the chamber goes down with them.
  c = ComposeNode(precastChamber("Pref.", "D3", 98.0), catalog());
  EXPECT_NEAR(c.cover, 98.0, 1e-9);
  EXPECT_NEAR(c.chamberBottom, 98.0 - 1.56, 1e-9);
  EXPECT_NEAR(c.bottom, 98.0 - 1.56 + 0.1, 1e-9);
  ASSERT_TRUE(c.bottomEntry.has_value());
  EXPECT_EQ(*c.bottomEntry, "");
  EXPECT_EQ(c.sk[17], 0.0);
  EXPECT_EQ(c.sk[21], 0.0);
}

TEST(ManholeComposition, RingEntriesAreLookedUpInTheCatalogue) {
  NodeCompositionInputs in = precastChamber("BS", "D3", 100.0);
  in.stackEntries[5] = "0.25";
  NodeComposition c = ComposeNode(in, catalog());
  EXPECT_EQ(c.sm[6], "SR-04");
  EXPECT_EQ(c.w[6], "1200 x 250");  // maker systems keep the catalogue texts
  EXPECT_EQ(c.w[2], "1200/625 x 210");
  EXPECT_FALSE(c.clearRingEntry);
  EXPECT_NEAR(c.sk[16], 0.25, 1e-9);
  EXPECT_NEAR(c.sk[17], 6.0, 1e-9);

  in.stackEntries[5] = "300";  // 0.3 m: not in the range
  c = ComposeNode(in, catalog());
  EXPECT_TRUE(c.clearRingEntry);
  EXPECT_EQ(c.sm[6], "SR-05");
  EXPECT_NEAR(c.sk[16], 0.5, 1e-9);

  in.stackEntries[1] = "0.22";  // no top element of that height
  c = ComposeNode(in, catalog());
  EXPECT_TRUE(c.clearTopEntry);
  EXPECT_NEAR(c.sk[12], 0.21, 1e-9);
  in.stackEntries[1] = "180";
  c = ComposeNode(in, catalog());
  EXPECT_FALSE(c.clearTopEntry);
  EXPECT_EQ(c.sm[2], "AP-03");
}

TEST(ManholeComposition, ShaftAboveAReductionPlate) {
  NodeCompositionInputs in = precastChamber("Pref.", "D3", 100.0);
  in.stackEntries[3] = "0.5";  // 1000 mm shaft rings of 0.5 m
  const NodeComposition c = ComposeNode(in, catalog());
  // Rings of the chamber: room 2.48 capped at 0.5/2 + 2 = 2.25, (2.25 - 1.2)
  // / 0.5 = 2. Shaft: 0.28 left, half a ring and 0.03 of levelling.
  EXPECT_EQ(c.sm[4], "SR-02");
  EXPECT_NEAR(c.sk[14], 0.5, 1e-9);
  EXPECT_NEAR(c.sk[15], 0.5, 1e-9);
  EXPECT_NEAR(c.sk[17], 2.0, 1e-9);
  EXPECT_NEAR(c.sk[21], 0.03, 1e-9);
  EXPECT_NEAR(c.sk[24], 0.25, 1e-9);
  EXPECT_NEAR(c.sk[34], 1.2, 1e-9);
  EXPECT_NEAR(c.sk[32], 1.2, 1e-9);
  EXPECT_EQ(c.sk[30], 8.0);  // climb 2.2
  EXPECT_EQ(c.sm[10], "UP-03");
  EXPECT_EQ(c.w[4], "1200/1000/500");
  EXPECT_EQ(c.w[5], "1200/1000/250");
  EXPECT_EQ(c.w[3], "0/1300/0");
  EXPECT_EQ(c.w[10], "1470/1000/100");
}

TEST(ManholeComposition, LevelsOfOtherStructures) {
  // A heat chamber: bottom 2.92 below the cover.
  NodeCompositionInputs in = typicalManhole(100.0);
  in.nodeType = "KOMORA";
  in.nodeKind = "C.O.";
  NodeComposition c = ComposeNode(in, catalog());
  EXPECT_NEAR(c.cover, 100.0, 1e-9);
  EXPECT_NEAR(c.bottom, 100.0 - 2.92, 1e-9);
  EXPECT_NEAR(c.chamberBottom, 100.0 - 2.92 - 0.1, 1e-9);

  // No system: the levels alone, nothing of the stack.
  in = typicalManhole(100.0);
  in.system = "";
  in.nodeType = "ZNACZNIK";
  c = ComposeNode(in, catalog());
  EXPECT_NEAR(c.cover, 100.5, 1e-9);
  EXPECT_NEAR(c.bottom, 99.7, 1e-9);
  EXPECT_NEAR(c.chamberBottom, 97.9, 1e-9);
  for (double v : c.sk) EXPECT_EQ(v, 0.0);
  for (const std::string& t : c.w) EXPECT_EQ(t, "");

  // Bottom entries of a manhole and a fixed depth.
  in = typicalManhole(100.0);
  in.bottomEntry = "strop";
  EXPECT_NEAR(ComposeNode(in, catalog()).bottom, 98.3, 1e-9);
  in.bottomEntry = "P@-0.5";
  EXPECT_NEAR(ComposeNode(in, catalog()).bottom, 97.5, 1e-9);
  in.bottomEntry.clear();
  in.fixedDepth = "2,5";
  c = ComposeNode(in, catalog());
  EXPECT_NEAR(c.bottom, 97.5, 1e-9);
  EXPECT_NEAR(c.chamberBottom, 97.4, 1e-9);

  // Inverts at the walls follow the slopes across the manhole.
  in = typicalManhole(100.0);
  in.sizeText = "1200";
  in.slopeA = 0.01;
  in.slopeB = 0.02;
  EXPECT_NEAR(ComposeNode(in, catalog()).chamberBottom, 98.0 - 0.006 - 0.1, 1e-9);
}

TEST(ManholeComposition, ClimbingSteps) {
  struct Row {
    double climb;
    int steps;
  } rows[] = {{0.0, 0}, {-0.2, 0}, {0.3, 1}, {0.31, 2}, {1.0, 4}, {0.29, 1}};
  for (const Row& r : rows) EXPECT_EQ(ClimbingSteps(r.climb), r.steps) << r.climb;
}

TEST(ManholeComposition, MalformedEntriesReachTheCaller) {
  NodeCompositionInputs in = typicalManhole(100.0);
  in.stackEntries[0] = "-1-2";
  EXPECT_THROW(ComposeNode(in, catalog()), database::ConversionError);
  in = typicalManhole(100.0);
  in.fixedDepth = "-2-5";
  EXPECT_THROW(ComposeNode(in, catalog()), database::ConversionError);
}

}  // namespace
}  // namespace computation
