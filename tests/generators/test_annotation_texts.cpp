// Multi-line texts, leader notes and dimensions drawn into the preview store.

#include "profile_fixture.h"

#include "generators/annotation_texts.h"

namespace generators_test {
namespace {

using generators::DimensionRecord;
using generators::ReferenceNoteRecord;
using generators::TextBlock;

struct Pt {
  double x, y;
};
// Ends are compared in drawing order, so a line drawn from its other end fails even though it
// would look the same.
void expectLine(const output::EntycjaLinia& l, Pt a, Pt b) {
  EXPECT_NEAR(l.x1, a.x, 1e-9);
  EXPECT_NEAR(l.y1, a.y, 1e-9);
  EXPECT_NEAR(l.x2, b.x, 1e-9);
  EXPECT_NEAR(l.y2, b.y, 1e-9);
}
void expectText(const output::Entycja5& t, const char* text, Pt at) {
  EXPECT_EQ(t.text, text);
  EXPECT_NEAR(t.x1, at.x, 1e-9) << text;
  EXPECT_NEAR(t.y1, at.y, 1e-9) << text;
}

// Tests that place things by elevation call openTopic first, as it fills the tables, opens the
// cursors and sets the vertical scale. The two tests of DrawMultilineText give drawing coordinates
// directly and do without it.
class AnnotationTexts : public ProfileDrawingTest {
 protected:
  // Elevation 102 stands at Y 120: comparison level 100, 0.1 m per unit.
  void openTopic(std::int32_t wersja) {
    data.topic.addProject(1, {{"N4", num(wersja)}});
    data.topic.addProfile({1, 1, 0, 0});
    // Project and profile have to be stored before this, because it opens the cursors and locates
    // both.
    openOn({1, 1, 0, 0});
    view.profileYOrigin = 100;
    view.drawingFactorY = 0.1;
    state.comparisonLevel = 100;
  }
};

TEST_F(AnnotationTexts, LinesGoDownInOrderOrUpReversedSoTheFirstStandsOnTop) {
  ctx.SetLayer(26);
  TextBlock b;
  // One block serves all four calls, so a field not set again keeps its value from the call
  // before.
  b.leftX = 10;
  b.leftY = 50;
  b.style = 26;
  b.text = "a|b|c";
  // The sign of stepY picks the direction, and the lines stand 0.8 of the step apart: 4 gives 3.2,
  // hence 50, 46.8 and 43.6.
  b.stepY = -4;
  generators::DrawMultilineText(ctx, b);
  b.leftX = 40;
  // Upwards the last line is placed first, at the given point, so "c" stands at 50 and "a" at
  // 56.4.
  b.stepY = 4;
  generators::DrawMultilineText(ctx, b);
  b.leftX = 70;
  b.text = "a||b";  // an empty line takes no room
  b.stepY = -4;
  generators::DrawMultilineText(ctx, b);
  b.leftX = 90;
  b.text = "abc";  // one line is never reversed
  b.stepX = -5;
  generators::DrawMultilineText(ctx, b);

  const auto t = texts(26);
  ASSERT_EQ(t.size(), 9u);
  expectText(t[0], "a", {10, 50});
  expectText(t[1], "b", {10, 46.8});
  expectText(t[2], "c", {10, 43.6});
  expectText(t[3], "c", {40, 50});
  expectText(t[4], "b", {40, 53.2});
  expectText(t[5], "a", {40, 56.4});
  expectText(t[6], "a", {70, 50});
  expectText(t[7], "b", {70, 46.8});
  expectText(t[8], "abc", {90, 50});
}

TEST_F(AnnotationTexts, FittedLinesTakeTheirNaturalWidthOrFillTheSpan) {
  ctx.SetLayer(26);
  TextBlock b;
  b.kind = output::kJustifyFitted;
  b.height = 2;
  b.widthFactor = 1;
  b.style = 26;
  b.text = "ab";  // natural width 4
  b.leftX = 10;
  b.leftY = b.rightY = 5;
  // The span of 20 is wider than the text, which is centred on 20 at its natural width: 18 to 22.
  b.rightX = 30;
  generators::DrawMultilineText(ctx, b);
  // The span of 3 is narrower than 4, so the text is squeezed into it with 0.1 left free at each
  // end.
  b.rightX = 13;
  generators::DrawMultilineText(ctx, b);
  const auto t = texts(26);
  ASSERT_EQ(t.size(), 2u);
  EXPECT_DOUBLE_EQ(t[0].x1, 18);
  EXPECT_DOUBLE_EQ(t[0].x2, 22);
  EXPECT_DOUBLE_EQ(t[1].x1, 10.1);
  EXPECT_DOUBLE_EQ(t[1].x2, 12.9);
  EXPECT_EQ(t[1].justification, output::kJustifyFitted);
}

TEST_F(AnnotationTexts, NoteToTheLeftJoinsTheUpperLinesByTheProjectBit) {
  openTopic(4);  // upper lines joined, lower not
  ReferenceNoteRecord n;
  n.x = 100;
  n.elevation = 102;
  n.leaderDX = 5;
  n.leaderDY = 10;
  n.shelf = -10;
  n.height = 2;
  n.style = 25;
  n.layer = 26;
  n.upper1 = "A";
  n.upper2 = "B";
  n.lower1 = "C";
  n.lower2 = "D";
  generators::DrawReferenceNote(ctx, n);

  const auto l = lines(28);
  ASSERT_EQ(l.size(), 2u);
  // The leader climbs from (100, 120) by (5, 10), and the negative shelf runs left from its end:
  // 105 - 10 = 95.
  expectLine(l[0], {100, 120}, {105, 130});
  expectLine(l[1], {105, 130}, {95, 130});
  const auto t = texts(26);
  ASSERT_EQ(t.size(), 3u);
  // Offset (-2, 0.25 x 2 + 0.5); lines upward, so the second line comes first.
  expectText(t[0], "B", {103, 131});
  expectText(t[1], "A", {103, 134.2});
  // Below the shelf the text height is added to the gap: 130 - 1 - 2 = 127. "D" is absent because
  // the lower lines aren't joined.
  expectText(t[2], "C", {103, 127});
  EXPECT_EQ(t[0].justification, output::kJustifyRight);
  // Drawing only reads the project bits and leaves the record as it was.
  EXPECT_EQ(dp.ProjektyPom.field("N4").asInteger(), 4);
}

TEST_F(AnnotationTexts, VerticalNoteTurnsItsTextsAndStepsThemSideways) {
  openTopic(0);
  ReferenceNoteRecord n;
  n.x = 100;
  n.elevation = 102;
  n.leaderDY = 10;
  n.shelf = 6;
  n.height = 2;
  n.style = 25;
  n.layer = 26;
  n.orientation = "PIONOWY";
  n.upper1 = "";
  n.upper2 = "U2";  // the second line stands in for an empty first
  n.lower1 = "L1";
  generators::DrawReferenceNote(ctx, n);
  const auto l = lines(28);
  ASSERT_EQ(l.size(), 2u);
  // The vertical orientation turns the shelf upwards, from 130 to 130 + 6.
  expectLine(l[1], {100, 130}, {100, 136});
  const auto t = texts(26);
  ASSERT_EQ(t.size(), 2u);
  expectText(t[0], "U2", {99, 132});  // (-0.5 - 0.25 x 2, 2)
  expectText(t[1], "L1", {103, 132});
  EXPECT_EQ(t[0].rotation, 90);
}

TEST_F(AnnotationTexts, LeaderAndShelfByKindAndSubkind) {
  openTopic(0);
  // All three calls draw into the same layers, so the counts below are running totals.
  ReferenceNoteRecord n;
  n.x = 10;
  n.elevation = 102;
  n.leaderDY = 5;
  n.shelf = 4;
  n.layer = 26;
  n.style = 25;
  generators::DrawReferenceNote(ctx, n);  // no texts: the leader only
  EXPECT_EQ(lines(28).size(), 1u);
  // With this subkind the shelf is drawn even without texts, so the call adds two lines.
  n.subkind = "ODNOSNIK";
  generators::DrawReferenceNote(ctx, n);
  EXPECT_EQ(lines(28).size(), 3u);
  // This kind draws the text alone, although the subkind is still set from the call before.
  n.kind = "TEKST";
  n.upper1 = "T";
  generators::DrawReferenceNote(ctx, n);
  EXPECT_EQ(lines(28).size(), 3u);
  EXPECT_EQ(texts(26).size(), 1u);
}

TEST_F(AnnotationTexts, HorizontalDimensionRunsLeftInAProfileDrawnBackwards) {
  openTopic(0);
  state.profileDirection = -1;
  DimensionRecord d;
  d.a = 3;
  d.b = 2;
  d.c = 1;
  d.d = 20;
  d.x = 100;
  d.elevation = 102;
  d.height = 2;
  d.style = 27;
  d.layer = 27;
  d.upper1 = "L1";
  d.lower1 = "P1";
  generators::DrawDimension(ctx, d);
  const auto l = lines(28);
  ASSERT_EQ(l.size(), 5u);
  // c moves the start from 100 to 101, and direction -1 lays the length d to the left: 101 - 20 =
  // 81.
  expectLine(l[0], {101, 120}, {81, 120});
  // The extension lines begin b = 2 below the dimension line at the near end and a = 3 below it at
  // the far end.
  expectLine(l[1], {100, 118}, {101, 120});
  expectLine(l[2], {80, 117}, {81, 120});
  expectLine(l[3], {100.5, 119.5}, {101.5, 120.5});
  expectLine(l[4], {80.5, 119.5}, {81.5, 120.5});
  const auto t = texts(27);
  ASSERT_EQ(t.size(), 2u);
  expectText(t[0], "L1", {91, 121});
  expectText(t[1], "P1", {91, 117});
  EXPECT_EQ(t[0].justification, output::kJustifyCentre);
}

TEST_F(AnnotationTexts, VerticalDimensionTicksCrossTheirOwnEnds) {
  openTopic(0);
  DimensionRecord d;
  d.a = 1;
  d.b = 2;
  d.c = 3;
  d.d = 10;
  d.x = 50;
  d.elevation = 102;
  d.height = 2;
  d.style = 27;
  d.layer = 27;
  d.orientation = "PIONOWY";
  d.upper1 = "U";
  d.lower1 = "D";
  generators::DrawDimension(ctx, d);
  const auto l = lines(28);
  ASSERT_EQ(l.size(), 5u);
  // Here b and a shift the ends along the line, to 120 + 2 and 120 + 10 + 1, while c becomes the
  // sideways reach of both extension lines, 50 - 3 = 47.
  expectLine(l[0], {50, 122}, {50, 131});
  expectLine(l[1], {47, 120}, {50, 122});
  expectLine(l[2], {47, 130}, {50, 131});
  // Each tick is one unit long across its end, not a diagonal to the other end.
  expectLine(l[3], {49.5, 122.5}, {50.5, 121.5});
  expectLine(l[4], {49.5, 131.5}, {50.5, 130.5});
  const auto t = texts(27);
  ASSERT_EQ(t.size(), 2u);
  // The text stands half of d from the start, 122 + 5 = 127, not at the line's own midpoint of
  // 126.5.
  expectText(t[0], "U", {49, 127});
  expectText(t[1], "D", {53, 127});  // 2 x H further right
  EXPECT_EQ(t[1].rotation, 90);
}

}  // namespace
}  // namespace generators_test
