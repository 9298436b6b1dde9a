#pragma once
// Small text and array routines: file names, splitting a text at a character,
// filling and copying integer tables, and the names that the program keeps
// scrambled rather than as plain text.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>
#include <vector>

namespace database {

// The file name without folder ("/" or "\" ends a folder). With an
// extension, the name is cut before the first occurrence of the extension's
// text in it ("a.db" -> "a").
std::string FileNameNoExt(std::string_view path);

// 20 parts: each is the text before the next c; after each c at most 50
// (Windows-1250) characters are kept for the rest. Parts past the end are
// empty. "a;b;;c" -> "a", "b", "", "c", "", ...
using SplitParts = std::array<std::string, 20>;
SplitParts SplitByChar(std::string_view text, char c);

// Elements 0..lastIndex := value (nothing when lastIndex < 0). Indexes past
// the array are left out rather than written.
void FillIntArray(std::span<std::int32_t> values, int lastIndex, std::int32_t value);
// Elements 0..lastIndex copied from source; indexes past either array are
// left out.
void CopyIntArray(std::span<std::int32_t> destination, int lastIndex,
                  std::span<const std::int32_t> source);

// Builds a name kept as a scrambled byte array: four filler bytes at each
// end; each byte between is combined with its index and the program's key,
// and the characters come out in reverse order. 8 bytes or fewer: "".
std::string UnscrambleText(std::span<const std::uint8_t> bytes);
// The inverse: the array (with zero filler) that UnscrambleText turns into
// the text. Characters outside Windows-1250 become "?".
std::vector<std::uint8_t> ScrambleText(std::string_view text);

}  // namespace database
