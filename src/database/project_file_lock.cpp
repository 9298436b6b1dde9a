/*
 * Moves a topic's lock from one stage to the next: an open puts it in `taken`, AcquireFileLock
 * promotes it to `held` or tries for a new one, and ReleaseFileLock or DropTakenLock gives it up.
 * The lock path is rebuilt from the topic's current folder and name on each call. A release must
 * therefore run before those fields change.
 */
#include "database/project_file_lock.h"

namespace database {
namespace {

constexpr const char* kCaption = "Problem zewnętrzny!";
constexpr const char* kBusy = "Plik jest zajęty przez system lub otwarty przez innego użytkownika.";

}  // namespace

std::string LockFilePath(const TopicFileState& topic) {
  return JoinPath(topic.currentFolder, topic.currentFileName + ".blk");
}

std::string LockFileLine(const std::string& fileName, const std::string& workstation) {
  return "Plik: " + fileName + " został otwarty przez stanowisko " + workstation;
}

void AcquireFileLock(FileLockContext& ctx) {
  const std::string path = LockFilePath(ctx.topic);
  // Reopening the current file moves its lock into `taken` beforehand, so this reset does not lose
  // it.
  ctx.lock.held.reset();
  ctx.lock.readOnlyFolder = false;
  if (ctx.lock.taken && ctx.lock.taken->path() == path) {
    ctx.lock.held = std::move(ctx.lock.taken);
    return;
  }
  // A lock still in `taken` here belongs to another path, so its file goes before a new one is
  // tried.
  DropTakenLock(ctx);
  LockAttempt attempt = ctx.fs.tryLockFile(path, LockFileLine(ctx.topic.currentFileName, ctx.fs.workstationName()));
  ctx.lock.held = std::move(attempt.held);
  ctx.lock.readOnlyFolder = attempt.refusal == LockRefusal::ReadOnlyFolder;
  if (!ctx.lock.held && !ctx.lock.readOnlyFolder) ShowLockNotTaken(ctx.messages, ctx.topic.currentFileName);
}

void DropTakenLock(FileLockContext& ctx) {
  if (!ctx.lock.taken) return;
  ctx.lock.taken->removeFile();
  ctx.lock.taken.reset();
}

void ReleaseFileLock(FileLockContext& ctx) {
  ctx.lock.readOnlyFolder = false;
  const std::string path = LockFilePath(ctx.topic);
  // With the lock file already gone, only the handle is left to drop.
  if (!ctx.fs.exists(path)) {
    ctx.lock.held.reset();
    return;
  }
  if (ctx.lock.held && ctx.lock.held->path() == path) {
    // The result is kept because `held` is reset before the message is shown, even when the delete
    // failed.
    const bool removed = ctx.lock.held->removeFile();
    ctx.lock.held.reset();
    if (!removed) {
      ctx.messages.ShowMessageBox(kCaption,
                                  "Niemożliwe usunięcie blokady - plik:  " + ctx.topic.currentFileName + ".blk",
                                  kBusy, MessageLogging::Logged);
    }
    return;
  }
  // Not ours: another copy's lock stays; a lock file nobody holds (left by
  // a crash) may go.
  ctx.lock.held.reset();
  ctx.fs.removeStaleLockFile(path);
}

bool ClearStaleLockFile(ProjectFileSystem& fs, const std::string& lockPath) {
  return fs.removeStaleLockFile(lockPath);
}

void ShowLockNotTaken(MessageService& messages, const std::string& fileName) {
  messages.ShowMessageBox(kCaption, "Niemożliwe założenie blokady - plik:  " + fileName + ".blk", kBusy,
                          MessageLogging::Logged);
}

}  // namespace database
