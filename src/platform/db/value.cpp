#include "platform/db/value.h"

#include <cstring>

namespace db {

bool Value::operator==(const Value& o) const {
  if (v_.index() != o.v_.index()) return false;
  if (isNumber()) {
    const double a = asNumberRaw(), b = o.asNumberRaw();
    return std::memcmp(&a, &b, sizeof a) == 0;
  }
  return v_ == o.v_;
}

}  // namespace db
