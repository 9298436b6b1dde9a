/*
 * Copies the project and profile fields that node descriptions depend on into one plain struct,
 * turning coded values into flags.
 */
#include "computation/profile_description_facts.h"

#include "computation/point_descriptions_cursor.h"
#include "computation/profile_roles.h"
#include "computation/record_fields.h"
#include "database/number_text.h"
#include "database/work_cursors.h"

namespace computation {

namespace {

constexpr int kSewerNetwork = 0;
constexpr int kHeatingNetwork = 2;

}  // namespace

// Both cursors must already stand on the wanted records; they are read where they are.
ProfileDescriptionFacts ProfileDescriptionFactsOf(db::Dataset& profilePom, db::Dataset& projektyPom) {
  ProfileDescriptionFacts f;
  f.profileSizeText = database::ProfileOrProjectText(profilePom, projektyPom, 34, 34);
  f.defaultPointType = DefaultPointTypeOf(projektyPom);
  f.projectType = projektyPom.field("N32").asString();
  f.projectDw = projektyPom.field("N35").asString();
  f.joinedBranch = isJoinedBranch(profileRoleOf(profilePom));
  // The kind is read as a float and rounded before the comparison, so 1.9999 still counts as 2.
  // Any other kind leaves both flags false.
  const auto network = database::Round(projektyPom.field("N8").asFloat());
  f.sewer = network == kSewerNetwork;
  f.heatingNetwork = network == kHeatingNetwork;
  f.axisLevels = projektyPom.field("N13").asFloat() > 0.0;
  f.projectWersja = static_cast<std::int32_t>(projektyPom.field("N4").asInteger());
  return f;
}

}  // namespace computation
