// The command lines the generators write into script files themselves: the
// zoom before hatching and the zoom window around each profile.

#include <fstream>
#include <iterator>

#include "generators/script_commands.h"
#include "sheet_fixture.h"

namespace generators_test {
namespace {

std::vector<std::string> ZoomLines(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  const std::string bytes{std::istreambuf_iterator<char>(in), {}};
  std::vector<std::string> zooms;
  std::size_t pos = 0;
  while (pos < bytes.size()) {
    const auto end = bytes.find("\r\n", pos);
    if (end == std::string::npos) break;
    const std::string line = bytes.substr(pos, end - pos);
    if (line.rfind("_zoom", 0) == 0) zooms.push_back(line);
    pos = end + 2;
  }
  return zooms;
}

TEST(EmitZoom, OnlyScriptsWithHatchedSections) {
  output::testing::ScratchFolder folder;
  const std::string path = (folder.path() / "zoom.scr").string();
  struct Case {
    output::DrawingFormat format;
    output::SectionMode sections;
    bool written;
  } cases[] = {{output::DrawingFormat::Scr1, output::SectionMode::Hatched, true},
               {output::DrawingFormat::Scr3, output::SectionMode::Hatched, true},
               {output::DrawingFormat::Scr2, output::SectionMode::Empty, false},
               {output::DrawingFormat::Scr1, output::SectionMode::Filled, false},
               {output::DrawingFormat::Mst, output::SectionMode::Hatched, false},
               {output::DrawingFormat::Dxf, output::SectionMode::Hatched, false},
               {output::DrawingFormat::Cdl, output::SectionMode::Hatched, false}};
  for (const auto& c : cases) {
    output::DrawingOutput out;
    out.settings.format = c.format;
    out.settings.sectionMode = c.sections;
    ASSERT_TRUE(out.file.create(path));
    generators::EmitZoom(out, generators::ZoomCorner(10, 95), generators::ZoomCorner(300.5, 412.25));
    out.file.close();
    const auto zooms = ZoomLines(path);
    if (c.written) {
      ASSERT_EQ(zooms.size(), 1u);
      EXPECT_EQ(zooms[0], "_zoom 300.5000,412.2500 10.0000,95.0000");
    } else {
      EXPECT_TRUE(zooms.empty()) << static_cast<int>(c.format);
    }
  }
}

// In a script every profile is zoomed to before it is drawn: the first one
// from the sheet's left edge, the next ones from their own start.
TEST_F(SheetGeneratorTest, ScriptsZoomToEachProfile) {
  output::testing::ScratchFolder folder;
  const std::string path = (folder.path() / "profile.scr").string();
  out.settings.format = output::DrawingFormat::Scr1;
  run.choice.scope = 2;
  openOn({1, 2, 0, 0});
  ASSERT_TRUE(out.file.create(path));
  generators::GenerateProfileDrawing(run, output::kFileTarget, 0);
  out.file.close();
  // Table bottom (row 28) at 70: y from 69.5 to 359.5.
  const auto zooms = ZoomLines(path);
  ASSERT_EQ(zooms.size(), 3u);
  EXPECT_EQ(zooms[0], "_zoom 0,69.5000 177.8400,359.5000");
  EXPECT_EQ(zooms[1], "_zoom 196.8400,69.5000 247.8400,359.5000");
  EXPECT_EQ(zooms[2], "_zoom 266.8400,69.5000 347.8400,359.5000");
}

}  // namespace
}  // namespace generators_test
