#pragma once
// The two small steps every hand-built window repeats: a caption from a UTF-8
// literal, and a widget given the object name the tests and the help
// callouts find it by.

#include <QLatin1String>
#include <QString>

namespace ui {

inline QString u8(const char* text) { return QString::fromUtf8(text); }

template <class W>
W* named(W* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

}  // namespace ui
