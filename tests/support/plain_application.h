#pragma once
// A plain Qt application for tests of single widgets, made on first use, and
// a wait that runs its event loop so that timers fire.

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

namespace support {

inline void ensureApp() {
  if (QApplication::instance()) return;
  static int argc = 1;
  static char name[] = "test_forms";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}

// Runs the event loop for `ms` milliseconds, so that timers fire.
inline void waitFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace support
