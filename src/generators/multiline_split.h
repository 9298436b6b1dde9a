#pragma once
// The lines of a multi-line annotation text: lines are separated by "|".

#include <array>
#include <string>
#include <string_view>

namespace generators {

inline constexpr int kMultilineSlots = 10;

struct MultilineSlots {
  std::array<std::string, kMultilineSlots> lines;  // empty slots stay empty
  bool hadSeparator = false;
};

// At most ten lines; text after the tenth separator is dropped, and the rest
// after each separator is searched only over its next 200 characters.
MultilineSlots SplitMultilineText(std::string_view text);

}  // namespace generators
