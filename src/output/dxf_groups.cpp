#include "output/dxf_groups.h"

#include <charconv>
#include <cmath>
#include <cstring>

namespace output {

namespace {

std::string padLeft(std::string s, std::size_t width) {
  if (s.size() < width) s.insert(0, width - s.size(), ' ');
  return s;
}

// Room for a code line: up to 11 characters of an int and CR LF.
constexpr std::size_t kCodeRoom = 13;
constexpr std::size_t kHandleRoom = 18;
constexpr std::size_t kNumberRoom = database::kFixedTextMax + 2;
// Values longer than this go through the file's line writer.
constexpr std::size_t kShortValue = 256;

char* lineEnd(char* at) {
  at[0] = '\r';
  at[1] = '\n';
  return at + 2;
}

char* putCode(char* at, int code) {
  if (code >= 0 && code < 10) {
    at[0] = ' ';
    at[1] = ' ';
    at[2] = static_cast<char>('0' + code);
    return lineEnd(at + 3);
  }
  if (code >= 10 && code < 100) {
    at[0] = ' ';
    at[1] = static_cast<char>('0' + code / 10);
    at[2] = static_cast<char>('0' + code % 10);
    return lineEnd(at + 3);
  }
  char digits[12];
  const auto n = static_cast<std::size_t>(std::to_chars(digits, digits + sizeof digits, code).ptr - digits);
  const std::size_t pad = n < 3 ? 3 - n : 0;
  std::memset(at, ' ', pad);
  std::memcpy(at + pad, digits, n);
  return lineEnd(at + pad + n);
}

char* putText(char* at, std::string_view ascii) {
  std::memcpy(at, ascii.data(), ascii.size());
  return lineEnd(at + ascii.size());
}

char* putNumber(char* at, double value, int decimals) {
  return lineEnd(database::WriteFixedText(at, std::isfinite(value) ? value : 0.0, Decimals(decimals)));
}

char* putHandle(char* at, std::int64_t handle) {
  static const char* hex = "0123456789ABCDEF";
  char buf[16];
  char* end = buf + sizeof buf;
  char* p = end;
  auto u = static_cast<std::uint64_t>(handle);
  do {
    *--p = hex[u & 0xF];
    u >>= 4;
  } while (u != 0);
  while (end - p < 4) *--p = '0';
  const auto n = static_cast<std::size_t>(end - p);
  std::memcpy(at, p, n);
  return lineEnd(at + n);
}

}  // namespace

std::string dxfCode(int code) { return padLeft(std::to_string(code), 3); }
std::string dxfInt6(long long value) { return padLeft(std::to_string(value), 6); }
std::string dxfInt9(long long value) { return padLeft(std::to_string(value), 9); }

void DxfGroupWriter::group(int code, std::string_view value) {
  if (value.size() <= kShortValue && OutputFile::isAscii(value)) {
    char* at = file_.room(kCodeRoom + kShortValue + 2);
    file_.commit(putText(putCode(at, code), value));
    return;
  }
  file_.commit(putCode(file_.room(kCodeRoom), code));
  file_.writeLine(value);
}

void DxfGroupWriter::handle(int code, std::int64_t h) {
  char* at = file_.room(kCodeRoom + kHandleRoom);
  file_.commit(putHandle(putCode(at, code), h));
}

void DxfGroupWriter::number(int code, double value, int decimals) {
  char* at = file_.room(kCodeRoom + kNumberRoom);
  file_.commit(putNumber(putCode(at, code), value, decimals));
}

void DxfGroupWriter::point(int first, double x, double y) {
  char* at = file_.room(3 * kCodeRoom + 2 * kNumberRoom + 5);
  at = putNumber(putCode(at, first), x, 3);
  at = putNumber(putCode(at, first + 10), y, 3);
  file_.commit(putText(putCode(at, first + 20), "0.0"));
}

}  // namespace output
