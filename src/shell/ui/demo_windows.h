#pragma once
// The training demonstration in the running program: the engine over the
// application's tables, the "demo" file and the windows made at start-up.
// The windows' side (which sheet, page and grid a step brings up, which
// cell it focuses) is here; what is typed and when is the engine's.

#include <QPointer>
#include <QWidget>
#include <memory>

#include "shell/help/demo_app.h"
#include "shell/help/demo_engine.h"
#include "shell/ui/qt_shell_timer.h"

namespace ui {
class DataGrid;
}

namespace shell {

class Application;
class TFormEdytor;
struct StartupForms;

class DemoWindows : public demo::DemoSheets {
 public:
  // Without a timer factory the pauses run on Qt timers.
  DemoWindows(Application& app, StartupForms& forms, TimerFactory* timers = nullptr);
  ~DemoWindows() override;
  DemoWindows(const DemoWindows&) = delete;
  DemoWindows& operator=(const DemoWindows&) = delete;

  demo::DemoEngine& engine() { return *engine_; }
  // The instruction form's step buttons and its "all objects" button run
  // the engine.
  void ConnectInstructionForm(TFormEdytor& form);

  // --- demo::DemoSheets ------------------------------------------------------
  bool InstructionFormExists() override;
  bool InstructionFormVisible() override;
  void CloseInstructionForm() override;
  void ShowInstructionList() override;
  void EnableMainControls(bool enabled) override;
  void OpenStepSheet(std::int32_t step) override;
  void ShowObjectDescriptions() override;
  void FocusField(demo::DemoTable table, std::string_view field) override;
  void RepaintSheet(demo::DemoSheet sheet) override;
  void FocusSheet(demo::DemoSheet sheet) override;
  void RepaintProfileView() override;
  void ProfileViewCommand(demo::ViewCommand command) override;
  void FitProfileView() override;
  void SetRouteAppendMarker() override;
  void FocusTableConfigCheck(int box) override;
  void SetTableConfigCheck(int box, bool checked) override;
  void FocusProjectGrid() override;
  void FocusProjectField(std::string_view field) override;
  void ReportError(std::exception_ptr error) override;

 private:
  TFormEdytor* instructionForm() const;
  QWidget* sheetWindow(demo::DemoSheet sheet) const;
  // The grid the last step typed into: the shown grid of its sheet.
  ui::DataGrid* stepGrid() const;
  void showSheet(std::int32_t type);

  // Esc anywhere in the program while a step runs (a sheet's grid keeps
  // the focus then) asks whether to stop, as the main window's Esc does.
  class StopKey;
  void askStop();

  Application& app_;
  StartupForms& forms_;
  std::unique_ptr<StopKey> stopKey_;
  // The sheet the last step brought up.
  QPointer<QWidget> stepSheet_;
  QtTimerFactory qtTimers_;
  demo::AppDemoTables tables_;
  demo::AppDemoFile file_;
  std::unique_ptr<demo::DemoEngine> engine_;
};

}  // namespace shell
