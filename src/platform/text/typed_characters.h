#pragma once
// The characters of what a user types, as the tables' code page takes them.

#include <optional>
#include <string>
#include <string_view>

namespace text {

// The program's diameter sign: the code page's "¤", which the CAD fonts draw
// as the diameter sign and the sheets show as "Ø".
inline constexpr char32_t kProgramDiameterSign = 0x00A4;

// The diameter signs users type ("ø", "Ø", "⌀") made the program's own.
std::string withProgramDiameterSign(std::string_view utf8);

// The program's diameter sign shown as the sheets show it ("Ø"), for a
// field whose text the user edits: typed back, it becomes the program's own.
std::string withShownDiameterSign(std::string_view utf8);

// The characters no text of the program holds: the code page has codes for
// them, but they would break a record's line, a script line or a cell.
constexpr bool isControlCharacter(char32_t c) { return c < 0x20 || c == 0x7F; }

// The first control character of `utf8`; nullopt when there is none.
std::optional<char32_t> firstControlCharacter(std::string_view utf8);

// The first character of `utf8` that Windows-1250 has no code for (a
// malformed UTF-8 sequence reads as U+FFFD); nullopt when all have one.
std::optional<char32_t> firstCharacterMissingFromWin1250(std::string_view utf8);

}  // namespace text
