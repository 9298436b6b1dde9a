/*
 * Orders, parses and converts field values. compareValues ranks kinds and then compares within
 * them, while compareForFilter answers nullopt when two values cannot be compared. coerceToField
 * turns a value into what a field can store, through the parse functions and checkedRange, and
 * throws ConversionError when it cannot; the valueAs functions go the other way, reading a value
 * as a string, integer or float. The Value overloads of compareForFilter and valueAs only pass a
 * view on, whereas compareValues has its rules written out twice, and the two must stay in step.
 */
#include "platform/db/value_compare.h"

#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

#include "platform/text/codepage.h"

namespace db {
namespace {

bool isNumeric(const Value& v) { return v.isInteger() || v.isNumber(); }

double numericOf(const Value& v) {
  return v.isInteger() ? static_cast<double>(v.asIntegerRaw()) : v.asNumberRaw();
}

int compareNumbers(const Value& a, const Value& b) {
  // Two integers are compared as integers, since doubles hold every integer only up to 2^53:
  // 9007199254740993 and 9007199254740992 would come out equal.
  if (a.isInteger() && b.isInteger()) {
    const auto x = a.asIntegerRaw(), y = b.asIntegerRaw();
    return x < y ? -1 : (x > y ? 1 : 0);
  }
  const double x = numericOf(a), y = numericOf(b);
  return x < y ? -1 : (x > y ? 1 : 0);
}

int compareTexts(std::string_view a, std::string_view b) {
  // ASCII has the same bytes in UTF-8 and Windows-1250, so no conversion is needed. Other texts
  // are ordered by their Windows-1250 codes: "Ł" (0xA3) comes before "Ą" (0xA5), the reverse of
  // the UTF-8 order.
  if (isAscii(a) && isAscii(b)) {
    const int c = a.compare(b);
    return c < 0 ? -1 : (c > 0 ? 1 : 0);
  }
  const std::string x = text::toWin1250(a), y = text::toWin1250(b);
  const int c = std::memcmp(x.data(), y.data(), std::min(x.size(), y.size()));
  if (c != 0) return c < 0 ? -1 : 1;
  return x.size() < y.size() ? -1 : (x.size() > y.size() ? 1 : 0);
}

std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

std::string formatFloat(double d) {
  // Negative zero ends here too, so no "-0" is shown. The 15 digits below hide binary rounding:
  // 0.1 + 0.2 gives "0.3".
  if (d == 0) return "0";
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, d, std::chars_format::general, 15);
  std::string s(buf, r.ptr);
  // "1e+20" reads better as "1E20", as the desktop engine wrote exponents.
  if (auto e = s.find('e'); e != std::string::npos) {
    std::string mant = s.substr(0, e), exp = s.substr(e + 1);
    if (!exp.empty() && exp[0] == '+') exp.erase(0, 1);
    s = mant + "E" + exp;
  }
  return s;
}

std::int64_t checkedRange(const FieldDef& f, std::int64_t v) {
  std::int64_t lo = std::numeric_limits<std::int32_t>::min(), hi = std::numeric_limits<std::int32_t>::max();
  // Both ends are allowed: a Short takes 32767 and refuses 32768; other types get the 32-bit
  // range.
  if (f.type == FieldType::Short) lo = -32768, hi = 32767;
  if (v < lo || v > hi)
    throw ConversionError(std::to_string(v) + " is not a valid value for field '" + f.name +
                          "'. The allowed range is " + std::to_string(lo) + " to " + std::to_string(hi));
  return v;
}

}  // namespace

bool isAscii(std::string_view s) {
  for (unsigned char c : s)
    if (c >= 0x80) return false;
  return true;
}

bool sameName(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (std::size_t i = 0; i < a.size(); ++i) {
    unsigned char x = a[i], y = b[i];
    if (x >= 'a' && x <= 'z') x -= 32;
    if (y >= 'a' && y <= 'z') y -= 32;
    if (x != y) return false;
  }
  return true;
}

int compareValues(const Value& a, const Value& b) {
  // Integers and floats share a rank, so 2 and 2.5 compare by value, while the text "1" comes
  // after the number 99.
  const int ra = a.isEmpty() ? 0 : (isNumeric(a) ? 1 : 2);
  const int rb = b.isEmpty() ? 0 : (isNumeric(b) ? 1 : 2);
  if (ra != rb) return ra < rb ? -1 : 1;
  if (ra == 0) return 0;
  if (ra == 1) return compareNumbers(a, b);
  return compareTexts(a.asTextRaw(), b.asTextRaw());
}

int compareValues(const ValueView& a, const ValueView& b) {
  using K = ValueView::Kind;
  const auto rank = [](const ValueView& v) { return v.kind == K::Empty ? 0 : (v.kind == K::Text ? 2 : 1); };
  const int ra = rank(a), rb = rank(b);
  if (ra != rb) return ra < rb ? -1 : 1;
  if (ra == 0) return 0;
  if (ra == 2) return compareTexts(a.text, b.text);
  if (a.kind == K::Integer && b.kind == K::Integer) return a.integer < b.integer ? -1 : (a.integer > b.integer ? 1 : 0);
  const double x = a.kind == K::Integer ? static_cast<double>(a.integer) : a.number;
  const double y = b.kind == K::Integer ? static_cast<double>(b.integer) : b.number;
  return x < y ? -1 : (x > y ? 1 : 0);
}

std::optional<int> compareForFilter(const Value& a, const Value& b) { return compareForFilter(a.view(), b.view()); }

std::optional<int> compareForFilter(const ValueView& a, const ValueView& b) {
  using K = ValueView::Kind;
  if (a.isEmpty() && b.isEmpty()) return 0;
  // An empty value equals an empty text here, though compareValues puts it first. Against "abc" it
  // gives -1, with the operands swapped 1, and against a number nullopt, even for 0.
  if (a.isEmpty() || b.isEmpty()) {
    const ValueView& other = a.isEmpty() ? b : a;
    if (!other.isText()) return std::nullopt;
    const int c = other.text.empty() ? 0 : 1;
    return a.isEmpty() ? -c : c;
  }
  const auto numeric = [](const ValueView& v) { return v.kind == K::Integer || v.kind == K::Number; };
  const auto numberOf = [](const ValueView& v) { return v.kind == K::Integer ? static_cast<double>(v.integer) : v.number; };
  const auto compareNumbers = [&](const ValueView& x, const ValueView& y) {
    if (x.kind == K::Integer && y.kind == K::Integer) return x.integer < y.integer ? -1 : (x.integer > y.integer ? 1 : 0);
    const double p = numberOf(x), q = numberOf(y);
    return p < q ? -1 : (p > q ? 1 : 0);
  };
  if (numeric(a) && numeric(b)) return compareNumbers(a, b);
  if (a.isText() && b.isText()) return compareTexts(a.text, b.text);
  // A number against a text: compare by value when the text reads as one.
  const ValueView& t = a.isText() ? a : b;
  auto parsed = parseFloatText(t.text);
  if (!parsed) return std::nullopt;
  const ValueView n = ValueView::ofNumber(*parsed);
  // The operands keep their places so that the sign still tells a against b: text "1,5" with
  // integer 2 gives -1.
  return a.isText() ? compareNumbers(n, b) : compareNumbers(a, n);
}

bool isIntegerField(FieldType t) {
  switch (t) {
    case FieldType::Short:
    case FieldType::Long:
    case FieldType::AutoInc:
    case FieldType::Logical:
    case FieldType::Date:
    case FieldType::Time:
      return true;
    default:
      return false;
  }
}

bool isTextField(FieldType t) { return !isIntegerField(t) && !isFloatField(t); }

std::optional<std::int64_t> parseIntegerText(std::string_view s) {
  s = trimmed(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  std::int64_t v = 0;
  auto r = std::from_chars(s.data(), s.data() + s.size(), v);
  // from_chars stops at the first character it cannot use, so the end is checked: "12a" and "2,5"
  // are refused, as is a number too large for 64 bits.
  if (s.empty() || r.ec != std::errc() || r.ptr != s.data() + s.size()) return std::nullopt;
  return v;
}

std::optional<double> parseFloatText(std::string_view s) {
  s = trimmed(s);
  if (!s.empty() && s.front() == '+') s.remove_prefix(1);
  if (s.empty()) return std::nullopt;
  // A copy, so that a decimal comma can become the point from_chars expects: "2,5" gives 2.5,
  // while "1,234.5" ends up with two points and is refused.
  std::string t(s);
  for (char& c : t)
    if (c == ',') c = '.';
  double v = 0;
  auto r = std::from_chars(t.data(), t.data() + t.size(), v);
  // from_chars also reads "inf" and "nan", which isfinite turns away.
  if (r.ec != std::errc() || r.ptr != t.data() + t.size() || !std::isfinite(v)) return std::nullopt;
  return v;
}

Value coerceToField(const FieldDef& f, const Value& v) {
  if (v.isEmpty()) return v;
  if (isIntegerField(f.type)) {
    if (v.isInteger()) return Value::integer(checkedRange(f, v.asIntegerRaw()));
    if (v.isNumber()) {
      // Halves go to the even neighbour in the default rounding mode: 2.5 gives 2 and 3.5 gives 4.
      const double d = std::nearbyint(v.asNumberRaw());
      // Tested before the cast, which is undefined for a double that does not fit 64 bits;
      // checkedRange then applies the field's own limits.
      if (!std::isfinite(d) || std::fabs(d) > 9.0e15)
        throw ConversionError(formatFloat(v.asNumberRaw()) + " is not a valid value for field '" + f.name + "'");
      return Value::integer(checkedRange(f, static_cast<std::int64_t>(d)));
    }
    if (trimmed(v.asTextRaw()).empty()) return Value();
    auto p = parseIntegerText(v.asTextRaw());
    if (!p) throw ConversionError("'" + v.asTextRaw() + "' is not a valid integer value");
    return Value::integer(checkedRange(f, *p));
  }
  if (isFloatField(f.type)) {
    if (v.isNumber()) return v;
    if (v.isInteger()) return Value::number(static_cast<double>(v.asIntegerRaw()));
    if (trimmed(v.asTextRaw()).empty()) return Value();
    auto p = parseFloatText(v.asTextRaw());
    if (!p) throw ConversionError("'" + v.asTextRaw() + "' is not a valid floating point value");
    return Value::number(*p);
  }
  // A text field takes numbers as valueAsString writes them. An Alpha text over the field's size
  // is cut without an error, unlike in TypedTextFor, and an empty text is stored as an empty
  // value.
  std::string s = v.isText() ? v.asTextRaw() : valueAsString(v);
  if (f.type == FieldType::Alpha && f.size > 0 && text::win1250Length(s) > static_cast<std::size_t>(f.size))
    s = text::truncateWin1250(s, static_cast<std::size_t>(f.size));
  if (s.empty()) return Value();
  return Value::text(std::move(s));
}

// Must agree with the text branch of coerceToField: true only where that would return the same
// text. An empty text is therefore excluded, since it becomes an empty value.
bool textFieldTakesAsIs(const FieldDef& f, const ValueView& v) {
  return v.isText() && isTextField(f.type) && !v.text.empty() &&
         (f.type != FieldType::Alpha || f.size <= 0 || v.text.size() <= static_cast<std::size_t>(f.size) ||
          text::win1250Length(v.text) <= static_cast<std::size_t>(f.size));  // no fewer bytes than characters
}

Value coerceToField(const FieldDef& f, Value&& v) {
  // A value the field takes as it is is kept, without a copy.
  if (fieldTakesAsIs(f, v.view())) return std::move(v);
  return coerceToField(f, static_cast<const Value&>(v));
}

std::string valueAsString(const Value& v) { return valueAsString(v.view()); }
std::int64_t valueAsInteger(const Value& v) { return valueAsInteger(v.view()); }
double valueAsFloat(const Value& v) { return valueAsFloat(v.view()); }

std::string valueAsString(const ValueView& v) {
  switch (v.kind) {
    case ValueView::Kind::Empty: return {};
    case ValueView::Kind::Integer: return std::to_string(v.integer);
    case ValueView::Kind::Number: return formatFloat(v.number);
    case ValueView::Kind::Text: break;
  }
  return std::string(v.text);
}

std::int64_t valueAsInteger(const ValueView& v) {
  switch (v.kind) {
    case ValueView::Kind::Empty: return 0;
    case ValueView::Kind::Integer: return v.integer;
    case ValueView::Kind::Number: {
      const double d = std::nearbyint(v.number);
      // 9.0e18 lies just below 2^63 (about 9.22e18), so the cast cannot overflow.
      if (!std::isfinite(d) || std::fabs(d) > 9.0e18)
        throw ConversionError(formatFloat(v.number) + " is not a valid integer value");
      return static_cast<std::int64_t>(d);
    }
    case ValueView::Kind::Text: break;
  }
  // Only a text without any characters reads as 0; one of spaces alone throws, though
  // coerceToField makes it empty for an integer field.
  if (v.text.empty()) return 0;
  auto p = parseIntegerText(v.text);
  if (!p) throw ConversionError("'" + std::string(v.text) + "' is not a valid integer value");
  return *p;
}

double valueAsFloat(const ValueView& v) {
  switch (v.kind) {
    case ValueView::Kind::Empty: return 0;
    case ValueView::Kind::Integer: return static_cast<double>(v.integer);
    case ValueView::Kind::Number: return v.number;
    case ValueView::Kind::Text: break;
  }
  // As in valueAsInteger, but "2,5" is read as 2.5 here.
  if (v.text.empty()) return 0;
  auto p = parseFloatText(v.text);
  if (!p) throw ConversionError("'" + std::string(v.text) + "' is not a valid floating point value");
  return *p;
}

}  // namespace db
