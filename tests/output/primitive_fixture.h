/*
 * Runs single drawing primitives against a small hand-filled configuration and shows their result
 * either as the lines of a real file or as layers of the preview store. The constructor prepares
 * configuration, view, store and folder. A test then picks format and version with use() and
 * passes its drawing calls to file() or fileBytes(), or draws into the store and looks at layer().
 * All of this shares one output object, so a changed setting stays in force until the test ends.
 */
#pragma once
// A drawing output with a small configuration, a preview store and a view,
// and a way to run primitives into a real output file and read its lines.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>
#include <vector>

#include "database/number_text.h"
#include "output/drawing_view.h"
#include "platform/text/codepage.h"
#include "support/message_recorder.h"

namespace output_test {

namespace fs = std::filesystem;
using Lines = std::vector<std::string>;

class PrimitiveTest : public ::testing::Test {
 protected:
  PrimitiveTest() : view(out, store) {
    auto& layers = out.config.layerTable;
    layers[0] = database::BaseLayer();
    layers[4] = {true, "Odwierty", "CONTINUOUS", 2, 0.0f};
    layers[5] = {true, "Węzły", "DASHED", 3, 0.25f};
    layers[15] = {true, "Linie tabeli", "CONTINUOUS", 7, 0.0f};
    layers[27] = {true, "Wymiary", "CONTINUOUS", 1, 0.0f};
    layers[28] = {true, "Linie odnoszące", "CONTINUOUS", 1, 0.0f};
    auto& styles = out.config.textStyleTable;
    styles[2] = {"Wartości", "arial", 2.5, 0.8};
    styles[3] = {"Wartości pom.", "romans", 2.0, 1.0};
    styles[8] = {"Skala", "romans", 3.0, 0.8};
    styles[9] = {"Bez wysokości", "romans", 0.0, 0.8};
    // These tests run no prologue, which would otherwise fill the style texts, so they are made
    // here with two decimals: height 2.5 becomes "2.50".
    for (int i = 1; i <= output::kTextStyleCount; ++i) {
      out.styleHeightTexts[static_cast<std::size_t>(i)] =
          database::FloatToFixedText(styles[static_cast<std::size_t>(i)].height, database::Decimals(2));
      out.styleWidthTexts[static_cast<std::size_t>(i)] =
          database::FloatToFixedText(styles[static_cast<std::size_t>(i)].widthFactor, database::Decimals(2));
    }
    out.config.hatchTable[3] = {"ANSI31", 45.0f, 10.0f};
    out.config.hatchTable[4] = {"", 0.0f, 1.0f};
    view.hints = &hints;
    view.levels = &levels;
    // Rows 0 and 1 with slots 0 and 1 are sized up front, because layer() dereferences what
    // layerAt() returns without a check.
    for (int row = 0; row < 2; ++row) {
      EXPECT_TRUE(store.EnsureDrawings(1));
      EXPECT_TRUE(store.EnsureProfiles(row, 1));
      for (int slot = 0; slot < 2; ++slot) EXPECT_TRUE(store.EnsureLayers(row, slot, 28));
    }
    // The process id keeps test processes running at the same time out of each other's folders.
    dir = fs::temp_directory_path() /
          ("primitives_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  ~PrimitiveTest() override { fs::remove_all(dir); }

  void use(output::DrawingFormat f, output::FormatVersion v) {
    out.settings.format = f;
    out.settings.version = v;
  }

  // Runs `draw` with the file as target and returns the lines it wrote,
  // read back from Windows-1250 (or left as bytes).
  Lines file(const std::function<void(output::DrawingView&)>& draw) { return fileLines(draw, true); }
  Lines fileBytes(const std::function<void(output::DrawingView&)>& draw) { return fileLines(draw, false); }
  Lines fileLines(const std::function<void(output::DrawingView&)>& draw, bool decode) {
    const auto path = (dir / "out.txt").string();
    // Creating the file, resetting the handle counter and setting the owner happen on each call,
    // so two calls in one test start from the same numbers.
    EXPECT_TRUE(out.file.create(path));
    out.nextEntityHandle = 2000;
    out.modelSpaceOwner = 1;
    draw(view);
    out.file.close();
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    Lines lines;
    std::size_t pos = 0;
    while (pos < bytes.size()) {
      const auto end = bytes.find("\r\n", pos);
      EXPECT_NE(end, std::string::npos) << "line without CR LF";
      // An unterminated rest is reported as a failure and left out: "AB\r\nC" yields only "AB".
      if (end == std::string::npos) break;
      const std::string line = bytes.substr(pos, end - pos);
      lines.push_back(decode ? text::fromWin1250(line) : line);
      pos = end + 2;
    }
    return lines;
  }

  const output::WarstwaEntycji& layer(int n, int row = 0, int slot = 0) {
    return *store.layerAt(row, slot, n);
  }

  // The view is built from the output and the store, so both must be declared before it.
  output::DrawingOutput out;
  output::PreviewStore store;
  output::DrawingView view;
  output::ProfileLevels levels;
  support::MessageRecorder hints;
  fs::path dir;
};

}  // namespace output_test
