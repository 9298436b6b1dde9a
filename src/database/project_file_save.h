#pragma once
// Saving the topic: every save is built as the working folder's staging
// container ("Baza31.db") and then copied over its target, which is replaced
// only by a complete, flushed copy. The same routine writes the autosave
// file "$$$.db", the archive copies, the temporary copy and the export of a
// single project.

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "database/project_file_format.h"
#include "database/project_file_lock.h"
#include "database/project_file_system.h"
#include "database/services/message_service.h"
#include "database/services/project_file_window.h"
#include "database/services/save_file_dialog.h"
#include "database/services/status_hint.h"
#include "database/services/topic_changes.h"
#include "database/services/wait_notice.h"

namespace database {

struct CalendarDate {
  int year = 0, month = 0, day = 0;
};
// Year, month and day without leading zeros: 2012-5-7.
std::string DateText(CalendarDate date);
CalendarDate Today();

// What the save commands reach besides the file context.
struct ProjectFileCommands {
  ProjectFileContext& file;
  MessageService& messages;
  WaitNotice& wait;
  StatusHint& hint;
  ProjectFileWindow& window;
  TopicChanges& changes;
  SaveFileDialog& dialog;
  ProjectFileSystem& fs;
  FileLockState& lock;
  std::string programTitle;
  std::function<CalendarDate()> today = Today;
};

// The messages that select the save's mode, and the others it shows.
namespace save_message {
inline constexpr std::string_view Autosave = "Automatyczny zapis";
inline constexpr std::string_view CurrentFile = "Zapis pliku bieżącego";
inline constexpr std::string_view CurrentToArchive = "Zapis pliku bieżącego do Archiwum";
inline constexpr std::string_view Archive = "Zapis do Archiwum";
inline constexpr std::string_view FileToArchive = "Zapis pliku do Archiwum";
inline constexpr std::string_view ExportProject = "Eksport bieżącego projektu";
inline constexpr std::string_view SaveAs = "Zapis pliku";
}  // namespace save_message

// A save that could not build its file in the working folder.
namespace save_text {
inline constexpr const char* ExternalProblem = "Problem zewnętrzny!";
inline const std::string NotSavedFolder = "Dane nie zostały zapisane. ";
inline constexpr const char* PreviousKept = "Poprzednia wersja pliku pozostała bez zmian.";
inline const std::string NotSavedToFile = "Dane nie zostały zapisane do pliku: ";
}  // namespace save_text

// The file names the saves make.
std::string StagingPath(const ProjectFileCommands& c);
std::string AutosavePath(const ProjectFileCommands& c);
std::string TemporaryCopyPath(const ProjectFileCommands& c);
std::string ArchiveCopyPath(const ProjectFileCommands& c, CalendarDate date);
std::string BackupCopyPath(const ProjectFileCommands& c, CalendarDate date);
std::string ProjectExportPath(const ProjectFileCommands& c, const std::string& projectId);
// A project identifier as part of a file name: separators, control
// characters and ".." become "_", so the name stays in its folder.
std::string BareFileNamePart(std::string_view text);

// True when the target was written by the normal copy. project: nullopt
// saves every project, a number only that project's rows.
bool SaveProjectFile(ProjectFileCommands& c, const std::string& target, std::string_view message,
                     std::optional<std::int32_t> project = std::nullopt);
// The emergency save: the container written directly in the target's folder
// and renamed over the target when complete. An interrupted one-project
// export writes that project only, as the export would have. True when the
// target was replaced.
bool CreateFileDirect(ProjectFileCommands& c, const std::string& target, std::string_view message,
                      std::optional<std::int32_t> project = std::nullopt);
// 0 the current file, 1 the temporary copy, 2 the dated archive copy.
// True when the data were written where asked, by the normal copy or the
// emergency save (for 0 also when the user saved them under another name
// instead); false when the save failed or the user declined it, the
// save-as dialog cancelled included.
bool SaveCurrentFile(ProjectFileCommands& c, int kind);
// 0 save as, 1 save as into the archive, 5 export of the current project.
// True when the chosen file was written (normally or by the emergency
// save). The chosen file's lock is taken before it is written: a file
// another copy holds open is left alone and the user told, the topic
// unchanged.
bool SaveProjectFileAs(ProjectFileCommands& c, int kind);
// The save command: the current file, then (for a named topic) the dated
// archive copy.
void SaveCommand(ProjectFileCommands& c);
// The autosave timer's work: "$$$.db" in the projects folder when the topic
// holds more than one project or profile, or at least two route records.
// True when it ran.
bool AutosaveProjectFile(ProjectFileCommands& c);

}  // namespace database
