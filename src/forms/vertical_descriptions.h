#pragma once
// The vertical descriptions of the current profile: the texts the profile
// sheet stands above its table at crossings, fittings, route nodes (with
// their deflection angles) and where other pipes join. They are derived,
// never typed: every rebuild empties "BAZA5.DB" and writes one record per
// description from the objects, route nodes and profile row of the profile
// the work cursors stand on.

#include <cstdint>
#include <span>

#include "computation/description_vocabulary.h"

namespace database {
class TDP;
}

namespace forms {

struct VerticalDescriptionSources {
  // ProjektyPom, ProfilePom, ObiektyPom, TrasaPom and TrasaSpr on the
  // current profile; OpisyPom receives the records.
  database::TDP& dp;
  std::span<const std::int32_t> optionFlags;
  // The three forms of the angle label word ("Kąt = " or "Zał.= "), as the
  // description labels were prepared.
  const computation::LevelTexts& angleLabels;
};

// Rebuilds "BAZA5.DB". Returns whether the project's levels are those of the
// pipe axis (its "N13" read as an integer is not 0), from which the drawing
// takes its crown and invert factors.
bool RebuildVerticalDescriptions(const VerticalDescriptionSources& in);

}  // namespace forms
