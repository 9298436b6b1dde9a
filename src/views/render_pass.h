#pragma once
// One render pass of a pane: the placement read once from the viewport and
// the settings, and the drawers of every stored entity kind. Internal to the
// renderer (preview_renderer.cpp, preview_texts.cpp, frame_grid.cpp).

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <string>
#include <vector>

#include "output/preview_store.h"
#include "views/preview_renderer.h"

namespace views {

// Pixel positions round halves to even. std::rint rounds exactly as
// std::nearbyint does in the same rounding mode; it differs only in the
// inexact flag, which nothing reads, and is one instruction where nearbyint
// calls the library, which saves and restores the floating-point state on
// every call: a repaint rounds hundreds of thousands of coordinates.
inline long double RoundHalfEven(long double v) { return std::rint(v); }

// A pixel coordinate: the rounded value held within +-1e9. Whole and of at
// most ten digits, it converts through double exactly, which spares the x87
// conversion its two switches of the control word.
inline int PixelOf(long double v) {
  return static_cast<int>(static_cast<double>(std::clamp(RoundHalfEven(v), -1e9L, 1e9L)));
}

// How a block's entities are placed: inactive for entities drawn from a
// layer directly.
struct InsertTransform {
  bool active = false;
  double x = 0, y = 0;
  double scaleX = 1, scaleY = 1;
  double rotation = 0;  // degrees
};

// A rectangle in drawing units; top above bottom.
struct ViewBox {
  long double left = 0, top = 0, right = 0, bottom = 0;
};

// A box of stored coordinates, any two corners.
struct EntityBox {
  long double x1 = 0, y1 = 0, x2 = 0, y2 = 0;
};

struct ScreenXY {
  long double x = 0, y = 0;
};

class RenderPass {
 public:
  RenderPass(const output::PreviewStore& store, const Viewport& vp, Pane pane, RenderCanvas& canvas,
             const RenderSettings& settings);

  void RenderView();
  void DrawFrameAndGrid();

  // --- used across the renderer's files ---------------------------------------
  // Screen position of a stored point (plan coordinates in the plan).
  ScreenXY toScreen(long double x, long double y) const;
  // Screen position of a point in drawing units.
  ScreenXY unitsToScreen(long double x, long double y) const;
  // A stored point through the transform.
  void place(const InsertTransform& t, double& x, double& y) const;
  // The pen colour of colour number c on layer L (negative colours drawn in
  // their absolute value).
  Rgb colourOf(std::int32_t c, int layer) const;
  void DrawClippedLine(long double x1, long double y1, long double x2, long double y2);
  // The same between two stored points already placed and rounded to pixels.
  void DrawClippedLine(const ScreenXY& a, const ScreenXY& b);
  // A stored point's screen position rounded to whole pixels.
  ScreenXY pixelOf(long double x, long double y) const;
  void DrawText(const output::Entycja5& e, const InsertTransform& t);
  void DrawRotatedText(const std::string& text, int justification, Rgb colour, double angle, double widthFactor,
                       double pixelHeight, long double y, long double x2, long double x);

  bool plan() const { return plan_; }
  bool printing() const { return s_.print != nullptr; }

 private:
  void RenderProfileLayers(int row, int slot);
  void renderLayer(const output::WarstwaEntycji& layer, int layerNo, bool own);
  void renderIndexEntries(const output::WarstwaEntycji& layer, int layerNo);
  void renderBlock(const output::EntycjaBlok& marker);
  // Each draws its entity unless it lies wholly outside the pane.
  void renderPipeRun(const output::EntycjaTr& e);
  void renderLine(const output::EntycjaLinia& e, const InsertTransform& t);
  void renderPolyline(const output::Entycja2& e, const InsertTransform& t, bool trustStoredExtremes = true);
  void renderArc(const output::EntycjaLuk& e, const InsertTransform& t);
  void renderText(const output::Entycja5& e, const InsertTransform& t);
  bool culled(EntityBox box, const InsertTransform& t) const;
  PenStyle layerStyle(int layerNo) const;
  long double layerWidthPx(int layerNo, double divisor) const;
  int widthPx(long double px) const;

  void drawPipeRun(const output::EntycjaTr& e);
  void drawLine(const output::EntycjaLinia& e, const InsertTransform& t);
  void drawPolyline(const output::Entycja2& e, const InsertTransform& t, int minX, int maxX, int minY, int maxY);
  void drawArcEntity(const output::EntycjaLuk& e, const InsertTransform& t);
  void drawArc(long double cx, long double cy, long double rx, long double ry, double startDeg, double endDeg);
  void drawLabel(const output::Entycja5& e, const InsertTransform& t);
  void mark(long double x, long double y);
  void setPen(Rgb colour, int width, PenStyle style) { canvas_.SetPen(Pen{colour, width, style}); }
  bool currentSlotDrawn() const;
  // The colour a text of `colour` takes on the window's background; texts
  // of one colour follow one another, and the colour is worked out once
  // for them.
  Rgb readableText(Rgb colour);

  const output::PreviewStore& store_;
  const Viewport& vp_;
  Pane pane_;
  RenderCanvas& canvas_;
  const RenderSettings& s_;
  bool plan_;
  long double originX_ = 0, originY_ = 0;
  long double scale_ = 1;
  int paneWidth_ = 0, paneHeight_ = 0;

 public:
  int paneWidth() const { return paneWidth_; }
  int paneHeight() const { return paneHeight_; }
  long double scale() const { return scale_; }

 private:
  ViewBox box_;
  long double leftX_ = 0, topY_ = 0;      // top-left pixel in stored coordinates
  long double unitLeft_ = 0, unitTop_ = 0;  // and in drawing units
  // Of the slot being drawn.
  int row_ = 0, slot_ = 0, layerNo_ = 0;
  bool clip_ = false;
  PenStyle style_ = PenStyle::Solid;
  int currentSlot_ = -1;
  // The readable shades of the text colours met so far.
  struct ReadableShade {
    Rgb colour, shade;
  };
  static constexpr std::size_t kReadableShadesKept = 32;
  std::vector<ReadableShade> readable_;
  // The sine and cosine of the last text's angle (degrees).
  struct Turn {
    double angle = 0, sin = 0, cos = 1;
    bool known = false;
  };
  const Turn& turnOf(double angle);
  Turn turn_;
};

// Number of characters of a UTF-8 text, as the code page counts them.
std::size_t CharacterCount(const std::string& utf8);

}  // namespace views
