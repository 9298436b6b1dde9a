#pragma once
// Preparing texts for CAD files and the preview. Texts are UTF-8 inside the
// program; the program's two marks are "¤" (U+00A4, diameter) and "°"
// (U+00B0, degree). CAD notation: "%%C" diameter, "%%D" degree, "%%U"
// underline.

#include <string>
#include <string_view>

#include "output/generator_settings.h"

namespace output {

// A Polish letter becomes its base letter (Ą -> A ... ż -> z); every other
// character is returned unchanged.
char32_t PolishCharToAscii(char32_t c);

// A Windows-1250 byte of a Polish letter becomes its code page 852 byte
// (Ą 0xA4 ... ż 0xBE); every other byte is returned unchanged.
unsigned char PolishCharToCP852(unsigned char win1250);

// The text as code page 852 bytes (texts of CDL files). A character the code
// page lacks becomes "?".
std::string ToCP852(std::string_view utf8);

// Prepares a text for the current format:
// - MST version A: the diameter mark becomes "Dw="; line breaks become "|"
//   (a MicroStation record is one line); the rest is kept or folded.
// - every other format: ";" becomes a blank, a line feed and a carriage
//   return each become "|", the marks become "%%C" and "%%D" in SCR and
//   DXF 2000 and are left out in ZVK, DXF R12 and CDL; the rest is kept or
//   folded.
// `fold` turns Polish letters into plain ones ("Brak polskich liter"). The
// text ends at its first NUL.
std::string PrepareCadText(const GeneratorSettings& s, std::string_view text, bool fold);

// A text written as it is (no conversion asked) still has to stay on its
// record's line: a line feed or carriage return becomes "|", any other
// control character (DEL too) a blank, and the text ends at its first NUL.
std::string OneLineText(std::string_view text);

// The preview form of a text: "%%C"/"%%c" becomes the diameter mark,
// "%%D"/"%%d" the degree mark, "%%U"/"%%u" the preview's underline mark "&";
// every other "%" is dropped.
std::string DecodePercentCodes(std::string_view text);

}  // namespace output
