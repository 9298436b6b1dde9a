// Node and fitting dimensions from type, kind, size entry, configured and
// project defaults and the pipes at the node. Expected values worked by hand.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <string>

#include "computation/node_dimensions.h"
#include "database/number_text.h"
#include "support/param_names.h"

namespace computation {
namespace {

// A node in the middle of a sewer route between two 0.3 m pipes at 98.00,
// levels at the invert.
NodeDimensionInputs middleNode(std::string type, std::string kind, std::string system, std::string entry) {
  NodeDimensionInputs in;
  // Neither 0, which marks the first node of a route, nor lastNodeKey, so the rules for route ends
  // stay out unless a test moves the key.
  in.key = 5000;
  in.lastNodeKey = 9000;
  in.type = std::move(type);
  in.kind = std::move(kind);
  in.systemWord = std::move(system);
  in.sizeEntry = std::move(entry);
  in.incomingSize = 0.3;
  in.incomingLevel = 98.0;
  in.outgoingSize = 0.3;
  in.outgoingLevel = 98.0;
  in.terrain = 100.0;
  // The pipe is given apart from the incoming and outgoing ones; tests that change the main's
  // diameter set incomingSize and pipeSize together.
  in.pipeSize = 0.3;
  in.pipeLevel = 98.0;
  return in;
}

// One row of the table: setup edits the default node, the rest is what must come out. Lengths are
// in metres, index is the size text that was kept, and clearEntry says that the caller should drop
// the entered size.
struct Case {
  const char* name;
  std::function<void(NodeDimensionInputs&)> setup;
  double size, second, offset;
  const char* index;
  bool clearEntry, tooSmall;
};

class NodeDimensionTable : public ::testing::TestWithParam<Case> {};

TEST_P(NodeDimensionTable, SizesFollowTheEntryAndTheRules) {
  const Case& c = GetParam();
  // Rows start from a standard manhole with no size entry, so a row that changes nothing tests the
  // plain rule (1.2 m). Rows for other structures override the type and usually blank the system
  // word.
  NodeDimensionInputs in = middleNode("STUDNIA", "", "Typowy", "");
  c.setup(in);
  const NodeDimensions d = ComputeNodeDimensions(in);
  EXPECT_NEAR(d.size, c.size, 1e-9);
  EXPECT_NEAR(d.second, c.second, 1e-9);
  EXPECT_NEAR(d.offset, c.offset, 1e-9);
  EXPECT_EQ(d.index, c.index);
  EXPECT_EQ(d.clearSizeEntry, c.clearEntry);
  EXPECT_EQ(d.tooSmall, c.tooSmall);
}

// Horizontal reach of one leg: radius 0.3 and drop 0.25 leave 0.3 - 0.25 = 0.05 vertically, so the
// reach is sqrt(0.09 - 0.0025), about 0.296. The drop is half of the 0.5 m step in ElbowAtADrop,
// which has two such legs.
const double kLegBend = std::sqrt(0.3 * 0.3 - 0.05 * 0.05);  // a leg of 1.5 x 0.2 bent down 0.25

// The rows go from entered sizes over configured and project defaults to the rules for each
// structure. Entries mix units: "1200" and "M1,2" both give 1.2 m, and the comma counts as a
// decimal point.
INSTANTIATE_TEST_SUITE_P(
    Sewer, NodeDimensionTable,
    ::testing::Values(
        Case{"ManholeInMillimetres", [](auto& in) { in.sizeEntry = "1200"; }, 1.2, 1.2, 0, "1200", false, false},
        Case{"ManholeWithWallOffset", [](auto& in) { in.sizeEntry = "b1500"; }, 1.5, 1.5, 1.5, "b1500", false, false},
        Case{"ManholeInMetres", [](auto& in) { in.sizeEntry = "M1,2"; }, 1.2, 1.2, 0, "M1,2", false, false},
        Case{"ManholeByRule", [](auto&) {}, 1.2, 1.2, 0, "", false, false},
        Case{"ConfiguredSize", [](auto& in) { in.configuredSize = "1000"; }, 1.0, 1.0, 0, "1000", false, false},
        Case{"ProjectDefaultForTheProjectType",
             [](auto& in) {
               // The project size applies because this type equals the node's own; its text then
               // also becomes the index.
               in.defaultPointType = "STUDNIA";
               in.projectDw = "1500";
             },
             1.5, 1.5, 0, "1500", false, false},
        Case{"ProjectDefaultNotForOtherTypes",
             [](auto& in) {
               // The type differs from the node's STUDNIA, so 1500 is passed over and the rule
               // gives 1.2 with an empty index.
               in.defaultPointType = "KOMORA";
               in.projectDw = "1500";
             },
             1.2, 1.2, 0, "", false, false},
        Case{"ConfiguredAWithSmallPipes",
             [](auto& in) {
               // The letter A, in either case, asks for a size chosen from the pipes and is not
               // kept as index. Pipes of 0.3 and 0.4 still give 1.2.
               in.configuredSize = "a";
               in.outgoingSize = 0.4;
             },
             1.2, 1.2, 0, "", false, false},
        Case{"ConfiguredAWithAHalfMetrePipe",
             [](auto& in) {
               // A 0.5 pipe on one side is enough to move the manhole up to 1.5.
               in.configuredSize = "A";
               in.incomingSize = 0.5;
             },
             1.5, 1.5, 0, "", false, false},
        Case{"ConfiguredAWithALargePipe",
             [](auto& in) {
               // Here the large pipe is the outgoing one, and 0.8 leads to 2.0.
               in.configuredSize = "A";
               in.outgoingSize = 0.8;
             },
             2.0, 2.0, 0, "", false, false},
        Case{"TooSmallManhole", [](auto& in) { in.sizeEntry = "800"; }, 0.8, 0.8, 0, "800", false, true},
        Case{"SecondDimensionAfterSlash", [](auto& in) { in.sizeEntry = "1200/800"; }, 1.2, 0.8, 0, "1200/800",
             false, false},
        Case{"ValveChamberHasNoOffset",
             [](auto& in) {
               in.type = "KOMORA";
               in.kind = "ZASUW";
               // The same B prefix gives a manhole an offset equal to its size; for this chamber
               // the offset stays 0.
               in.sizeEntry = "B2000";
             },
             2.0, 2.0, 0, "B2000", false, false},
        Case{"ChamberByRule", [](auto& in) { in.type = "KOMORA"; }, 3.0, 3.0, 0, "", false, false},
        Case{"MakerSystemIgnoresTheEntry",
             [](auto& in) {
               in.type = "BS";
               in.kind = "D1";
               in.systemWord = "BS";
               // The size comes out as 1.2 despite this entry of 1.0 m, and the entry is flagged
               // for clearing.
               in.sizeEntry = "1000";
             },
             1.2, 1.2, 0, "", true, false},
        Case{"MakerSystemOfAnotherTypeText",
             [](auto& in) {
               // The type text no longer equals the system word, so no chamber size is found: the
               // result is the 0.3 of the pipes, flagged as too small. Clearing is requested even
               // though nothing was entered.
               in.type = "BS 1000";
               in.kind = "A";
               in.systemWord = "BS";
             },
             0.3, 0.3, 0, "", true, true},
        Case{"PlasticManhole",
             [](auto& in) {
               in.type = "STUDZIENKA";
               // 0.425 is accepted for this system, while a standard manhole of 0.8 is already too
               // small.
               in.systemWord = "PVC";
             },
             0.425, 0.425, 0, "", false, false},
        Case{"StreetGullyWithTrap",
             [](auto& in) {
               in.type = "WPUST";
               in.kind = "ULICZNY";
               // The trap lengthens the second dimension: 0.07 + 0.6 + 2.122 = 2.792 for a 0.2
               // pipe, where 0.6 is the gully's own size.
               in.sizeEntry = "u";
               in.incomingSize = 0.2;
             },
             0.6, 0.2 * 0.35 + 0.6 + 0.2 * 2.122 * 5, 0, "u", false, true},
        Case{"ChannelGullyInTheMiddle",
             [](auto& in) {
               in.type = "WPUST";
               in.kind = "ACO";
               in.systemWord = "";
               // Away from the end of the route the second dimension is 0.
               in.incomingSize = 0.2;
             },
             0.3, 0.0, 0, "", false, false},
        Case{"ChannelGullyAtTheEnd",
             [](auto& in) {
               in.type = "WPUST";
               in.kind = "ACO";
               in.systemWord = "";
               in.incomingSize = 0.2;
               // Moving the node to the end is the only change from the row above; the second
               // dimension becomes 0.3 + 1.2 = 1.5.
               in.key = in.lastNodeKey;
             },
             0.3, 1.5 * 0.2 + 6 * 0.2, 0, "", false, false},
        Case{"OtherGullyWithTrapEntry",
             [](auto& in) {
               in.type = "WPUST";
               in.kind = "MOJ";
               in.systemWord = "";
               // Z500 sets the size to 0.5, which is added again to the trap length: 1.6976 + 0.5
               // = 2.1976.
               in.sizeEntry = "Z500";
               in.incomingSize = 0.2;
             },
             0.5, 0.2 * 4.244 * 2 + 0.5, 0, "Z500", false, false},
        Case{"OutletTakesTheOutgoingPipe",
             [](auto& in) {
               in.type = "WYLOT";
               in.systemWord = "";
               // Different pipes tell the two results apart: size follows the outgoing 0.4, second
               // the incoming 0.3.
               in.outgoingSize = 0.4;
             },
             0.4, 0.3, 0, "", false, false},
        Case{"BuildingByRule",
             [](auto& in) {
               in.type = "BUDYNEK";
               in.systemWord = "";
             },
             0.3, 0.5, 0, "", false, false},
        Case{"BuildingWithHeight",
             [](auto& in) {
               in.type = "BUDYNEK";
               in.systemWord = "";
               // The parts are converted separately: 0.4 is read as metres, 2500 as millimetres.
               in.sizeEntry = "0.4/2500";
             },
             0.4, 2.5, 0, "0.4/2500", false, false},
        Case{"DrawingFile",
             [](auto& in) {
               in.type = "PLIK";
               in.systemWord = "";
             },
             1.0, 1.0, 0, "", false, false},
        Case{"BoundaryHasNoSize",
             [](auto& in) {
               in.type = "GRANICA";
               in.systemWord = "";
             },
             0.0, 0.3, 0, "", false, false},
        Case{"FirstNodeTakesTheOutgoingPipe",
             [](auto& in) {
               in.type = "WYLOT";
               in.systemWord = "";
               in.key = 0;
               // With no incoming pipe at the first node, the second dimension falls back to the
               // outgoing 0.3.
               in.incomingSize = 0.0;
             },
             0.3, 0.3, 0, "", false, false},
        Case{"JoinedBranchFirstNodeKeepsNoPipe",
             [](auto& in) {
               in.type = "WYLOT";
               in.systemWord = "";
               in.key = 0;
               in.incomingSize = 0.0;
               // This flag switches off the fallback of the row above, so second stays 0.
               in.joinedBranch = true;
             },
             0.3, 0.0, 0, "", false, false},
        Case{"ElbowWithoutDrop",
             [](auto& in) {
               in.type = "LUK";
               in.systemWord = "";
               in.incomingSize = 0.2;
               in.outgoingSize = 0.2;
             },
             0.2, 0.2, 0, "", false, false},
        Case{"TeeWithoutDrop",
             [](auto& in) {
               in.type = "TROJNIK";
               in.systemWord = "";
               in.incomingSize = 0.2;
               // With equal levels a tee is twice the pipe long, where the elbow is one pipe long.
               in.outgoingSize = 0.2;
             },
             0.4, 0.2, 0, "", false, false},
        Case{"ElbowAtADrop",
             [](auto& in) {
               in.type = "LUK";
               in.systemWord = "";
               in.incomingSize = 0.2;
               in.outgoingSize = 0.2;
               // A 0.5 m step between the pipes replaces the flat length by two bent legs, about
               // 0.59 together.
               in.outgoingLevel = 98.5;
             },
             2 * kLegBend, 0.2, 0, "", false, false},
        Case{"LiftHeightInCentimetres",
             [](auto& in) {
               in.type = "LIFT";
               in.systemWord = "";
               in.sizeEntry = "150cm";
               // Differs from the incoming 0.3 to show which pipe is added: 1.5 + 0.2 = 1.7.
               in.outgoingSize = 0.2;
             },
             1.7, 0.3, 0, "150cm", false, false}),
    support::NameBy([](const Case& c) { return c.name; }));

// Water and heating networks: hydrants at the end of a main and fittings at
// the start of a route.
TEST(NodeDimensions, HydrantSymbolOnlyAtTheLastNode) {
  struct Row {
    const char* kind;
    bool last;
    double size;
  } rows[] = {{"PODZIEMNY", true, 0.5}, {"NADZIEMNY", true, 0.9}, {"ZASUWA", true, 0.9}, {"PODZIEMNY", false, 0.0}};
  for (const Row& r : rows) {
    NodeDimensionInputs in = middleNode("HYDRANT", r.kind, "", "");
    in.incomingSize = in.pipeSize = 0.1;
    if (r.last) in.key = in.lastNodeKey;
    const NodeDimensions d = ComputeNodeDimensions(in);
    EXPECT_NEAR(d.size, r.size, 1e-12) << r.kind << " last " << r.last;
    EXPECT_NEAR(d.second, 0.1, 1e-12);
  }
  // A hydrant is never larger than a 0.15 m main allows.
  NodeDimensionInputs big = middleNode("HYDRANT", "PODZIEMNY", "", "");
  big.key = big.lastNodeKey;
  // The main is 0.3, but only 0.15 of it counts: 0.75 instead of 1.5.
  EXPECT_NEAR(ComputeNodeDimensions(big).size, 0.15 * 5.0, 1e-12);
  // A fitting object never gets the symbol size.
  big.fittingObject = true;
  EXPECT_EQ(ComputeNodeDimensions(big).size, 0.0);
}

TEST(NodeDimensions, GutterAtABuildingTakesTheExtraWhenThePipeIsBelowGround) {
  NodeDimensionInputs in = middleNode("RYNNA", "PRZY BUD.", "", "");
  in.key = in.lastNodeKey;
  in.incomingSize = in.pipeSize = 0.1;
  // The comparison level is 100 - 0.5 + 0.4 = 99.9.
  in.levelEntry = "-0,5";  // ground 99.5 + 0.4; the pipe at 98 lies below it
  EXPECT_NEAR(ComputeNodeDimensions(in).size, 0.1 * (6.0 + 3.0), 1e-12);
  // Now above 99.9, so the 6 diameters of extra are gone and 3 remain.
  in.pipeLevel = 100.5;
  EXPECT_NEAR(ComputeNodeDimensions(in).size, 0.1 * 3.0, 1e-12);
}

TEST(NodeDimensions, JoiningFittingAtTheStartOfARoute) {
  // The first node of a route with a 0.2 m pipe; the outgoing pipe starts 1 m
  // higher (a drop at the start).
  auto first = [](std::string entry, bool heating, double rise) {
    NodeDimensionInputs in = middleNode("ZLACZKA", "", "", std::move(entry));
    // Key 0 makes this the first node, which the bend rules below depend on.
    in.key = 0;
    in.incomingSize = 0.2;
               in.outgoingSize = 0.2;
    in.outgoingLevel = 98.0 + rise;
    in.heatingNetwork = heating;
    return ComputeNodeDimensions(in);
  };
  // Sine and cosine of 45 degrees are equal, so this one value serves for both below.
  const double s45 = std::sin(M_PI / 4);
  // Water main, no drop, no entry: bend 90 degrees; no size from the two
  // equal pipes.
  NodeDimensions d = first("", false, 0.0);
  EXPECT_NEAR(d.size, 0.0, 1e-12);
  EXPECT_TRUE(d.clearSizeEntry);
  // Heating network, no drop: bend 45, plus 1.6 D.
  EXPECT_NEAR(first("", true, 0.0).size, 1.6 * 0.2, 1e-12);
  // Heating network, 1 m drop: e = l / tan 45 + y with l = 1 - (0.3 - 0.3 cos 45).
  const double e45 = (1.0 - (0.3 - 0.3 * s45)) + 0.3 * s45;
  // The bend radius is 1.5 x 0.2 = 0.3, so e45 is about 1.124. Here 1.6 D is subtracted, not added
  // as without a drop: 2.249 - 0.32 = 1.929.
  EXPECT_NEAR(first("", true, 1.0).size, 2 * e45 - 1.6 * 0.2, 1e-9);
  // A bend entered as K30 keeps its entry and is not sized from it.
  const double c30 = std::cos(M_PI / 6), t30 = std::tan(M_PI / 6);
  // The same construction at 30 degrees, where the tangent no longer cancels and 0.5 is the sine:
  // e30 is about 1.812. This network is not a heating one, so the 1.6 D term is absent.
  const double e30 = (1.0 - (0.3 - 0.3 * c30)) / t30 + 0.3 * 0.5;
  d = first("K30", false, 1.0);
  EXPECT_NEAR(d.size, 2 * e30, 1e-9);
  EXPECT_FALSE(d.clearSizeEntry);
  EXPECT_EQ(d.index, "K30");
  // A plain number at the first node is no size for these fittings; it is
  // dropped.
  d = first("300", false, 0.0);
  EXPECT_NEAR(d.size, 0.0, 1e-12);
  EXPECT_TRUE(d.clearSizeEntry);
}

TEST(NodeDimensions, FittingObjectDimensions) {
  NodeDimensionInputs in = middleNode("ARMATURA", "ZASUWA", "", "");
  in.fittingObject = true;
  // A fitting object is tested with no outgoing pipe at all, so both dimensions must come from the
  // incoming 0.15.
  in.outgoingSize.reset();
  in.outgoingLevel.reset();
  in.incomingSize = 0.15;
  NodeDimensions d = ComputeNodeDimensions(in);
  EXPECT_NEAR(d.size, 0.15, 1e-12);
  EXPECT_NEAR(d.second, 0.15, 1e-12);
  EXPECT_EQ(d.index, "");
  // This kind has no size although the pipe is unchanged.
  in.kind = "ODWADN.";
  EXPECT_EQ(ComputeNodeDimensions(in).size, 0.0);
  in.type = "BUDYNEK";
  // A building still reads its entry when flagged as a fitting object; the 3 stays 3 m.
  in.sizeEntry = "0.5/3";
  d = ComputeNodeDimensions(in);
  EXPECT_NEAR(d.size, 0.5, 1e-12);
  EXPECT_NEAR(d.second, 3.0, 1e-12);
}

TEST(NodeDimensions, MalformedNumbersReachTheCaller) {
  // A second minus sign makes the number malformed. The error must come out as an exception and
  // not turn into a default size.
  NodeDimensionInputs in = middleNode("STUDNIA", "", "Typowy", "B-1-5");
  EXPECT_THROW(ComputeNodeDimensions(in), database::ConversionError);
  in = middleNode("HYDRANT", "", "", "");
  // At the last node, where a hydrant gets its symbol size, a bad level entry must throw as well.
  in.key = in.lastNodeKey;
  in.levelEntry = "$-1-2";
  EXPECT_THROW(ComputeNodeDimensions(in), database::ConversionError);
}

}  // namespace
}  // namespace computation
