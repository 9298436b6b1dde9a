#include "computation/win1250_chars.h"

#include "platform/text/codepage.h"

namespace computation {

namespace {

// Byte offset of character `index`, or text.size() when the text is shorter.
std::size_t byteOffset(std::string_view text, std::size_t index) {
  std::size_t pos = 0;
  for (std::size_t i = 0; i < index && pos < text.size(); ++i) text::decodeUtf8(text, pos);
  return pos;
}

}  // namespace

std::string midChars(std::string_view text, std::size_t from, std::size_t count) {
  const std::size_t begin = byteOffset(text, from);
  if (count == std::string::npos) return std::string(text.substr(begin));
  const std::size_t end = begin + byteOffset(text.substr(begin), count);
  return std::string(text.substr(begin, end - begin));
}

bool hasAt(std::string_view text, std::size_t from, std::string_view word) {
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
