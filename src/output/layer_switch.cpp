/*
 * Makes a layer current and writes the switch to it for script and MST files, and the font record
 * for CDL ones. Later entities read out_.currentLayer, so the switch has to come before them.
 */
#include "output/drawing_view.h"
#include "output/format_text.h"

namespace output {

void DrawingView::SetDrawingLayer(DrawTarget target, std::int32_t layer) {
  const std::int32_t n = layer < 0 ? -layer : layer;
  // -5 selects index 5, and a number past the table keeps the current layer.
  out_.currentLayer = n < kLayerCount ? n : out_.currentLayer;
  if (target == kPreviewTarget) return;
  const GeneratorSettings& s = out_.settings;
  const bool defined = n > 0 && n < kLayerCount && out_.config.layerTable[static_cast<std::size_t>(n)].defined;
  if (isScr(s)) {
    const std::string word = s.format == DrawingFormat::Scr3 ? "_-layer _set " : "_layer _set ";
    const std::string end = s.format == DrawingFormat::Scr2 ? ";;" : " ";
    // Negative numbers are named after the current project; zero or an undefined layer stays "0".
    std::string name = "0";
    if (layer < 0)
      name = database::IntToText(out_.currentProject);
    else if (defined)
      name = layerNames_.of(out_.config, n).script;
    out_.line(word + name + end);
  } else if (s.format == DrawingFormat::Mst) {
    const std::string word = s.version == FormatVersion::B ? "SW " : "V ";
    out_.line(word + (layer > 0 && defined ? database::IntToText(layer) : "0"));
  }
}

void DrawingView::SetCdlFont(DrawTarget target, std::int32_t style) {
  if (target == kPreviewTarget || !isCdl(out_.settings)) return;
  out_.line("FONT    tfont" + database::IntToText(style) + ".vft,ff,0,1,");
}

}  // namespace output
