// Behaviours that cross windows, through the links the running program
// binds at start-up: the notices on the active sheet, the profile view after
// a configuration change, the objects sheet's view switch, the wheel, the
// print preview's mouse, the exception handler's sheets, the navigators.

#include <gtest/gtest.h>

#include <QApplication>
#include <QCoreApplication>
#include <QMouseEvent>
#include <QTimer>
#include <QWheelEvent>
#include <cmath>

#include "forms/ui/route_change_report_form.h"
#include "platform/db/engine_error.h"
#include "program_windows_fixture.h"
#include "shell/computation_status.h"
#include "shell/ui/project_check_window.h"
#include "shell/ui/qt_status_hint.h"
#include "shell/ui/qt_wait_notice.h"
#include "views/ui/editor_panel.h"
#include "views/ui/print_panel.h"
#include "views/ui/view_panes.h"

namespace main_form_test {
namespace {

using database::HintKind;
using shell::NavigatorButton;

class ProgramLinks : public ProgramWindows {
 protected:
  // The main window shows over a new topic (the first tick, which would
  // ask for a file, held back).
  void start() {
    startOnNewTopic();
    settle();
  }
  static void settle() {
    for (int i = 0; i < 3; ++i) QCoreApplication::processEvents();
  }
  // The window becomes the active one once the activations queued when the
  // windows showed have run.
  static void activate(QWidget* window) {
    settle();
    QApplication::setActiveWindow(window);
    settle();
    ASSERT_EQ(QApplication::activeWindow(), window);
  }
  views::TFormView& profileView() { return *forms_->FormViewProfil; }
  views::TFormView& planView() { return *forms_->FormViewPlan; }
  void openProfileView() {
    mainWindow().SBProfil->click();
    settle();
    ASSERT_TRUE(profileView().isVisible());
    ASSERT_TRUE(profileView().PanelAll->isVisible());
  }
  // Every message box the step shows is closed as the user closes it with
  // the window's button, until the test ends (a timer that went on closing
  // boxes would answer the questions of the tests after this one).
  void closeMessageBoxes() { QCoreApplication::instance()->installEventFilter(&closer_); }
  void appendProfile(int collector) {
    db::Dataset& q = app_->dm->Profile;
    const std::int64_t project = q.field("N0").asInteger();
    q.append();
    q.field("N0").setAsInteger(project);
    q.field("N1").setAsInteger(collector);
    q.field("N2").setAsInteger(0);
    q.field("N3").setAsInteger(0);
    q.post();
  }
  // The wheel turned over the widget (what no child of a window takes
  // reaches the window).
  static void turnWheel(QWidget* target, bool down) {
    QWheelEvent wheel(QPointF(5, 5), target->mapToGlobal(QPointF(5, 5)), QPoint(), QPoint(0, down ? -120 : 120),
                      Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
    QApplication::sendEvent(target, &wheel);
  }
  shell::QtStatusHint& hint() { return wiring_->notices().qtStatusHint(); }
  shell::QtWaitNotice& wait() { return wiring_->notices().qtWaitNotice(); }
};

// A hint raised while a data sheet is the active window stands at its top;
// one raised in a view stands, yellow, in the view's drawing pane, 11
// pixels above its bottom; the wait notice takes its panel form on the
// sheet.
TEST_F(ProgramLinks, NoticesStandOnTheActiveSheet) {
  start();
  mainWindow().SBTrasa->click();
  QWidget* route = forms_->FormTrasa.get();
  ASSERT_TRUE(route->isVisible());
  ASSERT_NO_FATAL_FAILURE(activate(route));

  app_->statusHint->ShowStatusHint(HintKind::Suggestion, "Na arkuszu trasy");
  ASSERT_NE(hint().strip(), nullptr);
  EXPECT_EQ(hint().strip()->parentWidget(), route);
  EXPECT_FALSE(hint().strip()->isWindow());
  EXPECT_EQ(hint().strip()->geometry().top(), 0);
  EXPECT_EQ(hint().strip()->width(), route->width() - 2);
  app_->statusHint->HideStatusHint();

  app_->waitNotice->ShowWaitNotice("Uwaga", "Obliczenia", "Proszę czekać...");
  ASSERT_NE(wait().panel(), nullptr);
  EXPECT_EQ(wait().panel()->parentWidget(), route);
  app_->waitNotice->CloseWaitNotice();

  ASSERT_NO_FATAL_FAILURE(openProfileView());
  ASSERT_NO_FATAL_FAILURE(activate(&profileView()));
  app_->statusHint->ShowStatusHint(HintKind::Suggestion, "W podglądzie profilu");
  ASSERT_NE(hint().strip(), nullptr);
  QWidget* pane = profileView().PanelView;
  EXPECT_EQ(hint().strip()->parentWidget(), pane);
  EXPECT_EQ(hint().strip()->geometry().top(), pane->height() - 66);
  EXPECT_EQ(pane->height() - hint().strip()->geometry().bottom() - 1, 11);
  EXPECT_EQ(hint().strip()->palette().color(QPalette::Window), QColor(Qt::yellow));
}

// A drawing-configuration change redraws the profile view: a colour at
// once, a drawing property after the pixel scale follows the extents.
TEST_F(ProgramLinks, ConfigurationChangesReachTheProfileView) {
  start();
  ASSERT_NO_FATAL_FAILURE(openProfileView());
  settle();
  profileView().TimerRefresh->stop();
  db::Dataset& cfg = app_->dm->CfgDwg1;
  ASSERT_TRUE(cfg.isOpen());
  ASSERT_FALSE(cfg.isEmpty());
  cfg.edit();
  cfg.field("N10").setAsInteger(cfg.field("N10").asInteger() == 3 ? 4 : 3);
  EXPECT_NE(cfg.state(), db::DatasetState::Edit) << "the colour posts its row";
  EXPECT_TRUE(profileView().TimerRefresh->isActive()) << "the profile view repaints with the new colour";

  // The pixel scale: 1000 pixels over 200 units are 5 pixels a unit.
  views::Viewport& vp = profileView().Panes().viewport();
  vp.ExtentMinX = 0;
  vp.ExtentMaxX = 200;
  vp.DrawingWidthPx = 1000;
  vp.PixelsPerUnit = 1;
  cfg.edit();
  cfg.field("N18").setAsFloat(cfg.field("N18").asFloat() + 0.25);
  EXPECT_DOUBLE_EQ(vp.PixelsPerUnit, 5.0);
}

// Activating a view switches the objects sheet to its placement columns.
TEST_F(ProgramLinks, ObjectsSheetFollowsTheActiveView) {
  start();
  forms::TFormObiekty& objects = *forms_->FormObiekty;
  ASSERT_NO_FATAL_FAILURE(openProfileView());
  ASSERT_NO_FATAL_FAILURE(activate(&profileView()));
  EXPECT_TRUE(objects.RBProfil->isChecked());
  mainWindow().SBPlan->click();
  settle();
  ASSERT_TRUE(planView().isVisible());
  ASSERT_NO_FATAL_FAILURE(activate(&planView()));
  EXPECT_TRUE(objects.RBPlan->isChecked());
}

// The wheel zooms the profile view about the last mouse position over its
// pane: turned over the main window, over the view's window outside the
// panes and over its entry grids. Up shows the drawing 1/0.9 times larger,
// down 1/1.105 times.
TEST_F(ProgramLinks, WheelZoomsTheProfileViewFromEveryPlace) {
  start();
  ASSERT_NO_FATAL_FAILURE(openProfileView());
  views::TFormView& view = profileView();
  QWidget* pane = view.PB01;
  QMouseEvent over(QEvent::MouseMove, QPointF(100, 50), pane->mapToGlobal(QPointF(100, 50)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(pane, &over);
  views::Viewport& vp = view.Panes().viewport();
  ASSERT_EQ(vp.LastMouseX, 100);
  ASSERT_GT(vp.PixelsPerUnit, 0);
  ASSERT_LT(vp.PixelsPerUnit, 100);

  struct Place {
    const char* name;
    QWidget* target;
    bool down;
  };
  const Place places[] = {{"main window", &mainWindow(), false},
                          {"view's window", &view, false},
                          {"view's window", &view, true},
                          {"SGrid1", view.Editor().SGrid1->viewport(), false},
                          {"SGrid2", view.Editor().SGrid2->viewport(), true}};
  for (const Place& place : places) {
    SCOPED_TRACE(place.name);
    const long double width = vp.DrawingWidthPx;
    const long double origin = vp.ViewOriginX;
    const long double b = place.down ? 1 + 0.42L / 4 : 1 - 0.3L / 3;
    turnWheel(place.target, place.down);
    EXPECT_NEAR(static_cast<double>(vp.DrawingWidthPx), static_cast<double>(width / b), 1e-6);
    EXPECT_NEAR(static_cast<double>(vp.ViewOriginX), static_cast<double>(100 + (origin - 100) / b), 1e-6);
  }
}

// The mouse over the print preview runs the pane's mouse move: the profile
// view takes the focus from the main window and the status line tells the
// pointed chainage.
TEST_F(ProgramLinks, PrintPreviewMouseMoveWritesTheStatusLine) {
  start();
  ASSERT_NO_FATAL_FAILURE(openProfileView());
  views::TFormView& view = profileView();
  view.SBDrukuj->click();
  view.Printing().SBView->click();
  settle();
  QWidget* preview = view.Printing().Image1;
  ASSERT_TRUE(preview->isVisible());
  view.STView1->clear();
  ASSERT_NO_FATAL_FAILURE(activate(&mainWindow()));
  QMouseEvent move(QEvent::MouseMove, QPointF(20, 20), preview->mapToGlobal(QPointF(20, 20)), Qt::NoButton,
                   Qt::NoButton, Qt::NoModifier);
  QApplication::sendEvent(preview, &move);
  settle();
  EXPECT_TRUE(view.STView1->text().startsWith(QStringLiteral("mb = "))) << view.STView1->text().toStdString();
  EXPECT_EQ(QApplication::activeWindow(), &view);
}

// A database error that the program repairs closes every sheet by the
// access rule's "all": the sheets it closed are remembered for the reopening,
// and the route-change report and the project check report close with them.
TEST_F(ProgramLinks, ExceptionHandlerClosesTheSheetsAndTheReports) {
  start();
  mainWindow().SBTrasa->click();
  ASSERT_NO_FATAL_FAILURE(openProfileView());
  forms::RouteChangeReportWindows& report = forms_->RouteChangeReport->Windows();
  report.CreateWindow();
  report.PresentWindow();
  ASSERT_TRUE(report.Window() && report.Window()->isVisible());
  forms_->FormMenu->Raport1Click();
  settle();
  QWidget* check = forms_->FormMenu->FormRaport();
  ASSERT_TRUE(check && check->isVisible());

  closeMessageBoxes();
  wiring_->exceptionHandler().handler().AppException(db::EngineError("Share violation. File: Baza3.db"));
  settle();

  EXPECT_FALSE(forms_->FormTrasa->isVisible());
  EXPECT_FALSE(profileView().isVisible());
  EXPECT_EQ(app_->form.SheetOpenMask, 4u | 128u);
  EXPECT_FALSE(report.Window() && report.Window()->isVisible());
  EXPECT_FALSE(check->isVisible());
}

// The navigators grey what cannot move, so that "▶" on the last profile
// recomputes and refreshes nothing, as F7 there does nothing.
TEST_F(ProgramLinks, NavigatorsGreyTheButtonsAtTheEnds) {
  start();
  appendProfile(2);
  settle();
  shell::DBNavigator& profiles = *mainWindow().DBNavigator2;
  shell::DBNavigator& projects = *mainWindow().DBNavigator1;
  auto enabled = [](shell::DBNavigator& n) {
    return std::vector<bool>{n.button(NavigatorButton::First)->isEnabled(), n.button(NavigatorButton::Prior)->isEnabled(),
                             n.button(NavigatorButton::Next)->isEnabled(), n.button(NavigatorButton::Last)->isEnabled()};
  };
  ASSERT_EQ(app_->dm->Profile.field("N1").asInteger(), 2);
  EXPECT_EQ(enabled(profiles), (std::vector<bool>{true, true, false, false}));
  EXPECT_EQ(enabled(projects), (std::vector<bool>{false, false, false, false})) << "one project";

  app_->computationStatus.MarkPending();
  profiles.button(NavigatorButton::Next)->click();
  settle();
  EXPECT_EQ(app_->dm->Profile.field("N1").asInteger(), 2);
  EXPECT_EQ(app_->computationStatus.Caption(), "oczekiwane") << "nothing recomputed";

  profiles.button(NavigatorButton::First)->click();
  settle();
  EXPECT_EQ(app_->dm->Profile.field("N1").asInteger(), 1);
  EXPECT_EQ(enabled(profiles), (std::vector<bool>{false, false, true, true}));
}

}  // namespace
}  // namespace main_form_test
