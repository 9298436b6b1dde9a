// The water-table, seepage and Π marks of the geology.

#include <gtest/gtest.h>

#include "generators/geology_marks.h"
#include "output/drawing_view.h"
#include "support/message_recorder.h"

namespace {

// Draws each mark into a preview store and reads back the lines recorded on layer 17. googletest
// builds a new fixture for each test, so nothing carries over between tests, only between the
// cases of one loop.
class GeologyMarks : public ::testing::Test {
 protected:
  GeologyMarks() : view(out, store) {
    out.config.textStyleTable[11] = {"Warstwy", "romans", 2.0, 1.5};
    view.hints = &hints;
    EXPECT_TRUE(store.EnsureProfiles(0, 1));
    // Must come before any use of lines(), which dereferences layerAt without a null check.
    EXPECT_TRUE(store.EnsureLayers(0, 1, 28));
    view.SetDrawingLayer(output::kPreviewTarget, 17);
  }
  const output::WarstwaEntycji& lines() { return *store.layerAt(0, 1, 17); }
  int lineCount() { return lines().counts[output::kLineArray]; }
  // out and store have to stay declared before view, because members are built in declaration
  // order and view is constructed from both.
  output::DrawingOutput out;
  output::PreviewStore store;
  output::DrawingView view;
  support::MessageRecorder hints;
};

TEST_F(GeologyMarks, WaterCodesDrawOneOrTwoTrianglesFilledByLowerCaseW) {
  struct Case {
    // Three outline strokes per letter plus nine filling strokes per lower-case w, so "wW" gives 6
    // + 9 = 15.
    const char* code;
    int lines;
  } cases[] = {{"w", 3 + 9}, {"W", 3}, {"ww", 6 + 18}, {"Ww", 6 + 9}, {"wW", 6 + 9}, {"WW", 6}};
  for (const auto& c : cases) {
    // Counts add up across draws: without clearing, "W" after "w" would read 12 + 3.
    store.ClearLayers(0, -1);
    generators::DrawWaterMark(view, output::kPreviewTarget, 0, 1, 10, 20, c.code);
    EXPECT_EQ(lineCount(), c.lines) << c.code;
  }
  // "Ww": the left triangle (x - 1.5) empty, the right one (x + 1.5) filled.
  store.ClearLayers(0, -1);
  generators::DrawWaterMark(view, output::kPreviewTarget, 0, 1, 10, 20, "Ww");
  const auto& l = lines().lines;
  EXPECT_DOUBLE_EQ(l[0].x1, 8.5);
  EXPECT_DOUBLE_EQ(l[0].y1, 20);
  EXPECT_DOUBLE_EQ(l[0].x2, 7.5);
  EXPECT_DOUBLE_EQ(l[0].y2, 21);
  EXPECT_DOUBLE_EQ(l[3].x1, 11.5);  // second apex
  // First filling stroke of the right triangle: k = 1.
  EXPECT_DOUBLE_EQ(l[6].x1, 11.4);
  // The stroke lies 0.1 above the apex at 11.5 and reaches 0.1 to either side.
  EXPECT_DOUBLE_EQ(l[6].x2, 11.6);
  EXPECT_DOUBLE_EQ(l[6].y1, 20.1);
}

TEST_F(GeologyMarks, SeepageZigzagHasSevenStrokes) {
  // The -2.0 is the horizontal step of a stroke: stroke 6 starts at 10 - 6 * 2 = -2 and ends at
  // -4.
  generators::DrawSeepageMark(view, output::kPreviewTarget, 0, 1, -2.0, 10, 20);
  ASSERT_EQ(lineCount(), 7);
  const auto& l = lines().lines;
  EXPECT_DOUBLE_EQ(l[0].x1, 10);
  EXPECT_DOUBLE_EQ(l[0].y1, 20);
  EXPECT_DOUBLE_EQ(l[0].x2, 8);
  EXPECT_DOUBLE_EQ(l[0].y2, 21);
  EXPECT_DOUBLE_EQ(l[6].x1, -2);
  EXPECT_DOUBLE_EQ(l[6].y1, 20);
  EXPECT_DOUBLE_EQ(l[6].x2, -4);
  EXPECT_DOUBLE_EQ(l[6].y2, 21);
}

TEST_F(GeologyMarks, PiSignIsOneCharacterWideAndJustified) {
  // w = 2.0 * 1.5 = 3, height 2.
  struct Case {
    int justification;
    // The anchor is X 10, so centring gives 10 - 1.5 and right justification 10 - 3.
    double left;
  } cases[] = {{output::kJustifyCentre, 8.5}, {output::kJustifyRight, 7.0}, {output::kJustifyLeft, 10.0}};
  for (const auto& c : cases) {
    store.ClearLayers(0, -1);
    generators::DrawPiSign(view, output::kPreviewTarget, 0, 1, 10, 20, c.justification, 11);
    // Stops here on a wrong count, since the checks below index up to l[2].
    ASSERT_EQ(lineCount(), 3);
    const auto& l = lines().lines;
    EXPECT_DOUBLE_EQ(l[0].x1, c.left);
    EXPECT_DOUBLE_EQ(l[0].x2, c.left + 3);
    EXPECT_DOUBLE_EQ(l[0].y1, 22);
    // The legs stand at 0.2 and 0.8 of the width 3.
    EXPECT_DOUBLE_EQ(l[1].x1, c.left + 0.6);
    EXPECT_DOUBLE_EQ(l[1].y1, 20);
    EXPECT_DOUBLE_EQ(l[1].y2, 22);
    EXPECT_DOUBLE_EQ(l[2].x1, c.left + 2.4);
  }
}

TEST(WaterCodes, AnyCase) {
  EXPECT_TRUE(generators::IsWaterCode("w"));
  EXPECT_TRUE(generators::IsWaterCode("wW"));
  EXPECT_TRUE(generators::IsWaterCode("s"));
  EXPECT_FALSE(generators::IsWaterCode("PI"));
  EXPECT_FALSE(generators::IsWaterCode(""));
  EXPECT_FALSE(generators::IsWaterCode("Gp"));
}

}  // namespace
