#pragma once
// Windows open inside the screen area the desktop leaves them (the
// available geometry, without panels and task bars).

#include <QMargins>
#include <QRect>
#include <limits>

class QPoint;
class QWidget;

namespace ui {

// Puts the frame of the top-level `window` (its title bar's top-left) at
// `topLeft`. A window about to be shown for the first time has no frame yet:
// a plain move would put its client area there and a window manager's title
// bar above it, over what lies above; the window manager is asked to put the
// frame there instead.
void MoveFrame(QWidget& window, const QPoint& topLeft);

// The frame a window manager puts around the top-level `window` (title bar
// and borders): its own once it has one; before its first show, that of the
// program's framed windows (one of its own kind first), as the window
// manager will frame it alike; none without a window manager.
QMargins FrameMargins(const QWidget& window);

// Where a frame of `frame` goes inside `area`, no higher than `leastTop`
// (the bottom of the main window's bar for the windows placed under it):
// shortened down to `minimumHeight` and narrowed down to `minimumWidth`
// where it runs past the bottom or the right edge, then moved up or left.
// Seeing the whole window comes first: where it cannot fit below
// `leastTop` it rises above it, never above the area's top.
QRect FrameInsideArea(const QRect& frame, const QRect& area, int leastTop, int minimumWidth,
                      int minimumHeight);

// Shortens `window` (down to its minimum height) and then moves it so that
// its frame lies inside the available area of the screen it stands on and
// its top no higher than `leastTop`; a window already there is left alone.
// A window not framed yet is fitted with the frame it is going to get, and
// once more when the window manager has framed it.
void KeepInsideAvailableScreen(QWidget& window, int leastTop = std::numeric_limits<int>::min());

}  // namespace ui
