// The printed page's rules: job title, preview box, print scale and the
// four alignments to the page's edges.

#include <gtest/gtest.h>

#include "views/print_layout.h"

using namespace views;

namespace {
// An A4 page in portrait at 600 dpi: 200 mm printable, 4724 x 6685 pixels.
const PageMetrics kA4{200.0, 4724, 6685};
}  // namespace

TEST(PrintLayout, JobTitleNamesTheDrawing) {
  EXPECT_EQ(PrintJobTitle("Profile 5.0", true), "Profile 5.0 - Drukowanie planu");
  EXPECT_EQ(PrintJobTitle("Profile 5.0", false), "Profile 5.0 - Drukowanie profilu");
}

TEST(PrintLayout, PreviewBoxTakesThePagesProportions) {
  const BoxSize portrait = PrintPreviewBox(false, kA4);
  EXPECT_EQ(portrait.width, 400);
  EXPECT_EQ(portrait.height, 566);  // 400 x 6685 / 4724 = 566.04
  const BoxSize landscape = PrintPreviewBox(true, PageMetrics{287.0, 6685, 4724});
  EXPECT_EQ(landscape.width, 600);
  EXPECT_EQ(landscape.height, 424);  // 600 x 4724 / 6685 = 423.99
  EXPECT_EQ(PrintPreviewBox(true, PageMetrics{}).height, 600);
}

TEST(PrintLayout, DrawingScalePrintsOneUnitAsOneMillimetreAndFitCopiesThePane) {
  // 4724 px over 200 mm: 23.62 px per millimetre, whatever the screen zoom.
  EXPECT_NEAR(PrintPixelsPerUnit(PrintScaleMode::DrawingScale, kA4, 3.0, 800, 0), 23.62, 1e-9);
  EXPECT_NEAR(PrintPixelsPerUnit(PrintScaleMode::DrawingScale, kA4, 0.5, 800, 0), 23.62, 1e-9);
  // On a 400 px preview box the same page shrinks to the box: 2 px per mm.
  EXPECT_NEAR(PrintPixelsPerUnit(PrintScaleMode::DrawingScale, kA4, 3.0, 800, 400), 2.0, 1e-9);
  // Fitted: the 800 px pane spans the page's 4724 px.
  EXPECT_NEAR(PrintPixelsPerUnit(PrintScaleMode::FitToPage, kA4, 2.0, 800, 0), 2.0 * 4724 / 800, 1e-9);
  EXPECT_NEAR(PrintPixelsPerUnit(PrintScaleMode::FitToPage, kA4, 2.0, 800, 400), 1.0, 1e-9);
}

TEST(PrintLayout, AlignmentsPutTheDrawingsEdgesOnThePagesEdges) {
  ScreenPlacement s;
  s.originX = 37;
  s.originY = -12;
  s.pixelsPerUnit = 2.0;
  s.extentSpanX = 150.0;  // mm of the sheet
  s.extentSpanY = 100.0;
  s.drawingWidthPx = 300.0;
  s.drawingHeightPx = 200.0;
  EXPECT_EQ(AlignLeftOriginX(), 0.0);
  EXPECT_EQ(AlignTopOriginY(), 0.0);
  // Drawing scale: the page is 200 mm wide, the drawing 150 mm: its left
  // edge 50 mm in, which is 100 screen pixels at 2 px per unit.
  EXPECT_NEAR(AlignRightOriginX(PrintScaleMode::DrawingScale, kA4, s, 800), 100.0, 1e-9);
  // Fitted: the right edge at the pane's right edge.
  EXPECT_NEAR(AlignRightOriginX(PrintScaleMode::FitToPage, kA4, s, 800), 500.0, 1e-9);
  // The page's height from the preview box 400 x 566: 4724 x 1.415 px =
  // 282.98 mm; the drawing 100 mm high starts 182.98 mm down.
  const BoxSize box{400, 566};
  EXPECT_NEAR(AlignBottomOriginY(PrintScaleMode::DrawingScale, kA4, s, 800, box), (200.0 * 566 / 400 - 100.0) * 2.0,
              1e-9);
  EXPECT_NEAR(AlignBottomOriginY(PrintScaleMode::FitToPage, kA4, s, 800, box), 800.0 * 566 / 400 - 200.0, 1e-9);
}
