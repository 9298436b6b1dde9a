// The store's packed records give back every field exactly as it was put in:
// empty stays distinct from 0 and from the empty text, floats keep their bits,
// texts their bytes, wherever the field lies among the filled ones.

#include <cmath>
#include <limits>
#include <random>
#include <stdexcept>
#include <string>
#include <vector>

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

// Changes of one field of the sample record (S1, empty, 0.0, "", empty)
// to a value that reads alike or differs only a little: a record holding
// the sample must not pass for one changed so.
struct FieldChange {
  std::size_t field;
  Value value;
};
const FieldChange kChangesOfTheSampleRecord[] = {{1, Value::integer(0)}, {1, Value::text("")},
                                                 {2, Value()},           {3, Value()},
                                                 {0, Value::text("S2")}, {2, Value::number(-0.0)}};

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

// Records kept side by side as words in one buffer: each holds exactly its
// own words, whatever room its storage has beyond its values, and no longer
// once one of its fields holds anything else, even a value that reads alike
// (0, "", empty, -0.0).
TEST(PackedRecord, HoldsTheWordsItWasKeptAsAndNoOthers) {
  Record r(5);
  r[0] = Value::text("S1");
  r[2] = Value::number(0.0);
  r[3] = Value::text("");
  PackedRecord roomy(r);
  r[4] = Value::text("a text longer than the first");
  const db::FieldChanges grow{{4, r[4].view()}};
  roomy.apply(grow, 64);  // laid out anew with room to spare
  const PackedRecord exact(r);
  const PackedRecord empty;
  std::vector<std::uint64_t> words;
  roomy.appendWords(words);
  const std::size_t first = words.size();
  PackedRecord(Record(5)).appendWords(words);
  const std::size_t second = words.size() - first;
  empty.appendWords(words);
  ASSERT_EQ(words.size(), first + second) << "an empty record adds no words";

  EXPECT_TRUE(roomy.holdsWords(words.data(), first));
  EXPECT_TRUE(exact.holdsWords(words.data(), first));
  EXPECT_FALSE(exact.holdsWords(words.data() + first, second));
  EXPECT_TRUE(PackedRecord(Record(5)).holdsWords(words.data() + first, second));
  EXPECT_TRUE(empty.holdsWords(words.data(), 0));
  EXPECT_FALSE(exact.holdsWords(words.data(), 0));
  for (const FieldChange& c : kChangesOfTheSampleRecord) {
    Record other = r;
    other[c.field] = c.value;
    EXPECT_FALSE(PackedRecord(other).holdsWords(words.data(), first)) << "field " << c.field;
  }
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
  for (const FieldChange& c : kChangesOfTheSampleRecord) {
    Record other = r;
    other[c.field] = c.value;
    EXPECT_FALSE(stored.holds(other)) << "field " << c.field;
  }
  EXPECT_FALSE(stored.holds(Record(4)));
  Record longer = r;
  longer.push_back(Value());
  EXPECT_FALSE(stored.holds(longer));
}

// A record with some fields changed reads exactly as the record built from
// the changed values, to the byte: whether the change fits where the old
// value lay (a number for a number, a text of the same length) or the
// record has to be laid out anew (a field filled or emptied, a text of
// another length), and in either word of the field bitmap.
TEST(PackedRecord, AChangedRecordIsTheRecordOfItsNewValues) {
  Record base(70);
  base[0] = Value::integer(1);
  base[3] = Value::number(2.5);
  base[5] = Value::text("abc");
  base[10] = Value::text("de");
  base[12] = Value::number(4.0);
  base[40] = Value::text("");
  base[64] = Value::integer(-7);
  base[69] = Value::text("Łódź");
  struct Case {
    const char* what;
    std::vector<std::pair<std::size_t, Value>> changes;  // ascending
  };
  const Case cases[] = {
      {"numbers in place", {{0, Value::integer(2)}, {3, Value::number(-0.0)}, {64, Value::integer(9)}}},
      {"a number of the other kind", {{3, Value::integer(2)}, {64, Value::number(0.5)}}},
      {"a text of the same length", {{5, Value::text("xyz")}, {69, Value::text("Żółw")}}},
      {"a text of another length", {{5, Value::text("abcd")}}},
      {"texts that keep their place before a change", {{13, Value::integer(5)}, {69, Value::text("Łó")}}},
      {"a number into a text", {{3, Value::text("2,5")}}},
      {"fields filled", {{1, Value::integer(0)}, {41, Value::text("")}, {68, Value::number(1.0)}}},
      {"fields emptied", {{0, Value()}, {40, Value()}, {69, Value()}}},
      {"all at once", {{0, Value()}, {2, Value::text("n")}, {5, Value::text("")}, {64, Value::integer(3)}}},
  };
  for (const Case& c : cases) {
    Record expected = base;
    db::FieldChanges changes;
    for (const auto& [i, v] : c.changes) {
      expected[i] = v;
      changes.emplace_back(i, v.view());
    }
    const PackedRecord stored(base);
    const PackedRecord built = PackedRecord::edited(stored, changes);
    EXPECT_TRUE(built == PackedRecord(expected)) << c.what;
    expectSame(expected, built);
    PackedRecord applied = stored;
    applied.apply(changes);
    EXPECT_TRUE(applied == PackedRecord(expected)) << c.what;
    expectSame(expected, applied);
    expectSame(base, stored);
  }
}

// Records of every width up to a few bitmap words, with any mix of values,
// changed in few fields or in most of them: the changed record is, to the
// byte, the record built from the new values, whichever way it was changed.
// The seed is fixed, so a failure repeats.
TEST(PackedRecord, AnyChangeOfAnyRecordGivesTheRecordOfItsNewValues) {
  std::mt19937 random(20261216);
  const auto anyValue = [&random]() -> Value {
    switch (random() % 6) {
      case 0: return Value();
      case 1: return Value::integer(static_cast<std::int64_t>(random() % 2001) - 1000);
      case 2: return Value::number(static_cast<double>(random() % 100000) / 7.0);
      case 3: return Value::text("");
      case 4: return Value::text(std::string(random() % 4, 'a'));
      default: {
        std::string text;
        for (std::size_t k = random() % 20; k > 0; --k) text += "Ż";
        return Value::text(text);
      }
    }
  };
  for (int round = 0; round < 400; ++round) {
    const std::size_t width = random() % 260;
    Record base(width);
    for (Value& v : base)
      if (random() % 3) v = anyValue();
    Record expected = base;
    db::FieldChanges changes;
    const unsigned share = random() % 4;  // of every four fields, how many change
    // In every other record the changes keep each field filled or empty, a
    // text a text and a number a number, as most posts do.
    const bool keepKinds = round % 2 == 1;
    for (std::size_t i = 0; i < width; ++i) {
      if (random() % 4 >= share) continue;
      Value v = anyValue();
      if (keepKinds) {
        if (base[i].isEmpty()) continue;
        while (v.isEmpty() || v.isText() != base[i].isText()) v = anyValue();
        if (v.isText() && random() % 2) v = Value::text(std::string(base[i].asTextRaw().size(), 'x'));
      }
      expected[i] = v;
      changes.emplace_back(i, expected[i].view());
    }
    const PackedRecord stored(base);
    const PackedRecord built = PackedRecord::edited(stored, changes);
    ASSERT_TRUE(built == PackedRecord(expected)) << "round " << round << ", " << changes.size() << " changes";
    expectSame(expected, built);
    PackedRecord applied = stored;
    applied.apply(changes);
    ASSERT_TRUE(applied == PackedRecord(expected)) << "round " << round << ", " << changes.size() << " changes";
    expectSame(base, stored);
  }
}

// One record changed again and again, as a stored record is by post after
// post: it shrinks (a text shortened, fields emptied), grows back within
// what it took before and beyond it. After every change it is, to the byte,
// the record built from its latest values, and a copy of it is too. The
// same with the room a table gives a record that outgrows its storage:
// none, less than the record needs, more, and far more than twice it.
TEST(PackedRecord, ARecordChangedAgainAndAgainIsTheRecordOfItsLatestValues) {
  for (const std::size_t room : {std::size_t{0}, std::size_t{40}, std::size_t{400}, std::size_t{100000}}) {
    SCOPED_TRACE("room " + std::to_string(room));
    std::mt19937 random(20261217);
    const std::size_t width = 150;
    Record expected(width);
    for (std::size_t i = 0; i < width; i += 2) expected[i] = Value::text(std::string(1 + i % 7, 'q'));
    PackedRecord applied(expected);
    for (int round = 0; round < 300; ++round) {
      // Rounds of three: mostly shrinking, mostly keeping the size, mostly growing.
      const int mood = round % 3;
      db::FieldChanges changes;
      for (std::size_t i = random() % 3; i < width; i += 1 + random() % 5) {
        const unsigned pick = random() % 4;
        Value v;
        if (mood == 0)
          v = pick == 0 ? Value::integer(round) : Value();
        else if (mood == 1)
          v = expected[i].isText() ? Value::text(std::string(expected[i].asTextRaw().size() / 2, 'm'))
                                   : Value::number(round / 3.0);
        else
          v = pick == 0 ? Value::number(-round) : Value::text(std::string(pick * 9, 'W'));
        expected[i] = v;
      }
      // The changes point at the values they give, which stay where they are.
      for (std::size_t i = 0; i < width; ++i)
        if (!(applied.view(i) == expected[i].view())) changes.emplace_back(i, expected[i].view());
      applied.apply(changes, room);
      ASSERT_TRUE(applied == PackedRecord(expected)) << "round " << round << ", " << changes.size() << " changes";
      expectSame(expected, applied);
      const PackedRecord copy = applied;
      ASSERT_TRUE(copy == PackedRecord(expected)) << "round " << round;
      ASSERT_EQ(copy.bytes(), PackedRecord(expected).bytes()) << "round " << round;
    }
  }
}

// A record given room when it outgrew its storage grows within that room,
// text byte by text byte, and past it into new storage, and reads as the
// record of its values at every step.
TEST(PackedRecord, ARecordGrowsWithinTheRoomItWasGivenAndThenBeyondIt) {
  Record expected(10);
  expected[0] = Value::text("a");
  expected[9] = Value::integer(7);
  PackedRecord applied(expected);
  for (std::size_t length = 2; length <= 400; ++length) {
    expected[0] = Value::text(std::string(length, static_cast<char>('a' + length % 26)));
    const db::FieldChanges changes{{0, expected[0].view()}};
    applied.apply(changes, 24);
    ASSERT_TRUE(applied == PackedRecord(expected)) << "length " << length;
    expectSame(expected, applied);
  }
}

// A change of a field the record does not have is refused, and the record
// stays as it was.
TEST(PackedRecord, AChangeBeyondTheFieldsIsRefused) {
  Record base(3);
  base[1] = Value::text("ab");
  const PackedRecord stored(base);
  const Value later = Value::integer(4);
  const db::FieldChanges changes{{1, later.view()}, {3, later.view()}};
  EXPECT_THROW((void)PackedRecord::edited(stored, changes), std::out_of_range);
  PackedRecord applied = stored;
  EXPECT_THROW(applied.apply(changes), std::out_of_range);
  expectSame(base, applied);
}

}  // namespace
