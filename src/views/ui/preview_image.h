#pragma once
// A preview drawn into an image: the window's background, the store with
// the viewport's placement over a pane of the image's size, then the frame
// and the grid. The print preview and the benchmarks use it.

#include <QImage>

#include "views/preview_renderer.h"
#include "views/ui/text_layouts.h"

namespace views {

// Draws into `image` as into the main pane; the viewport's pane sizes are
// taken from the image. With `layouts` the texts are shaped once there, as
// in the window's panes.
void RenderPreviewImage(QImage& image, const output::PreviewStore& store, Viewport vp, const RenderSettings& settings,
                        TextLayouts* layouts = nullptr);

}  // namespace views
