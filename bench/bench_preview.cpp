// Repaint of the profile view's preview in a 1600 x 1000 pane through the
// QPainter canvas, as the window paints it: the sheets the sheet generator
// draws for a topic of 200 profiles (the profile sheets benchmark's topic,
// five profiles to a row, two rows to a sheet) with the whole drawing in
// the pane, zoomed onto one sheet, onto two sheets and five times onto the
// middle of the drawing (98 040 entities; zoomed, the pane shows thousands
// of table values a few pixels high). Each iteration repaints the same
// placement with the texts the pane shaped before, as the window repaints
// after a pan or at the same zoom; the first repaint at a new zoom shapes
// its texts and is measured on its own. Wall time beside the process's CPU
// time: the painter works on this thread only, so on an idle machine the
// two agree.
//
// A made-up strip of 100 sheets of short texts and lines side by side is
// kept as the case of a store with many more entities than the generator's
// drawing, all of them in the pane.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <memory>

#include "generators/sheet_layout.h"
#include "profile_sheet_topic.h"
#include "views/ui/preview_image.h"

namespace {

constexpr int kPaneWidth = 1600, kPaneHeight = 1000;

void ensureApp() {
  if (QGuiApplication::instance()) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench_preview";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);
}

// The generator's sheets in the profile view's store, with the settings the
// window hands the renderer after the generation.
struct GeneratedSheets {
  bench_topic::SheetRun run;
  views::RenderSettings settings;

  GeneratedSheets() {
    run.GeneratePreview();
    const auto& c = run.out.config;
    namespace row = generators::frame_row;
    settings.layers = &c.layerTable;
    settings.textStyles = &c.textStyleTable;
    settings.frameHeight = c.optionDistances[row::kHeight];
    settings.innerMargin = c.optionDistances[row::kMargin];
    settings.sheetWidth = c.optionDistances[row::kSheetWidth];
    settings.profileStartX = run.state.profileStartX;
    settings.sheetBottomY = run.state.sheetBottomY;
  }
};

GeneratedSheets& sheets() {
  static GeneratedSheets s;
  return s;
}

views::Viewport fitted(const output::PreviewStore& store, double factorX = 1, double factorY = 1) {
  views::Viewport vp;
  vp.ViewKind = output::kProfileViewKind;
  vp.DrawingFactorX = factorX;
  vp.DrawingFactorY = factorY;
  vp.PixelsPerUnit = 1;
  vp.SetPaneSizes({kPaneWidth, kPaneHeight}, {kPaneWidth, kPaneHeight}, {kPaneWidth, 0});
  vp.ZoomAll(store);
  return vp;
}

// The sheets fitted at the drawing factors the generator used.
views::Viewport fitted(const GeneratedSheets& g) {
  return fitted(g.run.store, g.run.view.drawingFactorX, g.run.view.drawingFactorY);
}

// With BENCH_PREVIEW_PNG set each benchmark's last image is kept there, for
// a pixel-for-pixel comparison of what two builds draw.
// With `firstAtZoom` every repaint starts without shaped texts.
void repaint(benchmark::State& state, const output::PreviewStore& store, const views::Viewport& vp,
             const views::RenderSettings& settings, const char* name, bool firstAtZoom = false) {
  QImage img(kPaneWidth, kPaneHeight, QImage::Format_RGB32);
  auto layouts = std::make_unique<views::TextLayouts>();
  for (auto _ : state) {
    if (firstAtZoom) {
      state.PauseTiming();
      layouts = std::make_unique<views::TextLayouts>();
      state.ResumeTiming();
    }
    views::RenderPreviewImage(img, store, vp, settings, layouts.get());
    benchmark::DoNotOptimize(img.constBits());
  }
  if (const char* dir = std::getenv("BENCH_PREVIEW_PNG")) img.save(QString(dir) + "/" + name + ".png");
}

// The whole drawing fitted, then a zoom window around `count` sheets from
// the middle one down, as the user drags it over their frames. The sheets
// lie one under another, each as wide as the drawing; the window's width
// sets the scale.
views::Viewport zoomedOnSheets(const GeneratedSheets& g, int count) {
  views::Viewport vp = fitted(g);
  const int all = bench_topic::kProfiles / (g.run.run.choice.perRow * g.run.run.choice.rowsPerSheet);
  const long double pitch = (vp.ExtentMaxY - vp.ExtentMinY) / all;
  const long double top = vp.ExtentMaxY - (all / 2) * pitch;
  const views::PaneOrigin origin = vp.originOf(views::Pane::Main);
  const views::ScreenPoint a = vp.WorldToScreen({vp.ExtentMinX, top}, origin);
  const views::ScreenPoint b = vp.WorldToScreen({vp.ExtentMaxX, top - count * pitch}, origin);
  vp.ZoomToWindow(views::Pane::Main, a, b);
  return vp;
}

void BM_SheetsWholeDrawing(benchmark::State& state) {
  ensureApp();
  GeneratedSheets& g = sheets();
  repaint(state, g.run.store, fitted(g), g.settings, "sheets-whole");
}

void BM_SheetsOneSheet(benchmark::State& state) {
  ensureApp();
  GeneratedSheets& g = sheets();
  repaint(state, g.run.store, zoomedOnSheets(g, 1), g.settings, "sheets-one");
}

void BM_SheetsTwoSheets(benchmark::State& state) {
  ensureApp();
  GeneratedSheets& g = sheets();
  repaint(state, g.run.store, zoomedOnSheets(g, 2), g.settings, "sheets-two");
}

// Five times the fitted scale about the middle of the drawing.
views::Viewport fiveTimesMiddle(const GeneratedSheets& g) {
  views::Viewport vp = fitted(g);
  vp.CenterView(views::Pane::Main, kPaneWidth / 2.0L, 1 / 5.0L, kPaneHeight / 2.0L);
  return vp;
}

void BM_SheetsFiveTimesMiddle(benchmark::State& state) {
  ensureApp();
  GeneratedSheets& g = sheets();
  repaint(state, g.run.store, fiveTimesMiddle(g), g.settings, "sheets-5x");
}

void BM_SheetsFiveTimesMiddleFirstAtZoom(benchmark::State& state) {
  ensureApp();
  GeneratedSheets& g = sheets();
  repaint(state, g.run.store, fiveTimesMiddle(g), g.settings, "sheets-5x-first", true);
}

// --- a store of 100 000 made-up entities ------------------------------------

constexpr int kStripSheets = 100;
constexpr int kEntitiesPerSheet = 1000;
constexpr double kStripSheetWidth = 420, kStripSheetHeight = 297;

// Each sheet: a frame, the table's lines, a terrain and a pipe polyline,
// manholes as circles, and the table's texts.
struct Strip {
  output::PreviewStore store;
  output::LayerTable layers{};
  output::TextStyleTable styles{};
  views::RenderSettings settings;

  Strip() {
    settings.layers = &layers;
    settings.textStyles = &styles;
    store.EnsureProfiles(0, kStripSheets);
    for (int k = 0; k <= kStripSheets; ++k) store.EnsureLayers(0, k, 28);
    for (int i = 1; i <= 28; ++i) layers[static_cast<std::size_t>(i)] = {true, "W", i % 5 == 0 ? "DASHED" : "CONTINUOUS", i, 0.25f};
    for (int i = 1; i <= 56; ++i) styles[static_cast<std::size_t>(i)] = {"S", "romans", 2.0, 0.8};
    for (int s = 0; s < kStripSheets; ++s) {
      const int slot = s + 1;
      const double x0 = s * (kStripSheetWidth + 20);
      store.SetProfileExtents(0, slot, x0, 0, x0 + kStripSheetWidth, kStripSheetHeight, 1, slot, 0, 0, 0);
      int n = 0;
      const auto addLine = [&](int layer, double x1, double y1, double x2, double y2) {
        output::EntycjaLinia e;
        e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
        store.append(0, slot, layer, e);
        ++n;
      };
      // Frame and 20 table rows.
      addLine(15, x0, 0, x0 + kStripSheetWidth, 0);
      addLine(15, x0 + kStripSheetWidth, 0, x0 + kStripSheetWidth, kStripSheetHeight);
      addLine(15, x0 + kStripSheetWidth, kStripSheetHeight, x0, kStripSheetHeight);
      addLine(15, x0, kStripSheetHeight, x0, 0);
      for (int r = 0; r < 20; ++r) addLine(16, x0, 10 + r * 6, x0 + kStripSheetWidth, 10 + r * 6);
      // Polylines of 40 vertices: terrain and pipe, 20 of them.
      for (int p = 0; p < 20; ++p) {
        output::Entycja2 e;
        for (int v = 0; v < 40; ++v) {
          output::PolyVertex pv;
          output::SetPolyVertex(pv, x0 + 10 + v * 10, 150 + p * 5 + 10 * std::sin(v * 0.3 + p), 0);
          e.vertices.push_back(pv);
        }
        e.maxXIndex = 39;
        for (int v = 1; v < 40; ++v) {
          if (e.vertices[v].Y < e.vertices[e.minYIndex].Y) e.minYIndex = static_cast<std::uint16_t>(v);
          if (e.vertices[v].Y > e.vertices[e.maxYIndex].Y) e.maxYIndex = static_cast<std::uint16_t>(v);
        }
        store.append(0, slot, 3 + p % 4, e);
        ++n;
      }
      // Manholes.
      for (int c = 0; c < 60; ++c) {
        output::EntycjaLuk e;
        e.kind = 4, e.cx = x0 + 10 + c * 6.5, e.cy = 140, e.radius = 1.5;
        store.append(0, slot, 8, e);
        ++n;
      }
      // Texts of the table: values every few millimetres.
      for (int t = 0; t < 300; ++t) {
        output::Entycja5 e;
        e.kind = 7, e.style = 1 + t % 10, e.rotation = t % 3 == 0 ? 90.0f : 0.0f;
        e.x1 = x0 + 5 + (t % 75) * 5.5, e.y1 = 12 + (t / 75) * 12;
        e.x2 = e.x1 + (e.rotation == 0 ? 8 : 0), e.y2 = e.y1 + (e.rotation == 0 ? 0 : 8);
        e.text = "123.45";
        store.append(0, slot, 20 + t % 5, e);
        ++n;
      }
      // The rest: short lines (hatching, ticks).
      for (int l = 0; n < kEntitiesPerSheet; ++l) addLine(10 + l % 4, x0 + (l % 400), 60 + (l / 400) * 3, x0 + (l % 400) + 0.8, 62 + (l / 400) * 3);
    }
  }
};

void BM_StripWholeDrawing(benchmark::State& state) {
  ensureApp();
  static Strip strip;
  repaint(state, strip.store, fitted(strip.store), strip.settings, "strip-whole");
}

}  // namespace

// Wall time beside the process's CPU time; with BENCH_PREVIEW_REPAINTS=n
// each case repaints n times, for instruction counts under callgrind
// (the difference of two counts is the cost of the repaints between).
void asRepainted(benchmark::internal::Benchmark* b) {
  b->MeasureProcessCPUTime()->UseRealTime()->Unit(benchmark::kMillisecond);
  if (const char* n = std::getenv("BENCH_PREVIEW_REPAINTS")) b->Iterations(std::max(1, std::atoi(n)));
}

BENCHMARK(BM_SheetsWholeDrawing)->Apply(asRepainted);
BENCHMARK(BM_SheetsOneSheet)->Apply(asRepainted);
BENCHMARK(BM_SheetsTwoSheets)->Apply(asRepainted);
BENCHMARK(BM_SheetsFiveTimesMiddle)->Apply(asRepainted);
BENCHMARK(BM_SheetsFiveTimesMiddleFirstAtZoom)->Apply(asRepainted);
BENCHMARK(BM_StripWholeDrawing)->Apply(asRepainted);
