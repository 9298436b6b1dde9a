// Tables and their journals made in a folder other users share: whatever
// another user puts at a name the table layer writes (a link, a hard link to
// a file of a third user, a fifo) is never written through, and what another
// user puts at a journal's name neither stops the opening of the table nor
// changes it.

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <string>

#include "paradox_test_support.h"
#include "platform/db/engine_error.h"
#include "platform/db/paradox_file.h"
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

// A folder other users share, open to all, inside a folder only we write.
class TablesInASharedFolder : public testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "copies as other users are started by root only";
    shared = dir.file("wspolny");
    fs::create_directories(shared);
    fs::permissions(fs::path(dir.file("")), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
    fs::permissions(shared, fs::perms::all);
    schema.fields = {{"Nr", FieldType::Long, 4}, {"Opis", FieldType::Alpha, 20}};
  }

  paradox_test::TempDir dir;
  fs::path shared;
  TableSchema schema;
};

// The planted names: the table's own, and the one it is built under before
// it replaces the old file. The table is made all the same, as a file of
// its own in the name's place.
TEST_F(TablesInASharedFolder, NothingPlantedAtATablesNamesIsWrittenThrough) {
  // A file of a third user that the planter may read and write, so that
  // even protected hard links let the planter link it.
  const fs::path theirs = shared / "trzeci.txt", ours = fs::path(dir.file("nasze.txt"));
  ASSERT_TRUE(support::PlantAs(support::kOwner, [&] {
    std::ofstream(theirs) << "trzeci";
    return ::chmod(theirs.c_str(), 0666) == 0;
  }));
  std::ofstream(ours) << "nasze";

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
TEST_F(TablesInASharedFolder, ATableWithASecondNameIsNotWrittenInPlace) {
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

// The folder the planted journals are put in is sticky besides (another
// user may add files, not remove or replace ours).
class PlantedJournals : public TablesInASharedFolder {
 protected:
  void SetUp() override {
    TablesInASharedFolder::SetUp();
    if (!IsSkipped()) fs::permissions(shared, fs::perms::all | fs::perms::sticky_bit);
  }

  // A table of `uid` with mode `mode` holding one record of ours.
  fs::path tableOf(unsigned uid, mode_t mode, const std::string& name) {
    const fs::path table = shared / name;
    EXPECT_TRUE(support::PlantAs(uid, [&] {
      try {
        db::paradox::ParadoxTable::create(table.string(), schema)->insert(ours());
      } catch (const std::exception&) {
        return false;
      }
      return ::chmod(table.c_str(), mode) == 0;
    }));
    return table;
  }
  static db::Record ours() { return {db::Value::integer(1), db::Value::text("nasze")}; }
  static db::Record theirs() { return {db::Value::integer(2), db::Value::text("obce")}; }

  std::vector<db::Record> recordsOf(const fs::path& table) {
    std::vector<db::Record> rows;
    for (auto& [handle, record] : db::paradox::ParadoxTable::open(table.string(), true)->readAll())
      rows.push_back(std::move(record));
    return rows;
  }
};

// Runs `open` in a process of its own that a wait of a few seconds ends:
// true when it finished and returned true. An opening that waits on a fifo
// waits for ever; one that does not takes milliseconds.
bool finishesWithoutWaiting(const std::function<bool()>& open) {
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    ::alarm(20);
    ::_exit(open() ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

// What another user puts at the name of a table opened to be read (a link
// to a table of ours elsewhere, a fifo) is not read: the opening neither
// reads through the link nor waits on the fifo, and says it cannot open the
// table. A fifo at the name of a table opened for writing is refused too.
TEST_F(TablesInASharedFolder, NothingPlantedAtATablesNameIsReadThrough) {
  const fs::path ours = dir.file("nasza.db");
  db::paradox::ParadoxTable::create(ours.string(), schema)->insert(db::Record{db::Value::integer(1), db::Value::text("nasze")});
  struct Case {
    const char* name;
    bool readOnly;
    std::function<bool(const fs::path&)> plant;
  };
  const Case cases[] = {
      {"a link, read only", true, [&](const fs::path& at) { return ::symlink(ours.c_str(), at.c_str()) == 0; }},
      {"a fifo, read only", true, [&](const fs::path& at) { return ::mkfifo(at.c_str(), 0666) == 0; }},
      {"a fifo, for writing", false, [&](const fs::path& at) { return ::mkfifo(at.c_str(), 0666) == 0; }},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path table = shared / ("tabela" + std::to_string(++n) + ".db");
    ASSERT_TRUE(support::PlantAs(support::kPlanter, [&] { return c.plant(table); }));
    EXPECT_TRUE(finishesWithoutWaiting([&] {
      try {
        db::paradox::ParadoxTable::open(table.string(), c.readOnly);
      } catch (const db::EngineError& e) {
        return std::string(e.what()).find(table.string()) != std::string::npos;
      }
      return false;
    }));
  }
}

// A fifo another user made at the name of each journal of a table: the
// opening goes on (its check whether a batch holds the journal, the undoing
// of a post, of a batch and of a stopped batch of several tables), the
// table opens as it stands for writing and for reading, and the fifo stays,
// noted as left alone.
TEST_F(PlantedJournals, AFifoAtAJournalsNameDoesNotStopTheOpening) {
  int n = 0;
  for (const char* suffix : {".jrn", ".jrp", ".jrb"}) {
    for (const bool readOnly : {false, true}) {
      SCOPED_TRACE(std::string("a fifo at \"") + suffix + "\"" + (readOnly ? ", read only" : ""));
      const fs::path table = tableOf(0, 0644, "tabela" + std::to_string(++n) + ".db");
      const std::string fifo = table.string() + suffix;
      ASSERT_TRUE(support::PlantAs(support::kPlanter, [&] { return ::mkfifo(fifo.c_str(), 0666) == 0; }));
      EXPECT_TRUE(finishesWithoutWaiting([&] {
        try {
          const auto opened = db::paradox::ParadoxTable::open(table.string(), readOnly);
          return opened->readAll().size() == 1 && opened->journalsLeftAlone() == std::vector<std::string>{fifo};
        } catch (const std::exception&) {
          return false;
        }
      }));
      EXPECT_TRUE(fs::is_fifo(fs::symlink_status(fifo)));
    }
  }
}

// A journal made by hand, with the right magic and checksum (which anyone
// can compute), at the name of a table's journal: written by `writer` from
// a copy of the table to which a record of theirs was added, so that when
// applied it puts their record into the table; or, emptying, one whose old
// size is 0. With `link` the journal is a file of the writer elsewhere in
// the folder and the journal's name is a link to it.
TEST_F(PlantedJournals, AJournalIsAppliedOnlyWhenItsOwnerCouldHaveWrittenTheTable) {
  struct Case {
    const char* name;
    unsigned tableOwner;
    mode_t tableMode;
    unsigned writer;
    const char* suffix;
    bool link, emptying;
    bool applied;
  };
  using support::kOwner;
  using support::kPlanter;
  const Case cases[] = {
      {"another user's journal", 0, 0644, kPlanter, ".jrn", false, false, false},
      {"another user's post journal", 0, 0644, kPlanter, ".jrp", false, false, false},
      {"a link to another user's journal", 0, 0644, kPlanter, ".jrn", true, false, false},
      {"a link to another user's post journal", 0, 0644, kPlanter, ".jrp", true, false, false},
      {"another user's journal of old size 0", 0, 0644, kPlanter, ".jrn", false, true, false},
      {"another user's journal beside a table of a third user", kOwner, 0644, kPlanter, ".jrp", false, false, false},
      {"a link to the table owner's own journal", kOwner, 0644, kOwner, ".jrn", true, false, false},
      {"the table owner's journal", kOwner, 0644, kOwner, ".jrn", false, false, true},
      {"the table owner's post journal", kOwner, 0644, kOwner, ".jrp", false, false, true},
      {"the journal of one the table's mode lets write it", kOwner, 0666, kPlanter, ".jrp", false, false, true},
      {"the administrator's journal", kOwner, 0644, 0, ".jrn", false, false, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string stem = "tabela" + std::to_string(++n);
    const fs::path table = tableOf(c.tableOwner, c.tableMode, stem + ".db");
    const std::string before = bytesAt(table);
    const std::string journal = table.string() + c.suffix;
    const fs::path copy = shared / (stem + "-kopia.db"), elsewhere = shared / (stem + "-dziennik");
    ASSERT_TRUE(support::PlantAs(c.writer, [&] {
      try {
        {
          std::ofstream(copy, std::ios::binary) << before;
          db::paradox::ParadoxTable::open(copy.string(), false)->insert(theirs());
        }
        const db::paradox::File from = db::paradox::File::open(copy.string(), true);
        const std::uint64_t size = c.emptying ? 0 : from.size();
        std::vector<db::paradox::FileWrite> writes;
        if (!c.emptying) writes.push_back({0, std::string(static_cast<std::size_t>(size), '\0')});
        const std::string at = c.link ? elsewhere.string() : journal;
        return db::paradox::writeJournal(at, from, size, writes) &&
               (!c.link || ::symlink(elsewhere.c_str(), journal.c_str()) == 0);
      } catch (const std::exception&) {
        return false;
      }
    }));
    const auto opened = db::paradox::ParadoxTable::open(table.string(), false);
    if (c.applied) {
      EXPECT_TRUE(opened->journalsLeftAlone().empty());
      EXPECT_FALSE(fs::exists(fs::symlink_status(journal)));
      EXPECT_TRUE(paradox_test::sameRecords({ours(), theirs()}, recordsOf(table), schema));
    } else {
      EXPECT_EQ(opened->journalsLeftAlone(), std::vector<std::string>{journal});
      EXPECT_EQ(bytesAt(table), before);
      EXPECT_TRUE(fs::exists(fs::symlink_status(journal)));
      EXPECT_EQ(fs::is_symlink(fs::symlink_status(journal)), c.link);
    }
  }
}

// Another user's file at the name of a journal the change writes (the post
// journal, the batch journal, the record of a batch over several tables, the
// file a rewritten table is built in), one we could write: nothing of ours
// goes into it, since he would read the table's bytes there and the file he
// owns would become the table. We may remove it in the sticky folder only as
// the administrator; then the change goes through in files of our own, and
// otherwise it is refused and the table stays as it was, but for a post:
// it is journaled at the name of a single change's journal, in a file of
// our own, and goes through.
TEST_F(PlantedJournals, AnotherUsersFileAtAJournalsNameReceivesNothingOfOurs) {
  struct Change {
    const char* suffix;
    std::function<void(db::paradox::ParadoxTable&)> make;
    bool goesThrough = false;  // as a user who may not remove the file
  };
  const Change changes[] = {
      {".jrp", [](db::paradox::ParadoxTable& t) { t.insert(theirs()); }, true},
      {".jrn",
       [](db::paradox::ParadoxTable& t) {
         t.beginBatch();
         t.insert(theirs());
         t.endBatch();
       }},
      {".jrb",
       [](db::paradox::ParadoxTable& t) {
         db::paradox::SharedBatch batch;
         t.joinBatch(batch);
         t.insert(theirs());
         t.prepareBatchEnd();
         if (!batch.commit()) throw db::EngineError("commit");
         t.endBatch();
       }},
      {".new", [](db::paradox::ParadoxTable& t) { t.rewrite({ours(), theirs()}); }},
  };
  int n = 0;
  for (const unsigned user : {0u, support::kOwner}) {
    for (const Change& c : changes) {
      SCOPED_TRACE(std::string(user == 0 ? "the administrator" : "a user") + ", another user's file at \"" +
                   c.suffix + "\"");
      const fs::path table = tableOf(user, 0644, "tabela" + std::to_string(++n) + ".db");
      const std::string planted = table.string() + c.suffix;
      ASSERT_TRUE(support::PlantAs(support::kPlanter, [&] {
        std::ofstream(planted, std::ios::binary) << "obce";
        return ::chmod(planted.c_str(), 0666) == 0;
      }));
      // Held open to be read afterwards, also when the change has removed it.
      const db::paradox::File held = db::paradox::File::open(planted, true);
      ASSERT_TRUE(held.valid());
      const auto change = [&] {
        try {
          c.make(*db::paradox::ParadoxTable::open(table.string(), false));
          return true;
        } catch (const std::exception&) {
          return false;
        }
      };
      if (user == 0 || c.goesThrough) {
        EXPECT_TRUE(user == 0 ? change() : support::PlantAs(user, change));
        EXPECT_TRUE(paradox_test::sameRecords({ours(), theirs()}, recordsOf(table), schema));
        if (user != 0) {
          EXPECT_EQ(bytesAt(planted), "obce");
          EXPECT_FALSE(fs::exists(db::paradox::journalPath(table.string())));
        }
      } else {
        EXPECT_TRUE(support::PlantAs(user, [&] { return !change(); }));
        EXPECT_TRUE(paradox_test::sameRecords({ours()}, recordsOf(table), schema));
        EXPECT_EQ(bytesAt(planted), "obce");
      }
      std::string kept(static_cast<std::size_t>(held.size()), '\0');
      kept.resize(held.readAt(0, kept.data(), kept.size()));
      EXPECT_EQ(kept, "obce");
      struct stat st {};
      EXPECT_EQ(::stat(table.c_str(), &st), 0);
      EXPECT_EQ(st.st_uid, user);
    }
  }
}

}  // namespace
}  // namespace dbtest
