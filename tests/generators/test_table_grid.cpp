// The table grid and the hectometre marks, and the profile header around
// the table.

#include "generators/profile_routines.h"
#include "generators/table_grid.h"
#include "profile_fixture.h"
#include "support/param_names.h"

namespace generators_test {
namespace {

using namespace generators;

// A 400 m range from X 50 at 1 m per unit; rows 1, 27 and 28 shown.
class TableGridTest : public ProfileDrawingTest {
 protected:
  // Each shown row is 8 high below a top of 100, which puts row 1 at 92, row 27 at 84 and row 28
  // at 76. At factor 1 the 400 m run from X 50 to X 450.
  void SetUp() override {
    layOutTable({1, 27, 28});
    view.drawingFactorX = 1.0;
    view.scopeChoice = 1;  // the base chainage is the state's
    state.profileStartX = 50;
    state.startChainage = 0;
    state.endChainage = 400;
    state.routeLength = 400;
  }
  // (X, label) of the hectometre marks.
  std::vector<std::pair<double, std::string>> marks() const {
    std::vector<std::pair<double, std::string>> out;
    // A label starts one style 7 text height to the right of its mark, so that height is taken off
    // to get the mark's own X.
    for (const auto& t : texts(16)) out.emplace_back(t.x1 - out_h7(), t.text);
    return out;
  }
  double out_h7() const { return out.config.textStyleTable[7].height; }
};

TEST_F(TableGridTest, GridLinesRunOverTheRangeWithBothBorders) {
  DrawTableGrid(ctx);
  // Top, rows 1 and 27, the two borders (row 28 is below the grid).
  const auto l = lines(15);
  ASSERT_EQ(l.size(), 5u);
  EXPECT_EQ(std::tuple(l[0].x1, l[0].y1, l[0].x2, l[0].y2), std::tuple(50.0, 100.0, 450.0, 100.0));
  EXPECT_EQ(std::tuple(l[1].x1, l[1].y1, l[1].x2), std::tuple(50.0, 92.0, 450.0));
  EXPECT_EQ(std::tuple(l[2].y1, l[2].y2), std::tuple(84.0, 84.0));
  // Both borders stop at row 27's line, 84, and do not reach down to 76.
  EXPECT_EQ(std::tuple(l[3].x1, l[3].y1, l[3].x2, l[3].y2), std::tuple(50.0, 100.0, 50.0, 84.0));
  EXPECT_EQ(std::tuple(l[4].x1, l[4].y1, l[4].x2, l[4].y2), std::tuple(450.0, 100.0, 450.0, 84.0));
}

TEST_F(TableGridTest, WithoutShownRowsNoGridButTheMarksStillFollowRow28) {
  layOutTable({28});
  DrawTableGrid(ctx);
  EXPECT_TRUE(lines(15).empty());
  // The marks stand at 0, 100, 200, 300 and 400 m, so the end of the range gets one too.
  EXPECT_EQ(marks().size(), 5u);
}

TEST_F(TableGridTest, TheBoldComparisonLineSitsAQuarterBelowTheTop) {
  out.options.optionFlags[1] = 0x400;
  DrawTableGrid(ctx);
  EXPECT_EQ(lines(15)[0].y1, 99.75);
  EXPECT_FLOAT_EQ(lines(15)[0].width, 0.6f);
}

// A label is the chainage base + (X - 50) in hundreds, without its sign. Base 250 reaches 300 at X
// 100 and is labelled 3; base -150 gives 1, 0, 1 at X 100, 200 and 300, standing for -100, 0 and
// 100 m.
struct Hectometres {
  double base;
  bool kilometres;
  std::vector<std::pair<double, std::string>> first;  // the first marks
};

class HectometreMarks : public TableGridTest, public ::testing::WithParamInterface<Hectometres> {};

// Every mark carries the number of the hundred metres it stands at, also
// where the base chainage is a whole hundred (100 would be labelled 2).
TEST_P(HectometreMarks, AreNumberedByTheirChainage) {
  state.chainageBase = GetParam().base;
  // With this bit 300 m is written as 0.3 instead of 3.
  if (GetParam().kilometres) out.options.optionFlags[1] = 0x2;
  DrawTableGrid(ctx);
  const auto m = marks();
  // Just the leading marks are compared, and the assertion ends the test before the loop could
  // index past the marks found.
  ASSERT_GE(m.size(), GetParam().first.size());
  for (std::size_t i = 0; i < GetParam().first.size(); ++i) {
    EXPECT_DOUBLE_EQ(m[i].first, GetParam().first[i].first) << i;
    EXPECT_EQ(m[i].second, GetParam().first[i].second) << i;
  }
  // Under the mark row (row 28 at Y 76) on layer 16, style 7.
  EXPECT_DOUBLE_EQ(texts(16)[0].y1, 76 - 0.5 - out_h7());
  EXPECT_EQ(texts(16)[0].style, 7);
}

INSTANTIATE_TEST_SUITE_P(
    Bases, HectometreMarks,
    ::testing::Values(Hectometres{0, false, {{50, "0"}, {150, "1"}, {250, "2"}}},
                      Hectometres{100, false, {{50, "1"}, {150, "2"}}},
                      Hectometres{-100, false, {{150, "0"}, {250, "1"}}},
                      Hectometres{200, false, {{150, "3"}, {250, "4"}}},
                      Hectometres{250, false, {{100, "3"}, {200, "4"}}},
                      Hectometres{250, true, {{100, "0.3"}, {200, "0.4"}}},
                      Hectometres{-150, false, {{100, "1"}, {200, "0"}, {300, "1"}}}),
    support::NameBy([](const Hectometres& c) {
      // Base 250 occurs twice, so the suffix keeps the two test names different, as GoogleTest
      // requires.
      return support::ParamName("base", c.base, c.kilometres ? "in_kilometres" : "");
    }));

TEST_F(TableGridTest, TheCurrentProfilesRangeStartIsItsBase) {
  // Scope 0 takes the base from startChainage and not from chainageBase. From 250 the next
  // hundred, 300, is 50 m on at X 100; a base of 0 would have put "0" at X 50.
  view.scopeChoice = 0;
  state.startChainage = 250;
  state.endChainage = 650;
  state.chainageBase = 0;
  DrawTableGrid(ctx);
  EXPECT_EQ(marks()[0], (std::pair<double, std::string>{100, "3"}));
}

TEST_F(TableGridTest, ADamagedRangeStopsAtTheMarkCap) {
  view.drawingFactorX = 1.0;
  // At one mark per 100 m this range would ask for about ten thousand million marks; the cap ends
  // the drawing long before that.
  state.endChainage = 1e12;
  DrawTableGrid(ctx);
  EXPECT_EQ(texts(16).size(), static_cast<std::size_t>(kMaxHectometreMarks));
}

TEST_F(TableGridTest, CountShownTableRowsSumsTheFlags) {
  // The number is the last row counted, inclusive: up to 27 finds rows 1 and 27, and up to 28 adds
  // row 28.
  EXPECT_EQ(CountShownTableRows(ctx, 27), 2);
  EXPECT_EQ(CountShownTableRows(ctx, 28), 3);
  EXPECT_EQ(CountShownTableRows(ctx, 26), 1);
}

// --- the header ---------------------------------------------------------------

class ProfileHeaderTest : public ProfileDrawingTest {
 protected:
  const ProfileKey key{1, 1, 0, 0};
  void SetUp() override {
    layOutTable({1, 2, 28});
    view.profileYOrigin = 100;
    view.drawingFactorX = 1.0;
    state.profileStartX = 100;
    state.endChainage = 50;
    state.comparisonLevel = 120;
  }
  void open(const FieldValues& project, const FieldValues& profile) {
    data.topic.addProject(1, project);
    data.topic.addProfile(key, profile);
    // The two route points carry different N42 values, 120 at chainage 0 and 118 at 50, so a test
    // can tell from which end of the route a level was read.
    data.topic.addRoutePoint(key, "PZ", 0, {{"N42", db::Value::integer(120)}});
    data.topic.addRoutePoint(key, "PZ", 50, {{"N42", db::Value::integer(118)}});
    openOn(key);
  }
  std::vector<std::string> textsOn(int layer) const {
    std::vector<std::string> out;
    for (const auto& t : texts(layer)) out.push_back(t.text);
    return out;
  }
};

// Captions stand at Xc = start - spacing - 0.95 * caption width = 100 - 20 -
// 38 = 42; style 1 (2.0 high) at most 0.8 of the 8-unit rows.
TEST_F(ProfileHeaderTest, AFullHeaderWritesTheCaptionsTheLevelAndMarksTheRowAsBegun) {
  auto& captions = out.config.tableRowTable;
  captions[0].caption1 = "Poziom porównawczy";
  captions[1].caption1 = "Teren projektowany";
  captions[2].caption1 = "Teren istniejący";
  captions[28].caption1 = "Hektometry";
  open({}, {});
  DrawProfileHeader(ctx, 40, 20);
  EXPECT_TRUE(state.rowHeaderDrawn);
  std::vector<output::Entycja5> t15;
  // The level text shares layer 15 with the captions, so the style separates them. Three remain,
  // for rows 1, 2 and 28, since row 0's caption goes to layer 16.
  for (const auto& t : texts(15))
    if (t.style == 1) t15.push_back(t);
  ASSERT_EQ(t15.size(), 3u);
  const double h1 = out.config.textStyleTable[1].height;
  EXPECT_EQ(t15[0].text, "Teren projektowany");
  EXPECT_DOUBLE_EQ(t15[0].x1, 42.0);
  // Row 1 spans 92 to 100; starting half the text height below its middle at 96 centres the
  // caption.
  EXPECT_DOUBLE_EQ(t15[0].y1, 92 + 4 - h1 / 2);
  EXPECT_EQ(t15[0].style, 1);
  // No marking: no "OZNACZENIE PROFILU:", but the level caption and level
  // (the level beside the profile's start, on the captions' layer).
  const auto t16 = textsOn(16);
  EXPECT_EQ(std::count(t16.begin(), t16.end(), "OZNACZENIE PROFILU:"), 0);
  EXPECT_EQ(std::count(t16.begin(), t16.end(), "Poziom porównawczy"), 1);
  const auto level = textsOn(15);
  EXPECT_EQ(std::count(level.begin(), level.end(), "120.00 m n.p.m."), 1);
}

TEST_F(ProfileHeaderTest, BilingualRowsHoldTwoCaptionsAtQuarterHeights) {
  auto& captions = out.config.tableRowTable;
  captions[1].caption1 = "Teren projektowany";
  captions[1].caption2 = "Design terrain";
  open({{"N17", num(1)}}, {{"N9", txt("A-1")}});
  DrawProfileHeader(ctx, 40, 20);
  std::vector<output::Entycja5> t15;
  for (const auto& t : texts(15))
    if (t.style == 1) t15.push_back(t);
  ASSERT_EQ(t15.size(), 2u);
  // Each caption may take at most 0.4 of the 8-unit row, 3.2, so the 2.0 of style 1 is kept. The
  // two are centred on 98 and 94, at three quarters and one quarter of the row.
  const double t = std::min(out.config.textStyleTable[1].height, 0.4 * 8);
  EXPECT_DOUBLE_EQ(t15[0].y1, 92 + 6 - t / 2);
  EXPECT_DOUBLE_EQ(t15[1].y1, 92 + 2 - t / 2);
  EXPECT_FLOAT_EQ(t15[0].height, static_cast<float>(t));
  const auto t16 = textsOn(16);
  EXPECT_EQ(std::count(t16.begin(), t16.end(), "OZNACZENIE PROFILU"), 1);
  EXPECT_EQ(std::count(t16.begin(), t16.end(), "PROFIL MARKING"), 1);
}

TEST_F(ProfileHeaderTest, AFollowingProfileAtTheProjectLevelGetsNoLevelWhenTheLevelRowIsHidden) {
  // The project level of 120.3 and the profile's 120 count as the same level here, although they
  // are not equal.
  open({{"N18", num(120.3)}}, {});
  // Set by hand to stand for an earlier profile in the row, as DrawProfileHeader sets this flag
  // itself once it has written the full header.
  state.rowHeaderDrawn = true;
  out.options.tableRows[0].shown = 0;
  DrawProfileHeader(ctx, 40, 20);
  for (int layer = 0; layer <= 28; ++layer)
    for (const auto& text : textsOn(layer)) EXPECT_EQ(text.find("n.p.m."), std::string::npos) << text;
  // Drawn against the chainage the level is the one at the route's end.
  state.comparisonLevel = 121;
  // Direction -1 reads N42 at chainage 50, hence 118 and not the comparison level 121. The output
  // still holds what the first call drew, so the check for no level has to come before this second
  // call.
  state.profileDirection = -1;
  DrawProfileHeader(ctx, 40, 20);
  const auto t16 = textsOn(16);  // the short form writes on layer 16
  EXPECT_EQ(std::count(t16.begin(), t16.end(), "118.00m"), 1);
  EXPECT_EQ(std::count(t16.begin(), t16.end(), "n.p.m."), 1);
}

TEST_F(ProfileHeaderTest, AMarkingBeginningWithABarIsTurnedWithoutIt) {
  open({}, {{"N9", txt("|Kolektor A")}});
  DrawProfileHeader(ctx, 40, 20);
  bool found = false;
  for (int layer = 0; layer <= 28; ++layer)
    for (const auto& t : texts(layer))
      if (t.text == "Kolektor A") {
        found = true;
        EXPECT_EQ(t.rotation, 90.0f);
        // The reference xm lies left of the start at 100 by the taller of styles 15 and 17 and a
        // gap of 2; the text stands another 2 further left.
        const double xm = 100 - std::max(out.config.textStyleTable[15].height, out.config.textStyleTable[17].height) - 2;
        EXPECT_DOUBLE_EQ(t.x1, xm - 2);
      }
  EXPECT_TRUE(found);
}

TEST_F(ProfileHeaderTest, ALongMarkingBesideANarrowSpacingIsTurned) {
  // 12 characters of style 9 (h9 x w9 = 2.5 x 0.8 = 2.0 each) are 24 > 20.
  open({}, {{"N9", txt("KANAŁ K-1234")}});
  // Guards the example: with a smaller style 9 in the sample configuration the marking could fit
  // into 20 and the turned form would not be reached.
  ASSERT_DOUBLE_EQ(out.config.textStyleTable[9].height * out.config.textStyleTable[9].widthFactor, 2.0);
  DrawProfileHeader(ctx, 40, 20);
  int turned = 0;
  for (const auto& t : texts(15)) turned += t.text == "KANAŁ K-1234" && t.rotation == 90.0f;
  EXPECT_EQ(turned, 1);
}

TEST_F(ProfileHeaderTest, ANarrowSpacingWritesTheProfilesOwnScaleAsText) {
  open({}, {});
  view.scopeChoice = 2;
  // A factor of 0.5 at scale factor 1.0 is written as 1:500, that is 0.5 * 1000.
  view.drawingFactorX = 0.5;
  view.drawingScaleFactor = 1.0;
  state.rowHeaderDrawn = true;
  DrawProfileHeader(ctx, 40, 15);
  const auto t16 = textsOn(16);
  EXPECT_EQ(std::count(t16.begin(), t16.end(), "1:500"), 1);
}

}  // namespace
}  // namespace generators_test

namespace generators_test {
namespace {

TEST_F(ProfileHeaderTest, TheInformationLinesNameTheProgramAndTheFile) {
  open({{"N9", txt("Osiedle")}}, {});
  out.settings.projectDataUnderHeader = true;
  // With this format the round brackets of the file name are expected as square ones, "Temat(1)"
  // becoming "Temat[1]".
  out.settings.format = output::DrawingFormat::Scr2;
  ctx.shell.projectFileName = "Temat(1)";
  // Empty entries are skipped without leaving a gap, and the others are joined by three spaces.
  ctx.shell.userIdentification = {"", "Biuro", "Projekty", "", "Kraków"};
  DrawProfileHeader(ctx, 40, 20);
  const auto t16 = textsOn(16);
  EXPECT_EQ(std::count(t16.begin(), t16.end(), "Generator rysunkowy 7.33b (profile-designer.example)"), 1);
  EXPECT_EQ(std::count(t16.begin(), t16.end(), "Nazwa pliku: Temat[1] Projekt: Osiedle"), 1);
  EXPECT_EQ(std::count(t16.begin(), t16.end(), "Biuro   Projekty   Kraków"), 1);
}

}  // namespace
}  // namespace generators_test
