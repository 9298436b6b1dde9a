#include <gtest/gtest.h>

#include "views/preview_colours.h"

namespace views {
namespace {

TEST(PreviewColours, ColourNumbersToScreenColours) {
  struct Case {
    int c;
    std::uint32_t white, grey, black;  // on the screen in each window colour
  };
  const Case cases[] = {
      {1, 0xFF0000, 0xFF0000, 0xFF0000},
      {5, 0x0000FF, 0x0000FF, 0x0000FF},
      {7, 0x000000, 0x000000, 0xFFFFFF},    // black, white on a black window
      {8, 0x808080, 0x808080, 0x808080},
      {9, 0xC0C0C0, 0x000000, 0xC0C0C0},    // silver, black on a grey window
      {0, 0x808080, 0x808080, 0xC0C0C0},    // grey, silver on a black window
      {-1, 0x808080, 0x808080, 0xC0C0C0},   // outside 0..255: as 0
      {256, 0x808080, 0x808080, 0xC0C0C0},
      {18, 0x000000, 0x000000, 0xFFFFFF},   // from 18 every ..8 and ..9 is black
      {249, 0x000000, 0x000000, 0xFFFFFF},
      {17, 0x40281E, 0x40281E, 0x40281E},
      {41, 0xFED981, 0xFED981, 0xFED981},
      {137, 0x1B5236, 0x1B5236, 0x1B5236},
      {250, 0x1D1D1D, 0x1D1D1D, 0x1D1D1D},
      {255, 0xB1B1B1, 0xB1B1B1, 0xB1B1B1},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(ColorIndexToRGB(c.c, true, WindowColour::White).value, c.white) << c.c;
    EXPECT_EQ(ColorIndexToRGB(c.c, true, WindowColour::Grey).value, c.grey) << c.c;
    EXPECT_EQ(ColorIndexToRGB(c.c, true, WindowColour::Black).value, c.black) << c.c;
  }
}

TEST(PreviewColours, WithoutWindowAdaptationTheMapIsFixed) {
  // The printer and the swatches: colour 7 always black, 9 silver, 0 grey.
  for (WindowColour w : {WindowColour::White, WindowColour::Grey, WindowColour::Black}) {
    EXPECT_EQ(ColorIndexToRGB(7, false, w).value, 0x000000u);
    EXPECT_EQ(ColorIndexToRGB(9, false, w).value, 0xC0C0C0u);
    EXPECT_EQ(ColorIndexToRGB(0, false, w).value, 0x808080u);
    EXPECT_EQ(ColorIndexToRGB(300, false, w).value, 0x808080u);
  }
}

TEST(PreviewColours, WindowBackgrounds) {
  EXPECT_EQ(WindowBackground(WindowColour::White).value, 0xFFFFFFu);
  EXPECT_EQ(WindowBackground(WindowColour::Grey).value, 0xC0C0C0u);
  EXPECT_EQ(WindowBackground(WindowColour::Black).value, 0x000000u);
}

}  // namespace
}  // namespace views
