#pragma once
// The copies of the topic and configuration table-file lists as the program
// runs them: on failure the message of the list, the log entry that names the
// file, the program's closing timer and a silent abort of the whole operation.

#include <filesystem>
#include <optional>
#include <string>

#include "database/main_window_state.h"
#include "database/services/message_service.h"
#include "database/services/working_tables_services.h"
#include "platform/db/file_at_name.h"

namespace database {

struct TableCopyContext {
  MessageService& messages;
  MainWindowState& state;
  WorkingTablesServices& services;
};

// Copy the topic list (TopicCopyComplete) or the configuration list
// (ConfigCopyComplete) from `source` to `target`. The flag is cleared first
// and set when the whole list is in place. On failure: the logged message
// "Problem zewnętrzny!", a message-log entry naming the file, the closing
// timer, BusyFlag cleared, then db::SilentAbort. The topic list is flushed
// to the disk where a crash must find it whole (a restore point), not where
// it is made again from the topic at every open (the working tables); the
// configuration list always is.
void CopyTopicTables(TableCopyContext& ctx, const std::filesystem::path& source,
                     const std::filesystem::path& target, db::Flush flush);
void CopyConfigTables(TableCopyContext& ctx, const std::filesystem::path& source,
                      const std::filesystem::path& target);

// Why the working tables could not be regenerated from `templateFolder`
// into `workingFolder` now: a template file missing (or unreadable) or a
// working folder that takes no new files. Found before anything is closed
// or replaced, so that a command can refuse while the topic stays open.
struct RegenerationObstacle {
  std::string line1, line2;
};
std::optional<RegenerationObstacle> FindRegenerationObstacle(const std::filesystem::path& templateFolder,
                                                             const std::filesystem::path& workingFolder);

// The first name beside a working table in `workingFolder` where the table
// layer makes its own files (journals, rebuilt files) and another user's
// file stands that the folder does not let this user remove; none when
// every such name is free.
std::optional<std::string> FindTakenWorkingName(const std::filesystem::path& workingFolder);

// The message that names such a file, its owner, and that the folder does
// not let it be removed.
std::string TakenNameLine(const std::string& path);

// Whether a new file can be made in `folder` (permissions, a read-only
// medium): a file is made there and removed again.
bool FolderAcceptsNewFiles(const std::filesystem::path& folder);

// The message that names a working folder the program cannot write to.
std::string ReadOnlyFolderLine(const std::filesystem::path& folder);

// The message that names what stands at a subfolder's name instead of a
// folder (a link, a file); none when a folder stands there, reached
// without following a link, or nothing at all.
std::optional<std::string> NotAFolderLine(const std::filesystem::path& folder);

// The message that names a file of another user which its folder keeps
// from being replaced by this user (a team folder with the sticky bit),
// with its owner; none for any other file. `at` is where the file is
// reached, `shown` the name the user knows it by (the same by default).
std::optional<std::string> NotReplaceableLine(const std::string& at, const std::string& shown = {});

// The texts of the failure messages.
namespace copy_text {
inline constexpr const char* Caption = "Problem zewnętrzny!";
inline constexpr const char* Restart = "Program należy uruchomić ponownie.";
inline constexpr const char* TopicPrepare = "Niemożliwe przygotowanie bazy na przyjęcie danych";
inline constexpr const char* TopicTransfer = "Niemożliwe przekazanie danych do bazy tymczasowej";
inline constexpr const char* ConfigPrepare = "Niemożliwe przygotowanie bazy Cfg na przyjęcie danych";
inline constexpr const char* ConfigTransfer = "Niemożliwe przekazanie danych do bazy Cfg";
inline constexpr const char* TopicUnchanged = "Otwarty temat pozostał bez zmian.";
}  // namespace copy_text

}  // namespace database
