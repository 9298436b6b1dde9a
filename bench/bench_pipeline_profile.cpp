// One profile of 50 route points drawn by the pipeline walk and the segment
// annotations, into the preview store and into a whole DXF 2000 file. The
// preview run is what every keystroke that changes the profile costs.

#include <benchmark/benchmark.h>

#include <filesystem>
#include <string>

#include "database/work_cursors.h"
#include "database/tables_files.h"
#include "database/tables_layout.h"
#include "generators/profile_context.h"
#include "generators/profile_routines.h"
#include "output/drawing_file.h"
#include "output/drawing_prologue.h"
#include "output/dxf_skeleton.h"
#include "output/preview_store.h"
#include "output/dxf_sample_config.h"
#include "support/message_recorder.h"
#include "support/output_recorders.h"
#include "support/topic_builder.h"

namespace {

// Draws one 50-point sewer profile repeatedly, either into the in-memory preview store or into a
// DXF file. The Bench fixture fills the tables, puts the work cursors on the single project and
// profile and sets the drawing options, all before the timed loop. Its draw method runs both
// generators over one context, and the target handed to it decides where the entities go. A
// preview pass first clears the layers; a file pass opens the file and writes the prologue, then
// draws and closes.
constexpr int kPoints = 50;

db::Value num(double v) { return db::Value::number(v); }
db::Value txt(const std::string& s) { return db::Value::text(s); }

// A sewer of 50 manholes 30 m apart, falling at 0.5 %, with a drop, a "B"
// chamber and a comparison-level change every ten points.
struct Bench {
  // Declaration order matters: dp works on topic's session and view is built from out and store,
  // so those must be constructed earlier and destroyed later.
  support::TopicBuilder topic;
  database::TDP dp{topic.session()};
  output::DrawingOutput out;
  output::PreviewStore store;
  output::DrawingView view{out, store};
  generators::ProfileDrawingState state;
  support::MessageRecorder hints;

  Bench() {
    for (auto [name, layout] :
         {std::pair{database::files::VerticalDescriptions, database::Layout::VerticalDescriptions},
          std::pair{database::files::DrawingConfig, database::Layout::DrawingConfig}})
      topic.session().createTable(topic.folder(), std::string(name), database::tableSchema(layout));
    topic.session().createTable("konfig", std::string(database::files::DrawingDefaults),
                                database::tableSchema(database::Layout::DrawingDefaults));
    topic.addProject(1, {{"N8", num(0)}});
    const support::ProfileKey k{1, 1, 0, 0};
    topic.addProfile(k);
    for (int i = 0; i < kPoints; ++i) {
      // The last point, index 49, lies at 1470 m with level 100 - 0.005 * 1470 = 92.65; the
      // heights below are offsets from that level.
      const double mb = 30.0 * i;
      const double level = 100.0 - 0.005 * mb;
      // The first point has zero N12, N47 and N103, the last one zero N117. N42 relies on integer
      // division: points 0 to 9 get 99, points 10 to 19 get 98, points 40 to 49 get 95. The
      // remainder test makes chambers of points 3, 10, 17 and so on up to 45.
      support::FieldValues f{{"N11", txt("S" + std::to_string(i + 1))},
                             {"N12", num(i == 0 ? 0 : 30)},
                             {"N47", num(i == 0 ? 0 : 30)},
                             {"N17", num(level + 2.3)},
                             {"N18", num(level + 2.5)},
                             {"N20", num(level + 0.15)},
                             {"N21", num(-0.005)},
                             {"N22", num(level)},
                             {"N56", num(-0.005)},
                             {"N57", num(-0.005)},
                             {"N31", txt("S")},
                             {"N83", txt(i % 7 == 3 ? "KOMORA" : "STUDNIA")},
                             {"N34", txt(i % 7 == 3 ? "B2000" : "DN1200")},
                             {"N85", num(i % 7 == 3 ? 2.0 : 1.2)},
                             {"N86", num(1.4)},
                             {"N78", num(level + 2.5)},
                             {"N79", num(level)},
                             {"N80", num(level - 0.2)},
                             {"N103", num(i == 0 ? 0 : 0.3)},
                             {"N99", num(0.32)},
                             {"N117", num(i == kPoints - 1 ? 0 : 0.3)},
                             {"N42", num(99 - i / 10)},
                             {"N89", txt(i < 25 ? "PVC 300" : "PP 300")},
                             {"N19", num(i == 20 ? 0.5 : 0)}};
      topic.addRoutePoint(k, "PZ", mb, f);
    }
    // The cursors open once the records are in, and the second folder must be the one where the
    // drawing defaults were created.
    dp.SetWorkCursorsFolder(topic.folder(), "konfig");
    dp.OpenWorkCursors();
    dp.LocateWorkProject(1);
    dp.LocateWorkProfile(1, 0, 0);

    out.config = output::testing::sampleDrawingConfig();
    // Styles are numbered from 1, and their texts come from the configuration's numbers, so this
    // has to follow the assignment of out.config.
    for (int i = 1; i <= output::kTextStyleCount; ++i) {
      const auto& s = out.config.textStyleTable[static_cast<std::size_t>(i)];
      out.styleHeightTexts[static_cast<std::size_t>(i)] = database::FloatToFixedText(s.height, database::Decimals(2));
      out.styleWidthTexts[static_cast<std::size_t>(i)] = database::FloatToFixedText(s.widthFactor, database::Decimals(2));
    }
    auto& rows = out.options.tableRows;
    // Row 0 starts at 100 and each later row lies 8 lower: row 1 at 92, row 28 at -124.
    float y = 100;
    rows[0] = {1, 0, y};
    for (int n = 1; n <= 28; ++n) {
      y -= 8;
      rows[static_cast<std::size_t>(n)] = {1, 8.0f, y};
    }
    out.options.optionFlags[12] = 0x2 | 0x200 | 0x800;
    out.options.optionFlags[19] = 0x1 | 0x2 | 0x8;
    view.hints = &hints;
    view.drawingFactorX = 1.0;
    view.drawingScaleFactor = 1.0;
    view.drawingFactorY = 0.1;
    view.profileYOrigin = 300;
    view.detailLevel = 2;  // "Szczegółowy": walls as bands
    state.profileStartX = 50;
    // This is the last point's chainage, 30 * 49 = 1470, and the level 99 below equals N42 of the
    // first ten points; both must change together with the records.
    state.endChainage = 30.0 * (kPoints - 1);
    state.routeLength = state.endChainage;
    state.initialComparisonLevel = 99;
    state.hasLevelChanges = true;
    // Drawing 0, profile 1 and layers up to 28 are the indexes that draw and the counting loop
    // use.
    store.EnsureDrawings(0);
    store.EnsureProfiles(0, 1);
    store.EnsureLayers(0, 1, 28);
  }
  // The body runs before the members are destroyed, so the cursors close while topic's session
  // still exists.
  ~Bench() { dp.CloseWorkCursors(); }

  void draw(output::DrawTarget target) {
    const generators::ProfileContext ctx(view, state, dp, target, 0, 1);
    double top = 0;
    generators::DrawPipelineProfile(ctx, top);
    generators::DrawSegmentAnnotations(ctx);
  }
};

void BM_PipelineProfileIntoPreview(benchmark::State& s) {
  Bench b;
  long entities = 0;
  for (auto _ : s) {
    // Without the clearing, the entities of earlier passes would stay in the store and the count
    // would grow with the number of iterations.
    b.store.ClearLayers(0, 1);
    b.draw(output::kPreviewTarget);
    entities = 0;
    for (int n = 0; n <= 28; ++n)
      for (int c : b.store.layerAt(0, 1, n)->counts) entities += c;
  }
  s.counters["entities"] = static_cast<double>(entities);
}
// CPU time is the whole process's: the table reads and the batches' block
// rewrites of the data layer run on helper threads as well.
BENCHMARK(BM_PipelineProfileIntoPreview)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

void BM_PipelineProfileIntoDxf(benchmark::State& s) {
  Bench b;
  // The process number keeps two runs at the same time out of each other's folder.
  const auto folder = std::filesystem::temp_directory_path() / ("bench_pipeline_" + std::to_string(::getpid()));
  std::filesystem::create_directories(folder);
  b.out.settings.format = output::DrawingFormat::Dxf;
  b.out.settings.version = output::FormatVersion::A;
  b.out.settings.fileName = "rurociag";
  b.out.settings.folders = {folder.string(), folder.string(), folder.string(), folder.string(), folder.string()};
  b.out.dxfFrame = &output::dxfSkeletonFrame();
  support::DxfSaveDialogScript dialog;
  output::OutputFileServices ui{b.hints, b.hints, dialog};
  std::uintmax_t bytes = 0;
  for (auto _ : s) {
    const std::string name = output::GetDrawingFileName(b.out.settings);
    // On failure the loop ends before anything is written, and the folder is still removed below.
    if (!output::OpenDrawingFile(b.out, name, ui)) {
      s.SkipWithError("the DXF file cannot be made");
      break;
    }
    output::WriteDrawingPrologue(b.out, output::kDrawingKindProfile, {});
    b.draw(output::kFileTarget);
    output::CloseDrawingFile(b.out);
    // The size is taken after closing, when buffered output has reached the file.
    bytes = std::filesystem::file_size(name);
  }
  s.counters["bytes"] = static_cast<double>(bytes);
  std::filesystem::remove_all(folder);
}
BENCHMARK(BM_PipelineProfileIntoDxf)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
