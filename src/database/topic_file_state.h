#pragma once
// What the main window knows of the topic's file: its path, folder and name,
// the topic state shown beside it, the version of the file last opened, the
// sheet records carried from file to file and the number of the current
// project. The application object owns one instance; the file commands
// (open, append, new, save) and the start-up read and set it.

#include <cstdint>
#include <string>
#include <vector>

namespace database {

// The running program's version and the tag written into every file header.
inline constexpr const char* kProgramVersion = "7.33b";
inline constexpr const char* kProgramVersionTag = "{7.33b}";

// The path, folder and name of a topic that has no file.
inline constexpr const char* kNoFileName = "Bez nazwy";

// Topic states shown beside the file name.
namespace topic_state {
inline constexpr const char* Current = "Aktualny";
inline constexpr const char* Recovered = "Odzyskany";
inline constexpr const char* NotSaved = "Nie zapisany";
inline constexpr const char* ReadOnly = "Tylko do odczytu";
inline constexpr const char* Version30 = "wersja 3.0";
inline constexpr const char* Version30ReadOnly = "wersja 3.0 do odczytu";
inline constexpr const char* New = "Nowy";
inline constexpr const char* Interrupted = "Przerwany";
inline constexpr const char* Empty = "Pusty";
}  // namespace topic_state

// A record of section "7" of a project file: carried unchanged, never
// interpreted. Texts are kept within their widths (5 and 15 characters).
struct SheetRecord {
  std::int64_t n10 = 0;
  std::string n31, n32, n33, n36, n34;
  bool operator==(const SheetRecord&) const = default;
};

struct TopicFileState {
  std::string currentPath = kNoFileName;
  std::string currentFolder;
  std::string currentFileName = kNoFileName;
  std::string topicState;
  // "5.0" until a file is probed; the tag of the file opened after that,
  // "3.0" for a version 3.0 file, the program's tag for a new topic.
  std::string openedFileVersion = "5.0";
  // The program name stored in the header of the last file read.
  std::string fileProgramName;
  std::int32_t currentProjectNumber = 1;
  std::vector<SheetRecord> sheetRecords;
  // The file name the open dialog offers next (a save as sets it).
  std::string openDialogFileName;
  // Why the autosave could not write its file, once the user was told in a
  // message; empty again after an autosave that wrote it.
  std::string autosaveRefusal;
};

}  // namespace database
