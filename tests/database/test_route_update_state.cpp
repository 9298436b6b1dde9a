// The route-point snapshot taken from the node cursor: the start of the
// route passes on no pipe size or marking.
#include <gtest/gtest.h>

#include "database/route_update_state.h"
#include "support/topic_builder.h"

namespace {

using db::Value;

// Both points are stored with the same pipe values, "200" in N69 and "PVC" in N38, so the empty
// ODn and Ozn2 expected for S1 can't come from missing data. One slot serves both snapshots, and
// S2 must be taken first: it fills the two fields, so the later S1 checks also show that old
// values don't survive reuse. The position 12.5 of S2 is expected as 1250 in PZ, a hundredfold
// integer, but as 12.5 in Mb and Odl. Nr is compared with the cursor's own N10, which the test
// never sets itself.
TEST(RoutePointSnapshot, TakesTheNodeAndLeavesThePipeOfTheStartEmpty) {
  support::TopicBuilder topic;
  topic.addProject(1);
  const support::ProfileKey p{1, 1, 0, 0};
  topic.addProfile(p);
  const support::FieldValues pipe{{"N69", Value::text("200")}, {"N38", Value::text("PVC")}};
  support::FieldValues start{{"N11", Value::text("S1")}};
  start.insert(start.end(), pipe.begin(), pipe.end());
  topic.addRoutePoint(p, "PZ", 0, start);
  support::FieldValues s2{{"N11", Value::text("S2")}, {"N12", Value::number(12.5)}, {"N15", Value::number(3)},
                          {"N16", Value::number(4)},  {"N44", Value::text("S1 - S2")}, {"N62", Value::text("->")},
                          {"N65", Value::text("98.5")}};
  s2.insert(s2.end(), pipe.begin(), pipe.end());
  topic.addRoutePoint(p, "PZ", 12.5, s2);
  support::TestWorkCursors cursors(topic);
  cursors.locateProfile(p);

  database::RoutePointSnapshot slot;
  ASSERT_TRUE(cursors.locateNode("S2"));
  database::TakeRoutePointSnapshot(cursors.trasaPom, slot);
  EXPECT_EQ(slot.PZ, 1250);
  EXPECT_EQ(slot.ODC, 0);
  EXPECT_DOUBLE_EQ(slot.Mb, 12.5);
  EXPECT_DOUBLE_EQ(slot.Odl, 12.5);
  EXPECT_EQ(slot.Pkt, "S2");
  EXPECT_EQ(slot.OID, "S1 - S2");
  EXPECT_DOUBLE_EQ(slot.X, 3);
  EXPECT_DOUBLE_EQ(slot.Y, 4);
  EXPECT_EQ(slot.ORC1, "->");
  EXPECT_EQ(slot.ORC4, "98.5");
  EXPECT_EQ(slot.ODn, "200");
  EXPECT_EQ(slot.Ozn2, "PVC");
  EXPECT_EQ(slot.Nr, cursors.trasaPom.field("N10").asInteger());

  ASSERT_TRUE(cursors.locateNode("S1"));
  database::TakeRoutePointSnapshot(cursors.trasaPom, slot);
  EXPECT_EQ(slot.Pkt, "S1");
  EXPECT_EQ(slot.ODn, "");
  EXPECT_EQ(slot.Ozn2, "");
}

}  // namespace
