#pragma once
// What the ground lines are built from and other profile routines share:
// the values of one point in the profile table, the comparison level in
// force at a chainage, the choice of the road or terrain feature that bends
// a ground line, and the drawing of a vertex buffer as one polyline.

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "database/option_bits.h"
#include "generators/profile_context.h"
#include "platform/db/dataset.h"

namespace generators {

// Kind codes of table points (one bit per kind of the table-contents
// settings); callers pass a negative code for a point close to the preceding
// route node.
namespace table_kind {
namespace group = database::option::table_group;
constexpr std::int32_t kAdditionalPoint = group::kExtraPoints;        // "Punkty dodatkowe"
constexpr std::int32_t kUnderground = group::kUndergroundUtilities;   // "Uzbr. podziemne"
constexpr std::int32_t kOverground = group::kOverheadUtilities;       // "Uzbr. nadziemne"
constexpr std::int32_t kCrossing = group::kCrossings;                 // "Skrzyżowania"
constexpr std::int32_t kFitting = group::kFittings;                   // "Armatura"
constexpr std::int32_t kProtectivePipe = group::kProtectivePipes;     // "Rury ochronne"
}  // namespace table_kind

// Writes the values of the point `point` stands on (RTi, RTp, RN4, X, Y, Mb)
// into the shown rows of the profile table at drawing X `x`, each with its
// tick line. `showSwitch` is the upper-cased show text ("TAK" forces the
// values). Sizes are metres.
void DrawPointTableValues(const ProfileContext& ctx, std::int32_t kind, std::string_view showSwitch, double x,
                          double innerDiameter, double outerSize, double bedding, db::Dataset& point,
                          bool withDepths);

// The comparison level (whole metres) in force at a chainage: that of the
// last route record of the profile at or before it (TerenSpr ends there).
std::int32_t ComparisonLevelAt(const ProfileContext& ctx, double chainage);

// From the current record of the filtered feature cursor (OpisyPom): "TI" or
// "TP" for the next feature that applies between the previous chainage and
// the current one (existing or design ground), "EXIT" when none further on
// can apply, "" when the features are exhausted.
std::string SelectGroundFeature(const ProfileContext& ctx, bool differs, double previousChainage,
                                double chainage);

// The vertices as one open polyline on `layer`; fewer than two draw nothing.
void DrawGroundPolyline(const ProfileContext& ctx, std::int32_t layer, std::span<const output::PolyVertex> points);

// The filter of the road and terrain features on OpisyPom.
inline constexpr std::string_view kGroundFeatureFilter = "(N9 = 'droga') or (N9 = 'teren')";

}  // namespace generators
