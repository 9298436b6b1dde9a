/*
 * Converts texts between the program's UTF-8 form and what CAD files or the preview can show.
 * PrepareCadText returns plain texts untouched and rewrites the others character by character for
 * the current format, folding Polish letters on request. OneLineText only protects the record's
 * line, and DecodePercentCodes goes the other way, from CAD codes back to the program's marks.
 */
#include "output/cad_text.h"

#include "platform/text/codepage.h"
#include "platform/text/typed_characters.h"

namespace output {
namespace {

constexpr char32_t kDiameterMark = 0x00A4;
constexpr char32_t kDegreeMark = 0x00B0;

struct PolishLetter {
  char32_t letter;
  char ascii;
};
constexpr PolishLetter kPolishLetters[] = {
    {U'Ą', 'A'}, {U'Ć', 'C'}, {U'Ę', 'E'}, {U'Ł', 'L'}, {U'Ń', 'N'}, {U'Ó', 'O'},
    {U'Ś', 'S'}, {U'Ź', 'Z'}, {U'Ż', 'Z'}, {U'ą', 'a'}, {U'ć', 'c'}, {U'ę', 'e'},
    {U'ł', 'l'}, {U'ń', 'n'}, {U'ó', 'o'}, {U'ś', 's'}, {U'ź', 'z'}, {U'ż', 'z'},
};

struct Cp852Letter {
  unsigned char win1250, cp852;
};
constexpr Cp852Letter kCp852Letters[] = {
    {0xA5, 0xA4}, {0xC6, 0x8F}, {0xCA, 0xA8}, {0xA3, 0x9D}, {0xD1, 0xE3}, {0xD3, 0xE0},
    {0x8C, 0x97}, {0x8F, 0x8D}, {0xAF, 0xBD}, {0xB9, 0xA5}, {0xE6, 0x86}, {0xEA, 0xA9},
    {0xB3, 0x88}, {0xF1, 0xE4}, {0xF3, 0xA2}, {0x9C, 0x98}, {0x9F, 0xAB}, {0xBF, 0xBE},
};

}  // namespace

char32_t PolishCharToAscii(char32_t c) {
  for (const auto& l : kPolishLetters)
    if (l.letter == c) return static_cast<char32_t>(l.ascii);
  return c;
}

// Works on single bytes already in Windows-1250, whereas ToCP852 takes UTF-8 text.
unsigned char PolishCharToCP852(unsigned char win1250) {
  for (const auto& l : kCp852Letters)
    if (l.win1250 == win1250) return l.cp852;
  return win1250;
}

std::string ToCP852(std::string_view utf8) { return text::toCodePage(utf8, text::CodePage::Cp852); }

namespace {

// Plain ASCII without a character that any format changes: the text stays as
// it is (most texts of a drawing are numbers and codes).
bool keptAsItIs(std::string_view in) {
  for (char c : in) {
    const auto b = static_cast<unsigned char>(c);
    // Polish letters and both marks are encoded in UTF-8 with bytes from 0x80 up, so the first
    // test catches them all.
    if (b >= 0x80 || b == '\0' || b == '\n' || b == '\r' || b == ';') return false;
  }
  return true;
}

}  // namespace

// With fold set, "¤200;ł" becomes "%%C200 l" in a script, "200 l" in DXF R12 and "Dw=200;l" in MST
// version A.
std::string PrepareCadText(const GeneratorSettings& s, std::string_view in, bool fold) {
  if (keptAsItIs(in)) return std::string(in);
  const bool mstA = isMstA(s);
  const bool markCodes = isScr(s) || isDxf2000(s);
  std::string out;
  out.reserve(in.size() + 8);
  std::size_t pos = 0;
  while (pos < in.size()) {
    const char32_t c = text::decodeUtf8(in, pos);
    if (c == 0) break;
    // Tested before the format branches because it holds for every format. A CR LF pair gives two
    // bars.
    if (c == U'\n' || c == U'\r') {
      out.push_back('|');
    } else if (mstA) {
      // Semicolons and degree marks have no case of their own here and pass through unchanged.
      if (c == kDiameterMark)
        out += "Dw=";
      else
        text::appendUtf8(out, fold ? PolishCharToAscii(c) : c);
    } else if (c == U';') {
      out.push_back(' ');
    } else if (c == kDiameterMark) {
      if (markCodes) out += "%%C";
    } else if (c == kDegreeMark) {
      if (markCodes) out += "%%D";
    } else {
      text::appendUtf8(out, fold ? PolishCharToAscii(c) : c);
    }
  }
  return out;
}

std::string OneLineText(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  for (char c : in) {
    if (c == '\0') break;
    // Line breaks are control characters too, so they must be tested first to become "|" and not a
    // blank.
    if (c == '\n' || c == '\r')
      out.push_back('|');
    else if (text::isControlCharacter(static_cast<unsigned char>(c)))
      out.push_back(' ');
    else
      out.push_back(c);
  }
  return out;
}

// Going byte by byte is sound, since "%" never occurs inside a multi-byte UTF-8 character.
// "%%c200" gives "¤200", and "50%" gives "50".
std::string DecodePercentCodes(std::string_view in) {
  std::string out;
  out.reserve(in.size());
  std::size_t i = 0;
  while (i < in.size()) {
    if (in[i] != '%') {
      out.push_back(in[i++]);
      continue;
    }
    if (i + 2 < in.size() && in[i + 1] == '%') {
      const char code = in[i + 2];
      if (code == 'C' || code == 'c') {
        text::appendUtf8(out, kDiameterMark);
        i += 3;
        continue;
      }
      if (code == 'D' || code == 'd') {
        text::appendUtf8(out, kDegreeMark);
        i += 3;
        continue;
      }
      if (code == 'U' || code == 'u') {
        out.push_back('&');
        i += 3;
        continue;
      }
    }
    // Only one sign is skipped, so the next may still open a code: "%%%C" loses its first "%" and
    // then yields the diameter mark.
    ++i;  // any other percent sign is dropped
  }
  return out;
}

}  // namespace output
