#pragma once
// A step of the demonstration as a coroutine: it reads as the script does
// (focus, wait, type, wait), but every wait returns to the event loop and
// the engine's timer resumes it, so the program stays responsive and no
// thread sleeps. A task may await another (the quiet runs of the steps a
// step needs first); what one throws reaches the task that awaits it.
// Destroying the outermost task destroys the ones it awaits.

#include <coroutine>
#include <exception>
#include <utility>

namespace shell::demo {

class DemoTask {
 public:
  struct promise_type {
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    DemoTask get_return_object() { return DemoTask(std::coroutine_handle<promise_type>::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept {
        if (std::coroutine_handle<> c = h.promise().continuation) return c;
        return std::noop_coroutine();
      }
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };

  DemoTask() = default;
  explicit DemoTask(std::coroutine_handle<promise_type> h) : handle_(h) {}
  DemoTask(DemoTask&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  DemoTask& operator=(DemoTask&& other) noexcept {
    if (this != &other) {
      reset();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  DemoTask(const DemoTask&) = delete;
  DemoTask& operator=(const DemoTask&) = delete;
  ~DemoTask() { reset(); }

  bool valid() const { return static_cast<bool>(handle_); }
  bool done() const { return !handle_ || handle_.done(); }
  // Runs the task until its first wait (or its end).
  void start() { handle_.resume(); }
  // What the finished task threw, if anything.
  std::exception_ptr error() const { return handle_ ? handle_.promise().error : nullptr; }
  void reset() {
    if (handle_) handle_.destroy();
    handle_ = {};
  }

  // Awaiting a task runs it; its exception is thrown in the awaiting task.
  bool await_ready() const noexcept { return !handle_ || handle_.done(); }
  std::coroutine_handle<> await_suspend(std::coroutine_handle<> awaiting) noexcept {
    handle_.promise().continuation = awaiting;
    return handle_;
  }
  void await_resume() const {
    if (handle_ && handle_.promise().error) std::rethrow_exception(handle_.promise().error);
  }

 private:
  std::coroutine_handle<promise_type> handle_;
};

}  // namespace shell::demo
