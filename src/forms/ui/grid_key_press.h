#pragma once
// The key of a grid's key event as the forms' key rules read it.

#include <QKeyEvent>

#include "forms/object_keys.h"

namespace forms {

KeyPress GridKeyPressOf(const QKeyEvent& event);

}  // namespace forms
