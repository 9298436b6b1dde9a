#pragma once
// The decisions of the start-up that need no window: where the data folder
// is, whether it can be used, and the folders derived from it.
//
// Folders are texts without a trailing separator. The root folder is the
// empty text, so that every derived name ("/FORMAT") still reads right.

#include <array>
#include <string>
#include <string_view>

#include "shell/startup_messages.h"

namespace shell {

// Texts of the start-up messages.
inline constexpr const char* kLocationFileName = "lokalizacja.txt";
inline constexpr const char* kTableFolderName = "FORMAT";
inline constexpr const char* kFolderMissingCaption = "Uwaga!";
inline constexpr const char* kFolderMissingPrefix = "Folder nie istnieje: ";
inline constexpr const char* kNoTableFolderText = "Brak folderu bazy danych.";
inline constexpr const char* kNoTableFolderCaption = "Sprawdź lokalizację programu.";

// folder + separator + name.
std::string JoinPath(std::string_view folder, std::string_view name);

// The folder of the program file, without a trailing separator ("" for the
// root folder).
std::string ProgramFolderOf(std::string_view executablePath);

// The data folder: the program's folder, or the folder named on the first
// line of "lokalizacja.txt" beside the program. A line that names no existing
// folder (an empty or unreadable file included) is reported with the warning
// "Folder nie istnieje: " + line, and the program's folder stays. A relative
// line is taken relative to the program's folder.
std::string FindDataFolder(const std::string& programFolder, StartupMessages& messages);

// FindDataFolder, then requires its subfolder "FORMAT"; without it the plain
// message "Brak folderu bazy danych." is shown and the result is false.
bool CheckDataFolder(const std::string& programFolder, std::string& dataFolder,
                     StartupMessages& messages);

// The folders built from the data folder at start-up.
struct StartupFolders {
  std::string Data;
  // Holds the empty table files from which the working tables are
  // regenerated; not created at start-up.
  std::string Template;
  // The nine slots of the restore-point ring, 1..9 at indexes 0..8.
  std::array<std::string, 9> RestorePoints;
};

// Builds the template folder and restore-point folder names of the data
// folder and creates the restore-point folders that are missing (a failure
// to create one is not reported; existing folders keep their contents).
StartupFolders CreateRestorePointFolders(const std::string& dataFolder);

}  // namespace shell
