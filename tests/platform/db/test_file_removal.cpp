#include <gtest/gtest.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <chrono>
#include <future>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>

#include "paradox_test_support.h"
#include "platform/db/file_removal.h"

namespace dbtest {
namespace {

namespace fs = std::filesystem;

// Descriptors of this process that still reach the file once at `path`.
int descriptorsOf(const fs::path& path) {
  int found = 0;
  std::error_code ec;
  for (const auto& entry : fs::directory_iterator("/proc/self/fd", ec)) {
    std::error_code link;
    const std::string target = fs::read_symlink(entry.path(), link).string();
    if (!link && (target == path.string() || target == path.string() + " (deleted)")) ++found;
  }
  return found;
}

// Waits (a few seconds at most) for the removal's own thread to let the
// file go.
int descriptorsLeftAfterAWhile(const fs::path& path) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(10);
  int left = descriptorsOf(path);
  while (left > 0 && std::chrono::steady_clock::now() < until) {
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    left = descriptorsOf(path);
  }
  return left;
}

void write(const fs::path& p, const std::string& content) { std::ofstream(p, std::ios::binary) << content; }

std::string read(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::stringstream s;
  s << in.rdbuf();
  return s.str();
}

// A file at or above the size is removed at once and its name is free for
// the next file; the storage is let go on another thread, which leaves no
// descriptor behind. A smaller file is removed as a plain removal does,
// holding nothing.
TEST(FileRemoval, RemovesAtOnceAndLetsALargeFileGoLater) {
  paradox_test::TempDir dir;
  const fs::path path = dir.file("Baza3.db");
  struct Case {
    const char* what;
    std::uintmax_t largeFrom;
    bool held;  // whether the removal may hold the file for a while
  } cases[] = {{"large", 1, true}, {"small", std::uintmax_t{1} << 20, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write(path, std::string(64 * 1024, 'x'));
    std::error_code ec;
    EXPECT_TRUE(db::removeFreeingLater(path, ec, c.largeFrom));
    EXPECT_FALSE(ec);
    EXPECT_FALSE(fs::exists(path));
    if (!c.held) {
      EXPECT_EQ(descriptorsOf(path), 0);
    }
    write(path, "new");
    EXPECT_EQ(read(path), "new");
    EXPECT_EQ(descriptorsLeftAfterAWhile(path), 0);
    fs::remove(path);
  }
}

// What is not a regular file of that size is removed (or not) as
// std::filesystem::remove does, and a named pipe does not hold the removal
// up waiting for a writer.
TEST(FileRemoval, OtherEntriesAsAPlainRemoval) {
  paradox_test::TempDir dir;
  std::error_code ec;

  EXPECT_FALSE(db::removeFreeingLater(dir.file("brak.db"), ec, 1));
  EXPECT_FALSE(ec);

  const fs::path pipe = dir.file("potok.db");
  ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
  auto removal = std::async(std::launch::async, [&] { return db::removeFreeingLater(pipe, ec, 1); });
  if (removal.wait_for(std::chrono::seconds(5)) != std::future_status::ready) {
    ADD_FAILURE() << "the removal waits for a writer to the pipe";
    const int writer = ::open(pipe.c_str(), O_WRONLY | O_NONBLOCK);  // lets it go on
    removal.wait();
    if (writer >= 0) ::close(writer);
  }
  EXPECT_TRUE(removal.get());
  EXPECT_FALSE(ec);
  EXPECT_FALSE(fs::exists(fs::symlink_status(pipe)));

  const fs::path folder = dir.file("folder");
  fs::create_directory(folder);
  write(folder / "plik.db", "keep");
  EXPECT_FALSE(db::removeFreeingLater(folder, ec, 1));
  EXPECT_TRUE(ec);
  EXPECT_EQ(read(folder / "plik.db"), "keep");
  EXPECT_EQ(descriptorsOf(folder), 0);

  // A link is removed, not the file it points at.
  const fs::path target = dir.file("cel.db"), link = dir.file("link.db");
  write(target, std::string(4096, 'y'));
  fs::create_symlink(target, link);
  ec.clear();
  EXPECT_TRUE(db::removeFreeingLater(link, ec, 1));
  EXPECT_FALSE(ec);
  EXPECT_FALSE(fs::exists(fs::symlink_status(link)));
  EXPECT_EQ(read(target).size(), 4096u);
  EXPECT_EQ(descriptorsOf(target), 0);
}

// A file renamed over another takes its place at once and its old name is
// gone; the replaced file, when it is large, is let go on another thread,
// which leaves no descriptor behind. A small one, or none, holds nothing.
TEST(FileRemoval, RenameReplacesAtOnceAndLetsALargeReplacedFileGoLater) {
  paradox_test::TempDir dir;
  const fs::path from = dir.file(".rys.dxf.zapis-1"), to = dir.file("rys.dxf");
  struct Case {
    const char* what;
    bool targetThere;
    std::uintmax_t largeFrom;
    bool held;  // whether the rename may hold the replaced file for a while
  } cases[] = {{"large", true, 1, true}, {"small", true, std::uintmax_t{1} << 20, false}, {"none", false, 1, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    write(from, "new");
    if (c.targetThere) write(to, std::string(64 * 1024, 'x'));
    std::error_code ec;
    db::renameFreeingLater(from, to, ec, c.largeFrom);
    EXPECT_FALSE(ec);
    EXPECT_FALSE(fs::exists(from));
    EXPECT_EQ(read(to), "new");
    if (!c.held) {
      EXPECT_EQ(descriptorsOf(to), 0);
    }
    EXPECT_EQ(descriptorsLeftAfterAWhile(to), 0);
    fs::remove(to);
  }
}

// A rename that fails reports it as std::filesystem::rename does, leaves
// both entries as they were and holds nothing open.
TEST(FileRemoval, AFailedRenameLeavesBothAsTheyWere) {
  paradox_test::TempDir dir;
  const fs::path to = dir.file("rys.dxf");
  write(to, std::string(64 * 1024, 'x'));
  std::error_code ec;
  db::renameFreeingLater(dir.file("brak.dxf"), to, ec, 1);
  EXPECT_TRUE(ec);
  EXPECT_EQ(read(to).size(), 64u * 1024u);
  EXPECT_EQ(descriptorsLeftAfterAWhile(to), 0);

  const fs::path folder = dir.file("folder"), from = dir.file("nowy.dxf");
  fs::create_directory(folder);
  write(folder / "plik.dxf", "keep");
  write(from, "new");
  ec.clear();
  db::renameFreeingLater(from, folder, ec, 1);
  EXPECT_TRUE(ec);
  EXPECT_EQ(read(from), "new");
  EXPECT_EQ(read(folder / "plik.dxf"), "keep");
  EXPECT_EQ(descriptorsOf(folder), 0);
}

}  // namespace
}  // namespace dbtest
