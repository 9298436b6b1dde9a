// "Kontrola tematu" opened from the running program's menu: a gravity
// segment whose size was never typed points itself out in the slopes' grid.

#include <gtest/gtest.h>

#include <QTableWidget>

#include "program_windows_fixture.h"
#include "sample_route.h"
#include "shell/project_check.h"
#include "shell/ui/menu_form.h"
#include "shell/ui/project_check_window.h"

namespace main_form_test {
namespace {

class ProjectCheckProgram : public ProgramWindows {
 protected:
  static std::string cell(QTableWidget* g, int r, int c) {
    const QTableWidgetItem* item = g->item(r, c);
    return item ? item->text().toStdString() : std::string();
  }
};

// The sewer S1 (0) - S2 (50) of a new topic, falling 0.50 m: a slope of
// 1.00 %. With its DN300 the corridor is 1/300 .. 10/300 (0.33 % .. 3.33 %)
// and the slope lies inside it; with no size at all the segment counts as
// 1000000 mm, whose corridor ends at 0.001 %, and it is listed.
TEST_F(ProjectCheckProgram, AGravitySegmentWithoutASizeIsListedWithItsSlope) {
  startOnNewTopic();
  database::ScopedDecimalSeparator dot('.');
  MakeSampleRoute(*app_);
  {
    database::BusyScope busy(app_->state);
    db::Dataset& projects = app_->dm->Projekty;
    projects.edit();
    projects.field("N7").setAsInteger(0);
    projects.field("N9").setAsString("K");
    projects.post();
    db::Dataset& route = app_->dm->Trasa;
    route.last();
    route.edit();
    route.field("N21").setAsFloat(0.01);
    route.post();
  }
  app_->dp->RefreshWorkCursors();
  shell::TFormMenu& menu = *forms_->FormMenu;
  menu.Raport1->trigger();
  shell::TFormRaport* report = menu.FormRaport();
  ASSERT_NE(report, nullptr);
  ASSERT_TRUE(report->isVisible());
  EXPECT_EQ(cell(report->SGrid2, 0, 1), shell::check_text::SlopesInside);
  report->close();

  {
    database::BusyScope busy(app_->state);
    db::Dataset& route = app_->dm->Trasa;
    route.last();
    route.edit();
    route.field("N103").clear();
    route.field("N99").clear();
    route.post();
  }
  app_->dp->RefreshWorkCursors();
  app_->topicChanges.MarkTopicModified(true);
  menu.Raport1->trigger();
  ASSERT_TRUE(report->isVisible());
  QTableWidget* g = report->SGrid2;
  EXPECT_EQ(cell(g, 0, 0), " S2");
  EXPECT_EQ(cell(g, 0, 1), "Projekt nr 1 (K)     Profil nr 1     odcinek S1 - S2");
  EXPECT_EQ(cell(g, 0, 2), "1.00");
  EXPECT_EQ(cell(g, 0, 3), "0.00");
  EXPECT_EQ(cell(g, 0, 4), "0.00");
}

}  // namespace
}  // namespace main_form_test
