#pragma once
// The file operations of saving, archiving and locking, behind one seam so
// that a full disk, a read-only target or a failed copy can be shown in a
// test. LocalFileSystem is the one the program uses.

#include <chrono>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>

namespace database {

// A lock file held open: while it lives, another holder of the same file
// (another running copy, another machine honouring the lock) is refused.
class HeldLockFile {
 public:
  virtual ~HeldLockFile() = default;
  virtual const std::string& path() const = 0;
  // Deletes the lock file while still holding it, so nobody can take the
  // name in between; a file that is no longer the one held (the path names
  // another copy's lock now) is left alone, and so is another user's lock
  // file, taken over, that the folder does not let us delete (it keeps
  // nobody out once we let go). False when the delete of our own failed.
  virtual bool removeFile() = 0;
};

// Why a lock file could not be taken.
enum class LockRefusal {
  None,
  // A lock file is there and stays: another holder keeps it, or this user
  // may not even read it.
  Held,
  // No lock file is there and none can be made: the folder takes no new
  // files for this user (permissions, a read-only medium). With a held
  // lock: a lock file left there was taken over, but the folder takes no
  // change, so nothing can be saved there.
  ReadOnlyFolder,
  // The lock file's name is taken by a symbolic link or by something that
  // is not a plain file: it is neither followed nor removed.
  NotAFile,
  // Anything else (a folder that is gone, a full disk).
  Failed,
};

struct LockAttempt {
  std::unique_ptr<HeldLockFile> held;
  LockRefusal refusal = LockRefusal::None;
};

class ProjectFileSystem {
 public:
  virtual ~ProjectFileSystem() = default;

  virtual bool exists(const std::string& path) = 0;
  virtual bool isReadOnly(const std::string& path) = 0;
  // Makes the file writable for its owner; false when that failed.
  virtual bool clearReadOnly(const std::string& path) = 0;
  virtual std::optional<std::uint64_t> fileSize(const std::string& path) = 0;
  // Free bytes on the drive of the folder; nullopt when it cannot be told
  // (the folder cannot be entered).
  virtual std::optional<std::uint64_t> freeSpace(const std::string& folder) = 0;

  // Copies source over target so that target is either the complete new
  // file or untouched: the copy is written and flushed under a temporary
  // name in target's folder and renamed over target. False on any failure
  // (the temporary file is removed).
  virtual bool replaceWithCopy(const std::string& source, const std::string& target) = 0;
  // Renames a complete file over target (same folder); false on failure.
  virtual bool replaceWith(const std::string& complete, const std::string& target) = 0;
  // Writes the complete file source into the file at target, which stays
  // that file (its owner and mode), for a file this user may write but its
  // folder does not let him replace (another member's file in a team folder
  // with the sticky bit). No link at target is followed. False on failure.
  virtual bool overwriteWithCopy(const std::string& source, const std::string& target) = 0;
  virtual bool remove(const std::string& path) = 0;
  // Removes what saves into `folder` left behind when their program was
  // stopped before it could clean up: the temporary copies beside a target
  // (".<name>.zapis-<pid>", ".<name>~<n>.awaria-<pid>.db" with its index and
  // journals) of processes that no longer run.
  virtual void removeAbandonedSaveFiles(const std::string& folder) = 0;

  // Creates (or truncates) the lock file, writes its line and holds it
  // locked. A lock file that nobody holds (left by a crash, or by another
  // user) is taken over: removed first when it cannot be written, and
  // where the folder keeps it, held as it is, without our line. Refused
  // while another holder keeps it, when the folder takes no new file, and
  // when the name is a link or no plain file.
  virtual LockAttempt tryLockFile(const std::string& path, const std::string& line) = 0;
  // The same, for callers to whom the reason does not matter.
  std::unique_ptr<HeldLockFile> lockFile(const std::string& path, const std::string& line) {
    return tryLockFile(path, line).held;
  }
  // Deletes a lock file that nobody holds (left by a crash). Its lock is
  // taken for the delete, so a holder cannot win the file between the test
  // and the delete. False while another holder keeps it or when it cannot
  // be deleted; true when nothing is left at the path.
  virtual bool removeStaleLockFile(const std::string& path) = 0;

  // A name of this computer (and user) for the lock file's line.
  virtual std::string workstationName() = 0;
};

// The files on this computer: POSIX calls, an advisory whole-file lock
// (flock) on the open lock file. Unlike a record lock, its exclusive form
// needs no write access, so a user can take even the lock file another user
// left and may only read: every party, whatever its user, takes the same
// exclusive lock. Each opening holds its own lock, so two holders in one
// process exclude each other as two programs do.
class LocalFileSystem : public ProjectFileSystem {
 public:
  bool exists(const std::string& path) override;
  bool isReadOnly(const std::string& path) override;
  bool clearReadOnly(const std::string& path) override;
  std::optional<std::uint64_t> fileSize(const std::string& path) override;
  std::optional<std::uint64_t> freeSpace(const std::string& folder) override;
  bool replaceWithCopy(const std::string& source, const std::string& target) override;
  bool replaceWith(const std::string& complete, const std::string& target) override;
  bool overwriteWithCopy(const std::string& source, const std::string& target) override;
  bool remove(const std::string& path) override;
  // A file is taken for abandoned only when no process of its number runs
  // here and it has not been written for kAbandonedAfter: a folder shared
  // over the network may hold the temporary file of a save still running on
  // another computer, whose number means nothing here.
  void removeAbandonedSaveFiles(const std::string& folder) override;
  static constexpr std::chrono::minutes kAbandonedAfter{60};
  LockAttempt tryLockFile(const std::string& path, const std::string& line) override;
  bool removeStaleLockFile(const std::string& path) override;
  std::string workstationName() override;
};

// A file made afresh beside `target`, for a complete copy to be renamed over
// it: hidden, ".<name>.zapis-<process number>", with "~<n>" after it when
// that name is taken. Never reached through a link and never an existing
// file, so nothing planted at the name is written. fd < 0: none could be
// made (errno says why).
struct TemporaryFile {
  int fd = -1;
  std::string path;
};
TemporaryFile CreateTemporaryBeside(const std::string& target, unsigned mode);
// The first name CreateTemporaryBeside tries.
std::string TemporaryPathBeside(const std::string& target);
// A number (1 to 999 999 999) for a file name that others sharing the folder
// cannot foretell, as they can a process number.
unsigned UnguessableNumber();

// Joins a folder and a name with the platform separator.
std::string JoinPath(const std::string& folder, const std::string& name);
// The folder of a path (no trailing separator) and its name without folder
// and without its last extension.
std::string FolderOf(const std::string& path);
std::string StemOf(const std::string& path);
std::string FileNameOf(const std::string& path);

}  // namespace database
