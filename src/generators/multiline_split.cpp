/*
 * Cuts the text at each bar in turn: "a||b" fills slots 0 and 2 and leaves slot 1 empty, so blank
 * lines keep their place. The piece before the first bar is taken uncut.
 */
#include "generators/multiline_split.h"

#include "platform/text/codepage.h"

namespace generators {

MultilineSlots SplitMultilineText(std::string_view text) {
  MultilineSlots out;
  std::string rest(text);
  int taken = 0;
  std::size_t bar = rest.find('|');
  while (bar != std::string::npos && taken < kMultilineSlots) {
    out.hadSeparator = true;
    out.lines[static_cast<std::size_t>(taken++)] = rest.substr(0, bar);
    rest = text::truncateWin1250(std::string_view(rest).substr(bar + 1), 200);
    bar = rest.find('|');
  }
  if (taken < kMultilineSlots) out.lines[static_cast<std::size_t>(taken)] = rest;
  return out;
}

}  // namespace generators
