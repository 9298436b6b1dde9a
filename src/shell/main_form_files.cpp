// The main window's file commands: the project-file layer's saves, its lock
// and its header writer, bound into the application's file actions.

#include <filesystem>

#include "database/project_file_format.h"
#include "database/project_file_lock.h"
#include "database/project_file_save.h"
#include "database/tables_files.h"
#include "shell/application.h"
#include "shell/main_form.h"
#include "shell/run_header.h"

namespace shell {

struct MainForm::FileCommands {
  database::ProjectFileContext context;
  database::ProjectFileCommands commands;

  FileCommands(MainForm& form, Application& app, MainFormView& view, database::SaveFileDialog& dialog)
      : context{*app.dm,     *app.dp,         app.state,   app.topicFile, app.dmc->settings(),
                app.programName, *form.ViewSettings, *form.Generator, view},
        commands{context,  app.boundMessages(), *app.waitNotice, *app.statusHint, form,
                 app.topicChanges, dialog,   app.fileSystem, app.fileLock, app.programTitle} {}
};

MainForm::~MainForm() = default;

void MainForm::BindProjectFileCommands(database::SaveFileDialog& dialog) {
  if (!app_.dm || !app_.dp || !app_.dmc || !app_.waitNotice || !app_.statusHint) return;
  files_ = std::make_shared<FileCommands>(*this, app_, view_, dialog);
  database::ProjectFileCommands& c = files_->commands;
  ProjectFileActions& a = app_.fileActions;
  a.SaveCurrentFile = [&c](int kind) { database::SaveCurrentFile(c, kind); };
  a.SaveProjectFileAs = [&c](int kind) { database::SaveProjectFileAs(c, kind); };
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
    database::WriteFileHeader(files_->context, create || !hasHeader, dm.workingFolder().string(),
                              std::string(database::files::Container), state);
  };
}

}  // namespace shell
