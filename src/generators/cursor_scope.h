#pragma once
// Puts a work cursor's filter (and, when asked, its position) back as it
// was when the scope ends, whichever way the drawing routine leaves: the
// sheet generator and the forms go on using the same cursors after a failed
// drawing.

#include <string>

#include "platform/db/dataset.h"

namespace generators {

class CursorScope {
 public:
  enum class Keep { FilterOnly, FilterAndPosition };

  explicit CursorScope(db::Dataset& cursor, Keep keep = Keep::FilterOnly)
      : cursor_(cursor), filter_(cursor.filter()), filtered_(cursor.filtered()) {
    if (keep == Keep::FilterAndPosition && cursor_.isOpen()) {
      atEnd_ = cursor_.eof();
      // Steps back to the first record, counting them, and returns.
      stepsFromFirst_ = atEnd_ ? 0 : -cursor_.moveBy(-kFarAway);
      if (!atEnd_) cursor_.moveBy(stepsFromFirst_);
      keepPosition_ = true;
    }
  }
  ~CursorScope() {
    try {
      if (cursor_.filter() != filter_) cursor_.setFilter(filter_);
      if (cursor_.filtered() != filtered_) cursor_.setFiltered(filtered_);
      if (keepPosition_ && cursor_.isOpen()) {
        if (atEnd_) {
          cursor_.last();
          cursor_.next();
        } else {
          cursor_.first();
          cursor_.moveBy(stepsFromFirst_);
        }
      }
    } catch (...) {
      // Restoring is best effort: an error here must not replace the one
      // that is leaving the routine.
    }
  }
  CursorScope(const CursorScope&) = delete;
  CursorScope& operator=(const CursorScope&) = delete;

 private:
  static constexpr int kFarAway = 1 << 30;
  db::Dataset& cursor_;
  std::string filter_;
  bool filtered_;
  bool keepPosition_ = false;
  bool atEnd_ = false;
  int stepsFromFirst_ = 0;
};

}  // namespace generators
