// The value table layout of a row of profiles and the sheet frame.

#include <gtest/gtest.h>

#include <string>

#include "generators/sheet_layout.h"
#include "output/drawing_view.h"
#include "support/message_recorder.h"

namespace {

using generators::ComputeSheetFrame;
using generators::LayoutProfileTable;
using generators::TableHeight;

// Checks with worked numbers how the value table stacks its rows, how far down the sheet reaches,
// how wide the captions are and how the sheet frame is sized. LayoutProfileTable writes each row's
// y back into the configuration it is given, so the tests read the rows there and the rest from
// the returned layout. ComputeSheetFrame returns the rectangles, and DrawSheetFrame puts them into
// a preview store as polylines. BaseConfig fixes the text sizes behind the expected numbers, and
// FrameConfig adds the sheet sizes.
database::DrawingConfig BaseConfig() {
  database::DrawingConfig c;
  c.textStyleTable[1] = {"Nagłówek", "romans", 2.0, 1.0};
  c.textStyleTable[7] = {"Hektometry", "romans", 2.5, 1.0};
  c.textStyleTable[10] = {"Poziom porówn.", "romans", 3.0, 0.5};
  c.textStyleTable[13] = {"Węzły", "romans", 3.5, 1.0};
  c.optionDistances[generators::frame_row::kDrawingFromBottom] = 4.0f;
  return c;
}

// Replaces rows 1 to 28 entirely, captions included, so a test has to set its captions after this
// call. Hidden rows keep their full height, which shows that the layout goes by the shown flag and
// not by a zero height. Row 0 is left as it was.
void ShowOnly(database::DrawingConfig& c, std::initializer_list<int> shown, float height = 10.0f) {
  for (int i = 1; i <= 28; ++i) c.tableRowTable[static_cast<std::size_t>(i)] = {0, height, 0.0f, "", ""};
  for (int i : shown) c.tableRowTable[static_cast<std::size_t>(i)].shown = 1;
}

// From the top at 200, row 1 takes 10 and ends at 190, the hidden rows 2 to 27 repeat 190, and row
// 28 ends at 180.
TEST(LayoutProfileTable, RowsOneAndTwentyEightStackTheirHeightsAndHiddenRowsTakeTheRowAbove) {
  auto c = BaseConfig();
  ShowOnly(c, {1, 28});
  const auto layout = LayoutProfileTable(c, 0.0, 200.0, 20.0);
  EXPECT_FLOAT_EQ(c.tableRowTable[0].y, 200.0f);
  for (int i = 1; i <= 27; ++i) EXPECT_FLOAT_EQ(c.tableRowTable[static_cast<std::size_t>(i)].y, 190.0f) << i;
  EXPECT_FLOAT_EQ(c.tableRowTable[28].y, 180.0f);
  // 180 - 2 - style 7 (2.5) - row 5 (4)
  EXPECT_DOUBLE_EQ(layout.sheetBottomY, 171.5);
  EXPECT_DOUBLE_EQ(TableHeight(c.tableRowTable), 20.0);
}

// Every single row of the table switched on alone: the rows above it stay
// at the top, it and the rows below sit one height lower, and the sheet
// bottom follows row 28 when that is the row shown, else row 27.
TEST(LayoutProfileTable, EachRowSwitchedOnAloneMovesTheRowsBelowIt) {
  for (int shown = 1; shown <= 28; ++shown) {
    SCOPED_TRACE("row " + std::to_string(shown));
    auto c = BaseConfig();
    ShowOnly(c, {shown}, 12.0f);
    // The caption has 7 bytes in UTF-8, so counting bytes would give a width of 14.7 instead of
    // 12.6.
    c.tableRowTable[static_cast<std::size_t>(shown)].caption1 = "Rzędne";  // 6 characters
    const auto layout = LayoutProfileTable(c, 0.0, 100.0, 20.0);
    for (int i = 1; i <= 28; ++i)
      EXPECT_FLOAT_EQ(c.tableRowTable[static_cast<std::size_t>(i)].y, i < shown ? 100.0f : 88.0f) << i;
    // With row 28 shown the gap is 2 plus the height of style 7, giving 79.5; otherwise it is 3
    // plus style 13, giving 77.5.
    const double expectedBottom = shown == 28 ? 88.0 - 2 - 2.5 - 4 : 88.0 - 3 - 3.5 - 4;
    EXPECT_DOUBLE_EQ(layout.sheetBottomY, expectedBottom);
    // Header: (0 + "0.00" + 12) * 3.0 * 0.5 - 20 = 4; captions: 6 * 2 * 1.05 = 12.6.
    EXPECT_NEAR(layout.captionWidth, 12.6, 1e-9);
    EXPECT_DOUBLE_EQ(TableHeight(c.tableRowTable), 12.0);
  }
}

TEST(LayoutProfileTable, TheHeaderWidthWinsOverShortCaptions) {
  auto c = BaseConfig();
  ShowOnly(c, {2});
  // Counting the 19 bytes would make the header 35.5 wide instead of 34. The other caption needs
  // just 2 * 2 * 1.05 = 4.2, so the header decides.
  c.tableRowTable[0].caption1 = "Poziom porównawczy";  // 18 characters, 19 bytes
  c.tableRowTable[2].caption1 = "Ab";
  // (18 + len("123.46") 6 + 12) * 3.0 * 0.5 - 20 = 34
  const auto layout = LayoutProfileTable(c, 123.456, 100.0, 20.0);
  EXPECT_NEAR(layout.captionWidth, 34.0, 1e-9);
}

TEST(LayoutProfileTable, TheSchematicBelowTheProfileKeepsTwoUnitsUnderTheTable) {
  auto c = BaseConfig();
  ShowOnly(c, {28});
  // Row 28 ends at 90, so the bottom is 90 - 2 - 2.5 - 0.5 = 85. With the schematic below, the 0.5
  // is raised to 2 and the bottom drops to 83.5.
  c.optionDistances[generators::frame_row::kDrawingFromBottom] = 0.5f;
  const double without = LayoutProfileTable(c, 0.0, 100.0, 20.0).sheetBottomY;
  c.optionFlags[12] = generators::kNetworkSchematic.value;
  EXPECT_DOUBLE_EQ(LayoutProfileTable(c, 0.0, 100.0, 20.0).sheetBottomY, without - 1.5);
  // Over the profile it needs no room below.
  c.optionFlags[12] |= generators::kSchematicOverProfile.value;
  EXPECT_DOUBLE_EQ(LayoutProfileTable(c, 0.0, 100.0, 20.0).sheetBottomY, without);
}

TEST(WholeSheetExtra, RoundsUpToWholeSheetsWithOneMoreForAnExactMultiple) {
  EXPECT_DOUBLE_EQ(generators::WholeSheetExtra(650, 400), 150);
  EXPECT_DOUBLE_EQ(generators::WholeSheetExtra(300, 400), 100);  // less than one sheet: one sheet
  EXPECT_DOUBLE_EQ(generators::WholeSheetExtra(400, 400), 0);    // exactly one: stays one
  EXPECT_DOUBLE_EQ(generators::WholeSheetExtra(800, 400), 400);  // two whole sheets: one more
  // Within the tolerance a length is on whole sheets: the same frame.
  EXPECT_NEAR(799.9999 + generators::WholeSheetExtra(799.9999, 400), 1200, 1e-9);
  // Without the tolerance 799.9999 would round up to 800 while 800.0004 goes to 1200, and rounding
  // noise would change the frame by a whole sheet.
  EXPECT_NEAR(800.0004 + generators::WholeSheetExtra(800.0004, 400), 1200, 1e-9);
  EXPECT_NEAR(399.9999 + generators::WholeSheetExtra(399.9999, 400), 400, 1e-9);
  EXPECT_NEAR(800.01 + generators::WholeSheetExtra(800.01, 400), 1200, 1e-9);
  EXPECT_DOUBLE_EQ(generators::WholeSheetExtra(650, 0), 0);
}

database::DrawingConfig FrameConfig() {
  auto c = BaseConfig();
  namespace r = generators::frame_row;
  c.optionDistances[r::kHeight] = 297;
  c.optionDistances[r::kMargin] = 10;
  c.optionDistances[r::kExtraLeftMargin] = 20;
  c.optionDistances[r::kTitleBlockRoom] = 180;
  c.optionDistances[r::kSheetWidth] = 420;
  return c;
}

TEST(ComputeSheetFrame, WholeSheetsWidenTheFrame) {
  auto c = FrameConfig();
  c.optionDistances[generators::frame_row::kWholeSheets] = 1;
  // E + 180 + 10 - 20 = 650 -> 800: extra 150.
  const auto f = ComputeSheetFrame(c, 480, 50, 60, 0, false);
  ASSERT_TRUE(f.drawn);
  EXPECT_DOUBLE_EQ(f.extra, 150);
  EXPECT_TRUE(f.hasInner);
  // The left edge is margin 10 plus extra left margin 20. The height is 297 less a margin at top
  // and bottom, so y runs from 50 to 327.
  EXPECT_DOUBLE_EQ(f.inner.x1, 30);
  EXPECT_DOUBLE_EQ(f.inner.y1, 50);
  EXPECT_DOUBLE_EQ(f.inner.x2, 480 + 150 + 180);
  EXPECT_DOUBLE_EQ(f.inner.y2, 50 + 297 - 20);
  // The outer rectangle lies one margin outside the inner one, and on the left the extra 20 as
  // well: 30 - 10 - 20 = 0.
  EXPECT_DOUBLE_EQ(f.outer.x1, 0);
  EXPECT_DOUBLE_EQ(f.outer.y1, 40);
  EXPECT_DOUBLE_EQ(f.outer.x2, 820);
  EXPECT_DOUBLE_EQ(f.outer.y2, 40 + 297);
  EXPECT_DOUBLE_EQ(f.titleX, 810);
  EXPECT_DOUBLE_EQ(f.titleY, 50);
}

// A count of 3 adds two heights of 60, not three. A count of 0 must not take a height away, and
// without the variant flag the count has no effect.
TEST(ComputeSheetFrame, VariantModeAddsATableHeightPerStackedTable) {
  const auto c = FrameConfig();
  EXPECT_DOUBLE_EQ(ComputeSheetFrame(c, 480, 50, 60, 3, true).outer.y2, 40 + 297 + 120);
  EXPECT_DOUBLE_EQ(ComputeSheetFrame(c, 480, 50, 60, 3, false).outer.y2, 40 + 297);
  EXPECT_DOUBLE_EQ(ComputeSheetFrame(c, 480, 50, 60, 0, true).outer.y2, 40 + 297);
}

TEST(ComputeSheetFrame, NoHeightNoFrame) {
  auto c = FrameConfig();
  c.optionDistances[generators::frame_row::kHeight] = 0;
  EXPECT_FALSE(ComputeSheetFrame(c, 480, 50, 60, 0, false).drawn);
}

// Members are built in the order they are declared, so out and store have to come before the view
// made from them. The constructor uses EXPECT_TRUE because ASSERT_TRUE contains a return that does
// not compile there.
class SheetFrameDrawing : public ::testing::Test {
 protected:
  SheetFrameDrawing() : view(out, store) {
    out.config = FrameConfig();
    out.config.layerTable[0] = database::BaseLayer();
    out.config.layerTable[15] = {true, "Linie tabeli", "CONTINUOUS", 7, 0.0f};
    view.hints = &hints;
    EXPECT_TRUE(store.EnsureProfiles(0, 0));
    EXPECT_TRUE(store.EnsureLayers(0, 0, 28));
  }
  output::DrawingOutput out;
  output::PreviewStore store;
  output::DrawingView view;
  support::MessageRecorder hints;
};

TEST_F(SheetFrameDrawing, MarginZeroDrawsOnlyTheOuterRectangleAndItBecomesTheExtents) {
  out.config.optionDistances[generators::frame_row::kMargin] = 0;
  const auto f = ComputeSheetFrame(out.config, 480, 50, 60, 0, false);
  generators::DrawSheetFrame(view, output::kPreviewTarget, 0, 0, f, "");
  const auto& layer = *store.layerAt(0, 0, 15);
  ASSERT_EQ(layer.counts[output::kPolylineArray], 1);
  const auto& v = layer.polylines[0].vertices;
  ASSERT_EQ(v.size(), 4u);
  // Vertices 0 and 2 are opposite corners: without a margin the right edge is 480 + 180 = 660 and
  // the top is 50 + 297 = 347.
  EXPECT_DOUBLE_EQ(v[0].X, 0);
  EXPECT_DOUBLE_EQ(v[0].Y, 50);
  EXPECT_DOUBLE_EQ(v[2].X, 660);
  EXPECT_DOUBLE_EQ(v[2].Y, 347);
  EXPECT_EQ(layer.polylines[0].closed, 1);
  const auto& entry = store.rows[0].profiles[0];
  EXPECT_DOUBLE_EQ(static_cast<double>(entry.xmin), 0);
  EXPECT_DOUBLE_EQ(static_cast<double>(entry.ymin), 50);
  EXPECT_DOUBLE_EQ(static_cast<double>(entry.xmax), 660);
  EXPECT_DOUBLE_EQ(static_cast<double>(entry.ymax), 347);
  // No title block: the table lines' layer stays current.
  EXPECT_EQ(out.currentLayer, 15);
}

TEST_F(SheetFrameDrawing, WithMarginBothRectanglesAndTheTitleBlockGoesOnLayerZero) {
  const auto f = ComputeSheetFrame(out.config, 480, 50, 60, 0, false);
  // A title block name is given this time, and the current layer ends as 0 instead of 15; the
  // margin of 10 adds the second rectangle.
  generators::DrawSheetFrame(view, output::kPreviewTarget, 0, 0, f, "tabelka.dxf");
  EXPECT_EQ(store.layerAt(0, 0, 15)->counts[output::kPolylineArray], 2);
  EXPECT_EQ(out.currentLayer, 0);
}

}  // namespace
