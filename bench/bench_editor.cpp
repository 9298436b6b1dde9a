// One edit of the graphical editor in a topic of 2 000 profiles of 50 route
// points (as the topic-open benchmark has them): the upper level of a node
// pointed in the profile window and applied, which writes the route record
// through the table's events, recomputes the edited profile, regenerates the
// profile drawing (its vertical descriptions rebuilt with it) and repaints
// the window's main pane of 1600 x 1000 pixels. The program runs offscreen
// over a data folder of its own with the real main window, route update and
// generators. Wall time is what the user waits for, measured against one
// frame (16 ms); CPU time is the whole process's.
// busy:1 runs the edit while another process keeps the same disk busy
// writing and flushing a file, as a copy or a build beside the program does:
// whatever the edit waits for on the disk shows there as wall time well
// above its CPU time. Beside the whole edit its three phases are measured
// alone: the write with the recomputation, the regeneration of the profile
// drawing, and the repaint.

#include <benchmark/benchmark.h>

#include <QApplication>
#include <fcntl.h>
#include <signal.h>
#include <stdlib.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "database/data_modules.h"
#include "database/services/view_regeneration.h"
#include "database/tables_files.h"
#include "database/tables_template_writer.h"
#include "shell/application.h"
#include "shell/shell_timers.h"
#include "shell/ui/main_window.h"
#include "shell/ui/startup_windows.h"
#include "support/message_recorder.h"
#include "support/project_file_recorders.h"
#include "views/ui/editor_panel.h"
#include "views/ui/view_panes.h"

namespace {

namespace fs = std::filesystem;

constexpr int kProfiles = 2000;
constexpr int kNodes = 50;
constexpr int kPaneWidth = 1600;
constexpr int kPaneHeight = 1000;

void ensureApp() {
  if (QApplication::instance()) return;
  qputenv("QT_QPA_PLATFORM", "offscreen");
  static int argc = 1;
  static char name[] = "bench_editor";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

struct Program {
  fs::path data;
  shell::Application app;
  support::MessageRecorder ui;
  shell::ManualClock clock;
  support::SaveDialogScript save;
  support::OpenDialogScript open;
  shell::StartupForms forms;
  shell::TFormMain* main = nullptr;

  Program() {
    std::string pattern = (fs::temp_directory_path() / "bench_editor-XXXXXX").string();
    if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a folder");
    data = pattern;
    database::writeTemplateFolder(database::templateFolderOf(data));
    app.folders.Data = data.string();
    app.CreateMainDataModule();
    app.CreateTemplateDataModule();
    app.CreateConfigDataModule();
    app.CreateAuxiliaryDataModule();
    ui.answerAllWith(database::DialogAnswer::Yes);
    app.messages = &ui;
    app.waitNotice = &ui;
    app.statusHint = &ui;
    app.fileActions = shell::ProjectFileActions{};
    forms.FormMain = std::make_unique<shell::TFormMain>(app, &clock);
    main = forms.FormMain.get();
    main->form().BindProjectFileCommands(save, open);
    main->show();
    clock.Advance(100);
    forms.FormViewPlan = shell::CreatePreviewWindow(app, *main, output::kPlanViewKind);
    forms.FormViewProfil = shell::CreatePreviewWindow(app, *main, output::kProfileViewKind);
    forms.FormGDR = shell::CreateGeneratorForm(app, forms);
    shell::LinkPreviewWindows(app, forms);
    makeTopic();
  }
  ~Program() {
    shell::UnlinkPreviewWindows(app, forms);
    forms.FormGDR.reset();
    forms.FormViewPlan.reset();
    forms.FormViewProfil.reset();
    forms.Previews.reset();
    forms.FormMain.reset();
    std::error_code ec;
    fs::remove_all(data, ec);
  }

  // 2 000 profiles of 12 nodes 25 m apart with their terrain and levels, put
  // in as bulk work puts records.
  void makeTopic() {
    database::BusyScope busy(app.state);
    db::Dataset& profiles = app.dm->Profile;
    db::Dataset& route = app.dm->Trasa;
    const std::int64_t project = app.dm->Projekty.field("N0").asInteger();
    profiles.first();
    for (int p = 1; p <= kProfiles; ++p) {
      if (p > 1) {
        profiles.append();
        profiles.field("N0").setAsInteger(project);
        profiles.field("N1").setAsInteger(p);
        profiles.field("N2").setAsInteger(0);
        profiles.field("N3").setAsInteger(0);
        profiles.field("N4").setAsInteger(p);
        profiles.post();
      }
      route.first();
      for (int i = 0; i < kNodes; ++i) {
        const double mb = 25.0 * i;
        if (i == 0 && !route.isEmpty()) {
          route.edit();
        } else {
          route.append();
          for (const char* k : {"N0", "N1", "N2", "N3"}) route.field(k).setAsInteger(profiles.field(k).asInteger());
        }
        route.field("N4").setAsInteger(i == 0 ? 0 : 1);
        route.field("N5").setAsInteger(i == 0 ? 0 : 1);
        route.field("N6").setAsInteger(static_cast<std::int64_t>(mb * 100));
        route.field("N7").setAsInteger(i == 0 ? 0 : static_cast<std::int64_t>((mb - 25) * 100));
        route.field("N8").setAsFloat(mb);
        route.field("N9").setAsString("PZ");
        route.field("N11").setAsString("S" + std::to_string(i + 1));
        route.field("N12").setAsFloat(i == 0 ? 0 : 25);
        route.field("N14").setAsFloat(0);
        route.field("N15").setAsFloat(mb);
        route.field("N16").setAsFloat(0);
        route.field("N50").setAsFloat(i == 0 ? 0 : mb - 25);
        route.field("N51").setAsFloat(0);
        route.field("N52").setAsFloat(100 + 0.1 * i);
        route.field("N17").setAsFloat(100 + 0.1 * i);
        route.field("N18").setAsFloat(100 + 0.1 * i);
        route.post();
      }
    }
    // The user works on a profile in the middle of the topic.
    profiles.locate("N1", {db::Value::integer(kProfiles / 2)});
  }
};

// Another process writing a file beside the data folder, 1 MB at a time and
// flushing it to the disk every 8 MB, over and over, until it is ended. A
// process of its own, so that its CPU time is not counted as the edit's.
class BusyDisk {
 public:
  explicit BusyDisk(const fs::path& folder) {
    // Made before the fork: the child of a process with threads may only
    // make system calls.
    const std::string path = (folder / "busy-disk.bin").string();
    const std::vector<char> chunk(1 << 20, 'x');
    pid_ = ::fork();
    if (pid_ != 0) return;
    const int fd = ::open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    if (fd < 0) ::_exit(1);
    for (;;) {
      for (int mb = 1; mb <= 64; ++mb) {
        if (::write(fd, chunk.data(), chunk.size()) < 0) ::_exit(1);
        if (mb % 8 == 0) ::fsync(fd);
      }
      if (::ftruncate(fd, 0) != 0 || ::lseek(fd, 0, SEEK_SET) != 0) ::_exit(1);
    }
  }
  ~BusyDisk() {
    if (pid_ <= 0) return;
    ::kill(pid_, SIGKILL);
    ::waitpid(pid_, nullptr, 0);
  }
  BusyDisk(const BusyDisk&) = delete;
  BusyDisk& operator=(const BusyDisk&) = delete;

 private:
  pid_t pid_ = -1;
};

// The profile window with the editor on and node S6 (125 m) chosen as the
// pointing chooses it for its upper level.
struct LevelEdit {
  Program program;
  views::TFormView& profile = *program.forms.FormViewProfil;
  views::EditorPanel* editor = nullptr;
  int typed = 0;

  LevelEdit() {
    program.main->SBProfil->click();
    QCoreApplication::processEvents();
    // The window grown until its main pane has the size measured.
    for (int i = 0; i < 3; ++i) {
      const QSize pane = profile.PB01->size();
      profile.resize(profile.size() + QSize(kPaneWidth, kPaneHeight) - pane);
      QCoreApplication::processEvents();
    }
    profile.Panes().TimerRefreshTick();
    profile.SBEdytor->click();
    editor = &profile.Editor();
    editor->SBRzedna->click();
    choose();
  }
  void choose() {
    program.app.dm->Trasa.locate("N11", {db::Value::text("S6")});
    views::editor::EditorPointState& s = editor->Points();
    s.routeNr = static_cast<std::int32_t>(program.app.dm->Trasa.field("N10").asInteger());
    s.levelKind = 1;
    editor->BBOK1->setEnabled(true);
  }
  // The typed level alternates so every edit changes it.
  void apply() {
    editor->Edit_1->setText(QString::number(101.0 + 0.01 * (typed++ % 50), 'f', 2));
    editor->ApplyEdit();
  }
  // The level written (`RC1`) and the one the recomputation read from it
  // (`_RC1`).
  double level(const char* field = "N78") {
    db::Dataset& t = program.app.dm->Trasa;
    t.locate("N11", {db::Value::text("S6")});
    return field == std::string("N27") ? std::stod(t.field(field).asString()) : t.field(field).asFloat();
  }
};

// The whole edit: Enter applied, then the pane repainted.
void BM_ApplyEditInLargeTopic(benchmark::State& state) {
  ensureApp();
  LevelEdit e;
  std::unique_ptr<BusyDisk> busy;
  if (state.range(0) != 0) busy = std::make_unique<BusyDisk>(e.program.data);
  for (auto _ : state) {
    e.apply();
    e.profile.Panes().TimerRefreshTick();
    state.PauseTiming();
    e.choose();
    state.ResumeTiming();
  }
  busy.reset();
  state.counters["RC1"] = e.level("N27");
  state.counters["_RC1"] = e.level();
  state.counters["pane_w"] = e.profile.PB01->width();
  state.counters["pane_h"] = e.profile.PB01->height();
}
// CPU time is the whole process's (the busy writer is a process apart): the
// table reads and the batches' block rewrites of the data layer run on
// helper threads as well. Wall time is reported beside it.
BENCHMARK(BM_ApplyEditInLargeTopic)->MeasureProcessCPUTime()->UseRealTime()->ArgName("busy")->Arg(0)->Arg(1)
    ->Unit(benchmark::kMillisecond)->MinTime(2.0);

// Its phases. The write with the recomputation of the edited profile, the
// drawings' regeneration left out (the views unplugged for the edit).
void BM_EditPhaseWriteAndRecompute(benchmark::State& state) {
  ensureApp();
  LevelEdit e;
  database::ViewRegeneration* views = e.program.app.views.regeneration;
  for (auto _ : state) {
    e.program.app.views.regeneration = nullptr;
    e.apply();
    e.program.app.views.regeneration = views;
    state.PauseTiming();
    e.choose();
    state.ResumeTiming();
  }
  state.counters["RC1"] = e.level("N27");
  state.counters["_RC1"] = e.level();
}
BENCHMARK(BM_EditPhaseWriteAndRecompute)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// The profile drawing of the edited profile made again.
void BM_EditPhaseRegenerateProfile(benchmark::State& state) {
  ensureApp();
  LevelEdit e;
  for (auto _ : state) e.program.app.views.RegenerateProfileView(0, 0, 0);
}
BENCHMARK(BM_EditPhaseRegenerateProfile)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

// One sheet repainted.
void BM_EditPhaseRepaint(benchmark::State& state) {
  ensureApp();
  LevelEdit e;
  for (auto _ : state) e.profile.Panes().TimerRefreshTick();
}
BENCHMARK(BM_EditPhaseRepaint)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond)->MinTime(2.0);

}  // namespace
