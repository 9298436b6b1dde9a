#pragma once
// Reading numbers out of what the engineer typed and writing numbers into
// texts and drawing files.
//
// Two rules hold for the whole program and are fixed here:
//  - Round takes halves to the even neighbour (2.5 -> 2, 3.5 -> 4), Trunc cuts
//    toward zero, Frac keeps the sign of its argument.
//  - Texts with a fixed count of decimals are first rounded to 8 or 12
//    significant digits, then to the decimals with halves away from zero
//    (1.25 -> "1.3", 2.675 -> "2.68"); a text whose digits are all zero never
//    carries a minus sign.
// The readers are tolerant: the first ',' or '.' of a typed number is its
// decimal separator. What is left after cleaning and still is no number
// raises ConversionError, whose text contains "is not a valid" (the
// application's exception handler recognises it by that).

#include <cstddef>
#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

namespace database {

// The decimal separator of the user's number formatting (LC_NUMERIC). The
// readers do not depend on it; the writers FloatToFixed8/FloatToFixed12 use
// it, FloatToFixedText replaces it by '.'.
char DecimalSeparatorChar();
void SetDecimalSeparatorChar(char c);
// Takes the separator from the user's locale again and returns it.
char RefreshDecimalSeparatorChar();
// Alias under which the drawing output knows the same cell.
inline char LocaleDecimalSeparator() { return DecimalSeparatorChar(); }

// Sets the separator for the life of the object (tests, a generation run).
class ScopedDecimalSeparator {
 public:
  explicit ScopedDecimalSeparator(char c) : previous_(DecimalSeparatorChar()) {
    SetDecimalSeparatorChar(c);
  }
  ~ScopedDecimalSeparator() { SetDecimalSeparatorChar(previous_); }
  ScopedDecimalSeparator(const ScopedDecimalSeparator&) = delete;
  ScopedDecimalSeparator& operator=(const ScopedDecimalSeparator&) = delete;

 private:
  char previous_;
};

// The system's conversion error: a text that is not a number.
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Halves to even (std::nearbyint in the default rounding mode).
std::int64_t Round(double x);
// Toward zero.
std::int64_t Trunc(double x);
// x - Trunc(x), computed in floating point (also for |x| beyond int64).
double Frac(double x);

// A number as the engineer types it, into a sheet's cell or the editor's
// value field alike: blanks around it, a sign, digits and at most one ','
// or '.' (either is the decimal separator), and nothing else: no exponent,
// no hexadecimal form, no "inf" or "nan". A text of that form whose value
// lies beyond kLargestStoredNumber either way (too long for the program)
// reads as no number as well.
std::optional<double> ReadTypedNumber(std::string_view text);
// Whether the text stands for a number in any notation a C library reads
// (exponent, hexadecimal, "inf", "nan"; ',' as the point), finite or not:
// a text that a cell for numbers must not take as a name.
bool LooksLikeNumber(std::string_view text);

// Readers of stored number texts (tolerant: the leading number run).
double ParseFloatText(std::string_view text);
double ParseFloatClean(std::string_view text);
std::int32_t ParseIntText(std::string_view text);
std::int32_t ParseSignedIntText(std::string_view text);

// A count of decimals. Explicit so that the value and the decimals of the
// writers below can never be swapped silently: some callers know these
// routines with the arguments in the other order.
struct Decimals {
  explicit constexpr Decimals(int n) : count(n) {}
  int count;
};

// The value rounded to 8 (12) significant digits and written with exactly
// d decimals and DecimalSeparatorChar. More than 8 (12) digits before the
// decimal point: exponent notation, e.g. "1.2345678E+9".
std::string FloatToFixed8(double value, Decimals d);
// FloatToFixed8 written into `out`, which has room for kFixedTextMax bytes;
// returns the end of the text. For texts joined from several numbers.
char* WriteFixed8(char* out, double value, Decimals d);
// The same with 7 significant digits (the computed levels and slopes of the
// segment grids).
std::string FloatToFixed7(double value, Decimals d);
std::string FloatToFixed12(double value, Decimals d);
// FloatToFixed12 with '.' as the separator: drawing files and stored texts.
std::string FloatToFixedText(double value, Decimals d);
// FloatToFixedText written into `out`, which has room for kFixedTextMax
// bytes; returns the end of the text. For writers that stream numbers
// straight into a file's buffer.
inline constexpr std::size_t kFixedTextMax = 48;
char* WriteFixedText(char* out, double value, Decimals d);
// The value as its text with d decimals shows it (FloatToFixedText read
// back): what a sheet, the profile table and a file show of a stored value,
// so that values computed from shown values agree with them (a depth from
// the shown terrain and invert, a slope from the shown levels).
double ShownValue(double value, Decimals d);
// Coordinates in drawing files: FloatToFixedText with 4 decimals.
std::string FloatToText4(double value);
std::string IntToText(std::int32_t value);

// Separator handling of number texts.
std::string NormalizeDotDecimal(std::string_view text);    // first '.' -> ',', later '.' removed
std::string NormalizeCommaDecimal(std::string_view text);  // first ',' -> '.', later ',' removed
std::string DotToSeparator(std::string_view text, char c);
std::string SeparatorToDot(std::string_view text, char c);
std::string RemoveChar(std::string_view text, char c);
std::string ReplaceChar(std::string_view text, char c, char r);

// "K45" -> 45: the slope of a trench wall in whole degrees, 90 for anything
// that is not "K" followed by a number between 0 and 90.
int SlopeDegrees(std::string_view text);

// x * 10000, divided by 10 while above the int32 range, then Round. Total:
// NaN gives 0, +infinity the int32 limit, -infinity the int64 minimum (as
// Round gives for any value below its range).
std::int64_t ScaleToInt(double x);

// No length, level, coordinate or size of a network comes near this; a stored
// number beyond it (or not a number at all) is a damaged value, which the
// computation's products and sums could only turn into infinities.
inline constexpr double kLargestStoredNumber = 1.0e12;
// Finite and within kLargestStoredNumber either way.
bool IsUsableNumber(double x);

}  // namespace database
