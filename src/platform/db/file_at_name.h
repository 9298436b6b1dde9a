#pragma once
// The one door for files in a folder that other users may share (a topic
// folder, the data folder and its subfolders, a folder chosen for a print):
// what is written goes into the file that bears the name, and what is read
// comes from it, never from elsewhere. A symbolic link at the name is not
// followed, a fifo or a device is neither waited on nor written, and a file
// with a second name (a hard link another user made to a file of someone
// else) is refused, so nothing planted at a name the program uses makes it
// read or write another file.

#include <cstddef>
#include <optional>
#include <string>
#include <sys/stat.h>
#include <sys/types.h>

namespace db {

// Keep, Truncate and Append open for writing (reading too), creating the file
// when nothing is there; Update opens an existing file for reading and
// writing, Read an existing file for reading only. Own is Keep for a file
// that must be the user's own (a journal, which holds the bytes of the file
// it guards): a file of another user at the name is never written; it is
// removed and the file made anew, and where the folder does not let it be
// removed the open fails with EPERM.
enum class AtName { Keep, Truncate, Append, Update, Read, Own };

// Whether this process may remove what stands at `path` (the name itself,
// never what a link there points to): its folder must let it write there,
// and a sticky folder lets only the file's owner, the folder's owner and
// the administrator remove a file. False when nothing is there.
bool MayRemoveAtName(const std::string& path);

// The name of the user who owns what stands at `path` (not followed through
// a link), or his number where this machine knows no such user; empty when
// nothing is there.
std::string OwnerNameAt(const std::string& path);

// A descriptor on the regular file of one name at `path`: for writing, made
// with `mode` (less the creation mask) when nothing is there, emptied after
// the checks for Truncate, written at its end for Append. -1 with errno set
// on failure: ENOENT when Read or Update finds nothing, ELOOP for a link,
// EINVAL for anything but a regular file of one name.
int OpenFileAtName(const std::string& path, AtName how, mode_t mode = 0666);

// Whether the user `writer` could write the file `target` describes by
// himself: its owner, the administrator, or one its mode lets write it. A
// file another user left beside ours (a journal) is taken as the program's
// own only when its owner passes this.
bool UserCouldWrite(uid_t writer, const struct stat& target);

// A descriptor open for reading only on the regular file at `path`,
// reached without following a link and without waiting on a fifo. A second
// name is no concern of a read: it gives the reader nothing that a file of
// the other user at the name would not. -1 with errno set on failure: ELOOP
// for a link, EINVAL for anything but a regular file.
int ReadFileAtName(const std::string& path);
// The whole file read that way; none when it cannot be read or holds more
// than `maxBytes` (errno EFBIG then).
std::optional<std::string> ReadWholeFileAtName(const std::string& path, std::size_t maxBytes);

// A new file at `path`, made here and now with `mode` (less the creation
// mask) and open for writing (and reading with `readToo`): never a file
// found there, never reached through a link. -1 with errno set on failure
// (EEXIST: the name is taken).
int CreateFileAtName(const std::string& path, mode_t mode, bool readToo = false);

// Whether a copy reaches the disk before it counts as made: what a crash
// must find whole (a restore point, the configuration, an archive) does; a
// working table, made again from the topic at every open, need not wait.
enum class Flush { Yes, No };

// Copies the regular file at `from` (read as ReadFileAtName reads) into a
// new file at `to` (made as CreateFileAtName makes it, with the mode of
// `from`; with `ownerWrites` its owner may write it whatever `from` allows)
// and, with Flush::Yes, flushes it; false with errno set on failure, and
// nothing is left at `to`.
bool CopyFileAtName(const std::string& from, const std::string& to, Flush flush = Flush::Yes,
                    bool ownerWrites = false);

// A count point for tests: called before every flush of a copy that
// CopyFileAtName asks for. None in the program.
void setCopySyncHook(void (*hook)());

// Gives the regular file of one name at `path` its owner's write
// permission, and the write permission of those who may read it as far as
// the creation mask allows (0444 becomes 0664 under the mask 002, 0644
// under 022): the file at the name itself, never what a link there points
// to, nor a file another user gave a second name. False when that failed or
// no such file is there.
bool MakeWritableAtName(const std::string& path);

// The creation mask of the program, read without changing it.
mode_t CreationMask();

// Flushes the names of a folder to the disk, after a rename into it.
bool SyncFolder(const std::string& path);

// A descriptor of the folder at `path`, reached without following a link
// at its own name (the folders above it are the user's choice). -1 with
// errno set on failure: ELOOP for a link, ENOTDIR for anything else there.
int OpenFolderAtName(const std::string& path);

// A folder held open from the moment it is reached without following a
// link at its own name: the paths `at` gives for names in it reach that
// folder, whatever another user puts at its name later.
class HeldFolder {
 public:
  // held() is false when no folder stands at `path` (errno as for
  // OpenFolderAtName).
  explicit HeldFolder(const std::string& path);
  ~HeldFolder();
  HeldFolder(const HeldFolder&) = delete;
  HeldFolder& operator=(const HeldFolder&) = delete;

  bool held() const { return fd_ >= 0; }
  int fd() const { return fd_; }
  // The folder itself, or a name in it, through the descriptor held.
  std::string at(const std::string& name = {}) const;

 private:
  int fd_ = -1;
};

// What stands at a name that is not what the caller wanted there.
enum class Standing { Nothing, Folder, File, Link, Other };
Standing WhatStandsAt(const std::string& path);

// A file written aside and put at its target's name only when complete, by
// one rename. It is made inside a folder made for it alone beside the
// target, which nobody else may write into: whatever another user puts at
// names in the target's folder meanwhile, the file renamed is the one
// written, and a link at the target's name is replaced, never written
// through. What is not put in place is removed with its folder.
class FileAside {
 public:
  // fd() < 0 when it could not be made (errno says why).
  FileAside(const std::string& target, mode_t mode);
  ~FileAside();
  FileAside(const FileAside&) = delete;
  FileAside& operator=(const FileAside&) = delete;

  int fd() const { return fd_; }
  // Flushes the file to the disk and renames it over the target; false
  // (errno set) when that failed, and the target is as it was.
  bool putInPlace();

 private:
  void removeAside();

  std::string name_;       // the target's name in its folder
  std::string asideName_;  // the private folder's name beside it
  int folder_ = -1;        // the target's folder
  int aside_ = -1;         // the private folder
  int fd_ = -1;
};

}  // namespace db

namespace db {

// The login name of the user `uid` on this computer; none where no account
// has that number.
std::optional<std::string> LoginNameOf(uid_t uid);
// The login name, or "uid <n>" where no account has that number.
std::string UserNameOf(uid_t uid);

// Whether the folder of `path` keeps the file at that name from being
// replaced or removed by this user: a folder with the sticky bit, of
// another owner, and a file of another owner there (a member's file in a
// team folder such as 3775). `owner` is set to the file's owner then.
bool FolderKeepsFileOfAnother(const std::string& path, uid_t* owner = nullptr);

// Writes the whole regular file at `from` into the regular file of one name
// at `to`, for a file this user may write but not replace (see
// FolderKeepsFileOfAnother): `to` stays the same file, with its owner, group
// and mode. It is reached as OpenFileAtName reaches it (no link followed,
// no fifo waited on, no second name), written from its start, cut to the
// new length and flushed; the new contents are complete in `from` before the
// first byte of `to` changes. False with errno set on failure.
bool OverwriteFileAtName(const std::string& from, const std::string& to);

}  // namespace db
