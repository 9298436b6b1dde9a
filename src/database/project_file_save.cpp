#include "database/project_file_save.h"

#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <ctime>
#include <memory>
#include <optional>
#include <stdexcept>

#include "database/number_text.h"
#include "database/tables_files.h"
#include "database/tables_main_module.h"
#include "database/tables_working.h"
#include "database/work_cursors.h"
#include "platform/db/file_at_name.h"
#include "platform/db/silent_abort.h"

namespace database {
namespace {

constexpr const char* kWarning = "Uwaga !";
constexpr std::uint64_t kLowSpace = 10'000'000;

// The autosave timer held for the life of a command.
class AutosaveHold {
 public:
  explicit AutosaveHold(ProjectFileWindow& w) : w_(w) { w_.SuspendAutosave(); }
  ~AutosaveHold() { w_.ResumeAutosave(); }
  AutosaveHold(const AutosaveHold&) = delete;
  AutosaveHold& operator=(const AutosaveHold&) = delete;

 private:
  ProjectFileWindow& w_;
};

std::string megabytes(std::uint64_t bytes, int decimals) {
  return FloatToFixed12(static_cast<double>(bytes) / 1'000'000.0, Decimals(decimals));
}

std::string folderSetting(const ProjectFileCommands& c, ConfigText field) { return c.file.config.text(field); }

std::string lowerAscii(std::string s) {
  for (char& ch : s)
    if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
  return s;
}

FileLockContext lockContext(ProjectFileCommands& c) {
  return FileLockContext{c.file.topic, c.lock, c.fs, c.messages};
}

// A copy's target in a data subfolder others may share (the archive, the
// backup folder): the folder is held through a descriptor, reached without
// following a link at its name, and the copy is made and put in place
// through it. A link or a file at the folder's name is refused by the line
// that names it; where nothing is there, the usual check of the folder
// tells that it takes no file.
struct SubfolderTarget {
  std::unique_ptr<db::HeldFolder> folder;
  std::string at;  // the target, reached through the folder held
  std::optional<std::string> refusal;
};

SubfolderTarget reachInSubfolder(const std::string& target) {
  SubfolderTarget r;
  const std::string folder = FolderOf(target);
  r.folder = std::make_unique<db::HeldFolder>(folder);
  if (r.folder->held()) {
    r.at = r.folder->at(FileNameOf(target));
  } else {
    r.at = target;
    if (errno == ELOOP || errno == ENOTDIR)
      r.refusal = NotAFolderLine(folder).value_or(folder + " nie jest folderem.");
  }
  return r;
}

// The file on disk before this save kept as the previous version. Only a
// save that replaces the current file takes it, so the copy holds the
// version before the save, not the one just written.
void TakePreviousVersionBackup(ProjectFileCommands& c, CalendarDate date) {
  const TopicFileState& t = c.file.topic;
  if (c.file.config.integerOr(cfg::KeepPreviousVersion, 0) != 1) return;
  if (t.currentFileName == kNoFileName || lowerAscii(t.currentFileName) == "demo") return;
  if (!c.fs.exists(t.currentPath)) return;  // nothing is replaced: no previous version
  // Nor is a link another user put at the name: what it points to was
  // never this topic's file, and it is not read into the copy.
  if (db::WhatStandsAt(t.currentPath) == db::Standing::Link) return;
  const SubfolderTarget backup = reachInSubfolder(BackupCopyPath(c, date));
  if (backup.refusal) {
    c.messages.ShowMessageBox(kWarning, "Niemożliwe utworzenie kopii poprzedniej wersji", *backup.refusal,
                              MessageLogging::Logged);
    return;
  }
  const std::string shown = BackupCopyPath(c, date);
  // Another member's backup of the same day, in a backup folder with the
  // sticky bit, cannot be replaced: it is written over where the user may
  // write it (the topic's file on disk is whole meanwhile), else the message
  // says whose file stops the copy.
  if (const std::optional<std::string> kept = NotReplaceableLine(backup.at, shown)) {
    if (c.fs.isReadOnly(backup.at) || !c.fs.overwriteWithCopy(t.currentPath, backup.at))
      c.messages.ShowMessageBox(kWarning, "Niemożliwe utworzenie kopii poprzedniej wersji", *kept,
                                MessageLogging::Logged);
    return;
  }
  if (c.fs.exists(backup.at) && c.fs.isReadOnly(backup.at)) c.fs.clearReadOnly(backup.at);
  c.fs.removeAbandonedSaveFiles(FolderOf(backup.at));
  if (!c.fs.replaceWithCopy(t.currentPath, backup.at)) {
    c.messages.ShowMessageBox(kWarning, "Niemożliwe utworzenie kopii poprzedniej wersji",
                              "Nazwa pliku: " + t.currentPath, MessageLogging::Logged);
  }
}

// Whether the lock this copy holds is the lock file at `lockPath`, however
// the two names are spelt. A link at the name is another file: the lock is
// never taken through one.
bool holdsLockAt(const FileLockState& lock, const std::string& lockPath) {
  if (!lock.held) return false;
  if (lock.held->path() == lockPath) return true;
  struct stat held {}, named {};
  return ::lstat(lock.held->path().c_str(), &held) == 0 && ::lstat(lockPath.c_str(), &named) == 0 &&
         held.st_dev == named.st_dev && held.st_ino == named.st_ino;
}

std::string currentProjectId(ProjectFileCommands& c) {
  db::Dataset& p = c.file.dm.Projekty;
  return p.isOpen() && !p.isEmpty() ? p.field("N9").asString() : std::string();
}

std::int32_t currentProjectNumber(ProjectFileCommands& c) {
  db::Dataset& p = c.file.dm.Projekty;
  return p.isOpen() && !p.isEmpty() ? static_cast<std::int32_t>(p.field("N0").asInteger())
                                    : c.file.topic.currentProjectNumber;
}

}  // namespace

std::string DateText(CalendarDate d) {
  return std::to_string(d.year) + "-" + std::to_string(d.month) + "-" + std::to_string(d.day);
}

CalendarDate Today() {
  const std::time_t now = std::time(nullptr);
  std::tm tm{};
  ::localtime_r(&now, &tm);
  return CalendarDate{tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday};
}

std::string BareFileNamePart(std::string_view text) {
  std::string out;
  for (std::size_t i = 0; i < text.size(); ++i) {
    const auto ch = static_cast<unsigned char>(text[i]);
    if (ch == '/' || ch == '\\' || ch < 0x20 || ch == 0x7F) {
      out += '_';
    } else if (ch == '.' && i + 1 < text.size() && text[i + 1] == '.') {
      out += '_';
      while (i + 1 < text.size() && text[i + 1] == '.') ++i;
    } else {
      out += static_cast<char>(ch);
    }
  }
  return out;
}

std::string StagingPath(const ProjectFileCommands& c) {
  return c.file.dm.session().resolvePath(c.file.dm.workingFolder().string(), std::string(files::Container));
}

std::string AutosavePath(const ProjectFileCommands& c) {
  return JoinPath(folderSetting(c, cfg::ProjectsFolder), "$$$.db");
}

std::string TemporaryCopyPath(const ProjectFileCommands& c) {
  return JoinPath(folderSetting(c, cfg::ArchiveFolder), c.file.topic.currentFileName + " (tymczasowy).db");
}

std::string ArchiveCopyPath(const ProjectFileCommands& c, CalendarDate date) {
  return JoinPath(folderSetting(c, cfg::ArchiveFolder),
                  c.file.topic.currentFileName + " (" + DateText(date) + ").db");
}

std::string BackupCopyPath(const ProjectFileCommands& c, CalendarDate date) {
  return JoinPath(folderSetting(c, cfg::BackupFolder),
                  c.file.topic.currentFileName + " (" + DateText(date) + ").dbk");
}

std::string ProjectExportPath(const ProjectFileCommands& c, const std::string& projectId) {
  return JoinPath(folderSetting(c, cfg::ProjectsFolder),
                  c.file.topic.currentFileName + " (" + BareFileNamePart(projectId) + ").db");
}

bool CreateFileDirect(ProjectFileCommands& c, const std::string& target, std::string_view message,
                      std::optional<std::int32_t> project) {
  ProjectFileContext& f = c.file;
  const std::string folder = FolderOf(target);
  // Never the target itself: it is replaced only by a complete file. The
  // table and its companions are made under a name nobody sharing the folder
  // can foretell, so nothing of theirs is there to be written and then put
  // in the target's place.
  std::string tempName, tempPath;
  for (int n = 0; n < 100; ++n) {
    tempName = "." + FileNameOf(target) + "~" + std::to_string(UnguessableNumber()) + ".awaria-" +
               std::to_string(::getpid()) + ".db";
    tempPath = JoinPath(folder, tempName);
    struct stat st {};
    if (::lstat(tempPath.c_str(), &st) != 0 && errno == ENOENT) break;
  }
  bool replaced = false;
  try {
    WriteFileHeader(f, true, folder, tempName,
                    message == save_message::Autosave ? topic_state::Recovered : topic_state::Current);
    ExportWorkTables(f, project.value_or(0));
    replaced = c.fs.replaceWith(tempPath, target);
  } catch (const std::exception&) {
    replaced = false;
  }
  if (!replaced) c.fs.remove(tempPath);
  SetContainerFile(f.dm, f.dm.workingFolder().string(), std::string(files::Container));
  return replaced;
}

namespace {

struct SaveOutcome {
  bool copied = false;   // the normal copy wrote the target
  bool written = false;  // the target holds this save (normal or emergency)
  bool savedAs = false;  // the target left alone, the topic saved as another file
  // The data are on disk where the user asked, or where he chose instead.
  bool saved() const { return written || savedAs; }
};

// The save proper. A target the user would shrink sharply is left alone
// and the topic saved as another file instead.
SaveOutcome saveProjectFile(ProjectFileCommands& c, const std::string& target, std::string_view message,
                            std::optional<std::int32_t> project) {
  SaveOutcome out;
  ProjectFileContext& f = c.file;
  const bool autosave = message == save_message::Autosave;
  if (autosave) {
    c.hint.ShowStatusHint(HintKind::Notice, std::string(message) + " do pliku:   " + target);
  } else {
    const std::string title =
        c.window.MainWindowVisible() ? std::string() : c.programTitle + " " + kProgramVersionTag;
    c.wait.ShowWaitNotice(title, message, kKeepWaitLine);
  }

  try {
    WriteFileHeader(f, true, f.dm.workingFolder().string(), std::string(files::Container),
                    autosave ? topic_state::Recovered : topic_state::Current);
    ExportWorkTables(f, project.value_or(0));
  } catch (const db::SilentAbort&) {
    c.wait.CloseWaitNotice();
    throw;
  } catch (const std::exception&) {
    c.wait.CloseWaitNotice();
    // The file is built in the working folder first; where that folder
    // takes no files the engine's own text would say nothing to the user.
    if (FolderAcceptsNewFiles(f.dm.workingFolder())) throw;
    const std::string line1 = save_text::NotSavedFolder + ReadOnlyFolderLine(f.dm.workingFolder());
    if (autosave)
      c.hint.ShowStatusHint(HintKind::Warning, line1);
    else
      c.messages.ShowMessageBox(save_text::ExternalProblem, line1, save_text::PreviousKept, MessageLogging::Logged);
    return out;
  }

  bool& copied = out.copied;
  bool& written = out.written;
  bool go = true;
  const std::string targetFolder = FolderOf(target);
  SubfolderTarget reached;
  if (message == save_message::CurrentToArchive || message == save_message::Archive)
    reached = reachInSubfolder(target);
  else
    reached.at = target;
  const std::string& at = reached.at;
  auto refuse = [&](const std::string& line1) {
    if (autosave)
      c.hint.ShowStatusHint(HintKind::Warning, line1);
    else
      c.messages.ShowMessageBox(save_text::ExternalProblem, line1, save_text::PreviousKept, MessageLogging::Logged);
    go = false;
  };
  // Another member's file in a team folder with the sticky bit: the folder
  // lets nobody but its owner replace it. A copy kept beside the topic (the
  // autosave, the archive copies) is then written into that file where the
  // user may write it, built completely first; the topic's own file never
  // is, as a stop half-way would leave it torn.
  const std::optional<std::string> kept = reached.refusal ? std::nullopt : NotReplaceableLine(at, target);
  const bool copyOfTopic =
      autosave || message == save_message::CurrentToArchive || message == save_message::Archive;
  const bool inPlace = kept && copyOfTopic && !c.fs.isReadOnly(at);
  auto refuseKept = [&] {
    const std::string line1 = save_text::NotSavedToFile + target;
    if (!autosave) {
      c.messages.ShowMessageBox(save_text::ExternalProblem, line1, *kept, MessageLogging::Logged);
    } else {
      // It runs by itself every few minutes: the message comes once, the
      // hint at every run until an autosave writes its file again.
      c.hint.ShowStatusHint(HintKind::Warning, line1);
      if (f.topic.autosaveRefusal != *kept)
        c.messages.ShowMessageBox(save_text::ExternalProblem, line1, *kept, MessageLogging::Logged);
      f.topic.autosaveRefusal = *kept;
    }
    go = false;
  };
  if (reached.refusal) {
    refuse(save_text::NotSavedFolder + *reached.refusal);
  } else if (const std::string folder = FolderOf(at); !FolderAcceptsNewFiles(folder.empty() ? "." : folder)) {
    // The file is replaced by a complete new one made beside it: a folder
    // that takes no new file refuses every save, whatever the file's own
    // mode, so no question about that mode can help.
    refuse(save_text::NotSavedFolder + ReadOnlyFolderLine(targetFolder));
  } else if (kept && !inPlace) {
    // Neither replaced nor written: no question about the file's mode helps.
    refuseKept();
  } else if (c.fs.exists(at) && c.fs.isReadOnly(at)) {
    if (c.messages.AskYesNo("Zapis pliku tylko do odczytu !", "Czy zapisać plik: ", target) == DialogAnswer::Yes)
      c.fs.clearReadOnly(at);
    else
      go = false;
  }
  if (go && message == save_message::CurrentFile && c.fs.exists(at)) {
    const std::uint64_t fresh = c.fs.fileSize(StagingPath(c)).value_or(0);
    const std::uint64_t old = c.fs.fileSize(at).value_or(0);
    if (fresh < old) {
      const std::string freshMb = megabytes(fresh, 3), oldMb = megabytes(old, 3);
      const DialogAnswer a = c.messages.AskYesNo(
          "Zapis pliku bieżącego !",
          "Zapisywany plik ma rozmiar " + freshMb + "MB  mniejszy od poprzedniej wersji " + oldMb + "MB",
          "Czy kontynuować zapis: " + target + "?");
      if (a == DialogAnswer::Yes && static_cast<double>(old) / 10.0 > static_cast<double>(fresh)) {
        c.messages.ShowMessageBox(kWarning, "System bezpieczeństwa ostrzega przed nadpisaniem danych",
                                  "o rozmiarze " + freshMb + "MB na plik " + "o rozmiarze " + oldMb + "MB",
                                  MessageLogging::Logged);
        go = false;
      } else if (a != DialogAnswer::Yes) {
        go = false;
      }
      if (!go) {
        c.changes.MarkTopicModified(true);
        out.savedAs = SaveProjectFileAs(c, 0);
      }
    }
  }
  if (go) {
    // Saves stopped by a crash or a kill left their temporary files here.
    c.fs.removeAbandonedSaveFiles(FolderOf(at));
    if (inPlace) {
      if (c.fs.overwriteWithCopy(StagingPath(c), at))
        copied = written = true;
      else
        refuseKept();
    } else if (c.fs.replaceWithCopy(StagingPath(c), at)) {
      copied = written = true;
    } else {
      const std::optional<std::uint64_t> free = c.fs.freeSpace(FolderOf(at));
      if (free && *free < kLowSpace) {
        c.messages.ShowMessageBox("Zbyt mało miejsca na dysku! (" + targetFolder + ")",
                                  "Dane nie zostały zapisane (wolne: " + megabytes(*free, 2) + " MB)",
                                  "Zapisz dane na innym dysku.", MessageLogging::Logged);
      } else if (CreateFileDirect(c, at, message, project)) {
        written = true;
        c.hint.ShowStatusHint(HintKind::Notice, target + "   Zapis wykonany metodą awaryjną");
      } else if (autosave) {
        // The autosave runs by itself every few minutes: a window each time
        // would stop the user's work for what a hint says as well.
        c.hint.ShowStatusHint(HintKind::Warning, save_text::NotSavedToFile + target);
      } else {
        c.messages.ShowMessageBox(save_text::ExternalProblem, save_text::NotSavedToFile + target,
                                  "Poprzednia wersja pliku pozostała bez zmian.", MessageLogging::Logged);
      }
    }
  }

  if (autosave && written) f.topic.autosaveRefusal.clear();
  c.wait.CloseWaitNotice();
  f.dp.LocateWorkProject(0);
  f.dp.LocateWorkProfile();
  c.window.RebuildCaptions();
  if (f.state.RestartAdvised && written) {
    c.messages.ShowMessageBox(kWarning, "Dane zostały zapisane pomyślnie.", "Program należy uruchomić ponownie.",
                              MessageLogging::NotLogged);
    c.window.CloseMainWindow();
  }
  return out;
}

}  // namespace

bool SaveProjectFile(ProjectFileCommands& c, const std::string& target, std::string_view message,
                     std::optional<std::int32_t> project) {
  return saveProjectFile(c, target, message, project).copied;
}

bool SaveCurrentFile(ProjectFileCommands& c, int kind) {
  TopicFileState& t = c.file.topic;
  c.file.dm.PostProjectTables();
  if ((kind == 0 || kind == 1) &&
      (t.currentPath == kNoFileName || t.currentPath.empty() || t.topicState == topic_state::NotSaved)) {
    return SaveProjectFileAs(c, kind);
  }
  const CalendarDate date = c.today();
  bool saved = false;
  {
    AutosaveHold hold(c.window);
    if (kind == 1) {
      saved = saveProjectFile(c, TemporaryCopyPath(c), save_message::CurrentToArchive, std::nullopt).saved();
    } else if (kind == 2) {
      saved = saveProjectFile(c, ArchiveCopyPath(c, date), save_message::Archive, std::nullopt).saved();
    } else {
      auto saveCurrent = [&] {
        TakePreviousVersionBackup(c, date);
        const SaveOutcome outcome = saveProjectFile(c, t.currentPath, save_message::CurrentFile, std::nullopt);
        if (outcome.copied) {
          t.topicState = topic_state::Current;
          c.changes.MarkTopicModified(false);
        }
        saved = outcome.saved();
      };
      if (t.topicState == topic_state::Version30) {
        const DialogAnswer a = c.messages.AskYesNoCancel(
            "Zapis pliku z poprzedniej wersji !", "Czy zamienić plik: " + t.currentFileName + " na wersję 5.0 ?", "");
        if (a == DialogAnswer::Yes)
          saveCurrent();
        else if (a == DialogAnswer::No)
          saved = SaveProjectFileAs(c, 0);
      } else {
        saveCurrent();
      }
    }
  }
  c.window.RebuildCaptions();
  return saved;
}

bool SaveProjectFileAs(ProjectFileCommands& c, int kind) {
  TopicFileState& t = c.file.topic;
  c.file.dm.PostProjectTables();
  AutosaveHold hold(c.window);
  const std::string projects = folderSetting(c, cfg::ProjectsFolder);
  const std::string archive = folderSetting(c, cfg::ArchiveFolder);
  const std::string projectId = currentProjectId(c);
  const std::int32_t projectNumber = currentProjectNumber(c);

  SaveFileRequest request;
  if (t.currentPath == kNoFileName) {
    request.folder = projects;
  } else {
    std::string path;
    if (kind == 5) {
      path = ProjectExportPath(c, projectId);
    } else if (kind == 1) {
      path = TemporaryCopyPath(c);
    } else {
      path = t.currentPath;
      if (!archive.empty() && path.find(archive) != std::string::npos)
        path = JoinPath(projects, t.currentFileName + ".db");
    }
    request.folder = FolderOf(path);
    request.fileName = FileNameOf(path);
  }
  request.title = kind == 1   ? "Zapisanie tematu w Archiwum"
                  : kind == 5 ? "Eksport projektu " + projectId + " (nr " + std::to_string(projectNumber) + ")"
                              : "Zapisanie tematu";

  const std::optional<std::string> chosen = c.dialog.ChooseSaveFile(request);
  bool saved = false;
  if (!chosen) {
    t.topicState = topic_state::NotSaved;
  } else {
    if (c.fs.exists(*chosen) &&
        c.messages.AskYesNo(kWarning, "Plik " + FileNameOf(*chosen) + " istnieje.", "Kontynuować ?") !=
            DialogAnswer::Yes) {
      c.file.state.BusyFlag = 0;
      return false;
    }
    // The chosen file's lock is taken before anything is written there: a
    // topic another copy holds open is never written over, and the user is
    // told so. "Zapisz jako" keeps the lock for the topic; the archive copy
    // and the export hold it while they write. The topic's own file is
    // locked already. A folder that takes no lock file takes no save
    // either, and the save says why.
    const std::string stem = StemOf(*chosen);
    const std::string lockPath = JoinPath(FolderOf(*chosen), stem + ".blk");
    const bool ours = holdsLockAt(c.lock, lockPath);
    std::unique_ptr<HeldLockFile> targetLock;
    bool refused = false;
    if (!ours) {
      LockAttempt attempt = c.fs.tryLockFile(lockPath, LockFileLine(stem, c.fs.workstationName()));
      targetLock = std::move(attempt.held);
      if (!targetLock && attempt.refusal != LockRefusal::ReadOnlyFolder) {
        ShowLockNotTaken(c.messages, stem);
        refused = true;
      }
    }
    if (refused) {
      // Nothing written: the topic keeps its file, state and lock.
    } else if (kind == 1 || kind == 5) {
      // The copy's lock file goes with the lock, however the save ends.
      struct LetGo {
        std::unique_ptr<HeldLockFile>& lock;
        ~LetGo() {
          if (lock) lock->removeFile();
        }
      } letGo{targetLock};
      if (kind == 1)
        saved = saveProjectFile(c, *chosen, save_message::FileToArchive, std::nullopt).saved();
      else
        saved = saveProjectFile(c, *chosen, save_message::ExportProject, projectNumber).saved();
    } else {
      FileLockContext lock = lockContext(c);
      DropTakenLock(lock);
      if (ours) {
        c.lock.taken = std::move(c.lock.held);
      } else {
        ReleaseFileLock(lock);
        c.lock.taken = std::move(targetLock);
      }
      t.currentPath = *chosen;
      t.currentFolder = FolderOf(*chosen);
      t.currentFileName = stem;
      t.openDialogFileName = *chosen;
      SaveOutcome outcome;
      try {
        outcome = saveProjectFile(c, *chosen, save_message::SaveAs, std::nullopt);
      } catch (...) {
        AcquireFileLock(lock);
        throw;
      }
      if (outcome.copied) t.topicState = topic_state::Current;
      // The topic names the file now, saved or not: it keeps the file's
      // lock, so no other copy opens what a later save would write over.
      AcquireFileLock(lock);
      if (outcome.copied) c.changes.MarkTopicModified(false);
      saved = outcome.saved();
    }
  }
  c.window.RefreshFileNameAndSwitches();
  c.wait.CloseWaitNotice();
  c.window.RebuildCaptions();
  return saved;
}

void SaveCommand(ProjectFileCommands& c) {
  SaveCurrentFile(c, 0);
  const TopicFileState& t = c.file.topic;
  if (t.currentPath != kNoFileName && t.currentPath != "Demo" && c.file.dm.Projekty.isOpen()) SaveCurrentFile(c, 2);
}

bool AutosaveProjectFile(ProjectFileCommands& c) {
  TDM& dm = c.file.dm;
  if (!dm.Projekty.isOpen()) return false;
  if (dm.Projekty.isEditing()) dm.Projekty.post();
  const bool worth = dm.Projekty.recordCount() > 1 || (dm.Profile.isOpen() && dm.Profile.recordCount() > 1) ||
                     (dm.Trasa.isOpen() && dm.Trasa.recordCount() >= 2);
  if (!worth) return false;
  SaveProjectFile(c, AutosavePath(c), save_message::Autosave);
  return true;
}

}  // namespace database
