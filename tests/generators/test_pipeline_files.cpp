// The small topic's profile drawn by the pipeline walk and the segment
// annotations into whole files: a command script compared with its golden
// copy, and DXF 2000 and R12 files read and audited by ezdxf.

#include "walk_topic.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

#include "generators/profile_routines.h"
#include "support/test_dirs.h"

namespace generators_test {
namespace {

namespace fs = std::filesystem;
using output::testing::ScratchFolder;

// The golden copy lives in the source tree, not in a scratch folder, so an update run rewrites the
// stored file itself.
const fs::path kGoldenFolder = fs::path(PROFILE_SOURCE_DIR) / "tests/generators/walk_golden";

// Draws the same two steps for DXF and script alike: handed to drawToDxf as a callback and called
// directly with a file context. The walk's result in top is not needed here and is dropped.
void drawProfile(const generators::ProfileContext& c) {
  double top = 0;
  generators::DrawPipelineProfile(c, top);
  generators::DrawSegmentAnnotations(c);
}

// The texts of a DXF file as ezdxf reads them: "layer<TAB>text" lines.
std::string ezdxfTexts(const std::string& path) {
  // The single quotes keep a path with spaces in one argument. Standard error is merged into the
  // output, so a Python traceback shows up in the message of a failing check.
  const std::string cmd = "/usr/bin/python3 " PROFILE_SOURCE_DIR "/tests/generators/dxf_texts.py '" + path + "' 2>&1";
  std::string output;
  FILE* pipe = ::popen(cmd.c_str(), "r");
  // If the shell can't be started the result is empty, and the text searches of the callers then
  // fail.
  if (pipe == nullptr) return {};
  char buf[4096];
  while (std::fgets(buf, sizeof buf, pipe) != nullptr) output += buf;
  ::pclose(pipe);
  return output;
}

// GoogleTest constructs the fixture anew for each test, so the record edits of one test don't
// reach the next. The topic is built before the drawing is set up, with direction 1 for a forward
// profile.
class PipelineFiles : public WalkTopicTest {
 protected:
  PipelineFiles() {
    buildTopic();
    setUpDrawing(1);
  }
};

TEST_F(PipelineFiles, DxfOfBothVersionsLoadsCleanAndCarriesTheTexts) {
  ScratchFolder folder;
  std::vector<std::string> paths;
  for (auto version : {output::FormatVersion::A, output::FormatVersion::B}) {
    const std::string name = version == output::FormatVersion::A ? "rurociag2000" : "rurociagR12";
    paths.push_back(drawToDxf(folder, version, name, drawProfile));
  }
  auto [status, report] = output::testing::checkWithEzdxf(paths);
  EXPECT_EQ(status, 0) << report;
  for (const std::string& path : paths) {
    const std::string texts = ezdxfTexts(path);
    EXPECT_NE(texts.find("Zmiana poziomu porównawczego"), std::string::npos) << texts;
    EXPECT_NE(texts.find("Nowy poziom : 98.00 m n.p.m."), std::string::npos);
    // The tab ties layer and text together, so a value written on another layer fails too.
    EXPECT_NE(texts.find("WARTOŚCI TABELI\t99.60"), std::string::npos);
    // The first pipe falls from 100.00 to 99.60 over 40 m: 0.40 / 40 = 1%.
    EXPECT_NE(texts.find("WARTOŚCI TABELI\t1%"), std::string::npos);
    EXPECT_NE(texts.find("WARTOŚCI TABELI\t43.00m"), std::string::npos);
    EXPECT_NE(texts.find("WARTOŚCI TABELI\tSK-3"), std::string::npos);
  }
}

TEST_F(PipelineFiles, CommandScriptMatchesItsGoldenCopy) {
  ScratchFolder folder;
  out.settings.format = output::DrawingFormat::Scr1;
  out.settings.version = output::FormatVersion::A;
  out.settings.fileName = "rurociag";
  const std::string f = folder.path().string();
  // All five folder entries point to the scratch folder, so whichever one the file name is built
  // from, the script lands there.
  out.settings.folders = {f, f, f, f, f};
  support::DxfSaveDialogScript saveDialog;
  output::OutputFileServices ui{hints, hints, saveDialog};
  const std::string path = output::GetDrawingFileName(out.settings);
  ASSERT_TRUE(output::OpenDrawingFile(out, path, ui));
  output::WriteDrawingPrologue(out, output::kDrawingKindProfile, {});
  // Shares the fixture's view, state and data but targets the file instead of the preview. The
  // file must be open and its prologue written before drawing, and closed before it is read back.
  const generators::ProfileContext fileCtx(view, state, dp, output::kFileTarget, 0, kEntry);
  drawProfile(fileCtx);
  output::CloseDrawingFile(out);

  std::string bytes = output::testing::readBytes(path);
  // The scratch path would otherwise enter the comparison, so it is replaced by a fixed word.
  for (auto at = bytes.find(f); at != std::string::npos; at = bytes.find(f, at)) bytes.replace(at, f.size(), "FOLDER");
  const fs::path golden = kGoldenFolder / "pipeline_scr1.scr";
  // Setting the variable to any value, even an empty one, rewrites the golden copy; the comparison
  // below then reads back what was just written.
  if (std::getenv("PROFILE_UPDATE_GOLDEN") != nullptr) {
    fs::create_directories(kGoldenFolder);
    // The temporary stream closes at the end of this statement, so the bytes are on file before
    // they are read again. Binary mode keeps the line ends as they are.
    std::ofstream(golden, std::ios::binary) << bytes;
  }
  const std::string expected = output::testing::readBytes(golden.string());
  ASSERT_FALSE(expected.empty()) << "no golden file " << golden;
  // Reports only the first differing line, counted from 1, instead of both whole scripts. If one
  // script is a prefix of the other, the shorter side shows as <end>.
  if (bytes != expected) {
    const auto got = output::testing::linesOf(bytes);
    const auto want = output::testing::linesOf(expected);
    std::size_t i = 0;
    while (i < got.size() && i < want.size() && got[i] == want[i]) ++i;
    ADD_FAILURE() << "first difference at line " << i + 1 << ": got \"" << (i < got.size() ? got[i] : "<end>")
                  << "\", expected \"" << (i < want.size() ? want[i] : "<end>") << "\"";
  }
}

// The node details reach every file: a described node, an inflow on the
// chamber, a pump chamber and a drain valve on the route, in DXF 2000 and
// R12 (clean for ezdxf, the texts on their layers) and in a command script.
TEST_F(PipelineFiles, NodeDetailsAndDescriptionsReachTheFiles) {
  // A reference, so the edits change the dataset that the drawing contexts read. Each change runs
  // edit, set, post on the current record: here the second, then the third and the last.
  db::Dataset& route = dp.TrasaPom;
  route.first();
  route.next();
  route.edit();
  route.field("N88").setAsString("ST D1000");
  route.post();
  route.next();
  route.edit();
  route.field("N84").setAsString("POMP");
  route.field("N113").setAsFloat(100.5);
  route.field("N118").setAsFloat(0.2);
  route.field("N126").setAsString("W1 PVC160");
  route.post();
  route.last();
  route.edit();
  route.field("N31").setAsString("");
  route.field("N83").setAsString("ARMATURA");
  route.field("N84").setAsString("ODWADN.");
  route.post();

  ScratchFolder folder;
  std::vector<std::string> paths;
  for (auto version : {output::FormatVersion::A, output::FormatVersion::B}) {
    const std::string name = version == output::FormatVersion::A ? "detale2000" : "detaleR12";
    paths.push_back(drawToDxf(folder, version, name, drawProfile));
  }
  auto [status, report] = output::testing::checkWithEzdxf(paths);
  EXPECT_EQ(status, 0) << report;
  for (const std::string& path : paths) {
    const std::string texts = ezdxfTexts(path);
    EXPECT_NE(texts.find("OPIS WĘZŁA\tST D1000"), std::string::npos) << texts;
    EXPECT_NE(texts.find("OPIS WŁĄCZEŃ\tW1 PVC160"), std::string::npos) << texts;
  }

  // The edited route is drawn once more as a script, after the DXF runs, so the output settings
  // are set again.
  out.settings.format = output::DrawingFormat::Scr1;
  out.settings.version = output::FormatVersion::A;
  out.settings.fileName = "detale";
  support::DxfSaveDialogScript saveDialog;
  output::OutputFileServices ui{hints, hints, saveDialog};
  const std::string path = output::GetDrawingFileName(out.settings);
  ASSERT_TRUE(output::OpenDrawingFile(out, path, ui));
  output::WriteDrawingPrologue(out, output::kDrawingKindProfile, {});
  const generators::ProfileContext fileCtx(view, state, dp, output::kFileTarget, 0, kEntry);
  drawProfile(fileCtx);
  output::CloseDrawingFile(out);
  const std::string script = output::testing::readBytes(path);
  EXPECT_NE(script.find("ST D1000"), std::string::npos);
  EXPECT_NE(script.find("W1 PVC160"), std::string::npos);
  // The pump's and the drain valve's circles: radius 0.15 m and 0.1 m at a
  // vertical factor of 0.1.
  EXPECT_NE(script.find("_Circle 136.0000,104.2000 1.5000"), std::string::npos) << script;
  // X is 50 + 46 / 0.5 = 142. Y is the invert 99.14 plus the radius 0.1 over comparison level 98:
  // 100 + 1.24 / 0.1 = 112.4.
  EXPECT_NE(script.find("_Circle 142.0000,112.4000 1.0000"), std::string::npos);
}

}  // namespace
}  // namespace generators_test
