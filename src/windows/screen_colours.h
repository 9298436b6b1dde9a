#pragma once
// The screen colours of drawing colour numbers, shared by the preview and
// the layer swatches of the drawing-configuration dialog.

#include <cstdint>

namespace windows {

// A screen colour as 0xRRGGBB.
struct Rgb {
  std::uint32_t value = 0;
  constexpr std::uint8_t red() const { return static_cast<std::uint8_t>(value >> 16); }
  constexpr std::uint8_t green() const { return static_cast<std::uint8_t>(value >> 8); }
  constexpr std::uint8_t blue() const { return static_cast<std::uint8_t>(value); }
  friend constexpr bool operator==(Rgb a, Rgb b) { return a.value == b.value; }
};

// The window colour chosen in RGPaint: "białe", "szare", "czarne".
enum class WindowColour : int { White = 0, Grey = 1, Black = 2 };

// The background of a pane in that window colour.
Rgb WindowBackground(WindowColour window);

// Screen colour of colour number c. With `adaptToWindow` black, silver and
// grey change where they would vanish in the window colour.
Rgb ColorIndexToRGB(std::int32_t c, bool adaptToWindow, WindowColour window);

// A text's screen colour made readable in the window colour: a colour that
// stands out too little from the background (yellow on white, dark blue on
// black) is moved towards black or white until it does. Screen only: the
// print keeps the drawing's colours.
Rgb ReadableTextColour(Rgb colour, WindowColour window);

}  // namespace windows
