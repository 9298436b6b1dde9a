#pragma once
// The small steps every hand-built window repeats: a caption from a UTF-8
// literal, a widget given the object name the tests and the help callouts
// find it by, and a layout with its margins and spacing.

#include <QLatin1String>
#include <QString>

namespace ui {

inline QString u8(const char* text) { return QString::fromUtf8(text); }

template <class W>
W* named(W* widget, const char* name) {
  widget->setObjectName(QLatin1String(name));
  return widget;
}

// A new layout of `parent` with the same margin on every side.
template <class Layout, class Parent>
Layout* layoutOf(Parent* parent, int margin, int spacing) {
  auto* layout = new Layout(parent);
  layout->setContentsMargins(margin, margin, margin, margin);
  layout->setSpacing(spacing);
  return layout;
}

}  // namespace ui
