/*
 * Checks how DrawingView writes circles and arcs, both as lines of each drawing format and as
 * entities kept for the preview. A test picks format and version with use(), sets the layer and
 * the drawing factors where they matter, and then either captures the written lines through file()
 * or emits to kPreviewTarget and looks at layer(). The factors divide lengths, so a circle can
 * come out as an ellipse. All of this state must be in place before the emit call, because the
 * expected output depends on it.
 */
#include <cmath>
#include <numbers>

#include "primitive_fixture.h"

using namespace output;
using namespace output_test;

namespace {

// EmitArc takes its angles in radians, while the calls to EmitArcSegment and EmitArcAsPolyline
// below pass degrees.
constexpr double kDeg = std::numbers::pi / 180.0;

struct CircleCase {
  const char* name;
  DrawingFormat format;
  FormatVersion version;
  // Mode 0 keeps the radius, 10 divides it by fy, and 3 divides each half-axis by its own factor.
  std::int32_t mode;
  double fx, fy;
  Lines expected;
};

}  // namespace

TEST_F(PrimitiveTest, CircleOrEllipsePerFormatAndScaleMode) {
  // With centre 10,20, radius 2 and factors 0.5 and 0.1, mode 3 gives half-axes 2/0.5 = 4 and
  // 2/0.1 = 20, hence 10,0 and 10,40 on the vertical axis and 14,20 at the side. DXF states the
  // longer half-axis as a vector and the shorter one as a ratio, 4/20 = 0.200, so exchanging the
  // factors turns the vector from 0,-20 to 20,0.
  const CircleCase cases[] = {
      {"scr circle", DrawingFormat::Scr1, FormatVersion::A, 0, 0.5, 0.1, {"_Circle 10.0000,20.0000 2.0000"}},
      {"mode 10 divides by the vertical factor", DrawingFormat::Scr2, FormatVersion::A, 10, 0.5, 0.1,
       {"_Circle 10.0000,20.0000 20.0000"}},
      {"scr ellipse", DrawingFormat::Scr1, FormatVersion::A, 3, 0.5, 0.1,
       {"_Ellipse 10.0000,0.0000 10.0000,40.0000 14.0000,20.0000"}},
      {"other mode with equal factors is a circle", DrawingFormat::Scr1, FormatVersion::A, 3, 0.5, 0.5,
       {"_Circle 10.0000,20.0000 4.0000"}},
      {"mst circle", DrawingFormat::Mst, FormatVersion::A, 0, 1, 1, {"O 10.000 20.000 2.000"}},
      {"zvk circle", DrawingFormat::Mst, FormatVersion::B, 0, 1, 1, {"O 10.000,20.000 2.000"}},
      {"mst ellipse", DrawingFormat::Mst, FormatVersion::A, 3, 0.5, 0.1, {"E 10.000 0.000 10.000 40.000 14.000 20.000"}},
      {"cdl circle", DrawingFormat::Cdl, FormatVersion::A, 0, 1, 1,
       {"CIRCLE  10.000000, 20.000000, 0.000000, 2.000000, 1,2,4,1,1,1,1, 0"}},
      {"cdl ellipse", DrawingFormat::Cdl, FormatVersion::A, 3, 0.5, 0.1,
       {"ELLIPSE 10.000000, 20.000000, 0.000000, 4.000000, 20.000000, 0, 1,2,4,1,1,1,1, 0"}},
      {"dxf 2000 circle", DrawingFormat::Dxf, FormatVersion::A, 0, 1, 1,
       {"  0", "CIRCLE", "  5", "07D1", "330", "0001", "100", "AcDbEntity", "  8", "ODWIERTY", "100", "AcDbCircle",
        " 10", "10.000", " 20", "20.000", " 30", "0.0", " 40", "2.000"}},
      {"dxf r12 circle", DrawingFormat::Dxf, FormatVersion::B, 0, 1, 1,
       {"  0", "CIRCLE", "  5", "07D1", "  8", "ODWIERTY", " 10", "10.000", " 20", "20.000", " 30", "0.0", " 40",
        "2.000"}},
      {"dxf ellipse with the vertical axis as major", DrawingFormat::Dxf, FormatVersion::A, 3, 0.5, 0.1,
       {"  0", "ELLIPSE", "  5", "07D1", "330", "0001", "100", "AcDbEntity", "  8", "ODWIERTY", "100",
        "AcDbEllipse", " 10", "10.000", " 20", "20.000", " 30", "0.0", " 11", "0.000", " 21", "-20.000", " 31",
        "0.0", "210", "0.0", "220", "0.0", "230", "1.0", " 40", "0.200", " 41", "0.0", " 42", "6.283185307179586"}},
      {"dxf ellipse wider than high swaps its axes", DrawingFormat::Dxf, FormatVersion::A, 3, 0.1, 0.5,
       {"  0", "ELLIPSE", "  5", "07D1", "330", "0001", "100", "AcDbEntity", "  8", "ODWIERTY", "100",
        "AcDbEllipse", " 10", "10.000", " 20", "20.000", " 30", "0.0", " 11", "20.000", " 21", "0.000", " 31",
        "0.0", "210", "0.0", "220", "0.0", "230", "1.0", " 40", "0.200", " 41", "0.0", " 42", "6.283185307179586"}},
  };
  // The layer name ODWIERTY in the expected DXF lines depends on this index.
  out.currentLayer = 4;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    use(c.format, c.version);
    view.drawingFactorX = c.fx;
    view.drawingFactorY = c.fy;
    // Every DXF case expects handle 07D1, which is 2001, so the handle count has to start again
    // for each case instead of running on from the previous one.
    EXPECT_EQ(file([&](DrawingView& v) { v.EmitCircle(kFileTarget, 0, 0, 10, 20, 0, 2, c.mode); }), c.expected);
  }
}

// The half-axes are 2/10 = 0.2 and 2/0.001 = 2000, a ratio of 0.0001. Three decimals would print
// that as 0.000, so the smallest printable value is expected instead.
TEST_F(PrimitiveTest, FlatEllipseRatioNeverPrintsAsZero) {
  use(DrawingFormat::Dxf, FormatVersion::A);
  view.drawingFactorX = 10;
  view.drawingFactorY = 0.001;
  const auto lines = file([](DrawingView& v) { v.EmitCircle(kFileTarget, 0, 0, 0, 0, 0, 2, 3); });
  // An ellipse takes 18 pairs of group code and value; the fixed indices below hold only for that
  // length.
  ASSERT_EQ(lines.size(), 36u);
  EXPECT_EQ(lines[30], " 40");
  EXPECT_EQ(lines[31], "0.001");
}

// DXF R12 has no ELLIPSE entity, so the shape is written as vertices. The flag 70 = 1 closes it,
// which is why the start point is not repeated as a 21st vertex.
TEST_F(PrimitiveTest, R12EllipseIsAClosedTwentyVertexPolyline) {
  use(DrawingFormat::Dxf, FormatVersion::B);
  out.currentLayer = 4;
  view.drawingFactorX = 0.5;
  view.drawingFactorY = 0.1;
  const auto lines = file([](DrawingView& v) { v.EmitCircle(kFileTarget, 0, 0, 10, 20, 0, 2, 3); });
  int vertices = 0;
  for (const auto& l : lines) vertices += l == "VERTEX";
  EXPECT_EQ(vertices, 20);
  EXPECT_EQ(Lines(lines.begin(), lines.begin() + 10),
            (Lines{"  0", "POLYLINE", "  5", "07D1", "  8", "ODWIERTY", " 66", "     1", " 70", "     1"}));
  // The first vertex is the end of the horizontal half-axis.
  EXPECT_EQ(lines[17], "VERTEX");
  // The centre 10 plus the half-axis 2/0.5 = 4 gives 14, at the height of the centre.
  EXPECT_EQ(lines[23], "14.000");
  EXPECT_EQ(lines[25], "20.000");
}

TEST_F(PrimitiveTest, CirclePreviewKeepsTheRadiusUnscaledAndTheMode) {
  out.currentLayer = 5;
  // The mode 0x10A is expected back as 0x0A, so only its low byte reaches the stored arc.
  view.EmitCircle(kPreviewTarget, 1, 0, 1, 2, 3, 4, 0x10A);
  view.EmitCircle(kPreviewTarget, 1, 0, 1, 2, 3, 0, 0);  // no radius: nothing
  const auto& l = layer(5, 1, 0);
  ASSERT_EQ(l.counts[kArcArray], 1);
  EXPECT_EQ(l.arcs[0].kind, 4);
  EXPECT_EQ(l.arcs[0].mode, 0x0A);
  EXPECT_EQ(l.arcs[0].radius, 4.0);
  EXPECT_EQ(l.arcs[0].cz, 3.0);
}

TEST_F(PrimitiveTest, ArcSweepSegmentsAndScriptForms) {
  struct Case {
    const char* name;
    double start, end;
    Lines expected;
  };
  // The middle point shows which way the arc runs. From 350 to 10 degrees the sweep wraps through
  // 0 and is 20 degrees, with its middle at 10,0; from 10 to 350 it is 340 degrees, with its
  // middle at -10,0.
  const Case cases[] = {
      {"350 to 10 degrees", 350, 10, {"_Arc 9.8481,-1.7365 10.0000,0.0000 9.8481,1.7365"}},
      {"10 to 350 degrees", 10, 350, {"_Arc 9.8481,1.7365 -10.0000,0.0000 9.8481,-1.7365"}},
      {"equal angles are a circle", 30, 30, {"_Circle 0.0000,0.0000 10.0000"}},
      {"a tiny sweep writes nothing", 30, 30 + 0.005 / kDeg, {}},
  };
  use(DrawingFormat::Scr1, FormatVersion::A);
  out.currentLayer = 4;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    EXPECT_EQ(file([&](DrawingView& v) {
                v.EmitArc(kFileTarget, 0, 0, 0, 0, 0, 10, c.start * kDeg, c.end * kDeg, 0, 0, 0);
              }),
              c.expected);
  }
  // The same sweep of 0.005 radians that the script output drops is still kept in the preview, as
  // kind 5 rather than the circle's kind 4.
  view.EmitArc(kPreviewTarget, 0, 0, 0, 0, 0, 10, 30 * kDeg, 30 * kDeg + 0.005, 6, 0, 3);
  ASSERT_EQ(layer(4).counts[kArcArray], 1);
  EXPECT_EQ(layer(4).arcs[0].kind, 5);
  EXPECT_EQ(layer(4).arcs[0].mode, 3);
  EXPECT_EQ(layer(4).arcs[0].colour, 6);
}

TEST_F(PrimitiveTest, ArcInOtherFormatsIsAPolylineOfTenOrTwentySegments) {
  out.currentLayer = 4;
  use(DrawingFormat::Mst, FormatVersion::A);
  const auto small = file([](DrawingView& v) { v.EmitArc(kFileTarget, 0, 0, 0, 0, 0, 10, 0, 20 * kDeg, 0, 0, 0); });
  ASSERT_EQ(small.size(), 1u);
  // Four prefix fields and 11 points of two coordinates make 26 fields, so 25 spaces separate
  // them.
  EXPECT_EQ(std::count(small[0].begin(), small[0].end(), ' '), 4 + 2 * 11 - 1);  // "S 0 0 0" + 11 points
  use(DrawingFormat::Dxf, FormatVersion::A);
  const auto whole = file([](DrawingView& v) { v.EmitArc(kFileTarget, 0, 0, 0, 0, 0, 10, 1, 1, 0, 0.5, 0); });
  ASSERT_GE(whole.size(), 16u);
  // Twenty segments need 21 points, because the start point is written again as the end.
  EXPECT_EQ(whole[13], "       21");
  EXPECT_EQ(whole[15], "0.5");
  // The ends of a full circle coincide.
  EXPECT_EQ(whole[17], whole[whole.size() - 3]);
  // Codes and values alternate, so the last line is the final Y and the third from the end is the
  // final X.
  EXPECT_EQ(whole[19], whole[whole.size() - 1]);
}

TEST_F(PrimitiveTest, ArcHelpersApproximateScaledArcsWithElevenPoints) {
  out.currentLayer = 4;
  view.EmitArcSegment(kPreviewTarget, 0, 0, 0, 0, 0, 10, 45, 1, 1, 1, 1, 1);
  view.EmitArcSegment(kPreviewTarget, 0, 0, 0, 0, 0, 10, 45, -1, 1, 1, 1, -1);
  // The sweep of -1 and the extra 1 cancel out, so a polyline is still added but all its points
  // lie at 30 degrees.
  view.EmitArcSegment(kPreviewTarget, 0, 0, 30, 0, 0, 10, -1, 1, 1, 1, 1, 1);
  view.EmitArcSegment(kPreviewTarget, 0, 0, 0, 0, 0, 10, 0, 0, 1, 1, 1, 1);   // step 0 ends at once
  view.EmitArcSegment(kPreviewTarget, 0, 0, 0, 0, 0, 10, 45, 1, 0, 1, 1, 1);  // no rise
  view.EmitArcAsPolyline(kPreviewTarget, 0, 0, 0, 0, 0, 10, 0, 1, 1, 1);     // no step
  // Ten steps of 9 degrees lead from 90 to 180, with Y scaled by 2 and X by 0.5: from 0,20 to
  // -5,0.
  view.EmitArcAsPolyline(kPreviewTarget, 0, 0, 90, 0, 0, 10, 9, 2, 0.5, 1);
  const auto& l = layer(4);
  // Seven calls leave four polylines; the three calls with a zero step or zero rise add none, so
  // the indices below skip them.
  ASSERT_EQ(l.counts[kPolylineArray], 4);
  const auto& sweep46 = l.polylines[0].vertices;
  ASSERT_EQ(sweep46.size(), 11u);
  EXPECT_NEAR(sweep46[10].X, 10 * std::cos(46 * kDeg), 1e-12);
  EXPECT_NEAR(sweep46[10].Y, 10 * std::sin(46 * kDeg), 1e-12);
  EXPECT_NEAR(l.polylines[1].vertices[10].X, -10 * std::cos(46 * kDeg), 1e-12);  // mirrored, same sweep
  for (const auto& v : l.polylines[2].vertices) {
    EXPECT_NEAR(v.X, 10 * std::cos(30 * kDeg), 1e-12);
    EXPECT_NEAR(v.Y, 10 * std::sin(30 * kDeg), 1e-12);
  }
  const auto& quarter = l.polylines[3].vertices;  // 90..180 degrees, scaled
  EXPECT_NEAR(quarter[0].X, 0.0, 1e-12);
  EXPECT_NEAR(quarter[0].Y, 20.0, 1e-12);
  EXPECT_NEAR(quarter[10].X, -5.0, 1e-12);
  EXPECT_EQ(l.polylines[3].closed, 0);
}
