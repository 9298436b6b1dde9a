#pragma once
// The route form's key events as the key dispatch reads them.

#include <QKeyEvent>

#include "forms/route_keys.h"

namespace forms {

// Insert, arrows, pages, Enter and letters with their Ctrl/Alt/Shift state;
// every other key is RouteKeyCode::Other.
RouteKeyPress RouteKeyPressOf(const QKeyEvent& event);

}  // namespace forms
