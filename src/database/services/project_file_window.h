#pragma once
// What saving and opening project files need of the main window: the
// autosave timer held around the work, the captions and the file name shown,
// and the window's closing after a save that advises a restart.

namespace database {

class ProjectFileWindow {
 public:
  virtual ~ProjectFileWindow() = default;
  // Nested: the timer runs again after as many resumes as suspends.
  virtual void SuspendAutosave() = 0;
  virtual void ResumeAutosave() = 0;
  virtual bool MainWindowVisible() = 0;
  // Captions of the main window and of the open sheets.
  virtual void RebuildCaptions() = 0;
  // The file name shown and the project switches.
  virtual void RefreshFileNameAndSwitches() = 0;
  virtual void CloseMainWindow() = 0;
};

}  // namespace database
