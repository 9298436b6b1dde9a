#include "platform/db/table_file.h"

#include "platform/db/packed_record.h"

namespace db {

// A file without a packed encoding of its own takes the record's values.
RowHandle TableFile::insert(const PackedRecord& record) { return insert(record.unpack()); }

void TableFile::update(RowHandle row, const PackedRecord& after, const std::vector<std::size_t>& /*changed*/,
                       const PackedRecord& /*before*/) {
  update(row, after.unpack());
}

void TableFile::update(RowHandle row, const Record& record, const PackedRecord& before) {
  if (record.size() != before.size()) {
    update(row, record);
    return;
  }
  const PackedRecord after(record);
  std::vector<std::size_t> changed;
  changedFields(before, after, changed);
  update(row, after, changed, before);
}

}  // namespace db
