// Every profile sheet of a topic of 200 profiles (20 route nodes each, with
// a borehole, a soil layer, an element and trench descriptions per
// profile), drawn by the sheet generator five profiles to a row, two rows
// to a sheet: into the profile view's preview store, and into a DXF file
// (2000 and R12) with its prologue, over in-memory table files.

#include <benchmark/benchmark.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "database/services/message_service.h"
#include "database/services/status_hint.h"
#include "database/services/wait_notice.h"
#include "database/tables_defaults.h"
#include "database/tables_files.h"
#include "database/tables_layout.h"
#include "database/work_cursors.h"
#include "generators/sheet_generator.h"
#include "generators/sheet_layout.h"
#include "output/drawing_file.h"
#include "output/drawing_prologue.h"
#include "output/drawing_view.h"
#include "output/dxf_skeleton.h"
#include "platform/db/dataset.h"
#include "platform/db/memory_table_file.h"
#include "profile_sheet_topic.h"

namespace {

using namespace bench_topic;

void BM_ProfileSheetsPreview(benchmark::State& state) {
  SheetRun b;
  std::int64_t entities = 0;
  for (auto _ : state) {
    b.GeneratePreview();
    entities = 0;
    for (const auto& p : b.store.rows[0].profiles)
      for (const auto& l : p.layers)
        for (int c : l.counts) entities += c;
  }
  if (b.run.drawnProfiles != kProfiles) state.SkipWithError("not every profile was drawn");
  state.SetItemsProcessed(state.iterations() * kProfiles);
  state.counters["entities"] = static_cast<double>(entities);
}
// CPU time is the whole process's: the table reads and the batches' block
// rewrites of the data layer run on helper threads as well.
BENCHMARK(BM_ProfileSheetsPreview)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

void BM_ProfileSheetsDxf(benchmark::State& state) {
  SheetRun b;
  const auto version = static_cast<output::FormatVersion>(state.range(0));
  const std::string path =
      (std::filesystem::temp_directory_path() / ("bench_sheets_" + std::to_string(state.range(0)) + ".dxf")).string();
  b.out.settings.format = output::DrawingFormat::Dxf;
  b.out.settings.version = version;
  b.out.dxfFrame = &output::dxfSkeletonFrame();
  output::OutputFileServices ui{b.quiet, b.quiet, b.quiet};
  std::uint64_t bytes = 0;
  for (auto _ : state) {
    if (!output::OpenDrawingFile(b.out, path, ui)) {
      state.SkipWithError("cannot create the file");
      return;
    }
    output::WriteDrawingPrologue(b.out, output::kDrawingKindProfile, {});
    generators::GenerateProfileDrawing(b.run, output::kFileTarget, 0);
    output::CloseDrawingFile(b.out);
    bytes = std::filesystem::file_size(path);
  }
  std::filesystem::remove(path);
  if (b.run.drawnProfiles != kProfiles) state.SkipWithError("not every profile was drawn");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
  state.counters["bytes"] = static_cast<double>(bytes);
}
BENCHMARK(BM_ProfileSheetsDxf)->MeasureProcessCPUTime()
    ->Arg(0)
    ->Arg(1)
    ->ArgName("r12")
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->DisplayAggregatesOnly(true);

}  // namespace
