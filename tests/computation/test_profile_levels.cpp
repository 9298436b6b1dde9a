// Worked profiles: every level, drop and slope below was computed by hand
// from the rules of the profile computation (tables in the comments).
#include <gtest/gtest.h>

#include <optional>
#include <vector>

#include "computation/profile_levels.h"
#include "database/number_text.h"
#include "support/message_recorder.h"
#include "support/param_names.h"

namespace computation {
namespace {

using Opt = std::optional<double>;

// A node of a worked route: chainage, segment length, design terrain and
// pipe size; entries and node size set afterwards where a profile needs them.
ProfileNode node(double mb, double odl, double rtp, double odn, double dx = 0) {
  ProfileNode n;
  n.mb = mb;
  n.odl = odl;
  n.rtp = rtp;
  n.odn = odn;
  n.dx = dx;
  n.pz = static_cast<std::int32_t>(database::Round(mb * 100));
  return n;
}

// The route's nodes numbered as the route table numbers them.
std::vector<ProfileNode> route(std::vector<ProfileNode> nodes) {
  for (std::size_t i = 0; i < nodes.size(); ++i) {
    nodes[i].obiekt = i == 0 ? 0 : 1;
    nodes[i].nr = static_cast<std::int32_t>(i + 1);
  }
  return nodes;
}

// The expected row of one node; nullopt where the pass writes nothing.
struct Row {
  Row(Opt n1, Opt n2, Opt n3, Opt n4, Opt length = std::nullopt)
      : rn1(n1), rn2(n2), rn3(n3), rn4(n4), oodl(length) {}
  Opt rn1, rn2, rn3, rn4, oodl;
};

void expectNear(const Opt& got, const Opt& want, const char* field, std::size_t i) {
  if (!want) {
    EXPECT_FALSE(got.has_value()) << field << " of node " << i << " should stay empty";
    return;
  }
  ASSERT_TRUE(got.has_value()) << field << " of node " << i;
  EXPECT_NEAR(*got, *want, 1e-9) << field << " of node " << i;
}

void expectRows(const std::vector<ProfileNode>& nodes, const std::vector<Row>& rows) {
  ASSERT_EQ(nodes.size(), rows.size());
  for (std::size_t i = 0; i < rows.size(); ++i) {
    expectNear(nodes[i].rn1, rows[i].rn1, "RN1", i);
    expectNear(nodes[i].rn2, rows[i].rn2, "RN2", i);
    expectNear(nodes[i].rn3, rows[i].rn3, "RN3", i);
    expectNear(nodes[i].rn4, rows[i].rn4, "RN4", i);
    if (rows[i].oodl) expectNear(nodes[i].oodl, rows[i].oodl, "OOdl", i);
  }
}

// Records the order in which segments were reported computed.
class SegmentsSeen : public SegmentComputedHook {
 public:
  void SegmentComputed(std::size_t index, ProfileNode&) override { order.push_back(index); }
  void InflowSlot2Written(const InflowSlot2&) override { ++slotWrites; }
  std::vector<std::size_t> order;
  int slotWrites = 0;
};

class WorkedProfile : public ::testing::Test {
 protected:
  WorkedProfile() {
    s.levelReferenceLetter = "D";
    s.openedFileVersion = "{7.33b}";
  }
  std::optional<InflowSlot2> compute(std::vector<ProfileNode>& nodes) {
    return ComputeProfileLevels(nodes, s, seen, ui);
  }

  ProfileLevelSettings s;
  SegmentsSeen seen;
  support::MessageRecorder ui;
};

// Gravity sewer from the start, pipe 0.3 m (window [1/300, 10/300]), slope
// limits 0.4 % .. 3 % (the maximum lowers the window top to 0.03), depth
// 1.5 .. 3.0 m, manhole of 0.8 m at node 2 (0.4 m off each adjacent segment).
//
// node  t       L     a        sMin      sMax/sT (clamped)   slope             b
// 0     100.00                                                                 97.0 (t - MaxDepth)
// 1     100.20  40    97.0     0.0425    0.005/0.005         0.005             97.2
// 2     101.50  39.6  97.2     0.0707    0.03283 > top       0.03              98.388
// 3     101.40  39.6  98.388   0.03818   0.000303 < floor    1/300 -> 0.004    98.5464
// 4     101.45  30    98.5464  0.04679   0.001667 < floor    0.004             98.6664
std::vector<ProfileNode> gravitySewer() {
  return route({node(0, 0, 100.0, 0.3), node(40, 40, 100.2, 0.3), node(80, 40, 101.5, 0.3, 0.8),
                node(120, 40, 101.4, 0.3), node(150, 30, 101.45, 0.3)});
}

TEST_F(WorkedProfile, GravitySewerWithinSlopeAndDepthLimits) {
  s.limits = {0.004, 0.03, 1.5, 3.0};
  auto nodes = gravitySewer();
  nodes[1].kt = 12.5;
  nodes[1].odnText = "300";
  nodes[1].text2 = "Kanał 300";
  nodes[1].ozn2 = "K. 300";
  nodes[1].opis2 = "300";
  const auto slot = compute(nodes);

  expectRows(nodes, {{Opt(), 97.0, Opt(), 97.0},
                     {0.0, 97.0, 0.005, 97.2, 40.0},
                     {0.0, 97.2, 0.03, 98.388, 39.6},
                     {0.0, 98.388, 0.004, 98.5464, 39.6},
                     {0.0, 98.5464, 0.004, 98.6664, 30.0}});
  EXPECT_EQ(seen.order, (std::vector<std::size_t>{1, 2, 3, 4}));

  // The first segment becomes the profile's inflow slot 2.
  ASSERT_TRUE(slot.has_value());
  EXPECT_NEAR(slot->rw2, 97.0, 1e-9);
  EXPECT_DOUBLE_EQ(slot->d2, 0.3);
  EXPECT_DOUBLE_EQ(slot->kt2, 12.5);
  EXPECT_EQ(slot->rodz2, "\u00A4300");
  EXPECT_EQ(slot->mat, "Kanał 300");
  EXPECT_EQ(slot->mat1, "K. 300");
  EXPECT_EQ(slot->mat2, "300");
  EXPECT_TRUE(ui.calls().empty());
}

// The same route with levels kept to centimetres: each rounded end level is
// where the next segment starts, so the chain shifts.
//
// node  a       slope   b        RC(b)
// 2     97.2    0.03    98.388   98.39
// 3     98.39   0.004   98.5484  98.55   (sMax = 0.01/39.6: still below the floor)
// 4     98.55   0.004   98.67    98.67
TEST_F(WorkedProfile, GravitySewerWithLevelsRoundedToCentimetres) {
  s.limits = {0.004, 0.03, 1.5, 3.0};
  s.roundLevels = true;
  auto nodes = gravitySewer();
  compute(nodes);
  expectRows(nodes, {{Opt(), 97.0, Opt(), 97.0},
                     {0.0, 97.0, 0.005, 97.2, 40.0},
                     {0.0, 97.2, 0.03, 98.39, 39.6},
                     {0.0, 98.39, 0.004, 98.55, 39.6},
                     {0.0, 98.55, 0.004, 98.67, 30.0}});
}

// Entered values from the start, no slope limits, depth 1.2 .. 2.5 m, levels
// at the invert ("D"). Pipe 0.2 m, then 0.3 m from node 3.
//
// node  entries                   a                r       slope                b
// 0     ORC4 "$47.80"                                                           47.8
// 1     ORC3 "1,5"                47.8             0       0.015                48.25
// 2     ORC3 "0,8", ORC4 "-2.1"   48.25            0       0.25/30              48.5 (50.6 - 2.1)
// 3     ORC1 "Oś"                 48.5 - 0.05      -0.05   sT 0.2/40 = 0.005    48.65
// 4     ORC2 "$48.60"             48.6             -0.05   sT 0.2/30            48.8
TEST_F(WorkedProfile, FixedLevelsEnteredSlopeAndDropsAtNodes) {
  s.limits = {0, 0, 1.2, 2.5};
  auto nodes = route({node(0, 0, 50.0, 0.2), node(30, 30, 50.3, 0.2), node(60, 30, 50.6, 0.2),
                      node(100, 40, 50.8, 0.3), node(130, 30, 51.0, 0.3)});
  nodes[0].orc4 = "$47.80";
  nodes[1].orc3 = "1,5";
  nodes[2].orc3 = "0,8";
  nodes[2].orc4 = "-2.1";
  nodes[3].orc1 = "Oś";
  nodes[4].orc2 = "$48.60";
  compute(nodes);
  expectRows(nodes, {{Opt(), 47.8, Opt(), 47.8},
                     {0.0, 47.8, 0.015, 48.25},
                     {0.0, 48.25, 0.25 / 30, 48.5},
                     {-0.05, 48.45, 0.005, 48.65},
                     {-0.05, 48.6, 0.2 / 30, 48.8}});
  // The end level fixed the slope: the entered slope text is cleared.
  EXPECT_EQ(nodes[2].orc3, "");
  EXPECT_EQ(nodes[1].orc3, "1,5");
}

// The start level of the first segment, entered on the second node, places
// the first node when the first node has no level of its own.
TEST_F(WorkedProfile, SecondNodesStartLevelPlacesTheFirstNode) {
  s.limits = {0, 0, 1.2, 2.5};
  auto nodes = route({node(0, 0, 50.0, 0.2), node(30, 30, 50.3, 0.2)});
  nodes[1].orc2 = "-1.9";  // relative to the FIRST node's terrain: 48.1
  nodes[1].orc3 = "1";
  compute(nodes);
  expectRows(nodes, {{Opt(), 48.1, Opt(), 48.1}, {0.0, 48.1, 0.01, 48.4}});
}

// Arrow runs from the start, no slope limits, depth 1.2 .. 2.5 m, pipe 0.2 m
// (window [0.005, 0.05]).
//
// node  mb   entries                  computed first          after the run
// 0     0                             97.5 (100 - 2.5)
// 1     20                            97.5 -> 97.6 (0.005)
// 2     50   ORC2 "$97.70", "->"      97.7 flat, r = 0.1      run opened, s0 = 97.7
// 3     80   ORC1 "0.05", "->"        97.75 flat              D = 0.05
// 4     100  "->", ORC4 "$98.15"      97.75 -> 98.15          run closed: z = (98.15-97.7-0.05)/80 = 0.005
//       run: node 2 ends 97.85; node 3 starts 97.9 (+0.05), ends 98.05; node 4 starts 98.05, keeps 98.15
// 5     130  "<-"                     98.15 flat              run opened, s0 = 98.15
// 6     150  "<-" (last, no ORC4)     98.15 flat              ends at 101.6 - 1.2 = 100.4: z = 2.25/50
//       run: node 5 ends 98.15 + 30 z = 99.5; node 6 starts 99.5, ends 100.4
TEST_F(WorkedProfile, ArrowRunsShareTheSlopeBetweenFixedLevels) {
  s.limits = {0, 0, 1.2, 2.5};
  auto nodes = route({node(0, 0, 100.0, 0.2), node(20, 20, 100.0, 0.2), node(50, 30, 100.5, 0.2),
                      node(80, 30, 101.0, 0.2), node(100, 20, 101.2, 0.2), node(130, 30, 101.5, 0.2),
                      node(150, 20, 101.6, 0.2)});
  nodes[2].orc2 = "$97.70";
  nodes[2].orc3 = "->";
  nodes[3].orc1 = "0.05";
  nodes[3].orc3 = "->";
  nodes[4].orc3 = "->";
  nodes[4].orc4 = "$98.15";
  nodes[5].orc3 = "<-";
  nodes[6].orc3 = "<-";
  compute(nodes);
  expectRows(nodes, {{Opt(), 97.5, Opt(), 97.5},
                     {0.0, 97.5, 0.005, 97.6},
                     {0.1, 97.7, 0.005, 97.85},
                     {0.05, 97.9, 0.005, 98.05},
                     {0.0, 98.05, 0.005, 98.15},
                     {0.0, 98.15, 0.045, 99.5},
                     {0.0, 99.5, 0.045, 100.4}});
  // An end level keeps the arrow.
  EXPECT_EQ(nodes[4].orc3, "->");
}

// Pressure flow from the start, pipe 0.11 m, slopes 0.1 % .. 2 %, depth
// 1.0 .. 2.0 m: the window is [sMax, sMin] of the depth limits.
//
// node  t      a      window               preferred    slope                    b
// 0     100.0                                                                    98.0
// 1     100.2  98.0   [0.005 -> 0.001, 0.03 -> 0.02]  0.005     0.005            98.2
// 2     99.0   98.2   [-0.03, -0.005]      -0.03        capped at -0.02          97.4
// 3     99.0   97.4   [-0.01, 0.015]       0            lifted to 0.001          97.44
TEST_F(WorkedProfile, PressureFlowFollowsTheTerrainBothWays) {
  s.limits = {0.001, 0.02, 1.0, 2.0};
  s.pressureFlow = true;
  auto nodes = route({node(0, 0, 100.0, 0.11), node(40, 40, 100.2, 0.11), node(80, 40, 99.0, 0.11),
                      node(120, 40, 99.0, 0.11)});
  compute(nodes);
  expectRows(nodes, {{Opt(), 98.0, Opt(), 98.0},
                     {0.0, 98.0, 0.005, 98.2},
                     {0.0, 98.2, -0.02, 97.4},
                     {0.0, 97.4, 0.001, 97.44}});
}

// From the end ("K"), gravity, pipe 0.2 m, depth 1.2 .. 3.0 m, no slope
// limits. Walked from the last node; the preferred slope keeps the minimum
// depth at the far end.
//
// node  t      a (its end level)  sMin (K)           slope   b (its start level)
// 3     101.0  99.8 (t - 1.2)     0.1/30 < floor     0.005   99.65
// 2     100.9  99.65              0.55/30            0.55/30 99.1
// 1     100.3  99.1               0.3/30             0.01    98.8
// 0     100.0  98.8 (follows the second node's start)
std::vector<ProfileNode> fromTheEnd() {
  return route({node(0, 0, 100.0, 0.2), node(30, 30, 100.3, 0.2), node(60, 30, 100.9, 0.2),
                node(90, 30, 101.0, 0.2)});
}

TEST_F(WorkedProfile, FromTheEndStartsAtMinimumDepthBelowTheLastNode) {
  s.limits = {0, 0, 1.2, 3.0};
  s.computeFromEnd = true;
  auto nodes = fromTheEnd();
  nodes[1].text2 = "odcinek 1";
  const auto slot = compute(nodes);
  expectRows(nodes, {{Opt(), 98.8, Opt(), 98.8, 0.0},
                     {0.0, 98.8, 0.01, 99.1, 30.0},
                     {0.0, 99.1, 0.55 / 30, 99.65, 30.0},
                     {0.0, 99.65, 0.005, 99.8, 30.0}});
  EXPECT_EQ(seen.order, (std::vector<std::size_t>{3, 2, 1, 0}));
  ASSERT_TRUE(slot.has_value());
  EXPECT_NEAR(slot->rw2, 98.8, 1e-9);
  EXPECT_EQ(slot->mat, "odcinek 1");
}

// From the end with a level entered at the first node: the first segment
// runs from the second node's end level to it.
//   node 1: a = 99.1, b = 98.5 ("$98.50" on node 0), slope 0.6/30 = 0.02
TEST_F(WorkedProfile, FromTheEndToAFixedLevelAtTheFirstNode) {
  s.limits = {0, 0, 1.2, 3.0};
  s.computeFromEnd = true;
  auto nodes = fromTheEnd();
  nodes[0].orc4 = "$98.50";
  compute(nodes);
  expectRows(nodes, {{Opt(), 98.5, Opt(), 98.5},
                     {0.0, 98.5, 0.02, 99.1},
                     {0.0, 99.1, 0.55 / 30, 99.65},
                     {0.0, 99.65, 0.005, 99.8}});
}

// From the end with an arrow run over the last two segments that closes on
// the start level entered on node 2 ("$99.30"):
//   node 3: 99.8 flat (arrow), run opened with s0 = 99.8, L = 30
//   node 2: 99.8 -> 99.3 (entered), L = 60, z = 0.5/60
//   run: node 3 starts 99.8 - 30 z = 99.55; node 2 ends 99.55, starts 99.3
//   node 1 continues from 99.3: sMin = 0.5/30, start 98.8
TEST_F(WorkedProfile, FromTheEndArrowRunClosesOnAnEnteredStartLevel) {
  s.limits = {0, 0, 1.2, 3.0};
  s.computeFromEnd = true;
  auto nodes = fromTheEnd();
  nodes[2].orc2 = "$99.30";
  nodes[2].orc3 = "->";
  nodes[3].orc3 = "<-";
  compute(nodes);
  expectRows(nodes, {{Opt(), 98.8, Opt(), 98.8},
                     {0.0, 98.8, 0.5 / 30, 99.3},
                     {0.0, 99.3, 0.5 / 60, 99.55},
                     {0.0, 99.55, 0.5 / 60, 99.8}});
  EXPECT_EQ(nodes[2].orc3, "->");
}

// From the end with one arrow run over the whole route down to a level
// entered at the first node ("$98.50"): every segment is flat at first
// (arrows), the run closes on the first node with L = 90 and
// z = (99.8 - 98.5)/90; each node's start then lies 30 z below its end, and
// the first node's drop into the run is 0.
TEST_F(WorkedProfile, FromTheEndArrowRunDownToTheFirstNode) {
  s.limits = {0, 0, 1.2, 3.0};
  s.computeFromEnd = true;
  auto nodes = fromTheEnd();
  nodes[0].orc4 = "$98.50";
  for (std::size_t i = 1; i < 4; ++i) nodes[i].orc3 = "<-";
  const auto slot = compute(nodes);
  const double z = 1.3 / 90;
  expectRows(nodes, {{Opt(), 98.5, Opt(), 98.5},
                     {0.0, 98.5, z, 99.8 - 60 * z},
                     {0.0, 99.8 - 60 * z, z, 99.8 - 30 * z},
                     {0.0, 99.8 - 30 * z, z, 99.8}});
  ASSERT_TRUE(slot.has_value());
  EXPECT_NEAR(slot->rw2, 98.5, 1e-9);
  EXPECT_EQ(seen.slotWrites, 2);  // on reaching the first node, and again when the run closes
}

// A branch joined to another route takes its first level from the receiving
// route (the first node's RN4 as it stands) and computes on from it.
//   pipe 0.16 m: window [0.00625, 0.0625]; node 1: sMax = sT-clamped 0.67/25
TEST_F(WorkedProfile, JoinedBranchStartsAtTheReceivingRoutesLevel) {
  s.limits = {0, 0, 1.2, 3.0};
  s.joinedBranch = true;
  s.branch = true;
  auto nodes = route({node(0, 0, 100.0, 0.0), node(25, 25, 100.1, 0.16)});
  nodes[0].rn4 = 96.43;
  nodes[0].orc4 = "$90.00";  // the receiving route wins over an entry
  compute(nodes);
  expectRows(nodes, {{Opt(), 96.43, Opt(), 96.43}, {0.0, 96.43, 0.0268, 97.1}});
}

// The same branch computed from the end: its first segment runs down to the
// received level; the first node's start level is not touched.
//   node 2: 99.3 (100.5 - 1.2), sMin = 0.4/25 = 0.016, start 98.9
//   node 1: 98.9 down to 96.43, slope 2.47/25
TEST_F(WorkedProfile, JoinedBranchFromTheEndRunsDownToTheReceivedLevel) {
  s.limits = {0, 0, 1.2, 3.0};
  s.computeFromEnd = true;
  s.joinedBranch = true;
  s.branch = true;
  auto nodes = route({node(0, 0, 100.0, 0.0), node(25, 25, 100.1, 0.16), node(50, 25, 100.5, 0.16)});
  nodes[0].rn2 = 95.0;
  nodes[0].rn4 = 96.43;
  const auto slot = compute(nodes);
  expectRows(nodes, {{Opt(), 95.0, Opt(), 96.43},
                     {0.0, 96.43, 2.47 / 25, 98.9},
                     {0.0, 98.9, 0.016, 99.3}});
  ASSERT_TRUE(slot.has_value());
  EXPECT_NEAR(slot->rw2, 96.43, 1e-9);
}

// The "zero" segment before the first node (its RC2) computed from the end.
TEST_F(WorkedProfile, ZeroSegmentBelowTheFirstNodeUnderGravity) {
  s.limits = {0, 0, 1.2, 3.0};
  s.computeFromEnd = true;
  auto nodes = fromTheEnd();
  nodes[0].rc2 = "98.00";  // an absolute level below 98.8: a drop of 0.8 into it
  compute(nodes);
  EXPECT_NEAR(*nodes[0].rn4, 98.0, 1e-9);
  EXPECT_NEAR(*nodes[1].rn1, 0.8, 1e-9);
  EXPECT_NEAR(*nodes[0].rn2, 98.8, 1e-9);

  // Under pressure flow the first node keeps the second node's level.
  s.pressureFlow = true;
  auto pressureNodes = fromTheEnd();
  pressureNodes[0].rc2 = "98.00";
  compute(pressureNodes);
  EXPECT_NEAR(*pressureNodes[1].rn1, 0.0, 1e-9);
  EXPECT_TRUE(ui.calls().empty());
}

struct VersionCase {
  const char* version;
  const char* caption;  // nullptr: no warning
};

class ZeroSegmentDepth : public WorkedProfile, public ::testing::WithParamInterface<VersionCase> {};

// A depth (a value of 10 or less) as the zero segment's level reads
// differently in files before 7.30: the engineer is told to check it.
TEST_P(ZeroSegmentDepth, WarnsForFilesBefore730) {
  s.limits = {0, 0, 1.2, 3.0};
  s.computeFromEnd = true;
  s.openedFileVersion = GetParam().version;
  s.projectNumber = 3;
  s.profileWersja = 7;
  s.profileId = "K1";
  auto nodes = fromTheEnd();
  nodes[0].rc2 = "-0.5";
  compute(nodes);
  EXPECT_NEAR(*nodes[0].rn4, 98.8, 1e-9);  // the level itself is kept
  if (!GetParam().caption) {
    EXPECT_TRUE(ui.calls().empty());
    return;
  }
  ASSERT_EQ(ui.calls().size(), 1u);
  const auto& call = ui.calls()[0];
  EXPECT_EQ(call.kind, support::CallKind::Message);
  EXPECT_TRUE(call.logged);
  EXPECT_EQ(call.caption, GetParam().caption);
  EXPECT_EQ(call.line1, "Projekt nr: 3, Profil nr: 7   K1");
  EXPECT_EQ(call.line2, "Należy sprawdzić rzędną \"zerowego\" odcinka i rzędną dna pierwszej studni");
}

INSTANTIATE_TEST_SUITE_P(Versions, ZeroSegmentDepth,
                         ::testing::Values(VersionCase{"{7.33b}", nullptr}, VersionCase{"{7.30}", nullptr},
                                           VersionCase{"{7.25}", "Uwaga! Odczyt z wersji 7.25"},
                                           VersionCase{"5.0", "Uwaga! Odczyt z wersji 7.0"},
                                           VersionCase{"3.0", "Uwaga! Odczyt z wersji 7.0"}),
                         support::NameBy([](const VersionCase& c) { return support::ParamName("version", c.version); }));

TEST_F(WorkedProfile, ALevelTextThatIsNoNumberStopsWithTheConversionError) {
  s.limits = {0, 0, 1.2, 3.0};
  auto nodes = gravitySewer();
  nodes[2].orc4 = "-5-3";
  EXPECT_THROW(compute(nodes), database::ConversionError);
  // What was computed before the fault stays.
  EXPECT_NEAR(*nodes[1].rn4, 97.2, 1e-9);
}

TEST_F(WorkedProfile, ASingleNodeAndAnEmptyRoute) {
  std::vector<ProfileNode> none;
  EXPECT_FALSE(compute(none).has_value());
  s.limits = {0, 0, 1.2, 3.0};
  auto one = route({node(0, 0, 100.0, 0.2)});
  EXPECT_FALSE(compute(one).has_value());
  expectRows(one, {{Opt(), 97.0, Opt(), 97.0}});
}

}  // namespace
}  // namespace computation
