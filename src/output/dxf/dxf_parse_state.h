#pragma once
// What the file scan of the DXF reader shares with its entity parsers: the
// lines of the file, the layers, the insertion base and the block being
// filled.

#include <cstddef>
#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "output/dxf/dxf_reader.h"

namespace output::dxf {

// Malformed content that the reader cannot go on with.
class DxfProcessingFault : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The lines of a file (LF, CR LF or CR ends) and the current one. Past the
// last line the current line is empty and atEnd() is true.
class LineCursor {
 public:
  explicit LineCursor(std::string_view content);
  bool atEnd() const { return pos_ >= lines_.size(); }
  std::string_view current() const { return atEnd() ? std::string_view() : lines_[pos_]; }
  // Moves to the next line and returns it.
  std::string_view next() {
    if (pos_ < lines_.size()) ++pos_;
    return current();
  }
  // Moves back one line: a line read ahead that belongs to the next group.
  void back() {
    if (pos_ > 0) --pos_;
  }

 private:
  std::vector<std::string_view> lines_;
  std::size_t pos_ = 0;
};

struct ParseContext {
  LineCursor& lines;
  const std::vector<DxfLayerRecord>& layers;
  double baseX = 0, baseY = 0;
  bool utf8Texts = false;  // drawings of AC1021 and later hold UTF-8 texts
  BlokEntycji& block;
  DxfReadReport& report;
  int layerIndex = -1;  // the reader's own: the drawing's current layer never changes
};

// Numbers of a value line. Exponents ("1.0E+03") read as their values;
// other text is read by the system's tolerant parsers (digits, signs and
// separators kept). Values are kept within +-1e15.
double DxfReal(std::string_view value);
std::int32_t DxfSignedInt(std::string_view value);
std::int32_t DxfInt(std::string_view value);
// A real rounded to an integer within the 32-bit range.
std::int32_t DxfRounded(double value);

// True for the first four letters of a non-continuous line type family.
bool IsBrokenLineType(std::string_view name);

// Case-insensitive comparison of layer names (UTF-8).
bool SameLayerName(std::string_view a, std::string_view b);

// The entity state that group 8, 6 and 62 change.
struct EntityStyle {
  std::int32_t colour = 8;
  std::int32_t sign = 1;
  double width = 0;
};

// Group 8: the layer's colour, line style and width, and the layer index.
void ApplyDxfLayer(ParseContext& ctx, std::string_view name, EntityStyle& style);
// Groups 5, 8, 6 and 62 (the short variant: 5 and 8 only); true when the
// code line was consumed with its value.
bool ReadDxfCommonGroup(ParseContext& ctx, std::string_view code, EntityStyle& style, bool shortVariant);

// Reads the entity whose name is the current line; returns with the line at
// which it stopped as the current line.
void ReadDxfEntity(ParseContext& ctx);

}  // namespace output::dxf
