#pragma once
// The main window. For now an empty frame with the program's title that a
// second start of the program brings to the front.

#include <QMainWindow>

namespace shell {

class Application;

class TFormMain : public QMainWindow {
 public:
  explicit TFormMain(Application& app);

  // What a second copy of the program asks for: the window restored from
  // its minimised state, raised and activated.
  void BringToFront();

 private:
  Application& app_;
};

}  // namespace shell
