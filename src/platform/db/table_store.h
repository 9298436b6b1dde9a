#pragma once
// The records of one open table file, shared by every dataset (cursor) over
// that file. Records are kept in primary-key order (file order for a table
// without a key); every change goes to the file first and reaches memory only
// when the file took it, so the two never disagree.

#include <algorithm>
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/packed_record.h"
#include "platform/db/row_handle_map.h"
#include "platform/db/table_file.h"
#include "platform/db/value.h"
#include "platform/db/value_compare.h"

namespace db {

struct StoredRow {
  PackedRecord values;
  RowHandle handle = 0;
  std::size_t pos = 0;  // tables without a key: index in the store (after removal: the index it had)
  bool alive = true;
};
using RowPtr = std::shared_ptr<StoredRow>;

// A field of a record, stored or not, read where it lies: keys are compared
// without building values.
inline ValueView fieldView(const PackedRecord& record, std::size_t i) { return record.view(i); }
inline ValueView fieldView(const Record& record, std::size_t i) { return i < record.size() ? record[i].view() : ValueView{}; }
inline ValueView fieldView(const EditedRecord& record, std::size_t i) { return record.view(i); }

class TableStore final : public RecordSource {
 public:
  TableStore(std::string path, std::unique_ptr<TableFile> file, bool readOnly);
  ~TableStore() override;
  TableStore(const TableStore&) = delete;
  TableStore& operator=(const TableStore&) = delete;

  const std::string& path() const { return path_; }
  const TableSchema& schema() const { return *schema_; }
  bool readOnly() const { return readOnly_; }
  int keyFieldCount() const { return schema().keyFieldCount; }

  // Which links of the session join this table, and on which of its fields:
  // worked out once for each set of links, since every post asks.
  struct LinkUse {
    std::size_t link = 0;  // its place among the session's links
    bool detail = false, master = false;
    std::vector<std::size_t> fields;  // the link's fields here, in the link's order
    std::size_t lastField = 0;        // the highest of them
    std::string missing;              // the first link field the table lacks
  };
  struct LinkUses {
    std::uint64_t links = 0;  // the set of links they were worked out for (0: none yet)
    std::vector<LinkUse> uses;
  };
  LinkUses& linkUses() { return linkUses_; }
  bool keyed() const { return keyFieldCount() > 0; }
  // -1 when the table has no such field. Inline: a name the code spells
  // out is hashed as the program is compiled.
  int fieldIndex(std::string_view name) const {
    const std::size_t mask = nameSlots_.size() - 1;
    const std::uint64_t prefix = namePrefix(name);
    for (std::size_t s = nameSlot(prefix, name.size(), mask);; s = (s + 1) & mask) {
      const NameSlot& slot = nameSlots_[s];
      if (slot.index < 0) return -1;
      if (slot.prefix == prefix && slot.length == name.size() && (name.size() <= 8 || sameLongName(slot.index, name)))
        return slot.index;
    }
  }

  std::size_t size() const { return rows_.size(); }
  const RowPtr& at(std::size_t i) const { return rows_[i]; }

  // Bounds of the rows whose first prefix.size() key fields compare below /
  // not above the prefix (keyed tables only).
  std::size_t lowerBound(const std::vector<Value>& prefix) const;
  std::size_t upperBound(const std::vector<Value>& prefix) const;
  // Both at once. The detail cursors of one master ask for the same prefix
  // one after another whenever it moves: the last answer is kept until rows
  // come, go or move.
  std::pair<std::size_t, std::size_t> prefixRange(const std::vector<Value>& prefix) const;
  // Index of a live row; for a removed row the index of the row that now
  // follows its place. Keyed tables find it by key (O(log n)), so inserting
  // in the middle of a large table touches no other row.
  std::size_t indexOf(const StoredRow& row) const;
  // The row with exactly this full key, or null.
  template <class R>
  RowPtr findKey(const R& record) const {
    if (!keyed()) return nullptr;
    const std::size_t i = keyPosition(record);
    if (i < rows_.size() && sameKey(rows_[i]->values, record)) return rows_[i];
    return nullptr;
  }
  // Compares the first n key fields of a record (stored or not) with a prefix.
  template <class R>
  int comparePrefix(const R& record, const std::vector<Value>& prefix) const {
    const std::size_t n = std::min<std::size_t>(prefix.size(), static_cast<std::size_t>(keyFieldCount()));
    for (std::size_t i = 0; i < n; ++i) {
      const int c = compareValues(fieldView(record, i), prefix[i].view());
      if (c != 0) return c;
    }
    return 0;
  }
  template <class A, class B>
  bool sameKey(const A& a, const B& b) const {
    return compareKeys(a, b) == 0;
  }

  // Changes: each throws EngineError "Key violation." before touching
  // anything when the key is taken; a file error leaves memory unchanged.
  RowPtr insert(Record values);
  RowPtr insert(PackedRecord values);
  void update(const RowPtr& row, Record values);
  // The same told only the fields that differ from the row (ascending, each
  // once): the row is changed where it lies, and only a changed key field
  // makes it look at keys.
  void update(const RowPtr& row, const FieldChanges& changes);
  void remove(const RowPtr& row);
  void removeAll(TableContents contents = TableContents::Kept);
  // Re-reads every record from the file (all rows become new rows).
  void reload();

  // Bumped by every change; cursors use it to re-validate cached positions.
  std::uint64_t version() const { return version_; }
  // Bumped only when rows come, go or move (a key changed): the bounds of a
  // key range stay valid across posts that leave every key as it was.
  std::uint64_t layoutVersion() const { return layoutVersion_; }
  TableFile& file() { return *file_; }
  // What the file holds of a row: the file rebuilds its blocks from it.
  const PackedRecord* recordOf(RowHandle row) const override;

 private:
  template <class R>
  std::size_t keyPosition(const R& values) const {
    if (!keyed()) return rows_.size();
    // Records mostly come in key order: one comparison finds the end.
    if (!rows_.empty() && compareKeys(rows_.back()->values, values) < 0) return rows_.size();
    auto it = std::lower_bound(rows_.begin(), rows_.end(), values,
                               [this](const RowPtr& r, const R& v) { return compareKeys(r->values, v) < 0; });
    return static_cast<std::size_t>(it - rows_.begin());
  }
  template <class A, class B>
  int compareKeys(const A& a, const B& b) const {
    for (int i = 0; i < keyFieldCount(); ++i) {
      const ValueView x = fieldView(a, static_cast<std::size_t>(i)), y = fieldView(b, static_cast<std::size_t>(i));
      // Most key fields are numbers held as integers: those compare here.
      if (x.kind == ValueView::Kind::Integer && y.kind == ValueView::Kind::Integer) {
        if (x.integer != y.integer) return x.integer < y.integer ? -1 : 1;
        continue;
      }
      const int c = compareValues(x, y);
      if (c != 0) return c;
    }
    return 0;
  }
  // The first eight characters of a name, ASCII letters upper-cased, one to
  // a byte: field names are short ("N103", "Mb"), so this mostly tells them
  // apart without reading them again. The eight bytes are upper-cased at once.
  static constexpr std::uint64_t namePrefix(std::string_view name) {
    std::uint64_t key = 0;
    const std::size_t n = name.size() < 8 ? name.size() : 8;
    for (std::size_t i = 0; i < n; ++i)
      key |= static_cast<std::uint64_t>(static_cast<unsigned char>(name[i])) << (8 * i);
    constexpr std::uint64_t kOnes = 0x0101010101010101u, kHigh = 0x8080808080808080u;
    const std::uint64_t low7 = key & ~kHigh;
    const std::uint64_t fromA = low7 + kOnes * (0x80 - 'a');      // high bit: byte >= 'a'
    const std::uint64_t pastZ = low7 + kOnes * (0x80 - 'z' - 1);  // high bit: byte > 'z'
    const std::uint64_t lower = fromA & ~pastZ & ~key & kHigh;    // bytes above 0x7F are no letters
    return key - (lower >> 2);                                    // 0x80 >> 2 is the case bit
  }
  static constexpr std::size_t nameSlot(std::uint64_t prefix, std::size_t length, std::size_t mask) {
    return static_cast<std::size_t>(((prefix ^ length) * 0x9E3779B97F4A7C15ull) >> 40) & mask;
  }
  bool sameLongName(int index, std::string_view name) const;  // names longer than the prefix
  void renumber(std::size_t from, std::size_t to);
  void checkWritable() const;

  std::string path_;
  std::unique_ptr<TableFile> file_;
  const TableSchema* schema_;  // the file's, which keeps it in one place while it is open
  bool readOnly_;
  std::vector<RowPtr> rows_;
  RowHandleMap<StoredRow*> byHandle_;  // the live rows by their handle in the file
  std::vector<int> autoIncFields_;
  struct PrefixMemo {
    std::uint64_t layout = 0;
    std::vector<Value> prefix;
    std::pair<std::size_t, std::size_t> found;
  };
  mutable std::optional<PrefixMemo> prefixMemo_;
  template <class Below>
  std::size_t searchFrom(std::size_t from, const Below& below) const;
  // Field names found without regard to ASCII case and without building a
  // string: the computation asks for fields by name in its inner loops, and
  // route tables have some 240 fields. An open-addressed table, its size a
  // power of two, of the fields by the upper-cased first eight characters
  // and the length of their names.
  struct NameSlot {
    std::uint64_t prefix = 0;
    std::size_t length = 0;
    int index = -1;  // -1: a free slot
  };
  std::vector<NameSlot> nameSlots_;
  FieldChanges changesScratch_;
  // The words of the largest record a post has left: the room a record
  // that outgrows its storage is given, since a computation fills the same
  // fields of every record of a table, one post after another.
  std::size_t grownWords_ = 0;
  LinkUses linkUses_;
  std::uint64_t version_ = 0;
  std::uint64_t layoutVersion_ = 0;
};

}  // namespace db
