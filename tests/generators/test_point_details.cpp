// The details of route points: the fittings and objects of points that are
// no nodes, the cascade drop pipes and inner details of nodes, and the whole
// pipeline drawing showing them. Expected coordinates follow from the
// drawing rules by hand: X = 100 at the point, Y = (level - 100) / fy.

#include <algorithm>
#include <cmath>
#include <fstream>
#include <string>
#include <tuple>
#include <vector>

#include "generators/callout_codes.h"
#include "generators/node_details.h"
#include "generators/pipe_transitions.h"
#include "generators/pipeline_point.h"
#include "generators/point_fittings.h"
#include "generators/profile_routines.h"
#include "profile_fixture.h"
#include "walk_topic.h"

namespace generators_test {
namespace {

using generators::PipelinePoint;

struct DetailScale {
  int dir;
  double fx, fy;
};
constexpr DetailScale kScales[] = {{1, 1.0, 0.1}, {-1, 1.0, 0.1}, {1, 0.5, 0.05}, {-1, 0.5, 0.05}};

class PointDetailsTest : public ProfileDrawingTest {
 protected:
  void SetUp() override {
    data.topic.addProject(1, {{"N7", num(0)}, {"N8", num(0)}});
    const ProfileKey k{1, 1, 0, 0};
    data.topic.addProfile(k);
    data.topic.addRoutePoint(k, "PZ", 0, {{"N11", txt("A")}});
    openOn(k);
    view.profileYOrigin = 0;
    view.detailLevel = 0;
    state.comparisonLevel = 100;
    state.profileStartX = 0;
    state.profileEndX = 500;
    out.options.optionFlags = {};
    ctx.SetLayer(5);
  }
  void use(const DetailScale& s) {
    state.profileDirection = s.dir;
    view.drawingFactorX = s.fx;
    view.drawingFactorY = s.fy;
  }
  void setFlow(bool pressure) {
    db::Dataset& pr = dp.ProjektyPom;
    pr.edit();
    pr.field("N7").setAsInteger(pressure ? 1 : 0);
    pr.post();
  }
  bool line(double x1, double y1, double x2, double y2) const {
    for (const auto& l : lines(5))
      if (l.kind == 1 && near(l.x1, x1) && near(l.y1, y1) && near(l.x2, x2) && near(l.y2, y2)) return true;
    return false;
  }
  bool circle(double x, double y, double r) const {
    for (const auto& a : arcs(5))
      if (a.kind == 4 && near(a.cx, x) && near(a.cy, y) && near(a.radius, r)) return true;
    return false;
  }
  static bool samePoints(const output::Entycja2& p, const std::vector<std::pair<double, double>>& expected) {
    if (p.vertices.size() != expected.size()) return false;
    for (std::size_t i = 0; i < expected.size(); ++i)
      if (!near(p.vertices[i].X, expected[i].first) || !near(p.vertices[i].Y, expected[i].second)) return false;
    return true;
  }
  // A point at X 100 on a level pipe at 101 m with invert levels.
  static PipelinePoint pointAt(double fy, const char* type, const char* kind) {
    PipelinePoint p;
    p.x = 100;
    p.pz = 500;
    p.routeLastPZ = 900;
    p.nodeType = type;
    p.nodeKind = kind;
    p.nodeSize = 0.4;
    p.inLevel = p.outLevel = p.inInvert = p.outInvert = p.inWallInvert = p.outWallInvert = 101.0;
    p.inSize = p.outSize = 0.3;
    p.inAxis = p.outAxis = 101.15;
    p.inCrown = 101.3;
    p.nodeTop = 103.0;
    p.y.inInvert = p.y.outInvert = p.y.inWallInvert = p.y.outWallInvert = 1.0 / fy;
    p.y.inAxis = p.y.outAxis = 1.15 / fy;
    p.y.inCrown = 1.3 / fy;
    p.y.nodeTop = 3.0 / fy;
    return p;
  }
};

// --- pump -------------------------------------------------------------------

// The pump on the route: a circle of the fitting's size about the pipe axis
// and a triangle pointing along the drawn flow under pressure flow, against
// it under gravity flow; a profile drawn backwards mirrors it.
TEST_F(PointDetailsTest, PumpPointsAlongTheFlowKindInBothDirectionsAndScales) {
  for (const DetailScale& s : kScales) {
    for (bool pressure : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "dir " << s.dir << " fx " << s.fx << " pressure " << pressure);
      store.ClearLayers(0, kEntry);
      use(s);
      setFlow(pressure);
      generators::SupportChains chains;
      generators::DrawPointFitting(ctx, pointAt(s.fy, "ARMATURA", "POMPA"), chains);
      const double cy = 1.15 / s.fy, r = 0.2 / s.fy;
      EXPECT_TRUE(circle(100, cy, 0.2));
      const double along = (pressure ? 1 : -1) * s.dir;
      const auto tri = polylines(5);
      ASSERT_EQ(tri.size(), 1u);
      EXPECT_EQ(tri[0].closed, 1);
      EXPECT_TRUE(samePoints(tri[0], {{100 + along * 1.1 * r, cy},
                                      {100 - along * 0.45 * r, 0.95 / s.fy},
                                      {100 - along * 0.45 * r, 1.35 / s.fy}}));
    }
  }
}

// The pump chamber draws the same symbol from the incoming pipe, lifted by
// a level change.
TEST_F(PointDetailsTest, PumpChamberTakesTheIncomingSizeAndTheLevelJump) {
  use({1, 1.0, 0.1});
  setFlow(true);
  state.levelJump = 1;
  PipelinePoint p = pointAt(0.1, "STUDNIA", "POMP");
  generators::DrawNodeInteriorDetails(ctx, p);
  // Centre Y(101.15) + 1 / 0.1; radius 0.15 m; r = 1.5 units.
  EXPECT_TRUE(circle(100, 21.5, 0.15));
  const auto tri = polylines(5);
  ASSERT_EQ(tri.size(), 1u);
  EXPECT_TRUE(samePoints(tri[0], {{101.65, 21.5}, {99.325, 20.0}, {99.325, 23.0}}));
}

// --- valve ------------------------------------------------------------------

// A valve on the route has its stem only within the drawn range; at the
// compact scale its half width is 5 x width x 0.5 / (fx + 0.4).
TEST_F(PointDetailsTest, ValveOnTheRouteHasItsStemOnlyInsideTheDrawnRange) {
  for (const DetailScale& s : kScales) {
    for (double x : {100.0, 600.0}) {
      SCOPED_TRACE(::testing::Message() << "dir " << s.dir << " fx " << s.fx << " x " << x);
      store.ClearLayers(0, kEntry);
      use(s);
      PipelinePoint p = pointAt(s.fy, "ARMATURA", "ZASUWA");
      p.x = x;
      generators::SupportChains chains;
      generators::DrawPointFitting(ctx, p, chains);
      const double q = 5 * 0.4 * s.dir * 0.5 / (s.fx + 0.4), h = 0.3 / s.fy / 2, cy = 1.15 / s.fy;
      const auto all = polylines(5);
      ASSERT_EQ(all.size(), 1u);
      EXPECT_TRUE(samePoints(all[0], {{x - q, cy - h}, {x + q, cy - h}, {x - q, cy + h}, {x + q, cy + h}}));
      // The stem at detail level 0 is a line up from the centre.
      bool stem = false;
      for (const auto& l : lines(5)) stem = stem || (near(l.x1, x) && near(l.y1, cy) && near(l.x2, x));
      EXPECT_EQ(stem, x < 500);
    }
  }
}

// --- cascades -----------------------------------------------------------------

class CascadeTest : public PointDetailsTest {
 protected:
  // A node 1.0 m wide on level pipes, the bottom at 100 m.
  PipelinePoint node(const DetailScale& s, double inLevel, double outLevel, const char* nextDrop) {
    PipelinePoint p;
    p.x = 100;
    p.pz = 4000;
    p.nodeKind = "STUDNIA";
    p.nodeSize = 1.0;
    p.nodeWidth = 1.0 / s.fx;
    p.nodeBottom = 100.0;
    p.inLevel = p.inInvert = inLevel;
    p.outLevel = p.outInvert = outLevel;
    p.inSize = p.outSize = 0.3;
    p.nextDropText = nextDrop;
    generators::ApplyCascadeKind(p);
    return p;
  }
};

// The outgoing pipe is the higher one: the drop pipe stands on the outflow
// side; the incoming one: on the inflow side. From a bottom 0.125 m over the
// incoming level (outgoing level in case B), a 0.3 m foot, an elbow 0.225 m
// higher, and the riser 0.525 m out up to the higher pipe's entry.
TEST_F(CascadeTest, DropPipeStandsOnTheSideOfTheHigherPipe) {
  for (const DetailScale& s : kScales) {
    for (bool outgoingHigher : {true, false}) {
      SCOPED_TRACE(::testing::Message() << "dir " << s.dir << " fx " << s.fx << " outgoing higher " << outgoingHigher);
      store.ClearLayers(0, kEntry);
      use(s);
      PipelinePoint p = outgoingHigher ? node(s, 100.0, 101.0, "K") : node(s, 101.0, 100.0, "K");
      ASSERT_EQ(p.nodeKind, "KASKADOWA");
      generators::DrawNodeInteriorDetails(ctx, p);
      const double side = (outgoingHigher ? 1 : -1) * s.dir;
      const double foot = 100 + side * 0.5 / s.fx;
      const double yFoot = 0.125 / s.fy, yElbow = 0.35 / s.fy;
      EXPECT_TRUE(line(foot, yFoot, foot + side * 0.3 / s.fx, yFoot));
      const double riser = foot + side * 0.525 / s.fx;
      EXPECT_TRUE(line(riser, yElbow, riser, 1.0 / s.fy));
      EXPECT_EQ(polylines(5).size(), 1u);  // the elbow
    }
  }
}

// An internal cascade ("W" in the next drop text wins over the node's kind)
// stands 0.48 m inside the wall and has no foot.
TEST_F(CascadeTest, InternalCascadeStandsInsideTheWallWithoutAFoot) {
  for (const DetailScale& s : kScales) {
    SCOPED_TRACE(::testing::Message() << "dir " << s.dir << " fx " << s.fx);
    store.ClearLayers(0, kEntry);
    use(s);
    PipelinePoint p = node(s, 100.0, 101.0, "W");
    ASSERT_EQ(p.nodeKind, "KASKADOWA-W");
    generators::DrawNodeInteriorDetails(ctx, p);
    const double start = 100 + s.dir * (0.5 - 0.48) / s.fx;
    const double riser = start + s.dir * 0.375 / s.fx;
    ASSERT_EQ(lines(5).size(), 1u);
    EXPECT_TRUE(line(riser, 0.315 / s.fy, riser, 1.0 / s.fy));
  }
}

// Equal entry and exit levels draw nothing; pipes less than 0.599 m apart
// only with "K" in the next drop text.
TEST_F(CascadeTest, SmallOrNoDifferenceDrawsNothingUnlessForced) {
  use({1, 1.0, 0.1});
  PipelinePoint level = node({1, 1.0, 0.1}, 100.0, 100.0, "K");
  generators::DrawNodeInteriorDetails(ctx, level);
  EXPECT_EQ(entityCount(), 0);

  PipelinePoint small = node({1, 1.0, 0.1}, 100.0, 100.5, "W");
  generators::DrawNodeInteriorDetails(ctx, small);
  EXPECT_EQ(entityCount(), 0);
  PipelinePoint forced = node({1, 1.0, 0.1}, 100.0, 100.5, "WK");
  generators::DrawNodeInteriorDetails(ctx, forced);
  EXPECT_GT(entityCount(), 0);
}

// A bottom level in the node's bottom-level text ("K" and a value) sets the
// foot at the node bottom + value + 0.075.
TEST_F(CascadeTest, BottomValueAfterKSetsTheFoot) {
  use({1, 1.0, 0.1});
  PipelinePoint p = node({1, 1.0, 0.1}, 100.0, 101.0, "K");
  p.rc2Text = "K0.2";
  generators::DrawNodeInteriorDetails(ctx, p);
  EXPECT_TRUE(line(100.5, 2.75, 100.8, 2.75));
}

// --- symbols from files -------------------------------------------------------

TEST_F(PointDetailsTest, MissingOrRefusedSymbolFileIsReportedInTheHint) {
  output::testing::ScratchFolder folder;
  out.settings.folders.symbol = folder.path().string();
  out.settings.format = output::DrawingFormat::Dxf;
  { std::ofstream(folder.file("ZNAK.dxf")) << ""; }
  use({1, 1.0, 0.1});
  generators::SupportChains chains;
  for (const char* name : {"BRAK", "../ZNAK", "ZNAK"}) {
    PipelinePoint p = pointAt(0.1, "PLIK", name);
    generators::DrawPointFitting(ctx, p, chains);
  }
  const auto said = hints.callsOf(support::CallKind::ShowStatusHint);
  ASSERT_EQ(said.size(), 2u);
  const std::string notFound = "Nie odnaleziono pliku:  ";
  EXPECT_EQ(said[0].line1.rfind(notFound + (folder.path() / "BRAK").string(), 0), 0u) << said[0].line1;
  EXPECT_EQ(said[1].line1, notFound + "../ZNAK");
  // The existing one is placed: without a loaded block, its labelled box.
  EXPECT_EQ(lines(5).size(), 4u);
  ASSERT_EQ(texts(5).size(), 1u);
  EXPECT_EQ(texts(5)[0].text, "ZNAK");
}

// --- end pieces -----------------------------------------------------------------

// A pipe leaving the node's outgoing wall 0.5 m above the incoming one at
// 90 degrees with no drop: the two elbow arcs about the wall at the
// incoming crown level and no straight piece. Each arc sweeps 91 degrees
// from the top (the smallest whole step above the 90 degree limit).
TEST_F(PointDetailsTest, EndPieceAtARightAngleWithoutDropDrawsTheElbowOnly) {
  view.detailLevel = 1;
  for (const DetailScale& s : kScales) {
    SCOPED_TRACE(::testing::Message() << "dir " << s.dir << " fx " << s.fx);
    store.ClearLayers(0, kEntry);
    use(s);
    generators::DrawEndPiece(ctx, 100, 1.0, 100.0, 0.3, 100.5, 0.2, 0.0, 90, 0);
    const auto arcsDrawn = polylines(5);
    ASSERT_EQ(arcsDrawn.size(), 2u);
    EXPECT_TRUE(lines(5).empty());
    const double xc = 100 + s.dir * 0.5 / s.fx, yc = 0.3 / s.fy;
    const double end = 181.0 * M_PI / 180;
    for (std::size_t i = 0; i < 2; ++i) {
      const double r = i == 0 ? 0.2 : 0.4;
      const auto& v = arcsDrawn[i].vertices;
      ASSERT_EQ(v.size(), 11u);
      EXPECT_TRUE(near(v[0].X, xc) && near(v[0].Y, yc + r / s.fy));
      EXPECT_NEAR(v[10].X, xc + s.dir * r * std::cos(end) / s.fx, 1e-9);
      EXPECT_NEAR(v[10].Y, yc + r * std::sin(end) / s.fy, 1e-9);
    }
  }
}

// At 45 degrees with a drop of 1 m the axis arc ends 1.5 x 0.2 m from the
// wall's centre and the straight piece runs from there back down to the
// incoming pipe's axis, its length less half the incoming size.
TEST_F(PointDetailsTest, EndPieceAtAnAngleRunsBackDownToTheIncomingAxis) {
  for (const DetailScale& s : kScales) {
    SCOPED_TRACE(::testing::Message() << "dir " << s.dir << " fx " << s.fx);
    store.ClearLayers(0, kEntry);
    use(s);
    generators::DrawEndPiece(ctx, 100, 1.0, 100.0, 0.3, 101.0, 0.2, 1.0, 45, 0);
    const double c45 = std::sqrt(0.5);
    const double ze = 100.8 + 0.3 * c45;  // the arc's centre level C = 101.0 - 0.2
    const double xe = 100 + s.dir * (0.5 - 0.3 * c45) / s.fx;
    const double dx = 0.5 - 0.3 * c45, dz = ze - 100.15;
    const double length = std::sqrt(dx * dx + dz * dz) - 0.15;
    const auto l = lines(5);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_NEAR(l[0].x1, xe, 1e-9);
    EXPECT_NEAR(l[0].y1, (ze - 100) / s.fy, 1e-9);
    EXPECT_NEAR(l[0].x2, xe - s.dir * length * c45 / s.fx, 1e-9);
    EXPECT_NEAR(l[0].y2, (ze - 100) / s.fy - length * c45 / s.fy, 1e-9);
    EXPECT_EQ(polylines(5).size(), 1u);  // the axis arc
  }
}

// At the route's first point a coupling is drawn as an end piece only when
// the two pipes really leave each other; on a heating network twice.
TEST_F(PointDetailsTest, CouplingAtTheFirstPointNeedsPipesApart) {
  use({1, 1.0, 0.1});
  generators::SupportChains chains;
  PipelinePoint p = pointAt(0.1, "ZLACZKA", "");
  p.pz = 0;
  generators::DrawPointFitting(ctx, p, chains);  // same axis: nothing
  EXPECT_EQ(entityCount(), 0);

  p.outAxis = 101.5;
  p.outLevel = 101.35;
  p.outWallInvert = 101.35;
  p.outDrop = 0.35;
  p.sizeText = "K45";
  generators::DrawPointFitting(ctx, p, chains);
  EXPECT_EQ(lines(5).size(), 1u);

  store.ClearLayers(0, kEntry);
  db::Dataset& pr = dp.ProjektyPom;
  pr.edit();
  pr.field("N8").setAsInteger(2);
  pr.post();
  generators::DrawPointFitting(ctx, p, chains);
  const auto l = lines(5);
  ASSERT_EQ(l.size(), 2u);
  EXPECT_NEAR(l[1].x1 - l[0].x1, 1.6 * 0.3, 1e-9);  // a second one 1.6 incoming sizes on
}

// --- supports and posts ---------------------------------------------------------

// A fixed support: a line 3 units past the pipe's invert and crown with a
// cross at each end; a sliding one: a post 4 cm high under the pipe, its
// cap as wide as the support. Sizes follow the scale; both stand on the
// point whatever the direction.
TEST_F(PointDetailsTest, SupportsStandOnThePipe) {
  auto box = [&](double x1, double y1, double x2, double y2) {
    for (const auto& l : lines(5))
      if (l.kind == 6 && near(l.x1, x1) && near(l.y1, y1) && near(l.x2, x2) && near(l.y2, y2)) return true;
    return false;
  };
  for (const DetailScale& s : kScales) {
    SCOPED_TRACE(::testing::Message() << "dir " << s.dir << " fx " << s.fx);
    store.ClearLayers(0, kEntry);
    use(s);
    generators::SupportChains chains;
    generators::DrawPointFitting(ctx, pointAt(s.fy, "PODPORA", "STALA"), chains);
    const double y1 = 1.0 / s.fy, y2 = 1.3 / s.fy;
    EXPECT_EQ(lines(5).size(), 5u);
    EXPECT_TRUE(line(100, y1 - 3, 100, y2 + 3));
    EXPECT_TRUE(line(99, y1 - 3, 101, y1 - 1));
    EXPECT_TRUE(line(99, y1 - 1, 101, y1 - 3));
    EXPECT_TRUE(line(99, y2 + 3, 101, y2 + 1));
    EXPECT_TRUE(line(99, y2 + 1, 101, y2 + 3));

    store.ClearLayers(0, kEntry);
    generators::DrawPointFitting(ctx, pointAt(s.fy, "PODPORA", "PRZESUWNA"), chains);
    const double top = 0.985 / s.fy;  // 5 % of the 0.3 m pipe under its invert
    EXPECT_TRUE(box(100 - 0.05 / s.fx, top - 0.04 / s.fy, 100 + 0.05 / s.fx, top - 0.02 / s.fy));
    EXPECT_TRUE(box(100 - 0.2 / s.fx, top - 0.02 / s.fy, 100 + 0.2 / s.fx, top));
  }
}

// --- node interiors ---------------------------------------------------------------

// A chamber 1 m wide whose incoming wall invert (100.5) lies over the
// outgoing one (100.0), pipes of 0.3 m, a drop of 0.2 m.
class NodeInteriorTest : public PointDetailsTest {
 protected:
  static PipelinePoint chamber(const DetailScale& s, const char* kind) {
    PipelinePoint p;
    p.x = 100;
    p.pz = 4000;
    p.nodeKind = kind;
    p.nodeSize = 1.0;
    p.nodeWidth = 1.0 / s.fx;
    p.inWallInvert = 100.5;
    p.outWallInvert = 100.0;
    p.inSize = p.outSize = 0.3;
    p.outDrop = 0.2;
    p.inAxis = 100.65;
    p.y.inWallInvert = 0.5 / s.fy;
    p.y.outWallInvert = 0;
    p.y.inAxis = 0.65 / s.fy;
    return p;
  }
};

// The drop line runs from the higher wall invert to the axis; the weir from
// 0.7 pipe sizes over the inflow (with the drop) to 0.7 sizes over the
// outflow, broken at the axis by a level jump.
TEST_F(NodeInteriorTest, DropAndWeirLinesFollowTheWallInverts) {
  for (const DetailScale& s : kScales) {
    SCOPED_TRACE(::testing::Message() << "dir " << s.dir << " fx " << s.fx);
    const double half = s.dir * 0.5 / s.fx;
    store.ClearLayers(0, kEntry);
    use(s);
    state.levelJump = 0;
    generators::DrawNodeInteriorDetails(ctx, chamber(s, "SPADOWA"));
    EXPECT_TRUE(line(100 - half, 0.5 / s.fy, 100, 0));
    PipelinePoint rising = chamber(s, "SPADOWA");
    std::swap(rising.inWallInvert, rising.outWallInvert);
    std::swap(rising.y.inWallInvert, rising.y.outWallInvert);
    generators::DrawNodeInteriorDetails(ctx, rising);
    EXPECT_TRUE(line(100, 0, 100 + half, 0.5 / s.fy));

    store.ClearLayers(0, kEntry);
    generators::DrawNodeInteriorDetails(ctx, chamber(s, "PRZELEWOWA"));
    EXPECT_TRUE(line(100 - half, 0.91 / s.fy, 100 + half, 0.21 / s.fy));
    store.ClearLayers(0, kEntry);
    state.levelJump = 1;
    generators::DrawNodeInteriorDetails(ctx, chamber(s, "PRZELEWOWA"));
    EXPECT_EQ(lines(5).size(), 2u);
    EXPECT_TRUE(line(100 - half, 1.91 / s.fy, 100, 1.91 / s.fy));
    EXPECT_TRUE(line(100, 0.21 / s.fy, 100 + half, 0.21 / s.fy));
  }
}

// A meter chamber: a circle of the incoming size (at least 0.1 m, at most
// the node width) and an arrow across it, rising along the flow under
// gravity flow and against it under pressure flow.
TEST_F(NodeInteriorTest, MeterChamberShowsTheMeterAndItsArrow) {
  for (const DetailScale& s : kScales) {
    for (bool pressure : {false, true}) {
      for (double size : {0.3, 0.05}) {
        SCOPED_TRACE(::testing::Message() << "dir " << s.dir << " fx " << s.fx << " pressure " << pressure << " size "
                                        << size);
        store.ClearLayers(0, kEntry);
        use(s);
        setFlow(pressure);
        state.levelJump = 0;
        PipelinePoint p = chamber(s, "WODOMIERZOWA");
        p.inSize = size;
        generators::DrawNodeInteriorDetails(ctx, p);
        const double d = std::max(size, 0.1);
        EXPECT_TRUE(circle(100, 0.65 / s.fy, d / 2));
        const double startX = 100 + (pressure ? -1 : 1) * s.dir * 0.7 * d / s.fy;
        bool arrow = false;
        for (const auto& l : lines(5)) arrow = arrow || (near(l.x1, startX) && near(l.y1, (0.65 - 0.7 * d) / s.fy));
        EXPECT_TRUE(arrow);
      }
    }
  }
}

// --- connection pieces ------------------------------------------------------------

// Index "Z": one S-bend axis (detail level 0) from 8.488 sizes before the
// node's inflow wall down 2.744 sizes to the wall; it starts at the top of
// its first arc (1.5 sizes over a centre one size under the invert) and
// ends at the bottom of its second (1.5 sizes under a centre two sizes over
// the lower invert).
TEST_F(PointDetailsTest, SBendConnectionPieceRunsDownToTheInflowWall) {
  for (const DetailScale& s : kScales) {
    SCOPED_TRACE(::testing::Message() << "dir " << s.dir << " fx " << s.fx);
    store.ClearLayers(0, kEntry);
    use(s);
    PipelinePoint p = pointAt(s.fy, "STUDNIA", "");
    p.nodeSize = 1.0;
    p.inSlope = 0;
    p.index = "Z";
    generators::DrawNodeConnectionPieces(ctx, p);
    const auto all = polylines(5);
    ASSERT_EQ(all.size(), 1u);
    const auto& v = all[0].vertices;
    ASSERT_EQ(v.size(), 21u);
    EXPECT_NEAR(v.front().X, 100 - s.dir * (8.488 * 0.3 + 1.0) / 2 / s.fx, 1e-9);
    EXPECT_NEAR(v.front().Y, (101 - 0.3 - 100 + 0.45) / s.fy, 1e-9);
    EXPECT_NEAR(v.back().X, 100 - s.dir * 0.5 / s.fx, 1e-9);
    EXPECT_NEAR(v.back().Y, (101 - 2.744 * 0.3 + 0.6 - 100 - 0.45) / s.fy, 1e-9);
  }
}

// Index "U": three elbows and two straight pieces on the inflow side, the
// straight ones (detail level 0: their axes) 0.75 and 1.0 sizes long at -45
// and 45 degrees from their places along the U.
TEST_F(PointDetailsTest, UBendConnectionPiecesStandOnTheInflowSide) {
  for (const DetailScale& s : kScales) {
    SCOPED_TRACE(::testing::Message() << "dir " << s.dir << " fx " << s.fx);
    store.ClearLayers(0, kEntry);
    use(s);
    PipelinePoint p = pointAt(s.fy, "STUDNIA", "");
    p.nodeSize = 1.0;
    p.inSlope = 0;
    p.index = "UZ";
    generators::DrawNodeConnectionPieces(ctx, p);
    EXPECT_EQ(polylines(5).size(), 3u);
    const double D = 0.3, y0 = 0.7 / s.fy, c = std::sqrt(0.5);
    auto x = [&](double k) { return 100 - s.dir * (0.35 * D + 1.0 + 2.122 * D * k) / 2 / s.fx; };
    ASSERT_EQ(lines(5).size(), 2u);
    const double y2 = y0 + 1.06 * D / s.fy, y4 = y0 + 0.53 * D / s.fy;
    EXPECT_TRUE(line(x(4), y2, x(4) + s.dir * 0.75 * D * c / s.fx, y2 - 0.75 * D * c / s.fy));
    EXPECT_TRUE(line(x(1.5), y4, x(1.5) + s.dir * D * c / s.fx, y4 + D * c / s.fy));
  }
}

// --- inlet nodes ------------------------------------------------------------------

// A "WPUST" node is a gully (at detail level 0 one box over the node's
// width from the foundation to the top) unless it is a channel inlet.
TEST_F(PointDetailsTest, InletNodeIsAGullyUnlessItIsAChannel) {
  computation::NodeRecord node;
  for (const DetailScale& s : kScales) {
    SCOPED_TRACE(::testing::Message() << "dir " << s.dir << " fx " << s.fx);
    store.ClearLayers(0, kEntry);
    use(s);
    PipelinePoint p = pointAt(s.fy, "WPUST", "ULICZNY");
    p.nodeWidth = 0.6 / s.fx;
    p.y.nodeFoundation = 0.5 / s.fy;
    generators::DrawInletStructure(ctx, node, p);
    const auto l = lines(5);
    ASSERT_EQ(l.size(), 1u);
    EXPECT_EQ(l[0].kind, 6);
    EXPECT_TRUE(near(l[0].x1, 100 - s.dir * 0.3 / s.fx) && near(l[0].y1, 0.5 / s.fy));
    EXPECT_TRUE(near(l[0].x2, 100 + s.dir * 0.3 / s.fx) && near(l[0].y2, 3.0 / s.fy));

    store.ClearLayers(0, kEntry);
    p.nodeKind = "ACO";
    generators::DrawInletStructure(ctx, node, p);
    for (const auto& e : lines(5)) EXPECT_FALSE(e.kind == 6 && near(e.y1, 0.5 / s.fy) && near(e.y2, 3.0 / s.fy));
    EXPECT_GT(entityCount(), 0);
  }
}

// --- objects ----------------------------------------------------------------------

// A building wall with a top callout ("P" or "L" in its top-level text) and
// a bottom callout: the top one starts at the wall's face on the letter's
// side, lifted by the level jump when the wall's side faces against the
// drawing direction (a wall at the profile start stands on the left unless
// its kind is "PRAWY"); the bottom one starts at the point.
TEST_F(PointDetailsTest, ObjectCalloutsStartAtTheFaceOnTheLettersSide) {
  struct Case {
    int dir;
    const char* letter;
    bool atStart;
    const char* kind;
    bool lifted;
  };
  const Case cases[] = {{1, "P", false, "", false},   {1, "L", true, "", true},  {-1, "P", false, "", true},
                        {-1, "l", true, "", false},   {-1, "P", true, "PRAWY", true}};
  for (const DetailScale& s : {DetailScale{1, 1.0, 0.1}, DetailScale{1, 0.5, 0.05}}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(::testing::Message() << "dir " << c.dir << " " << c.letter << " start " << c.atStart << " fx "
                                      << s.fx);
      store.ClearLayers(0, kEntry);
      use({c.dir, s.fx, s.fy});
      state.levelJump = 2;
      state.profileStartX = c.atStart ? 100 : 0;
      PipelinePoint p = pointAt(s.fy, "BUDYNEK", c.kind);
      p.nodeSize2 = 0.8;
      p.nodeBottom = 100.5;
      p.y.nodeBottom = 0.5 / s.fy;
      p.callout1 = generators::ParseCalloutCode(std::string(c.letter) + "1.5");
      p.callout2 = generators::ParseCalloutCode("p1");
      p.callouts.nodeTop = 103.0;
      p.callouts.nodeBottom = 100.5;
      ctx.SetLayer(5);
      generators::SupportChains chains;
      generators::DrawPointFitting(ctx, p, chains);
      EXPECT_GT(lines(7).size() + polylines(7).size(), 0u);  // the wall, on "Budynki"
      const int side = c.letter[0] == 'L' || c.letter[0] == 'l' ? -1 : 1;
      const double y = 3.0 / s.fy + (c.lifted ? 2 / s.fy : 0.0);
      const auto leaders = lines(28);
      ASSERT_GE(leaders.size(), 2u);
      EXPECT_NEAR(leaders[0].x1, 100 + side * 0.2 / s.fx, 1e-9);
      EXPECT_NEAR(leaders[0].y1, y, 1e-9);
      bool bottom = false;
      for (const auto& l : leaders) bottom = bottom || (near(l.x1, 100) && near(l.y1, 0.5 / s.fy));
      EXPECT_TRUE(bottom);
      std::vector<std::string> values;
      for (const auto& t : texts(27)) values.push_back(t.text);
      EXPECT_EQ(values, (std::vector<std::string>{"103.00", "100.50"}));
    }
  }
}

// The drain valve: a circle of a quarter of the pipe size on the invert
// and an arrow down from it; a vent valve and a street box carry their stem
// from the pipe's crown or axis, only inside the route.
TEST_F(PointDetailsTest, DrainAndVentValvesAndStreetBoxes) {
  for (const DetailScale& s : kScales) {
    SCOPED_TRACE(::testing::Message() << "dir " << s.dir << " fx " << s.fx);
    use(s);
    generators::SupportChains chains;
    store.ClearLayers(0, kEntry);
    generators::DrawPointFitting(ctx, pointAt(s.fy, "ARMATURA", "ODWADN."), chains);
    EXPECT_TRUE(circle(100, 1.0 / s.fy + 0.075 / s.fy, 0.075));
    EXPECT_TRUE(line(100, 1.0 / s.fy, 100, 1.0 / s.fy - 10));

    auto stemFrom = [&](double y) {
      for (const auto& l : lines(5))
        if (near(l.x1, 100) && near(l.y1, y) && near(l.x2, 100)) return true;
      return false;
    };
    for (const auto& [type, kind, y] : {std::tuple{"ARMATURA", "ODPOW.", 1.3}, std::tuple{"ARMATURA", "INNA", 1.15},
                                        std::tuple{"SKRZYNKA", "ULICZNA", 1.15}}) {
      SCOPED_TRACE(std::string(type) + " " + kind);
      store.ClearLayers(0, kEntry);
      PipelinePoint p = pointAt(s.fy, type, kind);
      generators::DrawPointFitting(ctx, p, chains);
      EXPECT_TRUE(stemFrom(y / s.fy));
      store.ClearLayers(0, kEntry);
      p.pz = p.routeLastPZ;  // at the route's end only the street box keeps its stem
      generators::DrawPointFitting(ctx, p, chains);
      EXPECT_EQ(stemFrom(y / s.fy), std::string(type) == "SKRZYNKA");
    }
  }
}

// --- the whole pipeline drawing ------------------------------------------------

class PipelineDetails : public WalkTopicTest {};

// DrawPipelineProfile draws the node details and the fittings: a pump
// chamber at the third node, where the level steps down by a metre, and a
// drain valve at the last point, which is no node.
TEST_F(PipelineDetails, PipelineDrawingShowsNodeDetailsAndFittings) {
  buildTopic();
  setUpDrawing(1);
  db::Dataset& route = dp.TrasaPom;
  route.first();
  route.next();
  route.next();
  route.edit();
  route.field("N84").setAsString("POMP");
  route.post();
  route.last();
  route.edit();
  route.field("N31").setAsString("");
  route.field("N83").setAsString("ARMATURA");
  route.field("N84").setAsString("ODWADN.");
  route.post();
  double top = 0;
  generators::DrawPipelineProfile(ctx, top);
  bool pump = false, drain = false;
  for (const auto& a : arcs(5)) {
    // Axis 99.27 + 0.15 under level 98: 100 + 1.42 / 0.1, less the jump.
    pump = pump || (near(a.cx, 136) && near(a.cy, 114.2 - 10) && near(a.radius, 0.15));
    // Invert 99.14 under level 98, a quarter of the 0.4 m pipe above it.
    drain = drain || (near(a.cx, 142) && near(a.cy, 112.4) && near(a.radius, 0.1));
  }
  EXPECT_TRUE(pump);
  EXPECT_TRUE(drain);
}

}  // namespace
}  // namespace generators_test
