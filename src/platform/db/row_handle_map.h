#pragma once
// A map from row handles to a value, held in a vector indexed by handle. A
// table hands out its handles in increasing order and never twice, so the
// handles it holds at any time lie close together: a vector finds one with
// no hashing and grows without the rehashes and node allocations of a hash
// map, which for a table of 100 000 records were a measurable part of
// reading it. The interface is the part of std::unordered_map a table uses.

#include <algorithm>
#include <cstddef>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

#include "platform/db/table_file.h"

namespace db {

template <typename T>
class RowHandleMap {
 public:
  using value_type = std::pair<RowHandle, T>;
  using iterator = value_type*;

  iterator end() { return nullptr; }

  const value_type* find(RowHandle h) const {
    const value_type* slot = slotOf(h);
    return slot && slot->first == h ? slot : nullptr;
  }
  iterator find(RowHandle h) { return const_cast<iterator>(std::as_const(*this).find(h)); }
  std::size_t count(RowHandle h) { return find(h) != end() ? 1 : 0; }
  T& at(RowHandle h) {
    const iterator found = find(h);
    if (found == end()) throw std::out_of_range("RowHandleMap::at");
    return found->second;
  }
  // The value of h, made (value-initialised) when h has none.
  T& operator[](RowHandle h) {
    value_type& slot = grow(h);
    if (slot.first != h) {
      slot = {h, T{}};
      ++size_;
    }
    return slot.second;
  }
  void erase(RowHandle h) {
    const iterator found = find(h);
    if (!found) return;
    *found = {kNone, T{}};
    if (--size_ == 0) {
      clear();
      return;
    }
    // Handles are not given out again: a table that removes its oldest rows
    // would otherwise keep their slots for good. The empty front is counted
    // as it grows and goes once it is most of the vector, so each slot is
    // passed and moved at most once on average.
    while (slots_[emptyFront_].first == kNone) ++emptyFront_;
    if (emptyFront_ * 2 > slots_.size()) {
      slots_.erase(slots_.begin(), slots_.begin() + static_cast<std::ptrdiff_t>(emptyFront_));
      *base_ += emptyFront_;
      emptyFront_ = 0;
    }
  }
  void clear() {
    slots_.clear();
    base_.reset();
    size_ = 0;
    emptyFront_ = 0;
  }
  std::size_t size() const { return size_; }
  // Room for n handles from the first one held, so that a table read does
  // not move the slots again and again as they grow.
  void reserve(std::size_t n) { slots_.reserve(n); }

 private:
  // Handle 0 is never given out; a slot holding it is empty.
  static constexpr RowHandle kNone = 0;

  const value_type* slotOf(RowHandle h) const {
    if (!base_ || h < *base_ || h - *base_ >= slots_.size()) return nullptr;
    return &slots_[static_cast<std::size_t>(h - *base_)];
  }
  value_type& grow(RowHandle h) {
    if (!base_) base_ = h;
    if (h < *base_) {
      // A handle below the first one held: the vector makes room in front.
      slots_.insert(slots_.begin(), static_cast<std::size_t>(*base_ - h), value_type{kNone, T{}});
      base_ = h;
      emptyFront_ = 0;
    }
    const auto i = static_cast<std::size_t>(h - *base_);
    if (i >= slots_.size()) slots_.resize(i + 1, value_type{kNone, T{}});
    emptyFront_ = std::min(emptyFront_, i);
    return slots_[i];
  }

  std::vector<value_type> slots_;
  std::optional<RowHandle> base_;
  std::size_t size_ = 0;
  // Leading slots known to be empty (a handle at or past them may be held).
  std::size_t emptyFront_ = 0;
};

}  // namespace db
