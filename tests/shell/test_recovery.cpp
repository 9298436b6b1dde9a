// Recovery of the last run from the working container's header: every topic
// state the header may carry, the file it names, the recovery question and
// its answers, and the start modes that keep or regenerate the tables.

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <fstream>
#include <optional>

#include "main_form_fixture.h"
#include "shell/run_header.h"

namespace main_form_test {
namespace {

using database::DialogAnswer;

enum class FileOnDisk { Present, Missing, ReadOnly };

// One row holds what the last run left in the header and on disk, the start mode, and what the
// next run must show. Without an answer, no question may appear at all; without a named path, the
// topic must read "Bez nazwy".
struct RecoveryCase {
  const char* what;
  int runFlag;
  const char* headerState;
  const char* fileName;
  FileOnDisk file;
  int startMode;  // W5
  std::optional<DialogAnswer> answer;  // the question is asked
  const char* expectedState;
  bool expectNamedPath;
  // Compared as a whole, so the order of the calls counts and an unexpected extra call fails the
  // row.
  std::vector<std::string> expectedFiles;
};

class Recovery : public DataFolder {
 protected:
  // A run that leaves a project and a profile in the working tables and a
  // header saying what the test wants, then ends without closing.
  void leaveLastRun(int runFlag, const std::string& state, const std::string& name) {
    ProgramRun run(data_);
    run.start();
    run.addProject(1, "P1");
    run.addProfile(1, 1);
    const shell::RunHeaderTopic topic{state, (data_ / "PROJEKTY").string(), name, "x", 1};
    // A started program leaves the run flag at 1, so the wanted flag and topic are written after
    // start().
    shell::WriteRunFlag(*run.app.dm, runFlag, &topic);
  }
  // The header keeps folder and name apart and the name without its extension: "dane" is expected
  // back as the path PROJEKTY/dane.db.
  fs::path fileOf(const std::string& name) { return data_ / "PROJEKTY" / (name + ".db"); }
};

// Run flag 1 turns the header's "Aktualny" into "Przerwany". Where the question is asked, Yes
// leads to SaveAs(0) and No to Open(), and the state stays as it was. A vanished file or the name
// "test" suppresses the question. Start mode 0 empties the saved topic without asking, but leaves
// unsaved or interrupted ones in place.
TEST_F(Recovery, EachTopicStateOfTheLastRun) {
  const RecoveryCase cases[] = {
      {"interrupted run", 1, "Aktualny", "dane", FileOnDisk::Present, 2, DialogAnswer::Yes, "Przerwany", true,
       {"SaveAs(0)"}},
      {"closed without saving", 0, "Nie zapisany", "dane", FileOnDisk::Present, 2, DialogAnswer::No, "Nie zapisany",
       true, {"Open()"}},
      {"saved", 0, "Aktualny", "dane", FileOnDisk::Present, 2, std::nullopt, "Aktualny", true, {}},
      {"autosave file", 0, "Odzyskany", "dane", FileOnDisk::Present, 2, std::nullopt, "Odzyskany", true, {}},
      {"vanished file", 0, "Nie zapisany", "dane", FileOnDisk::Missing, 2, std::nullopt, "Nie zapisany", false, {}},
      {"read-only file", 0, "Aktualny", "dane", FileOnDisk::ReadOnly, 2, std::nullopt, "Tylko do odczytu", true, {}},
      {"file named test", 1, "Aktualny", "test", FileOnDisk::Present, 2, std::nullopt, "Przerwany", true, {}},
      {"saved topic, regenerating start", 0, "Aktualny", "dane", FileOnDisk::Present, 0, std::nullopt, "Pusty",
       false, {"Open()", "New"}},
      // Unsaved work is never emptied by a regenerating start before the
      // question has been asked.
      {"unsaved topic, regenerating start", 0, "Nie zapisany", "dane", FileOnDisk::Present, 0, DialogAnswer::Yes,
       "Nie zapisany", true, {"SaveAs(0)"}},
      {"interrupted topic, regenerating start", 1, "Aktualny", "dane", FileOnDisk::Present, 0, DialogAnswer::No,
       "Przerwany", true, {"Open()"}},
  };
  for (const RecoveryCase& c : cases) {
    SCOPED_TRACE(c.what);
    // Each row needs a fresh data folder. Tearing down first undoes the fixture's own SetUp, and
    // the last SetUp here is matched by the framework's final TearDown.
    TearDown();
    SetUp();
    leaveLastRun(c.runFlag, c.headerState, c.fileName);
    const fs::path file = fileOf(c.fileName);
    // The temporary stream closes at the end of the statement, so the file is complete before its
    // permissions are cut.
    if (c.file != FileOnDisk::Missing) std::ofstream(file) << "x";
    if (c.file == FileOnDisk::ReadOnly) fs::permissions(file, fs::perms::owner_read | fs::perms::group_read);

    ProgramRun run(data_);
    // Queued before the start, because the question comes up while the clock is being advanced.
    if (c.answer) run.ui.answerNext(*c.answer);
    run.form->FormShow();
    // Set between FormShow and the clock's advance: the recovery runs on the advanced clock and
    // must already find this mode. Moved after Advance, the rows with mode 0 would no longer test
    // a regenerating start.
    run.settings().setInteger(database::cfg::StartMode, c.startMode);
    run.settings().post();
    run.clock.Advance(100);

    EXPECT_EQ(run.app.topicFile.topicState, c.expectedState);
    if (c.expectNamedPath) {
      EXPECT_EQ(run.app.topicFile.currentPath, file.string());
      EXPECT_EQ(run.app.topicFile.currentFolder, (data_ / "PROJEKTY").string());
      EXPECT_EQ(run.app.topicFile.currentFileName, c.fileName);
    } else {
      EXPECT_EQ(run.app.topicFile.currentPath, "Bez nazwy");
      EXPECT_EQ(run.app.topicFile.currentFileName, "Bez nazwy");
    }
    const auto questions = run.ui.questions();
    if (c.answer) {
      // Guards questions[0] below; a failure here ends the whole test, so the remaining rows do
      // not run.
      ASSERT_EQ(questions.size(), 1u);
      EXPECT_EQ(questions[0].caption, "Zawartość tematu!");
      EXPECT_EQ(questions[0].kind, support::CallKind::YesNo);
      // The wording follows the recovered state, not the answer: "Przerwany" speaks of an
      // interrupted session, "Nie zapisany" of data from the previous one.
      EXPECT_EQ(questions[0].line1, std::string(c.expectedState) == "Przerwany"
                                        ? "Sesja tego tematu została przerwana z nieustalonej przyczyny."
                                        : "Te dane pochodzą z poprzedniej sesji.");
    } else {
      EXPECT_TRUE(questions.empty());
    }
    EXPECT_EQ(run.files.calls, c.expectedFiles);
    // The header now says a run is under way again.
    const auto header = shell::ReadRunHeader(*run.app.dm);
    ASSERT_TRUE(header);
    EXPECT_EQ(header->runFlag, 1);
    std::error_code ec;
    // Takes back the read-only permissions. The error_code form is needed for the row with the
    // missing file, where the throwing form would end the test.
    fs::permissions(file, fs::perms::owner_all, ec);
  }
}

TEST_F(Recovery, TablesThatCannotBeConnectedAreKeptBeforeTheRegeneration) {
  leaveLastRun(1, "Aktualny", "dane");
  // The projects table of the last run is damaged.
  const fs::path projects = data_ / "ROBOCZY" / "Baza1.db";
  // Makes sure the path is right; otherwise the stream below would create a new file and damage no
  // table.
  ASSERT_TRUE(fs::exists(projects));
  std::ofstream(projects, std::ios::binary | std::ios::trunc) << "to nie jest tabela";

  ProgramRun run(data_);
  // A fixed day makes the name of the archive folder predictable; it has to be set before the
  // clock advances.
  run.form->Today = [] { return shell::CalendarDay{2026, 12, 14}; };
  run.form->FormShow();
  run.settings().setInteger(database::cfg::StartMode, 2);
  run.settings().post();
  run.clock.Advance(100);

  const fs::path kept = data_ / "PROJEKTY" / "ARCHIWUM" / "ROBOCZY (2026-12-14)";
  ASSERT_TRUE(fs::exists(kept / "Baza1.db"));
  std::ifstream in(kept / "Baza1.db", std::ios::binary);
  const std::string content((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  // The damaged bytes prove the order: a copy made after the regeneration would hold a new table
  // instead.
  EXPECT_EQ(content, "to nie jest tabela");
  EXPECT_TRUE(fs::exists(kept / "Baza2.db"));
  const auto logged = run.ui.callsOf(support::CallKind::ServiceLog);
  ASSERT_EQ(logged.size(), 1u);
  EXPECT_EQ(logged[0].line2, kept.string());
  // Then the tables are regenerated, as the start-up does after the error,
  // and the empty topic has no file.
  EXPECT_EQ(run.app.topicFile.currentPath, "Bez nazwy");
  EXPECT_TRUE(run.app.dm->Projekty.isOpen());
  EXPECT_TRUE(run.app.dm->Projekty.isEmpty());
  bool regenerated = false;
  // Searches all dialogs for the text, so other dialogs shown during the start do not disturb the
  // check.
  for (const auto& d : run.ui.dialogs()) regenerated = regenerated || d.line1 == "Otwórz plik $$$.db zawierający aktualne dane";
  EXPECT_TRUE(regenerated);
}

// The inner block ends the first run before the second one starts on the same data folder.
TEST_F(Recovery, CloseWithoutSavingThenRestartAsksAboutTheData) {
  {
    ProgramRun run(data_);
    run.start();
    run.addProject(1, "P1");
    run.addProfile(1, 1);
    // The file has to exist, or the next start would treat the topic as vanished, fall back to
    // "Bez nazwy" and ask nothing.
    std::ofstream(fileOf("dane")) << "x";
    run.app.topicFile.currentPath = fileOf("dane").string();
    run.app.topicFile.currentFolder = (data_ / "PROJEKTY").string();
    run.app.topicFile.currentFileName = "dane";
    run.app.topicFile.topicState = "Aktualny";
    run.app.topicChanges.MarkTopicModified(true);
    // Answers the closing question: the changes stay unsaved, yet FormClose still lets the program
    // end.
    run.ui.answerNext(DialogAnswer::No);
    ASSERT_TRUE(run.form->FormClose());
  }
  ProgramRun run(data_);
  run.ui.answerNext(DialogAnswer::No);
  run.start();
  EXPECT_EQ(run.app.topicFile.topicState, "Nie zapisany");
  // Answering No to the recovery question has not emptied the tables: the one project is still
  // there.
  EXPECT_EQ(run.app.dm->Projekty.recordCount(), 1);
  ASSERT_EQ(run.ui.questions().size(), 1u);
  EXPECT_EQ(run.ui.questions()[0].line2, "Nie zostały zapisane. Czy mają pozostać w tej formie?");
  // The last file is what the open dialog offers.
  EXPECT_EQ(run.view.openFolder, (data_ / "PROJEKTY").string());
  // The dialog's file name carries the extension, unlike currentFileName, which is just "dane".
  EXPECT_EQ(run.view.openFile, "dane.db");
}

TEST_F(Recovery, CommandLineFileIsOpenedWithoutTheDialog) {
  const fs::path file = data_ / "wskazany.db";
  std::ofstream(file) << "x";
  ProgramRun run(data_);
  run.form->CommandLine = {file.string(), "drugi"};
  run.start();
  // The path stands in the call, unlike the bare "Open()" of the recovery rows, and the single
  // entry shows that the second argument "drugi" opens nothing.
  EXPECT_EQ(run.files.calls, std::vector<std::string>{"Open(" + file.string() + ")"});
  EXPECT_EQ(run.view.openFile, "wskazany.db");
  // A name that is no file opens nothing.
  ProgramRun other(data_);
  other.form->CommandLine = {(data_ / "brak.db").string()};
  other.start();
  EXPECT_TRUE(other.files.calls.empty());
}

}  // namespace
}  // namespace main_form_test
