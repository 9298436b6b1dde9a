#include <gtest/gtest.h>

#include <QApplication>
#include <QFontMetrics>
#include <QImage>
#include <QPainter>
#include <algorithm>

#include "forms/ui/cell_look_painter.h"
#include "support/plain_application.h"

namespace forms {
namespace {

using support::ensureApp;

// A grid cell 90 x 20 at (10, 5) in a 120 x 30 image that the "grid" left
// magenta, painted with a font without smoothing so that every pixel is
// one of the look's colours.
class CellLookPainterTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ensureApp();
    font = QApplication::font();
    font.setPixelSize(12);
    font.setStyleStrategy(QFont::NoAntialias);
  }
  QImage paint(const CellLook& look) {
    QImage image = blank();
    QPainter painter(&image);
    painter.setFont(font);
    DrawCellLook(painter, cell, look);
    return image;
  }
  static QImage blank() {
    QImage image(120, 30, QImage::Format_RGB32);
    image.fill(QColor(255, 0, 255));
    return image;
  }
  // Metrics of the font as the image is painted with it.
  QFontMetrics metricsOn(const QFont& f) {
    static QImage device = blank();
    return QFontMetrics(f, &device);
  }
  static QRgb rgb(CellColor color) { return ToQColor(color).rgb(); }
  // Counts the pixels of a colour in a rectangle of the image.
  static int count(const QImage& image, const QRect& area, QRgb color) {
    int n = 0;
    for (int y = area.top(); y <= area.bottom(); ++y) {
      for (int x = area.left(); x <= area.right(); ++x) n += image.pixel(x, y) == color ? 1 : 0;
    }
    return n;
  }
  struct Diagonals {
    int rising = 0, falling = 0;
  };
  // Pixels of a colour inside the cell whose upper-right (rising) or
  // lower-right (falling) neighbour has the colour too.
  Diagonals diagonals(const QImage& image, CellColor color) const {
    Diagonals d;
    for (int y = cell.top() + 2; y < cell.bottom() - 1; ++y) {
      for (int x = cell.left() + 2; x < cell.right() - 1; ++x) {
        if (image.pixel(x, y) != rgb(color)) continue;
        d.rising += image.pixel(x + 1, y - 1) == rgb(color) ? 1 : 0;
        d.falling += image.pixel(x + 1, y + 1) == rgb(color) ? 1 : 0;
      }
    }
    return d;
  }
  int textWidth(const std::string& text, bool bold = false) {
    QFont f = font;
    f.setBold(bold);
    return metricsOn(f).horizontalAdvance(QString::fromStdString(text));
  }

  QFont font;
  const QRect cell{10, 5, 90, 20};
};

TEST_F(CellLookPainterTest, NotApplicableIsSilverWithoutText) {
  CellLook look = NotApplicableLook();
  const QImage image = paint(look);
  EXPECT_EQ(count(image, cell, rgb(CellColor::Silver)), cell.width() * cell.height());
  // Nothing outside the cell is touched.
  EXPECT_EQ(count(image, QRect(0, 0, 120, 30), QColor(255, 0, 255).rgb()), 120 * 30 - 90 * 20);
}

TEST_F(CellLookPainterTest, GridDrawingLookLeavesTheCell) {
  const QImage image = paint(GridDrawingLook());
  EXPECT_EQ(count(image, cell, QColor(255, 0, 255).rgb()), cell.width() * cell.height());
}

TEST_F(CellLookPainterTest, AutomaticValueIsHatchedWithItsTextOnItsBox) {
  CellLook look;
  look.hatched = true;
  look.background = CellColor::White;
  look.hatch = CellColor::Maroon;
  look.textBox = CellColor::Teal;
  look.font = CellColor::White;
  look.text = "123.45";
  look.placement = TextPlacement::Right5;
  const QImage image = paint(look);

  const QFontMetrics metrics = metricsOn(font);
  const int width = textWidth(look.text);
  // Right-aligned: the box ends 5 pixels before the cell's right edge, from
  // one pixel below the top.
  const QRect box(cell.left() + cell.width() - width - 5, cell.top() + 1, width, metrics.height());
  const QRect leftOfBox(cell.left() + 1, cell.top() + 1, box.left() - cell.left() - 2, cell.height() - 2);
  EXPECT_GT(count(image, leftOfBox, rgb(CellColor::Maroon)), 20);  // hatch lines
  EXPECT_GT(count(image, leftOfBox, rgb(CellColor::White)), 20);   // background between them
  EXPECT_EQ(count(image, leftOfBox, rgb(CellColor::Teal)), 0);
  const int boxPixels = count(image, box, rgb(CellColor::Teal));
  const int glyphPixels = count(image, box, rgb(CellColor::White));
  EXPECT_GT(glyphPixels, 10);
  EXPECT_EQ(boxPixels + glyphPixels, box.width() * box.height());
  // The white frame around the hatch.
  EXPECT_EQ(image.pixel(cell.left(), cell.top() + 10), rgb(CellColor::White));
  EXPECT_EQ(image.pixel(cell.right(), cell.bottom()), rgb(CellColor::White));
  // Nothing of the text box beyond the 5 pixels before the edge.
  EXPECT_EQ(count(image, QRect(cell.right() - 4, cell.top(), 5, cell.height()), rgb(CellColor::Teal)), 0);
}

TEST_F(CellLookPainterTest, HiddenAutomaticValueShowsTheHatchOnly) {
  const CellLook look = AutomaticValueLook(CellColor::Olive, false, true, false, "7.00", TextPlacement::Right5);
  const QImage image = paint(look);
  const int olive = count(image, cell, rgb(CellColor::Olive));
  const int white = count(image, cell, rgb(CellColor::White));
  EXPECT_GT(olive, 50);
  EXPECT_EQ(olive + white, cell.width() * cell.height());
  // Hatch lines run from bottom left to top right: along a line, the pixel
  // one to the right is one row higher.
  const Diagonals lines = diagonals(image, CellColor::Olive);
  EXPECT_GT(lines.rising, 50);
  EXPECT_EQ(lines.falling, 0);

  // Crossed: both diagonals.
  CellLook crossed = look;
  crossed.hatchStyle = HatchStyle::Crossed;
  const Diagonals both = diagonals(paint(crossed), CellColor::Olive);
  EXPECT_GT(both.rising, 50);
  EXPECT_GT(both.falling, 50);
}

TEST_F(CellLookPainterTest, PlainTextPlacementColourAndBold) {
  CellLook look;
  look.background = CellColor::Yellow;
  look.font = CellColor::Navy;
  look.bold = true;
  look.text = "S12";
  look.placement = TextPlacement::Left5;
  const QImage image = paint(look);
  const int navy = count(image, cell, rgb(CellColor::Navy));
  EXPECT_GT(navy, 10);
  EXPECT_EQ(navy + count(image, cell, rgb(CellColor::Yellow)), cell.width() * cell.height());
  // Nothing written left of left + 5 or above top + 1.
  EXPECT_EQ(count(image, QRect(cell.left(), cell.top(), 5, cell.height()), rgb(CellColor::Navy)), 0);
  EXPECT_EQ(count(image, QRect(cell.left(), cell.top(), cell.width(), 1), rgb(CellColor::Navy)), 0);
  // Bold is wider than regular in this font, and the text ends within its
  // bold width.
  const int boldWidth = textWidth(look.text, true);
  EXPECT_EQ(count(image, QRect(cell.left() + 5 + boldWidth + 1, cell.top(), 20, cell.height()),
                  rgb(CellColor::Navy)),
            0);
  look.bold = false;
  const QImage regular = paint(look);
  EXPECT_LT(count(regular, cell, rgb(CellColor::Navy)), navy);
}


// The inked pixels of a cell: where the text starts and ends, and the rows
// its first two columns use.
struct Ink {
  int left = -1, right = -1;
  int firstColumnsTop = -1, firstColumnsBottom = -1;
};
Ink inkOf(const QImage& image, const QRect& area, QRgb ink) {
  Ink out;
  for (int x = area.left(); x <= area.right(); ++x) {
    for (int y = area.top(); y <= area.bottom(); ++y) {
      if (image.pixel(x, y) != ink) continue;
      if (out.left < 0) out.left = x;
      out.right = x;
      if (x > out.left + 1) continue;
      if (out.firstColumnsTop < 0 || y < out.firstColumnsTop) out.firstColumnsTop = y;
      out.firstColumnsBottom = std::max(out.firstColumnsBottom, y);
    }
  }
  return out;
}

// A number wider than its place keeps every character, its sign first:
// the cell is narrower than the text by more than the minus, so the grid's
// font would lose the minus to the left edge.
TEST_F(CellLookPainterTest, ANumberWiderThanItsPlaceIsDrawnWholeWithItsSign) {
  for (const TextPlacement placement : {TextPlacement::Right2, TextPlacement::Right5}) {
    SCOPED_TRACE(static_cast<int>(placement));
    CellLook look;
    look.background = CellColor::Silver;
    look.font = CellColor::Black;
    look.text = "-0.295";
    look.placement = placement;
    const int minus = textWidth("-");
    const int margin = placement == TextPlacement::Right5 ? 5 : 2;
    const QRect narrow(cell.left(), cell.top(), textWidth(look.text) - minus - 1 + margin, cell.height());
    QImage image = blank();
    {
      QPainter painter(&image);
      painter.setFont(font);
      DrawCellLook(painter, narrow, look);
    }
    const Ink ink = inkOf(image, narrow, rgb(CellColor::Black));
    ASSERT_GE(ink.left, 0);
    // The text starts with a flat stroke (a digit's first columns are
    // tall) and still ends where the placement ends it.
    EXPECT_LE(ink.firstColumnsBottom - ink.firstColumnsTop, 1) << "from column " << ink.left - narrow.left();
    EXPECT_LE(ink.right, narrow.right() - margin);
    // Nothing outside the cell.
    EXPECT_EQ(count(image, QRect(0, 0, narrow.left(), 30), QColor(255, 0, 255).rgb()), narrow.left() * 30);
  }
  // A text that fits keeps the grid's font: the same pixels as drawn by hand.
  CellLook fits;
  fits.background = CellColor::Silver;
  fits.font = CellColor::Black;
  fits.text = "-0.295";
  fits.placement = TextPlacement::Left2;
  const QImage drawn = paint(fits);
  QImage byHand = blank();
  {
    QPainter painter(&byHand);
    painter.setFont(font);
    painter.fillRect(cell, ToQColor(CellColor::Silver));
    painter.setPen(ToQColor(CellColor::Black));
    painter.drawText(QPoint(cell.left() + 2, cell.top() + 1 + metricsOn(font).ascent()), QStringLiteral("-0.295"));
  }
  EXPECT_EQ(drawn, byHand);
}

// The program's diameter mark (the code page's currency sign) is drawn as the
// diameter sign, as the edited fields show it: the same pixels as "Ø".
TEST_F(CellLookPainterTest, TheDiameterMarkIsDrawnAsTheDiameterSign) {
  CellLook look;
  look.background = CellColor::White;
  look.font = CellColor::Black;
  look.placement = TextPlacement::Left2;
  look.text = "kol. \u00D8300";
  const QImage sign = paint(look);
  look.text = "kol. \u00A4300";
  EXPECT_EQ(paint(look), sign);
  // The two glyphs do differ in this font, so the check above can fail.
  look.text = "kol. \u00A4300";
  QImage currency = blank();
  {
    QPainter painter(&currency);
    painter.setFont(font);
    painter.fillRect(cell, ToQColor(CellColor::White));
    painter.setPen(ToQColor(CellColor::Black));
    painter.drawText(QPoint(cell.left() + 2, cell.top() + 1 + metricsOn(font).ascent()),
                     QString::fromUtf8("kol. \u00A4300"));
  }
  EXPECT_NE(currency, sign);
}

}  // namespace
}  // namespace forms
