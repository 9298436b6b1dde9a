// The network schema line of a profile with two connections at one node:
// the line with its node circles and flow arrows, the connection arrows, the
// name and chainage labels, the dimension chain with its bend texts, drawn
// forwards and backwards; and the connection schema of one node alone.

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "generators/profile_routines.h"
#include "profile_fixture.h"
#include "support/param_names.h"

namespace generators_test {
namespace {

double cosd(double d) { return std::cos(d * std::numbers::pi / 180); }
double sind(double d) { return std::sin(d * std::numbers::pi / 180); }

struct Segment {
  double x1, y1, x2, y2;
};

class NetworkSchemaTest : public ProfileDrawingTest {
 protected:
  // Four nodes at 0, 40, 43 and 46 m; the second node carries two
  // connections, the first at the node's own invert, the second 0.5 m higher.
  void buildTopic(int networkKind, int flow) {
    auto& t = data.topic;
    t.addProject(1, {{"N8", num(networkKind)}, {"N7", num(flow)}});
    const ProfileKey k{1, 1, 0, 0};
    t.addProfile(k);
    t.addRoutePoint(k, "PZ", 0, {{"N11", txt("S1")}, {"N18", num(102)}, {"N22", num(100)}});
    t.addRoutePoint(k, "PZ", 40,
                    {{"N11", txt("^S2")}, {"N12", num(40)}, {"N13", num(12.5)}, {"N14", num(30)},
                     {"N18", num(102.5)}, {"N22", num(99.6)}, {"N113", num(99.6)}, {"N122", num(90)},
                     {"N114", num(100.1)}, {"N123", num(225)}});
    t.addRoutePoint(k, "PZ", 43,
                    {{"N11", txt(".S3")}, {"N12", num(3)}, {"N13", num(0.05)}, {"N18", num(103)}, {"N22", num(99.57)}});
    t.addRoutePoint(k, "PZ", 46,
                    {{"N11", txt("|S4")}, {"N12", num(3)}, {"N13", num(0)}, {"N18", num(103.2)}, {"N22", num(99.54)}});
    openOn(k);
  }

  // 0.5 m a unit across from X 50, 0.1 m up with level 99 at Y 100; the
  // sheet content from Y 20 in a frame 200 high with a 5 margin, so the
  // frame's inner top is at 210.
  void setUpDrawing(int direction) {
    view.drawingFactorX = 0.5;
    view.drawingFactorY = 0.1;
    view.profileYOrigin = 100;
    state.profileDirection = direction;
    state.profileStartX = 50;
    state.startChainage = 0;
    state.endChainage = 46;
    state.routeLength = 46;
    state.startPointPZ = 0;
    state.endPointPZ = 4600;
    state.comparisonLevel = 99;
    state.sheetBottomY = 20;
    state.chainageBase = 100;
    out.options.optionDistances[1] = 200;
    out.options.optionDistances[2] = 5;
    auto& styles = out.config.textStyleTable;
    styles[6].height = 2.0;   // h6
    styles[13].height = 2.5;  // h13
    styles[24].height = 1.5;  // h24
    styles[24].widthFactor = 0.8;
  }

  // Every recorded entity of a kind with the layer it is on.
  template <typename Of>
  auto all(Of of) const {
    std::vector<std::pair<int, typename decltype(of(0))::value_type>> found;
    for (int n = 0; n <= 28; ++n)
      for (const auto& e : of(n)) found.emplace_back(n, e);
    return found;
  }
  auto allLines() const { return all([this](int n) { return lines(n); }); }
  auto allTexts() const { return all([this](int n) { return texts(n); }); }
  std::vector<output::EntycjaLuk> circles() const {
    std::vector<output::EntycjaLuk> found;
    for (const auto& [n, a] : all([this](int n) { return arcs(n); }))
      if (a.kind == 4) found.push_back(a);
    return found;
  }
  // The layer of the first line from (x1, y1) to (x2, y2), or -1.
  int lineLayer(Segment s) const {
    for (const auto& [n, l] : allLines())
      if (nearMicro(l.x1, s.x1) && nearMicro(l.y1, s.y1) && nearMicro(l.x2, s.x2) && nearMicro(l.y2, s.y2)) return n;
    return -1;
  }
  void expectLines(const std::vector<Segment>& expected) const {
    for (const auto& s : expected)
      EXPECT_NE(lineLayer(s), -1) << "no line (" << s.x1 << ", " << s.y1 << ") - (" << s.x2 << ", " << s.y2 << ")";
  }
  // Horizontal lines with both ends at y.
  std::vector<Segment> linesAlong(double y) const {
    std::vector<Segment> found;
    for (const auto& [n, l] : allLines())
      if (nearMicro(l.y1, y) && nearMicro(l.y2, y)) found.push_back({l.x1, l.y1, l.x2, l.y2});
    return found;
  }
  // Text, position, style, justification and rotation of a recorded text.
  void expectText(const std::string& s, double x, double y, int style, int justification, int rotation = 0) const {
    bool found = false;
    for (const auto& [n, t] : allTexts())
      if (t.text == s && nearMicro(t.x1, x) && nearMicro(t.y1, y)) {
        found = true;
        EXPECT_EQ(t.style, style) << s;
        EXPECT_EQ(t.justification, justification) << s;
        EXPECT_EQ(t.rotation, rotation) << s;
      }
    EXPECT_TRUE(found) << "no text \"" << s << "\" at (" << x << ", " << y << ")";
  }
  int textsContaining(const std::string& part) const {
    int count = 0;
    for (const auto& [n, t] : allTexts())
      if (t.text.find(part) != std::string::npos) ++count;
    return count;
  }
  int circlesOf(double radius) const {
    int count = 0;
    for (const auto& c : circles())
      if (nearMicro(c.radius, radius)) ++count;
    return count;
  }
  bool circleAt(double x, double y, double radius) const {
    for (const auto& c : circles())
      if (nearMicro(c.cx, x) && nearMicro(c.cy, y) && nearMicro(c.radius, radius)) return true;
    return false;
  }
  // Whether a closed arrow head has its tip at (x, y) on `n`.
  bool headAt(int n, double x, double y) const {
    for (const auto& p : polylines(n))
      if (!p.vertices.empty() && nearMicro(p.vertices[0].X, x) && nearMicro(p.vertices[0].Y, y)) return true;
    return false;
  }
};

TEST_F(NetworkSchemaTest, ForwardBelowTheProfileForAGravitySewer) {
  buildTopic(0, 0);
  setUpDrawing(1);
  out.options.optionFlags[12] = 0x20;          // "Schemat sieci:", below the profile
  out.options.optionFlags[13] = 0x80 | 0x100;  // "Łańcuch wymiarowy", "Załom"
  out.options.optionValues[18] = -2;           // chain 20 under the frame's inner top
  out.options.tableRows[28].shown = 1;
  ctx.SetLayer(15);
  generators::DrawNetworkSchema(ctx, 3);

  // Nodes at X 50, 130, 136, 142 on the schema line at 20 + 10. The first
  // node lies at the range start and gets no segment before it; each node
  // has its gravity arrow 5 units long against the chainage.
  const std::vector<Segment> alongSchema = linesAlong(30);
  EXPECT_EQ(alongSchema.size(), 7u);
  expectLines({{50, 30, 130, 30}, {130, 30, 136, 30}, {136, 30, 142, 30}});
  for (double x : {50.0, 130.0, 136.0, 142.0}) {
    EXPECT_TRUE(circleAt(x, 30, 1.0)) << x;
    EXPECT_NE(lineLayer({x, 30, x - 5, 30}), -1) << x;
  }
  EXPECT_EQ(lineLayer({50, 30, 130, 30}), 15);  // drawn on the caller's layer

  // The connections of the second node on "Wymiary", local directions 90
  // and 225 degrees, 4.5 and 5 long, heads 1.7 out pointing into the node;
  // only the connection above the node's invert gets the small circle.
  EXPECT_EQ(lineLayer({130, 30, 130, 34.5}), 27);
  EXPECT_EQ(lineLayer({130, 30, 130 + 5 * cosd(225), 30 + 5 * sind(225)}), 27);
  EXPECT_TRUE(headAt(27, 130, 31.7));
  EXPECT_TRUE(headAt(27, 130 + 1.7 * cosd(225), 30 + 1.7 * sind(225)));
  EXPECT_EQ(circlesOf(0.2), 1);
  EXPECT_TRUE(circleAt(130 + 1.5 * cosd(225), 30 + 1.5 * sind(225), 0.2));

  // Names 2 over the line, without "^" and "|", none for ".S3"; chainages
  // from the chainage base 2 + h6 under it.
  expectText("S1", 50, 32, 13, output::kJustifyRight);
  expectText("S2", 130, 32, 13, output::kJustifyRight);
  expectText("S4", 142, 32, 13, output::kJustifyRight);
  EXPECT_EQ(textsContaining("S3"), 0);
  expectText("100.00", 50, 26, 6, output::kJustifyRight);
  expectText("140.00", 130, 26, 6, output::kJustifyRight);
  expectText("146.00", 142, 26, 6, output::kJustifyRight);
  EXPECT_EQ(textsContaining("143"), 0);

  // The chain at 210 - 20 = 190. The bend of 12.5 degrees recorded with the
  // second node is split at chain position -2: the words at the previous
  // node and the angle 0.5 + h24 to their right, both turned upright; the
  // first extension line then reaches 10 x 2 - 5 = 15 up. A bend of 0.05
  // degrees gets no text.
  expectText("Załom S1", 49.5, 192, 6, output::kJustifyLeft, 90);
  expectText("12.5°", 52, 192, 6, output::kJustifyLeft, 90);
  EXPECT_EQ(textsContaining("Załom"), 1);
  expectLines({{50, 190, 130, 190}, {50, 205, 50, 190}, {130, 192, 130, 190},
               {130, 190, 136, 190}, {130, 192, 130, 190}, {136, 192, 136, 190},
               {136, 190, 142, 190}, {142, 192, 142, 190}});
  expectText("3.00", 133, 190 + 0.25 * 1.5 + 0.5, 24, output::kJustifyCentre);
  expectText("40.00", 90, 190 + 0.25 * 1.5 + 0.5, 24, output::kJustifyCentre);
  EXPECT_EQ(lineLayer({50, 190, 130, 190}), 28);

  // With the chain under the frame's top, every node gets its line up to
  // h13 + 5 over its design terrain, the first one too though it has no
  // dimension (no distance before it).
  expectLines({{50, 190, 50, 137.5}, {130, 190, 130, 142.5}, {136, 190, 136, 147.5}, {142, 190, 142, 149.5}});
  EXPECT_EQ(linesAlong(190).size(), 3u);
}

TEST_F(NetworkSchemaTest, BackwardAboveTheProfileForAPressureMainWithRealDirections) {
  buildTopic(1, 1);
  setUpDrawing(-1);
  // Schema above, "Rzeczywisty", angles rounded in mode "Kąt".
  out.options.optionFlags[12] = 0x20 | 0x40 | 0x1000 | 0x4000 | 0x8000;
  out.options.optionFlags[13] = 0x80 | 0x100;
  out.options.optionValues[18] = -5;
  out.options.tableRows[28].shown = 0;  // labels all the same: the schema is above
  ctx.SetLayer(15);
  generators::DrawNetworkSchema(ctx, 2);

  // Drawn from the end: X 142, 62, 56, 50 on the line at 210 - 10.
  EXPECT_EQ(linesAlong(200).size(), 7u);
  expectLines({{142, 200, 62, 200}, {62, 200, 56, 200}, {56, 200, 50, 200}});
  // The pressure arrow runs along the chainage, which grows to the left here.
  for (double x : {142.0, 62.0, 56.0, 50.0}) EXPECT_NE(lineLayer({x, 200, x - 5, 200}), -1) << x;

  // Directions from the azimuth 30 turned by 180: 300 and 75 degrees; the
  // heads of a water main 3 units out pointing away.
  EXPECT_EQ(lineLayer({62, 200, 62 + 4.5 * cosd(300), 200 + 4.5 * sind(300)}), 27);
  EXPECT_EQ(lineLayer({62, 200, 62 + 5 * cosd(75), 200 + 5 * sind(75)}), 27);
  EXPECT_TRUE(headAt(27, 62 + 3 * cosd(300), 200 + 3 * sind(300)));
  EXPECT_TRUE(headAt(27, 62 + 3 * cosd(75), 200 + 3 * sind(75)));
  EXPECT_TRUE(circleAt(62 + 1.5 * cosd(75), 200 + 1.5 * sind(75), 0.2));
  EXPECT_EQ(circlesOf(0.2), 1);

  // Chainages only (labels bit 1), counted back from the route's length.
  expectText("146.00", 142, 196, 6, output::kJustifyRight);
  expectText("106.00", 62, 196, 6, output::kJustifyRight);
  expectText("100.00", 50, 196, 6, output::kJustifyRight);
  EXPECT_EQ(textsContaining("S1"), 1);  // only in the bend text
  EXPECT_EQ(textsContaining("S4"), 0);

  // Chain at 210 - 50; at position -5 the bend is one text; in mode "Kąt"
  // rounded to whole degrees: 180 - 12.5 = 167.5 -> 168. The extension line
  // is then 12 x h24 = 18 long.
  expectText("Załom S1 - 168°", 141.5, 162, 6, output::kJustifyLeft, 90);
  expectLines({{142, 160, 62, 160}, {142, 178, 142, 160}, {62, 162, 62, 160}});
  expectLines({{142, 160, 142, 137.5}, {50, 160, 50, 149.5}});
}

// Chain Y and the first extension line (from the first node at X 50 to the
// second at 130) for the chain position, the bend texts and the vertical
// descriptions placed under the frame's top.
struct ChainCase {
  double position;
  bool bends;
  double descriptions;  // option value 23
  bool nodeDescriptions;  // "Węzły" of the descriptions above the table
  double chainY;
  double extension;  // B: the first extension line ends at chainY - B
};

class ChainPositions : public NetworkSchemaTest, public ::testing::WithParamInterface<ChainCase> {};

TEST_P(ChainPositions, PlaceTheChainAndItsFirstExtensionLine) {
  const ChainCase c = GetParam();
  buildTopic(0, 0);
  setUpDrawing(1);
  out.options.optionFlags[13] = 0x80 | (c.bends ? 0x100 : 0);
  out.options.optionFlags[24] = c.nodeDescriptions ? 0x80 : 0;
  out.options.optionValues[18] = static_cast<float>(c.position);
  out.options.optionValues[23] = static_cast<float>(c.descriptions);
  out.options.tableRows[28].shown = 1;
  generators::DrawNetworkSchema(ctx, 3);

  expectLines({{50, c.chainY, 130, c.chainY}, {50, c.chainY - c.extension, 50, c.chainY}});
  // Without the schema: no circles, arrows or labels, only the chain.
  EXPECT_TRUE(circles().empty());
  EXPECT_EQ(textsContaining("S1"), c.bends ? 1 : 0);
  EXPECT_EQ(textsContaining("140.00"), 0);
  // The lines up to the nodes only with the chain under the frame's top.
  EXPECT_EQ(lineLayer({50, c.chainY, 50, 137.5}) != -1, c.position < 0);
}

INSTANTIATE_TEST_SUITE_P(
    NetworkSchema, ChainPositions,
    ::testing::Values(
        // Above the table: 10 units a step from the table's top at 100.
        ChainCase{2, true, 0, false, 120, -15}, ChainCase{4, true, 0, false, 140, -18},
        // At 0: 10 + 12 x h24 under the frame's inner top.
        ChainCase{0, true, 0, false, 210 - 10 - 18, -18},
        ChainCase{-1, false, 0, false, 200, -2},
        // Descriptions under the frame's top above the chain lengthen the line to them.
        ChainCase{-4, false, -3, true, 170, -10}, ChainCase{-4, false, -3, false, 170, -2},
        ChainCase{-4, false, -5, true, 170, -2}),
    support::NameBy([](const ChainCase& c) {
      return support::ParamName("at", c.position, c.bends ? "with_bends" : "", "descriptions", c.descriptions,
                                c.nodeDescriptions ? "with_nodes" : "");
    }));

TEST_F(NetworkSchemaTest, ConnectionSchemaOfOneNodeWithItsBendAngles) {
  buildTopic(0, 0);
  setUpDrawing(1);
  out.options.optionFlags[12] = 0x2000;  // "z opisem kątów"
  moveTo(dp.TrasaPom, 0);
  ctx.SetLayer(5);
  EXPECT_FALSE(generators::DrawConnectionSchema(ctx, 100, 50, true));
  EXPECT_EQ(entityCount(), 0);
  EXPECT_EQ(out.currentLayer, 5);

  moveTo(dp.TrasaPom, 40);
  EXPECT_TRUE(generators::DrawConnectionSchema(ctx, 100, 50, true));
  // The arcs of the bend angles from the back direction (180 + 180 - 180 = 0)
  // to each leg, at radius 4.0 for the first leg and 4.5 for the second.
  const auto arcs27 = arcs(27);
  int bends = 0;
  for (const auto& a : arcs27) {
    if (a.kind != 5) continue;
    ++bends;
    EXPECT_TRUE(nearMicro(a.cx, 100) && nearMicro(a.cy, 50));
    EXPECT_TRUE(nearMicro(a.radius, 4.0) || nearMicro(a.radius, 4.5)) << a.radius;
    EXPECT_TRUE(nearMicro(a.startAngle, 0)) << a.startAngle;
    EXPECT_TRUE(nearMicro(a.endAngle, (nearMicro(a.radius, 4.0) ? 90 : 225) * std::numbers::pi / 180)) << a.endAngle;
  }
  EXPECT_EQ(bends, 2);
  EXPECT_EQ(texts(16).size(), 2u);  // the two angle labels
  EXPECT_EQ(out.currentLayer, 27);

  // Without angles the arrows alone.
  store.ClearLayers(0, kEntry);
  EXPECT_TRUE(generators::DrawConnectionSchema(ctx, 100, 50, false));
  for (const auto& a : arcs(27)) EXPECT_EQ(a.kind, 4);  // the small circle only
  EXPECT_TRUE(texts(16).empty());
  EXPECT_EQ(lines(27).size(), 2u);
}

}  // namespace
}  // namespace generators_test
