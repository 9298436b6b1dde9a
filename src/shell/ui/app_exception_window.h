#pragma once
// The application's exception handler installed for the run of the main
// window: the event guard hands it every error, and the handler reaches the
// sheets, the views, the desktop's controls and the message loop through the
// windows of the start-up. The previous handler comes back when the object
// goes.

#include "platform/ui/event_guard.h"
#include "shell/app_exception.h"

namespace shell {

class TFormMain;
struct StartupForms;

class InstalledAppExceptionHandler {
 public:
  InstalledAppExceptionHandler(Application& app, TFormMain& mainWindow, StartupForms& forms);
  ~InstalledAppExceptionHandler();
  InstalledAppExceptionHandler(const InstalledAppExceptionHandler&) = delete;
  InstalledAppExceptionHandler& operator=(const InstalledAppExceptionHandler&) = delete;

  AppExceptionHandler& handler() { return handler_; }

 private:
  AppExceptionHandler handler_;
  ui::ExceptionHandler previous_;
};

}  // namespace shell
