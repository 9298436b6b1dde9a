#pragma once
// Conversion between the program's UTF-8 texts and the single-byte code pages
// of the files it shares with other programs: Windows-1250 (tables, CAD files,
// listings, logs) and CP852 (MegaCAD texts).

#include <cstddef>
#include <string>
#include <string_view>

namespace text {

enum class CodePage { Windows1250, Cp852 };

// UTF-8 -> code page. A character the code page lacks becomes '?'; a malformed
// UTF-8 sequence counts as one unknown character per byte.
std::string toCodePage(std::string_view utf8, CodePage cp = CodePage::Windows1250);
// The same written to `out`, which has room for utf8.size() bytes (a
// character never takes fewer bytes in UTF-8); returns the bytes written.
std::size_t toCodePageInto(std::string_view utf8, char* out, CodePage cp = CodePage::Windows1250);

// Code page -> UTF-8. Bytes that Windows-1250 leaves undefined map to the C1
// control of the same number, so a read-write round trip keeps them.
std::string fromCodePage(std::string_view bytes, CodePage cp = CodePage::Windows1250);
// The same appended to `out`, for readers that gather many texts in one buffer.
void appendFromCodePage(std::string& out, std::string_view bytes, CodePage cp = CodePage::Windows1250);

// Windows-1250 shorthands.
inline std::string toWin1250(std::string_view utf8) { return toCodePage(utf8, CodePage::Windows1250); }
inline std::string fromWin1250(std::string_view bytes) { return fromCodePage(bytes, CodePage::Windows1250); }

// Whether `utf8` is exactly what `bytes` read as from Windows-1250 (the text
// fromWin1250 would give), found without building it. Every byte comes back
// from the text it reads as, so toWin1250(utf8) then gives `bytes` again.
bool readsAsWin1250(std::string_view bytes, std::string_view utf8);

// Texts measured and cut in Windows-1250 characters (one byte each), which is
// what field widths and label stepping count.
std::size_t win1250Length(std::string_view utf8);
std::string truncateWin1250(std::string_view utf8, std::size_t maxChars);

// Windows-1250 case mapping of the whole text (Polish and the other letters
// the code page holds; characters it lacks stay as they are).
std::string upperWin1250(std::string_view utf8);
std::string lowerWin1250(std::string_view utf8);

// ASCII-only capitals: keyword matching compares in these.
std::string upperAscii(std::string_view text);

// Single-character helpers on Windows-1250 bytes.
unsigned char upperWin1250Byte(unsigned char b);
unsigned char lowerWin1250Byte(unsigned char b);

// Decodes the UTF-8 sequence at text[pos]; advances pos. Invalid bytes give
// U+FFFD and advance by one.
char32_t decodeUtf8(std::string_view text, std::size_t& pos);
void appendUtf8(std::string& out, char32_t cp);

}  // namespace text
