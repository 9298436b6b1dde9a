#pragma once
// The one Qt application object of a test program that shows windows: the
// program's own, so that events run through the event guard as they do in
// the program. When another helper of the same test program made a plain
// QApplication first, that one is used. Qt tests run on the offscreen
// platform (set by ctest).

#include <QApplication>

#include "platform/ui/event_guard.h"

namespace support {

inline QApplication& TestApplication() {
  if (auto* existing = qobject_cast<QApplication*>(QCoreApplication::instance())) return *existing;
  static int argc = 1;
  static char name[] = "profile-test";
  static char* argv[] = {name, nullptr};
  // Never destroyed: at exit Qt's own globals (the input devices that test
  // clicks create) may be gone before a static application would be.
  static auto* app = new ui::GuardedApplication(argc, argv);
  return *app;
}

}  // namespace support
