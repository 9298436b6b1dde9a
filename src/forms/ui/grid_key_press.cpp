/*
 * Turns a Qt key event into the KeyPress that the key rules read: a named grid key or a letter,
 * with the three modifier flags set whichever key it was.
 */
#include "forms/ui/grid_key_press.h"

namespace forms {

KeyPress GridKeyPressOf(const QKeyEvent& event) {
  KeyPress k;
  switch (event.key()) {
    case Qt::Key_Down: k.key = GridKey::Down; break;
    case Qt::Key_Up: k.key = GridKey::Up; break;
    case Qt::Key_PageDown: k.key = GridKey::PageDown; break;
    case Qt::Key_PageUp: k.key = GridKey::PageUp; break;
    case Qt::Key_Left: k.key = GridKey::Left; break;
    case Qt::Key_Right: k.key = GridKey::Right; break;
    case Qt::Key_Return:
    case Qt::Key_Enter: k.key = GridKey::Enter; break;
    default:
      // Qt's codes for A to Z are consecutive, so Key_C, two after Key_A, gives 'C'.
      if (event.key() >= Qt::Key_A && event.key() <= Qt::Key_Z) {
        k.key = GridKey::Letter;
        k.letter = static_cast<char>('A' + (event.key() - Qt::Key_A));
      }
      break;
  }
  const Qt::KeyboardModifiers m = event.modifiers();
  k.ctrl = m.testFlag(Qt::ControlModifier);
  k.alt = m.testFlag(Qt::AltModifier);
  k.shift = m.testFlag(Qt::ShiftModifier);
  return k;
}

}  // namespace forms
