#pragma once
// The window tests that run on an X screen with a window manager over it
// (tests/shell/under_window_manager.sh starts Xvfb and openbox): what the
// window manager decided is read from the X server itself, and the user's
// keys go through the X server to whichever window holds its focus.
//
// Nothing here waits for a fixed time: each wait polls the real state (an
// answer of the X server or the window manager) and gives up after a bound.

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QProcess>
#include <QStringList>
#include <QThread>
#include <QWidget>
#include <QtGui/qguiapplication_platform.h>
#include <cstdlib>
#include <cstring>
#include <functional>
#include <xcb/xcb.h>

namespace main_form_test {

// The bound of every wait for the window manager or the X server.
inline constexpr int kWindowManagerWaitMs = 5000;

inline xcb_connection_t* XConnection() {
  if (!qGuiApp || QGuiApplication::platformName() != QLatin1String("xcb")) return nullptr;
  auto* x11 = qGuiApp->nativeInterface<QNativeInterface::QX11Application>();
  return x11 ? x11->connection() : nullptr;
}

// True once the screen has a window manager that announced itself: the
// tests of this header skip elsewhere (the offscreen runs of the other
// window tests).
inline bool UnderWindowManager() {
  xcb_connection_t* c = XConnection();
  if (!c) return false;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  const char name[] = "_NET_SUPPORTING_WM_CHECK";
  xcb_intern_atom_reply_t* atom = xcb_intern_atom_reply(c, xcb_intern_atom(c, 1, sizeof name - 1, name), nullptr);
  if (!atom) return false;
  const xcb_atom_t check = atom->atom;
  std::free(atom);
  if (check == XCB_ATOM_NONE) return false;
  xcb_get_property_reply_t* p =
      xcb_get_property_reply(c, xcb_get_property(c, 0, screen->root, check, XCB_ATOM_WINDOW, 0, 1), nullptr);
  const bool up = p && xcb_get_property_value_length(p) == 4;
  std::free(p);
  return up;
}

inline xcb_atom_t Atom(const char* name) {
  xcb_connection_t* c = XConnection();
  xcb_intern_atom_reply_t* r =
      xcb_intern_atom_reply(c, xcb_intern_atom(c, 0, static_cast<std::uint16_t>(std::strlen(name)), name), nullptr);
  const xcb_atom_t a = r ? r->atom : XCB_ATOM_NONE;
  std::free(r);
  return a;
}

// The window that holds the X server's keyboard focus: where the key the
// user types next goes.
inline xcb_window_t FocusedXWindow() {
  xcb_connection_t* c = XConnection();
  xcb_get_input_focus_reply_t* r = xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr);
  const xcb_window_t w = r ? r->focus : XCB_NONE;
  std::free(r);
  return w;
}

inline bool HoldsTheXFocus(const QWidget& window) {
  return window.isVisible() && FocusedXWindow() == static_cast<xcb_window_t>(window.winId());
}

// Runs the program's events until `done` holds, at most kWindowManagerWaitMs.
inline bool WaitFor(const std::function<bool()>& done, int boundMs = kWindowManagerWaitMs) {
  QElapsedTimer clock;
  clock.start();
  for (;;) {
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
    if (done()) return true;
    if (clock.elapsed() > boundMs) return false;
    QThread::msleep(2);
  }
}

// Asks the window manager for a probe window's frame extents: it answers
// by writing them onto the probe, and it handles its events in their
// order, so once the answer stands it has handled everything asked of it
// before. Returns the probe, its answer cleared.
inline xcb_window_t AskTheWindowManagerForAProbesFrame() {
  xcb_connection_t* c = XConnection();
  static xcb_window_t probe = XCB_NONE;
  const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(c)).data;
  if (probe == XCB_NONE) {
    probe = xcb_generate_id(c);
    xcb_create_window(c, XCB_COPY_FROM_PARENT, probe, screen->root, -10, -10, 1, 1, 0, XCB_WINDOW_CLASS_INPUT_ONLY,
                      XCB_COPY_FROM_PARENT, 0, nullptr);
  }
  xcb_delete_property(c, probe, Atom("_NET_FRAME_EXTENTS"));
  xcb_client_message_event_t request{};
  request.response_type = XCB_CLIENT_MESSAGE;
  request.format = 32;
  request.window = probe;
  request.type = Atom("_NET_REQUEST_FRAME_EXTENTS");
  xcb_send_event(c, 0, screen->root, XCB_EVENT_MASK_SUBSTRUCTURE_REDIRECT | XCB_EVENT_MASK_SUBSTRUCTURE_NOTIFY,
                 reinterpret_cast<const char*>(&request));
  xcb_flush(c);
  return probe;
}

inline bool TheProbeIsAnswered(xcb_window_t probe) {
  xcb_connection_t* c = XConnection();
  xcb_get_property_reply_t* p = xcb_get_property_reply(
      c, xcb_get_property(c, 0, probe, Atom("_NET_FRAME_EXTENTS"), XCB_ATOM_CARDINAL, 0, 4), nullptr);
  const bool written = p && xcb_get_property_value_length(p) == 16;
  std::free(p);
  return written;
}

// Returns once the window manager has handled everything the program and
// the X server told it before. The windows it activated or framed
// meanwhile are then known to the X server; the program's events are run
// until it has read them.
inline bool WindowManagerCaughtUp() {
  xcb_connection_t* c = XConnection();
  if (!c) return false;
  const xcb_window_t probe = AskTheWindowManagerForAProbesFrame();
  const bool answered = WaitFor([&] { return TheProbeIsAnswered(probe); });
  // The events the window manager's work caused reach the program.
  for (int i = 0; i < 3; ++i) {
    std::free(xcb_get_input_focus_reply(c, xcb_get_input_focus(c), nullptr));
    QCoreApplication::processEvents(QEventLoop::AllEvents, 5);
  }
  return answered;
}

// Types keys as the user does, through the X server: each goes to the
// window that holds its focus ("Return", "Escape", "alt+n", "ctrl+Delete").
inline bool PressKeys(const QStringList& keys) {
  QStringList args{QStringLiteral("key"), QStringLiteral("--delay"), QStringLiteral("20")};
  args += keys;
  return QProcess::execute(QStringLiteral("xdotool"), args) == 0;
}
inline bool TypeText(const QString& text) {
  return QProcess::execute(QStringLiteral("xdotool"),
                           {QStringLiteral("type"), QStringLiteral("--delay"), QStringLiteral("20"), text}) == 0;
}

}  // namespace main_form_test
