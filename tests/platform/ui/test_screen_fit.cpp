// Windows open inside the screen area left to them.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <limits>

#include "platform/ui/screen_fit.h"
#include "support/guarded_application.h"

namespace {

class ScreenFit : public testing::Test {
 protected:
  void SetUp() override {
    support::TestApplication();
    area = QGuiApplication::primaryScreen()->availableGeometry();
  }
  QRect area;
};

TEST_F(ScreenFit, AWindowBelowTheEdgeIsShortenedAndThenMovedUp) {
  const int bottom = area.bottom();
  const int right = area.right();
  auto make = [](QWidget& w, const QRect& placed, int minimumHeight) {
    w.setMinimumHeight(minimumHeight);
    w.setGeometry(placed);
    w.show();
  };
  {
    SCOPED_TRACE("inside: left alone");
    QWidget w(nullptr, Qt::Tool);
    make(w, QRect(10, 20, 300, 200), 0);
    ui::KeepInsideAvailableScreen(w);
    EXPECT_EQ(w.geometry(), QRect(10, 20, 300, 200));
  }
  {
    SCOPED_TRACE("running off the bottom: shortened, its top kept");
    QWidget w(nullptr, Qt::Tool);
    make(w, QRect(0, bottom - 150, 400, 568), 120);
    ui::KeepInsideAvailableScreen(w);
    EXPECT_EQ(w.geometry().top(), bottom - 150);
    EXPECT_EQ(w.frameGeometry().bottom(), bottom);
    EXPECT_LT(w.height(), 568);
    EXPECT_TRUE(area.contains(w.frameGeometry()));
  }
  {
    SCOPED_TRACE("too low even at its minimum: moved up");
    QWidget w(nullptr, Qt::Tool);
    make(w, QRect(0, bottom - 50, 400, 300), 250);
    ui::KeepInsideAvailableScreen(w);
    EXPECT_EQ(w.height(), 250);
    EXPECT_EQ(w.frameGeometry().bottom(), bottom);
    EXPECT_TRUE(area.contains(w.frameGeometry()));
  }
  {
    SCOPED_TRACE("off the right edge: narrowed");
    QWidget w(nullptr, Qt::Tool);
    make(w, QRect(right - 100, 10, 800, 200), 0);
    ui::KeepInsideAvailableScreen(w);
    EXPECT_EQ(w.geometry().left(), right - 100);
    EXPECT_EQ(w.frameGeometry().right(), right);
    EXPECT_TRUE(area.contains(w.frameGeometry()));
  }
}

// The rule by itself, on a frame of 400 x 300 in an area from (0, 0) to
// (799, 599), the least size 200 x 100, and a bar whose bottom is at 60.
TEST(FrameInsideArea, InsideTheAreaBelowTheBar) {
  const QRect area(0, 0, 800, 600);
  struct Case {
    const char* what;
    QRect frame;
    int leastTop;
    QRect expected;
  };
  const Case cases[] = {
      {"inside and below the bar: left alone", {10, 100, 400, 300}, 60, {10, 100, 400, 300}},
      {"over the bar: moved below it", {10, 40, 400, 300}, 60, {10, 60, 400, 300}},
      {"above the area: moved into it", {10, -20, 400, 300}, std::numeric_limits<int>::min(), {10, 0, 400, 300}},
      {"running off the bottom: shortened, its top kept", {10, 400, 400, 300}, 60, {10, 400, 400, 200}},
      {"too low even at its least height: moved up", {10, 550, 400, 300}, 60, {10, 500, 400, 100}},
      {"below a low bar: shortened to the room under it", {10, 100, 400, 300}, 450, {10, 450, 400, 150}},
      {"taller than the room below the bar at its least: over the bar, bottom on the area's",
       {10, 560, 400, 300}, 550, {10, 500, 400, 100}},
      {"taller than the area at its least: its top at the area's", {10, 0, 400, 700}, 0, {10, 0, 400, 700}},
      {"off the right edge: narrowed", {500, 100, 400, 300}, 60, {500, 100, 300, 300}},
      {"too far right at its least width: moved left", {700, 100, 400, 300}, 60, {600, 100, 200, 300}},
  };
  for (const Case& c : cases) {
    const int leastHeight = c.frame.height() > 600 ? 700 : 100;
    EXPECT_EQ(ui::FrameInsideArea(c.frame, area, c.leastTop, 200, leastHeight), c.expected) << c.what;
  }
}

// A window about to show for the first time has no frame yet; it is fitted
// with the frame the program's framed windows have (the offscreen screen
// frames a shown window with 2 pixels on every side), so that it lies
// inside the area as soon as it shows, and again once it has its own.
TEST_F(ScreenFit, AWindowNotFramedYetIsFittedWithTheFrameItIsGoingToGet) {
  QWidget framed(nullptr, Qt::Tool);
  framed.setGeometry(10, 20, 300, 200);
  framed.show();
  QCoreApplication::processEvents();
  const QMargins m = ui::FrameMargins(framed);
  ASSERT_GT(m.top() + m.bottom(), 0) << "the offscreen screen frames its windows";

  QWidget w(nullptr, Qt::Tool);
  w.setMinimumHeight(250);
  w.setGeometry(0, area.bottom() - 100, 400, 300);
  EXPECT_EQ(ui::FrameMargins(w), m) << "the frame of the program's shown window";
  ui::KeepInsideAvailableScreen(w, area.top() + 30);
  EXPECT_EQ(w.height(), 250);
  w.show();
  EXPECT_NE(w.frameGeometry(), w.geometry());
  EXPECT_EQ(w.frameGeometry().bottom(), area.bottom()) << "as it shows";
  QCoreApplication::processEvents();
  QCoreApplication::processEvents();
  EXPECT_EQ(w.frameGeometry().bottom(), area.bottom()) << "once framed";
  EXPECT_TRUE(area.contains(w.frameGeometry()));
}

}  // namespace
