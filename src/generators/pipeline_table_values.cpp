/*
 * Fills the table under the profile at each point: texts, vertical lines and the distances between
 * supports. DrawPipelineTableValues gathers levels, sizes, bedding and cover for the incoming and
 * outgoing side, swaps the sides when the profile runs in reverse, and lets
 * ComputePipelineTableTexts form the row texts without drawing. It then places them, using the
 * right extent left by the previous point to avoid overlaps and storing its own for the next.
 * MarkSupport keeps the last chainage of two support chains, and CloseSupportChains draws their
 * final stretches after the walk.
 */
#include "generators/pipeline_table_values.h"

#include <cmath>
#include <optional>

#include "database/number_text.h"
#include "generators/segment_runs.h"
#include "generators/profile_options.h"

namespace generators {

namespace {

using database::Decimals;
using database::FloatToFixedText;

constexpr std::int32_t kTableLinesLayer = 15;
constexpr std::int32_t kTableValuesLayer = 16;
constexpr std::int32_t kValueStyle = 2;

// These rows are depths below the terrain, so they exist twice: from the design terrain and from
// the existing one.
bool hasSecond(int n) { return n == 8 || n == 10 || n == 11 || n == 12; }

struct RowValue {
  double value = 0, second = 0;
};

// Value of pipe row n (3..14) for one side.
RowValue pipeRowValue(int n, const TableSide& s, const TableTextInput& in) {
  // Everything is built from the axis. Level 100, size 0.4 and invertFactor 0 give an axis of
  // 100.2; with outer size 0.44 and bedding 0.15 the trench bottom is 100.2 - 0.22 - 0.15 = 99.83.
  const double axis = s.level + s.size * (0.5 - in.invertFactor);
  const double trench = axis - s.outer / 2 - s.bedding;
  const double t = in.designTerrain;
  const double ti = in.existingTerrain;
  switch (n) {
    case 3:
      return {axis + s.outer / 2};
    case 4:
      return {s.level + s.size * in.crownFactor};
    case 5:
      return {axis};
    case 6:
      return {s.level - s.size * in.invertFactor};
    case 7:
      return {trench};
    case 8:
      return {t - axis - s.outer / 2, ti - axis - s.outer / 2};
    case 9:
      return {s.cover};
    case 10:
      return {t - axis - s.size / 2, ti - axis - s.size / 2};
    case 11:
      return {t - axis, ti - axis};
    case 12:
      // The terrain minus the invert; the invert is level minus size times factor, hence the plus
      // sign.
      return {t - s.level + s.size * in.invertFactor, ti - s.level + s.size * in.invertFactor};
    case 13:
      return {s.bedding};
    case 14:
      return {ti - trench};
    default:
      return {};
  }
}

std::string fixed(double v, int d) { return FloatToFixedText(v, Decimals(d)); }

const output::TableRow& row(const ProfileContext& ctx, int n) {
  return ctx.options.tableRows[static_cast<std::size_t>(n)];
}

// K1 (bedding) or K2 (cover) of the cursor's record: its own when typed,
// else the profile's or the project's.
double beddingOrCover(const ProfileContext& ctx, db::Dataset& r, int field) {
  const std::string name = "N" + std::to_string(field);
  // The test is on the text, so a typed 0 counts as the record's own value and does not fall back.
  if (!r.field(name).asString().empty()) return r.field(name).asFloat();
  return ctx.cursors.ProfileOrProjectValue(field);
}

// The level written by FloatToFixedText and read back, as the table shows it.
double shownValue(double v, int d) { return database::ShownValue(v, Decimals(d)); }

}  // namespace

// Rows are indexed by their number, 1 to 28, and entry 0 stays empty. Each shown row gets its left
// and right text first; equal texts are then folded together, so at most what differs remains to
// be drawn.
TableTexts ComputePipelineTableTexts(const TableTextInput& in) {
  TableTexts out;
  for (int n = 1; n <= 28; ++n) {
    if (!in.shown[static_cast<std::size_t>(n)]) continue;
    TableRowTexts& t = out[static_cast<std::size_t>(n)];
    const bool pipeRow = n >= 3 && n <= 14;
    const int d = n >= 3 && n <= 7 ? in.levelDecimals : 2;
    // An empty optional means the row has no value here, which differs from a value of 0 that must
    // be written.
    std::optional<RowValue> left;
    if (n == 1) left = RowValue{in.designTerrain};
    if (n == 2) left = RowValue{in.existingTerrain};
    if (n == 24) left = RowValue{in.coordX};
    if (n == 25) left = RowValue{in.coordY};
    if (n == 27) left = RowValue{in.chainage};
    if (pipeRow && in.formLeft) left = pipeRowValue(n, in.left, in);
    const int leftDecimals = n == 24 || n == 25 ? in.coordDecimals : n == 27 ? in.chainageDecimals : d;
    if (left) {
      t.left = fixed(left->value, leftDecimals);
      if (hasSecond(n)) t.leftSecond = fixed(left->second, 2);
    }
    if (pipeRow && in.formRight) {
      const RowValue right = pipeRowValue(n, in.right, in);
      // Equal sides need one text only, unless rightAlways asks for both. This compares unrounded
      // numbers; the texts are compared further down.
      if (!left || right.value != left->value || t.left.empty() || in.rightAlways) {
        t.right = fixed(right.value, d);
        if (hasSecond(n)) t.rightSecond = fixed(right.second, 2);
      }
    }
    // A depth that reads the same from both terrains is written once.
    if (t.leftSecond == t.left) t.leftSecond.clear();
    if (t.rightSecond == t.right) t.rightSecond.clear();
    // Catches values that differ only beyond the shown decimals: 100.001 and 100.002 both read
    // "100.00" and the right one goes. This holds even with rightAlways.
    if (!t.right.empty() && t.right == t.left) {
      t.right.clear();
      t.rightSecond.clear();
    }
    // A lone right text moves to the left, so an empty left text means an empty row, which is what
    // the drawing loop tests for.
    if (t.left.empty() && !t.right.empty()) {
      t.left = t.right;
      t.leftSecond = t.rightSecond;
      t.right.clear();
      t.rightSecond.clear();
    }
  }
  return out;
}

void DrawPipelineTableValues(const ProfileContext& ctx, const PipelinePoint& p, std::int32_t lastPZ,
                             const TableCoordinates& coords, double previousX, double& prevRightExtent) {
  const ProfileDrawingState& st = ctx.state;
  const output::DrawingOptions& o = ctx.options;
  const double top = row(ctx, 0).y;
  // The last row must lie below the top line; otherwise the table has no height and nothing is
  // drawn.
  if (!(row(ctx, 27).y < top) || p.tableHidden()) return;
  const int dir = st.profileDirection < 0 ? -1 : 1;
  const double fX = ctx.view.drawingFactorX;
  const bool rightOfStart = p.x > st.profileStartX;
  const bool beforeLast = p.pz < lastPZ;
  const bool mb = p.sizeLetter == "M" || p.sizeLetter == "B";

  // Node faces.
  double leftFace = p.x, rightFace = p.x;
  // Only letters "M" and "B" have faces apart from the point: width 2 at x = 50 gives 49 and 51.
  // At the profile start the left face stays on the point, at the last PZ the right one does.
  if (mb) {
    if (rightOfStart) leftFace = p.x - p.nodeWidth / 2;
    if (beforeLast) rightFace = p.x + p.nodeWidth / 2;
  }
  const auto& styles = ctx.config().textStyleTable;
  const double h2 = styles[kValueStyle].height;

  if (p.sizeLetter == "B") {
    const double faces = rightFace - leftFace;
    // The size is written only when at least 0.5 units lie between the faces, and the unit is
    // added from 1 upwards.
    if (faces >= 0.5) {
      const std::string size = fixed(p.nodeSize, 1) + (faces >= 1 ? "m" : "");
      ctx.view.EmitText(ctx.target, ctx.drawingIndex, ctx.profileIndex, true, size, p.x, row(ctx, 15).y + 1, 0.0, 0, 0,
                        output::kJustifyCentre, 4);
    }
  }

  // Levels as the table shows them.
  const int d = IsSet(o, opt::kLevelsInMillimetres) ? 3 : 2;
  // Levels are rounded before depths are computed from them, so that the depths agree with the
  // levels printed in the same table.
  double inLevel = shownValue(p.inLevel, d);
  double outLevel = shownValue(p.outLevel, d);
  // For "M" the table shows the level at the node wall, not at its centre. Adding factor times
  // size takes back the step that turned the wall level into an invert.
  if (p.sizeLetter == "M") {
    inLevel = p.inWallInvert + st.invertFactor * p.inSize;
    outLevel = p.outWallInvert + st.invertFactor * p.outSize;
  }

  // Bedding and cover of this record and of the next record of any kind.
  db::Dataset& route = ctx.cursors.TrasaPom;
  db::Dataset& terrain = ctx.cursors.TerenSpr;
  TableSide in{inLevel, p.inSize, p.inOuterSize, beddingOrCover(ctx, route, 23), beddingOrCover(ctx, route, 24)};
  // The outgoing side starts with this record's bedding and cover, which remain when there is no
  // next record.
  TableSide out{outLevel, p.outSize, p.outOuterSize, in.bedding, in.cover};
  if (terrain.isOpen()) {
    // A second cursor is set to the same record and moved on instead of `route`, whose position
    // the walk's loop depends on.
    terrain.gotoCurrent(route);
    terrain.next();
    if (!terrain.eof()) {
      out.bedding = beddingOrCover(ctx, terrain, 23);
      out.cover = beddingOrCover(ctx, terrain, 24);
    }
  }

  TableTextInput t;
  t.designTerrain = shownValue(p.designTerrain, 2);
  t.existingTerrain = shownValue(p.existingTerrain, 2);
  // In reverse the outgoing pipe lies to the left of the point, so the sides change places.
  t.left = dir > 0 ? in : out;
  t.right = dir > 0 ? out : in;
  t.crownFactor = st.crownFactor;
  t.invertFactor = st.invertFactor;
  t.levelDecimals = d;
  // At the profile start a left text needs an incoming pipe or a drop; further right it is always
  // formed.
  t.formLeft = p.inSize > 0 || p.outDrop != 0 || rightOfStart;
  t.formRight = (!mb && p.outSize > 0) || (dir > 0 && beforeLast) || (dir < 0 && rightOfStart);
  t.rightAlways = mb;
  t.coordX = coords.x;
  t.coordY = coords.y;
  t.coordDecimals = coords.decimals;
  const auto chain =
      RoundedForDrawing(ctx, IsSet(o, opt::kRoundDistances), static_cast<int>(database::Round(OptionValue(o, 11))),
                        true, std::fabs(p.labelChainage + st.chainageBase));
  t.chainage = chain.value;
  t.chainageDecimals = chain.decimals;
  for (int n = 0; n <= 28; ++n) t.shown[static_cast<std::size_t>(n)] = row(ctx, n).shown == 1;
  const TableTexts texts = ComputePipelineTableTexts(t);

  // Crowding: the left texts move right of the point when the previous
  // point's texts reach over.
  double leftExtent = 0;
  bool crowded = false;
  // Crowded means the previous texts plus one text height and 0.5 do not fit into the distance.
  // With height 2, previous extent 2.5 and 4 units between the points, 5 > 4 holds; the earlier
  // texts end 1 unit short of the point, so `over` adds nothing and the shift is 2.25.
  if (dir > 0 && p.obiekt > 0 && p.x > st.profileStartX + 0.001 && h2 + 0.5 + prevRightExtent > p.odl / fX) {
    const double over = previousX + prevRightExtent + 0.5 - p.x;
    leftExtent = h2 + 0.25 + (over > 0 ? over : 0.0);
    crowded = true;
  }

  ctx.SetLayer(kTableValuesLayer);
  const bool depthToExisting = IsSet(o, opt::kDepthToExisting);
  double rightExtent = 0;
  auto write = [&](const std::string& s, double x, double y, double height) {
    ctx.view.EmitText(ctx.target, ctx.drawingIndex, ctx.profileIndex, false, s, x, y, height, 0, 90,
                      output::kJustifyRight, kValueStyle);
  };
  for (int n = 1; n <= 28; ++n) {
    const TableRowTexts& r = texts[static_cast<std::size_t>(n)];
    if (r.left.empty()) continue;
    // Row n hangs from the line above it, which is the y of row n - 1. Levels with three decimals
    // start closer to that line, leaving room for the extra digit.
    const double y = row(ctx, n - 1).y - (n >= 3 && n <= 7 && d == 3 ? 0.3 : 1.0);
    // Terrain and chainage belong to the point itself and stay beside it, while the other rows
    // stand beside the node's left face.
    double x = crowded ? p.x + leftExtent : (n == 1 || n == 2 || n == 26 || n == 27 ? p.x : leftFace) - 0.5;
    write(r.left, x, y, 0.0);
    double rowExtent = 0;
    double lastX = x;
    if (!r.right.empty()) {
      // The text is turned by 90 degrees and rises to the left of its base line, so its height is
      // added to keep it clear of the vertical line.
      const double rx = (mb ? rightFace + 0.5 : x + 1.0) + h2;
      write(r.right, rx, y, 0.0);
      rowExtent = h2 + 0.5;
      lastX = rx;
    }
    if (depthToExisting) {
      for (const std::string* second : {&r.leftSecond, &r.rightSecond}) {
        if (second->empty()) continue;
        // Each second text goes right of the one before it. Without a right text, another 0.5 is
        // needed to get across the line at the point.
        const double sx = lastX + 0.5 + (rowExtent == 0 ? 0.5 : 0.0) + 0.75 * h2;
        write("*" + *second, sx, y, 0.75 * h2);
        rowExtent += 0.75 * h2 + 0.5;
        lastX = sx;
      }
    }
    if (rowExtent > rightExtent) rightExtent = rowExtent;
  }
  // Measures how far the texts reach right of this point, including any shift, for the crowding
  // test at the next one.
  prevRightExtent = leftExtent + rightExtent;

  // Vertical table lines at the point.
  ctx.SetLayer(kTableLinesLayer);
  auto y = [&](int n) { return static_cast<double>(row(ctx, n).y); };
  if (!mb) {
    // With faces, the single line stops below the terrain rows and one line per existing face runs
    // through the pipe rows.
    ctx.Line(p.x, top, p.x, y(14));
  } else {
    ctx.Line(p.x, top, p.x, y(2));
    if (rightOfStart) ctx.Line(leftFace, y(2), leftFace, y(14));
    if (beforeLast) ctx.Line(rightFace, y(2), rightFace, y(14));
  }
  if (row(ctx, 17).shown == 1 || row(ctx, 18).shown == 1) ctx.Line(p.x, y(16), p.x, y(18));
  ctx.Line(p.x, y(23), p.x, y(27) - 2);
}

// Fixed and sliding supports form separate chains in rows 23 and 22. The lines and texts go on
// whatever layer is current, as none is set here.
void MarkSupport(const ProfileContext& ctx, SupportChains& chains, double chainage, double x, bool fixedKind) {
  const int r = fixedKind ? 23 : 22;
  double& last = fixedKind ? chains.lastFixed : chains.lastSliding;
  // A support within half a drawing unit of the last one is ignored and does not move the chain
  // on, so a repeated mark adds no zero distance.
  if (row(ctx, r).shown != 1 || std::fabs(chainage - last) / ctx.view.drawingFactorX <= 0.5) return;
  ctx.Line(x, row(ctx, r - 1).y, x, row(ctx, r).y);
  // The distance is written midway between the two supports: 10 and 16 give "6.00" at chainage 13.
  ctx.view.EmitText(ctx.target, ctx.drawingIndex, ctx.profileIndex, false, fixed(chainage - last, 2),
                    ctx.ChainageToX((chainage + last) / 2), row(ctx, r).y + 1, 0.0, 0, 0, output::kJustifyCentre, 6);
  last = chainage;
}

void CloseSupportChains(const ProfileContext& ctx, const SupportChains& chains, double lastDrawnChainage,
                        double lastDrawnX, double routeEndChainage) {
  const double fX = ctx.view.drawingFactorX;
  // The fixed chain is closed at the last drawn point, and only when more than 5 drawing units
  // remain, so that the distance text has room.
  if (routeEndChainage > chains.lastFixed && std::fabs(lastDrawnChainage - chains.lastFixed) / fX > 5 &&
      row(ctx, 23).shown == 1) {
    ctx.SetLayer(kTableLinesLayer);
    ctx.Line(lastDrawnX, row(ctx, 22).y, lastDrawnX, row(ctx, 23).y);
    ctx.SetLayer(kTableValuesLayer);
    ctx.view.EmitText(ctx.target, ctx.drawingIndex, ctx.profileIndex, false,
                      fixed(lastDrawnChainage - chains.lastFixed, 2),
                      ctx.ChainageToX((lastDrawnChainage + chains.lastFixed) / 2), row(ctx, 23).y + 1, 0.0, 0, 0,
                      output::kJustifyCentre, 6);
  }
  // The sliding chain is closed at the end of the route instead, even when the drawn range stops
  // earlier.
  if (routeEndChainage > chains.lastSliding && std::fabs(routeEndChainage - chains.lastSliding) / fX > 5 &&
      row(ctx, 22).shown == 1) {
    const double endX = ctx.ChainageToX(routeEndChainage);
    ctx.SetLayer(kTableLinesLayer);
    ctx.Line(endX, row(ctx, 21).y, endX, row(ctx, 22).y);
    ctx.SetLayer(kTableValuesLayer);
    ctx.view.EmitText(ctx.target, ctx.drawingIndex, ctx.profileIndex, false,
                      fixed(routeEndChainage - chains.lastSliding, 2),
                      ctx.ChainageToX((routeEndChainage + chains.lastSliding) / 2), row(ctx, 22).y + 1, 0.0, 0, 0,
                      output::kJustifyCentre, 6);
  }
}

}  // namespace generators
