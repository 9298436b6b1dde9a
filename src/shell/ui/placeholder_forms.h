#pragma once
// Forms that the start-up creates before they are built. Each is an empty,
// hidden window under the name the rest of the program knows it by, so that
// the creation order and ownership hold now and each can be replaced by the
// real form without touching the start-up's order.

#include <QString>
#include <QWidget>

namespace shell {

class PlaceholderForm : public QWidget {
 public:
  explicit PlaceholderForm(const char* objectName) {
    setObjectName(QLatin1String(objectName));
    setWindowTitle(QLatin1String(objectName));
  }
};

}  // namespace shell
