/*
 * Measures texts with the widget's own font and turns the result into column widths, line breaks
 * and geometry. Captions over a grid take two passes: first every caption widens its columns, then
 * each is placed from the final widths, since widening a column moves all captions to its right.
 * The button and label helpers return the height they took, so that a caller can stack controls.
 */
#include "forms/ui/text_fit.h"

#include <QAbstractButton>
#include <QFontMetrics>
#include <QStringList>
#include <algorithm>

namespace forms {

namespace {
// The room a label needs beside its text so that neighbouring captions
// never touch.
constexpr int kCaptionMargin = 6;
}  // namespace

QString WrapText(const QFontMetrics& fm, const QString& text, int width) {
  const QStringList words = text.split(QLatin1Char(' '), Qt::SkipEmptyParts);
  QString out;
  QString line;
  for (const QString& word : words) {
    const QString candidate = line.isEmpty() ? word : line + QLatin1Char(' ') + word;
    // A line breaks only if it already holds a word, so an overlong word never leaves an empty
    // line before it. Runs of spaces shrink to one, and an empty text stays empty.
    if (!line.isEmpty() && fm.horizontalAdvance(candidate) > width) {
      out += line + QLatin1Char('\n');
      line = word;
    } else {
      line = candidate;
    }
  }
  return out + line;
}

int WidestWord(const QFontMetrics& fm, const QString& text) {
  int widest = 0;
  for (const QString& word : text.split(QLatin1Char(' '), Qt::SkipEmptyParts))
    widest = std::max(widest, fm.horizontalAdvance(word));
  return widest;
}

static int spanWidth(const ui::DataGrid& grid, int first, int last) {
  // Both ends count; a last column below the first gives 0, as for a grid without columns.
  int sum = 0;
  for (int c = first; c <= last; ++c) sum += grid.columnWidth(c);
  return sum;
}

void FitColumnsToCaption(const ColumnCaption& c) {
  // A caption with a row under it has one line only.
  const QFontMetrics fm = c.label->fontMetrics();
  const int text = c.rowsAboveGrid > 0 ? fm.horizontalAdvance(c.label->text()) : WidestWord(fm, c.label->text());
  const int need = text + kCaptionMargin;
  const int have = spanWidth(*c.grid, c.first, c.last);
  // The last column takes the whole shortfall: a text of 94 needs 100, so columns of 40 and 50
  // become 40 and 60.
  if (need > have) c.grid->setColumnWidth(c.last, c.grid->columnWidth(c.last) + need - have);
}

void PlaceColumnCaption(const ColumnCaption& c, int lineHeight) {
  const int width = spanWidth(*c.grid, c.first, c.last);
  int left = c.grid->frameWidth();
  for (int col = 0; col < c.first; ++col) left += c.grid->columnWidth(col);
  // The wrapped copy only serves to count lines; the label keeps its text and wraps it itself.
  const QString wrapped = WrapText(c.label->fontMetrics(), c.label->text(), width - kCaptionMargin);
  const int lines = static_cast<int>(wrapped.count(QLatin1Char('\n'))) + 1;
  c.label->setWordWrap(true);
  c.label->setAlignment(Qt::AlignHCenter | Qt::AlignBottom);
  // With the grid at y 60, lines of 15 and one row above the grid, the bottom is 45, and a caption
  // of two lines starts at 15. Label and grid must share a parent, as the grid's position is used
  // unchanged.
  const int bottom = c.grid->y() - c.rowsAboveGrid * lineHeight;
  c.label->setGeometry(c.grid->x() + left, bottom - lines * lineHeight, width, lines * lineHeight);
}

int GridWidthForColumns(const ui::DataGrid& grid) {
  return spanWidth(grid, 0, grid.columnCount() - 1) + 2 * grid.frameWidth();
}

int WrapButton(QAbstractButton& button, const QString& text, int width) {
  // The indicator and its gap take what the size hint adds to the text.
  const QFontMetrics fm = button.fontMetrics();
  button.setText(text);
  // Measured while the text is still on one line: a hint of 120 for a text of 100 leaves 20 for
  // the indicator, so a width of 90 wraps at 70.
  const int indicator = button.sizeHint().width() - fm.horizontalAdvance(text);
  button.setText(WrapText(fm, text, std::max(1, width - indicator)));
  const int height = button.sizeHint().height();
  button.resize(width, height);
  return height;
}

int PlaceWrappedLabel(QLabel& label, int x, int y, int width) {
  // Word wrap goes on before the height is asked for, because the label measures with its current
  // wrap setting.
  label.setWordWrap(true);
  const int height = label.heightForWidth(width);
  label.setGeometry(x, y, width, height);
  return height;
}

}  // namespace forms
