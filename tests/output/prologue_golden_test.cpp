// Whole drawing files of a tiny drawing, byte for byte, in every format and
// version: start commands, prologue, the drawing, end commands. The expected files live in
// prologue_golden/; run with PROFILE_UPDATE_GOLDEN=1 to write them anew
// (then review the difference before committing it).

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "dxf_sample_config.h"
#include "dxf_test_files.h"
#include "output/drawing_file.h"
#include "output/drawing_prologue.h"
#include "output/drawing_view.h"
#include "output/preview_store.h"
#include "support/message_recorder.h"
#include "support/output_recorders.h"
#include "support/test_dirs.h"

namespace output {
namespace {

namespace fs = std::filesystem;
using testing::linesOf;
using testing::readBytes;
using testing::ScratchFolder;

const fs::path kGoldenFolder = fs::path(PROFILE_SOURCE_DIR) / "tests/output/prologue_golden";

struct Variant {
  const char* golden;
  DrawingFormat format;
  FormatVersion version;
  int kind;
};

const Variant kVariants[] = {
    {"profile_scr1.scr", DrawingFormat::Scr1, FormatVersion::A, kDrawingKindProfile},
    {"profile_scr2.scr", DrawingFormat::Scr2, FormatVersion::A, kDrawingKindProfile},
    {"profile_scr3.scr", DrawingFormat::Scr3, FormatVersion::A, kDrawingKindProfile},
    {"plan_scr1.scr", DrawingFormat::Scr1, FormatVersion::B, kDrawingKindPlan},
    {"profile_mst.mst", DrawingFormat::Mst, FormatVersion::A, kDrawingKindProfile},
    {"profile_zvk.zvk", DrawingFormat::Mst, FormatVersion::B, kDrawingKindProfile},
    {"profile_dxf2000.dxf", DrawingFormat::Dxf, FormatVersion::A, kDrawingKindProfile},
    {"profile_dxfr12.dxf", DrawingFormat::Dxf, FormatVersion::B, kDrawingKindProfile},
    {"plan_dxf2000.dxf", DrawingFormat::Dxf, FormatVersion::A, kDrawingKindPlan},
    {"profile_cdl.cdl", DrawingFormat::Cdl, FormatVersion::A, kDrawingKindProfile},
};

const std::vector<ProjectLayer> kProjects = {{1, 3}, {2, 0}};

// The tiny drawing: a line, a hatched closed polyline, a text with Polish
// letters and the two marks, an arc, a circle and a symbol insert, on two
// layers.
void drawTinyDrawing(DrawingOutput& out) {
  PreviewStore store;
  DrawingView view(out, store);
  view.SetDrawingLayer(kFileTarget, 15);
  view.EmitLine(kFileTarget, 0, 0, 10.0, 20.0, 110.0, 20.0, 0.0, 0);
  view.SetDrawingLayer(kFileTarget, 1);
  const PolyVertex box[] = {{10.0, 30.0, 0.0}, {50.0, 30.0, 0.0}, {50.0, 45.0, 0.0}, {10.0, 45.0, 0.0}};
  view.EmitPolyline(kFileTarget, 0, 0, 3, 1, box, 0, 0.0);
  view.EmitText(kFileTarget, 0, 0, true, "Łódź ¤200 10°", 20.0, 50.0, 0.0, 0, 0, kJustifyLeft, 2);
  view.EmitArc(kFileTarget, 0, 0, 60.0, 60.0, 0.0, 5.0, 0.0, 1.5707963267948966, 0, 0.0, 0);
  view.EmitCircle(kFileTarget, 0, 0, 80.0, 60.0, 0.0, 3.0, 0);
  view.InsertSymbol(kFileTarget, 0, 0, 0, "ZASUWA", 90.0, 60.0, 5.0, 5.0);
}

// Writes the whole file of one variant as the output driver does; returns
// the file's name.
std::string writeDrawing(const ScratchFolder& dir, const Variant& v) {
  DrawingOutput out;
  out.config = testing::sampleDrawingConfig();
  out.settings.format = v.format;
  out.settings.version = v.version;
  out.settings.fileName = "Rysunek";
  out.settings.sectionMode = SectionMode::Hatched;
  out.settings.folders = {dir.path().string(), dir.path().string(), dir.path().string(),
                          dir.path().string(), (dir.path() / "bloki").string()};
  fs::create_directories(dir.path() / "bloki");
  for (const char* ext : {".dwg", ".dxf", ".prt"}) std::ofstream(dir.path() / "bloki" / (std::string("ZASUWA") + ext)) << "x";
  out.dxfFrame = &dxfSkeletonFrame();
  support::MessageRecorder recorder;
  support::DxfSaveDialogScript saveDialog;
  OutputFileServices ui{recorder, recorder, saveDialog};
  const std::string name = GetDrawingFileName(out.settings);
  EXPECT_TRUE(OpenDrawingFile(out, name, ui));
  WriteDrawingPrologue(out, v.kind, kProjects);
  drawTinyDrawing(out);
  CloseDrawingFile(out);
  return name;
}

TEST(PrologueGolden, WholeFilesOfEveryFormatAndVersion) {
  const bool update = std::getenv("PROFILE_UPDATE_GOLDEN") != nullptr;
  std::vector<std::string> dxfFiles;
  for (const auto& v : kVariants) {
    SCOPED_TRACE(v.golden);
    ScratchFolder dir;
    const std::string name = writeDrawing(dir, v);
    // The scratch folder differs from run to run; the symbol inserts name it.
    std::string bytes = readBytes(name);
    for (auto at = bytes.find(dir.path().string()); at != std::string::npos;
         at = bytes.find(dir.path().string(), at))
      bytes.replace(at, dir.path().string().size(), "FOLDER");
    const fs::path golden = kGoldenFolder / v.golden;
    if (update) {
      fs::create_directories(kGoldenFolder);
      std::ofstream(golden, std::ios::binary) << bytes;
    }
    const std::string expected = readBytes(golden.string());
    ASSERT_FALSE(expected.empty()) << "no golden file " << golden;
    if (bytes != expected) {
      auto got = linesOf(bytes);
      auto want = linesOf(expected);
      std::size_t i = 0;
      while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
      ADD_FAILURE() << "first difference at line " << i + 1 << ": got \""
                    << (i < got.size() ? got[i] : "<end>") << "\", expected \""
                    << (i < want.size() ? want[i] : "<end>") << "\"";
    }
  }
}

TEST(PrologueGolden, GoldenDxfFilesLoadCleanlyInEzdxf) {
  std::vector<std::string> paths;
  for (const auto& v : kVariants)
    if (v.format == DrawingFormat::Dxf) paths.push_back((kGoldenFolder / v.golden).string());
  auto [status, report] = testing::checkWithEzdxf(paths);
  EXPECT_EQ(status, 0) << report;
}

}  // namespace
}  // namespace output
