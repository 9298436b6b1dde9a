// Copies of projects and profiles on a data folder on disk.

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "database/project_copy.h"
#include "file_topic_fixture.h"

namespace file_topic {
namespace {

// Data folder holding one project with two profiles and the drawing, description, route and object
// rows keyed to it. The tests place a cursor on the source, run a copy and then compare the files,
// mostly through datasets opened afresh, so the check covers what reached the disk.
class ProjectCopy : public FileTopic {
 protected:
  void SetUp() override {
    FileTopic::SetUp();
    addProject(1, "Kolektor główny", 1);
    dm.Projekty.edit();
    dm.Projekty.field("N3").setAsInteger(2);
    dm.Projekty.field("N15").setAsFloat(250);
    dm.Projekty.field("N39").setAsString("opis projektu");
    dm.Projekty.post();
    for (int row : {0, 1, 2}) {
      dp.CfgDwgPom.append();
      dp.CfgDwgPom.field("N0").setAsInteger(1);
      dp.CfgDwgPom.field("N1").setAsInteger(row);
      dp.CfgDwgPom.field("N9").setAsString("warstwa" + std::to_string(row));
      dp.CfgDwgPom.post();
    }
    dp.CfgTxtPom.append();
    dp.CfgTxtPom.field("N0").setAsInteger(1);
    dp.CfgTxtPom.field("N1").setAsInteger(2);
    dp.CfgTxtPom.field("N2").setAsInteger(25);
    dp.CfgTxtPom.field("N9").setAsString("zasuwa");
    // These ten texts hold their own field name, so after a copy a kept field equals its name and
    // a dropped one is empty.
    const char* texts[] = {"N27", "N28", "N29", "N30", "N32", "N33", "N34", "N35", "N39", "N40"};
    for (const char* f : texts) dp.CfgTxtPom.field(f).setAsString(f);
    dp.CfgTxtPom.post();
    addProfile(1, 1, 0, 0, "glowny");
    addProfile(1, 2, 0, 0, "boczny");
    addRoute(1, 1, 0, 0, "PZ", 0.0, "S1", true);
    addRoute(1, 1, 0, 0, "punkt", 5.0, ".");
    addRoute(1, 1, 0, 0, "PZ", 10.0, "S2");
    addRoute(1, 2, 0, 0, "PZ", 0.0, "S2", true);
    addRoute(1, 2, 0, 0, "PZ", 20.0, "S9");
    addObject(1, 1, 0, 0, "uzbr", 3.0, "G1");
    // CopyProject takes the project this cursor stands on, so the fixture leaves it on project 1.
    dm.Projekty.first();
  }
  database::ProjectCopyContext copy{dm, dp, ui, changes};

  // Route records of a project: "N1.N2 N11 N46" in key order.
  std::vector<std::string> routeOf(int p) {
    // N0 selects the records but is left out of the text, so the routes of two projects can be
    // compared directly. An empty N46 still leaves the space before it: S1 of profile 1 reads "1
    // S1 ".
    std::vector<std::string> out;
    db::Dataset ds(*session, dm.workingFolder().string(), std::string(database::files::Route));
    ds.open();
    for (ds.first(); !ds.eof(); ds.next())
      if (ds.field("N0").asInteger() == p)
        out.push_back(ds.field("N1").asString() + " " + ds.field("N11").asString() + " " +
                      ds.field("N46").asString());
    return out;
  }
};

TEST_F(ProjectCopy, TwoCopiesOfAProject) {
  // The second copy has to see what the first one took: both start from project 1, yet they get
  // the numbers 2 and 3 and names ending in (1) and (2).
  database::CopyProject(copy);
  dm.Projekty.first();  // the user is still on project 1
  database::CopyProject(copy);

  EXPECT_EQ(column(database::files::Projects, "N9"),
            (std::vector<std::string>{"Kolektor główny", "Kolektor (1)", "Kolektor (2)"}));
  const auto projects = rows(database::files::Projects);
  for (int i : {1, 2}) {
    SCOPED_TRACE(i);
    const db::Record& r = projects[static_cast<std::size_t>(i)];
    EXPECT_EQ(r[0], integer(i + 1));
    EXPECT_EQ(r[1], integer(0));
    EXPECT_EQ(r[2], integer(0));
    EXPECT_EQ(r[3], integer(2));
    EXPECT_EQ(r[8], num(1));
    EXPECT_EQ(r[15], num(250));
    EXPECT_EQ(r[39], txt("opis projektu"));
  }
  // Drawing rows and the kept description fields.
  db::Dataset cfg(*session, dm.workingFolder().string(), std::string(database::files::DrawingConfig));
  cfg.open();
  // The key is N0 and N1, so this is row 2 of the second copy. The count of nine below is three
  // rows in each of three projects.
  ASSERT_TRUE(cfg.findKey({integer(3), integer(2)}));
  EXPECT_EQ(cfg.field("N9").asString(), "warstwa2");
  EXPECT_EQ(cfg.recordCount(), 9);
  db::Dataset txts(*session, dm.workingFolder().string(), std::string(database::files::DescriptionConfig));
  txts.open();
  ASSERT_EQ(txts.recordCount(), 3);
  txts.last();
  EXPECT_EQ(txts.field("N0").asInteger(), 3);
  EXPECT_EQ(txts.field("N1").asInteger(), 2);
  EXPECT_EQ(txts.field("N2").asInteger(), 25);
  EXPECT_EQ(txts.field("N9").asString(), "zasuwa");
  for (const char* kept : {"N27", "N28", "N33", "N34", "N39", "N40"}) EXPECT_EQ(txts.field(kept).asString(), kept);
  for (const char* dropped : {"N29", "N30", "N32", "N35"}) EXPECT_EQ(txts.field(dropped).asString(), "") << dropped;

  // Profiles, route and objects of the copies; names unchanged in another project.
  EXPECT_EQ(column(database::files::Profiles, "N9"),
            (std::vector<std::string>{"glowny", "boczny", "glowny", "boczny", "glowny", "boczny"}));
  EXPECT_EQ(routeOf(2), routeOf(1));
  EXPECT_EQ(routeOf(3), (std::vector<std::string>{"1 S1 ", "1 . ", "1 S2 ", "2 S2 ", "2 S9 "}));
  EXPECT_EQ(column(database::files::Objects, "N0"), (std::vector<std::string>{"1", "2", "3"}));
  // Every copied record has a number of its own.
  std::vector<std::string> numbers = column(database::files::Route, "N10");
  std::sort(numbers.begin(), numbers.end());
  EXPECT_EQ(std::adjacent_find(numbers.begin(), numbers.end()), numbers.end());

  const auto waits = ui.callsOf(support::CallKind::ShowWaitNotice);
  // One notice for the project and one for each of its two profiles make three per copy, six for
  // both.
  ASSERT_EQ(waits.size(), 6u);
  EXPECT_EQ(waits[0].caption, "Kopiowanie danych");
  EXPECT_EQ(waits[0].line1, "Projekt 1");
  EXPECT_EQ(waits[1].line2, "Profil 1");
  EXPECT_EQ(waits[2].line2, "Profil 2");
  EXPECT_FALSE(ui.waitNotice().has_value());
  EXPECT_TRUE(changes.modified);
}

TEST_F(ProjectCopy, ProjectWithoutProfilesCopiesItsRowsOnly) {
  addProject(2, "Pusty");
  // Moves the cursor to project 2, which has no profiles. Those of project 1 must not be taken
  // along, so Profiles keeps its two records and a single notice is shown.
  ASSERT_TRUE(dm.Projekty.findKey({integer(2)}));
  database::CopyProject(copy);
  EXPECT_EQ(column(database::files::Projects, "N9"), (std::vector<std::string>{"Kolektor główny", "Pusty", "Pusty (1)"}));
  EXPECT_EQ(column(database::files::Profiles, "N0"), (std::vector<std::string>{"1", "1"}));
  EXPECT_EQ(ui.callsOf(support::CallKind::ShowWaitNotice).size(), 1u);
}

// Into its own project: a prime after every name but the route's start,
// also where the name has no room for it, and never a name the project has.
TEST_F(ProjectCopy, ProfileIntoItsOwnProjectPrimesNames) {
  // These names fill eight characters, so the prime has to replace the last one. ABCDEFGH would
  // become ABCDEFG', but profile 2 already holds that name and ABCDEF'1 is used instead. KOMORA12
  // meets no such clash and becomes KOMORA1'.
  addRoute(1, 1, 0, 0, "PZ", 30.0, "ABCDEFGH");
  addRoute(1, 1, 0, 0, "PZ", 40.0, "KOMORA12");
  addRoute(1, 2, 0, 0, "PZ", 50.0, "ABCDEFG'");
  // CopyProfile reads its source from the located work project and profile; its arguments give the
  // target, here project 1 and profile 5.
  dp.LocateWorkProject(1);
  dp.LocateWorkProfile(1, 0, 0);
  // The segment of KOMORA12 starts at ABCDEFGH.
  ASSERT_TRUE(dp.TrasaAll.locate("N0;N1;N11", {integer(1), integer(1), txt("KOMORA12")}));
  // N46 has to follow the renaming: ABCDEFGH must come out as ABCDEF'1 here too, or the copied
  // segment would refer to a node that the new profile does not have.
  dp.TrasaAll.edit();
  dp.TrasaAll.field("N46").setAsString("ABCDEFGH");
  dp.TrasaAll.post();
  database::CopyProfile(copy, 1, 5);

  std::vector<std::string> copied;
  for (const std::string& r : routeOf(1))
    if (r.starts_with("5 ")) copied.push_back(r);
  // The parts are N1, N11 and N46. S1 at the start keeps its name and its empty N46, while in the
  // later records even an empty N46 gets a prime, which gives "5 .' '" for the point.
  EXPECT_EQ(copied, (std::vector<std::string>{"5 S1 ", "5 .' '", "5 S2' '", "5 ABCDEF'1 '", "5 KOMORA1' ABCDEF'1"}));
  ASSERT_TRUE(dm.Profile.findKey({integer(1), integer(5), integer(0), integer(0)}));
  EXPECT_EQ(dm.Profile.field("N9").asString(), "glowny");
  EXPECT_EQ(column(database::files::Objects, "N1"), (std::vector<std::string>{"1", "5"}));
  EXPECT_TRUE(changes.modified);
}

TEST_F(ProjectCopy, ProfileIntoAnotherProjectKeepsNames) {
  addProject(2, "Drugi");
  dp.LocateWorkProject(1);
  dp.LocateWorkProfile(1, 0, 0);
  database::CopyProfile(copy, 2, 3);
  EXPECT_EQ(routeOf(2), (std::vector<std::string>{"3 S1 ", "3 . ", "3 S2 "}));
}

// The fields beyond the entries come along: the computed levels, type,
// size and description of a node and of a crossing, and the manhole
// make-up, whether one profile or the whole project is copied.
TEST_F(ProjectCopy, CopiesKeepTheComputedFieldsAndTheManholeMakeUp) {
  struct Field {
    const char* name;
    db::Value value;
    const char* shown;
  };
  const std::vector<Field> node = {
      {"N78", db::Value::number(100), "100"},    {"N79", db::Value::number(92.5), "92.5"},
      {"N83", txt("STUDNIA"), "STUDNIA"},        {"N85", db::Value::number(1.2), "1.2"},
      {"N88", txt("studnia 1.2m"), "studnia 1.2m"}, {"N103", db::Value::number(0.3), "0.3"},
      {"SK1", txt("wlaz"), "wlaz"},              {"SK27", db::Value::number(0.4), "0.4"}};
  const std::vector<Field> crossing = {{"N78", db::Value::number(98.5), "98.5"},
                                       {"N85", db::Value::number(0.2), "0.2"},
                                       {"N86", db::Value::number(0.2), "0.2"},
                                       {"N88", txt("wodociag z PE"), "wodociag z PE"}};
  auto fill = [](db::Dataset& ds, const std::vector<Field>& fields) {
    ds.edit();
    for (const Field& f : fields) ds.field(f.name).setValue(f.value);
    ds.post();
  };
  dp.LocateWorkProject(1);
  dp.LocateWorkProfile(1, 0, 0);
  ASSERT_TRUE(dp.TrasaAll.locate("N0;N1;N11", {integer(1), integer(1), txt("S1")}));
  fill(dp.TrasaAll, node);
  dp.ObiektyPom.first();
  ASSERT_FALSE(dp.ObiektyPom.eof());
  fill(dp.ObiektyPom, crossing);

  // Looking for S1 by name also works for the copy inside project 1, because the start of a route
  // is not primed. A failed ASSERT leaves this lambda and not the test, so the calls after it
  // still run.
  auto expectCopied = [&](int project, int collector) {
    SCOPED_TRACE("copy " + std::to_string(project) + "." + std::to_string(collector));
    db::Dataset route(*session, dm.workingFolder().string(), std::string(database::files::Route));
    route.open();
    ASSERT_TRUE(route.locate("N0;N1;N11", {integer(project), integer(collector), txt("S1")}));
    for (const Field& f : node) EXPECT_EQ(route.field(f.name).asString(), f.shown) << f.name;
    db::Dataset objects(*session, dm.workingFolder().string(), std::string(database::files::Objects));
    objects.open();
    ASSERT_TRUE(objects.locate("N0;N1", {integer(project), integer(collector)}));
    for (const Field& f : crossing) EXPECT_EQ(objects.field(f.name).asString(), f.shown) << f.name;
  };
  database::CopyProfile(copy, 1, 5);
  expectCopied(1, 5);
  // CopyProfile worked from the located profile, but CopyProject works from this cursor. Project 1
  // now holds profile 5 as well; collector 1 of the new project 2 is checked.
  dm.Projekty.first();
  database::CopyProject(copy);
  expectCopied(2, 1);
}

}  // namespace
}  // namespace file_topic
