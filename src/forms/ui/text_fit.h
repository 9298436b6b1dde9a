#pragma once
// Sizes and places the sheets' labels from the font in use, so that a text
// never runs into its neighbour whatever font the desktop gives us.

#include <QLabel>
#include <QString>

#include "platform/ui/data_grid.h"

class QAbstractButton;
class QFontMetrics;

namespace forms {

// `text` broken at spaces into lines no wider than `width` (a single word
// wider than that stays whole on its line).
QString WrapText(const QFontMetrics& fm, const QString& text, int width);

// The width of the widest word of `text`: what a wrapped text cannot go below.
int WidestWord(const QFontMetrics& fm, const QString& text);

// A caption over columns first..last of a grid. The columns widen so that
// its widest word fits; the caption wraps within them and its last line
// stands on the grid's top edge.
struct ColumnCaption {
  QLabel* label;
  ui::DataGrid* grid;
  int first;
  int last;
  // Captions in rows: 0 stands right over the grid, 1 one line above it.
  int rowsAboveGrid = 0;
};

// Widens the caption's columns to its widest word, or to its whole text when
// another row of captions stands under it (never narrows them).
void FitColumnsToCaption(const ColumnCaption& c);

// Places the caption over its columns: centred, wrapped, bottom on the grid
// top less the rows above; the grid must already have its geometry.
void PlaceColumnCaption(const ColumnCaption& c, int lineHeight);

// The sum of the grid's column widths with its frame: the width that shows
// every column without a scroll bar.
int GridWidthForColumns(const ui::DataGrid& grid);

// A check box whose text wraps within `width`; returns its height.
int WrapButton(QAbstractButton& button, const QString& text, int width);

// A word-wrapped label at (x, y) within `width`; returns its height.
int PlaceWrappedLabel(QLabel& label, int x, int y, int width);

}  // namespace forms
