#pragma once
// One field value of a table record: empty, an integer, a float or a text.
// Empty is the Paradox all-zero field and stays distinct from 0 and "".

#include <bit>
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace db {

// A value read where it lies, for readers that only look at it or convert
// it: no string is built. Valid while the record it was read from stays as
// it is.
struct ValueView {
  enum class Kind : unsigned char { Empty, Integer, Number, Text };
  Kind kind = Kind::Empty;
  std::int64_t integer = 0;
  double number = 0;
  std::string_view text;

  static ValueView ofInteger(std::int64_t v) { return {Kind::Integer, v, 0, {}}; }
  static ValueView ofNumber(double v) { return {Kind::Number, 0, v, {}}; }
  static ValueView ofText(std::string_view v) { return {Kind::Text, 0, 0, v}; }
  bool isEmpty() const { return kind == Kind::Empty; }
  bool isText() const { return kind == Kind::Text; }
  // Exact equality, as Value's: a float by its bits.
  bool operator==(const ValueView& o) const {
    if (kind != o.kind) return false;
    switch (kind) {
      case Kind::Integer: return integer == o.integer;
      case Kind::Number: return std::bit_cast<std::uint64_t>(number) == std::bit_cast<std::uint64_t>(o.number);
      case Kind::Text: return text == o.text;
      default: return true;
    }
  }
};

class Value {
 public:
  Value() = default;
  static Value integer(std::int64_t v) { return Value(Storage(v)); }
  static Value number(double v) { return Value(Storage(v)); }
  static Value text(std::string v) { return Value(Storage(std::move(v))); }

  bool isEmpty() const { return std::holds_alternative<std::monostate>(v_); }
  bool isInteger() const { return std::holds_alternative<std::int64_t>(v_); }
  bool isNumber() const { return std::holds_alternative<double>(v_); }
  bool isText() const { return std::holds_alternative<std::string>(v_); }

  // Raw access; the caller has checked the kind.
  std::int64_t asIntegerRaw() const { return std::get<std::int64_t>(v_); }
  double asNumberRaw() const { return std::get<double>(v_); }
  const std::string& asTextRaw() const { return std::get<std::string>(v_); }

  // Exact equality: same kind and same bits (a float compares by its bit
  // pattern, so -0.0 differs from 0.0 and NaN equals itself).
  bool operator==(const Value& o) const;

  ValueView view() const;
  static Value of(const ValueView& v);

 private:
  using Storage = std::variant<std::monostate, std::int64_t, double, std::string>;
  explicit Value(Storage s) : v_(std::move(s)) {}
  Storage v_;
};

inline ValueView Value::view() const {
  switch (v_.index()) {
    case 1: return ValueView::ofInteger(*std::get_if<std::int64_t>(&v_));
    case 2: return ValueView::ofNumber(*std::get_if<double>(&v_));
    case 3: return ValueView::ofText(*std::get_if<std::string>(&v_));
    default: return {};
  }
}

using Record = std::vector<Value>;

// The value with its kind, a float with every digit that tells it apart
// ("empty", "int 5", "float 0.10000000000000001", "text \"Ala\""): test
// messages and orderings read values through it, never through their bytes.
std::ostream& operator<<(std::ostream& os, const Value& v);

}  // namespace db
