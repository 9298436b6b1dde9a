#pragma once
// What opening, appending and starting topics need above the database: the
// open dialog, the main window's sheets, status texts and controls around
// the read, the project list's first project and the structure analysis of
// the network computation.

#include <optional>
#include <string>

namespace database {

class OpenFileDialog {
 public:
  virtual ~OpenFileDialog() = default;
  // The open dialog of project files ("Pliki baz danych (*.db)|*.db",
  // default extension "db") with its title, starting on `fileName`. The
  // chosen file (full path), or nullopt when the dialog was cancelled.
  virtual std::optional<std::string> ChooseOpenFile(const std::string& title, const std::string& fileName) = 0;
};

// The main window while a topic is opened, appended or made anew.
class TopicOpenWindow {
 public:
  virtual ~TopicOpenWindow() = default;
  // The data sheets closed (remembered in SheetOpenMask) and reopened.
  virtual void CloseDataSheets() = 0;
  virtual void ReopenDataSheets() = 0;
  virtual void OpenDesktop() = 0;
  // The two status texts of the bar, and back to what they showed.
  virtual void ShowStatusTexts(const std::string& line1, const std::string& line2) = 0;
  virtual void RestoreStatusTexts() = 0;
  // The main controls and the project group box.
  virtual void EnableMainControls(bool on) = 0;
  virtual void SetCaption(const std::string& caption) = 0;
  virtual void Repaint() = 0;
  // The project header and the connection texts of the current profile.
  virtual void RefreshProjectHeader() = 0;
  virtual void ResetSheetPages() = 0;
  virtual void ApplyRouteModelSwitch() = 0;
  // The pending change of project parameters is dropped.
  virtual void ClearPendingParameterChange() = 0;
  // The first project of a new topic (from the selected network kind).
  virtual void CreateFirstProject() = 0;
};

// The network structure analysis of the work project.
class NetworkStructureAnalysis {
 public:
  virtual ~NetworkStructureAnalysis() = default;
  virtual void AnalyseNetworkStructure() = 0;
};

}  // namespace database
