/*
 * Supplies stateless helpers for file names, text splitting, bounded integer arrays and reversible
 * scrambling of names. The array functions share one bounds calculation. The two scrambling
 * functions mirror each other, so a change to the index, key or filler handling in one must be
 * matched in the other, or stored arrays no longer read back.
 */
#include "database/text_tools.h"

#include <algorithm>

#include "platform/text/codepage.h"

namespace database {

namespace {

constexpr std::uint8_t kScrambleKey = 0x5A;
constexpr std::size_t kFiller = 4;
constexpr std::size_t kSplitRestChars = 50;

// Last index that lies inside every array, or -1.
int lastCommonIndex(int lastIndex, std::size_t size) {
  // With -1 the callers' loops, which start at 0, do not run at all.
  if (lastIndex < 0 || size == 0) return -1;
  return std::min(lastIndex, static_cast<int>(size) - 1);
}

}  // namespace

std::string FileNameNoExt(std::string_view path) {
  const auto slash = path.find_last_of("/\\");
  const std::string name(slash == std::string_view::npos ? path : path.substr(slash + 1));
  const auto dot = name.rfind('.');
  if (dot == std::string::npos) return name;
  const std::string extension = name.substr(dot);
  // For "x.db.db" the extension ".db" is first found at 1, so the result is "x" and not "x.db".
  return name.substr(0, name.find(extension));
}

SplitParts SplitByChar(std::string_view text, char c) {
  SplitParts parts;
  std::string rest(text);
  for (auto& part : parts) {
    const auto pos = rest.find(c);
    if (pos == std::string::npos) {
      part = rest;
      rest.clear();
    } else {
      part = rest.substr(0, pos);
      // The cut also counts separators still ahead, so all parts after the first share the 50
      // characters that follow the first separator.
      rest = text::truncateWin1250(std::string_view(rest).substr(pos + 1), kSplitRestChars);
    }
  }
  return parts;
}

void FillIntArray(std::span<std::int32_t> values, int lastIndex, std::int32_t value) {
  const int last = lastCommonIndex(lastIndex, values.size());
  for (int i = 0; i <= last; ++i) values[static_cast<std::size_t>(i)] = value;
}

void CopyIntArray(std::span<std::int32_t> destination, int lastIndex,
                  std::span<const std::int32_t> source) {
  // With lastIndex 9, a destination of 6 and a source of 4, the inner call gives 5 and the outer
  // 3.
  const int last =
      lastCommonIndex(lastCommonIndex(lastIndex, destination.size()), source.size());
  for (int i = 0; i <= last; ++i)
    destination[static_cast<std::size_t>(i)] = source[static_cast<std::size_t>(i)];
}

std::string UnscrambleText(std::span<const std::uint8_t> bytes) {
  // This also keeps the unsigned subtraction in the loop bound from wrapping.
  if (bytes.size() <= 2 * kFiller) return "";
  std::string reversed;
  for (std::size_t i = kFiller; i < bytes.size() - kFiller; ++i) {
    const auto counter = static_cast<std::uint8_t>(i + kScrambleKey);
    const auto ch = static_cast<std::uint8_t>((bytes[i] ^ counter) + kScrambleKey);
    reversed.insert(reversed.begin(), static_cast<char>(ch));
  }
  return text::fromWin1250(reversed);
}

std::vector<std::uint8_t> ScrambleText(std::string_view utf8) {
  const std::string chars = text::toWin1250(utf8);
  std::vector<std::uint8_t> bytes(chars.size() + 2 * kFiller, 0);
  for (std::size_t k = 0; k < chars.size(); ++k) {
    const std::size_t i = kFiller + k;  // read back as character size-1-k
    const auto ch = static_cast<std::uint8_t>(chars[chars.size() - 1 - k]);
    const auto counter = static_cast<std::uint8_t>(i + kScrambleKey);
    // All steps wrap at 256. "A" (0x41) at index 4 gives 0x41 - 0x5A = 0xE7, then 0xE7 ^ 0x5E =
    // 0xB9; reading back gives 0xE7, then 0x41.
    bytes[i] = static_cast<std::uint8_t>(static_cast<std::uint8_t>(ch - kScrambleKey) ^ counter);
  }
  return bytes;
}

}  // namespace database
