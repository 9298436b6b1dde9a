#pragma once
// Reading and writing the fields of the work cursors' current records where
// an empty field must stay distinct from 0. Inline: the computation calls
// them with field names spelled out, which are then looked up as compiled.
//
// The computation gives most fields the values they hold already: the store*
// routines assign only a value that differs from the field's (numbers by
// their bits, as the record keeps them), which spares building the value and
// the assignment's events; the record ends the same either way.

#include <optional>
#include <string>
#include <string_view>

#include "computation/profile_roles.h"
#include "platform/db/dataset.h"
#include "platform/db/value_compare.h"

namespace computation {

// The field's number, or nothing when it is empty.
inline std::optional<double> optionalFloat(db::Field& f) {
  // One read for the common case: a number field holding its number.
  const db::ValueView v = f.view();
  if (v.kind == db::ValueView::Kind::Number) return v.number;
  if (v.isEmpty() || (v.isText() && v.text.empty())) return std::nullopt;
  return f.asFloat();
}

inline std::optional<double> optionalFloat(db::Dataset& ds, std::string_view field) {
  return optionalFloat(ds.field(field));
}

// A number field holds a number as it was given; any other kind of field
// converts it, so the value is assigned.
inline void storeFloat(db::Field& f, double value) {
  if (f.view() == db::ValueView::ofNumber(value)) return;
  f.setAsFloat(value);
}

inline void storeInteger(db::Field& f, std::int64_t value) {
  if (f.view() == db::ValueView::ofInteger(value)) return;
  f.setAsInteger(value);
}

// The empty text empties the field; a text field holds a text as it was
// given when it fits the field's width.
inline void storeText(db::Field& f, std::string_view value) {
  const db::ValueView held = f.view();
  if (value.empty() ? held.isEmpty()
                    : held.isText() && held.text == value &&
                          (f.type() == db::FieldType::Alpha ? value.size() <= static_cast<std::size_t>(f.size())
                                                            : db::isTextField(f.type())))
    return;
  f.setAsString(value);
}

inline void storeEmpty(db::Field& f) {
  if (f.view().isEmpty()) return;
  f.clear();
}

// Stores the number, or empties the field.
inline void storeOptionalFloat(db::Field& f, std::optional<double> value) {
  if (value)
    storeFloat(f, *value);
  else
    storeEmpty(f);
}

inline void setOptionalFloat(db::Dataset& ds, std::string_view field, std::optional<double> value) {
  storeOptionalFloat(ds.field(field), value);
}

// The profile row the cursor stands on, for the branch tests.
inline ProfileRole profileRoleOf(db::Dataset& profile) {
  return ProfileRole{static_cast<std::int32_t>(profile.field("N1").asInteger()),
                     static_cast<std::int32_t>(profile.field("N2").asInteger()),
                     static_cast<std::int32_t>(profile.field("N3").asInteger()), profile.field("N11").asString()};
}

// Puts the cursor into edit state unless it is already editing.
inline void ensureEditing(db::Dataset& ds) {
  if (!ds.isEditing()) ds.edit();
}

}  // namespace computation
