// The profile header with its table grid, both ground lines and 50 manholes
// at the finest detail, drawn into the profile view's preview store: the
// part of every profile regeneration that draws the frame and the nodes.
// Reports the entities drawn and their rate.

#include <benchmark/benchmark.h>

#include "generators/profile_frame_topic.h"
#include "support/message_recorder.h"

namespace {

struct Bench {
  support::TopicBuilder topic;
  database::TDP dp{topic.session()};
  output::DrawingOutput out;
  output::PreviewStore store;
  output::DrawingView view{out, store};
  generators::ProfileDrawingState state;
  support::MessageRecorder hints;

  Bench() {
    generators_test::BuildFrameTopic(topic);
    dp.SetWorkCursorsFolder(topic.folder(), "konfig");
    dp.OpenWorkCursors();
    dp.LocateWorkProject(1);
    dp.LocateWorkProfile(1, 0, 0);
    generators_test::PrepareFrameDrawing(out, view, state);
    view.hints = &hints;
    store.EnsureDrawings(0);
    store.EnsureProfiles(0, 1);
    store.EnsureLayers(0, 1, 28);
  }
  ~Bench() { dp.CloseWorkCursors(); }
};

void BM_ProfileFrameGroundAndManholesIntoPreview(benchmark::State& s) {
  Bench b;
  double entities = 0;
  for (auto _ : s) {
    b.store.ClearLayers(0, 1);
    const generators::ProfileContext ctx(b.view, b.state, b.dp, output::kPreviewTarget, 0, 1);
    generators_test::DrawFrameGroundAndManholes(ctx);
    entities = 0;
    for (int n = 0; n <= 28; ++n)
      for (int c : b.store.layerAt(0, 1, n)->counts) entities += c;
  }
  s.counters["entities"] = entities;
  // Entities drawn per second of drawing (a thousandth of it per millisecond).
  s.counters["entity_rate"] = benchmark::Counter(entities, benchmark::Counter::kIsIterationInvariantRate);
}
// CPU time is the whole process's: the table reads and the batches' block
// rewrites of the data layer run on helper threads as well.
BENCHMARK(BM_ProfileFrameGroundAndManholesIntoPreview)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

}  // namespace
