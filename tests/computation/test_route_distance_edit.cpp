// A distance typed for a route node: accepted, corrected for a new point
// outside the segment it split, restored for an existing point.
#include <gtest/gtest.h>

#include <memory>

#include "computation/route_distance_edit.h"
#include "computation/route_geometry_cursor.h"
#include "database/number_text.h"
#include "support/message_recorder.h"
#include "support/topic_builder.h"
#include "support/value_shorthands.h"

namespace computation {
namespace {

using db::Value;
using support::FieldValues;
using support::ProfileKey;

using support::num;
using support::txt;

class RouteDistanceEdit : public ::testing::Test {
 protected:
  // S1 at 0 and S2 at 50 due north of it; a new node N typed between them.
  void build(double newOdl) {
    topic.addProject(1, {});
    topic.addProfile(p);
    topic.addRoutePoint(p, "PZ", 0, {{"N11", txt("S1")}, {"N42", num(90)}});
    topic.addRoutePoint(p, "PZ", 49.99, {{"N11", txt("N")}, {"N12", num(newOdl)}});
    topic.addRoutePoint(p, "PZ", 50,
                        {{"N11", txt("S2")}, {"N12", num(50)}, {"N15", num(50)}, {"N42", num(90)}});
    cursors = std::make_unique<support::TestWorkCursors>(topic);
    cursors->locateProfile(p);
  }
  static database::RouteUpdateState stateWith(bool appendMode, double snapshotMb) {
    database::RouteUpdateState st;
    st.AppendMode = appendMode;
    st.snapshot[1].Mb = snapshotMb;
    return st;
  }
  db::Dataset& node(const char* name) {
    EXPECT_TRUE(cursors->locateNode(name));
    return cursors->trasaPom;
  }

  database::ScopedDecimalSeparator separator{'.'};
  support::TopicBuilder topic;
  const ProfileKey p{1, 1, 0, 0};
  std::unique_ptr<support::TestWorkCursors> cursors;
  support::MessageRecorder ui;
};

TEST_F(RouteDistanceEdit, DistanceInsideTheSegmentPlacesTheNode) {
  build(30);
  ApplyDistanceEdit(node("N"), stateWith(false, 49.99), ui, ui);
  EXPECT_TRUE(ui.calls().empty());
  EXPECT_DOUBLE_EQ(node("N").field("N15").asFloat(), 30);
  EXPECT_DOUBLE_EQ(node("N").field("N12").asFloat(), 30);
}

TEST_F(RouteDistanceEdit, NewPointOutsideTheSegmentItSplitIsHalvedAndNamesThatSegment) {
  build(60);
  // The route update has rebuilt the segment labels with the new node
  // before the distance is checked.
  RebuildRouteChainage({cursors->trasaAll, cursors->trasaPom, cursors->profilePom});
  ASSERT_EQ(node("S2").field("N44").asString(), "N - S2");
  ApplyDistanceEdit(node("N"), stateWith(false, 49.99), ui, ui);
  ASSERT_EQ(ui.dialogs().size(), 1u);
  EXPECT_EQ(ui.calls().front().kind, support::CallKind::CloseWaitNotice);
  EXPECT_EQ(ui.dialogs()[0].caption, "Nieodpowiednia wartość!");
  EXPECT_EQ(ui.dialogs()[0].line1, "Nowy punkt trasy umieszczony został poza odcinkiem: S1 - S2");
  EXPECT_EQ(ui.dialogs()[0].line2, "Odległość zostanie zmieniona na 25.00m");
  db::Dataset& n = node("N");
  EXPECT_DOUBLE_EQ(n.field("N12").asFloat(), 25);
  EXPECT_DOUBLE_EQ(n.field("N8").asFloat(), 49.99 - 25);
  EXPECT_DOUBLE_EQ(n.field("N15").asFloat(), 25);
}

TEST_F(RouteDistanceEdit, AppendedPointOfTheFullLimitIsHalved) {
  build(1000);
  ApplyDistanceEdit(node("N"), stateWith(true, 49.99), ui, ui);
  ASSERT_EQ(ui.dialogs().size(), 1u);
  EXPECT_EQ(ui.dialogs()[0].line1, "Podano niewłaściwą długość odcinka");
  EXPECT_EQ(ui.dialogs()[0].line2, "Odległość zostanie zmieniona na 500.00m");
  EXPECT_DOUBLE_EQ(node("N").field("N12").asFloat(), 500);
}

TEST_F(RouteDistanceEdit, ExistingPointGetsItsOldDistanceBack) {
  build(30);
  db::Dataset& s2 = node("S2");
  s2.edit();
  s2.field("N12").setAsFloat(0.005);
  s2.post();
  ApplyDistanceEdit(s2, stateWith(false, 50), ui, ui);
  ASSERT_EQ(ui.dialogs().size(), 1u);
  EXPECT_EQ(ui.dialogs()[0].line1, "Podano niewłaściwą długość odcinka");
  EXPECT_EQ(ui.dialogs()[0].line2, "Odległość nie może być mniejsza od 0.01");
  // Back to the chainage difference to the previous node (N at 49.99).
  EXPECT_NEAR(node("S2").field("N12").asFloat(), 0.01, 1e-9);
}

}  // namespace
}  // namespace computation
