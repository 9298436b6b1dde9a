/*
 * Checks the exact lines that the drawing primitives write for lines, bands, pipe runs and layer
 * switches in the various formats, and the records they store when the target is the preview. A
 * test picks format and version with use, then sets the shared state that the calls read, such as
 * the current layer, the detail level and the plan scale. The file helper runs a lambda on a
 * DrawingView and returns the lines written; preview calls go straight to view and are read back
 * through layer. State set in one step stays for the next within a test, so the order of steps
 * matters.
 */
#include "primitive_fixture.h"

using namespace output;
using namespace output_test;

namespace {

struct LineCase {
  const char* name;
  DrawingFormat format;
  FormatVersion version;
  int layer;
  int detail;
  // In script formats a positive width below 0.01 still gives a plain line, zero falls back on the
  // layer's own width, and a negative one asks for a band as wide as its absolute value.
  double x1, y1, x2, y2, width;
  std::int32_t colour;
  Lines expected;
};

}  // namespace

TEST_F(PrimitiveTest, EmitLineWritesEachFormatAndVersion) {
  const Lines dxfLine2000 = {"  0", "LINE", "  5", "07D1", "330", "0001", "100", "AcDbEntity", "  8", "ODWIERTY",
                             "100", "AcDbLine", " 10", "0.000", " 20", "0.000", " 30", "0.0", " 11", "10.000",
                             " 21", "5.000", " 31", "0.0"};
  // R12 has no owner handle (330) and no subclass markers (100), so the same line is three groups
  // shorter.
  const Lines dxfLineR12 = {"  0", "LINE", "  5", "07D1", "  8", "ODWIERTY", " 10", "0.000", " 20", "0.000",
                            " 30", "0.0", " 11", "10.000", " 21", "5.000", " 31", "0.0"};
  // Group 90 is the vertex count and 43 the constant width. The case passes width 0, so layer 5
  // supplies its 0.25, written with one decimal as 0.3.
  const Lines dxfWide = {"  0", "LWPOLYLINE", "  5", "07D1", "330", "0001", "100", "AcDbEntity", "  8", "WĘZŁY",
                         "100", "AcDbPolyline", " 90", "       2", " 43", "0.3", " 10", "0.000", " 20", "0.000",
                         " 10", "10.000", " 20", "5.000"};
  // The band rows use width -2 on a horizontal line, so the edges lie at y = 1 and y = -1. A
  // script closes them as one polyline of zero width, while MST needs a fourth line back to the
  // start.
  const LineCase cases[] = {
      {"scr1 plain", DrawingFormat::Scr1, FormatVersion::A, 4, 0, 0, 0, 10, 5, 0.005, 0,
       {"_line 0.0000,0.0000 10.0000,5.0000 "}},
      {"scr2 plain ends with two blanks", DrawingFormat::Scr2, FormatVersion::A, 4, 0, 0, 0, 10, 5, 0, 0,
       {"_line 0.0000,0.0000 10.0000,5.0000  "}},
      {"scr3 plain", DrawingFormat::Scr3, FormatVersion::B, 4, 0, 0, 0, 10, 5, 0, 0,
       {"_line 0.0000,0.0000 10.0000,5.0000 "}},
      {"scr1 width 0.01 is a polyline", DrawingFormat::Scr1, FormatVersion::A, 4, 0, 0, 0, 10, 5, 0.01, 0,
       {"_pline 0.0000,0.0000 _w 0.01 0.01 10.0000,5.0000 "}},
      {"scr2 IntelliCAD polyline", DrawingFormat::Scr2, FormatVersion::A, 4, 0, 0, 0, 10, 5, 0.5, 0,
       {"_polyline 0.0000,0.0000 _w 0.50 0.50 10.0000,5.0000  "}},
      {"scr2 BricsCAD polyline", DrawingFormat::Scr2, FormatVersion::B, 4, 0, 0, 0, 10, 5, 0.5, 0,
       {"_pline 0.0000,0.0000 _w 0.50 0.50 10.0000,5.0000  "}},
      {"layer width makes a polyline", DrawingFormat::Scr1, FormatVersion::A, 5, 0, 0, 0, 10, 5, 0, 0,
       {"_pline 0.0000,0.0000 _w 0.25 0.25 10.0000,5.0000 "}},
      {"zvk", DrawingFormat::Mst, FormatVersion::B, 5, 0, 0, 0, 10, 5, 0.5, 0, {"L 0 0 0 0.000,0.000 10.000,5.000"}},
      {"mst", DrawingFormat::Mst, FormatVersion::A, 5, 0, -1.25, 0, 10, 5, 0.5, 0, {"L -1.250 0.000 10.000 5.000"}},
      {"cdl carries the layer's colour and width", DrawingFormat::Cdl, FormatVersion::A, 5, 0, 0, 0, 10, 5, 0, 9,
       {"LINE    0.000000, 0.000000, 0.000000, 10.000000, 5.000000, 0.000000, 1,3,5,1,25,1, 0"}},
      {"dxf 2000 line", DrawingFormat::Dxf, FormatVersion::A, 4, 0, 0, 0, 10, 5, 0, 0, dxfLine2000},
      {"dxf r12 line has no owner", DrawingFormat::Dxf, FormatVersion::B, 4, 0, 0, 0, 10, 5, 0, 0, dxfLineR12},
      {"dxf wide line", DrawingFormat::Dxf, FormatVersion::A, 5, 0, 0, 0, 10, 5, 0, 0, dxfWide},
      {"negative colour writes nothing", DrawingFormat::Scr1, FormatVersion::A, 4, 0, 0, 0, 10, 5, 0, -1, {}},
      {"band below detail 2 is a plain line", DrawingFormat::Scr1, FormatVersion::A, 4, 1, 0, 0, 10, 0, -2, 0,
       {"_line 0.0000,0.0000 10.0000,0.0000 "}},
      {"band at detail 2 is the outline only", DrawingFormat::Scr1, FormatVersion::A, 4, 2, 0, 0, 10, 0, -2, 0,
       {"_pline 0.0000,1.0000 _w 0.00 0.00 10.0000,1.0000 10.0000,-1.0000 0.0000,-1.0000 _close"}},
      {"band in mst is four lines", DrawingFormat::Mst, FormatVersion::A, 4, 3, 0, 0, 10, 0, -2, 0,
       {"L 0.000 1.000 10.000 1.000", "L 10.000 1.000 10.000 -1.000", "L 10.000 -1.000 0.000 -1.000",
        "L 0.000 -1.000 0.000 1.000"}},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    use(c.format, c.version);
    // Layer 4 leaves a line of width 0 plain, while layer 5 brings a width of its own, so the
    // layer decides which entity is written. Layer and detail are set anew for each row because
    // all rows share them.
    out.currentLayer = c.layer;
    view.detailLevel = c.detail;
    EXPECT_EQ(file([&](DrawingView& v) { v.EmitLine(kFileTarget, 0, 0, c.x1, c.y1, c.x2, c.y2, c.width, c.colour); }),
              c.expected);
  }
}

TEST_F(PrimitiveTest, VerticalBandIsOffsetHorizontallyByTheViewFactor) {
  use(DrawingFormat::Mst, FormatVersion::A);
  out.currentLayer = 4;
  view.detailLevel = 2;
  // The half width of 1 is divided by the factor: 1 / 0.5 = 2, so the edges lie at x = -2 and x =
  // 2 while the heights stay 0 and 10.
  view.drawingFactorX = 0.5;
  EXPECT_EQ(file([](DrawingView& v) { v.EmitLine(kFileTarget, 0, 0, 0, 0, 0, 10, -2, 0); }),
            (Lines{"L -2.000 0.000 -2.000 10.000", "L -2.000 10.000 2.000 10.000", "L 2.000 10.000 2.000 0.000",
                   "L 2.000 0.000 -2.000 0.000"}));
}

TEST_F(PrimitiveTest, PreviewStoresTheLineAsGivenWhateverItsColour) {
  out.currentLayer = 5;
  // The six coordinates 1 to 6 follow the two leading ones, then width -2 and colour -1. In a file
  // the width would become a band and the colour would suppress the line; the preview keeps both
  // raw.
  view.EmitLineEx(kPreviewTarget, 1, 1, 1, 2, 3, 4, 5, 6, -2, -1);
  const auto& l = layer(5, 1, 1);
  // Stops the test before lines[0] is read from a layer that received nothing.
  ASSERT_EQ(l.counts[kLineArray], 1);
  const auto& e = l.lines[0];
  EXPECT_EQ(e.kind, 1);
  EXPECT_EQ(e.width, -2.0f);
  EXPECT_EQ(e.colour, -1);
  EXPECT_EQ(std::vector<double>({e.x1, e.y1, e.z1, e.x2, e.y2, e.z2}), std::vector<double>({1, 2, 3, 4, 5, 6}));
}

TEST_F(PrimitiveTest, PipeRunFollowsTheProfilePipeSize) {
  out.currentLayer = 4;
  // The size is held as text. The width -1 passed below takes it, so 0.4 gives edges at y = 0.2
  // and y = -0.2.
  view.profilePipeOuterSize = "0.4";
  view.detailLevel = 3;
  use(DrawingFormat::Mst, FormatVersion::B);
  EXPECT_EQ(file([](DrawingView& v) { v.EmitPipeLine(kFileTarget, 0, 0, 0, 0, 10, 0, -1, 0, 0, 0); }),
            (Lines{"L 0 0 0 0.000,0.200 10.000,0.200", "L 0 0 0 10.000,0.200 10.000,-0.200",
                   "L 0 0 0 10.000,-0.200 0.000,-0.200", "L 0 0 0 0.000,-0.200 0.000,0.200"}));
  // The detail level is still 3, yet a script gets one polyline of the pipe's width instead of an
  // outline.
  use(DrawingFormat::Scr1, FormatVersion::A);
  EXPECT_EQ(file([](DrawingView& v) { v.EmitPipeLine(kFileTarget, 0, 0, 0, 0, 10, 0, -1, 0, 0, 0); }),
            (Lines{"_pline 0.0000,0.0000 _w 0.40 0.40 10.0000,0.0000 "}));
  // At 1 : 1 the width is multiplied by 1000, from 0.40 to 400.00, while the coordinates stay as
  // they were.
  out.settings.planScale = PlanScale::Scale1;
  EXPECT_EQ(file([](DrawingView& v) { v.EmitPipeLine(kFileTarget, 0, 0, 0, 0, 10, 0, -1, 0, 0, 0); }),
            (Lines{"_pline 0.0000,0.0000 _w 400.00 400.00 10.0000,0.0000 "}));

  // Scale1 is still set, but the preview stores the unscaled 0.4. The last two arguments are the
  // elevations of the two ends.
  view.EmitPipeLine(kPreviewTarget, 0, 0, 0, 0, 10, 0, -1, 5, 101.5L, 102.5L);
  const auto& run = layer(4).pipeRuns[0];
  EXPECT_EQ(run.width, 0.4f);
  EXPECT_EQ(run.colour, 5);
  EXPECT_EQ(run.points[1].Z, 102.5);
}

TEST_F(PrimitiveTest, PipeRunIn3dCarriesTheElevations) {
  out.currentLayer = 4;
  out.settings.route3d = true;
  use(DrawingFormat::Scr1, FormatVersion::A);
  EXPECT_EQ(file([](DrawingView& v) { v.EmitPipeLine(kFileTarget, 0, 0, 0, 0, 10, 0, 0, 0, 101.5L, 102.25L); }),
            (Lines{"_line 0.0000,0.0000,101.5000 10.0000,0.0000,102.2500 "}));
  // From this detail level the run loses its elevations even though route3d is still on.
  view.detailLevel = 2;
  EXPECT_EQ(file([](DrawingView& v) { v.EmitPipeLine(kFileTarget, 0, 0, 0, 0, 10, 0, 0, 0, 101.5L, 102.25L); }),
            (Lines{"_line 0.0000,0.0000 10.0000,0.0000 "}));
}

TEST_F(PrimitiveTest, LayerSwitchLinesPerFormat) {
  struct Case {
    DrawingFormat format;
    FormatVersion version;
    std::int32_t layer;
    Lines expected;
  };
  // A negative layer number names the layer after the current project, hence "12" for -5.
  out.currentProject = 12;
  const Case cases[] = {
      {DrawingFormat::Scr1, FormatVersion::A, 5, {"_layer _set Węzły "}},
      {DrawingFormat::Scr2, FormatVersion::A, 5, {"_layer _set Węzły;;"}},
      {DrawingFormat::Scr3, FormatVersion::A, 5, {"_-layer _set Węzły "}},
      {DrawingFormat::Scr1, FormatVersion::A, 7, {"_layer _set 0 "}},
      {DrawingFormat::Scr1, FormatVersion::A, -5, {"_layer _set 12 "}},
      {DrawingFormat::Mst, FormatVersion::A, 5, {"V 5"}},
      {DrawingFormat::Mst, FormatVersion::B, 5, {"SW 5"}},
      {DrawingFormat::Mst, FormatVersion::B, 0, {"SW 0"}},
      {DrawingFormat::Dxf, FormatVersion::A, 5, {}},
      {DrawingFormat::Cdl, FormatVersion::A, 5, {}},
  };
  for (const auto& c : cases) {
    use(c.format, c.version);
    EXPECT_EQ(file([&](DrawingView& v) { v.SetDrawingLayer(kFileTarget, c.layer); }), c.expected) << c.layer;
    // The current layer changes even where no line is written, as for DXF and CDL, because later
    // primitives take their layer from it. The sign is dropped: -5 leaves 5.
    EXPECT_EQ(out.currentLayer, std::abs(c.layer));
  }
  use(DrawingFormat::Cdl, FormatVersion::A);
  EXPECT_EQ(file([](DrawingView& v) { v.SetCdlFont(kFileTarget, 3); }), (Lines{"FONT    tfont3.vft,ff,0,1,"}));
}

TEST_F(PrimitiveTest, EntitiesNameTheLayerAsTheirFileKnowsItAndARenamedLayerInTheNextFile) {
  use(DrawingFormat::Dxf, FormatVersion::A);
  const auto layersOf = [](const Lines& lines) {
    Lines layers;
    // Group codes are padded to three characters, so "  8" finds the layer group and the line
    // after it is the name.
    for (std::size_t i = 0; i + 1 < lines.size(); ++i)
      if (lines[i] == "  8") layers.push_back(lines[i + 1]);
    return layers;
  };
  // Each call writes one file, with one line per listed layer.
  const auto drawOn = [this](std::initializer_list<int> layers) {
    return file([&](DrawingView& v) {
      for (int layer : layers) {
        out.currentLayer = layer;
        v.EmitLine(kFileTarget, 0, 0, 0, 0, 10, 5, 0.0, 0);
      }
    });
  };
  // A layer name with letters beyond ASCII goes out in the file's code page.
  EXPECT_EQ(layersOf(drawOn({4, 5, 4, 0})), (Lines{"ODWIERTY", "WĘZŁY", "ODWIERTY", "0"}));
  out.config.layerTable[4].name = "Nowa";
  // Layer 4 was already named in the file before, so a name kept from there would still give
  // ODWIERTY.
  EXPECT_EQ(layersOf(drawOn({5, 4})), (Lines{"WĘZŁY", "NOWA"}));
  // A name that the renamed layer freed is free for the next one.
  out.config.layerTable[5].name = "Odwierty";
  // If the old name of layer 4 still counted as taken, layer 5 would get a number appended, as
  // clashing names do.
  EXPECT_EQ(layersOf(drawOn({5, 4})), (Lines{"ODWIERTY", "NOWA"}));
}
