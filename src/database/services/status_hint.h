#pragma once
// The status hint: a strip with a kind word and one line of text that goes
// away by itself after 7 seconds. The user switches each kind on or off; a
// kind that is off, or not one of the four, shows nothing.

#include <string_view>

namespace database {

enum class HintKind : int {
  Suggestion = 1,  // " Podpowiedź:"
  Tip = 2,         // " Wskazówka:"
  Notice = 3,      // " Komunikat:"
  Warning = 4,     // " Ostrzeżenie:"
};

class StatusHint {
 public:
  virtual ~StatusHint() = default;

  // Shows the hint, or replaces the text of the one that is up and starts its
  // 7 seconds again. Returns at once.
  virtual void ShowStatusHint(HintKind kind, std::string_view text) = 0;

  // Removes the hint now; nothing happens when none is up.
  virtual void HideStatusHint() = 0;
};

}  // namespace database
