// Nothing found in a folder others share is started, loaded or handed to the
// desktop unless nobody but the user and the administrator could have put
// it there or changed it: the wells program and the instructions folder of
// the menus, through the program's own menus and commands, and the HTTP
// module. What is refused is said to the user with its reason.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <QProcess>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "program_windows_fixture.h"
#include "shell/ui/http_text_fetch.h"
#include "shell/ui/menu_form.h"
#include "support/message_recorder.h"
#include "support/planting_copy.h"
#include "support/test_dirs.h"

namespace main_form_test {
namespace {

namespace fs = std::filesystem;

// A folder of the kind the case asks for, made by the administrator (the
// user the program runs as here).
enum class FolderKind { Own, Team, Open };

// Makes a case's folder with fixed rights: for Team the shared helper sets them, for the other two
// kinds a chmod follows the creation, because create_directories gives rights cut by the process's
// umask.
void makeFolder(const fs::path& folder, FolderKind kind) {
  fs::create_directories(folder);
  if (kind == FolderKind::Team) {
    ASSERT_TRUE(support::MakeTeamFolder(folder, false));
  } else {
    // 01777 lets everyone create entries but, through the sticky bit, keeps users from removing or
    // renaming one another's; 0755 leaves writing to the owner.
    ASSERT_EQ(::chmod(folder.c_str(), kind == FolderKind::Open ? 01777 : 0755), 0);
  }
}

// A script that marks that it ran.
bool writeMarkingScript(const fs::path& at, const fs::path& marker) {
  // The stream is a temporary, so it is flushed and closed at the end of this statement; a script
  // still open for writing could not be executed.
  std::ofstream(at) << "#!/bin/sh\ntouch '" << marker.string() << "'\n";
  return ::chmod(at.c_str(), 0755) == 0;
}

// Points the program's data folder at folders of differing ownership and rights and catches what
// the program says. The tests run as root, so "the user" is root here and the other users appear
// as numeric ids in the expected reasons.
class NothingRunFromASharedFolder : public ProgramWindows {
 protected:
  void SetUp() override {
    // The skip returns before the base SetUp, so no program is started; TearDown still runs, which
    // is why it asks for app_ first.
    if (::geteuid() != 0) GTEST_SKIP() << "copies as other users are started by root only";
    ProgramWindows::SetUp();
    ASSERT_EQ(::chmod(data_.c_str(), 0755), 0);  // the members reach their folders
    startOnNewTopic();
    // The commands run through the program's menus; what they say is recorded.
    held_ = app_->messages;
    app_->messages = &said_;
  }
  void TearDown() override {
    // The recorder is a member of this class and is destroyed before the base's members, so the
    // program must get its own message service back before the base takes it down. Data goes back
    // to the fixture's folder, since the cases point it at their own.
    if (app_) {
      app_->messages = held_;
      app_->folders.Data = data_.string();
    }
    ProgramWindows::TearDown();
  }

  support::MessageRecorder said_;
  database::MessageService* held_ = nullptr;
};

// Each case puts Welnarok.exe into a new folder in its own way, makes that folder the data folder
// and triggers the menu command. Three things are then compared: the marker file the script
// leaves, the paths given to startProgram and the recorded messages.
TEST_F(NothingRunFromASharedFolder, WellsProgramStartsOnlyWhenNobodyElseCouldHavePutItThere) {
  shell::TFormMenu& menu = *forms_->FormMenu;
  // Started and waited for, so that a program that ran has left its mark
  // when the command returns.
  std::vector<std::string> started;
  menu.startProgram = [&](const std::string& program) {
    started.push_back(program);
    QProcess::execute(QString::fromStdString(program), {});
  };
  // The link case points at this script. Its folder and owner are acceptable, so a refusal there
  // can come from the link alone.
  const fs::path good = data_ / "dobry";
  makeFolder(good, FolderKind::Own);
  ASSERT_TRUE(writeMarkingScript(good / "Welnarok.exe", data_ / "dobry-uruchomiony"));

  struct Case {
    const char* name;
    FolderKind folder;
    std::function<bool(const fs::path& program, const fs::path& marker)> plant;
    const char* reason;  // "" runs; else the reason, the folder's name written as %
  };
  // The first two cases also lie in folders others can write, yet the expected reason names the
  // file's owner; the folder is named when the file itself is root's own, as in the fourth case.
  const Case cases[] = {
      {"a member's script in the team folder", FolderKind::Team,
       [](const fs::path& p, const fs::path& m) {
         return support::AsMember(support::kMemberB, [&] { return writeMarkingScript(p, m); });
       },
       "Właścicielem jest inny użytkownik: 64204."},
      {"another user's script in a folder anyone may write", FolderKind::Open,
       [](const fs::path& p, const fs::path& m) {
         return support::PlantAs(support::kPlanter, [&] { return writeMarkingScript(p, m); });
       },
       "Właścicielem jest inny użytkownik: 64201."},
      {"a link to a good program", FolderKind::Own,
       [&](const fs::path& p, const fs::path&) { return ::symlink((good / "Welnarok.exe").c_str(), p.c_str()) == 0; },
       "Pod tą nazwą jest dowiązanie symboliczne (właściciel: root)."},
      {"the user's own program in the team folder", FolderKind::Team, writeMarkingScript,
       "Folder % mogą zmieniać także inni użytkownicy (właściciel: root)."},
      {"the user's own program in his own folder", FolderKind::Own, writeMarkingScript, ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Names are numbered from 1, as dane1 and uruchomiony1, so a marker left by one case can't be
    // taken for the next one's. The marker lies beside the folder, not in it.
    const fs::path folder = data_ / ("dane" + std::to_string(++n)), marker = data_ / ("uruchomiony" + std::to_string(n));
    makeFolder(folder, c.folder);
    ASSERT_TRUE(c.plant(folder / "Welnarok.exe", marker));
    app_->folders.Data = folder.string();
    said_.clear();
    started.clear();
    menu.Studnie_typowe1->trigger();
    std::string reason = c.reason;
    // In the fourth case % becomes the full path ending in dane4; the reasons without % stay as
    // written.
    if (const auto at = reason.find('%'); at != std::string::npos) reason.replace(at, 1, folder.string());
    if (reason.empty()) {
      EXPECT_TRUE(fs::exists(marker));
      EXPECT_EQ(started, std::vector<std::string>{(folder / "Welnarok.exe").string()});
      EXPECT_TRUE(said_.calls().empty());
    } else {
      EXPECT_FALSE(fs::exists(marker));
      EXPECT_TRUE(started.empty());
      ASSERT_EQ(said_.calls().size(), 1u);
      EXPECT_EQ(said_.calls()[0].caption, "Uwaga!");
      EXPECT_EQ(said_.calls()[0].line1, "Nie uruchomiono programu: " + (folder / "Welnarok.exe").string());
      EXPECT_EQ(said_.calls()[0].line2, reason);
    }
  }
  // The link case ignores its marker argument: the script behind the link would touch
  // dobry-uruchomiony, so the check of the case's marker can't show that it ran and this one is
  // needed.
  EXPECT_FALSE(fs::exists(data_ / "dobry-uruchomiony"));
}

TEST_F(NothingRunFromASharedFolder, InstructionsFolderIsHandedOverOnlyWhenNobodyElseCouldHaveMadeIt) {
  shell::TFormMenu& menu = *forms_->FormMenu;
  std::vector<std::string> handed;
  // Replaces the handover to the desktop with a record, so no file manager opens.
  menu.handToDesktop = [&](const std::string& what) { handed.push_back(what); };
  const fs::path elsewhere = data_ / "gdzie-indziej";
  makeFolder(elsewhere, FolderKind::Own);

  struct Case {
    const char* name;
    FolderKind folder;
    std::function<bool(const fs::path& instructions)> plant;
    const char* reason;  // "" handed over
  };
  const Case cases[] = {
      {"a member's folder in the team folder", FolderKind::Team,
       [](const fs::path& at) {
         return support::AsMember(support::kMemberB, [&] { return fs::create_directory(at); });
       },
       "Właścicielem jest inny użytkownik: 64204."},
      {"another user's link in a folder anyone may write", FolderKind::Open,
       [&](const fs::path& at) {
         // The link is made under the other uid, so it belongs to 64201 although its target is
         // root's; the reason names the link's owner, not the target's.
         return support::PlantAs(support::kPlanter, [&] { return ::symlink(elsewhere.c_str(), at.c_str()) == 0; });
       },
       "Pod tą nazwą jest dowiązanie symboliczne (właściciel: 64201)."},
      {"the user's own folder", FolderKind::Own,
       [](const fs::path& at) { return fs::create_directory(at) && ::chmod(at.c_str(), 0755) == 0; }, ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = data_ / ("dane" + std::to_string(++n)), instructions = folder / "INSTRUKCJE";
    makeFolder(folder, c.folder);
    ASSERT_TRUE(c.plant(instructions));
    app_->folders.Data = folder.string();
    said_.clear();
    handed.clear();
    menu.Instrukcje2->trigger();
    if (!*c.reason) {
      EXPECT_EQ(handed, std::vector<std::string>{instructions.string()});
      continue;
    }
    EXPECT_TRUE(handed.empty());
    const auto boxes = said_.callsOf(support::CallKind::Message);
    ASSERT_EQ(boxes.size(), 1u);
    EXPECT_EQ(boxes[0].caption, "Uwaga!");
    EXPECT_EQ(boxes[0].line1, "Nie otwarto folderu: " + instructions.string());
    EXPECT_EQ(boxes[0].line2, c.reason);
  }
}

// The HTTP module is loaded from the program's folder, which is often the
// data folder: a module there that someone else could have put or changed
// is not loaded (its constructor would run as the user), and the user hears
// why; the next candidate is tried.
TEST(ModulesFromASharedFolder, OnlyATrustedModuleIsLoaded) {
  if (::geteuid() != 0) GTEST_SKIP() << "copies as other users are started by root only";
  const fs::path module = fs::path(PROFILE_BINARY_DIR) / "tests" / "shell" / "marker-module.so";
  ASSERT_TRUE(fs::is_regular_file(module));
  std::string pattern = (fs::temp_directory_path() / "modules-XXXXXX").string();
  // mkdtemp overwrites the X's in place, hence the non-const string, and makes the folder 0700;
  // the chmod below opens it for reading, with writing still left to root.
  ASSERT_TRUE(::mkdtemp(pattern.data()));
  const fs::path base = pattern;
  ASSERT_EQ(::chmod(base.c_str(), 0755), 0);
  // Root makes the copy and then gives it away with chown, so no process of the other user is
  // needed. copy_file refuses an existing target, so each copy needs a new path.
  const auto copyAs = [&](const fs::path& to, unsigned uid) {
    return fs::copy_file(module, to) && ::chmod(to.c_str(), 0755) == 0 && ::chown(to.c_str(), uid, uid) == 0;
  };
  const fs::path good = base / "dobry";
  makeFolder(good, FolderKind::Own);
  ASSERT_TRUE(copyAs(good / "profile-http.so", 0));

  struct Case {
    const char* name;
    FolderKind folder;
    std::function<bool(const fs::path& at)> plant;
    const char* reason;  // "" loaded
  };
  const Case cases[] = {
      {"another user's module in a folder anyone may write", FolderKind::Open,
       [&](const fs::path& at) { return copyAs(at, support::kPlanter); }, "Właścicielem jest inny użytkownik: 64201."},
      {"a link to a good module", FolderKind::Own,
       [&](const fs::path& at) { return ::symlink((good / "profile-http.so").c_str(), at.c_str()) == 0; },
       "Pod tą nazwą jest dowiązanie symboliczne (właściciel: root)."},
      {"the user's own module in the team folder", FolderKind::Team, [&](const fs::path& at) { return copyAs(at, 0); },
       "Folder % mogą zmieniać także inni użytkownicy (właściciel: root)."},
      {"the user's own module in his own folder", FolderKind::Own, [&](const fs::path& at) { return copyAs(at, 0); },
       ""},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path folder = base / ("program" + std::to_string(++n)), marker = base / ("wczytany" + std::to_string(n));
    makeFolder(folder, c.folder);
    ASSERT_TRUE(c.plant(folder / "profile-http.so"));
    ::setenv("PROFILE_TEST_MARKER", marker.c_str(), 1);
    std::vector<std::pair<std::string, std::string>> told;
    // brak.so is not created by this test, so after a refusal the second candidate yields null,
    // and it adds no entry to told: the missing file is passed over in silence, the refused one is
    // reported.
    void* loaded = shell::LoadTrustedModule({(folder / "profile-http.so").string(), (base / "brak.so").string()},
                                            [&](const std::string& l1, const std::string& l2) {
                                              told.emplace_back(l1, l2);
                                            });
    ::unsetenv("PROFILE_TEST_MARKER");
    std::string reason = c.reason;
    if (const auto at = reason.find('%'); at != std::string::npos) reason.replace(at, 1, folder.string());
    // The marker shows that the module's own code ran, the pointer that the loader returned a
    // handle; both must agree with the case.
    EXPECT_EQ(fs::exists(marker), reason.empty());
    EXPECT_EQ(loaded != nullptr, reason.empty());
    if (reason.empty()) {
      EXPECT_TRUE(told.empty());
    } else {
      using Told = std::vector<std::pair<std::string, std::string>>;
      EXPECT_EQ(told, (Told{{"Nie wczytano modułu: " + (folder / "profile-http.so").string(), reason}}));
    }
  }
  std::error_code ec;
  fs::remove_all(base, ec);
}

}  // namespace
}  // namespace main_form_test
