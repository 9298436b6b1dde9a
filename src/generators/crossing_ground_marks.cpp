#include "generators/crossing_ground_marks.h"

#include <string>

#include "generators/profile_options.h"

namespace generators {

namespace {

constexpr std::int32_t kRailHatchRow = 3;  // "Tory"
constexpr double kBandThickness = 0.1;     // m: sleepers and rails

}  // namespace

bool HasTerrainPointBetween(const ProfileContext& ctx, std::int32_t count, double lower, double upper) {
  if (count < 2) return false;
  db::Dataset& t = ctx.cursors.TerenSpr;
  for (t.first(); !t.eof(); t.next()) {
    const double mb = t.field("N8").asFloat();
    if (mb > upper) return false;
    if (mb > lower) return true;
  }
  return false;
}

std::string_view FeatureGroundKind(std::string_view status) {
  std::string upper(status);
  for (char& c : upper)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return upper == "ISTN." || upper == "LIKW." || upper == "NIECZ." ? "TI" : "TP";
}

void DrawRailTrack(const ProfileContext& ctx, std::int32_t count, double mb, double x, double surfaceY,
                   double factor, std::string_view status) {
  const std::string_view kind = FeatureGroundKind(status);
  const double s = ctx.state.profileDirection / factor;
  const double h = ctx.MetresToY(kBandThickness);
  const bool level = IsSet(ctx.options, opt::kLevelRoads);
  auto groundY = [&](double chainage) {
    return ctx.ElevationToY(ctx.cursors.TerrainLevelAt(count, kind, chainage));
  };
  // Sleepers: their top edge on the ground (or at the surface level).
  double y1 = level ? surfaceY - h : groundY(mb - 0.8) - h;
  double y2 = level ? surfaceY - h : groundY(mb + 0.8) - h;
  ctx.view.EmitRectangle(ctx.target, ctx.drawingIndex, ctx.profileIndex, kRailHatchRow, 1, x - s * 0.8, y1,
                         x + s * 0.8, y2, h);
  // Rails standing on them, 0.6 m either side of the track's chainage.
  y1 = level ? surfaceY : groundY(mb - 0.6);
  y2 = level ? surfaceY : groundY(mb + 0.6);
  ctx.Section(0, -1, x - s * 0.65, y1, x - s * 0.55, y1, h, 0);
  ctx.Section(0, -1, x + s * 0.55, y2, x + s * 0.65, y2, h, 0);
}

}  // namespace generators
