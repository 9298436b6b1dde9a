// The yardstick of the start-up benchmark: a bare Qt main window. Once it is
// shown and the event loop has taken what the show left waiting, it writes
// the moment and its CPU time so far in the program's form ("ready at
// <CLOCK_MONOTONIC ns> cpu <CLOCK_PROCESS_CPUTIME_ID ns>") and ends. It
// waits for no timer of its own: the program's first-tick wait is part of
// the program's start.

#include <QApplication>
#include <QMainWindow>
#include <QTimer>

#include "platform/os/ready_line.h"

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.show();
  QTimer::singleShot(0, [] {
    osx::PrintReadyLine();
    QCoreApplication::exit(0);
  });
  return app.exec();
}
