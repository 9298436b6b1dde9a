// The refresh of route nodes and fitting objects over the work cursors of a
// topic held in memory, run the way the profile computation runs it.
#include <gtest/gtest.h>

#include <array>
#include <memory>

#include "computation/description_rows_cursor.h"
#include "computation/manhole_composition_cursor.h"
#include "computation/point_descriptions_cursor.h"
#include "database/number_text.h"
#include "support/topic_builder.h"
#include "support/value_shorthands.h"

namespace computation {
namespace {

using db::Value;
using support::ProfileKey;

using support::num;
using support::txt;

class PointRefresh : public ::testing::Test {
 protected:
  void SetUp() override {
    // A sewer project whose points are manholes by default, pipes DN300.
    topic.addProject(1, {{"N8", num(0)}, {"N13", num(0)}, {"N32", txt("stu")}, {"N34", txt("300")}});
    topic.addProfile(main);
    const support::FieldValues pipe = {{"N18", num(100.0)}, {"N22", num(98.0)}, {"N112", num(98.0)},
                                       {"N117", num(0.3)}};
    auto node = [&](const char* name, double mb, support::FieldValues more) {
      support::FieldValues f = pipe;
      f.push_back({"N11", txt(name)});
      f.insert(f.end(), more.begin(), more.end());
      topic.addRoutePoint(main, "PZ", mb, f);
    };
    node("S1", 0.0, {});
    node("S2", 50.0, {{"N12", num(50)}, {"N32", txt("studnia")}, {"N34", txt("B1200")}});
    node("S3", 90.0, {{"N12", num(40)}});
  }

  // The work cursors and what the computation hands the refresh.
  struct Run {
    explicit Run(support::TopicBuilder& topic, ProfileKey key) : cursors(topic), rows(cursors.cfgTxtPom) {
      cursors.locateProfile(key);
      vocabulary.InitDescriptionLabels(rows, LabelInputsOf(cursors.projektyPom, flags));
    }
    PointDescriptionContext context() {
      return {cursors.trasaPom, cursors.obiektyPom, cursors.profilePom, cursors.projektyPom, rows,
              vocabulary,       PlacementFactorsFor(false), flags,      '.'};
    }
    // Every node from the first, as the profile computation walks them.
    void refreshAll() {
      cursors.trasaPom.last();
      const auto lastKey = static_cast<std::int32_t>(cursors.trasaPom.field("N6").asInteger());
      for (cursors.trasaPom.first(); !cursors.trasaPom.eof(); cursors.trasaPom.next())
        RefreshPointDescriptions(context(), lastKey);
      cursors.trasaPom.first();
    }
    support::TestWorkCursors cursors;
    CursorDescriptionRows rows;
    DescriptionVocabulary vocabulary;
    std::array<std::int32_t, 29> flags{};
  };

  double at(Run& r, const char* node, const char* field) {
    EXPECT_TRUE(r.cursors.locateNode(node));
    return r.cursors.trasaPom.field(field).asFloat();
  }
  std::string textAt(Run& r, const char* node, const char* field) {
    EXPECT_TRUE(r.cursors.locateNode(node));
    return r.cursors.trasaPom.field(field).asString();
  }

  support::TopicBuilder topic;
  const ProfileKey main{1, 1, 0, 0};
};

TEST_F(PointRefresh, TheSecondRefreshComposesWithTheSizeOfTheFirst) {
  Run r(topic, main);
  r.refreshAll();
  // The first refresh composed S2 before its size was known.
  EXPECT_EQ(at(r, "S2", "SK36"), 0.0);
  EXPECT_EQ(textAt(r, "S2", "W6"), "0/0/600");
  EXPECT_NEAR(at(r, "S2", "N85"), 1.2, 1e-12);

  r.refreshAll();
  EXPECT_EQ(textAt(r, "S2", "N31"), "Typowy");
  EXPECT_EQ(textAt(r, "S2", "N83"), "STUDNIA");
  EXPECT_NEAR(at(r, "S2", "N103"), 0.3, 1e-12);
  EXPECT_NEAR(at(r, "S2", "N85"), 1.2, 1e-12);
  EXPECT_NEAR(at(r, "S2", "N86"), 1.2, 1e-12);
  EXPECT_NEAR(at(r, "S2", "N76"), 1.2, 1e-12);
  EXPECT_EQ(textAt(r, "S2", "N138"), "B1200");
  EXPECT_NEAR(at(r, "S2", "N78"), 100.0, 1e-9);
  EXPECT_NEAR(at(r, "S2", "N79"), 98.0, 1e-9);
  EXPECT_NEAR(at(r, "S2", "N80"), 97.9, 1e-9);
  EXPECT_NEAR(at(r, "S2", "N81"), 2.0, 1e-9);
  EXPECT_NEAR(at(r, "S2", "SK36"), 1.44, 1e-9);
  EXPECT_NEAR(at(r, "S2", "SK17"), 1.75, 1e-9);
  EXPECT_EQ(textAt(r, "S2", "W6"), "1440/1200/600");
  EXPECT_EQ(textAt(r, "S2", "N88"), "studnia ¤1.2m");
  EXPECT_EQ(textAt(r, "S2", "N90"), "studnia ¤1.2m");
  EXPECT_EQ(textAt(r, "S2", "N92"), "studnia ¤1.2m");
  EXPECT_EQ(r.cursors.trasaPom.field("N45").asInteger(), 0);

  // S3 has no type of its own: the project's manhole, sized by the rule; its
  // line names no type (the node's own words are printed).
  EXPECT_EQ(textAt(r, "S3", "N83"), "STUDNIA");
  EXPECT_NEAR(at(r, "S3", "N85"), 1.2, 1e-12);
  EXPECT_EQ(textAt(r, "S3", "N88"), "");

  // What the drawing reads of S2, in drawing units of a 1:100 vertical scale.
  ASSERT_TRUE(r.cursors.locateNode("S2"));
  const NodeRecord n = LoadNodeRecord(r.cursors.trasaPom, 0.1);
  EXPECT_EQ(n.pz, 5000);
  EXPECT_EQ(n.stat, "Typowy");
  EXPECT_NEAR(n.size, 1.2, 1e-12);
  EXPECT_NEAR(n.levelChamber, 97.9, 1e-9);
  EXPECT_NEAR(n.sk[11], 1.5, 1e-9);
  EXPECT_NEAR(n.sk[17], 1.75, 1e-9);  // counts are not scaled
  EXPECT_EQ(n.sk[30], 5.0);
  EXPECT_NEAR(n.sk[32], 1.44 / 0.1, 1e-9);
  EXPECT_NEAR(n.sk[27], (98.0 + 0.62 - 97.9) / 0.1, 1e-9);  // the chamber height again
  EXPECT_EQ(n.w[6], "1440/1200/600");
  EXPECT_EQ(n.skText[1], "");
}

TEST_F(PointRefresh, ConfiguredPointTypeAndNodeSize) {
  topic.addDescriptionRow(1, 2, "STUDNIA", {{"N39", txt("Studnia bet.")}});
  // The node-size row of "B1200": a fixed depth and a third base height.
  topic.addDescriptionRow(1, 5, "B1200", {{"N36", txt("2,5")}, {"N35", txt("0,3")}});
  Run r(topic, main);
  r.refreshAll();
  r.refreshAll();
  ASSERT_TRUE(r.cursors.locateNode("S2"));
  EXPECT_NEAR(at(r, "S2", "N79"), 97.5, 1e-9);
  EXPECT_NEAR(at(r, "S2", "N80"), 97.4, 1e-9);
  EXPECT_NEAR(at(r, "S2", "SK20"), 0.3, 1e-9);
  EXPECT_EQ(textAt(r, "S2", "N88"), "Studnia bet. ¤1.2m");
  EXPECT_EQ(r.cursors.trasaPom.field("N45").asInteger(), 8 + 32768);
}

TEST_F(PointRefresh, MakerSystemNodeLosesItsSizeEntry) {
  Run r(topic, main);
  ASSERT_TRUE(r.cursors.locateNode("S3"));
  r.cursors.trasaPom.edit();
  r.cursors.trasaPom.field("N32").setAsString("bs");
  r.cursors.trasaPom.field("N33").setAsString("x");
  r.cursors.trasaPom.field("N34").setAsString("1000");
  r.cursors.trasaPom.post();
  RefreshPointDescriptions(r.context(), 9000);
  r.cursors.trasaPom.post();
  // Sized by the last rule (the pipe, 0.3 m): too small for its system.
  EXPECT_TRUE(r.cursors.trasaPom.field("N34").isNull());
  EXPECT_EQ(r.cursors.trasaPom.field("N31").asString(), "???");
  EXPECT_NEAR(r.cursors.trasaPom.field("N85").asFloat(), 0.3, 1e-12);
  EXPECT_EQ(r.cursors.trasaPom.field("N138").asString(), "");
  // It was composed as a maker's manhole of no catalogue chamber: the whole
  // depth from the cover to the chamber bottom is levelling.
  EXPECT_NEAR(r.cursors.trasaPom.field("SK21").asFloat(), 100.0 - 97.9, 1e-9);
  EXPECT_EQ(r.cursors.trasaPom.field("SK27").asFloat(), 0.0);
  EXPECT_EQ(r.cursors.trasaPom.field("W2").asString(), "");
}

TEST_F(PointRefresh, JoinedBranchStartNodeKeepsItsLineAndFlags) {
  const ProfileKey branch{1, 1, 2, 0};
  topic.addProfile(branch, {{"N11", txt("S2")}});
  topic.addRoutePoint(branch, "PZ", 0.0,
                      {{"N11", txt("B1")}, {"N18", num(100)}, {"N22", num(98.5)}, {"N88", txt("przejęty")},
                       {"N45", Value::integer(7)}, {"N103", num(0.2)}});
  topic.addRoutePoint(branch, "PZ", 30.0, {{"N11", txt("B2")}, {"N12", num(30)}, {"N22", num(98.6)}});
  Run r(topic, branch);
  r.refreshAll();
  EXPECT_EQ(textAt(r, "B1", "N88"), "przejęty");
  EXPECT_EQ(r.cursors.trasaPom.field("N45").asInteger(), 7);
  EXPECT_NEAR(at(r, "B1", "N85"), 1.2, 1e-12);  // sized all the same
  EXPECT_NE(textAt(r, "B2", "N88"), "przejęty");
}

TEST_F(PointRefresh, MalformedEntriesReachTheCaller) {
  Run r(topic, main);
  ASSERT_TRUE(r.cursors.locateNode("S2"));
  r.cursors.trasaPom.edit();
  r.cursors.trasaPom.field("SK1").setAsString("-1-2");
  r.cursors.trasaPom.post();
  EXPECT_THROW(RefreshPointDescriptions(r.context(), 9000), database::ConversionError);
  r.cursors.trasaPom.cancel();

  r.cursors.trasaPom.edit();
  r.cursors.trasaPom.field("SK1").setAsString("");
  r.cursors.trasaPom.field("N34").setAsString("M-1-5");
  r.cursors.trasaPom.post();
  EXPECT_THROW(RefreshPointDescriptions(r.context(), 9000), database::ConversionError);
  r.cursors.trasaPom.cancel();
}

TEST_F(PointRefresh, FittingObjectUpdate) {
  topic.addDescriptionRow(1, 2, "HYDRANT", {{"N27", txt("@1,5")}});
  topic.addObject(main, "arm", 30.0,
                  {{"N32", txt("hydrant")}, {"N33", txt("nad")}, {"N18", num(100.0)}, {"N20", num(0.1)},
                   {"N22", num(98.0)}, {"N28", txt("dno")}});
  Run r(topic, main);
  r.cursors.obiektyPom.first();
  UpdateArmatureObject(r.context());
  r.cursors.obiektyPom.post();
  db::Dataset& o = r.cursors.obiektyPom;
  EXPECT_EQ(o.field("N83").asString(), "HYDRANT");
  EXPECT_EQ(o.field("N84").asString(), "NADZIEMNY");
  EXPECT_NEAR(o.field("N78").asFloat(), 101.5, 1e-9);  // the configured top entry
  EXPECT_NEAR(o.field("N79").asFloat(), 98.0, 1e-9);
  EXPECT_EQ(o.field("N85").asFloat(), 0.0);
  EXPECT_NEAR(o.field("N86").asFloat(), 0.1, 1e-12);
  EXPECT_EQ(o.field("N88").asString(), "hydrant nad");
  EXPECT_EQ(o.field("N45").asInteger(), 1);
}

}  // namespace
}  // namespace computation
