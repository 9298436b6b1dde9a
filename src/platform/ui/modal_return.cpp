#include "platform/ui/modal_return.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <algorithm>

namespace ui {

namespace {

bool IsModalWindow(QObject* o) {
  if (!o->isWidgetType()) return false;
  const auto* w = static_cast<QWidget*>(o);
  return w->isWindow() && w->windowModality() != Qt::NonModal;
}

}  // namespace

ModalActivationReturn::ModalActivationReturn(QObject* parent) : QObject(parent) {
  if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

ModalActivationReturn::~ModalActivationReturn() {
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

bool ModalActivationReturn::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if ((type != QEvent::Show && type != QEvent::Hide) || event->spontaneous() || !IsModalWindow(watched))
    return false;
  auto* dialog = static_cast<QWidget*>(watched);
  std::erase_if(shown_, [](const Shown& s) { return !s.dialog; });
  const auto own = std::find_if(shown_.begin(), shown_.end(), [&](const Shown& s) { return s.dialog == dialog; });
  if (type == QEvent::Show) {
    // Still the window the user worked in: the dialog takes the activation
    // only after it has shown.
    QWidget* active = QApplication::activeWindow();
    if (active == dialog) return false;
    Shown s{dialog, active, active ? active->focusWidget() : nullptr};
    if (own != shown_.end())
      *own = s;
    else
      shown_.push_back(s);
    return false;
  }
  if (own == shown_.end()) return false;
  const Shown s = *own;
  shown_.erase(own);
  if (!s.window || !s.window->isVisible()) return false;
  // The focus is set first: the window gives it to that control when it
  // becomes active.
  if (s.focus && s.focus->isVisible() && s.focus->window() == s.window) s.focus->setFocus(Qt::ActiveWindowFocusReason);
  s.window->raise();
  s.window->activateWindow();
  return false;
}

}  // namespace ui
