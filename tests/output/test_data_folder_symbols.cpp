// The title block and symbol drawings that a prepared data folder gets:
// sound DXF files for an independent reader, and read by our symbol reader
// into what was drawn.

#include <gtest/gtest.h>

#include <cstdlib>
#include <map>

#include "dxf_test_files.h"
#include "output/dxf/dxf_reader.h"
#include "support/message_recorder.h"
#include "support/test_dirs.h"

namespace output {
namespace {

TEST(DataFolderSymbols, EveryDrawingLoadsCleanlyAndReadsBackAsDrawn) {
  testing::ScratchFolder dir;
  const std::string tool = PROFILE_BINARY_DIR "/app/profile-symbols '" + dir.path().string() + "'";
  ASSERT_EQ(std::system(tool.c_str()), 0);
  // Lines, polylines, circles and texts of each drawing.
  const std::map<std::string, std::array<std::int32_t, 4>> drawn = {
      {"ZASUWA", {2, 1, 0, 0}}, {"HYDRANT", {2, 0, 1, 0}}, {"STUDNIA", {1, 0, 2, 0}}, {"TABELKA", {5, 1, 0, 5}}};
  std::vector<std::string> paths;
  for (const auto& [name, counts] : drawn) {
    SCOPED_TRACE(name);
    const std::string path = dir.file(name + ".dxf");
    paths.push_back(path);
    support::MessageRecorder ui;
    dxf::DxfReader reader({&ui, &ui, &ui});
    std::vector<dxf::SymbolBlock> blocks;
    ASSERT_EQ(reader.ReadDxfFile(blocks, path, name), dxf::DxfReadResult::Read);
    const BlokEntycji& b = blocks.at(0).entities;
    EXPECT_EQ((std::array<std::int32_t, 4>{b.counts[kLineArray], b.counts[kPolylineArray], b.counts[kArcArray],
                                           b.counts[kTextArray]}),
              counts);
    EXPECT_EQ(reader.lastReport().unsupported + reader.lastReport().rejected, 0);
  }
  auto [status, report] = testing::checkWithEzdxf(paths);
  EXPECT_EQ(status, 0) << report;
}

TEST(DataFolderSymbols, TitleBlockTextsKeepTheirPolishLetters) {
  testing::ScratchFolder dir;
  const std::string tool = PROFILE_BINARY_DIR "/app/profile-symbols '" + dir.path().string() + "'";
  ASSERT_EQ(std::system(tool.c_str()), 0);
  dxf::DxfReader reader;
  std::vector<dxf::SymbolBlock> blocks;
  ASSERT_EQ(reader.ReadDxfFile(blocks, dir.file("TABELKA.dxf"), "TABELKA"), dxf::DxfReadResult::Read);
  const BlokEntycji& b = blocks.at(0).entities;
  ASSERT_GE(b.counts[kTextArray], 1);
  EXPECT_EQ(b.texts[0].text, "PROFIL PODŁUŻNY");
  // The block lies left of and above its insertion point, 170 by 60.
  ASSERT_EQ(b.counts[kPolylineArray], 1);
  const auto& v = b.polylines[0].vertices;
  ASSERT_EQ(v.size(), 4u);
  EXPECT_EQ((std::vector<double>{v[0].X, v[0].Y, v[2].X, v[2].Y}), (std::vector<double>{-170, 0, 0, 60}));
}

}  // namespace
}  // namespace output
