// The sheet generator: which profiles are drawn, where each goes on the
// rows and sheets, the frames around them and the length report.

#include "generators/profile_drawing_generators.h"
#include "sheet_fixture.h"

namespace generators_test {
namespace {

using support::CallKind;

void ExpectExtentsX(const output::EntycjeProfilu& e, double left, double right) {
  EXPECT_NEAR(static_cast<double>(e.xmin), left, 1e-9);
  EXPECT_NEAR(static_cast<double>(e.xmax), right, 1e-9);
}

void ExpectRectangle(const output::Entycja2& p, double x1, double y1, double x2, double y2) {
  ASSERT_EQ(p.vertices.size(), 4u);
  EXPECT_EQ(p.closed, 1);
  EXPECT_NEAR(p.vertices[0].X, x1, 1e-9);
  EXPECT_NEAR(p.vertices[0].Y, y1, 1e-9);
  EXPECT_NEAR(p.vertices[2].X, x2, 1e-9);
  EXPECT_NEAR(p.vertices[2].Y, y2, 1e-9);
}

// One unbroken row: the profiles follow each other 20 units apart, the
// first one's extents include the caption column, and one frame encloses
// the row.
TEST_F(SheetGeneratorTest, AllProfilesAsOneRow) {
  run.choice.scope = 2;
  generate();
  EXPECT_EQ(run.drawnProfiles, 3);
  EXPECT_EQ(run.information, "wszystkie profile");
  ExpectExtentsX(entry(1), 0, kFirstStart + 100);
  ExpectExtentsX(entry(2), kFirstStart + 120, kFirstStart + 170);
  ExpectExtentsX(entry(3), kFirstStart + 190, kFirstStart + 270);
  EXPECT_EQ(entry(1).kolektor, 1);
  EXPECT_EQ(entry(2).kolektor, 2);
  EXPECT_EQ(entry(3).kolektor, 3);
  // Table top at 100, bottom 100 - 38 = 62; extents from 62 - 10 to 62 - 10 + 297.
  EXPECT_NEAR(static_cast<double>(entry(2).ymin), 52, 1e-9);
  EXPECT_NEAR(static_cast<double>(entry(2).ymax), 349, 1e-9);
  EXPECT_FLOAT_EQ(out.config.tableRowTable[28].y, 70.0f);
  // The routines read the same rows.
  EXPECT_FLOAT_EQ(out.options.tableRows[28].y, 70.0f);

  const double end = kFirstStart + 270;
  const auto f = frames();
  ASSERT_EQ(f.size(), 2u);
  ExpectRectangle(f[0], 30, 62, end + 180, 62 + 297 - 20);
  ExpectRectangle(f[1], 0, 52, end + 190, 52 + 297);
  ExpectExtentsX(entry(0), 0, end + 190);

  // The work cursors are back on the user's profile.
  EXPECT_EQ(dp.ProfilePom.field("N1").asInteger(), 2);
  EXPECT_EQ(state.totalDrawingLength, 230);
}

// One profile per row, two rows per sheet: rows stack 148.5 apart, the
// first sheet is framed when it fills, and the half-filled second sheet is
// framed as if its last row were drawn.
TEST_F(SheetGeneratorTest, AllProfilesAsRowsOfSheets) {
  run.choice.scope = 2;
  run.choice.perRow = 1;
  run.choice.rowsPerSheet = 2;
  generate();
  ASSERT_EQ(run.drawnProfiles, 3);
  // Every profile begins its own row.
  ExpectExtentsX(entry(1), 0, kFirstStart + 100);
  ExpectExtentsX(entry(2), 0, kFirstStart + 50);
  ExpectExtentsX(entry(3), 0, kFirstStart + 80);
  // Table tops 397, 248.5, 100: bottoms 359, 210.5, 62.
  EXPECT_NEAR(static_cast<double>(entry(1).ymin), 349, 1e-9);
  EXPECT_NEAR(static_cast<double>(entry(2).ymin), 200.5, 1e-9);
  EXPECT_NEAR(static_cast<double>(entry(3).ymin), 52, 1e-9);

  const auto f = frames();
  ASSERT_EQ(f.size(), 4u);
  // Sheet 1 ends with profile 2 on row 1.
  ExpectRectangle(f[1], 0, 200.5, kFirstStart + 50 + 190, 200.5 + 297);
  // Sheet 2: its last row's table top is 100 - 148.5 = -48.5, bottom -86.5.
  ExpectRectangle(f[3], 0, -96.5, kFirstStart + 80 + 190, 200.5);
}

TEST_F(SheetGeneratorTest, ProjectFromTheCurrentProfile) {
  run.choice.scope = 2;
  run.choice.fromCurrent = true;
  generate();
  ASSERT_EQ(run.drawnProfiles, 2);
  EXPECT_EQ(entry(1).kolektor, 2);
  EXPECT_EQ(entry(2).kolektor, 3);
  ExpectExtentsX(entry(2), kFirstStart + 70, kFirstStart + 150);
}

TEST_F(SheetGeneratorTest, TheCurrentProfileAlone) {
  generate();
  ASSERT_EQ(run.drawnProfiles, 1);
  EXPECT_EQ(run.information, "bieżący profil nr: 2");
  EXPECT_EQ(entry(1).kolektor, 2);
  ExpectExtentsX(entry(1), 0, kFirstStart + 50);
}

// The list draws its entries in order, each entry walking the profiles
// afresh; the store grows for a list that names a profile twice.
TEST_F(SheetGeneratorTest, AnExplicitListDrawsItsEntriesInOrder) {
  out.settings.exactProfiles = true;
  openOn({1, 2, 0, 0});
  dp.ProjektyPom.edit();
  dp.ProjektyPom.field("N38").setAsString("3,1-2,2");
  dp.ProjektyPom.post();
  generators::GenerateProfileDrawing(run, output::kPreviewTarget, 0);
  ASSERT_EQ(run.drawnProfiles, 4);
  EXPECT_EQ(run.information, "Profile: 3, 1-2, 2");
  ASSERT_GE(store.rows[0].profiles.size(), 5u);
  EXPECT_EQ(entry(1).kolektor, 3);
  EXPECT_EQ(entry(2).kolektor, 1);
  EXPECT_EQ(entry(3).kolektor, 2);
  EXPECT_EQ(entry(4).kolektor, 2);
  ExpectExtentsX(entry(4), kFirstStart + 80 + 20 + 100 + 20 + 50 + 20, kFirstStart + 80 + 20 + 100 + 20 + 50 + 20 + 50);
}

// A row count left from an earlier choice still frames every sheet the
// list fills: two profiles per row, one row per sheet gives two frames.
TEST_F(SheetGeneratorTest, AListOnRowsOfSheetsIsFramedSheetBySheet) {
  out.settings.exactProfiles = true;
  run.choice.perRow = 2;
  openOn({1, 2, 0, 0});
  dp.ProjektyPom.edit();
  dp.ProjektyPom.field("N38").setAsString("1-3");
  dp.ProjektyPom.post();
  generators::GenerateProfileDrawing(run, output::kPreviewTarget, 0);
  ASSERT_EQ(run.drawnProfiles, 3);
  EXPECT_EQ(run.information, "Profile: 1-3");
  const auto f = frames();
  ASSERT_EQ(f.size(), 4u);
  // Row 0 (profiles 1, 2) ends at 76.84 + 170; row 1 (profile 3) at 76.84 + 80.
  ExpectRectangle(f[1], 0, 52 + 297, kFirstStart + 170 + 190, 52 + 2 * 297);
  ExpectRectangle(f[3], 0, 52, kFirstStart + 80 + 190, 52 + 297);
}

TEST_F(SheetGeneratorTest, AnEmptyListDrawsNothingAndSaysSo) {
  out.settings.exactProfiles = true;
  run.choice.reportLength = true;
  generate();
  EXPECT_EQ(run.drawnProfiles, 0);
  EXPECT_TRUE(frames().empty());
  const auto shown = hints.callsOf(CallKind::ShowStatusHint);
  ASSERT_EQ(shown.size(), 1u);  // the length report is suppressed
  EXPECT_EQ(shown[0].line1, "brak wskazania profili");
  EXPECT_EQ(shown[0].hint, database::HintKind::Tip);
}

TEST_F(SheetGeneratorTest, BranchesOfAProfileWithoutBranches) {
  run.choice.scope = 1;
  generate();
  EXPECT_EQ(run.drawnProfiles, 0);
  EXPECT_EQ(run.information, "bieżący profil nr: 2 nie posiada odgałęzień");
  EXPECT_TRUE(frames().empty());
}

TEST_F(SheetGeneratorTest, TheLengthReportCountsTheFrame) {
  run.choice.scope = 2;
  run.choice.reportLength = true;
  generate();
  const auto shown = hints.callsOf(CallKind::ShowStatusHint);
  ASSERT_EQ(shown.size(), 1u);
  // (346.84 + 180 + 10) / 10 = 53.684
  EXPECT_EQ(shown[0].line1, "Całkowita długość rysunku z ramką (wszystkie profile):  53.7cm");
  EXPECT_EQ(shown[0].hint, database::HintKind::Notice);
  // The multi-profile run tells which profile it draws.
  const auto waits = hints.callsOf(CallKind::ShowWaitNotice);
  ASSERT_GE(waits.size(), 4u);
  EXPECT_EQ(waits[0].caption, "Generowanie rysunku profilu");
  EXPECT_EQ(waits[3].line1, "Profil nr 3");
}

// Own chainage, spacing and scale of a profile, and its kind letter.
TEST_F(SheetGeneratorTest, ProfileFieldsSetTheStateOfItsDrawing) {
  openOn({1, 2, 0, 0});
  dp.ProfilePom.edit();
  dp.ProfilePom.field("N33").setAsString("kanał");  // kind "K": drawn reversed
  dp.ProfilePom.field("N21").setAsFloat(2);         // half the project's factor
  dp.ProfilePom.field("N18").setAsFloat(102.5);     // halves to even: 102
  dp.ProfilePom.post();
  generators::GenerateProfileDrawing(run, output::kPreviewTarget, 0);
  EXPECT_EQ(state.profileDirection, -1);
  EXPECT_DOUBLE_EQ(view.drawingFactorX, 0.5);
  EXPECT_EQ(state.initialComparisonLevel, 102);
  EXPECT_DOUBLE_EQ(state.chainageOrigin, -50);
  EXPECT_DOUBLE_EQ(state.chainageBase, -50);
  ExpectExtentsX(entry(1), 0, kFirstStart + 100);
}

TEST_F(SheetGeneratorTest, ProfilesWithoutGapContinueTheChainage) {
  openOn({1, 2, 0, 0});
  for (int k = 1; k <= 3; ++k) {
    dp.LocateWorkProfile(k, 0, 0);
    dp.ProfilePom.edit();
    dp.ProfilePom.field("N12").setAsFloat(0);
    dp.ProfilePom.post();
  }
  dp.LocateWorkProfile(2, 0, 0);
  run.choice.scope = 2;
  generators::GenerateProfileDrawing(run, output::kPreviewTarget, 0);
  // The last profile continues after 100 + 50 m.
  EXPECT_DOUBLE_EQ(state.chainageBase, 150);
  // Without spacing the header is the wider: (6 + 12) x 2.75 x 0.8 = 39.6,
  // so the row starts at 10 + 20 + 5 + 39.6 = 74.6.
  ExpectExtentsX(entry(2), 74.6 + 100, 74.6 + 150);
}

TEST_F(SheetGeneratorTest, VersionBoundsLeaveProfilesOut) {
  openOn({1, 2, 0, 0});
  for (int k = 1; k <= 3; ++k) {
    dp.LocateWorkProfile(k, 0, 0);
    dp.ProfilePom.edit();
    dp.ProfilePom.field("N4").setAsInteger(10 * k);
    dp.ProfilePom.post();
  }
  run.choice.scope = 2;
  run.choice.exactRange = true;
  run.choice.rangeFirst = "15";
  generators::GenerateProfileDrawing(run, output::kPreviewTarget, 0);
  ASSERT_EQ(run.drawnProfiles, 2);
  EXPECT_EQ(entry(1).kolektor, 2);
}

// A range between named points of the current profile.
TEST_F(SheetGeneratorTest, ChosenPointsLimitTheRange) {
  data.topic.addRoutePoint({1, 1, 0, 0}, "PZ", 40.0, {{"N11", txt("S9")}, {"N12", num(40)}});
  openOn({1, 1, 0, 0});
  run.choice.exactRange = true;
  run.choice.rangeFirst = "S9";
  generators::GenerateProfileDrawing(run, output::kPreviewTarget, 0);
  EXPECT_TRUE(state.rangeStartSet);
  EXPECT_FALSE(state.rangeEndSet);
  EXPECT_DOUBLE_EQ(state.startChainage, 40);
  EXPECT_DOUBLE_EQ(state.startPointPZ, 4000);
  EXPECT_DOUBLE_EQ(state.routeLength, 100);
  ExpectExtentsX(entry(1), 0, kFirstStart + 60);
}

// The regeneration: pending until it runs, held while bulk edits run.
TEST_F(SheetGeneratorTest, RegenerationRunsOnlyWhenTheViewShowsAndIsNotHeld) {
  openOn({1, 2, 0, 0});
  generators::ProfilePreview preview;
  host.suspended = true;
  generators::RegenerateProfileView(run, preview, host, true, false);
  EXPECT_TRUE(preview.regenerationPending);
  EXPECT_EQ(host.repaints, 0);

  host.suspended = false;
  host.panelShown = false;
  generators::RegenerateProfileView(run, preview, host, true, false);
  EXPECT_TRUE(preview.regenerationPending);
  EXPECT_EQ(host.captionRefreshes, 1);

  host.panelShown = true;
  run.choice.scope = 2;
  generators::RegenerateProfileView(run, preview, host, true, false);
  EXPECT_FALSE(preview.regenerationPending);
  EXPECT_EQ(run.drawnProfiles, 3);
  EXPECT_EQ(host.repaints, 1);
  ASSERT_EQ(host.refits.size(), 1u);
  EXPECT_EQ(host.refits[0], std::make_pair(true, false));
  EXPECT_EQ(entry(3).kolektor, 3);
}

// Whole DXF files of a two-profile sheet, read by the independent reader.
TEST_F(SheetGeneratorTest, ATwoProfileSheetWritesACleanDxfFile) {
  openOn({1, 2, 0, 0});
  dp.ProjektyPom.edit();
  dp.ProjektyPom.field("N38").setAsString("1-2");
  dp.ProjektyPom.post();
  out.settings.exactProfiles = true;
  output::testing::ScratchFolder folder;
  for (auto version : {output::FormatVersion::A, output::FormatVersion::B}) {
    const std::string path = drawToDxf(folder, version, version == output::FormatVersion::A ? "sheet2000" : "sheet12",
                                       [&](const generators::ProfileContext&) {
                                         // As the output driver runs it.
                                         generators::ProfileDrawingGenerators bound(run);
                                         bound.GenerateProfileDrawing(output::kFileTarget, 0, 1);
                                       });
    EXPECT_EQ(run.drawnProfiles, 2);
    auto [status, report] = output::testing::checkWithEzdxf({path});
    EXPECT_EQ(status, 0) << report;
    const std::string bytes = output::testing::readBytes(path);
    EXPECT_NE(bytes.find("POLYLINE"), std::string::npos);
    EXPECT_NE(bytes.find("LINIE TABELI"), std::string::npos);
  }
}

}  // namespace
}  // namespace generators_test

namespace generators_test {
namespace {

// With no table row shown no header is drawn, so every profile begins its
// own row at the left edge.
TEST_F(SheetGeneratorTest, WithoutTableRowsEveryProfileIsFirstOfItsRow) {
  for (int i = 1; i <= 28; ++i) out.config.tableRowTable[static_cast<std::size_t>(i)].shown = 0;
  run.choice.scope = 2;
  generate();
  ASSERT_EQ(run.drawnProfiles, 3);
  EXPECT_FALSE(state.rowHeaderDrawn);
  for (int e = 1; e <= 3; ++e) EXPECT_NEAR(static_cast<double>(entry(e).xmin), 0, 1e-9) << e;
}

// Variant mode stacks the profiles' tables one table height (30) lower per
// profile at one horizontal place, draws only the first in full, and the
// frame grows by a table height per further profile.
TEST_F(SheetGeneratorTest, VariantsStackTheirTablesUnderOneProfile) {
  for (int k = 1; k <= 3; ++k)
    data.topic.addObject({1, k, 0, 0}, "odwiert", 20.0, {{"N39", txt("-1|")}, {"N40", txt("Gp|")}});
  run.choice.scope = 2;
  run.choice.variant = true;
  generate();
  ASSERT_EQ(run.drawnProfiles, 3);
  EXPECT_NEAR(static_cast<double>(entry(1).xmax), kFirstStart + 100, 1e-9);
  EXPECT_NEAR(static_cast<double>(entry(2).xmin), kFirstStart, 1e-9);
  EXPECT_NEAR(static_cast<double>(entry(3).xmin), kFirstStart, 1e-9);
  // The third table's top is 100 - 2 x 30 = 40: its row 28 at 10.
  EXPECT_FLOAT_EQ(out.config.tableRowTable[0].y, 40.0f);
  EXPECT_FLOAT_EQ(out.config.tableRowTable[28].y, 10.0f);
  // Boreholes only in the first profile.
  EXPECT_GT(layer(4, 1).counts[output::kLineArray], 0);
  EXPECT_EQ(layer(4, 2).counts[output::kLineArray], 0);
  EXPECT_EQ(layer(4, 3).counts[output::kLineArray], 0);
  // Frame: bottom 40 - 38 = 2, outer from 2 - 10 up by 297 + 2 x 30.
  const auto f = frames();
  ASSERT_EQ(f.size(), 2u);
  EXPECT_NEAR(f[1].vertices[0].Y, -8, 1e-9);
  EXPECT_NEAR(f[1].vertices[2].Y, -8 + 297 + 60, 1e-9);
}

}  // namespace
}  // namespace generators_test
