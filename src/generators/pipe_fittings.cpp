// The fittings of a profile ("arm" objects) on the pipe line: each by its
// type and subtype (valve, pump, street box, coupling, clamp, building wall,
// hydrant, inlet, post, column or a symbol file), then its description under
// the table, raised above the pipe when marked so, and its level callouts.

#include <algorithm>
#include <array>
#include <cmath>
#include <optional>
#include <string>

#include "database/level_entry.h"
#include "generators/callout_codes.h"
#include "generators/cursor_scope.h"
#include "generators/ground_helpers.h"
#include "generators/node_symbols.h"
#include "generators/object_symbols.h"
#include "generators/pipe_side_view.h"
#include "generators/pipe_transitions.h"
#include "generators/point_fittings.h"
#include "generators/profile_options.h"
#include "generators/profile_routines.h"
#include "generators/symbol_helpers.h"
#include "platform/text/codepage.h"

namespace generators {

namespace {

constexpr std::int32_t kNodeLayer = 5;          // "Węzły"
constexpr std::int32_t kValueLayer = 16;        // "Wartości tabeli"
constexpr std::int32_t kFittingSymbolMode = 2;  // insert mode of fittings
constexpr int kDescriptionStyle = 13;           // "Węzły"
constexpr int kHectometreStyle = 7;             // "Hektometry"
constexpr OptionBit kWallTopCallout = database::option::kInletTopCallout;
constexpr OptionBit kWallBottomCallout = database::option::kInletBottomCallout;
constexpr const char* kFittingFilter = "(N9 = 'arm')";

// One record copied out of the dataset, so that the drawing steps do not read the cursor for it.
// Levels and sizes are in metres, and `slope` is the rise per metre of length.
struct Fitting {
  std::int32_t pz = 0;
  double chainage = 0, terrain = 0, size = 0, slope = 0, level = 0;
  double top = 0, bottom = 0, length = 0, size2 = 0;
  std::string code1, code2, type, kind;
  char marker = 0;  // '^', '|', '.' or 0
  std::string text;
};

Fitting readFitting(db::Dataset& o) {
  auto num = [&](int n) { return o.field("N" + std::to_string(n)).asFloat(); };
  auto str = [&](int n) { return o.field("N" + std::to_string(n)).asString(); };
  Fitting f;
  f.pz = static_cast<std::int32_t>(o.field("N6").asInteger());
  f.chainage = num(8);
  f.terrain = num(18);
  f.size = num(20);
  f.slope = num(21);
  f.level = num(22);
  f.code1 = str(27);
  f.code2 = str(28);
  f.top = num(78);
  f.bottom = num(79);
  f.type = str(83);
  f.kind = str(84);
  f.length = num(85);
  f.size2 = num(86);
  const std::string mat = str(36);
  // A leading mark is taken off and its text cut to 15, so "^ABC" gives the marker '^' and the
  // text "ABC". Text without a mark is kept whole.
  if (!mat.empty() && (mat[0] == '^' || mat[0] == '|' || mat[0] == '.')) {
    f.marker = mat[0];
    f.text = text::truncateWin1250(mat.substr(1), 15);
  } else {
    f.text = mat;
  }
  return f;
}

// Types whose symbol is nothing more than the inline body; any other name falls through to the
// later branches of drawSymbol.
bool isBodyFitting(const std::string& type) {
  return type == "ZLACZKA" || type == "LIFT" || type == "LUK" || type == "REDUKCJA" || type == "TROJNIK" ||
         type == "ZASLEPKA";
}

// One run over the fittings in cursor order. drawOne fills the per-fitting members first, and the
// symbol, description and callout steps read them, so none of these may be called on its own. The
// previous position and the raised text height carry over from one fitting to the next.
class FittingDrawing {
 public:
  explicit FittingDrawing(const ProfileContext& ctx) : ctx_(ctx), o_(ctx.options), st_(ctx.state) {}

  void draw() {
    st_.comparisonLevel = st_.initialComparisonLevel;
    st_.levelJump = 0;
    const double v = OptionValue(o_, 12);
    const double frameTop = st_.sheetBottomY + OptionDistance(o_, 1) - 2 * OptionDistance(o_, 2);
    // Option 12 chooses where raised texts start: 3 puts them 30 above the first table row, -2
    // puts them 20 under the frame top, and 0 puts them 2 under it.
    raisedBase_ = (v > 0 ? o_.tableRows[0].y : v < 0 ? frameTop : frameTop - 2) + 10 * v;
    raisedY_ = raisedBase_;

    db::Dataset& objects = ctx_.cursors.ObiektyPom;
    const CursorScope scope(objects);
    objects.setFilter(kFittingFilter);
    objects.setFiltered(true);
    for (objects.first(); !objects.eof(); objects.next()) {
      const double mb = objects.field("N8").asFloat();
      // Both ends belong to the range, and a bound counts just when its flag is set.
      if ((st_.rangeStartSet && mb < st_.startChainage) || (st_.rangeEndSet && mb > st_.endChainage)) continue;
      // Each fitting stands in the level in force at its own chainage.
      if (st_.hasLevelChanges) st_.comparisonLevel = ComparisonLevelAt(ctx_, mb);
      // With no jump the symbols are drawn in one piece, even where the comparison level has just
      // changed.
      st_.levelJump = 0;
      drawOne(readFitting(objects));
    }
    // The dataset is shared through the context, so the filter is removed for whoever reads it
    // next.
    objects.setFiltered(false);
    objects.setFilter("");
  }

 private:
  double y(double elevation) const { return ctx_.ElevationToY(elevation); }

  void drawOne(const Fitting& f) {
    x_ = ctx_.ChainageToX(f.chainage);
    // Moves from the level the route is given in to the pipe axis. For a level of 100 and a size
    // of 0.2, an invert factor of 0 gives 100.1 and a factor of 0.5 gives 100.
    axis_ = f.level + (0.5 - st_.invertFactor) * f.size;
    // Here a crown factor of 1 means that the given level is already the invert; 0.5 puts the
    // invert half a size lower.
    invert_ = f.level - (1 - st_.crownFactor) * f.size;
    // The level is that of the fitting's middle, so the ends lie half a length away along the
    // slope: 1 m at 0.02 gives 99.99 and 100.01 around 100. At chainage 0 there is no pipe before
    // the fitting, so the level is taken as it is.
    startLevel_ = f.chainage == 0 ? f.level : f.level - 0.5 * f.length * f.slope;
    endLevel_ = f.level + 0.5 * f.length * f.slope;
    depthStyle_ = IsSet(o_, opt::kNodeCalloutsFromDesignTerrain) ? 1 : 0;
    // With this option the callouts show the height against the terrain: a top of 101.5 over
    // terrain at 101 is written as 0.5.
    value1_ = depthStyle_ != 0 ? f.top - f.terrain : f.top;
    value2_ = depthStyle_ != 0 ? f.bottom - f.terrain : f.bottom;
    callout1_ = ParseCalloutCode(f.code1);
    callout2_ = ParseCalloutCode(f.code2);

    // Set again for each fitting, because the description of the one before may have left the
    // value layer current.
    ctx_.SetLayer(kNodeLayer);
    drawSymbol(f);
    drawDescription(f);
    // A building wall is left out because drawWall has already placed its callouts.
    if ((!f.code1.empty() || !f.code2.empty()) && f.type != "BUDYNEK") drawCallout(f);
    // Recorded for fittings without a text too, so crowding is measured from the neighbouring
    // fitting and not from the last raised text.
    previousX_ = x_;
  }

  void inlineFitting(const Fitting& f) const {
    // The same end serves both sides, so the body keeps its size and follows just the slope.
    const TransitionEnd end{f.size, 1.1 * f.size, f.size / 20, 1.1 * f.size};
    DrawInlineFitting(ctx_, x_, f.length, startLevel_, end, endLevel_, end, 0, invert_, st_.levelJump, "");
  }

  // The first matching branch wins, so the order counts: "SKRZYNKA" of kind "ULICZNA" has to be
  // caught before the general "SKRZYNKA", which is a drain inlet. An unknown type draws no symbol
  // but still gets its description.
  void drawSymbol(const Fitting& f) const {
    const std::string& type = f.type;
    const std::string& kind = f.kind;
    const std::int32_t jump = st_.levelJump;
    const double c = CappedConnectionSize(f.size, f.size);
    if (type == "ARMATURA") {
      if (kind == "ZASUWA" || kind == "ZAWOR") {
        DrawValveSymbol(ctx_, x_, y(axis_), f.length, f.size, y(f.top), jump, true, ValveScale::kCompact);
      } else if (kind == "POMPA") {
        inlineFitting(f);
        drawPump(f);
      } else {
        inlineFitting(f);
        DrawValveStem(ctx_, x_, y(axis_), y(f.top), jump, ValveScale::kCompact);
      }
    } else if (type == "SKRZYNKA" && kind == "ULICZNA") {
      // At the start of the route the street box is drawn as a stem alone, without a body on the
      // pipe.
      if (f.chainage > 0) inlineFitting(f);
      DrawValveStem(ctx_, x_, y(axis_), y(f.top), jump, ValveScale::kCompact);
    } else if (isBodyFitting(type)) {
      inlineFitting(f);
    } else if (type == "OBEJMA") {
      // The clamp follows the pipe's slope, mirrored with the profile.
      const double half = st_.profileDirection * f.length / 2 / ctx_.view.drawingFactorX;
      // The same shift from given level to axis as in drawOne, applied to both ends so that the
      // clamp stays centred on a sloping pipe. Its size of 1.2 makes it stand out around the pipe.
      const double lift = (0.5 - st_.invertFactor) * f.size;
      const double endY = y(endLevel_ + lift);
      DrawPipePiece(ctx_, -1, x_ - half, y(startLevel_ + lift), x_ + half, endY, endY, 1.2 * f.size, f.size / 20, 1);
    } else if (type == "BUDYNEK") {
      drawWall(f);
    } else if (type == "HYDRANT") {
      DrawHydrant(ctx_, f.pz, -1, x_, f.length, c, c / 20, axis_, 0, f.terrain, f.top, kind);
    } else if (type == "RYNNA" || type == "SKRZYNKA") {
      DrawDrainInlet(ctx_, f.pz, -1, x_, f.size, f.bottom, f.length, c, c / 20, axis_, 0, f.terrain, f.top, type,
                     kind);
    } else if (type == "SLUPEK" || type == "ZNACZNIK") {
      // For kind "SLUPEK" the body is as wide as the cap; otherwise it is a rod of 5 cm under a
      // cap of the given width.
      DrawCappedPost(ctx_, x_, y(f.bottom), kind == "SLUPEK" ? f.length : 0.05, f.length, y(f.top), jump);
    } else if (type == "KOLUMNA") {
      // A column is two posts on top of each other: the wide one ends at the bottom level, and a 5
      // cm rod with a 0.2 m cap goes on from there to the top.
      DrawCappedPost(ctx_, x_, y(invert_ + c), f.length, f.length, y(f.bottom), jump);
      DrawCappedPost(ctx_, x_, y(f.bottom), 0.05, 0.2, y(f.top), jump);
    } else if (type == "PLIK") {
      // A missing or refused symbol file is named in the hint by the insert.
      ctx_.view.InsertSymbol(ctx_.target, ctx_.drawingIndex, ctx_.profileIndex, kFittingSymbolMode, kind, x_,
                             y(axis_), std::abs(f.length), std::abs(f.size2));
    }
  }

  // The pump's circle and its triangle pointing with the flow kind: along
  // the route under pressure, against it for gravity flow, mirrored with a
  // profile drawn against the chainage as a pump at a route point is.
  void drawPump(const Fitting& f) const {
    const double r = f.length / 2;
    const double h = r / ctx_.view.drawingFactorY;
    const double ya = y(axis_);
    ctx_.view.EmitCircle(ctx_.target, ctx_.drawingIndex, ctx_.profileIndex, x_, ya, 0.0, r, 10);
    const int flow = ctx_.cursors.ProjektyPom.field("N7").asInteger() > 0 ? 1 : -1;
    // Two signs multiply, so gravity flow on a mirrored profile points the same way on the sheet
    // as pressure flow on a normal one.
    const int side = flow * (st_.profileDirection < 0 ? -1 : 1);
    std::array<output::PolyVertex, 3> triangle{};
    // Horizontal offsets use the vertical measure `h` as well, so the triangle keeps its shape at
    // any horizontal scale. With r = 0.5 and a vertical factor of 0.1 the tip lies 5.5 units ahead
    // and the base 2.25 behind.
    output::SetPolyVertex(triangle[0], x_ + side * 1.1 * h, ya, 0);
    output::SetPolyVertex(triangle[1], x_ - side * 0.45 * h, y(axis_ - r), 0);
    output::SetPolyVertex(triangle[2], x_ - side * 0.45 * h, y(axis_ + r), 0);
    ctx_.Polyline(triangle, 1);
  }

  void drawWall(const Fitting& f) const {
    std::string side = f.kind;
    // A wall at the start of the profile turns its floor to the left, away from the drawing,
    // unless its kind asks for the right. The tolerance absorbs rounding in the computed x.
    if (std::abs(x_ - st_.profileStartX) < 1e-9 && f.kind != "PRAWY") side = "LEWY";
    DrawWallSection(ctx_, x_, f.length, f.size2, y(f.bottom), y(f.top), y(f.terrain), f.code1, side, 0);
    const database::OffsetPoint configured = database::ConfigOffsetPoint(o_.optionValues, 5, 1);
    // A code on the fitting itself takes precedence; the option and its configured offset apply
    // just when the code asks for nothing.
    auto callout = [&](const CalloutSpec& spec, OptionBit configuredOn, double level, double width, double value) {
      if (spec.any())
        DrawElevationCallout(ctx_, depthStyle_, true, x_, y(level), width, spec.value, value, spec.horizontalSide(),
                             spec.verticalSide());
      else if (IsSet(o_, configuredOn))
        DrawElevationCallout(ctx_, depthStyle_, false, x_, y(level), width, 0, value, configured.dx, configured.dy);
    };
    callout(callout1_, kWallTopCallout, f.top, 1.0, value1_);
    callout(callout2_, kWallBottomCallout, f.bottom, 1.5, value2_);
  }

  void drawDescription(const Fitting& f) {
    if (f.text.empty() || f.marker == '.') return;
    ctx_.SetLayer(kValueLayer);
    const auto& styles = ctx_.config().textStyleTable;
    const double h13 = styles[kDescriptionStyle].height;
    const double h7 = styles[kHectometreStyle].height;
    const double y27 = o_.tableRows[27].y;
    // The text hangs under row 27 and moves with row 28: with y27 = 50, h13 = 2 and h7 = 1.5 the
    // line is at 45 when that row is shown and at 44.5 otherwise.
    const double line = o_.tableRows[28].shown == 1 ? y27 - 3 - h13 : y27 - 2 - h7 - h13;
    if (f.marker == '|')
      ctx_.Text(f.text, x_, line + h13, kDescriptionStyle, output::kJustifyRight, 90);
    else
      ctx_.Text(f.text, x_, line, kDescriptionStyle, output::kJustifyCentre);
    if (f.marker != '^') return;

    // Raised above the pipe as well; a raised text too close after the
    // previous fitting (in the drawing's direction) stacks over it.
    const int dir = st_.profileDirection < 0 ? -1 : 1;
    // Multiplying by `dir` makes one test serve both directions. With h13 = 2 and the previous
    // fitting at 100, a fitting at 106 is crowded because 108 > 106; on a mirrored profile the
    // same holds at 94.
    const bool crowded = previousX_ && (*previousX_ + 4 * h13 * dir) * dir > x_ * dir;
    // Each crowded text climbs another 4 heights from the last raised one, and the first with
    // enough room drops back to the base.
    raisedY_ = crowded ? raisedY_ + 4 * h13 : raisedBase_;
    // Keeps the text at least 2 units over the fitting's top. The result is stored, so the next
    // crowded text stacks from this height.
    raisedY_ = std::max(raisedY_, y(f.top) + 2);
    ctx_.Text(f.text, x_, raisedY_, kDescriptionStyle, output::kJustifyCentre);
    // The leader starts at the lowest point of the circle drawn next: its centre is half a height
    // above the text line and its radius 2.5 heights.
    ctx_.Line(x_, raisedY_ - 2 * h13, x_, y(f.terrain));
    ctx_.view.EmitCircle(ctx_.target, ctx_.drawingIndex, ctx_.profileIndex, x_, raisedY_ + h13 / 2, 0.0, 2.5 * h13,
                         0);
  }

  // One callout at most for the types other than the building wall.
  void drawCallout(const Fitting& f) const {
    const bool plain = f.type.empty() || text::upperWin1250(f.type) == "OPIS";
    // A bare description has no symbol, so its callout is placed without any width to clear.
    const double width = plain ? 0 : f.length;
    // The top code wins; the bottom one is used just when the top one asks for nothing.
    if (callout1_.any())
      DrawElevationCallout(ctx_, depthStyle_, true, x_, y(f.top), width, callout1_.value, value1_,
                           callout1_.horizontalSide(), callout1_.verticalSide());
    else if (callout2_.any())
      DrawElevationCallout(ctx_, depthStyle_, true, x_, y(f.bottom), width, callout2_.value, value2_,
                           callout2_.horizontalSide(), callout2_.verticalSide());
  }

  const ProfileContext& ctx_;
  const output::DrawingOptions& o_;
  ProfileDrawingState& st_;
  double raisedBase_ = 0, raisedY_ = 0;
  // Empty until one fitting has been drawn, so the first text cannot count as crowded.
  std::optional<double> previousX_;
  // The fitting being drawn.
  double x_ = 0, axis_ = 0, invert_ = 0, startLevel_ = 0, endLevel_ = 0;
  std::int32_t depthStyle_ = 0;
  double value1_ = 0, value2_ = 0;
  CalloutSpec callout1_, callout2_;
};

}  // namespace

// A new object for each call, so no stacking height or previous position survives from another
// profile.
void DrawFittings(const ProfileContext& ctx) { FittingDrawing(ctx).draw(); }

}  // namespace generators
