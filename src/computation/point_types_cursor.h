#pragma once
// The type refresh of a route node or a fitting object on the work cursors.

#include <string_view>

#include "platform/db/dataset.h"

namespace database {
class TDP;
}

namespace computation {

// name "Armatura": the current fitting object of `obiektyPom`; any other
// name (callers pass "Trasa"): the current node of `trasaPom`, whose empty
// type takes the project's (`projektyPom`). The record is put into edit state
// when needed and not posted.
void BuildArmatureDescription(std::string_view name, db::Dataset& trasaPom, db::Dataset& obiektyPom,
                              db::Dataset& projektyPom);

// The same over the auxiliary module's work cursors.
void BuildArmatureDescription(std::string_view name, database::TDP& dp);

}  // namespace computation
