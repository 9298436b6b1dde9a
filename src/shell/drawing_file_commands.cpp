/*
 * Turns the two drawing keys into one run of the output driver. The command side chooses the kind
 * of drawing, returns at once while the busy flag is set and holds that flag for the length of the
 * run. The run side collects settings, folders, messages and dialogs into one output::DrawingRun
 * and passes it on. It does not test the busy flag itself, so that guard covers only calls made
 * through the commands.
 */
#include "shell/drawing_file_commands.h"

#include "database/services/wait_notice.h"
#include "shell/application.h"

namespace shell {
namespace {

// The notice when no window shows it (a run without the dialogs).
class NoWaitNotice : public database::WaitNotice {
 public:
  void ShowWaitNotice(std::string_view, std::string_view, std::string_view) override {}
  void CloseWaitNotice() override {}
};

output::OutputFolders outputFolders(const RunFolders& f) { return {f.Drawing, f.Script, f.Mst, f.Cdl, f.Symbol}; }

}  // namespace

DrawingFileRun::DrawingFileRun(Application& app, output::GeneratorPanelState& panel,
                               output::DxfSaveDialog& saveDialog, DrawingFileWindows& windows)
    : app_(app), panel_(panel), saveDialog_(&saveDialog), windows_(windows) {}

void DrawingFileRun::GenerateDrawingFile(database::DrawingKind kind, int /*flag*/) {
  if (!app_.dmc || !app_.dp || !app_.dmc->Config.isOpen()) return;
  // The destructor does the repaint, so it also happens when a later step throws.
  struct RepaintAfter {
    DrawingFileWindows& windows;
    ~RepaintAfter() { windows.RepaintMainWindow(); }
  } repaint{windows_};
  database::ConfigSettings& config = app_.dmc->settings();
  // Posted before the read so that an edit still pending in the row counts for this run.
  config.post();
  app_.drawingOutput.settings = output::ReadGeneratorSettings(config, panel_.PanelChoices(), outputFolders(app_.runFolders));
  NoWaitNotice noNotice;
  database::WaitNotice& wait = app_.waitNotice != nullptr ? *app_.waitNotice : noNotice;
  output::DrawingRun run{app_.drawingOutput, *app_.dp, {app_.boundMessages(), wait, *saveDialog_},
                         *app_.drawingGenerators, *app_.drawingRunViews};
  output::GenerateDrawingFile(run, static_cast<int>(kind));
}

DrawingFileCommands::DrawingFileCommands(Application& app, database::DrawingFileOutput& output,
                                         DrawingFileWindows& windows)
    : app_(app), output_(output), windows_(windows) {}

void DrawingFileCommands::F41Click() {
  run(windows_.PlanViewActive() ? database::DrawingKind::SituationPlan : database::DrawingKind::LongitudinalProfile);
}

void DrawingFileCommands::CF41Click() { run(database::DrawingKind::SituationPlan); }

void DrawingFileCommands::run(database::DrawingKind kind) {
  if (app_.state.BusyFlag != 0) return;
  {
    // The inner block ends the busy scope before minimising; a run that throws skips the
    // minimising.
    database::BusyScope busy(app_.state);
    output_.GenerateDrawingFile(kind, 0);
  }
  if (app_.dmc && app_.dmc->settings().isOn(database::cfg::MinimiseWhileDrawing)) windows_.MinimiseProgram();
}

}  // namespace shell
