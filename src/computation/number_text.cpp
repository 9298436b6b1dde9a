/*
 * Reads typed numbers tolerantly and adds small label and rounding helpers. parseFloatText cuts
 * off a leading run, repairs its minus signs and separators and hands the result to from_chars;
 * stripLabelPrefix calls it on ever shorter tails of a label. No state is kept between calls.
 */
#include "computation/number_text.h"

#include <charconv>
#include <cmath>

#include "computation/win1250_chars.h"

namespace computation {

namespace {

bool isRunChar(char c) { return (c >= '0' && c <= '9') || c == ',' || c == '.' || c == '-'; }

// The first '.' or ',' is the separator, every later one is dropped.
std::string normaliseSeparators(const std::string& s) {
  std::string out;
  bool seen = false;
  for (char c : s) {
    if (c == '.' || c == ',') {
      if (seen) continue;
      seen = true;
      out += '.';
    } else {
      out += c;
    }
  }
  return out;
}

}  // namespace

double parseFloatText(std::string_view text) {
  if (text.empty() || text == "-") return 0.0;
  std::string run;
  for (char c : text) {
    // The limit of ten counts signs and separators too, so "12345678901" is read as 1234567890.
    if (!isRunChar(c) || run.size() >= 10) break;
    run += c;
  }
  // A doubled leading minus counts as one: "--5" gives -5.
  if (text.substr(0, 2) == "--" && !run.empty() && run[0] == '-') run.erase(0, 1);
  const auto firstMinus = run.find('-');
  // A run whose first minus comes later loses all of them, so "12-5" reads as 125. A run that
  // starts with a minus is left alone, and "-5-3" then fails the end check below and throws.
  if (firstMinus != std::string::npos && firstMinus > 0) {
    std::string noMinus;
    for (char c : run)
      if (c != '-') noMinus += c;
    run = noMinus;
  }
  if (run.empty() || run == "-" || run == "--") return 0.0;
  const std::string n = normaliseSeparators(run);
  double value = 0.0;
  const char* begin = n.data();
  const char* end = n.data() + n.size();
  auto [ptr, ec] = std::from_chars(begin, end, value, std::chars_format::fixed);
  if (ec != std::errc() || ptr != end) throw NumberConversionError(n);
  return value;
}

std::string stripLabelPrefix(std::string_view label) {
  std::string attempt(label);
  if (parseFloatText(attempt) != 0.0) return attempt;
  for (std::size_t from = 1; from <= 4; ++from) {
    attempt = midChars(label, from, 15);
    if (parseFloatText(attempt) != 0.0) break;
  }
  return attempt;
}

int letterIndex(std::string_view text) {
  if (text.empty()) return -1;
  const char c = text[0];
  if (c >= 'a' && c <= 'z') return c - 'a';
  if (c >= 'A' && c <= 'Z') return c - 'A';
  return -1;
}

std::string separatorToDot(std::string_view text, char c) {
  std::string out(text);
  if (c == '.') return out;
  for (char& ch : out)
    if (ch == c) ch = '.';
  return out;
}

// nearbyint follows the current rounding mode; under the default one 2.5 gives 2 and 3.5 gives 4.
std::int64_t roundHalfEven(double x) { return static_cast<std::int64_t>(std::nearbyint(x)); }

}  // namespace computation
