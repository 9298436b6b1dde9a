#pragma once
// A list box that fills itself when it drops down (the range lists of the
// settings strip).

#include <QComboBox>
#include <functional>

#include "platform/ui/event_guard.h"

namespace views {

class DropDownList : public QComboBox {
 public:
  using QComboBox::QComboBox;
  std::function<void()> droppingDown;

  void showPopup() override {
    if (droppingDown) ui::RunGuarded([this] { droppingDown(); });
    QComboBox::showPopup();
  }
};

}  // namespace views
