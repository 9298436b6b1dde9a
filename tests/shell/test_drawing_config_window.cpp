// "Konfiguracja rysunku" in the running program: Ctrl+F9 and the menu item
// "Rysunek" open, focus and close the dialog; its grids show the project's
// rows 1..14 and 15..28 bound to the fields of the tab; an edit reaches the
// drawing configuration every drawing reads; the route colour, the copy
// keys, the defaults and F11 work as the dialog's buttons say.

#include <gtest/gtest.h>

#include <QApplication>
#include <QTest>

#include "database/number_text.h"
#include "main_window_fixture.h"
#include "support/project_file_recorders.h"
#include "shell/ui/menu_form.h"
#include "settings/ui/drawing_config_form.h"
#include "shell/ui/settings_sheets.h"
#include "forms/ui/help_callouts.h"
#include "shell/ui/sheet_help.h"
#include "shell/ui/sheet_windows.h"
#include "text_layout_check.h"
#include "windows/screen_colours.h"

namespace main_form_test {
namespace {

using settings::TFormDwg;

class DrawingConfigWindow : public MainWindowFolder {
 protected:
  // A new topic as the program starts it; its project's 28 rows are given
  // names and colours that tell them apart.
  void SetUp() override {
    MainWindowFolder::SetUp();
    app_->fileActions = shell::ProjectFileActions{};
    window_->form().BindProjectFileCommands(save_, open_);
    showAndStart();
    settle();
    menu_ = std::make_unique<shell::TFormMenu>(*app_, *window_);
    database::TDM& dm = *app_->dm;
    ASSERT_FALSE(dm.Projekty.isEmpty());
    project_ = dm.Projekty.field("N0").asString();
    name_ = dm.Projekty.field("N9").asString();
    database::BusyScope busy(app_->state);
    db::Dataset& rows = dm.CfgDwgAll;
    int seen = 0;
    for (rows.first(); !rows.eof(); rows.next(), ++seen) {
      const std::int64_t row = rows.field("N1").asInteger();
      if (row == 0) continue;
      const std::string r = std::to_string(row);
      rows.edit();
      rows.field("N9").setAsString("L" + r);
      rows.field("N10").setAsInteger(row % 8);
      rows.field("N11").setAsString("S" + r);
      rows.field("N35").setAsString("P" + r);
      rows.post();
    }
    ASSERT_EQ(seen, 29);
    dm.Projekty.edit();
    dm.Projekty.field("N10").setAsInteger(0);
    dm.Projekty.post();
    app_->dp->RefreshWorkCursors();
    window_->form().LoadDrawingConfig();
  }
  static void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  void TearDown() override {
    menu_.reset();
    MainWindowFolder::TearDown();
  }

  TFormDwg* dialog() {
    return dynamic_cast<TFormDwg*>(window_->sheets().settingsSheets().form(database::SettingsSheet::DrawingConfig));
  }
  void command() { window_->sheets().commands().SettingsSheetCommand(database::SettingsSheet::DrawingConfig); }
  std::string cell(ui::DataGrid* g, int r, int c) { return g->cellText(r, c).toStdString(); }
  void typeCell(ui::DataGrid& grid, int row, const char* field, const char* text) {
    grid.setCurrentIndex(grid.model()->index(row, grid.columnOfField(field)));
    typeInto(grid, field, text);
  }

  support::SaveDialogScript save_;
  support::OpenDialogScript open_;
  std::unique_ptr<shell::TFormMenu> menu_;
  std::string project_, name_;
};

TEST_F(DrawingConfigWindow, TheMenuItemOpensTheDialogOverTheProjectsRowsAndTheCommandClosesItWhenActive) {
  EXPECT_EQ(dialog(), nullptr);
  EXPECT_TRUE(menu_->Rysunek->isEnabled());
  menu_->Rysunek->trigger();
  TFormDwg* d = dialog();
  ASSERT_NE(d, nullptr);
  EXPECT_TRUE(d->isVisible());
  EXPECT_EQ(d->windowTitle().toStdString(), "Konfiguracja rysunku,   Projekt: " + project_ + "  " + name_);
  EXPECT_EQ(d->pos().y(), window_->frameGeometry().top() + 95);
  EXPECT_EQ(d->Tabs->tabText(d->Tabs->currentIndex()).toStdString(), "WARSTWY");
  // Rows 1..14 left, 15..28 right, whatever their profile-table switch.
  ASSERT_EQ(d->DBGrid1->rowCount(), 14);
  ASSERT_EQ(d->DBGrid2->rowCount(), 14);
  EXPECT_EQ(cell(d->DBGrid1, 0, 0), "L1");
  EXPECT_EQ(cell(d->DBGrid2, 13, 0), "L28");
  EXPECT_EQ(d->DBGrid1->columnTitle(2).toStdString(), "kolor");
  EXPECT_EQ(d->Captions[0]->text().toStdString(), "Teren proj.");
  EXPECT_TRUE(d->EditNr->isVisible());
  EXPECT_EQ(d->EditNr->text().toStdString(), "0");
  EXPECT_EQ(window_->sheets().SheetNumber(), 24);
  const std::vector<std::string> faults = text_layout::Faults(d);
  EXPECT_TRUE(faults.empty()) << text_layout::Joined(faults);

  // Active, the command closes it; the profile table rows come back.
  d->activateWindow();
  QApplication::setActiveWindow(d);
  ASSERT_TRUE(d->isActiveWindow());
  command();
  settle();
  EXPECT_EQ(dialog(), nullptr);
  // Without the dialog the table shows the rows of the profile table.
  int tableRows = 0;
  db::Dataset& all = app_->dm->CfgDwgAll;
  for (all.first(); !all.eof(); all.next())
    if (all.field("N1").asInteger() > 0 && all.field("N6").asInteger() == 1) ++tableRows;
  EXPECT_EQ(app_->dm->CfgDwg1.recordCount(), tableRows);
}

TEST_F(DrawingConfigWindow, EditsReachTheDrawingConfigurationAndBadNamesAreRefused) {
  command();
  TFormDwg* d = dialog();
  ASSERT_NE(d, nullptr);
  typeCell(*d->DBGrid1, 1, "N9", "RURY G 1");
  EXPECT_EQ(app_->drawingConfig.layerTable[2].name, "RURYG1") << "blanks removed, loaded for the drawing";
  ui_.clear();
  typeCell(*d->DBGrid1, 2, "N9", "L4");
  const auto shown = ui_.callsOf(support::CallKind::Message);
  ASSERT_EQ(shown.size(), 1u);
  EXPECT_EQ(shown[0].line1, "Istnieje już warstwa o podanej nazwie.");
  EXPECT_EQ(app_->drawingConfig.layerTable[3].name, "L3");

  // A colour colours the row's swatch.
  typeCell(*d->DBGrid2, 0, "N10", "1");
  EXPECT_EQ(app_->drawingConfig.layerTable[15].colour, 1);
  const windows::Rgb red = windows::ColorIndexToRGB(1, false, windows::WindowColour::White);
  EXPECT_EQ(d->Panels[14]->palette().color(QPalette::Window), QColor(red.red(), red.green(), red.blue()));

  // The text styles of the plan: other fields, grey captions.
  d->Tabs->setCurrentIndex(1);
  d->RGStyl->button(0)->click();
  EXPECT_EQ(d->DBGrid1->columnField(0), "N35");
  EXPECT_EQ(cell(d->DBGrid1, 0, 0), "P1");
  EXPECT_FALSE(d->Captions[9]->isEnabled());
  EXPECT_TRUE(d->Captions[8]->isEnabled());
  EXPECT_FALSE(d->EditNr->isVisible());
  typeCell(*d->DBGrid2, 3, "N23", "3.5");
  EXPECT_DOUBLE_EQ(app_->drawingConfig.textStyleTable[18 + 28].height, 3.5);
  // On "KRESKOWANIE" the right grid is read-only.
  d->Tabs->setCurrentIndex(2);
  for (int c = 0; c < 4; ++c) EXPECT_TRUE(d->DBGrid2->columnReadOnly(c));
}

TEST_F(DrawingConfigWindow, RouteColourCopyKeysAndF11) {
  command();
  TFormDwg* d = dialog();
  ASSERT_NE(d, nullptr);
  d->EditNr->clear();
  QTest::keyClicks(d->EditNr, QStringLiteral("-7"));
  EXPECT_EQ(app_->dm->Projekty.field("N10").asInteger(), 7);
  EXPECT_EQ(d->EditNr->text().toStdString(), "7");
  d->EditNr->selectAll();
  QTest::keyClicks(d->EditNr, QStringLiteral("0"));
  EXPECT_EQ(app_->dm->Projekty.field("N10").asInteger(), 0);
  EXPECT_EQ(d->EditNr->text().toStdString(), "");

  // Ctrl+PgDn on the colour of row 3, confirmed: rows 4..14 take it.
  ui_.answerNext(database::DialogAnswer::Yes);
  d->DBGrid1->setFocus();
  d->DBGrid1->setCurrentIndex(d->DBGrid1->model()->index(2, 2));
  QTest::keyClick(d->DBGrid1, Qt::Key_PageDown, Qt::ControlModifier);
  for (int row = 4; row <= 14; ++row) EXPECT_EQ(app_->drawingConfig.layerTable[row].colour, 3) << row;
  EXPECT_EQ(app_->drawingConfig.layerTable[15].colour, 15 % 8);

  // F11 with the dialog active expands and collapses it.
  d->activateWindow();
  QApplication::setActiveWindow(d);
  ASSERT_FALSE(d->Expanded());
  window_->sheets().commands().ExpandActiveSheet();
  EXPECT_TRUE(d->Expanded());
  EXPECT_GE(d->height(), 480);
  window_->sheets().commands().ExpandActiveSheet();
  EXPECT_EQ(d->height(), 250);
}

TEST_F(DrawingConfigWindow, F1ExplainsEachTab) {
  command();
  TFormDwg* d = dialog();
  ASSERT_NE(d, nullptr);
  shell::SheetHelpOverlay& help = window_->sheets().help();
  help.Toggle();
  ASSERT_TRUE(help.On());
  EXPECT_EQ(help.callouts().attachedTo(), d->TabControl1);
  EXPECT_EQ(window_->LabelArkusz->text().toStdString(), "Warstwy rysunkowe");
  EXPECT_EQ(help.callouts().label(0)->text().toStdString(), "Nazwa warstwy");
  d->Tabs->setCurrentIndex(2);
  EXPECT_EQ(window_->LabelArkusz->text().toStdString(), "Kreskowanie");
  EXPECT_EQ(help.callouts().label(2)->text().toStdString(), "Kąt kreskowania");
  EXPECT_FALSE(help.callouts().label(4)->isVisibleTo(d)) << "an empty callout is not shown";
  help.Toggle();
  EXPECT_FALSE(help.On());
}

}  // namespace
}  // namespace main_form_test
