// The objects form over the main data module's objects table of a real
// data folder: the rows of the current profile and the chosen group, typing
// into the grid, the keys that write values, the pasted coordinates and the
// record clipboard.

#include <gtest/gtest.h>

#include <QApplication>
#include <QClipboard>
#include <QTest>

#include "forms/ui/objects_form.h"
#include "main_window_fixture.h"
#include "support/sheet_host_recorder.h"

namespace main_form_test {
namespace {

class ObjectsForm : public MainWindowFolder {
 protected:
  void SetUp() override {
    MainWindowFolder::SetUp();
    showAndStart();
    db::Dataset& p = app_->dm->Projekty;
    p.append();
    p.field("N0").setAsInteger(1);
    p.post();
    db::Dataset& q = app_->dm->Profile;
    for (int collector : {1, 2}) {
      q.append();
      q.field("N0").setAsInteger(1);
      q.field("N1").setAsInteger(collector);
      q.field("N2").setAsInteger(0);
      q.field("N3").setAsInteger(0);
      q.post();
    }
    q.last();
    addObject("uzbr", 90, "WOD.");  // the second profile's only object
    q.first();
    addObject("uzbr", 10, "KAN.");
    addObject("arm", 15, "ZASUWA");
    addObject("uzbr", 20, "GAZ.");
    addObject("elem", 25, "RURA");
    addObject("odwiert", 30, "");
    addObject("sk", 35, "KAN.");
    window_->form().ProjectChanged();
    form = std::make_unique<forms::TFormObiekty>(*app_, host);
  }
  void TearDown() override {
    form.reset();
    MainWindowFolder::TearDown();
  }
  void addObject(const char* id, double mb, const char* typ) {
    db::Dataset& o = app_->dm->Obiekty;
    o.setFiltered(false);
    o.append();
    o.field("N9").setAsString(id);
    o.field("N8").setAsFloat(mb);
    o.field("N32").setAsString(typ);
    o.post();
  }
  std::vector<std::string> column(ui::DataGrid& grid, const char* field) {
    std::vector<std::string> out;
    const int c = grid.columnOfField(field);
    for (int r = 0; r < grid.rowCount(); ++r) out.push_back(grid.cellText(r, c).toStdString());
    return out;
  }
  void openForm() {
    form->show();
    form->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(form.get()));
    QApplication::processEvents();
  }

  support::SheetHostRecorder host;
  std::unique_ptr<forms::TFormObiekty> form;
};

using Texts = std::vector<std::string>;

TEST_F(ObjectsForm, ShowsTheCurrentProfilesObjectsOfTheChosenGroup) {
  openForm();
  EXPECT_EQ(column(*form->DBGrid1, "N32"), (Texts{"KAN.", "GAZ.", "KAN."}));
  EXPECT_EQ(form->LabelRC1->text(), "Rz. osi");
  form->SBArmatura->click();
  EXPECT_EQ(column(*form->DBGrid1, "N32"), (Texts{"ZASUWA"}));
  EXPECT_EQ(form->LabelDn->text(), "Długość");
  EXPECT_EQ(form->SBBiblioteka->text(), "&Biblioteka armatury");
  QTest::keyClick(form->windowHandle(), Qt::Key_E, Qt::AltModifier);
  EXPECT_EQ(column(*form->DBGrid1, "N32"), (Texts{"RURA"}));
  // Unfiltered: every object of the profile but boreholes, captions after
  // the record under the cursor.
  form->CBObiektyAll->click();
  EXPECT_EQ(column(*form->DBGrid1, "N32"), (Texts{"KAN.", "ZASUWA", "GAZ.", "RURA", "KAN."}));
  app_->dm->Obiekty.first();
  app_->dm->Obiekty.next();
  form->UpdateObjectColumnCaptions();
  EXPECT_EQ(form->LabelDn->text(), "Długość");
}

TEST_F(ObjectsForm, TypingIntoTheGridReachesTheTable) {
  openForm();
  ui::DataGrid& grid = *form->DBGrid1;
  grid.setFocus();
  app_->dm->Obiekty.first();
  ASSERT_TRUE(grid.setSelectedField("N33"));
  QTest::keyClicks(&grid, "PCV");
  QTest::keyClick(&grid, Qt::Key_Return);
  QTest::keyClick(&grid, Qt::Key_Down);
  db::Dataset& o = app_->dm->Obiekty;
  EXPECT_EQ(o.state(), db::DatasetState::Browse);
  o.first();
  EXPECT_EQ(o.field("N33").asString(), "PCV");
  EXPECT_EQ(o.field("N32").asString(), "KAN.");
}

TEST_F(ObjectsForm, CtrlKeysWriteStatusAndAutomaticValues) {
  openForm();
  ui::DataGrid& grid = *form->DBGrid1;
  grid.setFocus();
  db::Dataset& o = app_->dm->Obiekty;
  o.first();
  o.edit();
  o.field("N78").setAsFloat(101.25);
  o.post();
  ASSERT_TRUE(grid.setSelectedField("N31"));
  QTest::keyClick(&grid, Qt::Key_P, Qt::ControlModifier);
  EXPECT_EQ(o.field("N31").asString(), "Proj.");
  ASSERT_TRUE(grid.setSelectedField("N27"));
  QTest::keyClick(&grid, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_EQ(o.field("N27").asString(), "101.25");
  QTest::keyClick(&grid, Qt::Key_Return, Qt::ControlModifier);
  EXPECT_TRUE(o.field("N27").isNull());
  // Ctrl+Down copies the status to the next record and stays on it.
  ASSERT_TRUE(grid.setSelectedField("N31"));
  o.first();
  QTest::keyClick(&grid, Qt::Key_Down, Qt::ControlModifier);
  EXPECT_EQ(o.field("N32").asString(), "GAZ.");
  EXPECT_EQ(o.field("N31").asString(), "Proj.");
}

TEST_F(ObjectsForm, PastedCoordinatesSetTheDistanceFromTheReferenceNode) {
  openForm();
  db::Dataset& o = app_->dm->Obiekty;
  o.first();
  o.edit();
  o.field("N12").setAsFloat(5);
  o.field("N14").setAsFloat(0);
  o.field("N15").setAsFloat(1005);
  o.field("N16").setAsFloat(2000);
  o.post();
  form->MenuXY1Click();  // reference node (1000, 2000)
  EXPECT_TRUE(form->EditXY->isVisible());
  form->EditXY->setText("X = 1006 Y = 2008 Z = 101.5");
  EXPECT_FALSE(form->EditXY->isVisible());
  EXPECT_DOUBLE_EQ(o.field("N12").asFloat(), 10);
  // The Y part before the X part changes nothing.
  o.post();
  form->MenuXY1Click();
  form->EditXY->setText("Y = 2008 X = 1006");
  EXPECT_DOUBLE_EQ(o.field("N12").asFloat(), 10);
  EXPECT_FALSE(form->EditXY->isVisible());
}

TEST_F(ObjectsForm, RecordClipboardAndGroupChange) {
  openForm();
  form->Kopiuj1->trigger();
  EXPECT_TRUE(form->Wklej1->isEnabled());
  form->SchowekRekorduPopup();
  EXPECT_EQ(host.count("ShowStatusHint(3,Aktualna zawartość schowka: Mb = 10"), 1);
  form->Wklej1->trigger();
  db::Dataset& o = app_->dm->Obiekty;
  EXPECT_EQ(o.state(), db::DatasetState::Insert);
  o.post();
  EXPECT_EQ(column(*form->DBGrid1, "N32"), (Texts{"KAN.", "KAN.", "GAZ.", "KAN."}));
  // A record copied in one group is not pasted into another.
  form->SBUzbrojenie->click();
  EXPECT_FALSE(form->Wklej1->isEnabled());
}

}  // namespace
}  // namespace main_form_test
