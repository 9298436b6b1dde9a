#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "windows/screen_colours.h"

namespace windows {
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

// Every colour number gives a text that can be read in each window colour:
// yellow on white is darkened, dark blue on black lightened, and a colour
// that stands out already is kept.
TEST(PreviewColours, TextsStayReadableInEveryWindowColour) {
  auto luminance = [](std::uint32_t rgb) {
    auto ch = [](std::uint32_t v) {
      const double c = static_cast<double>(v & 0xFF) / 255.0;
      return c <= 0.03928 ? c / 12.92 : std::pow((c + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * ch(rgb >> 16) + 0.7152 * ch(rgb >> 8) + 0.0722 * ch(rgb);
  };
  auto contrast = [&](std::uint32_t a, std::uint32_t b) {
    const double la = luminance(a), lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
  };
  for (WindowColour w : {WindowColour::White, WindowColour::Grey, WindowColour::Black}) {
    const std::uint32_t bg = WindowBackground(w).value;
    for (int c = 0; c <= 255; ++c) {
      const Rgb shown = ColorIndexToRGB(c, true, w);
      const Rgb text = ReadableTextColour(shown, w);
      EXPECT_GE(contrast(text.value, bg), 2.5) << "colour " << c << " window " << static_cast<int>(w);
      if (contrast(shown.value, bg) >= 2.5) EXPECT_EQ(text.value, shown.value) << c;
    }
  }
  // Yellow (2) on white: a dark yellow; red (1) on white stays red.
  const Rgb yellow = ReadableTextColour(ColorIndexToRGB(2, true, WindowColour::White), WindowColour::White);
  EXPECT_EQ(yellow.red(), yellow.green());
  EXPECT_LT(yellow.red(), 0xC0);
  EXPECT_EQ(yellow.blue(), 0);
  EXPECT_EQ(ReadableTextColour(ColorIndexToRGB(1, true, WindowColour::White), WindowColour::White).value, 0xFF0000u);
}

TEST(PreviewColours, WindowBackgrounds) {
  EXPECT_EQ(WindowBackground(WindowColour::White).value, 0xFFFFFFu);
  EXPECT_EQ(WindowBackground(WindowColour::Grey).value, 0xC0C0C0u);
  EXPECT_EQ(WindowBackground(WindowColour::Black).value, 0x000000u);
}

}  // namespace
}  // namespace windows
