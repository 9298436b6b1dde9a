/*
 * Builds the small ground symbols out of single straight strokes sent to the drawing view, without
 * text or fill primitives. Each function takes an anchor point in drawing units and keeps nothing
 * between calls. The letter case of a water code carries meaning when the mark is drawn but is
 * ignored when the code is recognised.
 */
#include "generators/geology_marks.h"

#include "output/drawing_view.h"
#include "platform/text/codepage.h"

namespace generators {

bool IsWaterCode(std::string_view code) {
  const std::string upper = text::upperWin1250(code);
  return upper == "W" || upper == "WW" || upper == "S";
}

namespace {

void triangle(output::DrawingView& v, output::DrawTarget t, std::int32_t d, std::int32_t e, double x, double y,
              bool filled) {
  v.EmitLine(t, d, e, x, y, x - 1, y + 1, 0.0, 0);
  v.EmitLine(t, d, e, x - 1, y + 1, x + 1, y + 1, 0.0, 0);
  v.EmitLine(t, d, e, x + 1, y + 1, x, y, 0.0, 0);
  if (!filled) return;
  // Nine horizontal strokes imitate a fill. Each is as wide as the triangle at its height: k = 5
  // runs from x - 0.5 to x + 0.5 at y + 0.5.
  for (int k = 1; k <= 9; ++k) v.EmitLine(t, d, e, x - 0.1 * k, y + 0.1 * k, x + 0.1 * k, y + 0.1 * k, 0.0, 0);
}

}  // namespace

void DrawWaterMark(output::DrawingView& view, output::DrawTarget target, std::int32_t drawing, std::int32_t entry,
                   double x, double y, std::string_view code) {
  const bool twin = text::upperWin1250(code) == "WW";
  // The shift centres the pair on x: the apexes land at x - 1.5 and x + 1.5.
  if (twin) x -= 1.5;
  // Case is read per character, so "wW" fills the left triangle only.
  triangle(view, target, drawing, entry, x, y, !code.empty() && code[0] == 'w');
  if (twin) triangle(view, target, drawing, entry, x + 3, y, code.size() > 1 && code[1] == 'w');
}

void DrawSeepageMark(output::DrawingView& view, output::DrawTarget target, std::int32_t drawing,
                     std::int32_t entry, double step, double x, double y) {
  for (int k = 0; k < 7; ++k) {
    // Even strokes rise and odd ones fall, so each starts where the one before ended.
    const double y1 = k % 2 == 0 ? y : y + 1;
    const double y2 = k % 2 == 0 ? y + 1 : y;
    view.EmitLine(target, drawing, entry, x + k * step, y1, x + (k + 1) * step, y2, 0.0, 0);
  }
}

void DrawPiSign(output::DrawingView& view, output::DrawTarget target, std::int32_t drawing, std::int32_t entry,
                double x, double y, std::int32_t justification, std::int32_t style) {
  // at() throws for a style outside the table.
  const auto& s = view.output().config.textStyleTable.at(static_cast<std::size_t>(style));
  const double w = s.height * s.widthFactor;
  const double h = s.height;
  double left = x;
  if (justification == output::kJustifyCentre)
    left = x - w / 2;
  else if (justification == output::kJustifyRight)
    left = x - w;
  const double right = left + w;
  view.EmitLine(target, drawing, entry, left, y + h, right, y + h, 0.0, 0);
  view.EmitLine(target, drawing, entry, left + w / 5, y, left + w / 5, y + h, 0.0, 0);
  view.EmitLine(target, drawing, entry, right - w / 5, y, right - w / 5, y + h, 0.0, 0);
}

}  // namespace generators
