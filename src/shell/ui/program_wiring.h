#pragma once
// The links the running program binds between its windows once the start-up
// has made them: the notices over the main window, the dialogs of the
// project file, the database error window, the exception handler. The
// program and the tests that follow a behaviour across windows build it the
// same way, over the forms of CreateDataModulesAndForms.

#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "database/database_error.h"
#include "platform/ui/modal_return.h"
#include "shell/ui/app_exception_window.h"
#include "shell/ui/database_error_window.h"
#include "shell/ui/notice_host.h"
#include "shell/ui/qt_notices.h"
#include "shell/ui/qt_open_file_dialog.h"
#include "shell/ui/qt_save_file_dialog.h"
#include "shell/ui/startup_windows.h"

namespace shell {

class Application;

class SystemDocumentOpener : public database::DocumentOpener {
 public:
  void OpenDocument(const std::filesystem::path& file) override;
};

class ProgramWiring {
 public:
  // `forms` made by CreateDataModulesAndForms; `dataFolder` holds the logs;
  // `commandLine` the program's arguments after its name.
  ProgramWiring(Application& app, StartupForms& forms, const std::string& dataFolder,
                std::vector<std::string> commandLine);
  // The application's notices and the main window's links to this object
  // let go first.
  ~ProgramWiring();
  ProgramWiring(const ProgramWiring&) = delete;
  ProgramWiring& operator=(const ProgramWiring&) = delete;

  const NoticeHost& host() const { return host_; }
  QtNotices& notices() { return notices_; }
  InstalledAppExceptionHandler& exceptionHandler() { return *appException_; }

 private:
  static NoticeHost MakeHost(Application& app, StartupForms& forms, const ui::ModalActivationReturn& modalReturn);

  Application& app_;
  StartupForms& forms_;
  // Every message, question and file dialog gives the activation back; the
  // notices learn from it where the user works right after a dialog.
  ui::ModalActivationReturn modalReturn_;
  NoticeHost host_;
  QtNotices notices_;
  QtDatabaseErrorWindow errorWindow_;
  SystemDocumentOpener opener_;
  QtSaveFileDialog saveDialog_;
  QtOpenFileDialog openDialog_;
  // Installed last, over the links above.
  std::unique_ptr<InstalledAppExceptionHandler> appException_;
};

}  // namespace shell
