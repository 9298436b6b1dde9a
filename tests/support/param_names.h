#pragma once
// Names of the cases of parameterised tests: a few words of what the case
// holds, so that a run lists and reports "Entries/EntryCases.X/LevelText_at_minus2_5"
// rather than an index or the bytes of the parameter, which differ from
// build to build. A test names its cases through NameBy:
//
//   INSTANTIATE_TEST_SUITE_P(Entries, EntryCases, ::testing::Values(...),
//                            support::NameBy([](const EntryCase& c) { return support::ParamName(c.text); }));
//
// GoogleTest refuses two cases of the same name, so a test program whose
// names collide stops at its start and says which.

#include <cstdio>
#include <string>
#include <string_view>
#include <type_traits>

namespace support {

namespace param_names_detail {

// A Polish letter's Latin base letter, or 0 for any other two-byte UTF-8
// character.
inline char PolishBase(unsigned char lead, unsigned char next) {
  const unsigned code = ((lead & 0x1Fu) << 6) | (next & 0x3Fu);
  switch (code) {
    case 0x104: return 'A';
    case 0x105: return 'a';
    case 0x106: return 'C';
    case 0x107: return 'c';
    case 0x118: return 'E';
    case 0x119: return 'e';
    case 0x141: return 'L';
    case 0x142: return 'l';
    case 0x143: return 'N';
    case 0x144: return 'n';
    case 0xD3: return 'O';
    case 0xF3: return 'o';
    case 0x15A: return 'S';
    case 0x15B: return 's';
    case 0x179: case 0x17B: return 'Z';
    case 0x17A: case 0x17C: return 'z';
    default: return 0;
  }
}

inline bool IsDigit(char c) { return c >= '0' && c <= '9'; }
inline bool IsAlnum(char c) { return IsDigit(c) || (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Appends `text` to `out`: letters and digits as they are, the signs that
// tell entries apart as words, any other run of characters as one '_'.
inline void AppendWords(std::string& out, std::string_view text) {
  const auto word = [&out](std::string_view w) {
    if (!out.empty() && out.back() != '_') out += '_';
    out += w;
    out += '_';
  };
  for (std::size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    const char next = i + 1 < text.size() ? text[i + 1] : '\0';
    if (IsAlnum(c)) {
      out += c;
    } else if (c == '-' && next == '>') {
      word("arrow_right");
      ++i;
    } else if (c == '<' && next == '-') {
      word("arrow_left");
      ++i;
    } else if (c == '-' && (IsDigit(next) || next == '.' || next == ',')) {
      if (!out.empty() && out.back() != '_') out += '_';
      out += "minus";
    } else if ((c == '.' || c == ',') && IsDigit(next) && !out.empty() && IsDigit(out.back())) {
      out += c == '.' ? "p" : "comma";  // 1.5 -> 1p5, 1,5 -> 1comma5: one word as the number is
    } else if (c == '@') {
      word("at");
    } else if (c == '$') {
      word("dollar");
    } else if (c == '#') {
      word("hash");
    } else if (c == '+') {
      word("plus");
    } else if (c == '%') {
      word("percent");
    } else if (c == '/') {
      word("slash");
    } else if ((static_cast<unsigned char>(c) & 0xE0u) == 0xC0u && i + 1 < text.size()) {
      const char base = PolishBase(static_cast<unsigned char>(c), static_cast<unsigned char>(next));
      if (base != 0) {
        out += base;
      } else if (!out.empty() && out.back() != '_') {
        out += '_';
      }
      ++i;
    } else if (!out.empty() && out.back() != '_') {
      out += '_';
    }
  }
}

inline void AppendPart(std::string& out, std::string_view text) {
  if (text.empty()) return;
  if (text == "-") text = "dash";  // the entry that empties a field
  if (!out.empty() && out.back() != '_') out += '_';
  AppendWords(out, text);
}
inline void AppendPart(std::string& out, const char* text) { AppendPart(out, std::string_view(text ? text : "")); }
inline void AppendPart(std::string& out, const std::string& text) { AppendPart(out, std::string_view(text)); }

template <typename Number, typename = std::enable_if_t<std::is_arithmetic_v<Number> && !std::is_same_v<Number, bool>>>
void AppendPart(std::string& out, Number value) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.10g", static_cast<double>(value));
  AppendPart(out, std::string_view(buf));
}

}  // namespace param_names_detail

// The parts (texts and numbers) joined by '_' as a valid case name: letters
// and digits kept, a Polish letter as its base letter, "-2.5" as "minus2p5"
// and "2,5" as "2comma5", a lone "-" as "dash", the signs of entries ("->",
// "<-", "@", "$", "#", "+", "%", "/") as words, any other run of characters
// as one '_'. An empty or blank text adds nothing; a name of nothing at all
// is "empty".
template <typename... Parts>
std::string ParamName(const Parts&... parts) {
  std::string out;
  (param_names_detail::AppendPart(out, parts), ...);
  while (!out.empty() && out.back() == '_') out.pop_back();
  return out.empty() ? std::string("empty") : out;
}

// An entry as a part of a name: "empty" for an empty or blank one, which
// ParamName would leave out.
inline std::string_view EntryOrEmpty(std::string_view entry) {
  return entry.find_first_not_of(' ') == std::string_view::npos ? std::string_view("empty") : entry;
}

// A name generator for INSTANTIATE_TEST_SUITE_P: each case named by
// `describe(parameter)`, a text made valid by ParamName.
template <typename Describe>
auto NameBy(Describe describe) {
  return [describe](const auto& info) { return ParamName(describe(info.param)); };
}

}  // namespace support
