// The fittings on the pipe, in both profile directions and at two scales:
// which symbol each type and subtype gets and where (the symbol routines
// called with the arguments worked out by hand from the fitting record),
// the pump, the clamp, the descriptions under the table and raised over
// the pipe, the level callouts and the symbol files.

#include <algorithm>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "generators/node_symbols.h"
#include "generators/object_symbols.h"
#include "generators/pipe_side_view.h"
#include "generators/pipe_transitions.h"
#include "generators/profile_routines.h"
#include "generators/symbol_helpers.h"
#include "profile_fixture.h"
#include "support/param_names.h"

namespace generators_test {
namespace {

using namespace generators;
namespace fs = std::filesystem;

// Everything one entry of the store holds, layer by layer.
struct Snapshot {
  std::vector<std::vector<output::EntycjaLinia>> lines;
  std::vector<std::vector<output::Entycja2>> polylines;
  std::vector<std::vector<output::EntycjaLuk>> arcs;
  std::vector<std::vector<output::Entycja5>> texts;
};

struct FittingScale {
  int dir;
  double fx, fy;
};

std::string FittingScaleName(const FittingScale& s) {
  return std::string(s.dir > 0 ? "Forward" : "Backward") + (s.fx > 0.75 ? "At1000" : "At500");
}

// The common fitting: at chainage 20 on a pipe of 0.2 m at reference level
// 100.0 falling 1 %, 0.6 m long (or wide), 0.8 m second size, top 101.5,
// lower level 99.9, design terrain 102.
constexpr double kMb = 20, kLevel = 100.0, kSize = 0.2, kSlope = 0.01, kLength = 0.6, kSize2 = 0.8;
constexpr double kTop = 101.5, kBottom = 99.9, kTerrain = 102;
// Derived by hand for invert levels (the project's level reference 0):
// axis = level + 0.5 x size, invert = level, the two ends 0.3 m either side
// of the middle along the slope.
constexpr double kAxis = 100.1, kInvert = 100.0, kStartLevel = 99.997, kEndLevel = 100.003;
// The connection size of hydrants, inlets and columns: the pipe size capped
// at 0.15 m; its wall a twentieth of it.
constexpr double kConnection = 0.15, kConnectionWall = 0.0075;

class FittingsTest : public ProfileDrawingTest {
 protected:
  void buildTopic(int networkKind, int flow) {
    auto& t = data.topic;
    t.addProject(1, {{"N8", num(networkKind)}, {"N7", num(flow)}, {"N13", num(0)}});
    t.addProfile(key);
    t.addRoutePoint(key, "PZ", 0, {{"N11", txt("S1")}, {"N22", num(100.2)}});
    t.addRoutePoint(key, "PZ", 46, {{"N11", txt("S2")}, {"N12", num(46)}, {"N22", num(99.74)}});
  }
  // A fitting record; `extra` overrides or adds fields.
  void addFitting(double mb, const char* type, const char* kind, const FieldValues& extra = {}) {
    FieldValues f{{"N6", num(std::nearbyint(mb * 100))},
                  {"N18", num(kTerrain)},
                  {"N20", num(kSize)},
                  {"N21", num(kSlope)},
                  {"N22", num(kLevel)},
                  {"N78", num(kTop)},
                  {"N79", num(kBottom)},
                  {"N83", txt(type)},
                  {"N84", txt(kind)},
                  {"N85", num(kLength)},
                  {"N86", num(kSize2)}};
    for (const auto& e : extra) {
      auto same = std::find_if(f.begin(), f.end(), [&](const auto& p) { return p.first == e.first; });
      if (same != f.end()) same->second = e.second;
      else f.push_back(e);
    }
    data.topic.addObject(key, "arm", mb, f);
  }

  // Level 99 at Y 100; from X 50 over 0..46 m; the table's top at 100,
  // row 27's lower edge at 40 and row 28 shown.
  void setUpDrawing(FittingScale s) {
    view.drawingFactorX = s.fx;
    view.drawingFactorY = s.fy;
    view.profileYOrigin = 100;
    state.profileDirection = s.dir;
    state.profileStartX = 50;
    state.startChainage = 0;
    state.endChainage = 46;
    state.routeLength = 46;
    state.initialComparisonLevel = 99;
    state.sheetBottomY = 20;
    state.setLevelReference(0);
    out.options.tableRows[0] = {1, 0, 100};
    out.options.tableRows[27] = {1, 8, 40};
    out.options.tableRows[28] = {1, 8, 32};
    out.options.optionDistances[1] = 200;
    out.options.optionDistances[2] = 5;
    auto& styles = out.config.textStyleTable;
    styles[7].height = 2.0;   // h7
    styles[13].height = 2.5;  // h13
  }

  double xAt(double mb) const {
    return state.profileDirection > 0 ? 50 + (mb - 0) / view.drawingFactorX : 50 + (46 - mb) / view.drawingFactorX;
  }
  double y(double elevation) const { return 100 + (elevation - 99) / view.drawingFactorY; }

  Snapshot snapshot() const {
    Snapshot s;
    for (int n = 0; n <= 28; ++n) {
      s.lines.push_back(lines(n));
      s.polylines.push_back(polylines(n));
      s.arcs.push_back(arcs(n));
      s.texts.push_back(texts(n));
    }
    return s;
  }

  // Draws the fittings, then the expectation into the emptied store, and
  // compares the two layer by layer.
  void expectSameAs(const std::function<void()>& expected) {
    openOn(key);
    DrawFittings(ctx);
    const Snapshot drawn = snapshot();
    store.ClearLayers(0, kEntry);
    state.comparisonLevel = 99;
    ctx.SetLayer(5);
    expected();
    const Snapshot want = snapshot();
    int total = 0;
    for (int n = 0; n <= 28; ++n) {
      const auto& a = drawn.lines[n];
      const auto& b = want.lines[n];
      ASSERT_EQ(a.size(), b.size()) << "lines on layer " << n;
      for (std::size_t i = 0; i < a.size(); ++i)
        EXPECT_TRUE(nearMicro(a[i].x1, b[i].x1) && nearMicro(a[i].y1, b[i].y1) && nearMicro(a[i].x2, b[i].x2) &&
                    nearMicro(a[i].y2, b[i].y2))
            << "line " << i << " on layer " << n << ": " << a[i].x1 << "," << a[i].y1 << " - " << a[i].x2 << ","
            << a[i].y2;
      ASSERT_EQ(drawn.polylines[n].size(), want.polylines[n].size()) << "polylines on layer " << n;
      for (std::size_t i = 0; i < drawn.polylines[n].size(); ++i) {
        const auto& p = drawn.polylines[n][i].vertices;
        const auto& q = want.polylines[n][i].vertices;
        ASSERT_EQ(p.size(), q.size());
        for (std::size_t k = 0; k < p.size(); ++k)
          EXPECT_TRUE(nearMicro(p[k].X, q[k].X) && nearMicro(p[k].Y, q[k].Y)) << "polyline " << i << " vertex " << k;
      }
      ASSERT_EQ(drawn.arcs[n].size(), want.arcs[n].size()) << "arcs on layer " << n;
      for (std::size_t i = 0; i < drawn.arcs[n].size(); ++i)
        EXPECT_TRUE(nearMicro(drawn.arcs[n][i].cx, want.arcs[n][i].cx) && nearMicro(drawn.arcs[n][i].cy, want.arcs[n][i].cy) &&
                    nearMicro(drawn.arcs[n][i].radius, want.arcs[n][i].radius));
      ASSERT_EQ(drawn.texts[n].size(), want.texts[n].size()) << "texts on layer " << n;
      for (std::size_t i = 0; i < drawn.texts[n].size(); ++i)
        EXPECT_EQ(drawn.texts[n][i].text, want.texts[n][i].text);
      total += static_cast<int>(a.size() + drawn.polylines[n].size() + drawn.arcs[n].size());
    }
    expectedEntities = total;
  }

  const ProfileKey key{1, 1, 0, 0};
  int expectedEntities = 0;
};

// --- the symbol of each type, both directions, two scales ---------------------

struct SymbolCase {
  const char* name;
  const char* type;
  const char* kind;
  double mb;
  // Draws what the fitting must give at X, with the fixture's transforms.
  std::function<void(FittingsTest&, const ProfileContext&, double x)> expected;
};

class FittingSymbols : public FittingsTest, public ::testing::WithParamInterface<std::tuple<SymbolCase, FittingScale>> {
 public:
  double yOf(double elevation) const { return y(elevation); }
};

TransitionEnd pipeEnd() { return {kSize, 1.1 * kSize, kSize / 20, 1.1 * kSize}; }

void body(FittingsTest&, const ProfileContext& c, double x) {
  DrawInlineFitting(c, x, kLength, kStartLevel, pipeEnd(), kEndLevel, pipeEnd(), 0, kInvert, 0, "");
}

TEST_P(FittingSymbols, DrawTheSymbolOfTheirTypeAtTheirPlace) {
  // Named copies, not bindings: clang 14 cannot capture a binding in a lambda.
  const auto& c = std::get<0>(GetParam());
  const auto& scale = std::get<1>(GetParam());
  buildTopic(1, 1);
  addFitting(c.mb, c.type, c.kind);
  setUpDrawing(scale);
  const double x = xAt(c.mb);
  expectSameAs([&] { c.expected(*this, ctx, x); });
  if (std::string(c.type) != "NIEZNANY") EXPECT_GT(expectedEntities, 0);
  else EXPECT_EQ(expectedEntities, 0);
}

// Y of an elevation under level 99 at Y 100 (the test's transform).
double Y(const ProfileContext& c, double e) { return 100 + (e - 99) / c.view.drawingFactorY; }

const SymbolCase kSymbolCases[] = {
    {"Valve", "ARMATURA", "ZASUWA", kMb,
     [](FittingsTest&, const ProfileContext& c, double x) {
       DrawValveSymbol(c, x, Y(c, kAxis), kLength, kSize, Y(c, kTop), 0, true, ValveScale::kCompact);
     }},
    {"NonReturnValve", "ARMATURA", "ZAWOR", kMb,
     [](FittingsTest&, const ProfileContext& c, double x) {
       DrawValveSymbol(c, x, Y(c, kAxis), kLength, kSize, Y(c, kTop), 0, true, ValveScale::kCompact);
     }},
    {"OtherArmature", "ARMATURA", "ODPOW.", kMb,
     [](FittingsTest& t, const ProfileContext& c, double x) {
       body(t, c, x);
       DrawValveStem(c, x, Y(c, kAxis), Y(c, kTop), 0, ValveScale::kCompact);
     }},
    {"StreetBox", "SKRZYNKA", "ULICZNA", kMb,
     [](FittingsTest& t, const ProfileContext& c, double x) {
       body(t, c, x);
       DrawValveStem(c, x, Y(c, kAxis), Y(c, kTop), 0, ValveScale::kCompact);
     }},
    // At chainage 0 the street box has its stem but no body; the start level
    // is the reference level itself there.
    {"StreetBoxAtTheStart", "SKRZYNKA", "ULICZNA", 0,
     [](FittingsTest&, const ProfileContext& c, double x) {
       DrawValveStem(c, x, Y(c, kAxis), Y(c, kTop), 0, ValveScale::kCompact);
     }},
    {"Coupling", "ZLACZKA", "", kMb, body},
    {"Lift", "LIFT", "", kMb, body},
    {"Bend", "LUK", "", kMb, body},
    {"Reducer", "REDUKCJA", "", kMb, body},
    {"Tee", "TROJNIK", "", kMb, body},
    {"Cap", "ZASLEPKA", "", kMb, body},
    // The clamp along the pipe's axis over its length, 1.2 x the pipe.
    {"Clamp", "OBEJMA", "", kMb,
     [](FittingsTest&, const ProfileContext& c, double x) {
       const double half = c.state.profileDirection * kLength / 2 / c.view.drawingFactorX;
       const double endY = Y(c, kEndLevel + 0.1);
       DrawPipePiece(c, -1, x - half, Y(c, kStartLevel + 0.1), x + half, endY, endY, 1.2 * kSize, kSize / 20, 1);
     }},
    {"Hydrant", "HYDRANT", "NADZIEMNY", kMb,
     [](FittingsTest&, const ProfileContext& c, double x) {
       DrawHydrant(c, 2000, -1, x, kLength, kConnection, kConnectionWall, kAxis, 0, kTerrain, kTop, "NADZIEMNY");
     }},
    {"Gutter", "RYNNA", "ACO", kMb,
     [](FittingsTest&, const ProfileContext& c, double x) {
       DrawDrainInlet(c, 2000, -1, x, kSize, kBottom, kLength, kConnection, kConnectionWall, kAxis, 0, kTerrain,
                      kTop, "RYNNA", "ACO");
     }},
    {"BoxInlet", "SKRZYNKA", "PRZY BUD.", kMb,
     [](FittingsTest&, const ProfileContext& c, double x) {
       DrawDrainInlet(c, 2000, -1, x, kSize, kBottom, kLength, kConnection, kConnectionWall, kAxis, 0, kTerrain,
                      kTop, "SKRZYNKA", "PRZY BUD.");
     }},
    {"Post", "SLUPEK", "SLUPEK", kMb,
     [](FittingsTest&, const ProfileContext& c, double x) {
       DrawCappedPost(c, x, Y(c, kBottom), kLength, kLength, Y(c, kTop), 0);
     }},
    {"Marker", "ZNACZNIK", "TABLICA", kMb,
     [](FittingsTest&, const ProfileContext& c, double x) {
       DrawCappedPost(c, x, Y(c, kBottom), 0.05, kLength, Y(c, kTop), 0);
     }},
    // The column stands on the pipe's connection and carries a post.
    {"Column", "KOLUMNA", "", kMb,
     [](FittingsTest&, const ProfileContext& c, double x) {
       DrawCappedPost(c, x, Y(c, kInvert + kConnection), kLength, kLength, Y(c, kBottom), 0);
       DrawCappedPost(c, x, Y(c, kBottom), 0.05, 0.2, Y(c, kTop), 0);
     }},
    {"Wall", "BUDYNEK", "LEWY", kMb,
     [](FittingsTest&, const ProfileContext& c, double x) {
       DrawWallSection(c, x, kLength, kSize2, Y(c, kBottom), Y(c, kTop), Y(c, kTerrain), "", "LEWY", 0);
     }},
    {"UnknownType", "NIEZNANY", "", kMb, [](FittingsTest&, const ProfileContext&, double) {}},
};

const FittingScale kScales[] = {{1, 0.5, 0.1}, {-1, 0.5, 0.1}, {1, 1.0, 0.05}, {-1, 1.0, 0.05}};

INSTANTIATE_TEST_SUITE_P(
    Fittings, FittingSymbols, ::testing::Combine(::testing::ValuesIn(kSymbolCases), ::testing::ValuesIn(kScales)),
    [](const ::testing::TestParamInfo<std::tuple<SymbolCase, FittingScale>>& i) {
      return std::string(std::get<0>(i.param).name) + FittingScaleName(std::get<1>(i.param));
    });

// --- the pump --------------------------------------------------------------------

struct PumpCase {
  int networkKind, flow;
  FittingScale scale;
  int side;  // +1: the tip towards the drawing's +X
};

class Pumps : public FittingsTest, public ::testing::WithParamInterface<PumpCase> {};

TEST_P(Pumps, PointWithTheFlowKindOfTheProject) {
  const PumpCase p = GetParam();
  buildTopic(p.networkKind, p.flow);
  addFitting(kMb, "ARMATURA", "POMPA");
  setUpDrawing(p.scale);
  openOn(key);
  DrawFittings(ctx);
  const double x = xAt(kMb), fy = p.scale.fy;
  // The circle of the pump's half length around the axis, scaled with the
  // vertical factor, and the triangle: h = 0.3 / fy.
  const auto circles = arcs(5);
  ASSERT_EQ(circles.size(), 1u);
  EXPECT_DOUBLE_EQ(circles[0].cx, x);
  EXPECT_NEAR(circles[0].cy, y(kAxis), 1e-9);
  EXPECT_DOUBLE_EQ(circles[0].radius, 0.3);
  EXPECT_EQ(circles[0].mode, 10);
  const double h = 0.3 / fy;
  const auto all = polylines(5);
  ASSERT_FALSE(all.empty());
  const auto& t = all.back();  // after the fitting body
  EXPECT_EQ(t.closed, 1);
  ASSERT_EQ(t.vertices.size(), 3u);
  EXPECT_NEAR(t.vertices[0].X, x + p.side * 1.1 * h, 1e-9);
  EXPECT_NEAR(t.vertices[0].Y, y(kAxis), 1e-9);
  EXPECT_NEAR(t.vertices[1].X, x - p.side * 0.45 * h, 1e-9);
  EXPECT_NEAR(t.vertices[1].Y, y(kAxis - 0.3), 1e-9);
  EXPECT_NEAR(t.vertices[2].X, x - p.side * 0.45 * h, 1e-9);
  EXPECT_NEAR(t.vertices[2].Y, y(kAxis + 0.3), 1e-9);
}

INSTANTIATE_TEST_SUITE_P(
    Fittings, Pumps,
    ::testing::Values(
        // Pressure flow points along the route whatever the network kind,
        // gravity flow against it; drawn against the chainage, the route
        // runs towards -X.
        PumpCase{0, 1, {1, 0.5, 0.1}, 1}, PumpCase{1, 1, {-1, 1.0, 0.05}, -1}, PumpCase{0, 0, {1, 1.0, 0.05}, -1},
        PumpCase{1, 0, {-1, 0.5, 0.1}, 1}, PumpCase{1, 1, {1, 1.0, 0.05}, 1}, PumpCase{0, 0, {-1, 0.5, 0.1}, 1}),
    support::NameBy([](const PumpCase& c) {
      return support::ParamName("network", c.networkKind, c.flow ? "pressure" : "gravity", FittingScaleName(c.scale));
    }));

// --- descriptions ----------------------------------------------------------------

class Descriptions : public FittingsTest, public ::testing::WithParamInterface<FittingScale> {
 protected:
  std::vector<output::Entycja5> at(double x) const {
    std::vector<output::Entycja5> found;
    for (const auto& t : texts(16))
      if (nearMicro(t.x1, x)) found.push_back(t);
    return found;
  }
};

TEST_P(Descriptions, GoUnderTheTableLineOrTurnedOrNowhere) {
  const FittingScale s = GetParam();
  buildTopic(1, 1);
  // The field holds 15 characters, counted in the drawing's code page.
  addFitting(10, "ZLACZKA", "", {{"N36", txt("RÓWNOPRZELOTOWY")}});
  addFitting(12, "ZLACZKA", "", {{"N36", txt("|Równoprzelotow")}});
  addFitting(14, "ZLACZKA", "", {{"N36", txt(".UKRYTY")}});
  setUpDrawing(s);
  openOn(key);
  DrawFittings(ctx);
  // The line D = 40 - 3 - h13 = 34.5 under row 27 with row 28 shown.
  const auto whole = at(xAt(10));
  ASSERT_EQ(whole.size(), 1u);
  EXPECT_EQ(whole[0].text, "RÓWNOPRZELOTOWY");  // no marker: written whole
  EXPECT_DOUBLE_EQ(whole[0].y1, 34.5);
  EXPECT_EQ(whole[0].justification, output::kJustifyCentre);
  EXPECT_EQ(whole[0].rotation, 0);
  EXPECT_EQ(whole[0].style, 13);
  // "|": turned, right-justified at D + h13, without its marker.
  const auto turned = at(xAt(12));
  ASSERT_EQ(turned.size(), 1u);
  EXPECT_EQ(turned[0].text, "Równoprzelotow");
  EXPECT_DOUBLE_EQ(turned[0].y1, 37);
  EXPECT_EQ(turned[0].justification, output::kJustifyRight);
  EXPECT_EQ(turned[0].rotation, 90);
  // ".": nothing at all.
  EXPECT_TRUE(at(xAt(14)).empty());
  EXPECT_EQ(texts(16).size(), 2u);
}

TEST_P(Descriptions, UnderAHiddenRow28StandBelowTheHectometreLine) {
  buildTopic(1, 1);
  addFitting(10, "ZLACZKA", "", {{"N36", txt("OPIS")}});
  setUpDrawing(GetParam());
  out.options.tableRows[28] = {0, 0, 40};
  openOn(key);
  DrawFittings(ctx);
  ASSERT_EQ(texts(16).size(), 1u);
  EXPECT_DOUBLE_EQ(texts(16)[0].y1, 40 - 2 - 2.0 - 2.5);
}

TEST_P(Descriptions, MarkedToBeRaisedAreWrittenTwiceAndStackWhenClose) {
  const FittingScale s = GetParam();
  buildTopic(1, 1);
  // Raised texts 10 units (4 x h13) apart or more stand on the base line
  // 100 + 10 x 3 = 130, closer ones stack upwards by 4 x h13; a top higher
  // than the line lifts the text to 2 over it.
  addFitting(20, "ZLACZKA", "", {{"N36", txt("^Z1")}, {"N18", num(101.0)}, {"N78", num(100.0)}});
  addFitting(20 + 2 * s.fx, "ZLACZKA", "", {{"N36", txt("^Z2")}, {"N18", num(101.0)}, {"N78", num(100.0)}});
  addFitting(40, "ZLACZKA", "", {{"N36", txt("^Z3")}, {"N18", num(101.0)}, {"N78", num(99 + 4.7 * s.fy * 10)}});
  setUpDrawing(s);
  out.options.optionValues[12] = 3;
  openOn(key);
  DrawFittings(ctx);

  struct Raised {
    double mb;
    const char* text;
    double raisedY;
  };
  const double top3 = 100 + 47 + 2;  // the third fitting's top at Y 147
  for (const Raised r : {Raised{20, "Z1", 130}, Raised{20 + 2 * s.fx, "Z2", 140}, Raised{40, "Z3", top3}}) {
    const double x = xAt(r.mb);
    const auto texts = at(x);
    ASSERT_EQ(texts.size(), 2u) << r.text;
    EXPECT_EQ(texts[0].text, r.text);
    EXPECT_DOUBLE_EQ(texts[0].y1, 34.5);
    EXPECT_EQ(texts[1].text, r.text);
    EXPECT_NEAR(texts[1].y1, r.raisedY, 1e-9) << r.text;
    EXPECT_EQ(texts[1].justification, output::kJustifyCentre);
    // The leader from 2 x h13 under the text down to the terrain at 101.0,
    // and the circle around the text.
    bool leader = false;
    for (const auto& l : lines(16))
      leader = leader || (nearMicro(l.x1, x) && nearMicro(l.y1, r.raisedY - 5) && nearMicro(l.x2, x) && nearMicro(l.y2, y(101.0)));
    EXPECT_TRUE(leader) << r.text;
    bool circle = false;
    for (const auto& a : arcs(16))
      circle = circle || (nearMicro(a.cx, x) && nearMicro(a.cy, r.raisedY + 1.25) && nearMicro(a.radius, 6.25));
    EXPECT_TRUE(circle) << r.text;
  }
}

TEST_P(Descriptions, AFittingOutsideTheRangeIsNoPreviousFitting) {
  const FittingScale s = GetParam();
  buildTopic(1, 1);
  // Range from 18 m: the fitting at 17 m is skipped entirely; the one at
  // 20 m would stack over it (4 units at 0.5 m a unit) if it counted.
  addFitting(17, "ZLACZKA", "", {{"N36", txt("^Z0")}, {"N78", num(100.0)}});
  addFitting(20, "ZLACZKA", "", {{"N36", txt("^Z1")}, {"N78", num(100.0)}});
  setUpDrawing(s);
  state.rangeStartSet = true;
  state.startChainage = 18;
  out.options.optionValues[12] = 3;
  openOn(key);
  DrawFittings(ctx);
  int raised = 0;
  for (const auto& t : texts(16)) {
    EXPECT_NE(t.text, "Z0");
    if (t.text == "Z1" && t.y1 > 100) {
      ++raised;
      EXPECT_DOUBLE_EQ(t.y1, 130);
    }
  }
  EXPECT_EQ(raised, 1);
  EXPECT_TRUE(lines(5).size() + polylines(5).size() > 0);  // the coupling at 20 m itself
}

INSTANTIATE_TEST_SUITE_P(Fittings, Descriptions, ::testing::ValuesIn(kScales), support::NameBy(FittingScaleName));

// --- callouts ---------------------------------------------------------------------

class Callouts : public FittingsTest, public ::testing::WithParamInterface<FittingScale> {};

// A code's offset is read from the characters after its side letter when
// the letter is not the code's first character: "#L2" is left and up, 2.
TEST_P(Callouts, AFittingGetsOnlyItsFirstCalloutAWallBoth) {
  buildTopic(1, 1);
  addFitting(10, "ZLACZKA", "", {{"N27", txt("#L2")}, {"N28", txt("p")}});
  setUpDrawing(GetParam());
  expectSameAs([&] {
    DrawInlineFitting(ctx, xAt(10), kLength, kStartLevel, pipeEnd(), kEndLevel, pipeEnd(), 0, kInvert, 0, "");
    DrawElevationCallout(ctx, 0, true, xAt(10), y(kTop), kLength, 2, kTop, -1, 1);
  });
}

TEST_P(Callouts, AWallGetsBothCalloutsRelativeToTheTerrainWhenAsked) {
  buildTopic(1, 1);
  addFitting(10, "BUDYNEK", "PRAWY", {{"N27", txt("#L2")}, {"N28", txt("p")}});
  setUpDrawing(GetParam());
  out.options.optionFlags[16] = 0x10;
  expectSameAs([&] {
    DrawWallSection(ctx, xAt(10), kLength, kSize2, y(kBottom), y(kTop), y(kTerrain), "#L2", "PRAWY", 0);
    DrawElevationCallout(ctx, 1, true, xAt(10), y(kTop), 1.0, 2, kTop - kTerrain, -1, 1);
    DrawElevationCallout(ctx, 1, true, xAt(10), y(kBottom), 1.5, 0, kBottom - kTerrain, 1, -1);
  });
  // Values against the terrain in the depth style.
  int depthTexts = 0;
  for (const auto& t : texts(27)) depthTexts += t.style == 23 ? 1 : 0;
  EXPECT_EQ(depthTexts, 2);
}

TEST_P(Callouts, AWallWithoutCodesTakesTheConfiguredSidesWhenItsBitsAreSet) {
  buildTopic(1, 1);
  addFitting(10, "BUDYNEK", "SCIANA");
  setUpDrawing(GetParam());
  out.options.optionFlags[19] = 0x20 | 0x40;
  out.options.optionValues[5] = 3;  // "lewy dolny"
  expectSameAs([&] {
    DrawWallSection(ctx, xAt(10), kLength, kSize2, y(kBottom), y(kTop), y(kTerrain), "", "SCIANA", 0);
    DrawElevationCallout(ctx, 0, false, xAt(10), y(kTop), 1.0, 0, kTop, -1, -1);
    DrawElevationCallout(ctx, 0, false, xAt(10), y(kBottom), 1.5, 0, kBottom, -1, -1);
  });
}

TEST_P(Callouts, ADescriptionTypeMeasuresFromItsOwnPointAndTakesTheSecondCode) {
  buildTopic(1, 1);
  addFitting(10, "opis", "", {{"N28", txt("#P1")}});
  setUpDrawing(GetParam());
  expectSameAs([&] { DrawElevationCallout(ctx, 0, true, xAt(10), y(kBottom), 0, 1, kBottom, 1, 1); });
}

INSTANTIATE_TEST_SUITE_P(Fittings, Callouts, ::testing::ValuesIn(kScales), support::NameBy(FittingScaleName));

// --- the building wall at the profile's start ---------------------------------------

class WallsAtTheStart : public FittingsTest,
                        public ::testing::WithParamInterface<std::pair<const char*, const char*>> {};

TEST_P(WallsAtTheStart, AreLeftWallsUnlessTheyAreRightOnes) {
  const auto kind = std::get<0>(GetParam());
  const auto side = std::get<1>(GetParam());
  buildTopic(1, 1);
  addFitting(0, "BUDYNEK", kind);
  setUpDrawing({1, 0.5, 0.1});
  expectSameAs([&] { DrawWallSection(ctx, 50, kLength, kSize2, y(kBottom), y(kTop), y(kTerrain), "", side, 0); });
}

INSTANTIATE_TEST_SUITE_P(Fittings, WallsAtTheStart,
                         ::testing::Values(std::pair{"SCIANA", "LEWY"}, std::pair{"PRAWY", "PRAWY"},
                                           std::pair{"", "LEWY"}),
                         support::NameBy([](const std::pair<const char*, const char*>& c) {
                           return support::ParamName(*c.first ? c.first : "no_kind", "drawn", c.second);
                         }));

// --- symbol files --------------------------------------------------------------------

class SymbolFiles : public FittingsTest {
 protected:
  SymbolFiles() {
    std::ofstream(folder.path() / "zasuwa.dwg") << "x";
    out.settings.format = output::DrawingFormat::Scr1;
    out.settings.folders.symbol = folder.path().string();
  }
  output::testing::ScratchFolder folder;
};

TEST_F(SymbolFiles, AFoundSymbolIsPlacedAtTheAxisAndAMissingOneIsReported) {
  buildTopic(1, 1);
  addFitting(10, "PLIK", "zasuwa");
  addFitting(12, "PLIK", "brak");
  addFitting(14, "PLIK", "../zasuwa");
  addFitting(16, "PLIK", "");
  setUpDrawing({-1, 0.5, 0.1});
  openOn(key);
  DrawFittings(ctx);
  // No DXF drawing of it for the preview: the labelled rectangle of
  // 0.6 / (0.5 x 10) by 0.8 / (0.1 x 10) around (X, Y of the axis).
  const double x = xAt(10), ya = y(kAxis);
  const auto box = lines(5);
  ASSERT_EQ(box.size(), 4u);
  EXPECT_NEAR(box[0].x1, x - 0.06, 1e-9);
  EXPECT_NEAR(box[0].y1, ya - 0.4, 1e-9);
  EXPECT_NEAR(box[1].x1, x + 0.06, 1e-9);
  EXPECT_NEAR(box[2].y1, ya + 0.4, 1e-9);
  ASSERT_EQ(texts(5).size(), 1u);
  EXPECT_EQ(texts(5)[0].text, "zasuwa");
  // The missing, the unsafe and the empty name each leave a hint.
  const auto shown = hints.callsOf(support::CallKind::ShowStatusHint);
  EXPECT_GE(shown.size(), 3u);
  auto hinted = [&](const std::string& name) {
    for (const auto& h : shown)
      if (h.line1.find(name) != std::string::npos) return true;
    return false;
  };
  EXPECT_TRUE(hinted("brak"));
  EXPECT_TRUE(hinted("../zasuwa"));
}

}  // namespace
}  // namespace generators_test
