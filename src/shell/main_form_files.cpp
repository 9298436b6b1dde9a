// The main window's file commands: the project-file layer's saves, its lock
// and its header writer, bound into the application's file actions.

#include <filesystem>

#include "computation/file_computation.h"
#include "database/project_file_format.h"
#include "database/project_file_open.h"
#include "database/project_file_lock.h"
#include "database/project_file_save.h"
#include "database/tables_files.h"
#include "shell/application.h"
#include "shell/main_form.h"
#include "shell/main_form_project_list.h"
#include "shell/run_header.h"
#include "shell/table_events_binding.h"

namespace shell {

// Holds the contexts that the bound file actions work on. Members are initialised in declaration
// order: commands and diagnostics take context, and open takes commands, copy and diagnostics, so
// moving one above what it takes would hand over an object not yet constructed.
struct MainForm::FileCommands {
  database::ProjectFileContext context;
  database::ProjectFileCommands commands;
  database::TableCopyContext copy;
  database::FileDiagnosticsContext diagnostics;
  database::OpenFileContext open;

  // Dereferences dm, dp, dmc, waitNotice and statusHint unchecked, so the caller tests them first.
  // ViewSettings and Generator are followed once, here; pointing them elsewhere later does not
  // change what context was given.
  FileCommands(MainForm& form, Application& app, MainFormView& view, database::SaveFileDialog& saveDialog,
               database::OpenFileDialog& openDialog, PluggedViews& views, computation::FileComputationSet& adapters)
      : context{*app.dm,     *app.dp,         app.state,   app.topicFile, app.dmc->settings(),
                app.programName, *form.ViewSettings, *form.Generator, view},
        commands{context,  app.boundMessages(), *app.waitNotice, *app.statusHint, form,
                 app.topicChanges, saveDialog, app.fileSystem, app.fileLock, app.programTitle},
        copy{app.boundMessages(), app.state, form},
        diagnostics{context,              app.boundMessages(), *app.waitNotice, form, app.computationStatus,
                    adapters.computation, app.drawingConfig},
        open{commands, openDialog, form, copy, database::templateFolderOf(app.folders.Data), app.drawingConfig,
             views,    views,      views, adapters.analysis, diagnostics} {}
};

MainForm::~MainForm() {
  // The bound file actions reach into this window.
  if (files_) app_.ResetFileActions();
  // The status object belongs to the application and stays after this window, so its callbacks are
  // emptied even when no file commands were bound.
  ComputationStatus& status = app_.computationStatus;
  status.showCaption = nullptr;
  status.rangeLocalChecked = nullptr;
  status.checkRange = nullptr;
  status.repaint = nullptr;
}

// Built by the first call that finds both dp and waitNotice; a call before that returns null, and
// the next one tries again.
computation::FileComputationSet* MainForm::fileComputation() {
  if (!computation_ && app_.dp && app_.waitNotice) {
    computation_ = std::make_unique<computation::FileComputationSet>(
        computation::FileComputationContext{*app_.dp, app_.state, app_.boundMessages(), app_.drawingConfig,
                                            app_.descriptionVocabulary, app_.profileComputation,
                                            app_.topicFile.openedFileVersion},
        computation::NetworkStructureContext{*app_.dp, app_.state, *app_.waitNotice, app_.computationStatus,
                                             [this] { ApplyRouteModelSwitch(); }});
    // The driver is looked up when the callback runs rather than captured, so without one the
    // recomputation is skipped.
    computation_->computation.recomputeProjectProfiles = [this] {
      if (MainFormRecompute* r = Recompute()) r->RecomputeAllProfiles(true);
    };
    // A raw pointer into computation_. It holds for the driver's whole life because computation_
    // is declared before recompute_ and so is destroyed after it.
    if (MainFormRecompute* r = Recompute()) r->descriptions = &computation_->computation;
  }
  return computation_.get();
}

void MainForm::CreateFirstProject() {
  if (MainFormProjectList* list = ProjectList()) list->CreateNextProject();
}

void MainForm::BindProjectFileCommands(database::SaveFileDialog& saveDialog, database::OpenFileDialog& openDialog) {
  // With anything absent the file actions stay as they were. The last test also creates
  // computation_, which is dereferenced below.
  if (!app_.dm || !app_.dp || !app_.dmc || !app_.waitNotice || !app_.statusHint || !fileComputation()) return;
  files_ = std::make_shared<FileCommands>(*this, app_, view_, saveDialog, openDialog, app_.views, *computation_);
  // c refers into the object held by files_, not to a local, so the lambdas that capture it by
  // reference stay usable after this function returns, for as long as files_ keeps that object.
  database::ProjectFileCommands& c = files_->commands;
  ProjectFileActions& a = app_.fileActions;
  // A preset "a.db" is stored as the dialog's file name and passes true; an empty preset leaves
  // the stored name alone and passes false. The offset is 0 both ways.
  a.OpenProjectFile = [this](const std::string& presetFile) {
    if (!presetFile.empty()) app_.topicFile.openDialogFileName = presetFile;
    database::OpenProjectFile(files_->open, 0, !presetFile.empty());
  };
  a.AppendProjectFile = [this](std::int32_t offset) { database::OpenProjectFile(files_->open, offset, false); };
  a.NewProjectFile = [this] { database::NewProjectFile(files_->open); };
  a.SaveCurrentFile = [&c](int kind) { return database::SaveCurrentFile(c, kind); };
  a.SaveCommand = [&c] { database::SaveCommand(c); };
  a.SaveProjectFileAs = [&c](int kind) { return database::SaveProjectFileAs(c, kind); };
  a.SaveProjectFile = [&c](const std::string& target, const std::string& message) {
    return database::SaveProjectFile(c, target, message);
  };
  a.ReleaseLock = [this] {
    database::FileLockContext lock{app_.topicFile, app_.fileLock, app_.fileSystem, app_.boundMessages()};
    database::ReleaseFileLock(lock);
  };
  a.WriteRunHeader = [this](bool create, const std::string& state) {
    database::TDM& dm = *app_.dm;
    // A working container without its header (fresh from the templates)
    // gets a whole new one.
    const bool hasHeader = ReadRunHeader(dm).has_value();
    // With create false, an existing header passes false and an absent one passes true; create
    // true passes true either way.
    database::WriteFileHeader(files_->context, create || !hasHeader, dm.workingFolder().string(),
                              std::string(database::files::Container), state);
  };
  tableEvents_ = std::make_unique<TableEventsBinding>(app_, *this, *computation_, formsPlug_);
}

}  // namespace shell
