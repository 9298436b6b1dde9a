// The route-change report's window offscreen: what it shows of the chosen
// profile, the first-segment column of the edited profile only, and the
// window made anew after the user closed it.
#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QEvent>

#include "database/number_text.h"
#include "forms/ui/route_change_report_form.h"
#include "route_keys_fixture.h"
#include "shell/qt_test_app.h"

namespace forms::test {
namespace {

// Feeds route-change records to a report model and reads the result from the labels and buttons of
// its window. The constructor fills the topic and opens the user view; SetUp then joins the model
// to the object that makes windows on demand. A test resets the report first, which makes the
// window without showing it, then adds records by slot and shows them. The records stay in the
// model, so a new window can be filled from them.
class ReportWindow : public support::UserViewTopic {
 protected:
  ReportWindow() {
    ensureQtApplication();
    topic.addProject(1);
    topic.addProfile({1, 3, 0, 0});
    openUserView();
  }
  void SetUp() override {
    // Model and windows refer to each other: the windows take the model by reference, and the
    // model then gets a plain pointer back.
    report = std::make_unique<RouteChangeReportModel>(dp->ProfilePom);
    windows = std::make_unique<RouteChangeReportWindows>(*report, [this] { return &ui; });
    report->SetWindow(windows.get());
  }
  void TearDown() override {
    windows.reset();
    report.reset();
  }
  void add(int slot, const char* a, const char* b, const char* c) {
    database::RouteChangeEntry e;
    e.nameA = a;
    e.nameB = b;
    e.nameC = c;
    // 40 + 30 and 42.5 + 27.5 both give 70, so the middle point moves and the ends stay. Slots
    // differ by their names alone.
    e.segmentOld = 40;
    e.segmentNew = 42.5;
    e.nextSegmentOld = 30;
    e.nextSegmentNew = 27.5;
    report->AddRouteChangeReport(slot, e);
  }
  static QString text(QLabel* l) { return l->text(); }

  database::ScopedDecimalSeparator dot{'.'};
  std::unique_ptr<RouteChangeReportModel> report;
  std::unique_ptr<RouteChangeReportWindows> windows;
};

TEST_F(ReportWindow, ShowsTheEditedProfileAndHidesTheFirstSegmentForOthers) {
  report->ResetRouteChangeReport();
  ASSERT_TRUE(windows->WindowExists());
  TFormAlert* w = windows->Window();
  EXPECT_FALSE(w->isVisible());
  add(0, "S1", "S2", "S3");
  add(1, "K1", "K2", "K3");
  ++report->ReportCounts(0, 1)[1];  // one utility moved on the second segment
  ui.ShowWaitNotice("Uwaga", "Aktualizacja trasy profilu", "-");
  report->ShowRouteChangeReport();
  ASSERT_TRUE(w->isVisible());
  EXPECT_EQ(w->windowTitle(), QString::fromUtf8("Raport skutków wprowadzonej zmiany trasy"));
  EXPECT_FALSE(ui.waitNotice().has_value());  // showing closes the wait notice
  ASSERT_EQ(w->ProfileButtons.size(), 2u);
  EXPECT_EQ(w->ProfileButtons[0]->text(), "Profil nr 3");
  EXPECT_EQ(w->SelectedProfile(), 0);
  EXPECT_EQ(text(w->LabelProfil), "Profil nr 3");
  EXPECT_EQ(text(w->Odc1), "S1 - S2");
  EXPECT_EQ(text(w->Odc2), "S2 - S3");
  EXPECT_EQ(text(w->DL1p), "40.00");
  EXPECT_EQ(text(w->DL1n), "42.50");
  EXPECT_EQ(text(w->DL2n), "27.50");
  EXPECT_EQ(text(w->Dlugosc2), QString::fromUtf8("Nowa długość"));
  EXPECT_EQ(text(w->SecondCounts[1]), "1");
  EXPECT_EQ(text(w->SecondCounts[0]), "");  // no "0"
  EXPECT_FALSE(w->RowTitles[4]->isVisible());
  EXPECT_TRUE(w->FirstCounts[4]->isVisible());
  EXPECT_TRUE(w->Odc1->isVisible());

  // Slot 1 is not the edited profile. Its second column must show its own names and no count left
  // over from slot 0.
  w->ProfileButtons[1]->click();
  EXPECT_FALSE(w->Odc1->isVisible());
  EXPECT_FALSE(w->DL1p->isVisible());
  EXPECT_TRUE(w->Odc2->isVisible());
  EXPECT_EQ(text(w->Odc2), "K2 - K3");
  EXPECT_EQ(text(w->SecondCounts[1]), "");
}

TEST_F(ReportWindow, ClosedWindowComesBackWithTheRecords) {
  std::vector<QWidget*> made;
  windows->WindowMade = [&made](QWidget* w) { made.push_back(w); };
  report->ResetRouteChangeReport();
  add(0, "S1", "S2", "S3");
  report->ShowRouteChangeReport();
  windows->Window()->BBOK->click();
  // Qt carries out deleteLater when deferred deletes are processed, and no event loop runs here to
  // do that.
  QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  EXPECT_FALSE(windows->WindowExists());
  report->ShowRouteChangeReport();
  ASSERT_TRUE(windows->WindowExists());
  TFormAlert* w = windows->Window();
  EXPECT_TRUE(w->isVisible());
  // One window comes from the reset, one from the second show. made[0] may dangle by now, so it is
  // counted but not used.
  ASSERT_EQ(made.size(), 2u);
  EXPECT_EQ(made[1], w);
  // One record was added, yet the new window has five buttons; the last is labelled by its
  // position, 4 + 1 = 5.
  ASSERT_EQ(w->ProfileButtons.size(), 5u);
  EXPECT_EQ(w->ProfileButtons[4]->text(), "5");
  EXPECT_EQ(text(w->Odc1), "S1 - S2");
  // A reset empties the list however many entries it had.
  report->ResetRouteChangeReport();
  EXPECT_TRUE(w->ProfileButtons.empty());
}

}  // namespace
}  // namespace forms::test
