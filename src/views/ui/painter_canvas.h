#pragma once
// The preview canvas of the program: draws through a QPainter on a pane, an
// image or the printer. Lines of one pen are collected and drawn in one call,
// and fonts are kept per face and size, so that a repaint of a large store
// does not build a pen or a font per entity. Given the window's text
// layouts, a text is shaped once and drawn as its glyph runs from then on;
// without them (the printer) each text is shaped as it is drawn.

#include <QLine>
#include <QPainter>
#include <QPen>
#include <QTransform>
#include <QVector>

#include "views/render_canvas.h"
#include "views/ui/text_layouts.h"

namespace views {

class PainterCanvas : public RenderCanvas {
 public:
  // The painter must stay active while the canvas is used; the canvas draws
  // what it has collected when it is destroyed or flushed.
  explicit PainterCanvas(QPainter& painter, TextLayouts* layouts = nullptr);
  ~PainterCanvas() override;
  PainterCanvas(const PainterCanvas&) = delete;
  PainterCanvas& operator=(const PainterCanvas&) = delete;

  // Draws the collected lines now.
  void Flush();

  void SetPen(const Pen& pen) override;
  void Line(int x1, int y1, int x2, int y2) override;
  void Rectangle(int left, int top, int right, int bottom) override;
  void Ellipse(int cx, int cy, int rx, int ry) override;
  void Arc(int cx, int cy, int rx, int ry, double startDegrees, double sweepDegrees) override;
  void Text(const TextFont& font, Rgb colour, int x, int y, const std::string& text) override;
  int TextWidth(const TextFont& font, const std::string& text) override;
  void TextInBox(const TextFont& font, Rgb colour, int left, int top, int right, int bottom, TextBoxAlign align,
                 const std::string& text) override;

  static QColor ToQColor(Rgb c) { return QColor(c.red(), c.green(), c.blue()); }

 private:
  void applyPen();
  // The painter's transformation as the canvas found it, after a text
  // drawn at its own place and angle.
  void untransform();
  const QTransform& turnOf(double angle);

  QPainter& painter_;
  const QTransform base_;
  bool transformed_ = false;
  // The painter's pen is the text pen of this colour (not a line pen).
  bool textPen_ = false;
  Rgb textColour_;
  // The turn of the last text's angle.
  QTransform turn_;
  double turnAngle_ = 0;
  bool turnKnown_ = false;
  // The window's layouts, or the canvas's own fonts and widths.
  TextLayouts own_;
  TextLayouts& layouts_;
  bool shapedOnce_;
  Pen pen_;
  bool penApplied_ = false;
  QVector<QLine> lines_;
};

}  // namespace views
