#include <gtest/gtest.h>

#include <sys/stat.h>
#include <sys/syscall.h>
#include <sys/wait.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <optional>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include "file_size_limit.h"
#include "output/output_file.h"
#include "support/member_report.h"
#include "support/planting_copy.h"

namespace fs = std::filesystem;
using namespace output;

namespace {

class OutputFileTest : public ::testing::Test {
 protected:
  void SetUp() override {
    dir = fs::temp_directory_path() /
          ("output_file_" + std::string(::testing::UnitTest::GetInstance()->current_test_info()->name()) + "_" +
           std::to_string(::getpid()));
    fs::remove_all(dir);
    fs::create_directories(dir);
  }
  void TearDown() override { fs::remove_all(dir); }
  static std::string read(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  fs::path dir;
};

}  // namespace

TEST_F(OutputFileTest, LinesAreWindows1250WithCrLfAndCp852OnRequest) {
  const auto path = (dir / "a.scr").string();
  OutputFile f;
  ASSERT_TRUE(f.create(path));
  f.writeLine("_line 1,2 3,4 ");
  f.writeLine("Łódź");
  f.writeLine("Łódź", text::CodePage::Cp852);
  f.close();
  EXPECT_EQ(read(path), "_line 1,2 3,4 \r\n\xA3\xF3" "d\x9F\r\n\x9D\xA2" "d\xAB\r\n");
  EXPECT_FALSE(fs::exists(OutputFile::TemporaryPathFor(path)));
}

TEST_F(OutputFileTest, TargetIsReplacedOnlyWhenTheNewFileIsComplete) {
  const auto path = dir / "b.dxf";
  std::ofstream(path) << "old";
  OutputFile f;
  ASSERT_TRUE(f.create(path.string()));
  f.writeLine("new");
  EXPECT_EQ(read(path), "old");  // still building
  f.discard();
  EXPECT_EQ(read(path), "old");
  ASSERT_TRUE(f.create(path.string()));
  f.writeLine("new");
  f.close();
  EXPECT_EQ(read(path), "new\r\n");
}

TEST_F(OutputFileTest, FileInAMissingFolderCannotBeCreated) {
  OutputFile f;
  EXPECT_FALSE(f.create((dir / "missing" / "c.cdl").string()));
  EXPECT_FALSE(f.isOpen());
}

TEST_F(OutputFileTest, TargetThatCannotBeReplacedIsRefusedAtOnce) {
  fs::create_directories(dir / "g.dxf");
  OutputFile f;
  EXPECT_FALSE(f.create((dir / "g.dxf").string()));
  const auto readOnly = dir / "h.scr";
  std::ofstream(readOnly) << "old";
  fs::permissions(readOnly, fs::perms::owner_read);
  if (std::FILE* probe = std::fopen(readOnly.c_str(), "r+b")) {  // running as root
    std::fclose(probe);
    GTEST_SKIP() << "permissions are not enforced";
  }
  EXPECT_FALSE(f.create(readOnly.string()));
  EXPECT_EQ(read(readOnly), "old");
}

TEST_F(OutputFileTest, AbandonedFileLeavesNoTemporaryBehind) {
  const auto path = dir / "d.mst";
  {
    OutputFile f;
    ASSERT_TRUE(f.create(path.string()));
    f.writeLine("S 0 0 0 1 2");
  }
  EXPECT_TRUE(fs::is_empty(dir));
}

TEST_F(OutputFileTest, WritingToAClosedFileIsAnError) {
  OutputFile f;
  EXPECT_THROW(f.writeLine("x"), OutputWriteError);
}

TEST(OutputFileFailure, FullDeviceRaisesTheWriteErrorWithThePath) {
  const fs::path dir = fs::temp_directory_path() / ("output_file_full_" + std::to_string(::getpid()));
  fs::remove_all(dir);
  fs::create_directories(dir);
  const auto target = (dir / "e.scr").string();
  OutputFile f;
  ASSERT_TRUE(f.create(target));
  bool raised = false;
  {
    FileSizeLimit diskFull(64 * 1024);
    try {
      for (int i = 0; i < 100000; ++i) f.writeLine("_line 0.0000,0.0000 1.0000,1.0000 ");
      f.close();
    } catch (const OutputWriteError& e) {
      raised = true;
      EXPECT_EQ(std::string(e.what()), "Błąd zapisu pliku: " + target);
    }
  }
  EXPECT_TRUE(raised);
  EXPECT_FALSE(fs::exists(fs::symlink_status(target)));  // the target was never replaced
  fs::remove_all(dir);
}

// Another user of a shared folder puts a link at the name the file is built
// under, to a file of ours or to where nothing is yet: the file is built
// under a name of its own, and nothing is written through the link.
TEST_F(OutputFileTest, ALinkAtTheTemporaryNameIsNotWrittenThrough) {
  const fs::path victim = dir / "inny" / "dane.txt", absent = dir / "inny" / "nowy.txt";
  fs::create_directories(victim.parent_path());
  { std::ofstream(victim) << "dane"; }
  const fs::path target = dir / "rysunek.scr";
  // The name the saves give theirs: hidden, beside the target, with our
  // process number.
  const fs::path temporary = dir / (".rysunek.scr.zapis-" + std::to_string(::getpid()));
  for (const fs::path& pointed : {victim, absent}) {
    SCOPED_TRACE(pointed.filename().string());
    fs::remove(temporary);
    fs::create_symlink(pointed, temporary);
    OutputFile f;
    ASSERT_TRUE(f.create(target.string()));
    f.writeLine("_line 1,2 3,4 ");
    f.close();
    EXPECT_EQ(read(target), "_line 1,2 3,4 \r\n");
    EXPECT_TRUE(fs::is_symlink(temporary));
  }
  EXPECT_EQ(read(victim), "dane");
  EXPECT_FALSE(fs::exists(fs::symlink_status(absent)));
}

TEST_F(OutputFileTest, AValueWrittenEarlierCanBeFilledInBeforeClosing) {
  const auto path = dir / "f.dxf";
  OutputFile f;
  ASSERT_TRUE(f.create(path.string()));
  f.writeLine("  5");
  const auto at = f.bytesWritten();
  f.writeLine("0000");
  f.writeLine("EOF");
  EXPECT_EQ(f.bytesWritten(), 5u + 6u + 5u);
  f.overwrite(at, "4E21");
  f.writeLine("x");
  EXPECT_THROW(f.overwrite(f.bytesWritten() - 1, "ab"), OutputWriteError);
  f.discard();
  ASSERT_TRUE(f.create(path.string()));
  f.writeLine("  5");
  f.writeLine("0000");
  f.overwrite(5, "4E21");
  f.writeLine("EOF");
  f.close();
  EXPECT_EQ(read(path), "  5\r\n4E21\r\nEOF\r\n");
}

TEST_F(OutputFileTest, AFileOfManyMegabytesKeepsEveryByteAndAValueFilledInAtItsStart) {
  // Large enough that the disk is asked to write parts of it while lines
  // are still added: the parts, the line that crosses into the next part
  // and the value filled in at the start must all come out as written.
  const auto path = dir / "m.dxf";
  OutputFile f;
  ASSERT_TRUE(f.create(path.string()));
  f.writeLine("  5");
  const auto at = f.bytesWritten();
  f.writeLine("0000");
  std::string expected = "  5\r\n4E21\r\n";
  const std::string longLine(300000, 'L');  // longer than the gathered bytes
  for (int i = 0; i < 400000; ++i) {
    const std::string line = i == 200000 ? longLine : " 10 " + std::to_string(i) + ".500 AcDbEntity LINIE_TABELI";
    f.writeLine(line);
    expected += line + "\r\n";
  }
  ASSERT_GT(expected.size(), std::size_t{12} << 20);
  f.overwrite(at, "4E21");
  f.writeLine("EOF");
  expected += "EOF\r\n";
  EXPECT_EQ(f.bytesWritten(), expected.size());
  f.close();
  const std::string got = read(path);
  ASSERT_EQ(got.size(), expected.size());
  EXPECT_TRUE(got == expected);
}

// --- what a killed run leaves, and a rename that survives a crash ---------

namespace {

// Every fsync of this process while `recording` is set: the path of what was
// synced and whether the watched target existed then.
struct SyncEvent {
  std::string path;
  bool targetThere;
};
bool recording = false;
std::string watchedTarget;
std::vector<SyncEvent> syncs;

}  // namespace

// Stands in for the C library's fsync in this test program, recording each
// call before it does the real one.
extern "C" int fsync(int fd) {
  if (recording) {
    char link[4096] = {};
    const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), link, sizeof link - 1);
    syncs.push_back({n > 0 ? std::string(link, static_cast<std::size_t>(n)) : "?", fs::exists(watchedTarget)});
  }
  return static_cast<int>(::syscall(SYS_fsync, fd));
}

TEST_F(OutputFileTest, TheNewFileReachesTheDiskBeforeItsNameAndTheNameWithTheFolder) {
  const std::string target = (fs::canonical(dir) / "s.dxf").string();
  std::ofstream(target) << "old";
  OutputFile f;
  ASSERT_TRUE(f.create(target));
  f.writeLine("new");
  syncs.clear();
  watchedTarget = OutputFile::TemporaryPathFor(target);
  recording = true;
  f.close();
  recording = false;
  EXPECT_EQ(read(target), "new\r\n");
  // The contents were synced while the file still had its temporary name,
  // then the folder after the rename.
  ASSERT_EQ(syncs.size(), 2u);
  EXPECT_EQ(syncs[0].path, OutputFile::TemporaryPathFor(target));
  EXPECT_TRUE(syncs[0].targetThere);
  EXPECT_EQ(syncs[1].path, fs::canonical(dir).string());
  EXPECT_FALSE(syncs[1].targetThere);  // renamed by then
}

// --- flushing a large file while it is written ---------------------------

namespace {

// Every fdatasync of this process on a file whose name starts with
// `flushWatched`: the size the file had then. `failFlushes` makes them fail
// as a disk that lost the bytes does. Called on the file's own thread.
std::mutex flushMutex;
std::string flushWatched;
bool failFlushes = false;
std::vector<std::uint64_t> flushSizes;

std::size_t flushesSeen() {
  const std::lock_guard lock(flushMutex);
  return flushSizes.size();
}

// Waits (a few seconds at most) for the file's own thread to flush it.
std::size_t flushesAfterAWhile() {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  while (flushesSeen() == 0 && std::chrono::steady_clock::now() < until)
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  return flushesSeen();
}

class EarlyFlushTest : public OutputFileTest {
 protected:
  void TearDown() override {
    const std::lock_guard lock(flushMutex);
    flushWatched.clear();
    failFlushes = false;
    flushSizes.clear();
    OutputFileTest::TearDown();
  }
  // Lines of a drawing until the file holds `bytes`; what they were.
  static std::string writeLines(OutputFile& f, std::uint64_t bytes) {
    std::string written;
    for (int i = 0; written.size() < bytes; ++i) {
      const std::string line = " 10 " + std::to_string(i) + ".500 AcDbEntity LINIE_TABELI";
      f.writeLine(line);
      written += line + "\r\n";
    }
    return written;
  }
};

}  // namespace

extern "C" int fdatasync(int fd) {
  char link[4096] = {};
  const ssize_t n = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), link, sizeof link - 1);
  {
    const std::lock_guard lock(flushMutex);
    if (!flushWatched.empty() && n > 0 && std::string_view(link, static_cast<std::size_t>(n)).starts_with(flushWatched)) {
      struct stat st {};
      ::fstat(fd, &st);
      flushSizes.push_back(static_cast<std::uint64_t>(st.st_size));
      if (failFlushes) {
        errno = EIO;
        return -1;
      }
    }
  }
  return static_cast<int>(::syscall(SYS_fdatasync, fd));
}

TEST_F(EarlyFlushTest, ALargeFileReachesTheDiskWhileItIsStillWritten) {
  // The close of a drawing of hundreds of megabytes would otherwise wait for
  // the disk to take all of it: the parts already written go to the disk
  // while the rest is formatted.
  const std::string target = (fs::canonical(dir) / "d.dxf").string();
  flushWatched = OutputFile::TemporaryPathFor(target);
  OutputFile f;
  ASSERT_TRUE(f.create(target));
  std::string expected = writeLines(f, std::uint64_t{10} << 20);
  ASSERT_GE(flushesAfterAWhile(), 1u);
  {
    const std::lock_guard lock(flushMutex);
    EXPECT_GE(flushSizes.front(), std::uint64_t{8} << 20);  // not a flush for every few lines
    EXPECT_LT(flushSizes.front(), expected.size());
  }
  f.writeLine("EOF");
  expected += "EOF\r\n";
  f.close();
  EXPECT_TRUE(read(target) == expected);
}

TEST_F(EarlyFlushTest, AFileTheDiskFailedToTakeEarlyIsNotPutInPlace) {
  // The system tells a failed writeback to one sync only: when that is the
  // early one, the close's own sync would succeed over lost bytes.
  const std::string target = (fs::canonical(dir) / "d.dxf").string();
  std::ofstream(target) << "old";
  flushWatched = OutputFile::TemporaryPathFor(target);
  failFlushes = true;
  OutputFile f;
  ASSERT_TRUE(f.create(target));
  writeLines(f, std::uint64_t{10} << 20);
  ASSERT_GE(flushesAfterAWhile(), 1u);
  f.writeLine("EOF");
  EXPECT_THROW(f.close(), OutputWriteError);
  EXPECT_EQ(read(target), "old");
  EXPECT_FALSE(fs::exists(OutputFile::TemporaryPathFor(target)));
}

// --- a write that fails while the next lines are made ---------------------

namespace {

// write() of this process to a file whose name starts with `writeWatched`
// fails with a full disk once `writeRoomLeft` bytes have gone to it.
std::atomic<bool> writeWatching{false};
std::string writeWatched;
std::atomic<std::uint64_t> writeRoomLeft{0};

}  // namespace

extern "C" ssize_t write(int fd, const void* bytes, size_t n) {
  if (writeWatching) {
    char link[4096] = {};
    const ssize_t len = ::readlink(("/proc/self/fd/" + std::to_string(fd)).c_str(), link, sizeof link - 1);
    if (len > 0 && std::string_view(link, static_cast<std::size_t>(len)).starts_with(writeWatched)) {
      if (writeRoomLeft < n) {
        errno = ENOSPC;
        return -1;
      }
      writeRoomLeft -= n;
    }
  }
  return ::syscall(SYS_write, fd, bytes, n);
}

TEST_F(OutputFileTest, AWriteThatFailsWhileLaterLinesAreMadeFailsTheFile) {
  // The lines are handed to the system while the next ones are made: a full
  // disk met there still ends the run with the write error, before or at the
  // close, and leaves the target as it was.
  const std::string target = (fs::canonical(dir) / "p.dxf").string();
  std::ofstream(target) << "old";
  writeWatched = OutputFile::TemporaryPathFor(target);
  writeRoomLeft = std::uint64_t{3} << 20;
  writeWatching = true;
  bool raised = false;
  {
    OutputFile f;
    ASSERT_TRUE(f.create(target));
    try {
      for (int i = 0; i < 400000; ++i) f.writeLine(" 10 " + std::to_string(i) + ".500 AcDbEntity LINIE_TABELI");
      f.close();
    } catch (const OutputWriteError& e) {
      raised = true;
      EXPECT_EQ(std::string(e.what()), "Błąd zapisu pliku: " + target);
    }
  }
  writeWatching = false;
  EXPECT_TRUE(raised);
  EXPECT_EQ(read(target), "old");
  EXPECT_FALSE(fs::exists(OutputFile::TemporaryPathFor(target)));
}

TEST_F(OutputFileTest, WhatAKilledRunLeftIsRemovedByTheNextFileInTheFolder) {
  const std::string killed = (dir / "k.dxf").string();
  std::ofstream(killed) << "previous";
  // A run killed while it writes its file.
  const pid_t child = ::fork();
  ASSERT_GE(child, 0);
  if (child == 0) {
    OutputFile f;
    if (!f.create(killed)) ::_exit(1);
    for (int i = 0; i < 100000; ++i) f.writeLine("  0");
    ::kill(::getpid(), SIGKILL);
    ::_exit(2);
  }
  int status = 0;
  ASSERT_EQ(::waitpid(child, &status, 0), child);
  ASSERT_TRUE(WIFSIGNALED(status));
  const std::string left = (dir / (".k.dxf.zapis-" + std::to_string(child))).string();
  ASSERT_TRUE(fs::exists(left));
  EXPECT_EQ(read(killed), "previous");
  // Still fresh, it may be a run of another computer sharing the folder.
  const std::string other = (dir / "other.scr").string();
  {
    OutputFile f;
    ASSERT_TRUE(f.create(other));
    f.discard();
  }
  EXPECT_TRUE(fs::exists(left));
  // An hour later it is abandoned; a file of this process is not, nor is a
  // file of another kind; an older run's name beside the same target is.
  const auto old = fs::file_time_type::clock::now() - std::chrono::hours(2);
  fs::last_write_time(left, old);
  const std::string mine = (dir / (".m.scr.zapis-" + std::to_string(::getpid()))).string();
  std::ofstream(mine) << "x";
  fs::last_write_time(mine, old);
  const std::string unrelated = (dir / ".notes.zapis-x").string();
  std::ofstream(unrelated) << "x";
  fs::last_write_time(unrelated, old);
  std::ofstream(other + ".tmp~") << "x";
  {
    OutputFile f;
    ASSERT_TRUE(f.create(other));
    f.writeLine("_line");
    f.close();
  }
  EXPECT_FALSE(fs::exists(left));
  EXPECT_FALSE(fs::exists(other + ".tmp~"));
  EXPECT_TRUE(fs::exists(mine));
  EXPECT_TRUE(fs::exists(unrelated));
  EXPECT_EQ(read(killed), "previous");
  EXPECT_EQ(read(other), "_line\r\n");
}

namespace {

// Another user of a shared drawing folder puts a link at the drawing's name
// to a file the drawing user may not write (or to nothing). The drawing is
// made by that user's own process all the same: the link is replaced by the
// new file, and what it points to is neither written nor refused for.
TEST_F(OutputFileTest, ALinkAnotherUserPutsAtTheNameIsReplacedNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "copies as other users are started by root only";
  fs::permissions(dir, fs::perms::all);
  const fs::path victim = dir / "dane.txt", absent = dir / "brak.txt";
  { std::ofstream(victim) << "dane"; }
  fs::permissions(victim, fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                              fs::perms::others_read);
  int n = 0;
  for (const fs::path& pointed : {victim, absent}) {
    SCOPED_TRACE(pointed.filename().string());
    const fs::path target = dir / ("rysunek" + std::to_string(++n) + ".scr");
    ASSERT_TRUE(support::PlantAs(support::kPlanter, [&] { return ::symlink(pointed.c_str(), target.c_str()) == 0; }));
    EXPECT_TRUE(support::PlantAs(support::kOwner, [&] {
      OutputFile f;
      if (!f.create(target.string())) return false;
      f.writeLine("_line 1,2 3,4 ");
      f.close();
      return true;
    }));
    EXPECT_FALSE(fs::is_symlink(target));
    EXPECT_EQ(read(target), "_line 1,2 3,4 \r\n");
  }
  EXPECT_EQ(read(victim), "dane");
  EXPECT_FALSE(fs::exists(fs::symlink_status(absent)));
}

// The drawings or listings folder is missing from a data folder another
// user may write into, and he puts at its name a link to a folder of ours
// holding a file of the drawing's name, or a file. The drawing is refused
// with the line that names what stands there, and our file is left alone.
TEST_F(OutputFileTest, ALinkOrAFileAtTheFoldersNameIsRefusedByWhatStandsThere) {
  if (::geteuid() != 0) GTEST_SKIP() << "copies as other users are started by root only";
  fs::permissions(dir, fs::perms::all);
  const fs::path ours = dir / "nasze", folder = dir / "RYSUNEK";
  fs::create_directories(ours);
  struct Case {
    const char* name;
    bool link;
    const char* standing;
  };
  for (const Case& k : {Case{"link", true, "dowiązanie symboliczne"}, Case{"file", false, "plik"}}) {
    SCOPED_TRACE(k.name);
    { std::ofstream(ours / "rysunek.scr") << "nasz"; }
    ASSERT_TRUE(support::PlantAs(support::kPlanter, [&] { return support::PlantLinkOrFile(folder, ours, k.link); }));
    OutputFile f;
    if (f.create((folder / "rysunek.scr").string())) {
      f.writeLine("_line 1,2 3,4 ");
      f.close();
      ADD_FAILURE() << "created";
    }
    EXPECT_EQ(f.whyNotCreated(), folder.string() + " nie jest folderem: jest tam " + k.standing + ".");
    EXPECT_EQ(read(ours / "rysunek.scr"), "nasz");
    EXPECT_EQ(std::distance(fs::directory_iterator(ours), fs::directory_iterator()), 1);
    fs::remove(folder);
  }
}

// A listing or a drawing over member A's file in the team's folder (the
// administrator's, of the team's group, setgid, perhaps sticky), made by
// member B's own process. Where the folder lets B replace it (2775), B's
// file replaces it; where its sticky bit keeps it A's (3775) and the group
// may write it, the complete file is written into it and it stays A's;
// where B may not write it either, the file is refused with the line that
// says which file it is, whose, and that the folder does not let it be
// replaced, and A's file is left as it was.
TEST_F(OutputFileTest, AMembersFileIsWrittenIntoWhereTheFolderKeepsItOrItsOwnerIsNamed) {
  if (::geteuid() != 0) GTEST_SKIP() << "the members' copies are started by root only";
  struct Case {
    const char* name;
    const char* file;
    bool sticky;
    mode_t mode;
    bool written;
  };
  const Case cases[] = {
      {"listing, 2775", "lista.txt", false, 0664, true},
      {"listing, 3775", "lista.txt", true, 0664, true},
      {"drawing, 3775", "rysunek.dxf", true, 0664, true},
      {"listing of mode 0644, 3775", "lista.txt", true, 0644, false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const fs::path folder = dir / "zespol";
    fs::remove_all(folder);
    ASSERT_TRUE(support::MakeTeamFolder(folder, k.sticky));
    const fs::path target = folder / k.file;
    // Longer than what replaces it: what is left of it is cut off.
    ASSERT_TRUE(support::AsMember(support::kMemberA, [&] {
      { std::ofstream(target, std::ios::binary) << "stara zawartość pliku kolegi A, dłuższa od nowej\r\n"; }
      return ::chmod(target.c_str(), k.mode) == 0;
    }));
    const std::optional<std::string> said = support::ReportAsMember(support::kMemberB, [&]() -> std::string {
      OutputFile f;
      if (!f.create(target.string())) return "nie utworzony: " + f.whyNotCreated();
      f.writeLine("  0");
      f.writeLine("EOF");
      try {
        f.close();
      } catch (const OutputWriteError& e) {
        return e.what();
      }
      return "zapisany";
    });
    ASSERT_TRUE(said.has_value());
    struct stat st {};
    ASSERT_EQ(::lstat(target.c_str(), &st), 0);
    if (k.written) {
      EXPECT_EQ(*said, "zapisany");
      EXPECT_EQ(read(target), "  0\r\nEOF\r\n");
      EXPECT_EQ(st.st_uid, k.sticky ? support::kMemberA : support::kMemberB);
      EXPECT_EQ(st.st_mode & 07777, 0664u);
    } else {
      EXPECT_EQ(*said, "nie utworzony: Plik " + target.string() + " należy do użytkownika uid " +
                           std::to_string(support::kMemberA) + ", a folder nie pozwala go zastąpić.");
      EXPECT_EQ(read(target), "stara zawartość pliku kolegi A, dłuższa od nowej\r\n");
    }
    // Nothing of B's is left beside it.
    EXPECT_EQ(std::distance(fs::directory_iterator(folder), fs::directory_iterator()), 1);
  }
}

}  // namespace
