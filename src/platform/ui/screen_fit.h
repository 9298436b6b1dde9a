#pragma once
// Windows open inside the screen area the desktop leaves them (the
// available geometry, without panels and task bars).

class QPoint;
class QWidget;

namespace ui {

// Puts the frame of the top-level `window` (its title bar's top-left) at
// `topLeft`. A window about to be shown for the first time has no frame yet:
// a plain move would put its client area there and a window manager's title
// bar above it, over what lies above; the window manager is asked to put the
// frame there instead.
void MoveFrame(QWidget& window, const QPoint& topLeft);

// Shortens `window` (down to its minimum height) and then moves it so that
// its frame lies inside the available area of the screen it stands on;
// a window already inside is left alone.
void KeepInsideAvailableScreen(QWidget& window);

}  // namespace ui
