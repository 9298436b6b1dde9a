#include "platform/ui/modal_return.h"

#include <QApplication>
#include <QEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>

#if QT_CONFIG(xcb)
#include <QtGui/qguiapplication_platform.h>
#include <xcb/xcb.h>
#endif

namespace ui {

namespace {

bool IsModalWindow(QObject* o) {
  if (!o->isWidgetType()) return false;
  const auto* w = static_cast<QWidget*>(o);
  return w->isWindow() && w->windowModality() != Qt::NonModal;
}

// On X11 the window manager picks the window that gets the focus when the
// focused one goes, and it passes over tool windows such as the data
// sheets. The program, while its dialog still has the focus, hands it to
// its own window itself, so that nothing is left for the window manager to
// choose when the dialog's window is unmapped right after.
void TakeFocusBeforeTheDialogGoes(QWidget& window) {
#if QT_CONFIG(xcb)
  // Only the X11 platform's own connection: another platform may answer
  // for an X connection it never opened.
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  xcb_connection_t* connection = x11 ? x11->connection() : nullptr;
  if (!connection || !window.isVisible() || window.isMinimized() || !window.windowHandle()) return;
  xcb_set_input_focus(connection, XCB_INPUT_FOCUS_PARENT, static_cast<xcb_window_t>(window.winId()),
                      XCB_CURRENT_TIME);
  xcb_flush(connection);
#else
  (void)window;
#endif
}

}  // namespace

ModalActivationReturn::ModalActivationReturn(QObject* parent) : QObject(parent) {
  if (QCoreApplication::instance()) QCoreApplication::instance()->installEventFilter(this);
}

ModalActivationReturn::~ModalActivationReturn() {
  if (QCoreApplication::instance()) QCoreApplication::instance()->removeEventFilter(this);
}

QWidget* ModalActivationReturn::windowInUse() const {
  QWidget* window = QApplication::activeWindow();
  if ((!window || !window->isVisible()) && returnedTo_ && returnedTo_->isVisible()) window = returnedTo_;
  // A dialog stands for the window it was asked from: the command's hint
  // outlives it there.
  for (std::size_t hops = 0; window && hops < shown_.size(); ++hops) {
    const auto s = std::find_if(shown_.begin(), shown_.end(), [&](const Shown& e) { return e.dialog == window; });
    if (s == shown_.end() || !s->window || !s->window->isVisible()) break;
    window = s->window;
  }
  return window;
}

bool ModalActivationReturn::returnsTo(const QWidget* window) const {
  return window && returnedTo_ == window;
}

bool ModalActivationReturn::eventFilter(QObject* watched, QEvent* event) {
  const QEvent::Type type = event->type();
  if (type == QEvent::WindowActivate) {
    // The window system has made a window active: the return is over once
    // the window's own activation events, which come next, have run.
    if (returnedTo_ && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow()) {
      if (watched != returnedTo_) returnedTo_.clear();
      else QMetaObject::invokeMethod(this, [this, w = returnedTo_] { if (returnedTo_ == w) returnedTo_.clear(); }, Qt::QueuedConnection);
    }
    return false;
  }
  if (type == QEvent::WindowUnblocked) {
    // A dialog is going: it is hidden already, but its window still stands
    // on the screen and holds the focus.
    if (!watched->isWindowType()) return false;
    const auto* unblocked = static_cast<QWindow*>(watched);
    for (const Shown& s : shown_)
      if (s.dialog && s.dialog->isHidden() && s.window && s.window->windowHandle() == unblocked)
        TakeFocusBeforeTheDialogGoes(*s.window);
    return false;
  }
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
  returnedTo_ = s.window;
  return false;
}

}  // namespace ui
