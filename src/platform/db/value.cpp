/*
 * Compares, copies and prints Value by the alternative its variant holds.
 */
#include "platform/db/value.h"

#include <cstdio>
#include <cstring>
#include <ostream>

namespace db {

bool Value::operator==(const Value& o) const {
  // Kinds are not converted: integer 5 and float 5.0 are unequal.
  if (v_.index() != o.v_.index()) return false;
  if (isNumber()) {
    const double a = asNumberRaw(), b = o.asNumberRaw();
    return std::memcmp(&a, &b, sizeof a) == 0;
  }
  return v_ == o.v_;
}

Value Value::of(const ValueView& v) {
  switch (v.kind) {
    case ValueView::Kind::Integer: return integer(v.integer);
    case ValueView::Kind::Number: return number(v.number);
    // The text is copied, so the Value can outlive the record the view pointed into.
    case ValueView::Kind::Text: return text(std::string(v.text));
    default: return {};
  }
}

std::ostream& operator<<(std::ostream& os, const Value& v) {
  if (v.isEmpty()) return os << "empty";
  if (v.isInteger()) return os << "int " << v.asIntegerRaw();
  if (v.isNumber()) {
    char digits[40];
    // 17 significant digits are enough to read the same double back.
    std::snprintf(digits, sizeof digits, "%.17g", v.asNumberRaw());
    return os << "float " << digits;
  }
  return os << "text \"" << v.asTextRaw() << '"';
}

}  // namespace db
