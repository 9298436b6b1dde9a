#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

#include "database/tables_copy.h"
#include "database/tables_files.h"
#include "platform/db/file_at_name.h"
#include "support/planting_copy.h"
#include "test_tables_folder.h"

namespace database {
namespace {

namespace fs = std::filesystem;

class TablesCopy : public ::testing::Test {
 protected:
  void SetUp() override {
    root_ = testing::makeTestFolder("tables_copy");
    fs::create_directories(source_ = root_ / "FORMAT");
    fs::create_directories(target_ = root_ / "ROBOCZY");
  }
  void TearDown() override {
    std::error_code ec;
    fs::permissions(root_, fs::perms::owner_all, fs::perm_options::add, ec);
    fs::remove_all(root_);
  }
  static void write(const fs::path& p, const std::string& content) { std::ofstream(p) << content; }
  static std::string read(const fs::path& p) {
    std::ifstream in(p);
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void fillSource(const std::vector<std::string>& list) {
    for (const std::string& name : list) {
      if (!name.empty()) write(source_ / name, "new " + name);
    }
  }
  fs::path root_, source_, target_;
};

TEST_F(TablesCopy, CopiesEveryListedFileUnderItsOwnSpelling) {
  const std::vector<std::string>& list = topicCopyList();
  // Template files brought from another system, spelled in capitals.
  for (const std::string& name : list) {
    if (!name.empty()) write(source_ / (name == "Baza3.db" ? "BAZA3.DB" : name), "new " + name);
  }
  write(target_ / "baza3.DB", "old");  // another spelling of a listed file
  write(target_ / "notatki.txt", "mine");

  EXPECT_EQ(copyFileList(list, source_, target_, db::Flush::Yes), std::nullopt);

  int files = 0;
  for (const auto& e : fs::directory_iterator(target_)) {
    (void)e;
    ++files;
  }
  EXPECT_EQ(files, 22 + 1);
  EXPECT_EQ(read(target_ / "Baza3.db"), "new Baza3.db");
  EXPECT_FALSE(fs::exists(target_ / "baza3.DB"));
  EXPECT_EQ(read(target_ / "notatki.txt"), "mine");
  EXPECT_FALSE(isCopyIncomplete(target_));
  EXPECT_FALSE(fs::exists(target_ / kCopyScratchFolder));
}

TEST_F(TablesCopy, AMissingSourceFileStopsTheCopyAndLeavesTheTargetAsItWas) {
  const std::vector<std::string>& list = topicCopyList();
  fillSource(list);
  fs::remove(source_ / "Baza11.px");
  write(target_ / "Baza1.db", "old topic");

  const std::optional<CopyFailure> f = copyFileList(list, source_, target_, db::Flush::Yes);
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->stage, CopyFailure::Stage::Transfer);
  EXPECT_EQ(f->file, source_ / "Baza11.px");
  // No mix of old and new tables: nothing was replaced.
  EXPECT_EQ(read(target_ / "Baza1.db"), "old topic");
  EXPECT_FALSE(fs::exists(target_ / "Baza2.db"));
  EXPECT_FALSE(isCopyIncomplete(target_));
  EXPECT_FALSE(fs::exists(target_ / kCopyScratchFolder));
}

TEST_F(TablesCopy, ReadOnlyTargetsAreReplacedAndLeftWritable) {
  const std::vector<std::string>& list = configCopyList();
  fillSource(list);
  write(target_ / "CONFIG.DB", "old");
  fs::permissions(target_ / "CONFIG.DB", fs::perms::owner_read | fs::perms::group_read);
  fs::permissions(source_ / "CONFIG1.DB", fs::perms::owner_read);

  EXPECT_EQ(copyFileList(list, source_, target_, db::Flush::Yes), std::nullopt);
  EXPECT_EQ(read(target_ / "CONFIG.DB"), "new CONFIG.DB");
  EXPECT_NE(fs::status(target_ / "CONFIG.DB").permissions() & fs::perms::owner_write, fs::perms::none);
  EXPECT_NE(fs::status(target_ / "CONFIG1.DB").permissions() & fs::perms::owner_write, fs::perms::none);
}

TEST_F(TablesCopy, ATargetThatCannotBeRemovedLeavesTheFolderMarkedIncomplete) {
  const std::vector<std::string>& list = topicCopyList();
  fillSource(list);
  // A folder with content in the place of a table cannot be deleted.
  fs::create_directories(target_ / "Baza4.db" / "x");
  write(target_ / "Baza1.db", "old topic");

  const std::optional<CopyFailure> f = copyFileList(list, source_, target_, db::Flush::Yes);
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->stage, CopyFailure::Stage::Prepare);
  EXPECT_EQ(f->file, target_ / "Baza4.db");
  // The first tables were already replaced: the marker tells the next start
  // not to connect this folder as it is.
  EXPECT_TRUE(isCopyIncomplete(target_));
  // It names the folder the tables came from as the user knows it.
  EXPECT_EQ(read(target_ / kIncompleteCopyMarker), "Kopiowanie tabel z " + source_.string() + "\n");
  // A later complete copy clears the mark.
  fs::remove_all(target_ / "Baza4.db");
  EXPECT_EQ(copyFileList(list, source_, target_, db::Flush::Yes), std::nullopt);
  EXPECT_FALSE(isCopyIncomplete(target_));
}

TEST_F(TablesCopy, ATargetThatIsNoFolderCannotBePrepared) {
  fillSource(topicCopyList());
  const fs::path notAFolder = root_ / "plik";
  write(notAFolder, "x");
  const std::optional<CopyFailure> f = copyFileList(topicCopyList(), source_, notAFolder, db::Flush::Yes);
  ASSERT_TRUE(f.has_value());
  EXPECT_EQ(f->stage, CopyFailure::Stage::Prepare);
}

TEST_F(TablesCopy, EmptySlotsAreSkipped) {
  fillSource({"a.db", "b.db"});
  EXPECT_EQ(copyFileList({"", "a.db", "", "b.db", ""}, source_, target_, db::Flush::Yes), std::nullopt);
  EXPECT_EQ(read(target_ / "b.db"), "new b.db");
}

// Another user who may write the shared working folder puts links at the
// names the copy writes and removes: at a listed table, to a read-only file
// of ours elsewhere, and at the marker of an unfinished copy, to another
// file of ours. The copy replaces the links with its own files and changes
// nothing they point to.
TEST_F(TablesCopy, LinksAnotherUserPutsInTheWorkingFolderAreNotFollowed) {
  if (::geteuid() != 0) GTEST_SKIP() << "copies as other users are started by root only";
  const std::vector<std::string>& list = configCopyList();
  fillSource(list);
  fs::permissions(root_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::permissions(target_, fs::perms::all);
  const fs::path readOnly = root_ / "tylko.txt", other = root_ / "inny.txt";
  write(readOnly, "tylko do odczytu");
  fs::permissions(readOnly, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  write(other, "inny");
  ASSERT_TRUE(support::PlantAs(support::kPlanter, [&] {
    return ::symlink(readOnly.c_str(), (target_ / "CONFIG.DB").c_str()) == 0 &&
           ::symlink(other.c_str(), (target_ / kIncompleteCopyMarker).c_str()) == 0;
  }));

  EXPECT_EQ(copyFileList(list, source_, target_, db::Flush::Yes), std::nullopt);
  EXPECT_FALSE(fs::is_symlink(target_ / "CONFIG.DB"));
  EXPECT_EQ(read(target_ / "CONFIG.DB"), "new CONFIG.DB");
  EXPECT_FALSE(fs::exists(fs::symlink_status(target_ / kIncompleteCopyMarker)));
  EXPECT_EQ(read(readOnly), "tylko do odczytu");
  EXPECT_EQ(fs::status(readOnly).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(read(other), "inny");
}

// The folders a copy goes between lie in a data folder another user may
// write into (a restore point's, the template folder). Where he puts at a
// folder's name a link to a folder of ours, or a file, the copy is refused
// with a reason that names what stands there, and nothing is read or
// written through the link.
TEST_F(TablesCopy, ALinkOrAFileAtAFoldersNameIsRefusedByWhatStandsThere) {
  if (::geteuid() != 0) GTEST_SKIP() << "copies as other users are started by root only";
  const std::vector<std::string>& list = configCopyList();
  fs::permissions(root_, fs::perms::all);
  const fs::path ours = root_ / "nasze";
  struct Case {
    const char* name;
    bool atTarget;
    bool link;
    const char* standing;
  };
  const Case cases[] = {
      {"link at the target", true, true, "dowiązanie symboliczne"},
      {"file at the target", true, false, "plik"},
      {"link at the source", false, true, "dowiązanie symboliczne"},
  };
  for (const Case& k : cases) {
    SCOPED_TRACE(k.name);
    fs::remove_all(source_);
    fs::remove_all(target_);
    fs::remove_all(ours);
    fs::create_directories(ours);
    for (const std::string& name : list)
      if (!name.empty()) write(ours / name, "nasze " + name);
    const fs::path planted = k.atTarget ? target_ : source_;
    if (k.atTarget) fillSource(list);
    else fs::create_directories(target_);
    ASSERT_TRUE(support::PlantAs(support::kPlanter, [&] { return support::PlantLinkOrFile(planted, ours, k.link); }));
    const std::optional<CopyFailure> f = copyFileList(list, source_, target_, db::Flush::Yes);
    ASSERT_TRUE(f.has_value());
    EXPECT_EQ(f->file, planted);
    EXPECT_EQ(f->reason, planted.string() + " nie jest folderem: jest tam " + k.standing + ".");
    for (const std::string& name : list) {
      if (name.empty()) continue;
      EXPECT_EQ(read(ours / name), "nasze " + name);
      if (!k.atTarget) {
        EXPECT_FALSE(fs::exists(target_ / name));
      }
    }
    fs::remove(planted);
  }
}

// While root's copy into a restore point's folder open to all flushes its
// first file, another user swaps the scratch folder for one of his own and
// puts there, at the first table's name, a link to a read-only file of
// ours. The copy goes on in the folder it made and holds, changes no mode
// through his link, and the target ends with the copies, not his link.
struct Swap {
  fs::path target, ours, parked;
  std::string first;
  bool done = false;
} swap;

void swapTheScratchFolder() {
  if (swap.done) return;
  swap.done = true;
  const fs::path scratch = swap.target / kCopyScratchFolder;
  support::PlantAs(support::kPlanter, [&] {
    return ::rename(scratch.c_str(), swap.parked.c_str()) == 0 && ::mkdir(scratch.c_str(), 0777) == 0 &&
           ::symlink(swap.ours.c_str(), (scratch / swap.first).c_str()) == 0;
  });
}

TEST_F(TablesCopy, AScratchFolderSwappedByAnotherUserTakesNothingFromHim) {
  if (::geteuid() != 0) GTEST_SKIP() << "copies as other users are started by root only";
  const std::vector<std::string>& list = topicCopyList();
  fillSource(list);
  fs::permissions(root_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::permissions(target_, fs::perms::all);
  const fs::path ours = root_ / "tylko.txt";
  write(ours, "tylko do odczytu");
  fs::permissions(ours, fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  swap = {target_, ours, target_ / ".odlozony", *std::find_if(list.begin(), list.end(), [](const std::string& n) {
            return !n.empty();
          })};

  db::setCopySyncHook(swapTheScratchFolder);
  const std::optional<CopyFailure> f = copyFileList(list, source_, target_, db::Flush::Yes);
  db::setCopySyncHook(nullptr);
  ASSERT_TRUE(swap.done);

  EXPECT_EQ(f, std::nullopt);
  EXPECT_EQ(fs::status(ours).permissions() & fs::perms::all,
            fs::perms::owner_read | fs::perms::group_read | fs::perms::others_read);
  EXPECT_EQ(read(ours), "tylko do odczytu");
  for (const std::string& name : list) {
    if (name.empty()) continue;
    SCOPED_TRACE(name);
    EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target_ / name)));
    EXPECT_EQ(read(target_ / name), "new " + name);
  }
  EXPECT_FALSE(isCopyIncomplete(target_));
}

// A member's copy into the team's folder was stopped half-way and left his
// marker and his scratch folder. The other member's later copies are not
// refused for it: his marker is written in place where the group may write
// it and the folder does not let it be removed (the sticky folder), and
// where it may be neither, the copy says whose file stands there and that
// the folder does not let it be replaced.
TEST_F(TablesCopy, AMarkerAnotherMemberLeftRefusesNoLaterCopy) {
  if (::geteuid() != 0) GTEST_SKIP() << "team members are started by root only";
  const std::vector<std::string>& list = configCopyList();
  fillSource(list);
  fs::permissions(root_, fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  struct Case {
    bool sticky;
    mode_t marker;
    bool copied;
  };
  const Case cases[] = {
      {false, 0664, true},
      {true, 0664, true},
      {false, 0644, true},
      {true, 0644, false},
  };
  int n = 0;
  for (const Case& c : cases) {
    const fs::path team = root_ / ("zespol" + std::to_string(++n));
    SCOPED_TRACE(team.filename().string() + (c.sticky ? " 3775" : " 2775") + " marker " + std::to_string(c.marker));
    ASSERT_TRUE(support::MakeTeamFolder(team, c.sticky));
    const fs::path marker = team / kIncompleteCopyMarker;
    ASSERT_TRUE(support::AsMember(support::kMemberA, [&] {
      std::ofstream(marker) << "Kopiowanie tabel z " << source_.string() << "\n";
      std::error_code ec;
      fs::create_directory(team / kCopyScratchFolder, ec);
      std::ofstream(team / kCopyScratchFolder / list[0]) << "A";
      return ::chmod(marker.c_str(), c.marker) == 0 && !ec;
    }));
    const std::string refusal = "Plik " + marker.string() + " należy do użytkownika " +
                                std::to_string(support::kMemberA) + ", a folder " + team.string() +
                                " nie pozwala go zastąpić ani zapisać.";
    EXPECT_TRUE(support::AsMember(support::kMemberB, [&] {
      const std::optional<CopyFailure> f = copyFileList(list, source_, team, db::Flush::Yes);
      if (c.copied) {
        if (f) std::fprintf(stderr, "%s: %s\n", f->file.c_str(), f->reason.c_str());
        return !f && !isCopyIncomplete(team) && read(team / list[0]) == "new " + list[0];
      }
      if (!f || f->reason != refusal) std::fprintf(stderr, "%s\n", f ? f->reason.c_str() : "copied");
      return f && f->stage == CopyFailure::Stage::Prepare && f->file == marker && f->reason == refusal &&
             !fs::exists(team / list[0]);
    }));
  }
}

}  // namespace
}  // namespace database
