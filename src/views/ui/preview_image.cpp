/*
 * Paints a stored preview into a QImage: the background fill first, then one unsplit pane as large
 * as the image.
 */
#include "views/ui/preview_image.h"

#include <QPainter>

#include "views/ui/painter_canvas.h"

namespace views {

void RenderPreviewImage(QImage& image, const output::PreviewStore& store, Viewport vp, const RenderSettings& settings,
                        TextLayouts* layouts) {
  const PaneSize size{image.width(), image.height()};
  vp.PanelView = vp.PanelView1 = size;
  vp.SplitShown = false;
  image.fill(PainterCanvas::ToQColor(windows::WindowBackground(settings.window)));
  QPainter painter(&image);
  {
    PainterCanvas canvas(painter, layouts);
    RenderPanes(store, vp, settings, canvas, nullptr);
  }
  // The canvas's scope has closed by now, so it is destroyed while the painter is still active.
  painter.end();
}

}  // namespace views
