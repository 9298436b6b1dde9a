/*
 * Keeps one live store per path, passes record changes to it once the declared links have been
 * checked, and gathers the changes of several stores into a batch. A change first holds its store
 * for the running batch, then checks links, then writes. The session's map holds stores weakly, so
 * datasets own them; only a batch adds ownership of its own, until it ends. Links are matched to
 * stores by resolved path, and each store caches the result under the serial of the link list.
 */
#include "platform/db/session.h"

#include <algorithm>
#include <atomic>

#include "platform/db/engine_codes.h"
#include "platform/db/engine_error.h"
#include "platform/db/value_compare.h"

namespace db {

std::vector<std::string> splitFieldNames(const std::string& names) {
  std::vector<std::string> out;
  std::string cur;
  // Trims and stores the piece gathered so far. Pieces that are empty or blank are dropped, so "
  // N0 ; ;N1" gives "N0" and "N1".
  auto flush = [&] {
    const auto b = cur.find_first_not_of(' ');
    const auto e = cur.find_last_not_of(' ');
    if (b != std::string::npos) out.push_back(cur.substr(b, e - b + 1));
    cur.clear();
  };
  for (char c : names) {
    if (c == ';') flush();
    else cur += c;
  }
  // The last name has no semicolon after it, so it is stored here.
  flush();
  return out;
}

namespace {

// One counter serves all sessions, so link uses cached in a store under one link list cannot pass
// for those of another list or session.
std::uint64_t nextLinksSerial() {
  static std::atomic<std::uint64_t> serial{0};
  return ++serial;
}

}  // namespace

Session::Session(std::shared_ptr<TableFileProvider> files) : files_(std::move(files)), linksSerial_(nextLinksSerial()) {}
Session::~Session() = default;

std::string Session::resolvePath(const std::string& folder, const std::string& name) {
  return files_->resolvePath(folder, name);
}

std::shared_ptr<TableStore> Session::acquire(const std::string& path) {
  // An entry whose store has closed fails to lock; the file is then opened again and the entry
  // overwritten below.
  if (auto it = stores_.find(path); it != stores_.end())
    if (auto s = it->second.lock()) return s;
  OpenedTableFile opened = files_->open(path);
  auto store = std::make_shared<TableStore>(path, std::move(opened.file), opened.readOnly);
  stores_[path] = store;
  // beginBatch reached only the stores open at that moment, so one opened during the batch has to
  // join here.
  if (batchDepth_ > 0) joinBatch(store);
  if (journalsNotice_)
    for (const std::string& journal : store->file().journalsLeftAlone()) journalsNotice_->JournalLeftAlone(journal);
  return store;
}

void Session::joinBatch(const std::shared_ptr<TableStore>& store) {
  // Without a shared commit point the file starts a batch of its own.
  if (batchCommit_) store->file().joinBatch(*batchCommit_);
  else store->file().beginBatch();
  batched_.push_back(store);
}

// A table the batch changes stays open until the batch ends; one it only
// reads goes when its last dataset closes, with the records it held.
void Session::keepForBatch(TableStore& store) {
  if (batchDepth_ == 0) return;
  for (const auto& kept : changedInBatch_)
    if (kept.get() == &store) return;
  // The caller has only a reference, so the owning pointer is looked up by path. The identity test
  // below makes sure that the entry is this very store.
  const auto it = stores_.find(store.path());
  if (it == stores_.end()) return;
  if (auto shared = it->second.lock(); shared.get() == &store) changedInBatch_.push_back(std::move(shared));
}

void Session::beginBatch() {
  // Only the outermost call starts a batch; nested ones just raise the depth.
  if (batchDepth_++ > 0) return;
  batchCommit_ = files_->startBatchCommit();
  for (const auto& [path, weak] : stores_)
    if (auto store = weak.lock()) joinBatch(store);
}

void Session::endBatch() {
  // A call with no batch running does nothing, and an inner end only lowers the depth: from 2 it
  // goes to 1 and returns.
  if (batchDepth_ == 0 || --batchDepth_ > 0) return;
  // Owning pointers are taken before changedInBatch_ is cleared. Otherwise a store held by nothing
  // else would close before its part of the batch ended.
  std::vector<std::shared_ptr<TableStore>> ending;
  for (const auto& weak : batched_)
    if (auto store = weak.lock()) ending.push_back(std::move(store));
  batched_.clear();
  changedInBatch_.clear();
  // The batch state is emptied before anything below can throw, so the session is out of the batch
  // even when its end fails.
  const std::shared_ptr<BatchCommit> commit = std::move(batchCommit_);
  batchCommit_.reset();
  std::exception_ptr failure;
  if (commit) {
    try {
      // Every file is prepared before the single commit. A throw while preparing, or a commit that
      // returns false, leads to the undo of all the stores.
      for (const auto& store : ending) store->file().prepareBatchEnd();
      if (!commit->commit()) throw EngineError("Write failed. The end of a batch could not be recorded");
    } catch (...) {
      failure = std::current_exception();
    }
    if (failure) {
      // A table that could not be put back keeps the batch's record, so that
      // the next opening finishes undoing it.
      bool undone = true;
      // One store that fails to undo does not keep the others from being put back.
      for (const auto& store : ending) {
        try {
          store->file().undoBatch();
        } catch (...) {
          undone = false;
        }
      }
      if (undone) commit->discard();
      std::rethrow_exception(failure);
    }
  }
  // Reached after a successful commit, or when there is no commit point. Each store gets its end
  // even if an earlier one threw; the first exception is kept and thrown at the end.
  for (const auto& store : ending) {
    try {
      store->file().endBatch();
    } catch (...) {
      if (!failure) failure = std::current_exception();
    }
  }
  if (failure) std::rethrow_exception(failure);
}

void BatchScope::end() {
  // The pointer is cleared before the call, so if endBatch throws, the destructor does not end a
  // batch a second time.
  Session* session = session_;
  session_ = nullptr;
  if (session) session->endBatch();
}

BatchScope::~BatchScope() {
  try {
    end();
  } catch (...) {
    // The session has put every table back as it was before the batch.
  }
}

bool Session::isOpen(const std::string& path) const {
  auto it = stores_.find(path);
  return it != stores_.end() && !it->second.expired();
}

void Session::createTable(const std::string& folder, const std::string& name, const TableSchema& schema) {
  const std::string path = resolvePath(folder, name);
  if (isOpen(path)) throw engineError(EngineFault::TableBusy, path);
  // The returned file object is dropped at once; the first acquire opens the table again.
  files_->create(path, schema);
}

void Session::declareLink(const std::string& folder, const std::string& masterName,
                          const std::string& detailName, const std::string& fieldNames) {
  // Paths are resolved now and later compared as plain strings with a store's path, so stores
  // should be acquired by resolved paths too.
  links_.push_back({resolvePath(folder, masterName), resolvePath(folder, detailName), splitFieldNames(fieldNames)});
  linksSerial_ = nextLinksSerial();
}

void Session::clearLinks() {
  links_.clear();
  linksSerial_ = nextLinksSerial();
}

// Values come out in the order of the link's fields, so position k means the same field on the
// master and the detail side.
template <class R>
std::vector<Value> Session::linkValues(const R& rec, const std::vector<std::size_t>& fields) {
  std::vector<Value> out;
  out.reserve(fields.size());
  for (const std::size_t i : fields) out.push_back(rec[i]);
  return out;
}

namespace {

// What a detail record's link fields change to with the master's new
// values (views into `values`).
FieldChanges movedFields(const PackedRecord& record, const std::vector<int>& fields, const std::vector<Value>& values) {
  FieldChanges changes;
  for (std::size_t k = 0; k < fields.size(); ++k) {
    const auto i = static_cast<std::size_t>(fields[k]);
    const auto same = std::find_if(changes.begin(), changes.end(), [i](const auto& c) { return c.first == i; });
    if (same != changes.end()) same->second = values[k].view();  // a field named twice takes its last value
    else changes.emplace_back(i, values[k].view());
  }
  // Fields that already hold the new value drop out, and the rest is sorted because updateRow
  // relies on ascending fields. With fields {2, 0} and values {A, B}, a record whose field 0 is
  // already B leaves just the change of field 2 to A.
  std::erase_if(changes, [&](const auto& c) { return record.view(c.first) == c.second; });
  std::sort(changes.begin(), changes.end(), [](const auto& a, const auto& b) { return a.first < b.first; });
  return changes;
}

}  // namespace

void Session::checkMasterExists(const Link& link, const std::vector<Value>& values) {
  auto master = acquire(link.masterPath);
  // The last answer holds only for the same live store with the same layout version; a store
  // closed and opened again fails the pointer test.
  if (masterFound_.master.lock() == master && masterFound_.layout == master->layoutVersion() &&
      masterFound_.values == values)
    return;
  // lowerBound only tells where the values would stand, so the row there must still be compared.
  // With masters 1 and 3, a search for 2 lands on 3 and is refused.
  const std::size_t i = master->lowerBound(values);
  if (i >= master->size() || master->comparePrefix(master->at(i)->values, values) != 0)
    throw engineError(EngineFault::MasterMissing);
  // Only a found master gets this far, so a failed search is never remembered.
  masterFound_ = {master, master->layoutVersion(), values};
}

// A table's records come in master order when it is filled, so the master
// found last is compared with the record's fields where they lie.
void Session::checkMasterOf(const TableStore::LinkUse& use, const PackedRecord& record) {
  if (!use.missing.empty()) throw engineError(EngineFault::FieldNotFound, use.missing);
  const Link& link = links_[use.link];
  const auto master = acquire(link.masterPath);
  if (masterFound_.master.lock() == master && masterFound_.layout == master->layoutVersion() &&
      masterFound_.values.size() == use.fields.size()) {
    bool same = true;
    for (std::size_t k = 0; k < use.fields.size() && same; ++k)
      same = masterFound_.values[k].view() == record.view(use.fields[k]);
    if (same) return;
  }
  checkMasterExists(link, linkValues(record, use.fields));
}

const std::vector<TableStore::LinkUse>& Session::linkUsesOf(TableStore& store) const {
  TableStore::LinkUses& known = store.linkUses();
  if (known.links == linksSerial_) return known.uses;
  known.uses.clear();
  for (std::size_t k = 0; k < links_.size(); ++k) {
    const Link& link = links_[k];
    TableStore::LinkUse use;
    use.link = k;
    // A link from a table to itself sets both flags in a single use.
    use.detail = link.detailPath == store.path();
    use.master = link.masterPath == store.path();
    if (!use.detail && !use.master) continue;
    for (const auto& f : link.fields) {
      const int i = store.fieldIndex(f);
      // An unknown field is only noted here. The error is thrown when an insert or a non-empty
      // update meets the link, so a deletion is not stopped by it.
      if (i < 0) {
        use.missing = f;
        break;
      }
      use.fields.push_back(static_cast<std::size_t>(i));
      use.lastField = std::max(use.lastField, use.fields.back());
    }
    known.uses.push_back(std::move(use));
  }
  known.links = linksSerial_;
  return known.uses;
}

bool Session::touches(const TableStore::LinkUse& use, const FieldChanges& changes) {
  if (!use.missing.empty()) throw engineError(EngineFault::FieldNotFound, use.missing);
  // The changes come in field order; a post seldom changes a key field,
  // which is what the links join on.
  if (use.fields.empty() || changes.empty() || changes.front().first > use.lastField) return false;
  // Link fields before the first change cannot have changed and are skipped. With link fields {0,
  // 2} and changes starting at 1, only field 2 is looked up; changes starting at 4 were already
  // turned away above.
  return std::any_of(use.fields.begin(), use.fields.end(),
                     [&](std::size_t at) { return at >= changes.front().first && changesField(changes, at); });
}

RowPtr Session::insertRow(TableStore& store, Record values) {
  // A short record is filled up to the schema's field count, and a longer one is cut.
  values.resize(store.schema().fields.size());
  return insertRow(store, PackedRecord(values));
}

RowPtr Session::insertRow(TableStore& store, PackedRecord values) {
  keepForBatch(store);
  for (const TableStore::LinkUse& use : linkUsesOf(store))
    if (use.detail) checkMasterOf(use, values);
  return store.insert(std::move(values));
}

void Session::updateRow(TableStore& store, const RowPtr& row, Record values) {
  if (!row->alive) throw engineError(EngineFault::RecordDeleted);
  values.resize(store.schema().fields.size());
  const PackedRecord after(values);
  FieldChanges changes;
  changesBetween(row->values, after, changes);
  updateRow(store, row, changes);
}

void Session::updateRow(TableStore& store, const RowPtr& row, const FieldChanges& changes) {
  if (!row->alive) throw engineError(EngineFault::RecordDeleted);
  keepForBatch(store);
  // Shows the row with the changes laid over it, so the checks can read the new values while the
  // store still holds the old ones.
  const EditedRecord values{row->values, changes};
  // Detail rows to move are collected before the master is written, since they are found by its
  // old values. The owning pointer keeps the detail table open through the cascade.
  struct Move {
    std::shared_ptr<TableStore> detail;
    std::vector<std::size_t> masterFields;  // the link's fields here
    std::vector<int> detailFields;          // and in the detail table
    std::vector<RowPtr> rows;
  };
  std::vector<Move> moves;
  for (const TableStore::LinkUse& use : linkUsesOf(store)) {
    // Values that stay as they were need no master and move no detail.
    if (!touches(use, changes)) continue;
    const Link& link = links_[use.link];
    if (use.detail) {
      const auto now = linkValues(values, use.fields);
      if (now != linkValues(row->values, use.fields)) checkMasterExists(link, now);
    }
    if (!use.master) continue;
    const auto before = linkValues(row->values, use.fields);
    const auto after = linkValues(values, use.fields);
    bool same = true;
    for (std::size_t i = 0; i < before.size(); ++i) same = same && compareValues(before[i], after[i]) == 0;
    if (same) continue;
    Move m{acquire(link.detailPath), use.fields, {}, {}};
    std::vector<int>& idx = m.detailFields;
    for (const auto& f : link.fields) idx.push_back(m.detail->fieldIndex(f));
    for (int i : idx)
      if (i < 0) throw engineError(EngineFault::FieldNotFound, link.fields[&i - idx.data()]);
    // Leading key fields are found by key; other links are scanned.
    bool prefix = m.detail->keyed() && static_cast<int>(idx.size()) <= m.detail->keyFieldCount();
    // The link must name key fields 0, 1, 2 and so on in that order. With a key of three fields,
    // {0, 1} allows the search by key, while {1, 0} means a full scan.
    for (std::size_t k = 0; k < idx.size(); ++k) prefix = prefix && idx[k] == static_cast<int>(k);
    const std::size_t lo = prefix ? m.detail->lowerBound(before) : 0;
    const std::size_t hi = prefix ? m.detail->upperBound(before) : m.detail->size();
    for (std::size_t r = lo; r < hi; ++r) {
      const auto& rec = m.detail->at(r)->values;
      bool match = true;
      for (std::size_t k = 0; k < idx.size() && match; ++k)
        match = compareValues(rec.view(static_cast<std::size_t>(idx[k])), before[k].view()) == 0;
      if (match) m.rows.push_back(m.detail->at(r));
    }
    // Refuse before anything is written when a moved record would land on a
    // key that another record holds.
    for (const auto& d : m.rows) {
      const FieldChanges moved = movedFields(d->values, idx, after);
      // A record that finds itself under its new key is no conflict.
      if (auto other = m.detail->findKey(EditedRecord{d->values, moved}); other && other != d)
        throw engineError(EngineFault::KeyViolation);
    }
    moves.push_back(std::move(m));
  }
  // Key fields come first and changes ascend, so the first change tells whether the key can be
  // affected. With two key fields, changes starting at 2 need no lookup.
  if (store.keyed() && !changes.empty() && changes.front().first < static_cast<std::size_t>(store.keyFieldCount()) &&
      !store.sameKey(row->values, values))
    if (auto other = store.findKey(values); other && other != row) throw engineError(EngineFault::KeyViolation);
  // The master goes first: each detail's own update checks that a master with the new values
  // exists, and would be refused before this write.
  store.update(row, changes);
  for (auto& m : moves) {
    const auto after = linkValues(row->values, m.masterFields);
    for (const auto& d : m.rows) {
      // A row gone since it was collected is passed by, because updateRow throws on one that is
      // not alive.
      if (!d->alive) continue;
      // The call goes through the full update, so tables that hang on the detail table follow in
      // turn.
      updateRow(*m.detail, d, movedFields(d->values, m.detailFields, after));
    }
  }
}

// Links are not looked at here: the session neither refuses to delete a master with details nor
// deletes those details.
void Session::deleteRow(TableStore& store, const RowPtr& row) {
  keepForBatch(store);
  store.remove(row);
}

void Session::emptyTable(TableStore& store, TableContents contents) {
  // Held before the rows go, so the store stays open for the batch's end even if its last dataset
  // closes.
  keepForBatch(store);
  store.removeAll(contents);
}

}  // namespace db
