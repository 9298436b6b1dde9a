#pragma once
// The drawing panes of a preview window: the viewport that places the
// stored drawing on them, the deferred refresh that renders the store into
// each pane's picture, the pan and zoom commands of the keys, buttons,
// popup menu and mouse, and the split pane. The print path renders the same
// store onto a page through RenderPage.

#include <QImage>
#include <QMenu>
#include <QPainter>
#include <QPoint>
#include <functional>

#include "views/preview_renderer.h"
#include "views/ui/text_layouts.h"
#include "views/viewport.h"

namespace windows {
struct WindowContext;
}

namespace views {

class TFormView;

class ViewPanes {
 public:
  ViewPanes(TFormView& window, windows::WindowContext& app);

  Viewport& viewport() { return viewport_; }
  const Viewport& viewport() const { return viewport_; }

  // The menu entries, the zoom buttons, the popup menu and the panes'
  // mouse input connected to their commands.
  void ConnectCommands();

  // The panes' sizes handed to the viewport (after a show or a resize).
  void LayOutPanes();
  void PanesResized();
  // The first show of a window never placed: the pixel scale from the
  // placement, and the whole drawing in view.
  void PlaceIfNeverPlaced();
  // The placement no longer fits the drawing (another topic was opened):
  // the window is placed anew, as on its first show.
  void ForgetPlacement() { viewport_.PixelsPerUnit = -1.0; }

  // A repaint of both panes, merged with every other request made before
  // the refresh timer ticks.
  void RequestRepaint();
  void TimerRefreshTick();

  // "Podziel": the split pane shown or hidden.
  void CBSplitterClick();

  // The drawing scale from the scale list and the project record.
  // The window's factors from its scale list; with `generator` the plan
  // applies the generator panel's "Skala rysunku" (its item).
  void UpdateDrawingScale(bool generator = false, int generatorScaleItem = 2);
  // The extents of the store recomputed, on the axes asked.
  void ComputeExtents(bool x, bool y);

  // --- commands -------------------------------------------------------------------
  void Pan(int dx, int divisor, int dy);
  void Zoom(int step);
  void ToLeftEdge();
  void ToRightEdge();
  void ZoomAll();
  // The mouse moved over the print preview: as a move over the main pane
  // at the preview's point times `toPane`.
  void PreviewMouseMove(QMouseEvent* event, double toPane);
  // A wheel step (down zooms out) about the last mouse position over the
  // pane.
  void WheelZoom(bool down);

  long double ExtentMaxX() const { return viewport_.ExtentMaxX; }

  // What a render pass reads of the window's controls.
  RenderSettings Settings() const;
  // The page as printed: the main pane's placement, at the page's scale.
  void RenderPage(QPainter& painter, const PrintTarget& target, QSize page) const;

  QMenu* PopupMenu1 = nullptr;

  // What the profile generator leaves for the sheet frame and the grid: the
  // start x of the profile column and the sheet's bottom.
  double profileStartX = 0;
  double sheetBottomY = 0;
  // "Dokładnie:" of the generator panel.
  std::function<bool()> explicitProfileList;

 private:
  QImage renderPane(Pane pane, QSize size) const;
  void changed(bool placementChanged);
  void wheel(QWheelEvent* event);
  void press(QMouseEvent* event, Pane pane);
  void move(QMouseEvent* event, Pane pane);
  void release(QMouseEvent* event, Pane pane);

  TFormView& w_;
  windows::WindowContext& app_;
  Viewport viewport_;
  // The panes' texts shaped once, for every repaint after the first at a
  // zoom.
  mutable TextLayouts textLayouts_;
  bool splitInitialised_ = false;
  bool dragging_ = false;
  QPoint dragFrom_;
  // A pan moves the drawing by the mouse offset times this: 5, or 1 with
  // Shift held for a fine move.
  int panFactor_ = 5;
  // The first move after the press only takes the position.
  bool panStarting_ = false;
  bool zoomWindow_ = false;
  QPoint zoomFrom_;
};

}  // namespace views
