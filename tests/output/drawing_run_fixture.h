#pragma once
// A small topic of two projects with their drawing configurations, the work
// cursors over it, a drawing output writing into a scratch folder, and a
// recording stand-in for the generators that draws a few entities of each
// kind into the file: the ground on which whole runs of the output driver
// are tested.

#include <gtest/gtest.h>

#include <sys/fsuid.h>
#include <unistd.h>

#include <stdexcept>
#include <string>
#include <vector>

#include "database/tables_defaults.h"
#include "database/tables_files.h"
#include "dxf_test_files.h"
#include "file_size_limit.h"
#include "output/drawing_view.h"
#include "output/driver/drawing_run.h"
#include "support/output_recorders.h"
#include "support/user_view_topic.h"

namespace output_run_test {

namespace fs = std::filesystem;
using output::DrawingFormat;
using output::FormatVersion;

// Draws what a profile sheet and a plan are made of: a layer switch, a line,
// a converted text with Polish letters and a line break, a circle, a long
// closed hatched outline, a box of a hatch row with no scale, and on the
// plan the project's own layer.
class RecordingGenerators : public output::DrawingGenerators {
 public:
  explicit RecordingGenerators(output::DrawingOutput& out) : view_(out, store_) {}

  void GenerateProfileDrawing(output::DrawTarget target, std::int32_t, std::int32_t fullContent) override {
    calls.push_back("profile " + std::to_string(fullContent));
    view_.viewKind = output::kProfileViewKind;
    draw(target, "Studnia S1\nrzędna -1.25", 2);
    if (failAfterDrawing) throw std::runtime_error("przerwane");
  }
  void GeneratePlanDrawing(output::DrawTarget target, std::int32_t project) override {
    calls.push_back("plan " + std::to_string(project));
    view_.viewKind = output::kPlanViewKind;
    view_.SetDrawingLayer(target, -1);
    view_.EmitText(target, project, 0, true, "Projekt " + std::to_string(project), 5, 5, 0, 0, 0, 0, 30);
    draw(target, "Węzeł W" + std::to_string(project), 30);
  }

  std::vector<std::string> calls;
  bool failAfterDrawing = false;

 private:
  void draw(output::DrawTarget t, const std::string& label, std::int32_t style) {
    view_.SetDrawingLayer(t, 5);
    view_.EmitLine(t, 0, 0, 0, 0, 100, -25.5, 0, 0);
    view_.EmitText(t, 0, 0, true, label, 10, 20, 0, 0, 0, output::kJustifyCentre, style);
    view_.EmitCircle(t, 0, 0, 50, 50, 0, 2, 0);
    view_.SetDrawingLayer(t, 15);
    std::vector<output::PolyVertex> outline(150);
    for (std::size_t i = 0; i < outline.size(); ++i)
      output::SetPolyVertex(outline[i], static_cast<double>(i), i % 2 == 0 ? 0.0 : 3.0, 0);
    view_.EmitPolyline(t, 0, 0, 3, 1, outline, 0, 0.0);
    view_.EmitSectionBox(t, 0, 0, 4, 1, 0, -10, 4, -8);
  }

  output::PreviewStore store_;
  output::DrawingView view_;
};

// The preview windows as the run sees them, recording what it asks.
class RecordingRunViews : public output::DrawingRunViews {
 public:
  void UpdateProfileScale(bool g) override { calls.push_back(g ? "profile scale +" : "profile scale"); }
  void UpdatePlanScale(bool g) override { calls.push_back(g ? "plan scale +" : "plan scale"); }
  double PlanScaleFactor() override { return 1.0; }
  int PlanScope() override { return scope; }
  bool SizePlanStore(std::int32_t project, std::int32_t profiles) override {
    calls.push_back("store " + std::to_string(project) + ":" + std::to_string(profiles));
    return true;
  }
  int scope = 0;
  std::vector<std::string> calls;
};

// File access as an unprivileged user while it lives: a folder without
// write permission then refuses this process too when it runs as root.
class UnprivilegedFileAccess {
 public:
  UnprivilegedFileAccess() {
    if (::geteuid() == 0) {
      ::setfsuid(65534);
      ::setfsgid(65534);
      active_ = true;
    }
  }
  ~UnprivilegedFileAccess() {
    if (active_) {
      ::setfsuid(0);
      ::setfsgid(0);
    }
  }

 private:
  bool active_ = false;
};

class DrawingRunTest : public support::UserViewTopic {
 protected:
  DrawingRunTest() {
    topic.addProject(1, {{"N10", db::Value::integer(3)}});
    topic.addProject(2, {{"N10", db::Value::integer(0)}});
    for (int project : {1, 2}) {
      topic.addProfile({project, 1, 0, 0});
      topic.addProfile({project, 2, 0, 0});
      addDrawingConfig(project);
    }
    topic.addProfile({2, 3, 0, 0});
    openUserView();
    out.settings.folders = {folder.path().string(), folder.file("scr"), folder.file("mst"), folder.file("cdl"),
                            folder.file("bloki")};
    for (const char* f : {"scr", "mst", "cdl"}) fs::create_directories(folder.path() / f);
  }

  // The 29 configuration rows of a project: layers 5 "Węzły" and 15 "Linie
  // tabeli", profile style 2 and plan style 30, hatch row 3 with a scale and
  // row 4 without one.
  void addDrawingConfig(int project) {
    using database::Layout;
    db::Dataset rows(topic.session(), topic.folder(), std::string(database::files::DrawingConfig));
    rows.open();
    for (int n = 0; n <= 28; ++n) {
      db::Record r = database::emptyRecord(Layout::DrawingConfig);
      auto set = [&](const char* f, db::Value v) { database::setField(r, Layout::DrawingConfig, f, std::move(v)); };
      set("N0", db::Value::integer(project));
      set("N1", db::Value::integer(n));
      if (n > 0) {
        set("N9", db::Value::text("Warstwa " + std::to_string(n)));
        set("N32", db::Value::text("CONTINUOUS"));
        set("N10", db::Value::integer(n % 7));
        set("N11", db::Value::text("Styl " + std::to_string(n)));
        set("N33", db::Value::text("romans"));
        set("N19", db::Value::number(2.5));
        set("N20", db::Value::number(0.8));
        set("N35", db::Value::text("Plan " + std::to_string(n)));
        set("N36", db::Value::text("arial"));
        set("N23", db::Value::number(project == 1 ? 2.0 : 3.0));
        set("N24", db::Value::number(1.0));
      }
      if (n == 5) {
        set("N9", db::Value::text("Węzły"));
        set("N32", db::Value::text("DASHED"));
      }
      if (n == 15) set("N9", db::Value::text("Linie tabeli"));
      if (n == 2) set("N11", db::Value::text("Wartości"));
      if (n == 3) {
        set("N34", db::Value::text("ANSI31"));
        set("N21", db::Value::number(45));
        set("N22", db::Value::number(10));
      }
      if (n == 4) set("N34", db::Value::text("ANSI37"));
      rows.appendRecord(r);
    }
    rows.close();
  }

  void use(DrawingFormat f, FormatVersion v) {
    out.settings.format = f;
    out.settings.version = v;
  }

  output::DrawingRun run() { return output::DrawingRun{out, *dp, {ui, ui, saveDialog}, generators, views}; }

  // Runs the driver; the name of the file written, or "" when it ended
  // silently.
  std::string generate(int kind) {
    output::DrawingRun r = run();
    try {
      return output::GenerateDrawingFile(r, kind);
    } catch (const db::SilentAbort&) {
      return "";
    }
  }

  std::vector<std::string> lines(const std::string& path) {
    return output::testing::linesOf(output::testing::readBytes(path));
  }
  // Every file of the scratch folder, subfolders included.
  std::vector<std::string> filesInFolder() {
    std::vector<std::string> names;
    for (const auto& e : fs::recursive_directory_iterator(folder.path()))
      if (e.is_regular_file()) names.push_back(fs::relative(e.path(), folder.path()).string());
    std::sort(names.begin(), names.end());
    return names;
  }
  std::int64_t workProject() { return dp->ProjektyPom.field("N0").asInteger(); }

  output::testing::ScratchFolder folder;
  output::DrawingOutput out;
  RecordingGenerators generators{out};
  RecordingRunViews views;
  support::DxfSaveDialogScript saveDialog;
};

}  // namespace output_run_test
