/*
 * Turns canvas calls into QPainter calls while keeping pen and transformation changes few. Lines
 * gather in lines_ and are drawn together when the pen changes, another figure or text comes, the
 * batch fills up or the canvas ends; this keeps the drawing order. The flags penApplied_, textPen_
 * and transformed_ record what the painter currently holds, so code that changes the painter must
 * update them as well.
 */
#include "views/ui/painter_canvas.h"

#include <QFontMetrics>
#include <QRect>
#include <QString>

namespace views {

namespace {

Qt::PenStyle qtStyle(PenStyle s) {
  switch (s) {
    case PenStyle::Dotted: return Qt::DotLine;
    case PenStyle::Dashed: return Qt::DashLine;
    case PenStyle::DashDot: return Qt::DashDotLine;
    case PenStyle::Solid: break;
  }
  return Qt::SolidLine;
}

// Drawing angles of the painter are in sixteenths of a degree.
int sixteenths(double degrees) { return static_cast<int>(std::lround(degrees * 16.0)); }

}  // namespace

// base_ keeps the caller's transformation, to which text positions are added. Without shared
// layouts, layouts_ refers to own_, which must therefore stay declared before it.
PainterCanvas::PainterCanvas(QPainter& painter, TextLayouts* layouts)
    : painter_(painter),
      base_(painter.worldTransform()),
      layouts_(layouts ? *layouts : own_),
      shapedOnce_(layouts != nullptr) {
  painter_.setBrush(Qt::NoBrush);
  painter_.setBackgroundMode(Qt::TransparentMode);
  lines_.reserve(4096);
}

// Flush restores the transformation only if lines are waiting, so untransform is still needed when
// a text was drawn last.
PainterCanvas::~PainterCanvas() {
  Flush();
  untransform();
}

void PainterCanvas::untransform() {
  if (!transformed_) return;
  painter_.setWorldTransform(base_);
  transformed_ = false;
}

void PainterCanvas::Flush() {
  if (lines_.isEmpty()) return;
  applyPen();
  painter_.drawLines(lines_);
  lines_.clear();
}

// The transformation goes back first, since lines and figures use the caller's coordinates and not
// those of the last text. Clearing textPen_ makes the next text set its own colour again.
void PainterCanvas::applyPen() {
  untransform();
  if (penApplied_) return;
  QPen pen(ToQColor(pen_.colour));
  pen.setWidth(pen_.width);
  pen.setStyle(qtStyle(pen_.style));
  pen.setCapStyle(pen_.width > 1 ? Qt::RoundCap : Qt::FlatCap);
  pen.setJoinStyle(Qt::RoundJoin);
  painter_.setPen(pen);
  painter_.setBrush(Qt::NoBrush);
  penApplied_ = true;
  textPen_ = false;
}

// The flush must come before pen_ changes, or the waiting lines would be drawn with the new pen.
// Setting an equal pen leaves the batch growing.
void PainterCanvas::SetPen(const Pen& pen) {
  if (pen == pen_) return;
  Flush();
  pen_ = pen;
  penApplied_ = false;
}

void PainterCanvas::Line(int x1, int y1, int x2, int y2) {
  lines_.append(QLine(x1, y1, x2, y2));
  if (lines_.size() >= 8192) Flush();
}

void PainterCanvas::Rectangle(int left, int top, int right, int bottom) {
  Flush();
  applyPen();
  painter_.drawRect(QRect(QPoint(std::min(left, right), std::min(top, bottom)),
                          QPoint(std::max(left, right), std::max(top, bottom))));
}

void PainterCanvas::Ellipse(int cx, int cy, int rx, int ry) {
  Flush();
  applyPen();
  painter_.drawEllipse(QPoint(cx, cy), rx, ry);
}

void PainterCanvas::Arc(int cx, int cy, int rx, int ry, double startDegrees, double sweepDegrees) {
  Flush();
  applyPen();
  // Qt takes the box around the centre and angles in sixteenths of a degree, so a sweep of 90
  // degrees is passed as 1440.
  painter_.drawArc(QRect(cx - rx, cy - ry, 2 * rx, 2 * ry), sixteenths(startDegrees), sixteenths(sweepDegrees));
}

// A sheet's texts stand at a few angles, each met text after text: the turn
// is made once for an angle and kept, the same matrix rotate() makes.
const QTransform& PainterCanvas::turnOf(double angle) {
  // turnKnown_ is needed because turnAngle_ starts at 0 and would otherwise pass for a computed
  // angle.
  if (!turnKnown_ || angle != turnAngle_) {
    turn_ = QTransform();
    turn_.rotate(-angle);
    turnAngle_ = angle;
    turnKnown_ = true;
  }
  return turn_;
}

void PainterCanvas::Text(const TextFont& font, Rgb colour, int x, int y, const std::string& text) {
  Flush();
  // The baseline lies one ascent below the origin, so x and y mark the top left corner of the
  // text, and the text turns about that corner.
  const QPointF baseline(0, layouts_.ascentOf(font));
  if (shapedOnce_) {
    // The painter's state is set, not saved and restored, for each text:
    // the place and angle as translate and rotate would compose them, and
    // the pen only when the colour changes.
    QTransform at = base_;
    at.translate(x, y);
    // QTransform applies the left factor first: the text is turned about its own origin and then
    // moved to x, y. The other order would swing its position about the canvas origin.
    if (font.angle != 0) at = turnOf(font.angle) * at;
    painter_.setWorldTransform(at);
    transformed_ = true;
    if (!textPen_ || colour != textColour_) {
      painter_.setPen(ToQColor(colour));
      textPen_ = true;
      textColour_ = colour;
    }
    // The painter now holds a text pen, so the next line or figure has to apply pen_ again.
    penApplied_ = false;
    for (const QGlyphRun& run : layouts_.runsOf(font, text)) painter_.drawGlyphRun(baseline, run);
    return;
  }
  painter_.save();
  painter_.setFont(layouts_.fontOf(font));
  painter_.setPen(ToQColor(colour));
  painter_.translate(x, y);
  if (font.angle != 0) painter_.rotate(-font.angle);
  painter_.drawText(baseline, QString::fromStdString(text));
  painter_.restore();
  penApplied_ = false;
}

int PainterCanvas::TextWidth(const TextFont& font, const std::string& text) {
  return layouts_.widthOf(font, text);
}

// The box is given in the caller's coordinates, hence the untransform. Text sits on the bottom
// edge, so wrapped lines build upwards, and text too large for the box runs over its edges instead
// of being cut.
void PainterCanvas::TextInBox(const TextFont& font, Rgb colour, int left, int top, int right, int bottom,
                              TextBoxAlign align, const std::string& text) {
  Flush();
  untransform();
  int flags = Qt::AlignBottom | Qt::TextDontClip;
  switch (align) {
    case TextBoxAlign::Left: flags |= Qt::AlignLeft | Qt::TextSingleLine; break;
    case TextBoxAlign::Centre: flags |= Qt::AlignHCenter | Qt::TextSingleLine; break;
    case TextBoxAlign::Right: flags |= Qt::AlignRight | Qt::TextSingleLine; break;
    case TextBoxAlign::WrappedCentre: flags |= Qt::AlignHCenter | Qt::TextWordWrap; break;
  }
  painter_.save();
  painter_.setFont(layouts_.fontOf(font));
  painter_.setPen(ToQColor(colour));
  painter_.drawText(QRect(QPoint(left, top), QPoint(right, bottom)), flags, QString::fromStdString(text));
  painter_.restore();
  // restore() brings back whichever pen was set before, so both flags are cleared and the next
  // line or text sets its own.
  penApplied_ = false;
  textPen_ = false;
}

}  // namespace views
