#pragma once
// Where a preview window shows its stored drawing and how large: the view
// fields of one window, the conversions between pane pixels, drawing units
// and real coordinates, the drawing scale, the extents of the store and the
// pan and zoom commands. Every operation works on the fields alone; the
// window repaints afterwards, clears the editor's highlights and switches
// the zoom-window mode off where the commands say so.

#include <cstdint>

#include "output/drawing_view.h"  // kPlanViewKind, kProfileViewKind
#include "output/preview_store.h"

namespace views {

// A position in pane pixels (x to the right, y downward). Fractions are kept:
// the origins are rounded only when something is drawn.
struct ScreenPoint {
  long double x = 0;
  long double y = 0;
};

// A position in drawing units (x to the right, y upward).
struct WorldPoint {
  long double x = 0;
  long double y = 0;
};

// The pixel origin a conversion uses: ViewOriginX with ViewOriginY for the
// main pane, ViewOriginX with SplitOriginY for the split pane.
struct PaneOrigin {
  long double x = 0;
  long double y = 0;
};

// Width and height of a pane in pixels; 0 while it is hidden or not laid out.
struct PaneSize {
  int width = 0;
  int height = 0;
  bool usable() const { return width > 0 && height > 0; }
};

enum class Pane : int { Main = 1, Split = 2 };

// A pointed position in drawing units and in real coordinates (plan: survey
// coordinates; profile: chainage and elevation).
struct DrawingPoint {
  WorldPoint drawing;
  double realX = 0;
  double realY = 0;
};

// What the profile reading of a pointed position needs of the current
// profile.
struct ProfileReading {
  bool reversed = false;          // the profile's kind letter is "K"
  double drawnProfileLength = 0;  // chainage length of the profile drawn last
  double referenceLevel = 0;      // RTp of the profile record
};

// Inputs of the drawing scale.
struct DrawingScaleInputs {
  int scaleListItem = 3;          // CmBoxSkalaX: "1 : 100" .. "1 : 10000"
  bool generator = false;         // the generator asks (its scale choice applies)
  int generatorScaleItem = 2;     // RGSkala: "1 : 1000", "1 : 1", "wg ustawień"
  double horizontalDenominator = 0;  // X of the work project record
  double verticalDenominator = 0;    // Y of the work project record
};

// Zoom steps of the commands.
inline constexpr int kZoomInStep = -1;        // PgUp
inline constexpr int kZoomOutStep = 1;        // PgDn
inline constexpr int kFineZoomInStep = -50;   // Ctrl+PgUp
inline constexpr int kFineZoomOutStep = 50;   // Ctrl+PgDn
inline constexpr int kWheelZoomInStep = -3;   // wheel up
inline constexpr int kWheelZoomOutStep = 4;   // wheel down
inline constexpr int kPanDivisor = 1;         // arrows
inline constexpr int kFinePanDivisor = 5;     // Ctrl+arrows

// The scale list of CmBoxSkalaX, 1000 / N for items 0..7.
double ScaleListFactorOf(int item);

struct Viewport {
  std::uint8_t ViewKind = output::kProfileViewKind;

  double PixelsPerUnit = -1.0;  // -1 until first placed
  long double ViewOriginX = 0;
  long double ViewOriginY = 0;
  long double SplitOriginY = 0;
  long double DrawingWidthPx = 0;
  long double DrawingHeightPx = 0;
  long double ExtentMinX = 0;
  long double ExtentMaxX = 0;
  long double ExtentMinY = 0;
  long double ExtentMaxY = 0;
  double ScaleListFactor = 1.0;
  double ScaleFactor = 1.0;
  double DrawingFactorX = 1.0;
  double DrawingFactorY = 1.0;
  std::int32_t MapOffsetX = 0;
  std::int32_t MapOffsetY = 0;
  double ComparisonLevelY = 0;
  double ProfileOriginX = 0;
  double DrawingEndX = 0;
  // The profile drawn last: the chainage at ProfileOriginX, the chainage of
  // its end, its direction (-1 for a profile drawn against the chainage) and
  // the comparison level (whole metres) at ComparisonLevelY.
  double ProfileStartChainage = 0;
  double ProfileEndChainage = 0;
  int ProfileDirection = 1;
  double ProfileComparisonLevel = 0;
  int LastMouseX = 0;
  int LastMouseY = 0;

  // The panes as laid out now: PanelView (the whole drawing area),
  // PanelView1 (main pane) and PanelView2 (split pane), and whether the split
  // pane is shown (CBSplitter).
  PaneSize PanelView;
  PaneSize PanelView1;
  PaneSize PanelView2;
  bool SplitShown = false;
  // Pixels at the top of the main pane under a panel docked over it (the
  // editor's): "Całość" fits the drawing into the part below.
  int CoveredTop = 0;
  // A placement that waits for the main pane to get a size.
  bool PlacementPending = false;

  bool isPlan() const { return ViewKind == output::kPlanViewKind; }
  PaneOrigin originOf(Pane pane) const {
    return {ViewOriginX, pane == Pane::Split ? SplitOriginY : ViewOriginY};
  }
  const PaneSize& sizeOf(Pane pane) const { return pane == Pane::Split ? PanelView2 : PanelView1; }

  // --- conversions -----------------------------------------------------------
  WorldPoint ScreenToWorld(ScreenPoint p, PaneOrigin origin) const;
  ScreenPoint WorldToScreen(WorldPoint w, PaneOrigin origin) const;
  DrawingPoint ScreenToDrawing(ScreenPoint p, PaneOrigin origin, const ProfileReading& profile) const;

  // --- scale and extents ------------------------------------------------------
  void UpdateDrawingScale(const DrawingScaleInputs& in);
  void UpdatePixelScale();
  // Recomputes the pixel sizes from the extents; a span that is not positive
  // leaves its size as it is.
  void UpdatePixelSizes();
  void ComputeExtents(const output::PreviewStore& store, bool setX, bool setY);
  // The extents of the drawing now in the store, on the axes asked, with
  // the origins moved by their change: the drawing stays where it is on
  // the screen, and what reads the extents (the renderer's box of the
  // visible drawing, "End", the zoom's limits) reads the drawing shown.
  void ComputeExtentsInPlace(const output::PreviewStore& store, bool setX, bool setY);

  // --- pan and zoom (each returns whether the placement changed) -------------
  bool PanView(bool split, int dx, int divisor, int dy);
  bool ZoomView(int step);
  bool CenterView(Pane pane, long double x, long double factor, long double y);
  // Left edge (Home) and right edge (End) of the drawing to the pane's edge.
  bool ToLeftEdge();
  bool ToRightEdge();
  // The whole drawing centred and fitted into the main pane.
  bool ZoomAll(const output::PreviewStore& store);
  // A finished zoom-window rectangle (pane pixels, any two corners).
  bool ZoomToWindow(Pane pane, ScreenPoint corner1, ScreenPoint corner2);
  // After the split pane was shown or its splitter moved: the split pane
  // continues the main pane downward.
  void ContinueSplitPane();
  // The panes were laid out anew; a placement that waited for a size is
  // completed.
  void SetPaneSizes(PaneSize whole, PaneSize main, PaneSize split);
  // The last step of a placement: a width below 1 becomes the main pane's
  // width and the height follows the extents' proportions. Without a pane
  // size the placement stays pending.
  void FinishPlacement();
};

}  // namespace views
