#pragma once
// Byte-level encoding of Paradox field values. Numbers are stored big-endian
// with the sign bit flipped (negative floats have every bit inverted) so that
// the bytes sort like the values; a field of all zero bytes holds no value.
// Integers and control structures of headers and blocks are little-endian.

#include <cstddef>
#include <cstdint>

#include "platform/db/packed_record.h"
#include "platform/db/table_file.h"
#include "platform/db/value.h"

namespace db::paradox {

// Bytes a field occupies in a record. Inline: a post asks it for every field it encodes.
inline constexpr int kBcdSize = 17;
inline int physicalSize(const FieldDef& field) {
  switch (field.type) {
    case FieldType::Alpha:
    case FieldType::Bytes:
    case FieldType::Memo:
    case FieldType::Blob:
    case FieldType::FmtMemo:
    case FieldType::Ole:
    case FieldType::Graphic:
      return field.size;
    case FieldType::Short:
      return 2;
    case FieldType::Logical:
      return 1;
    case FieldType::Date:
    case FieldType::Long:
    case FieldType::Time:
    case FieldType::AutoInc:
      return 4;
    case FieldType::Currency:
    case FieldType::Number:
    case FieldType::Timestamp:
      return 8;
    case FieldType::BCD:
      return kBcdSize;
  }
  return 0;
}

// True for the types this layer can write (creating tables, posting records).
bool isWritableType(FieldType type);

// Writes the value into `out` (physicalSize bytes). Throws EngineError when
// the value does not fit the field (kind, range, width).
void encodeValue(const FieldDef& field, const ValueView& value, unsigned char* out);
inline void encodeValue(const FieldDef& field, const Value& value, unsigned char* out) {
  encodeValue(field, value.view(), out);
}
// The same into bytes that hold zeros already: what rebuilding a whole
// block from its records uses.
void encodeOverZeros(const FieldDef& field, const ValueView& value, unsigned char* out);

// Throws what encodeValue would throw for the value, without writing it:
// what a post into a block written later checks. `scratch` (physicalSize
// bytes) takes the encoding where only encoding tells.
void checkEncodable(const FieldDef& field, const ValueView& value, unsigned char* scratch);
// What checkEncodable() need not look at: no value, or a number for a field
// of floating numbers (most of what the computation posts).
inline bool encodableAsIs(const FieldDef& field, const ValueView& value) {
  return value.isEmpty() || (value.kind == ValueView::Kind::Number &&
                             (field.type == FieldType::Number || field.type == FieldType::Currency ||
                              field.type == FieldType::Timestamp));
}

// Whether encodeValue would write exactly the field's bytes `in` for this
// value. True only then; false also for a value the field refuses, and for a
// text that would come out the same only because a character Windows-1250
// lacks became '?'. Texts are compared where they lie, without converting them.
bool encodesAs(const FieldDef& field, const ValueView& value, const unsigned char* in);

// Reads a field; all-zero bytes read as an empty value. Texts are decoded
// from Windows-1250.
Value decodeValue(const FieldDef& field, const unsigned char* in);

// The same into a record being built (`size` is the field's physicalSize),
// without a Value for the field; a blank text leaves the field empty.
void decodeInto(const FieldDef& field, int size, const unsigned char* in, std::size_t index, PackedRecordBuilder& out);

// The number encodings on their own (8 bytes).
void encodeDouble(double v, unsigned char* out);
double decodeDouble(const unsigned char* in);

inline std::uint16_t getLe16(const unsigned char* p) {
  return static_cast<std::uint16_t>(p[0] | (p[1] << 8));
}
inline std::uint32_t getLe32(const unsigned char* p) {
  return static_cast<std::uint32_t>(p[0]) | (static_cast<std::uint32_t>(p[1]) << 8) |
         (static_cast<std::uint32_t>(p[2]) << 16) | (static_cast<std::uint32_t>(p[3]) << 24);
}
inline void putLe16(unsigned char* p, std::uint32_t v) {
  p[0] = static_cast<unsigned char>(v);
  p[1] = static_cast<unsigned char>(v >> 8);
}
inline void putLe32(unsigned char* p, std::uint32_t v) {
  for (int i = 0; i < 4; ++i) p[i] = static_cast<unsigned char>(v >> (8 * i));
}

// A short in the data encoding (big-endian, sign bit flipped), as the
// primary index stores block numbers and counts.
void encodeShort(std::int16_t v, unsigned char* out);

}  // namespace db::paradox
