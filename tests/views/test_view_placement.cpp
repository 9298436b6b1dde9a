// The placement of both views written into the header of a project file and
// read back, and the placement of a new project.

#include <gtest/gtest.h>

#include "database/number_text.h"
#include "database/project_file_format.h"
#include "database/topic_file_state.h"
#include "../database/project_file_fixture.h"
#include "views/view_placement.h"

namespace views {
namespace {

using project_file_test::DiskTopic;

// The settings work on these very viewports, not on copies: a test changes plan or profile, calls
// save() or PrepareDrawingData(), then reads the result from the same members. Replacing a
// viewport by assignment keeps that tie, since the object stays the same.
struct ViewPlacementTest : ::testing::Test {
  DiskTopic disk{"view_placement"};
  output::PreviewStore planStore, profileStore;
  Viewport plan, profile;
  support::MessageRecorder wait;
  // Read through the callback when the settings ask, so a test can still clear it after the
  // fixture is built.
  bool projects = true;
  // Has to stay below the members it takes, because members are initialised in the order of their
  // declaration.
  ProjectViewSettings settings{{plan, planStore},
                               {profile, profileStore},
                               disk.dm->TableDest,
                               wait,
                               [this] { return projects; }};

  ViewPlacementTest() {
    plan.ViewKind = output::kPlanViewKind;
    profile.ViewKind = output::kProfileViewKind;
    for (Viewport* v : {&plan, &profile}) {
      v->SetPaneSizes({800, 650}, {800, 600}, {800, 0});
      // A drawing of 500 x 300: its height is 0.6 of its width as long as these extents stay in
      // force.
      v->ExtentMinX = 0, v->ExtentMaxX = 500, v->ExtentMinY = 0, v->ExtentMaxY = 300;
    }
    // The slot's 1000 x 200 differs from the 500 x 300 above, so a height tells which extents were
    // used. The plan's store stays empty.
    profileStore.SetProfileExtents(0, 0, 0, 0, 1000, 200, 1, 0, 0, 0, 0);
  }

  // Saves a project file whose header the view settings fill.
  void save() {
    database::ProjectFileContext ctx{*disk.dm,      *disk.dp,         disk.state,   disk.topic, disk.dmc->settings(),
                                     "Profile sieci", settings,       disk.neighbours, disk.header};
    database::WriteFileHeader(ctx, true, disk.working().string(), "Placement.db", database::topic_state::Current);
  }

  // Takes the first container row, so save() must have run before.
  db::Record header() { return disk.containerRows(disk.working(), "Placement.db").front(); }
  // Dereferenced without a check: the name has to be a field of the container layout.
  static int at(const char* field) { return *database::fieldPosition(database::Layout::Container, field); }
};

TEST_F(ViewPlacementTest, OriginsAndWidthsTravelThroughTheProjectFile) {
  database::ScopedDecimalSeparator comma(',');
  settings.SetMapFilterIndex(2);
  plan.ViewOriginX = 10.5, plan.ViewOriginY = -20.25, plan.DrawingWidthPx = 2000;
  profile.ViewOriginX = -123.456L, profile.ViewOriginY = 78.9L, profile.DrawingWidthPx = 1500.5L;
  save();

  const db::Record h = header();
  EXPECT_EQ(h[static_cast<std::size_t>(at("N10"))], db::Value::integer(2));
  // The plan's values are stored as numbers and unrounded. 10.5 and -20.25 are exact in binary, so
  // plain equality also holds after reading them back below.
  EXPECT_EQ(h[static_cast<std::size_t>(at("N23"))], db::Value::number(10.5));
  EXPECT_EQ(h[static_cast<std::size_t>(at("N24"))], db::Value::number(-20.25));
  EXPECT_EQ(h[static_cast<std::size_t>(at("N26"))], db::Value::number(2000));
  // Texts with the system's decimal separator.
  EXPECT_EQ(h[static_cast<std::size_t>(at("N27"))], db::Value::text("-123,46"));
  EXPECT_EQ(h[static_cast<std::size_t>(at("N28"))], db::Value::text("78,90"));
  // The width is written without decimals, and the half goes up: 1500.5 becomes 1501.
  EXPECT_EQ(h[static_cast<std::size_t>(at("N30"))], db::Value::text("1501"));

  // Fresh viewports, so the origins and widths checked below can only come from the file. The
  // reset also drops the kind, the pane sizes and the extents, which must be set again.
  plan = Viewport{};
  plan.ViewKind = output::kPlanViewKind;
  profile = Viewport{};
  for (Viewport* v : {&plan, &profile}) {
    v->SetPaneSizes({800, 650}, {800, 600}, {800, 0});
    v->ExtentMinX = 0, v->ExtentMaxX = 500, v->ExtentMinY = 0, v->ExtentMaxY = 300;
  }
  database::SetContainerFile(*disk.dm, disk.working().string(), "Placement.db");
  // With false the stored placement is taken and the extents stay as set: the profile's height
  // below follows 300 / 500, not the store's 200 / 1000.
  settings.PrepareDrawingData(false);
  EXPECT_FALSE(disk.dm->TableDest.isOpen());  // closed again, as it was found
  // The rounded text is what returns: -123.456 went out, -123.46 comes back.
  EXPECT_NEAR(static_cast<double>(profile.ViewOriginX), -123.46, 1e-9);
  EXPECT_NEAR(static_cast<double>(profile.ViewOriginY), 78.90, 1e-9);
  EXPECT_EQ(profile.DrawingWidthPx, 1501);
  // The split pane continues below the 600 px of the main pane: 78.90 - 600 = -521.10.
  EXPECT_NEAR(static_cast<double>(profile.SplitOriginY), 78.90 - 600, 1e-9);
  EXPECT_NEAR(static_cast<double>(profile.DrawingHeightPx), 300.0 / 500 * 1501, 1e-9);
  EXPECT_EQ(plan.ViewOriginX, 10.5);
  EXPECT_EQ(plan.ViewOriginY, -20.25);
  EXPECT_EQ(plan.DrawingWidthPx, 2000);
  EXPECT_EQ(plan.DrawingHeightPx, 1200);
  // ASSERT, not EXPECT: the next line indexes the first call and must not run on an empty list.
  ASSERT_EQ(wait.callsOf(support::CallKind::ShowWaitNotice).size(), 1u);
  EXPECT_EQ(wait.callsOf(support::CallKind::ShowWaitNotice)[0].line1, "Ustalenie danych rysunku");
}

TEST_F(ViewPlacementTest, AZeroWidthOpensWithThePaneWidth) {
  profile.ViewOriginX = 5, profile.DrawingWidthPx = 0;
  // A width of 0.4 px ends as no width too, so the plan opens with the pane's 800.
  plan.DrawingWidthPx = 0.4L;
  save();
  profile.ExtentMaxX = 0;  // no x span: the height is half the width
  database::SetContainerFile(*disk.dm, disk.working().string(), "Placement.db");
  settings.PrepareDrawingData(false);
  EXPECT_EQ(profile.DrawingWidthPx, 800);
  EXPECT_EQ(profile.DrawingHeightPx, 400);
  EXPECT_EQ(plan.DrawingWidthPx, 800);
  EXPECT_NEAR(static_cast<double>(plan.DrawingHeightPx), 480, 1e-9);
}

TEST_F(ViewPlacementTest, AFarOriginKeepsItsPlaceWithFewerDecimals) {
  database::ScopedDecimalSeparator dot('.');
  profile.ViewOriginX = -12345678.456L;  // 2 decimals would overflow the 10-character field
  profile.DrawingWidthPx = 900;
  save();
  // One decimal would still need 11 characters, as in "-12345678.5"; without decimals there are 9,
  // and the whole pixels survive.
  EXPECT_EQ(header()[static_cast<std::size_t>(at("N27"))], db::Value::text("-12345678"));
}

TEST_F(ViewPlacementTest, ANewProjectPlacesBothViewsAtTheOrigin) {
  projects = false;
  // Leftovers of an earlier placement, which the new project has to overwrite.
  plan.ViewOriginX = 77, profile.ViewOriginY = 55, profile.DrawingWidthPx = 3000;
  settings.PrepareDrawingData(true);
  for (const Viewport* v : {&plan, &profile}) {
    EXPECT_EQ(v->ViewOriginX, 0);
    EXPECT_EQ(v->ViewOriginY, 0);
    EXPECT_EQ(v->DrawingWidthPx, 800);
    EXPECT_EQ(v->SplitOriginY, -600);
  }
  // Extents of the stores: the profile's slot, the empty plan around 0, 0.
  EXPECT_EQ(profile.ExtentMaxX, 1000);
  EXPECT_EQ(profile.DrawingHeightPx, 160);  // 200 / 1000 x 800
  EXPECT_EQ(plan.ExtentMinX, -200);
  EXPECT_EQ(plan.DrawingHeightPx, 600);  // 300 / 400 x 800
  // No notice in this run, unlike the first test, where a stored placement is read.
  EXPECT_TRUE(wait.callsOf(support::CallKind::ShowWaitNotice).empty());
}

TEST_F(ViewPlacementTest, PlacementWaitsForAPaneWithASize) {
  profile.SetPaneSizes({}, {}, {});
  settings.PrepareDrawingData(true);
  EXPECT_TRUE(profile.PlacementPending);
  EXPECT_EQ(profile.DrawingWidthPx, 0);
  // Laying out the pane completes the waiting placement without another PrepareDrawingData(): the
  // width is the pane's 1000, the height 200 / 1000 of it.
  profile.SetPaneSizes({1000, 700}, {1000, 650}, {1000, 0});
  EXPECT_FALSE(profile.PlacementPending);
  EXPECT_EQ(profile.DrawingWidthPx, 1000);
  EXPECT_EQ(profile.DrawingHeightPx, 200);
}

}  // namespace
}  // namespace views
