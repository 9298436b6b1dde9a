#include "platform/ui/data_grid.h"

#include <QAbstractTableModel>
#include <QApplication>
#include <QCoreApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLineEdit>
#include <QMouseEvent>
#include <QPainter>
#include <QScopedValueRollback>
#include <algorithm>

#include "platform/db/silent_abort.h"
#include "platform/db/typed_text.h"
#include "platform/text/codepage.h"
#include "platform/text/typed_characters.h"
#include "platform/ui/event_guard.h"

namespace ui {

namespace {

const char* const kEditorRow = "dataGridRow";
const char* const kEditorColumn = "dataGridColumn";
const char* const kEditorOriginal = "dataGridOriginal";
const char* const kEditorLoaded = "dataGridLoaded";

// The cell editor keeps every key it is given: one it has no use for must
// not travel on to the grid, which hands the keys of an open editor back to
// it.
class CellEditor : public QLineEdit {
 public:
  using QLineEdit::QLineEdit;

 protected:
  void keyPressEvent(QKeyEvent* event) override {
    QLineEdit::keyPressEvent(event);
    event->accept();
  }
};

bool sameFieldName(const std::string& a, const std::string& b) { return text::upperAscii(a) == text::upperAscii(b); }

Qt::KeyboardModifiers plainModifiers(const QKeyEvent& e) { return e.modifiers() & ~Qt::KeypadModifier; }

// Room for a cell's or a heading's text: the column less the margins the
// style draws inside it.
constexpr int kTextMargins = 8;
constexpr qreal kSmallestPointSize = 6.0;

// The font of a cell's or a heading's text: none (the grid's own) when the
// text fits the column less its margins.
QVariant fittedFont(const QFont& base, const QString& text, int width) {
  if (text.isEmpty() || width <= 0) return {};
  const int room = width - kTextMargins;
  if (QFontMetrics(base).horizontalAdvance(text) <= room) return {};
  return FontFitting(base, text, room);
}

}  // namespace

QFont FontFitting(const QFont& base, const QString& text, int room) {
  if (QFontMetrics(base).horizontalAdvance(text) <= room) return base;
  QFont f(base);
  qreal size = f.pointSizeF() > 0 ? f.pointSizeF() : 9.0;
  while (size > kSmallestPointSize) {
    size -= 0.5;
    f.setPointSizeF(size);
    if (QFontMetrics(f).horizontalAdvance(text) <= room) break;
  }
  return f;
}

// ------------------------------------------------------------------ model

class DataGridModel : public QAbstractTableModel {
 public:
  explicit DataGridModel(DataGrid& grid) : QAbstractTableModel(&grid), grid_(grid) {}

  int rowCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(grid_.rows_.size());
  }
  int columnCount(const QModelIndex& parent = {}) const override {
    return parent.isValid() ? 0 : static_cast<int>(grid_.columns_.size());
  }

  QVariant data(const QModelIndex& index, int role) const override {
    if (!index.isValid()) return {};
    switch (role) {
      case Qt::DisplayRole:
        return grid_.textOf(index.row(), index.column(), false);
      case Qt::EditRole:
        return grid_.textOf(index.row(), index.column(), true);
      case Qt::FontRole:
        return fittedFont(grid_.font(), grid_.textOf(index.row(), index.column(), false),
                          grid_.columnWidth(index.column()));
      case Qt::TextAlignmentRole:
        return static_cast<int>(grid_.columns_[index.column()].alignment | Qt::AlignVCenter);
      case Qt::BackgroundRole: {
        const QColor& c = grid_.columns_[index.column()].color;
        return c.isValid() ? QVariant(c) : QVariant();
      }
      case Qt::ForegroundRole: {
        const QColor& c = grid_.columns_[index.column()].textColor;
        return c.isValid() ? QVariant(c) : QVariant();
      }
      default:
        return {};
    }
  }

  QVariant headerData(int section, Qt::Orientation orientation, int role) const override {
    if (orientation != Qt::Horizontal || section < 0 || section >= static_cast<int>(grid_.columns_.size())) return {};
    if (role == Qt::DisplayRole) return grid_.columns_[section].title;
    if (role == Qt::FontRole)
      return fittedFont(grid_.horizontalHeader()->font(), grid_.columns_[section].title,
                        grid_.columnWidth(section));
    return {};
  }

  Qt::ItemFlags flags(const QModelIndex& index) const override {
    if (!index.isValid()) return Qt::NoItemFlags;
    Qt::ItemFlags f = Qt::ItemIsEnabled | Qt::ItemIsSelectable;
    if (grid_.columnEditable(index.column())) f |= Qt::ItemIsEditable;
    return f;
  }

  void replaceRows(std::vector<db::RowPtr> rows) {
    beginResetModel();
    grid_.rows_ = std::move(rows);
    endResetModel();
  }
  void changedAll() {
    if (rowCount() > 0 && columnCount() > 0) emit dataChanged(index(0, 0), index(rowCount() - 1, columnCount() - 1));
  }
  void changedRow(int row) {
    if (row >= 0 && row < rowCount() && columnCount() > 0)
      emit dataChanged(index(row, 0), index(row, columnCount() - 1));
  }
  void changedColumn(int column) {
    if (rowCount() > 0) emit dataChanged(index(0, column), index(rowCount() - 1, column));
  }
  void addColumn(DataGrid::Column column) {
    const int at = columnCount();
    beginInsertColumns({}, at, at);
    grid_.columns_.push_back(std::move(column));
    endInsertColumns();
  }
  void clearColumns() {
    beginResetModel();
    grid_.columns_.clear();
    endResetModel();
  }
  void titleChanged(int column) { emit headerDataChanged(Qt::Horizontal, column, column); }

 private:
  DataGrid& grid_;
};

// --------------------------------------------------------------- delegate

void DataGridDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const {
  // The current cell is the selected one, as the hooks are told.
  QStyleOptionViewItem opt(option);
  if (index == grid_.currentIndex())
    opt.state |= QStyle::State_Selected;
  else
    opt.state &= ~QStyle::State_Selected;
  QStyledItemDelegate::paint(painter, opt, index);
  grid_.drawCellHook(*painter, opt, index);
}

QWidget* DataGridDelegate::createEditor(QWidget* parent, const QStyleOptionViewItem&, const QModelIndex& index) const {
  auto* editor = new CellEditor(parent);
  editor->setFrame(false);
  editor->setAlignment(grid_.columnAlignment(index.column()) | Qt::AlignVCenter);
  editor->setProperty(kEditorRow, index.row());
  editor->setProperty(kEditorColumn, index.column());
  grid_.editor_ = editor;
  return editor;
}

void DataGridDelegate::setEditorData(QWidget* editor, const QModelIndex& index) const {
  // Loaded once: a repaint of the row must not overwrite what is being typed.
  if (editor->property(kEditorLoaded).toBool()) return;
  auto* line = qobject_cast<QLineEdit*>(editor);
  if (!line) return;
  // The program's diameter sign is edited as the sign the sheets show; the
  // commit makes it the program's own again.
  QString text = grid_.textOf(index.row(), index.column(), true);
  text.replace(QChar(text::kProgramDiameterSign), QChar(0x00D8));
  line->setText(text);
  editor->setProperty(kEditorOriginal, text);
  editor->setProperty(kEditorLoaded, true);
}

void DataGridDelegate::setModelData(QWidget* editor, QAbstractItemModel*, const QModelIndex&) const {
  grid_.commitEditorWidget(editor);
}

void DataGridDelegate::destroyEditor(QWidget* editor, const QModelIndex& index) const {
  if (grid_.editor_ == editor) grid_.editor_ = nullptr;
  QStyledItemDelegate::destroyEditor(editor, index);
}

bool DataGridDelegate::eventFilter(QObject* object, QEvent* event) {
  auto* editor = qobject_cast<QWidget*>(object);
  if (editor && event->type() == QEvent::KeyPress)
    return grid_.editorKeyPress(editor, static_cast<QKeyEvent&>(*event));
  if (editor && event->type() == QEvent::KeyRelease) {
    grid_.runKeyUpHook(static_cast<QKeyEvent&>(*event));
    return false;
  }
  return QStyledItemDelegate::eventFilter(object, event);
}

// ------------------------------------------------------------ layout batch

namespace {

int openLayoutBatches = 0;

std::vector<QPointer<DataGrid>>& gridsAwaitingLayout() {
  static std::vector<QPointer<DataGrid>> grids;
  return grids;
}

}  // namespace

DataGridLayoutBatch::DataGridLayoutBatch() { ++openLayoutBatches; }

DataGridLayoutBatch::~DataGridLayoutBatch() {
  if (--openLayoutBatches > 0) return;
  std::vector<QPointer<DataGrid>> grids;
  grids.swap(gridsAwaitingLayout());
  for (const QPointer<DataGrid>& grid : grids)
    if (grid) grid->layOutDeferred();
}

bool DataGridLayoutBatch::open() { return openLayoutBatches > 0; }

void DataGridLayoutBatch::defer(DataGrid& grid) {
  if (grid.layoutDeferred_) return;
  grid.layoutDeferred_ = true;
  gridsAwaitingLayout().emplace_back(&grid);
}

// ------------------------------------------------------------------- grid

DataGrid::DataGrid(QWidget* parent) : QTableView(parent), model_(new DataGridModel(*this)) {
  // A grid without columns lays out at no cost: the one of the creation is
  // not put off.
  constructed_ = false;
  setModel(model_);
  setItemDelegate(new DataGridDelegate(*this));
  setSelectionMode(QAbstractItemView::SingleSelection);
  setSelectionBehavior(QAbstractItemView::SelectItems);
  setEditTriggers(QAbstractItemView::DoubleClicked | QAbstractItemView::EditKeyPressed |
                  QAbstractItemView::AnyKeyPressed);
  setTabKeyNavigation(true);
  verticalHeader()->hide();
  verticalHeader()->setMinimumSectionSize(1);
  verticalHeader()->setDefaultSectionSize(21);
  horizontalHeader()->setSectionsClickable(false);
  horizontalHeader()->setHighlightSections(false);
  // A click on a heading of an empty grid chooses the first record's column.
  horizontalHeader()->viewport()->installEventFilter(this);
  constructed_ = true;
  // Laid out again with the row numbers hidden, also inside a layout batch:
  // the forms size their side grids by the width this leaves them.
  QTableView::updateGeometries();
  connect(this, &QAbstractItemView::clicked, this, [this](const QModelIndex& index) {
    if (onCellClick && index.isValid()) RunGuarded([&] { onCellClick(index.column()); });
  });
}

DataGrid::~DataGrid() {
  // An editor still open would commit into a grid that is half gone when the
  // view's children go.
  if (editor_) closeEditorWidget(editor_, true);
  detach();
}

// --- data source

db::Dataset* DataGrid::dataset() const { return source_ ? &source_->dataset() : nullptr; }

void DataGrid::setDataSource(db::DataSource* source) {
  if (editor_) closeEditorWidget(editor_, true);
  detach();
  source_ = source;
  if (source_) {
    db::DataSource::Listener listener;
    listener.dataChange = [this](db::Field* field) { RunGuarded([&] { onSourceDataChange(field); }); };
    listener.stateChange = [this] { RunGuarded([&] { onSourceStateChange(); }); };
    listener.gone = [this] {
      source_ = nullptr;
      listener_ = 0;
      RunGuarded([&] { reloadRows(); });
    };
    listener_ = source_->addListener(std::move(listener));
  }
  insertTouched_ = false;
  reloadRows();
}

void DataGrid::layOutDeferred() {
  if (!layoutDeferred_) return;
  layoutDeferred_ = false;
  QTableView::updateGeometries();
}

void DataGrid::updateGeometries() {
  if (constructed_ && DataGridLayoutBatch::open()) {
    DataGridLayoutBatch::defer(*this);
    return;
  }
  QTableView::updateGeometries();
}

void DataGrid::detach() {
  if (source_ && listener_) source_->removeListener(listener_);
  source_ = nullptr;
  listener_ = 0;
}

void DataGrid::refreshRows() { reloadRows(); }

void DataGrid::onSourceDataChange(db::Field* field) {
  db::Dataset* ds = dataset();
  if (field) {
    if (ds && ds->state() == db::DatasetState::Insert) insertTouched_ = true;
    model_->changedRow(currentRowIndex());
    return;
  }
  // A plain move keeps the rows: only the current one changes.
  if (ds && ds->isOpen() && ds->state() == db::DatasetState::Browse && !committing_ && rowsVersion_ &&
      *rowsVersion_ == ds->viewVersion()) {
    const int at = rowOf(ds->currentRow());
    if (at >= 0) {
      if (editor_ && editor_->property(kEditorRow).toInt() != at) closeEditorWidget(editor_, true);
      syncCurrentRow(at);
      return;
    }
  }
  reloadRows();
}

int DataGrid::rowOf(const db::RowPtr& row) const {
  if (!row) return -1;
  // Walking moves by one: look beside the current row first.
  const int here = currentRowIndex();
  for (int r : {here + 1, here - 1, here})
    if (r >= 0 && r < rowCount() && rows_[r] == row) return r;
  const auto it = std::find(rows_.begin(), rows_.end(), row);
  return it == rows_.end() ? -1 : static_cast<int>(it - rows_.begin());
}

void DataGrid::onSourceStateChange() {
  db::Dataset* ds = dataset();
  const bool editing = ds && ds->isEditing();
  if (ds && ds->state() == db::DatasetState::Insert && !wasInserting_) insertTouched_ = false;
  wasInserting_ = ds && ds->state() == db::DatasetState::Insert;
  // The edit ended elsewhere (cancelled, posted by code): the typed text goes.
  if (!editing && editor_ && !committing_) closeEditorWidget(editor_, true);
  // While the dataset holds its display back (a batch of appends, a walk),
  // the data change its last enableControls() sends brings the rows.
  if (ds && ds->isOpen() && ds->controlsDisabled()) return;
  reloadRows();
}

void DataGrid::reloadRows() {
  if (committing_) {
    reloadPending_ = true;
    return;
  }
  std::vector<db::RowPtr> rows;
  int current = -1;
  db::Dataset* ds = dataset();
  rowsVersion_.reset();
  if (ds && ds->isOpen()) {
    RunGuarded([&] {
      rows = ds->viewRows();
      rowsVersion_ = ds->viewVersion();
    });
    const db::RowPtr& cur = ds->currentRow();
    const auto it = cur ? std::find(rows.begin(), rows.end(), cur) : rows.end();
    const int at = it == rows.end() ? -1 : static_cast<int>(it - rows.begin());
    if (ds->state() == db::DatasetState::Insert) {
      // A new record shows before the record the insert started from, or
      // after the last one when appended.
      const int pos = ds->appending() || at < 0 ? static_cast<int>(rows.size()) : at;
      rows.insert(rows.begin() + pos, nullptr);
      current = pos;
    } else {
      current = at;
    }
  }
  if (editor_) {
    const int editorRow = editor_->property(kEditorRow).toInt();
    if (rows != rows_ || current != editorRow) closeEditorWidget(editor_, true);
  }
  if (rows == rows_) {
    model_->changedAll();
  } else {
    syncing_ = true;
    model_->replaceRows(std::move(rows));
    syncing_ = false;
  }
  syncCurrentRow(current);
}

void DataGrid::syncCurrentRow(int row) {
  // Scrolling to the row needs the viewport the layout gives.
  layOutDeferred();
  const int column = selectedColumn() >= 0 ? selectedColumn() : 0;
  syncing_ = true;
  if (row >= 0 && row < rowCount() && column < columnCount()) {
    const QModelIndex index = model_->index(row, column);
    if (index != currentIndex()) selectionModel()->setCurrentIndex(index, QItemSelectionModel::ClearAndSelect);
    syncing_ = false;
    scrollTo(index);
  } else {
    if (currentIndex().isValid()) selectionModel()->clear();
    syncing_ = false;
  }
  viewport()->update();
}

// --- columns

int DataGrid::addColumn(const std::string& fieldName, const QString& title, int width, Qt::Alignment alignment) {
  Column c;
  c.field = fieldName;
  c.title = title.isEmpty() ? QString::fromStdString(fieldName) : title;
  c.alignment = alignment;
  model_->addColumn(std::move(c));
  const int k = columnCount() - 1;
  QTableView::setColumnWidth(k, width);
  if (enteredColumn_ < 0) enteredColumn_ = 0;
  return k;
}

void DataGrid::clearColumns() {
  if (editor_) closeEditorWidget(editor_, true);
  model_->clearColumns();
  enteredColumn_ = -1;
  syncCurrentRow(-1);
}

int DataGrid::columnCount() const { return static_cast<int>(columns_.size()); }

const std::string& DataGrid::columnField(int column) const {
  static const std::string none;
  return column >= 0 && column < columnCount() ? columns_[column].field : none;
}

void DataGrid::bindColumn(int column, const std::string& fieldName) {
  if (column < 0 || column >= columnCount()) return;
  columns_[column].field = fieldName;
  model_->changedColumn(column);
}

void DataGrid::setColumnTitle(int column, const QString& title) {
  if (column < 0 || column >= columnCount()) return;
  columns_[column].title = title;
  model_->titleChanged(column);
}

QString DataGrid::columnTitle(int column) const {
  return column >= 0 && column < columnCount() ? columns_[column].title : QString();
}

void DataGrid::setColumnAlignment(int column, Qt::Alignment alignment) {
  if (column < 0 || column >= columnCount()) return;
  columns_[column].alignment = alignment;
  model_->changedColumn(column);
}

Qt::Alignment DataGrid::columnAlignment(int column) const {
  return column >= 0 && column < columnCount() ? columns_[column].alignment : Qt::Alignment(Qt::AlignLeft);
}

void DataGrid::setColumnReadOnly(int column, bool readOnly) {
  if (column < 0 || column >= columnCount()) return;
  columns_[column].readOnly = readOnly;
}

bool DataGrid::columnReadOnly(int column) const {
  return column >= 0 && column < columnCount() && columns_[column].readOnly;
}

void DataGrid::setColumnVisible(int column, bool visible) {
  if (column < 0 || column >= columnCount()) return;
  columns_[column].visible = visible;
  setColumnHidden(column, !visible);
}

bool DataGrid::columnVisible(int column) const {
  return column >= 0 && column < columnCount() && columns_[column].visible;
}

void DataGrid::setColumnColors(int column, const QColor& background, const QColor& text) {
  if (column < 0 || column >= columnCount()) return;
  columns_[column].color = background;
  columns_[column].textColor = text;
  model_->changedColumn(column);
}

void DataGrid::setColumnDisplayText(int column, DisplayText text) {
  if (column < 0 || column >= columnCount()) return;
  columns_[column].displayText = std::move(text);
  model_->changedColumn(column);
}

void DataGrid::setColumnPickList(int column, std::vector<std::string> items, std::vector<std::string> alsoAccepted) {
  if (column < 0 || column >= columnCount()) return;
  columns_[column].pickList = std::move(items);
  columns_[column].pickListAlso = std::move(alsoAccepted);
}

int DataGrid::columnOfField(const std::string& fieldName) const {
  for (int k = 0; k < columnCount(); ++k)
    if (sameFieldName(columns_[k].field, fieldName)) return k;
  return -1;
}

void DataGrid::setGridReadOnly(bool readOnly) {
  readOnly_ = readOnly;
  if (readOnly_ && editor_) closeEditorWidget(editor_, true);
}

bool DataGrid::columnEditable(int column) const {
  if (readOnly_ || column < 0 || column >= columnCount() || columns_[column].readOnly) return false;
  db::Dataset* ds = dataset();
  if (!ds || !ds->isOpen() || ds->readOnly()) return false;
  // Calculated and self-numbering fields take no typed value.
  const db::Field* f = ds->findField(columns_[column].field);
  return f && !f->isCalculated() && f->type() != db::FieldType::AutoInc;
}

db::Field* DataGrid::fieldOf(int column) const {
  db::Dataset* ds = dataset();
  if (!ds || !ds->isOpen() || column < 0 || column >= columnCount()) return nullptr;
  return ds->findField(columns_[column].field);
}

QString DataGrid::textOf(int row, int column, bool forEditing) const {
  db::Dataset* ds = dataset();
  if (!ds || !ds->isOpen() || row < 0 || row >= rowCount() || column < 0 || column >= columnCount()) return {};
  // Painting must go on whatever a record or a display routine holds.
  try {
    db::Dataset::RowScope scope(*ds, rows_[row]);
    db::Field* f = ds->findField(columns_[column].field);
    if (!f) return {};
    if (forEditing) return QString::fromStdString(f->asString());
    // The program's diameter sign is the code page's currency sign, which
    // the screen fonts draw as such: every grid shows it as the edited
    // fields and the previews do.
    if (columns_[column].displayText)
      return QString::fromStdString(text::withShownDiameterSign(columns_[column].displayText(*f).toStdString()));
    return QString::fromStdString(text::withShownDiameterSign(f->asString()));
  } catch (...) {
    return {};
  }
}

// --- selection

int DataGrid::selectedColumn() const { return enteredColumn_ < columnCount() ? enteredColumn_ : -1; }

void DataGrid::setSelectedColumn(int column) {
  if (column < 0 || column >= columnCount()) return;
  const int row = currentRowIndex();
  if (row >= 0) {
    setCurrentIndex(model_->index(row, column));
    return;
  }
  if (column == enteredColumn_) return;
  enteredColumn_ = column;
  if (onColumnEnter) RunGuarded([&] { onColumnEnter(); });
}

db::Field* DataGrid::selectedField() const { return fieldOf(selectedColumn()); }

bool DataGrid::setSelectedField(const std::string& fieldName) {
  const int k = columnOfField(fieldName);
  if (k < 0) return false;
  setSelectedColumn(k);
  return true;
}

int DataGrid::currentRowIndex() const {
  const QModelIndex i = currentIndex();
  return i.isValid() ? i.row() : -1;
}

int DataGrid::rowCount() const { return static_cast<int>(rows_.size()); }

QString DataGrid::cellText(int row, int column) const { return textOf(row, column, false); }

void DataGrid::repaintGrid() { viewport()->update(); }

void DataGrid::currentChanged(const QModelIndex& current, const QModelIndex& previous) {
  QTableView::currentChanged(current, previous);
  if (current.isValid() && current.column() != enteredColumn_) {
    enteredColumn_ = current.column();
    if (!syncing_ && onColumnEnter) RunGuarded([&] { onColumnEnter(); });
  }
  if (syncing_ || !current.isValid()) return;
  db::Dataset* ds = dataset();
  if (!ds || !ds->isOpen() || current.row() >= rowCount()) return;
  const db::RowPtr target = rows_[current.row()];
  if (!target) return;  // the new record
  if (ds->state() != db::DatasetState::Insert && target == ds->currentRow()) return;
  bool moved = false;
  RunGuarded([&] {
    // A new record nobody typed into is dropped rather than posted empty.
    if (ds->state() == db::DatasetState::Insert && !insertTouched_) ds->cancel();
    moved = ds->gotoRow(target);
  });
  if (!moved) reloadRows();  // back onto the dataset's record
}

// --- keys

bool DataGrid::runKeyDownHook(QKeyEvent& event) {
  if (&event == openingKey_) return false;  // seen already by the grid: it opened the editor
  if (!onKeyDown) return false;
  bool swallowed = true;  // also when the hook fails
  RunGuarded([&] {
    bool handled = false;
    onKeyDown(event, handled);
    swallowed = handled;
  });
  return swallowed;
}

void DataGrid::runKeyUpHook(QKeyEvent& event) {
  if (onKeyUp) RunGuarded([&] { onKeyUp(event); });
}

void DataGrid::keyPressEvent(QKeyEvent* event) {
  if (editor_) {
    // Keys sent to the grid while its editor is open belong to the editor.
    // A key that comes back from it goes no further: an editor being closed
    // has lost the delegate's filter, and hidden while it holds the focus
    // (its window is no longer the active one) it asks the grid for the next
    // cell with a Tab, which would go to it again and again.
    if (forwardingKey_) {
      event->accept();
      return;
    }
    const QScopedValueRollback<bool> forwarding(forwardingKey_, true);
    QCoreApplication::sendEvent(editor_, event);
    return;
  }
  if (runKeyDownHook(*event)) {
    event->accept();
    return;
  }
  handleGridKey(*event);
}

bool DataGrid::event(QEvent* event) {
  if (event->type() == QEvent::ShortcutOverride) {
    auto* key = static_cast<QKeyEvent*>(event);
    if (key->key() == Qt::Key_Escape && plainModifiers(*key) == Qt::NoModifier) {
      const db::Dataset* ds = dataset();
      if (editor_ || (ds && ds->isOpen() && ds->isEditing())) {
        event->accept();
        return true;
      }
    }
  }
  return QTableView::event(event);
}

void DataGrid::keyReleaseEvent(QKeyEvent* event) {
  if (editor_) {
    QCoreApplication::sendEvent(editor_, event);
    return;
  }
  runKeyUpHook(*event);
  QTableView::keyReleaseEvent(event);
}

void DataGrid::keyboardSearch(const QString&) {
  // Typing edits; it never searches (a search would move the dataset).
}

bool DataGrid::handleGridKey(QKeyEvent& event) {
  db::Dataset* ds = dataset();
  const bool plain = plainModifiers(event) == Qt::NoModifier;
  switch (event.key()) {
    case Qt::Key_Down:
      if (!plain) break;
      moveRowBy(1);
      return true;
    case Qt::Key_Up:
      if (!plain) break;
      moveRowBy(-1);
      return true;
    case Qt::Key_Insert:
      if (!plain || !ds || !ds->isOpen()) break;
      if (!readOnly_ && !ds->readOnly()) RunGuarded([&] { ds->insert(); });
      return true;
    case Qt::Key_Escape:
      if (ds && ds->isOpen()) RunGuarded([&] { ds->cancel(); });
      return true;
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!plain) break;
      openEditor();
      return true;
    case Qt::Key_Delete:
      if (plainModifiers(event) != Qt::ControlModifier) break;
      deleteCurrentRecord();
      return true;
    default:
      break;
  }
  if (moveEmptyGridColumn(event)) return true;
  // Typing into an empty grid starts a record, as in a database grid.
  if (ds && ds->isOpen() && rows_.empty() && !event.text().isEmpty() && event.text().at(0).isPrint() &&
      !(plainModifiers(event) & (Qt::ControlModifier | Qt::AltModifier)) && columnEditable(selectedColumn())) {
    RunGuarded([&] { ds->append(); });
  }
  QTableView::keyPressEvent(&event);
  return true;
}

void DataGrid::deleteCurrentRecord() {
  db::Dataset* ds = dataset();
  if (!ds || !ds->isOpen() || readOnly_ || ds->readOnly() || !onConfirmDelete) return;
  if (ds->state() != db::DatasetState::Insert && !ds->currentRow()) return;  // nothing to delete
  if (editor_) closeEditorWidget(editor_, true);
  RunGuarded([&] {
    ds->deleteRecord([&] {
      if (!onConfirmDelete()) throw db::SilentAbort();
    });
  });
}

void DataGrid::chooseEmptyGridColumn(int column) {
  if (!rows_.empty() || column < 0 || column >= columnCount() || !columns_[column].visible) return;
  setSelectedColumn(column);
  viewport()->update();
}

bool DataGrid::moveEmptyGridColumn(const QKeyEvent& event) {
  if (!rows_.empty() || columnCount() == 0) return false;
  const Qt::KeyboardModifiers mods = plainModifiers(event);
  const bool plain = mods == Qt::NoModifier;
  int step = 0;
  int from = selectedColumn();
  switch (event.key()) {
    case Qt::Key_Right:
    case Qt::Key_Tab:
      if (!plain) return false;
      step = 1;
      break;
    case Qt::Key_Left:
      if (!plain) return false;
      step = -1;
      break;
    case Qt::Key_Backtab:
      if (mods & ~Qt::ShiftModifier) return false;
      step = -1;
      break;
    case Qt::Key_Home:
      if (!plain) return false;
      step = 1;
      from = -1;
      break;
    case Qt::Key_End:
      if (!plain) return false;
      step = -1;
      from = columnCount();
      break;
    default:
      return false;
  }
  for (int c = from + step; c >= 0 && c < columnCount(); c += step) {
    if (!columns_[c].visible) continue;
    chooseEmptyGridColumn(c);
    break;
  }
  return true;
}

void DataGrid::mousePressEvent(QMouseEvent* event) {
  if (rows_.empty()) chooseEmptyGridColumn(columnAt(event->position().toPoint().x()));
  QTableView::mousePressEvent(event);
}

bool DataGrid::eventFilter(QObject* object, QEvent* event) {
  if (object == horizontalHeader()->viewport() && event->type() == QEvent::MouseButtonPress && rows_.empty()) {
    const auto* press = static_cast<QMouseEvent*>(event);
    chooseEmptyGridColumn(horizontalHeader()->logicalIndexAt(press->position().toPoint()));
    setFocus(Qt::MouseFocusReason);
  }
  return QTableView::eventFilter(object, event);
}

void DataGrid::moveRowBy(int step) {
  db::Dataset* ds = dataset();
  if (!ds || !ds->isOpen()) return;
  RunGuarded([&] {
    if (ds->state() == db::DatasetState::Insert) {
      if (!insertTouched_) {
        // Down stays on an untouched new record; Up drops it.
        if (step < 0) ds->cancel();
        return;
      }
      ds->post();
    }
    const int row = currentRowIndex();
    if (row < 0 && ds->currentRow()) {
      // The record left the view when posted: the dataset goes on from its
      // place in key order.
      if (step > 0) {
        ds->next();
        if (ds->eof() && !readOnly_ && !ds->readOnly()) ds->append();
      } else {
        ds->prior();
      }
      return;
    }
    const int target = row + step;
    if (step > 0 && target >= rowCount()) {
      if (!readOnly_ && !ds->readOnly()) ds->append();
      return;
    }
    if (target < 0 || target >= rowCount() || !rows_[target]) return;
    if (!ds->gotoRow(rows_[target])) reloadRows();
  });
}

// --- editing

bool DataGrid::edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) {
  if (!index.isValid()) return false;
  if (editor_) return QTableView::edit(index, trigger, event);
  const bool opens = trigger == QAbstractItemView::AllEditTriggers || (editTriggers() & trigger);
  if (!opens) return QTableView::edit(index, trigger, event);
  if (!columnEditable(index.column()) || index.row() != currentRowIndex()) return false;
  // A typed key changes the record at once; F2, Enter and a double click
  // only show the value, and the edit starts with the first change.
  if (trigger == QAbstractItemView::AnyKeyPressed && !startEdit()) return false;
  const QModelIndex now = model_->index(currentRowIndex(), index.column());
  if (!now.isValid()) return false;
  // The opening key goes on to the editor, which must not hand it to
  // onKeyDown a second time.
  const QEvent* previous = openingKey_;
  openingKey_ = event;
  const bool opened = QTableView::edit(now, trigger, event);
  openingKey_ = previous;
  return opened;
}

bool DataGrid::startEdit() {
  db::Dataset* ds = dataset();
  if (!ds || !ds->isOpen()) return false;
  if (ds->isEditing()) return true;
  bool started = false;
  RunGuarded([&] {
    ds->edit();
    started = ds->isEditing();
  });
  return started;
}

bool DataGrid::isEditorOpen() const { return editor_ != nullptr; }

QWidget* DataGrid::openEditorWidget() const { return editor_; }

bool DataGrid::openEditor() {
  const QModelIndex index = currentIndex();
  if (!index.isValid()) return false;
  return edit(index, QAbstractItemView::EditKeyPressed, nullptr);
}

bool DataGrid::commitEditor() { return editor_ ? commitEditorWidget(editor_) : true; }

bool CommitOpenCellEditors() {
  bool ok = true;
  for (QWidget* widget : QApplication::allWidgets()) {
    auto* grid = qobject_cast<DataGrid*>(widget);
    if (grid && grid->isEditorOpen() && !grid->commitEditor()) ok = false;
  }
  return ok;
}

bool DataGrid::commitEditorWidget(QWidget* editor) {
  if (committing_) return true;
  auto* line = qobject_cast<QLineEdit*>(editor);
  if (!line) return true;
  const QString text = line->text();
  if (text == editor->property(kEditorOriginal).toString()) return true;
  db::Dataset* ds = dataset();
  const int column = editor->property(kEditorColumn).toInt();
  db::Field* field = fieldOf(column);
  if (!ds || !field) return true;
  QPointer<QWidget> alive(editor);
  bool ok = false;
  committing_ = true;
  RunGuarded([&] {
    std::string typed = text.toStdString();
    if (const Column& c = columns_[column]; !c.pickList.empty())
      typed = db::PickListItemFor(typed, c.pickList, c.pickListAlso);
    typed = db::TypedTextFor(*field, typed);
    if (!ds->isEditing()) ds->edit();
    field->setAsString(typed);
    ok = true;
  });
  committing_ = false;
  if (ok && alive) alive->setProperty(kEditorOriginal, text);
  // A refusal that ended the edit (the handler cancelled) takes the text along.
  if (!ok && alive && !ds->isEditing()) closeEditorWidget(alive, true);
  if (ok && ds->state() == db::DatasetState::Insert) insertTouched_ = true;
  if (reloadPending_) {
    reloadPending_ = false;
    reloadRows();
  }
  return ok;
}

void DataGrid::closeEditorWidget(QWidget* editor, bool revert) {
  if (!editor || editor != editor_) return;
  // Closing releases the editor (destroyEditor clears editor_).
  QTableView::closeEditor(editor, revert ? QAbstractItemDelegate::RevertModelCache : QAbstractItemDelegate::NoHint);
  if (editor_ == editor) editor_ = nullptr;
}

bool DataGrid::editorKeyPress(QWidget* editor, QKeyEvent& event) {
  if (runKeyDownHook(event)) return true;
  const bool plain = plainModifiers(event) == Qt::NoModifier;
  switch (event.key()) {
    case Qt::Key_Delete:
      // Ctrl+Del takes the record, also from the cell being typed in.
      if (plainModifiers(event) != Qt::ControlModifier || !onConfirmDelete || readOnly_) break;
      deleteCurrentRecord();
      return true;
    case Qt::Key_Escape: {
      closeEditorWidget(editor, true);
      if (db::Dataset* ds = dataset(); ds && ds->isOpen()) RunGuarded([&] { ds->cancel(); });
      return true;
    }
    case Qt::Key_Return:
    case Qt::Key_Enter:
      if (!plain) return false;
      if (commitEditorWidget(editor)) closeEditorWidget(editor, false);
      return true;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Up:
    case Qt::Key_Down:
    case Qt::Key_PageUp:
    case Qt::Key_PageDown: {
      const bool tab = event.key() == Qt::Key_Tab || event.key() == Qt::Key_Backtab;
      if (!tab && !plain) return false;
      const int column = selectedColumn();
      if (!commitEditorWidget(editor)) return true;
      closeEditorWidget(editor, false);
      // The commit's own handlers may have moved on to the next field (the
      // tables' entry auto-advance): then that was the step Tab asks for.
      // Shift+Tab goes back from the cell that was edited.
      if (tab && selectedColumn() != column) {
        if (event.key() == Qt::Key_Tab) return true;
        setSelectedColumn(column);
      }
      handleGridKey(event);
      return true;
    }
    default:
      break;
  }
  // A key that changes the text starts the dataset's edit first; a refused
  // edit keeps the text as it is.
  const bool typed = !event.text().isEmpty() && event.text().at(0).isPrint() &&
                     !(plainModifiers(event) & (Qt::ControlModifier | Qt::AltModifier));
  const bool changes = typed || event.key() == Qt::Key_Backspace || event.key() == Qt::Key_Delete ||
                       event.matches(QKeySequence::Paste) || event.matches(QKeySequence::Cut) ||
                       event.matches(QKeySequence::Undo) || event.matches(QKeySequence::Redo);
  return changes && !startEdit();
}

// --- painting

void DataGrid::drawCellHook(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index) {
  if (!onDrawColumnCell) return;
  db::Dataset* ds = dataset();
  if (!ds || !ds->isOpen() || index.row() >= rowCount()) return;
  DrawCellState state;
  state.selected = index == currentIndex();
  // Focused stays with the grid its window last focused, also while another
  // window is active (formActive then tells the two apart).
  const QWidget* focus = window()->focusWidget();
  state.focused = state.selected && focus && (focus == this || (editor_ && focus == editor_));
  state.formActive = isActiveWindow();
  painter.save();
  RunGuarded([&] {
    db::Dataset::RowScope scope(*ds, rows_[index.row()]);
    onDrawColumnCell(painter, option.rect, index.column(), state);
  });
  painter.restore();
}

}  // namespace ui
