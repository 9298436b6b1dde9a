/*
 * Connects the project list's operations to the running window. A public call hands a context to
 * the free functions, and these come back through the private overrides, which forward to the
 * form, its sheet commands or its recomputation driver. Sheets and driver are looked up on each
 * call, so one that is absent turns the step into a no-op. The form builds the object on first
 * demand.
 */
#include "shell/main_form_project_list.h"

#include "shell/application.h"
#include "shell/main_form.h"
#include "shell/main_form_recompute.h"
#include "shell/sheet_commands.h"

namespace shell {

// ctx_ is declared last because it takes views_, configSets_, copy_ and this object; views_ gets
// its value from app_ by its default initialiser in the class.
MainFormProjectList::MainFormProjectList(Application& app, MainForm& form,
                                         database::NewRouteComputation& computation)
    : app_(app),
      form_(form),
      configSets_{*app.dm, *app.dp, *app.dmt, app.state, app.drawingConfig, *app.statusHint, form, computation},
      copy_{*app.dm, *app.dp, *app.waitNotice, app.topicChanges},
      ctx_{*app.dm,           *app.dp, app.state,   app.boundMessages(), *app.waitNotice, app.topicChanges,
           views_,            configSets_, copy_, *this} {}

bool MainFormProjectList::DesktopOpen() { return app_.form.DesktopOpen != 0; }

void MainFormProjectList::OpenDesktop() { form_.OpenDesktop(); }

void MainFormProjectList::CloseAuxPanels() {
  if (form_.Sheets) form_.Sheets->CloseAuxPanels();
}

void MainFormProjectList::CloseAllSheets() {
  if (form_.Sheets) form_.Sheets->CloseSheetsForAccess(0);
}

void MainFormProjectList::ShowNetworkSheet() {
  if (form_.Sheets) form_.Sheets->ShowOrFocusSheet(sheet::Network);
}

void MainFormProjectList::PressDesktopButton() {
  // Calling an empty std::function would throw, so an unset hook is skipped.
  if (pressDesktopButton) pressDesktopButton();
}

void MainFormProjectList::ShowStartupStatus(const std::string& line1, const std::string& line2) {
  form_.ShowStartupStatus(line1, line2);
}

void MainFormProjectList::HideStartupStatus() { form_.HideStartupStatus(); }

void MainFormProjectList::RefreshMainHeader() { form_.RefreshMainHeader(); }

void MainFormProjectList::ApplyProjectChange() {
  if (MainFormRecompute* r = form_.Recompute()) r->ApplyProjectChange();
}

void MainFormProjectList::RecomputeAfterSettingChange() {
  if (MainFormRecompute* r = form_.Recompute()) r->RecomputeAfterSettingChange();
}

MainFormProjectList* MainForm::ProjectList() {
  // fileComputation() itself tests only dp and waitNotice; dm, dmt and statusHint are tested here
  // because the constructor dereferences them.
  if (!projectList_ && app_.dm && app_.dp && app_.dmt && app_.waitNotice && app_.statusHint) {
    if (computation::FileComputationSet* adapters = fileComputation())
      projectList_ = std::make_shared<MainFormProjectList>(app_, *this, adapters->computation);
  }
  return projectList_.get();
}

}  // namespace shell
