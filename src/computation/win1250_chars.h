#pragma once
// Character positions in typed texts. The rules count Windows-1250
// characters (one byte each in the tables); inside the program texts are
// UTF-8, so positions are counted in code points, which is the same count for
// every character the code page holds.

#include <cstddef>
#include <string>
#include <string_view>

namespace computation {

// Up to `count` characters starting at character `from` (0-based).
std::string midChars(std::string_view text, std::size_t from, std::size_t count = std::string::npos);

// Whether the characters at 0-based position `from` equal `word`
// (`word` is ASCII; compared as given, so callers pass capitals).
bool hasAt(std::string_view text, std::size_t from, std::string_view word);

// Number of characters.
std::size_t charCount(std::string_view text);

}  // namespace computation
