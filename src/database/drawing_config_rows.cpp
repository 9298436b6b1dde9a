/*
 * Walks configuration rows held in memory: a reread fetches the records anew, the filter then
 * collects pointers to the matching ones, and the position moves along that list.
 */
#include "database/drawing_config_rows.h"

#include <string>

namespace database {

RecordListConfigCursor::RecordListConfigCursor(Layout layout, Supplier rows)
    : layout_(layout), supplier_(std::move(rows)) {
  Reread();
}

void RecordListConfigCursor::Reread() {
  all_ = supplier_();
  // visible_ points into all_, so it must be rebuilt as soon as the records are replaced; the
  // filter kind survives, the position returns to the first row.
  applyFilter();
}

void RecordListConfigCursor::Next() {
  if (pos_ < visible_.size()) ++pos_;
}

db::Value RecordListConfigCursor::Field(std::string_view name) const {
  if (AtEnd()) return {};
  const auto position = fieldPosition(layout_, name);
  const db::Record& record = *visible_[pos_];
  if (!position || static_cast<std::size_t>(*position) >= record.size()) return {};
  return record[static_cast<std::size_t>(*position)];
}

void RecordListConfigCursor::FilterOnNetworkKind(int kind) {
  kind_ = kind;
  applyFilter();
}

std::string RecordListConfigCursor::FilterText() const {
  return kind_ ? "N0 = " + std::to_string(*kind_) : std::string();
}

void RecordListConfigCursor::applyFilter() {
  visible_.clear();
  const auto n0 = fieldPosition(layout_, "N0");
  for (const auto& record : all_) {
    if (kind_) {
      // While filtered, a record whose N0 is absent or not an integer matches no kind.
      if (!n0 || static_cast<std::size_t>(*n0) >= record.size()) continue;
      const db::Value& v = record[static_cast<std::size_t>(*n0)];
      if (!v.isInteger() || v.asIntegerRaw() != *kind_) continue;
    }
    visible_.push_back(&record);
  }
  pos_ = 0;
}

}  // namespace database
