#pragma once
// TFormOpisy: the list "OPISY PIONOWE" of the vertical descriptions of the
// current profile. Made on demand by the main window's menu command and
// freed when it closes; each opening rebuilds the descriptions from the
// objects and route nodes of the profile. The list is read-only: it filters
// by kind, shows the current description's data and offers the listings.

#include <QGroupBox>
#include <QLabel>
#include <QTimer>
#include <QToolButton>
#include <QWidget>
#include <functional>
#include <map>
#include <string>

#include "forms/descriptions_list.h"
#include "forms/sheet_host.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/radio_group.h"

namespace windows {
struct WindowContext;
}

namespace forms {

class HelpCallouts;

// The sheet kind the main window's `ActiveSheetKind` takes for the list.
inline constexpr std::int32_t kDescriptionsListSheetKind = 15;

struct DescriptionsListLinks {
  // The main window's printing, CAD-listing and text-listing commands
  // (output kind 0, 1, 2); without it the buttons are off.
  std::function<void(int outputKind)> listings;
  // After the list closed.
  std::function<void()> closed;
};

class TFormOpisy : public QWidget {
 public:
  TFormOpisy(windows::WindowContext& app, SheetHost& host, DescriptionsListLinks links, QWidget* parent = nullptr);
  ~TFormOpisy() override;

  void FormShow();
  void FormActivate();
  void FormClose();
  void RGOpisClick();
  void TimerOpisyTimer();
  // The group "Dane obiektu" from the current description.
  void ShowCurrentRecord();
  // The sixth column shows the description field of the project's variant.
  void BindDescriptionColumn();
  DescriptionFilter Filter() const { return static_cast<DescriptionFilter>(RGOpis->itemIndex()); }
  // Whether the crossing of the painted row collides with the pipe.
  bool CurrentRowCollides();
  // The help overlay's callouts moved onto the list (help page 23).
  void SetupHelpOverlay(HelpCallouts& callouts);

  ui::DataGrid* DBGrid1;
  QGroupBox* GBDane;
  ui::RadioGroup* RGOpis;
  QToolButton *BBDrukuj, *BBGDR, *BBTXT;
  QTimer* TimerOpisy;
  // The value labels of "Dane obiektu" by their field ("N32", "N8", ...).
  std::map<std::string, QLabel*> Values;

 protected:
  void showEvent(QShowEvent* event) override;
  void changeEvent(QEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void build();
  void drawCell(QPainter& painter, const QRect& rect, int column, const ui::DrawCellState& state);

  windows::WindowContext& app_;
  SheetHost& host_;
  DescriptionsListLinks links_;
  int listener_ = 0;
  HelpCallouts* callouts_ = nullptr;
  bool closing_ = false;
};

}  // namespace forms
