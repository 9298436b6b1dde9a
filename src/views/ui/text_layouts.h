#pragma once
// The preview's texts shaped once: for each font (face, cell height and
// width) and text, its width and its glyph runs, kept from one repaint to
// the next. Shaping a text is most of what a repaint of a sheet full of
// small table values costs, and a pan or a repaint at the same zoom draws
// the same texts at the same sizes again; a zoom step brings new sizes and
// shapes their texts once. The fonts are sized in pixels: their runs are
// the same on an image of any resolution.

#include <QFont>
#include <QGlyphRun>
#include <QList>
#include <cstdint>
#include <memory>
#include <string>
#include <unordered_map>
#include <vector>

#include "views/render_canvas.h"

namespace views {

class TextLayouts {
 public:
  // Above `maxTexts` texts the fonts used longest ago are let go.
  explicit TextLayouts(std::size_t maxTexts = kMaxTexts) : maxTexts_(maxTexts) {}

  // The font the preview draws `font` with (the angle is left to the
  // painter's transformation) and its ascent.
  const QFont& fontOf(const TextFont& font) { return entryOf(font).qfont; }
  int ascentOf(const TextFont& font) { return entryOf(font).ascent; }
  // The advance of `text` in `font`.
  int widthOf(const TextFont& font, const std::string& text);
  // The glyph runs of `text` in `font` laid out on one line, the baseline
  // at y = 0.
  const QList<QGlyphRun>& runsOf(const TextFont& font, const std::string& text);

  // Texts held now, over every font.
  std::size_t size() const { return texts_; }

  // Some 60 MB of runs: many zoom steps of a large drawing's texts.
  static constexpr std::size_t kMaxTexts = 200000;

 private:
  struct Text {
    int width = -1;
    bool laid = false;
    QList<QGlyphRun> runs;
  };
  struct Font {
    std::string face;
    int height = 0;
    int width = 0;
    QFont qfont;
    int ascent = 0;
    std::uint64_t lastUse = 0;
    std::unordered_map<std::string, Text> texts;
  };

  Font& entryOf(const TextFont& font);
  Text& textOf(Font& f, const std::string& text);
  void letGoOldFonts(const Font& inUse);

  std::size_t maxTexts_;
  std::vector<std::unique_ptr<Font>> fonts_;
  std::size_t last_ = 0;
  std::uint64_t uses_ = 0;
  std::size_t texts_ = 0;
};

}  // namespace views
