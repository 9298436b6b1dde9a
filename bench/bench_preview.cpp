// Repaint of a large profile preview: 100 000 stored entities (a topic's
// profile sheets side by side) drawn into a 1600 x 1000 image through the
// QPainter canvas, once with the whole drawing in the pane and once zoomed
// into one sheet.

#include <benchmark/benchmark.h>

#include <QGuiApplication>
#include <QImage>
#include <cmath>
#include <cstdlib>

#include "views/ui/preview_image.h"

namespace {

constexpr int kSheets = 100;
constexpr int kEntitiesPerSheet = 1000;  // 100 000 in all
constexpr double kSheetWidth = 420, kSheetHeight = 297;

void ensureApp() {
  if (QGuiApplication::instance()) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench_preview";
  static char* argv[] = {name, nullptr};
  new QGuiApplication(argc, argv);
}

// Each sheet: a frame, the table's lines, a terrain and a pipe polyline,
// manholes as circles, and the table's texts.
struct LargeTopic {
  output::PreviewStore store;
  output::LayerTable layers{};
  output::TextStyleTable styles{};

  LargeTopic() {
    store.EnsureProfiles(0, kSheets);
    for (int k = 0; k <= kSheets; ++k) store.EnsureLayers(0, k, 28);
    for (int i = 1; i <= 28; ++i) layers[static_cast<std::size_t>(i)] = {true, "W", i % 5 == 0 ? "DASHED" : "CONTINUOUS", i, 0.25f};
    for (int i = 1; i <= 56; ++i) styles[static_cast<std::size_t>(i)] = {"S", "romans", 2.0, 0.8};
    for (int s = 0; s < kSheets; ++s) {
      const int slot = s + 1;
      const double x0 = s * (kSheetWidth + 20);
      store.SetProfileExtents(0, slot, x0, 0, x0 + kSheetWidth, kSheetHeight, 1, slot, 0, 0, 0);
      int n = 0;
      const auto addLine = [&](int layer, double x1, double y1, double x2, double y2) {
        output::EntycjaLinia e;
        e.x1 = x1, e.y1 = y1, e.x2 = x2, e.y2 = y2;
        store.append(0, slot, layer, e);
        ++n;
      };
      // Frame and 20 table rows.
      addLine(15, x0, 0, x0 + kSheetWidth, 0);
      addLine(15, x0 + kSheetWidth, 0, x0 + kSheetWidth, kSheetHeight);
      addLine(15, x0 + kSheetWidth, kSheetHeight, x0, kSheetHeight);
      addLine(15, x0, kSheetHeight, x0, 0);
      for (int r = 0; r < 20; ++r) addLine(16, x0, 10 + r * 6, x0 + kSheetWidth, 10 + r * 6);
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

LargeTopic& topic() {
  static LargeTopic t;
  return t;
}

views::Viewport fitted(const output::PreviewStore& store) {
  views::Viewport vp;
  vp.ViewKind = output::kProfileViewKind;
  vp.PixelsPerUnit = 1;
  vp.SetPaneSizes({1600, 1000}, {1600, 1000}, {1600, 0});
  vp.ZoomAll(store);
  return vp;
}

// With BENCH_PREVIEW_PNG set each benchmark's last image is kept there, for
// a pixel-for-pixel comparison of what two builds draw.
void repaint(benchmark::State& state, const views::Viewport& vp, const char* name) {
  LargeTopic& t = topic();
  views::RenderSettings s;
  s.layers = &t.layers;
  s.textStyles = &t.styles;
  QImage img(1600, 1000, QImage::Format_RGB32);
  for (auto _ : state) {
    views::RenderPreviewImage(img, t.store, vp, s);
    benchmark::DoNotOptimize(img.constBits());
  }
  if (const char* dir = std::getenv("BENCH_PREVIEW_PNG")) img.save(QString(dir) + "/" + name + ".png");
}

void BM_RepaintWholeDrawing(benchmark::State& state) {
  ensureApp();
  repaint(state, fitted(topic().store), "whole");
}

void BM_RepaintOneSheet(benchmark::State& state) {
  ensureApp();
  views::Viewport vp = fitted(topic().store);
  // Zoom window onto the 50th sheet: 440 units per sheet.
  const long double x = vp.ViewOriginX + 49 * 440 * vp.PixelsPerUnit;
  vp.ZoomToWindow(views::Pane::Main, {x, 0}, {x + 440 * vp.PixelsPerUnit, 1000});
  repaint(state, vp, "one-sheet");
}

void BM_RepaintTwoSheets(benchmark::State& state) {
  ensureApp();
  views::Viewport vp = fitted(topic().store);
  const long double x = vp.ViewOriginX + 49 * 440 * vp.PixelsPerUnit;
  vp.ZoomToWindow(views::Pane::Main, {x, 0}, {x + 880 * vp.PixelsPerUnit, 1000});
  repaint(state, vp, "two-sheets");
}

}  // namespace

BENCHMARK(BM_RepaintWholeDrawing)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintOneSheet)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RepaintTwoSheets)->Unit(benchmark::kMillisecond);
