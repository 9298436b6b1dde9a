#pragma once
// One QApplication for the whole test program, made by the first test that
// needs widgets (the tests run on the offscreen platform).

#include <QApplication>

inline void ensureQtApplication() {
  if (QApplication::instance()) return;
  static int argc = 1;
  static char name[] = "test_shell";
  static char* argv[] = {name, nullptr};
  new QApplication(argc, argv);
}
