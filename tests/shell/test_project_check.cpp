// The check of the whole topic behind "Kontrola tematu": repeated point
// names, slopes outside their corridor and depths outside their limits, as
// the rows of the report's three grids.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "database/number_text.h"
#include "database/tables_files.h"
#include "database/tables_layout.h"
#include "database/work_cursors.h"
#include "shell/project_check.h"
#include "support/message_recorder.h"
#include "support/topic_builder.h"

namespace {

using support::ProfileKey;
using Rows = std::vector<std::vector<std::string>>;

db::Value num(double v) { return db::Value::number(v); }
db::Value txt(const char* s) { return db::Value::text(s); }
db::Value nr(int v) { return db::Value::integer(v); }

// A topic in memory, the user's project and profile tables linked as the
// main module links them, and the work cursors over it.
class ProjectCheck : public testing::Test {
 protected:
  ProjectCheck()
      : projekty(topic.session(), topic.folder(), std::string(database::files::Projects)),
        profile(topic.session(), topic.folder(), std::string(database::files::Profiles)),
        dsProjekty(projekty),
        dp(topic.session()) {}
  ~ProjectCheck() override {
    dp.CloseWorkCursors();
    profile.close();
    projekty.close();
  }

  void open() {
    // The tables the work cursors open besides the ones filled here.
    for (auto [name, layout] : {std::pair{database::files::VerticalDescriptions, database::Layout::VerticalDescriptions},
                                std::pair{database::files::DrawingConfig, database::Layout::DrawingConfig}})
      topic.session().createTable(topic.folder(), std::string(name), database::tableSchema(layout));
    topic.session().createTable("konfig", std::string(database::files::DrawingDefaults),
                                database::tableSchema(database::Layout::DrawingDefaults));
    profile.setMasterSource(&dsProjekty, "N0");
    projekty.open();
    profile.open();
    dp.bind(database::UserView{projekty, profile}, messages);
    dp.SetWorkCursorsFolder(topic.folder(), "konfig");
    dp.OpenWorkCursors();
  }

  // A node with its designed terrain, invert, slope (fraction) and inner
  // diameter (metres).
  void node(ProfileKey p, double mb, const char* name, double terrain, double invert, double slope = 0,
            double diameter = 0) {
    topic.addRoutePoint(p, "PZ", mb,
                        {{"N11", txt(name)}, {"N18", num(terrain)}, {"N22", num(invert)}, {"N21", num(slope)},
                         {"N103", num(diameter)}});
  }

  shell::ProjectCheckReport check() {
    database::ScopedDecimalSeparator dot('.');
    return shell::AnalyseProjectForReport({dp, state, messages});
  }

  support::TopicBuilder topic;
  support::MessageRecorder messages;
  db::Dataset projekty, profile;
  db::DataSource dsProjekty;
  database::TDP dp;
  database::MainWindowState state;
};

// One fault of each kind over two projects numbered 1 and 3: project 1
// (current, gravity, minimum depth 1 m) and project 3 (pressure, slopes
// 0.3 % to 2 %, maximum depth 3 m). Project 3's point "S1" lies 0.8 m deep:
// measured against project 1's limits it would be too shallow.
TEST_F(ProjectCheck, OneFaultOfEachKindGivesItsRowAndEachProjectIsMeasuredByItsOwnLimits) {
  topic.addProject(1, {{"N9", txt("Alfa")}, {"N7", nr(0)}, {"N29", txt("1.0")}});
  topic.addProject(3, {{"N9", txt("Gamma")}, {"N7", nr(1)}, {"N27", txt("0,3")}, {"N28", txt("2")}, {"N30", txt("3")}});
  const ProfileKey a{1, 1, 0, 0}, g{3, 1, 0, 0};
  topic.addProfile(a, {{"N4", nr(1)}});
  topic.addProfile(g, {{"N4", nr(1)}});
  node(a, 0, "S1", 101.5, 100.0);
  node(a, 30, "S2", 102.0, 100.0, 0.004, 0.2);  // 0.40 % below 1/200 mm
  node(a, 60, "S3", 100.5, 100.0, 0.009, 0.0);  // 0.50 m deep; no size: above the corridor of 1000000 mm
  node(g, 0, "S1", 100.8, 100.0);               // the name again
  node(g, 40, "P2", 102.0, 100.0, 0.025);       // 2.50 % above 2 %
  open();

  const shell::ProjectCheckReport r = check();
  EXPECT_EQ(r.names, (Rows{{" S1", "Projekt nr 1 (Alfa)    Profil nr 1     Punkt nr 1",
                            "Projekt nr 3 (Gamma)    Profil nr 1     Punkt nr 1"}}));
  EXPECT_EQ(r.slopes, (Rows{{" S2", "Projekt nr 1 (Alfa)     Profil nr 1     odcinek S1 - S2", "0.40", "0.50", "5.00"},
                            {" S3", "Projekt nr 1 (Alfa)     Profil nr 1     odcinek S2 - S3", "0.90", "0.00", "0.00"},
                            {" P2", "Projekt nr 3 (Gamma)     Profil nr 1     odcinek S1 - P2", "2.50", "0.30", "2.00"}}));
  EXPECT_EQ(r.depths, (Rows{{" S3", "Projekt nr 1 (Alfa)     Profil nr 1     punkt nr 3 (S3)", "0.50", "1.00", ""}}));
  // The notice named each project and is gone; the work cursors are back
  // on the user's project.
  EXPECT_FALSE(messages.waitNotice().has_value());
  EXPECT_EQ(dp.ProjektyPom.field("N0").asInteger(), 1);
}

// The corridor of a gravity segment follows its size; configured limits
// only narrow it from below and never widen it above 10/D. A branch's
// connection point is not its own point: numbering starts at 2 and the
// third use of a name is reported against the second.
TEST_F(ProjectCheck, GravityCorridorBranchNumberingAndThirdUseOfAName) {
  topic.addProject(1, {{"N9", txt("K")}, {"N7", nr(0)}, {"N27", txt("0.3")}, {"N28", txt("8")}});
  const ProfileKey main{1, 1, 0, 0}, branch{1, 1, 1, 0};
  topic.addProfile(main, {{"N4", nr(1)}});
  topic.addProfile(branch, {{"N4", nr(2)}, {"N11", txt("A")}, {"N27", txt("/")}});
  node(main, 0, "A", 102, 100);
  node(main, 50, "B", 102, 100, 0.0035, 0.2);  // 0.35 %: inside 0.30 .. 5.00
  node(main, 90, "C", 102, 100, 0.0029, 0.2);  // 0.29 %: below 0.30
  node(main, 99, "D", 102, 100, 0.0600, 0.2);  // 6.00 %: above 5.00, not 8
  node(branch, 0, "A", 102, 100);              // the connection point: skipped
  node(branch, 20, "B", 102, 100, 0.0100, 0.2);
  node(branch, 40, "B", 102, 100, 0.0025, 0.2);  // "/" in the profile: the project's 0.3 % holds
  open();

  const shell::ProjectCheckReport r = check();
  EXPECT_EQ(r.names, (Rows{{" B", "Projekt nr 1 (K)    Profil nr 1     Punkt nr 2", "Projekt nr 1 (K)    Profil nr 2     Punkt nr 2"},
                           {" B", "Projekt nr 1 (K)    Profil nr 2     Punkt nr 2", "Projekt nr 1 (K)    Profil nr 2     Punkt nr 3"}}));
  EXPECT_EQ(r.slopes, (Rows{{" C", "Projekt nr 1 (K)     Profil nr 1     odcinek B - C", "0.29", "0.30", "5.00"},
                            {" D", "Projekt nr 1 (K)     Profil nr 1     odcinek C - D", "6.00", "0.30", "5.00"},
                            {" B", "Projekt nr 1 (K)     Profil nr 2     odcinek B - B", "0.25", "0.30", "5.00"}}));
  EXPECT_EQ(r.depths, (Rows{{"", "", shell::check_text::DepthsInside, "", ""}}));
}

// A gravity segment whose size was never typed (below 1 mm) is measured as
// one of 1000000 mm: its corridor runs from 0.0001 % to 0.001 %, so any slope
// beyond the check's tolerance of 0.01 % above it is listed, and configured
// limits, which only narrow a corridor below them, leave it as it is. A
// pressure project measures by its limits alone, sized or not.
TEST_F(ProjectCheck, AnUnsizedGravitySegmentIsMeasuredAsOneOfAMillionMillimetres) {
  topic.addProject(1, {{"N9", txt("G")}, {"N7", nr(0)}, {"N27", txt("0.3")}, {"N28", txt("8")}});
  topic.addProject(2, {{"N9", txt("T")}, {"N7", nr(1)}, {"N27", txt("0.3")}, {"N28", txt("8")}});
  const ProfileKey g{1, 1, 0, 0}, t{2, 1, 0, 0};
  topic.addProfile(g, {{"N4", nr(1)}});
  topic.addProfile(t, {{"N4", nr(1)}});
  struct Case {
    const char* name;
    double slope, diameter;
  };
  const Case gravity[] = {{"S", 0, 0},             // the start: no segment
                          {"A", 0, 0},             // flat
                          {"B", 0.0001, 0},        // 0.01 %: inside the tolerance above 0.001 %
                          {"C", 0.0002, 0},        // 0.02 %: listed
                          {"D", 0.004, 0.0009},    // 0.40 %, 0.9 mm: no size
                          {"E", -0.005, 0},        // a fall against the flow is above it too
                          {"F", 0.004, 0.001}};    // 1 mm is a size: 0.40 % lies in 0.30 .. 8.00
  double mb = 0;
  for (const Case& c : gravity) node(g, mb += 10, c.name, 102, 100, c.slope, c.diameter);
  node(t, 0, "P", 102, 100);
  node(t, 10, "Q", 102, 100, 0.004, 0);  // 0.40 %: inside 0.30 .. 8.00
  node(t, 20, "R", 102, 100, 0.09, 0);   // 9.00 %: above 8.00
  open();

  const shell::ProjectCheckReport r = check();
  EXPECT_EQ(r.slopes, (Rows{{" C", "Projekt nr 1 (G)     Profil nr 1     odcinek B - C", "0.02", "0.00", "0.00"},
                            {" D", "Projekt nr 1 (G)     Profil nr 1     odcinek C - D", "0.40", "0.00", "0.00"},
                            {" E", "Projekt nr 1 (G)     Profil nr 1     odcinek D - E", "-0.50", "0.00", "0.00"},
                            {" R", "Projekt nr 2 (T)     Profil nr 1     odcinek Q - R", "9.00", "0.30", "8.00"}}));
}

// Empty names are no names: two of them are not a repetition.
TEST_F(ProjectCheck, ATopicWithoutFindingsSaysSoInEachGrid) {
  topic.addProject(1, {{"N9", txt("K")}});
  const ProfileKey p{1, 1, 0, 0};
  topic.addProfile(p, {{"N4", nr(1)}});
  node(p, 0, "", 102, 100);
  node(p, 50, "", 102, 100, 0.01, 0.3);
  open();

  const shell::ProjectCheckReport r = check();
  using namespace shell::check_text;
  EXPECT_EQ(r.names, (Rows{{"", "", NamesUnique}}));
  EXPECT_EQ(r.slopes, (Rows{{"", "", SlopesInside, "", ""}}));
  EXPECT_EQ(r.depths, (Rows{{"", "", DepthsInside, "", ""}}));
}

}  // namespace
