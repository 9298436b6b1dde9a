// The route sheet's current record and cell in the running program's
// windows: the record just made stays current whatever rows the terrain
// preview shows or hides around it, so the value typed next goes into it;
// a node made from pasted coordinates is confirmed with Enter and leaves no
// cell being edited, and each view of PRZEBIEG shows its first columns when
// it comes back.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QLineEdit>
#include <QScrollBar>
#include <QTest>
#include <cmath>

#include "forms/route_cells.h"
#include "forms/ui/route_form.h"
#include "platform/ui/data_grid.h"
#include "program_windows_fixture.h"

namespace main_form_test {
namespace {

class RouteSheetCursor : public ProgramWindows {
 protected:
  void SetUp() override {
    ProgramWindows::SetUp();
    startOnNewTopic();
    mainWindow().SBTrasa->click();
    ASSERT_NO_FATAL_FAILURE(activate(&route()));
  }

  forms::TFormTrasa& route() { return *forms_->FormTrasa; }
  db::Dataset& trasa() { return app_->dm->Trasa; }

  // Types a value into the current cell and commits it with Enter.
  static void typeAndEnter(ui::DataGrid& grid, const char* text) {
    typeText(&grid, QString::fromUtf8(text));
    QTest::keyClick(&grid, Qt::Key_Return);
    settle();
  }
  // Clicks a cell of the row of the named point, as the user does.
  static void clickCell(ui::DataGrid& grid, const char* name, const char* field) {
    int row = -1;
    for (int r = 0; r < grid.rowCount(); ++r)
      if (grid.cellText(r, grid.columnOfField("N11")) == QString::fromUtf8(name)) row = r;
    ASSERT_GE(row, 0) << name;
    const QModelIndex cell = grid.model()->index(row, grid.columnOfField(field));
    grid.scrollTo(cell);
    QTest::mouseClick(grid.viewport(), Qt::LeftButton, {}, grid.visualRect(cell).center());
    settle();
  }
  // S1..S4 30 m apart with the existing terrain 100, 101, 102, 103 typed
  // in the level view.
  void typeFourNodes() {
    ui::DataGrid& g = *route().DBGrid21;
    db::Dataset& t = trasa();
    for (int i = 0; i < 3; ++i) {
      t.last();
      g.setFocus();
      ASSERT_TRUE(g.setSelectedField("N12"));
      QTest::keyClick(&g, Qt::Key_Down);
      typeAndEnter(g, "30");
    }
    ASSERT_EQ(t.recordCount(), 4);
    const char* levels[] = {"100", "101", "102", "103"};
    for (int i = 0; i < 4; ++i) {
      const std::string name = "S" + std::to_string(i + 1);
      ASSERT_NO_FATAL_FAILURE(clickCell(g, name.c_str(), "N52"));
      typeAndEnter(g, levels[i]);
    }
  }
  // The current record of the user's route table and the field of the
  // grid's current cell.
  std::string currentPoint() {
    return trasa().field("N9").asString() + " " +
           database::FloatToFixed12(trasa().field("N8").asFloat(), database::Decimals(2));
  }
  std::string currentField(ui::DataGrid& g) {
    const db::Field* f = g.selectedField();
    return f ? f->name() : std::string();
  }
  double existingTerrain(const char* node) {
    db::Dataset& all = app_->dp->TrasaAll;
    for (all.first(); !all.eof(); all.next())
      if (all.field("N11").asString() == node) return all.field("N52").asFloat();
    ADD_FAILURE() << "no " << node;
    return 0;
  }
};

// A terrain point inserted while the preview is unticked: the sheet ticks
// the preview, which brings the hidden terrain rows in, and the point just
// made stays current with its "Ter. istn." cell next (the entry advance of
// the distance); the level typed there is the point's, and the node behind
// it keeps its own. With the preview ticked beforehand it is the same.
TEST_F(RouteSheetCursor, ATerrainPointJustMadeStaysCurrentWhenThePreviewComesOn) {
  ASSERT_NO_FATAL_FAILURE(typeFourNodes());
  ui::DataGrid& g = *route().DBGrid21;
  for (const bool previewBefore : {false, true}) {
    SCOPED_TRACE(previewBefore ? "preview ticked" : "preview unticked");
    if (route().CBTeren->isChecked() != previewBefore) {
      if (previewBefore) {
        QTest::keyClick(&route(), Qt::Key_K, Qt::AltModifier);
      } else {
        // Unticked by the user: the box takes the click.
        route().CBTeren->click();
      }
      settle();
    }
    ASSERT_EQ(route().CBTeren->isChecked(), previewBefore);
    QTest::keyClick(&route(), Qt::Key_E, Qt::AltModifier);  // "Nowy punkt: terenu"
    ASSERT_EQ(route().NewPointKind(), 2);
    // S3 stands at 60 m; 15 m after S2 (30 m) is 45 m, or 50 m the second
    // time, beside the point made the first time.
    const char* distance = previewBefore ? "20" : "15";
    const std::string made = previewBefore ? "punkt 50.00" : "punkt 45.00";
    const double s2 = existingTerrain("S2"), s3 = existingTerrain("S3");
    ASSERT_NO_FATAL_FAILURE(clickCell(g, "S3", "N12"));
    QTest::keyClick(&g, Qt::Key_Insert);
    ASSERT_EQ(trasa().state(), db::DatasetState::Insert);
    typeAndEnter(g, distance);
    EXPECT_TRUE(route().CBTeren->isChecked());
    EXPECT_EQ(trasa().state(), db::DatasetState::Browse);
    EXPECT_EQ(currentPoint(), made);
    EXPECT_EQ(currentField(g), "N52");
    ASSERT_GE(g.currentRowIndex(), 0);
    EXPECT_EQ(g.cellText(g.currentRowIndex(), g.columnOfField("N8")).toStdString(), made.substr(6));

    typeAndEnter(g, "120.2");
    EXPECT_EQ(currentPoint(), made);
    EXPECT_DOUBLE_EQ(trasa().field("N52").asFloat(), 120.2);
    EXPECT_DOUBLE_EQ(existingTerrain("S2"), s2);
    EXPECT_DOUBLE_EQ(existingTerrain("S3"), s3);
  }
}

// Showing or hiding the terrain rows with Alt+K keeps a node current, in
// both directions; a terrain point current when its rows are hidden gives
// way to the node that ends its segment.
TEST_F(RouteSheetCursor, ShowingOrHidingTheTerrainRowsKeepsTheCurrentNode) {
  ASSERT_NO_FATAL_FAILURE(typeFourNodes());
  ui::DataGrid& g = *route().DBGrid21;
  QTest::keyClick(&route(), Qt::Key_E, Qt::AltModifier);
  ASSERT_NO_FATAL_FAILURE(clickCell(g, "S3", "N12"));
  QTest::keyClick(&g, Qt::Key_Insert);
  typeAndEnter(g, "15");
  ASSERT_TRUE(route().CBTeren->isChecked());
  ASSERT_EQ(currentPoint(), "punkt 45.00");
  struct Case {
    const char* from;  // a node's name, or "" for the terrain point
    bool show;
    std::string current;
  } cases[] = {
      {"S2", false, "PZ 30.00"}, {"S2", true, "PZ 30.00"}, {"S4", false, "PZ 90.00"},
      {"S4", true, "PZ 90.00"},  {"", false, "PZ 60.00"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.from) + (c.show ? " shown" : " hidden"));
    if (route().CBTeren->isChecked() == c.show) {
      QTest::keyClick(&route(), Qt::Key_K, Qt::AltModifier);
      settle();
    }
    if (*c.from) {
      ASSERT_NO_FATAL_FAILURE(clickCell(g, c.from, "N12"));
    } else {
      ASSERT_TRUE(trasa().locate("N9", {db::Value::text("punkt")}));
      settle();
    }
    QTest::keyClick(&route(), Qt::Key_K, Qt::AltModifier);
    settle();
    ASSERT_EQ(route().CBTeren->isChecked(), c.show);
    EXPECT_EQ(trasa().recordCount(), c.show ? 5 : 4);
    EXPECT_EQ(currentPoint(), c.current);
    ASSERT_GE(g.currentRowIndex(), 0);
    EXPECT_EQ(g.cellText(g.currentRowIndex(), g.columnOfField("N8")).toStdString(), c.current.substr(3));
  }
}

// A node appended by coordinates pasted from the CAD program in the
// spatial model: S1 (0, 0), S2 (30, 0), S3 (60, 0) and the line
// "X = 90.00  Y = 52.00" pasted for S4, 60.03 m after S3
// (sqrt(30² + 52²) = 60.0333). The Enter that confirms the paste opens no
// cell's editor and leaves nothing pending; the first point, which the
// sheet paints itself, shows its X and Y with three decimals, the others
// with the two of the coordinates' display format; back in the distances
// view the grid shows its first columns, Mb and PZ.
TEST_F(RouteSheetCursor, APastedNodeIsConfirmedWithEnterAndTheViewsShowTheirFirstColumns) {
  mainWindow().RGModel->button(1)->click();
  ui::DataGrid& level = *route().DBGrid21;
  for (int i = 0; i < 2; ++i) {
    trasa().last();
    level.setFocus();
    ASSERT_TRUE(level.setSelectedField("N12"));
    QTest::keyClick(&level, Qt::Key_Down);
    typeAndEnter(level, "30");
  }
  ASSERT_EQ(trasa().recordCount(), 3);
  QTest::keyClick(&route(), Qt::Key_P, Qt::AltModifier);
  settle();
  ASSERT_TRUE(route().CBPlanXY->isChecked());
  QTest::keyClick(&route(), Qt::Key_X, Qt::AltModifier);  // "Pole importu X,Y" on
  settle();
  ASSERT_TRUE(route().CBEditXY->isChecked());
  ui::DataGrid& xy = *route().DBGrid1;
  trasa().last();
  xy.setFocus();
  ASSERT_TRUE(xy.setSelectedField("N12"));
  QTest::keyClick(&xy, Qt::Key_Down);
  settle();
  ASSERT_TRUE(route().EditXY->isVisible());
  ASSERT_EQ(QApplication::focusWidget(), route().EditXY);
  QGuiApplication::clipboard()->setText(QStringLiteral("X = 90.00  Y = 52.00  Z = 0.00"));
  QTest::keyClick(route().EditXY, Qt::Key_V, Qt::ControlModifier);
  settle();
  ASSERT_NE(QApplication::focusWidget(), nullptr);
  QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
  settle();
  EXPECT_FALSE(xy.isEditorOpen());
  EXPECT_EQ(trasa().state(), db::DatasetState::Browse);
  EXPECT_EQ(trasa().recordCount(), 4);
  trasa().last();
  EXPECT_NEAR(trasa().field("N12").asFloat(), std::hypot(30.0, 52.0), 1e-6);
  ASSERT_GE(xy.currentRowIndex(), 0);
  EXPECT_EQ(xy.cellText(xy.currentRowIndex(), xy.columnOfField("N12")).toStdString(), "60.03");

  // What each coordinate cell shows: the sheet's painter where it paints
  // the cell itself (the first point), else the grid's own text.
  auto shown = [&](int row, const char* field) {
    db::Dataset::RowScope scope(trasa(), trasa().viewRows()[static_cast<std::size_t>(row)]);
    forms::CellDrawState state;
    const forms::CellLook look =
        forms::PaintRouteCell(forms::DatasetRouteRecord(trasa()), field, state, route().CellSettings());
    return look.ownDrawing ? look.text : xy.cellText(row, xy.columnOfField(field)).toStdString();
  };
  const std::vector<std::string> xs = {shown(0, "N15"), shown(1, "N15"), shown(2, "N15"), shown(3, "N15")};
  const std::vector<std::string> ys = {shown(0, "N16"), shown(1, "N16"), shown(2, "N16"), shown(3, "N16")};
  EXPECT_EQ(xs, (std::vector<std::string>{"0.000", "30.00", "60.00", "90.00"}));
  EXPECT_EQ(ys, (std::vector<std::string>{"0.000", "0.00", "0.00", "52.00"}));

  QTest::keyClick(&route(), Qt::Key_P, Qt::AltModifier);
  settle();
  ASSERT_FALSE(route().CBPlanXY->isChecked());
  ASSERT_TRUE(level.isVisible());
  for (const char* field : {"N8", "N11"}) {
    const QRect cell = level.visualRect(level.model()->index(0, level.columnOfField(field)));
    EXPECT_TRUE(level.viewport()->rect().contains(cell.center())) << field;
  }
  EXPECT_EQ(level.horizontalScrollBar()->value(), 0);
}

}  // namespace
}  // namespace main_form_test
