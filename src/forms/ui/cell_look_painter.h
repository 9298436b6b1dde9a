#pragma once
// Draws the look a form's cell painter chose over the cell the grid has
// already drawn: the fill, the backward-diagonal (or crossed) hatch of an
// automatic value (white frame), the text on its box in the font colour,
// bold where asked. The painter's font is the grid's; only its weight is changed here.

#include <QPainter>
#include <QRect>
#include <QColor>

#include "forms/cell_look.h"

namespace forms {

QColor ToQColor(CellColor color);

// Paints `look` into `cell` (nothing for a look that keeps the grid's own
// drawing). The painter's state is restored afterwards.
void DrawCellLook(QPainter& painter, const QRect& cell, const CellLook& look);

}  // namespace forms
