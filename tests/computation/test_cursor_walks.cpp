// The rules run over the work cursors of a topic held in memory: what they
// read, which records they write and post, and where they leave the cursors.
#include <gtest/gtest.h>

#include <array>

#include "computation/description_rows_cursor.h"
#include "computation/option_bits.h"
#include "computation/point_types_cursor.h"
#include "computation/segment_rules_cursor.h"
#include "computation/segment_sizes_cursor.h"
#include "database/number_text.h"
#include "database/tables_layout.h"
#include "support/topic_builder.h"
#include "support/value_shorthands.h"

namespace computation {
namespace {

using db::Value;
using support::FieldValues;
using support::ProfileKey;

using support::num;
using support::txt;

// Finds the value by its position in the Route layout, since a raw record carries no field names.
// The name must be one the layout knows, because the position is dereferenced without a test.
const Value& fieldOf(const db::Record& r, std::string_view name) {
  return r.at(static_cast<std::size_t>(*database::fieldPosition(database::Layout::Route, name)));
}
double numberOf(const db::Record& r, std::string_view name) {
  const Value& v = fieldOf(r, name);
  return v.isNumber() ? v.asNumberRaw() : v.isInteger() ? static_cast<double>(v.asIntegerRaw()) : -999.0;
}
// Gives "" for a field that holds no text as well as for a stored empty text, so the two look
// alike to the caller.
std::string textOf(const db::Record& r, std::string_view name) {
  const Value& v = fieldOf(r, name);
  return v.isText() ? v.asTextRaw() : "";
}

// Holds a topic in memory with one profile of three nodes and a terrain point. A test adds what
// else it needs to the topic, then builds its own work cursors over it and locates a profile
// before it calls a rule.
class CursorWalks : public ::testing::Test {
 protected:
  void SetUp() override {
    // The project's N26, N32 and N34 are fallbacks: the tests expect them to apply where a node or
    // profile has no entry of its own, such as "DN300" on S2.
    topic.addProject(1, {{"N8", num(0)}, {"N26", num(0.5)}, {"N32", txt("stu")}, {"N34", txt("DN300")}});
    topic.addProject(2, {});
    topic.addProfile(main);
    // S1 at 0 (first point), a terrain point at 20, S2 at 50, S3 at 90.
    topic.addRoutePoint(main, "PZ", 0.0,
                        {{"N11", txt("S1")}, {"N14", num(90)}, {"N20", num(101.0)}, {"N22", num(101.0)},
                         {"N103", num(0.3)}, {"N98", num(0.33)}, {"N99", num(0.3)}});
    // Has no N103, N98 or N99, so sizes found here after a walk must have come from S2.
    topic.addRoutePoint(main, "punkt", 20.0, {{"N11", txt("T1")}, {"N12", num(20)}, {"N14", num(90)}});
    topic.addRoutePoint(main, "PZ", 50.0,
                        {{"N11", txt("S2")}, {"N12", num(50)}, {"N14", num(90)}, {"N19", num(0.05)},
                         {"N20", num(100.9)}, {"N21", num(0.01)}, {"N22", num(100.4)}, {"N103", num(0.3)},
                         {"N98", num(0.33)}, {"N99", num(0.3)}, {"N70", txt("1,1")}});
    // N26 is entered as 0, which must count as an entry and outrank the project's 0.5.
    topic.addRoutePoint(main, "PZ", 90.0,
                        {{"N11", txt("S3")}, {"N12", num(40)}, {"N13", num(-20)}, {"N14", num(100)},
                         {"N19", num(0.1)}, {"N20", num(100.3)}, {"N21", num(0.005)}, {"N22", num(100.1)},
                         {"N103", num(0.4)}, {"N98", num(0.44)}, {"N99", num(0.4)}, {"N26", num(0)}});
  }
  // Reads the whole route table, not just the located profile. The fixture's records come first as
  // S1, T1, S2, S3, and the tests index them by that order.
  std::vector<db::Record> route() { return topic.rows("Baza3.db"); }

  support::TopicBuilder topic;
  const ProfileKey main{1, 1, 0, 0};
};

// Values travel backwards along the route: a node receives those of the next node, while sizes
// missing on a terrain point come from the node that ends its segment. The results are read from
// the stored records, so a change that was never posted would fail here.
TEST_F(CursorWalks, PropagationWritesEveryRecordOfTheWorkProfile) {
  // A second profile whose records must stay untouched.
  const ProfileKey other{1, 2, 0, 0};
  topic.addProfile(other);
  topic.addRoutePoint(other, "PZ", 0.0, {{"N11", txt("X1")}});

  support::TestWorkCursors c(topic);
  c.locateProfile(main);
  PropagateSegmentValues({c.trasaPom, c.trasaAll, c.profilePom, c.projektyPom});
  EXPECT_EQ(c.trasaAll.field("N11").asString(), "S1");  // the walk ends on the first record
  EXPECT_FALSE(c.trasaAll.isEditing());

  const auto rows = route();
  // Stops the test before rows[4] is touched if a record is missing; the fifth is X1 of the other
  // profile.
  ASSERT_EQ(rows.size(), 5u);
  const db::Record& s1 = rows[0];
  const db::Record& t1 = rows[1];
  const db::Record& s2 = rows[2];
  const db::Record& s3 = rows[3];

  // Last node.
  EXPECT_EQ(numberOf(s3, "N48"), 0.0);
  // With no node after S3, N112 and N117 are left empty, whereas N48, N54 and N56 are set to 0.
  EXPECT_TRUE(fieldOf(s3, "N112").isEmpty());
  EXPECT_TRUE(fieldOf(s3, "N117").isEmpty());
  EXPECT_EQ(numberOf(s3, "N54"), 0.0);
  EXPECT_EQ(numberOf(s3, "N55"), 100.1);
  EXPECT_EQ(numberOf(s3, "N56"), 0.0);
  EXPECT_NEAR(numberOf(s3, "N57"), -0.005, 1e-12);
  EXPECT_NEAR(numberOf(s3, "N61"), 130, 1e-9);
  EXPECT_NEAR(numberOf(s3, "N104"), 1.15, 1e-12);  // K4 entered as 0 on the node: vertical walls

  // S2 carries S3's values; its entered bottom width wins.
  EXPECT_EQ(numberOf(s2, "N48"), -20.0);
  // S3's N20 arrives here as N112, its N103 as N117, its N19 as N54 and its N21 as N56. N57 is
  // S2's own N21 with the sign turned: 0.01 gives -0.01.
  EXPECT_EQ(numberOf(s2, "N112"), 100.3);
  EXPECT_EQ(numberOf(s2, "N117"), 0.4);
  EXPECT_EQ(numberOf(s2, "N54"), 0.1);
  EXPECT_EQ(numberOf(s2, "N56"), 0.005);
  EXPECT_NEAR(numberOf(s2, "N57"), -0.01, 1e-12);
  EXPECT_NEAR(numberOf(s2, "N61"), 150, 1e-9);
  // The width was typed as "1,1" in N70, so a decimal comma has to be understood.
  EXPECT_NEAR(numberOf(s2, "N104"), 1.1, 1e-12);

  // The terrain point lies on S2's segment.
  EXPECT_EQ(numberOf(t1, "N103"), 0.3);
  EXPECT_NEAR(numberOf(t1, "N98"), 0.33, 1e-12);
  // A terrain point is no node and gets none of the next node's values.
  EXPECT_TRUE(fieldOf(t1, "N48").isEmpty());
  EXPECT_NEAR(numberOf(t1, "N104"), 0.3 + 0.4, 1e-12);  // project K4 0.5: sloped walls

  // First node: length 0.
  EXPECT_EQ(numberOf(s1, "N57"), 0.0);
  // Both values are S2's (N103 0.3 and N19 0.05), so the terrain point in between is passed over.
  EXPECT_EQ(numberOf(s1, "N117"), 0.3);
  EXPECT_EQ(numberOf(s1, "N54"), 0.05);

  EXPECT_TRUE(fieldOf(rows[4], "N61").isEmpty());  // the other profile
}

// The profile's N26 is 0 and the project's is 0.5. The profile's must win because it is present,
// whatever its value; taking 0 for "not entered" would fall back to the sloped walls, on which the
// terrain point above gets 0.7 for the same 0.3.
TEST_F(CursorWalks, ProfileTrenchTangentOutranksTheProject) {
  topic.addProfile({1, 3, 0, 0}, {{"N26", num(0)}});
  topic.addRoutePoint({1, 3, 0, 0}, "PZ", 0.0, {{"N11", txt("A")}, {"N103", num(0.3)}});
  support::TestWorkCursors c(topic);
  c.locateProfile({1, 3, 0, 0});
  PropagateSegmentValues({c.trasaPom, c.trasaAll, c.profilePom, c.projektyPom});
  EXPECT_NEAR(c.trasaAll.field("N104").asFloat(), 1.0, 1e-12);  // stored 0 counts: vertical walls
}

// N62 holds the drop, N63 the start level, N64 the slope and N65 the end level. Reconciling may
// move the route cursor to the neighbour whose entry it clears and leaves it there, so the order
// of the steps matters: several of them start from the record where the previous one ended.
TEST_F(CursorWalks, ReconcileOnTheNodeAndItsNeighbours) {
  support::TestWorkCursors c(topic);
  c.locateProfile(main);
  // An ASSERT in a lambda leaves just the lambda, so a node that is not found is reported but the
  // test runs on.
  auto setInputs = [&](const char* pkt, const char* o1, const char* o2, const char* o3, const char* o4) {
    ASSERT_TRUE(c.locateNode(pkt));
    c.trasaPom.edit();
    c.trasaPom.field("N62").setAsString(o1);
    c.trasaPom.field("N63").setAsString(o2);
    c.trasaPom.field("N64").setAsString(o3);
    c.trasaPom.field("N65").setAsString(o4);
    c.trasaPom.post();
  };
  setInputs("S1", "", "", "", "100.5");
  setInputs("S2", "0.1", "100", "0.5", "99");
  setInputs("S3", "0.2", "98", "->", "97");

  // Type P, start level entered: the drop of the same node goes.
  ASSERT_TRUE(c.locateNode("S2"));
  ReconcileSegmentInputs(SegmentInput::StartLevel, c.trasaPom, 'P');
  EXPECT_EQ(c.trasaPom.field("N62").asString(), "");
  EXPECT_EQ(c.trasaPom.field("N63").asString(), "100");

  // Type K, drop entered on S3: the end level of S2 goes (S2 is not the first node).
  ASSERT_TRUE(c.locateNode("S3"));
  ReconcileSegmentInputs(SegmentInput::Drop, c.trasaPom, 'K');
  // The cursor has moved from S3 back to S2, and the next call relies on that instead of locating
  // S2 again.
  EXPECT_EQ(c.trasaPom.field("N11").asString(), "S2");
  EXPECT_EQ(c.trasaPom.field("N65").asString(), "");

  // Type K, drop entered on S2: its previous node is the first one, kept.
  ReconcileSegmentInputs(SegmentInput::StartLevel, c.trasaPom, 'K');  // S2: clears its slope
  EXPECT_EQ(c.trasaPom.field("N64").asString(), "");
  // S2's drop was cleared by the first step, so it is entered again before its reconciliation is
  // tried.
  c.trasaPom.edit();
  c.trasaPom.field("N62").setAsString("0.3");
  c.trasaPom.post();
  ReconcileSegmentInputs(SegmentInput::Drop, c.trasaPom, 'K');
  // The cursor moves to the first node even though nothing is cleared there, which is why S2 must
  // be located again below.
  EXPECT_EQ(c.trasaPom.field("N11").asString(), "S1");
  EXPECT_EQ(c.trasaPom.field("N65").asString(), "100.5");

  // Type K, end level on S2: S3's drop goes.
  ASSERT_TRUE(c.locateNode("S2"));
  c.trasaPom.edit();
  c.trasaPom.field("N65").setAsString("99.5");
  c.trasaPom.post();
  ReconcileSegmentInputs(SegmentInput::EndLevel, c.trasaPom, 'K');
  EXPECT_EQ(c.trasaPom.field("N11").asString(), "S3");
  EXPECT_EQ(c.trasaPom.field("N62").asString(), "");

  // An arrow slope clears nothing, and an arrow survives an end level.
  ReconcileSegmentInputs(SegmentInput::Slope, c.trasaPom, 'P');
  // Still on S3, where the previous step ended. Its levels "98" and "97" and the arrow all have to
  // outlast both calls.
  ReconcileSegmentInputs(SegmentInput::EndLevel, c.trasaPom, 'P');
  EXPECT_EQ(c.trasaPom.field("N63").asString(), "98");
  EXPECT_EQ(c.trasaPom.field("N64").asString(), "->");
  EXPECT_EQ(c.trasaPom.field("N65").asString(), "97");

  // What was cleared is stored.
  const auto rows = route();
  // S2 keeps its own drop: under type K an end level clears the drop of the following node, not
  // that of the node itself.
  EXPECT_EQ(textOf(rows[2], "N62"), "0.3");
  EXPECT_EQ(textOf(rows[2], "N65"), "99.5");
  EXPECT_EQ(textOf(rows[3], "N62"), "");
}

// The first argument chooses the cursor that is written: "Trasa" the route record, "Armatura" the
// object record. Short entries such as "stu", "hyd" and "nad" come out as full words in capitals.
TEST_F(CursorWalks, TypeRefreshOfNodesAndFittings) {
  topic.addObject(main, "arm", 30.0, {{"N32", txt("hyd")}, {"N33", txt("nad")}, {"N29", txt("0,2")}});
  support::TestWorkCursors c(topic);
  c.locateProfile(main);

  // S2 has no type of its own: the project's "stu" applies.
  ASSERT_TRUE(c.locateNode("S2"));
  c.trasaPom.edit();
  // A word typed beforehand, to show that the refresh replaces it.
  c.trasaPom.field("N31").setAsString("typed");
  c.trasaPom.field("N33").setAsString("spadowa");
  c.trasaPom.field("N36").setAsString("1.2");
  c.trasaPom.post();
  BuildArmatureDescription("Trasa", c.trasaPom, c.obiektyPom, c.projektyPom);
  EXPECT_TRUE(c.trasaPom.isEditing());  // not posted
  c.trasaPom.post();
  EXPECT_EQ(c.trasaPom.field("N31").asString(), "Pref.");
  EXPECT_EQ(c.trasaPom.field("N82").asString(), "128");
  EXPECT_EQ(c.trasaPom.field("N83").asString(), "STUDNIA");
  EXPECT_EQ(c.trasaPom.field("N84").asString(), "SPADOWA");
  EXPECT_EQ(c.trasaPom.field("N32").asString(), "");  // the entry stays as typed

  c.obiektyPom.first();
  BuildArmatureDescription("Armatura", c.trasaPom, c.obiektyPom, c.projektyPom);
  // The refresh leaves the record in edit state, so the caller has to post it.
  c.obiektyPom.post();
  EXPECT_EQ(c.obiektyPom.field("N82").asString(), "256");
  EXPECT_EQ(c.obiektyPom.field("N83").asString(), "HYDRANT");
  EXPECT_EQ(c.obiektyPom.field("N84").asString(), "NADZIEMNY");
  EXPECT_DOUBLE_EQ(c.obiektyPom.field("N76").asFloat(), 0.2);
  EXPECT_DOUBLE_EQ(c.obiektyPom.field("N77").asFloat(), 0.05);
  EXPECT_EQ(c.obiektyPom.field("N31").asString(), "");  // a fitting keeps no system word
}

// Follows the designation from entry to sizes for three nodes: one that falls back on the project,
// one with its own entry and a configured row, and the start node.
TEST_F(CursorWalks, SegmentDescriptionOverTheDescriptionCursor) {
  topic.addDescriptionRow(1, 3, "DN250", {{"N27", txt("250")}, {"N39", txt("Rura PP")}});
  topic.addDescriptionRow(2, 3, "DN300", {{"N27", txt("999")}});  // another project's row
  support::TestWorkCursors c(topic);
  c.locateProfile(main);
  CursorDescriptionRows rows(c.cfgTxtPom);
  DescriptionVocabulary v;
  std::array<std::int32_t, 29> flags{};
  v.InitDescriptionLabels(rows, LabelInputsOf(c.projektyPom, flags));
  // Counts one row, not two, since the DN300 row belongs to project 2.
  EXPECT_EQ(v.count(DescriptionKind::Segments), 1);

  const SegmentDescriptionCursors cursors{c.trasaPom, c.profilePom, c.projektyPom, rows};
  // S2: no entry of its own; the project's DN300 applies, which has no row here.
  ASSERT_TRUE(c.locateNode("S2"));
  // No edit() comes first: the call puts the record in edit state itself and leaves the post to
  // the caller.
  BuildSegmentDescription(cursors, v, flags, '.');
  c.trasaPom.post();
  EXPECT_NEAR(c.trasaPom.field("N103").asFloat(), 0.3, 1e-12);
  // Without a configured row the number in DN300 gives N103 as 0.3, and N96 is 1.1 times that. The
  // 999 of project 2 must not show up here.
  EXPECT_NEAR(c.trasaPom.field("N96").asFloat(), 0.33, 1e-12);
  EXPECT_EQ(c.trasaPom.field("M10").asInteger(), 300);
  EXPECT_EQ(c.trasaPom.field("N89").asString(), "DN300");
  EXPECT_EQ(c.cfgTxtPom.filter(), "(N1 = 3)");  // the lookup leaves its filter set
  EXPECT_TRUE(c.cfgTxtPom.filtered());

  // S3 with its own designation and a configured row.
  ASSERT_TRUE(c.locateNode("S3"));
  c.trasaPom.edit();
  // Typed in small letters, yet it must find the row keyed "DN250".
  c.trasaPom.field("N69").setAsString("dn250");
  c.trasaPom.field("N66").setAsString("x");
  BuildSegmentDescription(cursors, v, flags, '.');
  c.trasaPom.post();
  EXPECT_NEAR(c.trasaPom.field("N96").asFloat(), 0.25, 1e-12);
  // With a row, its 250 is taken as N96 and N103 is worked back from it: 0.25 / 1.1 / 20 is about
  // 0.01136, and twice that off 0.25 leaves about 0.2273.
  EXPECT_NEAR(c.trasaPom.field("N103").asFloat(), 0.25 - 2 * 0.25 / 1.1 / 20, 1e-12);
  EXPECT_NEAR(c.trasaPom.field("N77").asFloat(), 0.25 - 2 * 0.25 / 1.1 / 20, 1e-12);
  EXPECT_TRUE(c.trasaPom.field("N66").isNull());
  EXPECT_EQ(c.trasaPom.field("N89").asString(), "Rura PP");
  EXPECT_EQ(c.trasaPom.field("N91").asString(), "Rura PP");
  EXPECT_EQ(c.trasaPom.field("N93").asString(), "Rura PP");

  // The start node has no designation: its sizes are emptied.
  ASSERT_TRUE(c.locateNode("S1"));
  BuildSegmentDescription(cursors, v, flags, '.');
  c.trasaPom.post();
  // The fixture stored 0.3 here, so the field was really emptied, and the project's DN300 was not
  // used for a start node.
  EXPECT_TRUE(c.trasaPom.field("N103").isNull());
  EXPECT_TRUE(c.trasaPom.field("N96").isNull());
  EXPECT_EQ(c.trasaPom.field("M10").asInteger(), 0);
}

// The profile names S2 in its N11, so its start node B1 is a joint and must not be emptied as S1
// is above. The 0.3 that stays also shows that the profile's own "200" is not applied.
TEST_F(CursorWalks, JoinedBranchStartNodeKeepsItsSizes) {
  const ProfileKey branch{1, 1, 2, 0};
  topic.addProfile(branch, {{"N11", txt("S2")}, {"N34", txt("200")}});
  topic.addRoutePoint(branch, "PZ", 0.0, {{"N11", txt("B1")}, {"N103", num(0.3)}, {"N96", num(0.33)}});
  support::TestWorkCursors c(topic);
  c.locateProfile(branch);
  CursorDescriptionRows rows(c.cfgTxtPom);
  DescriptionVocabulary v;
  std::array<std::int32_t, 29> flags{};
  ASSERT_TRUE(c.locateNode("B1"));
  BuildSegmentDescription({c.trasaPom, c.profilePom, c.projektyPom, rows}, v, flags, '.');
  c.trasaPom.post();
  EXPECT_NEAR(c.trasaPom.field("N103").asFloat(), 0.3, 1e-12);
  EXPECT_NEAR(c.trasaPom.field("N96").asFloat(), 0.33, 1e-12);
  // Not stored beforehand: it is filled from the N103 that was kept.
  EXPECT_NEAR(c.trasaPom.field("N77").asFloat(), 0.3, 1e-12);
}

// Rows are searched by the kind key first and by the type key if that finds nothing, within the
// located project.
TEST_F(CursorWalks, DescriptionLookupsThroughTheCursor) {
  topic.addDescriptionRow(1, 2, "Studnia", {{"N39", txt("Studnia betonowa")}, {"N27", txt("1000")}});
  topic.addDescriptionRow(1, 2, "spadowa", {{"N39", txt("Studnia spadowa")}});
  topic.addDescriptionRow(2, 2, "STUDNIA", {{"N39", txt("project 2")}});
  support::TestWorkCursors c(topic);
  c.locateProfile(main);
  CursorDescriptionRows rows(c.cfgTxtPom);
  DescriptionVocabulary v;
  std::array<std::int32_t, 29> flags{};
  // Index 11 is the option row that CB1103 belongs to; the bit turns the status word into "Istn.".
  flags[11] = option::CB1103.value;
  v.InitDescriptionLabels(rows, LabelInputsOf(c.projektyPom, flags));
  EXPECT_EQ(v.count(DescriptionKind::PointTypes), 2);
  EXPECT_EQ(at(v.labels().statusWord, DescriptionLevel::Full), "Istn.");
  EXPECT_EQ(at(v.labels().connectionPhrase, DescriptionLevel::Full), "włączenie do kanału");

  EXPECT_TRUE(v.ApplyPointTypeDescription(rows, "studnia", "kaskadowa"));
  EXPECT_EQ(v.pointTypeConfig.opis1, "Studnia betonowa");
  EXPECT_EQ(v.pointTypeConfig.rc1, "1000");
  // The filter left behind is that of the last search, for "studnia": s is letter 18 when a is 0.
  EXPECT_EQ(c.cfgTxtPom.filter(), "(N1 = 2) and (N2 = 18)");
  EXPECT_TRUE(v.ApplyPointTypeDescription(rows, "STUDNIA", "Spadowa"));
  EXPECT_EQ(v.pointTypeConfig.opis1, "Studnia spadowa");
}

// The keys are N32 and N33 of the record the object cursor stands on. "PVC" has no row, so the
// first object is found through "kan.".
TEST_F(CursorWalks, UtilityLookupKeyedByTheCurrentObject) {
  topic.addDescriptionRow(1, 1, "KAN.", {{"N39", txt("kanał sanitarny")}, {"N34", txt("0.3")}});
  topic.addObject(main, "uzbr", 12.0, {{"N32", txt("kan.")}, {"N33", txt("PVC")}});
  topic.addObject(main, "uzbr", 14.0, {{"N32", txt("gaz.")}});
  support::TestWorkCursors c(topic);
  c.locateProfile(main);
  CursorDescriptionRows rows(c.cfgTxtPom);
  DescriptionVocabulary v;
  std::array<std::int32_t, 29> flags{};
  v.InitDescriptionLabels(rows, LabelInputsOf(c.projektyPom, flags));
  c.obiektyPom.first();
  EXPECT_TRUE(ApplyUtilityDescription(v, rows, c.obiektyPom));
  EXPECT_EQ(v.utilityConfig.opis1, "kanał sanitarny");
  EXPECT_EQ(v.utilityConfig.dn, "0.3");
  c.obiektyPom.next();
  EXPECT_FALSE(ApplyUtilityDescription(v, rows, c.obiektyPom));
  // The texts found for the first object must not linger after a miss.
  EXPECT_EQ(v.utilityConfig, DescriptionConfigTexts{});
}

}  // namespace
}  // namespace computation
