// The small topic's profile drawn by the pipeline walk and the segment
// annotations into whole DXF 2000 and R12 files, read and audited by ezdxf.

#include "walk_topic.h"

#include <cstdio>

#include "generators/profile_routines.h"

namespace generators_test {
namespace {

using output::testing::ScratchFolder;

void drawProfile(const generators::ProfileContext& c) {
  double top = 0;
  generators::DrawPipelineProfile(c, top);
  generators::DrawSegmentAnnotations(c);
}

// The texts of a DXF file as ezdxf reads them: "layer<TAB>text" lines.
std::string ezdxfTexts(const std::string& path) {
  const std::string cmd = "/usr/bin/python3 " PROFILE_SOURCE_DIR "/tests/generators/dxf_texts.py '" + path + "' 2>&1";
  std::string output;
  FILE* pipe = ::popen(cmd.c_str(), "r");
  if (pipe == nullptr) return {};
  char buf[4096];
  while (std::fgets(buf, sizeof buf, pipe) != nullptr) output += buf;
  ::pclose(pipe);
  return output;
}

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
    EXPECT_NE(texts.find("WARTOŚCI TABELI\t99.60"), std::string::npos);
    EXPECT_NE(texts.find("WARTOŚCI TABELI\t1%"), std::string::npos);
    EXPECT_NE(texts.find("WARTOŚCI TABELI\t43.00m"), std::string::npos);
    EXPECT_NE(texts.find("WARTOŚCI TABELI\tSK-3"), std::string::npos);
  }
}

}  // namespace
}  // namespace generators_test
