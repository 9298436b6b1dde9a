/*
 * Places the vertical texts of one crossing after another on the profile, with a leader line
 * joining them to the crossing. Describe measures the text group, seeks the two route nodes around
 * the crossing, clears the group of earlier ones and of the nodes' texts, and then draws the
 * texts, hands the final X to the caller's callback and draws the leader. Floors, knees and text
 * lengths stay in the object between calls, separately for the upper and lower side, so crossings
 * have to come from left to right along the drawing and share one object.
 */
#include "generators/crossing_placement.h"

#include <algorithm>
#include <cmath>
#include <string_view>

#include "database/number_text.h"
#include "generators/crossing_descriptions.h"
#include "generators/profile_options.h"
#include "platform/text/codepage.h"

namespace generators {

namespace {

constexpr OptionBit kNoSidewaysShift = database::option::CB2301;  // "przesunięcie poziome" cleared
constexpr int kAboveTerrainRow = 24;            // "Opisy nad terenem:" per kind bit
constexpr int kUpperDistanceRow = 23;           // "(- ) pod ramką, (+) nad terenem,  (0) przy obiekcie"
// Same gap as in the node text measuring; the two have to stay equal or groups and node blocks are
// sized by different steps.
constexpr double kLineGap = 0.8;
constexpr double kMoved = 0.0001;

constexpr int kFittingTextLayer = 20;    // "Opis armatury"
constexpr int kCrossingTextLayer = 22;   // "Opis skrzyżowań"
constexpr int kUndergroundTextLayer = 23;  // "Opis uzbr. podz."
constexpr int kOvergroundTextLayer = 24;   // "Opis uzbr. nadz."
constexpr int kLeaderLayer = 25;           // "Linie opisowe"
constexpr std::int32_t kOverground = 32;
constexpr std::int32_t kFittings = 256;

// Shown when upper descriptions overlap because shifting is switched off.
constexpr const char* kUpperDescriptionsOverlap =
    "Niektóre opisy nad terenem nachodzą na siebie: przesunięcie poziome jest wyłączone.";

// Record fields (OpisyPom).
constexpr const char* kText1 = "N88";
constexpr const char* kText2 = "N89";
constexpr const char* kMark1 = "N90";  // _Ozn1
constexpr const char* kMark2 = "N91";  // _Ozn2
constexpr const char* kNote1 = "N92";  // _Opis1
constexpr const char* kNote2 = "N93";  // _Opis2

void showHint(const ProfileContext& ctx, const char* text) {
  if (ctx.view.hints != nullptr) ctx.view.hints->ShowStatusHint(database::HintKind::Notice, text);
}

// Anchor of the leader on the crossing: its axis, or its bottom (top when
// the texts rise) when the bottom level was the one entered.
double anchorY(const CrossingDescription& d, const ProfileContext& ctx, bool upper) {
  const double top = d.bottomY + ctx.MetresToY(d.height);
  const double bottomSide = !upper ? d.bottomY : (d.dy < 0 ? d.bottomY : top);
  if (upper && d.type == "OGRODZENIE") return top;
  const bool casing = (d.type == "OBUDOWA" && d.kind != "OKR.") || d.type == "KAN.";
  // The two branches differ in their default. With both levels or neither entered, a casing uses
  // bottomSide and other types use the axis; a casing switches only when level1 alone is given,
  // the others only when level2 alone is.
  double y = casing ? (d.level1 && !d.level2 ? d.axisY : bottomSide) : (d.level2 && !d.level1 ? bottomSide : d.axisY);
  if (upper && d.type == "ROW" && d.width < 3.0) y = d.groundY;
  return y;
}

}  // namespace

bool IsCrossingType(std::string_view type, std::string_view name) {
  return text::upperWin1250(type) == text::upperWin1250(name);
}

std::array<std::string, 4> CrossingDescriptionLines(std::int32_t bits, db::Dataset& r) {
  auto f = [&](const char* name) { return r.field(name).asString(); };
  if ((bits & 0x1) == 0) return {f(kText1), f(kText2), "", ""};
  const bool notesFirst = (bits & 0x2) != 0;
  const char* first1 = notesFirst ? kNote1 : kMark1;
  const char* first2 = notesFirst ? kNote2 : kMark2;
  const char* other1 = notesFirst ? kMark1 : kNote1;
  const char* other2 = notesFirst ? kMark2 : kNote2;
  return {f(first1), f(first2), (bits & 0x4) != 0 ? f(other1) : "", (bits & 0x8) != 0 ? f(other2) : ""};
}

CrossingDescriptionPlacement::CrossingDescriptionPlacement(double spacing) {
  const double start = spacing == 0.0 ? 0.0 : -9999.0;
  upperX_ = lowerX_ = upperFloor_ = lowerFloor_ = start;
}

void CrossingDescriptionPlacement::Describe(const ProfileContext& ctx, const CrossingDescription& d,
                                            const std::function<void(double, const std::string&)>& tableValues) {
  // Steps, widths and the length of the longest line in the type's style.
  const int style = IsCrossingType(d.type, "Budynek")    ? 15
                    : IsCrossingType(d.type, "Armatura") ? 16
                    : IsCrossingType(d.type, "Kolizja")  ? 18
                                                 : 19;
  const auto& st = ctx.config().textStyleTable[static_cast<std::size_t>(style)];
  std::array<double, 4> s{};
  SetTextSteps({d.lines[0], d.lines[1], d.lines[2], d.lines[3]}, s, st.height + kLineGap);
  DescriptionGroup group{s[0] + s[2], s[1] + s[3]};
  std::size_t longest = 0;
  for (const auto& l : d.lines) longest = std::max(longest, text::win1250Length(l));
  const double length = static_cast<double>(longest) * st.height * st.widthFactor * 0.9;
  const bool collision = IsCrossingType(d.type, "Kolizja") || d.type == "INNE";
  const double userOffset = collision ? 0.0 : ctx.MetresToX(d.userOffset);

  // The neighbouring route nodes and how far their texts reach.
  db::Dataset& route = ctx.cursors.TrasaPom;
  ctx.cursors.SeekRouteNodeAtOrBefore(database::Round(d.chainage * 100));
  auto nodeBlock = [&](bool end) {
    const double x = ctx.ChainageToX(route.field("N8").asFloat());
    NodeTextBlock b{x, x, 0.0, 0.0};
    if (end)
      NodeTextBlockEnd(ctx, b);
    else
      NodeTextBlockStart(ctx, b);
    return b;
  };
  NodeTextBlock left, right;
  // Left and right are sides of the drawing, so against the chainage the left node is the one
  // further along the route. In both branches the right node is read last, because
  // FitBetweenNodeTexts measures the route cursor's current record when it has to go behind that
  // node.
  if (ctx.state.profileDirection >= 0) {
    left = nodeBlock(true);
    route.next();
    right = nodeBlock(false);
  } else {
    route.next();
    left = nodeBlock(true);
    route.prior();
    right = nodeBlock(false);
  }

  const double x = d.x;
  const double origin = ctx.view.profileYOrigin;
  const double endX = ctx.state.profileEndX;
  const bool shifting = !IsSet(ctx.options, kNoSidewaysShift);
  const auto aboveTerrain = static_cast<std::int32_t>(ctx.options.optionFlags[kAboveTerrainRow]);
  const char mark = d.placement.empty() ? '\0' : d.placement[0];
  // The kind's option bit is only the default: '&' forces the lower side and '^' the upper.
  const bool upper = ((aboveTerrain & d.kindBit) != 0 && mark != '&') || mark == '^';

  std::string verdict;
  std::int32_t justification = output::kJustifyLeft;
  double y0 = 0, y1 = 0, y2 = 0, kneeA = 0, kneeB = 0, p = x;
  if (upper) {
    upperLength_ = length;
    upperX_ = KeepDescriptionClear(ctx, group, x + userOffset, upperFloor_);
    FitBetweenNodeTexts(ctx, DescriptionSide::Upper, upperX_, upperFloor_, verdict, group, right.upperX,
                        left.upperX, endX);
    y0 = anchorY(d, ctx, true);
    if (d.type == "OGRODZENIE") {
      y1 = y0 + 1;
    } else if (d.dy < 0) {
      justification = output::kJustifyRight;
      y1 = y0 - 1 - length + 10 * d.dy;
    } else {
      y1 = y0 + 1 + length + 10 * d.dy;
    }
    const double above = OptionValue(ctx.options, kUpperDistanceRow);
    if (d.offsetY) {
      y2 = d.dy < 0 ? y0 - 2 : y0 + 2;
    } else if (above > 0 || d.kindBit == kOverground || d.kindBit > 64) {
      y2 = d.groundY + 10 * above;
      y1 = y2 + 1 + length;
      // Keeps the text above the anchor, or above the ground for kinds over 64. With ground 50,
      // distance 2 and length 15, y2 is 70 and y1 is 86; an anchor at 75 lifts them to 77 and 93.
      const double lowest = d.kindBit > 64 ? d.groundY + 2 : y0 + 2;
      if (lowest > y2) {
        y2 = lowest;
        y1 = y2 + 1 + length;
      }
    } else {
      y2 = y0 + 2;
    }
    const bool moved = std::abs(upperX_ - x) > kMoved;
    if (!moved) {
      upperKnee_ = 9999;
      kneeA = kneeB = y1;
    } else {
      // Successive shifted groups can lower the knee here, while the next line keeps it at least
      // 10 plus the previous text's length above the origin. The anchor is the lower limit for
      // both bends, so a knee at 60 with y0 at 75 puts both at 75.
      upperKnee_ = std::min(upperKnee_, y1 - 10 - length);
      upperKnee_ = std::max(upperKnee_, origin + 10 + previousUpperLength_);
      kneeA = std::max(upperKnee_, y0);
      kneeB = std::max(upperKnee_ + 10, y0);
    }
    if (!shifting) {
      // Written where it stands; the user is told that texts overlap.
      if (moved) showHint(ctx, kUpperDescriptionsOverlap);
      upperX_ = x;
    }
    p = upperX_;
  } else {
    lowerLength_ = length;
    lowerX_ = KeepDescriptionClear(ctx, group, x + userOffset, lowerFloor_);
    FitBetweenNodeTexts(ctx, DescriptionSide::Lower, lowerX_, lowerFloor_, verdict, group, right.lowerX,
                        left.lowerX, endX);
    y0 = anchorY(d, ctx, false);
    y1 = origin;
    if (left.lowerX != lastLeftNode_) {
      // A new interval between two nodes: the knee starts afresh above the
      // left node's own texts.
      previousLowerLength_ = left.lowerLength;
      lowerKnee_ = -9999999999.0;
    }
    const bool moved = std::abs(lowerX_ - x) > kMoved;
    y2 = origin;
    if (shifting) {
      if (moved) {
        // The knee only rises within a run of shifted groups. With origin 0, length 15 and a
        // previous length of 25 it becomes 35, so the bends lie at 35 and 25; an anchor at 30
        // lowers the first to 30.
        lowerKnee_ = std::max(lowerKnee_, origin + 10 + length);
        lowerKnee_ = std::max(lowerKnee_, origin + 10 + previousLowerLength_);
        kneeA = std::min(lowerKnee_, y0);
        kneeB = std::min(lowerKnee_ - 10, y0);
      } else {
        lowerKnee_ = -9999999999.0;
        kneeA = kneeB = y1;
      }
      p = lowerX_;
    } else {
      lowerKnee_ = -9999999999.0;
      kneeA = kneeB = y1;
      if (moved) {
        // Stacked above the previous description while it stays under the
        // pipe; beyond that it overlaps, and the user is told.
        if (origin + previousLowerLength_ + lowerLength_ < d.invertY) {
          // The lengths add up so that the next text starts above this one: with origin 0, lengths
          // of 15 and invertY 40, the second starts at 15 and leaves 30, while a third would need
          // 45 and is not stacked.
          y2 = origin + previousLowerLength_;
          lowerLength_ += previousLowerLength_;
        } else {
          showHint(ctx, kDescriptionsTooLarge);
        }
      }
      lowerX_ = x;
      p = x;
    }
  }

  // The texts.
  const int layer = IsCrossingType(d.type, "Armatura") ? kFittingTextLayer
                    : collision                 ? kCrossingTextLayer
                    : d.kindBit == kOverground  ? kOvergroundTextLayer
                                                : kUndergroundTextLayer;
  ctx.SetLayer(layer);
  const double xt = d.offsetX ? 10 * d.dx : -0.5;
  y2 += d.offsetY ? 10 * d.dy : 1;
  const double g = group.leftWidth, h = group.rightWidth;
  const std::array<std::pair<std::size_t, double>, 4> placed = {{
      {0, p + xt - g + s[0]},
      {2, p + xt - g + s[0] + s[2]},
      {1, p + xt + h - s[3]},
      {3, p + xt + h},
  }};
  for (const auto& [line, tx] : placed)
    if (!d.lines[line].empty()) ctx.Text(d.lines[line], tx, y2, style, justification, 90);

  tableValues(p, verdict);

  // The leader line from the crossing to its texts.
  if (!((aboveTerrain & d.kindBit) != 0 && d.type == "OGRODZENIE")) {
    ctx.SetLayer(kLeaderLayer);
    // With shifting off p equals x, so the leader is straight whatever the knees hold; kinds above
    // 64 other than fittings also get a straight one when it ends at or below the origin.
    const bool knees = std::abs(p - x) > kMoved &&
                       !(d.kindBit > 64 && d.kindBit != kFittings && y1 <= origin);
    if (knees) {
      std::array<output::PolyVertex, 4> v{};
      output::SetPolyVertex(v[0], x, y0, 0);
      output::SetPolyVertex(v[1], x, kneeA, 0);
      output::SetPolyVertex(v[2], p, kneeB, 0);
      output::SetPolyVertex(v[3], p, y1, 0);
      ctx.Polyline(v, 0);
    } else {
      ctx.Line(x, y0, x, y1);
    }
  }

  lastLeftNode_ = left.lowerX;
  // The maximum keeps a floor from moving back left; the next call takes it as the limit for its
  // group's left edge.
  lowerFloor_ = std::max(lowerFloor_, lowerX_ + h);
  upperFloor_ = std::max(upperFloor_, upperX_ + h);
  previousLowerLength_ = lowerLength_;
  previousUpperLength_ = upperLength_;
}

}  // namespace generators
