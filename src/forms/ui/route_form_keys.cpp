#include "forms/ui/route_form_keys.h"

namespace forms {

RouteKeyPress RouteKeyPressOf(const QKeyEvent& event) {
  RouteKeyPress p;
  const Qt::KeyboardModifiers m = event.modifiers();
  p.ctrl = m.testFlag(Qt::ControlModifier);
  p.alt = m.testFlag(Qt::AltModifier);
  p.shift = m.testFlag(Qt::ShiftModifier);
  const int key = event.key();
  switch (key) {
    case Qt::Key_Insert: p.key = RouteKeyCode::Insert; break;
    case Qt::Key_Up: p.key = RouteKeyCode::Up; break;
    case Qt::Key_Down: p.key = RouteKeyCode::Down; break;
    case Qt::Key_PageUp: p.key = RouteKeyCode::PageUp; break;
    case Qt::Key_PageDown: p.key = RouteKeyCode::PageDown; break;
    case Qt::Key_Left: p.key = RouteKeyCode::Left; break;
    case Qt::Key_Right: p.key = RouteKeyCode::Right; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: p.key = RouteKeyCode::Enter; break;
    default:
      if (key >= Qt::Key_A && key <= Qt::Key_Z) {
        p.key = RouteKeyCode::Letter;
        p.letter = static_cast<char>('A' + (key - Qt::Key_A));
      }
      break;
  }
  return p;
}

}  // namespace forms
