/*
 * Carries the option handlers' requests to the project's data, the window and the views.
 * SheetOptionHost writes a changed row for the current project, passes control states back through
 * optional callbacks and asks for a redraw. SheetDefaultsHost supplies the default rows and the
 * project's rows, then reloads the drawing configuration that both classes share through the
 * window context. Busy() and Reachable() are the checks to make first, since later methods use the
 * data modules without testing them.
 */
#include "settings/ui/option_change_host.h"

#include "database/data_modules.h"
#include "database/drawing_config_dataset.h"
#include "database/drawing_config_loader.h"
#include "forms/segment_options.h"
#include "forms/sheet_host.h"
#include "settings/option_store.h"
#include "windows/window_context.h"

namespace settings {

// Returns 0 when there is no data module or when Projekty is closed or empty, so 0 means no
// current project.
std::int32_t SheetOptionHost::CurrentProject(windows::WindowContext& app) {
  if (!app.dm || !app.dm->Projekty.isOpen() || app.dm->Projekty.isEmpty()) return 0;
  return static_cast<std::int32_t>(app.dm->Projekty.field("N0").asInteger());
}

// A missing data module counts as busy, because the Store methods dereference dm unchecked.
bool SheetOptionHost::Busy() { return app_.state.BusyFlag != 0 || !app_.dm; }

void SheetOptionHost::StoreWord(int row, std::int32_t word) {
  database::BusyScope hold(app_.state);
  forms::StoreOptionFlags(app_.dm->CfgDwgAll, app_.drawingConfig, CurrentProject(app_), row, word);
}

void SheetOptionHost::StoreValue(int row, double value) {
  database::BusyScope hold(app_.state);
  StoreOptionNumber(app_.dm->CfgDwgAll, app_.drawingConfig, CurrentProject(app_), row, value);
}

void SheetOptionHost::StoreDistance(int row, double millimetres) {
  database::BusyScope hold(app_.state);
  StoreFrameDistance(app_.dm->CfgDwgAll, app_.drawingConfig, CurrentProject(app_), row, millimetres);
}

// The row indexes optionFlags directly, so it must be in range; a negative one would become a huge
// index.
std::int32_t SheetOptionHost::CurrentWord(int row) {
  return app_.drawingConfig.optionFlags[static_cast<std::size_t>(row)];
}

GeologyOptionControls SheetOptionHost::GeologyControls() { return UnpackGeologyOptions(app_.drawingConfig); }

void SheetOptionHost::ApplyOptionStates(const OptionControlStates& states) {
  // The scope stays open while the callback sets the controls.
  database::BusyScope hold(app_.state);
  if (applyOptionStates) applyOptionStates(states);
}

void SheetOptionHost::ApplyTableStates(const TableContentStates& states) {
  database::BusyScope hold(app_.state);
  if (applyTableStates) applyTableStates(states);
}

void SheetOptionHost::SetPlanPrecisionItem(int item) {
  database::BusyScope hold(app_.state);
  if (links_.SetPlanPrecisionItem) links_.SetPlanPrecisionItem(item);
}

void SheetOptionHost::RecomputeAfterSettingChange() {
  if (links_.RecomputeAfterSettingChange) links_.RecomputeAfterSettingChange();
}

void SheetOptionHost::ShowStatusHint(database::HintKind kind, std::string_view text) {
  host_.ShowStatusHint(kind, std::string(text));
}

void SheetOptionHost::RegenerateProfile(bool refit) {
  // One flag fills both later arguments: refit true calls RegenerateProfileView(0, 1, 1).
  const std::uint8_t fit = refit ? 1 : 0;
  app_.views.RegenerateProfileView(0, fit, fit);
}

void SheetOptionHost::RegeneratePlanAll() { app_.views.RegeneratePlanView(std::nullopt, false); }

bool SheetDefaultsHost::Reachable() const {
  // The pointer tests must precede the dataset tests, which dereference them.
  return !app_.state.BusyFlag && app_.dm && app_.dp && app_.dm->Projekty.isOpen() && !app_.dm->Projekty.isEmpty() &&
         app_.dm->CfgDwgAll.isOpen() && app_.dp->CfgDwgAdm.isOpen();
}

bool SheetDefaultsHost::ConfirmConfigDefaults(bool take, const std::string& section) {
  // With no callback set the answer is yes, so the operation goes ahead unasked.
  return !links_.ConfirmConfigDefaults || links_.ConfirmConfigDefaults(take, section);
}

void SheetDefaultsHost::ReportConfigDefaults(bool taken, const std::string& section) {
  if (links_.ReportConfigDefaults) links_.ReportConfigDefaults(taken, section);
}

db::Dataset& SheetDefaultsHost::DefaultRows() {
  // The kind is set before the dataset is handed out; without a NetworkKind link it is 1.
  app_.dp->SetDefaultsKind(links_.NetworkKind ? links_.NetworkKind() : 1);
  return app_.dp->CfgDwgAdm;
}

db::Dataset& SheetDefaultsHost::ProjectRows() { return app_.dm->CfgDwgAll; }

void SheetDefaultsHost::ReloadDrawingConfig() {
  app_.dp->LocateWorkProject();
  // If CfgDwgPom is closed, drawingConfig keeps its previous values.
  if (!app_.dp->CfgDwgPom.isOpen()) return;
  database::DatasetConfigCursor rows(app_.dp->CfgDwgPom);
  database::LoadDrawingConfig(rows, app_.drawingConfig);
}

void SheetDefaultsHost::LoadSectionControls(std::string_view) {
  if (loadControls_) loadControls_();
}

void SheetDefaultsHost::RegenerateAfterRestore(std::string_view) { app_.views.RegenerateProfileView(0, 0, 0); }

}  // namespace settings
