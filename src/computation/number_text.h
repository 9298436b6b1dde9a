#pragma once
// Number-text and label helpers the computation needs from the shared helper
// unit of the database library.
//
// TEMPORARY STAND-INS: the shared helpers (ParseFloatText, StripLabelPrefix,
// LetterIndex, SeparatorToDot, Round) are being written in src/database; once
// they land, these declarations are replaced by thin aliases to them and this
// file's .cpp goes away. Behaviour here follows the shared rules exactly so the
// switch changes no result.

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>

namespace computation {

// The system's conversion error: what is left of a typed number after
// cleaning is not a number.
class NumberConversionError : public std::runtime_error {
 public:
  explicit NumberConversionError(const std::string& text)
      : std::runtime_error("'" + text + "' is not a valid floating point value") {}
};

// Tolerant reader of typed numbers: the leading run (at most 10 characters)
// of digits, ',', '.', '-'; the first ',' or '.' is the decimal separator.
// Throws NumberConversionError when the cleaned run is not a number.
double parseFloatText(std::string_view text);

// Drops up to four leading characters until the rest reads as a non-zero
// number ("PZ12" -> "12"); the text of the last attempt.
std::string stripLabelPrefix(std::string_view label);

// First character a..z in either case as 0..25; -1 otherwise or when empty.
int letterIndex(std::string_view text);

// Every occurrence of the separator c becomes '.'.
std::string separatorToDot(std::string_view text, char c);

// Round: nearest integer, halves to the even neighbour.
std::int64_t roundHalfEven(double x);

}  // namespace computation
