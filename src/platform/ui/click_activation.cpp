/*
 * A filter on the application object sees a mouse press before the pressed widget does, and raises
 * and activates that widget's window first if it is inactive.
 */
#include "platform/ui/click_activation.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>

namespace ui {

ClickActivation::ClickActivation(QObject* parent) : QObject(parent) {
  if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

ClickActivation::~ClickActivation() {
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool ClickActivation::eventFilter(QObject* watched, QEvent* event) {
  // The filter also gets events of objects that are not widgets, so this test must precede the
  // cast below.
  if (event->type() != QEvent::MouseButtonPress || !watched->isWidgetType()) return false;
  QWidget* window = static_cast<QWidget*>(watched)->window();
  if (!window || !window->isVisible() || window->isActiveWindow()) return false;
  // Menus, tool tips and the like take no activation of their own.
  const Qt::WindowType type = window->windowType();
  if (type != Qt::Window && type != Qt::Tool && type != Qt::Dialog) return false;
  window->raise();
  window->activateWindow();
  // The press still goes on to the widget, so one click both activates and acts.
  return false;
}

}  // namespace ui
