/*
 * Checks what DrawingView emits for polylines, section boxes, sections and rectangles, both as
 * lines of a drawing file and as preview entities. A test first sets the format, section mode and
 * layer on the fixture's shared `out`. It then emits to kFileTarget inside `file`, which hands
 * back the lines written, or to kPreviewTarget and looks the entity up through `layer`. Settings
 * last from one emission to the next within a test, so the order of assignments matters.
 */
#include "primitive_fixture.h"

using namespace output;
using namespace output_test;

namespace {

// Builds a zigzag whose vertex i lies at (i * step, i % 2), so a coordinate in the output tells
// which vertex it came from: run(102) ends at 101,1. `count` vertices make count - 1 segments.
std::vector<PolyVertex> run(int count, double step = 1.0) {
  std::vector<PolyVertex> p(static_cast<std::size_t>(count));
  for (int i = 0; i < count; ++i) SetPolyVertex(p[static_cast<std::size_t>(i)], i * step, i % 2, 0);
  return p;
}

// Four corners of a 2 by 1 outline, with the first corner not repeated at the end. A closed case
// therefore shows how its format closes: a repeated point in Mst, `_close` in the scripts, a
// fourth line in Cdl, a flag in Dxf.
std::vector<PolyVertex> square() {
  std::vector<PolyVertex> p(4);
  SetPolyVertex(p[0], 0, 0, 0);
  SetPolyVertex(p[1], 2, 0, 0);
  SetPolyVertex(p[2], 2, 1, 0);
  SetPolyVertex(p[3], 0, 1, 0);
  return p;
}

// An empty `expected` does not mean that nothing is written: it makes the loop compare just the
// first ten lines.
struct PolyCase {
  const char* name;
  DrawingFormat format;
  FormatVersion version;
  SectionMode section;
  // The sign matters: rows 3 and -3 give the same pattern and scale, but the angle 45 becomes 135.
  // Mst version B writes the signed row itself when hatched.
  std::int32_t hatchRow;
  // Any value but zero is meant as closed; the cases use both 1 and -1.
  std::int32_t closed;
  double width;
  Lines expected;
};

}  // namespace

TEST_F(PrimitiveTest, PolylineOfASquarePerFormatVersionAndSectionMode) {
  const PolyCase cases[] = {
      {"scr1 open", DrawingFormat::Scr1, FormatVersion::A, SectionMode::Empty, 0, 0, 0.5,
       {"_pline 0.0000,0.0000 _w 0.50 0.50 2.0000,0.0000 2.0000,1.0000 0.0000,1.0000 "}},
      {"scr2 open", DrawingFormat::Scr2, FormatVersion::A, SectionMode::Empty, 0, 0, 0,
       {"_polyline 0.0000,0.0000 _w 0.00 0.00 2.0000,0.0000 2.0000,1.0000 0.0000,1.0000  "}},
      {"scr1 closed hatched", DrawingFormat::Scr1, FormatVersion::A, SectionMode::Hatched, 3, 1, 0,
       {"_pline 0.0000,0.0000 _w 0.00 0.00 2.0000,0.0000 2.0000,1.0000 0.0000,1.0000 _close",
        "_hatch ANSI31 1.00000000000000E+0000 4.50000000000000E+0001 _last "}},
      {"hatch row -3 turns the angle", DrawingFormat::Scr1, FormatVersion::A, SectionMode::Hatched, -3, -1, 0,
       {"_pline 0.0000,0.0000 _w 0.00 0.00 2.0000,0.0000 2.0000,1.0000 0.0000,1.0000 _close",
        "_hatch ANSI31 1.00000000000000E+0000 1.35000000000000E+0002 _last "}},
      {"filled writes no hatch line", DrawingFormat::Scr1, FormatVersion::A, SectionMode::Filled, 3, 1, 0,
       {"_pline 0.0000,0.0000 _w 0.00 0.00 2.0000,0.0000 2.0000,1.0000 0.0000,1.0000 _close"}},
      {"row without pattern writes no hatch", DrawingFormat::Scr1, FormatVersion::A, SectionMode::Hatched, 4, 1, 0,
       {"_pline 0.0000,0.0000 _w 0.00 0.00 2.0000,0.0000 2.0000,1.0000 0.0000,1.0000 _close"}},
      {"zvk open", DrawingFormat::Mst, FormatVersion::B, SectionMode::Filled, 3, 0, 0,
       {"L 0 0 0 0.000,0.000 2.000,0.000 2.000,1.000 0.000,1.000"}},
      {"zvk closed filled", DrawingFormat::Mst, FormatVersion::B, SectionMode::Filled, 3, 1, 0,
       {"L 1 1 0 0.000,0.000 2.000,0.000 2.000,1.000 0.000,1.000 0.000,0.000"}},
      {"zvk closed hatched", DrawingFormat::Mst, FormatVersion::B, SectionMode::Hatched, -3, 1, 0,
       {"L 1 1 -3 0.000,0.000 2.000,0.000 2.000,1.000 0.000,1.000 0.000,0.000"}},
      {"zvk closed empty", DrawingFormat::Mst, FormatVersion::B, SectionMode::Empty, 3, 1, 0,
       {"L 1 0 0 0.000,0.000 2.000,0.000 2.000,1.000 0.000,1.000 0.000,0.000"}},
      {"mst closed filled", DrawingFormat::Mst, FormatVersion::A, SectionMode::Filled, 3, 1, 0,
       {"S 1 1 0 0.000 0.000 2.000 0.000 2.000 1.000 0.000 1.000 0.000 0.000"}},
      {"mst open", DrawingFormat::Mst, FormatVersion::A, SectionMode::Filled, 3, 0, 0,
       {"S 0 0 0 0.000 0.000 2.000 0.000 2.000 1.000 0.000 1.000"}},
      {"cdl closed is four lines", DrawingFormat::Cdl, FormatVersion::A, SectionMode::Filled, 3, 1, 9,
       {"LINE    0.000000, 0.000000, 0.000000, 2.000000, 0.000000, 0.000000, 1,2,4,1,0,1, 0",
        "LINE    2.000000, 0.000000, 0.000000, 2.000000, 1.000000, 0.000000, 1,2,4,1,0,1, 0",
        "LINE    2.000000, 1.000000, 0.000000, 0.000000, 1.000000, 0.000000, 1,2,4,1,0,1, 0",
        "LINE    0.000000, 1.000000, 0.000000, 0.000000, 0.000000, 0.000000, 1,2,4,1,0,1, 0"}},
      {"dxf 2000 closed", DrawingFormat::Dxf, FormatVersion::A, SectionMode::Empty, 0, 1, 0,
       {"  0", "LWPOLYLINE", "  5", "07D1", "330", "0001", "100", "AcDbEntity", "  8", "ODWIERTY", "100",
        "AcDbPolyline", " 90", "       4", " 70", "     1", " 43", "0.0", " 10", "0.000", " 20", "0.000", " 10",
        "2.000", " 20", "0.000", " 10", "2.000", " 20", "1.000", " 10", "0.000", " 20", "1.000"}},
      {"dxf r12 open with width", DrawingFormat::Dxf, FormatVersion::B, SectionMode::Empty, 0, 0, 0.5,
       {"  0", "POLYLINE", "  5", "07D1", "  8", "ODWIERTY", " 66", "     1", " 40", "0.5", " 41", "0.5",
        " 10", "0.000", " 20", "0.000", " 30", "0.0",
        "  0", "VERTEX", "  5", "07D2", "  8", "ODWIERTY", " 10", "0.000", " 20", "0.000", " 30", "0.0",
        "  0", "VERTEX", "  5", "07D3", "  8", "ODWIERTY", " 10", "2.000", " 20", "0.000", " 30", "0.0",
        "  0", "VERTEX", "  5", "07D4", "  8", "ODWIERTY", " 10", "2.000", " 20", "1.000", " 30", "0.0",
        "  0", "VERTEX", "  5", "07D5", "  8", "ODWIERTY", " 10", "0.000", " 20", "1.000", " 30", "0.0",
        "  0", "SEQEND", "  5", "07D6", "  8", "ODWIERTY"}},
      {"dxf r12 closed without width", DrawingFormat::Dxf, FormatVersion::B, SectionMode::Empty, 0, 1, 0, {}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Both full Dxf cases expect 07D1 as their first handle, although the earlier one has already
    // used it, so handle numbering has to start anew for each case.
    use(c.format, c.version);
    out.settings.sectionMode = c.section;
    out.currentLayer = 4;
    const auto lines =
        file([&](DrawingView& v) { v.EmitPolyline(kFileTarget, 0, 0, c.hatchRow, c.closed, square(), 7, c.width); });
    if (c.expected.empty()) {  // R12 closed without width: no 40/41, a 70
      // Has to stop the test when there are fewer lines, because begin() + 10 below would
      // otherwise run past the end.
      ASSERT_GE(lines.size(), 10u);
      EXPECT_EQ(Lines(lines.begin(), lines.begin() + 10),
                (Lines{"  0", "POLYLINE", "  5", "07D1", "  8", "ODWIERTY", " 66", "     1", " 70", "     1"}));
    } else {
      EXPECT_EQ(lines, c.expected);
    }
  }
}

TEST_F(PrimitiveTest, HatchOnLayerZeroSwitchesThereAndBack) {
  use(DrawingFormat::Scr1, FormatVersion::A);
  out.settings.sectionMode = SectionMode::Hatched;
  out.settings.hatchOnLayerZero = true;
  out.settings.hatchDensity = HatchDensity::High;
  out.currentLayer = 5;
  // The outline is written before the layer switch, so it stays on its own layer and just the
  // hatch goes to layer 0. The switch itself creates no object, so `_last` still picks the
  // outline.
  const auto lines = file([](DrawingView& v) { v.EmitPolyline(kFileTarget, 0, 0, 3, 1, square(), 0, 0); });
  ASSERT_EQ(lines.size(), 4u);
  EXPECT_EQ(lines[1], "_layer _set 0 ");
  EXPECT_EQ(lines[2], "_hatch ANSI31 5.00000000000000E-0002 4.50000000000000E+0001 _last ");
  EXPECT_EQ(lines[3], "_layer _set Węzły ");
  // The switch there and back exists in the file's text; the current layer held in `out` must come
  // out unchanged, or later entities would land on the wrong layer.
  EXPECT_EQ(out.currentLayer, 5);
}

TEST_F(PrimitiveTest, LongOpenPolylinesAreCutIntoPiecesOfHundredSegments) {
  out.currentLayer = 4;
  use(DrawingFormat::Scr1, FormatVersion::A);
  // 101 vertices are exactly 100 segments and still fit in one line; one vertex more starts a
  // second piece, which begins at vertex 100 and draws the segment from there to 101.
  EXPECT_EQ(file([](DrawingView& v) { v.EmitPolyline(kFileTarget, 0, 0, 0, 0, run(101), 0, 0); }).size(), 1u);
  const auto two = file([](DrawingView& v) { v.EmitPolyline(kFileTarget, 0, 0, 0, 0, run(102), 0, 0); });
  ASSERT_EQ(two.size(), 2u);
  EXPECT_EQ(two[1], "_pline 100.0000,0.0000 _w 0.00 0.00 101.0000,1.0000 ");

  // The limit falls one vertex earlier here than in the script: 100 vertices stay in one line,
  // while 101 already give a second one.
  use(DrawingFormat::Mst, FormatVersion::A);
  EXPECT_EQ(file([](DrawingView& v) { v.EmitPolyline(kFileTarget, 0, 0, 0, 0, run(100), 0, 0); }).size(), 1u);
  const auto mst = file([](DrawingView& v) { v.EmitPolyline(kFileTarget, 0, 0, 0, 0, run(101), 0, 0); });
  ASSERT_EQ(mst.size(), 2u);
  EXPECT_EQ(mst[1], "S 0 0 0 100.000 0.000");  // the last piece of a single point

  // Version B has no such cut at this length: 250 vertices stay in one line.
  use(DrawingFormat::Mst, FormatVersion::B);
  EXPECT_EQ(file([](DrawingView& v) { v.EmitPolyline(kFileTarget, 0, 0, 0, 0, run(250), 0, 0); }).size(), 1u);
}

TEST_F(PrimitiveTest, LongClosedOutlinesStayClosedAndFilled) {
  out.currentLayer = 4;
  out.settings.sectionMode = SectionMode::Filled;
  use(DrawingFormat::Mst, FormatVersion::A);
  // 150 vertices would be cut if the line were open. A closed outline has to stay whole, since
  // separate open pieces would enclose no area to fill or hatch.
  auto outline = run(150);
  const auto mst = file([&](DrawingView& v) { v.EmitPolyline(kFileTarget, 0, 0, 3, 1, outline, 0, 0); });
  ASSERT_EQ(mst.size(), 1u);
  // rfind with position 0 can match at the very start only, so this is a test for the prefix.
  EXPECT_EQ(mst[0].rfind("S 1 1 0 0.000 0.000 1.000 1.000 ", 0), 0u);
  // The tail is 25 characters long: the last vertex 149,1, then the first vertex again, which
  // closes the outline.
  EXPECT_EQ(mst[0].substr(mst[0].size() - 25), "149.000 1.000 0.000 0.000");

  use(DrawingFormat::Scr1, FormatVersion::A);
  out.settings.sectionMode = SectionMode::Hatched;
  const auto scr = file([&](DrawingView& v) { v.EmitPolyline(kFileTarget, 0, 0, 3, 1, outline, 0, 0); });
  // One line for the whole outline and one for its hatch, which works on a single `_last` object.
  ASSERT_EQ(scr.size(), 2u);
  EXPECT_EQ(scr[0].substr(scr[0].size() - 22), "149.0000,1.0000 _close");
  EXPECT_EQ(scr[1].rfind("_hatch ANSI31", 0), 0u);
}

TEST_F(PrimitiveTest, PreviewPolylineKeepsExtremeIndicesEffectiveWidthAndColour) {
  out.currentLayer = 5;
  std::vector<PolyVertex> p(5);
  SetPolyVertex(p[0], 1, 1, 0);
  SetPolyVertex(p[1], 0, 3, 0);
  SetPolyVertex(p[2], 4, -2, 0);
  SetPolyVertex(p[3], 0, 3, 0);  // ties: the first vertex wins
  SetPolyVertex(p[4], 4, 0, 7);
  // The arguments 1, 0 after the target are the ones `layer` is asked for below. Closed is passed
  // as -1 and stored as 1, and width 0 asks for the layer's own width.
  view.EmitPolyline(kPreviewTarget, 1, 0, 0, -1, p, -3, 0);
  const auto& e = layer(5, 1, 0).polylines[0];
  EXPECT_EQ(e.kind, 2);
  EXPECT_EQ(e.closed, 1);
  // The smallest X, 0, is at vertices 1 and 3, the largest, 4, at 2 and 4, and the largest Y, 3,
  // at 1 and 3. A comparison that also accepts equal values would store the later index.
  EXPECT_EQ(e.minXIndex, 1);
  EXPECT_EQ(e.maxXIndex, 2);
  EXPECT_EQ(e.minYIndex, 2);
  EXPECT_EQ(e.maxYIndex, 1);
  EXPECT_EQ(e.width, 0.25f);  // the layer's width
  EXPECT_EQ(e.colour, -3);
  ASSERT_EQ(e.vertices.size(), 5u);
  EXPECT_EQ(e.vertices[4].Z, 7.0);
  // A single point draws nothing.
  view.EmitPolyline(kPreviewTarget, 1, 0, 0, 0, std::span<const PolyVertex>(p).first(1), 0, 0);
  // The count is still 1 from the five-vertex polyline, so the single point added no entity.
  EXPECT_EQ(layer(5, 1, 0).counts[kPolylineArray], 1);
}

TEST_F(PrimitiveTest, SectionBoxesPerFormatAndFillMode) {
  struct Case {
    const char* name;
    DrawingFormat format;
    FormatVersion version;
    SectionMode section;
    std::int32_t fill;
    Lines expected;
  };
  const Case cases[] = {
      {"scr filled box is one wide line", DrawingFormat::Scr1, FormatVersion::A, SectionMode::Filled, 1,
       {"_pline 0.0000,1.0000 _w 2.00 2.00 4.0000,1.0000 "}},
      {"scr hatched box of a zero scale stays unhatched", DrawingFormat::Scr1, FormatVersion::A,
       SectionMode::Hatched, 1, {"_pline 0.0000,0.0000 _w 0.00 0.00 4.0000,0.0000 4.0000,2.0000 0.0000,2.0000 _close"}},
      {"zvk empty", DrawingFormat::Mst, FormatVersion::B, SectionMode::Empty, 1, {"P 0 0 0.000,0.000 4.000,0.000 2.000"}},
      {"zvk filled", DrawingFormat::Mst, FormatVersion::B, SectionMode::Filled, 1, {"P 1 0 0.000,0.000 4.000,0.000 2.000"}},
      {"mst hatched", DrawingFormat::Mst, FormatVersion::A, SectionMode::Hatched, 1, {"P 1 4 0.000 0.000 4.000 0.000 2.000"}},
  };
  out.config.hatchTable[4] = {"", 45.0f, 0.0f};  // a row with no scale, used by the hatched script case
  // With a pattern named, the zero scale alone is left to hold back the hatch. The Mst case still
  // writes row 4, as its text carries the row number and no scale.
  out.config.hatchTable[4].pattern = "ANSI31";
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    use(c.format, c.version);
    out.settings.sectionMode = c.section;
    out.currentLayer = 4;
    EXPECT_EQ(file([&](DrawingView& v) { v.EmitSectionBox(kFileTarget, 0, 0, 4, c.fill, 0, 0, 4, 2); }), c.expected);
  }
  // A row with a scale hatches the box (0.1 x 10, the row's 45 degrees).
  use(DrawingFormat::Scr1, FormatVersion::A);
  out.settings.sectionMode = SectionMode::Hatched;
  EXPECT_EQ(file([&](DrawingView& v) { v.EmitSectionBox(kFileTarget, 0, 0, 3, 1, 0, 0, 4, 2); }).back(),
            "_hatch ANSI31 1.00000000000000E+0000 4.50000000000000E+0001 _last ");
  // The preview keeps a box in the line array as two opposite corners, here 0,0 and 4,2, whatever
  // file format is in use.
  view.EmitSectionBox(kPreviewTarget, 0, 1, 4, 1, 0, 0, 4, 2);
  const auto& box = layer(4, 0, 1).lines[0];
  EXPECT_EQ(box.kind, 6);
  EXPECT_EQ(box.x2, 4.0);
  EXPECT_EQ(box.y2, 2.0);
}

// The last argument raises the left half. At 0 the section is one box from 0,10 to 4,12; at 0.2 it
// splits at the middle, x = 2, and the left half runs from 10.2 to 12.2 while the right keeps 10
// to 12.
TEST_F(PrimitiveTest, SectionIsOneBoxOrTwoHalvesWithTheLeftRaised) {
  out.currentLayer = 4;
  view.EmitSection(kPreviewTarget, 0, 0, 0, 7, 0, 10, 4, 10, 2, 0);
  view.EmitSection(kPreviewTarget, 0, 0, 0, 7, 0, 10, 4, 10, 2, 0.2);
  const auto& l = layer(4);
  // Both calls add to the same layer: one box from the first and two halves from the second.
  ASSERT_EQ(l.counts[kLineArray], 3);
  auto corners = [](const EntycjaLinia& e) { return std::vector<double>{e.x1, e.y1, e.x2, e.y2}; };
  EXPECT_EQ(corners(l.lines[0]), (std::vector<double>{0, 10, 4, 12}));
  EXPECT_EQ(corners(l.lines[1]), (std::vector<double>{0, 10.2, 2, 12.2}));
  EXPECT_EQ(corners(l.lines[2]), (std::vector<double>{2, 10, 4, 12}));
}

TEST_F(PrimitiveTest, RectangleIsABandAboveTheSegment) {
  out.currentLayer = 4;
  use(DrawingFormat::Scr1, FormatVersion::A);
  out.settings.sectionMode = SectionMode::Filled;
  // The segment from 0,0 to 10,0 is the lower edge and the height is 2, so the filled band is
  // drawn along y = 1 with width 2.
  EXPECT_EQ(file([](DrawingView& v) { v.EmitRectangle(kFileTarget, 0, 0, 3, 1, 0, 0, 10, 0, 2); }),
            (Lines{"_pline 0.0000,1.0000 _w 2.00 2.00 10.0000,1.0000 "}));
  // Filled rectangles use hatch row 1, whatever row they are given.
  use(DrawingFormat::Mst, FormatVersion::B);
  EXPECT_EQ(file([](DrawingView& v) { v.EmitRectangle(kFileTarget, 0, 0, 4, 1, 0, 0, 10, 0, 2); }),
            (Lines{"L 1 0 0 0.000,0.000 10.000,0.000 10.000,2.000 0.000,2.000 0.000,0.000"}));
  // The section mode is still Filled and the call is the same as before; the pattern in row 1
  // alone turns the second field from 0 to 1, although the call passes row 4.
  out.config.hatchTable[1].pattern = "SOLID";
  EXPECT_EQ(file([](DrawingView& v) { v.EmitRectangle(kFileTarget, 0, 0, 4, 1, 0, 0, 10, 0, 2); }),
            (Lines{"L 1 1 0 0.000,0.000 10.000,0.000 10.000,2.000 0.000,2.000 0.000,0.000"}));
}
