// A window clicked into becomes the active one and comes to the front.

#include <gtest/gtest.h>

#include <QApplication>
#include <QPushButton>
#include <QTest>
#include <QWidget>

#include "platform/ui/click_activation.h"
#include "support/guarded_application.h"

namespace {

TEST(ClickActivation, AClickInAnInactiveWindowActivatesIt) {
  support::TestApplication();
  QObject owner;
  new ui::ClickActivation(&owner);
  QWidget report(nullptr, Qt::Window);
  QWidget sheet(nullptr, Qt::Tool);
  auto* button = new QPushButton(QStringLiteral("x"), &sheet);
  sheet.show();
  report.show();
  report.activateWindow();
  ASSERT_TRUE(QTest::qWaitForWindowActive(&report));
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_TRUE(QTest::qWaitForWindowActive(&sheet));
  EXPECT_EQ(QApplication::activeWindow(), &sheet);
  // Clicking into the active window changes nothing.
  QTest::mouseClick(button, Qt::LeftButton);
  EXPECT_EQ(QApplication::activeWindow(), &sheet);
}

}  // namespace
