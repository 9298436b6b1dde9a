#pragma once
// The lock file beside the open project file ("<name>.blk"): one line naming
// the workstation, held open and locked while the file is the current one.
// The lock is advisory: another running copy (or another machine on a shared
// folder that honours it) is refused even though this system would let it
// delete the file.

#include <memory>
#include <string>

#include "database/project_file_system.h"
#include "database/services/message_service.h"
#include "database/topic_file_state.h"

namespace database {

// The lock this program holds (at most one).
struct FileLockState {
  std::unique_ptr<HeldLockFile> held;
  // The lock of a file being opened, taken before the file is read; it
  // becomes the held lock once the file is the current one.
  std::unique_ptr<HeldLockFile> taken;
  // The current file lies in a folder that took no lock file: nobody can be
  // told it is open, and it cannot be saved there, so it is read-only.
  bool readOnlyFolder = false;
};

struct FileLockContext {
  TopicFileState& topic;
  FileLockState& lock;
  ProjectFileSystem& fs;
  MessageService& messages;
};

// current folder + "/" + current file name + ".blk"
std::string LockFilePath(const TopicFileState& topic);
// "Plik: <name> został otwarty przez stanowisko <workstation>"
std::string LockFileLine(const std::string& fileName, const std::string& workstation);

// Takes the lock of the current file (a lock held before is let go first);
// a failure shows "Problem zewnętrzny!" and the file stays open unlocked.
// A folder that takes no lock file is no failure: the topic is read-only
// and its state says so. A lock taken for the file before it was read is
// the one kept.
void AcquireFileLock(FileLockContext& ctx);
// Lets go of a lock taken for a file that was not opened after all and
// deletes its lock file.
void DropTakenLock(FileLockContext& ctx);
// Lets go of the current file's lock and deletes the lock file, but only a
// lock file this program holds: one that another holder keeps is left alone.
// A failed delete shows "Problem zewnętrzny!". Nothing exists: nothing shown.
void ReleaseFileLock(FileLockContext& ctx);

// The lock test of an open: true when the file may be opened, i.e. no lock
// file is there, or one that nobody holds (left by a crash), which is then
// deleted. False while another holder keeps it, and for a link or anything
// but a plain file at the lock file's name.
bool ClearStaleLockFile(ProjectFileSystem& fs, const std::string& lockPath);

// "Problem zewnętrzny!" / "Niemożliwe założenie blokady - plik:  <name>.blk"
void ShowLockNotTaken(MessageService& messages, const std::string& fileName);

}  // namespace database
