// Our files read by pxlib, and files pxlib wrote read by ours.

#include <algorithm>
#include <filesystem>
#include <functional>
#include <random>

#include <gtest/gtest.h>

#include "paradox_test_support.h"
#include "platform/db/engine_error.h"
#include "platform/db/packed_record.h"
#include "platform/db/paradox_file.h"
#include "platform/db/paradox_table.h"
#include "support/paradox_layouts.h"
#include "support/paradox_records.h"

using db::FieldType;
using db::Record;
using db::TableSchema;
using db::Value;
using paradox_test::sameRecords;
using paradox_test::TempDir;
using paradox_test::valuesOf;

namespace {

void expectPxlibSees(const std::string& path, const TableSchema& schema, const std::vector<Record>& expected) {
  const auto px = paradox_test::readWithPxlib(path);
  EXPECT_TRUE(px.log.errors.empty()) << px.log.errors.front();
  ASSERT_EQ(px.names.size(), schema.fields.size());
  for (std::size_t i = 0; i < schema.fields.size(); ++i) {
    EXPECT_EQ(px.names[i], text::toWin1250(schema.fields[i].name));
    EXPECT_EQ(px.types[i], static_cast<int>(schema.fields[i].type));
  }
  EXPECT_EQ(px.keyFields, schema.keyFieldCount);
  EXPECT_EQ(px.fileType, schema.keyFieldCount > 0 ? pxfFileTypIndexDB : pxfFileTypNonIndexDB);
  EXPECT_TRUE(sameRecords(expected, px.records, schema));
}

// Opens the table with its primary index the way pxlib uses one: the index
// must cover every record, and records fetched through it must be ours.
void expectPxlibAcceptsIndex(const std::string& path, const TableSchema& schema, const std::vector<Record>& expected) {
  paradox_test::PxlibLog log;
  pxdoc_t* index = PX_new3(paradox_test::pxlibError, nullptr, nullptr, nullptr, &log);
  const std::string indexPath = db::paradox::ParadoxTable::indexPathFor(path);
  ASSERT_EQ(PX_open_file(index, indexPath.c_str()), 0);
  ASSERT_EQ(PX_read_primary_index(index), 0);
  EXPECT_EQ(index->px_head->px_filetype, pxfFileTypPrimIndex);
  EXPECT_EQ(index->px_head->px_numfields, schema.keyFieldCount);
  pxdoc_t* doc = PX_new3(paradox_test::pxlibError, nullptr, nullptr, nullptr, &log);
  ASSERT_EQ(PX_open_file(doc, path.c_str()), 0);
  ASSERT_EQ(PX_add_primary_index(doc, index), 0) << (log.errors.empty() ? "" : log.errors.back());
  std::vector<Record> seen;
  std::vector<char> buf(static_cast<std::size_t>(PX_get_recordsize(doc)));
  pxfield_t* fields = PX_get_fields(doc);
  for (int r = 0; r < PX_get_num_records(doc); ++r) {
    ASSERT_NE(PX_get_record(doc, r, buf.data()), nullptr);
    Record rec;
    int offset = 0;
    for (int i = 0; i < PX_get_num_fields(doc); ++i) {
      rec.push_back(paradox_test::pxlibValue(doc, fields[i], buf.data() + offset));
      offset += fields[i].px_flen;
    }
    seen.push_back(std::move(rec));
  }
  EXPECT_TRUE(sameRecords(expected, seen, schema));
  EXPECT_TRUE(log.errors.empty()) << log.errors.front();
  PX_close(doc);
  PX_delete(doc);
  PX_close(index);
  PX_delete(index);
}

}  // namespace

TEST(ParadoxWithPxlib, EveryProjectLayoutReadsIdentically) {
  TempDir dir;
  for (const auto& layout : paradox_layouts::allLayouts()) {
    SCOPED_TRACE(layout.name);
    const TableSchema schema = layout.schema();
    const std::string path = dir.file(std::string(layout.name) + ".db");
    paradox_records::RecordMaker maker(schema, 21);
    std::vector<int> order(60);
    for (int i = 0; i < 60; ++i) order[static_cast<std::size_t>(i)] = i;
    std::shuffle(order.begin(), order.end(), std::mt19937(8));
    auto t = db::createTableFile(path, schema);
    for (int i : order) t->insert(maker.make(i));
    const auto ours = valuesOf(t->readAll());
    expectPxlibSees(path, schema, ours);
    if (schema.keyFieldCount > 0) expectPxlibAcceptsIndex(path, schema, ours);
  }
}

TEST(ParadoxWithPxlib, EveryFieldTypeWeWriteReadsIdentically) {
  TempDir dir;
  const std::string path = dir.file("typy.db");
  TableSchema schema;
  schema.fields = {{"Nazwa", FieldType::Alpha, 20}, {"Liczba", FieldType::Long, 4},   {"Licznik", FieldType::AutoInc, 4},
                   {"Wartość", FieldType::Number, 8}, {"Krótka", FieldType::Short, 2}, {"Tak", FieldType::Logical, 1},
                   {"Data", FieldType::Date, 4},     {"Czas", FieldType::Time, 4},     {"Chwila", FieldType::Timestamp, 8},
                   {"Kwota", FieldType::Currency, 8}, {"Dziesiętna", FieldType::BCD, 17, 4}};
  schema.keyFieldCount = 1;
  const std::vector<Record> rows{
      {Value::text("Ąęłńóśźż"), Value::integer(-7), Value(), Value::number(-0.0), Value::integer(-32767),
       Value::integer(0), Value::integer(728783), Value::integer(43200000), Value::number(6.3e13),
       Value::number(12.34), Value::number(-1234.5678)},
      {Value::text("Zażółć gęślą jaźń"), Value(), Value(), Value::number(1e308), Value::integer(32767),
       Value::integer(1), Value(), Value(), Value(), Value::number(-0.01), Value::number(0.5)},
      {Value::text("ŹŻ"), Value::integer(0), Value(), Value(), Value(), Value(), Value::integer(1), Value::integer(0),
       Value::number(0.0), Value(), Value()}};
  auto t = db::createTableFile(path, schema);
  for (const auto& r : rows) t->insert(r);
  const auto ours = valuesOf(t->readAll());
  ASSERT_EQ(ours.size(), 3u);
  EXPECT_EQ(ours[2][0], Value::text("Ąęłńóśźż"));  // key order in Windows-1250 bytes
  EXPECT_EQ(ours[2][2], Value::integer(1));         // numbered by the table
  expectPxlibSees(path, schema, ours);
}

TEST(ParadoxWithPxlib, IndexStaysValidThroughManyChanges) {
  TempDir dir;
  const std::string path = dir.file("Baza3.db");
  const TableSchema schema = paradox_layouts::route();
  paradox_records::RecordMaker maker(schema, 3);
  auto t = db::createTableFile(path, schema);
  std::vector<std::pair<db::RowHandle, int>> live;
  std::mt19937 rng(5);
  for (int step = 0; step < 400; ++step) {
    if (live.size() > 20 && rng() % 4 == 0) {
      const std::size_t i = rng() % live.size();
      t->remove(live[i].first);
      live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
    } else {
      const int row = static_cast<int>(rng() % 100000);
      if (std::none_of(live.begin(), live.end(), [&](const auto& e) { return e.second == row; }))
        live.emplace_back(t->insert(maker.make(row)), row);
    }
  }
  const auto ours = valuesOf(t->readAll());
  expectPxlibSees(path, schema, ours);
  expectPxlibAcceptsIndex(path, schema, ours);
}

namespace {

// One table in two folders (the header holds the name), filled with the same
// records: the one changed post by post, the other in a batch; each live row
// is known by its handle in both.
struct TwinTables {
  struct Live {
    db::RowHandle single, batched;
    Record record;
  };
  TwinTables(TempDir& dir, const TableSchema& schema, const std::vector<Record>& base)
      : single(dir.file("single/Baza3.db")), batched(dir.file("batched/Baza3.db")) {
    std::filesystem::create_directories(dir.file("single"));
    std::filesystem::create_directories(dir.file("batched"));
    a = db::createTableFile(single, schema);
    b = db::createTableFile(batched, schema);
    for (const Record& r : base) {
      a->insert(r);
      b->insert(r);
    }
    const auto ra = a->readAll(), rb = b->readAll();
    for (std::size_t i = 0; i < ra.size(); ++i) live.push_back({ra[i].first, rb[i].first, ra[i].second});
  }
  // Both closed, the batched file must be the single one byte for byte and
  // what pxlib reads and indexes.
  void expectBatchedAsSingle(const TableSchema& schema) {
    a.reset();
    b.reset();
    EXPECT_TRUE(paradox_test::readBytesWithoutUpdateTime(batched) ==
                paradox_test::readBytesWithoutUpdateTime(single));
    const auto ours = valuesOf(db::openTableFile(batched, true)->readAll());
    expectPxlibSees(batched, schema, ours);
    expectPxlibAcceptsIndex(batched, schema, ours);
  }

  std::string single, batched;
  std::unique_ptr<db::TableFile> a, b;
  std::vector<Live> live;
};

}  // namespace

// The same changes made post by post and as one batch: the batch leaves the
// very same table file and an index pxlib accepts, and while it runs its
// journal holds each region of the old file at most once.
TEST(ParadoxWithPxlib, ABatchLeavesTheTableAsSinglePostsDo) {
  TempDir dir;
  const TableSchema schema = paradox_layouts::route();
  paradox_records::RecordMaker maker(schema, 4);
  std::vector<Record> base;
  for (int r = 0; r < 100; ++r) base.push_back(maker.make(r * 7));
  TwinTables twins(dir, schema, base);
  auto& a = twins.a;
  auto& b = twins.b;
  auto& live = twins.live;
  const std::uint64_t oldSize = std::filesystem::file_size(twins.batched);
  b->beginBatch();
  b->beginBatch();  // nested: the outer end counts
  std::mt19937 rng(11);
  const auto firstValue = static_cast<std::size_t>(schema.keyFieldCount);
  const auto lastKey = firstValue - 1;
  for (int step = 0; step < 400; ++step) {
    const std::size_t i = rng() % live.size();
    const unsigned op = rng() % 4;
    if (op == 0 && live.size() > 20) {
      a->remove(live[i].single);
      b->remove(live[i].batched);
      live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
    } else if (op == 1) {  // a new key somewhere between the old ones
      const Record r = maker.make(static_cast<int>(rng() % 700) * 7 + 1 + step % 6);
      try {
        const db::RowHandle h = a->insert(r);
        live.push_back({h, b->insert(r), r});
      } catch (const db::EngineError&) {  // the key was drawn before
      }
    } else {
      Record& r = live[i].record;
      r[firstValue] = maker.make(step)[firstValue];
      if (op == 3) r[lastKey] = maker.make(100000 + step)[lastKey];  // the key moves
      a->update(live[i].single, r);
      b->update(live[i].batched, r);
    }
  }
  b->endBatch();
  const std::string journal = db::paradox::journalPath(twins.batched);
  ASSERT_TRUE(std::filesystem::exists(journal));
  EXPECT_LE(std::filesystem::file_size(journal), oldSize + 24 * (oldSize / 4096 + 2));
  EXPECT_TRUE(sameRecords(valuesOf(a->readAll()), valuesOf(b->readAll()), schema));
  b->endBatch();
  EXPECT_FALSE(std::filesystem::exists(journal));
  twins.expectBatchedAsSingle(schema);
}

namespace {

// Posts that rewrite a few fields of their records: the twin `a` takes each
// record whole, `b` is told what the record held before and which fields
// differ. Emptied fields, texts and numbers alike, and keys that move.
void rewriteFields(TwinTables& twins, const TableSchema& schema, paradox_records::RecordMaker& maker,
                   std::uint32_t seed) {
  const auto firstValue = static_cast<std::size_t>(schema.keyFieldCount);
  const auto lastKey = firstValue - 1;
  std::mt19937 rng(seed);
  for (int step = 0; step < 600; ++step) {
    TwinTables::Live& row = twins.live[rng() % twins.live.size()];
    const db::PackedRecord before(row.record);
    const Record other = maker.make(1000 + step);
    for (unsigned k = 0, n = 1 + rng() % 3; k < n; ++k) {
      const std::size_t f = firstValue + rng() % (schema.fields.size() - firstValue);
      row.record[f] = rng() % 5 == 0 ? Value() : other[f];
    }
    if (rng() % 10 == 0) row.record[lastKey] = maker.make(100000 + step)[lastKey];
    const db::PackedRecord after(row.record);
    db::FieldChanges changes;
    db::changesBetween(before, after, changes);
    twins.a->update(row.single, row.record);
    twins.b->update(row.batched, before, changes);
  }
}

}  // namespace

// Posts within a batch that rewrite a few fields of their records, told
// what each record held before, leave the same file as whole posts outside
// a batch.
TEST(ParadoxWithPxlib, FieldsRewrittenInABatchLeaveTheTableAsWholePostsDo) {
  TempDir dir;
  const TableSchema schema = paradox_layouts::route();
  paradox_records::RecordMaker maker(schema, 4);
  std::vector<Record> base;
  for (int r = 0; r < 120; ++r) base.push_back(maker.make(r * 7));
  TwinTables twins(dir, schema, base);
  twins.b->beginBatch();
  rewriteFields(twins, schema, maker, 23);
  twins.b->endBatch();
  EXPECT_TRUE(sameRecords(valuesOf(twins.a->readAll()), valuesOf(twins.b->readAll()), schema));
  twins.expectBatchedAsSingle(schema);
}

// The same posts one at a time: only the changed fields are encoded into
// the record as read from the file, and the file ends byte for byte as the
// whole records leave it.
TEST(ParadoxWithPxlib, FieldsPostedOneAtATimeLeaveTheTableAsWholePostsDo) {
  TempDir dir;
  const TableSchema schema = paradox_layouts::route();
  paradox_records::RecordMaker maker(schema, 5);
  std::vector<Record> base;
  for (int r = 0; r < 120; ++r) base.push_back(maker.make(r * 7));
  TwinTables twins(dir, schema, base);
  rewriteFields(twins, schema, maker, 29);
  EXPECT_TRUE(sameRecords(valuesOf(twins.a->readAll()), valuesOf(twins.b->readAll()), schema));
  twins.expectBatchedAsSingle(schema);
}

// A post told only the changed fields, over a record whose other fields the
// file holds otherwise than the post was told, or whose number lies above the
// table's counter, leaves what the whole record leaves: the fields another
// opening changed meanwhile go back, bytes another program left after a
// text go, and the counter follows the number.
TEST(ParadoxWithPxlib, FieldPostsOverRecordsTheFileHoldsOtherwiseLeaveWhatWholePostsLeave) {
  TableSchema schema;
  schema.fields = {{"Nr", FieldType::Long, 4},
                   {"Kolejny", FieldType::AutoInc, 4},
                   {"Opis", FieldType::Alpha, 20},
                   {"Uwagi", FieldType::Alpha, 20},
                   {"Wartosc", FieldType::Number, 8}};
  schema.keyFieldCount = 1;
  std::vector<Record> base;
  for (int i = 0; i < 30; ++i)
    base.push_back({Value::integer(i + 1), Value::integer(i + 1), Value::text("Opis " + std::to_string(i)),
                    Value::text("żółw " + std::to_string(i)), Value::number(i * 0.5)});
  constexpr std::size_t kRow = 5;
  struct Case {
    const char* name;
    std::function<void(const std::string& path, db::TableFile& t)> disturb;
    std::int64_t counter;  // the table's counter after the post
  };
  const Case cases[] = {
      {"another opening changed the record",
       [](const std::string& path, db::TableFile&) {
         auto other = db::openTableFile(path);
         const auto rows = other->readAll();
         Record r = rows[kRow].second;
         r[3] = Value::text("zmienione");
         other->update(rows[kRow].first, r);
       },
       30},
      {"bytes after a text's end",
       [](const std::string& path, db::TableFile&) {
         std::string bytes = paradox_test::readBytes(path);
         const std::string text = "Opis " + std::to_string(kRow) + std::string(1, '\0');
         const auto at = bytes.find(text);
         ASSERT_NE(at, std::string::npos);
         bytes.replace(at + text.size() + 2, 3, "xyz");
         paradox_test::writeBytes(path, bytes);
       },
       30},
      {"a number above the counter", [](const std::string&, db::TableFile& t) { t.setAutoIncCounter(3); }, kRow + 1},
  };
  TempDir dir;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::string files[2];
    for (const bool byFields : {false, true}) {
      const std::string folder = dir.file(std::string(c.name) + (byFields ? " fields" : " whole"));
      std::filesystem::create_directories(folder);
      const std::string path = folder + "/Baza.db";
      db::createTableFile(path, schema)->rewrite(base);
      auto t = db::openTableFile(path);
      const auto rows = t->readAll();
      c.disturb(path, *t);
      Record after = rows[kRow].second;
      after[4] = Value::number(-2.25);
      if (byFields) t->update(rows[kRow].first, db::PackedRecord(rows[kRow].second), {{4, db::ValueView::ofNumber(-2.25)}});
      else t->update(rows[kRow].first, after);
      t.reset();
      files[byFields] = path;
      auto back = db::openTableFile(path, true);
      EXPECT_TRUE(sameRecords({after}, {valuesOf(back->readAll())[kRow]}, schema));
      EXPECT_EQ(back->autoIncCounter(), c.counter);
    }
    EXPECT_TRUE(paradox_test::readBytesWithoutUpdateTime(files[1]) == paradox_test::readBytesWithoutUpdateTime(files[0]));
    expectPxlibSees(files[1], schema, valuesOf(db::openTableFile(files[1], true)->readAll()));
  }
}

namespace {

// A table written by pxlib itself: Windows-1250 texts (pxlib marks the file
// with another code page), empty fields and several blocks.
void writeWithPxlib(const std::string& path, bool keyed, int count) {
  pxdoc_t* doc = PX_new();
  struct Def {
    const char* name;
    char type;
    int len;
  };
  const Def defs[] = {{"Nr", pxfLong, 4}, {"Nazwa", pxfAlpha, 30}, {"Wartosc", pxfNumber, 8},
                      {"Krotka", pxfShort, 2}, {"Data", pxfDate, 4}};
  const int n = 5;
  auto* fields = static_cast<pxfield_t*>(doc->malloc(doc, n * sizeof(pxfield_t), "fields"));
  for (int i = 0; i < n; ++i) {
    fields[i].px_fname = PX_strdup(doc, defs[i].name);
    fields[i].px_ftype = defs[i].type;
    fields[i].px_flen = defs[i].len;
    fields[i].px_fdc = 0;
  }
  ASSERT_EQ(PX_create_file(doc, fields, n, path.c_str(), keyed ? pxfFileTypIndexDB : pxfFileTypNonIndexDB), 0);
  if (keyed) PX_set_value(doc, "numprimkeys", 1);
  std::vector<char> data(static_cast<std::size_t>(PX_get_recordsize(doc)));
  for (int r = 0; r < count; ++r) {
    std::fill(data.begin(), data.end(), '\0');
    char* p = data.data();
    PX_put_data_long(doc, p, 4, r + 1);
    std::string name = text::toWin1250("Studnia ł" + std::to_string(r));
    if (r % 5 != 4) PX_put_data_alpha(doc, p + 4, 30, name.data());
    PX_put_data_double(doc, p + 34, r % 3 ? 8 : 0, r * -0.25);
    PX_put_data_short(doc, p + 42, 2, static_cast<short>(r - 50));
    PX_put_data_long(doc, p + 44, r % 2 ? 4 : 0, 730000 + r);
    ASSERT_GE(PX_put_record(doc, p), 0);
  }
  PX_close(doc);
  PX_delete(doc);
}

Record expectedPxlibRow(int r) {
  return {Value::integer(r + 1), r % 5 != 4 ? Value::text("Studnia ł" + std::to_string(r)) : Value(),
          r % 3 ? Value::number(r * -0.25) : Value(), Value::integer(r - 50),
          r % 2 ? Value::integer(730000 + r) : Value()};
}

}  // namespace

TEST(ParadoxWithPxlib, FilesPxlibWroteAreReadAndExtendedByOurs) {
  TempDir dir;
  for (bool keyed : {false, true}) {
    SCOPED_TRACE(keyed ? "keyed" : "heap");
    const std::string path = dir.file(keyed ? "pxlib_keyed.db" : "pxlib_heap.db");
    writeWithPxlib(path, keyed, 700);
    std::vector<Record> expected;
    for (int r = 0; r < 700; ++r) expected.push_back(expectedPxlibRow(r));
    auto t = db::openTableFile(path);
    EXPECT_EQ(t->schema().keyFieldCount, keyed ? 1 : 0);
    EXPECT_EQ(t->schema().fields[3].type, FieldType::Short);
    ASSERT_TRUE(sameRecords(expected, valuesOf(t->readAll()), t->schema()));

    const Record extra{Value::integer(100000), Value::text("Dopisany ź"), Value::number(1.5), Value(), Value()};
    t->insert(extra);
    expected.push_back(extra);
    const TableSchema schema = t->schema();
    t.reset();
    EXPECT_TRUE(sameRecords(expected, valuesOf(db::openTableFile(path, true)->readAll()), schema));
    expectPxlibSees(path, schema, expected);
  }
}

namespace {
int diskSyncs = 0;
void countDiskSync() { ++diskSyncs; }
}  // namespace

// Emptying a table: the records the user typed are on the disk before the
// empty file takes the old one's place (the table and its index each
// flushed once); a working table the program rebuilds from the others is
// not waited for. Either way the empty table and its index are whole for
// pxlib, and the table takes records again.
TEST(ParadoxWithPxlib, EmptiedTablesAreWholeAndOnlyKeptOnesWaitForTheDisk) {
  TempDir dir;
  const TableSchema schema = paradox_layouts::descriptions();
  paradox_records::RecordMaker maker(schema, 12);
  const struct {
    db::TableContents contents;
    const char* name;
    int syncs;
  } cases[] = {{db::TableContents::Kept, "kept.db", 2}, {db::TableContents::Rebuilt, "rebuilt.db", 0}};
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = dir.file(c.name);
    auto t = db::createTableFile(path, schema);
    for (int i = 0; i < 200; ++i) t->insert(maker.make(i));
    diskSyncs = 0;
    db::paradox::setDiskSyncHook(countDiskSync);
    t->removeAll(c.contents);
    db::paradox::setDiskSyncHook(nullptr);
    EXPECT_EQ(diskSyncs, c.syncs);
    EXPECT_TRUE(t->readAll().empty());
    expectPxlibSees(path, schema, {});
    const std::vector<Record> again{maker.make(7), maker.make(3)};
    for (const Record& r : again) t->insert(r);
    t.reset();
    const auto ours = valuesOf(db::openTableFile(path, true)->readAll());
    ASSERT_EQ(ours.size(), 2u);
    expectPxlibSees(path, schema, ours);
    expectPxlibAcceptsIndex(path, schema, ours);
  }
}

// Wide keys fill a block of the primary index with few data blocks, so that
// the index grows to several index blocks under the root while records come
// and go in random key order.
// Post by post, and with most changes in one batch (the index then written
// once, at its end).
TEST(ParadoxWithPxlib, IndexOfSeveralIndexBlocksStaysValid) {
  TempDir dir;
  for (const bool batched : {false, true}) {
    SCOPED_TRACE(batched ? "in a batch" : "post by post");
    const std::string path = dir.file(batched ? "partia.db" : "szerokie.db");
    TableSchema schema;
    schema.fields = {{"Klucz", FieldType::Alpha, 250}, {"Wartosc", FieldType::Number, 8}};
    schema.keyFieldCount = 1;
    auto t = db::createTableFile(path, schema);
    std::mt19937 rng(12);
    std::vector<std::pair<db::RowHandle, int>> live;
    std::vector<char> used(100000, 0);
    for (int step = 0; step < 2500; ++step) {
      if (batched && step == 300) t->beginBatch();
      if (step % 5 == 4) {
        const std::size_t i = rng() % live.size();
        t->remove(live[i].first);
        live.erase(live.begin() + static_cast<std::ptrdiff_t>(i));
        continue;
      }
      int k = static_cast<int>(rng() % 100000);
      while (used[static_cast<std::size_t>(k)]) k = (k + 1) % 100000;
      used[static_cast<std::size_t>(k)] = 1;
      char key[16];
      std::snprintf(key, sizeof key, "%05d", k);
      live.emplace_back(t->insert({Value::text(std::string(key) + std::string(240, 'w')), Value::number(k)}), k);
    }
    if (batched) t->endBatch();
    const auto ours = valuesOf(t->readAll());
    ASSERT_EQ(ours.size(), live.size());
    paradox_test::PxlibLog log;
    pxdoc_t* index = PX_new3(paradox_test::pxlibError, nullptr, nullptr, nullptr, &log);
    ASSERT_EQ(PX_open_file(index, db::paradox::ParadoxTable::indexPathFor(path).c_str()), 0);
    EXPECT_GE(index->px_head->px_fileblocks, 3u);  // the root and at least two index blocks
    PX_close(index);
    PX_delete(index);
    expectPxlibSees(path, schema, ours);
    expectPxlibAcceptsIndex(path, schema, ours);
  }
}
