/*
 * Builds what a profile sheet generation reads, with no disk tables and no real windows, and runs
 * the generation on demand. Topic fills the tables of one db::Session in its constructor; SheetRun
 * then opens work cursors over that session, takes its drawing settings from configure() and
 * passes Quiet wherever a dialog, notice or host is wanted. The folder constants tie the two
 * together, since the cursors must look where Topic created its tables. The rows come from fixed
 * formulas of the loop indices, so separate runs draw the same data. After construction
 * GeneratePreview() can be called repeatedly.
 */
#pragma once
// A topic of 200 profiles (20 route nodes each, with a borehole, a soil
// layer, an element and trench descriptions per profile) over in-memory
// table files, a drawing configuration for it and quiet stand-ins for the
// windows: what the profile sheet benchmarks draw.

#include <cmath>
#include <memory>
#include <optional>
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
#include "output/drawing_output.h"
#include "output/drawing_view.h"
#include "output/output_services.h"
#include "output/preview_store.h"
#include "platform/db/dataset.h"
#include "platform/db/memory_table_file.h"

namespace bench_topic {

using database::Layout;
using db::Value;

// Topic numbers the profiles from 1 to this value in N1, and GeneratePreview() passes the same
// value to the preview store, so both follow a change here.
constexpr int kProfiles = 200;
// With nodes 25 apart the route runs from 0 to 475, so the objects at 30, 60 and 120 lie within
// it.
constexpr int kNodes = 20;
// Topic creates the tables under these two names and SheetRun points the work cursors at them; the
// two uses must agree.
inline const std::string kFolder = "work";
inline const std::string kConfigFolder = "konfig";

// One object plays five interfaces, which lets SheetRun pass the same instance for several
// parameters. Every answer is fixed and returned at once, so a benchmark can't stop to wait for a
// user.
class Quiet : public database::MessageService,
              public database::WaitNotice,
              public database::StatusHint,
              public generators::ProfileGenerationHost,
              public output::DxfSaveDialog {
 public:
  database::DialogAnswer ShowMessageBox(std::string_view, std::string_view, std::string_view,
                                        database::MessageLogging) override {
    return database::DialogAnswer::Ok;
  }
  database::DialogAnswer AskYesNo(std::string_view, std::string_view, std::string_view) override {
    return database::DialogAnswer::No;
  }
  // Differs from AskYesNo: a three-way question is answered with Cancel, not No.
  database::DialogAnswer AskYesNoCancel(std::string_view, std::string_view, std::string_view) override {
    return database::DialogAnswer::Cancel;
  }
  void MessageLog(std::string_view, std::string_view, std::string_view) override {}
  void AppendServiceLog(std::string_view, std::string_view, std::string_view) override {}
  void ShowWaitNotice(std::string_view, std::string_view, std::string_view) override {}
  void CloseWaitNotice() override {}
  void ShowStatusHint(database::HintKind, std::string_view) override {}
  void HideStatusHint() override {}
  void InitDescriptionLabels() override {}
  void RebuildVerticalDescriptions() override {}
  void PostPendingProjectEdit() override {}
  bool ProfileViewActive() override { return false; }
  // An empty optional means that no file name was chosen.
  std::optional<std::string> chooseDxfFileName(const std::string&, const std::string&) override {
    return std::nullopt;
  }
};

// A slow rise with a wave on it. For nodes 0 to 19 the result stays between 98.5 and 101.9, so
// even the lowest value derived from it, 2.0 less in N22, stays above the 95 written to the
// project and profile rows.
inline double terrainAt(int i) { return 100.0 + 1.5 * std::sin(i * 0.37) + 0.02 * i; }

// The layout must be the one the record was made with, because the field name is looked up through
// it.
inline void set(db::Record& r, Layout l, const char* field, Value v) { database::setField(r, l, field, std::move(v)); }

// Writes the four key fields that profile, route and object rows have in common. N0 is the number
// of the single project row and only N1 varies, so rows with the same collector belong together.
inline void setKey(db::Record& r, Layout l, int collector) {
  set(r, l, "N0", Value::integer(1));
  set(r, l, "N1", Value::integer(collector));
  set(r, l, "N2", Value::integer(0));
  set(r, l, "N3", Value::integer(0));
}

class Topic {
 public:
  Topic() : files_(std::make_shared<db::MemoryTableFiles>()), session_(std::make_unique<db::Session>(files_)) {
    // The tables have to exist before the datasets below open them. The last three, like the
    // defaults table in the configuration folder, get no rows here.
    for (auto [name, layout] : {std::pair{database::files::Projects, Layout::Projects},
                                std::pair{database::files::Profiles, Layout::Profiles},
                                std::pair{database::files::Route, Layout::Route},
                                std::pair{database::files::Objects, Layout::Objects},
                                std::pair{database::files::DescriptionConfig, Layout::DescriptionConfig},
                                std::pair{database::files::VerticalDescriptions, Layout::VerticalDescriptions},
                                std::pair{database::files::DrawingConfig, Layout::DrawingConfig}})
      session_->createTable(kFolder, std::string(name), database::tableSchema(layout));
    session_->createTable(kConfigFolder, std::string(database::files::DrawingDefaults),
                          database::tableSchema(Layout::DrawingDefaults));

    // The lambda is called on the spot, so append() receives a finished record and not a function.
    append(database::files::Projects, [] {
      db::Record p = database::emptyRecord(Layout::Projects);
      set(p, Layout::Projects, "N0", Value::integer(1));
      set(p, Layout::Projects, "N15", Value::number(1000));
      set(p, Layout::Projects, "N16", Value::number(100));
      set(p, Layout::Projects, "N18", Value::number(95));
      return p;
    }());

    // These three stay open across the loop, which appends 200 profile, 4000 route and 600 object
    // rows; append() would open a dataset anew for every row.
    db::Dataset profiles(*session_, kFolder, std::string(database::files::Profiles));
    db::Dataset route(*session_, kFolder, std::string(database::files::Route));
    db::Dataset objects(*session_, kFolder, std::string(database::files::Objects));
    profiles.open();
    route.open();
    objects.open();
    for (int k = 1; k <= kProfiles; ++k) {
      db::Record r = database::emptyRecord(Layout::Profiles);
      setKey(r, Layout::Profiles, k);
      set(r, Layout::Profiles, "N18", Value::number(95));
      profiles.appendRecord(r);
      for (int i = 0; i < kNodes; ++i) route.appendRecord(node(k, i));
      // The second argument numbers the objects within their profile and the fourth is the
      // position. The numbers don't follow the position: object 2 at 30 lies before object 1 at
      // 60.
      objects.appendRecord(object(k, 1, "odwiert", 60.0, {{"N39", "-1.5|w-3|-6|"}, {"N40", "Gp|w|Pd|"}, {"N36", "O1"}}));
      objects.appendRecord(object(k, 2, "warstwa", 30.0, {{"N28", "-2"}, {"N32", "Pg"}, {"N38", "40|80|"}, {"N39", "-2.5|-3|"}}));
      objects.appendRecord(object(k, 3, "elem", 120.0, {{"N83", "PODSYPKA"}, {"N81", ""}, {"N88", "Podsypka"}}));
    }
  }

  // The reference is good only while this Topic lives.
  db::Session& session() { return *session_; }

 private:
  // Opens a dataset for a single row, which suits the one project record.
  template <typename Make>
  void append(std::string_view table, Make record) {
    db::Dataset ds(*session_, kFolder, std::string(table));
    ds.open();
    ds.appendRecord(record);
  }

  // Positions are written twice, N6 being 100 times N8. For i = 3, N6 is 7500, N7 is the previous
  // node's 5000, N8 is 75.0 and N12 is the step of 25.0. Node 0 has no predecessor, so its N7 and
  // N12 are 0.
  static db::Record node(int collector, int i) {
    const Layout L = Layout::Route;
    db::Record r = database::emptyRecord(L);
    setKey(r, L, collector);
    // Only the first node of a profile gets 0 in N4 and N5.
    const int marker = i == 0 ? 0 : 1;
    set(r, L, "N4", Value::integer(marker));
    set(r, L, "N5", Value::integer(marker));
    set(r, L, "N6", Value::integer(2500 * i));
    set(r, L, "N7", Value::integer(i == 0 ? 0 : 2500 * (i - 1)));
    set(r, L, "N8", Value::number(25.0 * i));
    set(r, L, "N9", Value::text("PZ"));
    set(r, L, "N10", Value::integer(i + 1));
    // Names count from 1 like N10: i = 0 gives S1 and i = 19 gives S20.
    std::string name = "S";
    name += std::to_string(i + 1);
    set(r, L, "N11", Value::text(name));
    set(r, L, "N12", Value::number(i == 0 ? 0.0 : 25.0));
    set(r, L, "N17", Value::number(terrainAt(i) - 0.3));
    set(r, L, "N18", Value::number(terrainAt(i)));
    set(r, L, "N21", Value::number(0.004));
    set(r, L, "N22", Value::number(terrainAt(i) - 2.0));
    set(r, L, "N23", Value::number(0.1));
    set(r, L, "N43", Value::number(i == 0 ? 0.0 : 25.0));
    set(r, L, "N103", Value::number(0.3));
    set(r, L, "N99", Value::number(0.32));
    set(r, L, "N106", Value::text(i < 10 ? "Wykop umocniony" : "Wykop skarpowy"));
    return r;
  }

  // Fills what the object kinds share, then the fields peculiar to one kind from the list of field
  // and text pairs.
  static db::Record object(int collector, int nr, const char* id, double mb,
                           std::initializer_list<std::pair<const char*, const char*>> texts) {
    const Layout L = Layout::Objects;
    db::Record r = database::emptyRecord(L);
    setKey(r, L, collector);
    set(r, L, "N4", Value::integer(1));
    set(r, L, "N5", Value::integer(1));
    set(r, L, "N8", Value::number(mb));
    set(r, L, "N9", Value::text(id));
    set(r, L, "N10", Value::integer(nr));
    // Runs last, so a pair naming one of the fields set above would replace its value.
    for (const auto& [field, text] : texts) set(r, L, field, Value::text(text));
    return r;
  }

  // Declared before session_, whose initializer reads it; members are built in declaration order.
  std::shared_ptr<db::MemoryTableFiles> files_;
  std::unique_ptr<db::Session> session_;
};

inline void configure(output::DrawingOutput& out) {
  auto& c = out.config;
  c.layerTable[0] = database::BaseLayer();
  // Slot 0 already holds the base layer, so the loop starts at 1. The n % 8 value runs 1 to 7,
  // then 0 for layer 8, and repeats.
  for (int n = 1; n < output::kLayerCount; ++n)
    c.layerTable[static_cast<std::size_t>(n)] = {true, "Warstwa " + std::to_string(n), "CONTINUOUS", n % 8, 0.0f};
  // Styles count from 1 up to and including kTextStyleCount, so the table needs one slot more than
  // that count.
  for (int s = 1; s <= output::kTextStyleCount; ++s)
    c.textStyleTable[static_cast<std::size_t>(s)] = {"Styl " + std::to_string(s), "romans.shx", 2.5, 0.8};
  // The remainder test shows every third row: 1, 4, 7 and so on up to 28, ten in all.
  for (int i = 1; i <= 28; ++i) c.tableRowTable[static_cast<std::size_t>(i)] = {i % 3 == 1 ? 1 : 0, 10.0f, 0.0f,
                                                                                 "Wiersz " + std::to_string(i), ""};
  c.tableRowTable[28].shown = 1;
  namespace r = generators::frame_row;
  c.optionDistances[r::kHeight] = 594;
  c.optionDistances[r::kMargin] = 10;
  c.optionDistances[r::kExtraLeftMargin] = 20;
  c.optionDistances[r::kDrawingFromLeft] = 5;
  c.optionDistances[r::kDrawingFromBottom] = 4;
  c.optionDistances[r::kTitleBlockRoom] = 180;
  c.optionDistances[r::kSheetWidth] = 841;
  c.optionDistances[r::kWholeSheets] = 1;
  c.optionFlags[21] = 0x2 | 0x8;
  // The same height and width as in the style table, 2.5 and 0.8, as texts; change both places
  // together.
  for (int i = 1; i <= output::kTextStyleCount; ++i) {
    out.styleHeightTexts[static_cast<std::size_t>(i)] = "2.50";
    out.styleWidthTexts[static_cast<std::size_t>(i)] = "0.80";
  }
}

// The topic, its work cursors and a profile view drawing every profile five
// to a row, two rows to a sheet.
struct SheetRun {
  // The order of these members matters: dp needs the topic's session, store needs quiet, view
  // needs out and store, and run needs nearly all of them. Destruction goes the other way, so the
  // session outlives dp.
  Topic topic;
  database::TDP dp{topic.session()};
  Quiet quiet;
  output::DrawingOutput out;
  output::PreviewStore store{&quiet};
  output::DrawingView view{out, store};
  generators::ProfileDrawingState state;
  generators::ProfileSheetRun run{view, state, dp, quiet, quiet, quiet};

  SheetRun() {
    configure(out);
    view.hints = &quiet;
    // The folders come first, then the opening, then the positioning. The numbers 1 and 1, 0, 0
    // are the key values of the project and of the first profile.
    dp.SetWorkCursorsFolder(kFolder, kConfigFolder);
    dp.OpenWorkCursors();
    dp.LocateWorkProject(1);
    dp.LocateWorkProfile(1, 0, 0);
    run.choice.scope = 2;
    // Five by two makes ten profiles to a sheet, so the 200 profiles come to 20 sheets.
    run.choice.perRow = 5;
    run.choice.rowsPerSheet = 2;
  }
  // Runs before any member is destroyed, so the cursors close while their session still exists.
  ~SheetRun() { dp.CloseWorkCursors(); }
  // The members refer to one another, so a copy would still point into the original.
  SheetRun(const SheetRun&) = delete;
  SheetRun& operator=(const SheetRun&) = delete;

  // Every sheet into the preview store, as the profile view generates it.
  void GeneratePreview() {
    // The store is given room for the drawing and its profiles before generation, and its layers
    // are cleared so that a repeated call starts afresh.
    store.EnsureDrawings(0);
    store.EnsureProfiles(0, kProfiles);
    store.ClearLayers(0, -1);
    generators::GenerateProfileDrawing(run, output::kPreviewTarget, 0);
  }
};

}  // namespace bench_topic
