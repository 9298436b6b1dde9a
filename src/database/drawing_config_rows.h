#pragma once
// A configuration cursor over records of a known layout, as a table yields
// them. The supplier is asked again at every Reread, so a cursor over a table
// file sees what was written meanwhile; tests supply records built in memory.

#include <functional>
#include <optional>
#include <vector>

#include "database/drawing_config_loader.h"
#include "database/tables_layout.h"
#include "platform/db/value.h"

namespace database {

class RecordListConfigCursor : public NetworkKindConfigCursor {
 public:
  using Supplier = std::function<std::vector<db::Record>()>;

  // `rows` yields the records in table order.
  RecordListConfigCursor(Layout layout, Supplier rows);

  void Reread() override;
  void First() override { pos_ = 0; }
  void Next() override;
  bool AtEnd() const override { return pos_ >= visible_.size(); }
  db::Value Field(std::string_view name) const override;
  void FilterOnNetworkKind(int kind) override;

  // "N0 = 2" while filtered on kind 2; empty while not filtered.
  std::string FilterText() const;

 private:
  void applyFilter();

  Layout layout_;
  Supplier supplier_;
  std::vector<db::Record> all_;
  std::vector<const db::Record*> visible_;
  std::size_t pos_ = 0;
  std::optional<int> kind_;
};

}  // namespace database
