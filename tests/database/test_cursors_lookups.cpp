// Seeks and lookups of the work cursors on one profile's route: where each
// leaves its cursor, levels at a chainage, values with a project default.
#include <gtest/gtest.h>

#include <cmath>

#include "database/number_text.h"
#include "test_cursors_fixture.h"

namespace {

using namespace cursors_test;
using support::CallKind;

// Drives the seeks and lookups of TDP over a five-record route and checks both the answer and the
// record where the cursor is left. SetUp writes the route rows first, then builds the Cursors,
// puts the user on kRoute and moves the work project before the work profile. The tests call dp()
// and read a cursor's place through pkt(). Records keep the chainage in N8, while several seeks
// take it multiplied by 100 as an integer key.
const ProfileKey kRoute{1, 1, 0, 0};

class CursorsLookups : public ::testing::Test {
 protected:
  Topic topic;
  // Held by pointer so that construction can wait until the route rows exist. It keeps a reference
  // to topic, so it must go first, which TearDown sees to.
  std::unique_ptr<Cursors> c;

  void SetUp() override {
    auto& t = topic.topic;
    t.addRoutePoint(kRoute, "PZ", 0.0, {{"N11", txt("S1")}, {"N17", num(100.0)}, {"N18", num(99.0)}, {"N22", num(52.0)}});
    t.addRoutePoint(kRoute, "punkt", 5.0, {{"N17", num(100.5)}, {"N18", num(99.5)}});
    // The later node of a segment holds both of its levels: N20 at the segment's start and N22 at
    // its end. So 51.9 and 51.5 here belong to the stretch from 0 to 10.
    t.addRoutePoint(kRoute, "PZ", 10.0,
                    {{"N11", txt("PZ3")}, {"N17", num(101.0)}, {"N18", num(100.0)}, {"N34", txt("b400")},
                     {"N85", num(1.0)}, {"N20", num(51.9)}, {"N22", num(51.5)}});
    t.addRoutePoint(kRoute, "PW", 20.0,
                    {{"N11", txt("S3")}, {"N17", num(103.0)}, {"N18", num(102.0)}, {"N20", num(51.0)}, {"N22", num(50.0)}});
    t.addRoutePoint(kRoute, "punkt", 25.0, {{"N17", num(104.0)}, {"N18", num(103.0)}});
    c = std::make_unique<Cursors>(topic);
    c->userOn(kRoute);
    c->dp.LocateWorkProject();
    c->dp.LocateWorkProfile();
  }
  void TearDown() override { c.reset(); }

  database::TDP& dp() { return c->dp; }
  // Gives "" only for an empty set. Past the end of a set with records it still reads N11, so such
  // a seek has to be checked with eof().
  std::string pkt(db::Dataset& ds) { return ds.eof() && ds.isEmpty() ? "" : ds.field("N11").asString(); }
  // Moves TrasaAll to the named node as a side effect.
  std::int32_t nrOf(std::string_view name) {
    EXPECT_TRUE(dp().TrasaAll.locate("N11", {db::Value::text(std::string(name))}));
    return static_cast<std::int32_t>(dp().TrasaAll.field("N10").asInteger());
  }
};

// TI follows N17 and TP follows N18. At 2.5, halfway between 100.0 and 100.5, TI gives 100.25;
// before the first record or past the last the end record's level holds, so 40.0 still gives
// 104.0.
TEST_F(CursorsLookups, TerrainLevelAtInterpolatesAndClamps) {
  struct Case {
    const char* kind;
    double x, level;
  } cases[] = {
      {"TI", -3.0, 100.0}, {"TI", 0.0, 100.0},  {"TI", 2.5, 100.25}, {"TI", 5.0, 100.5},  {"TI", 15.0, 102.0},
      {"TI", 25.0, 104.0}, {"TI", 40.0, 104.0}, {"TP", 2.5, 99.25},  {"TP", 22.5, 102.5}, {"RT", 7.5, 100.75},
  };
  for (const Case& k : cases) {
    EXPECT_NEAR(dp().TerrainLevelAt(5, k.kind, k.x), k.level, 1e-9) << k.kind << " at " << k.x;
  }
  // Between two records TerenSpr ends on the later one.
  dp().TerrainLevelAt(5, "TI", 12.0);
  EXPECT_EQ(pkt(dp().TerenSpr), "S3");
  // With fewer than two records known the current record answers, unmoved.
  dp().TerenSpr.first();
  // Now on the record at 5.0, whose N17 is 100.5. Interpolating at 20.0 would give 103.0, so the
  // result shows that the count of 1 switched it off.
  dp().TerenSpr.next();
  EXPECT_DOUBLE_EQ(dp().TerrainLevelAt(1, "TI", 20.0), 100.5);
  EXPECT_DOUBLE_EQ(dp().TerenSpr.field("N8").asFloat(), 5.0);
}

TEST_F(CursorsLookups, InvertLevelAtUsesTheSegmentEndsAndBendSizes) {
  auto at = [&](double x) {
    // The seek comes first because InvertLevelAt works from where TrasaSpr stands. For 15.0 the
    // key is 1500 and the cursor lands on S3, the later node of the segment.
    dp().SeekRoutePointAfter(database::Round(x * 100.0));
    return dp().InvertLevelAt(x);
  };
  // The node at 10 is a bend ("b400", 1.0 m): the segment's line starts at 10.5.
  EXPECT_NEAR(at(15.0), 51.0 - 1.0 * 4.5 / 9.5, 1e-9);
  EXPECT_EQ(pkt(dp().TrasaSpr), "S3");
  EXPECT_DOUBLE_EQ(at(20.0), 50.0);
  EXPECT_DOUBLE_EQ(at(30.0), 50.0);  // beyond the last node
  // Before the first node the first segment is extended; ends at 9.5.
  EXPECT_NEAR(at(-5.0), 51.9 + (51.5 - 51.9) * (-5.0) / 9.5, 1e-9);
  // The seek with key -500 stops on S1, which has no segment before it, so InvertLevelAt itself
  // steps on to PZ3 and uses the levels stored there.
  EXPECT_EQ(pkt(dp().TrasaSpr), "PZ3");
}

// The nodes have keys 0, 1000 and 2000, and the "punkt" records at 500 and 2500 are passed over.
// The seek before accepts an equal key and falls back to S1 below the first node; the seek after
// is strict, so 0 gives PZ3 and 2000 runs past the end.
TEST_F(CursorsLookups, NodeSeeksByChainageKey) {
  struct Case {
    std::int64_t key;
    const char* before;     // SeekRoutePointBefore
    const char* after;      // SeekRoutePointAfter ("" past the end)
    const char* atOrBefore; // SeekRouteNodeAtOrBefore
  } cases[] = {
      {-100, "S1", "S1", "S1"}, {0, "S1", "PZ3", "S1"}, {1500, "PZ3", "S3", "PZ3"},
      {2000, "S3", "", "S3"},   {9000, "S3", "", "S3"},
  };
  for (const Case& k : cases) {
    dp().SeekRoutePointBefore(k.key);
    EXPECT_EQ(pkt(dp().TrasaSpr), k.before) << k.key;
    dp().SeekRoutePointAfter(k.key);
    if (*k.after)
      EXPECT_EQ(pkt(dp().TrasaSpr), k.after) << k.key;
    else
      EXPECT_TRUE(dp().TrasaSpr.eof()) << k.key;
    dp().SeekRouteNodeAtOrBefore(k.key);
    EXPECT_EQ(pkt(dp().TrasaPom), k.atOrBefore) << k.key;
  }
  // Takes the chainage itself, not the key multiplied by 100.
  dp().LocateRouteNodeByMb(10.0);
  EXPECT_EQ(pkt(dp().TrasaPom), "PZ3");
  dp().LocateRouteNodeByMb(0.0);
  EXPECT_EQ(pkt(dp().TrasaPom), "S1");
  dp().LocateRouteNodeByMb(12.0);  // no node there: the first one beyond
  EXPECT_EQ(pkt(dp().TrasaPom), "S3");
}

TEST_F(CursorsLookups, SeeksByRecordNumber) {
  const std::int32_t s3 = nrOf("S3"), pz3 = nrOf("PZ3");
  dp().SeekRouteNodeByNr(s3);
  EXPECT_EQ(pkt(dp().TrasaPom), "S3");
  dp().SeekRouteRecordByNr(pz3);
  EXPECT_EQ(pkt(dp().TrasaAll), "PZ3");
  dp().SeekRouteNodeByNr(99999);  // none: past the end
  EXPECT_TRUE(dp().TrasaPom.eof());
}

// The record at 25.0 lies past the last node at 20.0, so both cursors leave it out; WykopyAll also
// leaves out the starting record at 0.0.
TEST_F(CursorsLookups, SegmentCursorsEndAtTheLastNodeAndLeaveTrasaPomThere) {
  std::vector<double> pom, all;
  for (dp().WykopyPom.first(); !dp().WykopyPom.eof(); dp().WykopyPom.next())
    pom.push_back(dp().WykopyPom.field("N8").asFloat());
  EXPECT_EQ(pom, (std::vector<double>{0.0, 5.0, 10.0, 20.0}));
  for (dp().WykopyAll.first(); !dp().WykopyAll.eof(); dp().WykopyAll.next())
    all.push_back(dp().WykopyAll.field("N8").asFloat());
  EXPECT_EQ(all, (std::vector<double>{5.0, 10.0, 20.0}));
  // Starting from S1 proves that SeekSegmentByMb moved TrasaPom to S3.
  dp().TrasaPom.first();
  dp().SeekSegmentByMb(10.0);
  EXPECT_DOUBLE_EQ(dp().WykopyPom.field("N8").asFloat(), 10.0);
  EXPECT_EQ(pkt(dp().TrasaPom), "S3");
}

// "~PZ3" finds the node stored as "PZ3", an empty reference counts as found and gives the first
// node, and letter case matters. The failed call with false stays silent, the failed one with true
// records one message.
TEST_F(CursorsLookups, FindRoutePointRef) {
  EXPECT_TRUE(dp().FindRoutePointRef("~PZ3", true));
  EXPECT_EQ(pkt(dp().TrasaSpr), "PZ3");
  EXPECT_TRUE(dp().FindRoutePointRef("", true));
  EXPECT_EQ(pkt(dp().TrasaSpr), "S1");
  EXPECT_FALSE(dp().FindRoutePointRef("pz3", false));
  EXPECT_TRUE(topic.messages.calls().empty());
  EXPECT_FALSE(dp().FindRoutePointRef("?pz3", true));
  ASSERT_EQ(topic.messages.calls().size(), 1u);
  const auto& m = topic.messages.calls()[0];
  EXPECT_FALSE(m.logged);
  EXPECT_EQ(m.caption, "Nieodpowiednia wartość!");
  EXPECT_EQ(m.line1, "Brak danych o lokalizacji");
  EXPECT_EQ(m.line2, "Podany punkt nie jest określony w trasie.");
}

TEST_F(CursorsLookups, LevelJumps) {
  EXPECT_FALSE(dp().HasLevelJumps());
  ASSERT_TRUE(dp().TrasaAll.locate("N11", {txt("PZ3")}));
  dp().TrasaAll.edit();
  dp().TrasaAll.field("N41").setAsInteger(-1);
  dp().TrasaAll.post();
  EXPECT_TRUE(dp().HasLevelJumps());
  EXPECT_EQ(pkt(dp().TerenSpr), "PZ3");
}

// The profile's value unless its field is empty; a stored 0 or a negative
// value counts. Project 1 holds K4 = 1.5 and RN1 = 3.
TEST_F(CursorsLookups, ProfileOrProjectValueRules) {
  // The rows separate an empty field from a stored number: N26 cleared gives the project's 1.5,
  // but N26 set to 0.0 gives 0.0. N23 is empty in the project as well and gives 0.0.
  struct Case {
    int n;
    std::optional<double> profileValue;  // nullopt: the field stays empty
    double expected;
  } cases[] = {
      {26, std::nullopt, 1.5}, {26, 0.0, 0.0},  {26, -2.0, -2.0}, {26, 0.25, 0.25},
      {19, std::nullopt, 3.0}, {23, std::nullopt, 0.0}, {20, 7.0, 7.0},
      {21, 5.0, 0.0},  // not one of the fields with a project default
      {34, 5.0, 0.0},
  };
  for (const Case& k : cases) {
    const std::string name = "N" + std::to_string(k.n);
    dp().LocateWorkProfile(1, 0, 0);
    dp().ProfilePom.edit();
    if (k.profileValue)
      dp().ProfilePom.field(name).setAsFloat(*k.profileValue);
    else
      dp().ProfilePom.field(name).clear();
    dp().ProfilePom.post();
    dp().LocateWorkProfile(1, 0, 0);
    EXPECT_DOUBLE_EQ(dp().ProfileOrProjectValue(k.n), k.expected) << name;
  }
}

TEST_F(CursorsLookups, ProfileOrProjectTextKeepsBlanks) {
  auto setDn = [&](const char* v) {
    dp().ProfilePom.edit();
    dp().ProfilePom.field("N34").setAsString(v);
    dp().ProfilePom.post();
    dp().LocateWorkProfile(1, 0, 0);
  };
  EXPECT_EQ(dp().ProfileOrProjectText(34, 34), "200");
  setDn("315");
  EXPECT_EQ(dp().ProfileOrProjectText(34, 34), "315");
  setDn("   ");  // blanks are a text of their own
  EXPECT_EQ(dp().ProfileOrProjectText(34, 34), "   ");
  // Reading the table again shows that the blanks were really stored and did not just survive in
  // the cursor.
  dp().ProfilePom.reloadFromFile();
  dp().LocateWorkProfile(1, 0, 0);
  EXPECT_EQ(dp().ProfileOrProjectText(34, 34), "   ");
  setDn("");
  EXPECT_EQ(dp().ProfileOrProjectText(34, 34), "200");
}

// A letter in the profile wins over the option: flags[14] = 1 alone gives "K", but with "p" in N32
// the answer is "P". For "ściek" the whole letter has to be raised to "Ś", not one byte of it.
TEST_F(CursorsLookups, Letters) {
  database::OptionFlagTable flags{};
  auto setProfile = [&](const char* field, const char* v) {
    dp().ProfilePom.edit();
    dp().ProfilePom.field(field).setAsString(v);
    dp().ProfilePom.post();
    dp().LocateWorkProfile(1, 0, 0);
  };
  EXPECT_EQ(dp().ProfileTypeLetter(flags), "P");
  flags[14] = 1;
  EXPECT_EQ(dp().ProfileTypeLetter(flags), "K");
  setProfile("N32", "p");
  EXPECT_EQ(dp().ProfileTypeLetter(flags), "P");
  EXPECT_EQ(dp().ProfileKindLetter(), "P");
  setProfile("N33", "ściek");
  EXPECT_EQ(dp().ProfileKindLetter(), "Ś");
  const std::pair<std::int32_t, const char*> refs[] = {{0, "D"}, {1, "O"}, {2, "S"}, {3, "L"}, {4, ""}, {-1, ""}};
  for (auto [word, letter] : refs) {
    flags[15] = word;
    EXPECT_EQ(dp().LevelReferenceLetter(flags), letter) << word;
  }
}

}  // namespace
