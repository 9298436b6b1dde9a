#include "platform/ui/screen_fit.h"

#include <QApplication>
#include <QEvent>
#include <QLayout>
#include <QPointer>
#include <QScreen>
#include <QWidget>
#include <QWindow>
#include <algorithm>
#include <optional>

namespace ui {

namespace {

bool Framed(const QWidget& window) { return window.frameGeometry() != window.geometry(); }

// Watches a window placed before it had a frame: when the window manager
// has framed it, the frame goes where it was asked for, and a window fitted
// into the screen with the frame it was expected to get is fitted again
// with the frame it got (once).
class FramePlacement : public QObject {
 public:
  explicit FramePlacement(QWidget& window) : QObject(&window), window_(window) {
    setObjectName(QString::fromLatin1(kName));
    window.installEventFilter(this);
  }
  static constexpr const char* kName = "FramePlacement";
  static FramePlacement& of(QWidget& window) {
    auto* pending = dynamic_cast<FramePlacement*>(
        window.findChild<QObject*>(QString::fromLatin1(kName), Qt::FindDirectChildrenOnly));
    return pending ? *pending : *new FramePlacement(window);
  }
  std::optional<QPoint> topLeft;
  std::optional<int> fitBelow;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override {
    // The window manager frames the window when it maps it; the first of
    // these events after that finds the frame known.
    const QEvent::Type type = event->type();
    const bool framedBy = type == QEvent::Move || type == QEvent::Resize || type == QEvent::Paint ||
                          type == QEvent::WindowActivate;
    if (watched != &window_ || !framedBy || !Framed(window_)) return QObject::eventFilter(watched, event);
    window_.removeEventFilter(this);
    setObjectName(QString());
    deleteLater();
    const std::optional<QPoint> where =
        topLeft && window_.frameGeometry().topLeft() != *topLeft ? topLeft : std::nullopt;
    if (where || fitBelow) {
      // Not from inside the window's own paint.
      QMetaObject::invokeMethod(
          &window_,
          [w = QPointer<QWidget>(&window_), where, fit = fitBelow] {
            if (!w) return;
            if (where) w->move(*where);
            if (fit) KeepInsideAvailableScreen(*w, *fit);
          },
          Qt::QueuedConnection);
    }
    return false;
  }

 private:
  QWidget& window_;
};

QMargins MarginsOf(const QWidget& window) {
  const QRect frame = window.frameGeometry(), inner = window.geometry();
  return {inner.left() - frame.left(), inner.top() - frame.top(), frame.right() - inner.right(),
          frame.bottom() - inner.bottom()};
}

}  // namespace

void MoveFrame(QWidget& window, const QPoint& topLeft) {
  window.move(topLeft);
  // Until the window manager has framed the window Qt knows no frame, and
  // the move above placed the client area. The frame's own position asks the
  // window manager to place the frame there; a resize before the window
  // shows takes that back, so the frame is put in place again once known.
  QWindow* handle = window.isWindow() ? window.windowHandle() : nullptr;
  if (!handle || Framed(window)) return;
  handle->setFramePosition(topLeft);
  FramePlacement::of(window).topLeft = topLeft;
}

QMargins FrameMargins(const QWidget& window) {
  if (Framed(window)) return MarginsOf(window);
  if (!window.isWindow() || window.windowFlags().testFlag(Qt::FramelessWindowHint)) return {};
  std::optional<QMargins> sameKind, anyKind;
  for (const QWidget* other : QApplication::topLevelWidgets()) {
    if (other == &window || !other->isVisible() || !Framed(*other)) continue;
    if (other->windowType() == window.windowType()) {
      if (!sameKind) sameKind = MarginsOf(*other);
    } else if (!anyKind) {
      anyKind = MarginsOf(*other);
    }
  }
  return sameKind ? *sameKind : anyKind ? *anyKind : QMargins();
}

QRect FrameInsideArea(const QRect& frame, const QRect& area, int leastTop, int minimumWidth, int minimumHeight) {
  int top = std::max(frame.top(), std::max(leastTop, area.top()));
  int left = std::max(frame.left(), area.left());
  int height = frame.height(), width = frame.width();
  const int bottom = area.bottom() + 1, right = area.right() + 1;
  if (top + height > bottom) height = std::max(minimumHeight, bottom - top);
  if (top + height > bottom) top = std::max(area.top(), bottom - height);
  if (left + width > right) width = std::max(minimumWidth, right - left);
  if (left + width > right) left = std::max(area.left(), right - width);
  return {left, top, width, height};
}

void KeepInsideAvailableScreen(QWidget& window, int leastTop) {
  // The least size the window's layout allows for what it shows now: a part
  // shown again just before (a view's panes when it opens again) asks for
  // its room only when the layout runs, after the window has been fitted
  // with the least size of the hidden part, and would then grow past the
  // screen's bottom.
  if (QLayout* layout = window.layout()) layout->activate();
  const bool framed = Framed(window);
  const QMargins m = FrameMargins(window);
  // A window not framed yet stands where its frame is to go.
  const QRect frame = framed ? window.frameGeometry() : QRect(window.pos(), window.size().grownBy(m));
  QScreen* screen = QGuiApplication::screenAt(frame.center());
  if (!screen) screen = window.screen();
  if (!screen) screen = QGuiApplication::primaryScreen();
  if (!screen) return;
  const int extraW = m.left() + m.right(), extraH = m.top() + m.bottom();
  const QRect fitted = FrameInsideArea(frame, screen->availableGeometry(), leastTop,
                                       window.minimumWidth() + extraW, window.minimumHeight() + extraH);
  const QSize size(fitted.width() - extraW, fitted.height() - extraH);
  if (size != window.size()) window.resize(size);
  // A resize of a window not framed yet (here or by the caller before) takes
  // back where its frame was asked to go: the window manager would frame it
  // with the client area there and the caption above, over the window above,
  // and the correction once the frame is known comes late under load, or
  // never where Qt does not hear of the frame. The frame's place is asked
  // for last.
  if (fitted.topLeft() != frame.topLeft() || !framed) MoveFrame(window, fitted.topLeft());
  if (!framed && window.isWindow()) FramePlacement::of(window).fitBelow = leastTop;
}

}  // namespace ui
