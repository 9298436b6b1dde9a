/*
 * Reads and writes fields of a cursor's current record so that an empty field stays distinct from
 * 0, and gathers the profile's branch fields into one value.
 */
#include "computation/record_fields.h"

namespace computation {

std::optional<double> optionalFloat(db::Dataset& ds, std::string_view field) {
  db::Field& f = ds.field(field);
  if (f.isNull()) return std::nullopt;
  return f.asFloat();
}

void setOptionalFloat(db::Dataset& ds, std::string_view field, std::optional<double> value) {
  if (value)
    ds.field(field).setAsFloat(*value);
  else
    ds.field(field).clear();
}

ProfileRole profileRoleOf(db::Dataset& profile) {
  return ProfileRole{static_cast<std::int32_t>(profile.field("N1").asInteger()),
                     static_cast<std::int32_t>(profile.field("N2").asInteger()),
                     static_cast<std::int32_t>(profile.field("N3").asInteger()), profile.field("N11").asString()};
}

// A cursor already in edit state is left as it is, so this can precede every write.
void ensureEditing(db::Dataset& ds) {
  if (!ds.isEditing()) ds.edit();
}

}  // namespace computation
