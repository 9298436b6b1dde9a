/*
 * Pins down the per-segment rules of a route: trench width, plan label angle, slope between
 * rounded levels, and which input is cleared when an edit over-determines a segment. Parameterised
 * tables check the formulas separately, and each row becomes a named test. The
 * PropagateSegmentValues tests build a small route of records, run the pass over it in place and
 * read back the derived fields, so they also depend on the width, angle and slope rules. The order
 * of records in the vector is the order along the route.
 */
#include <gtest/gtest.h>

#include "database/number_text.h"
#include "computation/segment_rules.h"
#include "support/param_names.h"

namespace computation {
namespace {

struct WidthCase {
  // "U", "u" and "umocniony" add 0.1 m to the width, while "normalny" counts the same as an empty
  // kind.
  const char* kind;
  double dn;
  // Wall tangent. 0 selects the vertical-wall margins, and a non-zero value, negative included,
  // selects smaller ones: at Dn 0.6 the width is 1.45 for 0 but 1.1 for 1.0.
  double k4;
  double width;
};

class TrenchWidth : public ::testing::TestWithParam<WidthCase> {};

TEST_P(TrenchWidth, MarginByDiameterClass) {
  const WidthCase& k = GetParam();
  EXPECT_NEAR(ComputeTrenchWidth(k.kind, k.dn, k.k4), k.width, 1e-12) << k.kind << " " << k.dn << " " << k.k4;
}

INSTANTIATE_TEST_SUITE_P(
    Formula, TrenchWidth,
    ::testing::Values(
        // d raised to 150 for the table, margin added to the real Dn.
        WidthCase{"", 0.1, 0, 0.75}, WidthCase{"U", 0.1, 0, 0.85}, WidthCase{"umocniony", 0.1, 0, 0.85},
        WidthCase{"normalny", 0.1, 0, 0.75}, WidthCase{"", 0.0, 0, 0.65},
        WidthCase{"", 0.15, 0, 0.8}, WidthCase{"", 0.3, 0, 1.0}, WidthCase{"", 0.31, 0, 1.06},
        WidthCase{"", 0.4, 0, 1.15}, WidthCase{"", 0.5, 0, 1.3}, WidthCase{"", 0.6, 0, 1.45},
        WidthCase{"", 0.7, 0, 1.6}, WidthCase{"", 0.8, 0, 1.75}, WidthCase{"", 0.9, 0, 1.9},
        WidthCase{"", 1.0, 0, 2.05}, WidthCase{"", 1.2, 0, 2.3}, WidthCase{"", 1.5, 0, 2.7},
        // Millimetres are rounded before the class is chosen: 0.3004 is 300.
        WidthCase{"", 0.3004, 0, 1.0004}, WidthCase{"", 0.3006, 0, 1.0506},
        WidthCase{"", 0.3, 0.5, 0.7}, WidthCase{"", 0.6, 1.0, 1.1}, WidthCase{"", 1.0, 0.2, 1.6},
        WidthCase{"", 1.1, -0.2, 1.9}, WidthCase{"u", 0.6, 1.0, 1.2}),
    support::NameBy([](const WidthCase& c) { return support::ParamName(c.kind, "dn", c.dn, "k4", c.k4); }));

struct AngleCase {
  // When set, it is returned without the folding and rounding that computed angles get, so 400
  // stays 400. An entered 0.0 counts as set.
  std::optional<double> ok3;
  double az;
  double nextKt;
  // 0 marks the first node of a route. It matters at azimuth 0, where the first node gets 120 and
  // a later one -60.
  std::int32_t obiekt;
  double angle;
};

class LabelAngle : public ::testing::TestWithParam<AngleCase> {};

TEST_P(LabelAngle, FromAzimuthAndNextDeflection) {
  const AngleCase& k = GetParam();
  EXPECT_NEAR(PlanLabelAngle(k.ok3, k.az, k.nextKt, k.obiekt), k.angle, 1e-9)
      << "az " << k.az << " kt " << k.nextKt << " obiekt " << k.obiekt;
}

// A negative next deflection gives azimuth + 60, a positive one azimuth - 60, and near zero the
// offset depends on the azimuth. Results are folded by 360 and rounded to two decimals: 170 + 60 =
// 230 becomes -130. A deflection of -0.00005 counts as zero, so azimuth 45 gives -15 and not 105.
INSTANTIATE_TEST_SUITE_P(
    Rules, LabelAngle,
    ::testing::Values(AngleCase{std::nullopt, 100, 0, 1, 130}, AngleCase{std::nullopt, 350, 0, 1, -40},
                      AngleCase{std::nullopt, 10, 0, 1, 40}, AngleCase{std::nullopt, 30, 0, 1, 0},
                      AngleCase{std::nullopt, 150, 0, 1, 120}, AngleCase{std::nullopt, 200, 0, 1, -130},
                      AngleCase{std::nullopt, 300, 0, 1, -30}, AngleCase{std::nullopt, 240, 0, 1, -150},
                      // A route that starts northward.
                      AngleCase{std::nullopt, 0, 0, 0, 120}, AngleCase{std::nullopt, 0, 0, 1, -60},
                      AngleCase{std::nullopt, 45, -10, 1, 105}, AngleCase{std::nullopt, 45, 10, 1, -15},
                      AngleCase{std::nullopt, 45, -0.00005, 1, -15}, AngleCase{std::nullopt, 170, -20, 1, -130},
                      AngleCase{std::nullopt, 100.123456, 0, 1, 130.12},
                      // An entered angle is taken as it is.
                      AngleCase{400.0, 10, 0, 1, 400.0}, AngleCase{0.0, 100, 0, 1, 0.0}),
    support::NameBy([](const AngleCase& c) {
      // Some rows differ only in the entered angle or in obiekt, and gtest needs unique test
      // names, so both go into the name.
      const std::string entered = c.ok3 ? support::ParamName("entered", *c.ok3) : "";
      return support::ParamName(entered, "az", c.az, "kt", c.nextKt, c.obiekt == 0 ? "first_node" : "");
    }));

TEST(SegmentSlope, FromCentimetreLevels) {
  // Levels are rounded to whole centimetres before subtracting: 10000.4 and 9900.4 cm become 10000
  // and 9900, and -1.00 m over 50 m is -0.02.
  EXPECT_NEAR(SegmentSlopeFromCentimetres(100.004, 99.004, 50.0), -0.02, 1e-12);
  // 10012.6 cm rounds to 10013.
  EXPECT_NEAR(SegmentSlopeFromCentimetres(100.0, 100.126, 10.0), 0.013, 1e-12);
  // 100.50 + 0.5 % x 45 m = 100.725 is shown as 100.73: the slope is the one
  // of the shown levels, 0.23 m over 45 m, not 0.22 m.
  EXPECT_NEAR(SegmentSlopeFromCentimetres(100.50, 100.50 + 0.005 * 45.0, 45.0), 0.23 / 45.0, 1e-12);
  // Swapping the levels must only flip the sign, so the half centimetre has to round the same way
  // at either end.
  EXPECT_NEAR(SegmentSlopeFromCentimetres(100.50 + 0.005 * 45.0, 100.50, 45.0), -0.23 / 45.0, 1e-12);
  // A zero or negative length gives slope 0 instead of a division.
  EXPECT_EQ(SegmentSlopeFromCentimetres(100.0, 99.0, 0.0), 0.0);
  EXPECT_EQ(SegmentSlopeFromCentimetres(100.0, 99.0, -5.0), 0.0);
}

// Builds a node record; tests overwrite single fields afterwards. rn2 and rn4 are the levels at
// the two ends of the segment that ends at this node, since its slope comes out as (rn4 - rn2) /
// odl.
PropagationRecord nodeAt(double kt, double az, double odl, double rn2, double rn4, double dn) {
  PropagationRecord r;
  r.isNode = true;
  r.obiekt = 1;
  r.kt = kt;
  r.az = az;
  r.odl = odl;
  r.rn1 = 0.0;
  r.rn2 = rn2;
  r.rn3 = 0.0;
  r.rn4 = rn4;
  r.innerDiameter = dn;
  r.outerHeight = dn * 1.1;
  r.drawingSize = dn;
  return r;
}

TEST(PropagateSegmentValues, NodesTerrainPointsAndTheLastNode) {
  std::vector<PropagationRecord> route;
  PropagationRecord first = nodeAt(0, 90, 0, 101.0, 101.0, 0.3);
  first.obiekt = 0;
  route.push_back(first);
  PropagationRecord middle = nodeAt(0, 90, 50, 100.9, 100.4, 0.3);
  middle.rn1 = 0.05;
  middle.rn3 = 0.01;
  route.push_back(middle);
  PropagationRecord terrain;  // a terrain point on the last segment
  terrain.az = 100;
  // Must not survive the pass: it is replaced by the 0.4 of the node that ends this segment.
  terrain.innerDiameter = 9.0;
  route.push_back(terrain);
  PropagationRecord last = nodeAt(-20, 100, 40, 100.3, 100.1, 0.4);
  last.rn1 = 0.1;
  last.rn3 = 0.005;
  route.push_back(last);

  // The second argument is the profile's wall tangent, used where a record has no k4 of its own.
  PropagateSegmentValues(route, 0.0);

  // The last node.
  const PropagationRecord& l = route[3];
  EXPECT_EQ(l.okt, 0.0);
  EXPECT_FALSE(l.rw0.has_value());
  EXPECT_FALSE(l.d0.has_value());
  EXPECT_EQ(l.orn1, 0.0);
  EXPECT_EQ(l.orn2, 100.1);  // its own RN4
  EXPECT_EQ(l.orn3, 0.0);
  EXPECT_NEAR(*l.orn4, -0.2 / 40, 1e-12);
  EXPECT_NEAR(*l.ok4, 130, 1e-9);  // next Kt 0, azimuth 100
  EXPECT_NEAR(*l.trenchWidth, 0.4 + 0.75, 1e-12);

  // The terrain point inherits the sizes of its segment's end node.
  const PropagationRecord& t = route[2];
  EXPECT_EQ(t.innerDiameter, 0.4);
  EXPECT_NEAR(*t.outerHeight, 0.44, 1e-12);
  EXPECT_EQ(t.drawingSize, 0.4);
  EXPECT_FALSE(t.okt.has_value());  // terrain points carry no next-node values
  EXPECT_NEAR(*t.trenchWidth, 1.15, 1e-12);

  // A middle node carries the values of the node that follows it.
  const PropagationRecord& m = route[1];
  // The search for the next node steps over the terrain point, so -20 comes from route[3] and not
  // from route[2].
  EXPECT_EQ(m.okt, -20.0);
  EXPECT_EQ(m.rw0, 100.3);
  EXPECT_EQ(m.d0, 0.4);
  EXPECT_EQ(m.orn1, 0.1);
  // The next node's rn2, not this node's own rn4 of 100.4; the fallback to rn4 is for a node with
  // no successor.
  EXPECT_EQ(m.orn2, 100.3);
  EXPECT_EQ(m.orn3, 0.005);
  EXPECT_NEAR(*m.orn4, -0.5 / 50, 1e-12);
  EXPECT_NEAR(*m.ok4, 150, 1e-9);  // next Kt < 0: azimuth + 60

  // The first node: length 0 gives slope 0.
  const PropagationRecord& f = route[0];
  EXPECT_EQ(f.orn4, 0.0);
  EXPECT_EQ(f.okt, 0.0);
  EXPECT_EQ(f.orn1, 0.05);
  EXPECT_EQ(f.orn3, 0.01);
  EXPECT_EQ(f.d0, 0.3);
}

TEST(PropagateSegmentValues, TrenchWidthEnteredOrFromWallTangent) {
  std::vector<PropagationRecord> route;
  route.push_back(nodeAt(0, 10, 0, 100, 100, 0.3));
  PropagationRecord a = nodeAt(0, 10, 10, 100, 99.9, 0.3);
  a.odwEntry = "1,25";
  route.push_back(a);
  PropagationRecord b = nodeAt(0, 10, 10, 99.9, 99.8, 0.6);
  b.k4 = 0.0;  // an entered 0 is a vertical wall even when the profile slopes
  route.push_back(b);
  PropagationRecord c = nodeAt(0, 10, 10, 99.8, 99.7, 0.6);
  c.orodz = "umocnienie";
  route.push_back(c);
  PropagateSegmentValues(route, 1.0);
  EXPECT_NEAR(*route[0].trenchWidth, 0.7, 1e-12);  // profile tangent 1: sloped walls
  // The entered width, read with a decimal comma, wins over the 0.7 that the formula would give.
  EXPECT_EQ(route[1].trenchWidth, 1.25);
  EXPECT_NEAR(*route[2].trenchWidth, 1.45, 1e-12);
  // 0.6 plus the sloped-wall margin 0.5 plus 0.1 for the kind in orodz.
  EXPECT_NEAR(*route[3].trenchWidth, 1.2, 1e-12);

  route[1].odwEntry = ".";
  // A second pass parses the entry again; the 1.25 stored by the first pass is not reused.
  EXPECT_THROW(PropagateSegmentValues(route, 1.0), database::ConversionError);
}

TEST(PropagateSegmentValues, EmptySizesTravelAsEmpty) {
  std::vector<PropagationRecord> route;
  PropagationRecord first = nodeAt(0, 0, 0, 100, 100, 0.3);
  first.obiekt = 0;
  route.push_back(first);
  PropagationRecord terrain;
  terrain.innerDiameter = 0.5;
  route.push_back(terrain);
  PropagationRecord last = nodeAt(0, 0, 20, 100, 99.8, 0.3);
  // An empty size is copied like a value: it wipes the terrain point's own 0.5 and leaves d0 of
  // the first node empty.
  last.innerDiameter.reset();
  last.outerHeight.reset();
  route.push_back(last);
  PropagateSegmentValues(route, 0.0);
  EXPECT_FALSE(route[1].innerDiameter.has_value());
  EXPECT_FALSE(route[0].d0.has_value());
  EXPECT_NEAR(*route[2].trenchWidth, 0.65, 1e-12);  // no size: the smallest class
  EXPECT_NEAR(*route[0].ok4, 120, 1e-9);            // route that starts northward
}

TEST(PropagateSegmentValues, RouteWithoutNodes) {
  std::vector<PropagationRecord> route(2);
  // No node follows this record, so its size is cleared and the width becomes 0 + 0.65.
  route[0].innerDiameter = 0.2;
  PropagateSegmentValues(route, 0.0);
  EXPECT_FALSE(route[0].innerDiameter.has_value());
  EXPECT_NEAR(*route[0].trenchWidth, 0.65, 1e-12);
}

struct ReconcileCase {
  const char* name;
  SegmentInput edited;
  // The node's texts as they stand after the edit; when the edited field is now empty, nothing is
  // cleared.
  SegmentInputs node;
  char type;
  // Empty without a previous node, 0 when that node is the first one. In both cases a drop edit of
  // type K clears nothing.
  std::optional<std::int32_t> previousObiekt;
  bool hasNext;
  std::optional<SegmentInputClearing> expected;
};

class Reconcile : public ::testing::TestWithParam<ReconcileCase> {};

TEST_P(Reconcile, ClearsTheOverDeterminingInput) {
  const ReconcileCase& k = GetParam();
  EXPECT_EQ(ReconcileSegmentInput(k.edited, k.node, k.type, k.previousObiekt, k.hasNext), k.expected) << k.name;
}

using SI = SegmentInput;
using NS = NodeStep;
const SegmentInputs kAll{"0.1", "100", "0.5", "99", 1};
// An arrow does not fix the slope as a number does, so entering one clears nothing and it is not
// itself cleared.
const SegmentInputs kArrow{"0.1", "100", "->", "99", 1};
const SegmentInputs kBackArrow{"0.1", "100", "<-", "99", 1};
const SegmentInputs kEmpty{"", "", "", "", 1};
const SegmentInputs kFirst{"0.1", "100", "0.5", "99", 0};

// For type P, drop and start level exclude each other, and so do slope and end level, all within
// one node. For type K, start level and slope exclude each other, while a drop competes with the
// previous node's end level and an end level with the next node's drop. The first node's end level
// clears its own slope instead.
INSTANTIATE_TEST_SUITE_P(
    Rules, Reconcile,
    ::testing::Values(
        ReconcileCase{"drop P", SI::Drop, kAll, 'P', 1, true, SegmentInputClearing{NS::This, SI::StartLevel}},
        ReconcileCase{"drop K", SI::Drop, kAll, 'K', 1, true, SegmentInputClearing{NS::Previous, SI::EndLevel}},
        ReconcileCase{"drop K after first", SI::Drop, kAll, 'K', 0, true, std::nullopt},
        ReconcileCase{"drop K no previous", SI::Drop, kAll, 'K', std::nullopt, true, std::nullopt},
        ReconcileCase{"start P", SI::StartLevel, kAll, 'P', 1, true, SegmentInputClearing{NS::This, SI::Drop}},
        ReconcileCase{"start K", SI::StartLevel, kAll, 'K', 1, true, SegmentInputClearing{NS::This, SI::Slope}},
        ReconcileCase{"start K arrow", SI::StartLevel, kArrow, 'K', 1, true, std::nullopt},
        ReconcileCase{"slope P", SI::Slope, kAll, 'P', 1, true, SegmentInputClearing{NS::This, SI::EndLevel}},
        ReconcileCase{"slope K", SI::Slope, kAll, 'K', 1, true, SegmentInputClearing{NS::This, SI::StartLevel}},
        ReconcileCase{"arrow P", SI::Slope, kArrow, 'P', 1, true, std::nullopt},
        ReconcileCase{"back arrow K", SI::Slope, kBackArrow, 'K', 1, true, std::nullopt},
        ReconcileCase{"end P", SI::EndLevel, kAll, 'P', 1, true, SegmentInputClearing{NS::This, SI::Slope}},
        ReconcileCase{"end P arrow", SI::EndLevel, kArrow, 'P', 1, true, std::nullopt},
        ReconcileCase{"end K", SI::EndLevel, kAll, 'K', 1, true, SegmentInputClearing{NS::Next, SI::Drop}},
        ReconcileCase{"end K last node", SI::EndLevel, kAll, 'K', 1, false, std::nullopt},
        ReconcileCase{"end K first node", SI::EndLevel, kFirst, 'K', std::nullopt, true,
                      SegmentInputClearing{NS::This, SI::Slope}},
        ReconcileCase{"empty drop", SI::Drop, kEmpty, 'P', 1, true, std::nullopt},
        ReconcileCase{"empty start", SI::StartLevel, kEmpty, 'K', 1, true, std::nullopt},
        ReconcileCase{"empty slope", SI::Slope, kEmpty, 'P', 1, true, std::nullopt},
        ReconcileCase{"empty end", SI::EndLevel, kEmpty, 'K', 1, true, std::nullopt}),
    support::NameBy([](const ReconcileCase& c) { return c.name; }));

}  // namespace
}  // namespace computation
