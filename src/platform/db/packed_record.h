#pragma once
// A record as the dataset store keeps it: one allocation holding only the
// fields that have a value. Route records have some 200 fields of which a
// few dozen are filled, so a record of Values (40 bytes each, texts apart)
// took several times the bytes of the record on disk; a whole topic held
// that way no longer fits a modest machine.
//
// Layout, in 64-bit words: the field count and the count of filled fields;
// the bytes of text and the words the storage holds (0: exactly what the
// layout takes); a bitmap of the filled fields; the count of filled
// fields before each bitmap word (32 bits each, two to a word); one payload
// word per filled field (the integer, the float's bits, or offset and length
// of a text); then one kind byte per filled field and the texts' bytes. A
// field's value is found through the bitmap's rank, counted within one word,
// so reading stays O(1) and cheap wherever the field lies.

#include <algorithm>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "platform/db/value.h"

namespace db {

namespace packed_detail {

enum Kind : unsigned char { kInteger = 1, kNumber = 2, kText = 3 };

// Words before the bitmap: the field and filled counts; the bytes of text
// and the storage's words.
inline constexpr std::size_t kHeaderWords = 2;

// Bits set in a word. std::popcount becomes a library call unless the build
// targets a processor with the instruction, and every field read ranks.
inline unsigned bitsSet(std::uint64_t x) {
  x -= (x >> 1) & 0x5555555555555555u;
  x = (x & 0x3333333333333333u) + ((x >> 2) & 0x3333333333333333u);
  x = (x + (x >> 4)) & 0x0F0F0F0F0F0F0F0Fu;
  return static_cast<unsigned>((x * 0x0101010101010101u) >> 56);
}

}  // namespace packed_detail

// Fields given other values: by field, each with its new value.
using FieldChanges = std::vector<std::pair<std::size_t, ValueView>>;

// Whether `changes` (ascending, as a post gives them) lists the field.
inline bool changesField(const FieldChanges& changes, std::size_t field) {
  const auto it = std::lower_bound(changes.begin(), changes.end(), field,
                                   [](const auto& c, std::size_t f) { return c.first < f; });
  return it != changes.end() && it->first == field;
}

class PackedRecord {
 public:
  PackedRecord() = default;
  explicit PackedRecord(const Record& record);
  // A record of `fields` empty fields.
  static PackedRecord blank(std::size_t fields);
  // `base` with some fields given other values: `changes` lists them by
  // field, ascending, each once and below base.size(). What a post stores,
  // built without a Value for every field.
  using FieldChanges = db::FieldChanges;
  static PackedRecord edited(const PackedRecord& base, const FieldChanges& changes);
  // Gives the fields `changes` lists (as for edited()) their values. Where
  // every one keeps its place in the storage (filled or not, a text of the
  // same length) the record is changed where it lies, which is what most
  // posts of numbers do. Otherwise it is laid out anew: in its own storage
  // when the new layout is no larger (a field emptied, a text shortened),
  // in new storage only when it grows past its storage. New storage is given
  // room for `room` words when that is more than the record then needs (at
  // most twice that): a record that grows once grows again, post by post,
  // as a computation fills its fields one step after another.
  void apply(const FieldChanges& changes, std::size_t room = 0);
  // Calls f(i, view) for every filled field, in field order.
  template <class F>
  void forEachFilled(F f) const {
    const std::size_t words = bitmapWords();
    std::size_t rank = 0;
    for (std::size_t w = 0; w < words; ++w)
      for (std::uint64_t bits = data_[packed_detail::kHeaderWords + w]; bits; bits &= bits - 1)
        f(w * 64 + static_cast<std::size_t>(std::countr_zero(bits)), viewAt(rank++));
  }
  PackedRecord(const PackedRecord& other);
  PackedRecord& operator=(const PackedRecord& other);
  PackedRecord(PackedRecord&&) noexcept = default;
  PackedRecord& operator=(PackedRecord&&) noexcept = default;

  std::size_t size() const { return data_ ? static_cast<std::uint32_t>(data_[0]) : 0; }
  // The value of field i (empty beyond the fields), exactly as it was given.
  Value operator[](std::size_t i) const { return Value::of(view(i)); }
  // The same without building a Value: what readers that only convert or
  // compare the value use.
  ValueView view(std::size_t i) const;
  Record unpack() const;
  // Becomes a copy of `other` in its own storage when that has room
  // (`capacity` words, kept by the caller for this record): a buffer that
  // takes one record after another then allocates only for a larger one.
  void assignReusing(const PackedRecord& other, std::size_t& capacity);
  // Whether `values` is exactly what this record holds, field by field.
  bool holds(const Record& values) const;
  // Whether both hold exactly the same values.
  bool operator==(const PackedRecord& other) const;
  // Its values as words added to `out`, and whether it holds exactly the
  // values such words stand for: a caller that keeps many records' values
  // for a while keeps them side by side in one buffer, not each in storage
  // of its own.
  void appendWords(std::vector<std::uint64_t>& out) const;
  bool holdsWords(const std::uint64_t* words, std::size_t count) const;
  // Bytes its values take (the storage may hold more).
  std::size_t bytes() const { return words() * sizeof(std::uint64_t); }

 private:
  std::size_t filled() const { return data_ ? static_cast<std::uint32_t>(data_[0] >> 32) : 0; }
  std::size_t bitmapWords() const { return (size() + 63) / 64; }
  std::size_t words() const;
  std::size_t textBytes() const { return data_ ? static_cast<std::uint32_t>(data_[1]) : 0; }
  // The words its storage holds.
  std::size_t storageWords() const;
  // Filled fields before bitmap word w.
  std::size_t rankBefore(std::size_t w) const {
    return static_cast<std::uint32_t>(data_[packed_detail::kHeaderWords + bitmapWords() + w / 2] >> (32 * (w % 2)));
  }
  const std::uint64_t* payload() const { return data_.get() + packed_detail::kHeaderWords + bitmapWords() + (bitmapWords() + 1) / 2; }
  const unsigned char* kinds() const { return reinterpret_cast<const unsigned char*>(payload() + filled()); }
  const char* texts() const { return reinterpret_cast<const char*>(kinds() + filled()); }
  ValueView viewAt(std::size_t rank) const;
  bool assignInPlace(const FieldChanges& changes);
  // What a record with `changes` made holds: its filled fields and bytes of text.
  struct EditSize {
    std::size_t filled;
    std::size_t textBytes;
  };
  static EditSize sizeOfEdit(const PackedRecord& base, const FieldChanges& changes);
  // Lays `base` with `changes` made out into `words`, which has room for it
  // and whose bitmap, ranks and last word are zero.
  static void writeEdited(const PackedRecord& base, const FieldChanges& changes, const EditSize& s,
                          std::uint64_t* words);
  // `base` with `changes` made, in new storage of `room` words when that is
  // more than it takes.
  static PackedRecord laidOut(const PackedRecord& base, const FieldChanges& changes, const EditSize& s,
                              std::size_t room);

  friend class PackedRecordBuilder;
  std::unique_ptr<std::uint64_t[]> data_;
};

// Builds a record from its filled fields, given in ascending field order,
// with no Value for any of them: what a table read that decodes straight
// from the file uses. A text's bytes are written into the builder's own
// buffer. An empty text leaves its field empty, as the dataset store keeps
// blank texts. The builder keeps its buffers from one record to the next.
class PackedRecordBuilder {
 public:
  void begin(std::size_t fields);
  void integer(std::size_t field, std::int64_t v) { add(field, packed_detail::kInteger, static_cast<std::uint64_t>(v)); }
  void number(std::size_t field, double v) { add(field, packed_detail::kNumber, std::bit_cast<std::uint64_t>(v)); }
  // Append the text's bytes to what beginText returns, then call endText.
  std::string& beginText() {
    textStart_ = texts_.size();
    return texts_;
  }
  void endText(std::size_t field);
  void value(std::size_t field, const ValueView& v);
  PackedRecord finish() const;

 private:
  void add(std::size_t field, unsigned char kind, std::uint64_t pay) {
    fields_.push_back(static_cast<std::uint32_t>(field));
    kinds_.push_back(kind);
    pays_.push_back(pay);
  }

  std::size_t width_ = 0;
  std::vector<std::uint32_t> fields_;
  std::vector<unsigned char> kinds_;
  std::vector<std::uint64_t> pays_;
  std::string texts_;
  std::size_t textStart_ = 0;
};

// The fields (ascending) whose values differ, exactly, between two records,
// each with its value in `after` (valid while `after` stays as it is).
void changesBetween(const PackedRecord& before, const PackedRecord& after, PackedRecord::FieldChanges& out);

// A stored record seen with some of its fields changed (ascending, as for
// PackedRecord::edited), without building it: what a post checks keys and
// links against before it changes the record where it lies.
struct EditedRecord {
  const PackedRecord& base;
  const PackedRecord::FieldChanges& changes;

  std::size_t size() const { return base.size(); }
  ValueView view(std::size_t i) const {
    std::size_t lo = 0, hi = changes.size();
    while (lo < hi) {
      const std::size_t mid = (lo + hi) / 2;
      if (changes[mid].first < i) lo = mid + 1;
      else hi = mid;
    }
    return lo < changes.size() && changes[lo].first == i ? changes[lo].second : base.view(i);
  }
  Value operator[](std::size_t i) const { return Value::of(view(i)); }
};

inline ValueView PackedRecord::viewAt(std::size_t rank) const {
  const std::uint64_t p = payload()[rank];
  switch (kinds()[rank]) {
    case packed_detail::kInteger: return ValueView::ofInteger(static_cast<std::int64_t>(p));
    case packed_detail::kNumber: return ValueView::ofNumber(std::bit_cast<double>(p));
    default:
      return ValueView::ofText(std::string_view(texts() + static_cast<std::uint32_t>(p), static_cast<std::size_t>(p >> 32)));
  }
}

inline ValueView PackedRecord::view(std::size_t i) const {
  if (i >= size()) return {};
  const std::uint64_t* bitmap = data_.get() + packed_detail::kHeaderWords;
  const std::uint64_t word = bitmap[i / 64];
  const std::uint64_t bit = std::uint64_t{1} << (i % 64);
  if (!(word & bit)) return {};
  return viewAt(rankBefore(i / 64) + packed_detail::bitsSet(word & (bit - 1)));
}

}  // namespace db
