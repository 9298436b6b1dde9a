/*
 * Converts text between UTF-8 and the single-byte code pages Windows-1250 and CP852, and measures,
 * cuts, compares and changes the case of UTF-8 text by Windows-1250 rules. Bytes below 0x80 are
 * copied unchanged between encodings; the rest go through two 128-entry tables, read directly when
 * decoding and through lazily built reverse maps when encoding. UTF-8 input is walked by
 * decodeUtf8, which moves forward even on malformed bytes, so the loops built on it end. The only
 * shared state is function-local static tables, constant once built.
 */
#include "platform/text/codepage.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <cstring>
#include <unordered_map>

namespace text {
namespace {

// Indexed by byte minus 0x80. Bytes such as 0x81 and 0x83 hold the control code of their own
// number, so they too survive a trip to UTF-8 and back. No entry needs more than three UTF-8
// bytes, which the four-byte comparison in readsAsWin1250 relies on.
constexpr std::array<char16_t, 128> kWin1250High = {
    0x20AC, 0x0081, 0x201A, 0x0083, 0x201E, 0x2026, 0x2020, 0x2021,
    0x0088, 0x2030, 0x0160, 0x2039, 0x015A, 0x0164, 0x017D, 0x0179,
    0x0090, 0x2018, 0x2019, 0x201C, 0x201D, 0x2022, 0x2013, 0x2014,
    0x0098, 0x2122, 0x0161, 0x203A, 0x015B, 0x0165, 0x017E, 0x017A,
    0x00A0, 0x02C7, 0x02D8, 0x0141, 0x00A4, 0x0104, 0x00A6, 0x00A7,
    0x00A8, 0x00A9, 0x015E, 0x00AB, 0x00AC, 0x00AD, 0x00AE, 0x017B,
    0x00B0, 0x00B1, 0x02DB, 0x0142, 0x00B4, 0x00B5, 0x00B6, 0x00B7,
    0x00B8, 0x0105, 0x015F, 0x00BB, 0x013D, 0x02DD, 0x013E, 0x017C,
    0x0154, 0x00C1, 0x00C2, 0x0102, 0x00C4, 0x0139, 0x0106, 0x00C7,
    0x010C, 0x00C9, 0x0118, 0x00CB, 0x011A, 0x00CD, 0x00CE, 0x010E,
    0x0110, 0x0143, 0x0147, 0x00D3, 0x00D4, 0x0150, 0x00D6, 0x00D7,
    0x0158, 0x016E, 0x00DA, 0x0170, 0x00DC, 0x00DD, 0x0162, 0x00DF,
    0x0155, 0x00E1, 0x00E2, 0x0103, 0x00E4, 0x013A, 0x0107, 0x00E7,
    0x010D, 0x00E9, 0x0119, 0x00EB, 0x011B, 0x00ED, 0x00EE, 0x010F,
    0x0111, 0x0144, 0x0148, 0x00F3, 0x00F4, 0x0151, 0x00F6, 0x00F7,
    0x0159, 0x016F, 0x00FA, 0x0171, 0x00FC, 0x00FD, 0x0163, 0x02D9,
};

constexpr std::array<char16_t, 128> kCp852High = {
    0x00C7, 0x00FC, 0x00E9, 0x00E2, 0x00E4, 0x016F, 0x0107, 0x00E7,
    0x0142, 0x00EB, 0x0150, 0x0151, 0x00EE, 0x0179, 0x00C4, 0x0106,
    0x00C9, 0x0139, 0x013A, 0x00F4, 0x00F6, 0x013D, 0x013E, 0x015A,
    0x015B, 0x00D6, 0x00DC, 0x0164, 0x0165, 0x0141, 0x00D7, 0x010D,
    0x00E1, 0x00ED, 0x00F3, 0x00FA, 0x0104, 0x0105, 0x017D, 0x017E,
    0x0118, 0x0119, 0x00AC, 0x017A, 0x010C, 0x015F, 0x00AB, 0x00BB,
    0x2591, 0x2592, 0x2593, 0x2502, 0x2524, 0x00C1, 0x00C2, 0x011A,
    0x015E, 0x2563, 0x2551, 0x2557, 0x255D, 0x017B, 0x017C, 0x2510,
    0x2514, 0x2534, 0x252C, 0x251C, 0x2500, 0x253C, 0x0102, 0x0103,
    0x255A, 0x2554, 0x2569, 0x2566, 0x2560, 0x2550, 0x256C, 0x00A4,
    0x0111, 0x0110, 0x010E, 0x00CB, 0x010F, 0x0147, 0x00CD, 0x00CE,
    0x011B, 0x2518, 0x250C, 0x2588, 0x2584, 0x0162, 0x016E, 0x2580,
    0x00D3, 0x00DF, 0x00D4, 0x0143, 0x0144, 0x0148, 0x0160, 0x0161,
    0x0154, 0x00DA, 0x0155, 0x0170, 0x00FD, 0x00DD, 0x0163, 0x00B4,
    0x00AD, 0x02DD, 0x02DB, 0x02C7, 0x02D8, 0x00A7, 0x00F7, 0x00B8,
    0x00B0, 0x00A8, 0x02D9, 0x0171, 0x0158, 0x0159, 0x25A0, 0x00A0,
};

// Any value other than Cp852 selects Windows-1250; reverseTable chooses the same way, so both
// directions agree.
const std::array<char16_t, 128>& highTable(CodePage cp) {
  return cp == CodePage::Cp852 ? kCp852High : kWin1250High;
}

// Both maps are built on the first call and live until the program ends, so callers may keep the
// returned reference. Static initialisation makes a first call from several threads at once build
// them only once. ASCII is not in the maps: callers handle it before looking up.
const std::unordered_map<char32_t, unsigned char>& reverseTable(CodePage cp) {
  static const auto build = [](const std::array<char16_t, 128>& t) {
    std::unordered_map<char32_t, unsigned char> m;
    for (int i = 0; i < 128; ++i) m.emplace(t[i], static_cast<unsigned char>(128 + i));
    return m;
  };
  static const auto win = build(kWin1250High);
  static const auto dos = build(kCp852High);
  return cp == CodePage::Cp852 ? dos : win;
}

// Upper/lower pairs among the high half of Windows-1250.
struct CasePair {
  unsigned char lower, upper;
};
// Listed one by one because the distance between the cases varies: 0x9A to 0x8A is 16, 0xB9 to
// 0xA5 is 20, 0xBE to 0xBC is 2. The letters from 0xC0 up keep a distance of 32 and are computed
// instead.
constexpr CasePair kWin1250Pairs[] = {
    {0x9A, 0x8A}, {0x9C, 0x8C}, {0x9D, 0x8D}, {0x9E, 0x8E}, {0x9F, 0x8F},
    {0xB3, 0xA3}, {0xB9, 0xA5}, {0xBA, 0xAA}, {0xBE, 0xBC}, {0xBF, 0xAF},
};

}  // namespace

// Needs pos below s.size(), as the first byte is read unchecked. Returns the character and moves
// pos past it; malformed input gives U+FFFD and moves pos by one byte.
char32_t decodeUtf8(std::string_view s, std::size_t& pos) {
  const auto b0 = static_cast<unsigned char>(s[pos]);
  if (b0 < 0x80) {
    ++pos;
    return b0;
  }
  int extra = 0;
  char32_t cp = 0;
  if ((b0 & 0xE0) == 0xC0) {
    extra = 1;
    cp = b0 & 0x1F;
  } else if ((b0 & 0xF0) == 0xE0) {
    extra = 2;
    cp = b0 & 0x0F;
  } else if ((b0 & 0xF8) == 0xF0) {
    extra = 3;
    cp = b0 & 0x07;
  } else {
    ++pos;
    return 0xFFFD;
  }
  // The sequence would run past the end of the text: a final lone 0xC4 lacks its second byte.
  // Checked before the loop so that it never reads beyond the view.
  if (pos + extra >= s.size()) {
    ++pos;
    return 0xFFFD;
  }
  for (int i = 1; i <= extra; ++i) {
    const auto b = static_cast<unsigned char>(s[pos + i]);
    // Only the lead byte is given up, so the byte that broke the sequence is read again as a
    // possible start: C4 41 yields U+FFFD and then "A".
    if ((b & 0xC0) != 0x80) {
      ++pos;
      return 0xFFFD;
    }
    // Each continuation byte adds six bits: C5 82 gives 0x05, then (0x05 << 6) | 0x02 = 0x142.
    cp = (cp << 6) | (b & 0x3F);
  }
  pos += extra + 1;
  return cp;
}

// The value picks the length, one to four bytes; U+20AC becomes E2 82 AC. The range is not checked
// here.
void appendUtf8(std::string& out, char32_t cp) {
  if (cp < 0x80) {
    out.push_back(static_cast<char>(cp));
  } else if (cp < 0x800) {
    out.push_back(static_cast<char>(0xC0 | (cp >> 6)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else if (cp < 0x10000) {
    out.push_back(static_cast<char>(0xE0 | (cp >> 12)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  } else {
    out.push_back(static_cast<char>(0xF0 | (cp >> 18)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 12) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | ((cp >> 6) & 0x3F)));
    out.push_back(static_cast<char>(0x80 | (cp & 0x3F)));
  }
}

// Writes one byte per character and no terminator, and returns the count. The buffer needs room
// for utf8.size() bytes, which is enough because each character takes at least one input byte.
std::size_t toCodePageInto(std::string_view utf8, char* out, CodePage cp) {
  const std::unordered_map<char32_t, unsigned char>* rev = nullptr;
  std::size_t n = 0, pos = 0;
  while (pos < utf8.size()) {
    // Runs of ASCII are the same in every code page.
    std::size_t end = pos;
    while (end < utf8.size() && static_cast<unsigned char>(utf8[end]) < 0x80) ++end;
    if (end > pos) {
      std::memcpy(out + n, utf8.data() + pos, end - pos);
      n += end - pos;
      pos = end;
      if (pos == utf8.size()) break;
    }
    const char32_t c = decodeUtf8(utf8, pos);
    // Fetched at the first non-ASCII character, so a plain ASCII text never builds the maps.
    if (!rev) rev = &reverseTable(cp);
    const auto it = rev->find(c);
    // A character the code page lacks becomes "?", and so does each malformed byte, since U+FFFD
    // is in neither table.
    out[n++] = it == rev->end() ? '?' : static_cast<char>(it->second);
  }
  return n;
}

std::string toCodePage(std::string_view utf8, CodePage cp) {
  // Sized for the worst case, then cut to what was written: "Łódź" takes seven bytes in UTF-8 and
  // four in Windows-1250.
  std::string out(utf8.size(), '\0');
  out.resize(toCodePageInto(utf8, out.data(), cp));
  return out;
}

std::string fromCodePage(std::string_view bytes, CodePage cp) {
  std::string out;
  out.reserve(bytes.size() + bytes.size() / 4);
  appendFromCodePage(out, bytes, cp);
  return out;
}

// Appends to what out already holds. Every byte has a table entry, so this direction cannot fail.
void appendFromCodePage(std::string& out, std::string_view bytes, CodePage cp) {
  const auto& table = highTable(cp);
  // Most texts are plain ASCII: runs of it go over in one step.
  std::size_t i = 0;
  while (i < bytes.size()) {
    std::size_t j = i;
    while (j < bytes.size() && static_cast<unsigned char>(bytes[j]) < 0x80) ++j;
    out.append(bytes.data() + i, j - i);
    if (j == bytes.size()) break;
    appendUtf8(out, table[static_cast<unsigned char>(bytes[j]) - 0x80]);
    i = j + 1;
  }
}

// Tells whether the Windows-1250 bytes decode to exactly this UTF-8 text, without building a
// converted string.
bool readsAsWin1250(std::string_view bytes, std::string_view utf8) {
  // The UTF-8 form of every byte (first byte lowest), which bytes of a
  // 32-bit word it takes and how many: texts compare a character at a time
  // without telling plain from Polish letters.
  struct Form {
    std::uint32_t bytes = 0, mask = 0, length = 0;
  };
  static const std::array<Form, 256> forms = [] {
    std::array<Form, 256> out{};
    for (std::size_t c = 0; c < 256; ++c) {
      std::string one;
      appendUtf8(one, c < 0x80 ? static_cast<char32_t>(c) : kWin1250High[c - 0x80]);
      for (std::size_t k = 0; k < one.size(); ++k) {
        // Byte 0xB9 is U+0105, in UTF-8 C4 85, so its form is bytes 0x85C4, mask 0xFFFF, length 2.
        out[c].bytes |= static_cast<std::uint32_t>(static_cast<unsigned char>(one[k])) << (8 * k);
        out[c].mask |= 0xFFu << (8 * k);
      }
      out[c].length = static_cast<std::uint32_t>(one.size());
    }
    return out;
  }();
  constexpr std::uint64_t kHigh = 0x8080808080808080u;
  constexpr bool kLittle = std::endian::native == std::endian::little;
  const auto* b = reinterpret_cast<const unsigned char*>(bytes.data());
  const auto* u = reinterpret_cast<const unsigned char*>(utf8.data());
  const std::size_t nb = bytes.size(), nu = utf8.size();
  std::size_t i = 0, pos = 0;
  while (i < nb) {
    // Plain ASCII the same in both: eight bytes at once.
    if (nb - i >= 8 && nu - pos >= 8) {
      std::uint64_t wb, wu;
      std::memcpy(&wb, b + i, 8);
      std::memcpy(&wu, u + pos, 8);
      // Equal words alone are not enough: the same byte of 0x80 or above means different things in
      // the two encodings, so such words go to the slower loop.
      if (wb == wu && !(wb & kHigh)) {
        i += 8;
        pos += 8;
        continue;
      }
    }
    // At most eight characters are compared singly before the eight-byte step is tried again, so
    // one Polish letter does not slow the rest of the text.
    for (const std::size_t stop = std::min(nb, i + 8); i < stop; ++i) {
      const Form& f = forms[b[i]];
      std::uint32_t have = 0;
      // Four bytes are loaded at once only where they exist and the machine's byte order matches
      // the forms; otherwise the word is put together byte by byte in that same order.
      if (kLittle && nu - pos >= 4) {
        std::memcpy(&have, u + pos, 4);
        have &= f.mask;
      } else {
        if (nu - pos < f.length) return false;
        for (std::uint32_t k = 0; k < f.length; ++k) have |= static_cast<std::uint32_t>(u[pos + k]) << (8 * k);
      }
      if (have != f.bytes) return false;
      pos += f.length;
    }
  }
  // Text left over in utf8 means it is longer than the bytes, hence not equal.
  return pos == nu;
}

// Equals the number of bytes toCodePageInto would write, as characters without a Windows-1250 byte
// and malformed bytes count one each.
std::size_t win1250Length(std::string_view utf8) {
  std::size_t n = 0, pos = 0;
  while (pos < utf8.size()) {
    decodeUtf8(utf8, pos);
    ++n;
  }
  return n;
}

// The limit counts characters, not bytes, and the cut falls between characters: "żółw" cut to 2
// keeps "żó", four bytes.
std::string truncateWin1250(std::string_view utf8, std::size_t maxChars) {
  std::size_t n = 0, pos = 0;
  while (pos < utf8.size() && n < maxChars) {
    decodeUtf8(utf8, pos);
    ++n;
  }
  return std::string(utf8.substr(0, pos));
}

// Bytes without an upper-case partner, such as 0xDF and 0xFF, come back unchanged.
unsigned char upperWin1250Byte(unsigned char b) {
  if (b >= 'a' && b <= 'z') return static_cast<unsigned char>(b - 32);
  if (b < 0x80) return b;
  for (const auto& p : kWin1250Pairs)
    if (p.lower == b) return p.upper;
  // 0xE0..0xFE are the lower-case forms of 0xC0..0xDE, except 0xF7 (division sign).
  if (b >= 0xE0 && b <= 0xFE && b != 0xF7) return static_cast<unsigned char>(b - 32);
  return b;
}

unsigned char lowerWin1250Byte(unsigned char b) {
  if (b >= 'A' && b <= 'Z') return static_cast<unsigned char>(b + 32);
  if (b < 0x80) return b;
  for (const auto& p : kWin1250Pairs)
    if (p.upper == b) return p.lower;
  // 0xD7 is the multiplication sign; adding 32 would turn it into the division sign 0xF7.
  if (b >= 0xC0 && b <= 0xDE && b != 0xD7) return static_cast<unsigned char>(b + 32);
  return b;
}

namespace {
// The byte mapping is a template argument so that an ASCII byte, most of a
// description, is mapped inline.
template <unsigned char (*f)(unsigned char)>
std::string mapCase(std::string_view utf8) {
  const std::unordered_map<char32_t, unsigned char>* rev = nullptr;  // asked for at the first non-ASCII character
  std::string out;
  out.reserve(utf8.size());
  std::size_t pos = 0;
  while (pos < utf8.size()) {
    // An ASCII byte is a character of its own: no decoding needed.
    if (const auto b = static_cast<unsigned char>(utf8[pos]); b < 0x80) {
      out.push_back(static_cast<char>(f(b)));
      ++pos;
      continue;
    }
    const std::size_t start = pos;
    const char32_t c = decodeUtf8(utf8, pos);
    if (c < 0x80) {
      out.push_back(static_cast<char>(f(static_cast<unsigned char>(c))));
      continue;
    }
    if (!rev) rev = &reverseTable(CodePage::Windows1250);
    const auto it = rev->find(c);
    if (it == rev->end()) {
      // Characters outside Windows-1250 and malformed bytes are copied as they came, so changing
      // case loses nothing.
      out.append(utf8.substr(start, pos - start));
      continue;
    }
    // The index stays in range because both byte mappings keep a byte of 0x80 or above in the high
    // half.
    appendUtf8(out, kWin1250High[f(it->second) - 0x80]);
  }
  return out;
}
}  // namespace

std::string upperWin1250(std::string_view utf8) { return mapCase<upperWin1250Byte>(utf8); }
std::string lowerWin1250(std::string_view utf8) { return mapCase<lowerWin1250Byte>(utf8); }

// Bytes of multi-byte characters lie outside a to z, so UTF-8 text stays intact and its length
// does not change.
std::string upperAscii(std::string_view s) {
  std::string out(s);
  for (auto& c : out)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 32);
  return out;
}

}  // namespace text
