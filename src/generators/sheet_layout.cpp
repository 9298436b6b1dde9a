/*
 * Stacks the value table's rows downward from a given top, derives the sheet bottom and caption
 * width from them, and sizes the frame around the drawing. The row Y values live in the
 * configuration: LayoutProfileTable writes them, while SheetBottomBelowTable and TableHeight read
 * them, so the layout has to come first. ComputeSheetFrame turns the bottom and height into a
 * SheetFrame by arithmetic alone, and DrawSheetFrame later emits it. Y grows upward, so lower rows
 * have smaller values.
 */
#include "generators/sheet_layout.h"

#include <algorithm>
#include <array>
#include <cmath>

#include "database/number_text.h"
#include "output/drawing_view.h"
#include "output/poly_vertex.h"
#include "platform/text/codepage.h"

namespace generators {

namespace {

constexpr int kCaptionStyle = 1;        // "Nagłówek"
constexpr int kHectometreStyle = 7;     // "Hektometry"
constexpr int kComparisonStyle = 10;    // "Poziom porówn."
constexpr int kNodeNumberStyle = 13;    // "Węzły"
constexpr int kTableLinesLayer = 15;    // "Linie tabeli"

double distance(const database::DrawingConfig& c, int row) {
  return c.optionDistances[static_cast<std::size_t>(row)];
}

const database::TextStyle& style(const database::DrawingConfig& c, int n) {
  return c.textStyleTable[static_cast<std::size_t>(n)];
}

// Counts code page characters rather than UTF-8 bytes, so that a Polish letter widens a caption by
// one character, not two.
double chars(std::string_view utf8) { return static_cast<double>(text::win1250Length(utf8)); }

}  // namespace

double SheetBottomBelowTable(const database::DrawingConfig& c) {
  const auto& rows = c.tableRowTable;
  const double fromBottom = distance(c, frame_row::kDrawingFromBottom);
  // With row 28 shown at Y -50, a text height of 2 and a bottom distance of 5, the bottom is -50 -
  // 2 - 2 - 5 = -59. Otherwise row 27 is the base, which works even if it is hidden, because it
  // then carries the Y of the row above.
  double bottom = rows[kLastTableRow].shown == 1
                      ? rows[kLastTableRow].y - 2 - style(c, kHectometreStyle).height - fromBottom
                      : rows[kLastTableRow - 1].y - 3 - style(c, kNodeNumberStyle).height - fromBottom;
  // The schematic below the profile needs at least 2 units under the table.
  if (database::IsOptionSet(c.optionFlags, kNetworkSchematic) &&
      !database::IsOptionSet(c.optionFlags, kSchematicOverProfile) && fromBottom < 2)
    bottom -= 2 - fromBottom;
  return bottom;
}

TableLayout LayoutProfileTable(database::DrawingConfig& c, double comparisonLevel, double top, double spacing) {
  auto& rows = c.tableRowTable;
  const auto& header = style(c, kComparisonStyle);
  const std::string level = database::FloatToFixedText(comparisonLevel, database::Decimals(2));
  const double headerWidth =
      (chars(rows[0].caption1) + chars(level) + 12) * header.height * header.widthFactor - spacing;

  rows[0].y = static_cast<float>(top);
  double longest = 0.0;
  double sum = 0.0;
  // The sum grows before Y is stored, so a row's Y is its lower edge. With top 0 and heights 10, 5
  // (hidden) and 8, the rows get -10, -10 and -18.
  for (int i = 1; i <= kLastTableRow; ++i) {
    auto& row = rows[static_cast<std::size_t>(i)];
    if (row.shown == 1) {
      longest = std::max(longest, chars(row.caption1));
      sum += row.height;
    }
    row.y = static_cast<float>(top - sum);
  }

  TableLayout layout;
  // Has to follow the loop, because it reads the Y of rows 27 and 28 written there.
  layout.sheetBottomY = SheetBottomBelowTable(c);
  const auto& caption = style(c, kCaptionStyle);
  // Five per cent of slack on the longest shown caption: 20 characters of height 2 and factor 0.8
  // need 33.6. The header line wins if it is wider.
  layout.captionWidth = std::max(longest * caption.height * caption.widthFactor * 1.05, headerWidth);
  return layout;
}

double TableHeight(const database::TableRowTable& rows) {
  return static_cast<double>(rows[0].y) - static_cast<double>(rows[kLastTableRow].y);
}

double WholeSheetExtra(double length, double step) {
  // The negated test also turns away a NaN step, before the division below.
  if (!(step > 0.0001)) return 0.0;
  if (length <= step + kWholeSheetTolerance) return step - length;  // one sheet at least
  // The tolerance goes in before rounding down: with step 800, a length of 1599.9999 counts as 2
  // sheets and gets a third, so 800.0001 is returned.
  const double sheets = std::floor(length / step + kWholeSheetTolerance / step);
  const double rest = length - sheets * step;
  // A length on whole sheets gets one sheet more; otherwise the next whole.
  if (std::fabs(rest) <= kWholeSheetTolerance) return (sheets + 1) * step - length;
  // With step 800, a length of 1700 leaves a rest of 100, so it is filled up to 3 sheets and 700
  // is returned.
  return std::ceil(length / step) * step - length;
}

SheetFrame ComputeSheetFrame(const database::DrawingConfig& c, double drawingEndX, double sheetBottomY,
                             double tableHeight, std::int32_t stackedTables, bool variantMode) {
  SheetFrame f;
  const double height = distance(c, frame_row::kHeight);
  // A zero or negative height returns the default frame, whose drawn flag is false and makes
  // DrawSheetFrame do nothing.
  if (!(height > 0)) return f;
  f.drawn = true;
  const double margin = distance(c, frame_row::kMargin);
  const double leftExtra = distance(c, frame_row::kExtraLeftMargin);
  const double titleRoom = distance(c, frame_row::kTitleBlockRoom);
  if (distance(c, frame_row::kWholeSheets) > 0) {
    // The extra left margin comes off both step and length, so the outer frame ends on a whole
    // step beyond it. Sheet width 210, extra margin 10, margin 5, no title room and a drawing end
    // of 150 give step 200, length 145 and extra 55; the outer frame is then 210 wide.
    const double step = distance(c, frame_row::kSheetWidth) - leftExtra;
    const double length = drawingEndX + titleRoom + margin - leftExtra;
    f.extra = WholeSheetExtra(length, step);
  }
  double frameHeight = height;
  // The configured height already covers one table, so three stacked tables add two table heights.
  if (variantMode && stackedTables > 0) frameHeight = height + tableHeight * (stackedTables - 1);
  const double right = drawingEndX + f.extra + titleRoom;
  f.hasInner = margin > 0;
  // Subtracting the margin twice leaves one margin between the inner and outer rectangles at the
  // top, as at the bottom and right.
  f.inner = {margin + leftExtra, sheetBottomY, right, sheetBottomY + frameHeight - 2 * margin};
  f.outer = {0.0, sheetBottomY - margin, right + margin, sheetBottomY - margin + frameHeight};
  f.titleX = right;
  f.titleY = sheetBottomY;
  return f;
}

namespace {

void closedRectangle(output::DrawingView& view, output::DrawTarget target, std::int32_t drawing,
                     std::int32_t entry, const Rect& r) {
  std::array<output::PolyVertex, 4> box{};
  output::SetPolyVertex(box[0], r.x1, r.y1, 0);
  output::SetPolyVertex(box[1], r.x2, r.y1, 0);
  output::SetPolyVertex(box[2], r.x2, r.y2, 0);
  output::SetPolyVertex(box[3], r.x1, r.y2, 0);
  view.EmitPolyline(target, drawing, entry, 0, 1, box, 0, 0.0);
}

}  // namespace

void DrawSheetFrame(output::DrawingView& view, output::DrawTarget target, std::int32_t drawing,
                    std::int32_t entry, const SheetFrame& frame, std::string_view titleBlock) {
  if (!frame.drawn) return;
  view.SetDrawingLayer(target, kTableLinesLayer);
  if (frame.hasInner) closedRectangle(view, target, drawing, entry, frame.inner);
  closedRectangle(view, target, drawing, entry, frame.outer);
  if (target == output::kPreviewTarget)
    view.store().SetProfileExtents(drawing, entry, frame.outer.x1, frame.outer.y1, frame.outer.x2, frame.outer.y2, 0,
                                   0, 0, 0, 0);
  if (!titleBlock.empty()) {
    // The layer current on return is 0 after a title block and 15 without one, so a caller sets
    // its own before drawing on.
    view.SetDrawingLayer(target, 0);
    view.InsertTitleBlock(target, drawing, entry, titleBlock, frame.titleX, frame.titleY);
  }
}

}  // namespace generators
