#pragma once
// Datasets: cursors over table files, in the manner of the desktop table
// components the data modules are written for.
//
//   db::Session session(files);                       // one per program
//   db::Dataset profile(session, folder, "Baza2.db");
//   db::DataSource dsProfile(profile);
//   db::Dataset trasa(session, folder, "Baza3.db");
//   trasa.setMasterSource(&dsProfile, "N0;N1;N2;N3"); // detail follows master
//   trasa.setFilter("(N9 = 'PZ') or (N9 = 'PW')");
//   trasa.setFiltered(true);
//   trasa.field("Mb").onChange = [&](db::Field& f) { ... };
//   profile.open(); trasa.open();
//   for (trasa.first(); !trasa.eof(); trasa.next()) sum += trasa.field("N8").asFloat();
//   trasa.edit(); trasa.field("N11").setAsString("PZ7"); trasa.post();
//
// Order and view. A cursor shows the records of its file in primary-key order
// (file order for a table without a key), narrowed by its master link, its
// range and, while filtering is on, its text filter and its record callback.
// Every cursor over one file shares one store: a post through one cursor is
// seen by all others at once and reaches the file before post() returns.
//
// Position. first(), last(), next(), prior() move within the view; eof() is
// true after next() at the last record, after last(), and on an empty view;
// bof() after first() and prior() at the first record. After last() or a
// failed next() the cursor still stands on the last record, so its fields can
// be read. A record posted with a changed key moves to its place in key
// order and the cursor stays on it, even when it has left the cursor's range
// or filter; the next move continues from its new place.
//
// States and events (each handler optional; a Before handler that throws
// db::SilentAbort cancels the operation and leaves everything as it was):
//   move (first/last/next/prior/moveBy/findKey/findNearest/locate/gotoCurrent):
//       pending edit posted; beforeScroll; move; onCalcFields; details
//       follow, then data sources' onDataChange(nullptr); afterScroll
//       (a move that finds nothing or cannot move fires none of them)
//   insert()/append(): pending edit posted; beforeInsert; beforeScroll;
//       state Insert with an empty record (master link fields filled);
//       onCalcFields; onNewRecord; onStateChange, onDataChange(nullptr);
//       afterInsert; afterScroll
//   edit(): (no-op while editing; insert() on an empty view) beforeEdit;
//       state Edit; onStateChange; afterEdit
//   field assignment (Edit/Insert only, also when code assigns): value stored;
//       onCalcFields; the field's onChange; details linked on that field
//       follow; data sources' onDataChange(&field)
//   post(): (no-op in Browse) beforePost; record written (key, links,
//       cascade); state Browse; onCalcFields; onStateChange,
//       onDataChange(nullptr); afterPost. A failed write keeps the Edit or
//       Insert state and the typed values.
//   cancel(): (no-op in Browse) beforeCancel; state Browse (an insert
//       returns to the record current before it); onCalcFields;
//       onStateChange, onDataChange(nullptr); afterCancel
//   deleteRecord(): (Insert: cancel() instead) empty view: EngineError
//       "Cannot perform this operation on an empty dataset"; beforeDelete;
//       beforeScroll; record removed; onto the following record (or the new
//       last); onCalcFields; onDataChange(nullptr); afterDelete; afterScroll
//   deleteRecord(confirm): as deleteRecord(), with `confirm` run right after
//       beforeDelete (the table's own rules have let the record go); it
//       keeps the record by throwing
// Handlers may use the same dataset again, e.g. post() from a field's
// onChange and edit() again afterwards.
//
// Display of many records (grids). viewRows() lists the stored records of
// the view in order; a RowScope makes the fields read one of them (its
// calculated fields computed for it) while the cursor stays where it is.
// Neither moves the cursor nor fires any event other than onCalcFields.
// gotoRow() moves onto a listed record as one move.
//
// Display updates. disableControls()/enableControls() nest; while disabled,
// data sources get no onDataChange and details do not follow; the last
// enableControls() sends one onDataChange(nullptr) when anything was held
// back, and the details then follow.
//
// Errors: EngineError with the engine's fixed texts (engine_error.h); field
// conversions throw ConversionError ("'x' is not a valid integer value").

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/edit_buffer.h"
#include "platform/db/filter_expression.h"
#include "platform/db/session.h"
#include "platform/db/silent_abort.h"
#include "platform/db/table_store.h"
#include "platform/db/value.h"
#include "platform/db/value_compare.h"

namespace db {

class Dataset;
class DataSource;

enum class DatasetState { Inactive, Browse, Edit, Insert };

// One field of a dataset: a named handle that stays valid for the dataset's
// life (also across close and open) and carries the field's onChange.
// Reading gives the current record (in Edit/Insert the record being edited);
// an empty value reads as "" and as 0.
class Field {
 public:
  const std::string& name() const { return name_; }
  int index() const { return index_; }  // position in the record, -1 before open
  FieldType type() const { return def_.type; }
  int size() const { return def_.size; }
  bool isCalculated() const { return calculated_; }
  Dataset& dataset() const { return *dataset_; }

  Value value() const;
  // The value as it reads, without building a Value or a text: what code
  // that only compares it uses (the text lives until the record changes).
  ValueView view() const;
  bool isNull() const;  // empty (for texts: the empty text)
  std::string asString() const;
  std::int64_t asInteger() const;  // floats rounded half to even
  double asFloat() const;
  bool asBoolean() const { return asInteger() != 0; }

  // Assignments need Edit or Insert state (calculated fields: inside
  // onCalcFields). Texts are cut to an Alpha field's width; "" empties a
  // field. Writes to an auto-increment field are ignored: the table numbers
  // its records.
  void setValue(const Value& v);
  void setAsString(std::string_view s);
  void setAsInteger(std::int64_t v);
  void setAsFloat(double v);
  void clear() { setValue(Value()); }

  std::function<void(Field&)> onChange;
  // Runs before a non-empty text is assigned with setAsString (what a user
  // types): it refuses a text the field cannot mean by throwing, and the
  // field keeps its value.
  std::function<void(Field&, std::string_view)> onValidateText;

 private:
  friend class Dataset;
  Field(Dataset& ds, std::string name) : dataset_(&ds), name_(std::move(name)) {}
  Dataset* dataset_;
  std::string name_;
  FieldDef def_;
  int index_ = -1;
  bool calculated_ = false;
  // Named by code while the dataset was closed: every later open requires
  // the table to have it. Handles an open made for the table's own fields
  // are not required, so a table opened earlier leaves nothing the next
  // open of another table would miss.
  bool required_ = false;
};

// Links a dataset to its observers: forms (onDataChange, onStateChange) and
// detail datasets (setMasterSource). Must not outlive its dataset.
class DataSource {
 public:
  explicit DataSource(Dataset& dataset);
  ~DataSource();
  DataSource(const DataSource&) = delete;
  DataSource& operator=(const DataSource&) = delete;

  Dataset& dataset() const { return *dataset_; }
  // nullptr: the record or the whole dataset changed (scroll, post, cancel,
  // insert, delete, refresh, open); a field: that field was assigned.
  std::function<void(Field*)> onDataChange;
  std::function<void()> onStateChange;

  // Widgets that show the dataset listen beside the two slots above: each
  // comes and goes by its id without disturbing the other listeners, and is
  // told after the slots. `gone` runs when the data source or its dataset is
  // destroyed while the listener is still there.
  struct Listener {
    std::function<void(Field*)> dataChange;
    std::function<void()> stateChange;
    std::function<void()> gone;
  };
  int addListener(Listener listener);
  void removeListener(int id);

 private:
  friend class Dataset;
  void tellDataChange(Field* field);
  void tellStateChange();
  void tellGone();
  bool hasListener(int id) const;

  Dataset* dataset_;
  std::vector<Dataset*> details_;
  std::vector<std::pair<int, std::shared_ptr<Listener>>> listeners_;
  int nextListener_ = 1;
};

struct LocateOptions {
  bool caseInsensitive = false;
  bool partialKey = false;  // a text matches when the field starts with it
};

class Dataset {
 public:
  Dataset(Session& session, std::string folder = {}, std::string tableName = {});
  ~Dataset();
  Dataset(const Dataset&) = delete;
  Dataset& operator=(const Dataset&) = delete;

  // --- binding and lifecycle -------------------------------------------
  void setFolder(std::string folder);  // only while closed
  void setTableName(std::string name);
  const std::string& folder() const { return folder_; }
  const std::string& tableName() const { return tableName_; }
  const std::string& path() const;  // resolved file path while open
  void setReadOnly(bool readOnly);  // changes refused: "Cannot modify a read-only dataset"
  bool readOnly() const;

  // Opens on the first record of the view. Throws "Open operation failed",
  // "Corrupt", or "Field 'X' not found" for a field named before opening that
  // the table lacks.
  void open();
  void close();  // a pending edit is cancelled
  bool isOpen() const { return state_ != DatasetState::Inactive; }
  DatasetState state() const { return state_; }
  bool isEditing() const { return state_ == DatasetState::Edit || state_ == DatasetState::Insert; }

  // --- fields ----------------------------------------------------------
  // By name (any letter case). Before open it creates the handle so handlers
  // can be bound; after open an unknown name throws "Field 'X' not found".
  Field& field(std::string_view name) {
    // Code asks for fields by name in its inner loops: a stored field of an
    // open dataset takes one hash look-up and nothing else.
    if (store_ && state_ != DatasetState::Inactive) {
      const int i = store_->fieldIndex(name);
      if (i >= 0) return *byIndex_[static_cast<std::size_t>(i)];
    }
    return namedField(name);
  }
  Field* findField(std::string_view name);  // null when unknown (open dataset)
  // Numbers each open, never the same twice (0 while closed): what a field
  // found once may be kept by.
  std::uint64_t openSerial() const { return openSerial_; }
  Field& field(int index);                  // by position in the record (open dataset)
  int fieldCount() const { return static_cast<int>(byIndex_.size()); }
  const TableSchema& schema() const;
  // A calculated field (not stored), filled by onCalcFields; declare before open.
  void addCalculatedField(const std::string& name, FieldType type = FieldType::Alpha, int size = 20);
  // The current record's stored values (the edited values in Edit/Insert).
  Record currentRecord() const;

  // --- navigation --------------------------------------------------------
  void first();
  void last();
  void next();
  void prior();
  int moveBy(int distance);  // returns the distance moved
  bool eof() const { return eof_; }
  bool bof() const { return bof_; }
  // Whether the cursor stands on the first (last) record of its view, with
  // no record of the view before (after) it; nothing moves. The end flags
  // tell only what the last move met: a step onto the last record leaves
  // eof() false until a further next() fails.
  bool atFirstRecord();
  bool atLastRecord();
  bool isEmpty();
  // Records in the view (range, master link and filter respected).
  int recordCount();

  // --- lookups -----------------------------------------------------------
  // Key lookups take as many key values as given (a key prefix), in key
  // field order; values are converted to the fields' kinds.
  // findKey: onto the first record of the view with that key prefix; false
  // and no move when there is none.
  bool findKey(const std::vector<Value>& keyValues);
  // findNearest: onto the first record whose key is not below the values;
  // beyond all records onto the last one with eof() true.
  void findNearest(const std::vector<Value>& keyValues);
  // locate: scan of the view from its first record for the record whose
  // fields ("N9;N11") equal the values; false and no move when none.
  bool locate(std::string_view fieldNames, const std::vector<Value>& values, LocateOptions options = {});
  // Onto the record on which `other` (a cursor over the same file) stands;
  // when that record is outside this cursor's view, onto the nearest record
  // of the view after it.
  void gotoCurrent(const Dataset& other);
  // True when both stand on the same stored record.
  bool isOnSameRecord(const Dataset& other) const;

  // --- ranges and master-detail ----------------------------------------
  // Narrows the view to keys between low and high (key prefixes, inclusive).
  void setRange(const std::vector<Value>& low, const std::vector<Value>& high);
  void cancelRange();
  // Detail link: the view holds only records whose fields of these names
  // equal the master's current record; the cursor goes to its first record
  // whenever the master moves, posts, cancels or refreshes. Fields that are
  // the leading key fields are looked up by key, others scanned.
  void setMasterSource(DataSource* master, std::string_view masterFields);
  // Switches the link fields at run time ("" removes the link).
  void setMasterFields(std::string_view masterFields);
  void clearMasterSource() { setMasterSource(nullptr, {}); }
  DataSource* masterSource() const { return master_; }
  std::string masterFields() const;

  // --- filters -----------------------------------------------------------
  // The text is parsed when set (syntax errors throw EngineError); it
  // applies, together with onFilterRecord, while filtered() is on.
  void setFilter(const std::string& text);
  const std::string& filter() const { return filterText_; }
  void setFiltered(bool on);
  bool filtered() const { return filtered_; }
  // Per-record callback: fields of this dataset read the candidate record; it
  // may read and move other cursors, but must not change records.
  std::function<bool(Dataset&)> onFilterRecord;

  // --- editing -----------------------------------------------------------
  void edit();
  void insert();
  void append();  // as insert(): records take their key position when posted
  void post();
  void cancel();
  void deleteRecord();
  void deleteRecord(const std::function<void()>& confirm);
  // Append, assign the values by field position, post.
  void appendRecord(const std::vector<Value>& values);
  // The same for a record given whole, as bulk loads append them: the values
  // go into the new record at once and the post tells the observers, instead
  // of an assignment and a notification per field. A dataset whose fields
  // react to assignments (change handlers, calculated fields) takes them
  // field by field as appendRecord does.
  void appendWholeRecord(const std::vector<Value>& values);
  // The same from values read where they lie (valid until the call returns):
  // a copy from another table builds no Value for each field.
  void appendWholeRecord(std::span<const ValueView> values);
  // Deletes every record of the table (works open or closed). A working
  // table the program rebuilds from the others says so (see TableContents).
  void emptyTable(TableContents contents = TableContents::Kept);

  // --- many records at once (grids) ---------------------------------------
  // The stored records of the view, first to last.
  std::vector<RowPtr> viewRows();
  // The stored record the cursor stands on (the edited one in Edit; in
  // Insert the one the insert started from, to which a cancel returns); null
  // on an empty view.
  const RowPtr& currentRow() const { return current_; }
  // True in Insert state when the record was begun by append() (shown after
  // the last record rather than before the current one).
  bool appending() const { return state_ == DatasetState::Insert && appending_; }
  // Changes whenever the records of the view may have changed: a write
  // through any cursor over the file, open, close, refresh(), first() and
  // last() (so also a new master record, range or filter). Plain moves keep
  // it; a record callback that reads other cursors is not followed.
  struct ViewVersion {
    std::uint64_t store = 0, view = 0;
    bool operator==(const ViewVersion&) const = default;
  };
  ViewVersion viewVersion() const { return {store_ ? store_->version() : 0, viewChanges_}; }
  // Onto a record of viewRows() as one move (pending edit posted, scroll
  // events once); false and no move when it is no longer in the view.
  bool gotoRow(const RowPtr& row);

  // While it lives the fields read `row` (null: the record being inserted;
  // the record being edited reads its edited values). Assignments are
  // refused meanwhile, except to calculated fields inside onCalcFields.
  class RowScope {
   public:
    RowScope(Dataset& dataset, const RowPtr& row);
    ~RowScope();
    RowScope(const RowScope&) = delete;
    RowScope& operator=(const RowScope&) = delete;

   private:
    Dataset& dataset_;
    const Record* previous_;
    Record previousCalc_;
    Record held_;  // the row's values while they are read
  };

  // --- refresh and display -----------------------------------------------
  // Posts a pending edit, re-validates the position (a record deleted or no
  // longer in the view gives way to the next one) and notifies like a move.
  void refresh();
  // Re-reads the file into the shared store (all cursors over it re-sync).
  void reloadFromFile();
  void disableControls();
  void enableControls();
  bool controlsDisabled() const { return disableCount_ > 0; }

  // --- events ------------------------------------------------------------
  using Handler = std::function<void(Dataset&)>;
  Handler beforeInsert, afterInsert, onNewRecord, beforeEdit, afterEdit, beforePost, afterPost,
      beforeCancel, afterCancel, beforeDelete, afterDelete, beforeScroll, afterScroll, onCalcFields;

 private:
  friend class Field;
  friend class DataSource;

  struct Bounds {
    std::size_t lo = 0, hi = 0;
  };

  void checkOpen() const {
    if (state_ == DatasetState::Inactive) throwClosed();
  }
  [[noreturn]] static void throwClosed();
  void checkWritable() const;
  void checkBrowseMode();
  Field& makeField(const std::string& name);
  int resolveFieldIndex(std::string_view name) const;
  Field& namedField(std::string_view name);

  Value readValue(int index) const;
  // What fields read: inline for the common case, a stored field of the
  // current or edited record.
  ValueView readView(int index) const {
    checkOpen();
    const auto i = static_cast<std::size_t>(index);  // a negative index fails the test below
    if (!filterRow_ && !displayRecord_ && i < storeWidth_) {
      if (isEditing()) return buffer_.view(i);
      return current_ ? current_->values.view(i) : ValueView{};
    }
    return readOtherView(index);
  }
  ValueView readOtherView(int index) const;
  void assign(Field& f, Value v);
  void assignView(Field& f, const ValueView& v);

  Bounds bounds() const;
  bool accepts(const StoredRow& row);
  std::size_t positionOf(const RowPtr& row) const;  // store index (clamped)
  std::optional<std::size_t> firstAcceptedFrom(std::size_t from, Bounds b);
  std::optional<std::size_t> lastAcceptedBefore(std::size_t to, Bounds b);
  void resync();
  static constexpr std::size_t kNoIndex = static_cast<std::size_t>(-1);
  void setCurrent(RowPtr row, bool bof, bool eof, std::size_t index = kNoIndex);
  bool inView(const RowPtr& row);
  void moveTo(RowPtr target, bool bof, bool eof, std::size_t index = kNoIndex);
  void moveToIndex(std::size_t index, bool bof, bool eof) { moveTo(store_->at(index), bof, eof, index); }

  // Called as often as the sources are told; most datasets calculate nothing.
  void calculate() {
    if (onCalcFields) calculateFields();
  }
  void calculateFields();
  // Every field set and every move tells the sources; most datasets have
  // none, so that test stays where it is called.
  void notifyDataChange(Field* field) {
    if (disableCount_ > 0) {
      heldBack_ = true;
      return;
    }
    if (!sources_.empty()) tellSources(field);
  }
  void tellSources(Field* field);
  void notifyStateChange();
  void masterChanged();
  void rebindMasterFields();
  void compileFilter();
  std::vector<Value> masterValues() const;
  std::vector<Value> coercedKey(const std::vector<Value>& values) const;
  void beginInsert();
  void insertRecord(bool atEnd);

  Session& session_;
  std::uint64_t openSerial_ = 0;
  std::string folder_, tableName_;
  bool readOnly_ = false;
  std::shared_ptr<TableStore> store_;
  std::size_t storeWidth_ = 0;  // the store's fields, which every field read checks against
  DatasetState state_ = DatasetState::Inactive;

  std::map<std::string, std::unique_ptr<Field>> fields_;  // by upper-cased name
  std::vector<Field*> byIndex_;
  std::vector<FieldDef> calcDefs_;
  Record calcValues_;
  bool inCalc_ = false;

  RowPtr current_;
  // Store index of current_ while the store is unchanged (saves a key search
  // per step when walking).
  std::size_t currentIndex_ = kNoIndex;
  std::uint64_t currentIndexVersion_ = 0;  // the store's layout version when the index was taken
  bool bof_ = true, eof_ = true;
  EditBuffer buffer_;  // Edit/Insert
  PackedRecordBuilder wholeRecord_;  // what appendWholeRecord builds, kept for its buffers
  FieldChanges postChanges_;  // scratch of post(): the fields it changes
  std::uint64_t editVersion_ = 0;  // the store's version when the edit began
  RowPtr editRow_;     // Edit
  RowPtr beforeInsertRow_;
  const StoredRow* filterRow_ = nullptr;
  const Record* displayRecord_ = nullptr;  // RowScope
  bool appending_ = false;
  std::uint64_t viewChanges_ = 0;

  std::optional<std::pair<std::vector<Value>, std::vector<Value>>> range_;
  DataSource* master_ = nullptr;
  std::vector<std::string> masterFieldNames_;
  std::vector<int> linkFieldsHere_;
  bool linkIsKeyPrefix_ = false;
  std::optional<std::vector<Value>> linkValues_;  // set while the master is open
  // The master's fields the link reads, found once per opening of the master.
  mutable std::vector<int> masterIndexes_;
  mutable const Dataset* masterIndexesOf_ = nullptr;
  mutable std::uint64_t masterIndexesSerial_ = 0;
  // The bounds last found and what they were found for: walking a detail
  // range of a large table asks for them at every step, and they change
  // only when the link, the range or the order of the rows does.
  // Bumped whenever the link, its kind or the range is set: a memo taken
  // since then needs no comparison of values.
  std::uint64_t viewKeySerial_ = 0;
  struct BoundsMemo {
    const TableStore* store = nullptr;
    std::uint64_t layout = 0;
    std::uint64_t viewKeySerial = 0;
    std::optional<std::vector<Value>> link;
    std::optional<std::pair<std::vector<Value>, std::vector<Value>>> range;
    Bounds found;
  };
  mutable std::optional<BoundsMemo> boundsMemo_;

  std::string filterText_;
  std::optional<FilterExpression> filterExpr_;
  bool filtered_ = false;

  std::vector<DataSource*> sources_;
  int disableCount_ = 0;
  bool heldBack_ = false;
};

// Field reads are inline: the computation makes millions of them.
inline ValueView Field::view() const { return dataset_->readView(index_); }

inline bool Field::isNull() const {
  const ValueView v = dataset_->readView(index_);
  return v.isEmpty() || (v.isText() && v.text.empty());
}

inline std::string Field::asString() const {
  const ValueView v = dataset_->readView(index_);
  // Most fields of a wide record are empty: their text is made here as well.
  if (v.kind == ValueView::Kind::Empty) return {};
  return v.kind == ValueView::Kind::Text ? std::string(v.text) : valueAsString(v);
}

inline std::int64_t Field::asInteger() const {
  const ValueView v = dataset_->readView(index_);
  return v.kind == ValueView::Kind::Integer ? v.integer : valueAsInteger(v);
}

inline double Field::asFloat() const {
  const ValueView v = dataset_->readView(index_);
  return v.kind == ValueView::Kind::Number ? v.number : valueAsFloat(v);
}

// As is the set of a number, which it makes nearly as often.
inline void Field::setAsFloat(double v) { dataset_->assignView(*this, ValueView::ofNumber(v)); }

// A field named once in code that reads or assigns it many times: the name
// is looked up in a dataset on first use and again only when another
// dataset, or another open of it, is given.
//
//   static db::FieldKey kMb("N8");
//   total += kMb.in(trasa).asFloat();
class FieldKey {
 public:
  explicit FieldKey(std::string_view name) : name_(name) {}
  const std::string& name() const { return name_; }
  Field& in(Dataset& ds) {
    if (field_ && dataset_ == &ds && serial_ == ds.openSerial()) return *field_;
    return find(ds);
  }

 private:
  Field& find(Dataset& ds);
  std::string name_;
  const Dataset* dataset_ = nullptr;
  std::uint64_t serial_ = 0;
  Field* field_ = nullptr;
};

}  // namespace db
