/*
 * Pins down the element table that manholes are composed from. Elements sit in slots addressed by
 * a group from 1 to 8 and a chamber index from 1 to 3, and a slot keeps an offered count apart
 * from the elements it holds. The parameterized suite searches by height and finds only what is
 * offered, while the plain tests read by position, where the count does not matter, and walk the
 * held elements. Each test builds its own table; only the last one also touches the shared
 * instance.
 */
#include <gtest/gtest.h>

#include "computation/manhole_catalog.h"
#include "support/param_names.h"

namespace computation {
namespace {

struct HeightCase {
  int group;
  int c;
  // Metres, while the table holds whole millimetres: 0.21 is looked up as 210.
  double height;
  const char* code;  // nullptr: nothing found
  const char* description;
};

class ManholeLookupByHeight : public ::testing::TestWithParam<HeightCase> {};

TEST_P(ManholeLookupByHeight, FindsFirstOfferedElementOfThatHeight) {
  const HeightCase& k = GetParam();
  const auto found = InitManholeCatalog().findByHeight(k.group, k.c, k.height);
  if (!k.code) {
    // The streamed code is evaluated only when the expectation fails, that is when an element was
    // found, so the empty result is not dereferenced here.
    EXPECT_FALSE(found.has_value()) << found->code;
    return;
  }
  // ASSERT rather than EXPECT: it leaves the test before the dereferences below.
  ASSERT_TRUE(found.has_value());
  EXPECT_EQ(found->code, k.code);
  EXPECT_EQ(found->description, k.description);
}

INSTANTIATE_TEST_SUITE_P(
    Catalogue, ManholeLookupByHeight,
    ::testing::Values(
        HeightCase{2, 2, 0.21, "KP-02", "1200/625 x 210"}, HeightCase{2, 2, 0.22, nullptr, nullptr},
        HeightCase{2, 2, 0.18, "AP-03", "1200/625 x 180"}, HeightCase{2, 1, 0.21, nullptr, nullptr},
        HeightCase{2, 1, 0.23, "KP-01", "1000/625 x 230"}, HeightCase{2, 3, 0.18, "AP-04", "1500/625 x 180"},
        // The scan takes the first match: K-01 comes before K-02 in the 1200 slot.
        HeightCase{3, 1, 0.62, "K-01", "1000/625 x 620"}, HeightCase{3, 2, 0.62, "K-01", "1000/625 x 620"},
        HeightCase{3, 2, 0.32, "K-03", "1000/625 x 320"}, HeightCase{3, 3, 0.62, "K-01", "1000/625 x 620"},
        // Heights are compared after Round(h * 1000).
        HeightCase{3, 1, 0.6204, "K-01", "1000/625 x 620"}, HeightCase{3, 1, 0.6206, nullptr, nullptr},
        // Group 4 holds elements but offers none.
        HeightCase{4, 1, 0.25, nullptr, nullptr}, HeightCase{4, 2, 0.25, nullptr, nullptr},
        HeightCase{4, 3, 0.18, nullptr, nullptr},
        // A 1000 mm chamber has no reduction plate and no second ring size.
        HeightCase{5, 1, 0.26, nullptr, nullptr}, HeightCase{6, 1, 0.25, nullptr, nullptr},
        HeightCase{5, 2, 0.26, "UP-03", "1200/1000 x 260"}, HeightCase{5, 3, 0.26, "UP-04", "1500/1000 x 260"},
        HeightCase{6, 2, 1.0, "SR-03", "1000 x 1000"}, HeightCase{7, 1, 0.5, "SR-02", "1000 x 500"},
        HeightCase{7, 2, 0.5, "SR-05", "1200 x 500"}, HeightCase{7, 3, 0.25, "SR-06", "1500 x 250"},
        HeightCase{7, 2, 1.0, nullptr, nullptr}, HeightCase{8, 1, 0.95, "C", "1000 x 950"},
        HeightCase{8, 2, 1.3, "D4", "1200 x 1300"}, HeightCase{8, 3, 1.4, "E3", "1500 x 1400"},
        HeightCase{1, 3, 0.08, "AR-02", "625 x 80"},
        // Out-of-range group or chamber index finds nothing.
        HeightCase{0, 1, 0.06, nullptr, nullptr}, HeightCase{9, 1, 0.06, nullptr, nullptr},
        HeightCase{1, 4, 0.06, nullptr, nullptr}),
    support::NameBy([](const HeightCase& c) {
      // Test names must be unique within a suite, so all three inputs go into the name.
      return support::ParamName("group", c.group, "chamber", c.c, "height", c.height);
    }));

TEST(ManholeCatalog, SlotCountsAndOrderAsBuilt) {
  const ManholeElementCatalog cat = InitManholeCatalog();
  // Offered elements, rows by group and columns by chamber, both shifted down by one. Group 4 is
  // all zeros although its slots are not empty.
  const int counts[8][3] = {{3, 3, 3}, {1, 2, 2}, {2, 3, 2}, {0, 0, 0},
                            {0, 1, 1}, {0, 3, 3}, {3, 2, 2}, {3, 4, 4}};
  for (int g = 1; g <= 8; ++g)
    for (int c = 1; c <= 3; ++c) EXPECT_EQ(cat.count(g, c), counts[g - 1][c - 1]) << g << "/" << c;

  const std::vector<std::string> chamberBottoms2 = {"D1", "D2", "D3", "D4"};
  // Positions count from 1; the one after the last held element yields a null pointer.
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(cat.element(8, 2, k)->code, chamberBottoms2[k - 1]);
  EXPECT_EQ(cat.element(8, 2, 5), nullptr);
}

TEST(ManholeCatalog, SlotDefaultsReadHeldElementsEvenBeyondTheCount) {
  const ManholeElementCatalog cat = InitManholeCatalog();
  const ManholeElement* top = cat.first(2, 3);
  ASSERT_NE(top, nullptr);
  EXPECT_EQ(top->code, "KP-03");
  EXPECT_EQ(top->height, 210);
  EXPECT_EQ(top->outer, 1800);
  EXPECT_EQ(top->description, "1500/625 x 210");
  EXPECT_EQ(cat.second(7, 1)->code, "SR-02");
  // Position 3 follows the elements that first and second return.
  EXPECT_EQ(cat.element(7, 1, 3)->code, "SR-03");
  // Group 4 holds FAR-02, UP-01, AP-01 for 1200 behind a count of 0.
  ASSERT_NE(cat.first(4, 2), nullptr);
  EXPECT_EQ(cat.first(4, 2)->code, "FAR-02");
  EXPECT_EQ(cat.element(4, 2, 3)->code, "AP-01");
  // Null here comes from a slot that holds nothing, unlike group 4.
  EXPECT_EQ(cat.first(5, 1), nullptr);
}

TEST(ManholeCatalog, ElementDataMatchesItsSizeText) {
  // Every element's description ends in " x <height>" and its sizes name at
  // least one chamber; codes and texts fit their fields.
  const ManholeElementCatalog cat = InitManholeCatalog();
  int seen = 0;
  for (int g = 1; g <= 8; ++g)
    for (int c = 1; c <= 3; ++c)
      for (const ManholeElement& e : cat.slot(g, c).elements) {
        ++seen;
        const std::string tail = " x " + std::to_string(e.height);
        EXPECT_EQ(e.description.substr(e.description.size() - tail.size()), tail) << e.code;
        EXPECT_LE(e.code.size(), 10u);
        // "1200/1000 x 260" uses exactly these 15 characters.
        EXPECT_LE(e.description.size(), 15u);
        // Chamber c owns bit c - 1, so chamber 3 tests the mask 4.
        EXPECT_NE(e.sizes & (1u << (c - 1)), 0u) << e.code << " in slot " << c;
      }
  // Without this, empty slots would let the loops pass with nothing checked.
  EXPECT_GT(seen, 40);
  // Both calls must return the same object, not a new table each time.
  EXPECT_EQ(&manholeCatalog(), &manholeCatalog());
  EXPECT_EQ(manholeCatalog().findByHeight(8, 1, 0.65)->code, "A");
}

}  // namespace
}  // namespace computation
