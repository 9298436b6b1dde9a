#include "output/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>
#include <system_error>

namespace output {
namespace {

// A non-negative decimal number as its significant digits and the count of
// digits before the decimal point (value = 0.d1d2... x 10^pointPos).
struct Decimal {
  std::string digits;
  int pointPos = 0;
};

Decimal shortestDecimal(double magnitude) {
  Decimal d;
  if (magnitude == 0.0) return d;
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific);
  const std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
  const auto e = s.find('e');
  for (char c : s.substr(0, e))
    if (c >= '0' && c <= '9') d.digits.push_back(c);
  const int exponent = std::atoi(std::string(s.substr(e + 1)).c_str());
  d.pointPos = exponent + 1;
  while (!d.digits.empty() && d.digits.back() == '0') d.digits.pop_back();
  return d;
}

// Keeps the first `keep` digits, rounding half away from zero on the next one.
void roundToDigits(Decimal& d, int keep) {
  if (keep >= static_cast<int>(d.digits.size())) return;
  if (keep < 0) {
    d.digits.clear();
    return;
  }
  const bool up = d.digits[static_cast<std::size_t>(keep)] >= '5';
  d.digits.resize(static_cast<std::size_t>(keep));
  if (!up) return;
  int i = keep - 1;
  while (i >= 0 && d.digits[static_cast<std::size_t>(i)] == '9') {
    d.digits[static_cast<std::size_t>(i)] = '0';
    --i;
  }
  if (i >= 0) {
    ++d.digits[static_cast<std::size_t>(i)];
  } else {
    d.digits.insert(d.digits.begin(), '1');
    ++d.pointPos;
  }
}

char digitAt(const Decimal& d, int index) {
  if (index < 0 || index >= static_cast<int>(d.digits.size())) return '0';
  return d.digits[static_cast<std::size_t>(index)];
}

}  // namespace

std::string FloatToFixedText(double value, int decimals) {
  if (decimals < 0) decimals = 0;
  if (!std::isfinite(value)) value = 0.0;
  Decimal d = shortestDecimal(std::fabs(value));
  roundToDigits(d, 12);
  roundToDigits(d, d.pointPos + decimals);

  std::string out;
  bool nonZero = false;
  if (d.pointPos <= 0) {
    out.push_back('0');
  } else {
    for (int i = 0; i < d.pointPos; ++i) out.push_back(digitAt(d, i));
  }
  if (decimals > 0) {
    out.push_back('.');
    for (int i = 0; i < decimals; ++i) out.push_back(digitAt(d, d.pointPos + i));
  }
  for (char c : out)
    if (c >= '1' && c <= '9') nonZero = true;
  if (value < 0 && nonZero) out.insert(out.begin(), '-');
  return out;
}

std::string IntToText(std::int64_t value) { return std::to_string(value); }

std::string HandleText(std::int64_t handle) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  auto u = static_cast<std::uint64_t>(handle);
  do {
    out.insert(out.begin(), hex[u & 0xF]);
    u >>= 4;
  } while (u != 0);
  while (out.size() < 4) out.insert(out.begin(), '0');
  return out;
}

std::string ScientificField(double value) {
  if (!std::isfinite(value)) value = 0.0;
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
  const std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
  const auto e = s.find('e');
  const int exponent = std::atoi(std::string(s.substr(e + 1)).c_str());
  std::string out;
  const bool negative = value < 0 && std::fabs(value) > 0.0;
  out.push_back(negative ? '-' : ' ');
  out.append(s.substr(0, e));
  out.push_back('E');
  out.push_back(exponent < 0 ? '-' : '+');
  std::string expDigits = std::to_string(std::abs(exponent));
  out.append(4 - std::min<std::size_t>(4, expDigits.size()), '0');
  out.append(expDigits);
  return out;
}

std::string ScientificToken(double value) {
  std::string field = ScientificField(value);
  if (field[0] == '-') field.insert(field.begin(), ' ');
  return field;
}

}  // namespace output
