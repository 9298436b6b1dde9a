// The store's packed records give back every field exactly as it was put in:
// empty stays distinct from 0 and from the empty text, floats keep their bits,
// texts their bytes, wherever the field lies among the filled ones.

#include <cmath>
#include <limits>
#include <string>

#include <gtest/gtest.h>

#include "platform/db/packed_record.h"

namespace {

using db::PackedRecord;
using db::Record;
using db::Value;

void expectSame(const Record& in, const PackedRecord& packed) {
  ASSERT_EQ(packed.size(), in.size());
  for (std::size_t i = 0; i < in.size(); ++i) EXPECT_EQ(packed[i], in[i]) << "field " << i;
  EXPECT_EQ(packed.unpack(), in);
  EXPECT_EQ(packed[in.size()], Value()) << "beyond the fields";
}

TEST(PackedRecord, GivesBackEveryKindOfValueExactly) {
  const Value cases[] = {
      Value(),
      Value::integer(0),
      Value::integer(std::numeric_limits<std::int64_t>::min()),
      Value::integer(std::numeric_limits<std::int64_t>::max()),
      Value::number(0.0),
      Value::number(-0.0),
      Value::number(0.1),
      Value::number(std::numeric_limits<double>::quiet_NaN()),
      Value::number(-std::numeric_limits<double>::infinity()),
      Value::text(""),
      Value::text("PZ"),
      Value::text("Studzienka żelbetowa|DN 1000 z kinetą i płytą nadstudzienną"),
      Value::text(std::string("a\0b", 3)),
  };
  // Each value alone, and each among neighbours on both sides of a bitmap
  // word (fields 63 and 64) and at the far end of a wide record.
  for (const Value& v : cases) {
    SCOPED_TRACE(::testing::PrintToString(v));
    expectSame({v}, PackedRecord(Record{v}));
    Record wide(209);
    for (std::size_t i : {0u, 5u, 63u, 64u, 130u, 208u}) wide[i] = v;
    wide[62] = Value::text("przed");
    wide[65] = Value::number(2.5);
    expectSame(wide, PackedRecord(wide));
  }
}

TEST(PackedRecord, CopiesAreIndependentAndEmptyRecordsRead) {
  Record r(70);
  r[1] = Value::text("S12");
  r[69] = Value::integer(7);
  PackedRecord a(r);
  PackedRecord b = a;
  a = PackedRecord(Record(3));
  expectSame(r, b);
  expectSame(Record(3), a);
  const PackedRecord none;
  EXPECT_EQ(none.size(), 0u);
  EXPECT_EQ(none[0], Value());
  EXPECT_TRUE(none.unpack().empty());
  const PackedRecord& same = b;
  b = same;  // assigning a record to itself keeps it
  expectSame(r, b);
}

// A post compares the edit buffer with the stored record to skip writing an
// unchanged one: an empty field, 0 and "" must not pass for each other.
TEST(PackedRecord, HoldsExactlyTheSameValuesOnly) {
  Record r(5);
  r[0] = Value::text("S1");
  r[2] = Value::number(0.0);
  r[3] = Value::text("");
  const PackedRecord stored(r);
  EXPECT_TRUE(stored.holds(r));
  struct Change {
    std::size_t field;
    Value value;
  };
  const Change changes[] = {{1, Value::integer(0)}, {1, Value::text("")}, {2, Value()},
                            {3, Value()},           {0, Value::text("S2")}, {2, Value::number(-0.0)}};
  for (const Change& c : changes) {
    Record other = r;
    other[c.field] = c.value;
    EXPECT_FALSE(stored.holds(other)) << "field " << c.field;
  }
  EXPECT_FALSE(stored.holds(Record(4)));
  Record longer = r;
  longer.push_back(Value());
  EXPECT_FALSE(stored.holds(longer));
}

}  // namespace
