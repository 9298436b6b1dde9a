#pragma once
// Draws the look a form's cell painter chose over the cell the grid has
// already drawn: the fill, the backward-diagonal (or crossed) hatch of an
// automatic value (white frame), the text on its box in the font colour,
// bold where asked. The painter's font is the grid's; only its weight is changed here.

#include <QColor>
#include <QPainter>
#include <QRect>
#include <functional>

#include "forms/cell_look.h"

namespace ui {
class DataGrid;
struct DrawCellState;
}  // namespace ui

namespace forms {

QColor ToQColor(CellColor color);

// Paints `look` into `cell` (nothing for a look that keeps the grid's own
// drawing). The painter's state is restored afterwards.
void DrawCellLook(QPainter& painter, const QRect& cell, const CellLook& look);

// Makes a data grid paint its cells from the looks a form's painter
// decides: the grid draws its own text, then the look of the cell is drawn
// over it (the painted row's values are read through the dataset's fields).
using CellLookFor = std::function<CellLook(int column, const ui::DrawCellState& state)>;
void PaintCellsWith(ui::DataGrid& grid, CellLookFor lookFor);

}  // namespace forms
