#pragma once
// Windows open inside the screen area the desktop leaves them (the
// available geometry, without panels and task bars).

class QWidget;

namespace ui {

// Shortens `window` (down to its minimum height) and then moves it so that
// its frame lies inside the available area of the screen it stands on;
// a window already inside is left alone.
void KeepInsideAvailableScreen(QWidget& window);

}  // namespace ui
