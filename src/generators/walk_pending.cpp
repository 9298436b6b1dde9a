#include "generators/walk_pending.h"

// The stand-ins are weak: the real routines take their place as they land.

namespace generators {

// The level of the last route record at or before the chainage (the first
// record's before it), from the level field of the terrain cursor.
[[gnu::weak]] std::int32_t ComparisonLevelAt(const ProfileContext& ctx, double chainage) {
  db::Dataset& t = ctx.cursors.TerenSpr;
  if (!t.isOpen()) return ctx.state.initialComparisonLevel;
  t.first();
  if (t.eof()) return ctx.state.initialComparisonLevel;
  std::int32_t level = static_cast<std::int32_t>(t.field("N42").asInteger());
  for (; !t.eof() && t.field("N8").asFloat() <= chainage; t.next())
    level = static_cast<std::int32_t>(t.field("N42").asInteger());
  return level;
}

[[gnu::weak]] void DrawPipePiece(const ProfileContext&, std::int32_t, double, double, double, double, double, double,
                                 double, std::int8_t) {}

[[gnu::weak]] void DrawManhole(const ProfileContext&, const computation::NodeRecord&, double, double, double, double,
                               double, double, double, double, double, double, double, double, bool, std::int32_t,
                               std::uint8_t, bool) {}

[[gnu::weak]] void DrawDirectionArrow(const ProfileContext&, std::int32_t, double, double, double, double, double) {}
[[gnu::weak]] void DrawBendAngle(const ProfileContext&, std::int32_t, std::int32_t, double, double, double, double,
                                 double, double) {}
[[gnu::weak]] void DrawElevationCallout(const ProfileContext&, std::int32_t, bool, double, double, double, double,
                                        double, std::int32_t, std::int32_t) {}

}  // namespace generators
