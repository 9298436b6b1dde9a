#pragma once
// The main window's timers as its logic sees them: an interval, an on/off
// switch and a handler. The window runs them on Qt timers; tests run them on
// a clock of their own that they move forward by hand, so that ten minutes
// of the reminder pass in no time.

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace shell {

class ShellTimer {
 public:
  virtual ~ShellTimer() = default;
  // Changing the interval of a running timer starts its period again.
  virtual void SetInterval(int milliseconds) = 0;
  virtual int Interval() const = 0;
  // Enabling starts a full period; disabling forgets the one under way.
  virtual void SetEnabled(bool enabled) = 0;
  virtual bool Enabled() const = 0;

  // Called at the end of each period while enabled.
  std::function<void()> OnTimer;
};

class TimerFactory {
 public:
  virtual ~TimerFactory() = default;
  // A disabled timer with the name of the window's component.
  virtual std::unique_ptr<ShellTimer> MakeTimer(const std::string& name) = 0;
};

// Timers on a clock that moves only when told to.
class ManualClock : public TimerFactory {
 public:
  std::unique_ptr<ShellTimer> MakeTimer(const std::string& name) override;

  // Moves the clock forward, firing every period that ends on the way, in
  // the order they end (a handler may change any timer as it runs).
  void Advance(std::int64_t milliseconds);
  std::int64_t Now() const { return now_; }

  // Names of the timers that fired, in order.
  const std::vector<std::string>& Fired() const { return fired_; }
  void ClearFired() { fired_.clear(); }

 private:
  class Timer;
  friend class Timer;
  Timer* nextDue(std::int64_t until);

  std::int64_t now_ = 0;
  std::vector<Timer*> timers_;
  std::vector<std::string> fired_;
};

}  // namespace shell
