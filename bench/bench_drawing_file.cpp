// The drawing file of a 200-profile topic written by the output driver as F4
// writes it: the real sheet generator bound as its generators, DXF 2000 and
// R12, from the opening to the rename over the target. Reported: entities
// and bytes per second of the whole run, and the same number of bytes
// written plainly for comparison, into the page cache only and fsync'd as
// the writer syncs its file. bench_drawing_file.sh runs it beside
// ezdxf writing the same entities (bench_drawing_file_ezdxf.py).
//
// BENCH_DXF_KEEP=<folder> leaves the two DXF files there for the ezdxf side.

#include <benchmark/benchmark.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>

#include "database/work_cursors.h"
#include "generators/profile_drawing_generators.h"
#include "output/drawing_view.h"
#include "output/driver/drawing_run.h"
#include "plain_write.h"
#include "profile_sheet_topic.h"

namespace {

using namespace bench_topic;
namespace fs = std::filesystem;

std::uint64_t g_bytes[2] = {0, 0};

// Entities of the ENTITIES section, a polyline's vertices and end marker not
// counted apart from it.
std::int64_t countEntities(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  std::string line, value;
  bool inEntities = false;
  std::int64_t n = 0;
  while (std::getline(in, line) && std::getline(in, value)) {
    if (!value.empty() && value.back() == '\r') value.pop_back();
    if (line.rfind("  0", 0) != 0) {
      if (line.rfind("  2", 0) == 0 && value == "ENTITIES") inEntities = true;
      continue;
    }
    if (value == "ENDSEC") inEntities = false;
    if (inEntities && value != "VERTEX" && value != "SEQEND" && value != "SECTION") ++n;
  }
  return n;
}

struct DriverBench {
  Topic topic;
  database::TDP dp{topic.session()};
  Quiet quiet;
  output::DrawingOutput out;
  output::PreviewStore store{&quiet};
  output::DrawingView view{out, store};
  generators::ProfileDrawingState state;
  generators::ProfileSheetRun run{view, state, dp, quiet, quiet, quiet};
  generators::ProfileDrawingGenerators generators{run};
  output::FixedDrawingRunViews views;

  explicit DriverBench(const fs::path& folder) {
    view.hints = &quiet;
    view.levels = &state;
    dp.SetWorkCursorsFolder(kFolder, kConfigFolder);
    dp.OpenWorkCursors();
    dp.LocateWorkProject(1);
    dp.LocateWorkProfile(1, 0, 0);
    run.choice.scope = 2;
    run.choice.perRow = 5;
    run.choice.rowsPerSheet = 2;
    out.settings.format = output::DrawingFormat::Dxf;
    out.settings.folders = {folder.string(), folder.string(), folder.string(), folder.string(), folder.string()};
  }
  ~DriverBench() { dp.CloseWorkCursors(); }

  std::string generate() {
    // The topic has no configuration rows: each run starts from this one.
    configure(out);
    generators::SyncDrawingOptions(out);
    output::DrawingRun r{out, dp, {quiet, quiet, quiet}, generators, views};
    return output::GenerateDrawingFile(r, output::kDrawingKindProfile);
  }
};

void BM_DrawingFileDxf(benchmark::State& state) {
  const int version = static_cast<int>(state.range(0));
  const char* keep = std::getenv("BENCH_DXF_KEEP");
  const fs::path folder = keep != nullptr ? fs::path(keep) : fs::temp_directory_path() / "bench_drawing_file";
  fs::create_directories(folder);
  DriverBench b(folder);
  b.out.settings.version = static_cast<output::FormatVersion>(version);
  b.out.settings.fileName = version == 0 ? "tematDXF2000" : "tematDXFR12";
  std::string path;
  for (auto _ : state) path = b.generate();
  const std::uint64_t bytes = fs::file_size(path);
  const std::int64_t entities = countEntities(path);
  g_bytes[version] = bytes;
  if (keep == nullptr) fs::remove_all(folder);
  if (b.run.drawnProfiles != kProfiles) state.SkipWithError("not every profile was drawn");
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
  state.counters["entities"] = static_cast<double>(entities);
  state.counters["entities_per_s"] =
      benchmark::Counter(static_cast<double>(entities), benchmark::Counter::kIsIterationInvariantRate);
  state.counters["bytes"] = static_cast<double>(bytes);
}
// CPU time is the whole process's: the table reads and the batches' block
// rewrites of the data layer run on helper threads as well.
BENCHMARK(BM_DrawingFileDxf)->MeasureProcessCPUTime()->UseRealTime()->Arg(0)->Arg(1)->ArgName("r12")->Unit(benchmark::kMillisecond);

// The same number of bytes without the drawing: into the page cache only,
// and fsync'd as the writer syncs its file (plain_write.h). Rates here are
// of the real time: the writer and the fsync'd write wait for the disk.
std::uint64_t sameBytes(const benchmark::State& state) {
  const auto version = static_cast<std::size_t>(state.range(0));
  return g_bytes[version] != 0 ? g_bytes[version] : (64u << 20);
}

void BM_SameBytesToPageCache(benchmark::State& state) {
  bench_plain::WriteSameBytes(state, sameBytes(state), fs::temp_directory_path() / "bench_same_bytes.bin",
                              bench_plain::Sync::None);
}
BENCHMARK(BM_SameBytesToPageCache)->UseRealTime()->Arg(0)->Arg(1)->ArgName("r12")->Unit(benchmark::kMillisecond);

void BM_SameBytesFsynced(benchmark::State& state) {
  bench_plain::WriteSameBytes(state, sameBytes(state), fs::temp_directory_path() / "bench_same_bytes.bin",
                              bench_plain::Sync::Fsync);
}
BENCHMARK(BM_SameBytesFsynced)->UseRealTime()->Arg(0)->Arg(1)->ArgName("r12")->Unit(benchmark::kMillisecond);

}  // namespace
