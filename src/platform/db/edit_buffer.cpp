#include "platform/db/edit_buffer.h"

#include <bit>

namespace db {

void EditBuffer::clear() {
  for (const auto& c : changes_) {
    slots_[c.first] = -1;
    changed_[c.first / 64] = 0;
    backToBase_[c.first / 64] = 0;
  }
  changes_.clear();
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

void EditBuffer::add(std::size_t i, Value v) {
  if (!changes_.empty() && changes_.back().first > i) ascending_ = false;
  slots_[i] = static_cast<int>(changes_.size());
  changed_[i / 64] |= std::uint64_t{1} << (i % 64);
  changes_.emplace_back(i, std::move(v));
}

template <class F>
void EditBuffer::forEachChange(F f) const {
  if (ascending_) {
    for (const auto& [i, v] : changes_) f(i, v);
    return;
  }
  // The description refresh gives a node some seventy fields out of their
  // order: the bits of the changed fields give their order without a sort.
  for (std::size_t w = 0; w < changed_.size(); ++w)
    for (std::uint64_t bits = changed_[w]; bits; bits &= bits - 1) {
      const std::size_t i = w * 64 + static_cast<std::size_t>(std::countr_zero(bits));
      f(i, changes_[static_cast<std::size_t>(slots_[i])].second);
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
  forEachChange([&](std::size_t i, const Value& v) {
    if (!(backToBase_[i / 64] & (std::uint64_t{1} << (i % 64)))) out.emplace_back(i, v.view());
  });
}

PackedRecord EditBuffer::packed() const {
  sorted_.clear();
  forEachChange([&](std::size_t i, const Value& v) { sorted_.emplace_back(i, v.view()); });
  return PackedRecord::edited(base_, sorted_);
}

Record EditBuffer::record() const {
  Record out = base_.unpack();
  for (const auto& [i, v] : changes_) out[i] = v;
  return out;
}

}  // namespace db
