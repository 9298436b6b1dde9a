#include "platform/db/table_store.h"

#include <algorithm>

#include "platform/db/engine_codes.h"
#include "platform/db/value_compare.h"

namespace db {

namespace {

char upperAsciiChar(char c) { return c >= 'a' && c <= 'z' ? static_cast<char>(c - 32) : c; }

}  // namespace

TableStore::TableStore(std::string path, std::unique_ptr<TableFile> file, bool readOnly)
    : path_(std::move(path)), file_(std::move(file)), schema_(&file_->schema()), readOnly_(readOnly) {
  const auto& fields = schema().fields;
  std::size_t slots = 8;
  while (slots < 2 * fields.size()) slots *= 2;
  nameSlots_.assign(slots, NameSlot{});
  for (std::size_t i = 0; i < fields.size(); ++i) {
    if (fields[i].type == FieldType::AutoInc) autoIncFields_.push_back(static_cast<int>(i));
    const std::string& name = fields[i].name;
    if (fieldIndex(name) >= 0) continue;  // the first of a repeated name wins
    const std::uint64_t prefix = namePrefix(name);
    std::size_t s = nameSlot(prefix, name.size(), slots - 1);
    while (nameSlots_[s].index >= 0) s = (s + 1) & (slots - 1);
    nameSlots_[s] = {prefix, name.size(), static_cast<int>(i)};
  }
  reload();
  file_->setRecordSource(this);
}

TableStore::~TableStore() { file_->setRecordSource(nullptr); }

const PackedRecord* TableStore::recordOf(RowHandle row) const {
  const auto* found = byHandle_.find(row);
  return found ? &found->second->values : nullptr;
}

bool TableStore::sameLongName(int index, std::string_view name) const {
  const std::string& have = schema().fields[static_cast<std::size_t>(index)].name;
  if (have.size() != name.size()) return false;
  for (std::size_t i = 0; i < name.size(); ++i)
    if (upperAsciiChar(have[i]) != upperAsciiChar(name[i])) return false;
  return true;
}

std::size_t TableStore::lowerBound(const std::vector<Value>& prefix) const {
  auto it = std::lower_bound(rows_.begin(), rows_.end(), prefix,
                             [this](const RowPtr& r, const std::vector<Value>& p) {
                               return comparePrefix(r->values, p) < 0;
                             });
  return static_cast<std::size_t>(it - rows_.begin());
}

std::size_t TableStore::upperBound(const std::vector<Value>& prefix) const {
  auto it = std::upper_bound(rows_.begin(), rows_.end(), prefix,
                             [this](const std::vector<Value>& p, const RowPtr& r) {
                               return comparePrefix(r->values, p) > 0;
                             });
  return static_cast<std::size_t>(it - rows_.begin());
}

// The first row from `from` on that is not `below`, every row before `from`
// being below: found by steps that double, then halve, so that an answer
// close to `from` is found among rows close to it.
template <class Below>
std::size_t TableStore::searchFrom(std::size_t from, const Below& below) const {
  std::size_t lo = from, hi = rows_.size();
  for (std::size_t step = 1;; step *= 2) {
    const std::size_t probe = lo + step - 1;
    if (probe >= rows_.size()) break;
    if (!below(rows_[probe])) {
      hi = probe;
      break;
    }
    lo = probe + 1;
  }
  return static_cast<std::size_t>(std::partition_point(rows_.begin() + static_cast<std::ptrdiff_t>(lo),
                                                       rows_.begin() + static_cast<std::ptrdiff_t>(hi), below) -
                                  rows_.begin());
}

std::pair<std::size_t, std::size_t> TableStore::prefixRange(const std::vector<Value>& prefix) const {
  if (prefixMemo_ && prefixMemo_->layout == layoutVersion_ && prefixMemo_->prefix == prefix) return prefixMemo_->found;
  const auto below = [&](const RowPtr& r) { return comparePrefix(r->values, prefix) < 0; };
  // A pass over the profiles asks for the range after the last one: the
  // search starts where the last range ended when every row before lies
  // below, instead of halving the whole table, whose rows lie all over
  // memory.
  const std::size_t after =
      prefixMemo_ && prefixMemo_->layout == layoutVersion_ ? std::min(prefixMemo_->found.second, rows_.size()) : 0;
  const std::size_t lo = after > 0 && below(rows_[after - 1]) ? searchFrom(after, below) : lowerBound(prefix);
  // Rows below the prefix all lie before lo.
  const std::size_t hi = searchFrom(lo, [&](const RowPtr& r) { return comparePrefix(r->values, prefix) <= 0; });
  const std::pair<std::size_t, std::size_t> found{lo, hi};
  if (prefixMemo_) {
    prefixMemo_->layout = layoutVersion_;
    prefixMemo_->prefix = prefix;
    prefixMemo_->found = found;
  } else {
    prefixMemo_ = PrefixMemo{layoutVersion_, prefix, found};
  }
  return found;
}

std::size_t TableStore::indexOf(const StoredRow& row) const {
  if (!keyed()) return std::min(row.pos, rows_.size());
  const std::size_t at = keyPosition(row.values);
  if (!row.alive) return at;
  // Keys are unique in every file this program writes; a file brought from
  // elsewhere may still repeat one, so the row itself is looked for.
  for (std::size_t i = at; i < rows_.size() && compareKeys(rows_[i]->values, row.values) == 0; ++i)
    if (rows_[i].get() == &row) return i;
  return at;
}

void TableStore::renumber(std::size_t from, std::size_t to) {
  if (keyed()) return;
  to = std::min(to, rows_.size());
  for (std::size_t i = from; i < to; ++i) rows_[i]->pos = i;
}

void TableStore::checkWritable() const {
  if (readOnly_) throw engineError(EngineFault::ReadOnlyDataset);
}

RowPtr TableStore::insert(Record values) {
  values.resize(schema().fields.size());
  return insert(PackedRecord(values));
}

RowPtr TableStore::insert(PackedRecord values) {
  checkWritable();
  if (values.size() != schema().fields.size()) {
    Record widened = values.unpack();
    widened.resize(schema().fields.size());
    values = PackedRecord(widened);
  }
  // The record number may be part of the key, so it is given first.
  std::int64_t counter = file_->autoIncCounter();
  if (!autoIncFields_.empty()) {
    PackedRecord::FieldChanges numbers;
    for (int f : autoIncFields_) numbers.emplace_back(static_cast<std::size_t>(f), ValueView::ofInteger(++counter));
    values = PackedRecord::edited(values, numbers);
  }
  const std::size_t at = keyPosition(values);
  if (keyed() && at < rows_.size() && sameKey(rows_[at]->values, values)) throw engineError(EngineFault::KeyViolation);
  // The counter is stored before the record: a failure in between only
  // skips a number, it never hands one out twice.
  if (!autoIncFields_.empty()) file_->setAutoIncCounter(counter);
  auto row = std::make_shared<StoredRow>();
  row->handle = file_->insert(values);
  row->values = std::move(values);
  rows_.insert(rows_.begin() + static_cast<std::ptrdiff_t>(at), row);
  byHandle_[row->handle] = row.get();
  renumber(at, rows_.size());
  ++version_;
  ++layoutVersion_;
  return row;
}

void TableStore::update(const RowPtr& row, Record values) {
  values.resize(schema().fields.size());
  const PackedRecord after(values);
  FieldChanges changes;
  changesBetween(row->values, after, changes);
  update(row, changes);
}

void TableStore::update(const RowPtr& row, const FieldChanges& changes) {
  checkWritable();
  const FieldChanges* fields = &changes;
  // An auto-increment number stays with its record. The changes come in
  // field order, so each number field is searched among them.
  if (!autoIncFields_.empty()) {
    const auto isAutoInc = [this](const auto& c) {
      return std::find(autoIncFields_.begin(), autoIncFields_.end(), static_cast<int>(c.first)) != autoIncFields_.end();
    };
    const auto changed = [&changes](int field) { return changesField(changes, static_cast<std::size_t>(field)); };
    if (std::any_of(autoIncFields_.begin(), autoIncFields_.end(), changed)) {
      changesScratch_.clear();
      for (const auto& c : changes)
        if (!isAutoInc(c)) changesScratch_.push_back(c);
      fields = &changesScratch_;
    }
  }
  // The file holds what memory holds: a post that changes nothing has
  // nothing to write.
  if (row->alive && fields->empty()) return;
  const EditedRecord after{row->values, *fields};
  const bool keyChanged = keyed() && !fields->empty() &&
                          fields->front().first < static_cast<std::size_t>(keyFieldCount()) && !sameKey(row->values, after);
  if (keyChanged && findKey(after)) throw engineError(EngineFault::KeyViolation);
  const std::size_t from = keyChanged ? indexOf(*row) : 0;  // a record keeps its place otherwise
  file_->update(row->handle, row->values, *fields);
  row->values.apply(*fields, grownWords_);
  grownWords_ = std::max(grownWords_, row->values.bytes() / sizeof(std::uint64_t));
  ++version_;
  if (!keyChanged) return;
  ++layoutVersion_;
  // The other rows stay in order: the row moves among its new neighbours,
  // and only the rows it passes shift by one.
  const auto here = rows_.begin() + static_cast<std::ptrdiff_t>(from);
  const auto keyBelow = [this](const RowPtr& r, const RowPtr& moved) { return compareKeys(r->values, moved->values) < 0; };
  std::size_t to = from;
  if (from > 0 && compareKeys(row->values, rows_[from - 1]->values) < 0) {
    const auto at = std::lower_bound(rows_.begin(), here, row, keyBelow);
    std::rotate(at, here, here + 1);
    to = static_cast<std::size_t>(at - rows_.begin());
  } else {
    const auto at = std::lower_bound(here + 1, rows_.end(), row, keyBelow);
    std::rotate(here, here + 1, at);
    to = static_cast<std::size_t>(at - rows_.begin()) - 1;
  }
  renumber(std::min(from, to), std::max(from, to) + 1);
}

void TableStore::remove(const RowPtr& row) {
  checkWritable();
  if (!row->alive) throw engineError(EngineFault::RecordDeleted);
  const std::size_t at = indexOf(*row);
  file_->remove(row->handle);
  rows_.erase(rows_.begin() + static_cast<std::ptrdiff_t>(at));
  byHandle_.erase(row->handle);
  row->alive = false;
  renumber(at, rows_.size());
  row->pos = at;
  ++version_;
  ++layoutVersion_;
}

void TableStore::removeAll(TableContents contents) {
  checkWritable();
  file_->removeAll(contents);
  for (auto& r : rows_) r->alive = false;
  rows_.clear();
  byHandle_.clear();
  ++version_;
  ++layoutVersion_;
}

void TableStore::reload() {
  // Read into a list of its own, so that a failed read leaves the rows as
  // they were.
  std::vector<RowPtr> rows;
  file_->readEachPacked([&](RowHandle handle, PackedRecord&& rec) {
    auto row = std::make_shared<StoredRow>();
    row->handle = handle;
    row->values = std::move(rec);
    rows.push_back(std::move(row));
  });
  for (auto& r : rows_) r->alive = false;
  rows_ = std::move(rows);
  byHandle_.clear();
  byHandle_.reserve(rows_.size());
  for (const auto& r : rows_) byHandle_[r->handle] = r.get();
  const auto byKey = [this](const RowPtr& a, const RowPtr& b) { return compareKeys(a->values, b->values) < 0; };
  if (keyed() && !std::is_sorted(rows_.begin(), rows_.end(), byKey))
    std::stable_sort(rows_.begin(), rows_.end(), byKey);
  renumber(0, rows_.size());
  ++version_;
  ++layoutVersion_;
}

}  // namespace db
