// What may be started, loaded or handed to the desktop: only a file nobody
// but the user and the administrator could have put there or changed, as a
// team shares folders (a member's script in the group folder, another
// user's in a folder anyone may write, a link, a folder others may write
// above the file).

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "paradox_test_support.h"
#include "platform/db/trusted_file.h"
#include "support/planting_copy.h"

namespace dbtest {
namespace {

namespace fs = std::filesystem;
using db::Distrust;
using db::TrustedFile;

bool writeScript(const fs::path& at, mode_t mode = 0755) {
  std::ofstream(at) << "#!/bin/sh\nexit 0\n";
  return ::chmod(at.c_str(), mode) == 0;
}

class TrustedFiles : public testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "copies as other users are started by root only";
    base = dir.file("");
    base = base.parent_path();
    ::chmod(base.c_str(), 0755);
    for (const char* f : {"own", "open", "wide", "wide/sub", "theirs"}) fs::create_directories(base / f);
    ::chmod((base / "open").c_str(), 01777);
    ::chmod((base / "wide").c_str(), 0777);
    ASSERT_EQ(::chown((base / "theirs").c_str(), support::kPlanter, support::kPlanter), 0);
    ASSERT_TRUE(support::MakeTeamFolder(base / "team", false));
  }

  paradox_test::TempDir dir;
  fs::path base;
};

TEST_F(TrustedFiles, OnlyTheUsersOrTheAdministratorsFileInFoldersNobodyElseWrites) {
  ASSERT_TRUE(writeScript(base / "own" / "good.sh"));
  struct Case {
    const char* name;
    std::function<bool()> plant;
    const char* asked;  // under the test's folder
    Distrust verdict;
    const char* culprit;  // under the test's folder; "" the checked file
    unsigned owner;
  };
  const Case cases[] = {
      {"a member's script in the team folder",
       [&] { return support::AsMember(support::kMemberB, [&] { return writeScript(base / "team" / "a.sh"); }); },
       "team/a.sh", Distrust::Owner, "", support::kMemberB},
      {"another user's script in a folder anyone may write",
       [&] { return support::PlantAs(support::kPlanter, [&] { return writeScript(base / "open" / "b.sh"); }); },
       "open/b.sh", Distrust::Owner, "", support::kPlanter},
      {"another user's link to a good program",
       [&] {
         return support::PlantAs(support::kPlanter, [&] {
           return ::symlink((base / "own" / "good.sh").c_str(), (base / "open" / "link.sh").c_str()) == 0;
         });
       },
       "open/link.sh", Distrust::Link, "", support::kPlanter},
      {"the user's own link to a good program",
       [&] { return ::symlink("good.sh", (base / "own" / "link.sh").c_str()) == 0; }, "own/link.sh",
       Distrust::Link, "", 0},
      {"the user's file in the team folder", [&] { return writeScript(base / "team" / "c.sh"); }, "team/c.sh",
       Distrust::FolderWritable, "team", 0},
      {"the user's file in a folder anyone may write", [&] { return writeScript(base / "open" / "c.sh"); },
       "open/c.sh", Distrust::FolderWritable, "open", 0},
      {"the user's file that the group may write", [&] { return writeScript(base / "own" / "d.sh", 0775); },
       "own/d.sh", Distrust::Writable, "", 0},
      {"a fifo", [&] { return ::mkfifo((base / "own" / "e.sh").c_str(), 0755) == 0; }, "own/e.sh",
       Distrust::NotRegular, "", 0},
      {"below a folder anyone may write", [&] { return writeScript(base / "wide" / "sub" / "f.sh"); },
       "wide/sub/f.sh", Distrust::FolderWritable, "wide", 0},
      {"in another user's folder", [&] { return writeScript(base / "theirs" / "g.sh"); }, "theirs/g.sh",
       Distrust::FolderOwner, "theirs", support::kPlanter},
      {"nothing there", [] { return true; }, "own/none.sh", Distrust::Missing, "", 0},
      {"the user's own file", [] { return true; }, "own/good.sh", Distrust::Trusted, "", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_TRUE(c.plant());
    const TrustedFile file((base / c.asked).string());
    EXPECT_EQ(file.verdict(), c.verdict);
    EXPECT_EQ(file.trusted(), c.verdict == Distrust::Trusted);
    EXPECT_EQ(file.culprit(), (*c.culprit ? base / c.culprit : base / c.asked).string());
    if (c.verdict != Distrust::Missing) {
      EXPECT_EQ(file.owner(), c.owner);
    }
    EXPECT_EQ(file.fd() >= 0, c.verdict == Distrust::Trusted);
    EXPECT_EQ(db::DistrustReason(file).empty(), c.verdict == Distrust::Trusted);
  }
}

// The folder the user named may be reached through a link of his own: what
// is used is the file the link leads to, by its true path, and the folders
// checked are that path's.
TEST_F(TrustedFiles, ALinkAboveTheNameIsResolvedAndItsTargetChecked) {
  ASSERT_TRUE(writeScript(base / "own" / "good.sh"));
  ASSERT_TRUE(writeScript(base / "team" / "good.sh"));
  ASSERT_EQ(::symlink("own", (base / "via-own").c_str()), 0);
  ASSERT_EQ(::symlink("team", (base / "via-team").c_str()), 0);
  const TrustedFile good((base / "via-own" / "good.sh").string());
  EXPECT_TRUE(good.trusted());
  EXPECT_EQ(good.path(), (base / "own" / "good.sh").string());
  const TrustedFile team((base / "via-team" / "good.sh").string());
  EXPECT_EQ(team.verdict(), Distrust::FolderWritable);
  EXPECT_EQ(team.culprit(), (base / "team").string());
}

// The user is a team member: his own file and the administrator's are used,
// a colleague's is not, and the reason names the colleague and the folder.
TEST_F(TrustedFiles, AMemberUsesHisOwnAndTheAdministratorsFilesOnly) {
  fs::create_directories(base / "a");
  ASSERT_EQ(::chown((base / "a").c_str(), support::kMemberA, support::kMemberA), 0);
  ASSERT_TRUE(writeScript(base / "a" / "root.sh"));
  ASSERT_TRUE(support::AsMember(support::kMemberA, [&] { return writeScript(base / "a" / "own.sh"); }));
  ASSERT_TRUE(writeScript(base / "a" / "colleague.sh"));
  ASSERT_EQ(::chown((base / "a" / "colleague.sh").c_str(), support::kMemberB, support::kMemberB), 0);
  ASSERT_TRUE(writeScript(base / "team" / "root.sh"));
  EXPECT_TRUE(support::AsMember(support::kMemberA, [&] {
    const TrustedFile own((base / "a" / "own.sh").string()), root((base / "a" / "root.sh").string()),
        colleague((base / "a" / "colleague.sh").string()), team((base / "team" / "root.sh").string());
    return own.trusted() && root.trusted() && colleague.verdict() == Distrust::Owner &&
           db::DistrustReason(colleague) == "Właścicielem jest inny użytkownik: 64204." &&
           team.verdict() == Distrust::FolderWritable &&
           db::DistrustReason(team) ==
               "Folder " + (base / "team").string() + " mogą zmieniać także inni użytkownicy (właściciel: root).";
  }));
}

}  // namespace
}  // namespace dbtest
