// Regeneration of the plan preview from the project tables through the work
// module: every project into the row of its number (also with gaps in the
// numbering), one project only while the plan view shows or when forced,
// and the work cursors back on the user's project afterwards.

#include <gtest/gtest.h>

#include "generators/plan_file_generator.h"
#include "generators/plan_regeneration.h"
#include "support/user_view_topic.h"

namespace generators {
namespace {

using support::ProfileKey;

class PlanWindowRecorder : public PlanViewWindow {
 public:
  bool PlanViewVisible() override { return visible; }
  void UpdateDrawingScales() override { ++scaleUpdates; }
  Extents PlanExtents() override { return extents; }
  void ZoomPlanToExtents() override {
    ++zooms;
    extents = next;
  }
  void KeepPlanInPlace(double dx, double dy) override {
    shiftX = dx;
    shiftY = dy;
  }
  void RepaintPlan() override { ++repaints; }

  bool visible = true;
  int scaleUpdates = 0, zooms = 0, repaints = 0;
  Extents extents, next;
  double shiftX = 0, shiftY = 0;
};

class PlanRegeneration : public support::UserViewTopic {
 protected:
  PlanRegeneration() : view(out, store) {
    view.detailLevel = 1;
    // Projects 1 and 3: numbered with a gap, as before a renumbering.
    for (int project : {1, 3}) {
      topic.addProject(project);
      const ProfileKey key{project, 1, 0, 0};
      topic.addProfile(key);
      auto node = [&](double x, double y) {
        return support::FieldValues{{"N15", db::Value::number(x)},    {"N16", db::Value::number(y)},
                                    {"N50", db::Value::number(100)},  {"N51", db::Value::number(200)},
                                    {"N83", db::Value::text("STUDNIA")}, {"N85", db::Value::number(1.0)},
                                    {"N86", db::Value::number(1.0)}};
      };
      topic.addRoutePoint(key, "PZ", 0, node(100, 200));
      topic.addRoutePoint(key, "PZ", 10 * project, node(100 + 10 * project, 200));
    }
    openUserView();
  }

  PlanRegenerationContext context(PlanViewWindow* window) {
    PlanRegenerationContext ctx{*dp, view, {}, flags};
    ctx.waitNotice = &ui;
    ctx.window = window;
    ctx.userProjects = &projekty;
    ctx.userProfiles = &profile;
    return ctx;
  }

  int runs(int row) {
    const output::WarstwaEntycji* l = store.layerAt(row, 1, 8);
    return l == nullptr ? 0 : l->counts[output::kPipeRunArray];
  }

  output::DrawingOutput out;
  output::PreviewStore store;
  output::DrawingView view;
  PlanViewFlags flags;
};

TEST_F(PlanRegeneration, EveryProjectIsDrawnIntoTheRowOfItsNumber) {
  flags.mapOffsetEdited = true;
  flags.regenerationPending = true;
  auto ctx = context(nullptr);
  RegeneratePlanView(ctx, std::nullopt, false);
  ASSERT_GE(store.rows.size(), 4u);
  EXPECT_EQ(runs(1), 1);
  EXPECT_EQ(runs(3), 1);
  const auto& run = store.layerAt(3, 1, 8)->pipeRuns[0];
  EXPECT_DOUBLE_EQ(run.points[1].X, 130.0);
  EXPECT_EQ(store.rows[2].highestProfile, 0) << "no project 2, nothing in its row";
  EXPECT_FALSE(flags.regenerationPending);
  EXPECT_FALSE(flags.mapOffsetEdited);
  ASSERT_EQ(ui.callsOf(support::CallKind::ShowWaitNotice).size(), 1u);
  EXPECT_EQ(ui.callsOf(support::CallKind::ShowWaitNotice)[0].caption, "Regeneracja planu");
  EXPECT_EQ(ui.callsOf(support::CallKind::CloseWaitNotice).size(), 1u);
  EXPECT_EQ(dp->ProjektyPom.field("N0").asInteger(), 1) << "the work project is the user's again";

  // Drawn again, the rows hold the same and no more.
  RegeneratePlanView(ctx, 0, false);
  EXPECT_EQ(runs(1), 1);
  EXPECT_EQ(runs(3), 1);
}

TEST_F(PlanRegeneration, OneProjectWaitsForTheHiddenViewUnlessForced) {
  PlanWindowRecorder window;
  window.visible = false;
  auto ctx = context(&window);
  RegeneratePlanView(ctx, 1, false);
  EXPECT_EQ(runs(1), 0);
  EXPECT_TRUE(flags.regenerationPending);
  EXPECT_EQ(window.repaints, 0);

  // Forced: drawn, and a drawing whose extents moved stays in place.
  window.extents = {10, 20, 30};
  window.next = {12, 20, 35};
  RegeneratePlanView(ctx, 1, true);
  EXPECT_EQ(runs(1), 1);
  EXPECT_FALSE(flags.regenerationPending);
  EXPECT_EQ(window.zooms, 1);
  EXPECT_DOUBLE_EQ(window.shiftX, 2);
  EXPECT_DOUBLE_EQ(window.shiftY, 5);
  EXPECT_EQ(window.repaints, 1);
}

TEST_F(PlanRegeneration, TheDriverDrawsThePlanThroughTheBoundGenerators) {
  PlanViewSettings settings;
  BoundDrawingGenerators generators(view, *dp, settings);
  dp->LocateWorkProject(0);
  store.EnsureDrawings(1);
  store.EnsureProfiles(1, 1);
  generators.GeneratePlanDrawing(output::kPreviewTarget, 1);
  EXPECT_EQ(runs(1), 1);
  generators.GenerateProfileDrawing(output::kPreviewTarget, 0, 1);  // no profile generator bound: nothing
  EXPECT_EQ(runs(1), 1);
}

}  // namespace
}  // namespace generators
