// A profile with every kind of content — manholes, a chamber with two
// connections, a gully, a settling tank, fittings and objects at route
// points, fittings of every type on the pipe with a symbol file, crossing
// utilities, and the network schema with its dimension chain — drawn by the
// sheet generator into DXF 2000 and R12 files, which the independent reader
// loads and audits, and into a command script; each file holds what the
// profile shows.

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "full_profile_topic.h"
#include "platform/text/codepage.h"
#include "support/test_dirs.h"

namespace generators_test {
namespace {

namespace fs = std::filesystem;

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

class FullProfileFiles : public FullProfileTopic {};

// The preview of the same profile: the sheet generator's run into the
// profile view's store.
TEST_F(FullProfileFiles, PreviewHoldsEveryPart) {
  generatePreview();
  EXPECT_EQ(run.drawnProfiles, 1);
  auto hasText = [&](int layerNo, const std::string& text) {
    for (const auto& t : texts(layerNo))
      if (t.text == text) return true;
    return false;
  };
  EXPECT_TRUE(hasText(16, "Zasuwa DN300"));
  // The crossings' descriptions and cross-sections.
  for (const char* d : {"W200", "PE", "G100", "Kabel nN", "Droga gminna"}) EXPECT_TRUE(hasText(23, d)) << d;
  EXPECT_FALSE(arcs(9).empty());
  EXPECT_TRUE(hasText(5, "zasuwa"));        // no DXF drawing of the symbol: its labelled box
  EXPECT_TRUE(hasText(27, "Załom S1"));
  EXPECT_FALSE(polylines(5).empty());       // nodes, fittings and symbols
  EXPECT_FALSE(polylines(7).empty());       // the wall and the outlet
  // The schema line 10 over the sheet's bottom: a circle of radius 1 at
  // each of the eight points.
  int nodeCircles = 0;
  for (int n = 0; n <= 28; ++n)
    for (const auto& a : arcs(n))
      nodeCircles += a.kind == 4 && a.radius == 1.0 && std::abs(a.cy - (state.sheetBottomY + 10)) < 1e-9 ? 1 : 0;
  EXPECT_EQ(nodeCircles, 8);
}

TEST_F(FullProfileFiles, DxfOfBothVersionsLoadsCleanAndHoldsEveryPart) {
  openOn(key);
  std::vector<std::string> paths;
  for (auto version : {output::FormatVersion::A, output::FormatVersion::B})
    paths.push_back(draw(output::DrawingFormat::Dxf, version,
                         version == output::FormatVersion::A ? "pelny2000" : "pelnyR12"));
  EXPECT_EQ(run.drawnProfiles, 1);
  auto [status, report] = output::testing::checkWithEzdxf(paths);
  EXPECT_EQ(status, 0) << report;
  for (const std::string& path : paths) {
    const std::string texts = ezdxfTexts(path);
    // Fitting descriptions under the table, the turned one without its
    // marker, the raised ones twice.
    EXPECT_NE(texts.find("WARTOŚCI TABELI\tZasuwa DN300"), std::string::npos) << texts;
    EXPECT_NE(texts.find("WARTOŚCI TABELI\tZłączka"), std::string::npos);
    EXPECT_EQ(texts.find("|Złączka"), std::string::npos);
    std::size_t raised = 0;
    for (auto at = texts.find("\tŁuk 45"); at != std::string::npos; at = texts.find("\tŁuk 45", at + 1)) ++raised;
    EXPECT_EQ(raised, 2u);
    // The schema chain: the bend at the first node and the distances.
    EXPECT_NE(texts.find("Załom S1"), std::string::npos);
    EXPECT_NE(texts.find("\t20.0°"), std::string::npos);
    EXPECT_NE(texts.find("\t25.00"), std::string::npos);
    // Node names.
    EXPECT_NE(texts.find("\tK2"), std::string::npos);
    // The crossings' descriptions.
    for (const char* d : {"W200", "G100", "Kabel nN", "Droga gminna"})
      EXPECT_NE(texts.find(std::string("OPIS UZBR. PODZ.\t") + d), std::string::npos) << d;
    EXPECT_NE(texts.find("\tO4"), std::string::npos);
    const std::string bytes = output::testing::readBytes(path);
    EXPECT_NE(bytes.find("CIRCLE"), std::string::npos);
    // DXF files refer to no symbol files.
    EXPECT_EQ(bytes.find("zasuwa"), std::string::npos);
  }
}

TEST_F(FullProfileFiles, CommandScriptHoldsEveryPart) {
  openOn(key);
  const std::string path = draw(output::DrawingFormat::Scr1, output::FormatVersion::A, "pelny");
  EXPECT_EQ(run.drawnProfiles, 1);
  const std::string bytes = output::testing::readBytes(path);
  ASSERT_FALSE(bytes.empty());
  auto has = [&](const std::string& utf8) { return bytes.find(text::toWin1250(utf8)) != std::string::npos; };
  // The symbol file of the fitting, inserted from the symbol folder.
  EXPECT_TRUE(has("_-insert \"" + (files.path() / "zasuwa").string() + "\""));
  EXPECT_TRUE(has("Zasuwa DN300"));
  EXPECT_TRUE(has("Złączka"));
  EXPECT_TRUE(has("Załom S1"));
  EXPECT_TRUE(has("G100"));
  EXPECT_TRUE(has("Droga gminna"));
  EXPECT_TRUE(has("_Circle"));
  // Every line ends with CR LF; no text breaks a line.
  for (std::size_t at = bytes.find('\n'); at != std::string::npos; at = bytes.find('\n', at + 1))
    ASSERT_TRUE(at > 0 && bytes[at - 1] == '\r') << "line ending at byte " << at;
}

}  // namespace
}  // namespace generators_test
