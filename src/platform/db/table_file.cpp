#include "platform/db/table_file.h"

#include "platform/db/packed_record.h"

namespace db {

// A file without a packed encoding of its own takes the record's values.
RowHandle TableFile::insert(const PackedRecord& record) { return insert(record.unpack()); }

void TableFile::update(RowHandle row, const PackedRecord& before, const FieldChanges& changes) {
  update(row, PackedRecord::edited(before, changes).unpack());
}

}  // namespace db
