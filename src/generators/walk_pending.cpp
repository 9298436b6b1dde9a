#include "generators/walk_pending.h"

namespace generators {

// The level of the last route record at or before the chainage (the first
// record's before it), from the level field of the terrain cursor.
std::int32_t ComparisonLevelAt(const ProfileContext& ctx, double chainage) {
  db::Dataset& t = ctx.cursors.TerenSpr;
  if (!t.isOpen()) return ctx.state.initialComparisonLevel;
  t.first();
  if (t.eof()) return ctx.state.initialComparisonLevel;
  std::int32_t level = static_cast<std::int32_t>(t.field("N42").asInteger());
  for (; !t.eof() && t.field("N8").asFloat() <= chainage; t.next())
    level = static_cast<std::int32_t>(t.field("N42").asInteger());
  return level;
}

void DrawPipePiece(const ProfileContext&, std::int32_t, double, double, double, double, double, double, double,
                   std::int32_t, std::int8_t) {}

void DrawManhole(const ProfileContext&, double, double, double, double, double, double, double, double, double,
                 double, double, double, bool, std::int32_t, std::uint8_t, std::uint8_t) {}

void DrawDirectionArrow(const ProfileContext&, std::int32_t, double, double, double, double, double) {}
void DrawBendAngle(const ProfileContext&, std::int32_t, std::int32_t, double, double, double, double, double,
                   double) {}
void DrawElevationCallout(const ProfileContext&, std::int32_t, bool, double, double, double, double, double,
                          std::int32_t, std::int32_t) {}

}  // namespace generators
