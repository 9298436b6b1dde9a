#pragma once
// A grid over the records of a dataset, in the manner of a desktop database
// grid: one row per record of the dataset's view (master link, range and
// filter respected, key order), the current row is the dataset's cursor, and
// columns are bound to fields by name.
//
//   ui::DataGrid grid;
//   grid.addColumn("N8", "Mb", 60, Qt::AlignRight);
//   grid.addColumn("N11", "PZ", 50, Qt::AlignHCenter);
//   grid.setColumnReadOnly(0, true);
//   grid.onKeyDown = [&](QKeyEvent& e, bool& handled) { ... };
//   grid.setDataSource(&dm.DSTrasa);
//
// Cursor. Moving the grid's current row (keys, clicks) moves the dataset onto
// that record with one move (its events run as usual); a move of the dataset
// from elsewhere moves the grid's current row. Showing rows never moves the
// cursor: each painted row is read under a db::Dataset::RowScope, also while
// onDrawColumnCell runs, so the hook reads the painted row through the
// dataset's fields.
//
// Editing. Typing in an editable column starts the dataset's edit and opens
// the cell editor with the typed text; F2, Enter and a double click open it
// on the value, and the edit starts with the first change. Committing it
// (Enter, Tab, Up/Down, another cell) checks the text as every typed text is
// (db::TypedTextFor: code page and field width; the column's pick list) and
// assigns it with Field::setAsString, so the field's onChange runs; a
// refused text is told and stays in the editor, the field keeps its value.
// Leaving the row posts
// (the dataset posts before it moves); Esc cancels. Insert inserts a record
// before the current one; Down on the last row appends one, Down on a new
// row nobody has typed into does nothing and Up cancels it. Ctrl+Del
// deletes the current record through the dataset, so that the table's own
// rules refuse or ask first; once they let it go, onConfirmDelete is asked
// (a grid without it, and a read-only grid, deletes nothing). On a new row
// Ctrl+Del drops it.
//
// An empty grid. A click under a column, or Left, Right, Tab, Home and End,
// choose the column the first record starts in: typing there appends the
// record and opens the editor in that column.
//
// Hooks. Every hook runs under the event guard: an error goes to the
// application's exception handler, a db::SilentAbort is swallowed. onKeyDown
// sees every key first, also the keys typed into the cell editor; when it
// throws or sets `handled`, the grid does nothing with the key.

#include <QColor>
#include <QFont>
#include <QPointer>
#include <QStyledItemDelegate>
#include <QTableView>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "platform/db/dataset.h"

class QKeyEvent;
class QMouseEvent;
class QPainter;

namespace ui {

class DataGridModel;

// The font a text is drawn with so that it fits `room` pixels: `base` when it
// fits, else the same font made smaller (down to 6 points), so that a value
// is shown whole instead of cut off. The grids' cells and headings and the
// forms' own cell painters share this rule.
QFont FontFitting(const QFont& base, const QString& text, int room);

// The draw state of a painted cell: selected is the current cell; focused
// the current cell of the grid (or its editor) that its window has focused,
// whether or not that window is the active one; formActive when the grid's
// window is the active window.
struct DrawCellState {
  bool selected = false;
  bool focused = false;
  bool formActive = false;
};

class DataGrid : public QTableView {
  Q_OBJECT

 public:
  explicit DataGrid(QWidget* parent = nullptr);
  ~DataGrid() override;

  // --- data source ----------------------------------------------------
  // Attaching (again) re-reads the view; nullptr detaches and empties the
  // grid. The data source must outlive the attachment (its destruction
  // detaches the grid).
  void setDataSource(db::DataSource* source);
  db::DataSource* dataSource() const { return source_; }
  // The attached dataset, null when detached.
  db::Dataset* dataset() const;
  // Re-reads the rows and repaints (as any data change of the source does).
  void refreshRows();

  // --- columns ----------------------------------------------------------
  // Returns the new column's position.
  int addColumn(const std::string& fieldName, const QString& title = {}, int width = 64,
                Qt::Alignment alignment = Qt::AlignLeft);
  void clearColumns();
  int columnCount() const;
  const std::string& columnField(int column) const;
  void bindColumn(int column, const std::string& fieldName);
  void setColumnTitle(int column, const QString& title);
  QString columnTitle(int column) const;
  // setColumnWidth / columnWidth are the table view's (pixels).
  void setColumnAlignment(int column, Qt::Alignment alignment);
  Qt::Alignment columnAlignment(int column) const;
  void setColumnReadOnly(int column, bool readOnly);
  bool columnReadOnly(int column) const;
  void setColumnVisible(int column, bool visible);
  bool columnVisible(int column) const;
  // Default cell colours of a column (an invalid colour: the palette's).
  void setColumnColors(int column, const QColor& background, const QColor& text = {});
  // The shown text of a column's field (default: Field::asString()). Runs
  // with the painted row in scope; it must not change records.
  using DisplayText = std::function<QString(db::Field&)>;
  void setColumnDisplayText(int column, DisplayText text);
  // A column whose cell takes only the items of its pick list (letter case
  // aside; the item is stored as listed) and `alsoAccepted`, the words its
  // keys write beside the list; any other text is refused with a message
  // naming the items. An empty cell stays allowed.
  void setColumnPickList(int column, std::vector<std::string> items, std::vector<std::string> alsoAccepted = {});
  // The column bound to a field (any letter case), -1 when none.
  int columnOfField(const std::string& fieldName) const;

  // A read-only grid neither edits, inserts nor appends.
  void setGridReadOnly(bool readOnly);
  bool gridReadOnly() const { return readOnly_; }

  // --- selection ----------------------------------------------------------
  int selectedColumn() const;
  void setSelectedColumn(int column);
  // The field of the selected column (null when detached or unbound).
  db::Field* selectedField() const;
  // Selects the column bound to the field; false when no column shows it.
  bool setSelectedField(const std::string& fieldName);
  // The row of the grid that is current (the dataset's record), -1 when none.
  int currentRowIndex() const;
  int rowCount() const;
  // The text a cell shows (as painted, the row read under a row scope).
  QString cellText(int row, int column) const;

  // --- editing ------------------------------------------------------------
  bool isEditorOpen() const;
  // Opens the cell editor on the selected cell (starts the dataset's edit).
  bool openEditor();
  // Commits the open editor (as Enter does); false when the assignment failed.
  bool commitEditor();

  // Repaints every cell (the hooks run again).
  void repaintGrid();

  // --- hooks ----------------------------------------------------------------
  std::function<void(QKeyEvent& event, bool& handled)> onKeyDown;
  std::function<void(QKeyEvent& event)> onKeyUp;
  std::function<void(int column)> onCellClick;
  std::function<void(QPainter& painter, const QRect& rect, int column, const DrawCellState& state)> onDrawColumnCell;
  std::function<void()> onColumnEnter;
  // Asked before Ctrl+Del takes a record, after the table's rules let it
  // go: false keeps it. A window whose table asks for itself answers true
  // without asking.
  std::function<bool()> onConfirmDelete;
  // Deletes the current record as Ctrl+Del does.
  void deleteCurrentRecord();

 protected:
  // Esc stays the grid's while an edit of its own is pending (an open cell
  // editor or a record being edited): a window's Esc shortcut then waits.
  bool event(QEvent* event) override;
  void keyPressEvent(QKeyEvent* event) override;
  void keyReleaseEvent(QKeyEvent* event) override;
  void keyboardSearch(const QString& search) override;
  void mousePressEvent(QMouseEvent* event) override;
  bool eventFilter(QObject* object, QEvent* event) override;
  bool edit(const QModelIndex& index, EditTrigger trigger, QEvent* event) override;
  void currentChanged(const QModelIndex& current, const QModelIndex& previous) override;
  void updateGeometries() override;

 private:
  friend class DataGridModel;
  friend class DataGridLayoutBatch;
  friend class DataGridDelegate;

  struct Column {
    std::string field;
    QString title;
    Qt::Alignment alignment = Qt::AlignLeft;
    bool readOnly = false;
    bool visible = true;
    QColor color, textColor;
    DisplayText displayText;
    std::vector<std::string> pickList, pickListAlso;
  };

  void detach();
  void layOutDeferred();
  void onSourceDataChange(db::Field* field);
  void onSourceStateChange();
  void reloadRows();
  void syncCurrentRow(int row);
  int rowOf(const db::RowPtr& row) const;
  bool columnEditable(int column) const;
  db::Field* fieldOf(int column) const;
  QString textOf(int row, int column, bool forEditing) const;

  // The key handling shared by the grid and its cell editor.
  bool startEdit();
  bool runKeyDownHook(QKeyEvent& event);
  void runKeyUpHook(QKeyEvent& event);
  bool handleGridKey(QKeyEvent& event);
  bool editorKeyPress(QWidget* editor, QKeyEvent& event);
  bool commitEditorWidget(QWidget* editor);
  void closeEditorWidget(QWidget* editor, bool revert);
  QWidget* openEditorWidget() const;
  void moveRowBy(int step);
  bool moveEmptyGridColumn(const QKeyEvent& event);
  void chooseEmptyGridColumn(int column);
  void drawCellHook(QPainter& painter, const QStyleOptionViewItem& option, const QModelIndex& index);

  DataGridModel* model_;
  std::vector<Column> columns_;
  db::DataSource* source_ = nullptr;
  int listener_ = 0;
  std::vector<db::RowPtr> rows_;  // null: the record being inserted
  std::optional<db::Dataset::ViewVersion> rowsVersion_;  // of the view rows_ was read from
  bool readOnly_ = false;
  bool syncing_ = false;       // the grid follows the dataset: no move back
  bool committing_ = false;    // an editor's text is being assigned
  bool reloadPending_ = false; // rows changed while committing
  bool insertTouched_ = false; // a field of the new record was assigned
  bool wasInserting_ = false;
  int enteredColumn_ = -1;     // the selected column, also while no row is there
  QPointer<QWidget> editor_;   // the open cell editor
  const QEvent* openingKey_ = nullptr;  // the key that is opening the editor
  bool forwardingKey_ = false;           // a key is on its way to the editor
  bool layoutDeferred_ = false;          // waits for the open layout batch
  bool constructed_ = true;
};

// Commits what is typed in every open cell editor of the program, as Enter
// does, before a decision that must see it (whether to keep the changes at
// the end of the work). False when a text was refused: its message has told
// why and its editor stays open.
bool CommitOpenCellEditors();

// While one is open (on the GUI thread), the grids put off laying out their
// headers, viewport and scroll bars to the moment the last one closes: a
// form that builds its grids column by column measures every header once
// instead of once per added column. The layout a grid ends with is the same.
//
//   {
//     ui::DataGridLayoutBatch batch;
//     grid->addColumn("N8", "Mb", 60);
//     grid->addColumn("N11", "PZ", 50);
//   }  // the grid lays itself out here
class DataGridLayoutBatch {
 public:
  DataGridLayoutBatch();
  ~DataGridLayoutBatch();
  DataGridLayoutBatch(const DataGridLayoutBatch&) = delete;
  DataGridLayoutBatch& operator=(const DataGridLayoutBatch&) = delete;

  static bool open();
  // A grid whose layout waits for the batch to close.
  static void defer(DataGrid& grid);
};

// Paints a cell's default text, then the grid's draw hook; feeds the editor's
// keys to the grid.
class DataGridDelegate : public QStyledItemDelegate {
  Q_OBJECT

 public:
  explicit DataGridDelegate(DataGrid& grid) : QStyledItemDelegate(&grid), grid_(grid) {}
  void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  QWidget* createEditor(QWidget* parent, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
  void setEditorData(QWidget* editor, const QModelIndex& index) const override;
  void setModelData(QWidget* editor, QAbstractItemModel* model, const QModelIndex& index) const override;
  void destroyEditor(QWidget* editor, const QModelIndex& index) const override;

 protected:
  bool eventFilter(QObject* object, QEvent* event) override;

 private:
  DataGrid& grid_;
};

}  // namespace ui
