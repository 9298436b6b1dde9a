#pragma once
// TFormOpcje, "Ustawienie opcji": the project's drawing options of the
// profile on two pages, "RYSUNEK" (network and nodes, objects, the frame of
// the sheet) and "OPISY" (where the descriptions go, capital letters).
// Every control stands for a bit or a value of one option row; the window
// reads its controls into DrawingOptionsControls and hands the change to
// the handlers of option_changes.h, which store it at once and draw the
// profile again.

#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <map>
#include <string>

#include "platform/ui/radio_group.h"
#include "forms/sheet_form_rules.h"
#include "settings/option_changes.h"
#include "settings/ui/settings_sheet_form.h"

namespace settings {

namespace opcje_text {
inline constexpr const char* Title = "Ustawienie opcji";
inline constexpr const char* DrawingPage = "RYSUNEK";
inline constexpr const char* DescriptionsPage = "OPISY";
}  // namespace opcje_text

class TFormOpcje : public SettingsSheetForm {
 public:
  // `page` is the main window's byte of the page to open next time (0
  // "RYSUNEK", 1 "OPISY"); the dialog sets it when it closes.
  TFormOpcje(windows::WindowContext& app, forms::SheetHost& host, SettingsSheetLinks links, int& page);
  ~TFormOpcje() override;

  QWidget* MainPanel() const override { return PageControl1; }
  forms::HelpPage HelpPageOf() const override;
  void ReloadControls() override;

  // The controls as the option handlers read them.
  DrawingOptionsControls Controls() const;
  // `LoadDrawingOptions`, `LoadOptionValueControls` and
  // `UpdateOptionControlStates`, under BusyFlag.
  void LoadControls();
  void UpdateOptionControlStates();

  // A control by its name (check boxes, radio groups, edits, combo boxes).
  QCheckBox* check(const std::string& name) const;
  ui::RadioGroup* group(const std::string& name) const;
  QLineEdit* edit(const std::string& name) const;
  QComboBox* combo(const std::string& name) const;

  QTabWidget* PageControl1;
  QWidget *TabSheet1, *TabSheet2;
  QTimer* TimerOpcjeRefresh;
  QPlainTextEdit* Memo1;
  QLineEdit* DBGridPkt;
  QLabel *Label6, *Label17;
  QToolButton *SpeedButton1, *SpeedButton2, *SpeedButton5, *SpeedButton6, *SBClose1, *SBClose3;

 protected:
  void FormShow() override;
  void FormActivate() override;
  void FormClose() override;

 private:
  void buildDrawingPage();
  // A check box or a radio group of the pages, known by its name from then on.
  QCheckBox* addCheck(QWidget* parent, QLayout* layout, const char* name, const char* text);
  ui::RadioGroup* addGroup(QWidget* parent, QLayout* layout, const char* name, const char* title,
                           const QStringList& items, bool horizontal = true);
  void buildDescriptionsPage();
  void connectControls();
  void changed(const std::string& control);
  void applyStates(const OptionControlStates& s);
  void restoreDefaults();
  void saveDefaults();
  void setSheetNumber();

  std::map<std::string, QCheckBox*> checks_;
  std::map<std::string, ui::RadioGroup*> groups_;
  std::map<std::string, QLineEdit*> edits_;
  std::map<std::string, QComboBox*> combos_;
  std::map<std::string, QLabel*> notes_;
  DrawingOptionsControls loaded_;
  int& page_;
};

}  // namespace settings
