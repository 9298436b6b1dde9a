#pragma once
// A drawing pane of a preview window (`PB01`, `PB02`, the print preview's
// `Image1`): it shows the image its window rendered last and hands its
// paint requests and mouse input to the window. Painting itself is
// deferred by the window, so a burst of requests gives one render.

#include <QImage>
#include <QPainter>
#include <QWidget>
#include <functional>

namespace views {

class PaintBox : public QWidget {
 public:
  PaintBox(const char* name, QWidget* parent);

  // The last rendered picture, drawn at the pane's top-left corner.
  void SetPicture(QImage picture);
  const QImage& Picture() const { return picture_; }
  // The background shown where no picture is.
  void SetBackground(const QColor& colour);

  // A paint event arrived (the window starts its refresh timer).
  std::function<void()> paintRequested;
  std::function<void(QMouseEvent*)> mousePressed, mouseMoved, mouseReleased;
  std::function<void(QWheelEvent*)> wheelTurned;
  std::function<void(QMouseEvent*)> mouseDoubleClicked;
  // Figures drawn over the picture (the editor's markers and rubber lines).
  std::function<void(QPainter&)> overlay;

 protected:
  void paintEvent(QPaintEvent* event) override;
  void mousePressEvent(QMouseEvent* event) override;
  void mouseMoveEvent(QMouseEvent* event) override;
  void mouseReleaseEvent(QMouseEvent* event) override;
  void wheelEvent(QWheelEvent* event) override;
  void mouseDoubleClickEvent(QMouseEvent* event) override;

 private:
  QImage picture_;
  QColor background_ = Qt::white;
};

}  // namespace views
