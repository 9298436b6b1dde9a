#pragma once
// What the object routines share: the work cursors, the description
// vocabulary, the drawing configuration (option words, text styles) and the
// placement factors of the last profile computation. Every object routine
// works on the current record of `dp.ObiektyPom` unless it names another.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "computation/description_rows_cursor.h"
#include "computation/description_vocabulary.h"
#include "computation/placement_factors.h"
#include "computation/profile_computation.h"
#include "database/drawing_config.h"
#include "database/level_entry.h"
#include "platform/db/dataset.h"

namespace database {
class TDP;
}

namespace computation {

struct ObjectComputationContext {
  database::TDP& dp;
  DescriptionVocabulary& vocabulary;
  const database::DrawingConfig& drawingConfig;
  // What the last profile computation left (its slope limits).
  const ProfileComputationState& results;

  std::span<const std::int32_t> optionFlags() const { return drawingConfig.optionFlags; }
  // Where the stored pipe levels lie on the pipe: by the work project's level
  // reference, so that an object edited before any recomputation (a topic
  // taken over from the last session) is placed as after one.
  PlacementFactors placement() const;
  database::LevelEntryMode levelMode() const { return database::LevelEntryModeOf(drawingConfig.optionFlags); }
  std::int32_t projectWersja() const;
};

// Field access on the object records, where an empty text reads as empty and
// an empty number as 0.
namespace objrec {
inline std::string text(db::Dataset& ds, std::string_view f) { return ds.field(f).asString(); }
inline double number(db::Dataset& ds, std::string_view f) { return ds.field(f).asFloat(); }
inline void setText(db::Dataset& ds, std::string_view f, const std::string& v) { ds.field(f).setAsString(v); }
inline void setNumber(db::Dataset& ds, std::string_view f, double v) { ds.field(f).setAsFloat(v); }
}  // namespace objrec

// The placement factors of the project on the cursor: levels at the pipe axis
// when its `Kt` rounds to non-zero, as the profile computation reads it.
PlacementFactors ProjectPlacementFactors(db::Dataset& project);

// A number with 4 decimals, as the classification stores sizes.
double RoundTo4(double v);

// The comparison level (whole metres) in force at the chainage: `OODC` (N42)
// of the last terrain record of TerenSpr at or before it, or of the first
// record; TerenSpr is walked from its first record and left on the one read.
std::int32_t ComparisonLevelAt(db::Dataset& terenSpr, double chainage);

}  // namespace computation
