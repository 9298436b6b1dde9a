// Database-engine error diagnostics: advice by the error's text, the report
// of the whole error stack, the log entries appended to "<program>.err".
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <sstream>

#include "database/database_error.h"
#include "support/database_error_recorder.h"
#include "support/message_recorder.h"
#include "support/planting_copy.h"

namespace {

namespace fs = std::filesystem;

// Follows a database error from its text to the advice, the report window, the saved log entry and
// the instruction video. DatabaseErrorContext joins recorders for messages, window and document
// opener with a temporary folder, so ShowDatabaseError runs without a screen. Each test starts
// with an empty folder, and the clock returns the member now, which makes the log stamps
// predictable. The log is read back in binary because its line ends and single-byte letters are
// compared exactly.
std::string readAll(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

class DatabaseError : public ::testing::Test {
 protected:
  // The process number keeps test programs running side by side apart; tests within one process
  // share the path, so SetUp empties it.
  fs::path folder = fs::temp_directory_path() / ("db-error-test-" + std::to_string(getpid()));
  support::MessageRecorder messages;
  support::DatabaseErrorWindowRecorder window;
  support::DocumentOpenerRecorder opener;
  // Must follow the recorders and the folder, since members are initialised in the order of their
  // declaration.
  database::DatabaseErrorContext ctx{messages, window, opener, messages, folder, "Profil"};
  std::chrono::system_clock::time_point now{};

  void SetUp() override {
    fs::remove_all(folder);
    fs::create_directories(folder);
    // Reads now at the time of the call, so a test can still set it after SetUp.
    ctx.clock = [this] { return now; };
  }
  void TearDown() override { fs::remove_all(folder); }
};

TEST_F(DatabaseError, AdviceByTheMessage) {
  // The rows fix the order of the checks: a missing file wins when the text also speaks of denied
  // permission, then comes denied permission, then the general advice. A text without the network
  // failure gets none.
  struct Case {
    const char* message;
    const char* caption;  // "" none
  } cases[] = {
      {"Network initialization failed. File does not exist", "Nie można utworzyć pliku: PDOXUSRS.NET"},
      {"Network initialization failed. Permission denied. File does not exist",
       "Nie można utworzyć pliku: PDOXUSRS.NET"},
      {"Network initialization failed. Permission denied", "Brak możliwości zapisu do pliku"},
      {"Network initialization failed", "Obsługa bazy danych"},
      {"Key violation.", ""},
  };
  for (const Case& k : cases) {
    const auto advice = database::DatabaseErrorAdvice(k.message);
    EXPECT_EQ(advice ? advice->caption : "", k.caption) << k.message;
  }
  // The fragment "not exist" is enough; the full sentence is not needed.
  const auto netDir = database::DatabaseErrorAdvice("Network initialization failed: not exist");
  EXPECT_EQ(netDir->line1, "Należy zmienić ustawienie (NET DIR): Configuration>>Drivers>>Native>>PARADOX");
  EXPECT_EQ(netDir->line2, "w programie: \\Program Files\\Common Files\\Borland Shared\\BDE\\BdeAdmin.exe");
  const auto denied = database::DatabaseErrorAdvice("Network initialization failed: Permission denied");
  EXPECT_EQ(denied->line1, "Należy ustawić dostęp do pliku: PDOXUSRS.NET");
  EXPECT_EQ(denied->line2, "lub zmienić jego lokalizację (BdeAdmin.exe)");
}

TEST_F(DatabaseError, ReportListsEveryStackedEntry) {
  const db::EngineError error({{"Network initialization failed", 33, 13313, 1, 0},
                               {"Directory: C:\\PDOXUSRS.NET does not exist", 33, 13314, 2, -5},
                               {"Permission denied", 0, 65535, 255, 13}});
  const auto lines = database::DatabaseErrorReport(error);
  // Four heading lines, six for each of the three entries and one closing blank line make 23.
  ASSERT_EQ(lines.size(), 4u + 3u * 6u + 1u);
  EXPECT_EQ(lines[0], "");
  EXPECT_EQ(lines[1], "Error: " + std::string(error.what()));
  EXPECT_EQ(lines[2], "Number of errors: 3");
  EXPECT_EQ(lines[3], "");
  const std::vector<std::string> second(lines.begin() + 10, lines.begin() + 16);
  EXPECT_EQ(second, (std::vector<std::string>{"Message: Directory: C:\\PDOXUSRS.NET does not exist",
                                               "   Category: 33", "   Error Code: 13314", "   SubCode: 2",
                                               "   Native Error: -5", ""}));
  EXPECT_EQ(lines[20], "   Native Error: 13");
  EXPECT_EQ(lines.back(), "");
}

TEST_F(DatabaseError, AdviceThenWindowThenVideo) {
  fs::create_directories(folder / "FORMAT" / "ustawienia");
  // The file has to exist for the opener to be called; its content does not matter here.
  std::ofstream(database::DriverSettingsVideo(folder)) << "x";
  database::ShowDatabaseError(db::EngineError("Network initialization failed: directory does not exist"), ctx);
  ASSERT_EQ(messages.calls().size(), 1u);
  EXPECT_EQ(messages.calls()[0].caption, "Nie można utworzyć pliku: PDOXUSRS.NET");
  EXPECT_TRUE(messages.calls()[0].logged);
  ASSERT_EQ(window.reports.size(), 1u);
  EXPECT_EQ(window.logNames[0], "Profil");
  EXPECT_EQ(opener.opened, (std::vector<fs::path>{folder / "FORMAT" / "ustawienia" / "ustawienia bazy danych.wmv"}));
  EXPECT_FALSE(fs::exists(folder / "Profil.err"));  // closed without saving

  // Another error: no advice, no video, only the window.
  database::ShowDatabaseError(db::EngineError("Corrupt"), ctx);
  // The recorders are not cleared in between, so an unchanged count of 1 means that the second
  // error brought no advice.
  EXPECT_EQ(messages.calls().size(), 1u);
  EXPECT_EQ(window.reports.size(), 2u);
  EXPECT_EQ(opener.opened.size(), 1u);
}

// The video lies in the data folder, which a team may share: one that
// someone else could have put there or changed is not handed to the
// desktop, and the user hears why.
TEST_F(DatabaseError, AVideoOthersCouldChangeIsNotHandedOver) {
  if (::geteuid() != 0) GTEST_SKIP() << "copies as other users are started by root only";
  const fs::path video = database::DriverSettingsVideo(folder), settings = video.parent_path();
  fs::create_directories(settings);
  ::chmod(folder.c_str(), 0755);
  ::chmod((folder / "FORMAT").c_str(), 0755);
  // Only the target of the symbolic link below; it is refused for the link, not for what it holds.
  const fs::path good = folder / "dobry.wmv";
  std::ofstream(good) << "x";
  struct Case {
    const char* name;
    mode_t folderMode;
    std::function<bool()> plant;
    const char* reason;
  };
  // The folder's mode is set before the file is planted. With 01777 another user can create the
  // file himself; with 0755 the fault lies in the file alone, a link in one case and mode 0666 in
  // the other.
  const Case cases[] = {
      {"another user's file in a folder anyone may write", 01777,
       [&] { return support::PlantAs(support::kPlanter, [&] { return static_cast<bool>(std::ofstream(video) << "x"); }); },
       "Właścicielem jest inny użytkownik: 64201."},
      {"a link to a good file", 0755, [&] { return ::symlink(good.c_str(), video.c_str()) == 0; },
       "Pod tą nazwą jest dowiązanie symboliczne (właściciel: root)."},
      {"the user's own file that others may write", 0755,
       [&] { return static_cast<bool>(std::ofstream(video) << "x") && ::chmod(video.c_str(), 0666) == 0; },
       "Mogą go zmieniać także inni użytkownicy (właściciel: root)."},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // The name must be free for the next case: symlink() fails on an existing name, and writing
    // through the link left by the second case would change dobry.wmv instead of creating a file.
    fs::remove(video);
    ASSERT_EQ(::chmod(settings.c_str(), c.folderMode), 0);
    ASSERT_TRUE(c.plant());
    // Leaves just this case's messages to be counted.
    messages.clear();
    database::ShowDatabaseError(db::EngineError("Network initialization failed"), ctx);
    EXPECT_TRUE(opener.opened.empty());
    ASSERT_EQ(messages.calls().size(), 2u);  // the advice, then what was not opened
    EXPECT_EQ(messages.calls()[1].caption, "Uwaga!");
    EXPECT_EQ(messages.calls()[1].line1, "Nie otwarto pliku: " + video.string());
    EXPECT_EQ(messages.calls()[1].line2, c.reason);
  }
}

TEST_F(DatabaseError, NoVideoInstalledOpensNothing) {
  database::ShowDatabaseError(db::EngineError("Network initialization failed"), ctx);
  EXPECT_EQ(window.reports.size(), 1u);
  EXPECT_TRUE(opener.opened.empty());
}

TEST_F(DatabaseError, TwoSavesAppendTwoEntries) {
  window.pressSave = true;
  // Ends the stamp with a known 42 milliseconds.
  now = std::chrono::system_clock::from_time_t(0) + std::chrono::milliseconds(42);
  database::ShowDatabaseError(db::EngineError("Błąd zapisu", 1, 2, 3, 4), ctx);
  database::ShowDatabaseError(db::EngineError("Corrupt"), ctx);
  // The expected stamp is built from local time, so the test does not depend on the time zone of
  // the machine.
  const database::ErrorLogTime t = database::LocalErrorLogTime(now);
  const std::string stamp = std::to_string(t.year) + "-" + std::to_string(t.month) + "-" + std::to_string(t.day) +
                            "   " + std::to_string(t.hour) + ":" + std::to_string(t.minute) + " : " +
                            std::to_string(t.second) + ":42\r\n";
  // The log is written in Windows-1250, where "ł" and "ą" are the bytes B3 and B9. The literal is
  // split after \xb9 because the "d" that follows is a hex digit and would be read as part of the
  // escape.
  const std::string first = stamp +
                            "\r\nError: B\xb3\xb9" "d zapisu\r\nNumber of errors: 1\r\n\r\nMessage: B\xb3\xb9"
                            "d zapisu\r\n   Category: 1\r\n   Error Code: 2\r\n   SubCode: 3\r\n   Native Error: 4\r\n"
                            "\r\n\r\n";
  const std::string second = stamp +
                             "\r\nError: Corrupt\r\nNumber of errors: 1\r\n\r\nMessage: Corrupt\r\n   Category: 0\r\n"
                             "   Error Code: 0\r\n   SubCode: 0\r\n   Native Error: 0\r\n\r\n\r\n";
  // Comparing the whole file shows that the second save was added after the first and did not
  // replace it.
  EXPECT_EQ(readAll(folder / "Profil.err"), first + second);
}

TEST_F(DatabaseError, EntryLineHasNoLeadingZeros) {
  // The milliseconds are not padded either: 42 stays "42" and does not become "042".
  const database::ErrorLogTime t{2012, 5, 7, 9, 5, 3, 42};
  EXPECT_EQ(database::FormatErrorLogEntry(t, {"a", ""}), "2012-5-7   9:5 : 3:42\r\na\r\n\r\n");
}

TEST_F(DatabaseError, UnwritableLogRaises) {
  // A folder cannot be opened for writing even by root, whom permission bits would not stop.
  fs::create_directories(folder / "Profil.err");  // a folder where the file should be
  EXPECT_THROW(database::AppendErrorLog(folder, "Profil", {"x"}, {}), std::system_error);
}

// "Zapis do pliku" where the log cannot be written says so in a warning hint
// naming the log, and the save raises nothing past the window.
TEST_F(DatabaseError, ASaveTheLogRefusesIsSaidInAWarningHint) {
  fs::create_directories(folder / "Profil.err");
  window.pressSave = true;
  EXPECT_NO_THROW(database::ShowDatabaseError(db::EngineError("Corrupt"), ctx));
  const std::vector<support::RecordedCall> hints = messages.callsOf(support::CallKind::ShowStatusHint);
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0].hint, database::HintKind::Warning);
  EXPECT_EQ(hints[0].line1, "Nie można zapisać pliku " + (folder / "Profil.err").string());
  // "Corrupt" brings no advice, so a dialog here could only come from the failed save.
  EXPECT_TRUE(messages.dialogs().empty());
}

// Another user of a shared data folder puts a link at the error log's name,
// to a file of ours elsewhere, or a hard link to a file of a third user:
// no entry is written into either, and the log is reported unwritable.
TEST_F(DatabaseError, NothingIsWrittenThroughALinkAtTheLogName) {
  if (::geteuid() != 0) GTEST_SKIP() << "copies as other users are started by root only";
  // Lets the other users create and link files in the folder.
  fs::permissions(folder, fs::perms::all);
  const fs::path ours = folder / "nasze.txt", theirs = folder / "trzeci.txt";
  std::ofstream(ours) << "nasze";
  ASSERT_TRUE(support::PlantAs(support::kOwner, [&] {
    std::ofstream(theirs) << "trzeci";
    // Mode 0666 gives the planter read and write access, which Linux may demand before it allows a
    // hard link to someone else's file.
    return ::chmod(theirs.c_str(), 0666) == 0;
  }));
  for (const fs::path& target : {ours, theirs}) {
    SCOPED_TRACE(target.filename().string());
    fs::remove(folder / "Profil.err");
    ASSERT_TRUE(support::PlantAs(support::kPlanter, [&] {
      // The two links differ in kind: a symbolic link shows by its type, whereas a hard link looks
      // like a regular file and has to be refused on other grounds.
      return target == ours ? ::symlink(ours.c_str(), (folder / "Profil.err").c_str()) == 0
                            : ::link(theirs.c_str(), (folder / "Profil.err").c_str()) == 0;
    }));
    EXPECT_THROW(database::AppendErrorLog(folder, "Profil", {"x"}, {}), std::system_error);
  }
  // An entry written through a link would show up in the target, so both files are compared with
  // their first content.
  EXPECT_EQ(readAll(ours), "nasze");
  EXPECT_EQ(readAll(theirs), "trzeci");
}

}  // namespace
