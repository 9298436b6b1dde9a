#pragma once
// The frame every settings sheet shares (the drawing configuration, the
// drawing options, the table configuration): a window of its own made on
// first use and freed when it closes, placed at the main window's left
// edge 95 pixels from the top, collapsed (250 high, scrolling over the rest)
// or expanded (480 high) as "CONFIG.DB" field "F10" says, with "Zwiń" /
// "Rozwiń" at its top right. Activating one closes the others; closing one
// gives the main window's help sheet number and sheet type back.

#include <QPointer>
#include <QScrollArea>
#include <QTabWidget>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <string>

#include "database/services/settings_sheet_services.h"

namespace forms {
class HelpCallouts;
class SheetHost;
struct HelpPage;
}
namespace windows {
struct WindowContext;
}

namespace settings {

// What a sheet asks of the program beyond the sheet host.
struct SettingsSheetLinks {
  // The main window's confirmation and report around the default copies,
  // and the network kind (1..4) whose defaults they copy.
  std::function<bool(bool take, const std::string& section)> ConfirmConfigDefaults;
  std::function<void(bool taken, const std::string& section)> ReportConfigDefaults;
  std::function<int()> NetworkKind;
  // The project's description texts recomputed after a change of the
  // options they are made of.
  std::function<void()> RecomputeAfterSettingChange;
  // The plan window's precision group set to the item without its handler.
  std::function<void(int item)> SetPlanPrecisionItem;
  // The main window's top and left, where the sheets stand.
  std::function<QPoint()> MainWindowTopLeft;
};

// The sheet types the main window keeps (`SheetType`, `CloseOtherConfigForms`).
namespace settings_sheet_type {
inline constexpr int DrawingConfig = 11;
inline constexpr int DrawingOptions = 12;
inline constexpr int TableConfig = 13;
}  // namespace settings_sheet_type

namespace settings_sheet_size {
inline constexpr int Collapsed = 250;
inline constexpr int Expanded = 480;
inline constexpr int TopOffset = 95;
}  // namespace settings_sheet_size

// A named tool button of the sheets' pages.
QToolButton* NamedToolButton(QWidget* parent, const char* name, const char* text);

class SettingsSheetForm : public QWidget {
 public:
  SettingsSheetForm(database::SettingsSheet sheet, int sheetType, const char* name, windows::WindowContext& app,
                    forms::SheetHost& host, SettingsSheetLinks links);
  ~SettingsSheetForm() override;

  database::SettingsSheet Sheet() const { return sheet_; }
  // The panel that can be docked into a preview window (the page or tab
  // control).
  virtual QWidget* MainPanel() const = 0;
  // Whether the main panel shows, wherever it is docked.
  bool MainPanelShown() const;
  // One press of "Zwiń" / "Rozwiń".
  void SBTopClick();
  // The main panel moved into a preview window's panel at `at`, the sheet
  // shown and activated there while its own window stays hidden.
  void DockInto(QWidget* host, const QPoint& at);
  // The panel the main panel is docked in; null while it is the sheet's.
  QWidget* DockedIn() const { return dockedIn_; }
  // Closed and waiting to be freed.
  bool Closed() const { return closed_; }
  // Called when the sheet closes (the window that docked it releases its
  // button).
  std::function<void()> onClosed;
  bool Expanded() const;
  // The title plus the current project's number and identifier.
  std::string BuildConfigCaption(const std::string& title) const;
  // After a project change: the controls loaded again.
  virtual void ReloadControls() = 0;
  // The help overlay's callouts of the active page on the page control,
  // its title in the main window.
  void SetupHelpOverlay(forms::HelpCallouts& callouts);
  virtual forms::HelpPage HelpPageOf() const = 0;

  QToolButton* SBTop;
  QScrollArea* Scroller;

 protected:
  // The content under the expand button, scrolled when collapsed.
  void SetContent(QWidget* content);
  // The page control "PageControl1" with its two pages "TabSheet1" and
  // "TabSheet2" under their captions.
  struct TwoPages {
    QTabWidget* control;
    QWidget* first;
    QWidget* second;
  };
  static TwoPages MakeTwoPages(const char* firstCaption, const char* secondCaption);
  // FormShow of the sheet: caption, placement, page, size.
  virtual void FormShow();
  virtual void FormActivate();
  virtual void FormClose() {}
  virtual void FormDestroy() {}
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;
  void changeEvent(QEvent* event) override;

  windows::WindowContext& app_;
  forms::SheetHost& host_;
  SettingsSheetLinks links_;

 private:
  void applySize(bool expanded);
  void detachHelp();
  forms::HelpCallouts* callouts_ = nullptr;
  QPointer<QWidget> dockedIn_, dockedPanel_;
  bool closed_ = false;
  database::SettingsSheet sheet_;
  int sheetType_;
  bool expanded_ = false;
};

}  // namespace settings
