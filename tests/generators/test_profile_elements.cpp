// Free elements of a profile: bands, pipes and labels.
//
// By hand: comparison level 90 at Y 100, 0.1 m per unit vertically, 1 m per
// unit horizontally from X 50 at chainage 0. The route runs from S1 (0 m)
// to S2 (50 m) with a slope of -0.01.

#include "generators/profile_elements.h"
#include "profile_fixture.h"

namespace generators_test {
namespace {

class ElementsTest : public ProfileDrawingTest {
 protected:
  const ProfileKey p{1, 1, 0, 0};
  const ProfileKey stoneware{1, 2, 0, 0};  // its pipe is of stoneware ("KERAMO")

  ElementsTest() {
    data.topic.addProject(1);
    data.topic.addProfile(p);
    data.topic.addProfile(stoneware);
    for (const auto& [key, material] : {std::pair{p, "PVC"}, std::pair{stoneware, "keramo"}}) {
      data.topic.addRoutePoint(key, "PZ", 0.0, {{"N11", txt("S1")}, {"N22", num(95)}});
      data.topic.addRoutePoint(key, "PZ", 50.0,
                               {{"N11", txt("S2")}, {"N12", num(50)}, {"N21", num(-0.01)}, {"N22", num(94.5)},
                                {"N66", txt(material)}});
    }
    state.profileStartX = 50;
    state.startChainage = 0;
    state.endChainage = 50;
    state.initialComparisonLevel = 90;
    state.profileDirection = 1;
    view.profileYOrigin = 100;
  }

  void draw(ProfileKey on = {1, 1, 0, 0}) {
    openOn(on);
    top = 0;
    generators::DrawProfileElements(ctx, top);
  }

  double top = 0;
};

// A bedding 0.1 m thick over 20 m from chainage 10 at level 94.5 falling with
// the pipe: a closed outline 1 unit thick under its line, and its leader
// note above.
TEST_F(ElementsTest, ABeddingBandWithItsNote) {
  data.topic.addObject(p, "elem", 10.0,
                       {{"N78", num(94.5)}, {"N81", num(20)}, {"N85", num(0.1)}, {"N83", txt("PODSYPKA")},
                        {"N88", txt("Podsypka piaskowa")}});
  draw();
  const auto bands = polylines(12);
  ASSERT_EQ(bands.size(), 1u);
  const auto& v = bands[0].vertices;
  ASSERT_EQ(v.size(), 4u);
  EXPECT_NEAR(v[0].X, 60, 1e-9);
  EXPECT_NEAR(v[0].Y, 145, 1e-9);
  EXPECT_NEAR(v[1].X, 80, 1e-9);
  EXPECT_NEAR(v[1].Y, 143, 1e-9);
  EXPECT_NEAR(v[2].Y, 142, 1e-9);
  EXPECT_NEAR(v[3].Y, 144, 1e-9);
  EXPECT_EQ(bands[0].closed, 1);
  bool noted = false;
  for (const auto& t : texts(26)) noted = noted || t.text == "Podsypka piaskowa";
  EXPECT_TRUE(noted);
  EXPECT_NEAR(top, 145, 1e-9);  // raised to the element's reference level
}

TEST_F(ElementsTest, ElementsOutsideTheRangeAreLeftOut) {
  data.topic.addObject(p, "elem", 10.0,
                       {{"N78", num(94.5)}, {"N81", num(20)}, {"N85", num(0.1)}, {"N83", txt("PODSYPKA")},
                        {"N88", txt("Podsypka")}});
  state.rangeStartSet = true;
  state.startChainage = 20;
  draw();
  EXPECT_TRUE(polylines(12).empty());
  EXPECT_TRUE(texts(26).empty());
  EXPECT_EQ(entityCount(), 0);
}

TEST_F(ElementsTest, ATextElementWithoutLinesDrawsNothing) {
  data.topic.addObject(p, "elem", 10.0, {{"N78", num(94.5)}, {"N83", txt("TEKST")}});
  draw();
  EXPECT_EQ(entityCount(), 0);
}

TEST_F(ElementsTest, AProtectivePipeOnAStonewareSewerIsLeftOutWithAHint) {
  data.topic.addObject(stoneware, "elem", 10.0,
                       {{"N78", num(94.5)}, {"N81", num(20)}, {"N85", num(0.4)}, {"N83", txt("RURA")},
                        {"N88", txt("Rura ochronna")}});
  draw(stoneware);
  EXPECT_EQ(entityCount(), 0);
  const auto shown = hints.callsOf(support::CallKind::ShowStatusHint);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].line1, "Rury ochronne na kanałach kamionkowych są pomijane.");
}

}  // namespace
}  // namespace generators_test

namespace generators_test {
namespace {

// A protective pipe of 0.6 m from chainage 10 over 20 m at level 95.2, with
// a riser ("RURA-S"): the pipe falls with the slope, so the riser stands at
// its start (X 60) from its crown (95.5, Y 155) up to the terrain at the
// element (97, Y 170), 1.0 wide.
TEST_F(ElementsTest, AProtectivePipeWithItsRiser) {
  data.topic.addObject(p, "elem", 10.0,
                       {{"N78", num(95.2)}, {"N81", num(20)}, {"N85", num(0.6)}, {"N83", txt("RURA")},
                        {"N84", txt("RURA-S")}, {"N18", num(97)}, {"N88", txt("Rura ochronna")}});
  draw();
  bool riser = false;
  for (const auto& l : lines(11))
    riser = riser || (std::abs(l.x1 - 60) < 1e-9 && std::abs(l.x2 - 60) < 1e-9 && std::abs(l.y1 - 155) < 1e-9 &&
                      std::abs(l.y2 - 170) < 1e-9 && l.width == 1.0f);
  EXPECT_TRUE(riser);
  bool noted = false;
  for (const auto& t : texts(26)) noted = noted || t.text == "Rura ochronna";
  EXPECT_TRUE(noted);
}

// "AROT" has no length: only its cross-section (a circle of radius 0.3 m)
// at the start chainage.
TEST_F(ElementsTest, ACrossSectionElement) {
  data.topic.addObject(p, "elem", 10.0,
                       {{"N78", num(95.2)}, {"N81", num(20)}, {"N85", num(0.6)}, {"N83", txt("RURA")},
                        {"N84", txt("AROT")}});
  draw();
  const auto circles = arcs(11);
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_NEAR(circles[0].cx, 60, 1e-9);
  EXPECT_NEAR(circles[0].cy, 152, 1e-9);
  EXPECT_NEAR(circles[0].radius, 0.3, 1e-9);
  EXPECT_TRUE(lines(11).empty());
}

}  // namespace
}  // namespace generators_test
