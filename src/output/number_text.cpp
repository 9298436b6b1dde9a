/*
 * Formats fixed decimals, handles and scientific fields for drawing files, with no shared state.
 * Values that are not finite become zero before formatting, and ScientificToken only adds a
 * separator to what ScientificField returns.
 */
#include "output/number_text.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <string_view>

namespace output {
std::string FileNumber(double value, Decimals d) {
  return database::FloatToFixedText(std::isfinite(value) ? value : 0.0, d);
}

std::string HandleText(std::int64_t handle) {
  static const char* hex = "0123456789ABCDEF";
  char buf[16];
  char* end = buf + sizeof buf;
  char* p = end;
  auto u = static_cast<std::uint64_t>(handle);
  // The body runs once even for 0, which is then padded to "0000". A negative handle is taken as
  // unsigned and fills all 16 places.
  do {
    *--p = hex[u & 0xF];
    u >>= 4;
  } while (u != 0);
  while (end - p < 4) *--p = '0';
  return std::string(p, end);
}

std::string ScientificField(double value) {
  if (!std::isfinite(value)) value = 0.0;
  char buf[64];
  const auto res = std::to_chars(buf, buf + sizeof buf, std::fabs(value), std::chars_format::scientific, 14);
  const std::string_view s(buf, static_cast<std::size_t>(res.ptr - buf));
  const auto e = s.find('e');
  // The exponent is parsed and padded anew because to_chars may give just two digits: "e-05"
  // becomes -5, then "E-0005".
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
