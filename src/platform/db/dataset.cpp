/*
 * A cursor over the rows of a table store that the session hands out, with fields, filters, key
 * ranges, master-detail links and an edit buffer. Navigation narrows the store to index bounds,
 * passes over rows that accepts() refuses and ends in setCurrent(); then calculated fields are
 * worked out and the data sources told. Field writes go into the buffer and reach the store when
 * post() hands them to the session. On a data change the linked details follow first, then the
 * source's own handler and listeners. Handlers may edit, post or unlink while they run, so state
 * and lists are checked again after many of them. Moving the cursor posts a pending edit first.
 */
#include "platform/db/dataset.h"

#include <algorithm>

#include "platform/db/engine_codes.h"
#include "platform/text/codepage.h"

namespace db {
namespace {

// Restores a member on scope exit (re-entrant filter callbacks).
template <class T>
class Restore {
 public:
  // The old value is taken before the new one is written, so nested guards on one slot unwind to
  // what each of them found.
  Restore(T& slot, T value) : slot_(slot), old_(slot) { slot_ = value; }
  ~Restore() { slot_ = old_; }
  Restore(const Restore&) = delete;
  Restore& operator=(const Restore&) = delete;

 private:
  T& slot_;
  T old_;
};

// Compares addresses and does not look through the pointer, so it can be asked about an object
// that a handler may have destroyed meanwhile.
template <class T>
bool contains(const std::vector<T*>& v, const T* p) {
  return std::find(v.begin(), v.end(), p) != v.end();
}

}  // namespace

// ---------------------------------------------------------------- Field

Value Field::value() const { return dataset_->readValue(index_); }


void Field::setValue(const Value& v) { dataset_->assign(*this, Value(v)); }
void Field::setAsString(std::string_view s) {
  // "" empties a field of any kind: it needs no text built to say so.
  if (s.empty()) {
    dataset_->assign(*this, Value());
    return;
  }
  // Sees the text before any conversion and can stop the assignment by throwing. The empty text
  // handled above does not come through here.
  if (onValidateText) onValidateText(*this, s);
  dataset_->assignView(*this, ValueView::ofText(s));
}
void Field::setAsInteger(std::int64_t v) { dataset_->assign(*this, Value::integer(v)); }

// Keeps the field together with the serial of the dataset's current opening. A reopened dataset
// has another serial, which shows that the kept pointer belongs to an earlier opening.
Field& FieldKey::find(Dataset& ds) {
  Field& f = ds.field(name_);
  // Only an open dataset's fields are kept: a closed one records each name
  // asked for as required by its next open.
  dataset_ = ds.openSerial() ? &ds : nullptr;
  serial_ = ds.openSerial();
  field_ = ds.openSerial() ? &f : nullptr;
  return f;
}

// ----------------------------------------------------------- DataSource

DataSource::DataSource(Dataset& dataset) : dataset_(&dataset) { dataset.sources_.push_back(this); }

// Ids count up and are not given out again, so an id kept after its removal cannot hit a later
// listener.
int DataSource::addListener(Listener listener) {
  const int id = nextListener_++;
  // Shared ownership keeps a listener alive in the copies made while telling, even if it removes
  // itself during its own call.
  listeners_.emplace_back(id, std::make_shared<Listener>(std::move(listener)));
  return id;
}

// An id that is not there removes nothing, so a second removal does no harm.
void DataSource::removeListener(int id) {
  listeners_.erase(std::remove_if(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; }),
                   listeners_.end());
}

bool DataSource::hasListener(int id) const {
  return std::any_of(listeners_.begin(), listeners_.end(), [id](const auto& l) { return l.first == id; });
}

// Listeners may leave (or others join) while being told: each is told from a
// copy, and only while it is still there.
void DataSource::tellDataChange(Field* field) {
  // The single handler runs before the copy is taken: a listener it adds is told of this same
  // change.
  if (onDataChange) onDataChange(field);
  const auto listeners = listeners_;
  for (const auto& [id, l] : listeners)
    if (hasListener(id) && l->dataChange) l->dataChange(field);
}

void DataSource::tellStateChange() {
  if (onStateChange) onStateChange();
  const auto listeners = listeners_;
  for (const auto& [id, l] : listeners)
    if (hasListener(id) && l->stateChange) l->stateChange();
}

// The list is moved out first, so each listener hears this once: when the dataset goes before the
// source, the source's destructor finds the list empty.
void DataSource::tellGone() {
  const auto listeners = std::move(listeners_);
  listeners_.clear();
  for (const auto& [id, l] : listeners)
    if (l->gone) l->gone();
}

DataSource::~DataSource() {
  tellGone();
  // The details stay open but lose their link values, which widens their view to their own range
  // and filter. The new serial makes bounds() look at the limits again.
  for (Dataset* d : details_) {
    d->master_ = nullptr;
    d->linkValues_.reset();
    ++d->viewKeySerial_;
  }
  // Null when the dataset was destroyed first; its destructor clears this pointer.
  if (dataset_) {
    auto& s = dataset_->sources_;
    s.erase(std::remove(s.begin(), s.end(), this), s.end());
  }
}

// -------------------------------------------------------------- Dataset

Dataset::Dataset(Session& session, std::string folder, std::string tableName)
    : session_(session), folder_(std::move(folder)), tableName_(std::move(tableName)) {}

Dataset::~Dataset() {
  // Leaves the master's list, so that a later change of the master does not reach a destroyed
  // detail.
  if (master_) {
    auto& d = master_->details_;
    d.erase(std::remove(d.begin(), d.end(), this), d.end());
  }
  // Listeners are told before the links are cut, while the source still points to this dataset.
  const auto sources = sources_;
  for (DataSource* s : sources) s->tellGone();
  for (DataSource* s : sources_) {
    for (Dataset* d : s->details_) {
      d->master_ = nullptr;
      d->linkValues_.reset();
      ++d->viewKeySerial_;
    }
    s->details_.clear();
    // Without this the source's destructor would reach into a dataset that no longer exists.
    s->dataset_ = nullptr;
  }
}

// The folder and the table name are read when open() resolves the path, so a change while open
// would no longer match the store in use.
void Dataset::setFolder(std::string folder) {
  if (isOpen()) throw EngineError("Cannot perform this operation on an open dataset");
  folder_ = std::move(folder);
}

void Dataset::setTableName(std::string name) {
  if (isOpen()) throw EngineError("Cannot perform this operation on an open dataset");
  tableName_ = std::move(name);
}

// A closed dataset gives an empty path; the static string keeps the returned reference valid.
const std::string& Dataset::path() const {
  static const std::string none;
  return store_ ? store_->path() : none;
}

void Dataset::setReadOnly(bool readOnly) { readOnly_ = readOnly; }
bool Dataset::readOnly() const { return readOnly_ || (store_ && store_->readOnly()); }

const TableSchema& Dataset::schema() const {
  checkOpen();
  return store_->schema();
}

void Dataset::throwClosed() { throw engineError(EngineFault::ClosedDataset); }

// Asked when an edit, an insert, a delete or an emptying begins. post() does not ask again.
void Dataset::checkWritable() const {
  if (readOnly()) throw engineError(EngineFault::ReadOnlyDataset);
}

// Called before the cursor or the view changes. If post() throws, the caller's move does not take
// place and the edit stays open with its buffer.
void Dataset::checkBrowseMode() {
  if (isEditing()) post();
}

// --- lifecycle

namespace {
// One counter for all datasets, so a serial names both a dataset and one opening of it. It is
// raised before use, which leaves 0 to mean closed.
std::uint64_t nextOpenSerial = 0;
}

// Binds the fields to the table, then the link and the filter, and only then leaves the inactive
// state and looks for the first accepted row. Opening an open dataset does nothing.
void Dataset::open() {
  if (isOpen()) return;
  ++viewChanges_;
  boundsMemo_.reset();
  store_ = session_.acquire(session_.resolvePath(folder_, tableName_));
  storeWidth_ = store_->schema().fields.size();
  try {
    const auto& fields = store_->schema().fields;
    byIndex_.clear();
    // Field objects outlive a close, so references held by callers stay good. An index of -1 marks
    // those that the table has not supplied yet.
    for (auto& [key, f] : fields_) f->index_ = -1;
    for (std::size_t i = 0; i < fields.size(); ++i) {
      Field& f = makeField(fields[i].name);
      f.def_ = fields[i];
      f.index_ = static_cast<int>(i);
      f.calculated_ = false;
      byIndex_.push_back(&f);
    }
    for (std::size_t k = 0; k < calcDefs_.size(); ++k) {
      Field& f = makeField(calcDefs_[k].name);
      f.def_ = calcDefs_[k];
      // Calculated fields are numbered after the stored ones: with 5 stored fields the first
      // calculated one has index 5 and lies in calcValues_[0].
      f.index_ = static_cast<int>(fields.size() + k);
      f.calculated_ = true;
      byIndex_.push_back(&f);
    }
    // A name asked for while the dataset was closed must exist now. A field left from another
    // table that nobody required stays at -1 without an error.
    for (auto& [key, f] : fields_)
      if (f->index_ < 0 && f->required_) throw engineError(EngineFault::FieldNotFound, f->name_);
    calcValues_.assign(calcDefs_.size(), Value());
    // Both steps look names up in the store and may throw, so they run after the store is acquired
    // and inside the try.
    rebindMasterFields();
    compileFilter();
  } catch (...) {
    // state_ was not touched yet, so undoing the store and the field indexes leaves the dataset
    // closed as before.
    store_.reset();
    storeWidth_ = 0;
    byIndex_.clear();
    for (auto& [key, f] : fields_) f->index_ = -1;
    throw;
  }
  state_ = DatasetState::Browse;
  openSerial_ = ++nextOpenSerial;
  ++viewKeySerial_;
  linkValues_.reset();
  // A detail opened after its master would get no message about it, so the link is read here. With
  // the master closed there are no link values, and the link does not limit the view.
  if (master_ && !masterFieldNames_.empty() && master_->dataset_ && master_->dataset_->isOpen())
    linkValues_ = masterValues();
  setCurrent(nullptr, true, true);
  const Bounds b = bounds();
  if (auto i = firstAcceptedFrom(b.lo, b)) setCurrent(store_->at(*i), true, false, *i);
  else setCurrent(nullptr, true, true);
  // Calculated values are made before anybody is told, because the listeners may read them.
  calculate();
  notifyStateChange();
  notifyDataChange(nullptr);
}

// A pending edit is dropped, not posted. The state is set to inactive before the sources are told,
// so their listeners see a closed dataset.
void Dataset::close() {
  if (!isOpen()) return;
  ++viewChanges_;
  state_ = DatasetState::Inactive;
  openSerial_ = 0;
  buffer_.clear();
  editRow_.reset();
  beforeInsertRow_.reset();
  setCurrent(nullptr, true, true);
  bof_ = eof_ = true;
  filterExpr_.reset();
  linkValues_.reset();
  ++viewKeySerial_;
  byIndex_.clear();
  for (auto& [key, f] : fields_) f->index_ = -1;
  store_.reset();
  storeWidth_ = 0;
  boundsMemo_.reset();
  heldBack_ = false;
  // A listener may unlink or destroy a source or a detail, so copies are walked and each entry is
  // looked up in the live list before use.
  const auto sources = sources_;
  for (DataSource* s : sources) {
    if (!contains(sources_, s)) continue;
    s->tellStateChange();
    const auto details = s->details_;
    // With this dataset closed, masterChanged() finds no link values and puts the detail on the
    // first row of its unlinked view.
    for (Dataset* d : details)
      if (contains(s->details_, d)) d->masterChanged();
  }
}

// --- fields

Field& Dataset::makeField(const std::string& name) {
  // Fields are kept under the upper-case name, so spellings that differ in case share one Field.
  // It is made with the spelling that was asked for first.
  std::string key = text::upperAscii(name);
  auto it = fields_.find(key);
  if (it != fields_.end()) return *it->second;
  auto f = std::unique_ptr<Field>(new Field(*this, name));
  Field& ref = *f;
  fields_.emplace(std::move(key), std::move(f));
  return ref;
}

// Gives -1 for a closed dataset or an unknown name. Stored names are tried before calculated ones,
// whose indexes start at the stored field count.
int Dataset::resolveFieldIndex(std::string_view name) const {
  if (!store_) return -1;
  const int i = store_->fieldIndex(name);
  if (i >= 0) return i;
  for (std::size_t k = 0; k < calcDefs_.size(); ++k)
    if (sameName(calcDefs_[k].name, name)) return static_cast<int>(store_->schema().fields.size() + k);
  return -1;
}

// On a closed dataset this returns a field without an index and marks it as required, so callers
// can take references before opening. A misspelt name then shows up as an error from open().
Field& Dataset::namedField(std::string_view name) {
  if (!isOpen()) {
    Field& f = makeField(std::string(name));
    f.required_ = true;
    return f;
  }
  Field* f = findField(name);
  if (!f) throw engineError(EngineFault::FieldNotFound, std::string(name));
  return *f;
}

Field* Dataset::findField(std::string_view name) {
  const int i = resolveFieldIndex(name);
  return i < 0 ? nullptr : byIndex_[i];
}

Field& Dataset::field(int index) {
  checkOpen();
  if (index < 0 || index >= fieldCount()) throw engineError(EngineFault::FieldNotFound, std::to_string(index));
  return *byIndex_[index];
}

void Dataset::addCalculatedField(const std::string& name, FieldType type, int size) {
  // open() gives out the indexes and sizes calcValues_ from these definitions, so none may be
  // added later.
  if (isOpen()) throw EngineError("Cannot perform this operation on an open dataset");
  calcDefs_.push_back({name, type, size});
  makeField(name);
}

// The edit buffer when editing, otherwise a copy of the current row, or an empty record of full
// width when there is no row. Calculated values are not part of it.
Record Dataset::currentRecord() const {
  checkOpen();
  if (isEditing()) return buffer_.record();
  if (current_) return current_->values.unpack();
  return Record(store_->schema().fields.size());
}

Value Dataset::readValue(int index) const { return Value::of(readView(index)); }

// The order of the tests decides whose values a field shows. The row under test in a filter
// callback comes before a displayed record, that one before the edit buffer, and the cursor's row
// is last.
ValueView Dataset::readOtherView(int index) const {
  const int width = static_cast<int>(store_->schema().fields.size());
  // With 5 stored fields, index 6 reads calcValues_[1].
  if (index >= width) return calcValues_[index - width].view();
  // A field that is not bound to the open table reads as empty.
  if (index < 0) return {};
  if (filterRow_) return filterRow_->values.view(static_cast<std::size_t>(index));
  if (displayRecord_) return (*displayRecord_)[index].view();
  if (isEditing()) return buffer_.view(static_cast<std::size_t>(index));
  return current_ ? current_->values.view(static_cast<std::size_t>(index)) : ValueView{};
}

void Dataset::assign(Field& f, Value v) {
  checkOpen();
  // Calculated fields can be written only while onCalcFields runs; inCalc_ is set for just that
  // time. Such a write tells nobody.
  if (f.calculated_) {
    if (!inCalc_) throw EngineError("Field '" + f.name_ + "' cannot be modified");
    calcValues_[f.index_ - store_->schema().fields.size()] = coerceToField(f.def_, v);
    return;
  }
  // Inside a calculation, a filter callback or a RowScope the fields may show another row than the
  // buffer's, so writing to stored fields is refused there.
  if (!isEditing() || inCalc_ || filterRow_ || displayRecord_) throw engineError(EngineFault::NotEditing);
  // Writing to an auto-increment field is ignored without an error, though the dataset must still
  // be in an edit.
  if (f.def_.type == FieldType::AutoInc) return;
  // A value that cannot be converted throws here, before the buffer is changed. Calculated fields
  // are then renewed ahead of onChange, so the handler and the listeners read values that agree.
  buffer_.set(static_cast<std::size_t>(f.index_), coerceToField(f.def_, std::move(v)));
  calculate();
  if (f.onChange) f.onChange(f);
  notifyDataChange(&f);
}

// The computation gives most fields the numbers and texts they have: a value
// the field takes as it is is compared where it lies, and a Value is made
// only for a field it changes.
void Dataset::assignView(Field& f, const ValueView& v) {
  if (f.calculated_ || !fieldTakesAsIs(f.def_, v)) {
    assign(f, Value::of(v));
    return;
  }
  checkOpen();
  // The same checks and the same order of messages as in assign(); a change to one has to be made
  // in the other.
  if (!isEditing() || inCalc_ || filterRow_ || displayRecord_) throw engineError(EngineFault::NotEditing);
  buffer_.setView(static_cast<std::size_t>(f.index_), v);
  calculate();
  if (f.onChange) f.onChange(f);
  notifyDataChange(&f);
}

// --- view

Dataset::Bounds Dataset::bounds() const {
  // The bounds are half-open: lo is in, hi is out. A table without a key, or a view with neither
  // key link nor range, spans the whole store.
  Bounds b{0, store_->size()};
  if (!store_->keyed()) return b;
  // A link that does not follow the key cannot be turned into positions; accepts() tests it row by
  // row.
  const bool linked = linkValues_ && linkIsKeyPrefix_;
  if (!linked && !range_) return b;
  // Bounds are row positions, so they hold only for the same store and layout. An equal serial
  // means that link and range were not touched, which saves comparing their values.
  if (boundsMemo_ && boundsMemo_->store == store_.get() && boundsMemo_->layout == store_->layoutVersion()) {
    if (boundsMemo_->viewKeySerial == viewKeySerial_) return boundsMemo_->found;
  }
  const std::optional<std::vector<Value>> noLink;
  const std::optional<std::vector<Value>>& link = linked ? linkValues_ : noLink;
  // The serial also rises when a master is told again with the same key. If link and range compare
  // equal, the old bounds are taken over under the new serial.
  if (boundsMemo_ && boundsMemo_->store == store_.get() && boundsMemo_->layout == store_->layoutVersion() &&
      boundsMemo_->link == link && boundsMemo_->range == range_) {
    boundsMemo_->viewKeySerial = viewKeySerial_;
    return boundsMemo_->found;
  }
  if (linked) {
    const auto [lo, hi] = store_->prefixRange(*linkValues_);
    b.lo = std::max(b.lo, lo);
    b.hi = std::min(b.hi, hi);
  }
  // The range narrows what the link left: a link giving 10 to 20 and a range giving 15 to 30 leave
  // 15 to 20.
  if (range_) {
    b.lo = std::max(b.lo, store_->lowerBound(range_->first));
    b.hi = std::min(b.hi, store_->upperBound(range_->second));
  }
  // Limits that do not meet become an empty view: link 10 to 20 and range 25 to 30 give lo 25 and
  // hi 20, so hi becomes 25. recordCount() relies on hi not being below lo.
  if (b.hi < b.lo) b.hi = b.lo;
  boundsMemo_ = BoundsMemo{store_.get(), store_->layoutVersion(), viewKeySerial_, link, range_, b};
  return b;
}

// The link is tested whether or not filtering is on. The filter expression comes before the
// callback, so the callback is spared rows the expression has refused.
bool Dataset::accepts(const StoredRow& row) {
  if (linkValues_ && !linkIsKeyPrefix_) {
    for (std::size_t k = 0; k < linkFieldsHere_.size(); ++k)
      if (compareValues(row.values[linkFieldsHere_[k]], (*linkValues_)[k]) != 0) return false;
  }
  if (!filtered_) return true;
  if (filterExpr_ && !filterExpr_->matches(row.values)) return false;
  if (onFilterRecord) {
    // Makes field reads in the callback show the tested row instead of the cursor's. The guard
    // puts the former row back, also when the callback throws or tests are nested.
    Restore<const StoredRow*> guard(filterRow_, &row);
    if (!onFilterRecord(*this)) return false;
  }
  return true;
}

// Null and deleted rows are out at once. Otherwise the row must lie within the bounds and pass the
// link and filter tests.
bool Dataset::inView(const RowPtr& row) {
  if (!row || !row->alive) return false;
  const Bounds b = bounds();
  const std::size_t pos = positionOf(row);
  return pos >= b.lo && pos < b.hi && accepts(*row);
}

std::size_t Dataset::positionOf(const RowPtr& row) const {
  if (row == current_ && currentIndex_ != kNoIndex) {
    // No row came, went or moved since the index was taken.
    if (currentIndexVersion_ == store_->layoutVersion()) return currentIndex_;
    // Changes elsewhere in the table mostly leave the row where it was.
    if (currentIndex_ < store_->size() && store_->at(currentIndex_) == row) return currentIndex_;
  }
  // A search in the store is the last resort. Callers also pass deleted rows, to learn from which
  // place to look for a neighbour.
  return store_->indexOf(*row);
}

std::optional<std::size_t> Dataset::firstAcceptedFrom(std::size_t from, Bounds b) {
  // A start before the view is raised to its beginning. The store size is read on each pass, as
  // accepts() may run a callback.
  for (std::size_t i = std::max(from, b.lo); i < b.hi && i < store_->size(); ++i)
    if (accepts(*store_->at(i))) return i;
  return std::nullopt;
}

// The position `to` is itself left out: with lo 0 and to 3 the rows 2, 1 and 0 are tried. Counting
// one above the row keeps the unsigned index from passing below zero.
std::optional<std::size_t> Dataset::lastAcceptedBefore(std::size_t to, Bounds b) {
  for (std::size_t i = std::min({to, b.hi, store_->size()}); i > b.lo; --i)
    if (accepts(*store_->at(i - 1))) return i - 1;
  return std::nullopt;
}

// Only notes the place and the layout version it belongs to. Calculating and telling the sources
// are left to the callers.
void Dataset::setCurrent(RowPtr row, bool bof, bool eof, std::size_t index) {
  current_ = std::move(row);
  currentIndex_ = index;
  currentIndexVersion_ = store_ ? store_->layoutVersion() : 0;
  bof_ = bof;
  eof_ = eof;
}

// Keeps the row if it still belongs to the view, otherwise takes the next accepted row after its
// place, then the one before it, then none. No scroll handlers run.
void Dataset::resync() {
  if (inView(current_)) return;
  const Bounds b = bounds();
  const std::size_t pos = current_ ? positionOf(current_) : b.lo;
  if (auto i = firstAcceptedFrom(pos, b)) setCurrent(store_->at(*i), false, false, *i);
  else if (auto j = lastAcceptedBefore(pos, b)) setCurrent(store_->at(*j), false, false, *j);
  else setCurrent(nullptr, true, true);
}

// beforeScroll still sees the old row. The new one is set and calculated before the sources are
// told, and afterScroll comes last.
void Dataset::moveTo(RowPtr target, bool bof, bool eof, std::size_t index) {
  if (beforeScroll) beforeScroll(*this);
  setCurrent(std::move(target), bof, eof, index);
  calculate();
  notifyDataChange(nullptr);
  if (afterScroll) afterScroll(*this);
}

// --- navigation

void Dataset::first() {
  checkOpen();
  checkBrowseMode();
  ++viewChanges_;
  const Bounds b = bounds();
  if (auto i = firstAcceptedFrom(b.lo, b)) moveToIndex(*i, true, false);
  else moveTo(nullptr, true, true);
}

void Dataset::last() {
  checkOpen();
  checkBrowseMode();
  ++viewChanges_;
  const Bounds b = bounds();
  if (auto i = lastAcceptedBefore(b.hi, b)) moveToIndex(*i, false, true);
  else moveTo(nullptr, true, true);
}

void Dataset::next() {
  checkOpen();
  checkBrowseMode();
  if (!current_ || eof_) {
    eof_ = true;
    return;
  }
  const Bounds b = bounds();
  // A deleted row has left its place to its successor. If the row at 4 was removed, the old row 5
  // now stands at 4, so adding 1 would skip it.
  const std::size_t from = positionOf(current_) + (current_->alive ? 1 : 0);
  if (auto i = firstAcceptedFrom(from, b)) moveToIndex(*i, false, false);
  else eof_ = true;
}

void Dataset::prior() {
  checkOpen();
  checkBrowseMode();
  if (!current_) {
    bof_ = true;
    return;
  }
  const Bounds b = bounds();
  if (auto i = lastAcceptedBefore(positionOf(current_), b)) moveToIndex(*i, false, false);
  else {
    // The cursor stays on the first row here. eof_ is cleared because last() may have left it set
    // on a view of one row.
    bof_ = true;
    eof_ = false;
  }
}

// Returns the signed number of rows really passed; the step that meets the end is not counted.
// From the third of 5 rows, moveBy(5) moves twice, then sets eof and returns 2.
int Dataset::moveBy(int distance) {
  int moved = 0;
  while (distance > 0 && !eof()) {
    next();
    if (!eof()) ++moved;
    --distance;
  }
  while (distance < 0 && !bof()) {
    prior();
    if (!bof()) --moved;
    ++distance;
  }
  return moved;
}

// bof_ is not set merely by arriving at the first row with prior(), so the rows before the cursor
// are searched, without moving it.
bool Dataset::atFirstRecord() {
  checkOpen();
  if (!current_ || bof_) return true;
  return !lastAcceptedBefore(positionOf(current_), bounds());
}

bool Dataset::atLastRecord() {
  checkOpen();
  if (!current_ || eof_) return true;
  return !firstAcceptedFrom(positionOf(current_) + (current_->alive ? 1 : 0), bounds());
}

bool Dataset::isEmpty() {
  checkOpen();
  const Bounds b = bounds();
  return !firstAcceptedFrom(b.lo, b);
}

int Dataset::recordCount() {
  checkOpen();
  const Bounds b = bounds();
  const bool filtering = filtered_ && (filterExpr_ || onFilterRecord);
  // When no row needs a test of its own the count is a subtraction. Otherwise each row in the
  // bounds is tested, callback included.
  if (!filtering && (!linkValues_ || linkIsKeyPrefix_)) return static_cast<int>(b.hi - b.lo);
  int n = 0;
  for (std::size_t i = b.lo; i < b.hi; ++i)
    if (accepts(*store_->at(i))) ++n;
  return n;
}

// --- lookups

std::vector<Value> Dataset::coercedKey(const std::vector<Value>& values) const {
  if (!store_->keyed()) throw engineError(EngineFault::NoIndex, store_->path());
  const auto& fields = store_->schema().fields;
  std::vector<Value> key;
  // Key fields are the first fields of the record. Surplus values are dropped, and fewer values
  // give a key prefix.
  for (std::size_t k = 0; k < values.size() && k < static_cast<std::size_t>(store_->keyFieldCount()); ++k)
    key.push_back(coerceToField(fields[k], values[k]));
  return key;
}

bool Dataset::findKey(const std::vector<Value>& keyValues) {
  checkOpen();
  checkBrowseMode();
  const auto key = coercedKey(keyValues);
  const Bounds b = bounds();
  // Several rows may share the key prefix and the first may be filtered out, so the walk goes on
  // while the prefix matches. Without a hit the cursor stays.
  for (std::size_t i = std::max(b.lo, store_->lowerBound(key));
       i < b.hi && store_->comparePrefix(store_->at(i)->values, key) == 0; ++i) {
    if (accepts(*store_->at(i))) {
      moveToIndex(i, false, false);
      return true;
    }
  }
  return false;
}

void Dataset::findNearest(const std::vector<Value>& keyValues) {
  checkOpen();
  checkBrowseMode();
  const auto key = coercedKey(keyValues);
  const Bounds b = bounds();
  // With keys 10, 20 and 30 in view, looking for 15 lands on 20. Looking for 40 finds nothing
  // after it and lands on 30 with eof set.
  if (auto i = firstAcceptedFrom(store_->lowerBound(key), b)) moveToIndex(*i, false, false);
  else if (auto j = lastAcceptedBefore(b.hi, b)) moveToIndex(*j, false, true);
  else moveTo(nullptr, true, true);
}

bool Dataset::locate(std::string_view fieldNames, const std::vector<Value>& values, LocateOptions options) {
  checkOpen();
  checkBrowseMode();
  const auto names = splitFieldNames(std::string(fieldNames));
  std::vector<int> idx;
  std::vector<Value> wanted;
  for (std::size_t k = 0; k < names.size(); ++k) {
    // Looks among the stored fields, so a calculated field cannot be searched and counts as not
    // found.
    const int i = store_->fieldIndex(names[k]);
    if (i < 0) throw engineError(EngineFault::FieldNotFound, names[k]);
    idx.push_back(i);
    // A field without a given value is searched for as empty.
    Value v = k < values.size() ? values[k] : Value();
    try {
      v = coerceToField(store_->schema().fields[i], v);
    } catch (const ConversionError&) {
      return false;  // no record can hold a value the field cannot take
    }
    // The wanted text is put in upper case once here; in the loop only the record's side needs it.
    if (options.caseInsensitive && v.isText()) v = Value::text(text::upperWin1250(v.asTextRaw()));
    wanted.push_back(std::move(v));
  }
  auto matches = [&](const PackedRecord& rec) {
    for (std::size_t k = 0; k < idx.size(); ++k) {
      const Value have = rec[static_cast<std::size_t>(idx[k])];
      const Value& want = wanted[k];
      // A partial key compares the beginning of the text: "AB" finds "ABC" but not "CAB". Other
      // kinds of value fall through to compareValues().
      if (want.isText() && have.isText() && (options.caseInsensitive || options.partialKey)) {
        std::string h = options.caseInsensitive ? text::upperWin1250(have.asTextRaw()) : have.asTextRaw();
        if (options.partialKey ? h.compare(0, want.asTextRaw().size(), want.asTextRaw()) != 0
                               : h != want.asTextRaw())
          return false;
      } else if (compareValues(have, want) != 0) {
        return false;
      }
    }
    return true;
  };
  const Bounds b = bounds();
  for (std::size_t i = b.lo; i < b.hi; ++i) {
    const auto& row = store_->at(i);
    // Values are compared first, so a filter callback runs only for rows that match. The search
    // starts at the beginning of the view, not at the cursor.
    if (matches(row->values) && accepts(*row)) {
      moveTo(row, false, false, i);
      return true;
    }
  }
  return false;
}

void Dataset::gotoCurrent(const Dataset& other) {
  checkOpen();
  other.checkOpen();
  // Rows are compared and passed on as objects of one store, so both datasets must have the same
  // one open.
  if (other.store_ != store_) throw engineError(EngineFault::DifferentTables);
  checkBrowseMode();
  // While the other dataset inserts, its new record is not in the store yet and its current_ row
  // is used.
  const RowPtr target = other.state_ == DatasetState::Edit ? other.editRow_ : other.current_;
  if (!target) return;
  if (inView(target)) {
    moveTo(target, false, false);
    return;
  }
  // The row exists but this view leaves it out, so the nearest accepted row is taken. With an
  // empty view the cursor is not moved.
  const Bounds b = bounds();
  const std::size_t pos = positionOf(target);
  if (auto i = firstAcceptedFrom(pos, b)) moveToIndex(*i, false, false);
  else if (auto j = lastAcceptedBefore(pos, b)) moveToIndex(*j, false, true);
}

bool Dataset::isOnSameRecord(const Dataset& other) const {
  // Two datasets without a row are not on the same record.
  return current_ && current_ == other.current_;
}

// --- ranges and master-detail

void Dataset::setRange(const std::vector<Value>& low, const std::vector<Value>& high) {
  checkOpen();
  checkBrowseMode();
  // Both keys are converted before the old range is replaced, so a value that cannot be converted
  // leaves it in force. The range outlives close() and applies again after the next open().
  range_.emplace(coercedKey(low), coercedKey(high));
  ++viewKeySerial_;
  first();
}

void Dataset::cancelRange() {
  if (!range_) return;
  range_.reset();
  ++viewKeySerial_;
  if (isOpen()) first();
}

// A null master ends the link. On a closed dataset the names are merely stored, and open() binds
// them.
void Dataset::setMasterSource(DataSource* master, std::string_view masterFields) {
  if (master_ != master) {
    if (master_) {
      auto& d = master_->details_;
      d.erase(std::remove(d.begin(), d.end(), this), d.end());
    }
    master_ = master;
    if (master_) master_->details_.push_back(this);
  }
  // Each name must be a field of both tables: here it is looked up in this table, and in
  // masterValues() in the master.
  masterFieldNames_ = splitFieldNames(std::string(masterFields));
  masterIndexesOf_ = nullptr;
  if (!isOpen()) return;
  rebindMasterFields();
  masterChanged();
}

void Dataset::setMasterFields(std::string_view masterFields) { setMasterSource(master_, masterFields); }

std::string Dataset::masterFields() const {
  std::string s;
  for (const auto& n : masterFieldNames_) s += (s.empty() ? "" : ";") + n;
  return s;
}

void Dataset::rebindMasterFields() {
  ++viewKeySerial_;
  linkFieldsHere_.clear();
  linkIsKeyPrefix_ = store_->keyed();
  for (std::size_t k = 0; k < masterFieldNames_.size(); ++k) {
    const int i = store_->fieldIndex(masterFieldNames_[k]);
    if (i < 0) throw engineError(EngineFault::FieldNotFound, masterFieldNames_[k]);
    linkFieldsHere_.push_back(i);
    // The link can use the key if its fields are the first key fields in order. With a key on
    // fields 0 and 1, links on 0 or on 0 and 1 qualify; links on 1, or on 1 and 0, are tested row
    // by row.
    if (i != static_cast<int>(k) || static_cast<int>(k) >= store_->keyFieldCount()) linkIsKeyPrefix_ = false;
  }
}

std::vector<Value> Dataset::masterValues() const {
  Dataset& m = *master_->dataset_;
  std::vector<Value> out;
  out.reserve(masterFieldNames_.size());
  const auto& fields = store_->schema().fields;
  // The master's field indexes are kept for one opening of one master; its serial shows when it
  // was reopened.
  if (masterIndexesOf_ != &m || masterIndexesSerial_ != m.openSerial() ||
      masterIndexes_.size() != masterFieldNames_.size()) {
    masterIndexes_.clear();
    // Cleared before the lookup, so that a name not found leaves no half-filled list marked as
    // valid.
    masterIndexesOf_ = nullptr;
    for (const auto& name : masterFieldNames_) {
      const int mi = m.resolveFieldIndex(name);
      if (mi < 0) throw engineError(EngineFault::FieldNotFound, name);
      masterIndexes_.push_back(mi);
    }
    masterIndexesOf_ = &m;
    masterIndexesSerial_ = m.openSerial();
  }
  for (std::size_t k = 0; k < masterFieldNames_.size(); ++k) {
    // Reads what the master shows now, so while the master is edited the detail follows values
    // that are not posted yet.
    Value v = m.readValue(masterIndexes_[k]);
    // A master value that this field's type cannot take is kept as it is, and following the master
    // does not fail because of it.
    try {
      v = coerceToField(fields[linkFieldsHere_[k]], v);
    } catch (const ConversionError&) {
    }
    out.push_back(std::move(v));
  }
  return out;
}

void Dataset::masterChanged() {
  if (!isOpen()) return;
  // Posted before the link changes, so a new detail record is stored while the link values it
  // began with still apply.
  checkBrowseMode();
  std::optional<std::vector<Value>> link;
  if (master_ && !masterFieldNames_.empty() && master_->dataset_ && master_->dataset_->isOpen())
    link = masterValues();
  // A master that was refreshed or posted but still stands on the same key
  // leaves the detail where it is: only a new range starts at its first record.
  const bool sameRange = link && linkValues_ && link->size() == linkValues_->size() &&
                         std::equal(link->begin(), link->end(), linkValues_->begin(),
                                    [](const Value& a, const Value& b) { return compareValues(a, b) == 0; });
  linkValues_ = std::move(link);
  ++viewKeySerial_;
  if (sameRange) return;
  first();
}

// --- filters

void Dataset::compileFilter() {
  // A blank text leaves no expression, so only onFilterRecord can then refuse rows. Names are
  // looked up among the stored fields.
  filterExpr_.reset();
  if (filterText_.find_first_not_of(" \t") == std::string::npos) return;
  filterExpr_.emplace(FilterExpression::parse(
      filterText_, [this](std::string_view name) { return store_->fieldIndex(name); }));
}

void Dataset::setFilter(const std::string& text) {
  const std::string old = filterText_;
  filterText_ = text;
  if (!isOpen()) return;
  try {
    compileFilter();
  } catch (...) {
    // A text that does not parse leaves the former filter working, and the error goes on to the
    // caller. On a closed dataset the text is just stored and an error comes from open().
    filterText_ = old;
    compileFilter();
    throw;
  }
  if (filtered_) first();
}

void Dataset::setFiltered(bool on) {
  filtered_ = on;
  // Switching on again re-applies the filter: callbacks that read other
  // cursors then see where those stand now.
  if (isOpen()) first();
}

// --- editing

void Dataset::edit() {
  checkOpen();
  if (isEditing()) return;
  checkWritable();
  // Editing an empty view starts a new record instead.
  if (!current_) {
    insert();
    return;
  }
  // Another dataset on the same store may have deleted the row under this cursor.
  if (!current_->alive) throw engineError(EngineFault::RecordDeleted);
  if (beforeEdit) beforeEdit(*this);
  // The handler may have begun an edit itself.
  if (isEditing()) return;
  buffer_.begin(current_->values);
  // post() compares this with the store's version to learn whether the table was written to since
  // the edit began.
  editVersion_ = store_->version();
  editRow_ = current_;
  state_ = DatasetState::Edit;
  notifyStateChange();
  if (afterEdit) afterEdit(*this);
}

void Dataset::beginInsert() {
  beforeInsertRow_ = current_;
  buffer_.beginEmpty(store_->schema().fields.size());
  // The new record starts with the master's values in the link fields, so it belongs to the detail
  // view it was made in.
  if (linkValues_)
    for (std::size_t k = 0; k < linkFieldsHere_.size(); ++k)
      buffer_.set(static_cast<std::size_t>(linkFieldsHere_[k]), (*linkValues_)[k]);
  editRow_.reset();
  state_ = DatasetState::Insert;
  bof_ = eof_ = false;
}

void Dataset::insert() { insertRecord(false); }

void Dataset::append() { insertRecord(true); }

void Dataset::insertRecord(bool atEnd) {
  checkOpen();
  checkBrowseMode();
  checkWritable();
  if (beforeInsert) beforeInsert(*this);
  if (beforeScroll) beforeScroll(*this);
  if (isEditing()) return;
  beginInsert();
  appending_ = atEnd;
  // Nobody has been told of the insert yet, so on an error the former row is put back quietly. If
  // the handler has already ended the insert, nothing is undone.
  try {
    calculate();
    if (onNewRecord) onNewRecord(*this);
  } catch (...) {
    if (state_ == DatasetState::Insert) {
      state_ = DatasetState::Browse;
      buffer_.clear();
      setCurrent(beforeInsertRow_, bof_, eof_);
      beforeInsertRow_.reset();
      resync();
      calculate();
    }
    throw;
  }
  notifyStateChange();
  notifyDataChange(nullptr);
  if (afterInsert) afterInsert(*this);
  if (afterScroll) afterScroll(*this);
}

void Dataset::post() {
  checkOpen();
  if (!isEditing()) return;
  if (beforePost) beforePost(*this);
  if (!isEditing()) return;  // the handler posted or cancelled already
  RowPtr row;
  // An edited record keeps the place it was found at unless its post moves
  // rows: the next step then needs no search for it.
  const bool editingCurrent = state_ == DatasetState::Edit && editRow_ == current_;
  // Taken now because setCurrent() below overwrites both.
  const std::size_t index = currentIndex_;
  const std::uint64_t indexVersion = currentIndexVersion_;
  if (state_ == DatasetState::Insert) {
    row = session_.insertRow(*store_, buffer_.packed());
  } else {
    // An edit that changed nothing has nothing to write (the record is
    // still checked for removal).
    // No write to the table since the edit began: the record is still the
    // one the buffer began from.
    const bool asBegun = editVersion_ == store_->version();
    buffer_.changesFrom(editRow_->values, asBegun, postChanges_);
    if (!editRow_->alive || !postChanges_.empty()) session_.updateRow(*store_, editRow_, postChanges_);
    row = editRow_;
  }
  // Reached only after the session took the record: if it throws, the edit and its buffer stay for
  // another try or a cancel.
  state_ = DatasetState::Browse;
  buffer_.clear();
  editRow_.reset();
  beforeInsertRow_.reset();
  // The posted record becomes the current one even if the filter or range no longer admits it; the
  // next resync() moves off it.
  setCurrent(std::move(row), false, false);
  // The old version is put back with the index. If the post moved rows, positionOf() sees that
  // they disagree and checks or searches instead of trusting the index.
  if (editingCurrent) {
    currentIndex_ = index;
    currentIndexVersion_ = indexVersion;
  }
  calculate();
  notifyStateChange();
  notifyDataChange(nullptr);
  if (afterPost) afterPost(*this);
}

void Dataset::cancel() {
  checkOpen();
  if (!isEditing()) return;
  if (beforeCancel) beforeCancel(*this);
  if (!isEditing()) return;
  const bool wasInsert = state_ == DatasetState::Insert;
  state_ = DatasetState::Browse;
  buffer_.clear();
  editRow_.reset();
  // An edit never left its row, but an insert has to return to the row that was current before it.
  if (wasInsert) {
    setCurrent(beforeInsertRow_, bof_, eof_);
    beforeInsertRow_.reset();
  }
  if (current_ && !current_->alive) resync();
  // beginInsert() cleared both flags, so a cancelled insert into an empty view must set them
  // again.
  if (!current_) bof_ = eof_ = true;
  calculate();
  notifyStateChange();
  notifyDataChange(nullptr);
  if (afterCancel) afterCancel(*this);
}

void Dataset::deleteRecord() { deleteRecord({}); }

void Dataset::deleteRecord(const std::function<void()>& confirm) {
  checkOpen();
  // The new record is not in the store, so dropping it is enough; neither the delete handlers nor
  // `confirm` are called.
  if (state_ == DatasetState::Insert) {
    cancel();
    return;
  }
  checkWritable();
  if (!current_) throw engineError(EngineFault::EmptyDataset);
  if (!current_->alive) throw engineError(EngineFault::RecordDeleted);
  if (beforeDelete) beforeDelete(*this);
  // Runs after beforeDelete and before the store is changed, so throwing here keeps the record.
  if (confirm) confirm();
  if (beforeScroll) beforeScroll(*this);
  const RowPtr victim = state_ == DatasetState::Edit ? editRow_ : current_;
  if (!victim) return;
  session_.deleteRow(*store_, victim);
  const bool wasEditing = isEditing();
  state_ = DatasetState::Browse;
  buffer_.clear();
  editRow_.reset();
  const Bounds b = bounds();
  // The successor now stands at the deleted row's place. From A, B, C, deleting B lands on C, and
  // deleting C lands on B.
  const std::size_t pos = positionOf(victim);
  if (auto i = firstAcceptedFrom(pos, b)) setCurrent(store_->at(*i), false, false, *i);
  else if (auto j = lastAcceptedBefore(pos, b)) setCurrent(store_->at(*j), false, false, *j);
  else setCurrent(nullptr, true, true);
  calculate();
  if (wasEditing) notifyStateChange();
  notifyDataChange(nullptr);
  if (afterDelete) afterDelete(*this);
  if (afterScroll) afterScroll(*this);
}

// Empty values are passed over, so what the master link or onNewRecord put in stays. Values beyond
// the stored fields are ignored, and a failure cancels the insert before the error goes on.
void Dataset::appendRecord(const std::vector<Value>& values) {
  append();
  try {
    const int width = static_cast<int>(store_->schema().fields.size());
    for (int i = 0; i < width && i < static_cast<int>(values.size()); ++i)
      if (!values[i].isEmpty()) byIndex_[i]->setValue(values[i]);
    post();
  } catch (...) {
    if (isEditing()) cancel();
    throw;
  }
}

void Dataset::appendWholeRecord(const std::vector<Value>& values) {
  std::vector<ValueView> views;
  views.reserve(values.size());
  for (const Value& v : values) views.push_back(v.view());
  appendWholeRecord(std::span<const ValueView>(views));
}

void Dataset::appendWholeRecord(std::span<const ValueView> values) {
  checkOpen();
  // Calculated fields and onChange handlers expect each assignment to be announced, so with these
  // the record is filled field by field.
  const bool fieldsReact = !calcDefs_.empty() || onCalcFields ||
                           std::any_of(byIndex_.begin(), byIndex_.end(), [](const Field* f) { return bool(f->onChange); });
  if (fieldsReact) {
    std::vector<Value> owned;
    owned.reserve(values.size());
    for (const ValueView& v : values) owned.push_back(Value::of(v));
    appendRecord(owned);
    return;
  }
  // This shorter way writes to the buffer directly. Sources hear of the record from append() and
  // post(), not of its single fields.
  append();
  try {
    const std::size_t width = std::min(store_->schema().fields.size(), values.size());
    if (buffer_.changed()) {
      // The new record began with values of its own (its master's link, what
      // onNewRecord gave it): the values given are set over them.
      for (std::size_t i = 0; i < width; ++i) {
        const FieldDef& def = byIndex_[i]->def_;
        if (!values[i].isEmpty() && def.type != FieldType::AutoInc)
          buffer_.set(i, coerceToField(def, Value::of(values[i])));
      }
    } else {
      // A blank record: the given values alone make it, built at once.
      wholeRecord_.begin(store_->schema().fields.size());
      for (std::size_t i = 0; i < width; ++i) {
        const FieldDef& def = byIndex_[i]->def_;
        if (values[i].isEmpty() || def.type == FieldType::AutoInc) continue;
        if (fieldTakesAsIs(def, values[i])) wholeRecord_.value(i, values[i]);
        else wholeRecord_.value(i, coerceToField(def, Value::of(values[i])).view());
      }
      buffer_.begin(wholeRecord_.finish());
    }
    post();
  } catch (...) {
    if (isEditing()) cancel();
    throw;
  }
}

// A closed dataset can be emptied too: the store is acquired just for this call and the cursor has
// nothing to update.
void Dataset::emptyTable(TableContents contents) {
  if (!isOpen()) {
    if (readOnly_) throw engineError(EngineFault::ReadOnlyDataset);
    auto store = session_.acquire(session_.resolvePath(folder_, tableName_));
    session_.emptyTable(*store, contents);
    return;
  }
  checkWritable();
  // The rows are about to go, so a pending edit is dropped instead of posted.
  if (isEditing()) cancel();
  session_.emptyTable(*store_, contents);
  setCurrent(nullptr, true, true);
  calculate();
  notifyDataChange(nullptr);
}

// --- many records at once

std::vector<RowPtr> Dataset::viewRows() {
  // Neither moves the cursor nor posts an edit. A row in the list may be deleted later; gotoRow()
  // then returns false.
  checkOpen();
  std::vector<RowPtr> rows;
  const Bounds b = bounds();
  for (std::size_t i = b.lo; i < b.hi && i < store_->size(); ++i)
    if (accepts(*store_->at(i))) rows.push_back(store_->at(i));
  return rows;
}

bool Dataset::gotoRow(const RowPtr& row) {
  checkOpen();
  checkBrowseMode();
  if (!inView(row)) return false;
  moveTo(row, false, false);
  return true;
}

// Lets the fields show another row without moving the cursor. The former record and calculated
// values are kept, so scopes can be nested if they end in reverse order.
Dataset::RowScope::RowScope(Dataset& dataset, const RowPtr& row)
    : dataset_(dataset), previous_(dataset.displayRecord_), previousCalc_(dataset.calcValues_) {
  dataset.checkOpen();
  // The record being edited is shown with its unposted values. A null row stands for the record
  // being inserted.
  const bool edited = dataset.isEditing() && (row ? row == dataset.editRow_ : dataset.state_ == DatasetState::Insert);
  // A record that is not there (an insert that ended) reads empty.
  if (edited) held_ = dataset.buffer_.record();
  else held_ = row ? row->values.unpack() : Record(dataset.store_->schema().fields.size());
  dataset.displayRecord_ = &held_;
  // The destructor does not run when a constructor throws, so the former state is put back here.
  try {
    dataset.calculate();
  } catch (...) {
    dataset.displayRecord_ = previous_;
    dataset.calcValues_ = std::move(previousCalc_);
    throw;
  }
}

Dataset::RowScope::~RowScope() {
  dataset_.displayRecord_ = previous_;
  dataset_.calcValues_ = std::move(previousCalc_);
}

// --- refresh and display

void Dataset::refresh() {
  checkOpen();
  checkBrowseMode();
  // Works on the rows already in the store; reloadFromFile() is the call that has them read again.
  ++viewChanges_;
  resync();
  calculate();
  notifyDataChange(nullptr);
}

void Dataset::reloadFromFile() {
  checkOpen();
  checkBrowseMode();
  store_->reload();
  refresh();
}

void Dataset::disableControls() { ++disableCount_; }

void Dataset::enableControls() {
  // Calls may be nested and the last one counts; a call without a matching disableControls() is
  // ignored.
  if (disableCount_ == 0) return;
  if (--disableCount_ > 0) return;
  // Changes held back meanwhile are told as one change of the whole record. State changes are not
  // held back.
  if (heldBack_ && isOpen()) {
    heldBack_ = false;
    notifyDataChange(nullptr);
  }
  heldBack_ = false;
}

void Dataset::calculateFields() {
  // Blanked first, so a field the handler does not set shows nothing left over from the previous
  // row. onCalcFields must be set when this is called.
  std::fill(calcValues_.begin(), calcValues_.end(), Value());
  Restore<bool> guard(inCalc_, true);
  onCalcFields(*this);
}

void Dataset::notifyStateChange() {
  if (sources_.empty()) return;
  const auto sources = sources_;
  for (DataSource* s : sources)
    if (contains(sources_, s)) s->tellStateChange();
}

void Dataset::tellSources(Field* field) {
  const auto sources = sources_;
  for (DataSource* s : sources) {
    if (!contains(sources_, s)) continue;
    const auto details = s->details_;
    for (Dataset* d : details) {
      if (!contains(s->details_, d)) continue;
      // Null means that the whole record changed, which concerns each detail. For a single field
      // only details linked by it follow: with a link on "ID", a change of "NAME" leaves them
      // alone.
      bool linked = field == nullptr;
      for (const auto& n : d->masterFieldNames_) linked = linked || sameName(n, field->name());
      if (linked) d->masterChanged();
    }
    // Told after the details have moved, so a listener that reads them finds the rows of the new
    // master record.
    if (contains(sources_, s)) s->tellDataChange(field);
  }
}

}  // namespace db
