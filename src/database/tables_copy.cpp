#include "database/tables_copy.h"

#include <fcntl.h>
#include <pwd.h>
#include <sys/fsuid.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <system_error>
#include <vector>

#include "database/project_file_system.h"
#include "database/tables_files.h"
#include "database/tables_working.h"
#include "platform/db/file_at_name.h"
#include "platform/db/file_removal.h"
#include "platform/text/codepage.h"

namespace database {
namespace {

namespace fs = std::filesystem;

CopyFailure failure(CopyFailure::Stage stage, const fs::path& file, const std::error_code& ec) {
  return {stage, file, ec ? ec.message() : std::string("not found")};
}

CopyFailure failure(CopyFailure::Stage stage, const fs::path& file, int error) {
  return failure(stage, file, std::error_code(error, std::generic_category()));
}

// The user the files this process makes belong to: the effective one,
// unless it was changed for the file system alone (asking with an id that
// is none changes nothing and answers the present one).
uid_t maker() { return static_cast<uid_t>(::setfsuid(static_cast<uid_t>(-1))); }

// A user as this machine names him, or by number.
std::string userName(uid_t uid) {
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found) return found->pw_name;
  return std::to_string(uid);
}

// Removes every spelling of `name` in `folder`. A file's own permissions
// have no say in its removal, so none is changed on the way.
std::optional<CopyFailure> removeEverySpelling(const fs::path& folder, const std::string& name) {
  std::error_code ec;
  for (fs::directory_iterator it(folder, ec), end; !ec && it != end; it.increment(ec)) {
    const fs::path entry = it->path();
    if (text::upperWin1250(entry.filename().string()) != text::upperWin1250(name)) continue;
    std::error_code rm;
    // The working tables of a large topic run to hundreds of MB.
    if (!db::removeFreeingLater(entry, rm) || rm) return failure(CopyFailure::Stage::Prepare, entry, rm);
  }
  if (ec) return failure(CopyFailure::Stage::Prepare, folder, ec);
  return std::nullopt;
}

// The folder the copies are made in, inside the target and held from the
// moment it is made: it is ours alone (nobody else may write into it), and
// what another user of a shared target puts at its name later is no part
// of the copy. What is left in it is removed with it.
class Scratch {
 public:
  Scratch(int target, const fs::path& heldTarget) : target_(target) {
    // What a copy of ours that was stopped left at the name goes; a folder
    // of another user is left alone (his links in it are no concern of
    // ours), and a name of our own is taken beside it.
    struct stat left {};
    if (::fstatat(target_, kCopyScratchFolder, &left, AT_SYMLINK_NOFOLLOW) == 0) {
      std::error_code ec;
      if (!S_ISDIR(left.st_mode)) ::unlinkat(target_, kCopyScratchFolder, 0);
      else if (left.st_uid == maker()) fs::remove_all(heldTarget / kCopyScratchFolder, ec);
    }
    for (int n = 0; n < 20 && fd_ < 0; ++n) {
      // Where the name stays taken (another user's folder the target does
      // not let us remove), one that cannot be foretold.
      name_ = n == 0 ? kCopyScratchFolder : std::string(kCopyScratchFolder) + "-" + std::to_string(UnguessableNumber());
      if (::mkdirat(target_, name_.c_str(), 0700) != 0) {
        if (errno == EEXIST) continue;
        return;
      }
      const int made = db::OpenFolderAtName((heldTarget / name_).string());
      // Ours only while it is the folder just made: another user may have
      // put a folder of his in its place before it was opened.
      struct stat st {};
      if (made >= 0 && ::fstat(made, &st) == 0 && st.st_uid == maker() && (st.st_mode & 0077) == 0) {
        fd_ = made;
      } else if (made >= 0) {
        ::close(made);
      }
    }
    if (fd_ < 0) errno = EEXIST;
  }
  ~Scratch() {
    if (fd_ < 0) return;
    for (const std::string& name : files_) ::unlinkat(fd_, name.c_str(), 0);
    struct stat ours {}, named {};
    if (::fstat(fd_, &ours) == 0 && ::fstatat(target_, name_.c_str(), &named, AT_SYMLINK_NOFOLLOW) == 0 &&
        ours.st_dev == named.st_dev && ours.st_ino == named.st_ino)
      ::unlinkat(target_, name_.c_str(), AT_REMOVEDIR);
    ::close(fd_);
  }
  Scratch(const Scratch&) = delete;
  Scratch& operator=(const Scratch&) = delete;

  bool made() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  std::string at(const std::string& name) const { return "/proc/self/fd/" + std::to_string(fd_) + "/" + name; }
  void holds(const std::string& name) { files_.push_back(name); }
  void moved(const std::string& name) { files_.erase(std::remove(files_.begin(), files_.end(), name), files_.end()); }

 private:
  int target_;
  int fd_ = -1;
  std::string name_;
  std::vector<std::string> files_;
};

// The marker that stands in the target while the copies replace its files.
// It is a file of our own made anew, or, where the folder lets only its
// owner remove it (a sticky folder a team shares), another member's marker
// written in place when the group may write it; it is then emptied at the
// end instead of removed, and an empty marker says the copy was finished.
class Marker {
 public:
  ~Marker() {
    if (fd_ >= 0) ::close(fd_);
  }

  std::optional<CopyFailure> put(int target, const fs::path& heldTarget, const fs::path& knownTarget,
                                 const std::string& line, db::Flush flush) {
    const fs::path path = heldTarget / kIncompleteCopyMarker;
    // Whatever is at the marker's name goes first (a link is removed, not
    // followed): the marker is a file of its own.
    ::unlinkat(target, kIncompleteCopyMarker, 0);
    fd_ = db::CreateFileAtName(path.string(), 0666);
    if (fd_ < 0 && errno == EEXIST) {
      struct stat st {};
      const bool othersFile = ::fstatat(target, kIncompleteCopyMarker, &st, AT_SYMLINK_NOFOLLOW) == 0 &&
                              S_ISREG(st.st_mode) && st.st_uid != maker();
      fd_ = db::OpenFileAtName(path.string(), db::AtName::Update);
      if (fd_ < 0 && othersFile)
        return CopyFailure{CopyFailure::Stage::Prepare, path,
                           "Plik " + (knownTarget / kIncompleteCopyMarker).string() + " należy do użytkownika " +
                               userName(st.st_uid) + ", a folder " + knownTarget.string() +
                               " nie pozwala go zastąpić ani zapisać."};
      if (fd_ >= 0 && ::ftruncate(fd_, 0) != 0) return failure(CopyFailure::Stage::Prepare, path, errno);
    }
    if (fd_ < 0) return failure(CopyFailure::Stage::Prepare, path, errno);
    const bool written = ::write(fd_, line.data(), line.size()) == static_cast<ssize_t>(line.size());
    if (!written || (flush == db::Flush::Yes && ::fsync(fd_) != 0))
      return failure(CopyFailure::Stage::Prepare, path, std::make_error_code(std::errc::io_error));
    return std::nullopt;
  }

  std::optional<CopyFailure> take(int target, const fs::path& heldTarget, db::Flush flush) {
    const fs::path path = heldTarget / kIncompleteCopyMarker;
    if (::unlinkat(target, kIncompleteCopyMarker, 0) == 0 || errno == ENOENT) return std::nullopt;
    const int error = errno;
    if ((error == EPERM || error == EACCES) && ::ftruncate(fd_, 0) == 0 &&
        (flush == db::Flush::No || ::fsync(fd_) == 0))
      return std::nullopt;
    return failure(CopyFailure::Stage::Prepare, path, error);
  }

 private:
  int fd_ = -1;
};

struct Copied {
  std::string name;
  dev_t device;
  ino_t inode;
};

std::optional<CopyFailure> copyAll(const std::vector<std::string>& list, const fs::path& source,
                                   const fs::path& knownSource, const db::HeldFolder& target,
                                   const fs::path& knownTarget, db::Flush flush) {
  const fs::path heldTarget = target.at();
  Scratch scratch(target.fd(), heldTarget);
  if (!scratch.made()) return failure(CopyFailure::Stage::Prepare, heldTarget / kCopyScratchFolder, errno);

  std::vector<Copied> copied;
  for (const std::string& name : list) {
    if (name.empty()) continue;
    const std::optional<fs::path> from = findFileIgnoringCase(source, name);
    if (!from) return failure(CopyFailure::Stage::Transfer, source / name, {});
    // The file at the source's name itself, never what a link put there
    // points to, into the scratch folder held since it was made.
    if (!db::CopyFileAtName(from->string(), scratch.at(name), flush, true))
      return failure(CopyFailure::Stage::Transfer, *from, errno);
    scratch.holds(name);
    struct stat st {};
    if (::fstatat(scratch.fd(), name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0)
      return failure(CopyFailure::Stage::Transfer, *from, errno);
    copied.push_back({name, st.st_dev, st.st_ino});
  }

  Marker marker;
  if (auto f = marker.put(target.fd(), heldTarget, knownTarget, "Kopiowanie tabel z " + knownSource.string() + "\n",
                          flush))
    return f;
  for (const Copied& c : copied) {
    if (auto f = removeEverySpelling(heldTarget, c.name)) return f;
    if (::renameat(scratch.fd(), c.name.c_str(), target.fd(), c.name.c_str()) != 0)
      return failure(CopyFailure::Stage::Transfer, heldTarget / c.name, errno);
    scratch.moved(c.name);
  }
  // The copy is made only when the target holds what was copied: another
  // user who may write into the target could have put something of his at
  // a name meanwhile.
  for (const Copied& c : copied) {
    struct stat st {};
    if (::fstatat(target.fd(), c.name.c_str(), &st, AT_SYMLINK_NOFOLLOW) != 0 || !S_ISREG(st.st_mode) ||
        st.st_dev != c.device || st.st_ino != c.inode)
      return CopyFailure{CopyFailure::Stage::Transfer, heldTarget / c.name,
                         "W folderze stoi pod tą nazwą inny plik niż skopiowany."};
  }
  // The names reach the disk before the marker goes.
  if (flush == db::Flush::Yes && ::fsync(target.fd()) != 0)
    return failure(CopyFailure::Stage::Transfer, heldTarget, errno);
  return marker.take(target.fd(), heldTarget, flush);
}

}  // namespace

std::optional<CopyFailure> copyFileList(const std::vector<std::string>& list, const fs::path& source,
                                        const fs::path& target, db::Flush flush) {
  // Both folders (a restore point's, the template folder, the working
  // folder, in a data folder others may share) are reached without
  // following a link at their names and held while the files move, so a
  // link or a file put at a folder's name is refused, never copied through.
  const db::HeldFolder from(source.string());
  const int sourceError = errno;
  const db::HeldFolder to(target.string());
  const int targetError = errno;
  if (!to.held()) {
    if (targetError == ELOOP || targetError == ENOTDIR)
      return CopyFailure{CopyFailure::Stage::Prepare, target,
                         NotAFolderLine(target).value_or(target.string() + " nie jest folderem.")};
    return failure(CopyFailure::Stage::Prepare, target, std::error_code(targetError, std::generic_category()));
  }
  if (!from.held())
    return CopyFailure{CopyFailure::Stage::Transfer, source,
                       sourceError == ELOOP || sourceError == ENOTDIR
                           ? NotAFolderLine(source).value_or(source.string() + " nie jest folderem.")
                           : std::error_code(sourceError, std::generic_category()).message()};
  const fs::path heldSource = from.at(), heldTarget = to.at();
  std::optional<CopyFailure> result = copyAll(list, heldSource, source, to, target, flush);
  if (result) {
    // Named as the user knows the folders.
    auto under = [&](const fs::path& held, const fs::path& known) {
      const fs::path rel = result->file.lexically_relative(held);
      if (rel.empty() || *rel.begin() == "..") return false;
      result->file = rel == "." ? known : known / rel;
      return true;
    };
    if (!under(heldTarget, target)) under(heldSource, source);
  }
  return result;
}

bool isCopyIncomplete(const fs::path& folder) {
  // An empty marker is one a copy finished but could not remove.
  struct stat st {};
  if (::lstat((folder / kIncompleteCopyMarker).c_str(), &st) != 0) return false;
  return !S_ISREG(st.st_mode) || st.st_size > 0;
}

}  // namespace database
