/*
 * Decides whether a file or folder may be used, by opening it step by step from "/" and judging
 * owner, mode and type of what the descriptors hold. The constructor does the whole check and
 * stores a verdict, the culprit and its owner, which DistrustReason later turns into a Polish
 * message. The descriptor outlives the constructor only with a Trusted verdict; the destructor
 * closes it unless release() has given it away. LoadTrustedLibrary needs that descriptor and
 * releases it on success, so it can succeed only once per object.
 */
#include "platform/db/trusted_file.h"

#include <dlfcn.h>
#include <fcntl.h>
#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <filesystem>
#include <vector>

namespace db {

namespace {

namespace fs = std::filesystem;

bool ownerTrusted(const struct stat& st) { return st.st_uid == ::geteuid() || st.st_uid == 0; }

// The group bit counts as well, whoever is in the group: mode 0664 gives true, 0644 false.
bool othersMayWrite(const struct stat& st) { return (st.st_mode & (S_IWGRP | S_IWOTH)) != 0; }

}  // namespace

TrustedFile::TrustedFile(const std::string& path, Kind kind) : asked_(path), culprit_(path) {
  std::error_code ec;
  fs::path p = fs::absolute(fs::path(path), ec).lexically_normal();
  if (ec || path.empty()) return;
  // A trailing slash leaves no filename: "/a/b/" becomes "/a/b" here, while "/" stays without a
  // name and is turned away below.
  if (!p.has_filename()) p = p.parent_path();
  const std::string name = p.filename().string();
  if (name.empty() || name == "." || name == "..") return;

  // The folder as the user named it, links above the name resolved; the
  // walk below then checks every folder of what it resolved to.
  char* real = ::realpath(p.parent_path().c_str(), nullptr);
  if (!real) {
    culprit_ = p.parent_path().string();
    return;
  }
  const fs::path folder(real);
  std::free(real);
  checked_ = (folder / name).string();
  culprit_ = checked_;

  // A folder at fault is told only when the file itself is sound: the
  // file's own fault (another user's script) is the truer reason.
  Distrust folderFault = Distrust::Trusted;
  std::string faultFolder;
  uid_t faultOwner = 0;
  const auto checkFolder = [&](int fd, const fs::path& at, bool last) {
    struct stat st {};
    if (folderFault != Distrust::Trusted || ::fstat(fd, &st) != 0) return;
    Distrust fault = Distrust::Trusted;
    // Passing through a root-owned sticky folder of mode 1777, such as /tmp, is no fault, but as
    // the last folder, the one holding the file, it is: /tmp/x fails where /tmp/mine/x may pass.
    if (!ownerTrusted(st))
      fault = Distrust::FolderOwner;
    else if (othersMayWrite(st) && (last || st.st_uid != 0 || (st.st_mode & S_ISVTX) == 0))
      fault = Distrust::FolderWritable;
    if (fault == Distrust::Trusted) return;
    folderFault = fault;
    faultFolder = at.string();
    faultOwner = st.st_uid;
  };

  std::vector<std::string> parts;
  for (const fs::path& part : folder.relative_path()) parts.push_back(part.string());
  int dir = ::open("/", O_PATH | O_DIRECTORY | O_CLOEXEC);
  if (dir < 0) return;
  fs::path walked = "/";
  // With the file directly in "/" there are no parts, so the root itself is the last folder.
  checkFolder(dir, walked, parts.empty());
  for (std::size_t i = 0; i < parts.size(); ++i) {
    // O_DIRECTORY with O_NOFOLLOW makes a link fail here. realpath left none in the folder, so a
    // link found now appeared after it ran.
    const int next = ::openat(dir, parts[i].c_str(), O_PATH | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
    walked /= parts[i];
    if (next < 0) {
      struct stat st {};
      const bool link = ::fstatat(dir, parts[i].c_str(), &st, AT_SYMLINK_NOFOLLOW) == 0 && S_ISLNK(st.st_mode);
      ::close(dir);
      verdict_ = link ? Distrust::FolderLink : Distrust::Missing;
      culprit_ = walked.string();
      owner_ = link ? st.st_uid : 0;
      return;
    }
    ::close(dir);
    dir = next;
    checkFolder(dir, walked, i + 1 == parts.size());
  }

  // Without O_DIRECTORY, O_PATH and O_NOFOLLOW open a link itself instead of failing, which lets
  // the S_ISLNK test below see it.
  const int fd = ::openat(dir, name.c_str(), O_PATH | O_NOFOLLOW | O_CLOEXEC);
  ::close(dir);
  if (fd < 0) return;  // Missing
  struct stat st {};
  if (::fstat(fd, &st) != 0) {
    ::close(fd);
    return;
  }
  // Stored before the tests, so that each verdict on the file has its owner; a folder fault
  // replaces it.
  owner_ = st.st_uid;
  if (S_ISLNK(st.st_mode))
    verdict_ = Distrust::Link;
  else if (kind == Kind::File ? !S_ISREG(st.st_mode) : !S_ISDIR(st.st_mode))
    verdict_ = Distrust::NotRegular;
  else if (!ownerTrusted(st))
    verdict_ = Distrust::Owner;
  else if (othersMayWrite(st))
    verdict_ = Distrust::Writable;
  else if (folderFault != Distrust::Trusted) {
    verdict_ = folderFault;
    culprit_ = faultFolder;
    owner_ = faultOwner;
  } else {
    verdict_ = Distrust::Trusted;
    fd_ = fd;
    return;
  }
  ::close(fd);
}

TrustedFile::~TrustedFile() {
  if (fd_ >= 0) ::close(fd_);
}

int TrustedFile::release() {
  const int fd = fd_;
  fd_ = -1;
  return fd;
}

std::string UserName(uid_t uid) {
  std::vector<char> buffer(16384);
  struct passwd entry {};
  struct passwd* found = nullptr;
  // An unknown uid gives 0 with a null found, hence both tests; a failed lookup falls back to the
  // number too, 1234 giving "1234".
  if (::getpwuid_r(uid, &entry, buffer.data(), buffer.size(), &found) == 0 && found && found->pw_name)
    return found->pw_name;
  return std::to_string(uid);
}

std::string DistrustReason(const TrustedFile& file) {
  const std::string owner = UserName(file.owner());
  switch (file.verdict()) {
    case Distrust::Trusted:
      return {};
    case Distrust::Missing:
      return "Brak pliku lub folderu: " + file.culprit();
    case Distrust::Link:
      return "Pod tą nazwą jest dowiązanie symboliczne (właściciel: " + owner + ").";
    case Distrust::NotRegular:
      return "Pod tą nazwą nie ma zwykłego pliku ani folderu, jakiego oczekiwano (właściciel: " + owner + ").";
    case Distrust::Owner:
      return "Właścicielem jest inny użytkownik: " + owner + ".";
    case Distrust::Writable:
      return "Mogą go zmieniać także inni użytkownicy (właściciel: " + owner + ").";
    case Distrust::FolderOwner:
      return "Folder " + file.culprit() + " należy do innego użytkownika: " + owner + ".";
    case Distrust::FolderWritable:
      return "Folder " + file.culprit() + " mogą zmieniać także inni użytkownicy (właściciel: " + owner + ").";
    case Distrust::FolderLink:
      return "Folder " + file.culprit() + " jest dowiązaniem symbolicznym (właściciel: " + owner + ").";
  }
  return {};
}

void* LoadTrustedLibrary(TrustedFile& file) {
  if (!file.trusted()) return nullptr;
  // The loader opens the descriptor's own file; the descriptor is kept, so
  // that its number never names another library in the loader's list.
  const std::string byDescriptor = "/proc/self/fd/" + std::to_string(file.fd());
  // RTLD_NOW makes an unresolved function fail the load here instead of at its first call;
  // RTLD_LOCAL keeps the library's symbols from those loaded later.
  void* library = ::dlopen(byDescriptor.c_str(), RTLD_NOW | RTLD_LOCAL);
  if (library) file.release();
  return library;
}

void* TrustedLibrarySymbol(void* library, const char* symbol) {
  return library ? ::dlsym(library, symbol) : nullptr;
}

}  // namespace db
