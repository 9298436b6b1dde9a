// The route sheet's current record and cell in the running program's
// windows: the record just made stays current whatever rows the terrain
// preview shows or hides around it, so the value typed next goes into it.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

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

  static void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  static void activate(QWidget* window) {
    settle();
    QApplication::setActiveWindow(window);
    settle();
    ASSERT_EQ(QApplication::activeWindow(), window);
  }
  static void typeText(QWidget* target, const QString& text) {
    for (const QChar c : text)
      QTest::sendKeyEvent(QTest::Click, target, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c),
                          Qt::NoModifier);
  }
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

}  // namespace
}  // namespace main_form_test
