#include "platform/db/edit_buffer.h"

#include <bit>
#include <cstring>

namespace db {

void EditBuffer::clear() {
  for (const Change& c : changes_) slots_[c.field] = -1;
  // A field put back to the record's value still has its change.
  for (std::size_t w = 0; w < changed_.size(); ++w)
    if (changed_[w]) changed_[w] = backToBase_[w] = 0;
  changes_.clear();
  texts_.clear();
  ascending_ = true;
}

void EditBuffer::begin(const PackedRecord& stored) {
  clear();
  base_.assignReusing(stored, baseCapacity_);
  if (slots_.size() < base_.size()) {
    slots_.resize(base_.size(), -1);
    changed_.resize((base_.size() + 63) / 64, 0);
    backToBase_.resize((base_.size() + 63) / 64, 0);
  }
}

void EditBuffer::beginEmpty(std::size_t width) {
  if (blank_.size() != width || width == 0) blank_ = PackedRecord::blank(width);
  begin(blank_);
}

void EditBuffer::store(Change& c, const ValueView& v) {
  // A text given again takes the place of the text before when it fits
  // there (memmove: it may be that text itself); otherwise it goes to the
  // end, which std::string copies safely even from its own bytes.
  const bool fits = c.kind == ValueView::Kind::Text && v.text.size() <= c.length;
  c.kind = v.kind;
  switch (v.kind) {
    case ValueView::Kind::Integer:
      c.bits = static_cast<std::uint64_t>(v.integer);
      c.length = 0;
      return;
    case ValueView::Kind::Number:
      c.bits = std::bit_cast<std::uint64_t>(v.number);
      c.length = 0;
      return;
    case ValueView::Kind::Text:
      if (!fits) {
        c.bits = texts_.size();
        texts_.append(v.text);
      } else if (!v.text.empty()) {
        std::memmove(texts_.data() + c.bits, v.text.data(), v.text.size());
      }
      c.length = v.text.size();
      return;
    default:
      c.bits = 0;
      c.length = 0;
      return;
  }
}

void EditBuffer::add(std::size_t i, const ValueView& v) {
  if (!changes_.empty() && changes_.back().field > i) ascending_ = false;
  slots_[i] = static_cast<int>(changes_.size());
  changed_[i / 64] |= std::uint64_t{1} << (i % 64);
  Change& c = changes_.emplace_back(Change{i, ValueView::Kind::Empty, 0, 0});
  store(c, v);
}

template <class F>
void EditBuffer::forEachChange(F f) const {
  if (ascending_) {
    for (const Change& c : changes_) f(c.field, viewOf(c));
    return;
  }
  // The description refresh gives a node some seventy fields out of their
  // order: the bits of the changed fields give their order without a sort.
  for (std::size_t w = 0; w < changed_.size(); ++w)
    for (std::uint64_t bits = changed_[w]; bits; bits &= bits - 1) {
      const std::size_t i = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
      f(i, viewOf(changes_[static_cast<std::size_t>(slots_[i])]));
    }
}

void EditBuffer::changesFrom(const PackedRecord& stored, bool storedAsBegun, FieldChanges& out) const {
  out.clear();
  if (!storedAsBegun && !(stored == base_)) {
    // Another cursor changed the record since the edit began: the post
    // stores every field as this edit sees it.
    for (std::size_t i = 0; i < size(); ++i) {
      const ValueView here = view(i);
      if (!(stored.view(i) == here)) out.emplace_back(i, here);
    }
    return;
  }
  forEachChange([&](std::size_t i, const ValueView& v) {
    if (!(backToBase_[i / 64] & (std::uint64_t{1} << (i % 64)))) out.emplace_back(i, v);
  });
}

PackedRecord EditBuffer::packed() const {
  sorted_.clear();
  forEachChange([&](std::size_t i, const ValueView& v) { sorted_.emplace_back(i, v); });
  return PackedRecord::edited(base_, sorted_);
}

Record EditBuffer::record() const {
  Record out = base_.unpack();
  for (const Change& c : changes_) out[c.field] = Value::of(viewOf(c));
  return out;
}

}  // namespace db
