/*
 * Checks how log entries are laid out as bytes and how the two log files, Komunikaty.err for
 * messages and Serwis.err for service entries, behave when writing works and when it fails.
 * Failures are provoked by putting a folder, a link or a missing parent where a log should be, and
 * then followed along the path they are reported on: a failed message log goes to the service log,
 * and what that cannot take goes to the error stream. The fixture gives each test its own folder
 * and a constant clock, so whole files can be compared byte for byte.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

#include "shell/message_log.h"
#include "support/planting_copy.h"

namespace {

namespace fs = std::filesystem;

// Binary mode keeps the CR LF pairs as written. A file that cannot be opened reads as an empty
// string, so a check for text in it fails rather than crashes.
std::string readBytes(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

TEST(LogEntry, FiveLinesUnpaddedNumbersWindows1250CrLf) {
  const shell::LogTime t{2012, 5, 7, 9, 5, 3, 42};
  // The expected literals are split, or spell a letter as \x61, because a hex escape swallows
  // every hex digit after it: "\xB9d" would be one oversized character instead of the byte B9 and
  // a "d". The empty last text still takes its line, and one more blank line ends the entry.
  EXPECT_EQ(shell::formatLogEntry(t, "Błąd", "Zła wartość", ""),
            "2012-5-7   9:5 : 3:42\r\n"
            "B\xB3\xB9" "d\r\n"
            "Z\xB3\x61 warto\x9C\xE6\r\n"
            "\r\n"
            "\r\n");
}

TEST(LogEntry, TwoDigitFieldsStayAsTheyAre) {
  const shell::LogTime t{2026, 12, 14, 23, 59, 58, 999};
  EXPECT_EQ(shell::formatLogEntry(t, "a", "b", "c"),
            "2026-12-14   23:59 : 58:999\r\na\r\nb\r\nc\r\n\r\n");
}

class MessageLogsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // The process id keeps test runs of other checkouts on this machine apart.
    dir_ = fs::temp_directory_path() /
           ("msglog-" + std::to_string(::getpid()) + "-" +
            ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Process ids are reused, so a folder left by an interrupted run could carry the same name and
    // old log entries.
    fs::remove_all(dir_);
    fs::create_directories(dir_);
  }
  void TearDown() override {
    // Owner rights come back first, since a folder without them could not be emptied.
    fs::permissions(dir_, fs::perms::owner_all, fs::perm_options::add);
    fs::remove_all(dir_);
  }
  shell::MessageLogs::Clock fixedClock() const {
    return [] {
      // A fixed instant; the fields come out in local time, which the test reads back.
      return std::chrono::system_clock::time_point(std::chrono::milliseconds(1336381503042));
    };
  }
  std::string firstLineOf(std::chrono::system_clock::time_point when) const {
    // The stamp is everything before the first CR, so expected values follow the machine's time
    // zone.
    const std::string entry = shell::formatLogEntry(shell::localLogTime(when), "", "", "");
    return entry.substr(0, entry.find('\r'));
  }

  fs::path dir_;
};

TEST_F(MessageLogsTest, FirstEntryCreatesTheFileAndTheSecondIsAppended) {
  std::ostringstream errors;
  shell::MessageLogs logs(dir_, fixedClock(), &errors);
  ASSERT_TRUE(logs.appendMessage("Uwaga", "pierwszy", ""));
  ASSERT_TRUE(logs.appendMessage("Uwaga", "drugi", "wiersz"));
  const std::string stamp = firstLineOf(fixedClock()());
  EXPECT_EQ(readBytes(dir_ / "Komunikaty.err"),
            stamp + "\r\nUwaga\r\npierwszy\r\n\r\n\r\n" + stamp + "\r\nUwaga\r\ndrugi\r\nwiersz\r\n\r\n");
  EXPECT_FALSE(fs::exists(dir_ / "Serwis.err"));
  EXPECT_EQ(errors.str(), "");
}

TEST_F(MessageLogsTest, ServiceEntriesGoToTheirOwnFile) {
  shell::MessageLogs logs(dir_, fixedClock());
  ASSERT_TRUE(logs.appendService("Obliczenia", "profil 3", "bez zmian"));
  EXPECT_NE(readBytes(dir_ / "Serwis.err").find("\r\nObliczenia\r\nprofil 3\r\nbez zmian\r\n\r\n"),
            std::string::npos);
  EXPECT_FALSE(fs::exists(dir_ / "Komunikaty.err"));
}

TEST_F(MessageLogsTest, LocalTimeMatchesTheClockReading) {
  // The instant is 2012-05-07 09:05:03.042 UTC. Year, month and milliseconds are the same in every
  // time zone, while the hour is not, so only those three are compared.
  const auto when = std::chrono::system_clock::time_point(std::chrono::milliseconds(1336381503042));
  const shell::LogTime t = shell::localLogTime(when);
  EXPECT_EQ(t.millisecond, 42);
  EXPECT_EQ(t.year, 2012);
  EXPECT_EQ(t.month, 5);
}

TEST_F(MessageLogsTest, FailedMessageLogIsReportedOnceInTheServiceLog) {
  // The message log is a folder, so it cannot be opened for appending while
  // the service log beside it can.
  fs::create_directories(dir_ / "Komunikaty.err");
  std::ostringstream errors;
  shell::MessageLogs logs(dir_, fixedClock(), &errors);
  EXPECT_FALSE(logs.appendMessage("A", "1", "2"));
  EXPECT_FALSE(logs.appendMessage("B", "1", "2"));
  const std::string service = readBytes(dir_ / "Serwis.err");
  const std::string caption = "\r\nB\xB3\xB9" "d zapisu dziennika\r\n";
  // This must come before the next check: with no caption at all, find and rfind both give npos
  // and would compare equal. Once it is found, equal positions mean exactly one occurrence.
  ASSERT_NE(service.find(caption), std::string::npos);
  EXPECT_EQ(service.find(caption), service.rfind(caption)) << "reported twice";
  EXPECT_NE(service.find("Komunikaty.err"), std::string::npos);
  EXPECT_EQ(errors.str(), "");
}

TEST_F(MessageLogsTest, FailureIsReportedAgainAfterTheLogRecovered) {
  fs::create_directories(dir_ / "Komunikaty.err");
  std::ostringstream errors;
  shell::MessageLogs logs(dir_, fixedClock(), &errors);
  EXPECT_FALSE(logs.appendMessage("A", "", ""));
  fs::remove(dir_ / "Komunikaty.err");
  EXPECT_TRUE(logs.appendMessage("B", "", ""));
  // The successful write of B left a regular file here, which has to go before a folder can take
  // its name.
  fs::remove(dir_ / "Komunikaty.err");
  fs::create_directories(dir_ / "Komunikaty.err");
  EXPECT_FALSE(logs.appendMessage("C", "", ""));
  const std::string service = readBytes(dir_ / "Serwis.err");
  const std::string caption = "d zapisu dziennika\r\n";
  ASSERT_NE(service.find(caption), std::string::npos);
  EXPECT_NE(service.find(caption), service.rfind(caption)) << "second failure not reported";
}

TEST_F(MessageLogsTest, BothLogsFailingGoOnceToTheErrorStream) {
  std::ostringstream errors;
  // The parent folder is never created, so neither log can be opened.
  shell::MessageLogs logs(dir_ / "missing-folder", fixedClock(), &errors);
  EXPECT_FALSE(logs.appendMessage("A", "", ""));
  EXPECT_FALSE(logs.appendMessage("A", "", ""));
  EXPECT_FALSE(logs.appendService("S", "", ""));
  EXPECT_FALSE(logs.appendService("S", "", ""));
  const std::string err = errors.str();
  EXPECT_NE(err.find("Komunikaty.err"), std::string::npos);
  EXPECT_NE(err.find("Serwis.err"), std::string::npos);
  // The first call already meets both failures, and the three calls after it may not name either
  // file again.
  EXPECT_EQ(err.find("Komunikaty.err"), err.rfind("Komunikaty.err"));
  EXPECT_EQ(err.find("Serwis.err"), err.rfind("Serwis.err"));
}

// The user hears of a log that is not kept as it is reported: once while it
// fails, again after it was written meanwhile, each log by its own name. A
// notice that logs a message itself brings no second notice.
TEST_F(MessageLogsTest, FailureNoticeIsToldOnceForEachFailureOfALog) {
  fs::create_directories(dir_ / "Komunikaty.err");
  std::ostringstream errors;
  shell::MessageLogs logs(dir_, fixedClock(), &errors);
  std::vector<std::string> notices;
  // The text is stored before the nested append, so a second notice set off by that append would
  // show up as an extra element.
  logs.setFailureNotice([&](const std::string& text) {
    notices.push_back(text);
    logs.appendMessage("Uwaga", text, "");
  });
  const std::string messageLog = "Nie można zapisać pliku " + (dir_ / "Komunikaty.err").string();
  const std::string serviceLog = "Nie można zapisać pliku " + (dir_ / "Serwis.err").string();

  EXPECT_FALSE(logs.appendMessage("A", "", ""));
  EXPECT_FALSE(logs.appendMessage("B", "", ""));
  EXPECT_EQ(notices, std::vector<std::string>{messageLog});

  fs::remove(dir_ / "Komunikaty.err");
  EXPECT_TRUE(logs.appendMessage("C", "", ""));
  fs::remove(dir_ / "Komunikaty.err");
  fs::create_directories(dir_ / "Komunikaty.err");
  EXPECT_FALSE(logs.appendMessage("D", "", ""));
  // The extra parentheses keep the comma inside the braces from splitting the macro's arguments.
  EXPECT_EQ(notices, (std::vector<std::string>{messageLog, messageLog}));

  // The service log exists by now because the message log's failures were reported in it; it is
  // moved aside so that a folder can stand at its name.
  fs::rename(dir_ / "Serwis.err", dir_ / "Serwis.old");
  fs::create_directories(dir_ / "Serwis.err");
  EXPECT_FALSE(logs.appendService("S", "", ""));
  EXPECT_FALSE(logs.appendService("S", "", ""));
  // The service notice logs a message that fails as well, but that log's failure since D has
  // already been told, so only one element is added.
  EXPECT_EQ(notices, (std::vector<std::string>{messageLog, messageLog, serviceLog}));
}

TEST_F(MessageLogsTest, ANoticeThatThrowsStopsNoWrite) {
  std::ostringstream errors;
  shell::MessageLogs logs(dir_ / "missing-folder", fixedClock(), &errors);
  logs.setFailureNotice([](const std::string&) { throw std::runtime_error("no window"); });
  // Starts as true so that the later check proves the call returned false, rather than never
  // having assigned a result.
  bool written = true;
  EXPECT_NO_THROW(written = logs.appendMessage("A", "", ""));
  EXPECT_FALSE(written);
  EXPECT_NE(errors.str().find("nie został pokazany"), std::string::npos);
}

}  // namespace

namespace {

// Another user of a shared data folder puts a link at each log's name, to a
// file of ours elsewhere, or a hard link to a file of a third user. No
// entry is written into those files; the refusal is reported as any log
// that cannot be written is.
TEST_F(MessageLogsTest, LinksAtTheLogNamesAreNotWrittenThrough) {
  if (::geteuid() != 0) GTEST_SKIP() << "copies as other users are started by root only";
  // The other users must be able to create their files and links in this folder.
  fs::permissions(dir_, fs::perms::all);
  const fs::path ours = dir_ / "nasze.txt", theirs = dir_ / "trzeci.txt";
  std::ofstream(ours) << "nasze";
  ASSERT_TRUE(support::PlantAs(support::kOwner, [&] {
    std::ofstream(theirs) << "trzeci";
    // The umask trims the mode of a new file, so it is set explicitly. Linux with protected hard
    // links lets a user link another's file only when he can read and write it.
    return ::chmod(theirs.c_str(), 0666) == 0;
  }));
  ASSERT_TRUE(support::PlantAs(support::kPlanter, [&] {
    return ::symlink(ours.c_str(), (dir_ / "Komunikaty.err").c_str()) == 0 &&
           ::link(theirs.c_str(), (dir_ / "Serwis.err").c_str()) == 0;
  }));
  std::ostringstream errors;
  shell::MessageLogs logs(dir_, fixedClock(), &errors);
  EXPECT_FALSE(logs.appendMessage("A", "1", "2"));
  EXPECT_FALSE(logs.appendService("B", "1", "2"));
  EXPECT_EQ(readBytes(ours), "nasze");
  EXPECT_EQ(readBytes(theirs), "trzeci");
  // The link itself must also survive: it is neither followed nor replaced by a fresh log.
  EXPECT_TRUE(fs::is_symlink(dir_ / "Komunikaty.err"));
  EXPECT_NE(errors.str().find("Komunikaty.err"), std::string::npos);
}

}  // namespace
