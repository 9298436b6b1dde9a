#include "platform/db/edit_buffer.h"

#include <algorithm>

namespace db {

void EditBuffer::clear() {
  for (const auto& c : changes_) slots_[c.first] = -1;
  changes_.clear();
}

void EditBuffer::begin(const PackedRecord& stored) {
  clear();
  base_.assignReusing(stored, baseCapacity_);
  if (slots_.size() < base_.size()) slots_.resize(base_.size(), -1);
}

void EditBuffer::beginEmpty(std::size_t width) {
  if (blank_.size() != width || width == 0) blank_ = PackedRecord::blank(width);
  begin(blank_);
}

void EditBuffer::add(std::size_t i, Value v) {
  slots_[i] = static_cast<int>(changes_.size());
  changes_.emplace_back(i, std::move(v));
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
  for (const auto& [i, v] : changes_)
    if (!(base_.view(i) == v.view())) out.emplace_back(i, v.view());
  std::sort(out.begin(), out.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
}

PackedRecord EditBuffer::packed() const {
  sorted_.clear();
  for (const auto& [i, v] : changes_) sorted_.emplace_back(i, v.view());
  std::sort(sorted_.begin(), sorted_.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return PackedRecord::edited(base_, sorted_);
}

Record EditBuffer::record() const {
  Record out = base_.unpack();
  for (const auto& [i, v] : changes_) out[i] = v;
  return out;
}

}  // namespace db
