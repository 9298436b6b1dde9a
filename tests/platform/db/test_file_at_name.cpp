// Tables and their journals made in a folder other users share: whatever
// another user puts at a name the table layer writes (a link, a hard link to
// a file of a third user, a fifo) is never written through.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "paradox_test_support.h"
#include "platform/db/paradox_table.h"
#include "support/planting_copy.h"

namespace dbtest {
namespace {

namespace fs = std::filesystem;
using db::FieldType;
using db::TableSchema;

std::string bytesAt(const fs::path& p) {
  std::ifstream in(p, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), {}};
}

// The planted names: the table's own, and the one it is built under before
// it replaces the old file. The table is made all the same, as a file of
// its own in the name's place.
TEST(TablesInASharedFolder, NothingPlantedAtATablesNamesIsWrittenThrough) {
  if (::geteuid() != 0) GTEST_SKIP() << "copies as other users are started by root only";
  paradox_test::TempDir dir;
  const fs::path shared = dir.file("wspolny");
  fs::create_directories(shared);
  fs::permissions(fs::path(dir.file("")), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::permissions(shared, fs::perms::all);
  // A file of a third user that the planter may read and write, so that
  // even protected hard links let the planter link it.
  const fs::path theirs = shared / "trzeci.txt", ours = fs::path(dir.file("nasze.txt"));
  ASSERT_TRUE(support::PlantAs(support::kOwner, [&] {
    std::ofstream(theirs) << "trzeci";
    return ::chmod(theirs.c_str(), 0666) == 0;
  }));
  std::ofstream(ours) << "nasze";

  TableSchema schema;
  schema.fields = {{"Nr", FieldType::Long, 4}, {"Opis", FieldType::Alpha, 20}};
  struct Case {
    const char* name;
    std::function<bool(const fs::path&)> plant;
  };
  const Case cases[] = {
      {"hard link", [&](const fs::path& at) { return ::link(theirs.c_str(), at.c_str()) == 0; }},
      {"link", [&](const fs::path& at) { return ::symlink(ours.c_str(), at.c_str()) == 0; }},
      {"fifo", [&](const fs::path& at) { return ::mkfifo(at.c_str(), 0666) == 0; }},
  };
  int n = 0;
  for (const Case& c : cases) {
    for (const char* suffix : {"", ".new"}) {
      SCOPED_TRACE(std::string(c.name) + " at \"" + suffix + "\"");
      const fs::path table = shared / ("tabela" + std::to_string(++n) + ".db");
      ASSERT_TRUE(support::PlantAs(support::kPlanter, [&] { return c.plant(table.string() + suffix); }));
      EXPECT_NO_THROW(db::paradox::ParadoxTable::create(table.string(), schema));
      EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(table)));
      EXPECT_EQ(fs::hard_link_count(table), 1u);
    }
  }
  EXPECT_EQ(bytesAt(theirs), "trzeci");
  EXPECT_EQ(bytesAt(ours), "nasze");
}

// A table's name taken by a hard link to a table of a third user: the
// table is not opened for writing, and the third user's table keeps its
// records.
TEST(TablesInASharedFolder, ATableWithASecondNameIsNotWrittenInPlace) {
  if (::geteuid() != 0) GTEST_SKIP() << "copies as other users are started by root only";
  paradox_test::TempDir dir;
  const fs::path shared = dir.file("wspolny");
  fs::create_directories(shared);
  fs::permissions(fs::path(dir.file("")), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  fs::permissions(shared, fs::perms::all);
  TableSchema schema;
  schema.fields = {{"Nr", FieldType::Long, 4}, {"Opis", FieldType::Alpha, 20}};
  const fs::path theirs = shared / "trzeci.db", table = shared / "tabela.db";
  ASSERT_TRUE(support::PlantAs(support::kOwner, [&] {
    try {
      db::paradox::ParadoxTable::create(theirs.string(), schema)->insert(
          db::Record{db::Value::integer(1), db::Value::text("trzeci")});
    } catch (const std::exception&) {
      return false;
    }
    return ::chmod(theirs.c_str(), 0666) == 0;
  }));
  ASSERT_TRUE(support::PlantAs(support::kPlanter, [&] { return ::link(theirs.c_str(), table.c_str()) == 0; }));
  EXPECT_ANY_THROW({
    auto t = db::paradox::ParadoxTable::open(table.string(), false);
    t->insert(db::Record{db::Value::integer(2), db::Value::text("nasze")});
  });
  EXPECT_EQ(db::paradox::ParadoxTable::open(theirs.string(), true)->readAll().size(), 1u);
}

}  // namespace
}  // namespace dbtest
