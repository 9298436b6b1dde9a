#pragma once
// The program side of the option handlers of the settings sheets: the
// stores post into the current project's drawing-configuration rows under
// BusyFlag (so the configuration table's own events stay quiet), and the
// previews are drawn again through the application's plugged views.

#include <functional>

#include "settings/option_changes.h"
#include "windows/option_defaults.h"
#include "settings/ui/settings_sheet_form.h"

namespace settings {

class SheetOptionHost : public OptionChangeHost {
 public:
  SheetOptionHost(windows::WindowContext& app, forms::SheetHost& host, const SettingsSheetLinks& links)
      : app_(app), host_(host), links_(links) {}

  std::function<void(const OptionControlStates&)> applyOptionStates;
  std::function<void(const TableContentStates&)> applyTableStates;

  bool Busy() override;
  void StoreWord(int row, std::int32_t word) override;
  void StoreValue(int row, double value) override;
  void StoreDistance(int row, double millimetres) override;
  std::int32_t CurrentWord(int row) override;
  GeologyOptionControls GeologyControls() override;
  void ApplyOptionStates(const OptionControlStates& states) override;
  void ApplyTableStates(const TableContentStates& states) override;
  void SetPlanPrecisionItem(int item) override;
  void RecomputeAfterSettingChange() override;
  void ShowStatusHint(database::HintKind kind, std::string_view text) override;
  void RegenerateProfile(bool refit) override;
  void RegeneratePlanAll() override;

  // The current project's number; 0 without one.
  static std::int32_t CurrentProject(windows::WindowContext& app);

 private:
  windows::WindowContext& app_;
  forms::SheetHost& host_;
  const SettingsSheetLinks& links_;
};

// The default copies of a settings sheet: the rows of the network kind the
// main window names, the project's rows, the arrays reloaded and the
// sheet's controls loaded after a restore.
class SheetDefaultsHost : public windows::OptionDefaultsHost {
 public:
  SheetDefaultsHost(windows::WindowContext& app, const SettingsSheetLinks& links, std::function<void()> loadControls)
      : app_(app), links_(links), loadControls_(std::move(loadControls)) {}
  bool Reachable() const;

  bool ConfirmConfigDefaults(bool take, const std::string& section) override;
  void ReportConfigDefaults(bool taken, const std::string& section) override;
  db::Dataset& DefaultRows() override;
  db::Dataset& ProjectRows() override;
  void ReloadDrawingConfig() override;
  void LoadSectionControls(std::string_view) override;
  void RegenerateAfterRestore(std::string_view) override;

 private:
  windows::WindowContext& app_;
  const SettingsSheetLinks& links_;
  std::function<void()> loadControls_;
};

}  // namespace settings
