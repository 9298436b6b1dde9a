#pragma once
// A record as the dataset store keeps it: one allocation holding only the
// fields that have a value. Route records have some 200 fields of which a
// few dozen are filled, so a record of Values (40 bytes each, texts apart)
// took several times the bytes of the record on disk; a whole topic held
// that way no longer fits a modest machine.
//
// Layout, in 64-bit words: the field count and the count of filled fields;
// a bitmap of the filled fields; one payload word per filled field (the
// integer, the float's bits, or offset and length of a text); then one kind
// byte per filled field and the texts' bytes. A field's value is found
// through the bitmap's rank, so reading stays O(1).

#include <cstddef>
#include <cstdint>
#include <memory>

#include "platform/db/value.h"

namespace db {

class PackedRecord {
 public:
  PackedRecord() = default;
  explicit PackedRecord(const Record& record);
  PackedRecord(const PackedRecord& other);
  PackedRecord& operator=(const PackedRecord& other);
  PackedRecord(PackedRecord&&) noexcept = default;
  PackedRecord& operator=(PackedRecord&&) noexcept = default;

  std::size_t size() const { return data_ ? static_cast<std::uint32_t>(data_[0]) : 0; }
  // The value of field i (empty beyond the fields), exactly as it was given.
  Value operator[](std::size_t i) const;
  Record unpack() const;
  // Whether `values` is exactly what this record holds, field by field.
  bool holds(const Record& values) const;
  // Bytes held, for measurements.
  std::size_t bytes() const { return words() * sizeof(std::uint64_t); }

 private:
  std::size_t filled() const { return data_ ? static_cast<std::uint32_t>(data_[0] >> 32) : 0; }
  std::size_t bitmapWords() const { return (size() + 63) / 64; }
  std::size_t words() const;
  const std::uint64_t* payload() const { return data_.get() + 1 + bitmapWords(); }
  const unsigned char* kinds() const { return reinterpret_cast<const unsigned char*>(payload() + filled()); }
  const char* texts() const { return reinterpret_cast<const char*>(kinds() + filled()); }
  Value valueAt(std::size_t rank) const;

  std::unique_ptr<std::uint64_t[]> data_;
};

}  // namespace db
