// "Kontrola tematu" in the running program: the listings menu opens the
// report window below the main window's bar with the findings in its grids;
// the check runs again only after the topic has changed.

#include <gtest/gtest.h>

#include <QTest>

#include "database/number_text.h"
#include "main_window_fixture.h"
#include "shell/project_check.h"
#include "shell/ui/menu_form.h"
#include "shell/ui/project_check_window.h"

namespace main_form_test {
namespace {

class ProjectCheckWindow : public MainWindowFolder {
 protected:
  void SetUp() override {
    MainWindowFolder::SetUp();
    showAndStart();
    menu_ = std::make_unique<shell::TFormMenu>(*app_, *window_);
    // Project 1 "A" with one profile whose two nodes share the name "S1".
    database::BusyScope busy(app_->state);
    database::TDM& dm = *app_->dm;
    dm.Projekty.append();
    dm.Projekty.field("N0").setAsInteger(1);
    dm.Projekty.field("N9").setAsString("A");
    dm.Projekty.post();
    dm.Profile.append();
    for (auto [f, v] : {std::pair{"N0", 1}, {"N1", 1}, {"N2", 0}, {"N3", 0}, {"N4", 1}})
      dm.Profile.field(f).setAsInteger(v);
    dm.Profile.post();
    node(0, 0, 0.0);
    node(1, 4000, 40.0);
    app_->dp->RefreshWorkCursors();
  }
  void TearDown() override {
    menu_.reset();
    MainWindowFolder::TearDown();
  }
  void node(int marker, int pz, double mb) {
    db::Dataset& t = app_->dm->Trasa;
    t.append();
    t.field("N4").setAsInteger(marker);
    t.field("N5").setAsInteger(marker);
    t.field("N6").setAsInteger(pz);
    t.field("N8").setAsFloat(mb);
    t.field("N9").setAsString("PZ");
    t.field("N11").setAsString("S1");
    t.post();
  }
  std::size_t checksRun() const { return ui_.callsOf(support::CallKind::CloseWaitNotice).size(); }
  std::string cell(QTableWidget* g, int r, int c) {
    QTableWidgetItem* item = g->item(r, c);
    return item ? item->text().toStdString() : std::string();
  }

  std::unique_ptr<shell::TFormMenu> menu_;
};

TEST_F(ProjectCheckWindow, TheMenuCommandShowsTheFindingsAndRefillsOnlyAfterAChange) {
  database::ScopedDecimalSeparator dot('.');
  ui_.clear();
  menu_->Raport1->trigger();
  shell::TFormRaport* report = menu_->FormRaport();
  ASSERT_NE(report, nullptr);
  EXPECT_TRUE(report->isVisible());
  EXPECT_EQ(report->windowTitle().toStdString(), "Kontrola tematu");
  EXPECT_EQ(report->pos(), QPoint(window_->frameGeometry().left(), window_->frameGeometry().top() + app_->form.BarHeight));
  EXPECT_EQ(report->PageControl1->tabText(1).toStdString(), "Spadki");
  EXPECT_EQ(report->SGrid3->horizontalHeaderItem(2)->text().toStdString(), " Zagł.");
  EXPECT_EQ(checksRun(), 1u);
  EXPECT_EQ(cell(report->SGrid1, 0, 0), " S1");
  EXPECT_EQ(cell(report->SGrid1, 0, 2), "Projekt nr 1 (A)    Profil nr 1     Punkt nr 2");
  EXPECT_EQ(cell(report->SGrid2, 0, 2), shell::check_text::SlopesInside);

  // The sentence of a grid without findings is shown whole, over the empty
  // columns.
  {
    QTableWidget* g = report->SGrid2;
    EXPECT_EQ(cell(g, 0, 1), shell::check_text::SlopesInside);
    const QRect shown = g->visualRect(g->model()->index(0, 1));
    EXPECT_GE(shown.width(), g->fontMetrics().horizontalAdvance(QString::fromUtf8(shell::check_text::SlopesInside)) + 8);
  }
  // Esc puts the report away.
  QTest::keyClick(report, Qt::Key_Escape);
  EXPECT_FALSE(report->isVisible());
  EXPECT_TRUE(report->windowFlags().testFlag(Qt::WindowCloseButtonHint));

  // Opened again with nothing changed: the same content, no second check.
  menu_->Raport1->trigger();
  EXPECT_EQ(checksRun(), 1u);

  // A change makes it stale; the refill waits for the next activation.
  app_->topicChanges.MarkTopicModified(true);
  EXPECT_EQ(report->ReportStale, 1);
  EXPECT_EQ(checksRun(), 1u);
  report->FormActivate();
  EXPECT_EQ(checksRun(), 2u);
  EXPECT_EQ(report->ReportStale, 0);
}

}  // namespace
}  // namespace main_form_test
