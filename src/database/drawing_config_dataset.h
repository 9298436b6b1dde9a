#pragma once
// The configuration cursor over a dataset of the drawing-configuration
// layout: the project's rows of "Baza11.db" (the main data module's cursor,
// narrowed to the current project) or the defaults of "CONFIG1.DB".

#include "database/drawing_config_loader.h"
#include "platform/db/dataset.h"

namespace database {

class DatasetConfigCursor : public NetworkKindConfigCursor {
 public:
  // The dataset stays the caller's; it must be open.
  explicit DatasetConfigCursor(db::Dataset& rows) : rows_(rows) {}

  // All cursors over one file share its records, so a row that a settings
  // sheet posted through another cursor is already here; refreshing
  // re-validates the position and posts a pending edit first.
  void Reread() override { rows_.refresh(); }
  void First() override { rows_.first(); }
  void Next() override { rows_.next(); }
  bool AtEnd() const override { return rows_.eof(); }
  db::Value Field(std::string_view name) const override { return rows_.field(name).value(); }
  void FilterOnNetworkKind(int kind) override;

 private:
  db::Dataset& rows_;
};

}  // namespace database
