#pragma once
// The routines that draw one profile, in the order the sheet generator's
// per-profile routine calls them. Each draws the current work profile
// (ProfilePom and its detail cursors) within the range of the drawing state,
// through the context's target, drawing index and profile index.

#include "generators/profile_context.h"

namespace generators {

// The caption column and the table header of a new row of profiles (and of
// every stacked table in variant mode); sets rowHeaderDrawn. With the row's
// header drawn and outside variant mode it draws nothing.
void DrawProfileHeader(const ProfileContext& ctx, double captionWidth, double spacing);

// The network schema line under the table; labels 1 writes the names only.
void DrawNetworkSchema(const ProfileContext& ctx, std::int32_t labels);

// The connection arrows of the current route point of TrasaPom at (x, y),
// with their bend angles when `withAngles`; true when a connection was drawn.
bool DrawConnectionSchema(const ProfileContext& ctx, double x, double y, bool withAngles);

// The design ground line, and the existing ground line with its table values.
void DrawDesignTerrain(const ProfileContext& ctx);
void DrawExistingTerrain(const ProfileContext& ctx);

// The pipe, its nodes and the comparison-level changes; raises `top` to the
// highest drawn point.
void DrawPipelineProfile(const ProfileContext& ctx, double& top);

// Slopes, lengths, sizes and descriptions of the segments.
void DrawSegmentAnnotations(const ProfileContext& ctx);

// Trench bands under and over the pipe and the trench descriptions.
void DrawTrenchDimensions(const ProfileContext& ctx);

// The fittings on the pipe (object records "arm").
void DrawFittings(const ProfileContext& ctx);

// The crossing utilities of the profile; `spacing` is the gap before the
// profile on the sheet.
void DrawUtilityCrossings(const ProfileContext& ctx, double spacing);

}  // namespace generators
