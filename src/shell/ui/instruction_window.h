#pragma once
// TFormEdytor, the instruction form: four pages of numbered instructions for
// a newcomer and, behind its toggle button, the list of the training
// demonstration's steps with the speed slider. Made on first use and then
// only hidden, so it keeps its page and its list between showings.

#include <QGroupBox>
#include <QPointer>
#include <QRect>
#include <QLabel>
#include <QSlider>
#include <QTabWidget>
#include <QToolButton>
#include <QWidget>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/ui/data_grid.h"
#include "shell/instruction_form.h"

namespace shell {

class Application;

// Where a window of `preferred`'s size stands so that what a step typed
// stays in sight: at `preferred`, or below, above, right of or left of the
// sheet, or of the typed cells (`typed`, within the sheet), each kept inside
// `screen` and never over the main window's `bar` (a place that would
// cover it goes below it). The first of these that leaves the whole sheet
// clear wins; else the first that leaves the typed cells clear; failing
// all, the one that covers the fewest of them (the earlier on a tie).
QPoint PlaceClearOf(const QRect& preferred, const QRect& sheet, const QRect& typed, const QRect& screen,
                    const QRect& bar);

class TFormEdytor : public QWidget, public InstructionFormWindow {
 public:
  TFormEdytor(Application& app, QWidget& mainWindow);

  // InstructionFormWindow
  bool FormVisible() override { return isVisible(); }
  void ShowForm() override;
  void CloseForm() override;
  bool ListVisible() override { return !PanelAutoEdytor->isHidden(); }
  void SetListVisible(bool visible) override;
  void SetListButton(bool down, std::string_view hint) override;
  void SetSpeedSlider(int position) override;
  void Repaint() override { repaint(); }
  void Pause(int milliseconds) override;

  QWidget* PanelAll;
  QToolButton* SBAutoEdytor;
  QTabWidget* PageControlInstr;
  QWidget* PanelAutoEdytor;
  QToolButton* SBInsertObiektyAll;
  QSlider* TrackBar1;
  // The step buttons with the step each starts.
  struct StepButton {
    std::int32_t step;
    QToolButton* button;
  };
  const std::vector<StepButton>& StepButtons() const { return stepButtons_; }

  // The demonstration behind the buttons: a step button runs its step,
  // SBInsertObiektyAll the whole sequence. The buttons work once connected.
  void ConnectDemo(std::function<void(std::int32_t)> runStep, std::function<void()> runAll);
  // The sheet the demonstration has just typed into: while it is shown,
  // the form stands clear of it, so that what was typed stays in sight
  // (placed again at once when the form is up). Forgotten when the form
  // closes.
  void StandClearOf(QWidget* sheet, ui::DataGrid* typedGrid = nullptr);

 protected:
  void showEvent(QShowEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  void addPage(const char* title, const char* heading, std::initializer_list<const char*> points,
               std::initializer_list<const char*> more);
  void buildList();
  void place();

  Application& app_;
  QWidget& main_;
  bool settingSlider_ = false;
  std::vector<StepButton> stepButtons_;
  std::function<void(std::int32_t)> runStep_;
  std::function<void()> runAll_;
  QPointer<QWidget> clearOf_;
  QPointer<ui::DataGrid> typedGrid_;
};

}  // namespace shell
