#pragma once
// The title line of the status hint that is up, for a report that sums up
// what the hint's text lists.

#include <string_view>

namespace database {

class StatusHintTitle {
 public:
  virtual ~StatusHintTitle() = default;
  // The title of the hint that is up replaced by `title`, and the hint
  // kept one more period; nothing happens when none is up.
  virtual void SetStatusHintTitle(std::string_view title) = 0;
};

}  // namespace database
