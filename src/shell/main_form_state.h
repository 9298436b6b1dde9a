#pragma once
// What the main window keeps for the whole run besides the bytes every
// subsystem reads (database::MainWindowState): its own state bytes, the open
// topic's file and the folders in force. Owned by the application object.

#include <cstdint>
#include <string>

namespace shell {

// The topic path and file name of a topic without a file.
inline constexpr const char* kNoFileName = "Bez nazwy";

// The texts of the topic state.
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

struct TopicFile {
  std::string Path = kNoFileName;      // full name of the open project file
  std::string Folder;                  // its folder (no trailing separator)
  std::string FileName = kNoFileName;  // its name without folder and extension
  std::string State;                   // one of topic_state
  // The topic differs from its file (set by every post to a project table).
  bool Modified = false;
};

// Folders read from "CONFIG.DB" at start-up (defaults where missing).
struct RunFolders {
  std::string Projects, Archive, Backup, Mst, Script, Symbol, TextFile, Cdl;
  std::string Drawing;  // data folder + "RYSUNEK"
};

// Numbers of the working sheets.
namespace sheet {
inline constexpr std::int32_t Desktop = 1;
}

struct MainFormState {
  // From the window's show until the first tick's work has finished
  // without a serious error.
  std::uint8_t StartupInProgress = 0;
  // Set by the exception handler; keeps StartupInProgress set.
  std::uint8_t RestartAdvised = 0;
  std::uint8_t AutosaveWasRunning = 0;
  std::uint8_t DesktopOpen = 0;
  std::int32_t SheetType = sheet::Desktop;
  std::int32_t PreviousSheetType = sheet::Desktop;
  // Project number last made current: tells a real project change from a
  // refresh.
  std::int32_t CurrentProjectNumber = 0;
  // Sheets to reopen after a file has been opened.
  std::uint32_t SheetOpenMask = 0;
  std::uint8_t ShowAutoValues = 1;
  std::uint8_t ElevationDecimals = 2;
  std::int32_t ElevationScale = 10000;
  // Client heights of the bar and of the open desktop.
  std::int32_t CollapsedHeight = 55;
  std::int32_t ExpandedHeight = 480;
  std::int32_t LowerSlotStep = 332;
  // The catalogue cards must be applied again (project type or sizes
  // changed).
  std::uint8_t CatalogueCardsPending = 0;
};

}  // namespace shell
