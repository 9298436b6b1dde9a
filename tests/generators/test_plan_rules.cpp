// The plan's rules without cursors: text flips, launch shafts, slope texts,
// styles of object kinds, the drawing scale and the plain texts of files.

#include <gtest/gtest.h>

#include "generators/plan_rules.h"

namespace generators {
namespace {

TEST(PlanRules, TextNeedsFlipByAngleMode) {
  struct Case {
    int mode;
    double az;
    bool flip;
  };
  // Values on both sides of a limit pin which side owns it: mode 0 keeps 90 but flips 90.5, and
  // flips 270 but keeps 271. In mode 2 both limits, 90 and 270, stay unflipped.
  const Case cases[] = {
      {0, 90, false}, {0, 90.5, true}, {0, 270, true}, {0, 271, false}, {0, 0, false},
      {3, 179.9, true}, {3, 180, false},
      {1, 180, false}, {1, 180.5, true},
      {2, 89, true}, {2, 90, false}, {2, 270, false}, {2, 271, true},
  };
  for (const Case& c : cases) EXPECT_EQ(TextNeedsFlip(c.az, c.mode), c.flip) << c.mode << " " << c.az;
}

TEST(PlanRules, LabelsReadBackwardsByAngleMode) {
  struct Case {
    int mode;
    double angle;
    bool right;
  };
  // Angles may be negative here: mode 0 treats 91 and -91 alike, and mode 1 accepts 90 but reports
  // -1 and 181 as backwards.
  const Case cases[] = {{0, 91, true}, {0, -91, true}, {0, 90, false}, {1, -1, true}, {1, 181, true},
                        {1, 90, false}, {2, 45, true}, {2, 135, false}, {3, 45, true}, {3, 0, false}};
  for (const Case& c : cases) EXPECT_EQ(LabelReadsBackwards(c.angle, c.mode), c.right) << c.mode << " " << c.angle;
}

TEST(PlanRules, LaunchShaftSizeByPipeSize) {
  struct Case {
    int m7;
    double d;
    double length, width;
  };
  // With m7 at 0 the size follows d, stepping up between 0.95 and 0.96 and again between 1.15 and
  // 1.2. The rows with d fixed at 0.3 show m7 deciding instead: 100 gives 2.1, while 1900 and 2000
  // give 3.2.
  const Case cases[] = {{0, 1.15, 5.2, 3.4}, {0, 1.2, 5.6, 4.2}, {0, 0.96, 5.2, 3.4}, {0, 0.95, 3.2, 3.2},
                        {2000, 0.3, 3.2, 3.2}, {1900, 0.3, 3.2, 3.2}, {100, 0.3, 2.1, 2.1}, {0, 0.35, 2.1, 2.1}};
  for (const Case& c : cases) {
    const auto [l, w] = PlanShaftSize(c.m7, c.d);
    EXPECT_DOUBLE_EQ(l, c.length) << c.d;
    EXPECT_DOUBLE_EQ(w, c.width) << c.d;
  }
}

TEST(PlanRules, SlopeTextsWithAsFewDecimalsAsNeeded) {
  struct Case {
    double slope;
    bool perMille, whole;
    const char* text;
  };
  // The whole flag drops one decimal rather than all of them: 0.0123 becomes "1.2" in percent and
  // "12" per mille. Trailing zeros go too, so 0.01 reads "1", and the sign is lost.
  const Case cases[] = {{0.0123, false, false, "1.23"}, {0.0123, false, true, "1.2"}, {0.0123, true, false, "12.3"},
                        {0.0123, true, true, "12"},     {0.005, false, false, "0.5"},  {0.01, false, false, "1"},
                        {-0.0123, false, false, "1.23"}, {0.0, false, false, "0"}};
  for (const Case& c : cases) EXPECT_EQ(PlanSlopeText(c.slope, c.perMille, c.whole), c.text) << c.slope;
}

TEST(PlanRules, TextStyleOfEachObjectKind) {
  struct Case {
    const char* kind;
    const char* type;
    int style;
  };
  // The type matters among the "elem" rows, where "TEKST" gives 54 and the others 53. A kind
  // without a text style, such as "punkt", yields 0.
  const Case cases[] = {{"sk", "", 46},      {"ski", "", 46},          {"uzbr", "KAN.", 47}, {"arm", "", 44},
                        {"elem", "TEKST", 54}, {"elem", "RURA OCHR.", 53}, {"elem", "PODSYPKA", 53},
                        {"bloki", "", 53},   {"odwiert", "", 40},      {"warstwa", "", 39}, {"punkt", "", 0}};
  for (const Case& c : cases) EXPECT_EQ(PlanTextStyleOfKind(c.kind, c.type), c.style) << c.kind;
}

TEST(PlanRules, DrawingScaleOfPreviewAndFile) {
  // 1 : 500 in the view.
  auto s = PlanDrawingScale(3, false, output::PlanScale::Scale1000);
  // Factors are relative to 1 : 1000, so 500 / 1000 = 0.5, and the list factor is its inverse. The
  // Scale1000 argument has no effect on the preview.
  EXPECT_DOUBLE_EQ(s.scaleFactor, 0.5);
  EXPECT_DOUBLE_EQ(s.scaleListFactor, 2);
  s = PlanDrawingScale(3, true, output::PlanScale::Scale1000);
  // For a file the chosen scale replaces the view's in the first factor, while the list factor
  // still comes from view item 3.
  EXPECT_DOUBLE_EQ(s.scaleFactor, 1.0);
  EXPECT_DOUBLE_EQ(s.scaleListFactor, 2);
  s = PlanDrawingScale(3, true, output::PlanScale::Scale1);
  EXPECT_DOUBLE_EQ(s.scaleFactor, 0.001);
  // The view's 2 times the file's 0.001.
  EXPECT_DOUBLE_EQ(s.scaleListFactor, 0.002);
  s = PlanDrawingScale(7, true, output::PlanScale::FromView);
  EXPECT_DOUBLE_EQ(s.scaleFactor, 10.0);
  s = PlanDrawingScale(42, false, output::PlanScale::Scale1000);  // not an item of the list
  EXPECT_DOUBLE_EQ(s.scaleFactor, 1.0);
}

TEST(PlanRules, TextsForFilesCannotEndACommand) {
  // Carriage return and line feed are replaced one by one, hence two spaces after "S1"; the rest
  // stays as harmless text on the same line.
  EXPECT_EQ(PlainPlanText("S1\r\n_erase _all\n"), "S1  _erase _all ");
  EXPECT_EQ(PlainPlanText("\"A\"\tB"), "'A' B");
  EXPECT_EQ(PlainPlanText("Węzeł 12"), "Węzeł 12");  // letters beyond ASCII stay
}

}  // namespace
}  // namespace generators
