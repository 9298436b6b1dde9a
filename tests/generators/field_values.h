#pragma once
// Short spellings of the field values the plan tests write into their topics.

#include "platform/db/value.h"

namespace generators::testing {

inline db::Value num(double v) { return db::Value::number(v); }
inline db::Value txt(const char* t) { return db::Value::text(t); }

}  // namespace generators::testing
