#pragma once
// What the description of a route node reads of the work profile and the
// work project. It is the same for every node of a profile, so a caller that
// describes a whole route reads it once and hands it to each node.

#include <cstdint>
#include <string>

#include "platform/db/dataset.h"

namespace computation {

struct ProfileDescriptionFacts {
  std::string profileSizeText;   // the profile's `Dn`, else the project's
  std::string defaultPointType;  // the project's type as a keyword
  std::string projectType;       // the project's `Typ` as entered
  std::string projectDw;         // the project's `Dw`
  bool joinedBranch = false;     // the profile joins another route as a branch
  bool sewer = false;            // network kind 0 (the project's `Mb`)
  bool heatingNetwork = false;   // network kind 2
  bool axisLevels = false;       // the project's `Kt` above 0
  std::int32_t projectWersja = 0;
};

ProfileDescriptionFacts ProfileDescriptionFactsOf(db::Dataset& profilePom, db::Dataset& projektyPom);

}  // namespace computation
