// The situation plan of a topic of 2 000 profiles (10 nodes, a terrain
// point and a crossing utility each, over in-memory table files): the whole
// project drawn into the preview store, and written as a DXF 2000 file.

#include <benchmark/benchmark.h>

#include <unistd.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>

#include "computation/option_bits.h"
#include "database/tables_defaults.h"
#include "database/tables_files.h"
#include "database/tables_layout.h"
#include "generators/plan_drawing.h"
#include "output/drawing_file.h"
#include "output/drawing_prologue.h"
#include "output/dxf_skeleton.h"
#include "output/output_services.h"
#include "platform/db/dataset.h"
#include "platform/db/memory_table_file.h"

namespace {

using database::Layout;
using db::Value;

// Draws the plan of a whole generated project, once into the preview store and once into a DXF
// file. Topic builds the project in in-memory tables and leaves five linked cursors open on it,
// configure fills the layers, text styles and option bits, and PlanDrawing walks the cursors and
// draws. The data is built outside the timed loop, so the timings cover the drawing and its reads.
// Each pass sets the project cursor back to the first record and makes a new PlanDrawing; the file
// pass also opens, prefaces and closes the file.
constexpr int kProfiles = 2000;
constexpr int kNodes = 10;
const std::string kFolder = "work";

// Fills the four fields that link the tables. They must match the "N0;N1;N2;N3" links in Topic, or
// a record would belong to no profile; only N1 varies, from 1 to kProfiles.
void setKey(db::Record& r, Layout layout, int collector) {
  database::setField(r, layout, "N0", Value::integer(1));
  database::setField(r, layout, "N1", Value::integer(collector));
  database::setField(r, layout, "N2", Value::integer(0));
  database::setField(r, layout, "N3", Value::integer(0));
}

// Owns the tables, the session and the linked cursors. Members are built in declaration order,
// whatever the initializer list says, so the files and the session stand before the public
// cursors: these are made from the session and must be destroyed before it.
class Topic {
 public:
  Topic()
      : files_(std::make_shared<db::MemoryTableFiles>()),
        session_(std::make_unique<db::Session>(files_)),
        projects(*session_, kFolder, std::string(database::files::Projects)),
        profiles(*session_, kFolder, std::string(database::files::Profiles)),
        nodes(*session_, kFolder, std::string(database::files::Route)),
        records(*session_, kFolder, std::string(database::files::Route)),
        objects(*session_, kFolder, std::string(database::files::Objects)),
        dsProjects(projects),
        dsProfiles(profiles) {
    for (auto [name, layout] : {std::pair{database::files::Projects, Layout::Projects},
                                std::pair{database::files::Profiles, Layout::Profiles},
                                std::pair{database::files::Route, Layout::Route},
                                std::pair{database::files::Objects, Layout::Objects}})
      session_->createTable(kFolder, std::string(name), database::tableSchema(layout));
    // The records go in through fill's own cursors, before the member cursors are linked, filtered
    // and opened.
    fill();
    profiles.setMasterSource(&dsProjects, "N0");
    // The links form a chain: the project selects its profiles by N0, and the current profile
    // selects its route records and objects by the full key, so moving profiles changes what the
    // other three show.
    for (db::Dataset* ds : {&nodes, &records, &objects}) ds->setMasterSource(&dsProfiles, "N0;N1;N2;N3");
    // nodes and records read the same Route table. The filter hides the terrain point, whose N9 is
    // "punkt", so for each profile nodes shows 10 records and records shows 11.
    nodes.setFilter("(N9 = 'PZ') or (N9 = 'PW')");
    nodes.setFiltered(true);
    for (db::Dataset* ds : {&projects, &profiles, &nodes, &records, &objects}) ds->open();
  }

  // The order counts: nodes and records have the same type, so swapping them would compile and
  // pass the unfiltered cursor as the filtered one.
  generators::PlanCursors cursors() { return {projects, profiles, nodes, records, objects}; }

 private:
  // The cursors here have no master and no filter, so records of any profile can be appended
  // through them.
  void fill() {
    db::Dataset p(*session_, kFolder, std::string(database::files::Projects));
    db::Dataset pr(*session_, kFolder, std::string(database::files::Profiles));
    db::Dataset route(*session_, kFolder, std::string(database::files::Route));
    db::Dataset obj(*session_, kFolder, std::string(database::files::Objects));
    for (db::Dataset* ds : {&p, &pr, &route, &obj}) ds->open();
    db::Record project = database::emptyRecord(Layout::Projects);
    database::setField(project, Layout::Projects, "N0", Value::integer(1));
    database::setField(project, Layout::Projects, "N34", Value::text("300"));
    p.appendRecord(project);
    for (int k = 1; k <= kProfiles; ++k) {
      // Profiles stand on a grid 50 wide, 200 apart along x and 300 along y, with an integer
      // division giving the row. Profile 1 starts at (5560200, 6520000); profile 50 wraps to
      // column 0 of row 1, at (5560000, 6520300).
      const double x0 = 5560000 + 200.0 * (k % 50), y0 = 6520000 + 300.0 * (k / 50);
      db::Record r = database::emptyRecord(Layout::Profiles);
      setKey(r, Layout::Profiles, k);
      database::setField(r, Layout::Profiles, "N9", Value::text("K" + std::to_string(k)));
      database::setField(r, Layout::Profiles, "N13", Value::number(x0));
      database::setField(r, Layout::Profiles, "N14", Value::number(y0));
      database::setField(r, Layout::Profiles, "N15", Value::number(x0 + 25.0 * kNodes));
      database::setField(r, Layout::Profiles, "N16", Value::number(y0 + 10.0 * kNodes));
      pr.appendRecord(r);
      // Each step between nodes is 25 by 10, so the angle is about 21.8 degrees and the step
      // length sqrt(725), about 26.93, the spacing used below.
      const double az = std::atan2(10.0, 25.0) * 180 / M_PI;
      for (int i = 0; i < kNodes; ++i) {
        const Layout L = Layout::Route;
        db::Record n = database::emptyRecord(L);
        setKey(n, L, k);
        const int marker = i == 0 ? 0 : 1;
        database::setField(n, L, "N4", Value::integer(marker));
        database::setField(n, L, "N5", Value::integer(marker));
        // The integer is the chainage in N8 times 100, computed without rounding a double: node 2
        // has 5386 here and 53.86 in N8.
        database::setField(n, L, "N6", Value::integer(2693 * i));
        database::setField(n, L, "N8", Value::number(26.93 * i));
        database::setField(n, L, "N9", Value::text("PZ"));
        database::setField(n, L, "N11", Value::text("S" + std::to_string(i + 1)));
        database::setField(n, L, "N12", Value::number(i == 0 ? 0.0 : 26.93));
        database::setField(n, L, "N14", Value::number(az));
        database::setField(n, L, "N15", Value::number(x0 + 25.0 * i));
        database::setField(n, L, "N16", Value::number(y0 + 10.0 * i));
        // N50 and N51 hold the position of the node before. For node 0 that is a point one step
        // ahead of the start, (x0 - 25, y0 - 10).
        database::setField(n, L, "N50", Value::number(x0 + 25.0 * (i - 1)));
        database::setField(n, L, "N51", Value::number(y0 + 10.0 * (i - 1)));
        database::setField(n, L, "N18", Value::number(100.0 - 0.1 * i));
        // This equals N22 of the previous node: node 1 has 98.0 here and 97.8 in N22. The 0.2 drop
        // over 26.93 gives the 0.0074 in N21.
        database::setField(n, L, "N20", Value::number(98.0 - 0.2 * (i - 1)));
        database::setField(n, L, "N22", Value::number(98.0 - 0.2 * i));
        database::setField(n, L, "N21", Value::number(0.0074));
        // Nodes 0, 3, 6 and 9 become "KOMORA", with 1.0 in N86; the other six become "STUDNIA",
        // with 1.2.
        database::setField(n, L, "N83", Value::text(i % 3 ? "STUDNIA" : "KOMORA"));
        database::setField(n, L, "N85", Value::number(1.2));
        database::setField(n, L, "N86", Value::number(i % 3 ? 1.2 : 1.0));
        database::setField(n, L, "N103", Value::number(0.3));
        database::setField(n, L, "N69", Value::text("300"));
        route.appendRecord(n);
      }
      db::Record t = database::emptyRecord(Layout::Route);
      setKey(t, Layout::Route, k);
      database::setField(t, Layout::Route, "N8", Value::number(40));
      database::setField(t, Layout::Route, "N9", Value::text("punkt"));
      // The point lies close to the route line, about 40 from the start, which agrees with N8 and
      // puts it between nodes 1 and 2.
      database::setField(t, Layout::Route, "N15", Value::number(x0 + 37));
      database::setField(t, Layout::Route, "N16", Value::number(y0 + 15));
      database::setField(t, Layout::Route, "N17", Value::number(99.5));
      database::setField(t, Layout::Route, "N18", Value::number(99.7));
      route.appendRecord(t);
      db::Record o = database::emptyRecord(Layout::Objects);
      setKey(o, Layout::Objects, k);
      database::setField(o, Layout::Objects, "N9", Value::text("uzbr"));
      database::setField(o, Layout::Objects, "N14", Value::number(az));
      // The utility sits exactly on the route line, as 24 / 60 equals 10 / 25, between nodes 2 and
      // 3.
      database::setField(o, Layout::Objects, "N15", Value::number(x0 + 60));
      database::setField(o, Layout::Objects, "N16", Value::number(y0 + 24));
      database::setField(o, Layout::Objects, "N32", Value::text("WOD."));
      database::setField(o, Layout::Objects, "N33", Value::text("PE 110"));
      obj.appendRecord(o);
    }
  }

  std::shared_ptr<db::MemoryTableFiles> files_;
  std::unique_ptr<db::Session> session_;

 public:
  db::Dataset projects, profiles, nodes, records, objects;
  db::DataSource dsProjects, dsProfiles;
};

// Stands in for the user in all three service roles: messages and notices vanish, and questions
// get a fixed answer at once, so no pass waits for input. The file dialog returns no name.
class Silent : public database::MessageService, public database::WaitNotice, public output::DxfSaveDialog {
 public:
  database::DialogAnswer ShowMessageBox(std::string_view, std::string_view, std::string_view,
                                        database::MessageLogging) override {
    return database::DialogAnswer::Ok;
  }
  database::DialogAnswer AskYesNo(std::string_view, std::string_view, std::string_view) override {
    return database::DialogAnswer::No;
  }
  database::DialogAnswer AskYesNoCancel(std::string_view, std::string_view, std::string_view) override {
    return database::DialogAnswer::Cancel;
  }
  void MessageLog(std::string_view, std::string_view, std::string_view) override {}
  void AppendServiceLog(std::string_view, std::string_view, std::string_view) override {}
  void ShowWaitNotice(std::string_view, std::string_view, std::string_view) override {}
  void CloseWaitNotice() override {}
  std::optional<std::string> chooseDxfFileName(const std::string&, const std::string&) override { return {}; }
};

void configure(output::DrawingOutput& out) {
  namespace o = computation::option;
  static const char* const names[] = {"0", "T1", "T2", "Warstwy", "Odwierty", "Wezly", "Armatura", "Budynki",
                                      "Odcinki", "Uzbr", "Uzbr2", "Rury", "Podsypki", "Drenaz", "Osie",
                                      "Tabela", "Wartosci", "OznW", "OznO", "OpisW", "OpisA", "OpisWl", "OpisS",
                                      "OpisUP", "OpisUN", "Linie", "Teksty", "Wymiary", "Odnosniki"};
  // names has 29 entries, so kLayerCount must not exceed that, or the loop reads past the array.
  for (int n = 0; n < output::kLayerCount; ++n)
    out.config.layerTable[static_cast<std::size_t>(n)] = {true, names[n], "CONTINUOUS", n % 8, 0.0f};
  for (int s = 1; s <= output::kTextStyleCount; ++s)
    out.config.textStyleTable[static_cast<std::size_t>(s)] = {"Styl" + std::to_string(s), "romans", 2.0, 0.8};
  // The bits are joined with OR because several options may share one row; an assignment would
  // drop those set before.
  for (database::OptionBit b : {o::CBoxPZ1, o::CBoxPZ2, o::CBoxPZ4, o::CBoxObiekt1, o::CBoxTeren})
    out.config.optionFlags[static_cast<std::size_t>(b.row)] |= b.value;
}

void BM_PlanPreviewOf2000Profiles(benchmark::State& state) {
  Topic topic;
  output::DrawingOutput out;
  configure(out);
  output::PreviewStore store;
  output::DrawingView view(out, store);
  view.detailLevel = 2;
  generators::PlanViewSettings settings;
  settings.scaleItem = 3;
  for (auto _ : state) {
    store.EnsureDrawings(1);
    store.EnsureProfiles(1, kProfiles);
    store.ClearLayers(1, -1);
    // The previous pass has used these cursors, so the project is selected again before drawing.
    topic.projects.first();
    generators::PlanDrawing plan(view, topic.cursors(), settings);
    plan.GeneratePlanDrawing(output::kPreviewTarget, 1);
    benchmark::DoNotOptimize(store.rows[1].highestProfile);
  }
  state.counters["profiles"] = kProfiles;
}
// CPU time is the whole process's: the table reads and the batches' block
// rewrites of the data layer run on helper threads as well.
BENCHMARK(BM_PlanPreviewOf2000Profiles)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

void BM_PlanDxfOf2000Profiles(benchmark::State& state) {
  Topic topic;
  output::DrawingOutput out;
  configure(out);
  // The process number separates the output of runs going on at the same time.
  const auto dir = std::filesystem::temp_directory_path() / ("bench_plan_" + std::to_string(::getpid()));
  std::filesystem::create_directories(dir);
  out.settings.format = output::DrawingFormat::Dxf;
  out.settings.version = output::FormatVersion::A;
  out.settings.folders = {dir.string(), dir.string(), dir.string(), dir.string(), dir.string()};
  out.dxfFrame = &output::dxfSkeletonFrame();
  output::PreviewStore store;
  output::DrawingView view(out, store);
  view.detailLevel = 2;
  generators::PlanViewSettings settings;
  settings.routeScope = 1;
  std::uintmax_t bytes = 0;
  for (auto _ : state) {
    const std::string name = output::GetDrawingFileName(out.settings);
    Silent silent;
    output::OutputFileServices ui{silent, silent, silent};
    // The prologue and the drawing need an open file, so a failure leaves the loop; the folder is
    // removed all the same.
    if (!output::OpenDrawingFile(out, name, ui)) {
      state.SkipWithError("the DXF file cannot be made");
      break;
    }
    output::WriteDrawingPrologue(out, output::kDrawingKindPlan, {{1, 8}});
    topic.projects.first();
    generators::PlanDrawing plan(view, topic.cursors(), settings);
    plan.GeneratePlanDrawing(output::kFileTarget, 1);
    output::CloseDrawingFile(out);
    // Closing comes first so that the size covers the whole file; the counter reports the last
    // pass, not a sum.
    bytes = std::filesystem::file_size(name);
  }
  state.counters["bytes"] = static_cast<double>(bytes);
  std::filesystem::remove_all(dir);
}
// Each of the five repetitions calls the function anew and so rebuilds the topic, outside the
// timed loop.
BENCHMARK(BM_PlanDxfOf2000Profiles)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Repetitions(5)->DisplayAggregatesOnly(true);

}  // namespace
