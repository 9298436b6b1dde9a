#pragma once
// The main window's timers on Qt timers of the GUI thread; each period's
// handler runs through the event guard.

#include <QTimer>
#include <memory>
#include <string>

#include "shell/shell_timers.h"

namespace shell {

class QtShellTimer : public ShellTimer {
 public:
  explicit QtShellTimer(const std::string& name);
  void SetInterval(int milliseconds) override;
  int Interval() const override { return timer_.interval(); }
  void SetEnabled(bool enabled) override;
  bool Enabled() const override { return timer_.isActive(); }
  const QTimer& timer() const { return timer_; }

 private:
  QTimer timer_;
};

class QtTimerFactory : public TimerFactory {
 public:
  std::unique_ptr<ShellTimer> MakeTimer(const std::string& name) override {
    return std::make_unique<QtShellTimer>(name);
  }
};

}  // namespace shell
