#pragma once
// The page of a printed preview as rules without a printer: the job's title,
// the size of the preview box, the scale at which the drawing goes onto the
// page and the four alignments that move the drawing to the page's edges.
// The page metrics come from the printer's page layout.

#include <string>

namespace views {

// "dopasuj do strony" / "skala rysunku" of `RGPrintSkala`.
enum class PrintScaleMode { FitToPage = 0, DrawingScale = 1 };

struct PageMetrics {
  double widthMm = 0.0;  // the page's printable width in millimetres
  int widthPx = 0;       // the page in printer pixels
  int heightPx = 0;
  bool known() const { return widthPx > 0 && widthMm > 0.0; }
};

// The application's title followed by " - Drukowanie planu" or
// " - Drukowanie profilu".
std::string PrintJobTitle(const std::string& applicationTitle, bool plan);

// The preview box: 600 px wide in landscape, 400 in portrait, as high as the
// page's proportions ask (the width again while the page is unknown).
struct BoxSize {
  int width = 0;
  int height = 0;
};
BoxSize PrintPreviewBox(bool landscape, const PageMetrics& page);

// The box made no higher than `room` pixels, its proportions kept; never
// lower than kMinPreviewHeight, so that a tiny window still shows a page.
inline constexpr int kMinPreviewHeight = 100;
BoxSize FitPreviewBox(BoxSize box, int room);

// Pixels per drawing unit on the page (or on the preview box of
// `previewWidth` pixels; 0 for the page itself): with "skala rysunku" one
// drawing unit prints as one millimetre; with "dopasuj do strony" the
// screen pane's content fills the page's width.
double PrintPixelsPerUnit(PrintScaleMode mode, const PageMetrics& page, double screenPixelsPerUnit, int paneWidth,
                          int previewWidth);

// The screen's placement that the page copies; the alignments rewrite it.
struct ScreenPlacement {
  double originX = 0.0, originY = 0.0;
  double drawingWidthPx = 0.0, drawingHeightPx = 0.0;
  double pixelsPerUnit = 1.0;
  double extentSpanX = 0.0, extentSpanY = 0.0;  // |max - min| in drawing units
};

// "<": the drawing's left edge at the page's left edge.
double AlignLeftOriginX();
// "^": the drawing's top edge at the page's top edge.
double AlignTopOriginY();
// ">": the drawing's right edge at the page's right edge.
double AlignRightOriginX(PrintScaleMode mode, const PageMetrics& page, const ScreenPlacement& s, int paneWidth);
// "V": the drawing's bottom edge at the page's bottom edge, the page being
// as high as the preview box's proportions say.
double AlignBottomOriginY(PrintScaleMode mode, const PageMetrics& page, const ScreenPlacement& s, int paneWidth,
                          const BoxSize& previewBox);

}  // namespace views
