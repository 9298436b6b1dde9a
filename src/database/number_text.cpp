#include "database/number_text.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstring>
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

char* exponentText(char* out, bool negative, std::string_view digits, int exp10, char separator) {
  std::string_view mantissa = digits.substr(1);
  while (!mantissa.empty() && mantissa.back() == '0') mantissa.remove_suffix(1);
  if (negative) *out++ = '-';
  *out++ = digits[0];
  if (!mantissa.empty()) {
    *out++ = separator;
    out = std::copy(mantissa.begin(), mantissa.end(), out);
  }
  *out++ = 'E';
  *out++ = exp10 < 0 ? '-' : '+';
  return std::to_chars(out, out + 8, exp10 < 0 ? -exp10 : exp10).ptr;
}

// The digits of `scaled` (len of them, the value times 10^d) with d decimals:
// left-padded with zeros to d + 1 digits, so the integer part is at least
// "0"; a text whose digits are all zero gets no minus sign.
char* placeDecimals(char* out, bool negative, const char* scaled, int len, int d, char separator) {
  bool allZero = true;
  for (int i = 0; i < len && allZero; ++i) allZero = scaled[i] == '0';
  if (negative && !allZero) *out++ = '-';
  const int pad = len < d + 1 ? d + 1 - len : 0;
  const int total = len + pad;
  const int intDigits = total - d;
  for (int i = 0; i < total; ++i) {
    if (i == intDigits) *out++ = separator;
    *out++ = i < pad ? '0' : scaled[i - pad];
  }
  return out;
}

constexpr double kPowersOfTen[] = {1e0, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11};
// Half a unit of the last of `precision` significant digits, relative to a
// value of one integer digit, with a margin for the product's own rounding.
constexpr double kHalfLastDigit[] = {0,      0.51e0, 0.51e-1, 0.51e-2, 0.51e-3,  0.51e-4, 0.51e-5,
                                     0.51e-6, 0.51e-7, 0.51e-8, 0.51e-9, 0.51e-10, 0.51e-11};

// Most numbers of a drawing lie far from a rounding half: then rounding to
// `precision` significant digits cannot carry the value across the half of
// the last decimal, and the result is the value times 10^d rounded to the
// nearest integer, read straight off the binary value. False where that
// cannot be told this cheaply; the exact digits decide then.
bool scaledFarFromHalf(double magnitude, int precision, int d, std::uint64_t& rounded) {
  if (d > 9 || precision < 1 || precision > 12) return false;
  const double s = magnitude * kPowersOfTen[d];  // within one rounding of the exact product
  // Below 10^(precision-1) the value has fewer integer digits than the
  // significant ones kept, so no exponent form and no padding with zeros.
  if (!(s < kPowersOfTen[precision - 1])) return false;
  const auto whole = static_cast<std::uint64_t>(s);
  const double fraction = s - static_cast<double>(whole);  // exact
  // Rounding to `precision` digits moves the value by at most half a unit of
  // its last digit.
  const double margin = s * kHalfLastDigit[precision] + 1e-300;
  if (std::fabs(fraction - 0.5) <= margin) return false;
  rounded = whole + (fraction > 0.5 ? 1 : 0);
  return true;
}

// "00" to "99" one after another: the digits are written two at a time.
constexpr std::array<char, 200> kDigitPairs = [] {
  std::array<char, 200> pairs{};
  for (int i = 0; i < 100; ++i) {
    pairs[static_cast<std::size_t>(2 * i)] = static_cast<char>('0' + i / 10);
    pairs[static_cast<std::size_t>(2 * i + 1)] = static_cast<char>('0' + i % 10);
  }
  return pairs;
}();

// Digits of n (at least one).
int digitCount(std::uint64_t n) {
  int count = 1;
  for (; n >= 100; n /= 100) count += 2;
  return count + (n >= 10 ? 1 : 0);
}

// The integer n (the value times 10^d) with d decimals, at least one digit
// before the separator. Written from its last digit backwards straight into
// `out`: a text of a drawing number is short, and copying it piecewise from
// a buffer cost more than making its digits.
char* placeDecimals(char* out, bool negative, std::uint64_t n, int d, char separator) {
  if (negative && n != 0) *out++ = '-';
  const int digits = digitCount(n);
  const int intDigits = digits > d ? digits - d : 1;
  char* const end = out + intDigits + (d > 0 ? d + 1 : 0);
  char* p = end;
  int left = d;
  for (; left >= 2; left -= 2) {
    p -= 2;
    std::memcpy(p, kDigitPairs.data() + 2 * (n % 100), 2);
    n /= 100;
  }
  if (left == 1) {
    *--p = static_cast<char>('0' + n % 10);
    n /= 10;
  }
  if (d > 0) *--p = separator;
  while (n >= 100) {
    p -= 2;
    std::memcpy(p, kDigitPairs.data() + 2 * (n % 100), 2);
    n /= 100;
  }
  if (n >= 10) {
    p -= 2;
    std::memcpy(p, kDigitPairs.data() + 2 * n, 2);
  } else {
    *--p = static_cast<char>('0' + n);
  }
  return end;
}

// Through the value's significant digits, where the quick way cannot decide
// (a value near a half, a large value, many decimals). Kept out of the quick
// way, which then sets up none of its buffers.
[[gnu::noinline]] char* floatToFixedByDigits(char* out, double value, int precision, int d, char separator) {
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
      return exponentText(out, negative, std::string_view(digits, static_cast<std::size_t>(precision)), exp10,
                          separator);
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
  return placeDecimals(out, negative, scaled, len, d, separator);
}

char* floatToFixed(char* out, double value, int precision, int decimals, char separator) {
  if (std::isnan(value)) return std::copy_n("NAN", 3, out);
  if (std::isinf(value)) return value < 0 ? std::copy_n("-INF", 4, out) : std::copy_n("INF", 3, out);
  const int d = decimals < 0 ? 0 : (decimals > 18 ? 18 : decimals);
  std::uint64_t rounded = 0;
  if (scaledFarFromHalf(std::fabs(value), precision, d, rounded))
    return placeDecimals(out, std::signbit(value), rounded, d, separator);
  return floatToFixedByDigits(out, value, precision, d, separator);
}

std::string floatToFixed(double value, int precision, int decimals, char separator) {
  char buf[kFixedTextMax];
  return std::string(buf, floatToFixed(buf, value, precision, decimals, separator));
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

namespace {

std::string_view trimmedBlanks(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

std::optional<double> ReadTypedNumber(std::string_view text) {
  std::string_view s = trimmedBlanks(text);
  std::string t;
  t.reserve(s.size());
  std::size_t i = 0;
  if (i < s.size() && (s[i] == '-' || s[i] == '+')) {
    if (s[i] == '-') t += '-';
    ++i;
  }
  bool digits = false, separator = false;
  for (; i < s.size(); ++i) {
    const char c = s[i];
    if (isDigit(c)) {
      digits = true;
      t += c;
    } else if ((c == ',' || c == '.') && !separator) {
      separator = true;
      t += '.';
    } else {
      return std::nullopt;
    }
  }
  if (!digits) return std::nullopt;
  double value = 0.0;
  const char* end = t.data() + t.size();
  const auto [ptr, ec] = std::from_chars(t.data(), end, value, std::chars_format::fixed);
  // A run of digits too long for a double is no number the program can use.
  if (ec != std::errc() || ptr != end || !IsUsableNumber(value)) return std::nullopt;
  return value;
}

bool LooksLikeNumber(std::string_view text) {
  std::string t(trimmedBlanks(text));
  if (t.empty()) return false;
  for (char& c : t)
    if (c == ',') c = '.';
  const char* start = t.c_str();
  if (*start == '+' || *start == '-') ++start;
  if (*start == '\0' || *start == '+' || *start == '-') return false;
  // The "C" reading of strtod without its locale: from_chars reads the
  // decimal and the exponent forms, "inf" and "nan"; the hexadecimal form
  // with its "0x".
  const char* end = t.c_str() + t.size();
  double v = 0.0;
  std::chars_format format = std::chars_format::general;
  if (start[0] == '0' && (start[1] == 'x' || start[1] == 'X')) {
    start += 2;
    format = std::chars_format::hex;
  }
  const auto [ptr, ec] = std::from_chars(start, end, v, format);
  return ptr == end && (ec == std::errc() || ec == std::errc::result_out_of_range);
}

double ParseFloatText(std::string_view text) {
  if (text.empty() || text == "-") return 0.0;
  // A run of digits alone, the common entry, has nothing to clean: no sign
  // to drop and no separator to normalise.
  std::size_t digits = 0;
  while (digits < text.size() && digits < 10 && isDigit(text[digits])) ++digits;
  if (digits == text.size() || digits == 10 || !isNumberRunChar(text[digits])) {
    if (digits == 0) return 0.0;
    double value = 0.0;
    std::from_chars(text.data(), text.data() + digits, value, std::chars_format::fixed);
    return value;
  }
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

char* WriteFixed8(char* out, double value, Decimals d) {
  return floatToFixed(out, value, 8, d.count, DecimalSeparatorChar());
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

double ShownValue(double value, Decimals d) {
  if (!std::isfinite(value)) return value;
  return ParseFloatClean(FloatToFixedText(value, d));
}

char* WriteFixedText(char* out, double value, Decimals d) { return floatToFixed(out, value, 12, d.count, '.'); }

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
  // Infinity stays above the limit however often it is divided.
  if (y == std::numeric_limits<double>::infinity()) return 2147483647;
  while (y > 2147483647.0) y /= 10.0;
  return Round(y);
}

bool IsUsableNumber(double x) { return std::fabs(x) <= kLargestStoredNumber; }

}  // namespace database
