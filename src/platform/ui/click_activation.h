#pragma once
// A press of a mouse button in a window of the program that is not the
// active one makes it active and brings it to the front, as a desktop's
// window manager does; without one (a bare X server) a window clicked into
// would otherwise stay behind the others and never learn that the user works
// in it.

#include <QObject>

namespace ui {

class ClickActivation : public QObject {
 public:
  // Watches every widget of the application while it exists.
  explicit ClickActivation(QObject* parent);
  ~ClickActivation() override;

 protected:
  bool eventFilter(QObject* watched, QEvent* event) override;
};

}  // namespace ui
