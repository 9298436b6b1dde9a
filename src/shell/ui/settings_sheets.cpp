/*
 * Keeps at most one live window for each of the three settings sheets and carries out the
 * program's commands on it. CreateSettingsSheet fills a sheet's slot by running its factory with
 * the callbacks from Links, through which the sheet reaches the main window and the other sheets.
 * The sheet commands then look the window up through form(), which gives null for a missing or
 * closed one, so a command for a sheet that is not open does nothing or answers false. The
 * callbacks hold this object's address, so the sheets must not outlive it.
 */
#include "shell/ui/settings_sheets.h"

#include <QApplication>
#include <QTabWidget>

#include "settings/ui/drawing_config_form.h"
#include "settings/ui/drawing_options_form.h"
#include "settings/ui/table_config_form.h"
#include "shell/application.h"
#include "shell/main_form_recompute.h"
#include "shell/ui/main_key_forwarding.h"
#include "shell/ui/main_window.h"
#include "shell/ui/sheet_windows.h"
#include "views/ui/plan_options_panel.h"
#include "views/ui/view_window.h"

namespace shell {

MainSettingsSheets::MainSettingsSheets(Application& app, TFormMain& main, MainSheetWindows& sheets)
    : app_(app), main_(main), sheets_(sheets) {
  // The factories capture this object, so the page or tab number is taken from the member when the
  // sheet is made, not at registration. A caller that wants a certain page sets the member before
  // creating the sheet.
  SetFactory(database::SettingsSheet::DrawingConfig, [this](const settings::SettingsSheetLinks& links) {
    return new settings::TFormDwg(app_.windowContext(), sheets_, links, drawingConfigTab);
  });
  SetFactory(database::SettingsSheet::DrawingOptions, [this](const settings::SettingsSheetLinks& links) {
    return new settings::TFormOpcje(app_.windowContext(), sheets_, links, optionsPage);
  });
  SetFactory(database::SettingsSheet::TableConfig, [this](const settings::SettingsSheetLinks& links) {
    return new settings::TFormTab(app_.windowContext(), sheets_, links, tablePage);
  });
}

MainSettingsSheets::~MainSettingsSheets() {
  // The sheets go while the members their callbacks use still exist. A sheet already freed has a
  // null QPointer, and deleting null does nothing.
  for (auto& f : forms_) delete f.data();
}

// Replaces the factory for the next creation; a sheet that is already open stays. An empty factory
// makes CreateSettingsSheet return false.
void MainSettingsSheets::SetFactory(database::SettingsSheet sheet, Factory factory) {
  factories_[index(sheet)] = std::move(factory);
}

settings::SettingsSheetForm* MainSettingsSheets::form(database::SettingsSheet sheet) const {
  settings::SettingsSheetForm* f = forms_[index(sheet)].data();
  // A closed form can stay in memory until it is freed, so a non-null pointer alone does not mean
  // that the sheet is open.
  return f && !f->Closed() ? f : nullptr;
}

settings::SettingsSheetLinks MainSettingsSheets::Links() {
  settings::SettingsSheetLinks links;
  links.ConfirmConfigDefaults = [this](bool take, const std::string& section) {
    return sheets_.commands().ConfirmConfigDefaults(take, section);
  };
  links.ReportConfigDefaults = [this](bool taken, const std::string& section) {
    sheets_.commands().ReportConfigDefaults(taken, section);
  };
  // The combo box counts from 0 and the network kind from 1: the first entry gives 1, and no
  // selection (-1) gives 0.
  links.NetworkKind = [this] { return main_.CmBoxConfig->currentIndex() + 1; };
  links.RecomputeAfterSettingChange = [this] {
    if (MainFormRecompute* r = main_.form().Recompute()) r->RecomputeAfterSettingChange();
  };
  links.SetPlanPrecisionItem = [this](int item) {
    // The cast of a null window gives null too, so nothing happens while the plan view is closed
    // or has no options panel.
    auto* plan = dynamic_cast<views::TFormView*>(sheets_.sheetWindow(sheet::PlanView));
    if (plan && plan->PlanOptions()) plan->PlanOptions()->RGDec->setItemIndex(item);
  };
  links.MainWindowTopLeft = [this] { return main_.pos(); };
  return links;
}

// A sheet that is already open is reused and gets the new callback. If the sheet can't be made,
// the call returns without docking and `closed` is not kept.
void MainSettingsSheets::DockSheet(database::SettingsSheet sheet, QWidget* host, const QPoint& at,
                                   std::function<void()> closed) {
  if (!CreateSettingsSheet(sheet)) return;
  settings::SettingsSheetForm* f = form(sheet);
  f->onClosed = std::move(closed);
  f->DockInto(host, at);
}

bool MainSettingsSheets::SettingsSheetExists(database::SettingsSheet sheet) { return form(sheet) != nullptr; }

// Returns true at once for an open sheet, so callers can use it as "make sure it exists".
bool MainSettingsSheets::CreateSettingsSheet(database::SettingsSheet sheet) {
  if (form(sheet)) return true;
  // One that closed and waits to be freed goes first.
  delete forms_[index(sheet)].data();
  const Factory& make = factories_[index(sheet)];
  if (!make) return false;
  forms_[index(sheet)] = make(Links());
  // Done here, once for each window made, because an existing sheet returned earlier. Asking
  // form() again also covers a factory that gave null: the slot then reads as absent and the
  // result is false.
  if (settings::SettingsSheetForm* made = form(sheet)) PassMainKeysOn(main_, *made);
  return form(sheet) != nullptr;
}

// Asks about the panel rather than the form, since a docked panel can be in sight inside another
// window while the form itself is hidden. SheetVisible asks about the form.
bool MainSettingsSheets::SettingsPanelShown(database::SettingsSheet sheet) {
  settings::SettingsSheetForm* f = form(sheet);
  return f && f->MainPanel() && f->MainPanel()->isVisible();
}

void MainSettingsSheets::ShowSettingsSheet(database::SettingsSheet sheet) {
  if (settings::SettingsSheetForm* f = form(sheet)) {
    f->show();
    f->raise();
    f->activateWindow();
  }
}

bool MainSettingsSheets::SettingsSheetIsActiveWindow(database::SettingsSheet sheet) {
  settings::SettingsSheetForm* f = form(sheet);
  // While the panel is docked in another window and the user works there, that window is the
  // active one, so the answer is false.
  return f && f->isVisible() && QApplication::activeWindow() == f;
}

void MainSettingsSheets::CloseSettingsSheet(database::SettingsSheet sheet) {
  if (settings::SettingsSheetForm* f = form(sheet)) f->close();
}

void MainSettingsSheets::FocusSettingsSheet(database::SettingsSheet sheet) {
  settings::SettingsSheetForm* f = form(sheet);
  if (!f) return;
  // Docked, the panel stands in a preview window: that window comes first.
  QWidget* holder = f->MainPanel() ? f->MainPanel()->window() : f;
  holder->raise();
  holder->activateWindow();
}

void MainSettingsSheets::ToggleSettingsSheetSize(database::SettingsSheet sheet) {
  if (settings::SettingsSheetForm* f = form(sheet)) f->SBTopClick();
}

void MainSettingsSheets::FocusProjectGrid() { main_.FocusProjectGrid(); }

bool MainSettingsSheets::SheetVisible(database::SettingsSheet sheet) {
  settings::SettingsSheetForm* f = form(sheet);
  return f && f->isVisible();
}

// Also brings an already open sheet to the front, as creation then succeeds without making
// anything.
void MainSettingsSheets::OpenSheet(database::SettingsSheet sheet) {
  if (CreateSettingsSheet(sheet)) ShowSettingsSheet(sheet);
}

void MainSettingsSheets::SetSheetExpanded(database::SettingsSheet sheet, bool expanded) {
  settings::SettingsSheetForm* f = form(sheet);
  // SBTopClick toggles, so it runs only when the state differs: asking for expanded on an expanded
  // sheet would otherwise fold it.
  if (f && f->Expanded() != expanded) f->SBTopClick();
}

bool MainSettingsSheets::DrawingConfigTabsVisible() {
  return SettingsPanelShown(database::SettingsSheet::DrawingConfig);
}

void MainSettingsSheets::SelectPage(database::SettingsSheet sheet, int page) {
  settings::SettingsSheetForm* f = form(sheet);
  // A sheet whose main panel is not a tab widget is left alone. The page number remembered for the
  // next opening is not touched here.
  if (auto* pages = f ? qobject_cast<QTabWidget*>(f->MainPanel()) : nullptr) pages->setCurrentIndex(page);
}

void MainSettingsSheets::RefreshOptionsSheet() {
  if (settings::SettingsSheetForm* f = form(database::SettingsSheet::DrawingOptions)) f->ReloadControls();
}

void MainSettingsSheets::UpdateOptionControlStates() {
  // The method belongs to TFormOpcje, not to the common form type. A null form, or one of another
  // type from a replaced factory, fails the cast and is skipped.
  if (auto* options = dynamic_cast<settings::TFormOpcje*>(form(database::SettingsSheet::DrawingOptions)))
    options->UpdateOptionControlStates();
}

void MainSettingsSheets::LoadDrawingConfigPage() {
  if (settings::SettingsSheetForm* f = form(database::SettingsSheet::DrawingConfig)) f->ReloadControls();
}

void MainSettingsSheets::LoadTableConfigPage() {
  if (settings::SettingsSheetForm* f = form(database::SettingsSheet::TableConfig)) f->ReloadControls();
}

void MainSettingsSheets::SelectDrawingConfigTab(int tab) {
  // Acts on an open sheet only. With none open the request is dropped, and drawingConfigTab keeps
  // the tab for the next opening.
  if (auto* f = dynamic_cast<settings::TFormDwg*>(form(database::SettingsSheet::DrawingConfig))) f->SelectTab(tab);
}

void MainSettingsSheets::ShowLayerColourSwatch(int row, int colour) {
  if (auto* f = dynamic_cast<settings::TFormDwg*>(form(database::SettingsSheet::DrawingConfig)))
    f->ShowLayerColourSwatch(row, colour);
}

void MainSettingsSheets::SetTableConfigCheck(int box, bool checked) {
  // `box` is passed on unchanged as the row number, so its range is that of the sheet's rows.
  if (auto* f = dynamic_cast<settings::TFormTab*>(form(database::SettingsSheet::TableConfig)))
    f->SetRowCheck(box, checked);
}

}  // namespace shell
