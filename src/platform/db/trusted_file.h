#pragma once
// What the program starts, loads or hands to the desktop (the wells
// program, the HTTP module, the instructions folder, a video of the data
// folder) may lie in a folder other users share. It is used only when
// nobody but the user and the administrator could have put it there or
// changed it: a regular file (or folder) reached without following a link
// at its name, owned by the user or by root, that nobody else may write, in
// a folder nobody else may write, and so every folder above it up to "/".
// A folder above it that others may write is let pass only where it is
// root's and sticky (the system's temporary folder): there nobody may
// rename or remove the entry of another, so the folders below cannot be
// swapped.
//
// The folders are walked down from "/" by descriptors, and the file is held
// open (O_PATH) from the moment it was checked: a library is loaded through
// that descriptor. A program or a document goes to another process by path:
// the path given is the checked one with every link above it resolved, and
// since nobody but the user and root may change a name along it, what runs
// is what was checked.

#include <sys/types.h>

#include <string>

namespace db {

// Why a file may not be used; Trusted when it may.
enum class Distrust {
  Trusted,
  Missing,         // nothing at the name, or a folder on the way is missing
  Link,            // a symbolic link at the name
  NotRegular,      // a fifo, a device, a folder where a file is asked (or the reverse)
  Owner,           // owned by another user
  Writable,        // others may write it
  FolderOwner,     // a folder on the way is another user's
  FolderWritable,  // others may write a folder on the way
  FolderLink,      // a folder on the way became a link while it was walked
};

class TrustedFile {
 public:
  enum class Kind { File, Folder };
  explicit TrustedFile(const std::string& path, Kind kind = Kind::File);
  ~TrustedFile();
  TrustedFile(const TrustedFile&) = delete;
  TrustedFile& operator=(const TrustedFile&) = delete;

  bool trusted() const { return verdict_ == Distrust::Trusted; }
  Distrust verdict() const { return verdict_; }
  // The path as asked.
  const std::string& asked() const { return asked_; }
  // The checked path, links above the name resolved: what a program is
  // started as or a document handed over as.
  const std::string& path() const { return checked_; }
  // The file or folder at fault and its owner.
  const std::string& culprit() const { return culprit_; }
  uid_t owner() const { return owner_; }
  // The descriptor held on the checked file (O_PATH), -1 when untrusted.
  int fd() const { return fd_; }
  // Hands the descriptor over to the caller (who closes it).
  int release();

 private:
  std::string asked_, checked_, culprit_;
  Distrust verdict_ = Distrust::Missing;
  uid_t owner_ = 0;
  int fd_ = -1;
};

// The message that tells what was not used: the caption, and the first
// line's start, which the name follows; the reason is the second line.
namespace not_used {
inline constexpr const char* Caption = "Uwaga!";
inline constexpr const char* Program = "Nie uruchomiono programu: ";
inline constexpr const char* Module = "Nie wczytano modułu: ";
inline constexpr const char* File = "Nie otwarto pliku: ";
inline constexpr const char* Folder = "Nie otwarto folderu: ";
}  // namespace not_used

// The user's name of `uid`, or the number where the machine knows no name.
std::string UserName(uid_t uid);

// The reason a file may not be used, as the user is told it (names the
// culprit and its owner); empty for a trusted file.
std::string DistrustReason(const TrustedFile& file);

// Loads the library `file` checked, through the descriptor it holds, which
// stays open for the run (the library does too). nullptr when the file is
// untrusted or the loader refused it.
void* LoadTrustedLibrary(TrustedFile& file);
// The address of `symbol` in a library loaded that way.
void* TrustedLibrarySymbol(void* library, const char* symbol);

}  // namespace db
