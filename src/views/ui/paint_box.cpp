/*
 * Shows a ready image over a background colour and passes paint and mouse events to optional
 * callbacks, each run inside ui::RunGuarded. An unset callback is skipped. A new picture or colour
 * only schedules a repaint through update().
 */
#include "views/ui/paint_box.h"

#include <QMouseEvent>
#include <QPainter>
#include <QWheelEvent>

#include "platform/ui/event_guard.h"

namespace views {

PaintBox::PaintBox(const char* name, QWidget* parent) : QWidget(parent) {
  setObjectName(QLatin1String(name));
  setCursor(Qt::PointingHandCursor);
  setMouseTracking(true);
  // Qt then skips erasing the widget, which holds only as long as paintEvent fills the whole
  // rectangle first.
  setAttribute(Qt::WA_OpaquePaintEvent);
  setFocusPolicy(Qt::ClickFocus);
}

void PaintBox::SetPicture(QImage picture) {
  picture_ = std::move(picture);
  QWidget::update();
}

void PaintBox::SetBackground(const QColor& colour) {
  background_ = colour;
  QWidget::update();
}

void PaintBox::paintEvent(QPaintEvent*) {
  QPainter painter(this);
  painter.fillRect(rect(), background_);
  if (!picture_.isNull()) painter.drawImage(0, 0, picture_);
  if (overlay) ui::RunGuarded([&] { overlay(painter); });
  // SetPicture leads to a paint event too, so the callback also runs for the repaint that shows a
  // new picture.
  if (paintRequested) ui::RunGuarded([this] { paintRequested(); });
}

void PaintBox::mousePressEvent(QMouseEvent* event) {
  if (mousePressed) ui::RunGuarded([&] { mousePressed(event); });
}

void PaintBox::mouseMoveEvent(QMouseEvent* event) {
  if (mouseMoved) ui::RunGuarded([&] { mouseMoved(event); });
}

void PaintBox::mouseReleaseEvent(QMouseEvent* event) {
  if (mouseReleased) ui::RunGuarded([&] { mouseReleased(event); });
}

void PaintBox::mouseDoubleClickEvent(QMouseEvent* event) {
  if (mouseDoubleClicked) ui::RunGuarded([&] { mouseDoubleClicked(event); });
}

void PaintBox::wheelEvent(QWheelEvent* event) {
  if (wheelTurned) ui::RunGuarded([&] { wheelTurned(event); });
  // Accepted even without a callback, so the wheel does not go on to the parent widget.
  event->accept();
}

}  // namespace views
