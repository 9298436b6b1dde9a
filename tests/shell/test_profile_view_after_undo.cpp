// The profile view of the running program after Cofnij: the profile it
// turns to is drawn whole, where it stays on the screen, however long the
// profile it showed before was.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QTimer>
#include <algorithm>
#include <cmath>

#include "forms/ui/network_form.h"
#include "program_windows_fixture.h"
#include "shell/ui/menu_form.h"
#include "views/ui/view_panes.h"

namespace main_form_test {
namespace {

class ProfileViewAfterUndo : public ProgramWindows {
 protected:
  // A new topic of three profiles: 1 runs W1 (0) .. W7 (320), 2 runs
  // 0 .. 60 and 3 runs 0 .. 40, each node's terrain 100 m and invert 98 m.
  void SetUp() override {
    ProgramWindows::SetUp();
    startOnNewTopic();
    QCoreApplication::instance()->installEventFilter(&yes_);
    database::BusyScope busy(app_->state);
    db::Dataset& q = app_->dm->Profile;
    project_ = q.field("N0").asInteger();
    for (int collector : {2, 3}) {
      q.append();
      q.field("N0").setAsInteger(project_);
      q.field("N1").setAsInteger(collector);
      q.field("N2").setAsInteger(0);
      q.field("N3").setAsInteger(0);
      q.field("N4").setAsInteger(collector);
      q.post();
    }
    route(1, {0, 40, 90, 190, 240, 280, 320});
    route(2, {0, 60});
    route(3, {0, 40});
    q.first();
    app_->dp->RefreshWorkCursors();
  }
  void TearDown() override {
    QCoreApplication::instance()->removeEventFilter(&yes_);
    ProgramWindows::TearDown();
  }
  // The nodes W1, W2, ... of the collector's profile at the chainages.
  void route(int collector, std::vector<double> chainages) {
    db::Dataset& t = app_->dm->Trasa;
    for (std::size_t i = 0; i < chainages.size(); ++i) {
      const double mb = chainages[i];
      const bool first = i == 0;
      t.append();
      for (auto [f, v] : {std::pair{"N0", project_}, {"N1", std::int64_t{collector}}, {"N2", std::int64_t{0}},
                          {"N3", std::int64_t{0}}})
        t.field(f).setAsInteger(v);
      t.field("N10").setAsInteger(static_cast<std::int64_t>(i) + 1);
      t.field("N4").setAsInteger(static_cast<std::int64_t>(i));
      t.field("N5").setAsInteger(static_cast<std::int64_t>(i));
      t.field("N6").setAsInteger(std::llround(mb * 100));
      t.field("N7").setAsInteger(first ? 0 : std::llround(chainages[i - 1] * 100));
      t.field("N8").setAsFloat(mb);
      t.field("N9").setAsString("PZ");
      t.field("N11").setAsString("W" + std::to_string(i + 1));
      t.field("N12").setAsFloat(first ? 0 : mb - chainages[i - 1]);
      t.field("N14").setAsFloat(90);
      t.field("N15").setAsFloat(0);
      t.field("N16").setAsFloat(mb);
      for (const char* f : {"N17", "N18"}) t.field(f).setAsFloat(100);
      t.field("N22").setAsFloat(98);
      t.field("N103").setAsFloat(0.3);
      t.field("N99").setAsFloat(0.33);
      t.post();
    }
  }
  static void settle() {
    for (int i = 0; i < 5; ++i) QCoreApplication::processEvents();
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  views::TFormView& view() { return *forms_->FormViewProfil; }
  void key(QWidget* w, Qt::Key k, Qt::KeyboardModifiers mods = Qt::NoModifier) {
    QTest::keyClick(w, k, mods);
    settle();
  }
  std::int64_t currentCollector() { return app_->dm->Profile.field("N1").asInteger(); }
  // The screen pixel of a drawing point in the main pane.
  QPoint pixel(long double x, long double y) {
    const views::Viewport& vp = view().Panes().viewport();
    const views::ScreenPoint s = vp.WorldToScreen({x, y}, vp.originOf(views::Pane::Main));
    return QPoint(static_cast<int>(std::lround(static_cast<double>(s.x))),
                  static_cast<int>(std::lround(static_cast<double>(s.y))));
  }
  // The share of the pane's rows between top and bottom where its picture
  // shows the drawing within a pixel of the column x.
  double drawnShareAtColumn(int x, int top, int bottom) {
    view().Panes().TimerRefreshTick();
    const QImage& picture = view().PB01->Picture();
    const QRgb background = picture.pixel(0, 0);
    int rows = 0, drawn = 0;
    for (int y = std::max(0, top); y <= std::min(bottom, picture.height() - 1); ++y, ++rows) {
      bool any = false;
      for (int c = std::max(0, x - 1); c <= std::min(x + 1, picture.width() - 1); ++c)
        any = any || picture.pixel(c, y) != background;
      drawn += any;
    }
    return rows > 0 ? static_cast<double>(drawn) / rows : 0.0;
  }

  std::int64_t project_ = 0;
  AnswerYes yes_;
};

// The view, wide and low as a view below the main window is, shows
// profile 1 across its width and taller than its pane, and then the
// shorter profile 2; a point is saved, profile 3 is deleted on the network
// sheet and Alt+Backspace in the view brings it back: the view turns to
// profile 1, the project's remembered profile, and draws it to its end at
// 320 m, the sheet's frame closed on the right, with the drawing left where
// it was on the screen.
TEST_F(ProfileViewAfterUndo, TheProfileTurnedToIsDrawnWholeInPlace) {
  mainWindow().SBProfil->click();
  settle();
  ASSERT_TRUE(view().isVisible());
  view().resize(1500, 400);
  settle();
  view().Panes().ZoomAll();
  view().Panes().Zoom(views::kZoomInStep);
  key(&mainWindow(), Qt::Key_F7);
  ASSERT_EQ(currentCollector(), 2);
  app_->topicChanges.ResetRestorePoints();
  app_->topicChanges.MarkTopicModified(true);
  forms_->FormMenu->Zapiszpunktprzywracania1->trigger();
  settle();
  ASSERT_EQ(app_->topicChanges.Current(), 1);

  mainWindow().SBSiec->click();
  settle();
  QApplication::setActiveWindow(forms_->FormSiec.get());
  settle();
  key(&mainWindow(), Qt::Key_F8);
  ASSERT_EQ(currentCollector(), 3);
  forms_->FormSiec->BUsun->click();
  settle();
  ASSERT_EQ(yes_.asked, std::vector<std::string>{"Potwierdzenie usunięcia profilu!"});
  ASSERT_EQ(app_->dm->Profile.recordCount(), 2);

  QApplication::setActiveWindow(&view());
  settle();
  const QPoint origin = pixel(0, 0);
  key(&view(), Qt::Key_Backspace, Qt::AltModifier);
  ASSERT_EQ(app_->dm->Profile.recordCount(), 3);
  ASSERT_EQ(currentCollector(), 1);

  EXPECT_EQ(pixel(0, 0), origin) << "the view stays where it is";
  // The drawing the generator made of the profile: the profile's slot,
  // whose column ends at 320 m, inside the sheet's frame, which bounds the
  // whole drawing; the view's extents are the drawing's, and the frame's
  // right edge is on the screen.
  const output::EntycjeProjektu& row = view().Store().rows.at(0);
  ASSERT_EQ(row.highestProfile, 1);
  const views::Viewport& vp = view().Panes().viewport();
  ASSERT_GE(row.profiles[1].xmax, vp.ProfileOriginX + 320 / vp.DrawingFactorX);
  long double right = 0, top = 0, bottom = 0;
  for (std::size_t k = 0; k <= row.highestProfile; ++k) {
    right = std::max(right, row.profiles[k].xmax);
    top = std::max(top, row.profiles[k].ymax);
    bottom = std::min(bottom, row.profiles[k].ymin);
  }
  EXPECT_EQ(vp.ExtentMaxX, right);
  EXPECT_GT(drawnShareAtColumn(pixel(right, 0).x(), pixel(0, top).y(), pixel(0, bottom).y()), 0.5)
      << "the frame's right edge";
}

}  // namespace
}  // namespace main_form_test
