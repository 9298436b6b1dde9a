#pragma once
// Short spellings of the field values tests write into their topics:
// num(2.5), integer(3) and txt("S1") for db::Value::number, db::Value::integer
// and db::Value::text.

#include <cstdint>

#include "platform/db/value.h"

namespace support {

inline db::Value num(double v) { return db::Value::number(v); }
inline db::Value integer(std::int64_t v) { return db::Value::integer(v); }
inline db::Value txt(const char* t) { return db::Value::text(t); }

}  // namespace support
