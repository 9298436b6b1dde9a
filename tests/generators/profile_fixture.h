#pragma once
// A profile drawing bench for tests: a small topic on the real working
// tables with the work cursors over it, a drawing output with the sample
// configuration, a preview store sized for one profile, the profile view,
// the drawing state and a context drawing into profile entry 1 of drawing 0.
// The recorded entities are read back from the store by layer, so tests
// assert coordinates, layers and texts; `drawToDxf` runs the same routines
// into a complete DXF file for the independent reader.

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

#include "database/number_text.h"
#include "database/tables_defaults.h"
#include "database/tables_files.h"
#include "database/tables_layout.h"
#include "database/work_cursors.h"
#include "generators/profile_context.h"
#include "output/drawing_file.h"
#include "output/drawing_prologue.h"
#include "output/dxf_skeleton.h"
#include "output/drawing_view.h"
#include "output/dxf_sample_config.h"
#include "output/dxf_test_files.h"
#include "support/message_recorder.h"
#include "support/output_recorders.h"
#include "support/topic_builder.h"

namespace generators_test {

using support::FieldValues;
using support::ProfileKey;

inline db::Value num(double v) { return db::Value::number(v); }
inline db::Value txt(const char* s) { return db::Value::text(s); }

// Drawn coordinates are sums of scaled lengths, equal up to rounding.
inline bool near(double a, double b, double eps = 1e-9) { return std::abs(a - b) < eps; }
inline bool nearMicro(double a, double b) { return near(a, b, 1e-6); }

// The project tables of a topic, including the ones the work cursors open
// besides those the builder makes.
struct DrawingTopic {
  support::TopicBuilder topic;
  DrawingTopic() {
    for (auto [name, layout] :
         {std::pair{database::files::VerticalDescriptions, database::Layout::VerticalDescriptions},
          std::pair{database::files::DrawingConfig, database::Layout::DrawingConfig}})
      topic.session().createTable(topic.folder(), std::string(name), database::tableSchema(layout));
    topic.session().createTable("konfig", std::string(database::files::DrawingDefaults),
                                database::tableSchema(database::Layout::DrawingDefaults));
  }
};

class ProfileDrawingTest : public ::testing::Test {
 protected:
  static constexpr int kEntry = 1;  // entry 0 holds the sheet frames

  ProfileDrawingTest() : dp(data.topic.session()), view(out, store), ctx(view, state, dp, output::kPreviewTarget, 0, kEntry) {
    out.config = output::testing::sampleDrawingConfig();
    for (int i = 1; i <= output::kTextStyleCount; ++i) {
      const auto& s = out.config.textStyleTable[static_cast<std::size_t>(i)];
      out.styleHeightTexts[static_cast<std::size_t>(i)] = database::FloatToFixedText(s.height, database::Decimals(2));
      out.styleWidthTexts[static_cast<std::size_t>(i)] =
          database::FloatToFixedText(s.widthFactor, database::Decimals(2));
    }
    view.hints = &hints;
    view.drawingFactorX = 1.0;
    view.drawingFactorY = 0.1;
    EXPECT_TRUE(store.EnsureDrawings(0));
    EXPECT_TRUE(store.EnsureProfiles(0, kEntry));
    for (int e = 0; e <= kEntry; ++e) EXPECT_TRUE(store.EnsureLayers(0, e, 28));
  }
  ~ProfileDrawingTest() override { dp.CloseWorkCursors(); }

  // Opens the work cursors once the topic is filled, on the profile `k`.
  void openOn(ProfileKey k) {
    dp.SetWorkCursorsFolder(data.topic.folder(), "konfig");
    dp.OpenWorkCursors();
    dp.LocateWorkProject(k.project);
    dp.LocateWorkProfile(k.kolektor, k.profil, k.trasa);
  }

  // A record of the vertical-description table (roads and terrain
  // features of the current profile).
  void addVerticalDescription(const FieldValues& fields) {
    db::Record r = database::emptyRecord(database::Layout::VerticalDescriptions);
    for (const auto& [name, value] : fields) database::setField(r, database::Layout::VerticalDescriptions, name, value);
    db::Dataset ds(data.topic.session(), data.topic.folder(), std::string(database::files::VerticalDescriptions));
    ds.open();
    ds.appendRecord(r);
    ds.close();
  }

  // The profile table laid out from row 0 at `top` downwards, each shown
  // row `height` high; a hidden row keeps the Y of the row above it.
  void layOutTable(std::initializer_list<int> shown, double top = 100.0, double height = 8.0) {
    auto& rows = out.options.tableRows;
    double y = top;
    rows[0] = {1, 0.0f, static_cast<float>(top)};
    for (int i = 1; i < output::kTableRowCount; ++i) {
      const bool on = std::find(shown.begin(), shown.end(), i) != shown.end();
      if (on) y -= height;
      rows[static_cast<std::size_t>(i)] = {on ? 1 : 0, on ? static_cast<float>(height) : 0.0f, static_cast<float>(y)};
    }
  }

  // Puts a cursor on its first record at chainage `mb`.
  static void moveTo(db::Dataset& ds, double mb) {
    for (ds.first(); !ds.eof(); ds.next())
      if (std::abs(ds.field("N8").asFloat() - mb) < 1e-9) return;
    FAIL() << "no record at " << mb;
  }

  // --- what the preview store recorded (entry 1 unless told) ------------
  const output::WarstwaEntycji& layer(int n, int entry = kEntry) const { return *store.layerAt(0, entry, n); }
  template <typename T>
  static std::vector<T> firstOf(const std::vector<T>& all, std::int32_t count) {
    return {all.begin(), all.begin() + count};
  }
  std::vector<output::EntycjaLinia> lines(int n) const {
    return firstOf(layer(n).lines, layer(n).counts[output::kLineArray]);
  }
  std::vector<output::Entycja2> polylines(int n) const {
    return firstOf(layer(n).polylines, layer(n).counts[output::kPolylineArray]);
  }
  std::vector<output::EntycjaLuk> arcs(int n) const {
    return firstOf(layer(n).arcs, layer(n).counts[output::kArcArray]);
  }
  std::vector<output::Entycja5> texts(int n) const {
    return firstOf(layer(n).texts, layer(n).counts[output::kTextArray]);
  }
  // Entities of every kind on every layer of the entry.
  int entityCount(int entry = kEntry) const {
    int total = 0;
    for (int n = 0; n <= 28; ++n)
      for (int c : layer(n, entry).counts) total += c;
    return total;
  }

  // Runs `draw` with the context turned to a complete DXF file of the chosen
  // version in `folder`; returns the file's path.
  std::string drawToDxf(const output::testing::ScratchFolder& folder, output::FormatVersion version,
                        const std::string& name, const std::function<void(const generators::ProfileContext&)>& draw) {
    out.settings.format = output::DrawingFormat::Dxf;
    out.settings.version = version;
    out.settings.fileName = name;
    const std::string f = folder.path().string();
    out.settings.folders = {f, f, f, f, f};
    out.dxfFrame = &output::dxfSkeletonFrame();
    support::DxfSaveDialogScript saveDialog;
    output::OutputFileServices ui{hints, hints, saveDialog};
    const std::string path = output::GetDrawingFileName(out.settings);
    EXPECT_TRUE(output::OpenDrawingFile(out, path, ui));
    output::WriteDrawingPrologue(out, output::kDrawingKindProfile, {});
    const generators::ProfileContext fileCtx(view, state, dp, output::kFileTarget, 0, kEntry);
    draw(fileCtx);
    output::CloseDrawingFile(out);
    return path;
  }

  DrawingTopic data;
  database::TDP dp;
  output::DrawingOutput out;
  output::PreviewStore store;
  output::DrawingView view;
  generators::ProfileDrawingState state;
  support::MessageRecorder hints;
  generators::ProfileContext ctx;
};

}  // namespace generators_test
