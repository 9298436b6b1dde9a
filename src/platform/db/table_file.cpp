#include "platform/db/table_file.h"

#include "platform/db/packed_record.h"

namespace db {

// A file without a packed encoding of its own takes the record's values.
RowHandle TableFile::insert(const PackedRecord& record) { return insert(record.unpack()); }

void TableFile::update(RowHandle row, const PackedRecord& before, const FieldChanges& changes) {
  update(row, PackedRecord::edited(before, changes).unpack());
}

void TableFile::readEachPacked(const PackedSink& take) {
  const std::size_t width = schema().fields.size();
  readEach([&](RowHandle handle, Record& rec) {
    rec.resize(width);
    for (auto& v : rec)
      if (v.isText() && v.asTextRaw().empty()) v = Value();
    take(handle, PackedRecord(rec));
  });
}

}  // namespace db
