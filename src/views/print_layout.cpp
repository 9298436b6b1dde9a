/*
 * Works out sizes, scales and origins for printing a drawing by plain arithmetic on the arguments,
 * with no state kept between calls. The preview box takes the page's proportions and may then be
 * shrunk to the room there is. The scale and the right and bottom alignments follow the chosen
 * mode, and use the screen's own figures where the page is unknown.
 */
#include "views/print_layout.h"

#include <algorithm>
#include <cmath>

namespace views {

std::string PrintJobTitle(const std::string& applicationTitle, bool plan) {
  return applicationTitle + (plan ? " - Drukowanie planu" : " - Drukowanie profilu");
}

BoxSize PrintPreviewBox(bool landscape, const PageMetrics& page) {
  BoxSize box;
  box.width = landscape ? 600 : 400;
  // A page of 2100 by 2970 px gives the portrait box 400 * 2970 / 2100 = 566 px of height.
  box.height = page.widthPx > 0 ? static_cast<int>(std::nearbyint(box.width * static_cast<double>(page.heightPx) /
                                                                   page.widthPx))
                                : box.width;
  return box;
}

BoxSize FitPreviewBox(BoxSize box, int room) {
  const int height = std::max(kMinPreviewHeight, room);
  // A box that fits is returned unchanged, so this never enlarges. A box of 400 by 566 in a room
  // of 283 becomes 200 by 283.
  if (box.height <= height || box.height <= 0) return box;
  box.width = static_cast<int>(std::nearbyint(box.width * static_cast<double>(height) / box.height));
  box.height = height;
  return box;
}

double PrintPixelsPerUnit(PrintScaleMode mode, const PageMetrics& page, double screenPixelsPerUnit, int paneWidth,
                          int previewWidth) {
  if (mode == PrintScaleMode::DrawingScale) {
    if (!page.known()) return screenPixelsPerUnit;
    double scale = page.widthPx / page.widthMm;
    if (previewWidth > 0) scale *= static_cast<double>(previewWidth) / page.widthPx;
    return scale;
  }
  const int target = previewWidth > 0 ? previewWidth : page.widthPx;
  if (paneWidth <= 0) return screenPixelsPerUnit;
  return screenPixelsPerUnit * target / paneWidth;
}

double AlignLeftOriginX() { return 0.0; }

double AlignTopOriginY() { return 0.0; }

double AlignRightOriginX(PrintScaleMode mode, const PageMetrics& page, const ScreenPlacement& s, int paneWidth) {
  if (mode == PrintScaleMode::DrawingScale && page.known()) {
    const double k = page.widthPx / page.widthMm;
    // The room beside the drawing is divided by k into units, then taken at the screen's scale:
    // 200 mm less a span of 150, at 4 px per unit, gives 200.
    return (page.widthPx - s.extentSpanX * k) / k * s.pixelsPerUnit;
  }
  return paneWidth - s.drawingWidthPx;
}

double AlignBottomOriginY(PrintScaleMode mode, const PageMetrics& page, const ScreenPlacement& s, int paneWidth,
                          const BoxSize& previewBox) {
  if (previewBox.width <= 0) return s.originY;
  const double proportion = static_cast<double>(previewBox.height) / previewBox.width;
  if (mode == PrintScaleMode::DrawingScale && page.known()) {
    const double k = page.widthPx / page.widthMm;
    const double pageHeightPx = page.widthPx * proportion;
    return (pageHeightPx - s.extentSpanY * k) / k * s.pixelsPerUnit;
  }
  return paneWidth * proportion - s.drawingHeightPx;
}

}  // namespace views
