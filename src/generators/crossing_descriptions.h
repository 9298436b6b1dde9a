#pragma once
// Sizing and placing the vertical description texts of the profile sheet:
// how far the stacked descriptions of a route node reach on either side of
// it, and where a crossing's description group fits between the blocks of
// its two neighbouring nodes without covering them or an earlier group.
//
// A vertical description line takes a strip of the sheet's width, its step:
// its style's height + 0.8. Texts go to two sides: the upper one above the
// terrain and the lower one rising from the top of the profile table.

#include <array>
#include <string>
#include <string_view>

#include "generators/profile_context.h"

namespace generators {

// Where the description texts of a route node reach. Before the call both
// X fields hold the node's drawing X; after it each holds the extent of that
// side's texts and the lengths those of the last text counted (0 when none).
struct NodeTextBlock {
  double upperX = 0.0;
  double lowerX = 0.0;
  double upperLength = 0.0;
  double lowerLength = 0.0;
};

// A node's blocks, read from the current record of the route cursor
// (TrasaPom) with the work profile and project: the end is where the texts
// stacked from the node's X to the right end, the start where the first
// line's strip begins before the node.
void NodeTextBlockEnd(const ProfileContext& ctx, NodeTextBlock& block);
void NodeTextBlockStart(const ProfileContext& ctx, NodeTextBlock& block);

// steps[i] := step for each non-empty texts[i]; the others keep their values.
void SetTextSteps(const std::array<std::string_view, 4>& texts, std::array<double, 4>& steps, double step);

// A crossing's description group: the summed steps of the lines standing
// before its reference X (left) and after it (right).
struct DescriptionGroup {
  double leftWidth = 0.0;
  double rightWidth = 0.0;
};

enum class DescriptionSide { Upper = 1, Lower = 2 };

// Places a group at `pos` on `side` between the end of the left neighbour
// node's block (prevEnd) and the start of the right one's (nextStart), clear
// of earlier groups up to `floor`. When there is no room it goes behind the
// right neighbour's texts (the route cursor's current record is that node)
// and `verdict` becomes "NIE". A group beyond the profile's end (endX) is
// only kept clear of the left neighbour.
void FitBetweenNodeTexts(const ProfileContext& ctx, DescriptionSide side, double& pos, double& floor,
                         std::string& verdict, const DescriptionGroup& group, double nextStart, double prevEnd,
                         double endX);

// The X for the group's reference line that keeps it clear of the groups
// placed before it (which reach up to `floor`). With "przesunięcie opisu za
// linię" a group whose lines all stand on the left may turn them to the
// right of its line instead of moving; the group's widths change then.
double KeepDescriptionClear(const ProfileContext& ctx, DescriptionGroup& group, double candidate, double floor);

}  // namespace generators
