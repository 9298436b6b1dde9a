/*
 * Binds the recompute, profile change, project change and navigation routines to one object that
 * also serves as their host. A public call runs a free function on one of the context members;
 * that function calls back through the private overrides, which pass the request to the data
 * module's tables, the main form or its view. The contexts share the application's state and
 * tables, so a move and a recomputation work on the same rows. Range view calls do nothing, or
 * return a neutral value, while that view does not exist.
 */
#include "shell/main_form_recompute.h"

#include <string>
#include <vector>

#include "database/project_file_open.h"
#include "shell/application.h"
#include "shell/main_form.h"

namespace shell {

// Members are built in the order the class declares them: relocation_ before steps_, which takes
// it, and recompute_ and profileChange_ before navigation_. Keep that order when adding one. The
// data modules, wait notice and status hint are dereferenced here, so they must exist already.
MainFormRecompute::MainFormRecompute(Application& app, MainForm& form, MainFormView& view)
    : app_(app),
      form_(form),
      view_(view),
      relocation_(*app.dp, app.routeUpdate, app.boundMessages(), noReport_,
                  {*app.dp, app.descriptionVocabulary, app.drawingConfig, app.profileComputation}),
      steps_({*app.dp, app.state, app.boundMessages(), app.drawingConfig, app.topicFile.openedFileVersion,
              relocation_, app.descriptionVocabulary, app.profileComputation}),
      recompute_{app.state, app.computationStatus, app.dm->Profile, *app.dp, *app.waitNotice, views_, steps_, *this},
      profileChange_{*app.dp, app.dm->Profile, app.topicFile.currentProjectNumber, *app.statusHint, *this, views_, views_,
                     *this},
      projectChange_{app.state,   *app.dp,    app.dm->Projekty, app.drawingConfig, neighbours_,
                     neighbours_, relocation_, *this,            profileChange_},
      navigation_{recompute_, profileChange_, app.dm->Projekty} {
  // Read from the form at each call, so sheets plugged in after construction are still found.
  neighbours_.settings = [&form] { return form.SettingsSheets; };
  neighbours_.listings = [&form] { return form.Listings; };
}

void MainFormRecompute::RecomputeAfterSettingChange() {
  // Without the shell:: prefix the name would find this member itself, which takes no arguments.
  // descriptions is dereferenced at the call and so must never be set to null.
  shell::RecomputeAfterSettingChange(recompute_, app_.form.CatalogueCardsPending, *descriptions);
}

void MainFormRecompute::RangeAllClick() {
  if (app_.state.BusyFlag) return;
  StatusClick();
  views_.RegenerateProfileView(1, 1, 0);
}

void MainFormRecompute::LoadDrawingConfig() { form_.LoadDrawingConfig(); }

void MainFormRecompute::RefreshProjectTables() {
  database::TDM& dm = *app_.dm;
  // A refresh of the project table takes its detail tables back to their
  // first rows; the user stays on the project and profile he was on.
  auto keyOf = [](db::Dataset& table, int fields) {
    std::vector<db::Value> key;
    // A closed or empty table gives an empty key, which below means there is no row to go back to.
    if (!table.isOpen() || table.isEmpty()) return key;
    // With fields = 4 the key is N0, N1, N2, N3.
    for (int i = 0; i < fields; ++i) key.push_back(table.field("N" + std::to_string(i)).value());
    return key;
  };
  const std::vector<db::Value> project = keyOf(dm.Projekty, 1);
  const std::vector<db::Value> profile = keyOf(dm.Profile, 4);
  dm.RefreshProjectTables();
  // The project goes first: moving it repositions its detail rows, which would undo a profile
  // found earlier.
  if (!project.empty()) dm.Projekty.findKey(project);
  if (!profile.empty()) dm.Profile.findKey(profile);
}

void MainFormRecompute::ApplyRouteModel() { view_.ApplyRouteModel(); }

void MainFormRecompute::RebuildSheetCaptions() { form_.RebuildCaptions(); }

void MainFormRecompute::ShowProfileConnection() { form_.ShowCurrentProfileConnection(); }

void MainFormRecompute::ResetFormsAfterProfileChange() {
  if (form_.FormsPlug().resetAfterProfileChange) form_.FormsPlug().resetAfterProfileChange();
}

void MainFormRecompute::FilterTrenches() {
  // Sets no filter itself, only refreshes the table if it is open.
  if (app_.dm->Wykopy.isOpen()) app_.dm->Wykopy.refresh();
}

int MainFormRecompute::ProfileRangeItem() { return form_.ViewRange ? form_.ViewRange->RouteRangeItem() : 0; }

void MainFormRecompute::ClearProfileRangePoints() {
  if (form_.ViewRange) form_.ViewRange->ClearRangePoints();
}

bool MainFormRecompute::ViewVisible(database::PreviewWindow view) {
  return form_.ViewRange && form_.ViewRange->ViewVisible(view);
}

void MainFormRecompute::RepaintProfilePaintBox() {
  if (form_.ViewRange) form_.ViewRange->RepaintProfilePaintBox();
}

void MainFormRecompute::RefreshHelpOverlay() {
  // Refreshing the overlay can move the sheets, whose moves refresh it.
  if (refreshingHelp_ || !form_.RefreshHelpOverlay) return;
  refreshingHelp_ = true;
  struct Reset {
    bool& flag;
    // Runs on every way out, an exception included; a flag left set would silence all later
    // refreshes.
    ~Reset() { flag = false; }
  } reset{refreshingHelp_};
  form_.RefreshHelpOverlay();
}

void MainFormRecompute::PostConfigIfEditing() {
  if (app_.dmc && app_.dmc->Config.isOpen() && app_.dmc->Config.isEditing()) app_.dmc->Config.post();
}

void MainFormRecompute::RefreshDescriptionsTable() {
  if (app_.dm->Opisy.isOpen()) app_.dm->Opisy.refresh();
}

void MainFormRecompute::FilterDrawingConfigTables() {
  for (db::Dataset* table : {&app_.dm->CfgDwg1, &app_.dm->CfgDwg2})
    if (table->isOpen()) table->refresh();
}

void MainFormRecompute::RestoreCurrentProfile() { database::RestoreCurrentProfile(*app_.dm, *app_.dp); }

void MainFormRecompute::RefreshMainHeader() { form_.RefreshMainHeader(); }

void MainFormRecompute::HideStartupStatus() { form_.HideStartupStatus(); }

}  // namespace shell
