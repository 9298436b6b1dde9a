// Saving the topic: every save kind with the files it leaves, the questions
// and messages on the way, and the failure paths that must leave the old
// file as it was.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <fstream>
#include <functional>
#include <iterator>
#include <optional>
#include <set>

#include "database/number_text.h"
#include "database/project_file_save.h"
#include "platform/db/paradox_test_support.h"
#include "project_file_fixture.h"
#include "support/lock_probe.h"
#include "support/member_copy.h"
#include "support/member_report.h"
#include "support/planting_copy.h"
#include "support/project_file_recorders.h"
#include "support/without_root_override.h"

namespace database {
namespace {

using namespace project_file_test;
using support::CallKind;

std::string bytesOf(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return std::string(std::istreambuf_iterator<char>(in), {});
}

void writeBytes(const fs::path& p, const std::string& bytes) {
  std::ofstream out(p, std::ios::binary | std::ios::trunc);
  out << bytes;
}

class ProjectFileSave : public ::testing::Test {
 protected:
  DiskTopic t{"file_save"};
  support::ProjectFileWindowRecorder window;
  support::SaveDialogScript dialog;
  support::FaultyFileSystem fsys;
  FileLockState lock;
  ProjectFileContext fileCtx = t.context();
  ProjectFileCommands c{fileCtx, t.messages, t.messages, t.messages, window, window, dialog, fsys, lock,
                        "Profile sieci - projektant", [] { return CalendarDate{2026, 3, 7}; }};
  fs::path projects, archive, backup;

  void SetUp() override {
    projects = t.data / "PROJEKTY";
    archive = t.data / "ARCHIWUM";
    backup = t.data / "KOPIE";
    for (const fs::path& p : {projects, archive, backup}) fs::create_directories(p);
    ConfigSettings& cfg = t.dmc->settings();
    cfg.setText(cfg::ProjectsFolder, projects.string());
    cfg.setText(cfg::ArchiveFolder, archive.string());
    cfg.setText(cfg::BackupFolder, backup.string());
    cfg.setInteger(cfg::KeepPreviousVersion, 1);
    cfg.post();
    BusyScope busy(t.state);
    for (int p : {1, 2}) {
      t.add(t.dm->Projekty, {integer(p), {}, {}, {}, {}, {}, {}, {}, {}, txt(p == 1 ? "Osiedle" : "a/../b")});
      t.add(t.dm->Profile, {integer(p), integer(1), integer(0), integer(0)});
      for (int k = 0; k < 3; ++k) {
        db::Record r(76);
        r[0] = integer(p);
        r[1] = integer(1);
        r[2] = r[3] = integer(0);
        r[6] = integer(k * 100);
        r[8] = num(k);
        r[9] = txt("PZ");
        r[11] = txt("S" + std::to_string(k));
        t.add(t.dm->Trasa, r);
      }
    }
    t.dm->Projekty.first();
  }

  // The topic as if it had been opened from a file.
  void named(const std::string& stem) {
    t.topic.currentFolder = projects.string();
    t.topic.currentFileName = stem;
    t.topic.currentPath = (projects / (stem + ".db")).string();
    t.topic.topicState = topic_state::Current;
  }

  // Section records of a saved file, by tag.
  std::map<std::string, int> sectionCounts(const fs::path& file) {
    std::map<std::string, int> n;
    for (const db::Record& r : t.containerRows(file.parent_path(), file.filename().string()))
      ++n[r[0].isText() ? r[0].asTextRaw() : ""];
    return n;
  }
  db::Record headerOf(const fs::path& file) {
    return t.containerRows(file.parent_path(), file.filename().string()).at(0);
  }
};

TEST_F(ProjectFileSave, UnnamedTopicAsksForAFileAndTakesItsLock) {
  window.modified = true;
  const fs::path chosen = projects / "Nowy temat.db";
  dialog.answers.push_back(chosen.string());
  SaveCommand(c);

  ASSERT_EQ(dialog.requests.size(), 1u);
  EXPECT_EQ(dialog.requests[0], (SaveFileRequest{"Zapisanie tematu", projects.string(), ""}));
  ASSERT_TRUE(fs::exists(chosen));
  EXPECT_EQ(t.topic.currentPath, chosen.string());
  EXPECT_EQ(t.topic.currentFolder, projects.string());
  EXPECT_EQ(t.topic.currentFileName, "Nowy temat");
  EXPECT_EQ(t.topic.openDialogFileName, chosen.string());
  EXPECT_EQ(t.topic.topicState, "Aktualny");
  EXPECT_FALSE(window.modified);
  EXPECT_EQ(window.autosaveSuspended, 0);
  EXPECT_EQ(bytesOf(projects / "Nowy temat.blk"),
            "Plik: Nowy temat został otwarty przez stanowisko STANOWISKO-1");
  const auto counts = sectionCounts(chosen);
  EXPECT_EQ(counts.at("1"), 2);
  EXPECT_EQ(counts.at("3"), 6);
  EXPECT_EQ(counts.at("3."), 6);
  EXPECT_EQ(headerOf(chosen)[1 + 40], txt("Nowy temat"));
  // The saved file as an independent reader sees it.
  const paradox_test::PxlibTable px = paradox_test::readWithPxlib(chosen.string());
  EXPECT_TRUE(px.log.errors.empty());
  EXPECT_EQ(px.records, t.containerRows(projects, "Nowy temat.db"));
  // The save command's archive pass follows for a named topic.
  EXPECT_TRUE(fs::exists(archive / "Nowy temat (2026-3-7).db"));
  // The wait notice showed the save and was closed.
  const auto waits = t.messages.callsOf(CallKind::ShowWaitNotice);
  ASSERT_FALSE(waits.empty());
  EXPECT_EQ(waits[0].caption, "");
  EXPECT_EQ(waits[0].line1, "Zapis pliku");
  EXPECT_FALSE(t.messages.waitNotice().has_value());
}

TEST_F(ProjectFileSave, BackupHoldsThePreviousVersionNotTheOneJustWritten) {
  named("Sieć");
  const fs::path file = projects / "Sieć.db";
  writeBytes(file, "poprzednia wersja");
  window.modified = true;
  SaveCommand(c);

  EXPECT_EQ(bytesOf(backup / "Sieć (2026-3-7).dbk"), "poprzednia wersja");
  EXPECT_NE(bytesOf(file), "poprzednia wersja");
  // The archive pass writes the topic again: the same records, though the
  // table header's update time may lie a second later.
  EXPECT_EQ(t.containerRows(archive, "Sieć (2026-3-7).db"), t.containerRows(projects, "Sieć.db"));
  EXPECT_FALSE(window.modified);
  EXPECT_TRUE(dialog.requests.empty());
  EXPECT_TRUE(t.messages.dialogs().empty());
  EXPECT_EQ(sectionCounts(file).at("2"), 2);
}

TEST_F(ProjectFileSave, TemporaryCopyLeavesStateAndMarkAlone) {
  named("Sieć");
  t.topic.topicState = "Odzyskany";
  window.modified = true;
  SaveCurrentFile(c, 1);
  EXPECT_TRUE(fs::exists(archive / "Sieć (tymczasowy).db"));
  EXPECT_FALSE(fs::exists(projects / "Sieć.db"));
  EXPECT_FALSE(fs::exists(backup / "Sieć (2026-3-7).dbk"));
  EXPECT_EQ(t.topic.topicState, "Odzyskany");
  EXPECT_TRUE(window.modified);
}

TEST_F(ProjectFileSave, ShrinkingTheCurrentFileAsksAndProtectsAMuchLargerOne) {
  struct Case {
    std::size_t oldBytes;
    DialogAnswer answer;
    bool written;
    bool warned;
  };
  // The new container is a few hundred kilobytes at most.
  const std::vector<Case> cases{
      {2'000'000, DialogAnswer::Yes, false, true},
      {2'000'000, DialogAnswer::No, false, false},
  };
  for (const Case& k : cases) {
    t.messages.clear();
    dialog.requests.clear();
    named("Duży");
    const fs::path file = projects / "Duży.db";
    const std::string old(k.oldBytes, 'x');
    writeBytes(file, old);
    t.messages.answerNext(k.answer);
    SaveCurrentFile(c, 0);
    const auto q = t.messages.questions();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].caption, "Zapis pliku bieżącego !");
    EXPECT_NE(q[0].line1.find("MB  mniejszy od poprzedniej wersji 2"), std::string::npos) << q[0].line1;
    EXPECT_EQ(q[0].line2, "Czy kontynuować zapis: " + file.string() + "?");
    const auto msgs = t.messages.callsOf(CallKind::Message);
    EXPECT_EQ(msgs.size(), k.warned ? 1u : 0u);
    if (k.warned) {
      EXPECT_EQ(msgs[0].line1, "System bezpieczeństwa ostrzega przed nadpisaniem danych");
      EXPECT_TRUE(msgs[0].logged);
    }
    EXPECT_EQ(bytesOf(file) == old, !k.written);
    EXPECT_EQ(dialog.requests.size(), 1u);  // the save-as dialog (cancelled)
    EXPECT_TRUE(window.modified);
    EXPECT_EQ(t.topic.topicState, "Nie zapisany");
  }
}

TEST_F(ProjectFileSave, ShrinkBelowTenfoldGoesOnAfterYes) {
  named("Mały");
  const fs::path file = projects / "Mały.db";
  writeBytes(file, std::string(123'456, 'x'));  // larger than the new file, not ten times
  ScopedDecimalSeparator sep(',');
  t.messages.answerNext(DialogAnswer::Yes);
  SaveCurrentFile(c, 0);
  const auto q = t.messages.questions();
  ASSERT_EQ(q.size(), 1u);
  const std::size_t fresh = fs::file_size(file);
  EXPECT_LT(fresh, 123'456u);
  EXPECT_GT(fresh * 10, 123'456u);
  EXPECT_NE(q[0].line1.find("MB  mniejszy od poprzedniej wersji 0,123MB"), std::string::npos) << q[0].line1;
  EXPECT_TRUE(t.messages.callsOf(CallKind::Message).empty());
  EXPECT_EQ(t.topic.topicState, "Aktualny");
}

TEST_F(ProjectFileSave, ReadOnlyTargetIsWrittenOnlyAfterYes) {
  for (DialogAnswer a : {DialogAnswer::No, DialogAnswer::Yes}) {
    t.messages.clear();
    named("Tylko");
    t.topic.topicState = "Tylko do odczytu";
    const fs::path file = projects / "Tylko.db";
    fs::permissions(file.parent_path(), fs::perms::owner_all, fs::perm_options::add);
    if (fs::exists(file)) fs::permissions(file, fs::perms::owner_write, fs::perm_options::add);
    writeBytes(file, "stary");
    ::chmod(file.c_str(), 0444);
    t.messages.answerNext(a);
    SaveCurrentFile(c, 0);
    const auto q = t.messages.questions();
    ASSERT_EQ(q.size(), 1u);
    EXPECT_EQ(q[0].caption, "Zapis pliku tylko do odczytu !");
    EXPECT_EQ(q[0].line1, "Czy zapisać plik: ");
    EXPECT_EQ(q[0].line2, file.string());
    if (a == DialogAnswer::No) {
      EXPECT_EQ(bytesOf(file), "stary");
      EXPECT_EQ(t.topic.topicState, "Tylko do odczytu");
    } else {
      EXPECT_NE(bytesOf(file), "stary");
      EXPECT_EQ(t.topic.topicState, "Aktualny");
    }
  }
}

TEST_F(ProjectFileSave, FailedCopyNeverLeavesTheUserWithoutAGoodFile) {
  struct Case {
    std::optional<std::uint64_t> free;
    bool renameFails;
    std::string caption, line1;  // message shown ("" none)
    bool replaced;
  };
  const std::vector<Case> cases{
      {5'000'000, false, "Zbyt mało miejsca na dysku! (@)", "Dane nie zostały zapisane (wolne: 5,00 MB)", false},
      {0, false, "Zbyt mało miejsca na dysku! (@)", "Dane nie zostały zapisane (wolne: 0,00 MB)", false},
      {std::nullopt, false, "", "", true},
      {50'000'000, true, "Problem zewnętrzny!", "Dane nie zostały zapisane do pliku: @/Pełny.db", false},
  };
  ScopedDecimalSeparator sep(',');
  for (const Case& k : cases) {
    SCOPED_TRACE(k.caption);
    t.messages.clear();
    named("Pełny");
    const fs::path file = projects / "Pełny.db";
    writeBytes(file, "dobry stary plik");
    fsys.failCopy = true;
    fsys.failReplace = k.renameFails;
    fsys.freeSpaceAnswer = k.free;
    t.messages.answerAllWith(DialogAnswer::Yes);  // the shrink question
    const bool copied = SaveProjectFile(c, file.string(), save_message::SaveAs);
    EXPECT_FALSE(copied);
    const auto msgs = t.messages.callsOf(CallKind::Message);
    auto fill = [&](std::string s) {
      const auto at = s.find('@');
      return at == std::string::npos ? s : s.replace(at, 1, projects.string());
    };
    if (k.caption.empty()) {
      EXPECT_TRUE(msgs.empty());
      const auto hints = t.messages.callsOf(CallKind::ShowStatusHint);
      ASSERT_EQ(hints.size(), 1u);
      EXPECT_EQ(hints[0].line1, file.string() + "   Zapis wykonany metodą awaryjną");
    } else {
      ASSERT_EQ(msgs.size(), 1u);
      EXPECT_EQ(msgs[0].caption, fill(k.caption));
      EXPECT_EQ(msgs[0].line1, fill(k.line1));
      EXPECT_TRUE(msgs[0].logged);
    }
    if (k.replaced) {
      EXPECT_EQ(sectionCounts(file).at("1"), 2);  // a complete container
    } else {
      EXPECT_EQ(bytesOf(file), "dobry stary plik");
    }
    // No half-written file is left beside the target.
    int others = 0;
    for (const auto& e : fs::directory_iterator(projects))
      if (e.path() != file) ++others;
    EXPECT_EQ(others, 0);
  }
}

TEST_F(ProjectFileSave, AutosaveRunsOnlyForATopicWithDataAndChangesNothingOfTheTopic) {
  named("Sieć");
  t.topic.topicState = "Nie zapisany";
  window.modified = true;
  const std::string lastFile = t.dmc->settings().text(cfg::LastFileName);
  ASSERT_TRUE(AutosaveProjectFile(c));
  const fs::path autosave = projects / "$$$.db";
  ASSERT_TRUE(fs::exists(autosave));
  const db::Record h = headerOf(autosave);
  EXPECT_EQ(h[1 + 36], txt("Odzyskany"));
  EXPECT_EQ(h[1 + 39], txt(projects.string()));
  EXPECT_EQ(h[1 + 40], txt("Sieć"));
  EXPECT_EQ(t.topic.topicState, "Nie zapisany");
  EXPECT_TRUE(window.modified);
  EXPECT_FALSE(fs::exists(projects / "Sieć.blk"));
  EXPECT_EQ(t.dmc->settings().text(cfg::LastFileName), lastFile);
  const auto hints = t.messages.callsOf(CallKind::ShowStatusHint);
  ASSERT_EQ(hints.size(), 1u);
  EXPECT_EQ(hints[0].line1, "Automatyczny zapis do pliku:   " + autosave.string());
  EXPECT_TRUE(t.messages.callsOf(CallKind::ShowWaitNotice).empty());

  // One project, one profile, one route record: nothing to keep.
  fs::remove(autosave);
  {
    BusyScope busy(t.state);
    for (db::Dataset* ds : {&t.dm->Trasa, &t.dm->Profile, &t.dm->Projekty}) ds->emptyTable();
    t.add(t.dm->Projekty, {integer(1)});
    t.add(t.dm->Profile, {integer(1), integer(1), integer(0), integer(0)});
    db::Record r(76);
    r[0] = r[1] = integer(1);
    r[2] = r[3] = integer(0);
    r[8] = num(0);
    t.add(t.dm->Trasa, r);
    t.dm->Projekty.first();
  }
  EXPECT_FALSE(AutosaveProjectFile(c));
  EXPECT_FALSE(fs::exists(autosave));
}

TEST_F(ProjectFileSave, ProjectExportWritesOneProjectUnderASafeDefaultName) {
  named("Sieć");
  t.dm->Projekty.last();  // project 2, identifier "a/../b"
  const fs::path chosen = projects / "eksport.db";
  dialog.answers.push_back(chosen.string());
  SaveProjectFileAs(c, 5);
  ASSERT_EQ(dialog.requests.size(), 1u);
  EXPECT_EQ(dialog.requests[0].title, "Eksport projektu a/../b (nr 2)");
  EXPECT_EQ(dialog.requests[0].folder, projects.string());
  EXPECT_EQ(dialog.requests[0].fileName, "Sieć (a___b).db");
  const auto counts = sectionCounts(chosen);
  EXPECT_EQ(counts.at("1"), 1);
  EXPECT_EQ(counts.at("3"), 3);
  for (const db::Record& r : t.containerRows(projects, "eksport.db"))
    if (r[0] != txt("{7.33b}")) {
      EXPECT_EQ(r[1], integer(2));
    }
  EXPECT_EQ(t.topic.currentPath, (projects / "Sieć.db").string());
  EXPECT_EQ(t.topic.topicState, "Aktualny");
  EXPECT_FALSE(fs::exists(projects / "Sieć.blk"));
  EXPECT_EQ(BareFileNamePart("..\\x/y\t.."), "__x_y__");
}

TEST_F(ProjectFileSave, SaveAsOntoAnExistingFileAsksFirst) {
  named("Sieć");
  const fs::path other = projects / "Inny.db";
  writeBytes(other, "cudzy");
  for (DialogAnswer a : {DialogAnswer::No, DialogAnswer::Yes}) {
    t.messages.clear();
    dialog.answers.push_back(other.string());
    t.messages.answerNext(a);
    SaveProjectFileAs(c, 0);
    const auto q = t.messages.questions();
    ASSERT_GE(q.size(), 1u);
    EXPECT_EQ(q[0].caption, "Uwaga !");
    EXPECT_EQ(q[0].line1, "Plik Inny.db istnieje.");
    EXPECT_EQ(q[0].line2, "Kontynuować ?");
    EXPECT_EQ(bytesOf(other) == "cudzy", a == DialogAnswer::No);
    EXPECT_EQ(window.autosaveSuspended, 0);
  }
  EXPECT_EQ(t.topic.currentPath, other.string());
  EXPECT_TRUE(fs::exists(projects / "Inny.blk"));
}

TEST_F(ProjectFileSave, ArchivedPathIsOfferedInTheProjectsFolder) {
  t.topic.currentFolder = archive.string();
  t.topic.currentFileName = "Sieć (2026-1-2)";
  t.topic.currentPath = (archive / "Sieć (2026-1-2).db").string();
  t.topic.topicState = "Aktualny";
  SaveProjectFileAs(c, 0);  // cancelled
  ASSERT_EQ(dialog.requests.size(), 1u);
  EXPECT_EQ(dialog.requests[0], (SaveFileRequest{"Zapisanie tematu", projects.string(), "Sieć (2026-1-2).db"}));
  EXPECT_EQ(t.topic.topicState, "Nie zapisany");
  t.topic.topicState = "Aktualny";
  const fs::path chosen = archive / "kopia.db";
  dialog.answers.push_back(chosen.string());
  SaveProjectFileAs(c, 1);
  EXPECT_EQ(dialog.requests[1],
            (SaveFileRequest{"Zapisanie tematu w Archiwum", archive.string(), "Sieć (2026-1-2) (tymczasowy).db"}));
  // Saved into the archive; the topic keeps its file, state and (no) lock.
  EXPECT_EQ(sectionCounts(chosen).at("1"), 2);
  EXPECT_EQ(t.topic.currentPath, (archive / "Sieć (2026-1-2).db").string());
  EXPECT_EQ(t.topic.topicState, "Aktualny");
  EXPECT_FALSE(fs::exists(archive / "kopia.blk"));
}

TEST_F(ProjectFileSave, OldVersionTopicAsksToConvert) {
  named("Stary");
  t.topic.topicState = "wersja 3.0";
  const fs::path file = projects / "Stary.db";
  writeBytes(file, "wersja trzy");
  t.messages.answerNext(DialogAnswer::Cancel);
  SaveCurrentFile(c, 0);
  const auto q = t.messages.questions();
  ASSERT_EQ(q.size(), 1u);
  EXPECT_EQ(q[0].caption, "Zapis pliku z poprzedniej wersji !");
  EXPECT_EQ(q[0].line1, "Czy zamienić plik: Stary na wersję 5.0 ?");
  EXPECT_EQ(bytesOf(file), "wersja trzy");
  EXPECT_TRUE(dialog.requests.empty());
  EXPECT_FALSE(fs::exists(backup / "Stary (2026-3-7).dbk"));
  EXPECT_EQ(t.topic.topicState, "wersja 3.0");

  t.messages.answerNext(DialogAnswer::Yes);
  SaveCurrentFile(c, 0);
  EXPECT_EQ(bytesOf(backup / "Stary (2026-3-7).dbk"), "wersja trzy");
  EXPECT_EQ(sectionCounts(file).at("1"), 2);
  EXPECT_EQ(t.topic.topicState, "Aktualny");
}

TEST_F(ProjectFileSave, RestartAdvisedAfterAWrittenSave) {
  named("Sieć");
  t.state.RestartAdvised = true;
  SaveCurrentFile(c, 0);
  const auto msgs = t.messages.callsOf(CallKind::Message);
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(msgs[0].caption, "Uwaga !");
  EXPECT_EQ(msgs[0].line1, "Dane zostały zapisane pomyślnie.");
  EXPECT_EQ(msgs[0].line2, "Program należy uruchomić ponownie.");
  EXPECT_FALSE(msgs[0].logged);
  EXPECT_EQ(std::count(window.calls.begin(), window.calls.end(), "CloseMainWindow"), 1);
}

TEST_F(ProjectFileSave, FailedBackupIsReportedAndTheSaveGoesOn) {
  named("Sieć");
  writeBytes(projects / "Sieć.db", "stara");
  t.dmc->settings().setText(cfg::BackupFolder, (t.data / "brak").string());
  t.dmc->settings().post();
  SaveCurrentFile(c, 0);
  const auto msgs = t.messages.callsOf(CallKind::Message);
  ASSERT_EQ(msgs.size(), 1u);
  EXPECT_EQ(msgs[0].line1, "Niemożliwe utworzenie kopii poprzedniej wersji");
  EXPECT_EQ(msgs[0].line2, "Nazwa pliku: " + (projects / "Sieć.db").string());
  EXPECT_NE(bytesOf(projects / "Sieć.db"), "stara");
}

}  // namespace
}  // namespace database

namespace database {
namespace {

TEST_F(ProjectFileSave, InterruptedExportWritesOnlyItsProjectDirectly) {
  named("Sieć");
  const fs::path target = projects / "eksport.db";
  fsys.failCopy = true;
  fsys.freeSpaceAnswer = std::optional<std::uint64_t>{};  // cannot be told: the direct write
  EXPECT_FALSE(SaveProjectFile(c, target.string(), save_message::ExportProject, 2));
  const auto counts = sectionCounts(target);
  EXPECT_EQ(counts.at("1"), 1);
  EXPECT_EQ(counts.at("3"), 3);
  for (const db::Record& r : t.containerRows(projects, "eksport.db"))
    if (r[0] != txt("{7.33b}")) {
      EXPECT_EQ(r[1], integer(2));
    }
  // The staging container is the working folder's again.
  EXPECT_EQ(t.dm->TableDest.folder(), t.working().string());
}

TEST_F(ProjectFileSave, ReplacedFileKeepsItsPermissions) {
  named("Wspólny");
  const fs::path file = projects / "Wspólny.db";
  writeBytes(file, "stary");
  ::chmod(file.c_str(), 0664);
  SaveCurrentFile(c, 0);
  EXPECT_NE(bytesOf(file), "stary");
  EXPECT_EQ(fs::status(file).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write |
                fs::perms::others_read);
}

}  // namespace
}  // namespace database

namespace database {
namespace {

// The number of a process that has ended: a child that exits at once.
pid_t endedProcess() {
  const pid_t child = ::fork();
  if (child == 0) ::_exit(0);
  ::waitpid(child, nullptr, 0);
  return child;
}

// Another user of the shared folders puts a link, to a file of ours, at the
// name a save builds its file under: beside the current file, the dated
// archive copy and the autosave, and the emergency copy of a failed copy.
// Nothing is written through it, and the saves are made all the same.
TEST_F(ProjectFileSave, LinksAtTheNamesASaveBuildsUnderAreNotWrittenThrough) {
  named("Sieć");
  const fs::path victim = t.data / "inny" / "dane.txt";
  fs::create_directories(victim.parent_path());
  writeBytes(victim, "dane innego");
  const std::string pid = std::to_string(::getpid());
  struct Case {
    const char* name;
    fs::path target;
    fs::path temporary;
    std::function<void()> save;
  };
  const Case cases[] = {
      {"current file", projects / "Sieć.db", projects / (".Sieć.db.zapis-" + pid), [&] { SaveCurrentFile(c, 0); }},
      {"archive copy", archive / "Sieć (2026-3-7).db", archive / (".Sieć (2026-3-7).db.zapis-" + pid),
       [&] { SaveCurrentFile(c, 2); }},
      {"autosave", projects / "$$$.db", projects / (".$$$.db.zapis-" + pid), [&] { AutosaveProjectFile(c); }},
      {"emergency copy", projects / "Sieć.db", projects / (".Sieć.db.awaria-" + pid + ".db"),
       [&] {
         fsys.failCopy = true;
         fsys.freeSpaceAnswer = std::optional<std::uint64_t>{};
         SaveCurrentFile(c, 0);
         fsys.failCopy = false;
         fsys.freeSpaceAnswer.reset();
       }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    writeBytes(k.target, "stara");
    fs::create_symlink(victim, k.temporary);
    k.save();
    EXPECT_EQ(bytesOf(victim), "dane innego");
    EXPECT_FALSE(fs::is_symlink(k.target));
    EXPECT_EQ(sectionCounts(k.target).count("1"), 1u);
    fs::remove(k.temporary);
  }
}

TEST_F(ProjectFileSave, TemporaryFilesOfStoppedSavesAreRemovedWhenTheirFolderIsSavedTo) {
  named("Sieć");
  writeBytes(projects / "Sieć.db", "stara");
  const std::string dead = std::to_string(endedProcess());
  const std::string live = std::to_string(::getpid());
  const auto longAgo = fs::file_time_type::clock::now() - std::chrono::hours(2);
  struct Case {
    fs::path file;
    bool old;
    bool removed;
  };
  const std::vector<Case> cases = {
      {projects / (".Sieć.db.zapis-" + dead), true, true},
      {projects / (".inny.db.zapis-" + dead), true, true},
      // Made under another name when its own was taken.
      {projects / (".inny.db.zapis-" + dead + "~2"), true, true},
      {projects / (".Sieć.db.awaria-" + dead + ".db"), true, true},
      {projects / (".Sieć.db.awaria-" + dead + ".PX"), true, true},
      {projects / (".Sieć.db.awaria-" + dead + ".db.jrn"), true, true},
      // The emergency copy's name that cannot be foretold.
      {projects / (".Sieć.db~48213.awaria-" + dead + ".db"), true, true},
      {backup / (".Sieć (2026-3-7).dbk.zapis-" + dead), true, true},  // the previous version's folder
      // A running process's files, whatever their age (of another target:
      // this save's own temporary file is renamed over its target).
      {projects / (".inny.db.zapis-" + live), true, false},
      {projects / (".inny.db.awaria-" + live + ".db"), true, false},
      // Written lately: perhaps a save running on another computer.
      {projects / (".Sieć.db.zapis-" + dead), false, false},
      // Names no save makes.
      {projects / ("Sieć.db.zapis-" + dead), true, false},
      {projects / (".Sieć.db.zapis-" + dead + "x"), true, false},
      {projects / (".Sieć.db.zapis-" + dead + "~"), true, false},
      {projects / (".Sieć.db.zapis-" + dead + "~2x"), true, false},
      {projects / (".Sieć.db.awaria-" + dead + ".txt"), true, false},
      {projects / (".Sieć.db.awaria-" + dead), true, false},
      // A folder this save does not write to.
      {archive / (".Sieć.db.zapis-" + dead), true, false},
  };
  // The same name cannot be both old and fresh: the fresh one lives in a
  // folder of its own beside the old ones.
  std::vector<fs::path> paths;
  for (std::size_t i = 0; i < cases.size(); ++i) {
    fs::path p = cases[i].file;
    if (!cases[i].old) {
      fs::create_directories(projects / "swiezy");
      p = projects / "swiezy" / p.filename();
    }
    paths.push_back(p);
    writeBytes(p, "niedokończony zapis");
    if (cases[i].old) fs::last_write_time(p, longAgo);
  }
  SaveCurrentFile(c, 0);
  ASSERT_NE(bytesOf(projects / "Sieć.db"), "stara");
  // The fresh file's folder is saved to as well.
  writeBytes(projects / "swiezy" / "Sieć.db", "stara");
  t.topic.currentFolder = (projects / "swiezy").string();
  t.topic.currentPath = (projects / "swiezy" / "Sieć.db").string();
  SaveCurrentFile(c, 0);
  ASSERT_NE(bytesOf(projects / "swiezy" / "Sieć.db"), "stara");
  for (std::size_t i = 0; i < cases.size(); ++i)
    EXPECT_EQ(fs::exists(paths[i]), !cases[i].removed) << paths[i];
}

}  // namespace
}  // namespace database

namespace database {
namespace {

using support::kOwner;
using support::kPlanter;
using support::PlantAs;

fs::perms plantedModeOf(const fs::path& p) { return fs::symlink_status(p).permissions() & fs::perms::mask; }

// The mode a new file gets from this process's creation mask.
fs::perms newFileMode() {
  const mode_t mask = ::umask(0);
  ::umask(mask);
  return static_cast<fs::perms>(0666 & ~mask);
}

// The projects, archive and backup folders shared with another user, who
// may make files in them (and who reaches them through the data folder).
// The tests run as root; what the other user puts there is made by a
// process of that user.
class SharedFolderSave : public ProjectFileSave {
 protected:
  fs::path elsewhere;  // files of other users, out of the shared folders

  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "a copy as another user is started by root only";
    ProjectFileSave::SetUp();
    fs::permissions(t.data, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    for (const fs::path& p : {projects, archive, backup}) fs::permissions(p, fs::perms::all);
    elsewhere = t.data / "inne";
    fs::create_directories(elsewhere);
    fs::permissions(elsewhere, fs::perms::all);
  }
  void TearDown() override { fs::remove_all(t.data); }

  // A file of `uid` with `text`, made by that user with `mode`.
  static void fileOf(unsigned uid, const fs::path& p, const std::string& text, mode_t mode) {
    ASSERT_TRUE(PlantAs(uid, [&] {
      { std::ofstream(p, std::ios::binary) << text; }
      return ::chmod(p.c_str(), mode) == 0;
    })) << p;
  }
  // The other user puts a link to `to` at `at`.
  static void linkPlanted(const fs::path& at, const fs::path& to) {
    ASSERT_TRUE(PlantAs(kPlanter, [&] { return ::symlink(to.c_str(), at.c_str()) == 0; })) << at;
  }
};

// The other user takes the names a save tries first (known to everyone
// from the process number): the check that the folder takes new files and
// the temporary file the copy is built under. The save is made by its
// normal copy all the same, with no message, and what was planted stays.
TEST_F(SharedFolderSave, NamesTakenBeforehandDoNotStopTheSave) {
  named("Sieć");
  const std::string pid = std::to_string(::getpid());
  const fs::path victim = elsewhere / "dane.txt";
  fileOf(kOwner, victim, "dane", 0644);
  struct Case {
    const char* name;
    fs::path target;
    std::function<bool()> save;
  };
  const Case cases[] = {
      {"current file", projects / "Sieć.db",
       [&] { return SaveProjectFile(c, t.topic.currentPath, save_message::CurrentFile); }},
      {"autosave", projects / "$$$.db",
       [&] { return SaveProjectFile(c, (projects / "$$$.db").string(), save_message::Autosave); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    writeBytes(k.target, "stara");
    std::vector<fs::path> planted = {projects / (".zapis-proba-" + pid)};
    const fs::path temp = projects / ("." + k.target.filename().string() + ".zapis-" + pid);
    planted.push_back(temp);
    for (int n = 1; n < 100; ++n) planted.push_back(temp.string() + "~" + std::to_string(n));
    ASSERT_TRUE(PlantAs(kPlanter, [&] {
      bool ok = ::symlink(victim.c_str(), planted[0].c_str()) == 0;
      for (std::size_t i = 1; i < planted.size(); ++i) ok = std::ofstream(planted[i]) << "x" && ok;
      return ok;
    }));
    t.messages.clear();
    EXPECT_TRUE(k.save());
    EXPECT_TRUE(t.messages.callsOf(CallKind::Message).empty());
    for (const auto& h : t.messages.callsOf(CallKind::ShowStatusHint))
      EXPECT_EQ(h.hint, HintKind::Notice) << h.line1;
    ASSERT_NE(bytesOf(k.target), "stara");
    EXPECT_EQ(sectionCounts(k.target).count("1"), 1u);
    EXPECT_TRUE(fs::is_symlink(planted[0]));
    for (std::size_t i = 1; i < planted.size(); ++i) EXPECT_EQ(bytesOf(planted[i]), "x") << planted[i];
    EXPECT_EQ(bytesOf(victim), "dane");
    for (const fs::path& p : planted) fs::remove(p);
  }
}

// A folder the other user put at the autosave's name: the autosave, which
// runs by itself every few minutes, says in a hint that it did not save
// there, as its other refusals do, instead of raising a window every time;
// the folder stays.
TEST_F(SharedFolderSave, AFolderAtTheAutosavesNameIsSaidInAHint) {
  named("Sieć");
  const fs::path autosave = projects / "$$$.db";
  ASSERT_TRUE(PlantAs(kPlanter, [&] { return ::mkdir(autosave.c_str(), 0755) == 0; }));
  t.messages.clear();
  EXPECT_TRUE(AutosaveProjectFile(c));
  EXPECT_TRUE(t.messages.dialogs().empty());
  const auto hints = t.messages.callsOf(CallKind::ShowStatusHint);
  ASSERT_FALSE(hints.empty());
  EXPECT_EQ(hints.back().hint, HintKind::Warning);
  EXPECT_EQ(hints.back().line1, "Dane nie zostały zapisane do pliku: " + autosave.string());
  EXPECT_TRUE(fs::is_directory(fs::symlink_status(autosave)));
}

// "Zapisz jako" onto a name the other user prepared: a link to their file
// of mode 6777, that file itself, or a link to nothing. The saved file has
// no set-ID or sticky bit; it keeps the read and write permissions of a
// regular file it replaces, and takes the creation mask where the name was
// a link. The other user's file is left as it was.
TEST_F(SharedFolderSave, SaveAsTakesNoModeThroughALinkAndNoSetIdBits) {
  named("Sieć");
  const fs::path theirs = elsewhere / "ich.db", absent = elsewhere / "brak.db";
  fileOf(kPlanter, theirs, "ich dane", 06777);
  const fs::perms theirMode = plantedModeOf(theirs);
  ASSERT_TRUE((theirMode & fs::perms::set_uid) != fs::perms::none);
  struct Case {
    const char* name;
    std::function<void(const fs::path&)> plant;
    bool asked;  // "Plik ... istnieje."
    fs::perms mode;
  };
  const Case cases[] = {
      {"link to their file", [&](const fs::path& at) { linkPlanted(at, theirs); }, true, newFileMode()},
      {"their file", [&](const fs::path& at) { fileOf(kPlanter, at, "ich", 06777); }, true,
       fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read | fs::perms::group_write |
           fs::perms::others_read | fs::perms::others_write},
      {"link to nothing", [&](const fs::path& at) { linkPlanted(at, absent); }, false, newFileMode()},
  };
  int n = 0;
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    const fs::path chosen = projects / ("Nowy " + std::to_string(++n) + ".db");
    k.plant(chosen);
    dialog.answers.push_back(chosen.string());
    t.messages.clear();
    if (k.asked) t.messages.answerNext(DialogAnswer::Yes);
    SaveProjectFileAs(c, 0);
    EXPECT_EQ(t.messages.questions().size(), k.asked ? 1u : 0u);
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(chosen)));
    EXPECT_EQ(sectionCounts(chosen).count("1"), 1u);
    EXPECT_EQ(plantedModeOf(chosen), k.mode);
    EXPECT_EQ(bytesOf(theirs), "ich dane");
    EXPECT_EQ(plantedModeOf(theirs), theirMode);
    EXPECT_FALSE(fs::exists(fs::symlink_status(absent)));
    FileLockContext lockCtx{t.topic, lock, fsys, t.messages};
    ReleaseFileLock(lockCtx);
  }
}

// Making a read-only file writable reaches only the regular file at the
// name: through a link the other user put there (to a read-only file of
// ours) it changes nothing and fails; a file of mode 0 at the name, which
// cannot even be opened for reading by a plain user, is made writable for
// its owner; a file with a second name the other user gave it is not.
TEST_F(SharedFolderSave, ClearingReadOnlyTouchesOnlyTheFileAtTheName) {
  const fs::path ours = t.data / "nasze.db", link = projects / "Sieć.db", plain = projects / "Zero.db";
  writeBytes(ours, "nasze dane");
  ::chmod(ours.c_str(), 0444);
  linkPlanted(link, ours);
  LocalFileSystem files;
  EXPECT_FALSE(files.isReadOnly(link.string()));
  EXPECT_FALSE(files.clearReadOnly(link.string()));
  EXPECT_EQ(plantedModeOf(ours), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_TRUE(fs::is_symlink(link));

  fileOf(kOwner, plain, "zero", 0);
  ASSERT_TRUE(PlantAs(kOwner, [&] {
    LocalFileSystem own;
    return own.isReadOnly(plain.string()) && own.clearReadOnly(plain.string()) && !own.isReadOnly(plain.string());
  }));
  EXPECT_EQ(plantedModeOf(plain), fs::perms::owner_write);

  // Read-only for its owner, open to the others, so that even protected
  // hard links let the other user give it a name in the shared folder.
  const fs::path kept = elsewhere / "Drugie.db", named = projects / "Drugie.db";
  fileOf(kOwner, kept, "drugie", 0446);
  ASSERT_TRUE(PlantAs(kPlanter, [&] { return ::link(kept.c_str(), named.c_str()) == 0; }));
  EXPECT_TRUE(PlantAs(kOwner, [&] { return !LocalFileSystem().clearReadOnly(named.string()); }));
  EXPECT_EQ(plantedModeOf(kept), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read |
                                     fs::perms::others_write);
}

// A link the other user puts at the name of the file saved, to a read-only
// file of ours elsewhere: at the current file (where "Tak" is ready for a
// question about a read-only file), the autosave, the dated archive copy
// and the previous version's copy. No question is asked about the link,
// the file it points to keeps its mode and bytes, and each name ends as a
// file of its own with what was saved there.
TEST_F(SharedFolderSave, LinksAtTheSavedNamesChangeNothingTheyPointTo) {
  named("Sieć");
  const fs::path ours = t.data / "nasze.db";
  writeBytes(ours, "nasze dane");
  const fs::path setId = elsewhere / "ich.db";
  fileOf(kPlanter, setId, "ich dane", 06777);
  const fs::perms setIdMode = plantedModeOf(setId);
  struct Case {
    const char* name;
    fs::path at;
    fs::path to;
    std::function<void()> save;
    bool previousVersion;  // the name holds the file before the save
  };
  const Case cases[] = {
      {"current file", projects / "Sieć.db", ours, [&] { SaveCurrentFile(c, 0); }, false},
      {"autosave", projects / "$$$.db", ours, [&] { AutosaveProjectFile(c); }, false},
      {"archive copy", archive / "Sieć (2026-3-7).db", ours, [&] { SaveCurrentFile(c, 2); }, false},
      {"archive copy to a set-ID file", archive / "Sieć (2026-3-7).db", setId, [&] { SaveCurrentFile(c, 2); },
       false},
      {"previous version", backup / "Sieć (2026-3-7).dbk", ours, [&] { SaveCurrentFile(c, 0); }, true},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    ::chmod(ours.c_str(), 0444);
    writeBytes(projects / "Sieć.db", "stara");
    fs::remove(k.at);
    linkPlanted(k.at, k.to);
    t.messages.clear();
    t.messages.answerNext(DialogAnswer::Yes);
    k.save();
    EXPECT_TRUE(t.messages.questions().empty());
    EXPECT_TRUE(t.messages.callsOf(CallKind::Message).empty());
    EXPECT_EQ(bytesOf(ours), "nasze dane");
    EXPECT_EQ(plantedModeOf(ours), fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
    EXPECT_EQ(bytesOf(setId), "ich dane");
    EXPECT_EQ(plantedModeOf(setId), setIdMode);
    ASSERT_TRUE(fs::is_regular_file(fs::symlink_status(k.at)));
    if (k.previousVersion) {
      EXPECT_EQ(bytesOf(k.at), "stara");
    } else {
      EXPECT_EQ(sectionCounts(k.at).count("1"), 1u);
    }
    EXPECT_EQ(plantedModeOf(k.at) & (fs::perms::set_uid | fs::perms::set_gid | fs::perms::sticky_bit), fs::perms::none);
    fs::remove(k.at);
  }
}

// The archive and backup folders are missing from a data folder the other
// user may write into, and he puts at their names a link to a folder of
// ours holding copies of the same names, or a file. The dated archive copy
// and the previous version's copy are refused with a message that names
// what stands there, nothing is written into our folder, and what he put
// there stays.
TEST_F(SharedFolderSave, ALinkOrAFileAtTheArchiveOrBackupFolderIsRefusedByWhatStandsThere) {
  named("Sieć");
  fs::permissions(t.data, fs::perms::all);
  const fs::path ourFolder = t.data / "nasze";
  fs::create_directories(ourFolder);
  struct Case {
    const char* name;
    fs::path folder;
    const char* copy;
    std::function<bool(const fs::path&)> plant;
    const char* standing;
    std::function<void()> save;
  };
  auto link = [&](const fs::path& at) { return ::symlink(ourFolder.c_str(), at.c_str()) == 0; };
  auto file = [&](const fs::path& at) { return static_cast<bool>(std::ofstream(at) << "ich"); };
  const Case cases[] = {
      {"link at the archive", archive, "Sieć (2026-3-7).db", link, "dowiązanie symboliczne",
       [&] { SaveCurrentFile(c, 2); }},
      {"file at the archive", archive, "Sieć (2026-3-7).db", file, "plik", [&] { SaveCurrentFile(c, 2); }},
      {"link at the backup folder", backup, "Sieć (2026-3-7).dbk", link, "dowiązanie symboliczne",
       [&] { SaveCurrentFile(c, 0); }},
      {"file at the backup folder", backup, "Sieć (2026-3-7).dbk", file, "plik", [&] { SaveCurrentFile(c, 0); }},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    writeBytes(projects / "Sieć.db", "stara");
    writeBytes(ourFolder / k.copy, "nasza kopia");
    fs::remove_all(k.folder);
    ASSERT_TRUE(PlantAs(kPlanter, [&] { return k.plant(k.folder); }));
    t.messages.clear();
    k.save();
    const auto msgs = t.messages.callsOf(CallKind::Message);
    ASSERT_EQ(msgs.size(), 1u);
    const std::string said = msgs[0].line1 + " " + msgs[0].line2;
    EXPECT_NE(said.find(k.folder.string() + " nie jest folderem: jest tam " + k.standing + "."), std::string::npos)
        << said;
    EXPECT_EQ(bytesOf(ourFolder / k.copy), "nasza kopia");
    EXPECT_EQ(std::distance(fs::directory_iterator(ourFolder), fs::directory_iterator()), 1);
    EXPECT_EQ(fs::symlink_status(k.folder).type(), k.standing == std::string("plik") ? fs::file_type::regular
                                                                                      : fs::file_type::symlink);
    fs::remove(k.folder);
    fs::remove(ourFolder / k.copy);
    fs::create_directories(k.folder);
  }
}

// What the save of the current file tells its caller, who replaces or
// leaves the topic only when the data were written: the save itself, the
// emergency save and a save under another name instead say so; a folder
// that takes no file (as an ordinary user meets it), a read-only target
// kept, a cancelled save dialog, a very large file protected with the
// dialog cancelled and a version 3.0 file kept say no.
TEST_F(ProjectFileSave, TheCurrentFilesSaveSaysWhetherTheDataWereWritten) {
  const fs::path closed = t.data / "zamkniety";
  struct Case {
    const char* name;
    std::function<void()> arrange;
    bool saved;
  };
  const Case cases[] = {
      {"saved", [] {}, true},
      {"emergency save", [&] { fsys.failCopy = true; }, true},
      {"folder takes no file",
       [&] {
         fs::create_directories(closed);
         t.topic.currentFolder = closed.string();
         t.topic.currentPath = (closed / "Sieć.db").string();
         writeBytes(closed / "Sieć.db", "stara");
         ::chmod(closed.c_str(), 0555);
       },
       false},
      {"read-only target kept",
       [&] {
         writeBytes(projects / "Sieć.db", "stara");
         ::chmod((projects / "Sieć.db").c_str(), 0444);
         t.messages.answerNext(DialogAnswer::No);
       },
       false},
      {"unnamed, dialog cancelled", [&] { t.topic.currentPath = kNoFileName; }, false},
      {"much larger file kept, saved as another",
       [&] {
         writeBytes(projects / "Sieć.db", std::string(2'000'000, 'x'));
         t.messages.answerNext(DialogAnswer::No);
         dialog.answers.push_back((projects / "Inna.db").string());
       },
       true},
      {"much larger file kept, dialog cancelled",
       [&] {
         writeBytes(projects / "Sieć.db", std::string(2'000'000, 'x'));
         t.messages.answerNext(DialogAnswer::No);
       },
       false},
      {"version 3.0 kept",
       [&] {
         t.topic.topicState = "wersja 3.0";
         t.messages.answerNext(DialogAnswer::Cancel);
       },
       false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    t.messages.clear();
    dialog.requests.clear();
    dialog.answers.clear();
    fsys.failCopy = false;
    std::error_code ec;
    fs::permissions(closed, fs::perms::owner_all, ec);
    fs::remove_all(closed, ec);
    for (const char* f : {"Sieć.db", "Inna.db", "Sieć.blk", "Inna.blk"}) {
      fs::permissions(projects / f, fs::perms::owner_all, ec);
      fs::remove(projects / f, ec);
    }
    named("Sieć");
    window.modified = true;
    k.arrange();
    support::WithoutRootOverride asUser;
    ASSERT_TRUE(asUser.active());
    EXPECT_EQ(SaveCurrentFile(c, 0), k.saved);
  }
  std::error_code ec;
  fs::permissions(closed, fs::perms::owner_all, ec);
}

}  // namespace
}  // namespace database

namespace database {
namespace {

using support::kMemberA;
using support::kMemberB;
using support::kTeam;

// The projects, archive and backup folders of a design team: the
// administrator's, of the team's group, setgid and perhaps sticky; the
// members work with the creation mask 002. The member who saves runs as
// himself in a process of his own (root may replace anyone's file), and
// reports what the program told him.
class TeamFolderSave : public ProjectFileSave {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "the members' copies are started by root only";
    ProjectFileSave::SetUp();
    fs::permissions(t.data, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                                fs::perms::others_read | fs::perms::others_exec);
    // The working tables are the saving member's own in the program; here
    // everyone may write them.
    fs::permissions(t.working(), fs::perms::all);
    for (const auto& e : fs::directory_iterator(t.working()))
      fs::permissions(e.path(), fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                    fs::perms::group_write | fs::perms::others_read | fs::perms::others_write);
  }
  void TearDown() override { fs::remove_all(t.data); }

  void teamFolders(bool sticky) {
    for (const fs::path& p : {projects, archive, backup}) {
      fs::remove_all(p);
      ASSERT_TRUE(support::MakeTeamFolder(p, sticky)) << p;
    }
  }
  // A file of member A at `p`, made by him, then given `mode`.
  static void fileOfA(const fs::path& p, const std::string& text, mode_t mode) {
    ASSERT_TRUE(support::AsMember(kMemberA, [&] {
      { std::ofstream(p, std::ios::binary) << text; }
      return ::chmod(p.c_str(), mode) == 0;
    })) << p;
  }
  // What member B was told while `work` ran as him: every window, question
  // and status hint, one a line.
  std::string toldB(const std::function<void()>& work) {
    const std::optional<std::string> said = support::ReportAsMember(kMemberB, [&] {
      t.messages.clear();
      t.messages.answerAllWith(DialogAnswer::No);
      work();
      std::string out;
      for (const support::RecordedCall& k : t.messages.calls()) {
        if (k.kind == CallKind::Message)
          out += "okno: " + k.caption + " / " + k.line1 + " / " + k.line2 + (k.logged ? " (log)" : "") + "\n";
        else if (k.kind == CallKind::YesNo || k.kind == CallKind::YesNoCancel)
          out += "pytanie: " + k.caption + " / " + k.line1 + " / " + k.line2 + "\n";
        else if (k.kind == CallKind::ShowStatusHint)
          out += "podpowiedź " + std::to_string(static_cast<int>(k.hint)) + ": " + k.line1 + "\n";
      }
      return out;
    });
    EXPECT_TRUE(said.has_value()) << "member B's copy did not run";
    return said.value_or("");
  }
  static uid_t ownerOf(const fs::path& p) {
    struct stat st {};
    return ::lstat(p.c_str(), &st) == 0 ? st.st_uid : static_cast<uid_t>(-1);
  }
};

// Member A's autosave or dated archive copy stands where member B's copy
// goes. Where the folder lets B replace it (2775), B's copy replaces it;
// where its sticky bit keeps it A's (3775), B's copy is written into it,
// which the group may write: it stays A's file and holds B's copy. Where B
// may not write it either (A made it 0644), B is told once in a window
// which file it is, whose, and that the folder does not let it be replaced,
// and at every autosave in the warning hint, and A's file stays as it was.
// The topic's own file of A is never written in place: its save says the
// same and leaves the file.
TEST_F(TeamFolderSave, AMembersCopyIsWrittenIntoWhereTheFolderKeepsItOrItsOwnerIsNamed) {
  named("Sieć");
  const std::string autosave = (projects / "$$$.db").string();
  const std::string archived = (archive / "Sieć (2026-3-7).db").string();
  const std::string topic = (projects / "Sieć.db").string();
  const std::string autosaved = "podpowiedź 3: Automatyczny zapis do pliku:   " + autosave + "\n";
  auto keptBy = [](const std::string& file) {
    return "Plik " + file + " należy do użytkownika uid " + std::to_string(kMemberA) +
           ", a folder nie pozwala go zastąpić.";
  };
  auto autosaveTwice = [&] {
    AutosaveProjectFile(c);
    AutosaveProjectFile(c);
  };
  struct Case {
    const char* name;
    std::string file;
    bool sticky;
    mode_t mode;
    std::function<void()> save;
    std::string told;
    bool written;
  };
  const Case cases[] = {
      {"autosave, 2775", autosave, false, 0664, autosaveTwice, autosaved + autosaved, true},
      {"autosave, 3775", autosave, true, 0664, autosaveTwice, autosaved + autosaved, true},
      {"autosave of mode 0644, 3775", autosave, true, 0644, autosaveTwice,
       autosaved + "podpowiedź 4: Dane nie zostały zapisane do pliku: " + autosave + "\n" +
           "okno: Problem zewnętrzny! / Dane nie zostały zapisane do pliku: " + autosave + " / " + keptBy(autosave) +
           " (log)\n" + autosaved + "podpowiedź 4: Dane nie zostały zapisane do pliku: " + autosave + "\n",
       false},
      {"dated archive copy, 2775", archived, false, 0664, [&] { SaveCurrentFile(c, 2); }, "", true},
      {"dated archive copy, 3775", archived, true, 0664, [&] { SaveCurrentFile(c, 2); }, "", true},
      {"the topic's file, 3775", topic, true, 0664, [&] { SaveProjectFile(c, topic, save_message::CurrentFile); },
       "okno: Problem zewnętrzny! / Dane nie zostały zapisane do pliku: " + topic + " / " + keptBy(topic) +
           " (log)\n",
       false},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    teamFolders(k.sticky);
    fileOfA(k.file, "A", k.mode);
    t.topic.autosaveRefusal.clear();
    EXPECT_EQ(toldB(k.save), k.told);
    if (!k.written) {
      EXPECT_EQ(bytesOf(k.file), "A");
      continue;
    }
    ASSERT_NE(bytesOf(k.file), "A");
    const db::Record h = headerOf(k.file);
    EXPECT_EQ(h[1 + 40], txt("Sieć"));
    EXPECT_EQ(sectionCounts(k.file).count("1"), 1u);
    EXPECT_EQ(ownerOf(k.file), k.sticky ? kMemberA : kMemberB);
    EXPECT_EQ(fs::status(k.file).permissions(), static_cast<fs::perms>(0664));
  }
}

// Member A's previous-version copy of the same day in the team's backup
// folder, when member B saves the topic: written into where B may write it
// (it then holds the version before B's save); otherwise B is told which
// copy it is, whose, and that the folder does not let it be replaced,
// instead of a line that names the topic; the topic is saved either way.
TEST_F(TeamFolderSave, AMembersBackupOfTheDayIsWrittenIntoOrItsOwnerIsNamed) {
  named("Sieć");
  const std::string topic = (projects / "Sieć.db").string();
  const std::string kept = (backup / "Sieć (2026-3-7).dbk").string();
  struct Case {
    const char* name;
    bool sticky;
    mode_t mode;
    std::string told;
    const char* backupHolds;
  };
  const Case cases[] = {
      {"2775", false, 0664, "", "stara"},
      {"3775", true, 0664, "", "stara"},
      {"mode 0644, 3775", true, 0644,
       "okno: Uwaga ! / Niemożliwe utworzenie kopii poprzedniej wersji / Plik " + kept +
           " należy do użytkownika uid " + std::to_string(kMemberA) + ", a folder nie pozwala go zastąpić. (log)\n",
       "A"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    teamFolders(k.sticky);
    fileOfA(kept, "A", k.mode);
    EXPECT_EQ(toldB([&] {
                writeBytes(topic, "stara");  // B's own topic file
                SaveCurrentFile(c, 0);
              }),
              k.told);
    EXPECT_EQ(bytesOf(kept), k.backupHolds);
    EXPECT_EQ(ownerOf(kept), k.sticky ? kMemberA : kMemberB);
    EXPECT_NE(bytesOf(topic), "stara");
    EXPECT_EQ(sectionCounts(topic).count("1"), 1u);
  }
}


// A team keeps its topics in a group folder (setgid; sticky or not). Member
// A has lipowa.db open in his copy; this copy has its own topic open beside
// it and saves it over lipowa.db, as "Zapisz jako", as the archive's save
// as and as the export of a project, answering "Tak" to the question. A's
// file is left byte for byte, the user is told that the topic's lock cannot
// be taken, and this copy's topic keeps its file, state and lock. Once A
// has closed lipowa.db the same save goes through.
TEST_F(ProjectFileSave, ASaveNeverWritesOverATopicAnotherMemberHolds) {
  if (::geteuid() != 0) GTEST_SKIP() << "a member's copy is started by root only";
  fs::permissions(t.data, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  const std::string theirs = "dane tematu lipowa";
  const std::string theirLine = LockFileLine("lipowa", "STANOWISKO-A");
  FileLockContext lockCtx{t.topic, lock, fsys, t.messages};
  int n = 0;
  for (const bool sticky : {false, true}) {
    for (const int kind : {0, 1, 5}) {
      SCOPED_TRACE("kind " + std::to_string(kind) + (sticky ? " in a 3775 folder" : " in a 2775 folder"));
      const fs::path team = t.data / ("zespol-" + std::to_string(++n));
      ASSERT_TRUE(support::MakeTeamFolder(team, sticky));
      t.topic.currentFolder = team.string();
      t.topic.currentFileName = "Sieć";
      t.topic.currentPath = (team / "Sieć.db").string();
      t.topic.topicState = topic_state::Current;
      AcquireFileLock(lockCtx);
      ASSERT_TRUE(lock.held);
      window.modified = true;
      const fs::path lipowa = team / "lipowa.db", blk = team / "lipowa.blk";
      ASSERT_TRUE(support::AsMember(support::kMemberA, [&] { return static_cast<bool>(std::ofstream(lipowa) << theirs); }));
      std::optional<support::MemberHoldingLock> a;
      a.emplace(support::kMemberA, blk.string(), theirLine);
      ASSERT_TRUE(a->held());

      t.messages.clear();
      dialog.answers.push_back(lipowa.string());
      t.messages.answerNext(DialogAnswer::Yes);
      SaveProjectFileAs(c, kind);
      const auto questions = t.messages.questions();
      ASSERT_EQ(questions.size(), 1u);
      EXPECT_EQ(questions[0].line1, "Plik lipowa.db istnieje.");
      const auto msgs = t.messages.callsOf(CallKind::Message);
      ASSERT_EQ(msgs.size(), 1u);
      EXPECT_EQ(msgs[0].caption, "Problem zewnętrzny!");
      EXPECT_EQ(msgs[0].line1, "Niemożliwe założenie blokady - plik:  lipowa.blk");
      EXPECT_EQ(msgs[0].line2, "Plik jest zajęty przez system lub otwarty przez innego użytkownika.");
      EXPECT_EQ(bytesOf(lipowa), theirs);
      EXPECT_EQ(bytesOf(blk), theirLine);
      EXPECT_TRUE(support::LockFileHeldByOther(blk.string()));
      // Nothing of the save is left beside A's file either.
      std::set<std::string> names;
      for (const auto& e : fs::directory_iterator(team)) names.insert(e.path().filename().string());
      EXPECT_EQ(names, (std::set<std::string>{"Sieć.blk", "lipowa.blk", "lipowa.db"}));
      EXPECT_EQ(t.topic.currentPath, (team / "Sieć.db").string());
      EXPECT_EQ(t.topic.currentFileName, "Sieć");
      EXPECT_EQ(t.topic.topicState, "Aktualny");
      EXPECT_TRUE(window.modified);
      ASSERT_TRUE(lock.held);
      EXPECT_EQ(lock.held->path(), (team / "Sieć.blk").string());
      EXPECT_TRUE(support::LockFileHeldByOther((team / "Sieć.blk").string()));
      EXPECT_EQ(window.autosaveSuspended, 0);

      a.reset();  // A closes lipowa.db
      t.messages.clear();
      dialog.answers.push_back(lipowa.string());
      t.messages.answerNext(DialogAnswer::Yes);
      SaveProjectFileAs(c, kind);
      EXPECT_TRUE(t.messages.callsOf(CallKind::Message).empty());
      EXPECT_EQ(sectionCounts(lipowa).count("1"), 1u);
      if (kind == 0) {
        EXPECT_EQ(t.topic.currentPath, lipowa.string());
        ASSERT_TRUE(lock.held);
        EXPECT_EQ(lock.held->path(), blk.string());
        EXPECT_FALSE(fs::exists(team / "Sieć.blk"));
      } else {
        // The copy held the lock only while it wrote.
        EXPECT_EQ(t.topic.currentPath, (team / "Sieć.db").string());
        EXPECT_FALSE(fs::exists(blk));
      }
      ReleaseFileLock(lockCtx);
    }
  }
}

}  // namespace
}  // namespace database
