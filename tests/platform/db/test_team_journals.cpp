// A table in a folder a design team shares (setgid, with or without the
// sticky bit, umask 002): a journal one member's copy left when it was
// killed is applied once by the other member's opening, never again, and the
// other member's changes go on beside what the first member left there.

#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <string>
#include <vector>

#include "paradox_test_support.h"
#include "platform/db/engine_error.h"
#include "platform/db/paradox_file.h"
#include "platform/db/paradox_table.h"
#include "support/planting_copy.h"

namespace dbtest::team_journals {
namespace {

namespace fs = std::filesystem;
using db::FieldType;

db::TableSchema schema() {
  db::TableSchema s;
  s.fields = {{"Nr", FieldType::Long, 4}, {"Opis", FieldType::Alpha, 20}};
  return s;
}

db::Record row(int n, const std::string& text) { return {db::Value::integer(n), db::Value::text(text)}; }

std::vector<db::Record> recordsOf(const fs::path& table) {
  std::vector<db::Record> rows;
  for (auto& [handle, record] : db::paradox::ParadoxTable::open(table.string(), true)->readAll())
    rows.push_back(std::move(record));
  return rows;
}

std::string bytesAt(const fs::path& p) { return paradox_test::readBytes(p.string()); }

// What member A's copy left beside his table when it was killed.
enum class Leftover {
  Batch,         // the journal of a batch whose blocks were all written, before its end
  SharedBatch,   // the same in a batch over several tables, with the batch's record
  PostCleared,   // the post journal of a change that was complete
  PostPending,   // the post journal of a change stopped half-way (the table's head overwritten)
};

// Member A's table of one record in the team folder, mode 0664 as the
// team's files are; then A's copy, making the change, is killed: the
// journal stays with mode `journalMode`.
bool leaveAsMemberA(const fs::path& table, Leftover leftover, mode_t journalMode) {
  return support::AsMember(support::kMemberA, [&] {
    try {
      db::paradox::ParadoxTable::create(table.string(), schema())->insert(row(1, "pierwszy"));
      if (::chmod(table.c_str(), 0664) != 0) return false;
      std::string journal;
      if (leftover == Leftover::Batch || leftover == Leftover::SharedBatch) {
        auto t = db::paradox::ParadoxTable::open(table.string(), false);
        db::paradox::SharedBatch shared;
        if (leftover == Leftover::SharedBatch) t->joinBatch(shared);
        else t->beginBatch();
        for (int n = 2; n <= 21; ++n) t->insert(row(n, "wsadowy"));
        t->prepareBatchEnd();
        journal = db::paradox::journalPath(table.string());
        if (::chmod(journal.c_str(), journalMode) != 0) return false;
        const std::string record = db::paradox::batchRecordPath(table.string());
        if (leftover == Leftover::SharedBatch && ::chmod(record.c_str(), journalMode) != 0) return false;
        ::_exit(0);  // killed: nothing of the copy ends its work
      }
      journal = db::paradox::postJournalPath(table.string());
      if (leftover == Leftover::PostCleared) {
        auto t = db::paradox::ParadoxTable::open(table.string(), false);
        t->insert(row(2, "pojedynczy"));
        if (::chmod(journal.c_str(), journalMode) != 0) return false;
        ::_exit(0);
      }
      // The journal of a change saved, and the change begun in the table.
      const db::paradox::File file = db::paradox::File::open(table.string(), false);
      db::paradox::PostJournal post;
      const std::string overwritten(64, '\xff');
      std::vector<db::paradox::FileWrite> writes{{0, overwritten}};
      if (!post.save(table.string(), file, file.size(), writes) || !file.writeAt(0, overwritten.data(), 64))
        return false;
      if (::chmod(journal.c_str(), journalMode) != 0) return false;
      ::_exit(0);
    } catch (const std::exception&) {
      return false;
    }
  });
}

// The failures the test has met so far (in a child: those of the parent too).
int failures() {
  const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
  int n = 0;
  for (int i = 0; i < result.total_part_count(); ++i) n += result.GetTestPartResult(i).failed() ? 1 : 0;
  return n;
}

class TeamJournals : public testing::Test {
 protected:
  void SetUp() override {
    if (::geteuid() != 0) GTEST_SKIP() << "the members' copies are started by root only";
    fs::permissions(fs::path(dir.file("")), fs::perms::owner_all | fs::perms::group_exec | fs::perms::others_exec);
  }
  paradox_test::TempDir dir;
};

// Member B opens A's table beside the journal A's killed copy left, adds
// 300 records (150 one by one, 150 in a batch) and opens it again. The
// journal is applied at B's first opening alone: afterwards it is gone, or
// in the sticky folder (where B may not remove A's file) emptied; B's
// records stay, for B and for A. A journal B may neither remove nor write
// (A's 0644 file in the sticky folder) is not applied at all: the table
// opens as it stands, the journal is noted as left alone, and the table
// refuses B's changes, which A's own opening would undo when it applies
// the journal.
TEST_F(TeamJournals, ALeftoverJournalIsAppliedOnceAndTheOtherMembersWorkStays) {
  struct Case {
    const char* name;
    bool sticky;
    Leftover leftover;
    mode_t journalMode;
    bool applied;
  };
  const Case cases[] = {
      {"a batch's journal, group folder", false, Leftover::Batch, 0664, true},
      {"a batch's journal, sticky group folder", true, Leftover::Batch, 0664, true},
      {"a batch's journal B may not write, group folder", false, Leftover::Batch, 0644, true},
      {"a batch's journal B may not write, sticky group folder", true, Leftover::Batch, 0644, false},
      {"a batch's journal and record, sticky group folder", true, Leftover::SharedBatch, 0664, true},
      {"a cleared post journal, sticky group folder", true, Leftover::PostCleared, 0664, true},
      {"a post journal half-way, group folder", false, Leftover::PostPending, 0664, true},
      {"a post journal half-way, sticky group folder", true, Leftover::PostPending, 0664, true},
  };
  int n = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const fs::path team = dir.file("zespol" + std::to_string(++n));
    ASSERT_TRUE(support::MakeTeamFolder(team, c.sticky));
    const fs::path table = team / "tabela.db";
    ASSERT_TRUE(leaveAsMemberA(table, c.leftover, c.journalMode));
    const bool batch = c.leftover == Leftover::Batch || c.leftover == Leftover::SharedBatch;
    const std::string journal =
        batch ? db::paradox::journalPath(table.string()) : db::paradox::postJournalPath(table.string());
    const std::string journalBefore = bytesAt(journal), tableBefore = bytesAt(table);
    ASSERT_FALSE(journalBefore.empty());
    // What B finds: A's first record, or, with the journal not applied,
    // the table as A's batch left it (the batch's 20 records besides).
    std::vector<db::Record> expected{row(1, "pierwszy")};
    if (c.leftover == Leftover::PostCleared) expected.push_back(row(2, "pojedynczy"));
    if (!c.applied)
      for (int k = 2; k <= 21; ++k) expected.push_back(row(k, "wsadowy"));
    // A journal left alone is A's to apply when he comes back: the table
    // refuses B's changes meanwhile, and A finds it as his journal left it.
    std::vector<db::Record> afterB = expected, afterA{row(1, "pierwszy")};
    if (c.applied) {
      for (int k = 101; k <= 400; ++k) afterB.push_back(row(k, k <= 250 ? "od B" : "od B wsadowo"));
      afterA = afterB;
    }

    const int failed = failures();
    EXPECT_TRUE(support::AsMember(support::kMemberB, [&] {
      try {
        {
          auto t = db::paradox::ParadoxTable::open(table.string(), false);
          if (c.applied) {
            EXPECT_TRUE(t->journalsLeftAlone().empty());
            // Spent: gone, or emptied where the folder keeps A's file.
            EXPECT_TRUE(!fs::exists(journal) || fs::file_size(journal) == 0);
          } else {
            EXPECT_EQ(t->journalsLeftAlone(), std::vector<std::string>{journal});
            EXPECT_TRUE(bytesAt(table) == tableBefore);
            EXPECT_TRUE(bytesAt(journal) == journalBefore);
          }
          EXPECT_TRUE(paradox_test::sameRecords(expected, recordsOf(table), schema()));
          if (!c.applied) {
            EXPECT_THROW(t->insert(row(101, "od B")), db::EngineError);
          } else {
            for (int k = 101; k <= 250; ++k) t->insert(row(k, "od B"));
            // A batch as the program's sessions end it: over several
            // tables, committed by its record.
            db::paradox::SharedBatch shared;
            t->joinBatch(shared);
            for (int k = 251; k <= 400; ++k) t->insert(row(k, "od B wsadowo"));
            t->prepareBatchEnd();
            if (!shared.commit()) throw db::EngineError("the batch's end could not be recorded");
            t->endBatch();
          }
        }
        EXPECT_TRUE(paradox_test::sameRecords(afterB, recordsOf(table), schema()));
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
      }
      std::fflush(stdout);  // the child ends without flushing
      return failures() == failed;
    }));
    // A comes back and finds B's work too.
    EXPECT_TRUE(support::AsMember(support::kMemberA, [&] {
      try {
        return static_cast<bool>(paradox_test::sameRecords(afterA, recordsOf(table), schema()));
      } catch (const std::exception&) {
        return false;
      }
    }));
    const auto px = paradox_test::readWithPxlib(table.string());
    EXPECT_TRUE(px.log.errors.empty());
    EXPECT_EQ(px.records.size(), afterA.size());
  }
}

}  // namespace
}  // namespace dbtest::team_journals
