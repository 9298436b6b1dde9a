#pragma once
// The limits within which the profile computation chooses a segment's slope
// and the two per-segment rules that use them: the slope of a segment whose
// end level is not entered, and the drop that a node adds between the end of
// one segment and the start of the next.

#include <string>
#include <string_view>

namespace computation {

// Loaded at the start of every profile computation; the object placement and
// the drawing read them afterwards. Slopes are fractions (0.005 is 0.5 %),
// depths metres below the design terrain.
struct SlopeLimits {
  double MinSlope = 0;
  double MaxSlope = 0;
  double MinDepth = 0;
  double MaxDepth = 0;
};

// The four limit entries of a profile or project row: "I min." and "I max."
// in percent, "Z min." and "Z max." in metres (`RC1`..`RC4`).
struct LimitEntries {
  std::string rc1, rc2, rc3, rc4;
};

// The profile's entries win; "/" in the profile's slope entry hands it to the
// project, and "/" in the project's means no slope limit (0). An empty depth
// entry of the profile takes the project's. Throws the number reader's
// conversion error for an entry that is no number ("1.2.").
SlopeLimits SlopeLimitsFrom(const LimitEntries& profile, const LimitEntries& project);

// Levels are kept to whole centimetres when the project asks for it (the
// project's `Az` as an integer is 1 or more); halves go to the even neighbour.
double RoundToCentimetre(double x, bool roundLevels);

// What the slope rule reads besides the segment.
struct SlopeRules {
  SlopeLimits limits;
  bool computeFromEnd = false;  // profile type letter "K"
  bool pressureFlow = false;    // project `ODC` above 0
  bool roundSlopes = false;     // "Zaokrąglony do 0.1%": slopes to 0.001
};

// A slope arrow: the run takes its slope from the levels at its ends.
bool StartsWithSlopeArrow(std::string_view slopeText);

// Slope of one segment walked in direction `dir` (+1 from the start, -1 from
// the end), starting at level `a`: terrain `t` at the segment's far end and
// `tp` at its near end, pipe size `d` (m), length `length` (m). An entered
// slope text is read in percent ("0,5" and "0.5" alike; an arrow gives 0);
// an empty one picks the slope that follows the terrain within the depth
// limits and within the gravity window [1/D, 10/D] (D in millimetres) or,
// under pressure flow, within the window the depth limits give.
double ComputeSegmentSlope(const SlopeRules& rules, std::string_view slopeText, int dir, double a, double t,
                           double tp, double d, double length);

// What the drop rule reads besides the node's entry.
struct DropRules {
  bool axisLevels = false;          // project `Kt` non-zero: levels at the pipe axis
  std::string levelReferenceLetter; // "D", "O", "S", "L" or empty
};

// The drop added to the previous segment's end level at a node, from the
// node's "Próg" entry `c`: a number in metres, or a word whose letters align
// the pipes ("Oś" axes, "Dno" inverts, "Strop" crowns, a second letter "p"
// the previous pipe's size); an empty entry follows the project's level
// reference, or a lift's height when the previous node is a "LIFT". `d` is
// this segment's pipe size, `dp` the previous one's; `previousKind` and
// `previousSizeText` are the previous node's type and size text.
double ComputeReferenceOffset(const DropRules& rules, std::string_view c, std::string_view previousKind,
                              std::string_view previousSizeText, double d, double dp);

}  // namespace computation
