#include "database/number_text.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <locale>

namespace database {

namespace {

char g_decimalSeparator = '.';

bool isNumberRunChar(char c) {
  return (c >= '0' && c <= '9') || c == ',' || c == '-' || c == '.';
}

bool isDigit(char c) { return c >= '0' && c <= '9'; }

[[noreturn]] void throwNotFloat(std::string_view cleaned) {
  throw ConversionError("'" + std::string(cleaned) + "' is not a valid floating point value");
}

[[noreturn]] void throwNotInteger(std::string_view cleaned) {
  throw ConversionError("'" + std::string(cleaned) + "' is not a valid integer value");
}

// Removes every '-' when the first one stands after the first position; a
// text that begins with '-' keeps all of them.
void dropInnerMinus(std::string& s) {
  const auto first = s.find('-');
  if (first != std::string::npos && first > 0) s = RemoveChar(s, '-');
}

bool isNoNumber(const std::string& s) { return s.empty() || s == "-" || s == "--"; }

// Steps 5 to 7 of both float readers: normalise the separators and convert.
// The conversion reads '.' whatever the locale, which is what replacing '.'
// by the locale's separator and calling the locale-bound conversion amounts to.
double convertCleanedFloat(const std::string& run) {
  if (isNoNumber(run)) return 0.0;
  const std::string s = NormalizeCommaDecimal(NormalizeDotDecimal(run));
  double value = 0.0;
  const char* end = s.data() + s.size();
  const auto [ptr, ec] = std::from_chars(s.data(), end, value, std::chars_format::fixed);
  if (ec != std::errc() || ptr != end) throwNotFloat(s);
  return value;
}

std::int32_t convertCleanedInt(const std::string& s) {
  std::int32_t value = 0;
  const char* end = s.data() + s.size();
  const auto [ptr, ec] = std::from_chars(s.data(), end, value);
  if (ec != std::errc() || ptr != end) throwNotInteger(s);
  return value;
}

// The significant decimal digits of |value| (> 0, finite) rounded to
// `precision` digits with halves away from zero, decided on the exact binary
// value. exponent10 receives the power of ten of the first digit.
std::string significantDigits(double value, int precision, int& exponent10) {
  auto digitsOf = [](double v, int count, std::string& digits, int& exp10) {
    // "%.*e" writes d.ddddde±xx, correctly rounded from the exact value.
    std::string buf(static_cast<std::size_t>(count) + 16, '\0');
    const int n = std::snprintf(buf.data(), buf.size(), "%.*e", count - 1, v);
    buf.resize(static_cast<std::size_t>(n));
    const auto e = buf.find('e');
    digits.clear();
    for (std::size_t i = 0; i < e; ++i)
      if (isDigit(buf[i])) digits += buf[i];
    exp10 = std::stoi(buf.substr(e + 1));
  };
  std::string digits;
  int exp10 = 0;
  digitsOf(value, precision + 13, digits, exp10);
  // A tail of exactly "5000..." may stem from a value just below or above the
  // half; only the exact expansion (at most 767 significant digits) tells.
  const std::string tail = digits.substr(static_cast<std::size_t>(precision));
  if (tail[0] == '5' && tail.find_first_not_of('0', 1) == std::string::npos)
    digitsOf(value, 780, digits, exp10);
  const bool up = digits[static_cast<std::size_t>(precision)] >= '5';
  digits.resize(static_cast<std::size_t>(precision));
  if (up) {
    int i = precision - 1;
    while (i >= 0 && digits[static_cast<std::size_t>(i)] == '9') digits[static_cast<std::size_t>(i--)] = '0';
    if (i < 0) {
      digits.insert(digits.begin(), '1');
      digits.pop_back();
      ++exp10;
    } else {
      ++digits[static_cast<std::size_t>(i)];
    }
  }
  exponent10 = exp10;
  return digits;
}

void incrementDigitString(std::string& s) {
  int i = static_cast<int>(s.size()) - 1;
  while (i >= 0 && s[static_cast<std::size_t>(i)] == '9') s[static_cast<std::size_t>(i--)] = '0';
  if (i < 0)
    s.insert(s.begin(), '1');
  else
    ++s[static_cast<std::size_t>(i)];
}

std::string exponentText(bool negative, const std::string& digits, int exp10, char separator) {
  std::string mantissa = digits.substr(1);
  while (!mantissa.empty() && mantissa.back() == '0') mantissa.pop_back();
  std::string out = negative ? "-" : "";
  out += digits[0];
  if (!mantissa.empty()) out += separator + mantissa;
  out += exp10 < 0 ? "E-" : "E+";
  out += std::to_string(std::abs(exp10));
  return out;
}

std::string floatToFixed(double value, int precision, int decimals, char separator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  const int d = decimals < 0 ? 0 : (decimals > 18 ? 18 : decimals);
  const bool negative = std::signbit(value);
  std::string scaled;  // the value times 10^d, as decimal digits
  if (value == 0.0) {
    scaled = "0";
  } else {
    int exp10 = 0;
    const std::string digits = significantDigits(std::fabs(value), precision, exp10);
    if (exp10 + 1 > precision) return exponentText(negative, digits, exp10, separator);
    const int keep = exp10 + d + 1;  // digits that stand before the cut
    if (keep < 0) {
      scaled = "0";
    } else if (keep == 0) {
      scaled = digits[0] >= '5' ? "1" : "0";
    } else if (keep >= precision) {
      scaled = digits + std::string(static_cast<std::size_t>(keep - precision), '0');
    } else {
      scaled = digits.substr(0, static_cast<std::size_t>(keep));
      if (digits[static_cast<std::size_t>(keep)] >= '5') incrementDigitString(scaled);
    }
  }
  if (scaled.size() < static_cast<std::size_t>(d) + 1)
    scaled.insert(0, static_cast<std::size_t>(d) + 1 - scaled.size(), '0');
  const bool allZero = scaled.find_first_not_of('0') == std::string::npos;
  std::string out = (negative && !allZero) ? "-" : "";
  out += scaled.substr(0, scaled.size() - static_cast<std::size_t>(d));
  if (d > 0) out += separator + scaled.substr(scaled.size() - static_cast<std::size_t>(d));
  return out;
}

}  // namespace

char DecimalSeparatorChar() { return g_decimalSeparator; }

void SetDecimalSeparatorChar(char c) { g_decimalSeparator = c; }

char RefreshDecimalSeparatorChar() {
  char c = '.';
  try {
    const std::locale user("");
    c = std::use_facet<std::numpunct<char>>(user).decimal_point();
  } catch (const std::exception&) {
    // An unknown locale in the environment: the C convention.
  }
  SetDecimalSeparatorChar(c);
  return c;
}

namespace {

// A whole float as an integer: not a number gives 0, what lies beyond the
// integer range its nearest end (a cast of either is undefined).
std::int64_t saturated(double whole) {
  if (std::isnan(whole)) return 0;
  if (whole >= 9223372036854775807.0) return std::numeric_limits<std::int64_t>::max();
  if (whole <= -9223372036854775808.0) return std::numeric_limits<std::int64_t>::min();
  return static_cast<std::int64_t>(whole);
}

}  // namespace

std::int64_t Round(double x) { return saturated(std::nearbyint(x)); }

std::int64_t Trunc(double x) { return saturated(std::trunc(x)); }

double Frac(double x) { return x - std::trunc(x); }

double ParseFloatText(std::string_view text) {
  if (text.empty() || text == "-") return 0.0;
  std::string run;
  for (char c : text) {
    if (!isNumberRunChar(c) || run.size() == 10) break;
    run += c;
  }
  if (text.substr(0, 2) == "--") run.erase(0, 1);
  dropInnerMinus(run);
  return convertCleanedFloat(run);
}

double ParseFloatClean(std::string_view text) {
  if (text.empty() || text == "-") return 0.0;
  if (text.find("e-") != std::string_view::npos || text.find("E-") != std::string_view::npos)
    return 0.0;
  std::string kept;
  for (char c : text)
    if (isNumberRunChar(c)) kept += c;
  dropInnerMinus(kept);
  return convertCleanedFloat(kept);
}

std::int32_t ParseIntText(std::string_view text) {
  if (text.empty() || text == "-") return 0;
  std::string digits;
  for (char c : text)
    if (isDigit(c)) digits += c;
  if (digits.empty()) return 0;
  return convertCleanedInt(digits);
}

std::int32_t ParseSignedIntText(std::string_view text) {
  if (text == "-") return 0;
  std::string kept;
  for (char c : text)
    if (isDigit(c) || c == '-') kept += c;
  dropInnerMinus(kept);
  if (isNoNumber(kept)) return 0;
  return convertCleanedInt(kept);
}

std::string FloatToFixed8(double value, Decimals d) {
  return floatToFixed(value, 8, d.count, DecimalSeparatorChar());
}

std::string FloatToFixed7(double value, Decimals d) {
  return floatToFixed(value, 7, d.count, DecimalSeparatorChar());
}

std::string FloatToFixed12(double value, Decimals d) {
  return floatToFixed(value, 12, d.count, DecimalSeparatorChar());
}

std::string FloatToFixedText(double value, Decimals d) {
  return SeparatorToDot(FloatToFixed12(value, d), DecimalSeparatorChar());
}

std::string FloatToText4(double value) { return FloatToFixedText(value, Decimals(4)); }

std::string IntToText(std::int32_t value) { return std::to_string(value); }

std::string NormalizeDotDecimal(std::string_view text) {
  std::string out;
  bool seen = false;
  for (char c : text) {
    if (c != '.') {
      out += c;
    } else if (!seen) {
      out += ',';
      seen = true;
    }
  }
  return out;
}

std::string NormalizeCommaDecimal(std::string_view text) {
  std::string out;
  bool seen = false;
  for (char c : text) {
    if (c != ',') {
      out += c;
    } else if (!seen) {
      out += '.';
      seen = true;
    }
  }
  return out;
}

std::string DotToSeparator(std::string_view text, char c) {
  if (c == '.') return std::string(text);
  return ReplaceChar(text, '.', c);
}

std::string SeparatorToDot(std::string_view text, char c) {
  if (c == '.') return std::string(text);
  return ReplaceChar(text, c, '.');
}

std::string RemoveChar(std::string_view text, char c) {
  std::string out;
  out.reserve(text.size());
  for (char x : text)
    if (x != c) out += x;
  return out;
}

std::string ReplaceChar(std::string_view text, char c, char r) {
  std::string out(text);
  for (char& x : out)
    if (x == c) x = r;
  return out;
}

int SlopeDegrees(std::string_view text) {
  if (text.empty() || (text[0] != 'K' && text[0] != 'k')) return 90;
  const double v = std::fabs(ParseFloatText(text.substr(1, 8)));
  if (v > 0.0 && v < 90.0) return static_cast<int>(Round(v));
  return 90;
}

std::int64_t ScaleToInt(double x) {
  double y = x * 10000.0;
  while (y > 2147483647.0) y /= 10.0;
  return Round(y);
}

}  // namespace database
