// The segment annotations over the small topic: slope runs ended by the "B"
// chamber, description runs joined over equal texts, segment lengths.

#include "walk_topic.h"

#include <cmath>
#include <string>
#include <vector>

#include "generators/profile_routines.h"

namespace generators_test {
namespace {

class SegmentAnnotations : public WalkTopicTest {
 protected:
  void draw(int direction) {
    buildTopic();
    setUpDrawing(direction);
    generators::DrawSegmentAnnotations(ctx);
  }
  std::vector<std::string> textsOf(int layerNumber) {
    std::vector<std::string> s;
    for (const auto& t : texts(layerNumber)) s.push_back(t.text);
    return s;
  }
};

TEST_F(SegmentAnnotations, SlopeRunEndsAtTheWallOfTheBChamber) {
  draw(1);
  // One run from the start to the chamber's wall (X 136 - 1.0 m / 0.5):
  // the two 1 % segments before it join; the short one after it is under
  // 5 units and draws nothing.
  const auto l = lines(15);
  std::vector<output::EntycjaLinia> slopeRow;
  for (const auto& e : l)
    if (e.y1 == 60 && e.y2 == 50) slopeRow.push_back(e);
  ASSERT_EQ(slopeRow.size(), 2u);
  EXPECT_DOUBLE_EQ(slopeRow[0].x1, 50);
  EXPECT_DOUBLE_EQ(slopeRow[1].x1, 134);
  bool slopeLine = false;
  for (const auto& e : l) slopeLine = slopeLine || (e.x1 == 52 && e.y1 == 59 && e.x2 == 132 && e.y2 == 51);
  EXPECT_TRUE(slopeLine);

  const auto t = texts(16);
  const output::Entycja5* slope = nullptr;
  const output::Entycja5* length = nullptr;
  for (const auto& e : t) {
    if (e.text == "1%") slope = &e;
    if (e.text == "43.00m") length = &e;
  }
  ASSERT_NE(slope, nullptr);
  ASSERT_NE(length, nullptr);
  EXPECT_DOUBLE_EQ(slope->x1, 51);
  EXPECT_DOUBLE_EQ(slope->y1, 51);  // falling: the slope below the line
  EXPECT_DOUBLE_EQ(length->x1, 133);
  EXPECT_DOUBLE_EQ(length->y1, 60 - 1 - 2.75);
}

TEST_F(SegmentAnnotations, DescriptionRunsAndSegmentLengths) {
  draw(1);
  const auto t = texts(16);
  const output::Entycja5* first = nullptr;
  for (const auto& e : t)
    if (e.text == "PVC 200 L=43.00m") first = &e;
  ASSERT_NE(first, nullptr);
  // 16 characters x 3.0 x 0.8 = 38.4 centred in 86 units.
  EXPECT_NEAR(first->x1, 73.8, 1e-9);
  EXPECT_NEAR(first->x2, 112.2, 1e-9);
  EXPECT_DOUBLE_EQ(first->y1, 43.5);
  // The last run is 6 units: its text does not fit and is split.
  bool pe = false, size = false;
  for (const auto& e : t) {
    pe = pe || e.text == "PE";
    size = size || e.text == "250";
  }
  EXPECT_TRUE(pe);
  EXPECT_TRUE(size);
  // Row 16 separators at the run ends.
  int separators = 0;
  for (const auto& e : lines(15))
    if (e.y1 == 50 && e.y2 == 40) separators += (e.x1 == 136 || e.x1 == 142) ? 1 : 0;
  EXPECT_EQ(separators, 2);

  // Segment lengths in row 26, in the middle of each segment.
  std::vector<std::pair<std::string, double>> lengths;
  for (const auto& e : t)
    if (e.y1 == 31) lengths.emplace_back(e.text, e.x1);
  ASSERT_EQ(lengths.size(), 3u);
  EXPECT_EQ(lengths[0], (std::pair<std::string, double>{"40.00", 90}));
  EXPECT_EQ(lengths[1], (std::pair<std::string, double>{"3.00", 133}));
  EXPECT_EQ(lengths[2], (std::pair<std::string, double>{"3.00", 139}));
}

TEST_F(SegmentAnnotations, DrawnBackwardsTheRunsRunLeft) {
  draw(-1);
  // The first run starts at the profile's far end, X 142, and ends at the
  // chamber's wall, X 56 + 2.
  std::vector<double> ends;
  for (const auto& e : lines(15))
    if (e.y1 == 60 && e.y2 == 50) ends.push_back(e.x1);
  ASSERT_EQ(ends.size(), 2u);
  EXPECT_DOUBLE_EQ(ends[0], 142);
  EXPECT_DOUBLE_EQ(ends[1], 58);
  bool length = false;
  for (const auto& e : texts(16)) length = length || (e.text == "43.00m" && e.x1 == 141);
  EXPECT_TRUE(length);
}

TEST_F(SegmentAnnotations, ComputedSlopeShownWithACheckLabelWhereTheyDiffer) {
  buildTopic();
  setUpDrawing(1);
  out.options.optionFlags[11] |= 0x100;  // "Wyliczony"
  dp.TrasaPom.first();
  dp.TrasaPom.next();
  dp.TrasaPom.edit();
  dp.TrasaPom.field("N57").setAsFloat(-0.0123);  // slope from the rounded levels
  dp.TrasaPom.post();
  generators::DrawSegmentAnnotations(ctx);
  bool label = false;
  for (int n = 0; n <= 28; ++n)
    for (const auto& e : texts(n))
      if (e.text == "rz=1%") label = e.colour == 1 && e.x1 == 90 && e.height == 1.5f;
  EXPECT_TRUE(label);  // the design slope, red: it differs by more than 0.001
}

TEST_F(SegmentAnnotations, ZoneAndDepthLinesOnlyInThePreview) {
  buildTopic();
  setUpDrawing(1);
  dp.ProfilePom.edit();
  dp.ProfilePom.field("N22").setAsFloat(500);  // protective zone, mm
  dp.ProfilePom.field("N29").setAsString("1,5");  // minimum depth
  dp.ProfilePom.post();
  generators::DrawSegmentAnnotations(ctx);
  int zone = 0, depth = 0;
  for (const auto& l : lines(14)) {
    zone += l.colour == -1 ? 1 : 0;
    depth += l.colour == -8 ? 1 : 0;
  }
  EXPECT_EQ(zone, 6);  // above and below each of the three pipes
  EXPECT_EQ(depth, 3);
  // First segment, under level 99: the invert at the start wall, 99.995,
  // stands at 109.95; the zone is 5 units over the crown and under the invert.
  bool over = false, under = false;
  for (const auto& l : lines(14)) {
    if (l.colour != -1 || l.x1 != 51) continue;
    over = over || std::abs(l.y1 - 117.95) < 1e-6;
    under = under || std::abs(l.y1 - 104.95) < 1e-6;
  }
  EXPECT_TRUE(over);
  EXPECT_TRUE(under);
}

}  // namespace
}  // namespace generators_test
