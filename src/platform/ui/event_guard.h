#pragma once
// The one guard of every entry point from the event loop (slot, timer, event
// handler): a silent abort is swallowed, any other exception goes to the
// application's exception handler, and no exception crosses Qt's event loop.
//
// GuardedApplication routes every event through the guard; slots connected
// with Guarded(...) are guarded where they run, so an exception never has to
// unwind through Qt's own frames.

#include <QApplication>
#include <exception>
#include <functional>

#include "platform/db/silent_abort.h"

namespace ui {

// Receives every exception that reaches the guard, other than a silent
// abort. It runs inside the guard's catch block and must not throw; if it
// does, the guard writes the message to the standard error and goes on.
using ExceptionHandler = std::function<void(const std::exception&)>;

// Installs the handler and returns the previous one. An empty handler
// restores the default, which shows the message in a message box captioned
// with the application's title and keeps the program running.
ExceptionHandler SetExceptionHandler(ExceptionHandler handler);

// Hands an exception to the installed handler (the guard's catch blocks).
void HandleException(const std::exception& error) noexcept;
void HandleUnknownException() noexcept;

// Runs f and handles what it throws.
template <class F>
void RunGuarded(F&& f) noexcept {
  try {
    f();
  } catch (const db::SilentAbort&) {
    // Refused on purpose; the refusing code has said what it had to.
  } catch (const std::exception& error) {
    HandleException(error);
  } catch (...) {
    HandleUnknownException();
  }
}

// Wraps a slot or a callback: connect(button, &QPushButton::clicked, Guarded([..] { ... })).
template <class F>
auto Guarded(F f) {
  return [f = std::move(f)](auto&&... args) mutable {
    RunGuarded([&] { f(std::forward<decltype(args)>(args)...); });
  };
}

// The application object of the program: every event goes through the guard.
class GuardedApplication : public QApplication {
 public:
  GuardedApplication(int& argc, char** argv);
  bool notify(QObject* receiver, QEvent* event) override;
};

}  // namespace ui
