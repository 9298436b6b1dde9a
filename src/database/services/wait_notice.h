#pragma once
// The three-line wait notice shown while a long operation runs. It does not
// stop the work: the calls return at once.

#include <string_view>

namespace database {

// A line given as this text keeps what the notice already shows there.
inline constexpr std::string_view kKeepWaitLine = "-";

class WaitNotice {
 public:
  virtual ~WaitNotice() = default;

  // Shows the notice or updates the one that is up. Each line replaces the
  // shown text, an empty one too, unless it is kKeepWaitLine.
  virtual void ShowWaitNotice(std::string_view heading, std::string_view line2,
                              std::string_view line3) = 0;

  // Removes the notice; nothing happens when none is up.
  virtual void CloseWaitNotice() = 0;
};

}  // namespace database
