// The pipeline walk over a small topic: the values of each point, the table
// texts, the level change and the point names, forward and drawn backwards.

#include "walk_topic.h"

#include <algorithm>
#include <string>
#include <vector>

#include "generators/pipeline_profile.h"
#include "generators/profile_routines.h"

namespace generators_test {
namespace {

using generators::PipelinePoint;

const output::Entycja5* findText(const std::vector<output::Entycja5>& all, const std::string& text, double x) {
  for (const auto& t : all)
    if (t.text == text && std::abs(t.x1 - x) < 1e-6) return &t;
  return nullptr;
}

class PipelineWalk : public WalkTopicTest {
 protected:
  std::vector<PipelinePoint> walk(int direction) {
    buildTopic();
    setUpDrawing(direction);
    generators::PipelinePointDetails none;
    std::vector<PipelinePoint> points;
    top = 0;
    generators::WalkPipelineProfile(ctx, top, none, &points);
    return points;
  }
  double top = 0;
};

TEST_F(PipelineWalk, PointValuesForward) {
  const auto p = walk(1);
  ASSERT_EQ(p.size(), 4u);
  // X from the start at 0.5 m per unit.
  EXPECT_DOUBLE_EQ(p[0].x, 50);
  EXPECT_DOUBLE_EQ(p[1].x, 130);
  EXPECT_DOUBLE_EQ(p[2].x, 136);
  EXPECT_DOUBLE_EQ(p[3].x, 142);

  // The first point of a main profile has no incoming pipe; the last no
  // outgoing one.
  EXPECT_TRUE(p[0].firstOfRoute);
  EXPECT_EQ(p[0].inOuterSize, 0);
  EXPECT_DOUBLE_EQ(p[0].outLevel, 100.0);  // no outgoing level typed: the incoming one
  EXPECT_DOUBLE_EQ(p[0].outOuterSize, 0.32);
  EXPECT_DOUBLE_EQ(p[0].inWallInvert, 100.0);
  EXPECT_DOUBLE_EQ(p[0].outWallInvert, 100.0 - 1.0 * 0.01 * 0.5);
  EXPECT_TRUE(p[3].lastOfRoute);
  EXPECT_EQ(p[3].outSize, 0);
  EXPECT_EQ(p[3].outOuterSize, 0);

  // The second node: walls half a node size from the axis, the drop of the
  // next record, foundation layers back in metres.
  EXPECT_DOUBLE_EQ(p[1].inWallInvert, 99.6 + 0.005);
  EXPECT_DOUBLE_EQ(p[1].outWallInvert, 99.3 - 0.005);
  EXPECT_DOUBLE_EQ(p[1].outDrop, 0.3);
  EXPECT_NEAR(p[1].outDropLength, 3.0, 1e-9);
  EXPECT_EQ(p[1].nextDropText, "W");
  EXPECT_DOUBLE_EQ(p[1].nodeWidth, 2.0);
  EXPECT_NEAR(p[1].foundationAllowance, 0.25, 1e-9);
  EXPECT_NEAR(p[1].callouts.foundation, 99.1 - 0.25, 1e-9);
  EXPECT_DOUBLE_EQ(p[1].y.nodeTop, 135);

  // The "B" chamber: wall inverts at the centre, twice the width, and the
  // comparison level steps down by a metre here.
  EXPECT_EQ(p[2].sizeLetter, "B");
  EXPECT_DOUBLE_EQ(p[2].inWallInvert, 99.27);
  EXPECT_DOUBLE_EQ(p[2].outWallInvert, 99.17);
  EXPECT_DOUBLE_EQ(p[2].nodeWidth, 4.0);
  EXPECT_EQ(p[2].comparisonLevel, 98);
  EXPECT_EQ(p[2].levelJump, -1);
  EXPECT_EQ(p[3].levelJump, 0);
  EXPECT_DOUBLE_EQ(p[2].y.nodeTop, 150);
  EXPECT_DOUBLE_EQ(top, 152);  // the last node's top, under level 98
}

TEST_F(PipelineWalk, TableTextsForward) {
  walk(1);
  const auto t = texts(16);
  // First point: the outgoing level takes the left place; no incoming side.
  EXPECT_NE(findText(t, "102.00", 49.5), nullptr);
  EXPECT_NE(findText(t, "101.80", 49.5), nullptr);
  const auto* invert = findText(t, "100.00", 49.5);
  ASSERT_NE(invert, nullptr);
  EXPECT_DOUBLE_EQ(invert->y1, 79);  // 1 below the upper edge of row 6
  EXPECT_EQ(invert->rotation, 90);
  EXPECT_EQ(invert->justification, output::kJustifyRight);
  EXPECT_NE(findText(t, "2.00", 49.5), nullptr);  // depth of the invert
  EXPECT_NE(findText(t, "0.00", 49.5), nullptr);  // chainage
  // Second point: incoming and outgoing inverts side by side.
  EXPECT_NE(findText(t, "99.60", 129.5), nullptr);
  EXPECT_NE(findText(t, "99.30", 129.5 + 1.0 + 2.25), nullptr);
  EXPECT_NE(findText(t, "2.90", 129.5), nullptr);
  EXPECT_NE(findText(t, "3.20", 132.75), nullptr);
  EXPECT_NE(findText(t, "40.00", 129.5), nullptr);
  // The "B" chamber writes at its faces, 2 units either side.
  EXPECT_NE(findText(t, "99.27", 133.5), nullptr);
  EXPECT_NE(findText(t, "99.17", 138.5 + 2.25), nullptr);
  EXPECT_NE(findText(t, "103.00", 135.5), nullptr);
  // The last point: the incoming side only.
  EXPECT_NE(findText(t, "99.14", 141.5), nullptr);
  EXPECT_EQ(findText(t, "99.14", 141.5 + 3.25), nullptr);
  // The chamber's size over the slope row.
  bool size = false;
  for (int n = 0; n <= 28; ++n)
    for (const auto& e : texts(n))
      if (e.text == "2.0m") size = e.x1 == 136 && e.y1 == 51;
  EXPECT_TRUE(size);
}

TEST_F(PipelineWalk, LevelChangeTextsAndNameSteps) {
  walk(1);
  const double h13 = 2.0;
  bool said = false, level = false;
  std::vector<output::Entycja5> names;
  for (int n = 0; n <= 28; ++n) {
    for (const auto& e : texts(n)) {
      if (e.text == "Zmiana poziomu porównawczego") said = e.x1 == 131 && e.y1 == 160 && e.justification == 2;
      if (e.text == "Nowy poziom : 98.00 m n.p.m.") level = e.x1 == 131 && e.y1 == 160 - 2 * h13;
      if (e.text.rfind("SK-", 0) == 0) names.push_back(e);
    }
  }
  EXPECT_TRUE(said);
  EXPECT_TRUE(level);
  // Names under the table: the third and fourth collide with the one before
  // and step down 1.2 x 2.0 twice from 20 - 2 - 2 - 2.
  ASSERT_EQ(names.size(), 4u);
  EXPECT_DOUBLE_EQ(names[0].y1, 14);
  EXPECT_DOUBLE_EQ(names[1].y1, 14);
  EXPECT_DOUBLE_EQ(names[2].y1, 11.6);
  EXPECT_DOUBLE_EQ(names[3].y1, 9.2);
}

TEST_F(PipelineWalk, DrawnBackwardsMirrorsXAndSwapsTheSides) {
  const auto p = walk(-1);
  ASSERT_EQ(p.size(), 4u);
  EXPECT_DOUBLE_EQ(p[0].x, 142);
  EXPECT_DOUBLE_EQ(p[1].x, 62);
  EXPECT_DOUBLE_EQ(p[3].x, 50);
  EXPECT_DOUBLE_EQ(p[1].labelChainage, 6);
  const auto t = texts(16);
  // At the second point the outgoing pipe is on the left now.
  EXPECT_NE(findText(t, "99.30", 61.5), nullptr);
  EXPECT_NE(findText(t, "99.60", 61.5 + 3.25), nullptr);
  EXPECT_NE(findText(t, "6.00", 61.5), nullptr);
  // The level text names the level before the change and stands right of
  // the point.
  bool level = false;
  for (int n = 0; n <= 28; ++n)
    for (const auto& e : texts(n))
      if (e.text == "Nowy poziom : 99.00 m n.p.m.")
        level = e.x1 == 61 && e.y1 == 150 - 4 && e.justification == output::kJustifyLeft;
  EXPECT_TRUE(level);
}

TEST_F(PipelineWalk, TableSwitchNieDropsValuesAndNameButKeepsTheNode) {
  buildTopic();
  setUpDrawing(1);
  dp.TrasaPom.first();
  dp.TrasaPom.next();
  dp.TrasaPom.edit();
  dp.TrasaPom.field("N35").setAsString("nie");
  dp.TrasaPom.post();
  std::vector<PipelinePoint> points;
  generators::PipelinePointDetails none;
  generators::WalkPipelineProfile(ctx, top, none, &points);
  ASSERT_EQ(points.size(), 4u);
  EXPECT_TRUE(points[1].tableHidden());
  EXPECT_EQ(findText(texts(16), "99.60", 129.5), nullptr);
  for (const auto& e : texts(16)) EXPECT_NE(e.text, "SK-2");
  // The reference line stays for the nodes that show values: three of four.
  EXPECT_EQ(polylines(28).size(), 3u);
}

TEST_F(PipelineWalk, RangeSkipsPointsOutsideTheChosenKeys) {
  buildTopic();
  setUpDrawing(1);
  state.rangeStartSet = true;
  state.startPointPZ = 4000;
  state.startChainage = 40;
  std::vector<PipelinePoint> points;
  generators::PipelinePointDetails none;
  generators::WalkPipelineProfile(ctx, top, none, &points);
  ASSERT_EQ(points.size(), 3u);
  EXPECT_DOUBLE_EQ(points[0].x, 50);
  EXPECT_DOUBLE_EQ(points[2].x, 62);
}


TEST_F(PipelineWalk, RaisedNamesInLeadersStepUpAndCoordinatesStandAtTheTerrain) {
  buildTopic();
  setUpDrawing(1);
  out.options.optionFlags[12] = 0x2 | 0x4 | 0x800;  // names in leaders, coordinates
  out.options.optionValues[12] = 5;                 // 50 units over the table top
  dp.TrasaPom.first();
  dp.TrasaPom.edit();
  dp.TrasaPom.field("N15").setAsFloat(5000.123);
  dp.TrasaPom.field("N16").setAsFloat(6000.456);
  dp.TrasaPom.post();
  std::vector<PipelinePoint> points;
  generators::PipelinePointDetails none;
  generators::WalkPipelineProfile(ctx, top, none, &points);

  std::vector<const output::Entycja5*> raised;
  const output::Entycja5* x = nullptr;
  const output::Entycja5* y = nullptr;
  const auto t = texts(16);
  for (const auto& e : t) {
    if (e.text.rfind("SK-", 0) == 0 && e.y1 > 100) raised.push_back(&e);
    if (e.text == "X=5000.12") x = &e;
    if (e.text == "Y=6000.46") y = &e;
  }
  // Base 150; the third and fourth leaders stand 4 x 2.0 above the one
  // before, whose leader reaches over them.
  ASSERT_EQ(raised.size(), 4u);
  EXPECT_DOUBLE_EQ(raised[0]->y1, 150);
  EXPECT_DOUBLE_EQ(raised[1]->y1, 150);
  EXPECT_DOUBLE_EQ(raised[2]->y1, 158);
  EXPECT_DOUBLE_EQ(raised[3]->y1, 166);
  EXPECT_DOUBLE_EQ(top, 166);
  // The leader's circle and line under the name.
  const auto c = arcs(16);
  ASSERT_EQ(c.size(), 4u);
  EXPECT_DOUBLE_EQ(c[2].cy, 159);
  EXPECT_DOUBLE_EQ(c[2].radius, 5);
  ASSERT_NE(x, nullptr);
  ASSERT_NE(y, nullptr);
  EXPECT_DOUBLE_EQ(x->x1, 49.5);
  EXPECT_DOUBLE_EQ(x->y1, 132.5);
  EXPECT_DOUBLE_EQ(y->x1, 52.75);
  EXPECT_EQ(x->rotation, 90);
}

TEST_F(PipelineWalk, LaterProfilesOfAOneSheetProjectGetNoRaisedNames) {
  buildTopic();
  setUpDrawing(1);
  out.options.optionFlags[12] = 0x2 | 0x4;
  out.options.optionValues[12] = 5;
  view.scopeChoice = 2;  // "Projekt"
  view.wholeRoute = true;
  const generators::ProfileContext second(view, state, dp, output::kPreviewTarget, 0, 2);
  ASSERT_TRUE(store.EnsureProfiles(0, 2));
  ASSERT_TRUE(store.EnsureLayers(0, 2, 28));
  generators::PipelinePointDetails none;
  generators::WalkPipelineProfile(second, top, none);
  int raised = 0, named = 0;
  const auto& l = layer(16, 2);
  for (const auto& e : firstOf(l.texts, l.counts[output::kTextArray])) {
    raised += e.text.rfind("SK-", 0) == 0 && e.y1 > 100 ? 1 : 0;
    named += e.text.rfind("SK-", 0) == 0 ? 1 : 0;
  }
  EXPECT_EQ(raised, 0);
  EXPECT_EQ(named, 4);  // the names in the table stay
}

TEST_F(PipelineWalk, OnePointRouteIsFirstAndLastWithoutPipes) {
  data.topic.addProject(1);
  data.topic.addProfile({1, 1, 0, 0});
  data.topic.addRoutePoint({1, 1, 0, 0}, "PZ", 0,
                           {{"N11", txt("S1")}, {"N31", txt("S")}, {"N103", num(0.3)}, {"N99", num(0.35)},
                            {"N117", num(0.3)}, {"N22", num(100)}, {"N18", num(102)}});
  openOn({1, 1, 0, 0});
  setUpDrawing(1);
  std::vector<PipelinePoint> points;
  generators::PipelinePointDetails none;
  generators::WalkPipelineProfile(ctx, top, none, &points);
  ASSERT_EQ(points.size(), 1u);
  EXPECT_TRUE(points[0].firstOfRoute);
  EXPECT_TRUE(points[0].lastOfRoute);
  EXPECT_DOUBLE_EQ(points[0].inSize, 0.3);  // an incoming size of its own is kept
  EXPECT_EQ(points[0].outSize, 0);
  EXPECT_EQ(points[0].outOuterSize, 0);

  // The segment annotations draw only the separator of row 16 at the start.
  generators::DrawSegmentAnnotations(ctx);
  int separators = 0;
  for (const auto& e : lines(15)) separators += e.y1 == 50 && e.y2 == 40 && e.x1 == 50 ? 1 : 0;
  EXPECT_EQ(separators, 1);
  EXPECT_TRUE(texts(16).size() > 0);  // the walk's table values
  for (const auto& e : texts(16)) EXPECT_EQ(e.text.find('%'), std::string::npos);
}

TEST_F(PipelineWalk, BendMarksAtThePreviousPointWithTheMarkerStepping) {
  buildTopic();
  setUpDrawing(1);
  out.options.optionFlags[12] = 0x8;  // "Schemat", markers under the nodes
  for (int k : {2, 3}) {              // bends at the third and fourth point
    dp.TrasaPom.first();
    for (int i = 0; i < k; ++i) dp.TrasaPom.next();
    dp.TrasaPom.edit();
    dp.TrasaPom.field("N13").setAsFloat(k == 2 ? 30.0 : 15.0);
    dp.TrasaPom.post();
  }
  generators::PipelinePointDetails none;
  generators::WalkPipelineProfile(ctx, top, none);
  // Markers 10 under the node bottoms: 93 at the second point; the third's
  // 101.7 would stand within 12 of it and steps to 93 - 12.
  const auto c = arcs(28);
  ASSERT_EQ(c.size(), 2u);
  EXPECT_DOUBLE_EQ(c[0].cx, 130);
  EXPECT_NEAR(c[0].cy, 93, 1e-9);
  EXPECT_DOUBLE_EQ(c[0].radius, 0.4);
  EXPECT_DOUBLE_EQ(c[1].cx, 136);
  EXPECT_NEAR(c[1].cy, 81, 1e-9);
}

TEST_F(PipelineWalk, ElevationCalloutsAtTheNodesByTheirBitsAndCodes) {
  buildTopic();
  setUpDrawing(1);
  out.options.optionFlags[19] = 0x1 | 0x2 | 0x8 | 0x10;  // terrain, top, outgoing level, foundation
  dp.TrasaPom.first();
  dp.TrasaPom.next();
  dp.TrasaPom.next();
  dp.TrasaPom.edit();
  dp.TrasaPom.field("N28").setAsString("99.17p1.5");  // the chamber's bottom callout, right and down
  dp.TrasaPom.post();
  generators::PipelinePointDetails none;
  generators::WalkPipelineProfile(ctx, top, none);
  std::vector<std::string> values;
  for (const auto& e : texts(27)) values.push_back(e.text);
  auto count = [&](const std::string& v) { return std::count(values.begin(), values.end(), v); };
  // Second node: its terrain equals its top, so only the top; then the
  // outgoing level and the foundation less the two foundation layers.
  EXPECT_EQ(count("102.50"), 1);
  EXPECT_EQ(count("99.30"), 1);
  EXPECT_EQ(count("98.85"), 1);
  // The chamber: the coded bottom callout; its outgoing level is the bottom,
  // so no second one.
  EXPECT_EQ(count("99.17"), 1);
  EXPECT_EQ(count("103.00"), 1);
}

TEST_F(PipelineWalk, CrowdedTableValuesMoveRightOfThePoint) {
  buildTopic();
  setUpDrawing(1);
  view.drawingFactorX = 0.6;  // the 3 m segments become 5 units
  generators::PipelinePointDetails none;
  generators::WalkPipelineProfile(ctx, top, none);
  // At the chamber the second node's texts (2.25 + 0.5 + its right text's
  // 2.75) need more than the 5 units between them: its left texts go to the
  // right of the point by 2.25 + 0.25.
  const double x3 = 50 + 43 / 0.6;
  const auto t = texts(16);
  EXPECT_NE(findText(t, "103.00", x3 + 2.5), nullptr);
  EXPECT_NE(findText(t, "99.27", x3 + 2.5), nullptr);
  EXPECT_EQ(findText(t, "103.00", x3 - 0.5), nullptr);
  // The second node, 40 m from the first, is not crowded.
  EXPECT_NE(findText(t, "102.50", 50 + 40 / 0.6 - 0.5), nullptr);
}

TEST_F(PipelineWalk, StartShaftOutlineAndNodeAxisOnTheAxisLayer) {
  buildTopic();
  setUpDrawing(1);
  out.options.optionFlags[12] = 0x200;  // "Oś studni i zbiorników"
  dp.TrasaPom.first();
  dp.TrasaPom.edit();
  dp.TrasaPom.field("N84").setAsString("STARTOWA");
  dp.TrasaPom.post();
  generators::PipelinePointDetails none;
  generators::WalkPipelineProfile(ctx, top, none);
  // Node axes from bottom to top at every node, e.g. the second: 99.3 to 102.5.
  bool axis = false;
  for (const auto& l : lines(14)) axis = axis || (l.x1 == 130 && l.x2 == 130 && std::abs(l.y1 - 103) < 1e-9 &&
                                                  std::abs(l.y2 - 135) < 1e-9);
  EXPECT_TRUE(axis);
  // The shaft's outline: 2.1 m wide for a 0.3 m pipe over a section under
  // 1900, so its inner box stands 2.1 units either side of the first node.
  bool left = false, right = false;
  auto see = [&](double x) {
    left = left || std::abs(x - 47.9) < 1e-6;
    right = right || std::abs(x - 52.1) < 1e-6;
  };
  for (const auto& p : polylines(14))
    for (const auto& v : p.vertices) see(v.X);
  for (const auto& l : lines(14)) {
    see(l.x1);
    see(l.x2);
  }
  EXPECT_TRUE(left);
  EXPECT_TRUE(right);
}

TEST_F(PipelineWalk, SecondLanguageLevelTextAndLevelsInMillimetres) {
  buildTopic();
  setUpDrawing(1);
  dp.ProjektyPom.edit();
  dp.ProjektyPom.field("N17").setAsFloat(1);  // second-language texts
  dp.ProjektyPom.post();
  out.options.optionFlags[1] = 0x200;  // "Rzędne w milimetrach"
  generators::PipelinePointDetails none;
  generators::WalkPipelineProfile(ctx, top, none);
  bool english = false;
  for (int n = 0; n <= 28; ++n)
    for (const auto& e : texts(n))
      if (e.text == "New level : 98.00") english = e.x1 == 131 && e.y1 == 160 - 4 * 2.0;
  EXPECT_TRUE(english);
  const auto values = texts(16);
  const auto* invert = findText(values, "99.600", 129.5);
  ASSERT_NE(invert, nullptr);
  EXPECT_NEAR(invert->y1, 80 - 0.3, 1e-6);
  EXPECT_NE(findText(values, "102.50", 129.5), nullptr);  // terrain keeps 2 decimals
}

TEST_F(PipelineWalk, LevelChangeOnTheComparisonLine) {
  buildTopic();
  setUpDrawing(1);
  out.options.optionFlags[1] = 0x800;  // "Opis zmiany poziomu na linii PP"
  generators::PipelinePointDetails none;
  generators::WalkPipelineProfile(ctx, top, none);
  int said = 0;
  bool line = false;
  for (int n = 0; n <= 28; ++n)
    for (const auto& e : texts(n)) {
      said += e.text == "Zmiana poziomu porównawczego" ? 1 : 0;
      if (e.text == "98.00 m n.p.m.") line = e.x1 == 137 && e.y1 == 101 && e.justification == output::kJustifyLeft;
    }
  EXPECT_EQ(said, 0);
  EXPECT_TRUE(line);
}

}  // namespace
}  // namespace generators_test
