/*
 * Works out how wide the texts stacked at a route node are and finds a free X for a crossing's
 * group of texts between two such nodes. Both block routines take the node from the current record
 * of the route cursor through readNode, so the caller has to move that cursor first. Their results
 * become the limits passed to FitBetweenNodeTexts, which measures the right neighbour once more
 * when the gap is too narrow. KeepDescriptionClear handles the groups placed earlier and may
 * change the group's widths, so it has to run before the fitting.
 */
#include "generators/crossing_descriptions.h"

#include <cmath>
#include <cstdint>
#include <vector>

#include "generators/profile_options.h"
#include "platform/text/codepage.h"

namespace generators {

namespace {

constexpr int kNodeStyle = 15;
constexpr int kInflowStyle = 17;
constexpr double kLineGap = 0.8;
constexpr double kSeparateAngleLength = 20.0;

constexpr OptionBit kAngleAsText = database::option::CB1208;             // "Opis tekstowy:"
constexpr OptionBit kAngleOnOwnLine = database::option::RG1209;         // "osobny opis na linii PZ"
constexpr OptionBit kMoveBehindLine = database::option::CB2302;           // "przesunięcie opisu za linię"
constexpr OptionBit kNodeDescriptionUp = database::option::CB2303;        // "przesunięcie opisu węzła w górę"
constexpr OptionBit kNodesAboveTerrain = database::option::CB2408;       // "Opisy nad terenem:" "Węzły"
constexpr OptionBit kInflowsAboveTerrain = database::option::CB2410;    // "Opisy nad terenem:" "Włączenia"

// Route record fields (TrasaPom).
constexpr const char* kNodeText = "N88";  // _Text1
constexpr const char* kPointNumber = "N5";  // Obiekt
constexpr const char* kBendAngle = "N48";   // OKt
constexpr const char* kInflowLevels[4] = {"N113", "N114", "N115", "N116"};  // _RW1.._RW4
constexpr const char* kInflowSizes[4] = {"N118", "N119", "N120", "N121"};   // _D1.._D4
constexpr const char* kInflowTexts[4] = {"N126", "N127", "N128", "N129"};   // OpisW1..OpisW4
// Profile record fields (ProfilePom).
constexpr const char* kProfileNumber = "N2";  // Profil
constexpr const char* kProfileInflow = "N43";  // _D1
constexpr const char* kProfileText = "N49";   // _Opis
// Project record field (ProjektyPom).
constexpr const char* kDescriptionBits = "N4";  // Wersja

struct StyleSize {
  double height;
  double widthFactor;
};
StyleSize styleOf(const ProfileContext& ctx, int s) {
  const auto& st = ctx.config().textStyleTable[static_cast<std::size_t>(s)];
  return {st.height, st.widthFactor};
}
// Estimated from the character count in the code page, so an accented letter counts once however
// many bytes it takes: 10 characters at height 2 and width factor 0.8 give 16.
double textLength(std::string_view text, StyleSize s) {
  return static_cast<double>(text::win1250Length(text)) * s.height * s.widthFactor;
}

// One side's stack of lines while a block is measured.
struct SideStack {
  double first = 0.0;  // the first line's step, 0 until a line is counted
  bool found = false;
  double sum = 0.0;
  double* length = nullptr;
};

// What the two block routines read of the node under the route cursor.
struct NodeTexts {
  std::string nodeText;
  bool nodeTextShown = false;   // the description, or the bend angle joined to it
  bool separateAngle = false;   // the bend angle on a line of its own
  std::int32_t pointNumber = 0;
  bool profileInflow = false;   // the profile's own inflow (its first point)
  std::string profileText;
  std::vector<std::string> inflowTexts;  // slots whose level and size hold values
  bool twoLines = false;        // descriptions written on two lines each
};

NodeTexts readNode(const ProfileContext& ctx) {
  db::Dataset& route = ctx.cursors.TrasaPom;
  NodeTexts n;
  n.nodeText = route.field(kNodeText).asString();
  n.pointNumber = static_cast<std::int32_t>(route.field(kPointNumber).asInteger());
  const double angle = std::abs(route.field(kBendAngle).asFloat());
  // The bend angle is written only at nodes with a positive number, and not for a straight run:
  // 179.6 rounds to 180 and is dropped, 179.4 is kept. The absolute value above makes -180 count
  // as straight too.
  const bool angleDrawn = n.pointNumber > 0 && IsSet(ctx.options, kAngleAsText) && angle >= 0.1 &&
                          std::nearbyint(angle) != 180.0;
  const bool ownLine = IsSet(ctx.options, kAngleOnOwnLine);
  // True with an empty description when the angle joins it; the line then takes its strip although
  // its measured length is 0.
  n.nodeTextShown = !n.nodeText.empty() || (angleDrawn && !ownLine);
  n.separateAngle = angleDrawn && ownLine;
  db::Dataset& profile = ctx.cursors.ProfilePom;
  n.profileInflow = n.pointNumber == 0 && (profile.field(kProfileInflow).asFloat() > 0 ||
                                           profile.field(kProfileNumber).asInteger() > 0);
  n.profileText = profile.field(kProfileText).asString();
  // A slot counts by its level and size, not by its text, so an inflow with an empty description
  // still takes a strip.
  for (int i = 0; i < 4; ++i)
    if (!route.field(kInflowLevels[i]).asString().empty() && !route.field(kInflowSizes[i]).asString().empty())
      n.inflowTexts.push_back(route.field(kInflowTexts[i]).asString());
  const auto bits = ctx.cursors.ProjektyPom.field(kDescriptionBits).asInteger();
  // Both bits are needed: 5 gives two lines, 1 or 4 alone gives one.
  n.twoLines = (bits & 0x1) != 0 && (bits & 0x4) != 0;
  return n;
}

}  // namespace

// Sums the steps of all lines on a side and takes off the first one, because that strip lies
// before the node's X. With a step of 3 and three single lines the end is 9 - 3 = 6 past the node;
// with two lines per description it is 18 - 3 = 15, as the first step is not doubled.
void NodeTextBlockEnd(const ProfileContext& ctx, NodeTextBlock& block) {
  block.upperLength = block.lowerLength = 0.0;
  const NodeTexts n = readNode(ctx);
  const StyleSize s15 = styleOf(ctx, kNodeStyle), s17 = styleOf(ctx, kInflowStyle);
  const double lines = n.twoLines ? 2.0 : 1.0;
  const double nodeStep = (s15.height + kLineGap) * lines;
  SideStack upper{0, false, 0, &block.upperLength}, lower{0, false, 0, &block.lowerLength};

  if (n.nodeTextShown) {
    SideStack* side = IsSet(ctx.options, kNodesAboveTerrain) ? &upper
                      : !IsSet(ctx.options, kNodeDescriptionUp) ? &lower
                                                                 : nullptr;  // hangs down: no strip
    if (side) {
      side->first = s15.height + kLineGap;
      side->found = true;
      side->sum += nodeStep;
      *side->length = textLength(n.nodeText, s15);
    }
  }
  if (n.separateAngle) {
    if (!lower.found) lower.first = s15.height + kLineGap;
    lower.found = true;
    lower.sum += nodeStep;
    // The fixed length is used only when the node text has left the lower length at 0; an inflow
    // counted later on this side overwrites it.
    if (block.lowerLength == 0.0) block.lowerLength = kSeparateAngleLength;
  }
  auto countInflow = [&](const std::string& text) {
    SideStack& side = IsSet(ctx.options, kInflowsAboveTerrain) ? upper : lower;
    if (!side.found) side.first = s17.height + kLineGap;
    side.found = true;
    side.sum += (s17.height + kLineGap) * lines;
    *side.length = textLength(text, s17) * 0.9;
  };
  if (n.profileInflow) countInflow(n.profileText);
  for (const std::string& t : n.inflowTexts) countInflow(t);

  block.upperX += upper.sum - upper.first;
  block.lowerX += lower.sum - lower.first;
}

// Measures only the strip before the node, so the first line on each side decides and doubled
// lines make no difference. The lengths can still be overwritten by later inflows until both sides
// have a line.
void NodeTextBlockStart(const ProfileContext& ctx, NodeTextBlock& block) {
  block.upperLength = block.lowerLength = 0.0;
  const NodeTexts n = readNode(ctx);
  const StyleSize s15 = styleOf(ctx, kNodeStyle), s17 = styleOf(ctx, kInflowStyle);
  SideStack upper{0, false, 0, &block.upperLength}, lower{0, false, 0, &block.lowerLength};
  const bool hangs = IsSet(ctx.options, kNodeDescriptionUp);

  if (n.nodeTextShown) {
    if (IsSet(ctx.options, kNodesAboveTerrain)) {
      if (!hangs) {
        upper.first = s15.height + kLineGap;
        upper.found = true;
      }
      block.upperLength = textLength(n.nodeText, s15);
    } else if (!hangs) {
      lower.first = s15.height + kLineGap;
      lower.found = true;
      block.lowerLength = textLength(n.nodeText, s15);
    }
  }
  // Only the first line of each side matters: stop once both have one.
  auto bothFound = [&] { return upper.found && lower.found; };
  if (!bothFound() && n.separateAngle) {
    lower.first = s15.height + kLineGap;
    lower.found = true;
    if (block.lowerLength == 0.0) block.lowerLength = kSeparateAngleLength;
  }
  auto countInflow = [&](const std::string& text) {
    if (bothFound()) return;
    SideStack& side = IsSet(ctx.options, kInflowsAboveTerrain) ? upper : lower;
    if (!side.found) side.first = s17.height + kLineGap;
    side.found = true;
    *side.length = textLength(text, s17);
  };
  // Against the chainage the profile's own inflow stands after its first point.
  if (n.profileInflow && ctx.state.profileDirection == 1) countInflow(n.profileText);
  for (const std::string& t : n.inflowTexts) countInflow(t);

  block.upperX -= upper.first;
  block.lowerX -= lower.first;
}

void SetTextSteps(const std::array<std::string_view, 4>& texts, std::array<double, 4>& steps, double step) {
  for (std::size_t i = 0; i < texts.size(); ++i)
    if (!texts[i].empty()) steps[i] = step;
}

void FitBetweenNodeTexts(const ProfileContext& ctx, DescriptionSide side, double& pos, double& floor,
                         std::string& verdict, const DescriptionGroup& group, double nextStart, double prevEnd,
                         double endX) {
  const double left = group.leftWidth, right = group.rightWidth;
  if (pos > endX) {
    if (pos - left < prevEnd) pos = prevEnd + left;
    return;
  }
  // The raised floor goes back to the caller and so also limits the groups placed after this one.
  if (prevEnd > floor) floor = prevEnd;
  if (pos - left < prevEnd) pos = prevEnd + left;
  if (pos + right <= nextStart) return;
  // Slide left until the right edge touches the next block, if the left edge then stays past the
  // floor. With floor 100, next start 120 and widths 3 and 3, a group at 119 moves to 117, its
  // left edge at 114.
  if (nextStart - right - left > floor) {
    pos = nextStart - right;
    return;
  }
  // No room between the neighbours: behind the right neighbour's texts.
  const double nodeX = ctx.ChainageToX(ctx.cursors.TrasaPom.field("N8").asFloat());
  NodeTextBlock behind{nodeX, nodeX, 0.0, 0.0};
  NodeTextBlockEnd(ctx, behind);
  pos = (side == DescriptionSide::Upper ? behind.upperX : behind.lowerX) + left;
  if (pos - left < floor) pos = floor + left;
  verdict = "NIE";
}

double KeepDescriptionClear(const ProfileContext& ctx, DescriptionGroup& group, double candidate, double floor) {
  if (candidate - group.leftWidth >= floor) return candidate;
  // Turning the lines needs the reference X itself past the floor and nothing on the right
  // already. With floor 100, candidate 102 and left width 4 the left edge would be 98: turned, the
  // group stays at 102 with widths 0 and 4; otherwise it moves to 104.
  if (IsSet(ctx.options, kMoveBehindLine) && candidate > floor && group.rightWidth == 0.0) {
    group.rightWidth += group.leftWidth;
    group.leftWidth = 0.0;
    return candidate;
  }
  return floor + group.leftWidth;
}

}  // namespace generators
