/*
 * Supplies the steps the profile routines share: table values of a point, the comparison level at
 * a chainage, the choice of a ground feature and the drawing of a vertex buffer. The functions
 * work on the cursors and drawing state held by the context, so calling them has side effects. The
 * point values move the route node cursor, the level lookup leaves TerenSpr on the record it used,
 * and the feature choice leaves OpisyPom on its result. Each table value written also updates the
 * X against which the next point's crowding is measured.
 */
#include "generators/ground_helpers.h"

#include <cmath>
#include <vector>

#include "database/number_text.h"
#include "platform/text/codepage.h"
#include "generators/profile_options.h"
#include "output/drawing_rounding.h"

namespace generators {

namespace {

using database::Decimals;
using database::FloatToFixedText;

struct Rounded {
  double value;
  int decimals;
};

// The view's rounding of table values, or the output's own under the option
// words when the view brings none.
Rounded roundForDrawing(const ProfileContext& ctx, bool on, double stepIndex, bool modulo, double value) {
  const int step = static_cast<int>(std::nearbyint(stepIndex));
  if (ctx.view.rounding == nullptr) {
    const auto r = output::RoundForDrawing(on, step, modulo, ctx.view.drawingFactorX, value, ctx.options.optionFlags[1]);
    return {static_cast<double>(r.value), r.decimals};
  }
  const auto r = ctx.view.rounding->roundForDrawing(on, step, modulo, ctx.view.drawingFactorX, value);
  return {r.value, r.decimals};
}

// The option word is a mask with one bit per kind: word 5 lets kinds 1 and 4 through but not 2. A
// zero or negative word switches the whole group off.
bool groupEnabled(const ProfileContext& ctx, int row, std::int32_t kind) {
  const auto word = static_cast<std::int32_t>(ctx.options.optionFlags[static_cast<std::size_t>(row)]);
  return word > 0 && (word & kind) > 0;
}

// Whether the readability rule drops the point: too close after the last
// written value, or to the route nodes around it.
bool tooCrowded(const ProfileContext& ctx, std::int32_t kind, double x) {
  const auto& s = ctx.state;
  const double fx = ctx.view.drawingFactorX;
  const double h = ctx.config().textStyleTable[3].height;
  // The point's own chainage: the transform measures X from the range start,
  // so the start's chainage is added back.
  const double offset = s.profileDirection == 1 ? (x - s.profileStartX) * fx : (s.profileEndX - x) * fx;
  const double chainage = offset + s.startChainage;
  // These kinds are compared as if drawn towards larger X even when the profile runs the other
  // way; other codes follow the profile direction.
  const bool forward = s.profileDirection == 1 || kind == table_kind::kUnderground ||
                       kind == table_kind::kOverground || kind == table_kind::kCrossing ||
                       kind == table_kind::kFitting;
  const double tx = x - 0.5;
  // The text stands 0.5 left of the point, so that position is compared. With h = 2 and the last
  // value at X 100, a forward point is dropped up to X 103.5.
  if (forward ? tx <= s.lastTableValueX + 1.5 * h : tx >= s.lastTableValueX - 1.5 * h) return true;
  db::Dataset& nodes = ctx.cursors.TrasaSpr;
  ctx.cursors.SeekRoutePointAfter(static_cast<std::int64_t>(std::nearbyint(chainage * 100)));
  if (nodes.eof()) return false;  // beyond the last node: no node ahead to keep clear of
  const double odl = nodes.field("N12").asFloat();
  const double previousNode = nodes.field("N8").asFloat() - odl;
  // d is the distance from the previous node and l the length between the nodes, both in drawing
  // units. With nodes at 10 and 30 m, fx = 0.5 and h = 2, l is 40 and d must lie between 5 and 37,
  // which keeps points between 12.5 and 28.5 m.
  const double d = (chainage - previousNode) / fx;
  const double l = odl / fx;
  return d <= 2.5 * h || d >= l - 1.5 * h;
}

}  // namespace

void DrawPointTableValues(const ProfileContext& ctx, std::int32_t kind, std::string_view showSwitch, double x,
                          double innerDiameter, double outerSize, double bedding, db::Dataset& point,
                          bool withDepths) {
  auto& s = ctx.state;
  // The comparison is strict, so a point exactly on either end of the profile gets no values here.
  if (!(x > s.profileStartX && x < s.profileEndX)) return;
  const bool forced = showSwitch == "TAK";
  if (IsSet(ctx.options, opt::kReadability) && !forced && tooCrowded(ctx, kind, x)) return;
  // A forced point skips the crowding test and is matched to the option words by its plain bit,
  // even when the caller negated the kind.
  if (forced) kind = std::abs(kind);

  const double rti = point.field("N17").asFloat();
  const double rtp = point.field("N18").asFloat();
  // invertFactor says which height of the pipe N22 gives: 0 the invert, 0.5 the axis, 1 the crown.
  // With N22 = 100, diameter 0.4 and factor 0, the axis is 100.2, the crown 100.4 and the invert
  // 100.0.
  const double axis = point.field("N22").asFloat() + (0.5 - s.invertFactor) * innerDiameter;
  const double crown = axis + innerDiameter / 2;
  const double invert = axis - innerDiameter / 2;
  const double surface = axis + outerSize / 2;
  const double trenchBottom = axis - outerSize / 2 - bedding;

  const auto& rows = ctx.options.tableRows;
  // Storing x here is what lets tooCrowded space the next point. Row numbers start at 1 for the
  // tick: it spans from the Y of entry row - 1 to that of entry row.
  auto write = [&](int row, const std::string& text, bool tick) {
    s.lastTableValueX = x;
    ctx.SetLayer(16);
    ctx.Text(text, x - 0.5, rows[static_cast<std::size_t>(row - 1)].y - 1, 3, output::kJustifyRight, 90, 0.0,
             false);
    ctx.SetLayer(15);
    if (tick) ctx.Line(x, rows[static_cast<std::size_t>(row)].y, x, rows[static_cast<std::size_t>(row - 1)].y);
  };
  auto value = [&](int row, int group, bool extra, double v) {
    if (rows[static_cast<std::size_t>(row)].shown != 1 || !groupEnabled(ctx, group, kind) || !extra) return;
    write(row, FloatToFixedText(v, Decimals(2)), true);
  };

  namespace data = database::option::table_row;
  // This reads TerenSpr and not `point`, so for an additional point TerenSpr must stand on the
  // matching route record.
  const bool designEntered = !ctx.cursors.TerenSpr.field("N53").isNull();
  value(1, data::kDesignTerrain, kind != table_kind::kAdditionalPoint || designEntered, rtp);
  value(2, data::kExistingTerrain, true, rti);
  value(3, data::kNetworkLevels, true, surface);
  value(4, data::kNetworkLevels, true, crown);
  value(5, data::kNetworkLevels, true, axis);
  value(6, data::kNetworkLevels, true, invert);
  value(7, data::kTrenchLevel, true, trenchBottom);
  value(10, data::kNetworkDepth, withDepths, rtp - crown);
  value(11, data::kNetworkDepth, withDepths, rtp - axis);
  value(12, data::kNetworkDepth, withDepths, rtp - invert);
  // Trench depth is measured from the existing ground, while the network depths above are measured
  // from the design ground.
  value(14, data::kTrenchDepth, withDepths, rti - trenchBottom);

  const bool roundCoordinates = IsSet(ctx.options, opt::kRoundDistances) && IsSet(ctx.options, opt::kRoundCoordinates);
  const double px = point.field("N15").asFloat(), py = point.field("N16").asFloat();
  const double shownX = ctx.shell.geodeticXY ? py : px;
  const double shownY = ctx.shell.geodeticXY ? px : py;
  for (auto [row, v] : {std::pair{24, shownX}, std::pair{25, shownY}}) {
    if (rows[static_cast<std::size_t>(row)].shown != 1 || !groupEnabled(ctx, data::kCoordinates, kind)) continue;
    const Rounded r = roundForDrawing(ctx, roundCoordinates, ctx.options.optionValues[15], false, v);
    write(row, FloatToFixedText(r.value, Decimals(r.decimals)), true);
  }

  if (rows[27].shown == 1 && groupEnabled(ctx, data::kDistances, kind)) {
    const double mb = point.field("N8").asFloat();
    // Against the route, distance counts from its far end: length 200, chainage 50 and base 0 give
    // 150.
    const double distance =
        s.profileDirection == 1 ? std::abs(mb + s.chainageBase) : std::abs(s.routeLength - mb + s.chainageBase);
    const Rounded r = roundForDrawing(ctx, IsSet(ctx.options, opt::kRoundDistances), ctx.options.optionValues[11],
                                      true, distance);
    write(27, FloatToFixedText(r.value, Decimals(r.decimals)), false);
  }
}

// Records sharing a chainage yield the last of them: with records at 0, 10, 10 and 20, a request
// for 10 walks on to 20 and steps back to the second 10. The 0.0001 tolerance keeps rounding noise
// from missing an equal chainage. An empty cursor gives 0.
std::int32_t ComparisonLevelAt(const ProfileContext& ctx, double chainage) {
  db::Dataset& t = ctx.cursors.TerenSpr;
  // The walk ends on the last record at or before the chainage wherever it
  // starts at or before that record: a walk along the route goes on from
  // where the previous one stopped instead of from the first record.
  if (t.eof() || t.bof() || t.field("N8").asFloat() > chainage + 0.0001) t.first();
  if (t.eof()) return 0;
  while (!t.eof() && t.field("N8").asFloat() <= chainage + 0.0001) t.next();
  // Past the end the last record is the one in force; otherwise the record
  // before the first one beyond (the first record when none qualified).
  if (t.eof())
    t.last();
  else
    t.prior();
  if (t.bof()) t.first();
  return static_cast<std::int32_t>(t.field("N42").asInteger());
}

// The cursor stays on the feature returned, so the caller must step on before asking again or it
// gets the same one. Stopping with "EXIT" relies on the features coming in order of chainage.
std::string SelectGroundFeature(const ProfileContext& ctx, bool differs, double previousChainage, double chainage) {
  db::Dataset& f = ctx.cursors.OpisyPom;
  const double a = chainage, b = previousChainage;
  const bool roads = IsSet(ctx.options, opt::kLevelRoads);
  while (!f.eof()) {
    const double width = f.field("N85").asFloat();
    if (width > 10) {
      f.next();
      continue;
    }
    const std::string id = f.field("N9").asString();
    const bool road = id == "droga";
    const double mb = f.field("N8").asFloat();
    const double half = road ? 0.75 * width : width / 2;
    const double lo = mb - half, hi = mb + half;
    const bool takesPart = id == "teren" || (road && roads);
    // A feature applies when the point lies within it or the walk stepped over it since the
    // previous point. For edges 48 and 52, a = 50 applies, and so does a = 60 after b = 40, but
    // not a = 60 after b = 51. A previous chainage of 0 also admits a feature whose lower edge
    // lies before the route start.
    const bool applies = (lo <= a && a <= hi) || (a > hi && (b <= lo || b == 0));
    if (!takesPart || !applies) {
      if (lo > a) return "EXIT";
      f.next();
      continue;
    }
    const std::string status = text::upperWin1250(f.field("N31").asString());
    // Where the two grounds coincide, every feature belongs to the existing line whatever its
    // status.
    if (!differs || status == "ISTN." || status == "LIKW." || status == "NIECZ.") return "TI";
    return "TP";
  }
  return "";
}

void DrawGroundPolyline(const ProfileContext& ctx, std::int32_t layer, std::span<const output::PolyVertex> points) {
  // Leaving before SetLayer keeps the current layer unchanged when nothing is drawn.
  if (points.size() < 2) return;
  ctx.SetLayer(layer);
  const std::vector<output::PolyVertex> copy(points.begin(), points.end());
  ctx.Polyline(copy, 0);
}

}  // namespace generators
