#pragma once
// F4 and Ctrl+F4 of the main window: the drawing file of the profile sheets
// (or of the plan while the plan view is the active window) and of the plan,
// written by the output driver with the settings of "CONFIG.DB" and of the
// generator settings panel. The run goes through the application object's
// drawing output, generators and views; the windows it needs come through
// DrawingFileWindows.

#include <functional>

#include "database/services/drawing_output_services.h"
#include "output/driver/generator_settings_read.h"
#include "output/output_services.h"

namespace shell {

class Application;

// What the commands ask of the windows.
class DrawingFileWindows {
 public:
  virtual ~DrawingFileWindows() = default;
  // The plan preview is the active window.
  virtual bool PlanViewActive() = 0;
  virtual void MinimiseProgram() = 0;
  virtual void RepaintMainWindow() = 0;
};

// The drawing file of the program as the lower libraries and the commands
// ask for it.
class DrawingFileRun : public database::DrawingFileOutput {
 public:
  DrawingFileRun(Application& app, output::GeneratorPanelState& panel, output::DxfSaveDialog& saveDialog,
                 DrawingFileWindows& windows);

  // Posts a pending edit of the configuration row, reads the settings and
  // writes the file; the main window is repainted afterwards in every case.
  // A file that cannot be made or written ends with db::SilentAbort after
  // the program's message; other errors go on to the exception handler.
  void GenerateDrawingFile(database::DrawingKind kind, int flag) override;

  // The dialog that offers another DXF name (a test scripts it).
  void SetSaveDialog(output::DxfSaveDialog& dialog) { saveDialog_ = &dialog; }

 private:
  Application& app_;
  output::GeneratorPanelState& panel_;
  output::DxfSaveDialog* saveDialog_;
  DrawingFileWindows& windows_;
};

class DrawingFileCommands {
 public:
  DrawingFileCommands(Application& app, database::DrawingFileOutput& output, DrawingFileWindows& windows);

  // F4: the plan while the plan view is the active window, else the
  // profile sheets. Ctrl+F4: the plan. Neither runs while the program is
  // busy (a run holds it busy, so a key pressed in one of its dialogs does
  // not start another); afterwards the program is minimised when the
  // configuration asks for it ("R7").
  void F41Click();
  void CF41Click();

 private:
  void run(database::DrawingKind kind);

  Application& app_;
  database::DrawingFileOutput& output_;
  DrawingFileWindows& windows_;
};

}  // namespace shell
