/*
 * Checks that values encoded into the bytes of Paradox fields read back as they should, and that
 * values a field cannot hold raise EngineError. Most cases go through roundTrip, which encodes
 * into a local buffer and decodes the same bytes; where the layout itself matters, the tests look
 * at the encoded bytes or build them by hand. A field of all zero bytes means "no value", so the
 * edge cases centre on values that come close to that pattern. A table of cases also runs
 * encodeValue and checkEncodable side by side, so that the two cannot drift apart.
 */
#include <bit>
#include <cmath>
#include <cstring>
#include <limits>

#include <gtest/gtest.h>

#include "platform/db/engine_error.h"
#include "platform/db/paradox_codec.h"
#include "paradox_test_support.h"

using db::FieldDef;
using db::FieldType;
using db::Value;
using namespace db::paradox;

namespace {

// The buffer starts uninitialised, so an empty value reads back as empty only if encodeValue
// writes the whole field. Its 300 bytes match the widest field passed in here; a wider one needs a
// larger buffer.
Value roundTrip(const FieldDef& f, const Value& v) {
  unsigned char buf[300];
  encodeValue(f, v, buf);
  return decodeValue(f, buf);
}

// Comparing bits tells -0.0 from 0.0, which == treats as equal, and lets a NaN match itself, which
// == never does.
std::uint64_t bitsOf(double d) { return std::bit_cast<std::uint64_t>(d); }

}  // namespace

TEST(ParadoxNumberEncoding, EveryKindOfDoubleComesBackBitForBit) {
  // The two bit_cast values are NaNs of either sign with the quiet bit clear and only the lowest
  // payload bit set, so a conversion that merely yields some NaN fails.
  const double cases[] = {0.0,
                          -0.0,
                          1.0,
                          -1.0,
                          std::numeric_limits<double>::denorm_min(),
                          -std::numeric_limits<double>::denorm_min(),
                          std::numeric_limits<double>::min(),
                          -std::numeric_limits<double>::min(),
                          std::numeric_limits<double>::max(),
                          -std::numeric_limits<double>::max(),
                          std::numeric_limits<double>::infinity(),
                          -std::numeric_limits<double>::infinity(),
                          std::numeric_limits<double>::quiet_NaN(),
                          std::bit_cast<double>(std::uint64_t{0x7FF0000000000001}),
                          std::bit_cast<double>(std::uint64_t{0xFFF0000000000001}),
                          123.456,
                          -6378137.25};
  const FieldDef f{"N8", FieldType::Number, 8};
  for (double d : cases) {
    const Value back = roundTrip(f, Value::number(d));
    ASSERT_TRUE(back.isNumber()) << d;
    EXPECT_EQ(bitsOf(back.asNumberRaw()), bitsOf(d)) << d;
  }
}

TEST(ParadoxNumberEncoding, BytesSortLikeTheValues) {
  // Strictly ascending in encoded form: -0.0 must sort before 0.0 although the two compare equal
  // as doubles. memcmp compares unsigned bytes from the first on, so the most significant byte has
  // to lead.
  const double ordered[] = {-std::numeric_limits<double>::infinity(), -1e300, -1.0, -std::numeric_limits<double>::denorm_min(),
                            -0.0, 0.0, std::numeric_limits<double>::denorm_min(), 1.0, 1e300};
  unsigned char prev[8], cur[8];
  encodeDouble(ordered[0], prev);
  for (std::size_t i = 1; i < std::size(ordered); ++i) {
    encodeDouble(ordered[i], cur);
    EXPECT_LT(std::memcmp(prev, cur, 8), 0) << ordered[i];
    // Each encoding becomes the lower bound for the next, so comparing neighbours proves the order
    // of the whole list.
    std::memcpy(prev, cur, 8);
  }
}

TEST(ParadoxNumberEncoding, ZeroIsAValueAndOnlyAllZeroBytesAreEmpty) {
  const FieldDef n{"N8", FieldType::Number, 8};
  unsigned char buf[8];
  encodeValue(n, Value::number(0.0), buf);
  // The bits of 0.0 are all zero and would read as "no value"; the set top bit of the first byte
  // keeps the two apart.
  EXPECT_EQ(buf[0], 0x80);
  EXPECT_TRUE(roundTrip(n, Value::number(0.0)).isNumber());
  EXPECT_TRUE(roundTrip(n, Value()).isEmpty());
  // The one NaN whose encoding would be all zeros is kept a NaN, not lost
  // as "no value".
  const Value nan = roundTrip(n, Value::number(std::bit_cast<double>(~std::uint64_t{0})));
  ASSERT_TRUE(nan.isNumber());
  // Only being a NaN is required here, not the same bits, since this value's own pattern is the
  // one reserved for empty.
  EXPECT_TRUE(std::isnan(nan.asNumberRaw()));
}

TEST(ParadoxIntegerEncoding, RangeEdgesAndEmpty) {
  const FieldDef l{"N0", FieldType::Long, 4};
  const FieldDef s{"S", FieldType::Short, 2};
  // INT32_MIN + 1 is the lowest value the field can hold, because the encoding of INT32_MIN is
  // taken by "no value".
  for (std::int64_t v : {std::int64_t{0}, std::int64_t{-1}, std::int64_t{INT32_MAX}, std::int64_t{INT32_MIN + 1}})
    EXPECT_EQ(roundTrip(l, Value::integer(v)), Value::integer(v)) << v;
  for (std::int64_t v : {std::int64_t{0}, std::int64_t{-5}, std::int64_t{INT16_MAX}, std::int64_t{INT16_MIN + 1}})
    EXPECT_EQ(roundTrip(s, Value::integer(v)), Value::integer(v)) << v;
  EXPECT_TRUE(roundTrip(l, Value()).isEmpty());
  // A double with no fraction is accepted and comes back as an integer; 1.5 below is refused
  // rather than rounded.
  EXPECT_EQ(roundTrip(l, Value::number(42.0)), Value::integer(42));
  // The smallest value would be stored as all zeros, i.e. as "no value".
  EXPECT_THROW(roundTrip(l, Value::integer(INT32_MIN)), db::EngineError);
  EXPECT_THROW(roundTrip(l, Value::integer(std::int64_t{INT32_MAX} + 1)), db::EngineError);
  EXPECT_THROW(roundTrip(l, Value::number(1.5)), db::EngineError);
  EXPECT_THROW(roundTrip(l, Value::text("1")), db::EngineError);
}

TEST(ParadoxAlphaEncoding, PolishTextsFillTheWidthInWindows1250Characters) {
  const FieldDef f{"N9", FieldType::Alpha, 15};
  // Fifteen characters but sixteen bytes in UTF-8, as "ó" takes two: the text fits only if its
  // width is measured after conversion.
  EXPECT_EQ(roundTrip(f, Value::text("Równoprzelotowy")), Value::text("Równoprzelotowy"));
  EXPECT_EQ(roundTrip(f, Value::text(" ")), Value::text(" "));
  // An empty text leaves nothing but zero bytes, so it comes back as no value, while the single
  // space above survives.
  EXPECT_TRUE(roundTrip(f, Value::text("")).isEmpty());
  EXPECT_THROW(roundTrip(f, Value::text("Równoprzelotowyy")), db::EngineError);
  unsigned char buf[15];
  encodeValue(f, Value::text("żółć"), buf);
  EXPECT_EQ(std::string(reinterpret_cast<char*>(buf), 4), "\xBF\xF3\xB3\xE6");
  // Characters the code page lacks take one byte however long their UTF-8,
  // in a field of any width.
  const FieldDef wide{"W", FieldType::Alpha, 300};
  std::string emoji;
  for (int i = 0; i < 300; ++i) emoji += "😀";
  // 300 emoji are 1200 bytes of UTF-8 but become 300 question marks, filling the field exactly;
  // the one letter added below makes 301 and is refused.
  EXPECT_EQ(roundTrip(wide, Value::text(emoji)), Value::text(std::string(300, '?')));
  EXPECT_THROW(roundTrip(wide, Value::text(emoji + "ż")), db::EngineError);
}

TEST(ParadoxOtherTypes, ReadAndWrite) {
  const FieldDef bcd{"B", FieldType::BCD, 17, 2};
  EXPECT_EQ(roundTrip(bcd, Value::number(-1234.5)), Value::number(-1234.5));
  EXPECT_EQ(roundTrip(bcd, Value::number(0.25)), Value::number(0.25));
  EXPECT_EQ(roundTrip({"L", FieldType::Logical, 1}, Value::integer(1)), Value::integer(1));
  // Logical 0 must come back as the integer 0, not as an empty field.
  EXPECT_EQ(roundTrip({"L", FieldType::Logical, 1}, Value::integer(0)), Value::integer(0));
  EXPECT_EQ(roundTrip({"D", FieldType::Date, 4}, Value::integer(728783)), Value::integer(728783));
  EXPECT_EQ(roundTrip({"T", FieldType::Timestamp, 8}, Value::number(6.3e13)), Value::number(6.3e13));
  EXPECT_EQ(roundTrip({"C", FieldType::Currency, 8}, Value::number(-0.01)), Value::number(-0.01));
}

// A post into a block written only at the batch's end is checked without
// being encoded: the check must refuse exactly what the encoding refuses.
TEST(ParadoxValueCheck, RefusesExactlyWhatTheEncodingRefuses) {
  const FieldDef alpha{"A", FieldType::Alpha, 5};
  const FieldDef longF{"L", FieldType::Long, 4};
  const FieldDef shortF{"S", FieldType::Short, 2};
  const FieldDef logical{"B", FieldType::Logical, 1};
  const FieldDef number{"N", FieldType::Number, 8};
  const FieldDef bcd{"D", FieldType::BCD, 17, 2};
  const FieldDef memo{"M", FieldType::Memo, 20};
  const FieldDef wide{"W", FieldType::Alpha, 20};  // texts of more than one eight-byte word
  struct Case {
    const FieldDef& field;
    Value value;
    bool refused;
  };
  // Each row states its expected outcome. Limits count encoded bytes: "żółćę" is ten bytes of
  // UTF-8 but five in the field. The memo field of 20 bytes keeps 10 for text, so ten characters
  // pass and eleven are refused.
  const Case cases[] = {
      {alpha, Value::text("abcde"), false},
      {alpha, Value::text("abcdef"), true},           // longer than the field
      {alpha, Value::text(std::string("a\0b", 3)), true},  // a NUL inside
      {alpha, Value::text("żółćę"), false},           // five characters, five bytes in Windows-1250
      {alpha, Value::text("żółćęx"), true},
      {alpha, Value::text("😀😀😀😀😀"), false},    // four bytes each, one question mark each
      {alpha, Value::text("😀😀😀😀😀😀"), true},
      {alpha, Value::text(std::string("ż\0", 3)), true},
      {alpha, Value::integer(1), true},
      {wide, Value::text("0123456789abcdefghi\x7f"), false},
      {wide, Value::text("0123456789abcdefghij0"), true},
      {wide, Value::text(std::string("01234567\0abc", 12)), true},   // a NUL opening the second word
      {wide, Value::text(std::string("0123456\0", 8)), true},        // closing the first
      {wide, Value::text(std::string("0123456789abcdefg\0", 18)), true},  // after the whole words
      {wide, Value::text("0123456789abcdefgż"), false},     // a Polish letter after the whole words
      {wide, Value::text("0123456żółw"), false},           // one across a word's end
      {wide, Value::text("0123456789abcdefghijż"), true},
      {alpha, Value(), false},
      {longF, Value::integer(INT32_MAX), false},
      {longF, Value::integer(INT32_MIN), true},       // would read back as no value
      {longF, Value::number(3.0), false},
      {longF, Value::number(3.5), true},
      {longF, Value::text("3"), true},
      {shortF, Value::integer(INT16_MIN + 1), false},
      {shortF, Value::integer(INT16_MAX + 1), true},
      {logical, Value::integer(1), false},
      {logical, Value::integer(2), true},
      {number, Value::number(-0.25), false},
      {number, Value::integer(7), false},
      {number, Value::text("1.5"), true},
      {bcd, Value::number(12.5), false},
      {bcd, Value::number(1e40), true},
      {memo, Value::text("0123456789"), false},
      {memo, Value::text("0123456789a"), true},
  };
  for (const Case& c : cases) {
    unsigned char out[64], scratch[64];
    bool encodingRefused = false, checkRefused = false;
    // The two calls have separate try blocks, so a refusal by the encoding does not skip the
    // check. Only EngineError counts as a refusal; another exception type fails the test.
    try {
      encodeValue(c.field, c.value, out);
    } catch (const db::EngineError&) {
      encodingRefused = true;
    }
    try {
      checkEncodable(c.field, c.value.view(), scratch);
    } catch (const db::EngineError&) {
      checkRefused = true;
    }
    // Both outcomes are compared with the table and not just with each other, so agreeing on a
    // wrong answer fails too. The pointer difference gives the row's index.
    EXPECT_EQ(encodingRefused, c.refused) << "case " << &c - cases;
    EXPECT_EQ(checkRefused, c.refused) << "case " << &c - cases;
  }
}

TEST(ParadoxMemoFields, TextHeldInTheRecordIsReadOtherwiseEmptyText) {
  const FieldDef memo{"M", FieldType::Memo, 20};  // 10 bytes of text in the record
  unsigned char buf[20] = {};
  // The literal is split because a hex escape takes in every hex digit that follows: "\xF3d" would
  // be read as one escape.
  std::memcpy(buf, "\xA3\xF3" "d" "\x9F", 4);  // "Łódź" in Windows-1250
  // The four bytes at offset 14 hold the text's length, low byte first; 4 is within the 10 bytes
  // kept in the record.
  putLe32(buf + 14, 4);
  EXPECT_EQ(decodeValue(memo, buf), Value::text("Łódź"));
  putLe32(buf + 10, 0x1000FF);  // the rest lies in the blob file
  // 5000 exceeds those 10 bytes, so the result is an empty text, not the four letters still lying
  // at the start of the buffer.
  putLe32(buf + 14, 5000);
  EXPECT_EQ(decodeValue(memo, buf), Value::text(""));
  std::memset(buf, 0, sizeof buf);
  // All zero bytes give no value, which is distinct from the empty text above.
  EXPECT_TRUE(decodeValue(memo, buf).isEmpty());
}
