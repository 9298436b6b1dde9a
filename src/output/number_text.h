#pragma once
// Number texts of drawing files. Drawing files always use "." as the decimal
// point whatever the user's locale; the project-wide number helpers are not
// available to this library yet, so the forms that drawing files need are
// kept here.

#include <cstdint>
#include <string>

namespace output {

// Fixed notation with exactly `decimals` decimals and ".": the value is first
// rounded to 12 significant digits, then to the decimals, halves away from
// zero each time (2.675 gives "2.68"); an all-zero result has no minus sign.
// A value that is not finite is written as 0 so that no file gets "nan".
std::string FloatToFixedText(double value, int decimals);

// Coordinates of script files: 4 decimals.
inline std::string FloatToText4(double value) { return FloatToFixedText(value, 4); }

std::string IntToText(std::int64_t value);

// DXF handle: upper-case hexadecimal, at least four digits (2001 -> "07D1").
std::string HandleText(std::int64_t handle);

// The 23-character scientific field of script hatch lines: a blank or "-",
// one digit, ".", 14 digits, "E", the exponent's sign and 4 exponent digits
// (" 1.00000000000000E+0000").
std::string ScientificField(double value);

// The field as a token that follows another token: a positive value brings
// its own separating blank; a negative one gets a blank put before its minus
// so that it never runs into the token before it.
std::string ScientificToken(double value);

}  // namespace output
