/*
 * Formats zoom corners as text with four decimals and writes the zoom command only for hatched
 * sections in a script format; otherwise the output stays untouched.
 */
#include "generators/script_commands.h"

#include "database/number_text.h"

namespace generators {

void EmitZoom(output::DrawingOutput& out, std::string_view first, std::string_view second) {
  if (out.settings.sectionMode != output::SectionMode::Hatched || !output::isScr(out.settings)) return;
  out.line("_zoom " + std::string(second) + " " + std::string(first));
}

std::string ZoomCorner(double x, double y) {
  return database::FloatToFixedText(x, database::Decimals(4)) + "," +
         database::FloatToFixedText(y, database::Decimals(4));
}

}  // namespace generators
