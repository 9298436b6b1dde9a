#pragma once
// A project that each test fills with the profiles, nodes and objects its
// case needs, drawn into the preview store (row 1) or into a script file
// whose lines the test reads back. Plan styles have round heights and width
// factor 1; the scale is 1 : 1000 (f = 1) unless a test chooses another.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "computation/option_bits.h"
#include "database/number_text.h"
#include "field_values.h"
#include "generators/plan_drawing.h"
#include "output/dxf_sample_config.h"
#include "platform/text/codepage.h"
#include "support/message_recorder.h"
#include "support/topic_builder.h"

namespace generators::testing {

using support::FieldValues;
using support::ProfileKey;

class PlanCase : public ::testing::Test {
 protected:
  static constexpr ProfileKey kProfile{1, 1, 0, 0};

  PlanCase() : view(out, store) {
    out.config = output::testing::sampleDrawingConfig();
    for (int n = 1; n <= output::kTextStyleCount; ++n)
      out.config.textStyleTable[static_cast<std::size_t>(n)] = {"S" + std::to_string(n), "romans", 2.0, 1.0};
    for (int i = 1; i <= output::kTextStyleCount; ++i) {
      out.styleHeightTexts[static_cast<std::size_t>(i)] = "2.00";
      out.styleWidthTexts[static_cast<std::size_t>(i)] = "1.00";
    }
    view.hints = &hints;
    view.detailLevel = 1;
    settings.scaleItem = 4;
    topic.addProject(1);
  }
  ~PlanCase() override {
    cursors.reset();
    if (!dir.empty()) std::filesystem::remove_all(dir);
  }

  void option(database::OptionBit bit, bool on = true) {
    auto& w = out.config.optionFlags[static_cast<std::size_t>(bit.row)];
    w = on ? (w | bit.value) : (w & ~bit.value);
  }

  // A node of the profile: plan position, size and the run ending at it.
  static FieldValues node(const char* name, double x, double y, FieldValues more = {}) {
    FieldValues f{{"N11", db::Value::text(name)}, {"N15", db::Value::number(x)}, {"N16", db::Value::number(y)}};
    f.insert(f.end(), more.begin(), more.end());
    return f;
  }

  PlanCursors planCursors() {
    if (!cursors) cursors = std::make_unique<support::TestWorkCursors>(topic);
    return {cursors->projektyPom, cursors->profilePom, cursors->trasaPom, cursors->trasaAll, cursors->obiektyPom};
  }

  // The project into row 1 of the preview, `slots` profile slots.
  void drawPreview(int slots = 1) {
    const PlanCursors c = planCursors();
    store.EnsureDrawings(1);
    store.EnsureProfiles(1, slots);
    store.ClearLayers(1, -1);
    cursors->locateProfile(kProfile);
    PlanDrawing plan(view, c, settings);
    plan.GeneratePlanDrawing(output::kPreviewTarget, 1);
  }

  // The project (profile `current` being the current one) into a file of
  // the format; the lines it wrote, read back from Windows-1250.
  std::vector<std::string> drawFile(output::DrawingFormat format, ProfileKey current = kProfile) {
    const PlanCursors c = planCursors();
    dir = std::filesystem::temp_directory_path() /
          ("plan_case_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(::getpid()));
    std::filesystem::create_directories(dir);
    const std::string path = (dir / "out.txt").string();
    out.settings.format = format;
    EXPECT_TRUE(out.file.create(path));
    cursors->locateProfile(current);
    PlanDrawing plan(view, c, settings);
    plan.GeneratePlanDrawing(output::kFileTarget, 1);
    out.file.close();
    std::ifstream in(path, std::ios::binary);
    const std::string bytes{std::istreambuf_iterator<char>(in), {}};
    std::vector<std::string> lines;
    for (std::size_t pos = 0; pos < bytes.size();) {
      auto end = bytes.find("\r\n", pos);
      if (end == std::string::npos) end = bytes.size();
      lines.push_back(text::fromWin1250(bytes.substr(pos, end - pos)));
      pos = end + 2;
    }
    return lines;
  }

  const output::WarstwaEntycji& layer(int n, int slot = 1) {
    static const output::WarstwaEntycji none;
    const output::WarstwaEntycji* l = store.layerAt(1, slot, n);
    return l != nullptr ? *l : none;
  }
  int count(int n, output::EntityArray kind, int slot = 1) { return layer(n, slot).counts[kind]; }
  std::vector<std::string> textsOn(int n, int slot = 1) {
    std::vector<std::string> t;
    const auto& l = layer(n, slot);
    for (int k = 0; k < l.counts[output::kTextArray]; ++k) t.push_back(l.texts[static_cast<std::size_t>(k)].text);
    return t;
  }
  const output::Entycja5* findText(int n, const std::string& body, int slot = 1) {
    const auto& l = layer(n, slot);
    for (int k = 0; k < l.counts[output::kTextArray]; ++k)
      if (l.texts[static_cast<std::size_t>(k)].text == body) return &l.texts[static_cast<std::size_t>(k)];
    return nullptr;
  }

  support::TopicBuilder topic;
  std::unique_ptr<support::TestWorkCursors> cursors;
  output::DrawingOutput out;
  output::PreviewStore store;
  output::DrawingView view;
  support::MessageRecorder hints;
  PlanViewSettings settings;
  std::filesystem::path dir;
};

}  // namespace generators::testing
