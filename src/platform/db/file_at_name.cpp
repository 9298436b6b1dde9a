#include "platform/db/file_at_name.h"

#include <fcntl.h>
#include <grp.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <exception>
#include <filesystem>
#include <random>
#include <vector>

namespace db {

namespace {

// Closes a descriptor keeping the errno of the failure that led there.
int closeFailed(int fd, int error) {
  ::close(fd);
  errno = error;
  return -1;
}

// A number in a name that others sharing the folder cannot foretell.
unsigned unforeseen() {
  static thread_local std::mt19937 draw{std::random_device{}()};
  return std::uniform_int_distribution<unsigned>{1, 999'999'999}(draw);
}

// The groups of a user known to this machine; a user without an account
// belongs to none.
bool inGroup(uid_t user, gid_t group) {
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(user, &entry, buffer.data(), buffer.size(), &found) != 0 || !found) return false;
  if (found->pw_gid == group) return true;
  std::vector<gid_t> groups(64);
  int count = static_cast<int>(groups.size());
  if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0) {
    groups.resize(static_cast<std::size_t>(count));
    if (::getgrouplist(found->pw_name, found->pw_gid, groups.data(), &count) < 0) return false;
  }
  groups.resize(static_cast<std::size_t>(count));
  return std::find(groups.begin(), groups.end(), group) != groups.end();
}

}  // namespace

int OpenFileAtName(const std::string& path, AtName how, mode_t mode) {
  // Never truncated by the open itself: a file is emptied only once it is
  // known to be the one at the name.
  const int access = how == AtName::Read     ? O_RDONLY
                     : how == AtName::Update ? O_RDWR
                                             : O_RDWR | O_CREAT;
  const int flags = access | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC | (how == AtName::Append ? O_APPEND : 0);
  const int fd = ::open(path.c_str(), flags, mode);
  if (fd < 0) return -1;
  struct stat st {};
  int error = 0;
  if (::fstat(fd, &st) != 0) {
    error = errno;
  } else if (!S_ISREG(st.st_mode) || st.st_nlink != 1) {
    error = EINVAL;
  } else if (how == AtName::Own && st.st_uid != ::geteuid()) {
    // Removed by name only while it is still the file found: another user
    // may be replacing it meanwhile, and what he puts there is refused by
    // the creation below just the same.
    struct stat now {};
    ::close(fd);
    if (::lstat(path.c_str(), &now) != 0 || now.st_dev != st.st_dev || now.st_ino != st.st_ino ||
        ::unlink(path.c_str()) != 0) {
      errno = EPERM;
      return -1;
    }
    return CreateFileAtName(path, mode, true);
  } else if (how == AtName::Truncate && ::ftruncate(fd, 0) != 0) {
    error = errno;
  } else {
    // Writes wait for the disk as in any file opened the plain way.
    const int fl = ::fcntl(fd, F_GETFL);
    if (fl < 0 || ::fcntl(fd, F_SETFL, fl & ~O_NONBLOCK) != 0) error = errno;
  }
  return error != 0 ? closeFailed(fd, error) : fd;
}

int ReadFileAtName(const std::string& path) {
  const int fd = ::open(path.c_str(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_NOCTTY | O_CLOEXEC);
  if (fd < 0) return -1;
  struct stat st {};
  if (::fstat(fd, &st) != 0) return closeFailed(fd, errno);
  if (!S_ISREG(st.st_mode)) return closeFailed(fd, EINVAL);
  return fd;
}

std::optional<std::string> ReadWholeFileAtName(const std::string& path, std::size_t maxBytes) {
  const int fd = ReadFileAtName(path);
  if (fd < 0) return std::nullopt;
  std::string content;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(fd, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got < 0) {
      closeFailed(fd, errno);
      return std::nullopt;
    }
    if (got == 0) break;
    if (content.size() + static_cast<std::size_t>(got) > maxBytes) {
      closeFailed(fd, EFBIG);
      return std::nullopt;
    }
    content.append(buffer, static_cast<std::size_t>(got));
  }
  ::close(fd);
  return content;
}

int CreateFileAtName(const std::string& path, mode_t mode, bool readToo) {
  return ::open(path.c_str(), (readToo ? O_RDWR : O_WRONLY) | O_CREAT | O_EXCL | O_NOFOLLOW | O_NOCTTY | O_CLOEXEC,
                mode);
}

namespace {
void (*copySyncHook)() = nullptr;
}  // namespace

void setCopySyncHook(void (*hook)()) { copySyncHook = hook; }

bool CopyFileAtName(const std::string& from, const std::string& to, Flush flush, bool ownerWrites) {
  const int in = ReadFileAtName(from);
  if (in < 0) return false;
  struct stat st {};
  const int out = ::fstat(in, &st) == 0 ? CreateFileAtName(to, st.st_mode & 0666) : -1;
  if (out < 0) {
    closeFailed(in, errno);
    return false;
  }
  // Changed on the copy itself, never through its name.
  struct stat made {};
  bool ok = !ownerWrites || (::fstat(out, &made) == 0 &&
                             ((made.st_mode & 0600) == 0600 || ::fchmod(out, (made.st_mode & 0777) | 0600) == 0));
  char buffer[1 << 16];
  while (ok) {
    const ssize_t got = ::read(in, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    for (ssize_t done = 0; ok && done < got;) {
      const ssize_t put = ::write(out, buffer + done, static_cast<std::size_t>(got - done));
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) ok = false;
      else done += put;
    }
    if (!ok) break;
  }
  int error = errno;
  ::close(in);
  if (ok && flush == Flush::Yes) {
    if (copySyncHook) copySyncHook();
    if (::fsync(out) != 0) {
      ok = false;
      error = errno;
    }
  }
  if (::close(out) != 0) ok = false;
  if (!ok) {
    ::unlink(to.c_str());
    errno = error;
  }
  return ok;
}

bool MakeWritableAtName(const std::string& path) {
  // O_PATH reaches the name itself and needs no read permission, so a file
  // of mode 0 is reached too; a descriptor opened for its path takes no
  // fchmod, and its /proc name stands for the file itself, not for a link.
  const int fd = ::open(path.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  if (fd < 0) return false;
  struct stat st {};
  bool ok = ::fstat(fd, &st) == 0 && S_ISREG(st.st_mode) && st.st_nlink == 1;
  // The owner may write it, and so may those who may read it where the
  // creation mask would let them write a file made now: in a folder a team
  // shares (mask 002) a topic made writable is the group's to save again.
  const mode_t readers = st.st_mode & 0444;
  const mode_t mode = (st.st_mode & 0777) | S_IWUSR | ((readers >> 1) & ~CreationMask());
  if (ok) ok = ::chmod(("/proc/self/fd/" + std::to_string(fd)).c_str(), mode) == 0;
  ::close(fd);
  return ok;
}

mode_t CreationMask() {
  // Read where it is shown: setting it to learn it would change it for a
  // moment for every thread of the program.
  if (const auto status = ReadWholeFileAtName("/proc/self/status", 1 << 20)) {
    const std::size_t at = status->find("\nUmask:");
    if (at != std::string::npos) {
      try {
        return static_cast<mode_t>(std::stoul(status->substr(at + 7, 12), nullptr, 8)) & 0777;
      } catch (const std::exception&) {
      }
    }
  }
  const mode_t mask = ::umask(022);
  ::umask(mask);
  return mask;
}

bool SyncFolder(const std::string& path) {
  // A link at the folder's name is followed: a held folder is reached by
  // its descriptor's name in /proc, which is one, and a flush changes
  // nothing another user could read. O_DIRECTORY refuses a fifo unopened.
  const int fd = ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (fd < 0) return false;
  const bool ok = ::fsync(fd) == 0;
  ::close(fd);
  return ok;
}

int OpenFolderAtName(const std::string& path) {
  return ::open(path.empty() ? "." : path.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
}

HeldFolder::HeldFolder(const std::string& path) : fd_(OpenFolderAtName(path)) {}

HeldFolder::~HeldFolder() {
  if (fd_ >= 0) ::close(fd_);
}

std::string HeldFolder::at(const std::string& name) const {
  // The descriptor's name in /proc stands for the folder itself.
  const std::string folder = "/proc/self/fd/" + std::to_string(fd_);
  return name.empty() ? folder : folder + "/" + name;
}

Standing WhatStandsAt(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return Standing::Nothing;
  if (S_ISDIR(st.st_mode)) return Standing::Folder;
  if (S_ISREG(st.st_mode)) return Standing::File;
  if (S_ISLNK(st.st_mode)) return Standing::Link;
  return Standing::Other;
}

FileAside::FileAside(const std::string& target, mode_t mode) {
  const std::filesystem::path p(target);
  name_ = p.filename().string();
  const std::string folder = p.parent_path().string();
  // The folder the target was chosen in, followed as the user chose it.
  folder_ = ::open(folder.empty() ? "." : folder.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (folder_ < 0 || name_.empty()) return;
  const std::string stem = "." + name_ + ".zapis-" + std::to_string(::getpid()) + "~";
  for (int n = 0; n < 100 && aside_ < 0; ++n) {
    asideName_ = stem + std::to_string(unforeseen());
    if (::mkdirat(folder_, asideName_.c_str(), 0700) != 0) {
      if (errno == EEXIST) continue;
      return;
    }
    const int made = ::openat(folder_, asideName_.c_str(), O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    // Ours alone only while it is the folder just made: another user may
    // have put a folder of his in its place before it was opened.
    struct stat st {};
    if (made >= 0 && ::fstat(made, &st) == 0 && st.st_uid == ::geteuid() && (st.st_mode & 0077) == 0) {
      aside_ = made;
    } else {
      if (made >= 0) ::close(made);
      errno = EEXIST;
      return;
    }
  }
  if (aside_ < 0) return;
  fd_ = ::openat(aside_, name_.c_str(), O_RDWR | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, mode);
  if (fd_ < 0) return;
  // A replaced file keeps who may read and write it (a folder shared by a
  // group), never a set-ID bit; what a link there points to says nothing.
  struct stat old {};
  if (::fstatat(folder_, name_.c_str(), &old, AT_SYMLINK_NOFOLLOW) == 0 && S_ISREG(old.st_mode))
    ::fchmod(fd_, old.st_mode & 0666);
}

FileAside::~FileAside() {
  removeAside();
  if (fd_ >= 0) ::close(fd_);
  if (aside_ >= 0) ::close(aside_);
  if (folder_ >= 0) ::close(folder_);
}

bool FileAside::putInPlace() {
  if (fd_ < 0) {
    errno = EBADF;
    return false;
  }
  // The contents reach the disk before the name does.
  if (::fsync(fd_) != 0 || ::renameat(aside_, name_.c_str(), folder_, name_.c_str()) != 0) return false;
  ::fsync(folder_);
  removeAside();
  return true;
}

void FileAside::removeAside() {
  if (aside_ < 0 || asideName_.empty()) return;
  ::unlinkat(aside_, name_.c_str(), 0);
  // Only our own folder: another user may have renamed it and put his at
  // its name.
  struct stat ours {}, named {};
  if (::fstat(aside_, &ours) == 0 &&
      ::fstatat(folder_, asideName_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 && ours.st_ino == named.st_ino &&
      ours.st_dev == named.st_dev)
    ::unlinkat(folder_, asideName_.c_str(), AT_REMOVEDIR);
  asideName_.clear();
}

bool UserCouldWrite(uid_t writer, const struct stat& target) {
  if (writer == 0 || writer == target.st_uid || (target.st_mode & S_IWOTH) != 0) return true;
  return (target.st_mode & S_IWGRP) != 0 && inGroup(writer, target.st_gid);
}

std::string OwnerNameAt(const std::string& path) {
  struct stat st {};
  if (::lstat(path.c_str(), &st) != 0) return {};
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(st.st_uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found) return found->pw_name;
  return std::to_string(st.st_uid);
}

bool MayRemoveAtName(const std::string& path) {
  struct stat file {}, folder {};
  if (::lstat(path.c_str(), &file) != 0) return false;
  const std::string parent = std::filesystem::path(path).parent_path().string();
  const char* at = parent.empty() ? "." : parent.c_str();
  if (::stat(at, &folder) != 0 || ::faccessat(AT_FDCWD, at, W_OK | X_OK, AT_EACCESS) != 0) return false;
  const uid_t me = ::geteuid();
  return (folder.st_mode & S_ISVTX) == 0 || me == 0 || file.st_uid == me || folder.st_uid == me;
}

}  // namespace db

namespace db {

std::optional<std::string> LoginNameOf(uid_t uid) {
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name &&
      *found->pw_name)
    return std::string(found->pw_name);
  return std::nullopt;
}

std::string UserNameOf(uid_t uid) { return LoginNameOf(uid).value_or("uid " + std::to_string(uid)); }

bool FolderKeepsFileOfAnother(const std::string& path, uid_t* owner) {
  const uid_t me = ::geteuid();
  if (me == 0) return false;
  struct stat file {}, folder {};
  if (::lstat(path.c_str(), &file) != 0 || file.st_uid == me) return false;
  const std::string parent = std::filesystem::path(path).parent_path().string();
  if (::stat(parent.empty() ? "." : parent.c_str(), &folder) != 0) return false;
  if ((folder.st_mode & S_ISVTX) == 0 || folder.st_uid == me) return false;
  if (owner) *owner = file.st_uid;
  return true;
}

bool OverwriteFileAtName(const std::string& from, const std::string& to) {
  const int in = ReadFileAtName(from);
  if (in < 0) return false;
  const int out = OpenFileAtName(to, AtName::Update);
  if (out < 0) {
    closeFailed(in, errno);
    return false;
  }
  // The room first: a full disk or quota is found before a byte of the old
  // contents is changed.
  struct stat st {};
  if (::fstat(in, &st) != 0) {
    const int error = errno;
    ::close(out);
    closeFailed(in, error);
    return false;
  }
  if (const int room = ::posix_fallocate(out, 0, st.st_size); room == ENOSPC || room == EDQUOT || room == EFBIG) {
    ::close(out);
    closeFailed(in, room);
    return false;
  }
  bool ok = true;
  off_t length = 0;
  char buffer[1 << 16];
  for (;;) {
    const ssize_t got = ::read(in, buffer, sizeof buffer);
    if (got < 0 && errno == EINTR) continue;
    if (got <= 0) {
      ok = got == 0;
      break;
    }
    for (ssize_t done = 0; ok && done < got;) {
      const ssize_t put = ::pwrite(out, buffer + done, static_cast<std::size_t>(got - done), length + done);
      if (put < 0 && errno == EINTR) continue;
      if (put <= 0) ok = false;
      else done += put;
    }
    if (!ok) break;
    length += got;
  }
  int error = ok ? 0 : errno;
  if (ok && (::ftruncate(out, length) != 0 || ::fsync(out) != 0)) {
    ok = false;
    error = errno;
  }
  ::close(in);
  if (::close(out) != 0 && ok) {
    ok = false;
    error = errno;
  }
  if (!ok) errno = error;
  return ok;
}

}  // namespace db
