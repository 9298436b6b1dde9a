// The node descriptions and inflow marks of route points: the texts stacked
// upwards from the table or hanging from under the node, their shift beside
// a crowding neighbour, the bend angle joined to them, and the inflow's
// cross-section joined to the main pipe.

#include <cmath>
#include <string>
#include <vector>

#include "generators/node_descriptions.h"
#include "generators/pipeline_point.h"
#include "profile_fixture.h"

namespace generators_test {
namespace {

using generators::DescriptionTracker;
using generators::PipelinePoint;

class NodeDescriptionsTest : public ProfileDrawingTest {
 protected:
  static constexpr double kH15 = 2.5, kW15 = 0.8, kH17 = 3.0, kH13 = 2.0;

  void SetUp() override {
    // Description lines 1 and 2: the generated texts, marking then remark.
    data.topic.addProject(1, {{"N4", num(0x1 | 0x4)}, {"N7", num(0)}, {"N8", num(0)}});
    const ProfileKey k{1, 1, 0, 0};
    data.topic.addProfile(k);
    data.topic.addRoutePoint(k, "PZ", 0, {{"N11", txt("A")}});
    openOn(k);
    auto& styles = out.config.textStyleTable;
    styles[13].height = kH13;
    styles[15].height = kH15;
    styles[15].widthFactor = kW15;
    styles[17].height = kH17;
    view.profileYOrigin = 0;
    view.drawingFactorX = 1.0;
    view.drawingFactorY = 0.1;
    state.comparisonLevel = 100;
    state.profileDirection = 1;
    out.options.optionFlags = {};
    ctx.shell.angleWords = {"Zał.=", "kąt ", "K="};
  }
  void setProject(const char* field, int value) {
    db::Dataset& pr = dp.ProjektyPom;
    pr.edit();
    pr.field(field).setAsInteger(value);
    pr.post();
  }
  // A node after the first at X 100: four characters of description, the
  // foundation at Y 60.
  static PipelinePoint point(double x = 100) {
    PipelinePoint p;
    p.x = x;
    p.obiekt = 1;
    p.chainage = 40;
    p.status = "S";
    p.text1 = "ABCD";
    p.ozn1 = "OZN";
    p.opis1 = "OPIS";
    p.y.nodeFoundation = 60;
    p.y.nodeTop = 90;
    p.y.inInvert = 10;
    p.y.inCrown = 13;
    return p;
  }
  const output::Entycja5* text(int layerNo, const std::string& s) const {
    for (const auto& t : layer(layerNo).texts)
      if (t.text == s) return &t;
    return nullptr;
  }
  void expectText(int layerNo, const std::string& s, double x, double y, int justification) const {
    const output::Entycja5* t = text(layerNo, s);
    ASSERT_NE(t, nullptr) << s;
    EXPECT_DOUBLE_EQ(t->x1, x) << s;
    EXPECT_DOUBLE_EQ(t->y1, y) << s;
    EXPECT_EQ(t->justification, justification) << s;
    EXPECT_EQ(t->rotation, 90) << s;
    EXPECT_EQ(t->style, 15) << s;
  }
  // Extent of "ABCD" in style 15, plus 1.
  static constexpr double kExtent = 4 * kH15 * kW15 + 1;
};

// Stacked upwards from just over the table: the two lines half a unit
// before the point and one step (height + 0.8) apart. Beside a crowding
// neighbour, in either direction, they stand on the neighbour's texts and
// the extent takes both.
TEST_F(NodeDescriptionsTest, StackedDescriptionRisesFromTheTableAndStepsOverACrowdingNeighbour) {
  const double step = kH15 + 0.8;
  EXPECT_DOUBLE_EQ(generators::DrawNodeDescriptions(ctx, point(), {}), kExtent);
  expectText(19, "OZN", 99.5, 1, output::kJustifyLeft);
  expectText(19, "OPIS", 99.5 + step, 1, output::kJustifyLeft);
  EXPECT_EQ(text(19, "ABCD"), nullptr);  // line 1 is the marking with these description bits

  struct Case {
    int dir;
    double x, prevX;
    bool crowded;
  };
  for (const Case& c : {Case{1, 102, 100, true}, Case{1, 104, 100, false}, Case{-1, 98, 100, true},
                        Case{-1, 102, 100, true}, Case{-1, 96, 100, false}}) {
    SCOPED_TRACE(testing::Message() << "dir " << c.dir << " x " << c.x);
    store.ClearLayers(0, kEntry);
    state.profileDirection = c.dir;
    const DescriptionTracker previous{c.prevX, 9.0};
    const double extent = generators::DrawNodeDescriptions(ctx, point(c.x), previous);
    EXPECT_DOUBLE_EQ(extent, c.crowded ? kExtent + 9 : kExtent);
    expectText(19, "OZN", c.x - 0.5, c.crowded ? 10 : 1, output::kJustifyLeft);
  }
}

// Hanging from 5 under the foundation (15 with the schema under the node),
// right-justified; beside a crowding neighbour, under its texts.
TEST_F(NodeDescriptionsTest, HangingDescriptionHangsUnderTheNodeAndBelowACrowdingNeighbour) {
  out.options.optionFlags[23] = 0x4;
  generators::DrawNodeDescriptions(ctx, point(), {});
  expectText(19, "OZN", 99.5, 55, output::kJustifyRight);
  expectText(19, "OPIS", 99.5 + kH15 + 0.8, 55, output::kJustifyRight);

  store.ClearLayers(0, kEntry);
  EXPECT_DOUBLE_EQ(generators::DrawNodeDescriptions(ctx, point(102), {100.0, 9.0}), kExtent + 9);
  expectText(19, "OZN", 101.5, 55 - 9 - 1, output::kJustifyRight);

  store.ClearLayers(0, kEntry);
  out.options.optionFlags[12] = 0x8;  // the schema, under the node
  generators::DrawNodeDescriptions(ctx, point(), {});
  expectText(19, "OZN", 99.5, 45, output::kJustifyRight);
}

// Without description bit 0x1 only the first text is written; a point with
// nothing to describe draws nothing and has no extent.
TEST_F(NodeDescriptionsTest, DescriptionBitsChooseTheLines) {
  setProject("N4", 0);
  generators::DrawNodeDescriptions(ctx, point(), {});
  expectText(19, "ABCD", 99.5, 1, output::kJustifyLeft);
  EXPECT_EQ(text(19, "OZN"), nullptr);
  EXPECT_EQ(text(19, "OPIS"), nullptr);

  store.ClearLayers(0, kEntry);
  PipelinePoint bare = point();
  bare.text1 = bare.ozn1 = bare.opis1 = "";
  EXPECT_EQ(generators::DrawNodeDescriptions(ctx, bare, {}), 0.0);
  EXPECT_EQ(entityCount(), 0);
}

// The bend angle joined to each line after its word, or written on a line
// of its own; as the deflection or as the inner angle, rounded on request;
// none for a straight run or a reversal.
TEST_F(NodeDescriptionsTest, BendAngleJoinsTheDescriptionOrStandsAlone) {
  struct Case {
    std::uint32_t flags;
    double bend;
    std::string marking, remark;  // the two lines written
  };
  const Case cases[] = {
      {0x80, 30, "OZN, kąt 30.0°", "OPIS, K=30.0°"},
      {0x80 | 0x400, -30, "OZN, kąt 150.0°", "OPIS, K=150.0°"},
      {0x80 | 0x4000, 30.46, "OZN, kąt 30°", "OPIS, K=30°"},
      {0x80, 0.05, "OZN", "OPIS"},
      {0x80, 179.6, "OZN", "OPIS"},
      {0x0, 30, "OZN", "OPIS"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "flags " << c.flags << " bend " << c.bend);
    store.ClearLayers(0, kEntry);
    out.options.optionFlags[12] = static_cast<std::int32_t>(c.flags);
    PipelinePoint p = point();
    p.bendAngle = c.bend;
    generators::DrawNodeDescriptions(ctx, p, {});
    expectText(19, c.marking, 99.5, 1, output::kJustifyLeft);
    expectText(19, c.remark, 99.5 + kH15 + 0.8, 1, output::kJustifyLeft);
  }
  // On a line of its own: after the description, two steps on.
  store.ClearLayers(0, kEntry);
  out.options.optionFlags[12] = 0x80 | 0x100;
  PipelinePoint p = point();
  p.bendAngle = 30;
  generators::DrawNodeDescriptions(ctx, p, {});
  expectText(19, "OZN", 99.5, 1, output::kJustifyLeft);
  expectText(19, "kąt 30.0°", 99.5 + 2 * (kH15 + 0.8), 1, output::kJustifyLeft);
  expectText(19, "K=30.0°", 99.5 + 3 * (kH15 + 0.8), 1, output::kJustifyLeft);
}

// An inflow recorded on the point: its texts after the node's, its
// cross-section at its axis (level + half the size for invert levels) and,
// above the main pipe, two lines down to the crown.
TEST_F(NodeDescriptionsTest, InflowMarkJoinsTheMainPipeFromAbove) {
  struct Case {
    std::string status;
    bool pressure;
    double level;
    bool joined;
    double to;
  };
  const Case cases[] = {
      {"", false, 101.5, true, 13},    // axis 101.6: Y 16 over the crown 13
      {"", false, 100.0, true, 10},    // axis 100.1: Y 1 under the invert 10
      {"", false, 101.05, false, 0},   // axis 101.15: Y 11.5 inside the pipe
      {"S", false, 101.5, false, 0},   // a node's inflow joins only under pressure flow
      {"S", true, 101.5, true, 13},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "status '" << c.status << "' level " << c.level);
    store.ClearLayers(0, kEntry);
    setProject("N7", c.pressure ? 1 : 0);
    PipelinePoint p = point();
    p.text1 = p.ozn1 = p.opis1 = "";
    p.status = c.status;
    p.inflows[1] = {true, c.level, 0.2, "W2", "G2", "GG2"};
    generators::DrawNodeDescriptions(ctx, p, {});
    const double y = (c.level + 0.1 - 100) / 0.1;
    const auto& l21 = layer(21);
    bool section = false;
    for (int i = 0; i < l21.counts[output::kArcArray]; ++i)
      section = section || (near(l21.arcs[i].cx, 100) && near(l21.arcs[i].cy, y) && near(l21.arcs[i].radius, 0.1));
    EXPECT_TRUE(section);
    const auto l = lines(21);
    if (c.joined) {
      ASSERT_EQ(l.size(), 2u);
      EXPECT_TRUE(near(l[0].x1, 99.9) && near(l[0].y1, y) && near(l[0].x2, 99.9) && near(l[0].y2, c.to));
      EXPECT_TRUE(near(l[1].x1, 100.1) && near(l[1].y1, y) && near(l[1].x2, 100.1) && near(l[1].y2, c.to));
    } else {
      EXPECT_TRUE(l.empty());
    }
    const output::Entycja5* t = text(21, "G2");
    ASSERT_NE(t, nullptr);
    EXPECT_DOUBLE_EQ(t->x1, 99.5);
    EXPECT_DOUBLE_EQ(t->y1, 1);
    ASSERT_NE(text(21, "GG2"), nullptr);
    EXPECT_DOUBLE_EQ(text(21, "GG2")->x1, 99.5 + kH17 + 0.8);
  }
}

// On a heating network an inflow shows two cross-sections side by side and
// four joining lines; at the route's start nothing is joined.
TEST_F(NodeDescriptionsTest, HeatingInflowShowsTwoSections) {
  setProject("N8", 2);
  ctx.SetLayer(21);
  generators::DrawInflowMark(ctx, true, true, 8, 100, 16, 13, 10, 0.2, 0.01, 1.0, 40);
  std::vector<double> centres;
  for (const auto& a : arcs(21)) centres.push_back(a.cx);
  ASSERT_EQ(centres.size(), 2u);
  EXPECT_DOUBLE_EQ(centres[0], 100 - 0.16);
  EXPECT_DOUBLE_EQ(centres[1], 100 + 0.16);
  const auto l = lines(21);
  ASSERT_EQ(l.size(), 4u);
  const double xs[] = {100 - 0.26, 100 - 0.06, 100 + 0.26, 100 + 0.06};
  for (std::size_t i = 0; i < 4; ++i) EXPECT_TRUE(near(l[i].x1, xs[i]) && near(l[i].y2, 13));

  store.ClearLayers(0, kEntry);
  generators::DrawInflowMark(ctx, true, true, 8, 100, 16, 13, 10, 0.2, 0.01, 1.0, 0.3);
  EXPECT_TRUE(lines(21).empty());
  EXPECT_EQ(arcs(21).size(), 2u);
}

}  // namespace
}  // namespace generators_test
