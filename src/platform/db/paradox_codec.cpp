#include "platform/db/paradox_codec.h"

#include <algorithm>
#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <string>

#include "platform/db/engine_error.h"
#include "platform/text/codepage.h"

namespace db::paradox {
namespace {

constexpr int kBlobTail = 10;  // offset, length, modification number after a blob leader

// Eight bytes, most significant first, as the file keeps numbers so that
// their bytes sort like them. Numbers are most of a route record: one swap
// and one move instead of a byte at a time.
void putBe64(unsigned char* out, std::uint64_t bits) {
  if constexpr (std::endian::native == std::endian::little) bits = __builtin_bswap64(bits);
  std::memcpy(out, &bits, sizeof bits);
}

std::uint64_t getBe64(const unsigned char* in) {
  std::uint64_t bits;
  std::memcpy(&bits, in, sizeof bits);
  if constexpr (std::endian::native == std::endian::little) bits = __builtin_bswap64(bits);
  return bits;
}

bool allZero(const unsigned char* p, int n) {
  for (; n >= 8; n -= 8, p += 8) {
    std::uint64_t word;
    std::memcpy(&word, p, sizeof word);
    if (word != 0) return false;
  }
  for (; n > 0; --n)
    if (*p++ != 0) return false;
  return true;
}

[[noreturn]] void refuse(const FieldDef& field, const std::string& why) {
  throw EngineError("Field " + field.name + ": " + why);
}

// Signed integers of 1, 2 or 4 bytes: big-endian, top bit flipped. The
// smallest value of each width would encode as all zeros (no value), so it is
// refused.
void encodeSigned(std::int64_t v, int bytes, unsigned char* out) {
  const std::uint32_t bits = static_cast<std::uint32_t>(v) ^ (1u << (8 * bytes - 1));
  for (int i = 0; i < bytes; ++i) out[i] = static_cast<unsigned char>(bits >> (8 * (bytes - 1 - i)));
}

std::int64_t decodeSigned(const unsigned char* in, int bytes) {
  std::uint32_t bits = 0;
  for (int i = 0; i < bytes; ++i) bits = (bits << 8) | in[i];
  bits ^= 1u << (8 * bytes - 1);
  const int shift = 32 - 8 * bytes;
  return static_cast<std::int32_t>(bits << shift) >> shift;
}

std::int64_t integerOf(const FieldDef& field, const ValueView& value, std::int64_t lo, std::int64_t hi) {
  std::int64_t v = 0;
  if (value.kind == ValueView::Kind::Integer) {
    v = value.integer;
  } else if (value.kind == ValueView::Kind::Number) {
    const double d = value.number;
    if (!(d >= -9.2e18 && d <= 9.2e18) || d != std::trunc(d)) refuse(field, "not a whole number");
    v = static_cast<std::int64_t>(d);
  } else {
    refuse(field, "integer expected");
  }
  if (v < lo || v > hi) refuse(field, "value out of range");
  return v;
}

double numberOf(const FieldDef& field, const ValueView& value) {
  if (value.kind == ValueView::Kind::Number) return value.number;
  if (value.kind == ValueView::Kind::Integer) return static_cast<double>(value.integer);
  refuse(field, "number expected");
}

// BCD: byte 0 holds the sign (0xC0 positive, 0x40 negative) plus the count of
// decimals; nibbles 2..33 hold the digits, the last `decimals` of them after
// the point; a negative number has every digit nibble inverted.
void encodeBcd(const FieldDef& field, double v, unsigned char* out) {
  const int decimals = field.decimals;
  if (!std::isfinite(v)) refuse(field, "number expected");
  const bool negative = std::signbit(v) && v != 0.0;
  char digits[64];
  // 32 digit nibbles in all; fixed notation with `decimals` places.
  auto res = std::to_chars(digits, digits + sizeof digits - 1, std::fabs(v), std::chars_format::fixed,
                           decimals);
  if (res.ec != std::errc()) refuse(field, "value out of range");
  std::string text(digits, res.ptr);
  std::string intPart = text, fracPart;
  if (auto dot = text.find('.'); dot != std::string::npos) {
    intPart = text.substr(0, dot);
    fracPart = text.substr(dot + 1);
  }
  if (intPart == "0") intPart.clear();
  const int intSlots = 32 - decimals;
  if (static_cast<int>(intPart.size()) > intSlots) refuse(field, "value out of range");
  std::string nibbles(static_cast<std::size_t>(intSlots) - intPart.size(), '0');
  nibbles += intPart + fracPart;
  const unsigned char flip = negative ? 0x0F : 0x00;
  std::memset(out, 0, kBcdSize);
  out[0] = static_cast<unsigned char>((negative ? 0x40 : 0xC0) + decimals);
  for (int i = 0; i < 32; ++i) {
    const unsigned char nib = static_cast<unsigned char>((nibbles[static_cast<std::size_t>(i)] - '0') ^ flip);
    const int pos = i + 2;
    if (pos % 2)
      out[pos / 2] = static_cast<unsigned char>((out[pos / 2] & 0xF0) | nib);
    else
      out[pos / 2] = static_cast<unsigned char>((out[pos / 2] & 0x0F) | (nib << 4));
  }
}

Value decodeBcd(const unsigned char* in) {
  const bool negative = !(in[0] & 0x80);
  const int decimals = in[0] & 0x3F;
  if (decimals > 32) return Value();
  const unsigned char flip = negative ? 0x0F : 0x00;
  std::string text = negative ? "-" : "";
  for (int pos = 2; pos < 34; ++pos) {
    if (pos == 34 - decimals) text += '.';
    unsigned char nib = (pos % 2) ? (in[pos / 2] & 0x0F) : (in[pos / 2] >> 4);
    nib ^= flip;
    if (nib > 9) return Value();
    text += static_cast<char>('0' + nib);
  }
  double v = 0;
  auto res = std::from_chars(text.data(), text.data() + text.size(), v);
  if (res.ec != std::errc()) return Value();
  return Value::number(v);
}

// Memo and binary fields: a leader with the start of the data, then where the
// rest lies in the blob file. Only data held wholly in the leader is read;
// data kept in the blob file reads as an empty text.
Value decodeBlob(const FieldDef& field, const unsigned char* in, bool isText) {
  const int size = physicalSize(field);
  if (allZero(in, size)) return Value();
  const int leader = size - kBlobTail;
  const std::uint32_t offset = getLe32(in + leader);
  const std::uint32_t length = getLe32(in + leader + 4);
  if (offset != 0 || length > static_cast<std::uint32_t>(leader)) return Value::text("");
  const std::string_view raw(reinterpret_cast<const char*>(in), length);
  return Value::text(isText ? text::fromWin1250(raw) : std::string(raw));
}

void encodeBlob(const FieldDef& field, const ValueView& value, unsigned char* out, bool isText) {
  const int size = physicalSize(field);
  const int leader = size - kBlobTail;
  if (!value.isText()) refuse(field, "text expected");
  const std::string raw = isText ? text::toWin1250(value.text) : std::string(value.text);
  if (raw.size() > static_cast<std::size_t>(leader)) refuse(field, "value longer than the field");
  std::memcpy(out, raw.data(), raw.size());
  putLe32(out + leader + 4, static_cast<std::uint32_t>(raw.size()));
}

// Whether every byte is ASCII and none is NUL, eight bytes at a time: what
// nearly every text a post writes is, so checking it stays one short loop.
bool plainAscii(std::string_view s) {
  constexpr std::uint64_t ones = 0x0101010101010101u, highs = 0x8080808080808080u;
  std::size_t i = 0;
  for (; i + 8 <= s.size(); i += 8) {
    std::uint64_t x;
    std::memcpy(&x, s.data() + i, 8);
    // A high bit set, or a zero byte (which borrows into its own high bit).
    if ((((x - ones) & ~x) | x) & highs) return false;
  }
  for (; i < s.size(); ++i)
    if (static_cast<unsigned char>(s[i] - 1) >= 0x7F) return false;
  return true;
}

// Whether an Alpha field's text is plain ASCII, the same in Windows-1250;
// such a text the field refuses is refused here.
bool checkedAscii(const FieldDef& field, std::string_view utf8) {
  const bool plain = plainAscii(utf8);
  if (!plain && !std::all_of(utf8.begin(), utf8.end(), [](char c) { return static_cast<unsigned char>(c) < 0x80; }))
    return false;
  if (utf8.size() > static_cast<std::size_t>(physicalSize(field))) refuse(field, "value longer than the field");
  // ASCII that is not plain holds a NUL.
  if (!plain) refuse(field, "text holds a NUL character");
  return true;
}

}  // namespace

bool isWritableType(FieldType type) {
  switch (type) {
    case FieldType::Alpha:
    case FieldType::Date:
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::Currency:
    case FieldType::Number:
    case FieldType::Logical:
    case FieldType::Time:
    case FieldType::Timestamp:
    case FieldType::AutoInc:
    case FieldType::BCD:
    case FieldType::Bytes:
      return true;
    default:
      return false;
  }
}

void encodeDouble(double v, unsigned char* out) {
  std::uint64_t bits = std::bit_cast<std::uint64_t>(v);
  if (bits >> 63)
    bits = ~bits;
  else
    bits ^= std::uint64_t{1} << 63;
  // Only the NaN with every bit set would come out as all zeros, which means
  // "no value"; it is stored as the quiet NaN of the same sign instead.
  if (bits == 0) bits = ~std::bit_cast<std::uint64_t>(-std::numeric_limits<double>::quiet_NaN());
  putBe64(out, bits);
}

double decodeDouble(const unsigned char* in) {
  std::uint64_t bits = getBe64(in);
  if (bits >> 63)
    bits ^= std::uint64_t{1} << 63;
  else
    bits = ~bits;
  return std::bit_cast<double>(bits);
}

void encodeShort(std::int16_t v, unsigned char* out) { encodeSigned(v, 2, out); }

void encodeValue(const FieldDef& field, const ValueView& value, unsigned char* out) {
  std::memset(out, 0, static_cast<std::size_t>(physicalSize(field)));
  encodeOverZeros(field, value, out);
}

void encodeOverZeros(const FieldDef& field, const ValueView& value, unsigned char* out) {
  const int size = physicalSize(field);
  if (value.isEmpty()) return;
  switch (field.type) {
    case FieldType::Alpha: {
      if (!value.isText()) refuse(field, "text expected");
      const std::string_view utf8 = value.text;
      // Plain ASCII is the same in both encodings: most texts go unconverted.
      if (checkedAscii(field, utf8)) {
        std::memcpy(out, utf8.data(), utf8.size());
        return;
      }
      // A character takes at most four bytes of UTF-8 (a malformed byte
      // counts as one character): a longer text cannot fit.
      if (utf8.size() > 4 * static_cast<std::size_t>(size)) refuse(field, "value longer than the field");
      char raw[1024];
      std::string longer;
      char* to = raw;
      if (utf8.size() > sizeof raw) {
        longer.resize(utf8.size());
        to = longer.data();
      }
      const std::size_t length = text::toCodePageInto(utf8, to);
      if (length > static_cast<std::size_t>(size)) refuse(field, "value longer than the field");
      if (std::memchr(to, 0, length)) refuse(field, "text holds a NUL character");
      std::memcpy(out, to, length);
      return;
    }
    case FieldType::Long:
    case FieldType::AutoInc:
    case FieldType::Date:
    case FieldType::Time:
      encodeSigned(integerOf(field, value, INT32_MIN + 1, INT32_MAX), 4, out);
      return;
    case FieldType::Short:
      encodeSigned(integerOf(field, value, INT16_MIN + 1, INT16_MAX), 2, out);
      return;
    case FieldType::Logical:
      out[0] = static_cast<unsigned char>(0x80 | integerOf(field, value, 0, 1));
      return;
    case FieldType::Number:
    case FieldType::Currency:
    case FieldType::Timestamp:
      encodeDouble(numberOf(field, value), out);
      return;
    case FieldType::BCD:
      encodeBcd(field, numberOf(field, value), out);
      return;
    case FieldType::Bytes: {
      if (!value.isText()) refuse(field, "bytes expected");
      const std::string_view raw = value.text;
      if (raw.size() > static_cast<std::size_t>(size)) refuse(field, "value longer than the field");
      std::memcpy(out, raw.data(), raw.size());
      return;
    }
    case FieldType::Memo:
    case FieldType::FmtMemo:
      encodeBlob(field, value, out, true);
      return;
    case FieldType::Blob:
    case FieldType::Ole:
    case FieldType::Graphic:
      encodeBlob(field, value, out, false);
      return;
  }
  refuse(field, "unknown field type");
}

void checkEncodable(const FieldDef& field, const ValueView& value, unsigned char* scratch) {
  if (value.isEmpty()) return;
  switch (field.type) {
    case FieldType::Alpha: {
      if (!value.isText()) refuse(field, "text expected");
      if (!checkedAscii(field, value.text)) break;
      return;
    }
    case FieldType::Long:
    case FieldType::AutoInc:
    case FieldType::Date:
    case FieldType::Time:
      integerOf(field, value, INT32_MIN + 1, INT32_MAX);
      return;
    case FieldType::Short:
      integerOf(field, value, INT16_MIN + 1, INT16_MAX);
      return;
    case FieldType::Logical:
      integerOf(field, value, 0, 1);
      return;
    case FieldType::Number:
    case FieldType::Currency:
    case FieldType::Timestamp:
      numberOf(field, value);
      return;
    default:
      break;
  }
  encodeValue(field, value, scratch);
}

bool encodesAs(const FieldDef& field, const ValueView& value, const unsigned char* in) {
  const auto size = static_cast<std::size_t>(physicalSize(field));
  if (value.isEmpty()) return allZero(in, static_cast<int>(size));
  if (field.type == FieldType::Alpha) {
    // The text up to the first zero byte, zeros after it.
    if (!value.isText()) return false;
    const void* nul = std::memchr(in, 0, size);
    const std::size_t len = nul ? static_cast<std::size_t>(static_cast<const unsigned char*>(nul) - in) : size;
    if (!allZero(in + len, static_cast<int>(size - len))) return false;
    return text::readsAsWin1250(std::string_view(reinterpret_cast<const char*>(in), len), value.text);
  }
  unsigned char out[256];
  if (size > sizeof out) return false;
  try {
    encodeValue(field, value, out);
  } catch (const EngineError&) {
    return false;
  }
  return std::memcmp(out, in, size) == 0;
}

Value decodeValue(const FieldDef& field, const unsigned char* in) {
  const int size = physicalSize(field);
  switch (field.type) {
    case FieldType::Memo:
    case FieldType::FmtMemo:
      return decodeBlob(field, in, true);
    case FieldType::Blob:
    case FieldType::Ole:
    case FieldType::Graphic:
      return decodeBlob(field, in, false);
    default:
      break;
  }
  if (allZero(in, size)) return Value();
  switch (field.type) {
    case FieldType::Alpha: {
      const void* nul = std::memchr(in, 0, static_cast<std::size_t>(size));
      const std::size_t len =
          nul ? static_cast<std::size_t>(static_cast<const unsigned char*>(nul) - in) : static_cast<std::size_t>(size);
      return Value::text(text::fromWin1250(std::string_view(reinterpret_cast<const char*>(in), len)));
    }
    case FieldType::Bytes:
      return Value::text(std::string(reinterpret_cast<const char*>(in), static_cast<std::size_t>(size)));
    case FieldType::Long:
    case FieldType::AutoInc:
    case FieldType::Date:
    case FieldType::Time:
      return Value::integer(decodeSigned(in, 4));
    case FieldType::Short:
      return Value::integer(decodeSigned(in, 2));
    case FieldType::Logical:
      return Value::integer((in[0] & 0x80) ? (in[0] & 0x7F) != 0 : 1);
    case FieldType::Number:
    case FieldType::Currency:
    case FieldType::Timestamp:
      return Value::number(decodeDouble(in));
    case FieldType::BCD:
      return decodeBcd(in);
    default:
      return Value();
  }
}

void decodeInto(const FieldDef& field, int size, const unsigned char* in, std::size_t index, PackedRecordBuilder& out) {
  switch (field.type) {
    case FieldType::Memo:
    case FieldType::FmtMemo:
    case FieldType::Blob:
    case FieldType::Ole:
    case FieldType::Graphic:
    case FieldType::BCD:
      out.value(index, decodeValue(field, in).view());
      return;
    default:
      break;
  }
  if (allZero(in, size)) return;
  switch (field.type) {
    case FieldType::Alpha: {
      const void* nul = std::memchr(in, 0, static_cast<std::size_t>(size));
      const std::size_t len =
          nul ? static_cast<std::size_t>(static_cast<const unsigned char*>(nul) - in) : static_cast<std::size_t>(size);
      text::appendFromCodePage(out.beginText(), std::string_view(reinterpret_cast<const char*>(in), len));
      out.endText(index);
      return;
    }
    case FieldType::Bytes:
      out.beginText().append(reinterpret_cast<const char*>(in), static_cast<std::size_t>(size));
      out.endText(index);
      return;
    case FieldType::Long:
    case FieldType::AutoInc:
    case FieldType::Date:
    case FieldType::Time:
      out.integer(index, decodeSigned(in, 4));
      return;
    case FieldType::Short:
      out.integer(index, decodeSigned(in, 2));
      return;
    case FieldType::Logical:
      out.integer(index, (in[0] & 0x80) ? (in[0] & 0x7F) != 0 : 1);
      return;
    case FieldType::Number:
    case FieldType::Currency:
    case FieldType::Timestamp:
      out.number(index, decodeDouble(in));
      return;
    default:
      return;
  }
}

}  // namespace db::paradox
