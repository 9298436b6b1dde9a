#pragma once
// The mouse of the views' editor as the user moves it: the pixel of a
// view's main pane where the window draws a plan or profile position, what
// the window reads at a pixel (the drawing is not continuous), and the
// mouse events sent to the pane.

#include <cmath>
#include <utility>

#include <QApplication>
#include <QMouseEvent>
#include <QPoint>

#include "views/ui/view_panes.h"
#include "views/ui/view_window.h"

namespace main_form_test::pointing {

inline QPoint Pixel(const views::Viewport& vp, long double x, long double y) {
  const views::ScreenPoint s = vp.WorldToScreen({x, y}, vp.originOf(views::Pane::Main));
  return QPoint(static_cast<int>(std::lround(static_cast<double>(s.x))),
                static_cast<int>(std::lround(static_cast<double>(s.y))));
}

inline views::WorldPoint Drawing(const views::Viewport& vp, QPoint p) {
  return vp.ScreenToWorld({static_cast<long double>(p.x()), static_cast<long double>(p.y())},
                          vp.originOf(views::Pane::Main));
}

inline QPoint ProfilePixel(views::TFormView& profile, double chainage, double elevation) {
  const views::Viewport& vp = profile.Panes().viewport();
  return Pixel(vp, vp.ProfileOriginX + (chainage - vp.ProfileStartChainage) / vp.DrawingFactorX,
               (elevation - vp.ProfileComparisonLevel) / vp.DrawingFactorY + vp.ComparisonLevelY);
}

// Chainage and elevation read at the pixel.
inline std::pair<double, double> ProfileAt(views::TFormView& profile, QPoint p) {
  const views::Viewport& vp = profile.Panes().viewport();
  const views::WorldPoint w = Drawing(vp, p);
  return {static_cast<double>(vp.ProfileStartChainage + (w.x - vp.ProfileOriginX) * vp.DrawingFactorX),
          static_cast<double>((w.y - vp.ComparisonLevelY) * vp.DrawingFactorY + vp.ProfileComparisonLevel)};
}

inline QPoint PlanPixel(views::TFormView& plan, double x, double y) {
  const views::Viewport& vp = plan.Panes().viewport();
  return Pixel(vp, (x - vp.MapOffsetX) / vp.ScaleFactor, (y - vp.MapOffsetY) / vp.ScaleFactor);
}

// Survey X and Y read at the pixel.
inline std::pair<double, double> PlanAt(views::TFormView& plan, QPoint p) {
  const views::Viewport& vp = plan.Panes().viewport();
  const views::WorldPoint w = Drawing(vp, p);
  return {static_cast<double>(w.x * vp.ScaleFactor + vp.MapOffsetX),
          static_cast<double>(w.y * vp.ScaleFactor + vp.MapOffsetY)};
}

inline void Mouse(QWidget* w, QEvent::Type type, QPoint at, Qt::MouseButton button, Qt::MouseButtons buttons) {
  QMouseEvent e(type, QPointF(at), w->mapToGlobal(QPointF(at)), button, buttons, Qt::NoModifier);
  QApplication::sendEvent(w, &e);
}
inline void MoveTo(views::TFormView& v, QPoint at) { Mouse(v.PB01, QEvent::MouseMove, at, Qt::NoButton, Qt::NoButton); }
inline void Click(views::TFormView& v, QPoint at) {
  MoveTo(v, at);
  Mouse(v.PB01, QEvent::MouseButtonPress, at, Qt::LeftButton, Qt::LeftButton);
  Mouse(v.PB01, QEvent::MouseButtonRelease, at, Qt::LeftButton, Qt::NoButton);
}
inline void DoubleClick(views::TFormView& v, QPoint at) {
  MoveTo(v, at);
  Mouse(v.PB01, QEvent::MouseButtonDblClick, at, Qt::LeftButton, Qt::LeftButton);
}

}  // namespace main_form_test::pointing
