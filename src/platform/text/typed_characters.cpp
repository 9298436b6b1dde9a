#include "platform/text/typed_characters.h"

#include "platform/text/codepage.h"

namespace text {

std::string withProgramDiameterSign(std::string_view utf8) {
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const std::size_t start = pos;
    const char32_t c = decodeUtf8(utf8, pos);
    if (c == 0x00F8 || c == 0x00D8 || c == 0x2300)
      appendUtf8(out, kProgramDiameterSign);
    else
      out.append(utf8.substr(start, pos - start));
  }
  return out;
}

// The sign's UTF-8 bytes can only stand for the sign itself, so the text is
// searched, not decoded: the previews show every text this way on each repaint.
std::string withShownDiameterSign(std::string_view utf8) {
  static constexpr std::string_view kSign = "\u00A4", kShown = "\u00D8";
  static_assert(kProgramDiameterSign == 0x00A4);
  std::string out(utf8);
  for (std::size_t at = out.find(kSign); at != std::string::npos; at = out.find(kSign, at + kShown.size()))
    out.replace(at, kSign.size(), kShown);
  return out;
}

std::optional<char32_t> firstControlCharacter(std::string_view utf8) {
  // Every control character is one byte of its own in UTF-8.
  for (char c : utf8)
    if (isControlCharacter(static_cast<unsigned char>(c))) return static_cast<unsigned char>(c);
  return std::nullopt;
}

std::optional<char32_t> firstCharacterMissingFromWin1250(std::string_view utf8) {
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    const std::size_t start = pos;
    const char32_t c = decodeUtf8(utf8, pos);
    // A character the code page lacks is the only one written as "?".
    if (c >= 0x80 && toWin1250(utf8.substr(start, pos - start)) == "?") return c;
  }
  return std::nullopt;
}

}  // namespace text
