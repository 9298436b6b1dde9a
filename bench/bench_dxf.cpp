// Writing a DXF drawing of one million entities through the drawing
// primitives: the skeleton, the prologue and a mix of lines, texts, circles
// and polylines, in DXF 2000 and R12. bench_dxf.sh runs it beside ezdxf
// writing the same entities (bench_dxf_ezdxf.py). BM_SameBytesToPageCache
// and BM_SameBytesFsynced write as many bytes as the drawing had in 64 KB
// pieces, into the page cache only and fsync'd as the writer syncs its file:
// the writer's speed as a share of what the disk takes (the plain write's
// median real time over the writer's; bench_dxf.sh prints both shares).
//
// Entities: --benchmark_filter as usual; the count can be lowered with the
// environment variable BENCH_DXF_ENTITIES for a quick look.
// BENCH_DXF_KEEP=<folder> leaves the two DXF files there (the same bytes
// must come out of every change of the writer).

#include <benchmark/benchmark.h>

#include <array>
#include <cstdlib>
#include <filesystem>
#include <string>

#include "output/drawing_prologue.h"
#include "output/drawing_view.h"
#include "output/dxf_skeleton.h"
#include "output/preview_store.h"
#include "plain_write.h"

namespace {

using namespace output;

constexpr int kLinesLayer = 15;  // "Linie tabeli"
constexpr int kValuesLayer = 1;  // "Teren proj."
constexpr int kValuesStyle = 2;  // "Wartości"

// Bytes of the last drawing of each version, for the plain write.
std::uint64_t g_bytes[2] = {0, 0};

long entityCount() {
  const char* n = std::getenv("BENCH_DXF_ENTITIES");
  return n != nullptr ? std::max(10L, std::atol(n)) : 1'000'000L;
}

void configure(DrawingOutput& out) {
  Layer& lines = out.config.layerTable[kLinesLayer];
  lines = {true, "Linie tabeli", "CONTINUOUS", 7, 0.0f};
  Layer& values = out.config.layerTable[kValuesLayer];
  values = {true, "Teren proj.", "CONTINUOUS", 1, 0.0f};
  for (int s = 1; s <= kTextStyleCount; ++s)
    out.config.textStyleTable[s] = {s == kValuesStyle ? "Wartości" : "Styl " + std::to_string(s),
                                    "romans.shx", 2.5, 0.8};
}

// Ten entities per step: six lines, two texts, a circle and a polyline of
// four points — the mix of a profile sheet's table and values.
void drawEntities(DrawingView& view, long entities) {
  DrawingOutput& out = view.output();
  for (long i = 0; i < entities / 10; ++i) {
    const double x = static_cast<double>(i) * 0.5;
    out.currentLayer = kLinesLayer;
    for (int k = 0; k < 6; ++k)
      view.EmitLine(kFileTarget, 0, 0, x, k * 2.0, x + 10.0, k * 2.0 + 1.0, 0.0, 0);
    out.currentLayer = kValuesLayer;
    for (int k = 0; k < 2; ++k)
      view.EmitText(kFileTarget, 0, 0, true, "123.45", x, 20.0 + k, 0.0, 0, 0, kJustifyLeft, kValuesStyle);
    view.EmitCircle(kFileTarget, 0, 0, x, 30.0, 0.0, 1.5, 0);
    const std::array<PolyVertex, 4> points = {PolyVertex{x, 40.0, 0.0}, PolyVertex{x + 1.0, 41.0, 0.0},
                                              PolyVertex{x + 2.0, 40.0, 0.0}, PolyVertex{x + 3.0, 41.0, 0.0}};
    view.EmitPolyline(kFileTarget, 0, 0, 0, 0, points, 0, 0.0);
  }
}

void BM_WriteDxf(benchmark::State& state) {
  const auto version = static_cast<FormatVersion>(state.range(0));
  const long entities = entityCount();
  const std::string path =
      (std::filesystem::temp_directory_path() / ("bench_dxf_" + std::to_string(state.range(0)) + ".dxf")).string();
  std::uint64_t bytes = 0;
  for (auto _ : state) {
    DrawingOutput out;
    configure(out);
    out.settings.format = DrawingFormat::Dxf;
    out.settings.version = version;
    PreviewStore store;
    DrawingView view(out, store);
    if (!out.file.create(path)) {
      state.SkipWithError("cannot create the file");
      return;
    }
    OpenDxfFile(out, static_cast<int>(version));
    WriteDrawingPrologue(out, kDrawingKindProfile, {});
    drawEntities(view, entities);
    CloseDxfFile(out);
    bytes = out.file.bytesWritten();
    out.file.close();
  }
  if (const char* keep = std::getenv("BENCH_DXF_KEEP"))
    std::filesystem::rename(path, std::filesystem::path(keep) / std::filesystem::path(path).filename());
  else
    std::filesystem::remove(path);
  g_bytes[state.range(0) != 0 ? 1 : 0] = bytes;
  state.SetItemsProcessed(state.iterations() * entities);
  state.SetBytesProcessed(state.iterations() * static_cast<std::int64_t>(bytes));
  state.counters["bytes"] = static_cast<double>(bytes);
  state.counters["entities"] = static_cast<double>(entities);
}

// The writer and the two plain writes it is compared with run alike: both
// versions, real time, medians of five; the CPU time is the whole process's,
// the writer's threads included.
void AsWriteRun(benchmark::internal::Benchmark* b) {
  b->UseRealTime()
      ->MeasureProcessCPUTime()
      ->Arg(0)
      ->Arg(1)
      ->ArgName("r12")
      ->Unit(benchmark::kMillisecond)
      ->Iterations(3)
      ->Repetitions(5)
      ->DisplayAggregatesOnly(true);
}

BENCHMARK(BM_WriteDxf)->Apply(AsWriteRun);

// The same number of bytes without the drawing: into the page cache only,
// and fsync'd as the writer syncs its file (plain_write.h). Bytes per second
// of all three are of the real time: the writer and the fsync'd write wait
// for the disk.
std::uint64_t sameBytes(const benchmark::State& state) {
  const int version = state.range(0) != 0 ? 1 : 0;
  return g_bytes[version] != 0 ? g_bytes[version] : (64u << 20);
}

void BM_SameBytesToPageCache(benchmark::State& state) {
  bench_plain::WriteSameBytes(state, sameBytes(state), std::filesystem::temp_directory_path() / "bench_dxf_same_bytes.bin",
                              bench_plain::Sync::None);
}
void BM_SameBytesFsynced(benchmark::State& state) {
  bench_plain::WriteSameBytes(state, sameBytes(state), std::filesystem::temp_directory_path() / "bench_dxf_same_bytes.bin",
                              bench_plain::Sync::Fsync);
}
BENCHMARK(BM_SameBytesToPageCache)->Apply(AsWriteRun);
BENCHMARK(BM_SameBytesFsynced)->Apply(AsWriteRun);

}  // namespace
