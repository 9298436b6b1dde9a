#include "forms/ui/cell_look_painter.h"

#include <QBrush>
#include <QFontMetrics>
#include <QPen>
#include <QString>
#include <utility>

#include "platform/text/typed_characters.h"
#include "platform/ui/data_grid.h"

namespace forms {

QColor ToQColor(CellColor color) {
  const std::uint32_t rgb = CellColorRgb(color);
  return QColor(static_cast<int>((rgb >> 16) & 0xFF), static_cast<int>((rgb >> 8) & 0xFF),
                static_cast<int>(rgb & 0xFF));
}

void DrawCellLook(QPainter& painter, const QRect& cell, const CellLook& look) {
  if (!look.ownDrawing || cell.isEmpty()) return;
  painter.save();
  painter.setClipRect(cell);
  painter.fillRect(cell, ToQColor(look.background));

  if (look.hatched) {
    // The hatch lines only; the background shows between them. The frame
    // is drawn in white so neighbouring hatched cells stay apart.
    painter.setBackgroundMode(Qt::TransparentMode);
    const Qt::BrushStyle pattern =
        look.hatchStyle == HatchStyle::Crossed ? Qt::DiagCrossPattern : Qt::BDiagPattern;
    painter.setBrush(QBrush(ToQColor(look.hatch), pattern));
    QPen frame(Qt::white);
    frame.setWidth(0);
    painter.setPen(frame);
    painter.drawRect(cell.adjusted(0, 0, -1, -1));
  }

  if (!look.text.empty()) {
    QFont font = painter.font();
    font.setBold(look.bold);
    painter.setFont(font);
    const QString text = QString::fromStdString(text::withShownDiameterSign(look.text));
    // A text wider than its place would lose its start (a slope's minus) or
    // its end to the cell's edge: it is drawn smaller, as the grids draw
    // their own texts that do not fit.
    const int room = TextRoom(look.placement, cell.width(), look.anchor);
    if (QFontMetrics(font, painter.device()).horizontalAdvance(text) > room)
      painter.setFont(ui::FontFitting(font, text, room));
    const QFontMetrics metrics = painter.fontMetrics();
    const int textWidth = metrics.horizontalAdvance(text);
    const int x = CellTextX(look.placement, cell.left(), cell.width(), textWidth, look.anchor);
    const int top = cell.top() + kCellTextTop;
    // The text sits on its own box, as text written over an opaque
    // background does: the automatic value's box colour, else the cell's.
    const CellColor box = look.hatched ? look.textBox : look.background;
    painter.fillRect(QRect(x, top, textWidth, metrics.height()), ToQColor(box));
    painter.setPen(ToQColor(look.font));
    painter.setBackgroundMode(Qt::TransparentMode);
    painter.drawText(QPoint(x, top + metrics.ascent()), text);
  }
  painter.restore();
}

void PaintCellsWith(ui::DataGrid& grid, CellLookFor lookFor) {
  grid.onDrawColumnCell = [lookFor = std::move(lookFor)](QPainter& painter, const QRect& rect, int column,
                                                         const ui::DrawCellState& state) {
    DrawCellLook(painter, rect, lookFor(column, state));
  };
}

}  // namespace forms
