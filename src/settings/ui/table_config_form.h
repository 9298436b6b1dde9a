#pragma once
// TFormTab, "Konfiguracja tabeli": the table of values under the profile.
// Page "TABELA PROJEKTU" switches the 28 table rows on and off and edits
// their captions and heights (a grid over the rows drawn) and the
// description of the comparison level; page "ZAWARTOŚĆ" sets what the rows
// contain (the option words of rows 1..10, the rounding values of rows 11
// and 15). Every change is stored at once and the profile drawn again.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QTabWidget>
#include <QToolButton>
#include <map>
#include <string>

#include "platform/ui/data_grid.h"
#include "forms/sheet_form_rules.h"
#include "settings/option_changes.h"
#include "settings/ui/settings_sheet_form.h"

namespace settings {

namespace tab_text {
inline constexpr const char* Title = "Konfiguracja tabeli";
inline constexpr const char* TablePage = "TABELA PROJEKTU";
inline constexpr const char* ContentPage = "ZAWARTOŚĆ";
}  // namespace tab_text

class TFormTab : public SettingsSheetForm {
 public:
  // `page`: the main window's byte of the page to open next time (0
  // "TABELA PROJEKTU", 1 "ZAWARTOŚĆ").
  TFormTab(windows::WindowContext& app, forms::SheetHost& host, SettingsSheetLinks links, int& page);
  ~TFormTab() override;

  QWidget* MainPanel() const override { return PageControl1; }
  forms::HelpPage HelpPageOf() const override;
  void ReloadControls() override;

  TableContentControls Controls() const;
  // The page's controls from the configuration, under BusyFlag.
  void LoadTableConfigPage();
  // The table row's check box (1..28) ticked or cleared as by a click.
  void SetRowCheck(int row, bool checked);

  QCheckBox* check(const std::string& name) const;
  QComboBox *CBox1, *CBox2;
  QCheckBox* RowCheck[29]{};  // CheckBox1..CheckBox28
  QCheckBox *CBPoziom, *CBTabGrid;
  QLabel *LabelPoziom, *LabelUwaga;
  QLineEdit *Edit1, *Edit2;
  ui::DataGrid *DBGrid1, *DBGrid2;
  QTabWidget* PageControl1;
  QWidget *TabSheet1, *TabSheet2;
  QWidget* BoxSkrzyzowania;
  QToolButton *SpeedButton1, *SpeedButton2, *SpeedButton3, *SpeedButton4, *SBClose1, *SBClose;

 protected:
  void FormShow() override;
  void FormClose() override;

 private:
  void buildTablePage();
  void buildContentPage();
  void connectControls();
  void contentChanged(const std::string& control);
  void rowChanged(int row);
  void applyStates(const TableContentStates& s);
  void applyGridLayout(bool twoLines);
  void restoreDefaults();
  void saveDefaults();
  void setSheetNumber();

  std::map<std::string, QCheckBox*> checks_;
  int& page_;
};

}  // namespace settings
