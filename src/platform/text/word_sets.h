#pragma once
// Membership tests against a short literal list of codes or words, which the
// table and description rules use everywhere ("Studnia", "Komora", ...).

#include <algorithm>
#include <initializer_list>
#include <string_view>

namespace text {

inline bool OneOf(int value, std::initializer_list<int> set) {
  return std::find(set.begin(), set.end(), value) != set.end();
}

inline bool OneOf(std::string_view word, std::initializer_list<std::string_view> set) {
  return std::find(set.begin(), set.end(), word) != set.end();
}

// Whether the first character of `s` is one of `firsts` (one-character words).
inline bool StartsWithOneOf(std::string_view s, std::initializer_list<std::string_view> firsts) {
  return !s.empty() && OneOf(s.substr(0, 1), firsts);
}

}  // namespace text
