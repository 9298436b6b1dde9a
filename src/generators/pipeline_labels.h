#pragma once
// The point-by-point annotations of the pipeline walk that are not the node
// itself: comparison-level changes, the bend marks at the previous point,
// point names in the table and above the profile, coordinate texts and the
// reference line from the comparison-level line to the point.

#include <cstdint>
#include <string>

#include "generators/pipeline_point.h"
#include "generators/pipeline_table_values.h"
#include "generators/profile_context.h"

namespace generators {

class PipelinePointDetails;

// Label trackers kept for one walk.
struct PointLabelTrackers {
  double labelBase = 0;
  double markerY = 0, prevMarkerY = 0;
  bool prevMarkerResult = false;
  double raisedNameY = 0, prevRaisedNameY = 0;
  double nameRowY = 0, runningNameRowY = 0;
  std::string prevName, prevPrefix;
  double prevX = 0;
};
PointLabelTrackers StartPointLabels(const ProfileContext& ctx);

// The comparison level at the point: sets the state's level and jump and
// writes the change texts when the level changes.
void ApplyLevelChange(const ProfileContext& ctx, PipelinePoint& p, std::int32_t& prevLevel);

// The connection schema (through `details`) and the bend marks at the
// previous point.
void DrawSchemaAndBendMarks(const ProfileContext& ctx, const PipelinePoint& p, PointLabelTrackers& t,
                            PipelinePointDetails& details);

// Point names and coordinate texts; returns the coordinates as the table
// writes them. `top` is raised to a raised name.
TableCoordinates DrawPointNames(const ProfileContext& ctx, const PipelinePoint& p, PointLabelTrackers& t,
                                bool laterProfile, double& top);

// Drawing X of the end of the drawn range.
double DrawnRangeEndX(const ProfileContext& ctx);

void DrawReferenceLine(const ProfileContext& ctx, const PipelinePoint& p, bool gotDescription);

void EndPointLabels(PointLabelTrackers& t, const PipelinePoint& p);

}  // namespace generators
