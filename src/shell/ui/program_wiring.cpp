/*
 * Binds the application, the main window and the notice objects to each other for as long as one
 * ProgramWiring lives. The constructor builds a host of callbacks that read live state, makes the
 * notices over it, then hangs lambdas on the main form and publishes the notice interfaces as
 * pointers in the application. The destructor takes back the links that lead to this object's own
 * members. The application and the forms are held by reference and must outlive it.
 */
#include "shell/ui/program_wiring.h"

#include <QDesktopServices>
#include <QUrl>
#include <utility>

#include "shell/application.h"
#include "platform/db/trusted_file.h"
#include "shell/ui/http_text_fetch.h"

namespace shell {

void SystemDocumentOpener::OpenDocument(const std::filesystem::path& file) {
  QDesktopServices::openUrl(QUrl::fromLocalFile(QString::fromStdString(file.string())));
}

NoticeHost ProgramWiring::MakeHost(Application& app, StartupForms& forms,
                                   const ui::ModalActivationReturn& modalReturn) {
  TFormMain& mainWindow = *forms.FormMain;
  NoticeHost host;
  host.mainWindow = [&mainWindow] { return static_cast<QWidget*>(&mainWindow); };
  // Right after a dialog the window system may not yet have made the window
  // the user works in active again: a hint the command gives then stands
  // there, not on the main window.
  host.activeForm = [&modalReturn] { return modalReturn.windowInUse(); };
  host.demoRunning = [&app] { return app.state.DemoRunning != 0; };
  host.desktopOpen = [&app] { return app.form.DesktopOpen != 0; };
  // The switches are read afresh at each call. While dmc is null or its Config is closed, a
  // default HintSwitches is returned.
  host.hintSwitches = [&app] {
    return app.dmc && app.dmc->Config.isOpen() ? HintSwitchesFrom(app.dmc->settings()) : HintSwitches{};
  };
  BindNoticeSheets(host, mainWindow.sheets());
  return host;
}

// The host keeps a reference to modalReturn_ and the notices take the host, so the members must
// stay declared in that order.
ProgramWiring::ProgramWiring(Application& app, StartupForms& forms, const std::string& dataFolder,
                             std::vector<std::string> commandLine)
    : app_(app),
      forms_(forms),
      host_(MakeHost(app, forms, modalReturn_)),
      notices_(std::filesystem::path(dataFolder), app.state, host_, &forms.FormMain->form().TimerHint),
      errorWindow_(forms.FormMain.get()),
      saveDialog_(forms.FormMain.get()),
      openDialog_(forms.FormMain.get()) {
  TFormMain& mainWindow = *forms.FormMain;
  MainForm& form = mainWindow.form();
  form.HintTimerExpired = [this] { notices_.qtStatusHint().TimerHintTick(); };
  for (std::string& argument : commandLine) form.CommandLine.push_back(std::move(argument));
  mainWindow.activationReturnsAfterDialog = [this](const QWidget* w) { return modalReturn_.returnsTo(w); };
  form.FetchText = [&app](const std::string& server, const std::string& path) {
    return FetchTextOverHttp(server, path, kVersionCheckTimeoutMs, [&app](const std::string& line1, const std::string& line2) {
      app.boundMessages().ShowMessageBox(db::not_used::Caption, line1, line2, database::MessageLogging::Logged);
    });
  };
  form.ShowDatabaseError = [this](const db::EngineError& error) {
    // The context is put together when an error arrives: app_.messages is dereferenced here and is
    // set only further down.
    database::DatabaseErrorContext ctx{*app_.messages,         errorWindow_,      opener_,
                                       notices_.statusHint(), app_.folders.Data, app_.programName};
    database::ShowDatabaseError(error, ctx);
  };
  app.messages = &notices_.messages();
  app.waitNotice = &notices_.waitNotice();
  app.statusHint = &notices_.statusHint();
  form.BindProjectFileCommands(saveDialog_, openDialog_);
  appException_ = std::make_unique<InstalledAppExceptionHandler>(app, mainWindow, forms);
}

ProgramWiring::~ProgramWiring() {
  // The handler was installed last, over the links, so it goes while they still stand.
  appException_.reset();
  // The main window may already be gone. If it is not, its lambdas hold `this` and would call into
  // a destroyed object.
  if (forms_.FormMain) {
    MainForm& form = forms_.FormMain->form();
    form.HintTimerExpired = nullptr;
    form.ShowDatabaseError = nullptr;
    forms_.FormMain->activationReturnsAfterDialog = nullptr;
  }
  app_.messages = nullptr;
  app_.waitNotice = nullptr;
  app_.statusHint = nullptr;
}

}  // namespace shell
