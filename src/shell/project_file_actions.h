#pragma once
// The file commands that the main window runs but the project-file layer
// carries out: open, new topic, save, save as, the autosave, the run header
// of the working container and the lock. Each entry is filled in by the
// application once that layer provides it; the defaults do nothing to any
// file and answer "not done", so that a window without them loses no data.

#include <cstdint>
#include <functional>
#include <string>

namespace shell {

struct ProjectFileActions {
  // The open command. An empty `presetFile` asks with the open dialog;
  // otherwise that file is read without it (the file of the command line).
  std::function<void(const std::string& presetFile)> OpenProjectFile = [](const std::string&) {};
  // The append command: `offset` is the number of projects of the topic,
  // which the appended file's projects follow (0 opens the file instead).
  std::function<void(std::int32_t offset)> AppendProjectFile = [](std::int32_t) {};
  // A new, empty topic.
  std::function<void()> NewProjectFile = [] {};
  // Save of the current file: 0 the file itself, 1 temporary copy, 2 dated
  // archive copy. True when the data were written (for 0 also when the user
  // saved them under another name instead).
  std::function<bool(int kind)> SaveCurrentFile = [](int) { return false; };
  // The save command: the file itself, then, for a named topic, its dated
  // archive copy.
  std::function<void()> SaveCommand = [] {};
  // Save as: 0 with its dialog, 1 into the archive, 5 export of a project.
  // True when the chosen file was written.
  std::function<bool(int kind)> SaveProjectFileAs = [](int) { return false; };
  // One save of the whole topic into `target` with the mode text of the
  // save ("Automatyczny zapis" for the autosave); true when written.
  std::function<bool(const std::string& target, const std::string& message)> SaveProjectFile =
      [](const std::string&, const std::string&) { return false; };
  // The header of the working container "Baza31.db": `create` empties the
  // container and writes a new header, otherwise the existing header is
  // rewritten; either way it marks a run in progress.
  std::function<void(bool create, const std::string& state)> WriteRunHeader = [](bool, const std::string&) {};
  // Releases the lock file of the open project file.
  std::function<void()> ReleaseLock = [] {};
};

}  // namespace shell
