#include "platform/db/packed_record.h"

#include <bit>
#include <cstring>
#include <stdexcept>

namespace db {
namespace {

enum Kind : unsigned char { kInteger = 1, kNumber = 2, kText = 3 };

// Bits set in a word. std::popcount becomes a library call unless the build
// targets a processor with the instruction, and every field read ranks.
inline unsigned bitsSet(std::uint64_t x) {
  x -= (x >> 1) & 0x5555555555555555u;
  x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return static_cast<unsigned>((x * 0x0101010101010101u) >> 56);
}

std::size_t wordsFor(std::size_t fields, std::size_t filled, std::size_t textBytes) {
  const std::size_t tail = filled + textBytes;  // kind bytes and texts
  return 1 + (fields + 63) / 64 + filled + (tail + 7) / 8;
}

}  // namespace

PackedRecord::PackedRecord(const Record& record) {
  const std::size_t n = record.size();
  if (n > UINT32_MAX) throw std::length_error("record too wide");
  std::size_t filled = 0, textBytes = 0;
  for (const Value& v : record) {
    if (v.isEmpty()) continue;
    ++filled;
    if (v.isText()) textBytes += v.asTextRaw().size();
  }
  if (textBytes > UINT32_MAX) throw std::length_error("record too large");
  const std::size_t total = wordsFor(n, filled, textBytes);
  data_ = std::make_unique<std::uint64_t[]>(total);  // zeroed
  data_[0] = static_cast<std::uint64_t>(n) | (static_cast<std::uint64_t>(filled) << 32);
  std::uint64_t* bitmap = data_.get() + 1;
  std::uint64_t* pay = bitmap + (n + 63) / 64;
  auto* kind = reinterpret_cast<unsigned char*>(pay + filled);
  char* text = reinterpret_cast<char*>(kind + filled);
  std::size_t rank = 0, textAt = 0;
  for (std::size_t i = 0; i < n; ++i) {
    const Value& v = record[i];
    if (v.isEmpty()) continue;
    bitmap[i / 64] |= std::uint64_t{1} << (i % 64);
    if (v.isInteger()) {
      kind[rank] = kInteger;
      pay[rank] = static_cast<std::uint64_t>(v.asIntegerRaw());
    } else if (v.isNumber()) {
      kind[rank] = kNumber;
      pay[rank] = std::bit_cast<std::uint64_t>(v.asNumberRaw());
    } else {
      const std::string& s = v.asTextRaw();
      kind[rank] = kText;
      pay[rank] = static_cast<std::uint64_t>(textAt) | (static_cast<std::uint64_t>(s.size()) << 32);
      if (!s.empty()) std::memcpy(text + textAt, s.data(), s.size());
      textAt += s.size();
    }
    ++rank;
  }
}

std::size_t PackedRecord::words() const {
  if (!data_) return 0;
  std::size_t textBytes = 0;
  for (std::size_t r = 0; r < filled(); ++r)
    if (kinds()[r] == kText) textBytes += static_cast<std::size_t>(payload()[r] >> 32);
  return wordsFor(size(), filled(), textBytes);
}

PackedRecord::PackedRecord(const PackedRecord& other) {
  if (!other.data_) return;
  const std::size_t n = other.words();
  data_ = std::make_unique_for_overwrite<std::uint64_t[]>(n);
  std::memcpy(data_.get(), other.data_.get(), n * sizeof(std::uint64_t));
}

PackedRecord& PackedRecord::operator=(const PackedRecord& other) {
  if (this != &other) *this = PackedRecord(other);
  return *this;
}

Value PackedRecord::valueAt(std::size_t rank) const {
  const std::uint64_t p = payload()[rank];
  switch (kinds()[rank]) {
    case kInteger: return Value::integer(static_cast<std::int64_t>(p));
    case kNumber: return Value::number(std::bit_cast<double>(p));
    default: return Value::text(std::string(texts() + static_cast<std::uint32_t>(p), static_cast<std::size_t>(p >> 32)));
  }
}

Value PackedRecord::operator[](std::size_t i) const {
  if (i >= size()) return Value();
  const std::uint64_t* bitmap = data_.get() + 1;
  const std::uint64_t word = bitmap[i / 64];
  const std::uint64_t bit = std::uint64_t{1} << (i % 64);
  if (!(word & bit)) return Value();
  std::size_t rank = bitsSet(word & (bit - 1));
  for (std::size_t w = 0; w < i / 64; ++w) rank += bitsSet(bitmap[w]);
  return valueAt(rank);
}

bool PackedRecord::holds(const Record& values) const {
  if (values.size() != size()) return false;
  for (std::size_t i = 0; i < values.size(); ++i)
    if (!(values[i] == (*this)[i])) return false;
  return true;
}

Record PackedRecord::unpack() const {
  Record out(size());
  const std::uint64_t* bitmap = data_ ? data_.get() + 1 : nullptr;
  std::size_t rank = 0;
  for (std::size_t i = 0; i < out.size(); ++i)
    if (bitmap[i / 64] & (std::uint64_t{1} << (i % 64))) out[i] = valueAt(rank++);
  return out;
}

}  // namespace db
