#pragma once
// The values of a record being edited or inserted: the record as it was when
// the edit began, and the fields given other values since. Beginning an edit
// copies the packed record (a few hundred bytes) instead of unpacking some
// 240 fields, and a post learns whether anything changed from those fields
// alone, so the computation's many edits that leave a record as it was cost
// next to nothing.

#include <bit>
#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/packed_record.h"
#include "platform/db/value.h"

namespace db {

class EditBuffer {
 public:
  // Starts from a stored record's values, or from a record of `width`
  // empty fields.
  void begin(const PackedRecord& stored);
  void beginEmpty(std::size_t width);
  void clear();

  std::size_t size() const { return base_.size(); }
  // Whether a field was given a value since the edit began.
  bool changed() const { return !changes_.empty(); }
  ValueView view(std::size_t i) const {
    if (i < slots_.size() && slots_[i] >= 0) return viewOf(changes_[static_cast<std::size_t>(slots_[i])]);
    return base_.view(i);
  }
  Value operator[](std::size_t i) const { return Value::of(view(i)); }
  // The computation gives most fields the values they have: those leave
  // nothing to compare when the record is posted.
  void set(std::size_t i, const Value& v) { put(i, v.view()); }
  // The same from a value read where it lies, even in this buffer: the value
  // is compared before it is copied, while it still lies where it was.
  void setView(std::size_t i, const ValueView& v) { put(i, v); }

  // The fields (ascending) whose values differ from what `stored` holds
  // now (another cursor may have changed the record since the edit began),
  // each with its value here (valid while this buffer stays as it is); empty
  // when a post would change nothing. `storedAsBegun`: the caller knows that
  // `stored` is still what the edit began from.
  void changesFrom(const PackedRecord& stored, bool storedAsBegun, FieldChanges& out) const;
  Record record() const;
  // The values as a post stores them, built from the record the edit began
  // from and the fields given other values.
  PackedRecord packed() const;

 private:
  // A field given another value: its kind, and the integer, the float's bits
  // or where its text lies in texts_. A buffer that takes one edit after
  // another then allocates nothing for a field it is given.
  struct Change {
    std::size_t field;
    ValueView::Kind kind;
    std::uint64_t bits;  // the integer, the float's bits, or the text's offset
    std::size_t length;  // the text's bytes
  };
  ValueView viewOf(const Change& c) const {
    switch (c.kind) {
      case ValueView::Kind::Integer: return ValueView::ofInteger(static_cast<std::int64_t>(c.bits));
      case ValueView::Kind::Number: return ValueView::ofNumber(std::bit_cast<double>(c.bits));
      case ValueView::Kind::Text: return ValueView::ofText(std::string_view(texts_.data() + c.bits, c.length));
      default: return {};
    }
  }
  // Gives the change the value `v` shows; `v` may lie in texts_ itself.
  void store(Change& c, const ValueView& v);
  // Every field set of a dataset comes through here, and the compiler would
  // rather call it: inline, the comparison with the record works on the
  // value where the caller holds it.
  [[gnu::always_inline]] void put(std::size_t i, const ValueView& v) {
    if (i >= base_.size()) return;
    const bool same = base_.view(i) == v;
    if (slots_[i] >= 0) {
      store(changes_[static_cast<std::size_t>(slots_[i])], v);
      markBackToBase(i, same);
    } else if (!same) {
      add(i, v);
    }
  }
  void add(std::size_t i, const ValueView& v);
  void markBackToBase(std::size_t i, bool same) {
    const std::uint64_t bit = std::uint64_t{1} << (i % 64);
    backToBase_[i / 64] = (backToBase_[i / 64] & ~bit) | (bit & (0 - static_cast<std::uint64_t>(same)));
  }
  // Calls f(i, view) for the fields given other values, in field order.
  template <class F>
  void forEachChange(F f) const;

  PackedRecord base_;
  std::size_t baseCapacity_ = 0;  // words base_ has room for
  std::vector<int> slots_;                       // per field: its entry in changes_, or -1
  std::vector<std::uint64_t> changed_;           // per field a bit: whether it has an entry in changes_
  // Per field a bit: whether its entry was given the record's own value
  // again. Each assignment compares with the record as it began, so a post
  // need not compare every entry once more.
  std::vector<std::uint64_t> backToBase_;
  // Fields given a value other than the one the record began with, in the
  // order of their first such assignment.
  std::vector<Change> changes_;
  std::string texts_;  // the bytes of the changes' texts
  // Whether changes_ came in field order, as a record filled field by field
  // does: they are then walked as they are.
  bool ascending_ = true;
  PackedRecord blank_;  // the record beginEmpty() starts from, kept for the next insert
  mutable PackedRecord::FieldChanges sorted_;  // scratch of packed()
};

}  // namespace db
