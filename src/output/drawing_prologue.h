#pragma once
// The prologue of a drawing file: right after the start commands, the
// layers, line types, text styles and hatch patterns of the drawing are
// defined in the syntax of the format, so that every entity written
// afterwards finds them. For DXF the prologue is the TABLES and BLOCKS
// sections and the head of the ENTITIES section.

#include <cstdint>
#include <vector>

#include "output/drawing_output.h"
#include "output/dxf_skeleton.h"

namespace output {

// One project of the topic as the plan's layer list needs it: its number
// (the layer's name) and its colour number (0 = none of its own).
struct ProjectLayer {
  std::int32_t number = 0;
  std::int32_t colour = 0;
};

// Writes the prologue for the drawing kind (kDrawingKindPlan, otherwise a
// profile) into out.file. Refreshes out.styleHeightTexts and
// out.styleWidthTexts first. `projects` are the topic's projects in table
// order (the plan gets one layer each). For SCR-2 a text style whose SHX
// font exists only with the "IC-" prefix gets that font in out.config; the
// driver reloads the configuration when the run ends.
void WriteDrawingPrologue(DrawingOutput& out, int kind, const std::vector<ProjectLayer>& projects);

// Heights and width factors of the text styles 1..56 as texts with 2
// decimals (the first step of the prologue).
void RefreshStyleTexts(DrawingOutput& out);

}  // namespace output
