#pragma once
// The pipeline's values in the profile table at one route point: terrain,
// network levels, depths, coordinates and chainage, with the vertical table
// lines at the point, and the distance chains of the two support rows.

#include <array>
#include <cstdint>
#include <string>

#include "generators/pipeline_point.h"
#include "generators/profile_context.h"

namespace generators {

// One side of a point in drawing order: the pipe before or after it.
struct TableSide {
  double level = 0, size = 0, outer = 0, bedding = 0, cover = 0;
};

struct TableTextInput {
  double designTerrain = 0, existingTerrain = 0;  // already rounded to 2 decimals
  TableSide left, right;                          // levels already rounded
  double crownFactor = 1.0, invertFactor = 0.0;
  int levelDecimals = 2;         // rows 3..7
  bool formLeft = false;         // the pipe rows get a left value (rows 1, 2 and above 23 always do)
  bool formRight = false;        // the pipe rows may get a right value
  bool rightAlways = false;      // size letter "M" or "B": a right value even when equal
  double coordX = 0, coordY = 0;  // rows 24, 25, rounded
  int coordDecimals = 2;
  double chainage = 0;  // row 27, rounded
  int chainageDecimals = 2;
  std::array<bool, 29> shown{};
};

struct TableRowTexts {
  std::string left, leftSecond, right, rightSecond;
};
using TableTexts = std::array<TableRowTexts, 29>;

// The texts of every shown row at the point (rows 22, 23 and 26 stay empty).
TableTexts ComputePipelineTableTexts(const TableTextInput& in);

// Values and lines of the point; `prevRightExtent` carries the width the
// previous point's texts took to the right of it and receives this point's.
struct TableCoordinates {
  double x = 0, y = 0;
  int decimals = 2;
};
void DrawPipelineTableValues(const ProfileContext& ctx, const PipelinePoint& p, std::int32_t lastPZ,
                             const TableCoordinates& coords, double previousX, double& prevRightExtent);

// The distance chains of the sliding and fixed supports ("PODPORA" points).
struct SupportChains {
  double lastSliding = 0, lastFixed = 0;
};
// A support point: its tick and the distance from the last support of its
// kind (`fixed` for kind "STALA").
void MarkSupport(const ProfileContext& ctx, SupportChains& chains, double chainage, double x, bool fixed);
// After the walk: the closing distances from the last supports.
void CloseSupportChains(const ProfileContext& ctx, const SupportChains& chains, double lastDrawnChainage,
                        double lastDrawnX, double routeEndChainage);

}  // namespace generators
