#include "platform/db/edit_buffer.h"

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

void EditBuffer::beginEmpty(std::size_t width) { begin(PackedRecord(Record(width))); }

void EditBuffer::add(std::size_t i, Value v) {
  slots_[i] = static_cast<int>(changes_.size());
  changes_.emplace_back(i, std::move(v));
}

bool EditBuffer::differsFrom(const PackedRecord& stored, bool storedAsBegun) const {
  if (!storedAsBegun && !(stored == base_)) return !stored.holds(record());
  for (const auto& [i, v] : changes_)
    if (!(base_.view(i) == v.view())) return true;
  return false;
}

Record EditBuffer::record() const {
  Record out = base_.unpack();
  for (const auto& [i, v] : changes_) out[i] = v;
  return out;
}

}  // namespace db
