#pragma once
// What the database and shell need of the drawing settings sheets and the
// listings form. The settings subsystem implements these. The option
// controls loaded from the drawing configuration are in main_header_view.h.

#include <cstdint>
#include <string>

namespace database {

enum class SettingsSheet : std::uint8_t { DrawingConfig, DrawingOptions, TableConfig };

class SettingsSheets {
 public:
  virtual ~SettingsSheets() = default;
  // Created on first use, freed when closed.
  virtual bool SheetExists(SettingsSheet sheet) = 0;
  virtual bool SheetVisible(SettingsSheet sheet) = 0;
  virtual void OpenSheet(SettingsSheet sheet) = 0;
  virtual void SetSheetExpanded(SettingsSheet sheet, bool expanded) = 0;
  // The drawing configuration sheet's tabs show (the row filter of the
  // drawing configuration table depends on it).
  virtual bool DrawingConfigTabsVisible() = 0;
  virtual void SelectDrawingConfigTab(int tab) = 0;
  virtual void SelectPage(SettingsSheet sheet, int page) = 0;
  // After a project change.
  virtual void RefreshOptionsSheet() = 0;
  // The drawing options' controls that depend on others enabled again
  // (after a header refresh).
  virtual void UpdateOptionControlStates() = 0;
  virtual void LoadDrawingConfigPage() = 0;
  virtual void LoadTableConfigPage() = 0;
  // Drawing row n (1..28) shows the screen colour of CAD colour c.
  virtual void ShowLayerColourSwatch(int row, int colour) = 0;
  // Demonstration: ticks or clears a check box of the table configuration
  // ("Strop sieci", "Dno wykopu") and applies it.
  virtual void SetTableConfigCheck(int box, bool checked) = 0;
  virtual void SetupHelpOverlay(SettingsSheet sheet) = 0;
};

enum class ListingMode : std::uint8_t { Printer = 0, CadFile = 1, TextFile = 2 };

class ListingsForm {
 public:
  virtual ~ListingsForm() = default;
  virtual void ShowListings(ListingMode mode) = 0;
  // After a project change: profile list hidden, its toggle released, the
  // file name from the project's "N9" (or "dane").
  virtual void ResetListingsForProject(const std::string& fileName) = 0;
  virtual void PrepareListingsDialog() = 0;
  virtual void SetupHelpOverlay() = 0;
};

}  // namespace database
