/*
 * Checks the start-up steps that need no window: finding the data folder, requiring the table
 * folder in it, making the restore point folders and creating the data modules. Most tests lay out
 * real folders on disk, write a location file into the program folder, and then compare both the
 * folder returned and the messages recorded. Those messages pile up in the fixture, so a test that
 * checks several steps clears them in between. The last tests cover the path helpers, the
 * program's names and the empty application object.
 */
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "database/main_window_state.h"
#include "shell/application.h"
#include "shell/program_names.h"
#include "shell/startup.h"

namespace fs = std::filesystem;
using namespace shell;

namespace {

// One recorded message. The defaulted equality lets a test compare the whole list at once, so an
// extra, missing or reordered message fails too.
struct Shown {
  std::string kind, caption, text;
  bool operator==(const Shown&) const = default;
};

class RecordedMessages : public StartupMessages {
 public:
  void ShowWarning(const std::string& caption, const std::string& line) override {
    shown.push_back({"warning", caption, line});
  }
  // Here the text comes before the caption, the reverse of the other two calls; the record is
  // stored caption first for all three.
  void ShowPlainMessage(const std::string& text, const std::string& caption) override {
    shown.push_back({"plain", caption, text});
  }
  void ShowMessage(const std::string& caption, const std::string& line1, const std::string& line2) override {
    shown.push_back({"message", caption, line1 + "\n" + line2});
  }
  std::vector<Shown> shown;
};

// A program folder and a second folder in a fresh temporary tree.
class StartupFolderTest : public testing::Test {
 protected:
  // The process id and the test name keep parallel runs apart, and the removal clears what an
  // interrupted run with the same id may have left.
  void SetUp() override {
    root_ = fs::temp_directory_path() /
            ("startup-" + std::to_string(::getpid()) + "-" +
             testing::UnitTest::GetInstance()->current_test_info()->name());
    fs::remove_all(root_);
    // Neither path ends in a separator; the tests compare folders as plain text, so a trailing one
    // would make them fail.
    program_ = (root_ / "program").string();
    other_ = (root_ / "dane wspólne").string();
    fs::create_directories(program_);
    fs::create_directories(other_);
  }
  void TearDown() override {
    std::error_code ec;
    // One test takes all rights from the location file, so they are given back before the tree
    // goes. Many tests write no such file; the error code overload keeps that from throwing.
    fs::permissions(root_ / "program" / kLocationFileName, fs::perms::owner_all, ec);
    fs::remove_all(root_);
  }
  void writeLocation(const std::string& content) {
    // Binary mode keeps the line ends exactly as given. Each call replaces the former content, and
    // the temporary stream is closed at the end of the statement, so the text is on disk before
    // the next read.
    std::ofstream(fs::path(program_) / kLocationFileName, std::ios::binary) << content;
  }

  fs::path root_;
  std::string program_, other_;
  RecordedMessages messages_;
};

TEST_F(StartupFolderTest, DataFolderIsTheProgramFolderWithoutLocationFile) {
  EXPECT_EQ(FindDataFolder(program_, messages_), program_);
  EXPECT_TRUE(messages_.shown.empty());
}

TEST_F(StartupFolderTest, FirstLineOfTheLocationFileMovesTheDataFolder) {
  const struct {
    std::string content;
  } cases[] = {
      {other_},                                   // no line end
      {other_ + "\n/nonexistent/second/line\n"},  // later lines ignored
      {other_ + "\r\n"},                          // written on the other system
      {other_ + "/\n"},                           // trailing separator dropped
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    writeLocation(c.content);
    EXPECT_EQ(FindDataFolder(program_, messages_), other_);
  }
  // Nothing is cleared inside the loop, so this one check covers all four cases.
  EXPECT_TRUE(messages_.shown.empty());
}

// The line "dane" gives the program folder plus "/dane", whatever folder the process was started
// in.
TEST_F(StartupFolderTest, RelativeLineIsTakenBesideTheProgram) {
  fs::create_directories(fs::path(program_) / "dane");
  writeLocation("dane\n");
  EXPECT_EQ(FindDataFolder(program_, messages_), program_ + "/dane");
}

// The byte 0xF3 followed by "l" is not valid UTF-8, so the line must be converted before the
// folder can be found; the expected result is the UTF-8 spelling.
TEST_F(StartupFolderTest, WindowsOneTwoFiftyLineIsRead) {
  // "dane wspólne" with ó as the Windows-1250 byte 0xF3.
  writeLocation((root_ / "dane wsp\xF3lne").string() + "\r\n");
  EXPECT_EQ(FindDataFolder(program_, messages_), other_);
}

TEST_F(StartupFolderTest, MissingEmptyOrUnreadableLineWarnsAndKeepsTheProgramFolder) {
  const struct {
    std::string content;
    std::string shownLine;
  } cases[] = {
      {"/no/such/folder\n", "Folder nie istnieje: /no/such/folder"},
      {"", "Folder nie istnieje: "},
      {"\n" + other_ + "\n", "Folder nie istnieje: "},  // only the first line counts
      {" " + other_, "Folder nie istnieje:  " + other_},  // read without trimming
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.content);
    messages_.shown.clear();
    writeLocation(c.content);
    EXPECT_EQ(FindDataFolder(program_, messages_), program_);
    // Exactly one warning per case. In the last case two blanks follow the colon: one belongs to
    // the message, the other to the line itself.
    EXPECT_EQ(messages_.shown, (std::vector<Shown>{{"warning", "Uwaga!", c.shownLine}}));
  }
  if (::geteuid() != 0) {  // root reads it anyway
    messages_.shown.clear();
    writeLocation(other_);
    // Without read rights the file exists but cannot be opened, which must differ from having no
    // file: it warns. Only the number of messages is checked here, not the wording.
    fs::permissions(fs::path(program_) / kLocationFileName, fs::perms::none);
    EXPECT_EQ(FindDataFolder(program_, messages_), program_);
    EXPECT_EQ(messages_.shown.size(), 1u);
  }
}

TEST_F(StartupFolderTest, TableFolderIsRequiredWhereverTheDataFolderIs) {
  std::string data;
  EXPECT_FALSE(CheckDataFolder(program_, data, messages_));
  EXPECT_EQ(messages_.shown,
            (std::vector<Shown>{{"plain", "Sprawdź lokalizację programu.", "Brak folderu bazy danych."}}));

  messages_.shown.clear();
  fs::create_directories(fs::path(program_) / "FORMAT");
  EXPECT_TRUE(CheckDataFolder(program_, data, messages_));
  EXPECT_EQ(data, program_);
  EXPECT_TRUE(messages_.shown.empty());

  // Moved by the location file: the program's own FORMAT no longer counts.
  writeLocation(other_ + "\n");
  EXPECT_FALSE(CheckDataFolder(program_, data, messages_));
  // The folder found is handed back even when the check fails, so the caller's text changes on a
  // false result too.
  EXPECT_EQ(data, other_);
  fs::create_directories(fs::path(other_) / "FORMAT");
  messages_.shown.clear();
  EXPECT_TRUE(CheckDataFolder(program_, data, messages_));
  EXPECT_TRUE(messages_.shown.empty());

  // A FORMAT that is a file is no folder.
  fs::remove_all(fs::path(other_) / "FORMAT");
  // The folder had to be removed first, since a file cannot be created under the name of an
  // existing folder.
  std::ofstream(fs::path(other_) / "FORMAT") << "x";
  EXPECT_FALSE(CheckDataFolder(program_, data, messages_));
}

// The bad line falls back to the program folder, whose FORMAT then satisfies the second check. The
// result is therefore true with a single message, the warning.
TEST_F(StartupFolderTest, MissingNamedFolderWarnsBeforeTheTableFolderCheck) {
  fs::create_directories(fs::path(program_) / "FORMAT");
  writeLocation("/no/such/folder");
  std::string data;
  EXPECT_TRUE(CheckDataFolder(program_, data, messages_));
  EXPECT_EQ(data, program_);
  ASSERT_EQ(messages_.shown.size(), 1u);
  EXPECT_EQ(messages_.shown[0].kind, "warning");
}

TEST(StartupPaths, ProgramFolderOfAndRoot) {
  EXPECT_EQ(ProgramFolderOf("/opt/profile/bin/profile-designer"), "/opt/profile/bin");
  // In the root folder the data folder is the empty text, and the derived
  // names still read right.
  EXPECT_EQ(ProgramFolderOf("/profile-designer"), "");
  // The empty folder, a separator and the name give "/FORMAT", not the relative "FORMAT".
  EXPECT_EQ(JoinPath(ProgramFolderOf("/profile-designer"), "FORMAT"), "/FORMAT");
  EXPECT_EQ(JoinPath("/dane", "lokalizacja.txt"), "/dane/lokalizacja.txt");
}

TEST_F(StartupFolderTest, RestorePointFoldersAreMadeAndExistingOnesKept) {
  // Slot 3 is filled beforehand so that the check at the end can tell a kept folder from one
  // emptied or made anew.
  const fs::path slot3 = fs::path(program_) / (RestorePointFolderBase() + "3");
  fs::create_directories(slot3);
  std::ofstream(slot3 / "Baza1.db") << "point";

  const StartupFolders folders = CreateRestorePointFolders(program_);
  EXPECT_EQ(folders.Data, program_);
  EXPECT_EQ(folders.Template, program_ + "/" + TemplateFolderName());
  EXPECT_FALSE(fs::exists(folders.Template));  // not created here
  for (int i = 0; i < 9; ++i) {
    SCOPED_TRACE(i);
    // The array counts from 0 and the folder names from 1: index 2 is the folder ending in "3".
    EXPECT_EQ(folders.RestorePoints[i], program_ + "/" + RestorePointFolderBase() + std::to_string(i + 1));
    EXPECT_TRUE(fs::is_directory(folders.RestorePoints[i]));
  }
  EXPECT_TRUE(fs::exists(slot3 / "Baza1.db"));
}

// Missing parents must not be made along the way: creating the whole path would succeed here, as
// the program folder is writable, and the check would fail.
TEST_F(StartupFolderTest, RestorePointFoldersThatCannotBeMadeAreNotReported) {
  // The data folder does not exist: nothing is created and nothing thrown.
  const StartupFolders folders = CreateRestorePointFolders(program_ + "/missing/deeper");
  EXPECT_FALSE(fs::exists(folders.RestorePoints[0]));
}

TEST(ProgramNames, AreFixedAndDistinct) {
  EXPECT_FALSE(ProgramName().empty());
  // Searching backwards from position 0 can match only at the start, so this tests a prefix. The
  // size check after it makes sure something follows the blank.
  EXPECT_EQ(ProgramTitle().rfind(ProgramName() + " ", 0), 0u);  // name, blank, suffix
  EXPECT_GT(ProgramTitle().size(), ProgramName().size() + 1);
  EXPECT_EQ(VersionTag(), "{7.33b}");
  // The template folder lies beside FORMAT in the data folder, so a shared name would mix the two.
  EXPECT_NE(TemplateFolderName(), "FORMAT");
  EXPECT_NE(TemplateFolderName(), RestorePointFolderBase());
}

TEST(Application, StartsEmptyAndCreatesItsDataModules) {
  Application app;
  EXPECT_EQ(app.programName, ProgramName());
  EXPECT_EQ(app.programTitle, ProgramTitle());
  // The negated "or" holds only if all four modules are still empty; each appears through its own
  // create call.
  EXPECT_FALSE(app.dm || app.dmt || app.dmc || app.dp);
  app.CreateMainDataModule();
  app.CreateTemplateDataModule();
  app.CreateConfigDataModule();
  app.CreateAuxiliaryDataModule();
  EXPECT_TRUE(app.dm && app.dmt && app.dmc && app.dp);
  {
    // The flag is 1 while the scope lives and back at 0 once the block ends, so the inner braces
    // matter.
    database::BusyScope busy(app.state);
    EXPECT_EQ(app.state.BusyFlag, 1);
  }
  EXPECT_EQ(app.state.BusyFlag, 0);
}

}  // namespace
