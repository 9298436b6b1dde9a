// The plan of the collector and two branches written as DXF 2000 and R12:
// both files load and audit cleanly in ezdxf, and ezdxf counts on each layer
// the entities worked out from the plan's rules.

#include <gtest/gtest.h>

#include <map>
#include <sstream>

#include "output/drawing_file.h"
#include "output/drawing_prologue.h"
#include "output/dxf_skeleton.h"
#include "output/dxf_test_files.h"
#include "plan_network_fixture.h"
#include "support/output_recorders.h"

namespace generators::testing {
namespace {

// Entities of the model space per layer, as ezdxf reads them.
std::map<std::string, int> layerCounts(const std::string& path) {
  const std::string cmd =
      "/usr/bin/python3 -c \"import sys, collections, ezdxf\n"
      "c = collections.Counter(e.dxf.layer for e in ezdxf.readfile(sys.argv[1]).modelspace())\n"
      "for k, v in sorted(c.items()): print(k.encode('unicode_escape').decode() + '=' + str(v))\" '" +
      path + "' 2>&1";
  std::map<std::string, int> counts;
  FILE* pipe = ::popen(cmd.c_str(), "r");
  if (pipe == nullptr) return counts;
  char buf[512];
  while (std::fgets(buf, sizeof buf, pipe) != nullptr) {
    std::string line(buf);
    const auto eq = line.rfind('=');
    if (eq == std::string::npos) continue;
    counts[line.substr(0, eq)] = std::stoi(line.substr(eq + 1));
  }
  ::pclose(pipe);
  return counts;
}

TEST_F(PlanNetwork, PlanAsDxf2000AndR12LoadsCleanlyWithItsEntitiesOnTheirLayers) {
  output::testing::ScratchFolder dir;
  out.settings.format = output::DrawingFormat::Dxf;
  out.settings.planScale = output::PlanScale::Scale1000;
  out.settings.includeUtilities = true;
  out.settings.folders = {dir.path().string(), dir.path().string(), dir.path().string(), dir.path().string(),
                          dir.path().string()};
  out.dxfFrame = &output::dxfSkeletonFrame();
  settings.routeScope = 1;  // "Projekt": every profile of the project
  std::vector<std::string> files;
  for (auto version : {output::FormatVersion::A, output::FormatVersion::B}) {
    out.settings.version = version;
    out.settings.fileName = version == output::FormatVersion::A ? "plan2000" : "planR12";
    support::MessageRecorder recorder;
    support::DxfSaveDialogScript saveDialog;
    output::OutputFileServices ui{recorder, recorder, saveDialog};
    const std::string name = output::GetDrawingFileName(out.settings);
    ASSERT_TRUE(output::OpenDrawingFile(out, name, ui));
    output::WriteDrawingPrologue(out, output::kDrawingKindPlan, {{1, 8}});
    cursors->locateProfile(kCollector);
    PlanDrawing plan(view, planCursors(), settings);
    plan.GeneratePlanDrawing(output::kFileTarget, 1);
    output::CloseDrawingFile(out);
    files.push_back(name);
  }
  const auto [status, report] = output::testing::checkWithEzdxf(files);
  EXPECT_EQ(status, 0) << report;

  // Five nodes (the branches' first nodes are the collector's); four runs;
  // both level lines and the name of each node on its leader; the run texts
  // (the 20 m run of branch 1.1.0 too short for its slope); the crossing's
  // line and label, the borehole and the fitting with their labels.
  // The writer names layers in capitals.
  const std::map<std::string, int> expected = {
      {"W\\u0118Z\\u0141Y", 5},          {"ODNO\\u015aNIKI, TEKSTY", 10}, {"OPIS W\\u0118Z\\u0141A", 5},
      {"LINIE ODNOSZ\\u0104CE", 5},      {"ODCINKI", 4},                  {"WARTO\\u015aCI TABELI", 7},
      {"WYMIARY", 4},                    {"UZBR. PODZIEMNE", 2},          {"ODWIERTY", 1},
      {"OZN. ODWIERTU", 1},              {"ARMATURA", 1},                 {"OPIS ARMATURY", 1}};
  for (const std::string& file : files) EXPECT_EQ(layerCounts(file), expected) << file;
}

}  // namespace
}  // namespace generators::testing

namespace generators::testing {
namespace {

TEST_F(PlanNetwork, PlanIsWrittenInEveryFormat) {
  output::testing::ScratchFolder dir;
  out.settings.folders = {dir.path().string(), dir.path().string(), dir.path().string(), dir.path().string(),
                          dir.path().string()};
  out.dxfFrame = &output::dxfSkeletonFrame();
  out.settings.includeUtilities = true;
  settings.routeScope = 1;
  struct Case {
    output::DrawingFormat format;
    output::FormatVersion version;
  };
  const Case cases[] = {{output::DrawingFormat::Scr1, output::FormatVersion::A},
                        {output::DrawingFormat::Scr2, output::FormatVersion::A},
                        {output::DrawingFormat::Scr3, output::FormatVersion::B},
                        {output::DrawingFormat::Mst, output::FormatVersion::A},
                        {output::DrawingFormat::Mst, output::FormatVersion::B},
                        {output::DrawingFormat::Cdl, output::FormatVersion::A}};
  for (const Case& c : cases) {
    out.settings.format = c.format;
    out.settings.version = c.version;
    SCOPED_TRACE(output::drawingFileExtension(out.settings));
    support::MessageRecorder recorder;
    support::DxfSaveDialogScript saveDialog;
    output::OutputFileServices ui{recorder, recorder, saveDialog};
    const std::string name = output::GetDrawingFileName(out.settings);
    ASSERT_TRUE(output::OpenDrawingFile(out, name, ui));
    output::WriteDrawingPrologue(out, output::kDrawingKindPlan, {{1, 8}});
    cursors->locateProfile(kCollector);
    PlanDrawing plan(view, planCursors(), settings);
    plan.GeneratePlanDrawing(output::kFileTarget, 1);
    output::CloseDrawingFile(out);
    const std::string bytes = output::testing::readBytes(name);
    // The node names of the three routes and the labels of the objects.
    for (const char* text : {"S1", "S2", "S3", "B11", "B21", "KAN. fi 300", "ZASUWA DN150", "odwiert"})
      EXPECT_NE(bytes.find(text), std::string::npos) << text;
    EXPECT_TRUE(recorder.calls().empty()) << "no message";
  }
}

}  // namespace
}  // namespace generators::testing
