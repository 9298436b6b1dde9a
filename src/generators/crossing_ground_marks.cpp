/*
 * Draws railway tracks, roads and grass strips that lie across the profile, following the ground
 * under them unless an option levels the tracks and roads. The ground levels used are of the kind
 * that FeatureGroundKind derives from the feature's status. Roads find the bends of the ground by
 * walking the TerenSpr cursor with HasTerrainPointBetween, while grass is sampled at even
 * distances. Along both, LevelTracker writes the comparison level into the shared drawing state,
 * so points have to be computed in order of chainage.
 */
#include "generators/crossing_ground_marks.h"

#include <cmath>
#include <numbers>
#include <string>
#include <vector>

#include "database/number_text.h"
#include "generators/ground_helpers.h"
#include "generators/profile_options.h"
#include "generators/script_commands.h"

namespace generators {

namespace {

constexpr std::int32_t kRailHatchRow = 3;  // "Tory"
constexpr double kBandThickness = 0.1;     // m: sleepers and rails

}  // namespace

// Scans from the first record and gives up at the first one past upper, so TerenSpr has to be
// ordered by chainage. A record exactly at lower does not count, which lets a caller pass the last
// record found as lower and get a later one.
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
  // The sign mirrors the track when the profile runs against the chainage: with direction -1 and
  // factor 0.5, s is -2 and the ground at mb - 0.8 is drawn at x + 1.6, on its own side.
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

namespace generators {

namespace {

constexpr double kRoadLineDepth = 0.05;  // m: the road line's axis under the surface

// The comparison level followed along a feature: it starts at the level in
// force at the feature's start and steps where the route changes it.
class LevelTracker {
 public:
  LevelTracker(const ProfileContext& ctx, double start) : ctx_(ctx), previous_(ComparisonLevelAt(ctx, start)) {}
  // Changes the shared drawing state, not just this object. The jump is the new level less the
  // previous one, 98 after 100 giving -2, and goes back to 0 at the next step without a change.
  void stepTo(double chainage) {
    ProfileDrawingState& s = ctx_.state;
    if (!s.hasLevelChanges) {
      s.levelJump = 0;
      return;
    }
    s.comparisonLevel = ComparisonLevelAt(ctx_, chainage);
    s.levelJump = s.comparisonLevel != previous_ ? s.comparisonLevel - previous_ : 0;
    previous_ = s.comparisonLevel;
  }

 private:
  const ProfileContext& ctx_;
  std::int32_t previous_;
};

double roundedTo4(double v) { return std::nearbyint(v * 10000.0) / 10000.0; }

output::PolyVertex vertex(double x, double y) {
  output::PolyVertex v;
  v.X = x;
  v.Y = y;
  return v;
}

}  // namespace

void DrawRoadSurface(const ProfileContext& ctx, RoadKind kind, std::int32_t count, double mb, double x,
                     double surfaceY, double groundY, double width, double factor, std::string_view status) {
  const auto hatchRow = static_cast<std::int32_t>(kind);
  const double band = ctx.MetresToY(kBandThickness);
  if (IsSet(ctx.options, opt::kLevelRoads) && width <= 10) {
    if (ctx.toFile()) {
      const double top = ctx.state.sheetBottomY + OptionDistance(ctx.options, 1) - 2 * OptionDistance(ctx.options, 2);
      EmitZoom(ctx.output(), database::FloatToText4(x - 270) + ",95",
               database::FloatToText4(x + 20) + "," + database::FloatToText4(top));
    }
    const double s = ctx.state.profileDirection / factor;
    ctx.view.EmitRectangle(ctx.target, ctx.drawingIndex, ctx.profileIndex, hatchRow, 1, x - s * width / 2,
                           surfaceY - band, x + s * width / 2, surfaceY - band, band);
    return;
  }

  const std::string kind2(FeatureGroundKind(status));
  const double height = (surfaceY - groundY) * ctx.view.drawingFactorY;
  const double c0 = mb - width / 2, c1 = mb + width / 2;
  // Whole metres only: a road 5.5 m wide takes five steps, and the last half metre is searched
  // after the loop.
  const auto n = static_cast<std::int64_t>(std::trunc(width));
  LevelTracker levels(ctx, c0);
  db::Dataset& route = ctx.cursors.TerenSpr;
  auto lineY = [&](double ground) { return ctx.ElevationToY(ground + height - kRoadLineDepth); };

  std::vector<output::PolyVertex> points;
  double lastChainage = c0;
  points.push_back(vertex(ctx.ChainageToX(c0), lineY(ctx.cursors.TerrainLevelAt(count, kind2, c0))));
  // The route record the search stands on, with the level step after it
  // when the route changes the comparison level there.
  auto addRecord = [&](double stepChainage, bool withLevelStep) {
    const double at = route.field("N8").asFloat();
    const double ground = route.field(kind2 == "TP" ? "N18" : "N17").asFloat();
    const double px = ctx.ChainageToX(at);
    points.push_back(vertex(px, lineY(ground)));
    lastChainage = at;
    if (!withLevelStep) return at;
    levels.stepTo(stepChainage);
    // A second point at the same X, computed under the new level, draws the step as a vertical
    // piece of the line.
    if (ctx.state.levelJump != 0) points.push_back(vertex(px, lineY(ground)));
    return at;
  };
  double from = c0, c = c0;
  for (std::int64_t i = 1; i <= n; ++i) {
    c += 1;
    // The search goes on after the record just drawn, so that every route
    // record under the road bends its line, also where the level changes.
    if (HasTerrainPointBetween(ctx, count, from, c)) from = addRecord(c, true);
  }
  if (HasTerrainPointBetween(ctx, count, from, c1)) addRecord(c1, false);
  // Closes the line at the road's edge unless a record lay exactly there.
  if (c1 > lastChainage) points.push_back(vertex(ctx.ChainageToX(c1), lineY(ctx.cursors.TerrainLevelAt(count, kind2, c1))));

  for (auto& p : points) p.X = roundedTo4(p.X), p.Y = roundedTo4(p.Y);
  // A zero width leaves only the starting point, which makes no line.
  if (points.size() < 2) return;
  const std::string& pattern = ctx.config().hatchTable[static_cast<std::size_t>(hatchRow)].pattern;
  if (ctx.output().settings.sectionMode == output::SectionMode::Hatched && !pattern.empty() && width <= 10) {
    const double half = ctx.MetresToY(kRoadLineDepth);
    std::vector<output::PolyVertex> outline;
    outline.reserve(points.size() * 2);
    for (const auto& p : points) outline.push_back(vertex(p.X, p.Y + half));
    for (auto it = points.rbegin(); it != points.rend(); ++it) outline.push_back(vertex(it->X, it->Y - half));
    ctx.Polyline(outline, 1, hatchRow);
    return;
  }
  ctx.Polyline(points, 0, 0, 0, band);
}

void DrawGrassStrip(const ProfileContext& ctx, std::int32_t count, double mb, double surfaceY, double groundY,
                    double width, std::string_view status) {
  const std::string kind(FeatureGroundKind(status));
  const double fx = ctx.view.drawingFactorX;
  const double height = (surfaceY - groundY) * ctx.view.drawingFactorY;
  const double c0 = mb - width / 2, c1 = mb + width / 2;
  auto n = static_cast<std::int64_t>(std::trunc(width / fx));
  int step = 1;
  // Long strips are sampled ten times more sparsely: 60 m at a factor of 0.5 gives 120, so 12
  // steps of 5 m are taken instead of 120 of 0.5 m.
  if (n > 50) n /= 10, step = 10;

  LevelTracker levels(ctx, c0);
  std::vector<output::PolyVertex> points;
  double c = c0;
  for (std::int64_t k = 0; k <= n; ++k) {
    c = c0 + static_cast<double>(k) * step * fx;
    levels.stepTo(c);
    points.push_back(vertex(ctx.ChainageToX(c), ctx.ElevationToY(ctx.cursors.TerrainLevelAt(count, kind, c) + height)));
  }
  // Truncation can end the samples before the edge, which then gets a point of its own: at the
  // same factor a 65.5 m strip has its last sample at 65.
  if (c < c1)
    points.push_back(vertex(ctx.ChainageToX(c1), ctx.ElevationToY(ctx.cursors.TerrainLevelAt(count, kind, c1) + height)));

  // Tufts: every point but the first of each group of four, leaning along
  // the ground towards the point before it.
  const double dir = ctx.state.profileDirection;
  const double quarter = std::numbers::pi / 4;
  for (std::size_t i = 1; i < points.size(); ++i) {
    if (i % 4 == 0) continue;
    const auto& p = points[i];
    const auto& q = points[i - 1];
    // The angle points back to the previous point, and u and v are at right angles, each 45
    // degrees off the ground line. On level ground with direction 1, a is pi, u is (0.71, -0.71)
    // and v is (-0.71, -0.71). With direction -1, a is 0 and multiplying by dir keeps both Y parts
    // negative, so the tuft stays on the same side of the ground.
    const double a = std::atan2(q.Y - p.Y, q.X - p.X);
    const double t = a + quarter;
    const double ux = -std::sin(t), uy = dir * std::cos(t);
    const double vx = std::cos(t), vy = dir * std::sin(t);
    if (i % 4 == 1 || step == 10)
      for (int l = 0; l <= 2; ++l) {
        const double sx = p.X + l / 2.0 * ux, sy = p.Y + l / 2.0 * uy;
        ctx.Line(sx, sy, sx + 1.5 * vx, sy + 1.5 * vy);
      }
    ctx.Line(p.X, p.Y, p.X + 2 * ux, p.Y + 2 * uy);
    // With sparse samples, two extra strokes 1 and 2 units further in X help fill the longer gap;
    // their slope comes from the next segment, or from the last one at the final point.
    if (step != 10) continue;
    double a2 = a;
    if (i + 1 < points.size()) a2 = std::atan2(p.Y - points[i + 1].Y, p.X - points[i + 1].X);
    const double t2 = a2 + quarter;
    for (int l = 1; l <= 2; ++l) {
      const double sx = p.X + l, sy = p.Y - l * std::sin(a2) * dir;
      ctx.Line(sx, sy, sx + 2 * -std::sin(t2), sy + 2 * dir * std::cos(t2));
    }
  }
}

}  // namespace generators
