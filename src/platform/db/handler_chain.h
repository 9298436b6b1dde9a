#pragma once
// Handlers bound over those already on a dataset's or data source's event
// slots: several owners can listen to one event, and each can take its own
// handlers off again, putting back what it found.

#include <functional>
#include <type_traits>
#include <vector>

namespace db {

class HandlerChain {
 public:
  HandlerChain() = default;
  HandlerChain(const HandlerChain&) = delete;
  HandlerChain& operator=(const HandlerChain&) = delete;
  ~HandlerChain() { restore(); }

  // Runs the handler found on the slot first, then fn (with the event's
  // arguments when fn takes them).
  template <typename Slot, typename Fn>
  void chain(Slot& slot, Fn fn) {
    Slot previous = slot;
    restore_.push_back([&slot, previous] { slot = previous; });
    slot = [previous, fn](auto&&... args) {
      if (previous) previous(args...);
      callWith(fn, args...);
    };
  }
  // For slots that answer (a record filter): fn replaces what was there.
  template <typename Slot, typename Fn>
  void replace(Slot& slot, Fn fn) {
    Slot previous = slot;
    restore_.push_back([&slot, previous] { slot = previous; });
    slot = fn;
  }
  // Puts every slot back as it was found, the last bound first.
  void restore() {
    for (auto r = restore_.rbegin(); r != restore_.rend(); ++r) (*r)();
    restore_.clear();
  }

 private:
  // fn with the event's arguments when it takes them, else without; the
  // call stays dependent so that clang does not check the branch not taken.
  template <typename Fn, typename... Args>
  static void callWith(const Fn& fn, Args&... args) {
    if constexpr (std::is_invocable_v<const Fn&, Args&...>)
      fn(args...);
    else
      fn();
  }

  std::vector<std::function<void()>> restore_;
};

}  // namespace db
