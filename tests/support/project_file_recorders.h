#pragma once
// Stand-ins for what the project-file commands call above the database: the
// main window's autosave timer and captions, the topic's modified mark, the
// save dialog (answers from a script) and a file system whose copy, rename
// and free-space figure can be made to fail.

#include <deque>
#include <optional>
#include <string>
#include <vector>

#include "database/data_modules.h"
#include "database/project_file_system.h"
#include "database/services/open_file_services.h"
#include "database/services/project_file_window.h"
#include "database/services/save_file_dialog.h"
#include "database/services/working_tables_services.h"
#include "database/services/topic_changes.h"

namespace support {

class ProjectFileWindowRecorder : public database::ProjectFileWindow, public database::TopicChanges {
 public:
  std::vector<std::string> calls;
  int autosaveSuspended = 0;  // suspends minus resumes
  bool visible = true;
  bool modified = false;

  void SuspendAutosave() override { ++autosaveSuspended; }
  void ResumeAutosave() override { --autosaveSuspended; }
  bool MainWindowVisible() override { return visible; }
  void RebuildCaptions() override { calls.push_back("RebuildCaptions"); }
  void RefreshFileNameAndSwitches() override { calls.push_back("RefreshFileNameAndSwitches"); }
  void CloseMainWindow() override { calls.push_back("CloseMainWindow"); }

  bool TopicModified() override { return modified; }
  void MarkTopicModified(bool m) override { modified = m; }
  void ResetRestorePoints() override { calls.push_back("ResetRestorePoints"); }
};

// The open dialog answering from a script; an empty script cancels.
class OpenDialogScript : public database::OpenFileDialog {
 public:
  std::vector<std::string> titles;
  std::deque<std::optional<std::string>> answers;

  std::optional<std::string> ChooseOpenFile(const std::string& title, const std::string&) override {
    titles.push_back(title);
    if (answers.empty()) return std::nullopt;
    auto a = answers.front();
    answers.pop_front();
    return a;
  }
};

class SaveDialogScript : public database::SaveFileDialog {
 public:
  std::vector<database::SaveFileRequest> requests;
  // The answers in order; nullopt = cancelled. An empty script cancels.
  std::deque<std::optional<std::string>> answers;

  std::optional<std::string> ChooseSaveFile(const database::SaveFileRequest& request) override {
    requests.push_back(request);
    if (answers.empty()) return std::nullopt;
    auto a = answers.front();
    answers.pop_front();
    return a;
  }
};

// The local file system with failures on request.
class FaultyFileSystem : public database::LocalFileSystem {
 public:
  bool failCopy = false;      // replaceWithCopy fails without touching anything
  bool failReplace = false;   // replaceWith (the emergency rename) fails
  // Set: the free space reported (nullopt inside: cannot be told).
  std::optional<std::optional<std::uint64_t>> freeSpaceAnswer;
  std::vector<std::string> copies;  // "source -> target" of every copy asked

  bool replaceWithCopy(const std::string& source, const std::string& target) override {
    copies.push_back(source + " -> " + target);
    if (failCopy) return false;
    return LocalFileSystem::replaceWithCopy(source, target);
  }
  bool replaceWith(const std::string& complete, const std::string& target) override {
    if (failReplace) return false;
    return LocalFileSystem::replaceWith(complete, target);
  }
  std::optional<std::uint64_t> freeSpace(const std::string& folder) override {
    if (freeSpaceAnswer) return *freeSpaceAnswer;
    return LocalFileSystem::freeSpace(folder);
  }
  std::string workstationName() override { return "STANOWISKO-1"; }
};

// A topic window with nothing to show; it remembers whether the main
// controls were left enabled.
class QuietTopicWindow : public database::TopicOpenWindow {
 public:
  bool controlsEnabled = true;
  void CloseDataSheets() override {}
  void ReopenDataSheets() override {}
  void OpenDesktop() override {}
  void ShowStatusTexts(const std::string&, const std::string&) override {}
  void RestoreStatusTexts() override {}
  void EnableMainControls(bool on) override { controlsEnabled = on; }
  void SetCaption(const std::string&) override {}
  void Repaint() override {}
  void RefreshProjectHeader() override {}
  void ResetSheetPages() override {}
  void ApplyRouteModelSwitch() override {}
  void ClearPendingParameterChange() override {}
  void CreateFirstProject() override {}
};

// The work cursors closed and opened on the data modules, nothing else.
class QuietCursors : public database::WorkingTablesServices {
 public:
  database::TDP* dp = nullptr;
  void ResetRunSettings() override {}
  void CloseWorkCursors() override { dp->CloseWorkCursors(); }
  void OpenWorkCursors() override { dp->OpenWorkCursors(); }
  void StartClosingTimer() override {}
};

}  // namespace support
