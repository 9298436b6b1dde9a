#pragma once
// A plain Qt application for tests of single widgets, made on first use, and
// a wait that runs its event loop so that timers fire.

#include <QApplication>
#include <QEventLoop>
#include <QTimer>

#include <string>

namespace support {

// `programName` names the application (its first argument) of the test
// program that makes it first.
inline void ensureApp(const char* programName = "test_forms") {
  if (QApplication::instance()) return;
  static int argc = 1;
  static std::string name = programName;
  static char* argv[] = {name.data(), nullptr};
  new QApplication(argc, argv);
}

// Runs the event loop for `ms` milliseconds, so that timers fire.
inline void waitFor(int ms) {
  QEventLoop loop;
  QTimer::singleShot(ms, &loop, &QEventLoop::quit);
  loop.exec();
}

}  // namespace support
