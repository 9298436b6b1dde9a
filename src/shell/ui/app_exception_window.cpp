#include "shell/ui/app_exception_window.h"

#include <QCoreApplication>
#include <QWidget>
#include <initializer_list>

#include "shell/application.h"
#include "shell/ui/sheet_windows.h"
#include "shell/ui/startup_windows.h"

namespace shell {

namespace {

void closeShown(std::initializer_list<QWidget*> windows) {
  for (QWidget* w : windows)
    if (w && w->isVisible()) w->close();
}

}  // namespace

InstalledAppExceptionHandler::InstalledAppExceptionHandler(Application& app, TFormMain& mainWindow,
                                                           StartupForms& forms)
    : handler_(app, mainWindow.form()) {
  AppExceptionHooks& h = handler_.hooks;
  // Every nested loop ends with the main one; no close event, no question.
  h.Terminate = [] { QCoreApplication::exit(0); };
  h.StartupStatusInPlaceOfGrid = [&mainWindow] {
    return mainWindow.isVisible() && mainWindow.GroupBox0->isVisible() && !mainWindow.DBGrid1->isVisible();
  };
  // The sheets close as for any access to the whole topic: with the route
  // change report and the project check report, and the captions rebuilt.
  h.CloseAllSheets = [&mainWindow] { mainWindow.sheets().commands().CloseSheetsForAccess(0); };
  h.CloseViews = [&forms] { closeShown({forms.FormViewPlan.get(), forms.FormViewProfil.get()}); };
  // What the sheets hold typed outside their tables goes as Esc drops it:
  // the route's entry helpers and the objects' coordinate edit.
  h.CancelWindowEdits = [&mainWindow] {
    SheetFormsPlug& plug = mainWindow.form().FormsPlug();
    if (plug.routeControls) plug.routeControls->HideEntryHelpers();
    if (plug.objects) plug.objects->HideCoordinateEdit();
  };
  h.EnableDesktopControls = [&mainWindow] { mainWindow.GroupBox0->setEnabled(true); };
  previous_ = ui::SetExceptionHandler([this](const std::exception& error) { handler_.AppException(error); });
}

InstalledAppExceptionHandler::~InstalledAppExceptionHandler() { ui::SetExceptionHandler(std::move(previous_)); }

}  // namespace shell
