#include "computation/win1250_chars.h"

#include <algorithm>

#include "platform/text/codepage.h"

namespace computation {

namespace {

// Byte offset of character `index`, or text.size() when the text is shorter.
// Typed texts are mostly ASCII, whose characters are one byte each.
std::size_t byteOffset(std::string_view text, std::size_t index) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < index && pos < text.size(); ++i) {
    if (static_cast<unsigned char>(text[pos]) < 0x80)
      ++pos;
    else
      text::decodeUtf8(text, pos);
  }
  return pos;
}

bool isAscii(std::string_view s) {
  for (char c : s)
    if (static_cast<unsigned char>(c) >= 0x80) return false;
  return true;
}

}  // namespace

std::string midChars(std::string_view text, std::size_t from, std::size_t count) {
  const std::size_t begin = byteOffset(text, from);
  if (count == std::string::npos) return std::string(text.substr(begin));
  const std::size_t end = begin + byteOffset(text.substr(begin), count);
  return std::string(text.substr(begin, end - begin));
}

bool hasAt(std::string_view text, std::size_t from, std::string_view word) {
  // An ASCII word matches where the text holds its bytes: an ASCII byte is
  // a whole character, and no character of more bytes equals one of them.
  if (isAscii(word)) return text.substr(std::min(byteOffset(text, from), text.size())).starts_with(word);
  return midChars(text, from, charCount(word)) == word;
}

std::size_t charCount(std::string_view text) {
  std::size_t pos = 0;
  std::size_t n = 0;
  while (pos < text.size()) {
    text::decodeUtf8(text, pos);
    ++n;
  }
  return n;
}

}  // namespace computation
