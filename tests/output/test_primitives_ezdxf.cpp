// Every kind of DXF entity the primitives write, in a complete file of each
// DXF version, read by an independent reader (ezdxf) and audited.

#include <gtest/gtest.h>

#include <numbers>

#include "dxf_sample_config.h"
#include "dxf_test_files.h"
#include "output/drawing_file.h"
#include "output/drawing_prologue.h"
#include "output/drawing_view.h"
#include "support/message_recorder.h"
#include "support/output_recorders.h"

namespace output {
namespace {

// Needs a file that is already open and has its prologue, since each call below aims at
// kFileTarget. The store is here because the view's constructor takes one.
void drawEveryEntity(DrawingOutput& out) {
  PreviewStore store;
  DrawingView view(out, store);
  view.drawingFactorX = 0.5;
  view.drawingFactorY = 0.1;
  view.detailLevel = 2;
  view.SetDrawingLayer(kFileTarget, 5);
  view.EmitLine(kFileTarget, 0, 0, 0, 0, 10, 5, 0, 0);
  view.EmitLine(kFileTarget, 0, 0, 0, 10, 10, 15, 0.5, 0);   // wide: a polyline
  view.EmitLine(kFileTarget, 0, 0, 0, 20, 10, 20, -1.0, 0);  // band outline
  const PolyVertex open[] = {{0, 30, 0}, {5, 32, 0}, {10, 30, 0}};
  view.EmitPolyline(kFileTarget, 0, 0, 0, 0, open, 0, 0.25);
  view.EmitSectionBox(kFileTarget, 0, 0, 3, 1, 20, 0, 24, 3);
  view.SetDrawingLayer(kFileTarget, 19);
  view.EmitText(kFileTarget, 0, 0, true, "Węzeł ¤200 45°", 20, 10, 0, 0, 30, kJustifyCentre, 13);
  view.EmitText(kFileTarget, 0, 0, true, "Rzędna", 20, 15, 2.5, 0, 0, kJustifyRight, 22);
  view.EmitFittedText(kFileTarget, 0, 0, 1, "Długość 12,5 m", 20, 20, 40, 20, 0, 6);
  view.EmitCircle(kFileTarget, 0, 0, 50, 50, 0, 2, 0);
  view.EmitCircle(kFileTarget, 0, 0, 60, 50, 0, 2, 3);  // ellipse, taller than wide
  // The horizontal factor falls from five times the vertical 0.1 to half of it, which turns the
  // ellipse's longer axis from vertical to horizontal.
  view.drawingFactorX = 0.05;
  view.EmitCircle(kFileTarget, 0, 0, 70, 50, 0, 2, 3);  // ellipse, wider than high
  view.EmitArc(kFileTarget, 0, 0, 80, 50, 0, 5, 0.3, 2.0, 0, 0.1, 0);
  view.EmitArcSegment(kFileTarget, 0, 0, 0, 90, 50, 5, 45, 1, 1, 1, 1, 1);
}

TEST(PrimitivesInDxf, EveryEntityKindLoadsCleanlyInEzdxf) {
  testing::ScratchFolder dir;
  std::vector<std::string> files;
  for (auto version : {FormatVersion::A, FormatVersion::B}) {
    DrawingOutput out;
    out.config = testing::sampleDrawingConfig();
    out.settings.format = DrawingFormat::Dxf;
    out.settings.version = version;
    // The two versions need different names, because both files lie in the same folder until the
    // reader opens them after the loop.
    out.settings.fileName = version == FormatVersion::A ? "encje2000" : "encjeR12";
    out.settings.folders = {dir.path().string(), dir.path().string(), dir.path().string(), dir.path().string(),
                            dir.path().string()};
    out.dxfFrame = &dxfSkeletonFrame();
    support::MessageRecorder recorder;
    support::DxfSaveDialogScript saveDialog;
    OutputFileServices ui{recorder, recorder, saveDialog};
    // The name is derived from the settings, so format, version, file name and folders have to be
    // set before this call.
    const std::string name = GetDrawingFileName(out.settings);
    ASSERT_TRUE(OpenDrawingFile(out, name, ui));
    WriteDrawingPrologue(out, kDrawingKindProfile, {});
    drawEveryEntity(out);
    // The file has to be closed before the check, which reads it back from disk.
    CloseDrawingFile(out);
    files.push_back(name);
  }
  // One run covers both files, and its report becomes the failure message when the status is not
  // 0.
  auto [status, report] = testing::checkWithEzdxf(files);
  EXPECT_EQ(status, 0) << report;
}

}  // namespace
}  // namespace output
