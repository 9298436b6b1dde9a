// The data-aware grid over real Paradox tables in a temporary folder: rows of
// the view, cursor both ways, typing through the cell editor into the fields,
// keys and hooks, painting a row without moving the cursor.

#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QKeyEvent>
#include <QPainter>
#include <QScrollBar>
#include <QShortcut>
#include <QTemporaryDir>
#include <QTest>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

#include "platform/db/dataset.h"
#include "platform/db/paradox_table_files.h"
#include "platform/db/session.h"
#include "platform/ui/data_grid.h"
#include "platform/ui/event_guard.h"
#include "support/guarded_application.h"

namespace {

using db::FieldType;
using db::Value;

Value I(std::int64_t v) { return Value::integer(v); }
Value F(double v) { return Value::number(v); }
Value T(std::string s) { return Value::text(std::move(s)); }

// Profiles (key N0) and their points (key N0, N1: profile and chainage).
db::TableSchema profileSchema() {
  db::TableSchema s;
  s.fields = {{"N0", FieldType::Long, 4}, {"N1", FieldType::Alpha, 10}};
  s.keyFieldCount = 1;
  return s;
}

db::TableSchema pointSchema() {
  db::TableSchema s;
  s.fields = {{"N0", FieldType::Long, 4},
              {"N1", FieldType::Long, 4},
              {"N2", FieldType::Alpha, 8},
              {"N3", FieldType::Alpha, 10},
              {"N4", FieldType::Number, 8}};
  s.keyFieldCount = 2;
  return s;
}

class DataGridTest : public testing::Test {
 protected:
  void SetUp() override {
    support::TestApplication();
    previousHandler_ = ui::SetExceptionHandler([this](const std::exception& e) { errors.push_back(e.what()); });
    ASSERT_TRUE(dir.isValid());
    folder = dir.path().toStdString();
    session = std::make_unique<db::Session>(std::make_shared<db::ParadoxTableFiles>());
    session->createTable(folder, "Prof.db", profileSchema());
    session->createTable(folder, "Pkt.db", pointSchema());
    {
      db::Dataset p(*session, folder, "Prof.db");
      p.open();
      p.appendRecord({I(1), T("first")});
      p.appendRecord({I(2), T("second")});
      db::Dataset r(*session, folder, "Pkt.db");
      r.open();
      // Out of key order on purpose; "punkt" records are filtered out.
      r.appendRecord({I(1), I(300), T("C"), T("PZ"), F(3.5)});
      r.appendRecord({I(1), I(100), T("A"), T("PZ"), F(1.5)});
      r.appendRecord({I(1), I(150), T("x"), T("punkt"), F(9)});
      r.appendRecord({I(1), I(200), T("B"), T("PW"), F(2.5)});
      r.appendRecord({I(2), I(100), T("Q"), T("PZ"), F(7)});
    }
    profile = std::make_unique<db::Dataset>(*session, folder, "Prof.db");
    dsProfile = std::make_unique<db::DataSource>(*profile);
    points = std::make_unique<db::Dataset>(*session, folder, "Pkt.db");
    points->setMasterSource(dsProfile.get(), "N0");
    points->setFilter("(N3 = 'PZ') or (N3 = 'PW')");
    points->setFiltered(true);
    points->addCalculatedField("Label");
    points->onCalcFields = [](db::Dataset& ds) { ds.field("Label").setAsString("<" + ds.field("N2").asString() + ">"); };
    profile->open();
    points->open();
    dsPoints = std::make_unique<db::DataSource>(*points);
    points->afterScroll = [this](db::Dataset&) { ++scrolls; };
    points->afterPost = [this](db::Dataset&) { ++posts; };
    points->onNewRecord = [](db::Dataset& ds) { ds.field("N3").setAsString("PZ"); };

    grid = std::make_unique<ui::DataGrid>();
    grid->resize(400, 200);
    grid->addColumn("N1", "Km", 60, Qt::AlignRight);
    grid->addColumn("N2", "Nazwa", 80);
    grid->addColumn("N4", "Wart.", 60, Qt::AlignRight);
    grid->addColumn("N3", "Rodzaj", 60);
    grid->setColumnReadOnly(3, true);
    grid->setDataSource(dsPoints.get());
    grid->show();
  }

  void TearDown() override {
    grid.reset();
    ui::SetExceptionHandler(std::move(previousHandler_));
  }

  std::vector<std::string> columnTexts(int column) {
    std::vector<std::string> out;
    for (int r = 0; r < grid->rowCount(); ++r) out.push_back(grid->cellText(r, column).toStdString());
    return out;
  }

  std::string current(const char* field) { return points->field(field).asString(); }

  void key(int k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(grid.get(), static_cast<Qt::Key>(k), mods);
  }
  void type(const char* text) { QTest::keyClicks(grid.get(), text); }

  // What a fresh session reads from the file.
  std::vector<std::string> namesInFile(int profileKey) {
    db::Session fresh(std::make_shared<db::ParadoxTableFiles>());
    db::Dataset r(fresh, folder, "Pkt.db");
    r.open();
    std::vector<std::string> out;
    for (r.first(); !r.eof(); r.next())
      if (r.field("N0").asInteger() == profileKey) out.push_back(r.field("N1").asString() + ":" + r.field("N2").asString());
    return out;
  }

  QTemporaryDir dir;
  std::string folder;
  std::unique_ptr<db::Session> session;
  std::unique_ptr<db::Dataset> profile, points;
  std::unique_ptr<db::DataSource> dsProfile, dsPoints;
  std::unique_ptr<ui::DataGrid> grid;
  std::vector<std::string> errors;
  int scrolls = 0, posts = 0;

 private:
  ui::ExceptionHandler previousHandler_;
};

TEST_F(DataGridTest, RowsAreTheViewInKeyOrderAndFollowTheMaster) {
  EXPECT_EQ(grid->columnCount(), 4);
  EXPECT_EQ(grid->columnField(2), "N4");
  EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Nazwa");
  EXPECT_EQ(grid->columnWidth(1), 80);
  EXPECT_EQ(columnTexts(0), (std::vector<std::string>{"100", "200", "300"}));
  EXPECT_EQ(columnTexts(1), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(grid->currentRowIndex(), 0);

  profile->next();
  EXPECT_EQ(columnTexts(1), (std::vector<std::string>{"Q"}));
  points->setFiltered(false);
  profile->first();
  EXPECT_EQ(columnTexts(1), (std::vector<std::string>{"A", "x", "B", "C"}));

  // Rebinding a column and a display text of its own.
  grid->bindColumn(1, "N3");
  grid->setColumnTitle(1, "Typ");
  EXPECT_EQ(grid->cellText(1, 1), "punkt");
  EXPECT_EQ(grid->model()->headerData(1, Qt::Horizontal).toString(), "Typ");
  grid->setColumnDisplayText(2, [](db::Field& f) { return QString::number(f.asFloat(), 'f', 2); });
  EXPECT_EQ(columnTexts(2), (std::vector<std::string>{"1.50", "9.00", "2.50", "3.50"}));
}

TEST_F(DataGridTest, CurrentRowFollowsTheCursorAndTheCursorFollowsTheGrid) {
  points->next();
  EXPECT_EQ(grid->currentRowIndex(), 1);
  points->last();
  EXPECT_EQ(grid->currentRowIndex(), 2);

  scrolls = 0;
  grid->setCurrentIndex(grid->model()->index(0, 1));
  EXPECT_EQ(current("N2"), "A");
  EXPECT_EQ(scrolls, 1);  // one move, not a walk

  // A click on a cell moves the dataset too, and tells the hook the column.
  std::vector<int> clicked;
  grid->onCellClick = [&](int column) { clicked.push_back(column); };
  const QRect cell = grid->visualRect(grid->model()->index(1, 2));
  QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, cell.center());
  EXPECT_EQ(current("N2"), "B");
  EXPECT_EQ(grid->selectedColumn(), 2);
  EXPECT_EQ(clicked, std::vector<int>{2});

  // Keys move the dataset; a refused move keeps both where they were.
  key(Qt::Key_Down);
  EXPECT_EQ(current("N2"), "C");
  key(Qt::Key_Up);
  EXPECT_EQ(current("N2"), "B");
  points->beforeScroll = [](db::Dataset&) { throw db::SilentAbort(); };
  key(Qt::Key_Down);
  EXPECT_EQ(current("N2"), "B");
  EXPECT_EQ(grid->currentRowIndex(), 1);
  grid->setCurrentIndex(grid->model()->index(2, 1));
  EXPECT_EQ(grid->currentRowIndex(), 1);
  EXPECT_TRUE(errors.empty());
}

TEST_F(DataGridTest, TypingAssignsThroughTheFieldAndPostsWhenTheRowIsLeft) {
  std::vector<std::string> changes;
  points->field("N2").onChange = [&](db::Field& f) { changes.push_back(f.asString()); };
  grid->setSelectedField("n2");
  EXPECT_EQ(grid->selectedColumn(), 1);
  type("Zz");
  EXPECT_TRUE(grid->isEditorOpen());
  EXPECT_EQ(points->state(), db::DatasetState::Edit);
  EXPECT_TRUE(changes.empty());  // not before the editor commits

  key(Qt::Key_Return);
  EXPECT_FALSE(grid->isEditorOpen());
  EXPECT_EQ(changes, std::vector<std::string>{"Zz"});
  EXPECT_EQ(points->state(), db::DatasetState::Edit);
  EXPECT_EQ(posts, 0);
  EXPECT_EQ(grid->cellText(0, 1), "Zz");

  key(Qt::Key_Down);
  EXPECT_EQ(posts, 1);
  EXPECT_EQ(points->state(), db::DatasetState::Browse);
  EXPECT_EQ(current("N2"), "B");
  EXPECT_EQ(namesInFile(1), (std::vector<std::string>{"100:Zz", "150:x", "200:B", "300:C"}));

  // Committing by moving on: Tab assigns, Down posts; a number field.
  changes.clear();
  grid->setSelectedField("N4");
  type("4.25");
  key(Qt::Key_Tab);
  EXPECT_EQ(grid->selectedColumn(), 3);
  EXPECT_DOUBLE_EQ(points->field("N4").asFloat(), 4.25);
  key(Qt::Key_Up);
  EXPECT_EQ(posts, 2);
  EXPECT_EQ(current("N2"), "Zz");
  points->next();
  EXPECT_DOUBLE_EQ(points->field("N4").asFloat(), 4.25);
  EXPECT_TRUE(errors.empty());
}

TEST_F(DataGridTest, EnterShowsTheValueAndTheEditStartsWithTheFirstChange) {
  int edits = 0;
  points->beforeEdit = [&](db::Dataset&) { ++edits; };
  grid->setSelectedField("N2");
  key(Qt::Key_Return);
  ASSERT_TRUE(grid->isEditorOpen());
  EXPECT_EQ(points->state(), db::DatasetState::Browse);
  key(Qt::Key_Right);  // moves within the text, changes nothing
  EXPECT_EQ(points->state(), db::DatasetState::Browse);
  key(Qt::Key_Return);
  EXPECT_FALSE(grid->isEditorOpen());
  EXPECT_EQ(edits, 0);
  key(Qt::Key_Down);
  EXPECT_EQ(posts, 0);

  key(Qt::Key_F2);
  key(Qt::Key_Backspace);
  EXPECT_EQ(points->state(), db::DatasetState::Edit);
  type("X");
  key(Qt::Key_Return);
  EXPECT_EQ(current("N2"), "X");  // the value was selected: replaced
  EXPECT_EQ(edits, 1);

  // A refused edit keeps the text.
  points->cancel();
  points->beforeEdit = [](db::Dataset&) { throw db::SilentAbort(); };
  key(Qt::Key_Return);
  type("Y");
  key(Qt::Key_Return);
  EXPECT_EQ(points->state(), db::DatasetState::Browse);
  EXPECT_EQ(current("N2"), "B");
  EXPECT_TRUE(errors.empty());
}

TEST_F(DataGridTest, EscCancelsAndReadOnlyColumnsAreNotEdited) {
  grid->setSelectedField("N2");
  type("gone");
  key(Qt::Key_Escape);
  EXPECT_FALSE(grid->isEditorOpen());
  EXPECT_EQ(points->state(), db::DatasetState::Browse);
  EXPECT_EQ(current("N2"), "A");
  EXPECT_EQ(grid->cellText(0, 1), "A");

  // Committed, then cancelled: the record keeps its stored value.
  type("kept?");
  key(Qt::Key_Return);
  key(Qt::Key_Escape);
  EXPECT_EQ(points->state(), db::DatasetState::Browse);
  EXPECT_EQ(current("N2"), "A");
  EXPECT_EQ(posts, 0);

  grid->setSelectedField("N3");
  type("PW");
  EXPECT_FALSE(grid->isEditorOpen());
  EXPECT_EQ(points->state(), db::DatasetState::Browse);
  // A calculated field shows each row's own value and takes no typing.
  grid->setSelectedColumn(grid->addColumn("Label"));
  EXPECT_EQ(columnTexts(4), (std::vector<std::string>{"<A>", "<B>", "<C>"}));
  type("x");
  EXPECT_FALSE(grid->isEditorOpen());
  EXPECT_EQ(points->state(), db::DatasetState::Browse);
  EXPECT_TRUE(errors.empty());
  grid->setGridReadOnly(true);
  grid->setSelectedField("N2");
  type("no");
  key(Qt::Key_Insert);
  EXPECT_EQ(points->state(), db::DatasetState::Browse);

  // A grid destroyed with its editor open leaves the edit to the dataset.
  grid->setGridReadOnly(false);
  grid->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(grid.get()));
  grid->setFocus();
  type("open");
  ASSERT_TRUE(grid->isEditorOpen());
  EXPECT_TRUE(QApplication::focusWidget() != grid.get() && grid->isAncestorOf(QApplication::focusWidget()));
  grid.reset();
  EXPECT_EQ(points->state(), db::DatasetState::Edit);
  EXPECT_EQ(current("N2"), "A");
}

// The window the grid stands in may bind Esc to a command of its own: the
// grid keeps Esc while its own edit is pending, and leaves it to the window
// otherwise.
TEST_F(DataGridTest, EscIsTheGridsOnlyWhileItsEditIsPending) {
  auto* windowEsc = new QShortcut(QKeySequence(Qt::Key_Escape), grid.get());
  windowEsc->setContext(Qt::WindowShortcut);
  int windowCommands = 0;
  QObject::connect(windowEsc, &QShortcut::activated, [&] { ++windowCommands; });
  QApplication::setActiveWindow(grid.get());
  grid->setFocus();
  ASSERT_EQ(QApplication::activeWindow(), grid.get());

  grid->setSelectedField("N2");
  type("gone");  // an open cell editor
  ASSERT_TRUE(grid->isEditorOpen());
  key(Qt::Key_Escape);
  EXPECT_FALSE(grid->isEditorOpen());
  EXPECT_EQ(points->state(), db::DatasetState::Browse);
  EXPECT_EQ(current("N2"), "A");
  EXPECT_EQ(windowCommands, 0);

  type("kept?");  // committed to the record, not posted
  key(Qt::Key_Return);
  ASSERT_EQ(points->state(), db::DatasetState::Edit);
  key(Qt::Key_Escape);
  EXPECT_EQ(points->state(), db::DatasetState::Browse);
  EXPECT_EQ(current("N2"), "A");
  EXPECT_EQ(windowCommands, 0);

  key(Qt::Key_Escape);  // nothing pending: the window's
  EXPECT_EQ(windowCommands, 1);
  EXPECT_EQ(posts, 0);
}

TEST_F(DataGridTest, DownOnTheLastRowAppendsAndAnUntouchedNewRowIsDropped) {
  points->last();
  key(Qt::Key_Down);
  ASSERT_EQ(points->state(), db::DatasetState::Insert);
  EXPECT_EQ(grid->rowCount(), 4);
  EXPECT_EQ(grid->currentRowIndex(), 3);
  key(Qt::Key_Down);  // nobody typed: stays
  EXPECT_EQ(points->state(), db::DatasetState::Insert);
  key(Qt::Key_Up);  // and drops it
  EXPECT_EQ(points->state(), db::DatasetState::Browse);
  EXPECT_EQ(grid->rowCount(), 3);
  EXPECT_EQ(current("N2"), "C");

  key(Qt::Key_Down);
  grid->setSelectedField("N1");
  type("400");
  key(Qt::Key_Tab);
  type("D");
  key(Qt::Key_Down);  // posts, and appends the next one
  EXPECT_EQ(posts, 1);
  EXPECT_EQ(points->state(), db::DatasetState::Insert);
  EXPECT_EQ(namesInFile(1), (std::vector<std::string>{"100:A", "150:x", "200:B", "300:C", "400:D"}));
  key(Qt::Key_Escape);
  EXPECT_EQ(columnTexts(1), (std::vector<std::string>{"A", "B", "C", "D"}));

  // Insert puts the new record before the current one.
  points->first();
  points->next();
  key(Qt::Key_Insert);
  EXPECT_EQ(points->state(), db::DatasetState::Insert);
  EXPECT_EQ(grid->currentRowIndex(), 1);
  EXPECT_EQ(columnTexts(1), (std::vector<std::string>{"A", "", "B", "C", "D"}));
  key(Qt::Key_Escape);
  EXPECT_EQ(current("N2"), "B");
  EXPECT_TRUE(errors.empty());
}

TEST_F(DataGridTest, AHookSwallowsKeysBeforeTheGridActsAlsoInTheEditor) {
  std::vector<int> downs, ups;
  bool swallowDown = true;
  grid->onKeyDown = [&](QKeyEvent& e, bool& handled) {
    downs.push_back(e.key());
    if (e.key() == Qt::Key_Down && swallowDown) handled = true;
    if (e.key() == Qt::Key_Insert) throw db::SilentAbort();
  };
  grid->onKeyUp = [&](QKeyEvent& e) { ups.push_back(e.key()); };
  points->last();
  key(Qt::Key_Down);
  EXPECT_EQ(points->state(), db::DatasetState::Browse);
  EXPECT_EQ(grid->rowCount(), 3);
  key(Qt::Key_Insert);
  EXPECT_EQ(points->state(), db::DatasetState::Browse);
  EXPECT_EQ(downs, (std::vector<int>{Qt::Key_Down, Qt::Key_Insert}));
  EXPECT_EQ(ups, (std::vector<int>{Qt::Key_Down, Qt::Key_Insert}));

  // Inside the editor the hook sees each key once; a swallowed Down neither
  // commits nor moves.
  downs.clear();
  grid->setSelectedField("N2");
  type("ab");
  key(Qt::Key_F5);  // a key the editor has no use for stops there
  key(Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(downs, (std::vector<int>{Qt::Key_A, Qt::Key_B, Qt::Key_F5, Qt::Key_Control, Qt::Key_Down}));
  key(Qt::Key_Down);
  EXPECT_TRUE(grid->isEditorOpen());
  EXPECT_EQ(current("N2"), "C");
  swallowDown = false;
  key(Qt::Key_Up);
  EXPECT_EQ(posts, 1);
  EXPECT_EQ(current("N2"), "B");
  EXPECT_TRUE(errors.empty());
}

TEST_F(DataGridTest, ErrorsOfTheFieldReachTheGuardAndLeaveTheEditAsTheDatasetLeftIt) {
  points->field("N2").onChange = [](db::Field&) { throw std::runtime_error("Zła nazwa."); };
  grid->setSelectedField("N2");
  type("bad");
  key(Qt::Key_Return);
  EXPECT_EQ(errors, std::vector<std::string>{"Zła nazwa."});
  EXPECT_EQ(points->state(), db::DatasetState::Edit);
  EXPECT_EQ(current("N2"), "bad");  // stored before the handler refused it
  EXPECT_TRUE(grid->isEditorOpen());
  key(Qt::Key_Escape);
  EXPECT_EQ(current("N2"), "A");

  // A number field refuses a text; the editor stays open with it.
  errors.clear();
  grid->setSelectedField("N4");
  type("abc");
  key(Qt::Key_Return);
  ASSERT_EQ(errors.size(), 1u);
  EXPECT_NE(errors[0].find("abc"), std::string::npos);
  EXPECT_TRUE(grid->isEditorOpen());
  key(Qt::Key_Escape);
  EXPECT_EQ(points->state(), db::DatasetState::Browse);

  // A refused post keeps the row and the edit.
  errors.clear();
  points->field("N2").onChange = nullptr;
  points->beforePost = [](db::Dataset&) { throw std::runtime_error("Nie wolno."); };
  grid->setSelectedField("N2");
  type("n");
  key(Qt::Key_Down);
  EXPECT_EQ(errors, std::vector<std::string>{"Nie wolno."});
  EXPECT_EQ(points->state(), db::DatasetState::Edit);
  EXPECT_EQ(grid->currentRowIndex(), 0);
  EXPECT_EQ(current("N2"), "n");
}

TEST_F(DataGridTest, TheDrawHookReadsThePaintedRowWhileTheCursorStays) {
  points->next();
  points->edit();
  points->field("N2").setAsString("edited");
  scrolls = 0;
  std::map<std::string, std::string> seen;  // painted row's N1 -> N2 as the hook read it
  std::vector<std::string> selected;  // N1 and column of the selected cells
  bool focused = false, active = true;
  grid->onDrawColumnCell = [&](QPainter& painter, const QRect& rect, int column, const ui::DrawCellState& state) {
    EXPECT_TRUE(rect.isValid());
    EXPECT_FALSE(state.focused && !state.selected);
    if (state.selected) selected.push_back(points->field("N1").asString() + "/" + std::to_string(column));
    if (state.selected) focused = state.focused, active = state.formActive;
    if (column != 1) return;
    seen[points->field("N1").asString()] = points->field("N2").asString();
    painter.fillRect(rect, Qt::yellow);
  };
  grid->grab();
  EXPECT_EQ(seen, (std::map<std::string, std::string>{{"100", "A"}, {"200", "edited"}, {"300", "C"}}));
  EXPECT_EQ(selected, std::vector<std::string>{"200/0"});
  EXPECT_FALSE(focused);
  // The grid its window focuses keeps the focused look while another window
  // is active.
  QWidget elsewhere;
  elsewhere.show();
  elsewhere.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
  grid->setFocus();
  grid->grab();
  EXPECT_TRUE(focused);
  EXPECT_FALSE(active);
  grid->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(grid.get()));
  grid->grab();
  EXPECT_TRUE(focused);
  EXPECT_TRUE(active);
  EXPECT_EQ(scrolls, 0);
  EXPECT_EQ(points->state(), db::DatasetState::Edit);
  EXPECT_EQ(current("N1"), "200");
  EXPECT_EQ(current("N2"), "edited");
  points->cancel();
}

TEST_F(DataGridTest, DetachingEmptiesTheGridAndAttachingReReads) {
  grid->setDataSource(nullptr);
  EXPECT_EQ(grid->rowCount(), 0);
  EXPECT_EQ(grid->dataset(), nullptr);
  EXPECT_EQ(grid->selectedField(), nullptr);
  // Changes made meanwhile through another cursor over the file.
  db::Dataset other(*session, folder, "Pkt.db");
  other.open();
  other.appendRecord({I(1), I(50), T("first"), T("PW"), F(0)});
  points->first();  // the detached grid must not react
  EXPECT_EQ(grid->rowCount(), 0);
  grid->setDataSource(dsPoints.get());
  EXPECT_EQ(columnTexts(1), (std::vector<std::string>{"first", "A", "B", "C"}));
  EXPECT_EQ(grid->selectedField(), &points->field("N1"));

  // The data source going away detaches the grid.
  dsPoints.reset();
  EXPECT_EQ(grid->dataSource(), nullptr);
  EXPECT_EQ(grid->rowCount(), 0);
}

TEST_F(DataGridTest, SelectedFieldAndColumnEnter) {
  int entered = 0;
  grid->onColumnEnter = [&] { ++entered; };
  EXPECT_EQ(grid->selectedField(), &points->field("N1"));
  EXPECT_TRUE(grid->setSelectedField("N4"));
  EXPECT_EQ(grid->selectedField(), &points->field("N4"));
  EXPECT_EQ(entered, 1);
  EXPECT_FALSE(grid->setSelectedField("N0"));
  EXPECT_EQ(grid->selectedColumn(), 2);
  key(Qt::Key_Left);
  EXPECT_EQ(grid->selectedColumn(), 1);
  EXPECT_EQ(entered, 2);
  // A field handler that moves the focus on while the editor commits.
  points->field("N2").onChange = [&](db::Field&) { grid->setSelectedField("N4"); };
  type("M");
  key(Qt::Key_Return);
  EXPECT_EQ(grid->selectedColumn(), 2);
  EXPECT_EQ(current("N2"), "M");
  EXPECT_FALSE(grid->isEditorOpen());
  EXPECT_TRUE(errors.empty());
}

}  // namespace

namespace {

// What the data module's field handlers do while the editor commits: post,
// walk the table for a recomputation, refuse a value and cancel.
TEST_F(DataGridTest, FieldHandlersThatPostWalkOrCancelLeaveTheGridOnTheDatasetsRecord) {
  points->field("N2").onChange = [&](db::Field& f) {
    db::Dataset& ds = f.dataset();
    if (f.asString() == "no") {
      ds.cancel();
      throw db::SilentAbort();
    }
    ds.post();
    const db::RowPtr here = ds.currentRow();
    ds.disableControls();
    for (ds.first(); !ds.eof(); ds.next()) {
    }
    ds.gotoRow(here);
    ds.enableControls();
  };
  points->next();
  grid->setSelectedField("N2");
  type("Bb");
  key(Qt::Key_Return);
  EXPECT_FALSE(grid->isEditorOpen());
  EXPECT_EQ(points->state(), db::DatasetState::Browse);
  EXPECT_EQ(grid->currentRowIndex(), 1);
  EXPECT_EQ(current("N2"), "Bb");
  EXPECT_EQ(namesInFile(1), (std::vector<std::string>{"100:A", "150:x", "200:Bb", "300:C"}));

  type("no");
  key(Qt::Key_Return);
  EXPECT_FALSE(grid->isEditorOpen());
  EXPECT_EQ(points->state(), db::DatasetState::Browse);
  EXPECT_EQ(grid->cellText(1, 1), "Bb");
  EXPECT_TRUE(errors.empty());
}

TEST_F(DataGridTest, LeavingAnUntouchedNewRowDropsItAndClosingTheDatasetEmptiesTheGrid) {
  key(Qt::Key_Insert);
  ASSERT_EQ(grid->rowCount(), 4);
  grid->setCurrentIndex(grid->model()->index(3, 1));  // "C", below the new row
  EXPECT_EQ(points->state(), db::DatasetState::Browse);
  EXPECT_EQ(current("N2"), "C");
  EXPECT_EQ(grid->currentRowIndex(), 2);
  EXPECT_EQ(posts, 0);

  points->close();
  EXPECT_EQ(grid->rowCount(), 0);
  EXPECT_EQ(grid->selectedField(), nullptr);
  points->open();
  EXPECT_EQ(columnTexts(1), (std::vector<std::string>{"A", "B", "C"}));
  EXPECT_EQ(grid->currentRowIndex(), 0);
}

TEST_F(DataGridTest, WhileTheDatasetHoldsItsDisplayBackTheGridWaits) {
  points->disableControls();
  points->appendRecord({I(1), I(400), T("D"), T("PZ"), F(0)});
  points->appendRecord({I(1), I(50), T("Z"), T("PW"), F(0)});
  EXPECT_EQ(columnTexts(1), (std::vector<std::string>{"A", "B", "C"}));
  points->enableControls();
  EXPECT_EQ(columnTexts(1), (std::vector<std::string>{"Z", "A", "B", "C", "D"}));
  EXPECT_EQ(grid->currentRowIndex(), 0);  // the cursor stays on the last posted record
  EXPECT_EQ(current("N2"), "Z");
}

TEST_F(DataGridTest, AMoveAfterAWriteElsewhereReReadsTheRows) {
  db::Dataset other(*session, folder, "Pkt.db");
  other.open();
  other.appendRecord({I(1), I(250), T("BC"), T("PZ"), F(0)});
  ASSERT_TRUE(other.findKey({I(1), I(100)}));
  other.edit();
  other.field("N2").setAsString("a");
  other.post();
  // Nothing told the grid yet: a changed record shows, a new one not yet.
  EXPECT_EQ(columnTexts(1), (std::vector<std::string>{"a", "B", "C"}));
  points->next();
  EXPECT_EQ(columnTexts(1), (std::vector<std::string>{"a", "B", "BC", "C"}));
  EXPECT_EQ(grid->currentRowIndex(), 1);
  points->next();
  EXPECT_EQ(grid->currentRowIndex(), 2);
  EXPECT_EQ(grid->cellText(2, 1), "BC");
}

TEST_F(DataGridTest, ARecordThatLeftTheViewHasNoRowAndTheKeysGoOnFromItsPlace) {
  points->next();
  points->edit();
  points->field("N3").setAsString("punkt");  // out of the filter
  points->post();
  EXPECT_EQ(current("N2"), "B");
  EXPECT_EQ(columnTexts(1), (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(grid->currentRowIndex(), -1);
  key(Qt::Key_Down);
  EXPECT_EQ(current("N2"), "C");
  EXPECT_EQ(grid->currentRowIndex(), 1);
}

TEST_F(DataGridTest, TypingIntoAnEmptyGridStartsARecord) {
  profile->next();  // profile 2 and its only point, deleted elsewhere
  db::Dataset other(*session, folder, "Pkt.db");
  other.open();
  ASSERT_TRUE(other.findKey({I(2), I(100)}));
  other.deleteRecord();
  points->refresh();
  ASSERT_EQ(grid->rowCount(), 0);
  grid->setSelectedField("N1");
  type("5");
  EXPECT_EQ(points->state(), db::DatasetState::Insert);
  EXPECT_TRUE(grid->isEditorOpen());
  key(Qt::Key_Return);
  EXPECT_EQ(points->field("N1").asInteger(), 5);
  EXPECT_EQ(points->field("N0").asInteger(), 2);  // the master link filled it
  key(Qt::Key_Up);                                // posts: it was typed into
  EXPECT_EQ(posts, 1);
  EXPECT_EQ(columnTexts(0), std::vector<std::string>{"5"});
}

}  // namespace

// Grids built inside a layout batch must end with the layout they would have
// had built column by column: the header's height from its (two-line)
// titles, the viewport below it, the scroll position that shows the current
// row; a grid gone before the batch closed is skipped. The grids show before
// their columns come, so no later resize lays them out again.
TEST_F(DataGridTest, GridsBuiltInALayoutBatchEndWithTheLayoutOfGridsBuiltColumnByColumn) {
  points->last();
  ui::DataGrid plain, batched;
  for (ui::DataGrid* g : {&plain, &batched}) {
    g->resize(300, 70);
    g->show();
  }
  QCoreApplication::processEvents();
  const auto build = [this](ui::DataGrid& g) {
    g.addColumn("N1", "Km", 60, Qt::AlignRight);
    g.addColumn("N2", "Nazwa", 80);
    g.setDataSource(dsPoints.get());
    g.addColumn("N4", QString::fromUtf8("Rz.\nkońc."), 60, Qt::AlignRight);
  };
  build(plain);
  {
    const ui::DataGridLayoutBatch batch;
    build(batched);
    auto gone = std::make_unique<ui::DataGrid>();
    gone->addColumn("N1", "Km", 60);
    gone.reset();
  }
  const auto sameLayout = [&] {
    EXPECT_EQ(batched.horizontalHeader()->geometry(), plain.horizontalHeader()->geometry());
    EXPECT_EQ(batched.viewport()->geometry(), plain.viewport()->geometry());
    EXPECT_EQ(batched.verticalHeader()->width(), 0);
    EXPECT_EQ(batched.verticalScrollBar()->value(), plain.verticalScrollBar()->value());
    EXPECT_EQ(batched.indexAt(QPoint(5, 5)).row(), plain.indexAt(QPoint(5, 5)).row());
  };
  EXPECT_GT(plain.horizontalHeader()->height(), plain.fontMetrics().height() + 4);  // two lines of title
  sameLayout();
  QCoreApplication::processEvents();
  EXPECT_EQ(batched.currentRowIndex(), 2);
  EXPECT_GT(plain.verticalScrollBar()->value(), 0);  // the last row needs scrolling to
  sameLayout();
}

namespace {

// A value or a heading wider than its column is drawn in a smaller font, so
// that it shows whole instead of cut ("104.6…"); one that fits keeps the
// grid's font.
TEST_F(DataGridTest, TextsWiderThanTheirColumnAreShownWholeInASmallerFont) {
  const QString title = QString::fromUtf8("Rzędna terenu");
  // A little narrower than the heading in the grid's font.
  const int headingWidth = QFontMetrics(grid->horizontalHeader()->font()).horizontalAdvance(title) * 4 / 5 + 8;
  grid->setColumnWidth(0, headingWidth);
  grid->setColumnTitle(0, title);
  grid->setColumnWidth(2, 34);
  QAbstractItemModel* m = grid->model();
  const QModelIndex value = m->index(0, 2);
  const QString text = m->data(value, Qt::DisplayRole).toString();
  ASSERT_FALSE(text.isEmpty());
  auto fits = [](const QVariant& font, const QFont& base, const QString& s, int width) {
    const QFont f = font.isValid() ? font.value<QFont>() : base;
    return QFontMetrics(f).horizontalAdvance(s) <= width - 8;
  };
  // "3.50" hardly fits 34 pixels in the grid's font.
  grid->setColumnWidth(2, QFontMetrics(grid->font()).horizontalAdvance(text) + 4);
  EXPECT_TRUE(m->data(value, Qt::FontRole).isValid());
  EXPECT_TRUE(fits(m->data(value, Qt::FontRole), grid->font(), text, grid->columnWidth(2)));
  const QVariant heading = m->headerData(0, Qt::Horizontal, Qt::FontRole);
  EXPECT_TRUE(heading.isValid());
  EXPECT_TRUE(fits(heading, grid->horizontalHeader()->font(), title, headingWidth));
  // Texts that fit are left alone.
  EXPECT_FALSE(m->data(m->index(0, 1), Qt::FontRole).isValid());
  EXPECT_FALSE(m->headerData(1, Qt::Horizontal, Qt::FontRole).isValid());
}


// The program's diameter mark (the code page's currency sign) is shown as
// the diameter sign in every column, with or without a display routine,
// while the field keeps the mark; the editor shows the sign too.
// Drops the dataset's edit when the grid's window stops being the active
// one, as a sheet does when the user turns to another window.
class CancelEditOnDeactivation : public QObject {
 public:
  CancelEditOnDeactivation(QWidget& window, db::Dataset& dataset) : window_(window), dataset_(dataset) {
    window_.installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject* object, QEvent* event) override {
    if (object == &window_ && event->type() == QEvent::ActivationChange && !window_.isActiveWindow() &&
        dataset_.isEditing())
      dataset_.cancel();
    return false;
  }

 private:
  QWidget& window_;
  db::Dataset& dataset_;
};

// The editor the edit takes along still holds the program's focus while the
// other window comes up: closing it hands no key back and forth between the
// grid and the editor, and moves neither the cell nor the record.
TEST_F(DataGridTest, AnEditDroppedAsTheWindowIsLeftClosesTheEditorAndLeavesTheCellWhereItWas) {
  std::vector<int> downs;
  grid->onKeyDown = [&](QKeyEvent& e, bool&) { downs.push_back(e.key()); };
  CancelEditOnDeactivation dropOnLeave(*grid, *points);
  QWidget elsewhere;
  elsewhere.show();
  for (const char* typed : {"gone", "again"}) {
    SCOPED_TRACE(typed);
    grid->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(grid.get()));
    grid->setFocus();
    points->first();
    points->next();
    grid->setSelectedField("N2");
    type(typed);
    ASSERT_TRUE(grid->isEditorOpen());
    ASSERT_EQ(points->state(), db::DatasetState::Edit);
    ASSERT_TRUE(QApplication::focusWidget() != grid.get() && grid->isAncestorOf(QApplication::focusWidget()));
    downs.clear();

    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    EXPECT_FALSE(grid->isEditorOpen());
    EXPECT_EQ(points->state(), db::DatasetState::Browse);
    EXPECT_EQ(current("N2"), "B");
    EXPECT_EQ(grid->cellText(1, 1), "B");
    EXPECT_EQ(grid->currentRowIndex(), 1);
    EXPECT_EQ(grid->selectedColumn(), 1);
    EXPECT_TRUE(downs.empty());
  }

  // Back in the grid's window the cell takes typing as before.
  grid->activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(grid.get()));
  grid->setFocus();
  type("Bb");
  key(Qt::Key_Return);
  EXPECT_EQ(current("N2"), "Bb");
  EXPECT_EQ(grid->selectedColumn(), 1);
  EXPECT_TRUE(errors.empty());
  points->cancel();
}

TEST_F(DataGridTest, TheDiameterMarkIsShownAsTheDiameterSign) {
  points->first();
  points->edit();
  points->field("N2").setAsString("\u00A4168");
  points->post();
  grid->setColumnDisplayText(3, [](db::Field& f) {
    return QString::fromStdString(f.dataset().field("N2").asString() + "/" + f.asString());
  });
  EXPECT_EQ(columnTexts(1), (std::vector<std::string>{"\u00D8168", "B", "C"}));
  EXPECT_EQ(columnTexts(3), (std::vector<std::string>{"\u00D8168/PZ", "B/PW", "C/PZ"}));
  EXPECT_EQ(current("N2"), "\u00A4168");
  EXPECT_EQ(grid->model()->data(grid->model()->index(0, 1), Qt::DisplayRole).toString().toStdString(),
            "\u00D8168");
}

}  // namespace
