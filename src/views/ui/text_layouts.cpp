/*
 * Keeps shaped texts in two levels: a list of fonts, each with a map from a text to its width and
 * glyph runs. widthOf and runsOf find the font, then the text, and fill in whichever part is
 * lacking. When the count over all fonts reaches the limit, fonts are dropped with their texts, so
 * a returned reference holds only until a later call makes room.
 */
#include "views/ui/text_layouts.h"

#include <QFontMetrics>
#include <QString>
#include <QTextLayout>
#include <QTextOption>
#include <algorithm>
#include <cassert>

namespace views {

TextLayouts::Font& TextLayouts::entryOf(const TextFont& font) {
  ++uses_;
  const auto same = [&](const Font& f) {
    return f.height == font.height && f.width == font.width && f.face == font.face;
  };
  // The font of the last call is tried before the list is searched.
  if (last_ >= fonts_.size() || !same(*fonts_[last_])) {
    const auto it = std::find_if(fonts_.begin(), fonts_.end(), [&](const auto& f) { return same(*f); });
    if (it == fonts_.end()) {
      auto f = std::make_unique<Font>();
      f->face = font.face;
      f->height = font.height;
      f->width = font.width;
      QFont q(QString::fromStdString(font.face));
      q.setPixelSize(std::max(1, font.height));
      q.setFixedPitch(true);
      q.setStyleStrategy(QFont::PreferDefault);
      if (font.width > 0) {
        const int natural = QFontMetrics(q).averageCharWidth();
        // A stretch is a percentage: width 6 against a natural 8 gives 75.
        if (natural > 0) q.setStretch(std::clamp(font.width * 100 / natural, 1, 4000));
      }
      f->qfont = q;
      f->ascent = QFontMetrics(q).ascent();
      fonts_.push_back(std::move(f));
      last_ = fonts_.size() - 1;
    } else {
      last_ = static_cast<std::size_t>(it - fonts_.begin());
    }
  }
  Font& f = *fonts_[last_];
  f.lastUse = uses_;
  return f;
}

TextLayouts::Text& TextLayouts::textOf(Font& f, const std::string& text) {
  const auto it = f.texts.find(text);
  if (it != f.texts.end()) return it->second;
  // Room is made before the insert; `f` itself survives, though its texts may be cleared.
  if (texts_ >= maxTexts_) letGoOldFonts(f);
  ++texts_;
  return f.texts[text];
}

void TextLayouts::letGoOldFonts([[maybe_unused]] const Font& inUse) {
  // The fonts used longest ago go first, until half the room is free; the
  // font in use, the one used last, goes only when it alone fills the room.
  std::sort(fonts_.begin(), fonts_.end(), [](const auto& a, const auto& b) { return a->lastUse < b->lastUse; });
  // With a limit of 100 and fonts of 30, 40 and 30 texts, the first two go and 30 texts stay.
  std::size_t gone = 0;
  while (gone + 1 < fonts_.size() && texts_ > maxTexts_ / 2) texts_ -= fonts_[gone++]->texts.size();
  fonts_.erase(fonts_.begin(), fonts_.begin() + static_cast<std::ptrdiff_t>(gone));
  // Sorting moved the fonts; the one entryOf has just stamped is now last.
  last_ = fonts_.size() - 1;
  Font& kept = *fonts_[last_];
  assert(&kept == &inUse);
  if (texts_ >= maxTexts_) {
    texts_ -= kept.texts.size();
    kept.texts.clear();
  }
}

int TextLayouts::widthOf(const TextFont& font, const std::string& text) {
  Font& f = entryOf(font);
  Text& t = textOf(f, text);
  if (t.width < 0) t.width = QFontMetrics(f.qfont).horizontalAdvance(QString::fromStdString(text));
  return t.width;
}

const QList<QGlyphRun>& TextLayouts::runsOf(const TextFont& font, const std::string& text) {
  Font& f = entryOf(font);
  Text& t = textOf(f, text);
  if (t.laid) return t.runs;
  // One line as the painter lays a text out for drawText: left to right,
  // never wrapped.
  QTextLayout layout(QString::fromStdString(text), f.qfont);
  QTextOption option;
  option.setWrapMode(QTextOption::NoWrap);
  option.setTextDirection(Qt::LeftToRight);
  layout.setTextOption(option);
  layout.beginLayout();
  QTextLine line = layout.createLine();
  layout.endLayout();
  if (line.isValid()) {
    // Positions count from the layout's top; taking the baseline off puts it at y = 0.
    const QPointF baseline(0, line.y() + line.ascent());
    t.runs = line.glyphRuns();
    for (QGlyphRun& run : t.runs) {
      QList<QPointF> positions = run.positions();
      for (QPointF& p : positions) p -= baseline;
      run.setPositions(positions);
    }
  }
  // Set even when no line came out, so an empty result is not laid out again.
  t.laid = true;
  return t.runs;
}

}  // namespace views
