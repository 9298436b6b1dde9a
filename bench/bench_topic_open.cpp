// A topic of 200 or 2 000 profiles of 50 route points opened from its
// project file the way the program opens it: the working tables
// regenerated, the container read into them, the diagnostic pass and the
// recomputation of every profile behind it, then the positioning and the
// lock. recompute:0 leaves the recomputation out (the open alone),
// recompute:1 is what the user waits for. computed:1 is a topic as the
// program saves it, every profile computed before the save, which is what
// an engineer opens again; computed:0 holds only what was typed in, so its
// open computes every value and description for the first time. cold:1
// drops the project file's pages from the page cache before each open, as
// for a file not read since the machine started; cold:0 opens it warm,
// right after it was saved. Wall and CPU time per open (the whole
// process's CPU time, the data layer reads on helper threads), the peak
// resident memory of the process while it opened and the page faults it
// took (memory touched for the first time, or again after the allocator
// gave it back). Held against what an engineer waits for with 2 000
// profiles: under 2 s of CPU and 300 MB. Each repetition is one open; pass
// --benchmark_repetitions=5 for medians.

#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <malloc.h>
#include <stdlib.h>
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cmath>
#include <deque>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <optional>
#include <string>

#include "peak_memory.h"
#include "computation/file_computation.h"
#include "database/config_sets.h"
#include "database/data_modules.h"
#include "database/number_text.h"
#include "database/project_file_open.h"
#include "database/project_file_save.h"
#include "database/tables_defaults.h"
#include "database/tables_files.h"
#include "database/tables_layout.h"
#include "database/tables_paradox_files.h"
#include "database/tables_template_writer.h"
#include "database/tables_working.h"
#include "shell/computation_status.h"
#include "shell/computation_steps.h"
#include "shell/profile_recompute.h"
#include "support/main_header_recorder.h"
#include "support/neighbour_services_recorder.h"
#include "support/no_object_relocation.h"
#include "support/project_file_recorders.h"

namespace {

namespace fs = std::filesystem;
using database::Layout;
using db::Value;

constexpr int kPoints = 50;

// Messages, wait notices and hints that show nothing; the message boxes are
// counted, since a sound file opens without any.
struct Quiet : database::MessageService, database::WaitNotice, database::StatusHint {
  int boxes = 0;
  std::string lastBox;
  database::DialogAnswer ShowMessageBox(std::string_view a, std::string_view b, std::string_view c,
                                        database::MessageLogging) override {
    ++boxes;
    lastBox = std::string(a) + " / " + std::string(b) + " / " + std::string(c);
    return database::DialogAnswer::Ok;
  }
  database::DialogAnswer AskYesNo(std::string_view, std::string_view, std::string_view) override {
    return database::DialogAnswer::Yes;
  }
  database::DialogAnswer AskYesNoCancel(std::string_view, std::string_view, std::string_view) override {
    return database::DialogAnswer::No;
  }
  void MessageLog(std::string_view, std::string_view, std::string_view) override {}
  void AppendServiceLog(std::string_view, std::string_view, std::string_view) override {}
  void ShowWaitNotice(std::string_view, std::string_view, std::string_view) override {}
  void CloseWaitNotice() override {}
  void ShowStatusHint(database::HintKind, std::string_view) override {}
  void HideStatusHint() override {}
};

struct Kinds : database::NetworkKindList {
  int ConfigItemIndex() override { return 0; }
  std::string ConfigItemText() override { return "Kanalizacja"; }
};

struct QuietHost : shell::RecomputeHost {
  void LoadDrawingConfig() override {}
  void RefreshProjectTables() override {}
  void ApplyRouteModel() override {}
  void RebuildSheetCaptions() override {}
};

long minorFaults() {
  rusage u{};
  ::getrusage(RUSAGE_SELF, &u);
  return u.ru_minflt;
}

double terrainAt(int i) { return 100.0 + 1.5 * std::sin(i * 0.37) + 0.02 * i; }

// Rolling terrain, 25 m segments, a manhole every fifth node, a fixed level
// and an arrow run every twelfth segment, drops where the pipe grows.
db::Record routeNode(int collector, int i) {
  const Layout L = Layout::Route;
  db::Record r = database::emptyRecord(L);
  database::setField(r, L, "N0", Value::integer(1));
  database::setField(r, L, "N1", Value::integer(collector));
  database::setField(r, L, "N2", Value::integer(0));
  database::setField(r, L, "N3", Value::integer(0));
  const int marker = i == 0 ? 0 : 1;
  database::setField(r, L, "N4", Value::integer(marker));
  database::setField(r, L, "N5", Value::integer(marker));
  database::setField(r, L, "N6", Value::integer(2500 * i));
  database::setField(r, L, "N7", Value::integer(i == 0 ? 0 : 2500 * (i - 1)));
  database::setField(r, L, "N8", Value::number(25.0 * i));
  database::setField(r, L, "N9", Value::text("PZ"));
  std::string name = "S";
  name += std::to_string(i + 1);
  database::setField(r, L, "N11", Value::text(name));
  database::setField(r, L, "N12", Value::number(i == 0 ? 0.0 : 25.0));
  // Plan coordinates of the point and of the one before it, 25 m apart.
  database::setField(r, L, "N15", Value::number(15.0 * i));
  database::setField(r, L, "N16", Value::number(20.0 * i));
  database::setField(r, L, "N50", Value::number(15.0 * std::max(i - 1, 0)));
  database::setField(r, L, "N51", Value::number(20.0 * std::max(i - 1, 0)));
  database::setField(r, L, "N17", Value::number(terrainAt(i)));
  database::setField(r, L, "N18", Value::number(terrainAt(i)));
  database::setField(r, L, "N32", Value::text("Studnia"));
  database::setField(r, L, "N69", Value::text(i < 25 ? "300" : "250"));
  if (i % 5 == 0) database::setField(r, L, "N34", Value::text("B1200"));
  if (i % 12 == 3) database::setField(r, L, "N63", Value::text("-2.2"));
  if (i % 12 == 4 || i % 12 == 5) database::setField(r, L, "N64", Value::text("->"));
  if (i % 12 == 5) database::setField(r, L, "N65", Value::text("-2.0"));
  return r;
}

// A data folder as the running program has it, with one sewer project of
// `profiles` profiles saved to a project file; every open reads that file.
class Desk {
 public:
  Desk(int profiles, bool computed) {
    std::string pattern = (fs::temp_directory_path() / "bench-topic-open-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("no folder");
    data = pattern;
    database::writeTemplateFolder(database::templateFolderOf(data));
    services.dp = &dp;
    dmc.OpenConfigFolder(copyCtx, data);
    dmc.OpenConfig();
    dmt.OpenSetTablesFolder(data);
    dmt.bind(&state, &quiet);
    dm.bind(&state);
    dm.SetProjectTablesFolder(data);
    dp.bind(database::UserView{dm.Projekty, dm.Profile}, quiet);
    dp.SetWorkCursorsFolder(dm.workingFolder(), dmc.configFolder());
    dm.RegenerateWorkingTables(copyCtx, database::templateFolderOf(data), true);

    ctx.templateFolder = database::templateFolderOf(data);
    const fs::path projects = data / "PROJEKTY";
    fs::create_directories(projects);
    dmc.settings().setText(database::cfg::ProjectsFolder, projects.string());
    dmc.settings().setText(database::cfg::ArchiveFolder, (data / "ARCHIWUM").string());
    topic.currentFolder = projects.string();
    database::SetContainerFile(dm, dm.workingFolder().string(), "Baza31.db");
    adapters.computation.recomputeProjectProfiles = [this] {
      if (recomputes) shell::RecomputeAllProfiles(recompute, true);
    };

    database::ConfigSetContext sets{dm, dp, dmt, state, drawingConfig, quiet, kinds, adapters.computation};
    database::AddProjectFromDefaults(sets, 1);
    fillTopic(profiles);
    if (computed) shell::RecomputeAllProfiles(recompute, true);
    path = (projects / "siec.db").string();
    if (!database::SaveProjectFile(commands, path, "Zapis pliku")) throw std::runtime_error("not saved");
  }
  ~Desk() {
    lock.held.reset();
    lock.taken.reset();
    dm.TableDest.close();
    dp.CloseWorkCursors();
    dm.CloseProjectTables();
    dmt.Zestaw.close();
    dmt.Dane.close();
    dmc.Config.close();
    std::error_code ec;
    fs::remove_all(data, ec);
  }

  void open() {
    dialog.answers.push_back(path);
    database::OpenProjectFile(ctx, 0, false);
  }

  // The project file's pages put out of the page cache (written first, since
  // dirty pages stay).
  void dropFromCache() const {
    const int fd = ::open(path.c_str(), O_RDONLY | O_CLOEXEC);
    if (fd < 0) return;
    ::fdatasync(fd);
    ::posix_fadvise(fd, 0, 0, POSIX_FADV_DONTNEED);
    ::close(fd);
  }

  // The project's first profile (made with the project) copied into
  // collectors 2..n, each with a route of 50 points; the first profile gets
  // the same route after its starting point.
  void fillTopic(int profiles) {
    const std::string folder = dm.workingFolder().string();
    db::BatchScope batch(*session);
    db::Dataset profileRows(*session, folder, std::string(database::files::Profiles));
    db::Dataset routeRows(*session, folder, std::string(database::files::Route));
    profileRows.open();
    routeRows.open();
    profileRows.first();
    const db::Record first = profileRows.currentRecord();
    for (int k = 1; k <= profiles; ++k) {
      if (k > 1) {
        db::Record r = first;
        database::setField(r, Layout::Profiles, "N1", Value::integer(k));
        database::setField(r, Layout::Profiles, "N4", Value::integer(k));
        profileRows.appendRecord(r);
      }
      for (int i = k == 1 ? 1 : 0; i < kPoints; ++i) routeRows.appendRecord(routeNode(k, i));
    }
    routeRows.close();
    profileRows.close();
    dm.RefreshProjectTables();
    dp.RefreshWorkCursors();
  }

  fs::path data;
  std::string path;
  bool recomputes = true;
  std::shared_ptr<db::Session> session = database::makeParadoxSession();
  database::MainWindowState state;
  Quiet quiet;
  support::QuietCursors services;
  database::TableCopyContext copyCtx{quiet, state, services};
  database::TDM dm{session};
  database::TDMT dmt{session};
  database::TDMC dmc{session};
  database::TDP dp{session};
  database::DrawingConfig drawingConfig;
  Kinds kinds;

  database::TopicFileState topic;
  support::NeighbourServicesRecorder neighbours;
  support::MainHeaderRecorder header{state};
  support::ProjectFileWindowRecorder window;
  support::SaveDialogScript saveDialog;
  database::LocalFileSystem files;
  database::FileLockState lock;
  database::ProjectFileContext file{dm, dp, state, topic, dmc.settings(), "Profile sieci", neighbours, neighbours,
                                    header};
  database::ProjectFileCommands commands{file, quiet, quiet, quiet, window, window, saveDialog, files, lock,
                                         "Profile sieci"};
  support::OpenDialogScript dialog;
  support::QuietTopicWindow topicWindow;

  shell::ComputationStatus status;
  computation::DescriptionVocabulary vocabulary;
  computation::ProfileComputationState results;
  support::NoObjectRelocation noRelocation;
  computation::FileComputationSet adapters{
      {dp, state, quiet, drawingConfig, vocabulary, results, topic.openedFileVersion}, {dp, state, quiet, status}};
  shell::ComputationSteps steps{
      {dp, state, quiet, drawingConfig, topic.openedFileVersion, noRelocation, vocabulary, results}};
  QuietHost host;
  shell::RecomputeContext recompute{state, status, dm.Profile, dp, quiet, neighbours, steps, host};

  database::FileDiagnosticsContext diagnostics{file, quiet, quiet, window, status, adapters.computation,
                                               drawingConfig};
  database::OpenFileContext ctx{commands,      dialog,     topicWindow, copyCtx,    {},
                                drawingConfig, neighbours, neighbours, neighbours, adapters.analysis, diagnostics};
};

void BM_OpenTopic(benchmark::State& state) {
  const int profiles = static_cast<int>(state.range(0));
  database::ScopedDecimalSeparator decimal{'.'};
  Desk desk(profiles, state.range(2) != 0);
  desk.recomputes = state.range(1) != 0;
  const bool cold = state.range(3) != 0;
  double peak = 0;
  long faults = 0;
  for (auto _ : state) {
    if (cold) {
      state.PauseTiming();
      desk.dropFromCache();
      state.ResumeTiming();
    }
    bench_support::restartPeakMemory();
    const long faultsBefore = minorFaults();
    desk.open();
    faults += minorFaults() - faultsBefore;
    peak = std::max(peak, bench_support::peakMemoryMB());
    desk.neighbours.calls.clear();
    desk.window.calls.clear();
    desk.header.calls.clear();
  }
  db::Dataset route(*desk.session, desk.dm.workingFolder().string(), std::string(database::files::Route));
  route.open();
  const int records = route.recordCount();
  route.close();
  if (records != profiles * kPoints || desk.quiet.boxes != 0) {
    const std::string why = "the topic did not open whole: " + std::to_string(records) + " route records, " +
                            std::to_string(desk.quiet.boxes) + " messages, the last: " + desk.quiet.lastBox;
    state.SkipWithError(why.c_str());
  }
  // A copy of the data folder as the last open left it, for a byte-for-byte
  // comparison of what two builds write.
  if (const char* keep = std::getenv("BENCH_TOPIC_OPEN_KEEP")) {
    const fs::path copy = fs::path(keep) / (std::to_string(profiles) + "-" + std::to_string(state.range(1)) + "-" +
                                            std::to_string(state.range(2)) + "-" + std::to_string(state.range(3)));
    fs::remove_all(copy);
    fs::create_directories(copy);
    fs::copy(desk.data, copy, fs::copy_options::recursive);
  }
  state.counters["route_records"] = records;
  state.counters["file_MB"] = static_cast<double>(fs::file_size(desk.path)) / 1e6;
  // The peak resident memory of the process while it opened the topic.
  state.counters["peak_MB"] = peak;
  state.counters["page_faults"] = benchmark::Counter(static_cast<double>(faults), benchmark::Counter::kAvgIterations);
}
// CPU time is the whole process's: the table reads and the batches' block
// rewrites of the data layer run on helper threads as well. The cold open
// is measured for what the user waits for (recomputed, both kinds of file).
BENCHMARK(BM_OpenTopic)->MeasureProcessCPUTime()
    ->ArgsProduct({{200, 2000}, {0, 1}, {0, 1}, {0}})
    ->Args({200, 1, 1, 1})
    ->Args({2000, 1, 1, 1})
    ->Args({2000, 1, 0, 1})
    ->ArgNames({"profiles", "recompute", "computed", "cold"})
    ->Unit(benchmark::kMillisecond)
    ->Iterations(1);

}  // namespace
