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
  // Where the stored pipe levels lie on the pipe (the last computation's).
  const ProfileComputationState& results;

  std::span<const std::int32_t> optionFlags() const { return drawingConfig.optionFlags; }
  PlacementFactors placement() const { return results.placementFactors; }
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

// A number with 4 decimals, as the classification stores sizes.
double RoundTo4(double v);

// The comparison level (whole metres) in force at the chainage: `OODC` (N42)
// of the last terrain record of TerenSpr at or before it, or of the first
// record; TerenSpr is walked from its first record and left on the one read.
std::int32_t ComparisonLevelAt(db::Dataset& terenSpr, double chainage);

}  // namespace computation
