#pragma once
// What every profile drawing routine reads: the view it draws through (its
// drawing factors, detail level, view kind and primitives), the state of the
// profile being drawn, the option words, the work cursors and where the
// entities go (target, drawing index, profile index). Routines take it as
// their first argument and pass it on unchanged; none reads a window.

#include <array>
#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "database/topic_file_state.h"
#include "database/work_cursors.h"
#include "generators/profile_drawing_state.h"
#include "output/drawing_options.h"
#include "output/drawing_output.h"
#include "output/drawing_view.h"

namespace generators {

// What the profile drawing reads of the main window and the program.
struct ProfileShellInfo {
  std::string programVersion = database::kProgramVersion;  // printed in the header's credit line
  std::array<std::string, 5> userIdentification;  // texts 1..4 of the user's firm ([0] unused)
  std::string projectFileName;                   // base name of the open project file
  bool geodeticXY = false;                       // "Wsp. geodezyjne": X and Y swap in the table
  std::int32_t levelPrecisionFactor = 10000;     // 100000 when network levels show 3 decimals
  // The words before a bend angle in node descriptions, one per description
  // line (the description settings' angle label).
  std::array<std::string, 3> angleWords;
};

struct ProfileContext {
  // Points the view's elevation transform at the state, so that the
  // comparison level the routines step is the one the primitives use.
  ProfileContext(output::DrawingView& view, ProfileDrawingState& state, database::TDP& cursors,
                 output::DrawTarget target, std::int32_t drawingIndex, std::int32_t profileIndex)
      : view(view),
        state(state),
        options(view.output().options),
        cursors(cursors),
        target(target),
        drawingIndex(drawingIndex),
        profileIndex(profileIndex) {
    view.levels = &state;
  }

  output::DrawingView& view;
  ProfileDrawingState& state;
  const output::DrawingOptions& options;
  database::TDP& cursors;
  output::DrawTarget target;
  std::int32_t drawingIndex;
  std::int32_t profileIndex;
  ProfileShellInfo shell;

  output::DrawingOutput& output() const { return view.output(); }
  const output::DrawingConfig& config() const { return view.output().config; }
  bool toFile() const { return target != output::kPreviewTarget; }

  // Drawing X of a chainage (m): measured from the range start, or back from
  // the range end when the profile is drawn against the chainage.
  double ChainageToX(double chainage) const {
    if (state.profileDirection < 0) return state.profileStartX + (state.endChainage - chainage) / view.drawingFactorX;
    return state.profileStartX + (chainage - state.startChainage) / view.drawingFactorX;
  }
  // Drawing Y of an elevation (m) under the comparison level in force.
  double ElevationToY(double elevation) const { return view.ElevationToY(elevation); }
  // A horizontal offset along the route in drawing units, mirrored for a
  // profile drawn against the chainage.
  double AlongRoute(double drawingUnits) const { return state.profileDirection * drawingUnits; }
  // Real sizes in metres as drawing units.
  double MetresToX(double metres) const { return metres / view.drawingFactorX; }
  double MetresToY(double metres) const { return metres / view.drawingFactorY; }

  // The primitives' common head, so routines need not repeat it.
  void SetLayer(std::int32_t layer) const { view.SetDrawingLayer(target, layer); }
  void Line(double x1, double y1, double x2, double y2, double width = 0.0, std::int32_t colour = 0) const {
    view.EmitLine(target, drawingIndex, profileIndex, x1, y1, x2, y2, width, colour);
  }
  // closed: 0 open, 1 or -1 closed; hatch row 0 none, negative turned by 90.
  void Polyline(std::span<const output::PolyVertex> points, std::int32_t closed, std::int32_t hatchRow = 0,
                std::int32_t colour = 0, double width = 0.0) const {
    view.EmitPolyline(target, drawingIndex, profileIndex, hatchRow, closed, points, colour, width);
  }
  // A text of `style` at its own height unless `height` is given.
  void Text(std::string_view text, double x, double y, std::int32_t style,
            std::int32_t justification = output::kJustifyLeft, std::int32_t rotation = 0, double height = 0.0,
            bool convert = true) const {
    view.EmitText(target, drawingIndex, profileIndex, convert, text, x, y, height, 0, rotation, justification, style);
  }
  // A section box from (a, b) to (c, d + e), its half at a lifted by f.
  void Section(std::int32_t hatchRow, std::int32_t fill, double a, double b, double c, double d, double e,
               double f) const {
    view.EmitSection(target, drawingIndex, profileIndex, hatchRow, fill, a, b, c, d, e, f);
  }
};

}  // namespace generators
