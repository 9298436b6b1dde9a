#pragma once
// Texts that name the program. They are built when asked for, never stored
// in project files as such, and are the same on every run.

#include <string>

namespace shell {

// The product name: splash, project-file headers.
std::string ProgramName();
// The application title: the main window's caption before its first
// refresh and the caption of most error boxes.
std::string ProgramTitle();
// Subfolder of the data folder with the empty table files.
std::string TemplateFolderName();
// Base name of the restore-point slot folders; the slot digit follows it.
std::string RestorePointFolderBase();

inline constexpr const char* kProgramVersion = "7.33b";
inline constexpr const char* kReleaseText = "Maj 2012";
// The maker's web site that the desktop's logo opens. Fixed here: nothing
// the user or a project holds ever becomes part of it.
inline constexpr const char* kMakerWebSite = "https://www.example.com/";
// "{" + version + "}".
std::string VersionTag();

}  // namespace shell
