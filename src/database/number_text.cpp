#include "database/number_text.h"

#include <algorithm>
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

// Decimal digits of a positive finite value as "%.*e" writes them
// (correctly rounded from the exact binary value), without the point:
// `count` digits into `digits`, the power of ten of the first one returned.
// std::to_chars rounds as printf does and needs no locale or allocation.
int exactDigits(double v, int count, char* digits) {
  char buf[832];
  const auto res = std::to_chars(buf, buf + sizeof buf, v, std::chars_format::scientific, count - 1);
  const char* p = buf;
  int n = 0;
  for (; p != res.ptr && *p != 'e'; ++p)
    if (isDigit(*p)) digits[n++] = *p;
  int exp10 = 0;
  std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, exp10);
  return exp10;
}

// The significant decimal digits of |value| (> 0, finite) rounded to
// `precision` digits (at most 18) with halves away from zero, decided on the
// exact binary value, into digits[0..precision). exponent10 receives the
// power of ten of the first digit.
void significantDigits(double value, int precision, char* out, int& exponent10) {
  // Most values are told apart from their neighbours by few digits: the
  // shortest text that reads back as the value. With at most `precision`
  // digits it is already the rounded value (the exact value lies far closer
  // to it than half a step of the last digit). With more than precision + 1
  // digits the exact value cannot lie on a half, so rounding it correctly
  // to `precision` digits is the answer.
  char shortest[32];
  const auto res = std::to_chars(shortest, shortest + sizeof shortest, value, std::chars_format::scientific);
  int count = 0;
  const char* p = shortest;
  for (; p != res.ptr && *p != 'e'; ++p)
    if (isDigit(*p)) ++count;
  if (count <= precision) {
    int exp10 = 0;
    std::from_chars(p + 1 + (p[1] == '+' ? 1 : 0), res.ptr, exp10);
    int n = 0;
    for (const char* q = shortest; q != p; ++q)
      if (isDigit(*q)) out[n++] = *q;
    std::fill(out + n, out + precision, '0');
    exponent10 = exp10;
    return;
  }
  char digits[800];
  if (count > precision + 1) {
    const int exp10 = exactDigits(value, precision, digits);
    std::copy(digits, digits + precision, out);
    exponent10 = exp10;
    return;
  }
  int exp10 = exactDigits(value, precision + 13, digits);
  // A tail of exactly "5000..." may stem from a value just below or above the
  // half; only the exact expansion (at most 767 significant digits) tells.
  bool tie = digits[precision] == '5';
  for (int i = precision + 1; tie && i < precision + 13; ++i) tie = digits[i] == '0';
  if (tie) exp10 = exactDigits(value, 780, digits);
  const bool up = digits[precision] >= '5';
  std::copy(digits, digits + precision, out);
  if (up) {
    int i = precision - 1;
    while (i >= 0 && out[i] == '9') out[i--] = '0';
    if (i < 0) {
      out[0] = '1';
      ++exp10;
    } else {
      ++out[i];
    }
  }
  exponent10 = exp10;
}

std::string exponentText(bool negative, std::string_view digits, int exp10, char separator) {
  std::string_view mantissa = digits.substr(1);
  while (!mantissa.empty() && mantissa.back() == '0') mantissa.remove_suffix(1);
  std::string out = negative ? "-" : "";
  out += digits[0];
  if (!mantissa.empty()) {
    out += separator;
    out += mantissa;
  }
  out += exp10 < 0 ? "E-" : "E+";
  out += std::to_string(std::abs(exp10));
  return out;
}

std::string floatToFixed(double value, int precision, int decimals, char separator) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value < 0 ? "-INF" : "INF";
  const int d = decimals < 0 ? 0 : (decimals > 18 ? 18 : decimals);
  const bool negative = std::signbit(value);
  // The value times 10^d as decimal digits, with room for a carry in front:
  // at most precision + 18 digits.
  char buf[48];
  char* scaled = buf + 1;
  int len = 0;
  if (value == 0.0) {
    scaled[len++] = '0';
  } else {
    char digits[24];
    int exp10 = 0;
    significantDigits(std::fabs(value), precision, digits, exp10);
    if (exp10 + 1 > precision)
      return exponentText(negative, std::string_view(digits, static_cast<std::size_t>(precision)), exp10, separator);
    const int keep = exp10 + d + 1;  // digits that stand before the cut
    if (keep < 0) {
      scaled[len++] = '0';
    } else if (keep == 0) {
      scaled[len++] = digits[0] >= '5' ? '1' : '0';
    } else if (keep >= precision) {
      std::copy(digits, digits + precision, scaled);
      std::fill(scaled + precision, scaled + keep, '0');
      len = keep;
    } else {
      std::copy(digits, digits + keep, scaled);
      len = keep;
      if (digits[keep] >= '5') {
        int i = len - 1;
        while (i >= 0 && scaled[i] == '9') scaled[i--] = '0';
        if (i < 0) {
          *--scaled = '1';
          ++len;
        } else {
          ++scaled[i];
        }
      }
    }
  }
  std::string out;
  out.reserve(static_cast<std::size_t>(len + d) + 3);
  bool allZero = true;
  for (int i = 0; i < len && allZero; ++i) allZero = scaled[i] == '0';
  if (negative && !allZero) out += '-';
  // Left-padded with zeros to d + 1 digits: the integer part is at least "0".
  const int pad = len < d + 1 ? d + 1 - len : 0;
  const int total = len + pad;
  const int intDigits = total - d;
  for (int i = 0; i < total; ++i) {
    if (i == intDigits) out += separator;
    out += i < pad ? '0' : scaled[i - pad];
  }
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

// Written with '.' straight away: no digit, sign or exponent letter can be
// taken for the separator.
std::string FloatToFixedText(double value, Decimals d) { return floatToFixed(value, 12, d.count, '.'); }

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
