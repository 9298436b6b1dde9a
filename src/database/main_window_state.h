#pragma once
// The state bytes of the main window that routines of every subsystem read:
// the table events return at once while BusyFlag is set, the question dialogs
// leave their answer in DialogAnswer. The application object owns one
// instance; routines receive it as an argument.

#include <cstdint>
#include <exception>
#include <functional>

namespace database {

struct MainWindowState {
  // Set around bulk work and while code sets controls; every data-change,
  // field-change and settings handler returns at once while it is set.
  // Set it through BusyScope, never by hand around work that may throw.
  std::uint8_t BusyFlag = 0;
  // The answer of the last question: 1, 2 or 3 (first, second, third button).
  std::int32_t DialogAnswer = 0;
  // Route updates only post while a column is copied down the route.
  std::uint8_t ViewRegenerationHeld = 0;
  // Terrain points and objects are being moved after a chainage shift.
  std::uint8_t ObjectRelocationRunning = 0;
  // The training demonstration drives the forms, and its current step.
  std::uint8_t DemoRunning = 0;
  std::int32_t DemoStep = 0;
  // Cleared when a copy of the topic (configuration) table files starts and
  // set when the whole list was copied; regeneration and restore points
  // proceed only while the topic flag is set.
  bool TopicCopyComplete = false;
  bool ConfigCopyComplete = false;
  // The program is closing: a regeneration stops after the file copy.
  bool TerminateRequested = false;
  // The exception handler advises a restart: the next save says so and
  // closes the main window.
  bool RestartAdvised = false;
  // Runs when the outermost BusyScope ends normally: what the handlers held
  // back while the flag was set (the counts of the desktop's summary). It
  // must not throw.
  std::function<void()> WhenNoLongerBusy;
};

// Sets BusyFlag for its lifetime and restores the value it found, so nested
// scopes and early exits (a silent abort included) leave the flag as it was.
class BusyScope {
 public:
  explicit BusyScope(MainWindowState& state)
      : state_(state), previous_(state.BusyFlag), exceptions_(std::uncaught_exceptions()) {
    state_.BusyFlag = 1;
  }
  ~BusyScope() {
    state_.BusyFlag = previous_;
    if (previous_ == 0 && state_.WhenNoLongerBusy && std::uncaught_exceptions() == exceptions_)
      state_.WhenNoLongerBusy();
  }
  BusyScope(const BusyScope&) = delete;
  BusyScope& operator=(const BusyScope&) = delete;

 private:
  MainWindowState& state_;
  std::uint8_t previous_;
  int exceptions_;
};

}  // namespace database
