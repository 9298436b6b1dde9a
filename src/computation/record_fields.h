#pragma once
// Reading and writing the fields of the work cursors' current records where
// an empty field must stay distinct from 0. Inline: the computation calls
// them with field names spelled out, which are then looked up as compiled.

#include <optional>
#include <string>
#include <string_view>

#include "computation/profile_roles.h"
#include "platform/db/dataset.h"

namespace computation {

// The field's number, or nothing when it is empty.
inline std::optional<double> optionalFloat(db::Dataset& ds, std::string_view field) {
  db::Field& f = ds.field(field);
  if (f.isNull()) return std::nullopt;
  return f.asFloat();
}

// Stores the number, or empties the field.
inline void setOptionalFloat(db::Dataset& ds, std::string_view field, std::optional<double> value) {
  if (value)
    ds.field(field).setAsFloat(*value);
  else
    ds.field(field).clear();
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
