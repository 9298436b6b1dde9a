// The schema line of the network above or below the profile, with the
// connection arrows of each node, its name and chainage labels, and the
// dimension chain between consecutive nodes with the bends described.

#include <array>
#include <cmath>
#include <string>

#include "database/geometry.h"
#include "database/number_text.h"
#include "generators/annotation_texts.h"
#include "generators/profile_options.h"
#include "generators/profile_routines.h"
#include "generators/segment_runs.h"
#include "generators/symbol_helpers.h"
#include "platform/text/codepage.h"

namespace generators {

namespace {

using database::Decimals;
using database::FloatToFixedText;

constexpr std::int32_t kDimensionLayer = 27;  // "Wymiary"
constexpr OptionBit kSchemaAbove = database::option::RG1207;   // "nad profilem" (clear: "pod profilem")
constexpr OptionBit kBendTexts = database::option::CB1309;     // "Załom"
constexpr OptionBit kNodeDescriptionsAbove = database::option::CB2408;  // "Węzły" of the vertical descriptions
constexpr int kNameStyle = 13;                // "Węzły"
constexpr int kLengthStyle = 6;               // "Długości"
constexpr int kChainStyle = 24;               // "Odcinki, wykopy"

// Arrow length and bend-angle radius of connection k (1..4), each longer
// than the previous so that legs in one direction stay apart.
constexpr std::array<double, 4> kConnectionArrow{4.5, 5.0, 5.5, 6.0};
// Each radius is 0.5 less than the arrow of the same connection (4.0 against 4.5), so the angle
// sits short of the arrow's end.
constexpr std::array<double, 4> kConnectionRadius{4.0, 4.5, 5.0, 5.5};

// A connection's invert equal to the node's within this is "at the node's
// level" (elevations are stored with at most three decimals).
constexpr double kSameLevel = 1e-4;

const database::TextStyle& style(const ProfileContext& ctx, int n) {
  return ctx.config().textStyleTable[static_cast<std::size_t>(n)];
}

double num(db::Dataset& d, int n) { return d.field("N" + std::to_string(n)).asFloat(); }

}  // namespace

// Works on the current record of the route cursor and does not move it. Leg angles are turned by
// N14 when real angles are on, and by 180 more in a mirrored profile: a leg of 90 with N14 = 30 is
// drawn at 120, mirrored at 300. Returns whether the record has a connection.
bool DrawConnectionSchema(const ProfileContext& ctx, double x, double y, bool withAngles) {
  db::Dataset& route = ctx.cursors.TrasaPom;
  double base = IsSet(ctx.options, opt::kRealAngles) ? num(route, 14) : 0.0;
  if (ctx.state.profileDirection == -1) base += 180;

  std::int32_t present = 0;
  // N113 to N116 hold the inverts; a null one means no such connection. Connections 1 and 3 alone
  // give the mask 1 + 4 = 5.
  for (int k = 1; k <= 4; ++k)
    if (!route.field("N" + std::to_string(112 + k)).isNull()) present |= 1 << (k - 1);
  // Leaves before the layer is switched, so a node without connections does not change the current
  // layer.
  if (present == 0) return false;
  ctx.SetLayer(kDimensionLayer);

  const double nodeInvert = num(route, 22);
  const bool angles = withAngles && IsSet(ctx.options, opt::kAngleTexts);
  for (int k = 1; k <= 4; ++k) {
    if ((present & (1 << (k - 1))) == 0) continue;
    const double legAngle = num(route, 121 + k);
    const double invert = num(route, 112 + k);
    const double d = legAngle + base;
    const auto i = static_cast<std::size_t>(k - 1);
    DrawDirectionArrow(ctx, 0, x, y, kConnectionArrow[i], d, 0);
    // A small circle 1.5 along the leg marks a connection that joins above or below the node's
    // invert; the arrow alone would not show this.
    if (std::abs(invert - nodeInvert) > kSameLevel) {
      const double r = database::DegToRad(d);
      ctx.view.EmitCircle(ctx.target, ctx.drawingIndex, ctx.profileIndex, x + 1.5 * std::cos(r),
                          y + 1.5 * std::sin(r), 0.0, 0.2, 0);
    }
    if (angles) DrawBendAngle(ctx, present, k, x, y, kConnectionRadius[i], legAngle, base + 180, d);
  }
  return true;
}

// Walks the whole route cursor and leaves it at its end. The schema line, the labels and the
// dimension chain have separate switches, but the labels also need the schema line. In labels, bit
// 0x1 asks for names and 0x2 for chainages.
void DrawNetworkSchema(const ProfileContext& ctx, std::int32_t labels) {
  const output::DrawingOptions& o = ctx.options;
  const ProfileDrawingState& st = ctx.state;
  db::Dataset& route = ctx.cursors.TrasaPom;
  const int dir = st.profileDirection < 0 ? -1 : 1;

  const bool schemaOn = IsSet(o, opt::kNetworkSchema);
  const bool above = IsSet(o, kSchemaAbove);
  const bool chainOn = IsSet(o, opt::kDimensionChain);
  const bool pressure = ctx.cursors.ProjektyPom.field("N7").asInteger() > 0;
  const double h6 = style(ctx, kLengthStyle).height;
  const double h13 = style(ctx, kNameStyle).height;
  const double h24 = style(ctx, kChainStyle).height;
  const double w24 = style(ctx, kChainStyle).widthFactor;

  // The inner top of the frame, and the lines measured from it.
  const double top = st.sheetBottomY + OptionDistance(o, 1) - 2 * OptionDistance(o, 2);
  const double schemaY = above ? top - 10 : st.sheetBottomY + 10;
  // The sign chooses the reference: positive counts up from the profile origin, negative down from
  // the frame's inner top, and 0 takes a default that leaves room for texts. With a chain text
  // height of 2.5 the default is 10 + 30 = 40 below that top.
  const double v = OptionValue(o, 18);
  // A positive chain position counts from the top of this profile's table
  // (the comparison-level line), so that every row of a sheet of several
  // rows keeps its chain with its own profile.
  const double chainY = v > 0 ? ctx.view.profileYOrigin + 10 * v : v < 0 ? top + 10 * v : top - 10 - 12 * h24;
  const double descriptionsY = top + 10 * OptionValue(o, 23);
  const bool labelsShown = schemaOn && (o.tableRows[28].shown == 1 || above);

  const bool roundDistances = IsSet(o, opt::kRoundDistances);
  const int step = static_cast<int>(database::Round(OptionValue(o, 11)));
  const bool roundAngles = IsSet(o, opt::kRoundAngleValue);
  const bool katMode = IsSet(o, opt::kAngleModeKat);

  double prevX = st.profileStartX;
  std::string prevName;
  for (route.first(); !route.eof(); route.next()) {
    const double pz = static_cast<double>(route.field("N6").asInteger());
    // Skipped records leave prevX and prevName alone, so the chain joins only nodes inside the
    // drawn range.
    if (pz < st.startPointPZ || pz > st.endPointPZ) continue;
    const double mb = num(route, 8);
    const std::string name = route.field("N11").asString();
    const double x = ctx.ChainageToX(mb);

    if (schemaOn) {
      // The first node has no predecessor in the range, hence no line to it.
      if (pz != st.startPointPZ) ctx.Line(prevX, schemaY, x, schemaY);
      ctx.view.EmitCircle(ctx.target, ctx.drawingIndex, ctx.profileIndex, x, schemaY, 0.0, 1.0, 0);
      DrawVerticalArrow(ctx, 1, x, schemaY, -5.0 * dir, pressure ? 90 : -90, 0);
      DrawConnectionSchema(ctx, x, schemaY, false);
    }

    // A leading dot suppresses both labels, while an empty name still gets its chainage. The empty
    // test must come first, since name[0] is read after it.
    if (labelsShown && (name.empty() || name[0] != '.')) {
      // A mirrored profile measures from the other end: with a route length of 120, a base of 0
      // and mb = 30 the label is 90 instead of 30.
      const double chainage = dir > 0 ? std::abs(mb + st.chainageBase) : std::abs(st.routeLength - mb + st.chainageBase);
      const auto rounded = RoundedForDrawing(ctx, roundDistances, step, true, chainage);
      // The marker character is dropped and the remainder cut to 15 characters; a name without a
      // marker is written whole.
      const bool prefixed = !name.empty() && (name[0] == '^' || name[0] == '|');
      const std::string shown = prefixed ? text::truncateWin1250(name.substr(1), 15) : name;
      if (labels & 0x1) ctx.Text(shown, x, schemaY + 2.0, kNameStyle, output::kJustifyRight, 0, 0.0, false);
      if (labels & 0x2)
        ctx.Text(FloatToFixedText(rounded.value, Decimals(rounded.decimals)), x, schemaY - 2.0 - h6, kLengthStyle,
                 output::kJustifyRight);
    }

    if (chainOn) {
      // The figure comes from N12, not from the drawn spacing of the nodes. A record with 0 here
      // gets no dimension, though the line up from the node below is still considered.
      const double odl = num(route, 12);
      if (odl != 0) {
        double b = -2.0;
        // The bend stored with this record is written at the previous node, with that node's name
        // and X. Sizes up to 0.1 count as straight.
        const double kt = num(route, 13);
        if (IsSet(o, kBendTexts) && std::abs(kt) > 0.1) {
          // In this mode the angle between the legs is shown: a bend of 30 is written as 150.
          const double angle = katMode ? 180 - std::abs(kt) : std::abs(kt);
          const std::string a = FloatToFixedText(angle, Decimals(roundAngles ? 0 : 1)) + "°";
          // Less than 30 below the frame's top there is little height for one long text, so name
          // and angle stand in two columns on either side of the node's X.
          if (v > -3 && v < 0) {
            ctx.Text("Załom " + prevName, prevX - 0.5, chainY + 2, kLengthStyle, output::kJustifyLeft, 90, 0.0, false);
            ctx.Text(a, prevX + 0.5 + h24, chainY + 2, kLengthStyle, output::kJustifyLeft, 90, 0.0, false);
          } else {
            ctx.Text("Załom " + prevName + " - " + a, prevX - 0.5, chainY + 2, kLengthStyle, output::kJustifyLeft, 90,
                     0.0, false);
          }
          // Lengthens the dimension's b from -2 to clear the bend text: v = -2 gives -(20 - 5) =
          // -15, and positions of 0 or of 3 and more give twelve text heights.
          b = std::abs(v) > 0 && std::abs(v) < 3 ? -(std::abs(10 * v) - 5) : -12 * h24;
        }
        // Comes after the bend case and replaces its value: the length then reaches the line of
        // the node descriptions above the chain.
        if (OptionValue(o, 23) < 0 && IsSet(o, kNodeDescriptionsAbove) && descriptionsY > chainY)
          b = chainY - descriptionsY;
        const auto distance = RoundedForDrawing(ctx, roundDistances, step, false, odl);
        DimensionRecord dim;
        dim.a = -2.0;
        dim.b = b;
        dim.c = 0;
        // Multiplying by dir keeps the length positive when X falls along a mirrored route.
        dim.d = (x - prevX) * dir;
        dim.elevation = ctx.view.YToElevation(chainY);
        dim.x = prevX;
        dim.widthFactor = w24;
        dim.height = h24;
        dim.style = kChainStyle;
        dim.layer = kDimensionLayer;
        dim.upper1 = FloatToFixedText(distance.value, Decimals(distance.decimals));
        dim.orientation = "POZIOMY";
        dim.kind = "WYMIAR";
        DrawDimension(ctx, dim);
      }
      // With the chain hung from the frame's top, a line ties it to the node, ending above the N18
      // elevation by the name height plus 5. It does not depend on N12.
      if (v < 0) ctx.Line(x, chainY, x, ctx.ElevationToY(num(route, 18)) + h13 + 5);
    }

    // Must stay last in the loop, as the schema line, the bend text and the dimension all read the
    // previous node's values.
    prevX = x;
    prevName = name;
  }
}

}  // namespace generators
