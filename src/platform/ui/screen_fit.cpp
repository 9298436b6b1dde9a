#include "platform/ui/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QEvent>
#include <QPointer>
#include <QWindow>
#include <algorithm>

namespace ui {

namespace {

// Watches a window placed before it had a frame: when the window manager
// has framed it, the frame goes where it was asked for (once).
class FramePlacement : public QObject {
 public:
  FramePlacement(QWidget& window, const QPoint& where) : QObject(&window), topLeft(where), window_(window) {
    setObjectName(QString::fromLatin1(kName));
    window.installEventFilter(this);
  }
  static constexpr const char* kName = "FramePlacement";
  static FramePlacement* of(QWidget& window) {
    return dynamic_cast<FramePlacement*>(
        window.findChild<QObject*>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly));
  }
  QPoint topLeft;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The window manager frames the window when it maps it; the first of
    // these events after that finds the frame known.
    const QEvent::Type type = event->type();
    const bool framedBy = type == QEvent::Move || type == QEvent::Resize || type == QEvent::Paint ||
                          type == QEvent::WindowActivate;
    if (watched != &window_ || !framedBy || window_.frameGeometry() == window_.geometry())
      return QObject::eventFilter(watched, event);
    window_.removeEventFilter(this);
    setObjectName(QString());
    deleteLater();
    if (window_.frameGeometry().topLeft() != topLeft) {
      // Not from inside the window's own paint.
      QMetaObject::invokeMethod(
          &window_, [w = QPointer<QWidget>(&window_), where = topLeft] { if (w) w->move(where); },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QWidget& window_;
};

}  // namespace

void MoveFrame(QWidget& window, const QPoint& topLeft) {
  window.move(topLeft);
  // Until the window manager has framed the window Qt knows no frame, and
  // the move above placed the client area. The frame's own position asks the
  // window manager to place the frame there; a resize before the window
  // shows takes that back, so the frame is put in place again once known.
  QWindow* handle = window.isWindow() ? window.windowHandle() : nullptr;
  if (!handle || window.frameGeometry() != window.geometry()) return;
  handle->setFramePosition(topLeft);
  if (FramePlacement* pending = FramePlacement::of(window))
    pending->topLeft = topLeft;
  else
    new FramePlacement(window, topLeft);
}

void KeepInsideAvailableScreen(QWidget& window) {
  const QRect frame = window.frameGeometry();
  QScreen* screen = QGuiApplication::screenAt(frame.center());
  if (!screen) screen = window.screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const QRect area = screen->availableGeometry();
  // The frame around the client area: a window manager's title bar and
  // borders (none without one).
  const int frameExtraH = frame.height() - window.height();
  const int frameExtraW = frame.width() - window.width();
  int top = frame.top(), left = frame.left();
  int height = window.height(), width = window.width();
  if (top + frameExtraH + height > area.bottom() + 1)
    height = std::max(window.minimumHeight(), area.bottom() + 1 - top - frameExtraH);
  if (top + frameExtraH + height > area.bottom() + 1) top = area.bottom() + 1 - frameExtraH - height;
  if (left + frameExtraW + width > area.right() + 1)
    width = std::max(window.minimumWidth(), area.right() + 1 - left - frameExtraW);
  if (left + frameExtraW + width > area.right() + 1) left = area.right() + 1 - frameExtraW - width;
  top = std::max(top, area.top());
  left = std::max(left, area.left());
  if (height != window.height() || width != window.width()) window.resize(width, height);
  if (top != frame.top() || left != frame.left()) MoveFrame(window, QPoint(left, top));
}

}  // namespace ui
