#pragma once
// The program's quiet way of cancelling an operation. A Before handler of a
// dataset (or any routine) throws it; the operation stops and leaves the
// dataset as it was, and the shell's event guard swallows it without showing
// anything. It is deliberately not derived from EngineError, so handlers that
// catch engine errors never see it.

#include <exception>

namespace db {

class SilentAbort : public std::exception {
 public:
  const char* what() const noexcept override { return "Operation aborted"; }
};

}  // namespace db
