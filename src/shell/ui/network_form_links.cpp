/*
 * Connects the network form to the main window without the form knowing that window.
 * NetworkFormLinksOf packs the main window's services into callbacks, and CreateNetworkForm passes
 * them to the new form and registers it for the profile table's auto-advance. The callbacks hold
 * `app` and `main` by reference, so both must outlive their use.
 */
#include "shell/ui/network_form_links.h"

#include <QPointer>
#include <algorithm>

#include "shell/main_form.h"
#include "shell/main_form_project_list.h"
#include "shell/main_form_recompute.h"
#include "shell/ui/main_window.h"
#include "shell/ui/sheet_windows.h"
#include "views/ui/view_window.h"

namespace shell {

forms::NetworkFormLinks NetworkFormLinksOf(Application& app, TFormMain& main) {
  forms::NetworkFormLinks links;
  // The form counts kinds from one: index 0 gives 1.
  links.NetworkKind = [&main] { return main.NetworkKindIndex() + 1; };
  links.RefreshAfterProfileChange = [&main] {
    if (MainFormRecompute* r = main.form().Recompute()) r->RefreshAfterProfileChange();
  };
  links.ComputationStatusClick = [&main] { main.form().STxtObliczeniaClick(); };
  links.AddFirstProfile = [&main](std::int32_t project) {
    if (MainFormProjectList* list = main.form().ProjectList()) list->AddFirstProfile(project);
  };
  links.ApplyRouteModel = [&main] { main.form().ApplyRouteModelSwitch(); };
  links.RegeneratePlanView = [&app](std::int32_t project) { app.views.RegeneratePlanView(project, true); };
  links.SwitchPlanEditorOff = [&main] {
    views::TFormView* plan = main.sheets().PlanView();
    // click() is used rather than setChecked() so that the button's click handler runs too.
    if (plan && plan->SBEdytor->isChecked()) plan->SBEdytor->click();
  };
  links.PlanDetailLevel = [&main] {
    const views::TFormView* plan = main.sheets().PlanView();
    // A combo box without a selection has index -1, which becomes 0, the same as without a plan
    // view; index 2 stays 2.
    return plan ? std::max(0, plan->CmBoxRysunek->currentIndex()) : 0;
  };
  return links;
}

std::unique_ptr<forms::TFormSiec> CreateNetworkForm(Application& app, TFormMain& main) {
  auto form = std::make_unique<forms::TFormSiec>(app.windowContext(), main.sheets(), NetworkFormLinksOf(app, main));
  forms::TFormSiec* network = form.get();
  // The profile table's auto-advance moves along this form's columns while
  // the last key was not Down; it goes when the form goes.
  main.sheets().entryFocus().SetPart(database::EntryTable::Profile,
                                     {[network] { return network->LastKeyWasDown(); },
                                      [network] { return network->SelectedFieldIndex(); },
                                      [network](int n) { network->FocusField(n); }});
  // The registered callbacks hold the form's raw address and must go with it. The QPointer covers
  // a form destroyed after the main window.
  QPointer<TFormMain> owner(&main);
  QObject::connect(network, &QObject::destroyed, [owner] {
    if (owner) owner->sheets().entryFocus().SetPart(database::EntryTable::Profile, {});
  });
  return form;
}

}  // namespace shell
