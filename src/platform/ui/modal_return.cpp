#include "platform/ui/modal_return.h"

#include <QApplication>
#include <QEvent>
#include <QKeyEvent>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <cstdlib>
#include <cstring>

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

#if QT_CONFIG(xcb)
// Only the X11 platform's own connection: another platform may answer for
// an X connection it never opened.
xcb_connection_t* XConnection() {
  if (QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

xcb_key_press_event_t KeyOf(const std::array<unsigned char, 32>& bytes) {
  static_assert(sizeof(xcb_key_press_event_t) == 32);
  xcb_key_press_event_t key;
  std::memcpy(&key, bytes.data(), sizeof key);
  return key;
}

QWindow* WindowOfId(xcb_window_t id) {
  for (QWindow* w : QGuiApplication::allWindows())
    if (w->handle() && static_cast<xcb_window_t>(w->winId()) == id) return w;
  return nullptr;
}

xcb_atom_t ActiveWindowAtom(xcb_connection_t* connection) {
  static xcb_atom_t atom = XCB_ATOM_NONE;
  if (atom != XCB_ATOM_NONE) return atom;
  static constexpr char kName[] = "_NET_ACTIVE_WINDOW";
  xcb_intern_atom_reply_t* reply =
      xcb_intern_atom_reply(connection, xcb_intern_atom(connection, 1, sizeof kName - 1, kName), nullptr);
  if (reply) atom = reply->atom;
  std::free(reply);
  return atom;
}

// Qt asks the window manager to activate a window by a message to the root
// window, reads its own message back and makes the window active on it at
// once. It may ask again for a modal dialog that already has the focus,
// and that request can be read only after the key that answered the
// dialog: the dialog, hidden by then, would become the active window, and
// the window it gave the activation back to would lose it and the
// command's hint. Such a read-back is dropped: one for a window that was
// already the active one when it was asked (nothing to do then, and the
// wrong window once the focus has moved on) and one for a window that no
// longer shows. The window manager still gets the request.
bool IsStaleActivation(const xcb_generic_event_t& event) {
  xcb_connection_t* connection = XConnection();
  if (!connection || !(event.response_type & 0x80)) return false;
  const auto& message = reinterpret_cast<const xcb_client_message_event_t&>(event);
  if (message.format != 32 || message.type != ActiveWindowAtom(connection)) return false;
  const QWindow* window = WindowOfId(message.window);
  if (!window) return false;
  const xcb_window_t activeWhenAsked = message.data.data32[2];
  return activeWhenAsked == message.window || !window->isVisible();
}
#endif

// On X11 the window manager picks the window that gets the focus when the
// focused one goes, and it passes over tool windows such as the data
// sheets. The program, while its dialog still has the focus, hands it to
// its own window itself, so that nothing is left for the window manager to
// choose when the dialog's window is unmapped right after.
void TakeFocusBeforeTheDialogGoes(QWidget& window) {
#if QT_CONFIG(xcb)
  xcb_connection_t* connection = XConnection();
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
  if (!QCoreApplication::instance()) return;
  QCoreApplication::instance()->installEventFilter(this);
  QCoreApplication::instance()->installNativeEventFilter(this);
}

ModalActivationReturn::~ModalActivationReturn() {
  if (!QCoreApplication::instance()) return;
  QCoreApplication::instance()->removeNativeEventFilter(this);
  QCoreApplication::instance()->removeEventFilter(this);
}

// Qt addresses each key when it reads it from the X server, to the window
// that has the focus then, and drops it if a modal dialog blocks that
// window by the time the key's turn comes. The keys typed right after the
// key that raises a dialog (the Enter that answers a refusal the user
// knows will come) were read before the dialog showed: they are noted here
// as they are read, and those that no window was given are handed to the
// dialog once it has the focus.
bool ModalActivationReturn::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
#if QT_CONFIG(xcb)
  if (eventType != "xcb_generic_event_t" || !message) return false;
  const auto* event = static_cast<const xcb_generic_event_t*>(message);
  const std::uint8_t kind = event->response_type & 0x7f;
  if (kind == XCB_CLIENT_MESSAGE && IsStaleActivation(*event)) return true;
  // A sent key (those handed on below among them) goes its own way.
  if ((kind != XCB_KEY_PRESS && kind != XCB_KEY_RELEASE) || (event->response_type & 0x80)) return false;
  WindowSystemKey key{};
  std::memcpy(key.data(), message, key.size());
  keysOnTheWay_.push_back(key);
  // Only those read since the last key a window was given matter.
  constexpr std::size_t kKeysKept = 64;
  while (keysOnTheWay_.size() > kKeysKept) keysOnTheWay_.pop_front();
#else
  (void)eventType;
  (void)message;
#endif
  return false;
}

// A key has reached a window: it and those read before it are no longer
// on the way (those were dropped or taken by a shortcut).
void ModalActivationReturn::keyGiven(const QKeyEvent& given) {
#if QT_CONFIG(xcb)
  const std::uint8_t kind = given.type() == QEvent::KeyRelease ? XCB_KEY_RELEASE : XCB_KEY_PRESS;
  const auto same = std::find_if(keysOnTheWay_.begin(), keysOnTheWay_.end(), [&](const WindowSystemKey& bytes) {
    const xcb_key_press_event_t key = KeyOf(bytes);
    return (key.response_type & 0x7f) == kind && key.detail == given.nativeScanCode() &&
           key.time == static_cast<xcb_timestamp_t>(given.timestamp());
  });
  if (same != keysOnTheWay_.end()) keysOnTheWay_.erase(keysOnTheWay_.begin(), same + 1);
#else
  (void)given;
#endif
}

void ModalActivationReturn::handTheTypedAheadKeysTo(QWidget& dialog) {
#if QT_CONFIG(xcb)
  xcb_connection_t* connection = XConnection();
  if (!connection || !dialog.windowHandle()) {
    keysOnTheWay_.clear();
    return;
  }
  const auto window = static_cast<xcb_window_t>(dialog.winId());
  auto isBlocked = [&](xcb_window_t id) {
    QWindow* w = WindowOfId(id);
    return w && std::any_of(blocked_.begin(), blocked_.end(), [&](const QPointer<QWindow>& b) { return b == w; });
  };
  // The keys read for a window the dialog blocks were dropped there. A
  // release goes along only with its press: the release of the key that
  // raised the dialog stays behind.
  std::vector<xcb_keycode_t> pressed;
  std::deque<WindowSystemKey> left;
  for (const WindowSystemKey& bytes : keysOnTheWay_) {
    xcb_key_press_event_t key = KeyOf(bytes);
    if (key.event == window || !isBlocked(key.event)) {
      left.push_back(bytes);
      continue;
    }
    const bool press = (key.response_type & 0x7f) == XCB_KEY_PRESS;
    if (press) {
      pressed.push_back(key.detail);
    } else {
      const auto p = std::find(pressed.begin(), pressed.end(), key.detail);
      if (p == pressed.end()) continue;
      pressed.erase(p);
    }
    key.event = window;
    key.child = XCB_NONE;
    // No event mask: the server gives the key to the program that made the
    // window, that is, back to Qt, now addressed to the dialog.
    xcb_send_event(connection, 0, window, XCB_EVENT_MASK_NO_EVENT, reinterpret_cast<const char*>(&key));
  }
  keysOnTheWay_.swap(left);
  xcb_flush(connection);
#else
  (void)dialog;
#endif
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
  if ((type == QEvent::ShortcutOverride || type == QEvent::KeyPress || type == QEvent::KeyRelease) &&
      event->spontaneous() && watched->isWindowType()) {
    keyGiven(*static_cast<QKeyEvent*>(event));
    return false;
  }
  if ((type == QEvent::WindowBlocked || type == QEvent::WindowUnblocked) && watched->isWindowType()) {
    auto* window = static_cast<QWindow*>(watched);
    std::erase_if(blocked_, [&](const QPointer<QWindow>& w) { return !w || w == window; });
    if (type == QEvent::WindowBlocked) blocked_.emplace_back(window);
  }
  if (type == QEvent::WindowActivate && awaited_ && watched == awaited_) {
    QWidget* dialog = awaited_;
    awaited_.clear();
    handTheTypedAheadKeysTo(*dialog);
  }
  if (type == QEvent::WindowActivate) {
    // The window system has made a window active: the return is over once
    // the window's own activation events, which come next, have run.
    // A window that does not show (a dialog that went) is no window the
    // user works in: it does not end the return.
    if (returnedTo_ && watched->isWidgetType() && static_cast<QWidget*>(watched)->isWindow() &&
        static_cast<QWidget*>(watched)->isVisible()) {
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
    awaited_ = dialog;
    Shown s{dialog, active, active ? active->focusWidget() : nullptr};
    if (own != shown_.end())
      *own = s;
    else
      shown_.push_back(s);
    return false;
  }
  // A dialog that goes takes along the keys dropped while it was up (one
  // gone before it ever had the focus, those typed for it): they are not
  // typed ahead of the next dialog.
  if (dialog == awaited_) awaited_.clear();
  keysOnTheWay_.clear();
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
