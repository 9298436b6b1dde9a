// The journal a table keeps open for its posts: a post killed at any step it
// takes on disk leaves the table as before or after it, a post writes only
// what changes, and openings of one table share the journal until the last
// one closes.

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <functional>
#include <stdexcept>

#include <gtest/gtest.h>

#include "paradox_test_support.h"
#include "platform/db/packed_record.h"
#include "platform/db/paradox_file.h"

using db::FieldType;
using db::Record;
using db::TableSchema;
using db::Value;
using paradox_test::sameRecords;
using paradox_test::TempDir;
using paradox_test::valuesOf;

namespace {

namespace fs = std::filesystem;

// Records of some 300 bytes: 200 of them fill many blocks.
TableSchema keyedTable() {
  TableSchema s;
  s.fields = {{"Klucz", FieldType::Alpha, 240}, {"Nr", FieldType::AutoInc, 4}, {"Wartosc", FieldType::Number, 8},
              {"Opis", FieldType::Alpha, 40}};
  s.keyFieldCount = 1;
  return s;
}

std::string key(int k) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%06d", k);
  return std::string("Klucz ") + buf;
}

Record row(int k, double value, const std::string& text) {
  return {Value::text(key(k)), Value(), Value::number(value), Value::text(text)};
}

// The table the posts start from: keys 0, 10, ..., 1990.
void createBase(const std::string& path) {
  std::vector<Record> rows;
  for (int k = 0; k < 200; ++k) rows.push_back({Value::text(key(k * 10)), Value::integer(k + 1), Value::number(k), Value::text("przed")});
  db::createTableFile(path, keyedTable())->rewrite(rows);
}

// One post of each kind, each on its own (no batch): an update in place, an
// insert into a full block, an update that moves the record to another key,
// a removal.
void runPosts(db::TableFile& t, const std::function<void()>& afterEach) {
  const auto rows = t.readAll();
  Record r = rows[7].second;
  r[2] = Value::number(-7.5);
  t.update(rows[7].first, r);
  afterEach();
  for (int i = 0; i < 12; ++i) {  // new keys 1001..1009, 1011..1013: a full block splits
    t.insert(row(1001 + i + i / 9, i, "nowy"));
    afterEach();
  }
  Record moved = rows[150].second;
  moved[0] = Value::text(key(5));
  moved[3] = Value::text("przeniesiony");
  t.update(rows[150].first, moved);
  afterEach();
  t.remove(rows[20].first);
  afterEach();
}

std::vector<Record> records(const std::string& path) { return valuesOf(db::openTableFile(path, true)->readAll()); }

int stepsLeft = 0;
void killAtStep() {
  if (--stepsLeft == 0) ::raise(SIGKILL);
}

int changes = 0;
void countChange() { ++changes; }

// Copies `base` to `path` and runs `work` on it in a child process that is
// killed before its `step`-th change on disk; `work` arms the kill with the
// function it is given, once what it only reads is done. True when the child
// got through every change, false when the kill fell.
bool runKilledBeforeStep(const std::string& base, const std::string& path, int step,
                         const std::function<void(db::TableFile&, const std::function<void()>&)>& work) {
  fs::copy_file(base, path);
  const pid_t child = ::fork();
  if (child < 0) throw std::runtime_error("fork failed");
  if (child == 0) {
    try {
      auto t = db::openTableFile(path);
      work(*t, [step] {
        stepsLeft = step;
        db::paradox::setDiskChangeHook(killAtStep);
      });
      db::paradox::setDiskChangeHook(nullptr);
    } catch (...) {
      ::_exit(2);
    }
    ::_exit(0);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) throw std::runtime_error("waitpid failed");
  if (WIFEXITED(status)) {
    EXPECT_EQ(WEXITSTATUS(status), 0) << "the work failed without a kill";
    return true;
  }
  EXPECT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL);
  return false;
}

struct HookReset {
  ~HookReset() { db::paradox::setDiskChangeHook(nullptr); }
};

}  // namespace

TEST(PostJournal, AKillAtAnyStepOfAPostLeavesTheTableBeforeOrAfterIt) {
  TempDir dir;
  const std::string base = dir.file("base.db");
  createBase(base);
  const TableSchema schema = keyedTable();

  // The table after each post, from an uninterrupted run on a copy.
  std::vector<std::vector<Record>> states{records(base)};
  {
    const std::string copy = dir.file("copy.db");
    fs::copy_file(base, copy);
    auto t = db::openTableFile(copy);
    runPosts(*t, [&] { states.push_back(valuesOf(t->readAll())); });
  }
  ASSERT_EQ(states.size(), 16u);

  int killed = 0;
  std::vector<int> reached(states.size(), 0);
  for (int step = 1;; ++step) {
    SCOPED_TRACE("killed before step " + std::to_string(step));
    const std::string path = dir.file("kill" + std::to_string(step) + ".db");
    const bool finished = runKilledBeforeStep(base, path, step, [](db::TableFile& t, const std::function<void()>& arm) {
      arm();
      runPosts(t, [] {});
    });
    if (::testing::Test::HasFailure()) return;
    if (!finished) ++killed;

    auto t = db::openTableFile(path);
    const std::vector<Record> found = valuesOf(t->readAll());
    std::size_t at = 0;
    while (at < states.size() && !(found.size() == states[at].size() && sameRecords(states[at], found, schema))) ++at;
    ASSERT_LT(at, states.size()) << "the table is neither before nor after a post";
    ++reached[at];
    t.reset();
    EXPECT_FALSE(fs::exists(db::paradox::postJournalPath(path))) << "the journal stayed after the table was closed";
    const auto px = paradox_test::readWithPxlib(path);
    EXPECT_TRUE(px.log.errors.empty());
    EXPECT_TRUE(sameRecords(found, px.records, schema));
    if (finished) {
      EXPECT_EQ(at, states.size() - 1);
      break;
    }
  }
  // Kills fell inside posts and between them: every state was met.
  EXPECT_GT(killed, 30);
  for (std::size_t i = 0; i < reached.size(); ++i) EXPECT_GT(reached[i], 0) << "state after post " << i;
}

// A post told only the fields it changes reads the record and encodes those
// fields into it, and goes through the journal as a whole post does: killed
// at any step on disk it leaves the record as before or as after it.
TEST(PostJournal, AKillAtAnyStepOfAPostOfChangedFieldsLeavesTheRecordBeforeOrAfterIt) {
  TempDir dir;
  const std::string base = dir.file("base.db");
  createBase(base);
  const TableSchema schema = keyedTable();
  std::vector<Record> before = records(base);
  std::vector<Record> after = before;
  after[7] = {Value::text(key(70)), Value::integer(8), Value::number(-7.5), Value::text("po zmianie ąę")};
  int killed = 0, keptBefore = 0;
  for (int step = 1;; ++step) {
    SCOPED_TRACE("killed before step " + std::to_string(step));
    const std::string path = dir.file("kill" + std::to_string(step) + ".db");
    const bool finished = runKilledBeforeStep(base, path, step, [](db::TableFile& t, const std::function<void()>& arm) {
      const auto rows = t.readAll();
      arm();
      t.update(rows[7].first, db::PackedRecord(rows[7].second),
               {{2, db::ValueView::ofNumber(-7.5)}, {3, db::ValueView::ofText("po zmianie ąę")}});
    });
    if (::testing::Test::HasFailure()) return;
    const std::vector<Record> found = records(path);
    if (finished) {
      EXPECT_TRUE(sameRecords(after, found, schema));
      break;
    }
    ++killed;
    if (sameRecords(before, found, schema)) ++keptBefore;
    else EXPECT_TRUE(sameRecords(after, found, schema)) << "the record is neither before nor after the post";
    EXPECT_FALSE(fs::exists(db::paradox::postJournalPath(path)));
  }
  // The journal made and written, the record written, the journal cleared:
  // until it is cleared the next opening undoes the post.
  EXPECT_GE(killed, 3);
  EXPECT_GE(keptBefore, 3);
}

TEST(PostJournal, APostWritesOnlyWhatChanges) {
  TempDir dir;
  const std::string path = dir.file("t.db");
  createBase(path);
  auto t = db::openTableFile(path);
  const auto rows = t->readAll();
  Record r = rows[3].second;
  r[2] = Value::number(3.25);
  t->update(rows[3].first, r);  // the journal is made by the first post
  const std::string before = paradox_test::readBytes(path);

  HookReset reset;
  db::paradox::setDiskChangeHook(countChange);
  changes = 0;
  t->update(rows[3].first, r);
  EXPECT_EQ(changes, 0) << "a post that changes nothing touched a file";

  r[2] = Value::number(-1.0);
  t->update(rows[3].first, r);
  // The journal, the record's changed bytes, the journal cleared.
  EXPECT_EQ(changes, 3);
  db::paradox::setDiskChangeHook(nullptr);
  const std::string after = paradox_test::readBytes(path);
  ASSERT_EQ(after.size(), before.size());
  std::size_t first = 0, last = after.size();
  while (first < after.size() && after[first] == before[first]) ++first;
  while (last > first && after[last - 1] == before[last - 1]) --last;
  EXPECT_LE(last - first, 8u) << "more than the number field changed";
  EXPECT_TRUE(sameRecords({r}, {valuesOf(t->readAll())[3]}, keyedTable()));
}

TEST(PostJournal, OpeningsOfOneTableShareTheJournalUntilTheLastCloses) {
  TempDir dir;
  const std::string path = dir.file("t.db");
  const std::string journal = db::paradox::postJournalPath(path);
  createBase(path);
  auto a = db::openTableFile(path);
  EXPECT_FALSE(fs::exists(journal)) << "made before the first post";
  a->insert(row(5, 1, "a"));
  EXPECT_TRUE(fs::exists(journal));
  // Openings meanwhile leave the journal of the first alone and post through it.
  EXPECT_EQ(records(path).size(), 201u);
  EXPECT_TRUE(fs::exists(journal));
  auto b = db::openTableFile(path);
  const auto rows = b->readAll();
  b->remove(rows[1].first);
  a.reset();
  EXPECT_TRUE(fs::exists(journal)) << "removed while another opening still posts through it";
  b->remove(rows[2].first);
  b.reset();
  EXPECT_FALSE(fs::exists(journal));
  const auto left = records(path);
  ASSERT_EQ(left.size(), 199u);
  EXPECT_EQ(left[0][0], Value::text(key(0)));
  EXPECT_EQ(left[1][0], Value::text(key(20)));
}
