#include <signal.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <filesystem>
#include <map>
#include <random>

#include <gtest/gtest.h>

#include "paradox_test_support.h"
#include "platform/db/engine_error.h"
#include "platform/db/packed_record.h"
#include "platform/db/paradox_file.h"
#include "support/paradox_layouts.h"
#include "support/paradox_records.h"

using db::FieldDef;
using db::FieldType;
using db::Record;
using db::TableSchema;
using db::Value;
using paradox_test::sameRecords;
using paradox_test::TempDir;
using paradox_test::valuesOf;

namespace {

std::vector<Record> makeRows(const TableSchema& s, int count, std::uint64_t seed) {
  paradox_records::RecordMaker maker(s, seed);
  std::vector<Record> rows;
  for (int i = 0; i < count; ++i) rows.push_back(maker.make(i));
  return rows;
}

ino_t inodeOf(const std::string& path) {
  struct stat st {};
  ::stat(path.c_str(), &st);
  return st.st_ino;
}

// A keyed table with a wide text key, so that a few thousand records fill
// several blocks of the primary index.
TableSchema wideKeyTable() {
  TableSchema s;
  s.fields = {{"Klucz", FieldType::Alpha, 250}, {"Nr", FieldType::AutoInc, 4}, {"Wartosc", FieldType::Number, 8},
              {"Opis", FieldType::Alpha, 40}};
  s.keyFieldCount = 1;
  return s;
}

std::string keyText(int k) {
  char buf[16];
  std::snprintf(buf, sizeof buf, "%06d", k);
  return std::string("Węzeł ") + buf + std::string(200, 'z');
}

}  // namespace

// The table holds the model's records, in key order, under the row handles
// the model kept for them.
using RowModel = std::map<int, std::pair<db::RowHandle, Record>>;
void expectModel(db::TableFile& table, const RowModel& model, const TableSchema& schema) {
  std::vector<Record> expected;
  for (const auto& [k, entry] : model) expected.push_back(entry.second);
  const auto rows = table.readAll();
  ASSERT_TRUE(sameRecords(expected, valuesOf(rows), schema));
  std::size_t i = 0;
  for (const auto& [k, entry] : model) EXPECT_EQ(rows[i++].first, entry.first);
}

TEST(ParadoxTable, EveryProjectLayoutRoundTripsInKeyOrder) {
  TempDir dir;
  for (const auto& layout : paradox_layouts::allLayouts()) {
    SCOPED_TRACE(layout.name);
    const TableSchema schema = layout.schema();
    const std::string path = dir.file(std::string(layout.name) + ".db");
    const std::vector<Record> rows = makeRows(schema, 40, 7);
    {
      auto t = db::createTableFile(path, schema);
      std::vector<int> order(rows.size());
      for (int i = 0; i < static_cast<int>(order.size()); ++i) order[static_cast<std::size_t>(i)] = i;
      if (schema.keyFieldCount > 0) std::shuffle(order.begin(), order.end(), std::mt19937(3));
      for (int i : order) t->insert(rows[static_cast<std::size_t>(i)]);
      EXPECT_TRUE(sameRecords(rows, valuesOf(t->readAll()), schema));
    }
    auto reopened = db::openTableFile(path);
    EXPECT_EQ(reopened->schema().fields.size(), schema.fields.size());
    EXPECT_EQ(reopened->schema().keyFieldCount, schema.keyFieldCount);
    for (std::size_t i = 0; i < schema.fields.size(); ++i) {
      EXPECT_EQ(reopened->schema().fields[i].name, schema.fields[i].name);
      EXPECT_EQ(reopened->schema().fields[i].type, schema.fields[i].type);
      EXPECT_EQ(reopened->schema().fields[i].size, schema.fields[i].size);
    }
    EXPECT_TRUE(sameRecords(rows, valuesOf(reopened->readAll()), schema));
    // The records brought their own numbers; the counter follows the highest.
    const bool counted = std::any_of(schema.fields.begin(), schema.fields.end(),
                                     [](const FieldDef& f) { return f.type == FieldType::AutoInc; });
    EXPECT_EQ(reopened->autoIncCounter(), counted ? 40 : 0);
  }
}

namespace {

unsigned le16(const std::string& bytes, std::size_t at) {
  return static_cast<unsigned char>(bytes[at]) | static_cast<unsigned>(static_cast<unsigned char>(bytes[at + 1])) << 8;
}

// What a read hands to its sink, in order.
struct PackedRead {
  std::vector<db::RowHandle> handles;
  std::vector<Record> records;
  std::string fault;
};

PackedRead readPacked(db::TableFile& table) {
  PackedRead read;
  try {
    table.readEachPacked([&](db::RowHandle h, db::PackedRecord&& r) {
      read.handles.push_back(h);
      read.records.push_back(r.unpack());
    });
  } catch (const db::EngineError& e) {
    read.fault = e.what();
  }
  return read;
}

}  // namespace

// A table of many thousand records (more than one slice of a read that
// decodes them on several threads) reaches the sink record by record in the
// file's order, as the plain read gives them. A chain damaged after more
// than a slice stops the read there: the sink has every record of the blocks
// before the damage, and no other.
TEST(ParadoxTable, ALargeTableIsReadPackedInTheFilesOrderUpToItsDamage) {
  TempDir dir;
  // A heap table reads its chain only when asked for its records.
  TableSchema schema;
  schema.fields = {{"Nazwa", FieldType::Alpha, 30}, {"Nr", FieldType::Long, 4}, {"Rzedna", FieldType::Number, 8},
                   {"Rodzaj", FieldType::Short, 2}, {"Opis", FieldType::Alpha, 12}, {"Data", FieldType::Date, 4}};
  const std::string path = dir.file("duza.db");
  const std::vector<Record> rows = makeRows(schema, 12000, 17);
  db::createTableFile(path, schema)->rewrite(rows);

  auto table = db::openTableFile(path);
  const auto whole = table->readAll();
  ASSERT_TRUE(sameRecords(rows, valuesOf(whole), schema));
  const PackedRead read = readPacked(*table);
  EXPECT_EQ(read.fault, "");
  ASSERT_EQ(read.records.size(), rows.size());
  EXPECT_TRUE(sameRecords(rows, read.records, schema));
  for (std::size_t i = 0; i < whole.size(); ++i) ASSERT_EQ(read.handles[i], whole[i].first) << "record " << i;
  table.reset();

  // The first block whose records take the count past 9 000 links to a
  // block the file does not have.
  std::string bytes = paradox_test::readBytes(path);
  const std::size_t recordSize = le16(bytes, 0), headerSize = le16(bytes, 2);
  const std::size_t blockSize = static_cast<std::size_t>(static_cast<unsigned char>(bytes[5])) * 1024;
  std::size_t before = 0;
  for (unsigned b = le16(bytes, 0x0E); b != 0;) {
    const std::size_t at = headerSize + (b - 1) * blockSize;
    ASSERT_LE(at + 6, bytes.size());
    before += (le16(bytes, at + 4) + recordSize) % 65536 / recordSize;
    if (before > 9000) {
      bytes[at] = bytes[at + 1] = static_cast<char>(0xFF);
      break;
    }
    b = le16(bytes, at);
  }
  ASSERT_GT(before, 9000u);
  ASSERT_LT(before, rows.size());
  paradox_test::writeBytes(path, bytes);
  auto damaged = db::openTableFile(path, true);
  const PackedRead cut = readPacked(*damaged);
  EXPECT_NE(cut.fault, "");
  ASSERT_EQ(cut.records.size(), before);
  EXPECT_TRUE(sameRecords(std::vector<Record>(rows.begin(), rows.begin() + static_cast<std::ptrdiff_t>(before)),
                          cut.records, schema));
}

// Random inserts, updates (with and without a key change) and removals over
// many data blocks and several blocks of the primary index, checked against a
// plain map after every few steps and after reopening.
TEST(ParadoxTable, RandomChangesOverManyBlocksMatchAReferenceModel) {
  TempDir dir;
  const std::string path = dir.file("klucze.db");
  const TableSchema schema = wideKeyTable();
  auto t = db::createTableFile(path, schema);
  RowModel model;
  std::mt19937 rng(11);
  auto recordFor = [&](int key, double value) {
    return Record{Value::text(keyText(key)), Value::integer(key + 1), Value::number(value),
                  Value::text("Łódź " + std::to_string(key))};
  };
  auto check = [&](db::TableFile& table) { expectModel(table, model, schema); };
  for (int step = 0; step < 3000; ++step) {
    const int key = static_cast<int>(rng() % 4000);
    const auto found = model.find(key);
    const int action = static_cast<int>(rng() % 10);
    if (found == model.end()) {
      const Record r = recordFor(key, step * 0.5);
      model[key] = {t->insert(r), r};
    } else if (action < 3) {
      t->remove(found->second.first);
      model.erase(found);
    } else if (action < 6 && !model.count(key + 1)) {
      const Record r = recordFor(key + 1, -step);  // moves the record to another key
      t->update(found->second.first, r);
      model[key + 1] = {found->second.first, r};
      model.erase(key);
    } else {
      const Record r = recordFor(key, std::numeric_limits<double>::denorm_min() * step);
      t->update(found->second.first, r);
      found->second.second = r;
    }
    if (step % 500 == 0) check(*t);
  }
  check(*t);
  t.reset();
  auto reopened = db::openTableFile(path);
  std::vector<Record> expected;
  for (const auto& [k, entry] : model) expected.push_back(entry.second);
  EXPECT_TRUE(sameRecords(expected, valuesOf(reopened->readAll()), schema));
}

// Batches that change more blocks than a batch holds in memory, so that it
// writes blocks and takes them up again before it ends, with changes outside
// a batch between them: the table, a reopening and pxlib read the records of
// a reference model after each.
TEST(ParadoxTable, BatchesOverMoreBlocksThanTheyHoldMatchAReferenceModel) {
  TempDir dir;
  const std::string path = dir.file("partie.db");
  const TableSchema schema = wideKeyTable();
  auto recordFor = [](int key, double value, const std::string& text) {
    return Record{Value::text(keyText(key)), Value::integer(key + 1), Value::number(value), Value::text(text)};
  };
  std::vector<Record> initial;
  for (int k = 0; k < 3000; ++k) initial.push_back(recordFor(2 * k, k, "przed"));
  db::createTableFile(path, schema)->rewrite(initial);
  auto t = db::openTableFile(path);
  RowModel model;
  for (const auto& [h, r] : t->readAll()) model[static_cast<int>(r[1].asIntegerRaw()) - 1] = {h, r};
  ASSERT_EQ(model.size(), 3000u);
  auto check = [&](db::TableFile& table) { expectModel(table, model, schema); };
  // One field of a record changed where it lies, as a post of a few fields does it.
  auto changeField = [&](std::pair<db::RowHandle, Record>& entry, std::size_t field, Value v) {
    const db::FieldChanges changes{{field, v.view()}};
    t->update(entry.first, db::PackedRecord(entry.second), changes);
    entry.second[field] = std::move(v);
  };
  std::mt19937 rng(5);
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    // A pass over every record in key order, as the recomputation makes,
    // with records that come, go and move on the way.
    t->beginBatch();
    std::vector<int> keys;
    for (const auto& [k, entry] : model) keys.push_back(k);
    for (std::size_t n = 0; n < keys.size(); ++n) {
      const auto found = model.find(keys[n]);
      if (found == model.end()) continue;
      changeField(found->second, 2, Value::number(round * 10000.0 + static_cast<double>(n)));
      if (n % 20 != 0) continue;
      const int key = static_cast<int>(rng() % 6000);
      const auto other = model.find(key);
      if (other == model.end()) {
        const Record r = recordFor(key, -static_cast<double>(n), "nowy");
        model[key] = {t->insert(r), r};
      } else if (rng() % 2 == 0) {
        t->remove(other->second.first);
        model.erase(other);
      } else if (!model.count(key + 1)) {
        const Record r = recordFor(key + 1, static_cast<double>(n), "przeniesiony");
        t->update(other->second.first, r);
        model[key + 1] = {other->second.first, r};
        model.erase(key);
      }
      if (n == keys.size() / 2) check(*t);
    }
    t->endBatch();
    check(*t);
    // Changes that reach the file at once, in blocks the next pass changes again.
    int n = 0;
    for (auto& [k, entry] : model)
      if (n++ % 7 == 0) changeField(entry, 3, Value::text("poza partią " + std::to_string(round)));
    check(*t);
  }
  t.reset();
  std::vector<Record> expected;
  for (const auto& [k, entry] : model) expected.push_back(entry.second);
  EXPECT_TRUE(sameRecords(expected, valuesOf(db::openTableFile(path)->readAll()), schema));
  const auto px = paradox_test::readWithPxlib(path);
  EXPECT_TRUE(px.log.errors.empty()) << px.log.errors.front();
  EXPECT_TRUE(sameRecords(expected, px.records, schema));
}

TEST(ParadoxTable, HeapTableKeepsInsertionOrderThroughRemovals) {
  TempDir dir;
  const std::string path = dir.file("Baza31.DB");
  const TableSchema schema = paradox_layouts::container();
  const std::vector<Record> rows = makeRows(schema, 300, 5);
  auto t = db::createTableFile(path, schema);
  std::vector<std::pair<db::RowHandle, Record>> live;
  for (const auto& r : rows) live.emplace_back(t->insert(r), r);
  for (std::size_t i = 0; i < live.size();) {  // every third record goes, whole blocks among them
    if (i % 3 == 0 || (i >= 100 && i < 160)) {
      t->remove(live[i].first);
      live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
    }
    ++i;
  }
  for (int i = 0; i < 50; ++i) live.emplace_back(t->insert(rows[static_cast<std::size_t>(i)]), rows[static_cast<std::size_t>(i)]);
  std::vector<Record> expected;
  for (const auto& e : live) expected.push_back(e.second);
  EXPECT_TRUE(sameRecords(expected, valuesOf(t->readAll()), schema));
  t.reset();
  EXPECT_TRUE(sameRecords(expected, valuesOf(db::openTableFile(path)->readAll()), schema));
}

TEST(ParadoxTable, ChangesAreWrittenInPlaceAndRewriteReplacesTheFile) {
  TempDir dir;
  const std::string path = dir.file("Baza1.db");
  const TableSchema schema = paradox_layouts::projects();
  const std::vector<Record> rows = makeRows(schema, 30, 1);
  auto t = db::createTableFile(path, schema);
  const ino_t inode = inodeOf(path);
  const db::RowHandle h = t->insert(rows[0]);
  t->insert(rows[1]);
  t->update(h, rows[2]);
  t->remove(h);
  EXPECT_EQ(inodeOf(path), inode);
  EXPECT_FALSE(std::filesystem::exists(db::paradox::journalPath(path)));
  // Another reader sees each change at once.
  EXPECT_TRUE(sameRecords({rows[1]}, valuesOf(db::openTableFile(path, true)->readAll()), schema));

  t->rewrite({rows[5], rows[3], rows[4]});
  EXPECT_NE(inodeOf(path), inode);
  EXPECT_TRUE(sameRecords({rows[3], rows[4], rows[5]}, valuesOf(t->readAll()), schema));
  EXPECT_THROW(t->update(h, rows[6]), db::EngineError);
  EXPECT_THROW(t->rewrite({rows[3], rows[3]}), db::EngineError);
  EXPECT_TRUE(sameRecords({rows[3], rows[4], rows[5]}, valuesOf(t->readAll()), schema));
  t->removeAll();
  EXPECT_TRUE(t->readAll().empty());
  t->insert(rows[7]);
  EXPECT_TRUE(sameRecords({rows[7]}, valuesOf(db::openTableFile(path, true)->readAll()), schema));
}

TEST(ParadoxTable, KeyViolationsLeaveTheTableUnchanged) {
  TempDir dir;
  const std::string path = dir.file("Baza2.db");
  const TableSchema schema = paradox_layouts::profiles();
  const std::vector<Record> rows = makeRows(schema, 3, 2);
  auto t = db::createTableFile(path, schema);
  const db::RowHandle a = t->insert(rows[0]);
  t->insert(rows[1]);
  const std::string before = paradox_test::readBytes(path);
  try {
    t->insert(rows[1]);
    FAIL() << "no key violation";
  } catch (const db::EngineError& e) {
    EXPECT_TRUE(e.mentions(db::msg::KeyViolation));
  }
  EXPECT_THROW(t->update(a, rows[1]), db::EngineError);
  Record tooLong = rows[2];
  tooLong[9] = Value::text(std::string(16, 'x'));
  EXPECT_THROW(t->insert(tooLong), db::EngineError);
  EXPECT_THROW(t->insert(Record(3)), db::EngineError);
  EXPECT_EQ(paradox_test::readBytes(path), before);
  EXPECT_TRUE(sameRecords({rows[0], rows[1]}, valuesOf(t->readAll()), schema));
}

TEST(ParadoxTable, AutoIncrementCountsOnAndSurvivesReopening) {
  TempDir dir;
  const std::string path = dir.file("Baza12.db");
  TableSchema schema;
  schema.fields = {{"N0", FieldType::Long, 4}, {"N10", FieldType::AutoInc, 4}, {"N9", FieldType::Alpha, 15}};
  auto t = db::createTableFile(path, schema);
  t->insert({Value::integer(1), Value(), Value::text("a")});
  t->insert({Value::integer(2), Value(), Value::text("b")});
  EXPECT_EQ(t->autoIncCounter(), 2);
  t->insert({Value::integer(3), Value::integer(40), Value::text("c")});  // a number brought along
  EXPECT_EQ(t->autoIncCounter(), 40);
  t->insert({Value::integer(4), Value(), Value::text("d")});
  t.reset();
  auto again = db::openTableFile(path);
  EXPECT_EQ(again->autoIncCounter(), 41);
  const auto rows = again->readAll();
  ASSERT_EQ(rows.size(), 4u);
  EXPECT_EQ(rows[0].second[1], Value::integer(1));
  EXPECT_EQ(rows[1].second[1], Value::integer(2));
  EXPECT_EQ(rows[3].second[1], Value::integer(41));
  again->setAutoIncCounter(100);
  again->removeAll();
  again.reset();
  EXPECT_EQ(db::openTableFile(path, true)->autoIncCounter(), 100);
}

TEST(ParadoxTable, ReadOnlyTablesRefuseChanges) {
  TempDir dir;
  const std::string path = dir.file("ro.db");
  const TableSchema schema = paradox_layouts::drawingConfig();
  const auto rows = makeRows(schema, 2, 4);
  db::createTableFile(path, schema)->insert(rows[0]);
  const std::string before = paradox_test::readBytes(path);
  auto t = db::openTableFile(path, true);
  try {
    t->insert(rows[1]);
    FAIL() << "read-only table accepted a record";
  } catch (const db::EngineError& e) {
    EXPECT_TRUE(e.mentions(db::msg::ReadOnlyDataset));
  }
  EXPECT_THROW(t->rewrite({}), db::EngineError);
  EXPECT_EQ(paradox_test::readBytes(path), before);
}

TEST(ParadoxTable, MissingFileAndBadDefinitionsAreRefused) {
  TempDir dir;
  try {
    db::openTableFile(dir.file("brak.db"));
    FAIL();
  } catch (const db::EngineError& e) {
    EXPECT_TRUE(e.mentions(db::msg::OpenFailed));
  }
  TableSchema bad;
  bad.fields = {{"A", FieldType::Alpha, 0}};
  EXPECT_THROW(db::createTableFile(dir.file("a.db"), bad), db::EngineError);
  bad.fields = {{"A", FieldType::Long, 4}, {"a", FieldType::Long, 4}};
  EXPECT_THROW(db::createTableFile(dir.file("a.db"), bad), db::EngineError);
  bad.fields = {{"M", FieldType::Memo, 20}};
  EXPECT_THROW(db::createTableFile(dir.file("a.db"), bad), db::EngineError);
}

int g_diskChanges = 0;
void countDiskChange() { ++g_diskChanges; }

// Parts written as one run land one after another from the offset, as one
// change of the file, also past the number of parts one system call takes.
TEST(ParadoxFile, ARunOfPartsIsWrittenAsOneChange) {
  TempDir dir;
  const std::string path = dir.file("run.db");
  std::vector<std::string> parts;
  std::string expected(3, '\0');  // the run starts past the file's end
  for (int i = 0; i < 1500; ++i) {
    parts.emplace_back(static_cast<std::size_t>(i % 7 == 0 ? 0 : 1 + i % 37), static_cast<char>('a' + i % 26));
    expected += parts.back();
  }
  const std::vector<std::string_view> views(parts.begin(), parts.end());
  {
    auto file = db::paradox::File::create(path);
    ASSERT_TRUE(file.valid());
    g_diskChanges = 0;
    db::paradox::setDiskChangeHook(countDiskChange);
    const bool written = file.writeRunAt(3, views);
    db::paradox::setDiskChangeHook(nullptr);
    ASSERT_TRUE(written);
    EXPECT_EQ(g_diskChanges, 1);
    // A run over what the file holds replaces just its own bytes.
    const std::vector<std::string_view> over{"XY", "", "Z"};
    ASSERT_TRUE(file.writeRunAt(10, over));
  }
  expected.replace(10, 3, "XYZ");
  EXPECT_EQ(paradox_test::readBytes(path), expected);
}

// A change cut short (the journal written, the table half overwritten) is
// undone when the table is next opened; a journal cut short itself is dropped.
TEST(ParadoxCrashSafety, AnInterruptedChangeIsRolledBackOnOpen) {
  TempDir dir;
  const std::string path = dir.file("Baza3.db");
  const TableSchema schema = paradox_layouts::route();
  const auto rows = makeRows(schema, 20, 9);
  {
    auto t = db::createTableFile(path, schema);
    for (const auto& r : rows) t->insert(r);
  }
  const std::string before = paradox_test::readBytes(path);
  {
    auto file = db::paradox::File::open(path, false);
    std::vector<db::paradox::FileWrite> writes{{0, std::string(100, '\x55')},
                                              {5000, std::string(40000, '\x01')},
                                              {before.size() + 100, std::string(7000, '\x02')}};
    ASSERT_TRUE(db::paradox::writeJournal(db::paradox::journalPath(path), file, before.size(), writes));
    file.writeAt(writes[0].offset, writes[0].bytes.data(), writes[0].bytes.size());
    file.writeAt(writes[2].offset, writes[2].bytes.data(), writes[2].bytes.size());
  }
  auto t = db::openTableFile(path);
  EXPECT_EQ(paradox_test::readBytes(path), before);
  EXPECT_TRUE(sameRecords(rows, valuesOf(t->readAll()), schema));
  EXPECT_FALSE(std::filesystem::exists(db::paradox::journalPath(path)));
  t.reset();

  // A torn journal: the table was not touched yet.
  {
    auto file = db::paradox::File::open(path, false);
    ASSERT_TRUE(db::paradox::writeJournal(db::paradox::journalPath(path), file, before.size(),
                                          {{0, std::string(10, 'x')}}));
  }
  const std::string journal = paradox_test::readBytes(db::paradox::journalPath(path));
  paradox_test::writeBytes(db::paradox::journalPath(path), journal.substr(0, journal.size() - 3));
  EXPECT_TRUE(sameRecords(rows, valuesOf(db::openTableFile(path)->readAll()), schema));
  EXPECT_EQ(paradox_test::readBytes(path), before);
}

// The program killed at an arbitrary moment while posting records: the table
// opens with every record posted before the kill, in order, and no other.
TEST(ParadoxCrashSafety, KillingTheWriterLeavesAWholeState) {
  TempDir dir;
  const TableSchema schema = wideKeyTable();
  for (int attempt = 0; attempt < 4; ++attempt) {
    const std::string path = dir.file("kill" + std::to_string(attempt) + ".db");
    db::createTableFile(path, schema);
    int posted[2];
    ASSERT_EQ(::pipe(posted), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(posted[0]);
      try {
        auto t = db::openTableFile(path);
        for (int i = 0;; ++i) {  // descending keys: every insert moves records inside a block
          t->insert({Value::text(keyText(100000 - i)), Value(), Value::number(i), Value::text("x")});
          const char tick = 1;
          if (::write(posted[1], &tick, 1) != 1) break;
        }
      } catch (const std::exception& e) {
        std::fprintf(stderr, "writer stopped: %s\n", e.what());
      }
      ::_exit(1);
    }
    ::close(posted[1]);
    // Kill the writer somewhere in the middle of its posts, once it has made some.
    int seen = 0;
    while (seen < 10 + attempt * 15) {
      char ticks[64];
      const ssize_t n = ::read(posted[0], ticks, sizeof ticks);
      ASSERT_GT(n, 0) << "the writer stopped early";
      seen += static_cast<int>(n);
    }
    ::usleep(static_cast<useconds_t>(attempt * 700));
    ::kill(child, SIGKILL);
    ::close(posted[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    auto t = db::openTableFile(path);
    const auto rows = t->readAll();
    const int n = static_cast<int>(rows.size());
    ASSERT_GE(n, seen);  // every post that returned is in the file
    for (int j = 0; j < n; ++j) {
      const int i = n - 1 - j;  // key order is the reverse of posting order
      ASSERT_EQ(rows[static_cast<std::size_t>(j)].second[0], Value::text(keyText(100000 - i))) << j;
      ASSERT_EQ(rows[static_cast<std::size_t>(j)].second[1], Value::integer(i + 1));
    }
    EXPECT_EQ(t->autoIncCounter(), n);
  }
}

// A batch's journal cut short: the regions saved in whole entries go back,
// the entry being written when the program stopped did not reach the table
// yet; a journal whose own header is cut short is dropped. While the batch
// runs, another opening of the table is refused and leaves the journal alone.
TEST(ParadoxCrashSafety, AnInterruptedBatchIsRolledBackUpToItsLastWholeEntry) {
  TempDir dir;
  const std::string path = dir.file("Baza3.db");
  const std::string journal = db::paradox::journalPath(path);
  const TableSchema schema = paradox_layouts::route();
  const auto rows = makeRows(schema, 20, 5);
  {
    auto t = db::createTableFile(path, schema);
    for (const auto& r : rows) t->insert(r);
  }
  const std::string before = paradox_test::readBytes(path);
  const std::uint64_t header = 2048, block = 8192;  // the journal's regions; the file is larger than seven
  using db::paradox::FileWrite;
  const std::vector<FileWrite> written{{0, std::string(88, '\x55')},
                                       {header + 100, std::string(3 * block, '\x01')},  // four regions
                                       {header + 150, std::string(50, '\x03')},         // saved already
                                       {before.size() + 10, std::string(9000, '\x02')}};  // beyond the old end
  const FileWrite unwritten{header + 5 * block + 7, std::string(30, '\x04')};
  {
    auto file = db::paradox::File::open(path, false);
    db::paradox::BatchJournal batch;
    ASSERT_TRUE(batch.start(path, before.size(), header, block));
    ASSERT_TRUE(batch.save(file, written));
    for (const auto& w : written) ASSERT_TRUE(file.writeAt(w.offset, w.bytes.data(), w.bytes.size()));
    const std::uint64_t whole = std::filesystem::file_size(journal);
    // Header, old size, checksum; then per region offset, length, bytes, checksum.
    ASSERT_GT(before.size(), header + 7 * block);
    EXPECT_EQ(whole, 24u + 5 * 24u + header + 4 * block);
    ASSERT_TRUE(batch.save(file, {unwritten}));

    EXPECT_TRUE(db::paradox::journalInUse(path));
    try {
      db::openTableFile(path);
      ADD_FAILURE() << "a table in another opening's batch was opened";
    } catch (const db::EngineError& e) {
      EXPECT_TRUE(e.mentions("Table is busy.")) << e.what();
    }
    EXPECT_TRUE(std::filesystem::exists(journal));
    // The program stops while the last entry is being written.
    const std::string j = paradox_test::readBytes(journal);
    ASSERT_EQ(::truncate(journal.c_str(), static_cast<off_t>(j.size() - 5)), 0);
  }
  EXPECT_FALSE(db::paradox::journalInUse(path));
  auto t = db::openTableFile(path);
  EXPECT_TRUE(paradox_test::readBytes(path) == before);
  EXPECT_TRUE(sameRecords(rows, valuesOf(t->readAll()), schema));
  EXPECT_FALSE(std::filesystem::exists(journal));
  t.reset();

  // Stopped while the journal's own header was written: nothing to undo.
  {
    db::paradox::BatchJournal batch;
    ASSERT_TRUE(batch.start(path, before.size(), header, block));
  }
  ASSERT_EQ(::truncate(journal.c_str(), 20), 0);
  EXPECT_TRUE(sameRecords(rows, valuesOf(db::openTableFile(path)->readAll()), schema));
  EXPECT_TRUE(paradox_test::readBytes(path) == before);
  EXPECT_FALSE(std::filesystem::exists(journal));
}

// The program killed in the middle of a batch, after a known number of its
// changes or at any moment while it writes: the table reopens exactly as it
// was before the batch (or as a rewrite inside the batch left it), for us
// and for pxlib.
TEST(ParadoxCrashSafety, KillingTheWriterInABatchRestoresTheTableAsBeforeIt) {
  struct Case {
    const char* name;
    int changes;     // made before the kill
    bool midWrite;   // killed while still writing rather than after `changes`
    bool rewrite;    // the batch first rewrites the table with half its rows
  };
  const Case cases[] = {
      {"killed after the first change", 1, false, false},
      {"killed after changes that add, split and free blocks", 500, false, false},
      {"killed at any moment", 150, true, false},
      {"killed after a rewrite and changes", 200, false, true},
  };
  TempDir dir;
  const TableSchema schema = wideKeyTable();
  std::vector<Record> base;
  for (int k = 0; k < 300; ++k)
    base.push_back({Value::text(keyText(k * 10)), Value::integer(k + 1), Value::number(k), Value::text("przed")});
  const std::vector<Record> half(base.begin(), base.begin() + 150);
  int attempt = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file("batch" + std::to_string(attempt++) + ".db");
    {
      auto t = db::createTableFile(path, schema);
      t->rewrite(base);
    }
    std::string expected = paradox_test::readBytes(path);
    if (c.rewrite) {  // the same rewrite on a copy gives the file the batch starts again from
      const std::string copy = path + ".expected.db";
      paradox_test::writeBytes(copy, expected);
      db::openTableFile(copy)->rewrite(half);
      expected = paradox_test::readBytes(copy);
    }
    int posted[2];
    ASSERT_EQ(::pipe(posted), 0);
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      ::close(posted[0]);
      try {
        auto t = db::openTableFile(path);
        t->beginBatch();
        if (c.rewrite) t->rewrite(half);
        std::vector<db::RowHandle> live;
        for (const auto& [h, r] : t->readAll()) live.push_back(h);
        std::mt19937 rng(static_cast<unsigned>(attempt));
        for (int i = 0; c.midWrite || i < c.changes; ++i) {
          const std::size_t at = rng() % live.size();
          switch (i % 4) {
            case 0:
            case 1:  // new keys between and before the old ones
              live.push_back(t->insert({Value::text(keyText(1000000 - i * 7)), Value(), Value::number(i), Value::text("w partii")}));
              break;
            case 2:
              t->update(live[at], {Value::text(keyText(2000000 + i)), Value::integer(5000 + i), Value::number(-i), Value::text("przeniesiony")});
              break;
            default:
              t->remove(live[at]);
              live.erase(live.begin() + static_cast<std::ptrdiff_t>(at));
          }
          const char tick = 1;
          if (::write(posted[1], &tick, 1) != 1) break;
        }
        for (;;) ::pause();  // the batch never ends: the kill comes first
      } catch (const std::exception& e) {
        std::fprintf(stderr, "writer stopped: %s\n", e.what());
      }
      ::_exit(1);
    }
    ::close(posted[1]);
    int seen = 0;
    while (seen < c.changes) {
      char ticks[64];
      const ssize_t n = ::read(posted[0], ticks, sizeof ticks);
      ASSERT_GT(n, 0) << "the writer stopped early";
      seen += static_cast<int>(n);
    }
    if (c.midWrite) ::usleep(1500);
    ::kill(child, SIGKILL);
    ::close(posted[0]);
    int status = 0;
    ::waitpid(child, &status, 0);
    ASSERT_TRUE(std::filesystem::exists(db::paradox::journalPath(path)));

    auto t = db::openTableFile(path);
    EXPECT_TRUE(paradox_test::readBytes(path) == expected);
    EXPECT_FALSE(std::filesystem::exists(db::paradox::journalPath(path)));
    const std::vector<Record>& rows = c.rewrite ? half : base;
    EXPECT_TRUE(sameRecords(rows, valuesOf(t->readAll()), schema));
    const auto px = paradox_test::readWithPxlib(path);
    EXPECT_TRUE(px.log.errors.empty()) << px.log.errors.front();
    EXPECT_TRUE(sameRecords(rows, px.records, schema));
  }
}

// A batch writes a block it held from the first byte its changes touched to
// the last, straight from what it holds: bytes the file has elsewhere in the
// block stay as they are. Marks put into the file behind the table's back
// (after it read the block) show which bytes were written: a mark between
// the changes goes, marks outside them stay, and the changes are there.
TEST(ParadoxTable, ABatchWritesAHeldBlockFromTheFirstByteItsChangesTouchedToTheLast) {
  TableSchema schema;
  schema.fields = {{"Nr", FieldType::Long, 4}, {"Wartosc", FieldType::Number, 8}, {"Opis", FieldType::Alpha, 40}};
  schema.keyFieldCount = 1;
  std::vector<Record> base;
  for (int i = 0; i < 20; ++i)
    base.push_back({Value::integer(i * 10), Value::number(i), Value::text("Opis " + std::to_string(100 + i))});
  constexpr std::size_t kRecordSize = 52, kTextAt = 12;
  TempDir dir;
  const std::string path = dir.file("t.db");
  db::createTableFile(path, schema)->rewrite(base);
  const std::size_t first = paradox_test::readBytes(path).find("Opis 100") - kTextAt;  // the first record
  // A mark in the unused end of a row's text.
  const auto markAt = [&](int row) { return first + static_cast<std::size_t>(row) * kRecordSize + kTextAt + 30; };
  auto t = db::openTableFile(path);
  const auto rows = t->readAll();
  t->beginBatch();
  t->update(rows[5].first, db::PackedRecord(rows[5].second), {{1, db::ValueView::ofNumber(-5.5)}});
  t->update(rows[7].first, db::PackedRecord(rows[7].second), {{2, db::ValueView::ofText("Zmieniony żółw")}});
  std::string bytes = paradox_test::readBytes(path);
  for (int row : {2, 6, 8, 19}) bytes[markAt(row)] = 'q';
  paradox_test::writeBytes(path, bytes);
  t->endBatch();
  t.reset();
  bytes = paradox_test::readBytes(path);
  EXPECT_EQ(bytes[markAt(6)], '\0') << "the bytes between the changes were not written";
  for (int row : {2, 8, 19}) EXPECT_EQ(bytes[markAt(row)], 'q') << "the block was written beyond its changes at row " << row;
  std::vector<Record> after = base;
  after[5][1] = Value::number(-5.5);
  after[7][2] = Value::text("Zmieniony żółw");
  EXPECT_TRUE(sameRecords(after, valuesOf(db::openTableFile(path, true)->readAll()), schema));
}
