// The lock file beside the open project file: its line, a second holder
// refused while the first keeps it, release deleting only our own lock, and
// the open's test for a stale lock file.

#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/wait.h>
#include <time.h>
#include <unistd.h>

#include <cstdint>
#include <functional>
#include <fstream>
#include <iterator>
#include <optional>
#include <string>
#include <vector>

#include "as_other_user.h"
#include "database/project_file_lock.h"
#include "support/lock_probe.h"
#include "support/member_copy.h"
#include "support/member_report.h"
#include "support/planting_copy.h"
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
// lock file nobody holds is taken over (replaced by ours where it can be
// removed, held as it stands where it cannot), and one that is held or
// cannot be read keeps the file locked.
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
    bool taken;  // the lock is ours
    bool lockFileAfter;
    bool ourLine;  // the lock file holds our line afterwards
  };
  constexpr fs::perms kReadable = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                  fs::perms::others_read;
  constexpr fs::perms kPrivate = fs::perms::owner_read | fs::perms::owner_write;
  const Case cases[] = {
      {"read-only folder, no lock file", false, nullptr, kReadable, false, LockRefusal::ReadOnlyFolder, false, false,
       false},
      // Nobody holds it: it is taken over as it stands, and the folder
      // still takes no save.
      {"read-only folder, a stale lock file", false, "x", kReadable, false, LockRefusal::ReadOnlyFolder, true, true,
       false},
      {"stale lock file of another user", true, "x", kReadable, false, LockRefusal::None, true, true, true},
      {"lock held by another user", true, "x", kReadable, true, LockRefusal::Held, false, true, false},
      {"lock file nobody else may read", true, "x", kPrivate, false, LockRefusal::Held, false, true, false},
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
    EXPECT_EQ(attempt.held != nullptr, c.taken);
    EXPECT_EQ(fs::exists(lockPath), c.lockFileAfter);
    if (c.lockFileAfter) EXPECT_EQ(bytesOf(lockPath), c.ourLine ? ours : theirs);
    attempt.held.reset();
    other.reset();
    fs::permissions(shelf, fs::perms::owner_all);
  }

  // Missing folder: neither.
  EXPECT_EQ(fsys.tryLockFile((folder / "brak" / "x.blk").string(), ours).refusal, LockRefusal::Failed);
}

// Something other than a plain file at the lock file's name (a link to a
// file or to nothing, a fifo, a folder) is a lock that cannot be taken: it
// is reported, neither followed nor opened for waiting, and neither the
// open's test nor a release removes it.
TEST_F(ProjectFileLock, ALockFileNameThatIsNoPlainFileIsRefusedAndKept) {
  const fs::path victim = folder / "dane.txt", absent = folder / "nowy.txt";
  { std::ofstream(victim) << "dane"; }
  struct Case {
    const char* name;
    std::function<void()> make;
  };
  const Case cases[] = {
      {"link to a file", [&] { fs::create_symlink(victim, blk); }},
      {"dangling link", [&] { fs::create_symlink(absent, blk); }},
      {"fifo", [&] { ASSERT_EQ(::mkfifo(blk.c_str(), 0666), 0); }},
      {"folder", [&] { fs::create_directory(blk); }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    fs::remove_all(blk);
    c.make();
    const LockAttempt attempt = fsys.tryLockFile(blk.string(), "Plik: Sieć wodna");
    EXPECT_EQ(attempt.refusal, LockRefusal::NotAFile);
    EXPECT_EQ(attempt.held, nullptr);
    EXPECT_FALSE(support::LockFileHeldByOther(blk.string()));
    EXPECT_FALSE(ClearStaleLockFile(fsys, blk.string()));
    Holder h(fsys, folder);
    AcquireFileLock(h.ctx);
    const auto msgs = h.messages.callsOf(CallKind::Message);
    ASSERT_EQ(msgs.size(), 1u);
    EXPECT_EQ(msgs[0].caption, "Problem zewnętrzny!");
    EXPECT_EQ(msgs[0].line1, "Niemożliwe założenie blokady - plik:  Sieć wodna.blk");
    ReleaseFileLock(h.ctx);
    EXPECT_TRUE(fs::exists(fs::symlink_status(blk)));
  }
  EXPECT_EQ(bytesOf(victim), "dane");
  EXPECT_FALSE(fs::exists(fs::symlink_status(absent)));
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

// A copy of the program (the topic_lock_copy helper) running as another
// user: setpriv gives it the user's ids and no groups, so the file system
// treats it as that user alone.
class CopyAs {
 public:
  // member: the copy runs as a member of the team (its group besides his
  // own, the creation mask 002) rather than as a user alone.
  CopyAs(unsigned uid, const std::vector<std::string>& args, bool member = false) {
    int in[2], out[2];
    if (::pipe(in) != 0 || ::pipe(out) != 0) return;
    pid_ = ::fork();
    if (pid_ == 0) {
      ::dup2(in[0], 0);
      ::dup2(out[1], 1);
      for (int fd : {in[0], in[1], out[0], out[1]}) ::close(fd);
      const std::string id = std::to_string(uid);
      if (member) ::umask(002);
      std::vector<std::string> words = {"setpriv",
                                        "--reuid=" + id,
                                        "--regid=" + id,
                                        member ? "--groups=" + std::to_string(support::kTeam) : "--clear-groups",
                                        "--",
                                        TOPIC_LOCK_COPY};
      words.insert(words.end(), args.begin(), args.end());
      std::vector<char*> argv;
      for (std::string& w : words) argv.push_back(w.data());
      argv.push_back(nullptr);
      ::execvp("setpriv", argv.data());
      ::_exit(127);
    }
    ::close(in[0]);
    ::close(out[1]);
    toCopy_ = in[1];
    fromCopy_ = out[0];
  }
  ~CopyAs() {
    if (toCopy_ >= 0) ::close(toCopy_);
    if (fromCopy_ >= 0) ::close(fromCopy_);
    if (pid_ > 0) ::waitpid(pid_, nullptr, 0);
  }
  std::string readLine() {
    std::string line;
    char c;
    while (::read(fromCopy_, &c, 1) == 1 && c != '\n') line += c;
    return line;
  }
  void go() {
    if (::write(toCopy_, "\n", 1) != 1) ADD_FAILURE() << "the copy ended early";
  }
  int exitCode() {
    ::close(toCopy_);
    toCopy_ = -1;
    int status = 0;
    const pid_t ended = ::waitpid(pid_, &status, 0);
    pid_ = -1;
    return ended > 0 && WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

 private:
  pid_t pid_ = -1;
  int toCopy_ = -1, fromCopy_ = -1;
};

std::int64_t realtimeNs() {
  timespec now{};
  ::clock_gettime(CLOCK_REALTIME, &now);
  return static_cast<std::int64_t>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

// Two users, each running the program, share a topic folder that both may
// write. Only root can start copies as other users.
class TwoUsersLocks : public ::testing::Test {
 protected:
  static constexpr unsigned kFirst = 64101, kSecond = 64102;
  fs::path folder = testing::makeTestFolder("two_users_lock");

  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "copies as other users are started by root only";
    // The copies pass through the folder but may not write in it.
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  }
  void TearDown() override { fs::remove_all(folder); }

  // A folder everybody may write, as a shared topic folder is.
  fs::path sharedFolder(const std::string& name) {
    const fs::path f = folder / name;
    fs::create_directories(f);
    fs::permissions(f, fs::perms::all);
    return f;
  }
  static void ownedFile(const fs::path& p, const std::string& text, unsigned uid, fs::perms perms) {
    { std::ofstream(p, std::ios::binary) << text; }
    fs::permissions(p, perms);
    ASSERT_EQ(::lchown(p.c_str(), uid, uid), 0);
  }
  std::vector<std::string> copyArgs(int trials, std::int64_t start, std::int64_t periodNs, std::int64_t shiftNs,
                                    const std::string& name) {
    return {folder.string(), std::to_string(trials), std::to_string(start), std::to_string(periodNs),
            std::to_string(shiftNs), name};
  }
};

constexpr fs::perms kRw = fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                          fs::perms::others_read;
constexpr fs::perms kRwAll = kRw | fs::perms::group_write | fs::perms::others_write;

// Both users open the topic at one planned moment, over whatever lock file
// an earlier copy left: one of the first user, one of the second, or none.
// In every trial exactly one copy holds the topic writable, the other is
// refused as locked, and neither removes the lock file the other holds. The
// copies keep what they won until both are done, so a lock let go early
// cannot hide a second winner.
TEST_F(TwoUsersLocks, ExactlyOneCopyHoldsTheTopicWhenBothOpenAtOnce) {
  constexpr int kTrials = 400;
  const unsigned leftBy[] = {kFirst, kSecond, 0};
  for (int i = 0; i < kTrials; ++i) {
    const fs::path f = sharedFolder("proba-" + std::to_string(i));
    ownedFile(f / "temat.db", "temat", kFirst, kRwAll);
    if (const unsigned uid = leftBy[i % 3])
      ownedFile(f / "temat.blk", "Plik: temat został otwarty przez stanowisko WCZEŚNIEJ", uid, kRw);
  }
  // Time for both copies to start before the first trial.
  const std::int64_t start = realtimeNs() + 2'000'000'000, period = 8'000'000;
  CopyAs first(kFirst, copyArgs(kTrials, start, period, 0, "PIERWSZY"));
  CopyAs second(kSecond, copyArgs(kTrials, start, period, 3'000, "DRUGI"));
  const std::string a = first.readLine(), b = second.readLine();
  ASSERT_EQ(a.size(), static_cast<std::size_t>(kTrials)) << a;
  ASSERT_EQ(b.size(), static_cast<std::size_t>(kTrials)) << b;
  first.go();
  second.go();
  const std::string keptA = first.readLine(), keptB = second.readLine();
  EXPECT_EQ(first.exitCode(), 0);
  EXPECT_EQ(second.exitCode(), 0);

  int bothWritable = 0, noneWritable = 0;
  for (int i = 0; i < kTrials; ++i) {
    const std::string pair{a[static_cast<std::size_t>(i)], b[static_cast<std::size_t>(i)]};
    if (pair == "WW") ++bothWritable;
    if (pair != "WB" && pair != "BW") {
      ++noneWritable;
      ADD_FAILURE() << "trial " << i << ": " << pair;
    }
  }
  EXPECT_EQ(bothWritable, 0);
  EXPECT_EQ(noneWritable, 0);
  EXPECT_EQ(keptA + keptB, std::string(keptA.size() + keptB.size(), '+'));
  // The winners let go: no lock file is left behind.
  for (int i = 0; i < kTrials; ++i)
    EXPECT_FALSE(fs::exists(fs::symlink_status(folder / ("proba-" + std::to_string(i)) / "temat.blk"))) << i;
}

// A user who may create files in the shared folder puts a link at the lock
// file's name, to a file of the first user or to where nothing is yet. The
// first user's copy neither empties nor writes that file, creates nothing,
// and is refused as for a lock that cannot be taken.
TEST_F(TwoUsersLocks, ALinkAtTheLockFileNameIsNotFollowed) {
  const fs::path own = folder / "wlasny";
  fs::create_directories(own);
  fs::permissions(own, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  ASSERT_EQ(::chown(own.c_str(), kFirst, kFirst), 0);
  const fs::path victim = own / "dane.txt", absent = own / "nowy.txt";
  ownedFile(victim, "dane pierwszego użytkownika", kFirst, kRw);
  const fs::path shared = sharedFolder("proba-0");
  ownedFile(shared / "temat.db", "temat", kFirst, kRwAll);
  for (const fs::path& target : {victim, absent}) {
    SCOPED_TRACE(target.filename().string());
    fs::remove(shared / "temat.blk");
    fs::create_symlink(target, shared / "temat.blk");
    ASSERT_EQ(::lchown((shared / "temat.blk").c_str(), kSecond, kSecond), 0);
    CopyAs copy(kFirst, copyArgs(1, realtimeNs(), 0, 0, "PIERWSZY"));
    EXPECT_EQ(copy.readLine(), "L");
    copy.go();
    EXPECT_EQ(copy.readLine(), "");
    EXPECT_EQ(copy.exitCode(), 0);
    EXPECT_TRUE(fs::is_symlink(shared / "temat.blk"));
  }
  EXPECT_EQ(bytesOf(victim), "dane pierwszego użytkownika");
  EXPECT_FALSE(fs::exists(fs::symlink_status(absent)));
}

// The other user, who may make files in the shared folder and may read and
// write a file of the first user, puts a hard link to that file at the lock
// file's name (a system without protected hard links lets any user do so).
// The first user's copy is refused as for a symbolic link there, writes
// nothing into the file, and neither the open's test nor root's own attempt
// takes it.
TEST_F(TwoUsersLocks, AHardLinkAtTheLockFileNameIsNotWrittenThrough) {
  const fs::path own = folder / "wlasny";
  fs::create_directories(own);
  fs::permissions(own, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  ASSERT_EQ(::chown(own.c_str(), kFirst, kFirst), 0);
  const fs::path victim = own / "dane.txt";
  ownedFile(victim, "dane pierwszego użytkownika", kFirst, kRwAll);
  const fs::path shared = sharedFolder("proba-0");
  ownedFile(shared / "temat.db", "temat", kFirst, kRwAll);
  ASSERT_TRUE(support::PlantAs(kSecond, [&] { return ::link(victim.c_str(), (shared / "temat.blk").c_str()) == 0; }));
  CopyAs copy(kFirst, copyArgs(1, realtimeNs(), 0, 0, "PIERWSZY"));
  EXPECT_EQ(copy.readLine(), "L");
  copy.go();
  EXPECT_EQ(copy.readLine(), "");
  EXPECT_EQ(copy.exitCode(), 0);

  LocalFileSystem files;
  EXPECT_EQ(files.tryLockFile((shared / "temat.blk").string(), "Plik: temat").refusal, LockRefusal::NotAFile);
  EXPECT_FALSE(ClearStaleLockFile(files, (shared / "temat.blk").string()));
  EXPECT_TRUE(fs::exists(shared / "temat.blk"));
  EXPECT_EQ(bytesOf(victim), "dane pierwszego użytkownika");
  EXPECT_EQ(fs::hard_link_count(victim), 2u);
}


// A team keeps its topics in a group folder (setgid; sticky or not) and
// works with the creation mask 002.
class TeamLocks : public ::testing::Test {
 protected:
  fs::path folder = testing::makeTestFolder("team_lock");

  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "the members' copies are started by root only";
    fs::permissions(folder, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  }
  void TearDown() override { fs::remove_all(folder); }

  // A file a copy of `uid` left in the team folder, of the team's group.
  static void leftBy(const fs::path& p, const std::string& text, unsigned uid, mode_t mode) {
    { std::ofstream(p, std::ios::binary) << text; }
    ASSERT_EQ(::lchown(p.c_str(), uid, support::kTeam), 0);
    ASSERT_EQ(::chmod(p.c_str(), mode), 0);
  }
};

// Member B opens temat.db, whose temat.blk another copy left: a copy of
// member A's that ended without closing the topic, or a colleague's who has
// left the team since (either the old 0644 or the 0664 the mask gives).
// Nobody holds it, so B's copy takes the lock, says nothing, keeps out a
// second copy while it holds it, and says nothing when it lets go either,
// though a sticky folder keeps the file another user left; then anyone may
// take the topic again. While A's copy does hold the lock, B is refused
// with the lock's texts and A's lock file stays as it was.
TEST_F(TeamLocks, OnlyALockAnotherCopyHoldsKeepsAMemberOut) {
  const std::string line = LockFileLine("temat", "STANOWISKO-A");
  struct Case {
    const char* name;
    unsigned owner;
    mode_t mode;
    bool held;  // A's copy is running and holds it
  };
  const Case cases[] = {
      {"A's lock file left by a crash, 0644", support::kMemberA, 0644, false},
      {"A's lock file left by a crash, 0664", support::kMemberA, 0664, false},
      {"a former colleague's lock file, 0644", support::kOwner, 0644, false},
      {"A's copy holds the lock", support::kMemberA, 0, true},
  };
  int n = 0;
  for (const bool sticky : {false, true}) {
    for (const Case& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (sticky ? " in a 3775 folder" : " in a 2775 folder"));
      const fs::path team = folder / ("zespol-" + std::to_string(++n));
      ASSERT_TRUE(support::MakeTeamFolder(team, sticky));
      const fs::path blk = team / "temat.blk";
      std::optional<support::MemberHoldingLock> a;
      if (c.held) {
        a.emplace(support::kMemberA, blk.string(), line);
        ASSERT_TRUE(a->held());
      } else {
        leftBy(blk, line, c.owner, c.mode);
      }

      const std::optional<std::string> b = support::ReportAsMember(support::kMemberB, [&] {
        LocalFileSystem files;
        TopicFileState topic;
        topic.currentFolder = team.string();
        topic.currentFileName = "temat";
        FileLockState lock;
        support::MessageRecorder messages;
        FileLockContext ctx{topic, lock, files, messages};
        std::string said;
        auto sayMessages = [&] {
          for (const auto& m : messages.callsOf(CallKind::Message))
            said += " [" + m.caption + " / " + m.line1 + " / " + m.line2 + "]";
          messages.clear();
        };
        AcquireFileLock(ctx);
        said += lock.held ? "held" : "refused";
        sayMessages();
        if (lock.held) {
          LocalFileSystem second;
          said += second.tryLockFile(blk.string(), "Plik: temat").refusal == LockRefusal::Held ? " second-refused"
                                                                                             : " second-not-refused";
        }
        ReleaseFileLock(ctx);
        said += " released";
        sayMessages();
        return said;
      });
      ASSERT_TRUE(b.has_value());
      if (c.held) {
        EXPECT_EQ(*b,
                  "refused [Problem zewnętrzny! / Niemożliwe założenie blokady - plik:  temat.blk / Plik jest zajęty "
                  "przez system lub otwarty przez innego użytkownika.] released");
        EXPECT_TRUE(support::LockFileHeldByOther(blk.string()));
        EXPECT_EQ(bytesOf(blk), line);
        a.reset();  // A closes the topic
        EXPECT_FALSE(fs::exists(blk));
        continue;
      }
      EXPECT_EQ(*b, "held second-refused released");
      EXPECT_FALSE(support::LockFileHeldByOther(blk.string()));
      // A lock file is removed where the folder lets B do so; a sticky one
      // keeps it, as it was (B could not even write his line into a 0644
      // one) or emptied of B's line.
      if (!sticky) {
        EXPECT_FALSE(fs::exists(fs::symlink_status(blk)));
      } else {
        ASSERT_TRUE(fs::exists(fs::symlink_status(blk)));
        EXPECT_EQ(bytesOf(blk), c.mode == 0644 ? line : std::string());
      }
      // The topic is free again: A opens it.
      const std::optional<std::string> again = support::ReportAsMember(support::kMemberA, [&] {
        LocalFileSystem files;
        return std::string(files.tryLockFile(blk.string(), line).held ? "held" : "refused");
      });
      EXPECT_EQ(again, std::optional<std::string>("held"));
    }
  }
}

// Two members open the same topics at planned moments, in a group folder
// with and without the sticky bit, over whatever lock file was left before:
// one of either member, one of a colleague who has left the team, or none.
// In every trial exactly one of them holds the topic writable: never both,
// and never neither, as when each of them only held the lock for a moment
// while trying to remove a file the folder keeps.
TEST_F(TwoUsersLocks, InATeamFolderExactlyOneMemberHoldsTheTopic) {
  constexpr int kTrials = 200;
  const unsigned leftBy[] = {support::kMemberA, support::kMemberB, support::kOwner, 0};
  for (const bool sticky : {false, true}) {
    SCOPED_TRACE(sticky ? "3775" : "2775");
    const fs::path team = folder / (sticky ? "zespol-3775" : "zespol-2775");
    ASSERT_TRUE(support::MakeTeamFolder(team, sticky));
    for (int i = 0; i < kTrials; ++i) {
      const fs::path f = team / ("proba-" + std::to_string(i));
      ASSERT_TRUE(support::MakeTeamFolder(f, sticky));
      ownedFile(f / "temat.db", "temat", support::kMemberA, kRwAll);
      ASSERT_EQ(::lchown((f / "temat.db").c_str(), support::kMemberA, support::kTeam), 0);
      if (const unsigned uid = leftBy[i % 4]) {
        ownedFile(f / "temat.blk", "Plik: temat został otwarty przez stanowisko WCZEŚNIEJ", uid, kRw);
        ASSERT_EQ(::lchown((f / "temat.blk").c_str(), uid, support::kTeam), 0);
      }
    }
    const std::int64_t start = realtimeNs() + 2'000'000'000, period = 8'000'000;
    auto teamArgs = [&](std::int64_t shift, const std::string& name) {
      std::vector<std::string> args = copyArgs(kTrials, start, period, shift, name);
      args[0] = team.string();
      return args;
    };
    CopyAs first(support::kMemberA, teamArgs(0, "A"), true);
    CopyAs second(support::kMemberB, teamArgs(3'000, "B"), true);
    const std::string a = first.readLine(), b = second.readLine();
    ASSERT_EQ(a.size(), static_cast<std::size_t>(kTrials)) << a;
    ASSERT_EQ(b.size(), static_cast<std::size_t>(kTrials)) << b;
    first.go();
    second.go();
    const std::string keptA = first.readLine(), keptB = second.readLine();
    EXPECT_EQ(first.exitCode(), 0);
    EXPECT_EQ(second.exitCode(), 0);

    int bothWritable = 0, noneWritable = 0;
    for (int i = 0; i < kTrials; ++i) {
      const std::string pair{a[static_cast<std::size_t>(i)], b[static_cast<std::size_t>(i)]};
      if (pair == "WW") ++bothWritable;
      if (pair != "WB" && pair != "BW") {
        ++noneWritable;
        ADD_FAILURE() << "trial " << i << " (left by " << leftBy[i % 4] << "): " << pair;
      }
    }
    EXPECT_EQ(bothWritable, 0);
    EXPECT_EQ(noneWritable, 0);
    EXPECT_EQ(keptA + keptB, std::string(keptA.size() + keptB.size(), '+'));
    // The winners let go: nobody holds a lock file, and none is left where
    // the folder let them remove it.
    for (int i = 0; i < kTrials; ++i) {
      const fs::path blk = team / ("proba-" + std::to_string(i)) / "temat.blk";
      EXPECT_FALSE(support::LockFileHeldByOther(blk.string())) << i;
      if (!sticky) EXPECT_FALSE(fs::exists(fs::symlink_status(blk))) << i;
    }
  }
}

}  // namespace
}  // namespace database
