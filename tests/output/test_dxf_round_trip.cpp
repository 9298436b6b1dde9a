// Drawings written by our own DXF writer, in both DXF versions, read back by
// the symbol reader entity for entity.

#include <gtest/gtest.h>

#include <cmath>

#include "dxf_sample_config.h"
#include "dxf_test_files.h"
#include "output/drawing_file.h"
#include "output/drawing_prologue.h"
#include "output/drawing_view.h"
#include "output/dxf/dxf_reader.h"
#include "support/message_recorder.h"
#include "support/output_recorders.h"

namespace output {
namespace {

// Layer 1 of the sample configuration is "Teren proj." (DASHED, colour 1),
// layer 2 "Teren istniejący" (center, colour 2): both broken. The writer
// draws an arc as a polyline of its points, 3 decimals each.
void drawSymbol(DrawingView& view) {
  // The current layer gives the entities after it their colour. Layer 1 comes back as -1 and layer
  // 2 as -2, because the reader marks a broken line with a minus sign.
  view.SetDrawingLayer(kFileTarget, 1);
  view.EmitLine(kFileTarget, 0, 0, 0, 0, 10, 5, 0, 0);
  // Three vertices go out and three come back with closed set to 1, so the closing corner must not
  // be repeated in the list.
  const PolyVertex box[] = {{0, 0, 0}, {4, 0, 0}, {4, 3, 0}};
  view.EmitPolyline(kFileTarget, 0, 0, 0, 1, box, 0, 0);
  view.SetDrawingLayer(kFileTarget, 2);
  view.EmitCircle(kFileTarget, 0, 0, 5, 6, 0, 2, 0);
  view.EmitArc(kFileTarget, 0, 0, 8, 1, 0, 3, 0.5, 2.0, 0, 0, 0);
  view.EmitText(kFileTarget, 0, 0, true, "Zasuwa łączna", 1, 2, 2.5, 0, 0, kJustifyLeft, 2);
}

// Each pass writes and closes a complete drawing, then reads it with a fresh reader and recorder,
// so no state passes from one version to the other through these objects.
TEST(DxfRoundTrip, OurDrawingsReadBackEntityForEntity) {
  testing::ScratchFolder dir;
  for (auto version : {FormatVersion::A, FormatVersion::B}) {
    SCOPED_TRACE(version == FormatVersion::A ? "DXF 2000" : "R12");
    DrawingOutput out;
    out.config = testing::sampleDrawingConfig();
    out.settings.format = DrawingFormat::Dxf;
    out.settings.version = version;
    out.settings.fileName = "symbol";
    // Every folder setting points at the scratch directory, so the drawing lands there whichever
    // of them the file name is built from.
    out.settings.folders = {dir.path().string(), dir.path().string(), dir.path().string(), dir.path().string(),
                            dir.path().string()};
    out.dxfFrame = &dxfSkeletonFrame();
    support::MessageRecorder recorder;
    support::DxfSaveDialogScript saveDialog;
    OutputFileServices ui{recorder, recorder, saveDialog};
    const std::string name = GetDrawingFileName(out.settings);
    ASSERT_TRUE(OpenDrawingFile(out, name, ui));
    WriteDrawingPrologue(out, kDrawingKindProfile, {});
    PreviewStore store;
    DrawingView view(out, store);
    view.drawingFactorX = 1;
    view.drawingFactorY = 1;
    drawSymbol(view);
    // The drawing has to be closed before the reader opens it by name, or its closing sections
    // would not be there to read.
    CloseDrawingFile(out);

    support::MessageRecorder readUi;
    dxf::DxfReader reader({&readUi, &readUi, &readUi});
    std::vector<dxf::SymbolBlock> blocks;
    ASSERT_EQ(reader.ReadDxfFile(blocks, name, "symbol"), dxf::DxfReadResult::Read);
    EXPECT_TRUE(readUi.dialogs().empty());
    const BlokEntycji& b = blocks.at(0).entities;
    // Zero counts here show that nothing was dropped on the way; the array counts below could not
    // tell a skipped entity from one never written.
    EXPECT_EQ(reader.lastReport().unsupported, 0);
    EXPECT_EQ(reader.lastReport().rejected, 0);

    ASSERT_EQ(b.counts[kLineArray], 1);
    const EntycjaLinia& line = b.lines[0];
    EXPECT_EQ((std::vector<double>{line.x1, line.y1, line.x2, line.y2}), (std::vector<double>{0, 0, 10, 5}));
    EXPECT_EQ(line.colour, -1);

    // The triangle and the arc both arrive as polylines, in drawing order, which leaves only the
    // circle in the arc array.
    ASSERT_EQ(b.counts[kPolylineArray], 2);
    const Entycja2& poly = b.polylines[0];
    EXPECT_EQ(poly.closed, 1);
    EXPECT_EQ(poly.colour, -1);
    ASSERT_EQ(poly.vertices.size(), 3u);
    EXPECT_EQ((std::vector<double>{poly.vertices[1].X, poly.vertices[1].Y, poly.vertices[2].X, poly.vertices[2].Y}),
              (std::vector<double>{4, 0, 4, 3}));
    const Entycja2& arc = b.polylines[1];
    EXPECT_EQ(arc.closed, 0);
    EXPECT_EQ(arc.colour, -2);
    ASSERT_GE(arc.vertices.size(), 2u);
    // The arc starts at 8 + 3·cos 0.5, about 10.633. Three written decimals can be off by 0.0005,
    // so 1e-3 leaves enough room.
    EXPECT_NEAR(arc.vertices.front().X, 8 + 3 * std::cos(0.5), 1e-3);
    EXPECT_NEAR(arc.vertices.front().Y, 1 + 3 * std::sin(0.5), 1e-3);
    EXPECT_NEAR(arc.vertices.back().X, 8 + 3 * std::cos(2.0), 1e-3);
    EXPECT_NEAR(arc.vertices.back().Y, 1 + 3 * std::sin(2.0), 1e-3);

    ASSERT_EQ(b.counts[kArcArray], 1);
    const EntycjaLuk& circle = b.arcs[0];
    EXPECT_EQ(circle.kind, 4);
    EXPECT_EQ((std::vector<double>{circle.cx, circle.cy, circle.radius}), (std::vector<double>{5, 6, 2}));
    EXPECT_EQ(circle.colour, -2);

    ASSERT_EQ(b.counts[kTextArray], 1);
    const Entycja5& text = b.texts[0];
    EXPECT_EQ(text.text, "Zasuwa łączna");
    EXPECT_EQ((std::vector<double>{text.x1, text.y1}), (std::vector<double>{1, 2}));
    EXPECT_EQ(text.height, 2.5f);
    // 0.8 has no exact binary form, hence the tolerant comparison; the height 2.5 is exact and can
    // be compared directly.
    EXPECT_FLOAT_EQ(text.second, 0.8f);
    EXPECT_EQ(text.colour, 2);  // texts carry no broken-line sign
  }
}

}  // namespace
}  // namespace output
