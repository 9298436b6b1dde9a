// A new route point filled from its neighbouring nodes: keys, chainage,
// geometry, the refused distances and the generated node names.
#include <gtest/gtest.h>

#include <set>

#include "computation/route_new_point.h"

namespace computation {
namespace {

class NamesInUse : public database::NodeNameCheck {
 public:
  explicit NamesInUse(std::set<std::string> used) : used_(std::move(used)) {}
  bool CheckNodeNameUnique(const std::string& name) override {
    asked.emplace_back(name);
    return !name.empty() && !used_.count(name);
  }
  std::vector<std::string> asked;

 private:
  std::set<std::string> used_;
};

const RouteNodeSlot kS1{2000, 0, 20, 1, 2, 30, 10, "S1"};
const RouteNodeSlot kS2{5000, 2000, 50, 10, 20, 45, 15, "S2"};

TEST(NewRoutePoint, AppendedAfterTheLastNode) {
  const struct {
    TypedPoint typed;
    bool branch;
    std::int64_t pz, odc;
    double mb, x, y, az, kt;
  } cases[] = {
      {{"PZ", 12, 30}, false, 5001, 5000, 80, 10, 20, 45, 0},
      {{"PW", 12, 1000}, false, 5001, 5000, 1050, 10, 20, 45, 0},  // the upper limit itself is accepted
      {{"punkt", 12, 5}, false, 5000, 5000, 55, 10, 20, 45, 0},
      {{"PZ", 11}, false, 5001, 5000, 50.01, 10, 20, 45, 0},
      {{"PZ", 15, 0, 99, 77}, false, 5001, 5000, 50.01, 99, 20, 45, 0},  // X typed: Y from the last node
      {{"PZ", 16, 0, 99, 77}, false, 5001, 5000, 50.01, 10, 77, 45, 0},
      {{"PZ", 12, 30}, true, 5001, 5000, 80, 10, 20, 135, 90},  // a branch's first segment at a right angle
  };
  for (const auto& c : cases) {
    const NewPointFill fill = FillAppendedPoint(c.typed, kS2, c.branch);
    ASSERT_TRUE(fill.values) << c.typed.kind << " " << c.typed.editCode;
    const NewPointValues& v = *fill.values;
    EXPECT_EQ(v.pz, c.pz);
    EXPECT_EQ(v.odc, c.odc);
    EXPECT_DOUBLE_EQ(v.mb, c.mb);
    EXPECT_DOUBLE_EQ(v.x, c.x);
    EXPECT_DOUBLE_EQ(v.y, c.y);
    EXPECT_DOUBLE_EQ(v.ox, 10);
    EXPECT_DOUBLE_EQ(v.oy, 20);
    EXPECT_DOUBLE_EQ(v.az, c.az);
    EXPECT_DOUBLE_EQ(v.kt, c.kt);
    EXPECT_FALSE(v.odl);
  }
}

TEST(NewRoutePoint, TypedDistanceOutsideTheLimitsIsRefused) {
  for (const auto& [odl, line2] : {std::pair{0.009, "Długość odcinka nie może być mniejsza od 0.01"},
                                   std::pair{1000.001, "Długość odcinka nie może być większa od 1000"}}) {
    for (const NewPointFill& fill : {FillAppendedPoint({"PZ", 12, odl}, kS2, false),
                                     FillInsertedPoint({"punkt", 12, odl}, kS1, kS2, false, std::nullopt)}) {
      ASSERT_TRUE(fill.refusal);
      EXPECT_FALSE(fill.values);
      EXPECT_EQ(fill.refusal->caption, "Nieodpowiednia wartość!");
      EXPECT_EQ(fill.refusal->line1, "Podano niewłaściwą długość odcinka");
      EXPECT_EQ(fill.refusal->line2, line2);
    }
  }
}

TEST(NewRoutePoint, InsertedBeforeANode) {
  const NewPointValues node = *FillInsertedPoint({"PZ", 12, 10}, kS1, kS2, false, std::nullopt).values;
  EXPECT_EQ(node.pz, 4999);
  EXPECT_EQ(node.odc, 2000);
  EXPECT_DOUBLE_EQ(node.mb, 30);
  EXPECT_DOUBLE_EQ(node.x, 10);
  EXPECT_DOUBLE_EQ(node.oy, 20);
  EXPECT_DOUBLE_EQ(node.az, 45);
  EXPECT_DOUBLE_EQ(node.kt, 15);
  EXPECT_EQ(node.editCode, 12);

  const NewPointValues branch = *FillInsertedPoint({"PZ", 12, 10}, kS1, kS2, true, std::nullopt).values;
  EXPECT_DOUBLE_EQ(branch.az, 135);
  EXPECT_DOUBLE_EQ(branch.kt, 90);

  const NewPointValues terrain = *FillInsertedPoint({"punkt", 12, 10}, kS1, kS2, false, std::nullopt).values;
  EXPECT_EQ(terrain.pz, 2000);  // a terrain point is keyed by its segment's start
  EXPECT_EQ(terrain.odc, 2000);
  EXPECT_DOUBLE_EQ(terrain.mb, 30);
}

TEST(NewRoutePoint, InsertedWithoutDistanceSitsOneCentimetreBeforeTheNode) {
  const NewPointValues v = *FillInsertedPoint({"PZ", 11}, kS1, kS2, false, std::nullopt).values;
  EXPECT_DOUBLE_EQ(v.mb, 49.99);
  ASSERT_TRUE(v.odl);
  EXPECT_DOUBLE_EQ(*v.odl, 50 - 0.01 - 20);
  EXPECT_EQ(v.editCode, 12);  // the distance edit runs next
}

TEST(NewRoutePoint, TerrainPointBeyondItsSegmentMovesIntoTheNextOne) {
  // Typed 35 m from S1 (chainage 20): chainage 55, past S2 at 50; the first
  // node after it (at 60, segment from 50, 10 m long) takes it.
  const FollowingNode s3{6000, 5000, 10};
  const NewPointValues v = *FillInsertedPoint({"punkt", 12, 35}, kS1, kS2, false, s3).values;
  EXPECT_EQ(v.pz, 5000);
  EXPECT_EQ(v.odc, 5000);
  EXPECT_DOUBLE_EQ(v.mb, 55);
  ASSERT_TRUE(v.odl);
  EXPECT_DOUBLE_EQ(*v.odl, 5);
  // Within its segment (the node's 30 m segment is longer than 10): unchanged.
  const NewPointValues inside = *FillInsertedPoint({"punkt", 12, 10}, kS1, kS2, false, FollowingNode{5000, 2000, 30}).values;
  EXPECT_EQ(inside.pz, 2000);
  EXPECT_FALSE(inside.odl);
}

TEST(NewRoutePoint, GeneratedNodeNames) {
  NamesInUse names({"S4"});
  EXPECT_EQ(GeneratedNodeName("K1", 2, "S2", names), "K1.1");  // first segment of a joined profile
  EXPECT_EQ(GeneratedNodeName("K1", 3, "S2", names), "S3");
  EXPECT_EQ(GeneratedNodeName("", 2, "S9", names), "S10");
  EXPECT_EQ(GeneratedNodeName("", 5, "S3", names), "???");  // S4 is used in the project
  EXPECT_EQ(GeneratedNodeName("", 5, "ABCDEFG9", names), "ABCDEFG1");  // ABCDEFG10 cut to 8
  EXPECT_EQ(GeneratedNodeName("WĘZEŁ.AB", 1, "x", names), "WĘZEŁ.AB");  // 8 characters, not bytes
  EXPECT_EQ(names.asked.back(), "WĘZEŁ.AB");
}

}  // namespace
}  // namespace computation
