// The yardstick of the start-up benchmark: a bare Qt main window, shown, with
// a 100 ms timer started when it shows, as the program's main window starts
// its first one. At the tick it writes the moment to its standard output in
// the program's form ("first tick at <CLOCK_MONOTONIC nanoseconds>") and ends.

#include <QApplication>
#include <QMainWindow>
#include <QTimer>
#include <cstdio>
#include <ctime>

int main(int argc, char** argv) {
  QApplication app(argc, argv);
  QMainWindow window;
  window.show();
  QTimer tick;
  tick.setSingleShot(true);
  QObject::connect(&tick, &QTimer::timeout, [] {
    timespec now{};
    clock_gettime(CLOCK_MONOTONIC, &now);
    std::printf("first tick at %lld\n", static_cast<long long>(now.tv_sec) * 1000000000LL + now.tv_nsec);
    std::fflush(stdout);
    QCoreApplication::exit(0);
  });
  tick.start(100);
  return app.exec();
}
