/*
 * Simulates timers on a counter of milliseconds that moves only in Advance. Each timer enters
 * itself in the clock's list and keeps its own due time; Advance repeatedly picks the earliest due
 * one and fires it.
 */
#include "shell/shell_timers.h"

#include <algorithm>

namespace shell {

class ManualClock::Timer : public ShellTimer {
 public:
  Timer(ManualClock& clock, std::string name) : clock_(clock), name_(std::move(name)) {
    clock_.timers_.push_back(this);
  }
  // The timer holds a reference to the clock and unlists itself here, so the clock must outlive
  // its timers.
  ~Timer() override { std::erase(clock_.timers_, this); }

  void SetInterval(int milliseconds) override {
    interval_ = milliseconds;
    if (enabled_) due_ = clock_.now_ + interval_;
  }
  int Interval() const override { return interval_; }
  void SetEnabled(bool enabled) override {
    // Enabling a timer that already runs keeps its due time.
    if (enabled && !enabled_) due_ = clock_.now_ + interval_;
    enabled_ = enabled;
  }
  bool Enabled() const override { return enabled_; }

  const std::string& name() const { return name_; }
  std::int64_t due() const { return due_; }
  void fire() {
    // The next due time is set before the handler runs, so a handler's own SetInterval or
    // SetEnabled has the last word.
    due_ = clock_.now_ + std::max(interval_, 1);
    clock_.fired_.push_back(name_);
    if (OnTimer) OnTimer();
  }

 private:
  ManualClock& clock_;
  std::string name_;
  int interval_ = 1000;
  bool enabled_ = false;
  std::int64_t due_ = 0;
};

std::unique_ptr<ShellTimer> ManualClock::MakeTimer(const std::string& name) {
  return std::make_unique<Timer>(*this, name);
}

ManualClock::Timer* ManualClock::nextDue(std::int64_t until) {
  Timer* best = nullptr;
  for (Timer* t : timers_) {
    if (!t->Enabled() || t->Interval() <= 0 || t->due() > until) continue;
    // On equal due times the timer created first wins.
    if (!best || t->due() < best->due()) best = t;
  }
  return best;
}

void ManualClock::Advance(std::int64_t milliseconds) {
  const std::int64_t until = now_ + milliseconds;
  // The search starts afresh after each firing because handlers may change the list. With an
  // interval of 400 enabled at 0, Advance(1000) fires at 400 and 800 and leaves 1200 due.
  while (Timer* t = nextDue(until)) {
    now_ = std::max(now_, t->due());
    t->fire();
  }
  now_ = until;
}

}  // namespace shell
