#include <gtest/gtest.h>

#include <QApplication>
#include <QEventLoop>
#include <QImage>
#include <QTimer>
#include <memory>

#include "forms/ui/cell_look_painter.h"
#include "forms/ui/sheet_form_base.h"
#include "platform/db/dataset.h"
#include "platform/db/memory_table_file.h"
#include "platform/db/session.h"
#include "platform/ui/data_grid.h"
#include "support/sheet_host_recorder.h"
#include "support/plain_application.h"

namespace forms {
namespace {

using db::Value;

using support::ensureApp;

using support::waitFor;

// A form with one data grid over a three-record table; the value column of
// record 2 is not applicable, every other cell keeps the grid's drawing.
class GridForm : public SheetFormBase {
 public:
  GridForm(SheetHost& host, db::DataSource& source) : SheetFormBase(host, SheetKind::Segments, "FormGrid") {
    grid = new ui::DataGrid(this);
    grid->move(0, 30);
    grid->resize(400, 150);
    grid->addColumn("N0", QStringLiteral("Nr"), 60);
    grid->addColumn("N34", QStringLiteral("Dn"), 120);
    grid->setDataSource(&source);
    RegisterEditableGrid(grid);
    PaintCellsWith(*grid, [this, &source](int column, const ui::DrawCellState&) {
      ++painted;
      const bool notApplicable = column == 1 && source.dataset().field("N0").asInteger() == 2;
      return notApplicable ? NotApplicableLook() : GridDrawingLook();
    });
  }
  ui::DataGrid* grid;
  int painted = 0;
};

class SheetFormGridsTest : public ::testing::Test {
 protected:
  SheetFormGridsTest() : files(std::make_shared<db::MemoryTableFiles>()), session(files) {
    ensureApp();
    db::TableSchema schema;
    schema.fields.push_back({"N0", db::FieldType::Long, 4});
    schema.fields.push_back({"N34", db::FieldType::Alpha, 15});
    schema.keyFieldCount = 1;
    session.createTable("/work", "Baza3.db", schema);
    table = std::make_unique<db::Dataset>(session, "/work", "Baza3.db");
    table->open();
    for (int i = 1; i <= 3; ++i) table->appendRecord({Value::integer(i), Value::text("200")});
    table->first();
    source = std::make_unique<db::DataSource>(*table);
  }

  std::shared_ptr<db::MemoryTableFiles> files;
  db::Session session;
  std::unique_ptr<db::Dataset> table;
  std::unique_ptr<db::DataSource> source;
  support::SheetHostRecorder host;
};

TEST_F(SheetFormGridsTest, CellsArePaintedFromTheFormsLooks) {
  GridForm form(host, *source);
  form.show();
  waitFor(40);
  const QImage image = form.grid->viewport()->grab().toImage();
  const QRect second = form.grid->visualRect(form.grid->model()->index(1, 1));
  const QRect first = form.grid->visualRect(form.grid->model()->index(0, 1));
  ASSERT_FALSE(second.isEmpty());
  const QRgb silver = QColor(0xC0, 0xC0, 0xC0).rgb();
  // The not-applicable cell is silver all over, the grid's text painted out.
  int silverPixels = 0;
  for (int y = second.top(); y <= second.bottom(); ++y) {
    for (int x = second.left(); x <= second.right(); ++x) silverPixels += image.pixel(x, y) == silver ? 1 : 0;
  }
  EXPECT_EQ(silverPixels, second.width() * second.height());
  EXPECT_NE(image.pixel(first.center()), silver);
  // Painting read the rows without moving the cursor.
  EXPECT_EQ(table->field("N0").asInteger(), 1);
}

// Delivers what is pending (paints, activation) without waiting on the
// clock: a fixed number of passes over the queue.
void deliverPending() {
  for (int i = 0; i < 5; ++i) {
    QCoreApplication::sendPostedEvents();
    QCoreApplication::processEvents();
  }
}

TEST_F(SheetFormGridsTest, RepaintRunsThePaintersAgain) {
  GridForm form(host, *source);
  form.show();
  // The refresh tick would reattach and repaint the grid whenever the clock
  // lets it: it is not what this test is about.
  form.RefreshTimer->stop();
  deliverPending();
  form.painted = 0;
  deliverPending();
  ASSERT_EQ(form.painted, 0);
  form.RepaintGrids();
  deliverPending();
  // Every cell of the three rows, both columns.
  EXPECT_GE(form.painted, 6);
}

TEST_F(SheetFormGridsTest, RefreshReattachesTheGridToItsTable) {
  GridForm form(host, *source);
  form.show();
  // Written past the user's cursor, as the computation writes.
  db::Dataset other(session, "/work", "Baza3.db");
  other.open();
  other.appendRecord({Value::integer(4), Value::text("300")});
  waitFor(40);
  EXPECT_EQ(form.grid->dataSource(), source.get());
  EXPECT_EQ(form.grid->rowCount(), 4);
  EXPECT_EQ(form.grid->cellText(3, 1).toStdString(), "300");
}

TEST_F(SheetFormGridsTest, DeactivationCancelsAPendingEditOrInsert) {
  GridForm form(host, *source);
  form.SetSheetTable(table.get());
  table->first();
  table->edit();
  table->field("N34").setAsString("999");
  form.FormDeactivate();
  EXPECT_EQ(table->state(), db::DatasetState::Browse);
  EXPECT_EQ(table->field("N34").asString(), "200");

  table->append();
  table->field("N0").setAsInteger(9);
  form.FormDeactivate();
  EXPECT_EQ(table->state(), db::DatasetState::Browse);
  EXPECT_EQ(table->recordCount(), 3);

  // Nothing pending: nothing happens to the table.
  form.FormDeactivate();
  EXPECT_EQ(table->recordCount(), 3);
}

}  // namespace
}  // namespace forms
