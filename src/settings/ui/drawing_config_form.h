#pragma once
// TFormDwg: the dialog "Konfiguracja rysunku" with the layers, text styles
// and hatching of the current project. Two data-aware grids show the 28
// drawing-configuration rows (rows 1..14 through `CfgDwg1`, rows 15..28
// through `CfgDwg2`); the data module validates, posts and redraws each
// edit. The dialog is made on demand and freed when it closes.

#include <QFrame>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabBar>
#include <QTimer>
#include <QToolButton>
#include <array>
#include <functional>
#include <string>

#include "platform/ui/data_grid.h"
#include "platform/ui/radio_group.h"
#include "settings/drawing_config_page.h"
#include "settings/ui/settings_sheet_form.h"

namespace settings {

class TFormDwg : public SettingsSheetForm {
 public:
  // `tab`: the main window's byte of the tab to open, kept up to date.
  TFormDwg(windows::WindowContext& app, forms::SheetHost& host, SettingsSheetLinks links, int& tab);
  ~TFormDwg() override;

  QWidget* MainPanel() const override { return TabControl1; }
  // After a project change: the caption, the route colour and the swatches.
  void ReloadControls() override;
  // The help overlay's page of the active tab.
  forms::HelpPage HelpPageOf() const override;

  // --- handlers -------------------------------------------------------------
  void TabControl1Change();
  void EditNrChange();
  void SBOdczyt1Click();
  void SBZapis1Click();
  // The route colour and the 28 swatches from the loaded configuration.
  void LoadDrawingConfigPage();
  // Row 1..28 shows the screen colour of CAD colour `colour`.
  void ShowLayerColourSwatch(int row, int colour);
  void SelectTab(int tab);

  DrawingConfigTab ActiveTab() const { return static_cast<DrawingConfigTab>(Tabs->currentIndex()); }
  TextStyleChoice StyleChoice() const;

  // --- components -------------------------------------------------------------
  // The main panel, which a preview window can take in.
  QFrame* TabControl1;
  QTabBar* Tabs;
  QGroupBox *GroupBox1, *GroupBox2;
  ui::DataGrid *DBGrid1, *DBGrid2;
  std::array<QLabel*, 28> Captions{};
  std::array<QFrame*, 28> Panels{};  // colour swatches Panel1..Panel28
  ui::RadioGroup* RGStyl;
  QLabel *LabelNote1, *LabelNote2;
  QLabel *LabelNr1, *LabelNr2;
  QLineEdit* EditNr;
  QToolButton *SBOdczyt1, *SBClose, *SBZapis1;
  QTimer* TimerRefresh;

 protected:
  void FormShow() override;
  void FormClose() override;

 private:
  void build();
  QGroupBox* buildSide(QWidget* parent, int firstRow, ui::DataGrid*& grid, db::DataSource& source,
                       const char* gridName, const char* boxName);
  void gridKey(ui::DataGrid& grid, QKeyEvent& event, bool& handled);
  void copyDefaults(bool restore);
  void reloadDrawingConfig();

  int& tab_;
};

}  // namespace settings
