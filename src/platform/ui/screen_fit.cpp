#include "platform/ui/screen_fit.h"

#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <algorithm>

namespace ui {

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
  if (top != frame.top() || left != frame.left()) window.move(left, top);
}

}  // namespace ui
