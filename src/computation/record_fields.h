#pragma once
// Reading and writing the fields of the work cursors' current records where
// an empty field must stay distinct from 0.

#include <optional>
#include <string>
#include <string_view>

#include "computation/profile_roles.h"
#include "platform/db/dataset.h"

namespace computation {

// The field's number, or nothing when it is empty.
std::optional<double> optionalFloat(db::Dataset& ds, std::string_view field);
// Stores the number, or empties the field.
void setOptionalFloat(db::Dataset& ds, std::string_view field, std::optional<double> value);

// The profile row the cursor stands on, for the branch tests.
ProfileRole profileRoleOf(db::Dataset& profile);

// Puts the cursor into edit state unless it is already editing.
void ensureEditing(db::Dataset& ds);

}  // namespace computation
