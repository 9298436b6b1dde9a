#pragma once
// The settings sheets as the main window knows them: the drawing
// configuration, the drawing options and the table configuration, each
// made on first use by its factory and freed when it closes. The sheet
// commands (Ctrl+F9..Ctrl+F11, F11, `CloseOtherConfigForms`) and the data
// modules (after a project change, the row filter of the drawing
// configuration) reach them through this registry.

#include <QPointer>
#include <array>
#include <functional>

#include "database/services/settings_sheet_services.h"
#include "settings/ui/settings_sheet_form.h"
#include "shell/sheet_commands.h"

namespace shell {

class Application;
class TFormMain;
class MainSheetWindows;

class MainSettingsSheets : public SettingsSheetWindows, public database::SettingsSheets {
 public:
  MainSettingsSheets(Application& app, TFormMain& main, MainSheetWindows& sheets);
  ~MainSettingsSheets() override;

  // Makes the sheet's window (its parentless top-level form); the drawing
  // options and the table configuration are registered here, the drawing
  // configuration by its own code.
  using Factory = std::function<settings::SettingsSheetForm*(const settings::SettingsSheetLinks&)>;
  void SetFactory(database::SettingsSheet sheet, Factory factory);
  // The sheet's window while it exists, else null.
  settings::SettingsSheetForm* form(database::SettingsSheet sheet) const;
  // The links every sheet gets.
  settings::SettingsSheetLinks Links();
  // The main window's bytes of the page each sheet opens next time.
  int optionsPage = 0;
  int tablePage = 0;
  int drawingConfigTab = 0;

  // A preview window's button: the sheet made and its panel docked in
  // `host` at `at`; `closed` runs when the sheet goes.
  void DockSheet(database::SettingsSheet sheet, QWidget* host, const QPoint& at, std::function<void()> closed);

  // --- SettingsSheetWindows ---------------------------------------------------
  bool SettingsSheetExists(database::SettingsSheet sheet) override;
  bool CreateSettingsSheet(database::SettingsSheet sheet) override;
  bool SettingsPanelShown(database::SettingsSheet sheet) override;
  void ShowSettingsSheet(database::SettingsSheet sheet) override;
  bool SettingsSheetIsActiveWindow(database::SettingsSheet sheet) override;
  void CloseSettingsSheet(database::SettingsSheet sheet) override;
  void FocusSettingsSheet(database::SettingsSheet sheet) override;
  void ToggleSettingsSheetSize(database::SettingsSheet sheet) override;
  void FocusProjectGrid() override;

  // --- database::SettingsSheets ----------------------------------------------
  bool SheetExists(database::SettingsSheet sheet) override { return SettingsSheetExists(sheet); }
  bool SheetVisible(database::SettingsSheet sheet) override;
  void OpenSheet(database::SettingsSheet sheet) override;
  void SetSheetExpanded(database::SettingsSheet sheet, bool expanded) override;
  bool DrawingConfigTabsVisible() override;
  void SelectDrawingConfigTab(int tab) override;
  void SelectPage(database::SettingsSheet sheet, int page) override;
  void RefreshOptionsSheet() override;
  void UpdateOptionControlStates() override;
  void LoadDrawingConfigPage() override;
  void LoadTableConfigPage() override;
  void ShowLayerColourSwatch(int row, int colour) override;
  void SetTableConfigCheck(int box, bool checked) override;
  void SetupHelpOverlay(database::SettingsSheet) override {}

 private:
  static std::size_t index(database::SettingsSheet sheet) { return static_cast<std::size_t>(sheet); }
  Application& app_;
  TFormMain& main_;
  MainSheetWindows& sheets_;
  std::array<QPointer<settings::SettingsSheetForm>, 3> forms_{};
  std::array<Factory, 3> factories_{};
};

}  // namespace shell
