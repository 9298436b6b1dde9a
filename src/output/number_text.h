#pragma once
// Number texts of drawing files that the project-wide writers do not cover.
// Fixed decimals come from database::FloatToFixedText ("." whatever the
// locale); FileNumber only keeps a value that is not finite out of a file.

#include <cstdint>
#include <string>

#include "database/number_text.h"

namespace output {

using database::Decimals;

// database::FloatToFixedText, with a value that is not finite written as 0
// so that no drawing file gets "NAN" or "INF".
std::string FileNumber(double value, Decimals d);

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
