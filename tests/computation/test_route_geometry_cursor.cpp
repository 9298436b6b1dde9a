// Route geometry on the work cursors of a topic held in memory: a spatial
// route rebuilt into segment fields, lengths, azimuths and deflections.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "computation/route_geometry_cursor.h"
#include "support/topic_builder.h"
#include "support/value_shorthands.h"

namespace computation {
namespace {

using db::Value;
using support::ProfileKey;

using support::num;
using support::txt;

// A small route whose geometry can be checked by hand: S1 at (0, 0), S2 at (30, 40) and S3 at
// (-10, 40), so the segments are 50 and 40 long. The tests build it, usually rebuild the chainage,
// then edit or compute single nodes and read the fields back through the same cursors.
class RouteGeometryCursor : public ::testing::Test {
 protected:
  // The chainage of S1 is a parameter so that a test can start from a damaged route: 2000000 puts
  // the start far beyond S2 at 50 and S3 at 90.
  void build(double firstMb, bool terrainPoint) {
    topic.addProject(1, {});
    topic.addProfile(p);
    topic.addRoutePoint(p, "PZ", firstMb,
                        {{"N11", txt("S1")}, {"N15", num(0)}, {"N16", num(0)}, {"N76", num(1.2)}, {"N77", num(1.5)}});
    // The terrain point carries a distance but no coordinates of its own.
    if (terrainPoint) topic.addRoutePoint(p, "punkt", 20, {{"N11", txt("T1")}, {"N12", num(20)}});
    topic.addRoutePoint(p, "PZ", 50,
                        {{"N11", txt("S2")}, {"N12", num(50)}, {"N15", num(30)}, {"N16", num(40)}, {"N76", num(1.0)},
                         {"N77", num(0.8)}});
    topic.addRoutePoint(p, "PW", 90, {{"N11", txt("S3")}, {"N12", num(40)}, {"N15", num(-10)}, {"N16", num(40)}});
    // The topic is filled first, since the cursors are made from it, and locateProfile then places
    // them on the profile under test.
    cursors = std::make_unique<support::TestWorkCursors>(topic);
    cursors->locateProfile(p);
  }
  void rebuild() { RebuildRouteChainage({cursors->trasaAll, cursors->trasaPom, cursors->profilePom}); }
  db::Dataset& all() { return cursors->trasaAll; }
  // Walks the shared cursor over the whole route and leaves it at the end, so callers must
  // position it again before reading a row.
  std::vector<double> column(const char* field) {
    std::vector<double> v;
    for (all().first(); !all().eof(); all().next()) v.push_back(f(all(), field));
    return v;
  }
  // Returns the one shared cursor, not a copy of a row: a later call for another name moves every
  // reference obtained earlier. A name that is not found fails the test but does not stop it.
  db::Dataset& node(const char* name) {
    EXPECT_TRUE(cursors->locateNode(name));
    return cursors->trasaPom;
  }
  double f(db::Dataset& ds, const char* field) { return ds.field(field).asFloat(); }

  support::TopicBuilder topic;
  const ProfileKey p{1, 1, 0, 0};
  std::unique_ptr<support::TestWorkCursors> cursors;
};

TEST_F(RouteGeometryCursor, RebuildFillsSegmentFieldsAndTheBoundingBox) {
  build(0, true);
  rebuild();
  const struct {
    double omb;
    const char *opkt, *oid;
    // The last column is N76 of the node the segment starts from: 1.2 from S1 for S2, 1.0 from S2
    // for S3. The terrain point gets 0.
    double ox, oy, odx;
  } expected[] = {{0, "", "", 0, 0, 0},
                  {20, "S1", "S1 - T1", 0, 0, 0},
                  {30, "S1", "T1 - S2", 0, 0, 1.2},  // the label joins the terrain point before it
                  {40, "S2", "S2 - S3", 30, 40, 1.0}};
  int i = 0;
  for (all().first(); !all().eof(); all().next(), ++i) {
    // Stops before a surplus row could index past the table; the count after the loop catches
    // missing rows.
    ASSERT_LT(i, 4);
    EXPECT_DOUBLE_EQ(f(all(), "N43"), expected[i].omb) << i;
    EXPECT_EQ(all().field("N46").asString(), expected[i].opkt) << i;
    EXPECT_EQ(all().field("N44").asString(), expected[i].oid) << i;
    EXPECT_DOUBLE_EQ(f(all(), "N50"), expected[i].ox) << i;
    EXPECT_DOUBLE_EQ(f(all(), "N51"), expected[i].oy) << i;
    EXPECT_DOUBLE_EQ(f(all(), "N94"), expected[i].odx) << i;
  }
  EXPECT_EQ(i, 4);
  db::Dataset& profile = cursors->profilePom;
  // S3 gives the smallest X and S2 the largest, so the box cannot be taken from the route's two
  // ends alone.
  EXPECT_DOUBLE_EQ(f(profile, "N13"), -10);  // min X
  EXPECT_DOUBLE_EQ(f(profile, "N14"), 0);    // min Y
  EXPECT_DOUBLE_EQ(f(profile, "N15"), 30);   // max X
  EXPECT_DOUBLE_EQ(f(profile, "N16"), 40);   // max Y
}

TEST_F(RouteGeometryCursor, DamagedChainageIsRebuiltFromDistances) {
  build(2000000, false);
  rebuild();
  // The start returns to 0 and the distances in N12 add up from there: 0 + 50 = 50, then 50 + 40 =
  // 90.
  EXPECT_EQ(column("N8"), (std::vector<double>{0, 50, 90}));
  EXPECT_EQ(column("N43"), (std::vector<double>{0, 50, 40}));
}

TEST_F(RouteGeometryCursor, RebuiltChainageOfANodeAfterATerrainPointRunsFromThePreviousNode) {
  // T1 lies 20 m after S1, S2 50 m after S1: the terrain point does not push
  // S2 on to 70.
  build(2000000, true);
  rebuild();
  EXPECT_EQ(column("N8"), (std::vector<double>{0, 20, 50, 90}));
  EXPECT_EQ(column("N43"), (std::vector<double>{0, 20, 30, 40}));  // from the largest chainage before
}

TEST_F(RouteGeometryCursor, DimensionEntriesAreJoinedIntoTheTwoDescriptionTexts) {
  build(0, false);
  db::Dataset& s2 = node("S2");
  s2.edit();
  // Five entries go to each text. Empty ones keep their separator, so an entry's position can
  // still be told from the joined text.
  const char* entries[] = {"0.15", "PP", "", "0.5", "2", "1.0", "3", "", "", "0.1"};
  for (int i = 0; i < 10; ++i) s2.field("SK" + std::to_string(i + 1)).setAsString(entries[i]);
  s2.post();
  JoinPointDescriptionParts(s2);
  EXPECT_EQ(node("S2").field("N39").asString(), "0.15|PP||0.5|2");
  EXPECT_EQ(node("S2").field("N40").asString(), "1.0|3|||0.1");
}

TEST_F(RouteGeometryCursor, SpatialRouteToDistancesAzimuthsAndDeflections) {
  build(0, false);
  rebuild();
  ComputeSegmentGeometry(node("S2"));
  EXPECT_DOUBLE_EQ(f(node("S2"), "N12"), 50);
  EXPECT_NEAR(f(node("S2"), "N14"), 53.130102354155978, 1e-9);  // acos(30 / 50)
  EXPECT_NEAR(f(node("S2"), "N13"), 53.130102354155978, 1e-9);  // S1 has azimuth 0
  // S2 has to be computed first: the deflection at S3 is measured from its azimuth, 180 - 53.13 =
  // 126.87.
  ComputeSegmentGeometry(node("S3"));
  EXPECT_DOUBLE_EQ(f(node("S3"), "N12"), 40);
  EXPECT_DOUBLE_EQ(f(node("S3"), "N14"), 180);  // dY = 0, dX < 0: the arccos branch
  EXPECT_NEAR(f(node("S3"), "N13"), 126.86989764584402, 1e-9);

  // Deflection edit back to north: S3 moves to (70, 40).
  db::Dataset& s3 = node("S3");
  s3.edit();
  // Added to the azimuth of 53.13 at S2 this gives 0, so the 40 m segment runs along X from (30,
  // 40) to (70, 40).
  s3.field("N13").setAsFloat(-53.130102354155978);
  s3.post();
  ApplyDeflectionEdit(s3);
  EXPECT_NEAR(f(node("S3"), "N14"), 0, 1e-9);
  EXPECT_NEAR(f(node("S3"), "N15"), 70, 1e-9);
  EXPECT_NEAR(f(node("S3"), "N16"), 40, 1e-9);

  // The start node keeps its values on a coordinate edit.
  db::Dataset& s1 = node("S1");
  s1.edit();
  s1.field("N15").setAsFloat(5);
  s1.post();
  ApplyCoordinateEdit(s1);
  EXPECT_DOUBLE_EQ(f(node("S1"), "N12"), 0);
  EXPECT_DOUBLE_EQ(f(node("S1"), "N14"), 0);
}

TEST_F(RouteGeometryCursor, CoincidentNodesKeepThePreviousAzimuth) {
  build(0, false);
  rebuild();
  ComputeSegmentGeometry(node("S2"));
  db::Dataset& s3 = node("S3");
  s3.edit();
  // Only X needs changing, as S2 and S3 already share Y = 40.
  s3.field("N15").setAsFloat(30);
  s3.post();
  ComputeSegmentGeometry(s3);
  // The length is held at a small positive value instead of 0. With no direction of its own the
  // segment takes the 53.13 of S2, which makes the deflection 0.
  EXPECT_DOUBLE_EQ(f(node("S3"), "N12"), 0.0001);
  EXPECT_NEAR(f(node("S3"), "N14"), 53.130102354155978, 1e-9);
  EXPECT_NEAR(f(node("S3"), "N13"), 0, 1e-9);
}

}  // namespace
}  // namespace computation
