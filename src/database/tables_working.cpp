/*
 * Copies the topic and configuration table lists and finds out beforehand what would stop such
 * work. Both copy functions go through copyList, which reports through the context's state,
 * messages and services and ends a failure by throwing. The checks return their finding instead,
 * and the functions ending in Line only word it for the user. FindRegenerationObstacle chains the
 * checks and returns the first obstacle it meets.
 */
#include "database/tables_working.h"

#include <fcntl.h>
#include <unistd.h>

#include <cerrno>
#include <optional>
#include <string>

#include "database/project_file_system.h"
#include "database/tables_copy.h"
#include "database/tables_files.h"
#include "platform/db/file_at_name.h"
#include "platform/db/paradox_table_files.h"
#include "platform/db/silent_abort.h"
#include "platform/text/codepage.h"

namespace database {
namespace {

struct ListTexts {
  const char* prepare;
  const char* transfer;
};

// completeFlag refers to a field of ctx.state, so whoever reads that state sees it down during the
// copy and after a failure.
void copyList(TableCopyContext& ctx, const std::vector<std::string>& list, bool& completeFlag,
              const ListTexts& texts, const std::filesystem::path& source,
              const std::filesystem::path& target, db::Flush flush) {
  completeFlag = false;
  const std::optional<CopyFailure> failure = copyFileList(list, source, target, flush);
  if (!failure) {
    completeFlag = true;
    return;
  }
  // Only the Prepare stage has a line of its own; any other stage is reported as a failed
  // transfer.
  const char* line1 = failure->stage == CopyFailure::Stage::Prepare ? texts.prepare : texts.transfer;
  // The dialog's lines are fixed; the log says which file stopped the copy.
  ctx.messages.MessageLog(copy_text::Caption, line1, "Plik: " + failure->file.string() + " (" + failure->reason + ")");
  ctx.messages.ShowMessageBox(copy_text::Caption, line1, copy_text::Restart, MessageLogging::Logged);
  // The timer and the busy flag are dealt with before the throw, because the caller's remaining
  // steps are skipped by it.
  ctx.services.StartClosingTimer();
  ctx.state.BusyFlag = 0;
  throw db::SilentAbort();
}

}  // namespace

bool FolderAcceptsNewFiles(const std::filesystem::path& folder) {
  // A name taken says nothing of the folder: another user of a shared folder
  // may have put something there (the process number is seen by everyone).
  // Only a refusal to make a new file is an answer; a taken name is passed
  // for another that cannot be foretold.
  const std::string stem = ".zapis-proba-" + std::to_string(::getpid());
  // The first try uses the plain stem and later ones add "~" and a number, so one leftover file
  // does not decide the answer.
  for (int n = 0; n < 100; ++n) {
    const std::filesystem::path probe =
        folder / (n == 0 ? stem : stem + "~" + std::to_string(UnguessableNumber()));
    const int fd = db::CreateFileAtName(probe.string(), 0600);
    if (fd < 0) {
      // errno is read straight after the failed call, before another call can change it.
      if (errno == EEXIST) continue;
      return false;
    }
    ::close(fd);
    ::unlink(probe.c_str());
    return true;
  }
  // A hundred taken names in a row count as a refusal, which keeps the search finite.
  return false;
}

std::string ReadOnlyFolderLine(const std::filesystem::path& folder) {
  return "Folder " + folder.string() + " nie pozwala na zapis.";
}

std::optional<std::string> NotReplaceableLine(const std::string& at, const std::string& shown) {
  uid_t owner = 0;
  if (!db::FolderKeepsFileOfAnother(at, &owner)) return std::nullopt;
  return "Plik " + (shown.empty() ? at : shown) + " należy do użytkownika " + db::UserNameOf(owner) +
         ", a folder nie pozwala go zastąpić.";
}

std::optional<std::string> NotAFolderLine(const std::filesystem::path& folder) {
  const char* what = nullptr;
  switch (db::WhatStandsAt(folder.string())) {
    // An absent name gets the same answer as a real folder, so an empty result does not prove that
    // the folder exists. writeTemplateFolder relies on this and then throws a general message of
    // its own.
    case db::Standing::Nothing:
    case db::Standing::Folder: return std::nullopt;
    case db::Standing::Link: what = "dowiązanie symboliczne"; break;
    case db::Standing::File: what = "plik"; break;
    case db::Standing::Other: what = "plik specjalny"; break;
  }
  return folder.string() + " nie jest folderem: jest tam " + what + ".";
}

std::optional<std::string> FindTakenWorkingName(const std::filesystem::path& workingFolder) {
  for (const std::string& name : topicCopyList()) {
    const std::filesystem::path table = workingFolder / name;
    // The copy list also names companion files, which are passed over here. Comparing in upper
    // case lets a table spelled ".db" through as well.
    if (text::upperWin1250(table.extension().string()) != ".DB") continue;
    std::string taken = db::TakenNameBeside(table.string());
    if (!taken.empty()) return taken;
  }
  return std::nullopt;
}

std::string TakenNameLine(const std::string& path) {
  return "Nazwę pliku roboczego " + path + " zajmuje plik użytkownika " + db::OwnerNameAt(path) +
         ", a folder nie pozwala go usunąć.";
}

std::optional<RegenerationObstacle> FindRegenerationObstacle(const std::filesystem::path& templateFolder,
                                                             const std::filesystem::path& workingFolder) {
  for (const std::string& name : topicCopyList()) {
    if (name.empty()) continue;
    const std::optional<std::filesystem::path> found = findFileIgnoringCase(templateFolder, name);
    // Opening the file is the real test, since a name that is found may still refuse reading. A
    // missing file and an unreadable one both end as -1 and share one message.
    const int readable = found ? db::ReadFileAtName(found->string()) : -1;
    if (readable >= 0) ::close(readable);
    if (readable < 0)
      return RegenerationObstacle{"Brak pliku " + name + " w folderze wzorców " + templateFolder.string() + ".",
                                  copy_text::TopicUnchanged};
  }
  // This comes before the search for taken names, so a folder that refuses all new files is
  // reported as such and not through a single blocked name.
  if (!FolderAcceptsNewFiles(workingFolder))
    return RegenerationObstacle{ReadOnlyFolderLine(workingFolder), copy_text::TopicUnchanged};
  if (const std::optional<std::string> taken = FindTakenWorkingName(workingFolder))
    return RegenerationObstacle{TakenNameLine(*taken), copy_text::TopicUnchanged};
  return std::nullopt;
}

void CopyTopicTables(TableCopyContext& ctx, const std::filesystem::path& source,
                     const std::filesystem::path& target, db::Flush flush) {
  copyList(ctx, topicCopyList(), ctx.state.TopicCopyComplete,
           {copy_text::TopicPrepare, copy_text::TopicTransfer}, source, target, flush);
}

void CopyConfigTables(TableCopyContext& ctx, const std::filesystem::path& source,
                      const std::filesystem::path& target) {
  copyList(ctx, configCopyList(), ctx.state.ConfigCopyComplete,
           {copy_text::ConfigPrepare, copy_text::ConfigTransfer}, source, target, db::Flush::Yes);
}

}  // namespace database
