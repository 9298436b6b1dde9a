// Project files at the size of a full topic: 2 000 profiles with 50 route
// points each (100 000 route records) on Paradox working tables. Save: the
// staging container built from the work cursors and copied over the target.
// Read: the container's records read back into emptied working tables
// through the row readers, as an open does before its diagnostics: as one
// batch (as the open reads) and, for comparison, post by post.

#include <benchmark/benchmark.h>

#include <malloc.h>
#include <stdlib.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <memory>
#include <optional>
#include <string>

#include "peak_memory.h"
#include "database/main_window_state.h"
#include "database/project_file_format.h"
#include "database/project_file_save.h"
#include "database/tables_config_module.h"
#include "database/tables_files.h"
#include "database/tables_layout.h"
#include "database/tables_main_module.h"
#include "database/work_cursors.h"
#include "platform/db/paradox_table_files.h"

namespace {

namespace fs = std::filesystem;
using db::Value;

// Builds one project in a temporary folder and times two paths over it: saving the working tables
// to a container, and reading that container back into them. Topic writes its rows straight into
// the table files, then opens the modules over them, so setup costs one rewrite per filled table.
// Both benchmarks share a single Topic. The save leaves the container that the read consumes, and
// each read empties and refills the tables that a later save would draw on.
constexpr int kProfiles = 2000;
constexpr int kPoints = 50;

// Neighbours that do nothing.
struct Quiet : database::MessageService,
               database::WaitNotice,
               database::StatusHint,
               database::ProjectFileViewSettings,
               database::GeneratorSettingsForm,
               database::MainHeaderView,
               database::ProjectFileWindow,
               database::TopicChanges,
               database::SaveFileDialog {
  // The answers are fixed, so a save that asks something goes on at once and no waiting for a user
  // gets into the timing.
  database::DialogAnswer ShowMessageBox(std::string_view, std::string_view, std::string_view,
                                        database::MessageLogging) override {
    return database::DialogAnswer::Ok;
  }
  database::DialogAnswer AskYesNo(std::string_view, std::string_view, std::string_view) override {
    return database::DialogAnswer::Yes;
  }
  database::DialogAnswer AskYesNoCancel(std::string_view, std::string_view, std::string_view) override {
    return database::DialogAnswer::Yes;
  }
  void MessageLog(std::string_view, std::string_view, std::string_view) override {}
  void AppendServiceLog(std::string_view, std::string_view, std::string_view) override {}
  void ShowWaitNotice(std::string_view, std::string_view, std::string_view) override {}
  void CloseWaitNotice() override {}
  void ShowStatusHint(database::HintKind, std::string_view) override {}
  void HideStatusHint() override {}
  int HorizontalScaleItem() override { return 3; }
  void SetHorizontalScaleItem(int) override {}
  int DetailLevelItem() override { return 1; }
  void SetDetailLevelItem(int) override {}
  int MapFilterIndex() override { return 0; }
  void SetMapFilterIndex(int) override {}
  void SaveViewPlacement(db::Dataset&) override {}
  void PrepareDrawingData(bool) override {}
  void PresetGeneratorSettings(const database::GeneratorPresets&) override {}
  int DrawingScaleItem() override { return 0; }
  void SetDrawingScaleItem(int) override {}
  void ShowOutputFolder() override {}
  std::string SymbolFileExt() override { return ""; }
  void ShowEmptyHeader() override {}
  void ShowProjectCounts(int, int) override {}
  void ShowDesktopCaption() override {}
  void ShowDescriptionCounts(const std::array<int, 4>&) override {}
  void ShowProjectSwitches() override {}
  void ApplyRouteModel() override {}
  void SuspendAutosave() override {}
  void ResumeAutosave() override {}
  bool MainWindowVisible() override { return true; }
  void RebuildCaptions() override {}
  void RefreshFileNameAndSwitches() override {}
  void CloseMainWindow() override {}
  bool TopicModified() override { return false; }
  void MarkTopicModified(bool) override {}
  void ResetRestorePoints() override {}
  // No file is chosen here: the benchmarks hand SaveProjectFile its path themselves.
  std::optional<std::string> ChooseSaveFile(const database::SaveFileRequest&) override { return std::nullopt; }
};

Value I(std::int64_t v) { return Value::integer(v); }
Value F(double v) { return Value::number(v); }
Value T(std::string s) { return Value::text(std::move(s)); }

// A topic's working tables written in one go per table, then the modules
// over them.
struct Topic {
  fs::path data;
  // Bound to dm by address, so it is declared before dm and outlives it.
  database::MainWindowState state;
  // dmc and dp are built from this module's shared session, so it has to be created first.
  std::unique_ptr<database::TDM> dm;
  std::unique_ptr<database::TDMC> dmc;
  std::unique_ptr<database::TDP> dp;
  database::TopicFileState topic;
  Quiet quiet;
  database::LocalFileSystem files;
  database::FileLockState lock;
  std::unique_ptr<database::ProjectFileContext> fileCtx;
  std::unique_ptr<database::ProjectFileCommands> commands;

  Topic() {
    std::string pattern = (fs::temp_directory_path() / "bench-project-file-XXXXXX").string();
    // mkdtemp replaces the X's in the string's own buffer, so the name is only valid for data
    // after this call succeeds.
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no folder");
    data = pattern;
    const fs::path work = database::workingFolderOf(data), config = database::configFolderOf(data);
    fs::create_directories(work);
    fs::create_directories(config);
    fs::create_directories(data / "PROJEKTY");
    // The tables are created empty from their schemas, in folders that must already exist; the
    // rows follow below.
    db::ParadoxTableFiles px;
    for (const database::TableFileSpec& spec : database::topicTableFiles())
      px.create(px.resolvePath(work.string(), std::string(spec.name)), database::tableSchema(spec.layout, spec.indexed));
    for (const database::TableFileSpec& spec : database::configTableFiles())
      px.create(px.resolvePath(config.string(), std::string(spec.name)),
                database::tableSchema(spec.layout, spec.indexed));

    // Replaces the whole content of one working table at file level. All calls come before
    // OpenProjectTables, so the modules open tables that are already filled.
    auto write = [&](std::string_view name, const std::vector<db::Record>& rows) {
      db::OpenedTableFile f = px.open(px.resolvePath(work.string(), std::string(name)));
      f.file->rewrite(rows);
    };
    db::Record project(41);
    // The same 1 stands in the first field of every profile, route and drawing row below, tying
    // them to this project.
    project[0] = I(1);
    project[8] = F(0);
    project[9] = T("Osiedle Zielone");
    write(database::files::Projects, {project});
    std::vector<db::Record> profiles, route, drawing;
    for (int p = 0; p < kProfiles; ++p) {
      db::Record prof(55);
      prof[0] = I(1);
      // Fields 1 and 2 split p into tens and units, so no two profiles share the pair: p = 0 gives
      // 1 and 0, p = 37 gives 4 and 7, p = 1999 gives 200 and 9.
      prof[1] = I(1 + p / 10);
      prof[2] = I(p % 10);
      prof[3] = I(0);
      prof[9] = T("Kanał " + std::to_string(p));
      // Copied, not moved, because the route rows below still take their first four fields from
      // prof.
      profiles.push_back(prof);
      for (int k = 0; k < kPoints; ++k) {
        db::Record r(database::routeRecordFields().size());
        // A route row repeats the first four fields of its profile, which is how the two are
        // matched.
        for (int i = 0; i < 4; ++i) r[i] = prof[i];
        r[4] = r[5] = I(k == 0 ? 0 : 1);
        // Field 6 is the point's own position and field 7 that of the point before it: k = 3 gives
        // 3000 and 2000. The first point has no predecessor and gets 0 in both.
        r[6] = I(k * 1000);
        r[7] = I(k == 0 ? 0 : (k - 1) * 1000);
        r[8] = F(k * 10.0);
        r[9] = T(k % 2 ? "punkt" : "PZ");
        r[11] = T("S" + std::to_string(k));
        // Fills fifteen number fields with values that differ by point and by field: for k = 4,
        // field 12 gets 17 and field 26 gets 31.
        for (int i = 12; i <= 26; ++i) r[i] = F(k * 1.25 + i);
        r[32] = T("Studnia");
        r[36] = T("Beton");
        r[39] = T("Studzienka żelbetowa|DN 1000");
        r[43] = F(k * 10.0);
        r[47] = F(100.5 + k);
        r[71] = T("PVC");
        route.push_back(std::move(r));
      }
    }
    for (int row = 0; row <= 28; ++row) {
      db::Record c(41);
      c[0] = I(1);
      c[1] = I(row);
      c[11] = T("Prof" + std::to_string(row));
      drawing.push_back(c);
    }
    write(database::files::Profiles, profiles);
    write(database::files::Route, route);
    write(database::files::DrawingConfig, drawing);

    dm = std::make_unique<database::TDM>();
    // State and folder are set before the tables are opened, since opening relies on both.
    dm->bind(&state);
    dm->SetProjectTablesFolder(data);
    dm->OpenProjectTables();
    dmc = std::make_unique<database::TDMC>(dm->sharedSession());
    dmc->BindConfigFolder(config);
    dmc->OpenConfig();
    // The setting is an edit of the configuration record and is stored by the post that follows.
    dmc->settings().setText(database::cfg::ProjectsFolder, (data / "PROJEKTY").string());
    dmc->settings().post();
    dp = std::make_unique<database::TDP>(dm->sharedSession());
    // The view is made of dm's project and profile tables, so dm has to be open before dp is
    // bound.
    dp->bind(database::UserView{dm->Projekty, dm->Profile}, quiet);
    dp->SetWorkCursorsFolder(work, config);
    dp->OpenWorkCursors();
    topic.currentFolder = (data / "PROJEKTY").string();
    topic.currentFileName = "Osiedle";
    // Folder, file name and path are set separately and must agree. This path is the container
    // that both benchmarks use.
    topic.currentPath = (data / "PROJEKTY" / "Osiedle.db").string();
    topic.topicState = "Aktualny";
    // One Quiet object stands in for every neighbour interface. The commands are built on this
    // context, so it comes first.
    fileCtx.reset(new database::ProjectFileContext{*dm, *dp, state, topic, dmc->settings(), "Profile sieci", quiet,
                                                   quiet, quiet});
    commands.reset(new database::ProjectFileCommands{*fileCtx, quiet, quiet, quiet, quiet, quiet, quiet, files, lock,
                                                     "Profile sieci"});
  }
  // Cursors and tables are closed and the modules released in the reverse order of their creation
  // before the folder is deleted, so no table is open when its file goes. For the shared Topic
  // this runs at program exit.
  ~Topic() {
    dp->CloseWorkCursors();
    dm->CloseProjectTables();
    dmc->Config.close();
    dp.reset();
    dmc.reset();
    dm.reset();
    fs::remove_all(data);
  }

  // The container's records read back into the working tables, as one batch
  // (as the open reads them) or post by post.
  void read(const std::string& file, bool batched) {
    database::BusyScope busy(state);
    // Without emptying, each read would add its rows to those of the one before. This happens
    // ahead of the batch but inside the timed part.
    for (db::Dataset* ds : {&dm->Trasa, &dm->Obiekty, &dm->CfgTxt, &dm->CfgDwgAll, &dm->Profile, &dm->Projekty})
      ds->emptyTable();
    // Points TableDest at the container, so it must come before the open below.
    database::SetContainerFile(*dm, database::FolderOf(file), database::FileNameOf(file));
    // Declared before the row cursors and therefore destroyed after them, on return. The cost of
    // ending the batch thus counts in the measured read. When batched is false it stays empty and
    // rows are posted singly.
    std::optional<db::BatchScope> batch;
    if (batched) batch.emplace(dm->session());
    db::Dataset& dest = dm->TableDest;
    dest.open();
    // Route and object rows go in through cursors of their own, as the open
    // reads them.
    db::Dataset routeRows(dm->session(), dm->Trasa.folder(), dm->Trasa.tableName());
    // Both cursors use the session the batch was opened on.
    db::Dataset objectRows(dm->session(), dm->Obiekty.folder(), dm->Obiekty.tableName());
    routeRows.open();
    objectRows.open();
    // Shared by the profile and drawing rows of one read and made anew for each read, so nothing
    // carries over to the next.
    database::ContainerReadMemory memory;
    // The first record describes the container and holds no row: its Tabela gives the generation
    // character. The loop therefore starts with next(), which steps past it.
    const char g = database::GenerationChar(dest.field("Tabela").asString());
    for (dest.next(); !dest.eof(); dest.next()) {
      // In the other records Tabela names the kind of row, "1" to "6", and picks the importer and
      // target table. A record with another value is passed over.
      const std::string s = dest.field("Tabela").asString();
      const auto p = static_cast<std::int32_t>(dest.field("N0").asInteger());
      if (s == "1") database::ImportProjectRow(dest, dm->Projekty, p, g);
      else if (s == "2")
        database::ImportConfigRow(dest, dm->Profile, database::ConfigRowTarget::Profiles, false, p, memory,
                                  dmc->settings());
      else if (s == "3") database::ImportWideRow(dest, routeRows, false, p);
      else if (s == "4") database::ImportWideRow(dest, objectRows, false, p);
      else if (s == "5")
        database::ImportConfigRow(dest, dm->CfgDwgAll, database::ConfigRowTarget::DrawingConfig, false, p, memory,
                                  dmc->settings());
      else if (s == "6") database::ImportDescriptionRow(dest, dm->CfgTxt, p);
    }
    dest.close();
  }
};

// Built on the first call, which both benchmarks make before their timed loop, so setup is not
// measured whichever of them runs first.
Topic& topic() {
  static Topic t;
  return t;
}

void BM_SaveTopic(benchmark::State& state) {
  Topic& t = topic();
  // Only the save is timed. Repetitions write to the same path, so from the second one on a target
  // file already exists.
  for (auto _ : state) {
    const bool ok = database::SaveProjectFile(*t.commands, t.topic.currentPath, database::save_message::SaveAs);
    if (!ok) state.SkipWithError("save failed");
  }
  // Calculated from the constants, unlike the count in BM_ReadTopic, which comes from the table.
  state.counters["route_records"] = static_cast<double>(kProfiles) * kPoints;
  state.counters["file_MB"] = static_cast<double>(fs::file_size(t.topic.currentPath)) / 1e6;
}
// CPU time is the whole process's: the table reads and the batches' block
// rewrites of the data layer run on helper threads as well.
BENCHMARK(BM_SaveTopic)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

void BM_ReadTopic(benchmark::State& state) {
  Topic& t = topic();
  // Covers a run where the save benchmark was filtered out. The container has to be written before
  // the first read, which empties the tables it is made from.
  if (!fs::exists(t.topic.currentPath))
    database::SaveProjectFile(*t.commands, t.topic.currentPath, database::save_message::SaveAs);
  double peak = 0;
  for (auto _ : state) {
    // Restarted before each read, so the peak leaves out earlier memory highs from setup or the
    // save.
    bench_support::restartPeakMemory();
    t.read(t.topic.currentPath, state.range(0) != 0);
    peak = std::max(peak, bench_support::peakMemoryMB());
  }
  // Counts the rows that really arrived, through a fresh cursor and outside the timing: a complete
  // read gives 2000 × 50 = 100000.
  db::Dataset route(t.dm->session(), t.dm->workingFolder().string(), std::string(database::files::Route));
  route.open();
  state.counters["route_records"] = static_cast<double>(route.recordCount());
  route.close();
  // The peak resident memory of the process while it read the topic.
  state.counters["peak_MB"] = peak;
}
// Argument 1 reads as one batch and 0 post by post. Each repetition is one full read, giving three
// timings for either mode.
BENCHMARK(BM_ReadTopic)->MeasureProcessCPUTime()->ArgName("batch")->Arg(1)->Arg(0)->Unit(benchmark::kMillisecond)->Iterations(1)->Repetitions(3);

}  // namespace
