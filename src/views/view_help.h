#pragma once
// The help overlay's page of a preview window: the title shown in the main
// window and the seven callouts (an empty text hides one), with or without
// the generator panel docked. Positions are pixels of the window; those of
// the generator page's last three callouts count from the docked panel's
// left and top.

#include <array>
#include <string>

namespace views {

struct ViewCallout {
  std::string text;
  int x = 0;
  int targetY = 0;
  int labelY = 0;
};

struct ViewHelp {
  std::string title;
  std::array<ViewCallout, 7> callouts;
};

ViewHelp ViewHelpPage(bool plan, bool generatorShown, int panelLeft, int panelTop);

}  // namespace views
