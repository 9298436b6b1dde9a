#pragma once
// Reading the fields of the plan's cursors: numbers, texts and whether a
// field holds a value at all (an empty field differs from 0).

#include <string>
#include <string_view>

#include "database/number_text.h"
#include "platform/db/dataset.h"

namespace generators::fields {

inline double num(db::Dataset& ds, std::string_view field) { return ds.field(field).asFloat(); }
inline std::int32_t integer(db::Dataset& ds, std::string_view field) {
  return static_cast<std::int32_t>(ds.field(field).asInteger());
}
inline std::string text(db::Dataset& ds, std::string_view field) { return ds.field(field).asString(); }
inline bool empty(db::Dataset& ds, std::string_view field) { return ds.field(field).isNull(); }

// The number a text holds, 0 for a text that is no number ("-", "").
inline double numberIn(std::string_view t) {
  try {
    return t.empty() ? 0.0 : database::ParseFloatText(t);
  } catch (const std::exception&) {
    return 0.0;
  }
}

// Level texts of the plan: the field with 2 decimals and '.'.
inline std::string level(double v) { return database::FloatToFixedText(v, database::Decimals(2)); }

}  // namespace generators::fields
