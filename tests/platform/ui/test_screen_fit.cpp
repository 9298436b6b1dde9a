// Windows open inside the screen area left to them.

#include <gtest/gtest.h>

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>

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

}  // namespace
