#pragma once
// Ordering and conversion of field values shared by keys, ranges, lookups and
// filters.

#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>

#include "platform/db/table_file.h"
#include "platform/db/value.h"

namespace db {

// A value that cannot become the kind of a field ("'abc' is not a valid
// integer value"); the texts follow the wording the exception handler matches
// ("is not a valid").
class ConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Key order: empty first, then numbers (integers and floats compared by
// value), then texts in Windows-1250 byte order. Returns <0, 0, >0.
int compareValues(const Value& a, const Value& b);
// The same for values read where they lie (keys compared in stored records).
int compareValues(const ValueView& a, const ValueView& b);

// Comparison as filters and lookups see it: an empty value equals the empty
// text and another empty value; against a number it is unordered (nullopt).
// A text that reads as a number compares with a number by value.
std::optional<int> compareForFilter(const Value& a, const Value& b);
std::optional<int> compareForFilter(const ValueView& a, const ValueView& b);

// Whether every byte of the text is below 0x80: such a text reads the same in
// any code page, so two of them order by their bytes.
bool isAscii(std::string_view s);

// True for the field kinds held as integers / floats / texts.
bool isIntegerField(FieldType t);
inline bool isFloatField(FieldType t) {
  return t == FieldType::Number || t == FieldType::Currency || t == FieldType::BCD || t == FieldType::Timestamp;
}
bool isTextField(FieldType t);

// Converts a value to what the field stores: integers range-checked, floats
// as doubles, Alpha texts cut to the field width in Windows-1250 characters,
// an empty text stored as empty. Throws ConversionError.
Value coerceToField(const FieldDef& field, const Value& v);
Value coerceToField(const FieldDef& field, Value&& v);
// The text case of fieldTakesAsIs, which may count characters.
bool textFieldTakesAsIs(const FieldDef& field, const ValueView& v);
// Whether the field takes the value exactly as it is, with no conversion or
// cut: a number into a float field, a text that fits a text field. Inline for
// the number: every field set of the computation asks.
inline bool fieldTakesAsIs(const FieldDef& field, const ValueView& v) {
  if (v.kind == ValueView::Kind::Number) return isFloatField(field.type);
  return textFieldTakesAsIs(field, v);
}

// Readings of a value as the dataset's AsString/AsInteger/AsFloat give them.
// An empty value reads as "" and 0.
std::string valueAsString(const Value& v);
std::int64_t valueAsInteger(const Value& v);
double valueAsFloat(const Value& v);
std::string valueAsString(const ValueView& v);
std::int64_t valueAsInteger(const ValueView& v);
double valueAsFloat(const ValueView& v);

// Strict number parsing of a whole text (surrounding blanks allowed; "." or ","
// as the decimal separator for floats).
std::optional<std::int64_t> parseIntegerText(std::string_view s);
std::optional<double> parseFloatText(std::string_view s);

// Case-insensitive ASCII name comparison (field names).
bool sameName(std::string_view a, std::string_view b);

}  // namespace db
