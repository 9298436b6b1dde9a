// An edit buffer reads the record it began from until a field is assigned,
// and tells whether its values differ from a stored record exactly as a
// field-by-field comparison would: -0.0 is not 0.0, an empty field is
// neither 0 nor the empty text, a field put back is unchanged, and a stored
// record changed since the edit began is compared as it is now.

#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "platform/db/edit_buffer.h"

namespace {

using db::EditBuffer;
using db::PackedRecord;
using db::Record;
using db::Value;

Record original() {
  Record r(130);
  r[0] = Value::integer(1);
  r[11] = Value::number(0.0);
  r[12] = Value::text("P500");
  r[70] = Value::integer(0);
  r[129] = Value::number(2.5);
  return r;
}

TEST(EditBuffer, ReadsTheRecordItBeganFromAndTheFieldsAssignedSince) {
  const PackedRecord stored(original());
  EditBuffer b;
  b.begin(stored);
  b.set(12, Value::text("P7"));
  b.set(64, Value::number(-1.5));
  b.set(129, Value());
  Record expected = original();
  expected[12] = Value::text("P7");
  expected[64] = Value::number(-1.5);
  expected[129] = Value();
  ASSERT_EQ(b.size(), expected.size());
  for (std::size_t i = 0; i < expected.size(); ++i) EXPECT_EQ(b[i], expected[i]) << "field " << i;
  EXPECT_EQ(b.record(), expected);

  // A new edit starts from its own record, with nothing of the last one.
  Record other(130);
  other[5] = Value::text("K");
  b.begin(PackedRecord(other));
  EXPECT_EQ(b.record(), other);
  b.beginEmpty(4);
  b.set(2, Value::integer(3));
  EXPECT_EQ(b.record(), (Record{Value(), Value(), Value::integer(3), Value()}));
}

// Whether a post of the buffer over `stored` would write anything.
bool differsFrom(const EditBuffer& b, const PackedRecord& stored) {
  db::FieldChanges changes;
  b.changesFrom(stored, false, changes);
  return !changes.empty();
}

TEST(EditBuffer, DiffersFromAStoredRecordExactlyWhenAFieldDoes) {
  const struct {
    const char* name;
    std::vector<std::pair<std::size_t, Value>> assigned;
    bool differs;
  } cases[] = {
      {"nothing assigned", {}, false},
      {"the values it had", {{0, Value::integer(1)}, {11, Value::number(0.0)}, {12, Value::text("P500")}}, false},
      {"changed and put back", {{11, Value::number(3.0)}, {11, Value::number(0.0)}}, false},
      {"put back and changed again", {{11, Value::number(3.0)}, {11, Value::number(0.0)}, {11, Value::number(4.0)}}, true},
      {"a text changed twice and put back", {{12, Value::text("P7")}, {12, Value::text("P")}, {12, Value::text("P500")}}, false},
      {"an empty field left empty", {{40, Value()}}, false},
      {"-0.0 for 0.0", {{11, Value::number(-0.0)}}, true},
      {"0 for an empty field", {{40, Value::integer(0)}}, true},
      {"the empty text for an empty field", {{40, Value::text("")}}, true},
      {"an empty field for 0", {{70, Value()}}, true},
      {"a float for an equal integer", {{70, Value::number(0.0)}}, true},
      {"the last field emptied", {{129, Value()}}, true},
  };
  const PackedRecord stored(original());
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    // Values given as they are and values read where they lie.
    for (const bool asViews : {false, true}) {
      EditBuffer b;
      b.begin(stored);
      for (const auto& [i, v] : c.assigned) {
        if (asViews) b.setView(i, v.view());
        else b.set(i, v);
      }
      EXPECT_EQ(differsFrom(b, stored), c.differs) << (asViews ? "views" : "values");
      EXPECT_EQ(differsFrom(b, stored), !stored.holds(b.record()));
      db::FieldChanges changes;
      b.changesFrom(stored, true, changes);
      EXPECT_EQ(!changes.empty(), c.differs) << "the edit's own record";
    }
  }
}

TEST(EditBuffer, ComparesWithTheStoredRecordAsItIsNow) {
  const PackedRecord before(original());
  Record changed = original();
  changed[11] = Value::number(9.5);
  const PackedRecord now(changed);
  EditBuffer b;
  b.begin(before);
  EXPECT_TRUE(differsFrom(b, now)) << "the values as they were when the edit began";
  b.set(11, Value::number(9.5));
  EXPECT_FALSE(differsFrom(b, now)) << "the same change made here too";
  EXPECT_TRUE(differsFrom(b, before));
}

TEST(EditBuffer, GivesTheChangesInFieldOrderWhateverOrderTheyCameIn) {
  const std::vector<std::pair<std::size_t, Value>> inOrder = {
      {3, Value::text("X2")}, {12, Value::text("P500")}, {64, Value::number(-1.5)}, {70, Value()}, {129, Value::number(7.0)}};
  const std::vector<std::pair<std::size_t, Value>> scrambled = {
      {129, Value::number(7.0)}, {3, Value::text("X1")}, {70, Value()},     {12, Value::text("Q")},
      {64, Value::number(-1.5)}, {3, Value::text("X2")}, {11, Value::number(0.0)}, {12, Value::text("P500")}};
  Record expected = original();
  expected[3] = Value::text("X2");
  expected[64] = Value::number(-1.5);
  expected[70] = Value();
  expected[129] = Value::number(7.0);
  const PackedRecord stored(original());
  EditBuffer b;
  // The same buffer takes one edit after another: nothing of an edit's
  // fields is left for the next.
  for (const auto* assigned : {&scrambled, &inOrder, &scrambled}) {
    b.begin(stored);
    b.set(100, Value::integer(5));
    b.begin(stored);
    for (const auto& [i, v] : *assigned) b.set(i, v);
    db::FieldChanges changes;
    b.changesFrom(stored, true, changes);
    std::vector<std::size_t> fields;
    for (const auto& c : changes) fields.push_back(c.first);
    EXPECT_EQ(fields, (std::vector<std::size_t>{3, 64, 70, 129}));
    for (const auto& [i, v] : changes) EXPECT_EQ(Value::of(v), expected[i]) << "field " << i;
    EXPECT_TRUE(b.packed() == PackedRecord(expected));
  }
}

// A field given one value after another reads the last, whatever kinds and
// lengths came before, and leaves the other fields' values alone; a value
// read from the buffer itself (another field's, or a part of the field's
// own) is copied whole, even when the buffer has to grow to take it.
TEST(EditBuffer, AFieldGivenValueAfterValueKeepsTheLastAndTheOthersTheirs) {
  struct Step {
    std::size_t field;
    Value value;                    // given as a value, or
    int from = -1;                  // read from this field of the buffer,
    std::size_t skip = 0;           // without its first bytes
  };
  const std::string longText(1000, 'a');
  const std::vector<Step> steps = {
      {3, Value::text("abcdef")},
      {4, Value::text("xy")},
      {3, Value::text("zz")},                // fits where the last text lay
      {4, Value::text("123456789")},         // does not
      {3, Value::integer(5)},
      {3, Value::text("qq")},                // a text again after a number
      {3, Value::text("")},
      {3, Value()},
      {12, Value::text("Q")},
      {12, Value::text("P500")},             // back to the record's own value
      {12, Value::text("Łódź")},
      {5, Value::text(longText)},
      {6, Value(), 5},                       // a field's text into another
      {7, Value(), 6},
      {8, Value(), 7},
      {9, Value(), 8},
      {10, Value(), 9},
      {4, Value(), 4, 3},                    // a field's own text, shortened: "456789"
      {12, Value(), 12, 2},                  // the same without a character of two bytes: "ódź"
      {11, Value::number(-0.0)},
  };
  const PackedRecord stored(original());
  EditBuffer b;
  b.begin(stored);
  Record expected = original();
  for (std::size_t k = 0; k < steps.size(); ++k) {
    const Step& step = steps[k];
    if (step.from < 0) {
      expected[step.field] = step.value;
      b.set(step.field, step.value);
    } else {
      db::ValueView v = b.view(static_cast<std::size_t>(step.from));
      v.text.remove_prefix(step.skip);
      expected[step.field] = Value::of(v);
      b.setView(step.field, v);
    }
    for (std::size_t i = 0; i < expected.size(); ++i) ASSERT_EQ(b[i], expected[i]) << "step " << k << ", field " << i;
    EXPECT_TRUE(b.packed() == PackedRecord(expected)) << "step " << k;
  }
  EXPECT_EQ(expected[4], Value::text("456789"));
  EXPECT_EQ(expected[10], Value::text(longText));
  EXPECT_EQ(expected[12], Value::text("ódź"));
  db::FieldChanges changes;
  b.changesFrom(stored, true, changes);
  std::vector<std::size_t> fields;
  for (const auto& c : changes) fields.push_back(c.first);
  EXPECT_EQ(fields, (std::vector<std::size_t>{4, 5, 6, 7, 8, 9, 10, 11, 12}));
}

}  // namespace
