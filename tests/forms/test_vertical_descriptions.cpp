// The vertical descriptions of a small profile rebuilt from its objects and
// route nodes: which objects and nodes give records, the fields each kind of
// record takes, the angle texts by the option switches, and the levels of
// the connections in axis and invert mode. Expected records are worked out
// by hand from the description rules.

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <optional>
#include <string>
#include <vector>

#include "computation/description_vocabulary.h"
#include "database/option_bits.h"
#include "forms/vertical_descriptions.h"
#include "support/user_view_topic.h"
#include "support/param_names.h"

namespace {

namespace o = database::option;
using support::FieldValues;
using support::ProfileKey;

db::Value num(double v) { return db::Value::number(v); }
db::Value txt(const char* t) { return db::Value::text(t); }

// One stored description, field by field as the table gives it back.
struct StoredField {
  bool empty = true;
  std::string text;
  double number = 0;
  std::int64_t integer = 0;
};
struct Stored {
  std::map<std::string, StoredField> fields;
  std::string text(const char* n) const { return fields.at(n).text; }
  bool empty(const char* n) const { return fields.at(n).empty; }
  double number(const char* n) const { return fields.at(n).number; }
  std::int64_t integer(const char* n) const { return fields.at(n).integer; }
};

class VerticalDescriptions : public support::UserViewTopic {
 protected:
  const ProfileKey p{1, 1, 0, 0};
  database::OptionFlagTable flags{};
  const computation::LevelTexts angleLabels{"Kąt = ", "K. ", "K "};

  // The topic: three nodes (S1 with a text, S2 with an angle of 30°, an
  // inflow and texts, S3 with nothing), a start connection from the
  // profile, and objects of every kind.
  void build(double kt) {
    topic.addProject(1, {{"N13", num(kt)}, {"N8", num(12.5)}, {"N5", db::Value::integer(3)}});
    topic.addProfile(p, {{"N11", txt("P1")},
                         {"N41", num(100.0)},
                         {"N42", num(1.5)},
                         {"N43", num(0.2)},
                         {"N44", num(0.25)},
                         {"N49", txt("Włączenie P1")},
                         {"N50", txt("Wł. P1")},
                         {"N51", txt("W P1")}});
    topic.addRoutePoint(p, "PZ", 0.0, {{"N11", txt("S1")}, {"N88", txt("Studnia S1")}, {"N79", num(99.5)},
                                       {"N17", num(102.0)}, {"N18", num(101.9)}, {"N22", num(99.6)},
                                       {"N103", num(1.2)}});
    topic.addRoutePoint(p, "PZ", 40.0, {{"N11", txt("S2")},
                                        {"N48", num(30.0)},
                                        {"N88", txt("S2")},
                                        {"N92", txt("Studnia S2")},
                                        {"N79", num(99.1)},
                                        {"N22", num(99.2)},
                                        {"N103", num(1.0)},
                                        {"N113", num(101.2)},
                                        {"N118", num(0.3)},
                                        {"N126", txt("Przyk. 1")},
                                        {"N130", txt("Pk. 1")},
                                        {"N134", txt("P 1")}});
    topic.addRoutePoint(p, "PZ", 80.0, {{"N11", txt("S3")}});
    // Objects: a utility crossing, a road (at its middle), rails (own
    // chainage), a fitting, a building, and kinds that give no record.
    topic.addObject(p, "uzbr", 10.0, {{"N83", txt("KAN.")}, {"N32", txt("Kan.")}, {"N27", txt("a")},
                                      {"N28", txt("b")}, {"N78", num(101.0)}, {"N79", num(100.8)},
                                      {"N80", num(101.23456)}, {"N43", num(7.5)}, {"N82", txt("1")}});
    topic.addObject(p, "sk", 50.0, {{"N83", txt("DROGA")}, {"N85", num(6.0)}, {"N32", txt("Droga")}});
    topic.addObject(p, "uzbr", 60.0, {{"N83", txt("TORY")}, {"N12", num(20.0)}});
    topic.addObject(p, "arm", 20.0, {{"N83", txt("ZASUWA")}, {"N22", num(100.0)}, {"N20", num(0.2)},
                                     {"N79", num(99.0)}, {"N80", num(99.9)}});
    topic.addObject(p, "arm", 25.0, {{"N83", txt("BUDYNEK")}, {"N22", num(100.0)}, {"N20", num(0.4)},
                                     {"N79", num(102.34561)}});
    for (const char* kind : {"elem", "bloki", "odwiert", "warstwa"}) topic.addObject(p, kind, 30.0);
    openUserView();
    dp->LocateWorkProfile();
  }

  bool rebuild() {
    return forms::RebuildVerticalDescriptions({*dp, flags, angleLabels});
  }

  std::vector<Stored> stored() {
    std::vector<Stored> out;
    db::Dataset& d = dp->OpisyPom;
    d.refresh();
    for (d.first(); !d.eof(); d.next()) {
      Stored s;
      for (int n = 0; n <= 93; ++n) {
        if ((n > 40 && n < 76 && n != 43 && n != 45)) continue;
        const std::string name = "N" + std::to_string(n);
        const db::Field& f = d.field(name);
        StoredField v{f.isNull(), f.asString(), 0, 0};
        if (!f.value().isText()) {
          v.number = f.asFloat();
          v.integer = f.asInteger();
        }
        s.fields[name] = v;
      }
      out.push_back(std::move(s));
    }
    return out;
  }

  // The one record of a kind (N9), tag (N82) and point name (N11).
  std::optional<Stored> find(const std::vector<Stored>& all, const std::string& kind, const std::string& tag,
                             const std::string& pkt = {}) {
    std::optional<Stored> found;
    for (const Stored& s : all)
      if (s.text("N9") == kind && s.text("N82") == tag && (pkt.empty() || s.text("N11") == pkt)) {
        EXPECT_FALSE(found.has_value()) << "two records " << kind << " " << tag << " " << pkt;
        found = s;
      }
    return found;
  }
};

TEST_F(VerticalDescriptions, ObjectsGiveCrossingAndFittingRecords) {
  build(0.0);
  flags[o::CB1208.row] = o::CB1208.value;
  EXPECT_FALSE(rebuild());
  const auto all = stored();

  // Crossing: its own fields, levels with 4 decimals, N81 from its N43.
  const auto kan = find(all, "uzbr", "1");
  ASSERT_TRUE(kan);
  EXPECT_EQ(kan->text("N83"), "KAN.");
  EXPECT_EQ(kan->text("N32"), "Kan.");
  EXPECT_EQ(kan->text("N27"), "a");
  EXPECT_EQ(kan->text("N28"), "b");
  EXPECT_DOUBLE_EQ(kan->number("N8"), 10.0);
  EXPECT_DOUBLE_EQ(kan->number("N78"), 101.0);
  EXPECT_DOUBLE_EQ(kan->number("N80"), 101.2346);
  EXPECT_DOUBLE_EQ(kan->number("N81"), 7.5);

  // Road: at its middle 50 + 6 / 2 = 53, measured from S2 (PZ 4000).
  std::optional<Stored> road, rails;
  for (const Stored& s : all) {
    if (s.text("N83") == "DROGA") road = s;
    if (s.text("N83") == "TORY") rails = s;
  }
  ASSERT_TRUE(road && rails);
  EXPECT_EQ(road->text("N9"), "droga");
  EXPECT_DOUBLE_EQ(road->number("N8"), 53.0);
  EXPECT_EQ(road->integer("N6"), 4000);
  EXPECT_EQ(road->integer("N7"), 4000);
  EXPECT_DOUBLE_EQ(road->number("N12"), 13.0);
  // Rails: "droga", but their own chainage and distance.
  EXPECT_EQ(rails->text("N9"), "droga");
  EXPECT_DOUBLE_EQ(rails->number("N8"), 60.0);
  EXPECT_DOUBLE_EQ(rails->number("N12"), 20.0);

  // Fitting: axis 100 + 0.2 x (0.5 - 0) = 100.1 in invert mode; no bottom
  // and top. Building: no "oś", its bottom level kept.
  std::optional<Stored> valve, building;
  for (const Stored& s : all) {
    if (s.text("N83") == "Armatura") valve = s;
    if (s.text("N83") == "Budynek") building = s;
  }
  ASSERT_TRUE(valve && building);
  EXPECT_EQ(valve->text("N9"), "arm");
  EXPECT_EQ(valve->text("N27"), "oś");
  EXPECT_DOUBLE_EQ(valve->number("N78"), 100.1);
  EXPECT_TRUE(valve->empty("N79"));
  EXPECT_TRUE(valve->empty("N80"));
  EXPECT_TRUE(valve->empty("N28"));
  EXPECT_TRUE(building->empty("N27"));
  EXPECT_DOUBLE_EQ(building->number("N78"), 100.2);
  EXPECT_DOUBLE_EQ(building->number("N79"), 102.3456);

  // "elem", "bloki", "odwiert" and "warstwa" give nothing: 5 object records,
  // S1's text, its start connection, S2's text and its inflow.
  EXPECT_EQ(all.size(), 9u);
}

TEST_F(VerticalDescriptions, NodeTextsCarryTheAngleUnlessItHasARecordOfItsOwn) {
  build(0.0);
  flags[o::CB1208.row] = o::CB1208.value;
  rebuild();
  auto all = stored();
  const auto s1 = find(all, "opis", "128", "S1");
  ASSERT_TRUE(s1);
  EXPECT_EQ(s1->text("N88"), "Studnia S1");
  EXPECT_EQ(s1->text("N32"), "Opis");
  EXPECT_EQ(s1->text("N83"), "Opis");
  EXPECT_DOUBLE_EQ(s1->number("N79"), 99.5);
  EXPECT_TRUE(s1->empty("N78") && s1->empty("N80") && s1->empty("N85") && s1->empty("N86"));
  EXPECT_DOUBLE_EQ(s1->number("N20"), 1.2);  // the node's N103
  EXPECT_DOUBLE_EQ(s1->number("N22"), 99.6);
  EXPECT_DOUBLE_EQ(s1->number("N17"), 102.0);

  const auto s2 = find(all, "opis", "128", "S2");
  ASSERT_TRUE(s2);
  EXPECT_EQ(s2->text("N88"), "S2, Kąt = 30.0°");
  EXPECT_EQ(s2->text("N90"), "K. 30.0°");
  EXPECT_EQ(s2->text("N92"), "Studnia S2, K 30.0°");
  EXPECT_FALSE(find(all, "opis", "256"));
  EXPECT_FALSE(find(all, "opis", "128", "S3"));

  // "osobny opis na linii PZ", "Kąt" (180 - 30) and a rounded angle: the
  // texts alone, the angle in a record of its own.
  dp->OpisyPom.close();
  dp->OpisyPom.open();
  flags[o::CB1208.row] = o::CB1208.value | o::RG1209.value | o::RG1211.value | o::CB1215.value;
  rebuild();
  all = stored();
  const auto texts = find(all, "opis", "128", "S2");
  const auto angle = find(all, "opis", "256", "S2");
  ASSERT_TRUE(texts && angle);
  EXPECT_EQ(texts->text("N88"), "S2");
  EXPECT_TRUE(texts->empty("N90"));
  EXPECT_EQ(angle->text("N88"), "Kąt = 150°");
  EXPECT_EQ(angle->text("N90"), "K. 150°");
  EXPECT_EQ(angle->text("N92"), "K 150°");
  EXPECT_DOUBLE_EQ(angle->number("N79"), 99.1);
}

// Inflow 101.2 / 0.3 and the start connection R 100.0 / D 0.2: axis, bottom
// and top by the project's level reference.
struct ConnectionCase {
  double kt;
  double inflowAxis, inflowBottom, inflowTop;
  double startAxis, startBottom, startTop;
  const char* startType;
  const char* inflowType;
  const char* axisText;
};

class VerticalConnections : public VerticalDescriptions, public ::testing::WithParamInterface<ConnectionCase> {};

TEST_P(VerticalConnections, LevelsFollowTheLevelReference) {
  const ConnectionCase& c = GetParam();
  build(c.kt);
  EXPECT_EQ(rebuild(), c.kt != 0);
  const auto all = stored();

  const auto w1 = find(all, "w1", "512");
  ASSERT_TRUE(w1);
  EXPECT_DOUBLE_EQ(w1->number("N78"), c.inflowAxis);
  EXPECT_DOUBLE_EQ(w1->number("N79"), c.inflowBottom);
  EXPECT_DOUBLE_EQ(w1->number("N80"), c.inflowTop);
  EXPECT_DOUBLE_EQ(w1->number("N85"), 0.3);
  EXPECT_DOUBLE_EQ(w1->number("N86"), 0.3);
  EXPECT_EQ(w1->text("N32"), c.inflowType);
  EXPECT_EQ(w1->text("N83"), "wl");
  EXPECT_EQ(w1->text("N27"), c.axisText);
  EXPECT_EQ(w1->text("N11"), "S2");
  EXPECT_EQ(w1->text("N88"), "Przyk. 1");
  EXPECT_EQ(w1->text("N90"), "Pk. 1");
  EXPECT_EQ(w1->text("N92"), "P 1");

  const auto w0 = find(all, "w0", "512");
  ASSERT_TRUE(w0);
  EXPECT_DOUBLE_EQ(w0->number("N78"), c.startAxis);
  EXPECT_DOUBLE_EQ(w0->number("N79"), c.startBottom);
  EXPECT_DOUBLE_EQ(w0->number("N80"), c.startTop);
  EXPECT_DOUBLE_EQ(w0->number("N85"), 0.2);
  EXPECT_EQ(w0->text("N32"), c.startType);
  EXPECT_EQ(w0->text("N11"), "P1");
  EXPECT_EQ(w0->integer("N6"), 0);
  EXPECT_DOUBLE_EQ(w0->number("N20"), 0.25);  // the profile's N44
  EXPECT_DOUBLE_EQ(w0->number("N22"), 1.5);   // the profile's N42
  EXPECT_DOUBLE_EQ(w0->number("N43"), 12.5);  // the project's N8
  EXPECT_EQ(w0->integer("N45"), 3);
  EXPECT_EQ(w0->text("N88"), "Włączenie P1");
  EXPECT_EQ(w0->text("N92"), "W P1");
  EXPECT_DOUBLE_EQ(w0->number("N17"), 102.0);  // the node's

  // A fitting's axis: 100 + 0.2 x (0.5 - invert factor).
  for (const Stored& s : all)
    if (s.text("N83") == "Armatura") {
      EXPECT_DOUBLE_EQ(s.number("N78"), c.kt != 0 ? 100.0 : 100.1);
    }
}

INSTANTIATE_TEST_SUITE_P(
    AxisAndInvert, VerticalConnections,
    ::testing::Values(ConnectionCase{1.0, 101.2, 101.05, 101.35, 100.0, 99.9, 100.1, "Połączenie z", "Połączenie z", "oś"},
                      ConnectionCase{0.0, 101.35, 101.2, 101.5, 100.1, 100.0, 100.2, "Włączenie do", "Włączenie", ""}),
    support::NameBy([](const ConnectionCase& c) { return c.kt != 0 ? "levels_at_the_axis" : "levels_at_the_invert"; }));

TEST_F(VerticalDescriptions, EveryRebuildStartsFromAnEmptyTable) {
  build(0.0);
  rebuild();
  const std::size_t first = stored().size();
  rebuild();
  EXPECT_EQ(stored().size(), first);
}

}  // namespace
