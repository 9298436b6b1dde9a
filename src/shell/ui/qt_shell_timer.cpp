/*
 * Wraps a QTimer that calls OnTimer, if set, at each timeout; it starts stopped, with a one-second
 * interval.
 */
#include "shell/ui/qt_shell_timer.h"

#include "platform/ui/event_guard.h"

namespace shell {

QtShellTimer::QtShellTimer(const std::string& name) {
  timer_.setObjectName(QString::fromStdString(name));
  timer_.setInterval(1000);
  QObject::connect(&timer_, &QTimer::timeout, ui::Guarded([this](auto&&...) {
                     if (OnTimer) OnTimer();
                   }));
}

void QtShellTimer::SetInterval(int milliseconds) {
  const bool running = timer_.isActive();
  timer_.setInterval(milliseconds);
  if (running) timer_.start();
}

void QtShellTimer::SetEnabled(bool enabled) {
  // Enabling a timer that already runs must not start its current period over.
  if (enabled == timer_.isActive()) return;
  if (enabled)
    timer_.start();
  else
    timer_.stop();
}

}  // namespace shell
