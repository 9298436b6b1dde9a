/*
 * Turns group code and value pairs into DXF text directly in the output file's buffer. Each put
 * helper writes one line, ends it with CR LF and returns the position after it, so the calls nest:
 * code inside, value outside. DxfGroupWriter asks the file for room for the longest possible
 * result, lets the helpers fill it and commits the end position. Long or non-ASCII values go
 * through the file's line writer instead.
 */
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
  // Every code of our files has one to three digits: written in place,
  // right-aligned in three characters.
  if (code >= 0 && code < 1000) {
    at[0] = code >= 100 ? static_cast<char>('0' + code / 100) : ' ';
    at[1] = code >= 10 ? static_cast<char>('0' + code / 10 % 10) : ' ';
    at[2] = static_cast<char>('0' + code % 10);
    return lineEnd(at + 3);
  }
  // Extended-data codes such as 1001 come here and take four characters; the buffer holds the 11
  // characters of the lowest int.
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

// Infinities and NaN are written as zero, because a DXF real has no text for them.
char* putNumber(char* at, double value, int decimals) {
  return lineEnd(database::WriteFixedText(at, std::isfinite(value) ? value : 0.0, Decimals(decimals)));
}

// Writes at least four digits and more only when needed: 2000 gives 07D0, 0x12345 gives 12345. The
// digits are counted first, then filled in from the right.
char* putHandle(char* at, std::int64_t handle) {
  static const char* hex = "0123456789ABCDEF";
  const auto u = static_cast<std::uint64_t>(handle);
  int count = 4;
  while (count < 16 && (u >> (4 * count)) != 0) ++count;
  for (int i = count - 1, shift = 0; i >= 0; --i, shift += 4) at[i] = hex[(u >> shift) & 0xF];
  return lineEnd(at + count);
}

}  // namespace

std::string dxfCode(int code) { return padLeft(std::to_string(code), 3); }
std::string dxfInt6(long long value) { return padLeft(std::to_string(value), 6); }
std::string dxfInt9(long long value) { return padLeft(std::to_string(value), 9); }

void DxfGroupWriter::group(int code, std::string_view value) {
  // ASCII bytes are the same in UTF-8 and in the code page, so they can be copied without
  // conversion.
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

void DxfGroupWriter::entityStart(std::string_view type, std::int64_t h, std::int64_t owner,
                                 std::string_view layer, std::string_view subclass) {
  constexpr std::size_t kNameRoom = 64;
  // This slower path has to write the same groups in the same order as the one below; change both
  // together.
  if (type.size() > kNameRoom || subclass.size() > kNameRoom || layer.size() > kShortValue ||
      !OutputFile::isAscii(layer) || !OutputFile::isAscii(type) || !OutputFile::isAscii(subclass)) {
    group(0, type);
    handle(5, h);
    if (owner >= 0) {
      handle(330, owner);
      group(100, "AcDbEntity");
    }
    group(8, layer);
    if (!subclass.empty()) group(100, subclass);
    return;
  }
  // The 12 is "AcDbEntity" with its line end, and the 8 covers the line ends of type, layer and
  // subclass.
  char* at = file_.room(6 * kCodeRoom + 2 * kHandleRoom + 2 * kNameRoom + 12 + kShortValue + 8);
  at = putText(putCode(at, 0), type);
  at = putHandle(putCode(at, 5), h);
  if (owner >= 0) {
    at = putHandle(putCode(at, 330), owner);
    at = putText(putCode(at, 100), "AcDbEntity");
  }
  at = putText(putCode(at, 8), layer);
  if (!subclass.empty()) at = putText(putCode(at, 100), subclass);
  file_.commit(at);
}

void DxfGroupWriter::point(int first, double x, double y) {
  // The last 5 bytes are "0.0" and its line end.
  char* at = file_.room(3 * kCodeRoom + 2 * kNumberRoom + 5);
  at = putNumber(putCode(at, first), x, 3);
  at = putNumber(putCode(at, first + 10), y, 3);
  file_.commit(putText(putCode(at, first + 20), "0.0"));
}

}  // namespace output
