#pragma once
// The sheets as the main window knows them: every working sheet is a
// window registered here under its number once it exists. This object is
// the main window's side of the sheets for the sheet commands (placing,
// showing, closing, focusing, the shade), for the data-entry forms (the
// host they call while they open, activate and close) and for the data
// modules (SheetForms, plugged into the table events).
//
// The main window makes this object and drives it; this object reaches the
// main window only through MainWindowBar, and the sheet commands reach the
// windows only through SheetWindows, which this object implements.

#include <QPointer>
#include <QToolButton>
#include <QWidget>
#include <array>
#include <cstdint>
#include <memory>

#include "database/services/entry_form_services.h"
#include "forms/sheet_host.h"
#include "forms/ui/descriptions_list_form.h"
#include "shell/sheet_commands.h"
#include "shell/sheet_entry_focus.h"
#include "shell/ui/main_window_bar.h"

namespace views {
class TFormView;
}

namespace shell {

class Application;
class MainForm;
class MainListings;
class MainSettingsSheets;
class ProgramGuideHost;
class SheetHelpOverlay;

class MainSheetWindows : public SheetWindows, public forms::SheetHost {
 public:
  MainSheetWindows(Application& app, MainForm& form, MainWindowBar& bar);
  ~MainSheetWindows() override;
  MainSheetWindows(const MainSheetWindows&) = delete;
  MainSheetWindows& operator=(const MainSheetWindows&) = delete;

  SheetCommands& commands() { return commands_; }
  // The grids' auto-advance, answered by the forms' registered parts.
  SheetEntryFocus& entryFocus() { return entryFocus_; }
  // The help overlay (F1).
  SheetHelpOverlay& help() { return *help_; }
  // The drawing configuration, drawing options and table configuration.
  MainSettingsSheets& settingsSheets() { return *settings_; }
  // The program guide (Ctrl+F1).
  ProgramGuideHost& guide() { return *guide_; }
  // The listings dialog and its commands.
  MainListings& listings() { return *listings_; }
  // The windows that serve the main window and the sheets alike, made by
  // the main window over this object once it exists. Until then the sheets
  // go without them: no help overlay, no guide, no settings sheets.
  void TakeAuxiliaries(std::unique_ptr<SheetHelpOverlay> help, std::unique_ptr<MainSettingsSheets> settings,
                       std::unique_ptr<ProgramGuideHost> guide, std::unique_ptr<MainListings> listings);

  // The window of sheet `type` (2..6 data sheets, 9 plan view, 10 profile
  // view); null takes it back.
  void RegisterSheet(std::int32_t type, QWidget* window);
  QWidget* sheetWindow(std::int32_t type) const;
  // The plan view once it is registered; null before.
  views::TFormView* PlanView() const;
  views::TFormView* ProfileView() const;
  void RegisterRouteChangeReport(QWidget* window) { report_ = window; }

  // The group button of a sheet number; null for numbers without one.
  QToolButton* groupButton(std::int32_t type) const;

  // --- SheetWindows ------------------------------------------------------------
  bool SheetShown(std::int32_t type) override;
  bool SheetIsActiveWindow(std::int32_t type) override;
  bool MainWindowIsActive() override;
  void ShowSheet(std::int32_t type) override;
  void CloseSheet(std::int32_t type) override;
  void FocusSheet(std::int32_t type) override;
  void FocusMainWindow() override;
  void ToggleSheetSize(std::int32_t type) override;
  void SetSheetCaption(std::int32_t type, const std::string& caption) override;
  void RepaintSheetGrids(std::int32_t type) override;
  bool SegmentsTrenchPageActive() override;
  bool RouteChangeReportShown() override;
  void FocusRouteChangeReport() override;
  void CloseRouteChangeReport() override;
  void SetMainFormShade(bool silver) override;
  void SetHelpSheetNumber(int number) override { SetSheetNumber(number); }
  WindowGeometry SheetGeometry(std::int32_t type) override;
  void SetSheetGeometry(std::int32_t type, const WindowGeometry& geometry) override;
  bool SheetExpanded(std::int32_t type) override;
  bool SheetMaximised(std::int32_t type) override;
  void MaximiseSheet(std::int32_t type) override;
  WindowGeometry MainWindowGeometry() override;
  void CloseProgramGuide() override;

  // --- forms::SheetHost ----------------------------------------------------------
  std::string BuildSheetCaption(const std::string& groupName) override { return commands_.BuildSheetCaption(groupName); }
  void PlaceSheetForm(forms::SheetKind kind) override;
  forms::SheetSlotTable& SheetSlots() override { return commands_.SheetSlots(); }
  std::int32_t SheetTop() override { return commands_.SheetTop(); }
  std::int32_t SheetHeight() override { return commands_.SheetHeight(); }
  int MainWindowLeft() override;
  std::int32_t SheetDocking() override;
  std::int32_t SheetExpansion() override;
  void SetGroupButton(forms::SheetKind kind, bool down, const std::string& hint) override;
  void CloseDesktop() override;
  // While the help overlay is on.
  bool HelpOverlayExists() override;
  void CloseOtherConfigForms(int sheetType) override;
  void CloseAuxPanels() override { commands_.CloseAuxPanels(); }
  std::int32_t ActiveSheetKind() override;
  void SetActiveSheetKind(std::int32_t kind) override;
  std::int32_t PreviousSheetKind() override;
  void SetPreviousSheetKind(std::int32_t kind) override;
  void UpdateMainFormShade() override { commands_.UpdateMainFormShade(); }
  void SetSheetNumber(int number) override;
  int SheetNumber() override;
  void SetSheetTitle(const std::string& title) override;
  void ShowStatusHint(database::HintKind kind, const std::string& text) override;
  void HideStatusHint() override;
  bool ShowAutoValues() override;
  void SetShowAutoValues(bool show) override;
  void RepaintSheetGrids() override { commands_.RepaintSheetGrids(); }
  // The description edits and columns of every sheet and of the
  // descriptions list show the fields of the project's variant.
  void BindDescriptionFields() override;
  void ToggleAutoAdvance(forms::SheetKind kind) override {
    commands_.ToggleAutoAdvance(forms::SheetKindNumber(kind));
  }
  bool ConfirmCopyDown() override { return commands_.ConfirmCopyDown(); }
  bool ConfirmCopyUp() override { return commands_.ConfirmCopyUp(); }
  bool ConfirmRowDelete() override { return commands_.ConfirmRowDelete(); }
  void RefreshSheetCaptions() override { commands_.RefreshSheetCaptions(); }
  bool DemoTyping() override;

  // The sheets as the data modules see them.
  database::SheetForms& sheetForms();

  // The bar's height changed from `oldBar` to its height now (the window
  // manager framed the main window): the sheets and views standing where the
  // old height put them (their slots were `oldSlots`) move with the bar.
  void FollowBarHeight(std::int32_t oldBar, const SheetSlotArray& oldSlots);

  // "Zestawienie opisów": the list of vertical descriptions, made on demand,
  // closed when it shows and shown otherwise.
  void ToggleDescriptionsList();
  forms::TFormOpisy* DescriptionsList() const { return descriptions_.data(); }

 private:
  class ShellSheetForms;

  Application& app_;
  MainWindowBar& bar_;
  SheetCommands commands_;
  std::array<QPointer<QWidget>, 11> windows_{};
  QPointer<QWidget> report_;
  QPointer<forms::TFormOpisy> descriptions_;
  std::unique_ptr<ShellSheetForms> sheetForms_;
  std::unique_ptr<SheetHelpOverlay> help_;
  std::unique_ptr<MainSettingsSheets> settings_;
  std::unique_ptr<ProgramGuideHost> guide_;
  std::unique_ptr<MainListings> listings_;
  SheetEntryFocus entryFocus_;
};

}  // namespace shell
