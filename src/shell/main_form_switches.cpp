// The main window's project switches and the option controls that every
// header refresh loads from the project's option words.

#include "database/main_window_state.h"
#include "database/route_table_events.h"
#include "shell/application.h"
#include "shell/main_form.h"
#include "shell/main_form_recompute.h"
#include "shell/table_events_binding.h"

namespace shell {

class MainForm::SwitchHost : public ProjectSwitchHost {
 public:
  // Keeps references only, so the form and the view must outlive this host. It holds no state of
  // its own and passes each request on to one of them.
  SwitchHost(MainForm& form, MainFormView& view) : form_(form), view_(view) {}
  void RefreshMainHeader() override { form_.RefreshMainHeader(); }
  void RecomputeAfterSettingChange() override {
    // While the form has no recompute object the setting change triggers no recomputation.
    if (MainFormRecompute* r = form_.Recompute()) r->RecomputeAfterSettingChange();
  }
  void ShowProfileConnection() override { form_.ShowCurrentProfileConnection(); }
  void ApplyRouteModel() override { form_.ApplyRouteModelSwitch(); }
  void LoadOptionControls() override {
    form_.LoadProjectOptionControls();
    form_.LoadGeologyOptionControls();
    form_.LoadSegmentOptionControls();
    form_.LoadPlanOptionControls();
  }
  void ShowProjectSwitches() override { view_.ShowProjectSwitches(); }
  void ClearActiveControl() override { view_.ClearActiveControl(); }

 private:
  MainForm& form_;
  MainFormView& view_;
};

ProjectSwitchContext* MainForm::Switches() {
  // Built on the first call that finds both data modules and the status hint; earlier calls return
  // null and a later one tries again, so callers must check the result. Once built, the same
  // context is returned each time.
  if (!switches_ && app_.dm && app_.dp && app_.statusHint) {
    // The host comes first because the context is given a reference to it.
    switchHost_ = std::make_unique<SwitchHost>(*this, view_);
    switches_ = std::make_unique<ProjectSwitchContext>(ProjectSwitchContext{
        app_.state, *app_.dm, *app_.dp, app_.drawingConfig, app_.boundMessages(), *app_.statusHint, app_.views,
        *switchHost_});
  }
  return switches_.get();
}

void MainForm::LoadProjectOptionControls() {
  // Setting the switches can fire their handlers; the busy state held until the method returns
  // keeps those from treating the load as a user's change.
  database::BusyScope busy(app_.state);
  view_.ShowOptionSwitches(settings::UnpackProjectSwitches(app_.drawingConfig));
}

void MainForm::LoadGeologyOptionControls() {
  if (formsPlug_.loadGeologyOptions) formsPlug_.loadGeologyOptions();
}

void MainForm::LoadSegmentOptionControls() {
  if (formsPlug_.loadSegmentOptions) formsPlug_.loadSegmentOptions();
}

void MainForm::LoadPlanOptionControls() {
  // This plug is a member of the form itself, while the geology and segment ones sit in
  // formsPlug_.
  if (LoadPlanOptions) LoadPlanOptions();
}

void MainForm::ApplyRouteModelSwitch() {
  // Does nothing until the table events are bound.
  if (tableEvents_) tableEvents_->routeEvents().ApplyRouteModel();
}

}  // namespace shell
