/*
 * Writes the rotated texts at a route point and draws the cross-sections of the inflows joining
 * there. DrawNodeDescriptions places the node's text, then a separate bend angle if asked for,
 * then the inflows; one running offset goes through DrawStackedVerticalTexts, so that texts
 * sharing the lower band stand in successive columns. A tracker carries the previous point's X and
 * text extent, which lets a close neighbour be stacked beyond it. Points must therefore be handled
 * in drawing order, each with DrawNodeDescriptions first and EndPointDescriptions after it with
 * the returned extent. Project and profile data come from the cursors' current records.
 */
#include "generators/node_descriptions.h"

#include <array>
#include <cmath>
#include <string>

#include "database/number_text.h"
#include "generators/crossing_descriptions.h"
#include "generators/profile_options.h"
#include "generators/symbol_helpers.h"
#include "platform/text/codepage.h"

namespace generators {

namespace {

namespace bits {
namespace o = database::option;
constexpr OptionBit kTextDescription = o::CB1208;      // "Opis tekstowy:"
constexpr OptionBit kSeparateAngle = o::RG1209;        // "osobny opis na linii PZ" (clear: "dołączony do opisu PZ")
constexpr OptionBit kAngleAsKat = o::RG1211;           // "Kąt" (clear: "Zał.")
constexpr OptionBit kHangingDescriptions = o::CB2303;  // "przesunięcie opisu węzła w górę"
constexpr OptionBit kFixedDescriptions = o::CB2408;    // "Węzły": at the fixed height
constexpr OptionBit kFixedInflows = o::CB2410;         // "Włączenia": at the fixed height
}  // namespace bits

constexpr std::int32_t kNodeDescriptionLayer = 19;
constexpr std::int32_t kInflowDescriptionLayer = 21;
constexpr std::int32_t kNodeStyle = 13;
constexpr std::int32_t kDescriptionStyle = 15;
constexpr std::int32_t kInflowStyle = 17;
constexpr std::int32_t kPipeLayer = 8;
constexpr std::int32_t kHeatingNetwork = 2;

struct ProjectDescriptionSettings {
  std::int32_t version = 0;  // Wersja: bits 0x1, 0x2, 0x4 choose the lines
  std::int32_t networkKind = 0;
  bool rectangular = false;
  bool pressure = false;
};

ProjectDescriptionSettings projectSettings(const ProfileContext& ctx) {
  db::Dataset& pr = ctx.cursors.ProjektyPom;
  ProjectDescriptionSettings s;
  s.version = static_cast<std::int32_t>(pr.field("N4").asInteger());
  s.networkKind = static_cast<std::int32_t>(pr.field("N8").asInteger());
  // Only the value 1 means rectangular, while any positive N7 means pressure.
  s.rectangular = pr.field("N5").asInteger() == 1;
  s.pressure = pr.field("N7").asInteger() > 0;
  return s;
}

double styleHeight(const ProfileContext& ctx, int style) {
  return ctx.config().textStyleTable[static_cast<std::size_t>(style)].height;
}
double styleWidth(const ProfileContext& ctx, int style) {
  return ctx.config().textStyleTable[static_cast<std::size_t>(style)].widthFactor;
}

// The fixed height of descriptions over the node, or under the frame for a
// negative setting.
double fixedDescriptionY(const ProfileContext& ctx, const PipelinePoint& p) {
  // The setting counts in tens of drawing units: 2 is 20 above the node's top, -2 is 20 below the
  // frame's inner top. 0 leaves one node-name height plus 3 above the node.
  const double v = OptionValue(ctx.options, 23);
  if (v > 0) return p.y.nodeTop + 10 * v;
  if (v == 0) return p.y.nodeTop + styleHeight(ctx, kNodeStyle) + 3;
  return ctx.state.sheetBottomY + OptionDistance(ctx.options, 1) - 2 * OptionDistance(ctx.options, 2) + 10 * v;
}

// The bend angle as the descriptions write it; empty for a straight run or
// a reversal.
std::string angleText(const ProfileContext& ctx, double bend) {
  const double size = std::abs(bend);
  if (size < 0.1 || database::Round(size) == 180) return {};
  // The first form drops the sign and gives the angle between the legs, so -30 becomes 150; the
  // other writes the bend with its sign.
  const double a = IsSet(ctx.options, bits::kAngleAsKat) ? 180 - size : bend;
  const int decimals = IsSet(ctx.options, opt::kRoundAngleValue) ? 0 : 1;
  return database::FloatToFixedText(a, database::Decimals(decimals)) + "°";
}

}  // namespace

// Without bit 0x1 only a is written and the other bits have no effect. With it, b is written, or c
// when 0x2 is set, and 0x4 adds the other one: 1 gives b, 3 gives c, 5 gives b then c, 7 gives c
// then b. The layer is left switched.
void DrawStackedVerticalTexts(const ProfileContext& ctx, bool advance, std::int32_t layer, std::int32_t style,
                              std::int32_t justification, double x, double y, double& offset, std::string_view a,
                              std::string_view b, std::string_view c) {
  ctx.SetLayer(layer);
  const std::int32_t version = static_cast<std::int32_t>(ctx.cursors.ProjektyPom.field("N4").asInteger());
  std::string_view first = a, second;
  if ((version & 0x1) != 0) {
    const bool swapped = (version & 0x2) != 0;
    first = swapped ? c : b;
    if ((version & 0x4) != 0) second = swapped ? b : c;
  }
  const double step = 0.8 + styleHeight(ctx, style);
  double at = x + offset;
  int written = 0;
  for (std::string_view line : {first, second}) {
    // An empty line takes no column: the second line moves into its place and the offset grows
    // only for what was written.
    if (line.empty()) continue;
    ctx.Text(line, at + written * step, y, style, justification, 90);
    ++written;
  }
  if (advance) offset += written * step;
}

void DrawInflowMark(const ProfileContext& ctx, bool connect, bool visible, std::int32_t restoreLayer, double x,
                    double y, double crownY, double invertY, double d, double wall, double hFactor, double chainage) {
  const ProjectDescriptionSettings s = projectSettings(ctx);
  const bool heating = s.networkKind == kHeatingNetwork;
  // The rectangular section is two nested boxes, the bore and the outside: size 0.2 with a wall of
  // 0.01 gives 0.2 and 0.22.
  auto section = [&](double xi) {
    if (s.rectangular) {
      DrawCrossingBox(ctx, restoreLayer, xi, y, d, d, hFactor);
      DrawCrossingBox(ctx, restoreLayer, xi, y, d + 2 * wall, d + 2 * wall, hFactor);
    } else {
      DrawCrossingCircle(ctx, restoreLayer, xi, y, d / 2, d / 2, wall, hFactor);
    }
  };
  // A heating network has two pipes side by side, their axes 0.8 of the size to either side of x.
  // Division by hFactor turns metres into drawing units.
  if (heating) {
    section(x - 0.8 * d / hFactor);
    section(x + 0.8 * d / hFactor);
  } else {
    section(x);
  }
  // A chainage of exactly 0.5 still counts as the route's start. Under pressure the joining lines
  // are drawn even when visible is false.
  if (!connect || !(chainage > 0.5) || !(visible || s.pressure)) return;
  double to;
  // An axis between invert and crown already lies within the main pipe, so there is nothing to
  // join.
  if (y > crownY)
    to = crownY;
  else if (y < invertY)
    to = invertY;
  else
    return;
  // The side edges of both pipes: the axes at ±0.8 of the size, each with half a size to either
  // side, give ±0.3 and ±1.3.
  const std::array<double, 4> heatingXs{-1.3, -0.3, 1.3, 0.3};
  if (heating) {
    for (double k : heatingXs) ctx.Line(x + k * d / hFactor, y, x + k * d / hFactor, to);
  } else {
    ctx.Line(x - d / 2 / hFactor, y, x - d / 2 / hFactor, to);
    ctx.Line(x + d / 2 / hFactor, y, x + d / 2 / hFactor, to);
  }
}

double DrawNodeDescriptions(const ProfileContext& ctx, const PipelinePoint& p, const DescriptionTracker& previous) {
  const output::DrawingOptions& o = ctx.options;
  db::Dataset& profile = ctx.cursors.ProfilePom;
  const double profileInflowSize = profile.field("N43").asFloat();
  const std::int32_t profileNumber = static_cast<std::int32_t>(profile.field("N2").asInteger());
  const bool textDescription = IsSet(o, bits::kTextDescription);
  bool anyInflow = false;
  for (const auto& in : p.inflows) anyInflow = anyInflow || in.used;
  // The profile's own inflow belongs only to a point with obiekt 0, and a positive size or profile
  // number is enough to call for it.
  const bool ownInflow = p.obiekt == 0 && (profileInflowSize > 0 || profileNumber > 0);
  if (p.text1.empty() && !(p.obiekt > 0 && p.bendAngle != 0 && textDescription) && !ownInflow && !anyInflow)
    return 0.0;

  const int dir = ctx.state.profileDirection;
  const double origin = ctx.view.profileYOrigin;
  const std::string angle = angleText(ctx, p.bendAngle);
  const bool angled = p.obiekt > 0 && textDescription && !angle.empty();
  const auto& words = ctx.shell.angleWords;
  std::array<std::string, 3> lines{p.text1, p.ozn1, p.opis1};
  // The angle is added to all three texts because the project's bits decide only later which of
  // them are written. An empty text becomes the angle alone, without the comma.
  if (angled && !IsSet(o, bits::kSeparateAngle)) {
    for (std::size_t i = 0; i < lines.size(); ++i)
      lines[i] = lines[i].empty() ? words[i] + angle : lines[i] + ", " + words[i] + angle;
  }

  double offset = -0.5;
  double extent = 0.0;
  if (!lines[0].empty() || !lines[1].empty() || !lines[2].empty()) {
    const double h15 = styleHeight(ctx, kDescriptionStyle);
    // An estimate from the character count of the first text: ten characters at height 2.5 and
    // width factor 0.8 give 20 + 1 = 21.
    extent = text::win1250Length(lines[0]) * h15 * styleWidth(ctx, kDescriptionStyle) + 1;
    const bool fixedFlag = IsSet(o, bits::kFixedDescriptions);
    const bool hanging = IsSet(o, bits::kHangingDescriptions);
    double y;
    std::int32_t justification;
    // The point's prefix overrides the option: "&" keeps its text out of the fixed height, "^"
    // puts it there regardless.
    if ((fixedFlag && p.markPrefix != "&") || p.markPrefix == "^") {
      y = fixedDescriptionY(ctx, p);
      justification = output::kJustifyLeft;
    } else {
      const bool markerBelow = IsSet(o, opt::kSchema) && !IsSet(o, opt::kSchemaAboveNode);
      const double b = p.y.nodeFoundation - (markerBelow ? 15 : 5);
      // Closer than about one text height to the previous description, the two would overlap. The
      // factor dir makes the distance positive in a mirrored profile, and the first point, having
      // no prevX, never counts as crowded.
      const bool crowding = previous.prevX && (p.x - *previous.prevX) * dir < h15 + 0.5 + 0.0001;
      if (hanging) {
        justification = output::kJustifyRight;
        y = b;
        // Stacks below the neighbour's text only if both fit above the origin: b = 100, a previous
        // extent of 30 and an own extent of 21 reach down to 49. The extents are then added, so a
        // third close point clears both; otherwise the text keeps its normal height.
        if (crowding && b - previous.prevExtent - extent > origin) {
          y = b - previous.prevExtent - 1;
          extent += previous.prevExtent;
        }
      } else {
        justification = output::kJustifyLeft;
        y = origin + 1;
        // The same rule upwards from the origin, with b as the limit.
        if (crowding && origin + previous.prevExtent + extent < b) {
          y = origin + previous.prevExtent + 1;
          extent += previous.prevExtent;
        }
      }
    }
    // Only a text standing in the lower band uses up columns there. Hanging and fixed texts leave
    // the offset alone, so the angle and inflow texts start at the first column.
    const bool advance = !hanging && (!fixedFlag || p.markPrefix == "&") && p.markPrefix != "^";
    DrawStackedVerticalTexts(ctx, advance, kNodeDescriptionLayer, kDescriptionStyle, justification, p.x, y, offset,
                             lines[0], lines[1], lines[2]);
  }
  if (angled && IsSet(o, bits::kSeparateAngle)) {
    DrawStackedVerticalTexts(ctx, true, kNodeDescriptionLayer, kDescriptionStyle, output::kJustifyLeft, p.x,
                             origin + 1, offset, words[0] + angle, words[1] + angle, words[2] + angle);
  }

  const bool fixedInflows = IsSet(o, bits::kFixedInflows);
  // Unlike the node's text, fixed inflow texts stay over the node for a negative setting too, at
  // the same height as for 0.
  double inflowY = origin + 1;
  if (fixedInflows) {
    const double v = OptionValue(o, 23);
    inflowY = v > 0 ? p.y.nodeTop + 10 * v : p.y.nodeTop + styleHeight(ctx, kNodeStyle) + 3;
  }
  // A positive invert factor means the stored levels are pipe axes; otherwise half the size is
  // added, so level 100.0 with size 0.2 has its axis at 100.1.
  const bool axisLevels = ctx.state.invertFactor > 0;
  const double fX = ctx.view.drawingFactorX;
  if (ownInflow) {
    const double level = profile.field("N41").asFloat();
    const double axis = axisLevels ? level : level + profileInflowSize / 2;
    DrawStackedVerticalTexts(ctx, !fixedInflows, kInflowDescriptionLayer, kInflowStyle, output::kJustifyLeft, p.x,
                             inflowY, offset, profile.field("N49").asString(), profile.field("N50").asString(),
                             profile.field("N51").asString());
    // Passing false for connect draws the section alone, without lines to the main pipe. The wall
    // is taken as a twentieth of the size.
    DrawInflowMark(ctx, false, false, kPipeLayer, p.x, ctx.ElevationToY(axis), p.y.inCrown, p.y.inInvert,
                   profileInflowSize, profileInflowSize / 20, fX, p.chainage);
  }
  for (const auto& in : p.inflows) {
    if (!in.used) continue;
    const double axis = axisLevels ? in.level : in.level + in.size / 2;
    DrawStackedVerticalTexts(ctx, !fixedInflows, kInflowDescriptionLayer, kInflowStyle, output::kJustifyLeft, p.x,
                             inflowY, offset, in.text, in.generated, in.generatedSecond);
    DrawInflowMark(ctx, true, p.status.empty(), kPipeLayer, p.x, ctx.ElevationToY(axis), p.y.inCrown, p.y.inInvert,
                   in.size, in.size / 20, fX, p.chainage);
  }
  return extent;
}

// The tracker takes the longer of the lower text block and the description. An extent of 1 or less
// counts as none, since an empty first text still yields the added 1.
void EndPointDescriptions(const ProfileContext& ctx, const PipelinePoint& p, double extent,
                          DescriptionTracker& tracker) {
  NodeTextBlock block{p.x, p.x, 0, 0};
  if (ctx.state.profileDirection > 0)
    NodeTextBlockEnd(ctx, block);
  else
    NodeTextBlockStart(ctx, block);
  tracker.prevX = block.lowerX;
  tracker.prevExtent = block.lowerLength > extent ? block.lowerLength : (extent > 1 ? extent : 0.0);
}

}  // namespace generators
