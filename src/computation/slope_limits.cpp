/*
 * Resolves slope and depth limits from profile and project entries, then applies them when
 * choosing a segment's slope. A slope starts from the depth limits and the terrain, is held to a
 * window, and is then corrected for minimum slope, maximum slope and rounding, in that order. The
 * drop at a node is a separate rule based on pipe sizes and the level reference.
 */
#include "computation/slope_limits.h"

#include <algorithm>

#include "computation/win1250_chars.h"
#include "database/number_text.h"

namespace computation {

namespace {

bool containsSlash(std::string_view s) { return s.find('/') != std::string_view::npos; }

double slopeLimit(std::string_view profileEntry, std::string_view projectEntry) {
  std::string_view entry;
  // A profile entry of "/" with a project entry of "2" gives 0.02.
  if (!profileEntry.empty() && !containsSlash(profileEntry))
    entry = profileEntry;
  else if (containsSlash(projectEntry))
    return 0.0;
  else
    entry = projectEntry;
  return database::ParseFloatText(entry) * 0.01;
}

double depthLimit(std::string_view profileEntry, std::string_view projectEntry) {
  return database::ParseFloatText(profileEntry.empty() ? projectEntry : profileEntry);
}

// One character of the entry, as the rules compare it (either case).
bool charIs(std::string_view text, std::size_t position, char lower) {
  const std::string c = midChars(text, position, 1);
  // The size test comes first, so a missing character matches nothing and is not indexed.
  return c.size() == 1 && (c[0] == lower || c[0] == lower - ('a' - 'A'));
}

}  // namespace

SlopeLimits SlopeLimitsFrom(const LimitEntries& profile, const LimitEntries& project) {
  SlopeLimits l;
  l.MinSlope = slopeLimit(profile.rc1, project.rc1);
  l.MaxSlope = slopeLimit(profile.rc2, project.rc2);
  l.MinDepth = depthLimit(profile.rc3, project.rc3);
  l.MaxDepth = depthLimit(profile.rc4, project.rc4);
  return l;
}

double RoundToCentimetre(double x, bool roundLevels) {
  if (!roundLevels) return x;
  return static_cast<double>(database::Round(x * 100.0)) / 100.0;
}

bool StartsWithSlopeArrow(std::string_view slopeText) {
  return slopeText.starts_with("<-") || slopeText.starts_with("->");
}

double ComputeSegmentSlope(const SlopeRules& rules, std::string_view slopeText, int dir, double a, double t,
                           double tp, double d, double length) {
  // An entered slope returns at once, bypassing limits and rounding: "0.5" gives 0.005.
  if (!slopeText.empty()) {
    if (StartsWithSlopeArrow(slopeText)) return 0.0;
    return database::ParseFloatText(slopeText) * 0.01;
  }
  const SlopeLimits& lim = rules.limits;
  // Tiny sizes and lengths are replaced by a huge number, which avoids division by zero and makes
  // the quotients almost nil.
  const double sizeMm = d < 0.001 ? 1000000.0 : d * 1000.0;
  const double len = length < 0.01 ? 1000000.0 : length;
  // Slopes that bring the far end to the minimum and to the maximum depth,
  // and the slope of the terrain.
  const double sMin = dir * (t - lim.MinDepth - a) / len;
  // With dir 1, a = 100, t = 102, depths 1 and 3 and length 50, sMin is 0.02 and sMax -0.02.
  // Walking from the end reverses their order, hence the swap below.
  double sMax = dir * (t - lim.MaxDepth - a) / len;
  const double sT = dir * (t - tp) / len;

  double lo = 0, hi = 0;
  if (rules.pressureFlow) {
    lo = rules.computeFromEnd ? sMin : sMax;
    hi = rules.computeFromEnd ? sMax : sMin;
  } else {
    lo = 1.0 / sizeMm;
    hi = 10.0 / sizeMm;
    // Together with the later cap, a positive MaxSlope replaces 10/D as the upper bound under
    // gravity flow.
    if (lim.MaxSlope > hi) hi = lim.MaxSlope;
  }
  if (lim.MinSlope > 0 && lim.MinSlope < lo) lo = lim.MinSlope;
  if (lim.MaxSlope > 0 && lim.MaxSlope < hi) hi = lim.MaxSlope;

  // Follows the terrain without passing the minimum-depth slope: with the numbers above and tp =
  // 101.5, sMax becomes 0.01.
  sMax = std::min(std::max(sMax, sT), sMin);
  const double preferred = rules.computeFromEnd ? sMin : sMax;

  double r = preferred < lo ? lo : (preferred < hi ? preferred : hi);
  // The minimum applies to the steepness in either direction: with MinSlope 0.005, 0.002 becomes
  // 0.005 and -0.002 becomes -0.005.
  if (r >= 0) {
    if (lim.MinSlope > r) r = lim.MinSlope;
  } else if (r > -lim.MinSlope) {
    r = -lim.MinSlope;
  }
  if (rules.pressureFlow && lim.MaxSlope > lim.MinSlope) {
    if (r >= 0)
      r = std::min(r, lim.MaxSlope);
    else
      r = std::max(r, -lim.MaxSlope);
  }
  if (rules.roundSlopes) r = static_cast<double>(database::Round(r * 1000.0)) / 1000.0;
  return r;
}

double ComputeReferenceOffset(const DropRules& rules, std::string_view c, std::string_view previousKind,
                              std::string_view previousSizeText, double d, double dp) {
  const bool axis = rules.axisLevels;
  const std::string_view letter = rules.levelReferenceLetter;
  // Must precede the lift rule: with axis levels an empty entry adds no drop, even after a lift.
  if (c.empty() && axis) return 0.0;
  if (c.empty() && previousKind == "LIFT") {
    // A lift's height: centimetres when marked, millimetres above 10, else metres.
    double n = database::ParseFloatText(previousSizeText);
    if (n > 10) n /= previousSizeText.find("cm") != std::string_view::npos ? 100.0 : 1000.0;
    return -n;
  }
  if (charIs(c, 1, 'p')) return axis ? (d + dp) / 2 : dp;
  // For d = 0.2 and dp = 0.3 without axis levels, aligned axes give 0.05, crowns 0.1 and inverts
  // 0.
  if (charIs(c, 0, 'o') || (c.empty() && letter == "O")) return axis ? 0.0 : (dp - d) / 2;
  if (charIs(c, 1, 't') || (c.empty() && letter == "S")) return axis ? (dp - d) / 2 : dp - d;
  if (charIs(c, 0, 'd') || (c.empty() && letter == "D")) return axis ? (d - dp) / 2 : 0.0;
  return database::ParseFloatText(c);
}

}  // namespace computation
