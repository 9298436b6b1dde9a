/*
 * Lets the main window's keys work while another window is active. PassMainKeysOn gives that
 * window a shortcut for each passed key it does not use itself, and pressing one makes RunMainKey
 * look up the key's holder in the main window and set it off. A window's own keys are collected
 * once, so they must be in place before the call.
 */
#include "shell/ui/main_key_forwarding.h"

#include <QAction>
#include <QMenu>
#include <QPointer>
#include <QShortcut>
#include <algorithm>

#include "platform/ui/event_guard.h"

namespace shell {

namespace {

// Marks the forwarding shortcuts: it shows that a window is already done, and keeps them from
// being taken for a window's own keys or for the main window's.
const char kPassedKeyName[] = "PassedMainKey";

bool contains(const std::vector<QKeySequence>& keys, const QKeySequence& key) {
  return std::find(keys.begin(), keys.end(), key) != keys.end();
}

// An action is live in the window of a widget it is added to (a popup
// menu's items only while the menu is up).
bool actionLiveIn(const QAction& action, const QWidget& window) {
  for (QObject* object : action.associatedObjects()) {
    auto* widget = qobject_cast<QWidget*>(object);
    if (widget && !qobject_cast<QMenu*>(widget) && widget->window() == &window) return true;
  }
  return false;
}

}  // namespace

const std::vector<QKeySequence>& PassedMainKeys() {
  // Built once, on first use: F2 to F8 plain and with Ctrl make 14 keys, and the eight below bring
  // them to 22.
  static const std::vector<QKeySequence> keys = [] {
    std::vector<QKeySequence> k;
    for (int f = Qt::Key_F2; f <= Qt::Key_F8; ++f) {
      k.emplace_back(f);
      k.emplace_back(Qt::CTRL | static_cast<Qt::Key>(f));
    }
    k.emplace_back(Qt::ALT | Qt::Key_M);
    k.emplace_back(Qt::ALT | Qt::Key_P);
    k.emplace_back(Qt::CTRL | Qt::Key_Tab);
    k.emplace_back(Qt::ALT | Qt::Key_Backspace);
    k.emplace_back(Qt::SHIFT | Qt::ALT | Qt::Key_Backspace);
    k.emplace_back(Qt::Key_Escape);
    k.emplace_back(Qt::CTRL | Qt::SHIFT | Qt::Key_P);
    k.emplace_back(Qt::CTRL | Qt::SHIFT | Qt::Key_T);
    return k;
  }();
  return keys;
}

std::vector<QKeySequence> OwnKeysOf(const QWidget& window) {
  std::vector<QKeySequence> own;
  auto note = [&own](const QKeySequence& key) {
    if (contains(PassedMainKeys(), key) && !contains(own, key)) own.push_back(key);
  };
  // The search also goes into child windows, whose shortcuts do not work in this one, hence the
  // window() test.
  for (const QShortcut* shortcut : window.findChildren<QShortcut*>()) {
    const auto* parent = qobject_cast<const QWidget*>(shortcut->parent());
    if (shortcut->objectName() == QLatin1String(kPassedKeyName) || !parent || parent->window() != &window) continue;
    for (const QKeySequence& key : shortcut->keys()) note(key);
  }
  for (const QAction* action : window.findChildren<QAction*>())
    if (actionLiveIn(*action, window))
      for (const QKeySequence& key : action->shortcuts()) note(key);
  return own;
}

void PassMainKeysOn(QWidget& mainWindow, QWidget& window) {
  if (window.findChild<QShortcut*>(QLatin1String(kPassedKeyName), Qt::FindDirectChildrenOnly)) return;
  const std::vector<QKeySequence> own = OwnKeysOf(window);
  const QPointer<QWidget> main(&mainWindow);
  for (const QKeySequence& key : PassedMainKeys()) {
    // Two shortcuts with the same key in one window are ambiguous to Qt, and neither would emit
    // activated.
    if (contains(own, key)) continue;
    auto* passed = new QShortcut(key, &window);
    passed->setObjectName(QLatin1String(kPassedKeyName));
    passed->setContext(Qt::WindowShortcut);
    QObject::connect(passed, &QShortcut::activated, &window, ui::Guarded([main, key] {
                       if (main) RunMainKey(*main, key);
                     }));
  }
}

// Shortcuts are searched before actions, and the first holder of the key decides: if it is
// disabled, the search ends with false.
bool RunMainKey(QWidget& mainWindow, const QKeySequence& key) {
  for (QShortcut* shortcut : mainWindow.findChildren<QShortcut*>(Qt::FindDirectChildrenOnly)) {
    if (shortcut->objectName() == QLatin1String(kPassedKeyName) || !shortcut->keys().contains(key)) continue;
    if (!shortcut->isEnabled()) return false;
    emit shortcut->activated();
    return true;
  }
  for (QAction* action : mainWindow.actions()) {
    if (!action->shortcuts().contains(key)) continue;
    if (!action->isEnabled()) return false;
    action->trigger();
    return true;
  }
  return false;
}

}  // namespace shell
