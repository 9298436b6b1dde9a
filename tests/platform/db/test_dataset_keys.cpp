#include <gtest/gtest.h>

#include <algorithm>
#include <array>

#include "dataset_fixture.h"
#include "platform/db/engine_error.h"

namespace dbtest {
namespace {

class DatasetKeysTest : public DatasetTest {
 protected:
  void SetUp() override {
    profiles = openTable("Baza2.db");
    // Appended out of key order on purpose.
    for (auto k : std::vector<std::array<int, 4>>{{2, 1, 0, 0}, {1, 2, 1, 0}, {1, 1, 0, 0}, {1, 2, 0, 0}, {1, 3, 0, 0}})
      profiles->appendRecord({I(k[0]), I(k[1]), I(k[2]), I(k[3]), F(0), T(std::to_string(k[0]) + "." + std::to_string(k[1]) + "." + std::to_string(k[2]))});
  }
  std::unique_ptr<db::Dataset> profiles;
};

TEST_F(DatasetKeysTest, RecordsComeInKeyOrder) {
  EXPECT_EQ(column(*profiles, "N9"), (std::vector<std::string>{"1.1.0", "1.2.0", "1.2.1", "1.3.0", "2.1.0"}));
  profiles->last();
  EXPECT_TRUE(profiles->eof());
  EXPECT_EQ(profiles->field("N9").asString(), "2.1.0");  // still readable after last()
  profiles->prior();
  EXPECT_EQ(profiles->field("N9").asString(), "1.3.0");
  profiles->first();
  EXPECT_TRUE(profiles->bof());
  profiles->prior();
  EXPECT_TRUE(profiles->bof());
  EXPECT_EQ(profiles->field("N9").asString(), "1.1.0");
  EXPECT_EQ(profiles->moveBy(3), 3);
  EXPECT_EQ(profiles->field("N9").asString(), "1.3.0");
  EXPECT_EQ(profiles->moveBy(5), 1);
  EXPECT_TRUE(profiles->eof());
}

// A step onto the first or last record leaves the end flags clear; the
// cursor knows it stands at an end of its view all the same, and asking
// moves nothing.
TEST_F(DatasetKeysTest, TheEndsOfTheViewAreKnownWhateverTheLastMove) {
  db::Dataset& p = *profiles;
  p.first();
  EXPECT_TRUE(p.atFirstRecord());
  EXPECT_FALSE(p.atLastRecord());
  for (int i = 0; i < 3; ++i) p.next();
  EXPECT_EQ(p.field("N9").asString(), "1.3.0");
  EXPECT_FALSE(p.atLastRecord());
  p.next();
  EXPECT_EQ(p.field("N9").asString(), "2.1.0");
  EXPECT_FALSE(p.eof());
  EXPECT_TRUE(p.atLastRecord());
  EXPECT_FALSE(p.atFirstRecord());
  EXPECT_EQ(p.field("N9").asString(), "2.1.0");
  EXPECT_FALSE(p.eof()) << "asking leaves the flag as the move set it";
  for (int i = 0; i < 4; ++i) p.prior();
  EXPECT_EQ(p.field("N9").asString(), "1.1.0");
  EXPECT_FALSE(p.bof());
  EXPECT_TRUE(p.atFirstRecord());

  // The view's ends, not the table's: collector 1 ends at 1.3.0.
  p.setRange({I(1)}, {I(1)});
  p.last();
  p.prior();
  EXPECT_EQ(p.field("N9").asString(), "1.2.1");
  p.next();
  EXPECT_EQ(p.field("N9").asString(), "1.3.0");
  EXPECT_TRUE(p.atLastRecord());
  p.setRange({I(3)}, {I(3)});
  EXPECT_TRUE(p.atFirstRecord());
  EXPECT_TRUE(p.atLastRecord());
}

TEST_F(DatasetKeysTest, KeyPrefixLookups) {
  EXPECT_TRUE(profiles->findKey({I(1), I(2)}));  // first of the prefix
  EXPECT_EQ(profiles->field("N9").asString(), "1.2.0");
  EXPECT_TRUE(profiles->findKey({I(1), I(2), I(1), I(0)}));
  EXPECT_EQ(profiles->field("N9").asString(), "1.2.1");
  EXPECT_TRUE(profiles->findKey({T("2")}));  // converted to the key field's kind
  EXPECT_EQ(profiles->field("N9").asString(), "2.1.0");

  EXPECT_FALSE(profiles->findKey({I(1), I(4)}));
  EXPECT_EQ(profiles->field("N9").asString(), "2.1.0");  // a failed lookup does not move

  profiles->findNearest({I(1), I(2), I(5)});
  EXPECT_EQ(profiles->field("N9").asString(), "1.3.0");
  profiles->findNearest({I(9)});
  EXPECT_TRUE(profiles->eof());
  EXPECT_EQ(profiles->field("N9").asString(), "2.1.0");

  EXPECT_TRUE(profiles->locate("N9", {T("1.2.1")}));
  EXPECT_EQ(profiles->field("N2").asInteger(), 1);
  EXPECT_TRUE(profiles->locate("N1;N2", {I(3), I(0)}));
  EXPECT_EQ(profiles->field("N9").asString(), "1.3.0");
  EXPECT_FALSE(profiles->locate("N9", {T("1.2.")}));
  EXPECT_TRUE(profiles->locate("N9", {T("1.2.")}, {.partialKey = true}));
  EXPECT_EQ(profiles->field("N9").asString(), "1.2.0");
  EXPECT_FALSE(profiles->locate("N0", {T("abc")}));
}

TEST_F(DatasetKeysTest, DuplicateKeyIsRefusedOnPostAndTheRecordStaysInEdit) {
  profiles->append();
  for (int i = 0; i < 4; ++i) profiles->field(i).setAsInteger(std::array{1, 2, 1, 0}[i]);
  try {
    profiles->post();
    FAIL() << "key violation expected";
  } catch (const db::EngineError& e) {
    EXPECT_EQ(std::string(e.what()), "Key violation.");
    ASSERT_EQ(e.entries().size(), 1u);
    EXPECT_EQ(e.entries()[0].category, 0x26);
  }
  EXPECT_EQ(profiles->state(), db::DatasetState::Insert);
  profiles->field("N3").setAsInteger(7);  // corrected by the user
  profiles->post();
  EXPECT_EQ(profiles->recordCount(), 6);

  // An edit that lands on another record's key is refused too.
  ASSERT_TRUE(profiles->findKey({I(1), I(3)}));
  profiles->edit();
  profiles->field("N1").setAsInteger(1);
  EXPECT_THROW(profiles->post(), db::EngineError);
  profiles->cancel();
  EXPECT_EQ(profiles->field("N1").asInteger(), 3);
}

TEST_F(DatasetKeysTest, EditingAKeyMovesTheRecordEvenOutOfTheRange) {
  profiles->setRange({I(1)}, {I(1)});
  EXPECT_EQ(profiles->recordCount(), 4);
  ASSERT_TRUE(profiles->findKey({I(1), I(1)}));
  profiles->edit();
  profiles->field("N0").setAsInteger(3);
  profiles->post();
  // The cursor stays on the moved record; the range no longer shows it.
  EXPECT_EQ(profiles->field("N9").asString(), "1.1.0");
  EXPECT_EQ(profiles->field("N0").asInteger(), 3);
  EXPECT_EQ(profiles->recordCount(), 3);
  profiles->cancelRange();
  EXPECT_EQ(column(*profiles, "N9"), (std::vector<std::string>{"1.2.0", "1.2.1", "1.3.0", "2.1.0", "1.1.0"}));
}

TEST_F(DatasetKeysTest, AutoIncrementNumbersRecordsAndKeepsTheNumber) {
  std::vector<std::string> numbers = column(*profiles, "N10");
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(numbers, (std::vector<std::string>{"1", "2", "3", "4", "5"}));

  ASSERT_TRUE(profiles->findKey({I(1), I(3)}));
  const auto nr = profiles->field("N10").asInteger();
  profiles->edit();
  profiles->field("N10").setAsInteger(99);  // ignored: the table numbers
  profiles->field("N1").setAsInteger(4);    // key change moves the record
  profiles->post();
  EXPECT_EQ(profiles->field("N10").asInteger(), nr);

  profiles->deleteRecord();
  profiles->appendRecord({I(7), I(1), I(0), I(0)});
  EXPECT_EQ(profiles->field("N10").asInteger(), 6);  // numbers are never reused
}

// The store itself keeps a record's number when a change given to it names
// the number too, as a post of another cursor's whole record does.
TEST_F(DatasetKeysTest, TheStoreKeepsTheRecordNumberAChangeNames) {
  const auto store = session.acquire(profiles->path());
  constexpr std::size_t kN1 = 1, kN9 = 5, kN10 = 6, kN11 = 7;
  struct Case {
    const char* what;
    db::FieldChanges changes;
    std::string key;  // N0.N1 of the record afterwards
  };
  const std::vector<Case> cases = {
      {"the number alone", {{kN10, db::ValueView::ofInteger(99)}}, "1.1"},
      {"the number among other fields",
       {{kN9, db::ValueView::ofText("a")}, {kN10, db::ValueView::ofInteger(99)}, {kN11, db::ValueView::ofText("b")}},
       "1.1"},
      {"the number with a new key", {{kN1, db::ValueView::ofInteger(8)}, {kN10, db::ValueView::ofInteger(99)}},
       "1.8"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ASSERT_TRUE(profiles->findKey({I(1), I(1)}));
    const db::RowPtr row = profiles->currentRow();
    const std::int64_t nr = row->values.view(kN10).integer;
    const std::string id = profiles->field("N9").asString();
    store->update(row, c.changes);
    EXPECT_EQ(row->values.view(kN10).integer, nr);
    const bool other = c.changes.size() > 1 && c.changes.front().first == kN9;
    EXPECT_EQ(std::string(row->values.view(kN9).text), other ? "a" : id);
    EXPECT_EQ(std::to_string(row->values.view(0).integer) + "." + std::to_string(row->values.view(kN1).integer),
              c.key);
    // The file holds what memory holds.
    db::Session reader(files);
    db::Dataset reread(reader, kFolder, "Baza2.db");
    reread.open();
    bool found = false;
    for (reread.first(); !reread.eof(); reread.next())
      if (reread.field("N10").asInteger() == nr) {
        found = true;
        EXPECT_EQ(reread.field("N9").asString(), other ? "a" : id);
      }
    EXPECT_TRUE(found);
    if (c.key != "1.1") {  // back for the next case
      store->update(row, {{kN1, db::ValueView::ofInteger(1)}});
    }
  }
}

TEST_F(DatasetKeysTest, RecordNumberInTheKeyKeepsRecordsOfOneChainageApart) {
  db::TableSchema s;
  s.fields = {{"N6", FieldType::Long, 4}, {"N10", FieldType::AutoInc, 4}, {"N11", FieldType::Alpha, 8}};
  s.keyFieldCount = 2;
  session.createTable(kFolder, "Baza4.db", s);
  auto objects = openTable("Baza4.db");
  objects->appendRecord({I(500), E(), T("b")});
  objects->appendRecord({I(100), E(), T("a")});
  objects->appendRecord({I(500), E(), T("c")});
  EXPECT_EQ(column(*objects, "N11"), (std::vector<std::string>{"a", "b", "c"}));
  ASSERT_TRUE(objects->findKey({I(500)}));  // the first of the chainage
  EXPECT_EQ(objects->field("N11").asString(), "b");
}

TEST_F(DatasetKeysTest, FieldsReadAndConvertLikeTheTableComponents) {
  profiles->first();
  profiles->edit();
  auto& mb = profiles->field("n8");  // names in any letter case
  auto& id = profiles->field("N9");
  auto& pkt = profiles->field("N11");

  mb.clear();
  EXPECT_TRUE(mb.isNull());
  EXPECT_EQ(mb.asString(), "");
  EXPECT_EQ(mb.asFloat(), 0.0);
  mb.setAsFloat(0);
  EXPECT_FALSE(mb.isNull());  // 0 is a value, not empty
  mb.setAsString("12,5");
  EXPECT_EQ(mb.asFloat(), 12.5);
  EXPECT_EQ(mb.asString(), "12.5");
  EXPECT_EQ(mb.asInteger(), 12);  // halves to even
  mb.setAsFloat(13.5);
  EXPECT_EQ(mb.asInteger(), 14);
  mb.setAsString("");
  EXPECT_TRUE(mb.isNull());
  EXPECT_THROW(mb.setAsString("abc"), db::ConversionError);

  id.setAsString("");
  EXPECT_TRUE(id.isNull());
  EXPECT_EQ(id.asInteger(), 0);
  id.setAsInteger(42);
  EXPECT_EQ(id.asString(), "42");
  id.setAsString("Równoprzelotowy1234");  // 15 Windows-1250 characters fit
  EXPECT_EQ(id.asString(), "Równoprzelotowy");
  id.setAsString("x y");
  try {
    (void)id.asInteger();
    FAIL();
  } catch (const db::ConversionError& e) {
    EXPECT_EQ(std::string(e.what()), "'x y' is not a valid integer value");
  }
  pkt.setAsString("   ");
  EXPECT_FALSE(pkt.isNull());  // blanks are a value
  profiles->field("N1").setAsFloat(2.5);
  EXPECT_EQ(profiles->field("N1").asInteger(), 2);
  EXPECT_THROW(profiles->field("N1").setAsFloat(3e10), db::ConversionError);
  profiles->cancel();

  EXPECT_THROW(profiles->field("N99"), db::EngineError);
  EXPECT_EQ(profiles->field(5).name(), "N9");
  EXPECT_THROW(profiles->field("N9").setAsString("x"), db::EngineError);  // not in edit
}

TEST_F(DatasetKeysTest, CursorsOverOneFileShareRecords) {
  auto other = openTable("baza2.DB");  // found in any letter case
  EXPECT_EQ(other->path(), profiles->path());
  ASSERT_TRUE(profiles->findKey({I(1), I(3)}));
  profiles->edit();
  profiles->field("N9").setAsString("changed");
  ASSERT_TRUE(other->findKey({I(1), I(3)}));
  EXPECT_EQ(other->field("N9").asString(), "1.3.0");  // unposted edits are private
  profiles->post();
  EXPECT_EQ(other->field("N9").asString(), "changed");

  other->first();
  profiles->gotoCurrent(*other);
  EXPECT_TRUE(profiles->isOnSameRecord(*other));
  EXPECT_EQ(profiles->field("N9").asString(), "1.1.0");

  // A record deleted through another cursor gives way to the next one.
  other->deleteRecord();
  EXPECT_THROW(profiles->edit(), db::EngineError);
  profiles->refresh();
  EXPECT_EQ(profiles->field("N9").asString(), "1.2.0");
}

}  // namespace
}  // namespace dbtest
