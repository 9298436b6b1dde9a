/*
 * Exercises copying one column's value to neighbouring records of a small table in memory, over a
 * run or to a single record, and switching a field between its automatic value and empty. The
 * helpers work from the table's current record and the copies move it, so a test places the cursor
 * first and checks where it stands before reading the column back, which walks the cursor to the
 * end. ValueCopyRules carries the callbacks that decide which records are skipped, refused or
 * last, and how a value is written.
 */
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "forms/sheet_copy_run.h"
#include "platform/db/dataset.h"
#include "platform/db/memory_table_file.h"
#include "platform/db/session.h"

namespace forms {
namespace {

using db::Value;

// Seven records keyed 1..7 with a kind (N9), a type (N32) and the copied
// value (N34); record 3 is a terrain point without a value.
class SheetCopyRunTest : public ::testing::Test {
 protected:
  // Must match the order of the schema below; a field added ahead of N34 would shift it.
  static constexpr int kValue = 3;  // N34 by position
  SheetCopyRunTest() : files(std::make_shared<db::MemoryTableFiles>()), session(files) {
    db::TableSchema schema;
    schema.fields.push_back({"N0", db::FieldType::Long, 4});
    schema.fields.push_back({"N9", db::FieldType::Alpha, 15});
    schema.fields.push_back({"N32", db::FieldType::Alpha, 15});
    schema.fields.push_back({"N34", db::FieldType::Alpha, 15});
    schema.keyFieldCount = 1;
    session.createTable("/work", "Baza3.db", schema);
    table = std::make_unique<db::Dataset>(session, "/work", "Baza3.db");
    table->open();
    const char* kinds[] = {"PZ", "PZ", "punkt", "PZ", "PZ", "PZ", "PZ"};
    const char* types[] = {"Studnia", "Studnia", "", "Studnia", "Komora", "Studnia", "Studnia"};
    // The 300s on records 2, 4 and 5 form one run once record 3 is skipped. The 400 on record 6
    // breaks it, and the 300 on record 7 shows that a run does not resume after a break.
    const char* values[] = {"200", "300", "", "300", "300", "400", "300"};
    for (int i = 0; i < 7; ++i) {
      table->appendRecord({Value::integer(i + 1), Value::text(kinds[i]), Value::text(types[i]),
                           Value::text(values[i])});
    }
  }
  void goTo(int key) {
    ASSERT_TRUE(table->findKey({Value::integer(key)}));
  }
  std::vector<std::string> values() {
    std::vector<std::string> out;
    for (table->first(); !table->eof(); table->next()) out.push_back(table->field(kValue).asString());
    return out;
  }
  int key() { return static_cast<int>(table->field(0).asInteger()); }

  static bool terrainPoint(db::Dataset& t) { return t.field("N9").asString() == "punkt"; }

  // The order of these members matters: table is built on session and session on files, so they
  // have to be destroyed in reverse.
  std::shared_ptr<db::MemoryTableFiles> files;
  db::Session session;
  std::unique_ptr<db::Dataset> table;
};

TEST_F(SheetCopyRunTest, RunsOverTheRecordsHoldingTheFirstNeighboursValue) {
  ValueCopyRules skipTerrain;
  skipTerrain.skip = terrainPoint;
  // Copied from skipTerrain, so it passes over record 3 as well and adds its own limit.
  ValueCopyRules studniaOnly = skipTerrain;
  studniaOnly.qualifies = [](db::Dataset& t) { return t.field("N32").asString() == "Studnia"; };
  ValueCopyRules stopAtFour = skipTerrain;
  stopAtFour.stopAfterWrite = [](db::Dataset& t) { return t.field("N0").asInteger() == 4; };

  struct Case {
    const char* what;
    int from;
    CopyDirection direction;
    ValueCopyRules rules;
    int written;
    // Key of the record the cursor is left on, or -1 where that is not checked.
    int standsOn;
    std::vector<std::string> after;
  };
  // From record 1 the first neighbour holds 300, so 200 goes to 2, 4 and 5, and the cursor rests
  // on 6, the record that ended the run. stopAfterWrite acts after the write: record 4 is changed
  // and the cursor stays on it.
  const Case cases[] = {
      {"down past a terrain point, up to the first other value", 1, CopyDirection::Next, skipTerrain, 3, 6,
       {"200", "200", "", "200", "200", "400", "300"}},
      {"down, an empty terrain value ends the run", 1, CopyDirection::Next, {}, 1, 3,
       {"200", "200", "", "300", "300", "400", "300"}},
      {"up: the run of the previous record's value", 7, CopyDirection::Previous, skipTerrain, 1, 5,
       {"200", "300", "", "300", "300", "300", "300"}},
      {"a record that may not take the value ends the run", 1, CopyDirection::Next, studniaOnly, 2, 5,
       {"200", "200", "", "200", "300", "400", "300"}},
      {"a run that must end after a record", 1, CopyDirection::Next, stopAtFour, 2, 4,
       {"200", "200", "", "200", "300", "400", "300"}},
      {"nothing after the last record", 7, CopyDirection::Next, skipTerrain, 0, -1,
       {"200", "300", "", "300", "300", "400", "300"}},
      {"nothing before the first record", 1, CopyDirection::Previous, skipTerrain, 0, -1,
       {"200", "300", "", "300", "300", "400", "300"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    // Back to the starting values.
    const char* initial[] = {"200", "300", "", "300", "300", "400", "300"};
    int k = 1;
    for (table->first(); !table->eof(); table->next(), ++k) {
      table->edit();
      table->field(kValue).setAsString(initial[k - 1]);
      table->post();
    }
    goTo(c.from);
    const std::string source = table->field(kValue).asString();
    EXPECT_EQ(CopyValueOverRun(*table, kValue, source, c.direction, c.rules), c.written);
    if (c.standsOn > 0) {
      EXPECT_EQ(key(), c.standsOn);
    }
    EXPECT_EQ(values(), c.after);
  }
}

TEST_F(SheetCopyRunTest, SingleCopyToTheNeighbour) {
  ValueCopyRules skipTerrain;
  skipTerrain.skip = terrainPoint;
  goTo(2);
  // A single copy does not depend on the value it replaces. Record 3 is passed over, so 4 is the
  // next neighbour of 2 and also the previous neighbour of 5.
  EXPECT_TRUE(CopyValueToNeighbour(*table, kValue, "250", CopyDirection::Next, skipTerrain));
  EXPECT_EQ(key(), 4);
  goTo(5);
  EXPECT_TRUE(CopyValueToNeighbour(*table, kValue, "350", CopyDirection::Previous, skipTerrain));
  EXPECT_EQ(key(), 4);
  EXPECT_EQ(values(), (std::vector<std::string>{"200", "300", "", "350", "300", "400", "300"}));

  // A neighbour that may not take it is left alone; the ends have none.
  ValueCopyRules komoraOnly;
  komoraOnly.qualifies = [](db::Dataset& t) { return t.field("N32").asString() == "Komora"; };
  goTo(5);
  EXPECT_FALSE(CopyValueToNeighbour(*table, kValue, "999", CopyDirection::Next, komoraOnly));
  goTo(7);
  EXPECT_FALSE(CopyValueToNeighbour(*table, kValue, "999", CopyDirection::Next));
  goTo(1);
  EXPECT_FALSE(CopyValueToNeighbour(*table, kValue, "999", CopyDirection::Previous));
  EXPECT_EQ(values(), (std::vector<std::string>{"200", "300", "", "350", "300", "400", "300"}));

  // The form's own write takes the value (here with a companion).
  ValueCopyRules withType;
  // Takes the place of the default write, so it has to open and post the edit itself.
  withType.write = [](db::Dataset& t, const std::string& v) {
    t.edit();
    t.field("N34").setAsString(v);
    t.field("N32").setAsString("Wpust");
    t.post();
  };
  goTo(6);
  EXPECT_TRUE(CopyValueToNeighbour(*table, kValue, "150", CopyDirection::Next, withType));
  EXPECT_EQ(table->field("N32").asString(), "Wpust");
  EXPECT_EQ(table->field("N34").asString(), "150");
}

// The toggle returns true when it wrote the value and false when it emptied the field. Only
// whether the field is filled decides, so record 1 loses its 200 even though the automatic value
// is the same.
TEST_F(SheetCopyRunTest, CtrlEnterWritesTheAutomaticValueThenEmptiesIt) {
  goTo(3);
  EXPECT_TRUE(table->field(kValue).isNull());
  EXPECT_TRUE(ToggleFieldAutoValue(*table, kValue, "315"));
  EXPECT_EQ(table->state(), db::DatasetState::Browse);
  EXPECT_EQ(table->field(kValue).asString(), "315");
  EXPECT_FALSE(ToggleFieldAutoValue(*table, kValue, "315"));
  EXPECT_TRUE(table->field(kValue).isNull());
  // A typed value is emptied, whatever the automatic one.
  goTo(1);
  EXPECT_FALSE(ToggleFieldAutoValue(*table, kValue, "200"));
  EXPECT_TRUE(table->field(kValue).isNull());
}

}  // namespace
}  // namespace forms
