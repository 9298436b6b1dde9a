#pragma once
// The surface the preview renderer draws on, in pane pixels (x to the right,
// y downward). The program draws through a QPainter (a pane, an image, the
// printer); tests draw on a recorder. Shapes are outlines only: the preview
// never fills.

#include <cstdint>
#include <string>

#include "windows/screen_colours.h"

namespace views {

using windows::Rgb;

enum class PenStyle : std::uint8_t { Solid, Dotted, Dashed, DashDot };

// A pen: width 0 is the thinnest line the surface draws.
struct Pen {
  Rgb colour;
  int width = 0;
  PenStyle style = PenStyle::Solid;
  friend bool operator==(const Pen&, const Pen&) = default;
};

// A text font: face name, cell height and average character width in
// pixels (0 = the face's own width), and the angle of the baseline in
// degrees counter-clockwise. Every preview font is of fixed pitch.
struct TextFont {
  std::string face;
  int height = 0;
  int width = 0;
  double angle = 0;
  friend bool operator==(const TextFont&, const TextFont&) = default;
};

// Placement of an unrotated text in a rectangle.
enum class TextBoxAlign : std::uint8_t { Left, Centre, Right, WrappedCentre };

class RenderCanvas {
 public:
  virtual ~RenderCanvas() = default;

  virtual void SetPen(const Pen& pen) = 0;
  virtual void Line(int x1, int y1, int x2, int y2) = 0;
  // A rectangle's outline between two opposite corners.
  virtual void Rectangle(int left, int top, int right, int bottom) = 0;
  // An ellipse's outline around a centre.
  virtual void Ellipse(int cx, int cy, int rx, int ry) = 0;
  // An arc of the ellipse around (cx, cy) from the start angle, sweeping
  // counter-clockwise as seen on the screen by `sweep` degrees (> 0).
  virtual void Arc(int cx, int cy, int rx, int ry, double startDegrees, double sweepDegrees) = 0;

  // Text with a transparent background; (x, y) is the top-left corner of the
  // text's cell before the rotation about that corner.
  virtual void Text(const TextFont& font, Rgb colour, int x, int y, const std::string& text) = 0;
  // The width in pixels that Text would take.
  virtual int TextWidth(const TextFont& font, const std::string& text) = 0;
  // An unrotated text placed in a rectangle.
  virtual void TextInBox(const TextFont& font, Rgb colour, int left, int top, int right, int bottom,
                         TextBoxAlign align, const std::string& text) = 0;
};

}  // namespace views
