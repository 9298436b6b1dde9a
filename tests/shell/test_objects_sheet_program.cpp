// The objects sheet in the running program: a crossing's size typed as
// blanks is refused with the program's message and the size typed before
// stays, the sheet's caption counts the rows its grid shows, from its first
// showing on, after a change of group and after a new run has put it back
// on its first group, and OPIS shows the view the user works in whatever
// group is chosen.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>
#include <algorithm>
#include <string>

#include "forms/ui/objects_form.h"
#include "platform/ui/data_grid.h"
#include "program_windows_fixture.h"
#include "sample_route.h"

namespace main_form_test {
namespace {

class ObjectsSheetProgram : public ProgramWindows {
 protected:
  // Two crossings, a fitting, a borehole and a layer line on the profile.
  void SetUp() override {
    ProgramWindows::SetUp();
    // Started as the user starts it (a refusal while the start is still at
    // work would advise a restart).
    start();
    MakeSampleRoute(*app_);
    {
      database::BusyScope busy(app_->state);
      db::Dataset& o = app_->dm->Obiekty;
      AppendObjectRow(o, "uzbr", 10, "GAZ");
      AppendObjectRow(o, "uzbr", 20, "WOD");
      AppendObjectRow(o, "arm", 30, "ZASUWA");
      AppendObjectRow(o, "odwiert", 35, "");
      AppendObjectRow(o, "warstwa", 40, "");
    }
    app_->dp->RefreshWorkCursors();
  }
  static void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
  }
  forms::TFormObiekty& objects() { return *forms_->FormObiekty; }
  void open() {
    mainWindow().SBObiekty->click();
    settle();
    ASSERT_TRUE(objects().isVisible());
    QApplication::setActiveWindow(&objects());
    settle();
  }
  static void activate(QWidget* window) {
    settle();
    QApplication::setActiveWindow(window);
    settle();
    ASSERT_EQ(QApplication::activeWindow(), window);
  }
  // The number after "Liczba rekordów: " in the sheet's caption; -1 without.
  int captionCount() {
    const std::string title = objects().windowTitle().toStdString();
    const std::string label = "Liczba rekordów: ";
    const std::size_t at = title.find(label);
    if (at == std::string::npos) return -1;
    return std::stoi(title.substr(at + label.size()));
  }
};

TEST_F(ObjectsSheetProgram, CaptionCountsTheRowsTheGridShows) {
  ASSERT_NO_FATAL_FAILURE(open());
  ui::DataGrid& grid = *objects().DBGrid1;
  EXPECT_EQ(grid.rowCount(), 2);
  EXPECT_EQ(captionCount(), 2) << "first showing";
  objects().SBArmatura->click();
  settle();
  EXPECT_EQ(grid.rowCount(), 1);
  EXPECT_EQ(captionCount(), 1) << "Armatura";
  // Closed on "Armatura", put back on its first group (as an open or a new
  // topic does) and shown again.
  mainWindow().SBObiekty->click();
  settle();
  ASSERT_FALSE(objects().isVisible());
  mainWindow().form().FormsPlug().resetObjectsPages();
  ASSERT_NO_FATAL_FAILURE(open());
  EXPECT_EQ(grid.rowCount(), 2);
  EXPECT_EQ(captionCount(), 2) << "shown again on Uzbrojenie";
}

// "   " as a crossing's Wymiar is no number: the program's message, and the
// 300 typed before stays.
TEST_F(ObjectsSheetProgram, BlanksAreNoCrossingSize) {
  closer_.closed.clear();
  ASSERT_NO_FATAL_FAILURE(open());
  ui::DataGrid& grid = *objects().DBGrid1;
  db::Dataset& o = app_->dm->Obiekty;
  auto typeSize = [&](const char* text) {
    ASSERT_TRUE(o.locate("N8", {db::Value::number(10)}));
    settle();
    grid.setFocus();
    ASSERT_TRUE(grid.setSelectedField("N34"));
    for (const QChar c : QString::fromUtf8(text))
      QTest::sendKeyEvent(QTest::Click, &grid, static_cast<Qt::Key>(c.toUpper().unicode()), QString(c),
                          Qt::NoModifier);
    QTest::keyClick(&grid, Qt::Key_Return);
    settle();
  };
  ASSERT_NO_FATAL_FAILURE(typeSize("300"));
  ASSERT_EQ(o.field("N34").asString(), "300");
  ASSERT_TRUE(closer_.closed.empty());
  ASSERT_NO_FATAL_FAILURE(typeSize("   "));
  EXPECT_EQ(closer_.closed, std::vector<std::string>{"Nieodpowiednia wartość !"});
  EXPECT_NEAR(o.field("N8").asFloat(), 10.0, 1e-9);
  EXPECT_EQ(o.field("N34").asString(), "300");
}

// "Plan" or "Profil" follows the view last activated, and the group buttons
// keep their own choice beside it.
TEST_F(ObjectsSheetProgram, OpisShowsTheViewTheUserWorksIn) {
  ASSERT_NO_FATAL_FAILURE(open());
  objects().TabControl1->setCurrentIndex(1);
  settle();
  mainWindow().SBProfil->click();
  ASSERT_NO_FATAL_FAILURE(activate(forms_->FormViewProfil.get()));
  EXPECT_TRUE(objects().RBProfil->isChecked());
  EXPECT_FALSE(objects().RBPlan->isChecked());
  EXPECT_TRUE(objects().SBUzbrojenie->isChecked());
  ASSERT_NO_FATAL_FAILURE(activate(&objects()));
  objects().SBArmatura->click();
  settle();
  EXPECT_TRUE(objects().RBProfil->isChecked()) << "after the group's change";
  EXPECT_TRUE(objects().SBArmatura->isChecked());
  mainWindow().SBPlan->click();
  ASSERT_NO_FATAL_FAILURE(activate(forms_->FormViewPlan.get()));
  EXPECT_TRUE(objects().RBPlan->isChecked());
  EXPECT_FALSE(objects().RBProfil->isChecked());
  EXPECT_TRUE(objects().SBArmatura->isChecked()) << "after the plan view's activation";
}

}  // namespace
}  // namespace main_form_test
