#pragma once
// Stepping of point names ("PZ12" -> "PZ13", "A.9" -> "A.10", "1b" -> "1c")
// and reading the number out of a name. Names are measured and stepped in
// Windows-1250 characters, as the point-name field holds them: a letter is
// stepped to the next code of that code page.

#include <cstdint>
#include <string>
#include <string_view>

namespace database {

enum class LabelStep { Previous, Next };

// The next or previous name of a point. Only the first 9 characters are
// looked at. A name that contains "/", ".", ",", "-" or "_" (the first kind
// of this list that occurs) steps the part after its last occurrence
// (StepLabelPart); otherwise the digit run and the one or two characters
// after it are stepped.
std::string NextLabel(std::string_view label, LabelStep step);

// The part after the last separator: a non-zero number (taken modulo 65536)
// is stepped by one; otherwise the part becomes its first character with the
// code stepped by one. A name that ends with its separator gets "1" when
// stepped forward and stays as it is when stepped back.
std::string StepLabelPart(std::string_view label, char separator, LabelStep step);

// The name from its 1st, 2nd, ... 5th character: the first of these that
// reads as a non-zero number (ParseFloatText), else the last attempt
// ("PZ12" -> "12", "ABCDEF" -> "EF"). A part that is no number counts as 0.
std::string StripLabelPrefix(std::string_view label);

// The first character as 0..25 for a..z in either case; -1 for any other
// character (Polish letters included) and for an empty text.
std::int32_t LetterIndex(std::string_view text);

}  // namespace database
