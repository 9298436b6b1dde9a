// Storing computed values into the current record: the record ends as a
// plain assignment leaves it, and only a value that differs from the field's
// is assigned (the field's change event tells).
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>

#include "computation/record_fields.h"
#include "platform/db/memory_table_file.h"
#include "platform/db/session.h"

namespace computation {
namespace {

using db::Value;
using db::ValueView;

// A table in memory with one key field and one field for each type the cases store into. The test
// appends a record for each case, and the store function under test runs between edit and post, so
// the checks read a posted record.
class StoredValues : public ::testing::Test {
 protected:
  StoredValues() : session(std::make_shared<db::MemoryTableFiles>()) {
    db::TableSchema s;
    s.fields.push_back({"N0", db::FieldType::Long, 4});
    // The width of 5 is what cuts "ABCDEFG" to "ABCDE" in the width case.
    s.fields.push_back({"Txt", db::FieldType::Alpha, 5});
    s.fields.push_back({"Num", db::FieldType::Number, 8});
    s.fields.push_back({"Int", db::FieldType::Long, 4});
    // Makes the first field, N0, the key, so it has to stay at the head of the list.
    s.keyFieldCount = 1;
    session.createTable("/work", "Pola.db", s);
    table = std::make_unique<db::Dataset>(session, "/work", "Pola.db");
    table->open();
  }

  // Declared before the table, which is built on it: members are destroyed in reverse order, so
  // the dataset goes first.
  db::Session session;
  std::unique_ptr<db::Dataset> table;
};

TEST_F(StoredValues, OnlyAValueThatDiffersIsAssignedAndTheRecordEndsAsAPlainAssignmentLeavesIt) {
  using Store = std::function<void(db::Field&)>;
  const struct {
    const char* what;
    const char* field;
    Value stored;
    Store store;
    ValueView expected;
    // Whether the change event must fire, which is not the same as the record ending different.
    // Storing "ABCDEFG" over "ABCDE", or 7.0 over the integer 7, leaves an equal value yet counts
    // as assigned.
    bool assigned;
  } cases[] = {
      {"same text", "Txt", Value::text("PZ"), [](db::Field& f) { storeText(f, "PZ"); }, ValueView::ofText("PZ"),
       false},
      {"other text", "Txt", Value::text("PZ"), [](db::Field& f) { storeText(f, "PW"); }, ValueView::ofText("PW"),
       true},
      {"text cut to the width", "Txt", Value::text("ABCDE"), [](db::Field& f) { storeText(f, "ABCDEFG"); },
       ValueView::ofText("ABCDE"), true},
      {"empty text on an empty field", "Txt", Value(), [](db::Field& f) { storeText(f, ""); }, ValueView{}, false},
      {"empty text empties", "Txt", Value::text("PZ"), [](db::Field& f) { storeText(f, ""); }, ValueView{}, true},
      {"number into a text field", "Txt", Value::text("1.5"), [](db::Field& f) { storeFloat(f, 1.5); },
       ValueView::ofText("1.5"), true},
      {"same number", "Num", Value::number(1.5), [](db::Field& f) { storeFloat(f, 1.5); },
       ValueView::ofNumber(1.5), false},
      {"negative zero is another number", "Num", Value::number(0.0), [](db::Field& f) { storeFloat(f, -0.0); },
       ValueView::ofNumber(-0.0), true},
      {"zero on an empty field", "Num", Value(), [](db::Field& f) { storeFloat(f, 0.0); }, ValueView::ofNumber(0.0),
       true},
      {"nothing empties", "Num", Value::number(2.0), [](db::Field& f) { storeOptionalFloat(f, std::nullopt); },
       ValueView{}, true},
      {"nothing on an empty field", "Num", Value(), [](db::Field& f) { storeOptionalFloat(f, std::nullopt); },
       ValueView{}, false},
      {"same integer", "Int", Value::integer(7), [](db::Field& f) { storeInteger(f, 7); }, ValueView::ofInteger(7),
       false},
      {"number into an integer field", "Int", Value::integer(7), [](db::Field& f) { storeFloat(f, 7.0); },
       ValueView::ofInteger(7), true},
      {"empty on an empty field", "Int", Value(), [](db::Field& f) { storeEmpty(f); }, ValueView{}, false},
  };
  int key = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    table->append();
    // A fresh key for each case, 1, 2, 3 and so on, keeps the records from colliding on N0.
    table->field("N0").setAsInteger(++key);
    table->field(c.field).setValue(c.stored);
    table->post();
    int changes = 0;
    db::Field& f = table->field(c.field);
    // Attached only after the starting value is posted, so that setup assignment is not counted.
    f.onChange = [&changes](db::Field&) { ++changes; };
    table->edit();
    c.store(f);
    table->post();
    // The handler holds a reference to this pass's counter, and the next case may use the same
    // field, so it must be detached before the counter goes out of scope.
    f.onChange = nullptr;
    const ValueView got = f.view();
    EXPECT_EQ(got, c.expected);
    // Comparing doubles with == takes 0.0 and -0.0 as equal, so the sign is checked apart for the
    // negative zero case.
    EXPECT_EQ(std::signbit(got.number), std::signbit(c.expected.number));
    EXPECT_EQ(changes, c.assigned ? 1 : 0);
  }
}

}  // namespace
}  // namespace computation
