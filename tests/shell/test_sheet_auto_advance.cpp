// The cursor that moves on after an entry in the segments, objects and
// geology sheets of the running program: with a sheet's switch at 1 each
// accepted value moves the cursor to the next field of the sheet's fixed
// order, any other value of the switch and a Down that accepts the value
// leave it where it is, and a new object starts on its node or its
// distance.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <initializer_list>
#include <string>

#include "database/tables_config.h"
#include "forms/ui/geology_form.h"
#include "forms/ui/objects_form.h"
#include "forms/ui/segments_form.h"
#include "forms/ui/sheet_form_base.h"
#include "platform/ui/data_grid.h"
#include "program_windows_fixture.h"
#include "sample_route.h"

namespace main_form_test {
namespace {

// A value typed into a field of the grid's current row and accepted with
// Enter, and the field the cursor then stands on.
struct TypedEntry {
  const char* field;
  const char* text;
  const char* next;
};

class SheetAutoAdvance : public ProgramWindows {
 protected:
  void SetUp() override {
    ProgramWindows::SetUp();
    startOnNewTopic();
    // S1 at 0 and S2 at 50.
    MakeSampleRoute(*app_);
    app_->dp->RefreshWorkCursors();
  }
  static void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  void setSwitch(database::ConfigInt which, std::int32_t value) {
    app_->dmc->settings().setInteger(which, value);
    app_->dmc->settings().post();
  }
  // The sheet shown by its group button and made the active window, with
  // its showing over. A showing ends with the sheet's one-shot refresh, which
  // re-reads the grids and, in OBIEKTY, takes the cursor back to the object
  // last keyed or clicked on: a move of the table or an entry made before
  // it runs would be undone when it comes, at a moment that depends on how
  // fast the machine ran the steps before.
  static void open(QAbstractButton* groupButton, forms::SheetFormBase* sheet) {
    groupButton->click();
    settle();
    ASSERT_TRUE(sheet->isVisible());
    QApplication::setActiveWindow(sheet);
    settle();
    ASSERT_EQ(QApplication::activeWindow(), sheet);
    ASSERT_TRUE(QTest::qWaitFor([sheet] { return !sheet->RefreshTimer->isActive(); }, 5000))
        << "the sheet's refresh after its showing never ran";
  }
  static void type(ui::DataGrid& grid, const char* field, const char* text) {
    grid.setFocus();
    ASSERT_TRUE(grid.setSelectedField(field)) << field;
    for (const QChar c : QString::fromUtf8(text))
      QTest::sendKeyEvent(QTest::Click, &grid, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c),
                          Qt::NoModifier);
  }
  static std::string selected(ui::DataGrid& grid) {
    return grid.selectedField() ? grid.selectedField()->name() : std::string("(none)");
  }
  // Each entry in turn on the grid's current row.
  static void walk(ui::DataGrid& grid, std::initializer_list<TypedEntry> entries) {
    for (const TypedEntry& e : entries) {
      type(grid, e.field, e.text);
      QTest::keyClick(&grid, Qt::Key_Return);
      settle();
      EXPECT_EQ(selected(grid), e.next) << grid.objectName().toStdString() << ": " << e.field << " = " << e.text;
    }
  }
  forms::TFormObiekty& objects() { return *forms_->FormObiekty; }
};

// OBIEKTY, K5 = 1: [mb] -> PZ, Odl. -> Status, PZ -> Odl., Ozn -> RC1 ->
// RC2 -> Wymiar on the first page; the size ends that page's order, so the
// cursor stays on it. On OPIS: Tabela -> Opis 1 -> Opis 2 -> Odl. -> X -> Y.
// The object typed so stands 5 m past S2: 55.
TEST_F(SheetAutoAdvance, ObjectsSheetMovesAlongItsOrder) {
  setSwitch(database::cfg::AutoAdvanceObjects, 1);
  ASSERT_NO_FATAL_FAILURE(open(mainWindow().SBObiekty, &objects()));
  walk(*objects().DBGrid1, {{"N8", "20", "N11"},
                            {"N12", "5", "N31"},
                            {"N11", "S2", "N12"},
                            {"N36", "G1", "N27"},
                            {"N27", "99", "N28"},
                            {"N28", "98", "N34"},
                            {"N34", "300", "N34"}});
  db::Dataset& o = app_->dm->Obiekty;
  EXPECT_EQ(o.field("N11").asString(), "S2");
  EXPECT_NEAR(o.field("N8").asFloat(), 55.0, 1e-9);
  EXPECT_EQ(o.field("N34").asString(), "300");
  objects().TabControl1->setCurrentIndex(1);
  settle();
  walk(*objects().DBGrid2,
       {{"N35", "TAK", "N37"}, {"N37", "A", "N38"}, {"N38", "B", "N43"}, {"N43", "2", "N29"}, {"N29", "10", "N30"}});
  EXPECT_EQ(o.field("N38").asString(), "B");
  EXPECT_EQ(o.field("N29").asString(), "10");
}

// Only K5 = 1 moves the cursor, and a value accepted with Down leaves the
// column as it is while the cursor goes to the row below.
TEST_F(SheetAutoAdvance, ObjectsSheetKeepsTheColumnOtherwise) {
  {
    database::BusyScope busy(app_->state);
    AppendObjectRow(app_->dm->Obiekty, "uzbr", 10, "GAZ");
    AppendObjectRow(app_->dm->Obiekty, "uzbr", 30, "GAZ");
  }
  ASSERT_NO_FATAL_FAILURE(open(mainWindow().SBObiekty, &objects()));
  ui::DataGrid& grid = *objects().DBGrid1;
  db::Dataset& o = app_->dm->Obiekty;
  auto onObject = [&](std::int64_t nr) {
    ASSERT_TRUE(o.locate("N10", {db::Value::integer(nr)}));
    settle();
  };
  // Both placed by a chainage typed with the switch off (0) and at 2, the
  // cursor staying on [mb] each time.
  for (const std::int32_t off : {0, 2}) {
    setSwitch(database::cfg::AutoAdvanceObjects, off);
    ASSERT_NO_FATAL_FAILURE(onObject(off == 0 ? 1 : 2));
    walk(grid, {{"N8", off == 0 ? "11" : "31", "N8"}});
  }
  setSwitch(database::cfg::AutoAdvanceObjects, 1);
  ASSERT_NO_FATAL_FAILURE(onObject(1));
  ASSERT_EQ(grid.currentRowIndex(), 0);
  type(grid, "N8", "12");
  QTest::keyClick(&grid, Qt::Key_Down);
  settle();
  EXPECT_EQ(selected(grid), "N8");
  EXPECT_EQ(grid.currentRowIndex(), 1);
  ASSERT_NO_FATAL_FAILURE(onObject(1));
  EXPECT_NEAR(o.field("N8").asFloat(), 12.0, 1e-9);
}

// Insert in OBIEKTY starts the new object on PZ, or on Odl. when it repeats
// the node of the object before ("Powtórzenie poprzedniego węzła"), from
// any column and from the OPIS page as well.
TEST_F(SheetAutoAdvance, NewObjectStartsOnItsNodeOrItsDistance) {
  {
    database::BusyScope busy(app_->state);
    AppendObjectRow(app_->dm->Obiekty, "uzbr", 10, "GAZ");
  }
  ASSERT_NO_FATAL_FAILURE(open(mainWindow().SBObiekty, &objects()));
  struct Case {
    bool repeatNode;
    int page;
    const char* next;
  };
  for (const Case c : {Case{false, 0, "N11"}, Case{true, 0, "N12"}, Case{false, 1, "N11"}}) {
    objects().CBKontynuacja->setChecked(c.repeatNode);
    objects().TabControl1->setCurrentIndex(c.page);
    settle();
    ui::DataGrid& grid = c.page == 0 ? *objects().DBGrid1 : *objects().DBGrid2;
    grid.setFocus();
    ASSERT_TRUE(grid.setSelectedField(c.page == 0 ? "N8" : "N37"));
    QTest::keyClick(&grid, Qt::Key_Insert);
    settle();
    EXPECT_EQ(app_->dm->Obiekty.state(), db::DatasetState::Insert);
    EXPECT_EQ(objects().TabControl1->currentIndex(), 0);
    EXPECT_EQ(selected(*objects().DBGrid1), c.next) << "repeat " << c.repeatNode << ", page " << c.page;
    QTest::keyClick(objects().DBGrid1, Qt::Key_Escape);
    settle();
  }
}

// ODCINKI, K4 = 1, on S2's segment: Dn -> Próg -> Rz. pocz. -> Spadek ->
// Rz. końc. on SPADEK; Szer. dna -> K1 -> K2 -> K3 -> K4 -> OK1 -> OK2 ->
// Opis wykopu -> its second line on WYKOPY.
TEST_F(SheetAutoAdvance, SegmentsSheetMovesAlongItsOrder) {
  setSwitch(database::cfg::AutoAdvanceSegments, 1);
  forms::TFormOdcinki& segments = *forms_->FormOdcinki;
  ASSERT_NO_FATAL_FAILURE(open(mainWindow().SBOdcinki, &segments));
  db::Dataset& w = app_->dm->Wykopy;
  ASSERT_TRUE(w.locate("N11", {db::Value::text("S2")}));
  settle();
  walk(*segments.DBGrid1, {{"N69", "0.4", "N62"},
                           {"N62", "0.1", "N63"},
                           {"N63", "97.9", "N64"},
                           {"N64", "1", "N65"},
                           {"N65", "97.4", "N65"}});
  segments.SelectPage(static_cast<int>(forms::SegmentSheet::Trench));
  settle();
  ASSERT_TRUE(w.locate("N11", {db::Value::text("S2")}));
  settle();
  walk(*segments.DBGrid3, {{"N70", "1.2", "N23"},
                           {"N23", "0.1", "N24"},
                           {"N24", "0.2", "N25"},
                           {"N25", "60", "N26"},
                           {"N26", "0.5", "N58"},
                           {"N58", "0.3", "N59"},
                           {"N59", "0.4", "N72"},
                           {"N72", "W1", "N73"},
                           {"N73", "W2", "N73"}});
  ASSERT_TRUE(w.locate("N11", {db::Value::text("S2")}));
  EXPECT_EQ(w.field("N73").asString(), "W2");
}

// GEOLOGIA, K6 = 1: a borehole's [mb] -> PZ -> Odl., Rz. odn. -> Ozn; a
// layer's [mb] -> PZ -> Odl., Rz. odn. -> Rz. warstwy -> Ozn. "S2" typed as
// the node moves the cursor on, so the next value goes into Odl. and puts
// the borehole 20 m past S2.
TEST_F(SheetAutoAdvance, GeologySheetMovesAlongItsOrders) {
  setSwitch(database::cfg::AutoAdvanceGeology, 1);
  forms::TFormGeologia& geology = *forms_->FormGeologia;
  ASSERT_NO_FATAL_FAILURE(open(mainWindow().SBGeologia, &geology));
  walk(*geology.DBGrid1, {{"N8", "10", "N11"}, {"N11", "S2", "N12"}});
  ui::DataGrid& boreholes = *geology.DBGrid1;
  for (const QChar c : QStringLiteral("20"))
    QTest::sendKeyEvent(QTest::Click, &boreholes, static_cast<Qt::Key>(c.unicode()), QString(c), Qt::NoModifier);
  QTest::keyClick(&boreholes, Qt::Key_Return);
  settle();
  EXPECT_EQ(selected(boreholes), "N17");
  walk(boreholes, {{"N27", "101", "N36"}});
  db::Dataset& b = app_->dm->Odwierty;
  EXPECT_EQ(b.field("N11").asString(), "S2");
  EXPECT_NEAR(b.field("N8").asFloat(), 70.0, 1e-9);
  geology.PageControl1->setCurrentIndex(1);
  settle();
  walk(*geology.DBGrid2, {{"N8", "30", "N11"},
                          {"N12", "5", "N17"},
                          {"N27", "101", "N28"},
                          {"N28", "99", "N32"}});
  EXPECT_EQ(app_->dm->Warstwy.field("N28").asString(), "99");
}

}  // namespace
}  // namespace main_form_test
