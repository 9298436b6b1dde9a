// Tables in a folder a design team shares: two members of one group with the
// creation mask 002 work on each other's tables by turns, as a team keeping
// its topics in a group folder (setgid, and sticky besides) does.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <string>

#include "paradox_test_support.h"
#include "platform/db/file_at_name.h"
#include "platform/db/paradox_table.h"
#include "support/planting_copy.h"

namespace dbtest {
namespace {

namespace fs = std::filesystem;
using db::FieldType;
using db::TableSchema;

db::Record row(int n, const char* text) { return {db::Value::integer(n), db::Value::text(text)}; }

// Runs `work` as the member `uid`; an exception counts as a failure.
bool member(unsigned uid, const std::function<void()>& work) {
  return support::AsMember(uid, [&] {
    try {
      work();
      return true;
    } catch (const std::exception&) {
      return false;
    }
  });
}

struct Mode {
  mode_t bits;
  gid_t group;
};

Mode modeOf(const fs::path& p) {
  struct stat st {};
  if (::lstat(p.c_str(), &st) != 0) return {0, 0};
  return {st.st_mode & 07777, st.st_gid};
}

class TeamTables : public testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "team members are started by root only";
    fs::permissions(fs::path(dir.file("")), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    schema.fields = {{"Nr", FieldType::Long, 4}, {"Opis", FieldType::Alpha, 20}};
    schema.keyFieldCount = 1;
  }

  paradox_test::TempDir dir;
  TableSchema schema;
};

// Member A makes a keyed table in the team's folder and member B adds a row
// to it, then A adds another: in the setgid folder and in the sticky one,
// where B may not replace A's files. In the setgid folder B also rebuilds
// the table whole, and the table and its index stay the group's to write
// (0664, the team's group).
TEST_F(TeamTables, EachMemberGoesOnWithATableTheOtherMadeOrRebuilt) {
  for (const bool sticky : {false, true}) {
    SCOPED_TRACE(sticky ? "3775" : "2775");
    const fs::path folder = dir.file(sticky ? "zespol-3775" : "zespol-2775");
    ASSERT_TRUE(support::MakeTeamFolder(folder, sticky));
    const fs::path table = folder / "rury.db", index = folder / "rury.px";
    std::vector<db::Record> expected = {row(1, "A"), row(2, "B")};

    ASSERT_TRUE(member(support::kMemberA, [&] {
      db::paradox::ParadoxTable::create(table.string(), schema)->insert(row(1, "A"));
    }));
    EXPECT_TRUE(member(support::kMemberB, [&] {
      db::paradox::ParadoxTable::open(table.string(), false)->insert(row(2, "B"));
    })) << "B adds a row to A's table";
    if (!sticky) {
      EXPECT_TRUE(member(support::kMemberB, [&] {
        auto t = db::paradox::ParadoxTable::open(table.string(), false);
        std::vector<db::Record> rows = paradox_test::valuesOf(t->readAll());
        rows.push_back(row(3, "B przebudowal"));
        t->rewrite(rows);
      })) << "B rebuilds A's table";
      expected.push_back(row(3, "B przebudowal"));
    }
    for (const fs::path& file : {table, index}) {
      SCOPED_TRACE(file.filename().string());
      EXPECT_EQ(modeOf(file).bits, 0664u);
      EXPECT_EQ(modeOf(file).group, support::kTeam);
    }
    EXPECT_TRUE(member(support::kMemberA, [&] {
      db::paradox::ParadoxTable::open(table.string(), false)->insert(row(4, "A znowu"));
    })) << "A adds a row after B";
    expected.push_back(row(4, "A znowu"));

    const paradox_test::PxlibTable read = paradox_test::readWithPxlib(table.string());
    EXPECT_TRUE(read.log.errors.empty());
    EXPECT_TRUE(paradox_test::sameRecords(expected, read.records, schema));
  }
}

// A table the team keeps to itself (0660, the team's group) in a folder
// that gives new files the maker's own group: B's rebuild leaves it so, and
// A may still change it.
TEST_F(TeamTables, ARebuildKeepsTheTablesModeAndGroup) {
  const fs::path folder = dir.file("wspolny");
  fs::create_directories(folder);
  fs::permissions(folder, fs::perms::all);
  const fs::path table = folder / "studnie.db";
  ASSERT_TRUE(member(support::kMemberA, [&] {
    db::paradox::ParadoxTable::create(table.string(), schema)->insert(row(1, "A"));
    for (const char* name : {"studnie.db", "studnie.px"}) {
      const fs::path file = folder / name;
      if (::chown(file.c_str(), static_cast<uid_t>(-1), support::kTeam) != 0 || ::chmod(file.c_str(), 0660) != 0)
        throw std::runtime_error("not the team's");
    }
  }));
  ASSERT_TRUE(member(support::kMemberB, [&] {
    auto t = db::paradox::ParadoxTable::open(table.string(), false);
    t->rewrite({row(1, "A"), row(2, "B")});
  }));
  for (const char* name : {"studnie.db", "studnie.px"}) {
    SCOPED_TRACE(name);
    EXPECT_EQ(modeOf(folder / name).bits, 0660u);
    EXPECT_EQ(modeOf(folder / name).group, support::kTeam);
  }
  EXPECT_TRUE(member(support::kMemberA, [&] {
    db::paradox::ParadoxTable::open(table.string(), false)->insert(row(3, "A"));
  }));
  EXPECT_EQ(paradox_test::readWithPxlib(table.string()).records.size(), 3u);
}

// A read-only topic (0444) of member A made writable by A: the write bits
// the creation mask allows, never more; under 002 B may then write it too.
TEST_F(TeamTables, AReadOnlyFileMadeWritableTakesTheWriteBitsTheMaskAllows) {
  struct Case {
    mode_t mask;
    mode_t before;
    mode_t after;
    bool otherMemberWrites;
  };
  const Case cases[] = {
      {002, 0444, 0664, true},
      {022, 0444, 0644, false},
      {002, 0440, 0660, true},
      {077, 0444, 0644, false},
  };
  const fs::path folder = dir.file("zespol");
  ASSERT_TRUE(support::MakeTeamFolder(folder, true));
  int n = 0;
  for (const Case& c : cases) {
    const fs::path topic = folder / ("temat" + std::to_string(++n) + ".db");
    SCOPED_TRACE(topic.filename().string());
    ASSERT_TRUE(support::AsMember(support::kMemberA, [&] {
      ::umask(c.mask);
      std::ofstream(topic) << "temat";
      return ::chmod(topic.c_str(), c.before) == 0 && db::MakeWritableAtName(topic.string());
    }));
    EXPECT_EQ(modeOf(topic).bits, c.after);
    EXPECT_EQ(support::AsMember(support::kMemberB, [&] {
      const int fd = db::OpenFileAtName(topic.string(), db::AtName::Update);
      if (fd >= 0) ::close(fd);
      return fd >= 0;
    }), c.otherMemberWrites);
  }
}

}  // namespace
}  // namespace dbtest
