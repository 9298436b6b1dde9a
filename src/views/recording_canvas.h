#pragma once
// A canvas that records what is drawn on it, call by call, with the pen in
// force. Tests render onto it and compare the calls with values worked out
// by hand; its text width is a fixed advance per character so that the
// text placement is computable.

#include <string>
#include <vector>

#include "views/render_canvas.h"

namespace views {

enum class CanvasCall : int { Line, Rectangle, Ellipse, Arc, Text, TextInBox };

struct RecordedCall {
  CanvasCall call = CanvasCall::Line;
  Pen pen;                   // the pen in force (lines, shapes)
  int a = 0, b = 0, c = 0, d = 0;  // Line x1 y1 x2 y2; Rectangle l t r b; Ellipse/Arc cx cy rx ry; Text x y
  double start = 0, sweep = 0;     // Arc
  TextFont font;             // Text, TextInBox
  Rgb colour;                // Text, TextInBox
  TextBoxAlign align = TextBoxAlign::Left;
  std::string text;
};

class RecordingCanvas : public RenderCanvas {
 public:
  // Width of one character in pixels per pixel of the font's width (or of
  // its height when no width is set).
  double advancePerWidth = 1.0;

  std::vector<RecordedCall> calls;

  void SetPen(const Pen& pen) override { pen_ = pen; }
  void Line(int x1, int y1, int x2, int y2) override { push(CanvasCall::Line, x1, y1, x2, y2); }
  void Rectangle(int l, int t, int r, int b) override { push(CanvasCall::Rectangle, l, t, r, b); }
  void Ellipse(int cx, int cy, int rx, int ry) override { push(CanvasCall::Ellipse, cx, cy, rx, ry); }
  void Arc(int cx, int cy, int rx, int ry, double start, double sweep) override {
    push(CanvasCall::Arc, cx, cy, rx, ry);
    calls.back().start = start;
    calls.back().sweep = sweep;
  }
  void Text(const TextFont& font, Rgb colour, int x, int y, const std::string& text) override {
    push(CanvasCall::Text, x, y, 0, 0);
    calls.back().font = font;
    calls.back().colour = colour;
    calls.back().text = text;
  }
  int TextWidth(const TextFont& font, const std::string& text) override {
    const int per = font.width > 0 ? font.width : font.height;
    return static_cast<int>(per * advancePerWidth * static_cast<double>(text.size()));
  }
  void TextInBox(const TextFont& font, Rgb colour, int l, int t, int r, int b, TextBoxAlign align,
                 const std::string& text) override {
    push(CanvasCall::TextInBox, l, t, r, b);
    calls.back().font = font;
    calls.back().colour = colour;
    calls.back().align = align;
    calls.back().text = text;
  }

  // The calls of one kind.
  std::vector<RecordedCall> of(CanvasCall kind) const {
    std::vector<RecordedCall> out;
    for (const RecordedCall& c : calls)
      if (c.call == kind) out.push_back(c);
    return out;
  }

 private:
  void push(CanvasCall kind, int a, int b, int c, int d) {
    RecordedCall r;
    r.call = kind;
    r.pen = pen_;
    r.a = a, r.b = b, r.c = c, r.d = d;
    calls.push_back(std::move(r));
  }
  Pen pen_;
};

}  // namespace views
