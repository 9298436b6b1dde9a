#pragma once
// What a node of the pipeline profile shows besides its manhole: the
// connection pieces its index letters ask for, the gully or drain inlet of
// an inlet node, the drop pipe of a cascade manhole and the inner details of
// the special chambers (drop, weir, pump, valve and meter chambers). All of
// it on the layer the walk made current ("Węzły").

#include "computation/manhole_composition_cursor.h"
#include "generators/pipeline_point.h"
#include "generators/profile_context.h"

namespace generators {

// Pieces on the incoming side before the structure: "U" a five-piece
// U-bend, "Z" (without "U") an S-bend down into the node.
void DrawNodeConnectionPieces(const ProfileContext& ctx, const PipelinePoint& p);

// A node of type "WPUST": the channel inlet ("ACO", "KORYTO") or the gully.
void DrawInletStructure(const ProfileContext& ctx, const computation::NodeRecord& node, const PipelinePoint& p);

// A drop text of the next segment with "W" or "K" turns the node into an
// internal or external cascade for the rest of the point.
void ApplyCascadeKind(PipelinePoint& p);

// The drop pipe of a cascade node, or the inner details of the special
// kinds.
void DrawNodeInteriorDetails(const ProfileContext& ctx, const PipelinePoint& p);

}  // namespace generators

namespace generators {

// Pressure flow: the project's flow kind ("Przepływ ciśnieniowy").
bool PressureFlow(const ProfileContext& ctx);

// The pump: a circle of `size` metres about the axis level lifted by
// `levelJump`, with the triangle pointing along the flow under pressure flow
// and against it under gravity flow.
void DrawPumpSymbol(const ProfileContext& ctx, double x, double axisLevel, double size, std::int32_t levelJump);

}  // namespace generators
