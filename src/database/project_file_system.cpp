#include "database/project_file_system.h"

#include <dirent.h>
#include <fcntl.h>
#include <signal.h>
#include <sys/file.h>
#include <sys/stat.h>
#include <sys/statvfs.h>
#include <unistd.h>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <random>
#include <string_view>
#include <vector>

#include "platform/db/file_at_name.h"

namespace database {
namespace {

namespace fs = std::filesystem;

bool writeAll(int fd, const char* data, std::size_t n) {
  while (n > 0) {
    const ssize_t w = ::write(fd, data, n);
    if (w < 0) {
      if (errno == EINTR) continue;
      return false;
    }
    data += w;
    n -= static_cast<std::size_t>(w);
  }
  return true;
}

// The process number in the name of a temporary file a save leaves beside
// its target (".<name>.zapis-<pid>", or ".<name>~<n>.awaria-<pid>.db" and the
// index and journals of that table); 0 for any other name.
pid_t saveFileOwner(std::string_view name) {
  if (name.size() < 2 || name[0] != '.') return 0;
  auto digitsAfter = [&](std::string_view marker, std::size_t& end) -> pid_t {
    const std::size_t at = name.rfind(marker);
    if (at == std::string_view::npos || at == 0) return 0;
    std::size_t i = at + marker.size();
    long long pid = 0;
    const std::size_t first = i;
    while (i < name.size() && name[i] >= '0' && name[i] <= '9' && i - first < 9) pid = pid * 10 + (name[i++] - '0');
    if (i == first || (i < name.size() && name[i] >= '0' && name[i] <= '9')) return 0;
    end = i;
    return static_cast<pid_t>(pid);
  };
  std::size_t end = 0;
  if (const pid_t pid = digitsAfter(".zapis-", end); pid > 0) {
    // A name of that process taken already gets "~<n>" after the number.
    if (end < name.size() && name[end] == '~') {
      std::size_t i = end + 1;
      while (i < name.size() && name[i] >= '0' && name[i] <= '9' && i - end <= 9) ++i;
      if (i > end + 1 && i == name.size()) return pid;
      return 0;
    }
    if (end == name.size()) return pid;
  }
  if (const pid_t pid = digitsAfter(".awaria-", end); pid > 0 && end < name.size() && name[end] == '.') {
    std::string ext(name.substr(end + 1));
    for (char& ch : ext)
      if (ch >= 'A' && ch <= 'Z') ch = static_cast<char>(ch - 'A' + 'a');
    if ((ext.rfind("db", 0) == 0 || ext.rfind("px", 0) == 0) && (ext.size() == 2 || ext[2] == '.')) return pid;
  }
  return 0;
}

bool processRuns(pid_t pid) { return ::kill(pid, 0) == 0 || errno == EPERM; }

// Whether the path still names the file open on fd: a lock won on a file
// that was deleted (or replaced) meanwhile guards nothing.
bool namesOpenFile(const std::string& path, int fd) {
  struct stat opened {}, named {};
  return ::fstat(fd, &opened) == 0 && ::lstat(path.c_str(), &named) == 0 && opened.st_ino == named.st_ino &&
         opened.st_dev == named.st_dev;
}

// The folder refused to remove a file: a sticky folder keeps another
// user's file, a folder that takes no change keeps every file.
bool removalRefused(int error) { return error == EPERM || error == EACCES || error == EROFS; }

class PosixLock final : public HeldLockFile {
 public:
  // written: our line is in the file (it could be opened for writing).
  PosixLock(std::string path, int fd, bool written) : path_(std::move(path)), fd_(fd), written_(written) {}
  ~PosixLock() override { ::close(fd_); }
  const std::string& path() const override { return path_; }
  bool removeFile() override {
    // Anyone who deletes a lock file holds its lock, so while we hold ours
    // the path keeps naming our file or (deleted by hand) nothing.
    struct stat named {};
    if (::lstat(path_.c_str(), &named) != 0) return errno == ENOENT;
    if (!namesOpenFile(path_, fd_)) return true;
    if (::unlink(path_.c_str()) == 0) return true;
    // Another user's lock file, taken over when nobody held it, that this
    // folder does not let us remove: it stays as it was found, and once we
    // let go nobody holds it, so it keeps nobody out. Our line is taken
    // out of it, so it names nobody either. (One we could not write is
    // never ours.)
    if (!removalRefused(errno) || (written_ && named.st_uid == ::geteuid())) return false;
    if (written_ && ::ftruncate(fd_, 0) == 0) ::fsync(fd_);
    return true;
  }

 private:
  std::string path_;
  int fd_;
  bool written_;
};

// The lock file at `path` opened without following a link and without
// waiting (a fifo put there would block an open): for writing, created when
// missing, or for reading only when it is there but this user may not write
// it. -1 with errno when neither open succeeds. A new one takes the
// creation mask, as the team sharing the folder set it, so that a
// colleague who finds it left by a crash can write his own line into it.
int openLockFile(const std::string& path, bool& writable) {
  constexpr int kFlags = O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC;
  int refused = 0;
  for (int attempt = 0; attempt < 5; ++attempt) {
    writable = true;
    int fd = ::open(path.c_str(), O_RDWR | O_CREAT | kFlags, 0666);
    if (fd >= 0 || (errno != EACCES && errno != EPERM && errno != EROFS && errno != EISDIR)) return fd;
    writable = false;
    refused = errno;
    fd = ::open(path.c_str(), O_RDONLY | kFlags);
    if (fd >= 0 || errno != ENOENT) return fd;
    // Nothing there now: either the folder itself refused the new file, or
    // the file we might not write was removed between the two opens by a
    // copy that took it over, and a new one may be made.
  }
  errno = refused;
  return -1;
}

enum class Exclusive { Taken, HeldByOther, NotAFile, Failed };

// Opens the lock file at `path` and takes its exclusive lock, only while
// the path names the file locked (a holder that let go deleted it first).
// fd is the open file on Taken; writable tells whether it may be written.
Exclusive lockExclusively(const std::string& path, int& fd, bool& writable, int& error) {
  for (int attempt = 0; attempt < 5; ++attempt) {
    fd = openLockFile(path, writable);
    if (fd < 0) {
      error = errno;
      if (error == ELOOP || error == EISDIR) return Exclusive::NotAFile;
      return Exclusive::Failed;
    }
    // A hard link at the name is another file's second name: writing the
    // lock line would write that file.
    struct stat st {};
    if (::fstat(fd, &st) != 0 || !S_ISREG(st.st_mode) || st.st_nlink > 1) {
      ::close(fd);
      error = 0;
      return Exclusive::NotAFile;
    }
    int taken;
    while ((taken = ::flock(fd, LOCK_EX | LOCK_NB)) != 0 && errno == EINTR) {
    }
    if (taken != 0) {
      error = errno;
      ::close(fd);
      return error == EWOULDBLOCK ? Exclusive::HeldByOther : Exclusive::Failed;
    }
    if (namesOpenFile(path, fd)) return Exclusive::Taken;
    ::close(fd);
  }
  error = 0;
  return Exclusive::HeldByOther;
}

}  // namespace

std::string TemporaryPathBeside(const std::string& target) {
  const fs::path p(target);
  return (p.parent_path() / ("." + p.filename().string() + ".zapis-" + std::to_string(::getpid()))).string();
}

unsigned UnguessableNumber() {
  static thread_local std::mt19937 draw{std::random_device{}()};
  return std::uniform_int_distribution<unsigned>{1, 999'999'999}(draw);
}

TemporaryFile CreateTemporaryBeside(const std::string& target, unsigned mode) {
  const std::string first = TemporaryPathBeside(target);
  TemporaryFile made;
  for (int n = 0; n < 100; ++n) {
    // The process number is seen by everyone: names after the first one
    // cannot be foretold, so nobody can take them all beforehand.
    made.path = n == 0 ? first : first + "~" + std::to_string(UnguessableNumber());
    made.fd = db::CreateFileAtName(made.path, mode);
    if (made.fd >= 0 || errno != EEXIST) return made;
  }
  return made;
}

bool LocalFileSystem::exists(const std::string& path) {
  struct stat st {};
  return ::stat(path.c_str(), &st) == 0;
}

bool LocalFileSystem::isReadOnly(const std::string& path) {
  // The file at the name itself: a link there is replaced by a save, never
  // written through, so what it points to is no concern of the save.
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode)) return false;
  return (st.st_mode & (S_IWUSR | S_IWGRP | S_IWOTH)) == 0 ||
         ::faccessat(AT_FDCWD, path.c_str(), W_OK, AT_EACCESS | AT_SYMLINK_NOFOLLOW) != 0;
}

bool LocalFileSystem::clearReadOnly(const std::string& path) {
  // Only the regular file at the name, reached without a link: a link put
  // there in a shared folder must not pass the change on to its target.
  return db::MakeWritableAtName(path);
}

std::optional<std::uint64_t> LocalFileSystem::fileSize(const std::string& path) {
  struct stat st {};
  if (::stat(path.c_str(), &st) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(st.st_size);
}

std::optional<std::uint64_t> LocalFileSystem::freeSpace(const std::string& folder) {
  struct statvfs s {};
  if (::statvfs(folder.empty() ? "." : folder.c_str(), &s) != 0) return std::nullopt;
  return static_cast<std::uint64_t>(s.f_bavail) * static_cast<std::uint64_t>(s.f_frsize);
}

bool LocalFileSystem::replaceWithCopy(const std::string& source, const std::string& target) {
  // The file copied is the one at the name: a link or a fifo another user
  // put there is neither followed nor waited on.
  const int in = db::ReadFileAtName(source);
  if (in < 0) return false;
  const TemporaryFile made = CreateTemporaryBeside(target, 0666);
  const std::string& temp = made.path;
  const int out = made.fd;
  if (out < 0) {
    ::close(in);
    return false;
  }
  bool ok = true;
  // A replaced file keeps who may read and write it (a folder shared by a
  // group), never a set-ID or sticky bit. Only a regular file at the name
  // counts, read without following a link: what a link put there points to
  // says nothing of the file that replaces it, which then has the mode any
  // new file gets.
  struct stat old {};
  if (::lstat(target.c_str(), &old) == 0 && S_ISREG(old.st_mode)) ::fchmod(out, old.st_mode & 0666);
  std::vector<char> buf(1 << 20);
  for (;;) {
    const ssize_t r = ::read(in, buf.data(), buf.size());
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) {
      ok = false;
      break;
    }
    if (r == 0) break;
    if (!writeAll(out, buf.data(), static_cast<std::size_t>(r))) {
      ok = false;
      break;
    }
  }
  ::close(in);
  if (ok && ::fsync(out) != 0) ok = false;
  if (::close(out) != 0) ok = false;
  if (ok && ::rename(temp.c_str(), target.c_str()) != 0) ok = false;
  if (!ok) {
    ::unlink(temp.c_str());
    return false;
  }
  db::SyncFolder(FolderOf(target));
  return true;
}

bool LocalFileSystem::replaceWith(const std::string& complete, const std::string& target) {
  if (::rename(complete.c_str(), target.c_str()) != 0) return false;
  db::SyncFolder(FolderOf(target));
  return true;
}

bool LocalFileSystem::overwriteWithCopy(const std::string& source, const std::string& target) {
  return db::OverwriteFileAtName(source, target);
}

bool LocalFileSystem::remove(const std::string& path) { return ::unlink(path.c_str()) == 0; }

void LocalFileSystem::removeAbandonedSaveFiles(const std::string& folder) {
  const std::string dir = folder.empty() ? std::string(".") : folder;
  DIR* d = ::opendir(dir.c_str());
  if (!d) return;
  const std::time_t before =
      std::time(nullptr) - std::chrono::duration_cast<std::chrono::seconds>(kAbandonedAfter).count();
  std::vector<std::string> abandoned;
  while (const dirent* e = ::readdir(d)) {
    const pid_t pid = saveFileOwner(e->d_name);
    if (pid <= 0 || processRuns(pid)) continue;
    const std::string path = JoinPath(folder, e->d_name);
    struct stat st {};
    if (::lstat(path.c_str(), &st) != 0 || !S_ISREG(st.st_mode) || st.st_mtime > before) continue;
    abandoned.push_back(path);
  }
  ::closedir(d);
  for (const std::string& path : abandoned) ::unlink(path.c_str());
}

LockAttempt LocalFileSystem::tryLockFile(const std::string& path, const std::string& line) {
  // Only a holder of the lock deletes a lock file, so a file that is locked
  // here and still named by the path cannot go away under us. Another
  // user's file that we may not write is deleted while we hold it and made
  // anew as ours; where the folder keeps it (another member's file in a
  // sticky folder, a folder that takes no change) it is taken over as it
  // is, its line left alone: the lock held on it is the lock, and a file
  // opened for reading holds it as well. So a lock file nobody holds never
  // keeps anyone out, whoever left it.
  for (int attempt = 0; attempt < 5; ++attempt) {
    int fd = -1, error = 0;
    bool writable = false;
    switch (lockExclusively(path, fd, writable, error)) {
      case Exclusive::Taken:
        break;
      case Exclusive::HeldByOther:
        return {nullptr, LockRefusal::Held};
      case Exclusive::NotAFile:
        return {nullptr, LockRefusal::NotAFile};
      case Exclusive::Failed:
        if (error == EACCES || error == EPERM || error == EROFS) {
          // Nothing there and none may be made; or a file this user may
          // not even read, which cannot be told free.
          return {nullptr, exists(path) ? LockRefusal::Held : LockRefusal::ReadOnlyFolder};
        }
        return {nullptr, LockRefusal::Failed};
    }
    if (!writable) {
      if (::unlink(path.c_str()) == 0) {
        ::close(fd);
        continue;
      }
      const int refused = errno;
      if (!removalRefused(refused)) {
        ::close(fd);
        return {nullptr, LockRefusal::Held};
      }
      // A folder that takes no change takes no save either: the topic
      // is held, and read-only.
      return {std::make_unique<PosixLock>(path, fd, false),
              refused == EPERM ? LockRefusal::None : LockRefusal::ReadOnlyFolder};
    }
    if (::ftruncate(fd, 0) != 0 || !writeAll(fd, line.data(), line.size()) || ::fsync(fd) != 0) {
      ::close(fd);
      return {nullptr, LockRefusal::Failed};
    }
    return {std::make_unique<PosixLock>(path, fd, true), LockRefusal::None};
  }
  return {nullptr, LockRefusal::Held};
}

bool LocalFileSystem::removeStaleLockFile(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return errno == ENOENT;
  int fd = -1, error = 0;
  bool writable = false;
  if (lockExclusively(path, fd, writable, error) != Exclusive::Taken) return false;
  const bool removed = ::unlink(path.c_str()) == 0;
  ::close(fd);
  return removed;
}

std::string LocalFileSystem::workstationName() {
  char host[256] = {};
  if (::gethostname(host, sizeof host - 1) != 0) host[0] = '\0';
  const char* user = std::getenv("USER");
  std::string name = host;
  if (user && *user) {
    if (!name.empty()) name += '/';
    name += user;
  }
  return name.empty() ? "?" : name;
}

std::string JoinPath(const std::string& folder, const std::string& name) {
  if (folder.empty()) return name;
  if (folder.back() == '/') return folder + name;
  return folder + "/" + name;
}

std::string FolderOf(const std::string& path) {
  std::string f = fs::path(path).parent_path().string();
  while (f.size() > 1 && f.back() == '/') f.pop_back();
  return f;
}

std::string StemOf(const std::string& path) { return fs::path(path).stem().string(); }

std::string FileNameOf(const std::string& path) { return fs::path(path).filename().string(); }

}  // namespace database
