// The lock file beside the open project file: its line, a second holder
// refused while the first keeps it, release deleting only our own lock, and
// the open's test for a stale lock file.

#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <iterator>

#include "as_other_user.h"
#include "database/project_file_lock.h"
#include "support/message_recorder.h"
#include "support/project_file_recorders.h"
#include "test_tables_folder.h"

namespace database {
namespace {

namespace fs = std::filesystem;
using support::CallKind;
using testing::AsOtherUser;

std::string bytesOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

struct Holder {
  TopicFileState topic;
  FileLockState lock;
  support::MessageRecorder messages;
  FileLockContext ctx;
  Holder(support::FaultyFileSystem& fs, const fs::path& folder) : ctx{topic, lock, fs, messages} {
    topic.currentFolder = folder.string();
    topic.currentFileName = "Sieć wodna";
  }
};

class ProjectFileLock : public ::testing::Test {
 protected:
  fs::path folder = testing::makeTestFolder("file_lock");
  support::FaultyFileSystem fsys;
  fs::path blk = folder / "Sieć wodna.blk";
  void TearDown() override { fs::remove_all(folder); }
};

TEST_F(ProjectFileLock, SecondHolderIsRefusedWhileTheFirstKeepsTheLock) {
  Holder first(fsys, folder), second(fsys, folder);
  AcquireFileLock(first.ctx);
  EXPECT_TRUE(first.messages.calls().empty());
  EXPECT_EQ(bytesOf(blk), "Plik: Sieć wodna został otwarty przez stanowisko STANOWISKO-1");

  AcquireFileLock(second.ctx);
  const auto msgs = second.messages.callsOf(CallKind::Message);
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(msgs[0].caption, "Problem zewnętrzny!");
  EXPECT_EQ(msgs[0].line1, "Niemożliwe założenie blokady - plik:  Sieć wodna.blk");
  EXPECT_EQ(msgs[0].line2, "Plik jest zajęty przez system lub otwarty przez innego użytkownika.");
  EXPECT_TRUE(msgs[0].logged);
  EXPECT_EQ(second.lock.held, nullptr);
  // The refused attempt did not empty the holder's file.
  EXPECT_EQ(bytesOf(blk), "Plik: Sieć wodna został otwarty przez stanowisko STANOWISKO-1");

  // The open's lock test refuses the file, and the second copy's release
  // leaves the first one's lock in place.
  EXPECT_FALSE(ClearStaleLockFile(fsys, blk.string()));
  second.messages.clear();
  ReleaseFileLock(second.ctx);
  EXPECT_TRUE(fs::exists(blk));
  EXPECT_TRUE(second.messages.callsOf(CallKind::Message).empty());

  ReleaseFileLock(first.ctx);
  EXPECT_FALSE(fs::exists(blk));
  EXPECT_EQ(first.lock.held, nullptr);
  AcquireFileLock(second.ctx);
  EXPECT_NE(second.lock.held, nullptr);
  EXPECT_TRUE(second.messages.calls().empty());
  ReleaseFileLock(second.ctx);
}

// Another running copy: a child process holds the lock until told to end.
TEST_F(ProjectFileLock, AnotherProcessHoldingTheLockRefusesUsUntilItEnds) {
  int ready[2], stop[2];
  ASSERT_EQ(::pipe(ready), 0);
  ASSERT_EQ(::pipe(stop), 0);
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    LocalFileSystem files;
    auto held = files.lockFile(blk.string(), "Plik: Sieć wodna został otwarty przez stanowisko INNE");
    char c = held ? '1' : '0';
    if (::write(ready[1], &c, 1) != 1) ::_exit(2);
    if (::read(stop[0], &c, 1) != 1) ::_exit(3);
    ::_exit(0);
  }
  char c = 0;
  ASSERT_EQ(::read(ready[0], &c, 1), 1);
  ASSERT_EQ(c, '1');

  Holder h(fsys, folder);
  AcquireFileLock(h.ctx);
  EXPECT_EQ(h.lock.held, nullptr);
  EXPECT_EQ(h.messages.callsOf(CallKind::Message).size(), 1u);
  EXPECT_FALSE(ClearStaleLockFile(fsys, blk.string()));
  ReleaseFileLock(h.ctx);
  EXPECT_EQ(bytesOf(blk), "Plik: Sieć wodna został otwarty przez stanowisko INNE");

  ASSERT_EQ(::write(stop[1], "x", 1), 1);
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
  // The copy ended without deleting its file (a crash): the file is stale.
  EXPECT_TRUE(ClearStaleLockFile(fsys, blk.string()));
  EXPECT_FALSE(fs::exists(blk));
  for (int fd : {ready[0], ready[1], stop[0], stop[1]}) ::close(fd);
}

TEST_F(ProjectFileLock, StaleLockFileIsRemovedByTheOpenTest) {
  { std::ofstream(blk) << "Plik: Sieć wodna został otwarty przez stanowisko INNE"; }
  EXPECT_TRUE(ClearStaleLockFile(fsys, blk.string()));
  EXPECT_FALSE(fs::exists(blk));
  EXPECT_TRUE(ClearStaleLockFile(fsys, blk.string()));  // nothing there
}

TEST_F(ProjectFileLock, ReleaseWithoutALockFileShowsNothing) {
  Holder h(fsys, folder);
  ReleaseFileLock(h.ctx);
  EXPECT_TRUE(h.messages.calls().empty());
  EXPECT_FALSE(fs::exists(blk));
}

TEST_F(ProjectFileLock, LockThatCannotBeCreatedIsReported) {
  Holder h(fsys, folder / "brak");
  AcquireFileLock(h.ctx);
  ASSERT_EQ(h.messages.callsOf(CallKind::Message).size(), 1u);
  EXPECT_EQ(h.lock.held, nullptr);
  EXPECT_FALSE(h.lock.readOnlyFolder);
}

// Why a lock file is refused, as another user than the owner of the folder
// or of a lock file left in it: a folder that takes no file is no lock, a
// lock file nobody holds is taken over when it can be removed, and one that
// is held, cannot be read or cannot be removed keeps the file locked.
TEST_F(ProjectFileLock, RefusalsTellALockFromAFolderThatTakesNoFile) {
  const std::string theirs = "Plik: Sieć wodna został otwarty przez stanowisko INNE";
  const std::string ours = "Plik: Sieć wodna został otwarty przez stanowisko STANOWISKO-1";
  struct Case {
    const char* name;
    bool folderWritable;
    const char* lockFile;  // left there by another user, or none
    fs::perms lockPerms;
    bool heldByTheOther;
    LockRefusal refusal;
    bool lockFileAfter;
  };
  constexpr fs::perms kReadable = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                  fs::perms::others_read;
  constexpr fs::perms kPrivate = fs::perms::owner_read | fs::perms::owner_write;
  const Case cases[] = {
      {"read-only folder, no lock file", false, nullptr, kReadable, false, LockRefusal::ReadOnlyFolder, false},
      {"read-only folder, a stale lock file", false, "x", kReadable, false, LockRefusal::Held, true},
      {"stale lock file of another user", true, "x", kReadable, false, LockRefusal::None, true},
      {"lock held by another user", true, "x", kReadable, true, LockRefusal::Held, true},
      {"lock file nobody else may read", true, "x", kPrivate, false, LockRefusal::Held, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path shelf = folder / "półka";
    fs::remove_all(shelf);
    fs::create_directories(shelf);
    const fs::path lockPath = shelf / "Sieć wodna.blk";
    if (c.lockFile) {
      { std::ofstream(lockPath) << theirs; }
      fs::permissions(lockPath, c.lockPerms);
    }
    std::unique_ptr<HeldLockFile> other;
    if (c.heldByTheOther) other = fsys.lockFile(lockPath.string(), theirs);
    if (::geteuid() == 0 && c.folderWritable)
      ASSERT_EQ(::chown(shelf.c_str(), AsOtherUser::kNobody, AsOtherUser::kNobody), 0);
    if (!c.folderWritable)
      fs::permissions(shelf, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                 fs::perms::others_read | fs::perms::others_exec);
    if (::geteuid() == 0) ASSERT_EQ(::chown(folder.c_str(), AsOtherUser::kNobody, AsOtherUser::kNobody), 0);
    LockAttempt attempt;
    {
      AsOtherUser user;
      attempt = fsys.tryLockFile(lockPath.string(), ours);
    }
    EXPECT_EQ(attempt.refusal, c.refusal);
    EXPECT_EQ(attempt.held != nullptr, c.refusal == LockRefusal::None);
    EXPECT_EQ(fs::exists(lockPath), c.lockFileAfter);
    if (c.lockFileAfter) EXPECT_EQ(bytesOf(lockPath), c.refusal == LockRefusal::None ? ours : theirs);
    attempt.held.reset();
    other.reset();
    fs::permissions(shelf, fs::perms::owner_all);
  }

  // Missing folder: neither.
  EXPECT_EQ(fsys.tryLockFile((folder / "brak" / "x.blk").string(), ours).refusal, LockRefusal::Failed);
}

// A topic whose folder takes no lock file is read-only: taking its lock
// says nothing and marks it so; letting it go clears the mark.
TEST_F(ProjectFileLock, AFolderThatTakesNoLockIsNoFailure) {
  const fs::path shelf = folder / "półka";
  fs::create_directories(shelf);
  fs::permissions(shelf, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
  if (::geteuid() == 0) ASSERT_EQ(::chown(folder.c_str(), AsOtherUser::kNobody, AsOtherUser::kNobody), 0);
  Holder h(fsys, shelf);
  {
    AsOtherUser user;
    AcquireFileLock(h.ctx);
  }
  EXPECT_TRUE(h.messages.calls().empty());
  EXPECT_EQ(h.lock.held, nullptr);
  EXPECT_TRUE(h.lock.readOnlyFolder);
  EXPECT_FALSE(fs::exists(shelf / "Sieć wodna.blk"));
  ReleaseFileLock(h.ctx);
  EXPECT_FALSE(h.lock.readOnlyFolder);
  EXPECT_TRUE(h.messages.calls().empty());
  fs::permissions(shelf, fs::perms::owner_all);
}

}  // namespace
}  // namespace database
