#pragma once
// The main window's keys in the program's other windows. The data sheets,
// the settings forms and the two views are windows of their own: a key of
// the main window pressed in one of them would reach no command. Each of
// them passes the main window's keys on, and such a key runs the main
// window's own command, as far as the main window has it switched on at
// that moment. A window keeps the keys it uses itself (a shortcut or an
// action of its own with the same key: a view's F4, Esc, Alt+P and
// Shift+Ctrl+P, the route and objects sheets' Alt+P, the geology sheet's
// Ctrl+Tab), and a grid keeps Esc while an edit of its own is pending.

#include <QKeySequence>
#include <QWidget>
#include <vector>

namespace shell {

// The keys passed on: F2..F8, Ctrl+F2..Ctrl+F8, Alt+M, Alt+P, Ctrl+Tab,
// Alt+Backspace, Shift+Alt+Backspace, Esc and the listings' Ctrl+Shift+P and
// Ctrl+Shift+T.
const std::vector<QKeySequence>& PassedMainKeys();

// The keys among PassedMainKeys that `window` uses itself.
std::vector<QKeySequence> OwnKeysOf(const QWidget& window);

// `window` passes the main window's keys on, all but its own; a second call
// for the same window changes nothing.
void PassMainKeysOn(QWidget& mainWindow, QWidget& window);

// The main window's command of `key` runs when the main window has one and
// has it switched on; false when nothing ran.
bool RunMainKey(QWidget& mainWindow, const QKeySequence& key);

}  // namespace shell
