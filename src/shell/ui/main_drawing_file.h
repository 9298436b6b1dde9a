#pragma once
// The main window's drawing-file commands: F4 and Ctrl+F4 on the window,
// the run over the application object with the DXF save dialog, and the
// windows the run asks about (the active plan view, the minimised program,
// the repainted main window).

#include "shell/drawing_file_commands.h"
#include "shell/ui/qt_dxf_save_dialog.h"

namespace shell {

class Application;
class TFormMain;

class MainDrawingFile : public DrawingFileWindows {
 public:
  MainDrawingFile(Application& app, TFormMain& main);

  DrawingFileCommands& commands() { return commands_; }
  DrawingFileRun& run() { return run_; }

  bool PlanViewActive() override;
  void MinimiseProgram() override;
  void RepaintMainWindow() override;

 private:
  // The panel's choices as they stand when a run starts.
  class CurrentPanel : public output::GeneratorPanelState {
   public:
    explicit CurrentPanel(TFormMain& main) : main_(main) {}
    output::GeneratorPanelChoices PanelChoices() override;

   private:
    TFormMain& main_;
  };

  TFormMain& main_;
  CurrentPanel panel_;
  QtDxfSaveDialog dialog_;
  DrawingFileRun run_;
  DrawingFileCommands commands_;
};

}  // namespace shell
