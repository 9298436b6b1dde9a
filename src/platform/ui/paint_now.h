#pragma once
// A window brought up to date on the screen at once, as a question or a
// notice about to take over the loop needs it: only what changed since the
// window was last painted is painted again (Qt keeps the rest in the
// window's backing store), where repaint() would paint every control anew.

#include <QCoreApplication>
#include <QEvent>
#include <QWidget>

namespace ui {

inline void PaintPendingNow(QWidget& widget) {
  // The repaint manager posts its requests to the top-level widget.
  QCoreApplication::sendPostedEvents(widget.window(), QEvent::UpdateRequest);
}

}  // namespace ui
