// The computation behind the project-file layer, on a data folder on disk:
// the file diagnostics rebuilding a route and its descriptions, the starting
// route of a new project, and the network structure analysis.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "computation/file_computation.h"
#include "computation/network_structure.h"
#include "database/config_sets.h"
#include "database/number_text.h"
#include "database/project_file_diagnostics.h"
#include "database/file_topic_fixture.h"
#include "support/main_header_recorder.h"
#include "support/neighbour_services_recorder.h"
#include "support/project_file_recorders.h"

namespace file_topic {
namespace {

using FieldList = std::vector<std::pair<const char*, db::Value>>;

// Stands in for the diagnostics window: it answers with currentOnly, which a test sets, and notes
// range and status changes in one list so that their order can be checked. Repaints are not noted.
struct RangeRecorder : database::FileDiagnosticsWindow {
  bool currentOnly = false;
  std::vector<std::string> calls;
  bool CurrentProfileRangeSelected() override { return currentOnly; }
  void SelectComputationRange(bool current) override { calls.push_back(current ? "range current" : "range all"); }
  void SetComputationStatus(std::string_view s) override { calls.push_back("status " + std::string(s)); }
  void RepaintMainWindow() override {}
};

// Wires the computation adapters to the project-file layer over the data folder of the base
// fixture. A test adds projects, profiles and points, runs diagnose(), and then reads the stored
// route back with routeField or routeNumber.
class FileComputationTest : public FileTopic {
 protected:
  void SetUp() override {
    FileTopic::SetUp();
    // A point is set as decimal separator for the length of a test, so that texts such as
    // "szer.=1.2m" can be compared. It is set after the base set-up and dropped before the base
    // tear-down.
    decimal.emplace('.');
  }
  void TearDown() override {
    decimal.reset();
    FileTopic::TearDown();
  }

  // A route record with the fields given (the first of a profile is its start).
  void addPoint(int p, int c, int pr, int r, const char* kind, double mb, const char* name, bool first,
                const FieldList& fields = {}) {
    // The record is created first and then found again by its profile key and name, so a point
    // name should occur once within a profile. A failed ASSERT below leaves just this helper, not
    // the test.
    addRoute(p, c, pr, r, kind, mb, name, first);
    db::Dataset& t = dp.TrasaAll;
    dp.LocateWorkProject(p);
    ASSERT_TRUE(dp.ProfilePom.findKey({integer(p), integer(c), integer(pr), integer(r)}));
    ASSERT_TRUE(t.locate("N0;N1;N2;N3;N11", {integer(p), integer(c), integer(pr), integer(r), txt(name)}));
    t.edit();
    // Fields are set in list order, so a later entry for the same field wins.
    for (const auto& [field, value] : fields) t.field(field).setValue(value);
    t.post();
  }
  // Writes through the dm table, not through the work cursors, which catch up when diagnose()
  // refreshes them.
  void setProjectField(int p, const char* field, db::Value value) {
    ASSERT_TRUE(dm.Projekty.findKey({integer(p)}));
    dm.Projekty.edit();
    dm.Projekty.field(field).setValue(value);
    dm.Projekty.post();
  }
  // Every project gets its drawing configuration rows once, so that the
  // diagnostics need not restore them.
  void diagnose() {
    // Runs over the projects present at the first call. A project added after that gets no rows,
    // so tests add all their projects before they diagnose; a second call must not append the rows
    // twice.
    if (!drawingRowsAdded)
      for (dm.Projekty.first(); !dm.Projekty.eof(); dm.Projekty.next())
        database::AppendDefaultDrawingRows(dp.CfgDwgPom, drawingConfig,
                                           static_cast<int>(dm.Projekty.field("N0").asInteger()));
    drawingRowsAdded = true;
    // Projects and profiles may have been changed through dm, so the work cursors are refreshed
    // before the diagnostics read them.
    dp.RefreshWorkCursors();
    database::DiagnoseProjectFile(diagnostics, 0);
  }
  // One field of the route records of a profile, by point name.
  std::string routeField(int p, int c, int pr, int r, const char* name, const char* field) {
    // Opens a dataset of its own on the route file, so the value comes from the stored records and
    // the position of the work cursors is left alone.
    db::Dataset ds(*session, dm.workingFolder().string(), std::string(database::files::Route));
    ds.open();
    for (ds.first(); !ds.eof(); ds.next())
      if (ds.field("N0").asInteger() == p && ds.field("N1").asInteger() == c && ds.field("N2").asInteger() == pr &&
          ds.field("N3").asInteger() == r && ds.field("N11").asString() == name)
        return ds.field(field).asString();
    // Reports the failure without stopping; the caller gets an empty text.
    ADD_FAILURE() << "no route record " << name;
    return "";
  }
  // std::stod throws on an empty text, so a field without a number ends the test with an exception
  // instead of passing for 0.
  double routeNumber(int p, int c, int pr, int r, const char* name, const char* field) {
    return std::stod(routeField(p, c, pr, r, name, field));
  }

  // Optional so that SetUp and TearDown decide when the separator holds, not the life of the
  // fixture object.
  std::optional<database::ScopedDecimalSeparator> decimal;
  bool drawingRowsAdded = false;
  database::TopicFileState topic;
  support::NeighbourServicesRecorder neighbours;
  support::MainHeaderRecorder header{state};
  support::ProjectFileWindowRecorder window;
  RangeRecorder range;
  database::ProjectFileContext file{dm, dp, state, topic, dmc.settings(), "Profile sieci", neighbours, neighbours,
                                    header};
  computation::DescriptionVocabulary vocabulary;
  computation::ProfileComputationState results;
  computation::FileComputation adapters{
      {dp, state, ui, drawingConfig, vocabulary, results, topic.openedFileVersion}};
  // Comes last because it is built from file, window, range and adapters, and members are
  // constructed in the order they are declared.
  database::FileDiagnosticsContext diagnostics{file, ui, ui, window, range, adapters, drawingConfig};
};

// S1 (0, 0) - S2 (12, 16) - S3 (18, 24): segments of 20 and 10 m.
FieldList node(double x, double y, double ox, double oy, double odl, FieldList more = {}) {
  // x and y are the point's own coordinates, ox and oy those of the point before it, and odl the
  // stored distance between them. For S2, 12 and 16 give the root of 144 + 256, which is 20.
  // Entries in more follow the standard ones.
  FieldList f = {{"N15", num(x)}, {"N16", num(y)}, {"N50", num(ox)}, {"N51", num(oy)}, {"N12", num(odl)}};
  f.insert(f.end(), more.begin(), more.end());
  return f;
}

// The stored chainage is a million too high throughout, while the distances are right. The rebuild
// starts at 0 and adds them up: 0, 20, then 20 + 10 = 30.
TEST_F(FileComputationTest, DamagedChainageIsRebuiltFromTheDistances) {
  addProject(1, "P", 0);
  addProfile(1, 1, 0, 0);
  addPoint(1, 1, 0, 0, "PZ", 1000000.5, "S1", true, node(0, 0, 0, 0, 0));
  addPoint(1, 1, 0, 0, "PZ", 1000020.5, "S2", false, node(12, 16, 0, 0, 20));
  addPoint(1, 1, 0, 0, "PZ", 1000030.5, "S3", false, node(18, 24, 12, 16, 10));
  diagnose();

  EXPECT_DOUBLE_EQ(routeNumber(1, 1, 0, 0, "S1", "N8"), 0);
  EXPECT_DOUBLE_EQ(routeNumber(1, 1, 0, 0, "S2", "N8"), 20);
  EXPECT_DOUBLE_EQ(routeNumber(1, 1, 0, 0, "S3", "N8"), 30);
  EXPECT_DOUBLE_EQ(routeNumber(1, 1, 0, 0, "S3", "N43"), 10);
  EXPECT_EQ(routeField(1, 1, 0, 0, "S3", "N44"), "S2 - S3");
  EXPECT_EQ(routeField(1, 1, 0, 0, "S3", "N46"), "S2");
  // The bounding box of the nodes: min X, min Y, max X, max Y.
  dp.LocateWorkProject(1);
  // Locating the project also brings the profile cursor to its one profile.
  EXPECT_DOUBLE_EQ(dp.ProfilePom.field("N13").asFloat(), 0);
  EXPECT_DOUBLE_EQ(dp.ProfilePom.field("N14").asFloat(), 0);
  EXPECT_DOUBLE_EQ(dp.ProfilePom.field("N15").asFloat(), 18);
  EXPECT_DOUBLE_EQ(dp.ProfilePom.field("N16").asFloat(), 24);
  // The check ran first, on the stored chainage, with the length from the
  // coordinates.
  const auto dialogs = ui.dialogs();
  // One report for the whole route: S3 is just as far off but is not reported separately.
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].line1, "1,  błąd w profilu nr 1:   Mb = 1000020.50 nie pokrywa się z DL.");
  EXPECT_EQ(dialogs[0].line2, "Należy wpisać wartość: 20.00+/-0.001 w punkcie S2");
}

// The segment length of the route-start check comes from the coordinates,
// whatever the stored distance says.
TEST_F(FileComputationTest, RouteStartIsCheckedAgainstTheCoordinates) {
  struct Case {
    const char* name;
    double storedOdl, mb;
    bool reported;
  };
  // In the first case the coordinates give 20, which agrees with the chainage; a check against the
  // stored 25 would report it. In the second, 5 mm is more than the 0.001 allowed.
  const Case cases[] = {
      {"stored distance wrong, chainage right", 25, 20, false},
      {"chainage off by 5 mm", 20, 20.005, true},
  };
  int p = 0;
  for (const Case& c : cases) {
    // One project per case, so that the number in a report tells the cases apart.
    ++p;
    addProject(p, c.name, 0);
    addProfile(p, 1, 0, 0);
    addPoint(p, 1, 0, 0, "PZ", 0, "S1", true, node(0, 0, 0, 0, 0));
    addPoint(p, 1, 0, 0, "PZ", c.mb, "S2", false, node(12, 16, 0, 0, c.storedOdl));
  }
  diagnose();
  std::vector<std::string> reported;
  // The report opens with the project number. Taking one character is enough as long as there are
  // fewer than ten cases.
  for (const auto& d : ui.dialogs()) reported.push_back(d.line1.substr(0, 1));
  EXPECT_EQ(reported, std::vector<std::string>{"2"});
  // The stored 25 has been replaced by the length from the coordinates.
  EXPECT_DOUBLE_EQ(routeNumber(1, 1, 0, 0, "S2", "N12"), 20);
}

TEST_F(FileComputationTest, DescriptionsAndNodeDimensionsAreFilled) {
  addProject(1, "P", 0);
  // The fallback type for S3, which has none of its own.
  setProjectField(1, "N32", txt("Studnia"));
  addProfile(1, 1, 0, 0);
  addPoint(1, 1, 0, 0, "PZ", 0, "S1", true, node(0, 0, 0, 0, 0));
  // A chamber 1000 mm wide ("B": drawn with its width as offset), its rings
  // typed; the segment of 300 mm pipe.
  addPoint(1, 1, 0, 0, "PZ", 20, "S2", false,
           node(12, 16, 0, 0, 20,
                {{"N32", txt("studnia")}, {"N34", txt("B1000")}, {"N69", txt("300")}, {"N31", txt("Typowy")},
                 {"N39", txt("A|B||D|E")}}));
  // No type of its own: the project's; no size: the manhole rule.
  addPoint(1, 1, 0, 0, "PZ", 30, "S3", false, node(18, 24, 12, 16, 10));
  diagnose();

  EXPECT_EQ(routeField(1, 1, 0, 0, "S2", "N83"), "STUDNIA");
  EXPECT_DOUBLE_EQ(routeNumber(1, 1, 0, 0, "S2", "N85"), 1.0);
  EXPECT_DOUBLE_EQ(routeNumber(1, 1, 0, 0, "S2", "N76"), 1.0);
  EXPECT_EQ(routeField(1, 1, 0, 0, "S2", "N138"), "B1000");
  EXPECT_DOUBLE_EQ(routeNumber(1, 1, 0, 0, "S2", "N103"), 0.3);
  EXPECT_EQ(routeField(1, 1, 0, 0, "S2", "M10"), "300");
  EXPECT_EQ(routeField(1, 1, 0, 0, "S2", "SK1"), "A");
  // The list "A|B||D|E" has an empty third part that keeps its place, so D is the fourth and not
  // the third.
  EXPECT_EQ(routeField(1, 1, 0, 0, "S2", "SK4"), "D");
  EXPECT_EQ(routeField(1, 1, 0, 0, "S3", "N83"), "STUDNIA");
  // S3 has no size entered, so 1.2 comes from the rule and not from S2's 1000.
  EXPECT_DOUBLE_EQ(routeNumber(1, 1, 0, 0, "S3", "N85"), 1.2);
  // The chainage pass after the descriptions carries S2's offset into the
  // segment that leaves it.
  EXPECT_DOUBLE_EQ(routeNumber(1, 1, 0, 0, "S3", "N94"), 1.0);
}

// After an open every segment gets its trench values and texts again.
TEST_F(FileComputationTest, TrenchValuesAndTextsAreRebuilt) {
  addProject(1, "P", 0);
  addProfile(1, 1, 0, 0);
  addPoint(1, 1, 0, 0, "PZ", 0, "S1", true, node(0, 0, 0, 0, 0));
  // A trench with a typed width: the 1.2 goes to N104 as a number and into the text of N106.
  addPoint(1, 1, 0, 0, "PZ", 20, "S2", false,
           node(12, 16, 0, 0, 20, {{"N67", txt("Wykop")}, {"N68", txt("Umocniony")}, {"N70", txt("1.2")}}));
  // A width typed as 0, next to an N26 that must not survive.
  addPoint(1, 1, 0, 0, "PZ", 30, "S3", false,
           node(18, 24, 12, 16, 10, {{"N67", txt("Wykop")}, {"N70", txt("0")}, {"N26", num(1)}}));
  diagnose();

  EXPECT_DOUBLE_EQ(routeNumber(1, 1, 0, 0, "S2", "N104"), 1.2);
  EXPECT_EQ(routeField(1, 1, 0, 0, "S2", "N101"), "Wykop");
  EXPECT_EQ(routeField(1, 1, 0, 0, "S2", "N102"), "Umocniony");
  EXPECT_EQ(routeField(1, 1, 0, 0, "S2", "N106"), "wykop umocniony szer.=1.2m");
  // The typed "Wykop" gives way to a dash and "brak wykopu", and the N26 entered above is emptied.
  EXPECT_EQ(routeField(1, 1, 0, 0, "S3", "N101"), "-");
  EXPECT_EQ(routeField(1, 1, 0, 0, "S3", "N102"), "brak wykopu");
  EXPECT_EQ(routeField(1, 1, 0, 0, "S3", "N26"), "");
}

TEST_F(FileComputationTest, RecomputationOfEveryProfileGoesToTheShellsCommand) {
  addProject(1, "A", 0);
  addProject(2, "B", 0);
  addProfile(1, 1, 0, 0);
  addProfile(2, 1, 0, 0);
  addPoint(1, 1, 0, 0, "PZ", 0, "S1", true);
  addPoint(2, 1, 0, 0, "PZ", 0, "W1", true);
  diagnose();  // nothing set: nothing happens
  std::vector<std::string> projects;
  // The callback runs with ProjektyPom standing on the project concerned, so it can read the
  // number from there. It is called once for each project, in order.
  adapters.recomputeProjectProfiles = [&] { projects.push_back(dp.ProjektyPom.field("N0").asString()); };
  diagnose();
  EXPECT_EQ(projects, (std::vector<std::string>{"1", "2"}));
}

TEST_F(FileComputationTest, NewProjectStartsWithAComputedRoute) {
  // The same tables and state as the fixture, but with the real adapters, so that the new
  // project's route is computed as it is created.
  database::ConfigSetContext withAdapters{dm, dp, dmt, state, drawingConfig, ui, kinds, adapters};
  database::AddProjectFromDefaults(withAdapters, 1);
  // A sewer project without a type: its first node is a manhole, sized by
  // the rule.
  EXPECT_EQ(routeField(1, 1, 0, 0, "S1", "N83"), "STUDNIA");
  EXPECT_DOUBLE_EQ(routeNumber(1, 1, 0, 0, "S1", "N85"), 1.2);
  // The comparison level in force is written on the record.
  EXPECT_FALSE(routeField(1, 1, 0, 0, "S1", "N42").empty());
  // The busy flag must be back at 0 once the project has been added.
  EXPECT_EQ(state.BusyFlag, 0);
}

// --- network structure ------------------------------------------------------

class NetworkStructureTest : public FileComputationTest {
 protected:
  // Moves the work cursors to the project first, as the analysis takes its project from them. The
  // lambda counts the route model requests.
  void analyse(int project) {
    dp.LocateWorkProject(project);
    computation::NetworkStructureContext ctx{dp, state, ui, range, [this] { ++routeModels; }};
    computation::AnalyseNetworkStructure(ctx);
  }
  // Holds N1, N2, N3, N4, N9, N11, N6 and N7 of a profile, in that order. The defaulted comparison
  // lets whole lists be compared in one expectation.
  struct Row {
    int kolektor, profil, trasa, wersja;
    std::string id, pkt;
    int pz, odc;
    bool operator==(const Row&) const = default;
  };
  // Read from the profiles file through a separate dataset, in the order the table gives them, so
  // the expectations check the order as well as the values.
  std::vector<Row> profiles(int project) {
    db::Dataset ds(*session, dm.workingFolder().string(), std::string(database::files::Profiles));
    ds.open();
    std::vector<Row> out;
    auto n = [&ds](const char* f) { return static_cast<int>(ds.field(f).asInteger()); };
    for (ds.first(); !ds.eof(); ds.next())
      if (n("N0") == project)
        out.push_back({n("N1"), n("N2"), n("N3"), n("N4"), ds.field("N9").asString(), ds.field("N11").asString(),
                       n("N6"), n("N7")});
    return out;
  }
  // Sets the point a profile joins at, together with N6 and N7, on a profile that must already
  // exist.
  void connect(int p, int c, int pr, int r, const char* pkt, int pz, int odc) {
    ASSERT_TRUE(dm.Profile.findKey({integer(p), integer(c), integer(pr), integer(r)}));
    dm.Profile.edit();
    dm.Profile.field("N11").setAsString(pkt);
    dm.Profile.field("N6").setAsInteger(pz);
    dm.Profile.field("N7").setAsInteger(odc);
    dm.Profile.post();
  }
  int routeModels = 0;
};

// The keys 1/0/0, 1/1/0 and 2/0/0 become collectors 1, 2 and 3 with Profil and Trasa 0, and the
// running number is also written as wersja. Names and joining points stay with their profiles, and
// project 2 is not touched.
TEST_F(NetworkStructureTest, ProfilesBecomeCollectorsInKeyOrder) {
  addProject(1, "A", 0);
  addProfile(1, 1, 0, 0, "glowny");
  addProfile(1, 1, 1, 0, "boczny");
  addProfile(1, 2, 0, 0, "drugi");
  connect(1, 1, 1, 0, "S2", 0, 0);
  addPoint(1, 1, 0, 0, "PZ", 0, "S1", true);
  addPoint(1, 1, 0, 0, "PZ", 20, "S2", false);
  addPoint(1, 1, 1, 0, "PZ", 0, "S2", true);
  addPoint(1, 2, 0, 0, "PZ", 0, "K1", true);
  addProject(2, "B", 0);
  addProfile(2, 5, 0, 0, "inny");
  // The analysis switches the range to all profiles, so this choice has to be put back at the end,
  // as "range current" shows.
  range.currentOnly = true;

  analyse(1);
  EXPECT_EQ(profiles(1), (std::vector<Row>{{1, 0, 0, 1, "glowny", "", 0, 0},
                                           {2, 0, 0, 2, "boczny", "S2", 0, 0},
                                           {3, 0, 0, 3, "drugi", "", 0, 0}}));
  EXPECT_EQ(profiles(2), (std::vector<Row>{{5, 0, 0, 0, "inny", "", 0, 0}}));
  // The routes follow their profiles.
  EXPECT_EQ(routeField(1, 2, 0, 0, "S2", "N9"), "PZ");
  EXPECT_EQ(routeField(1, 3, 0, 0, "K1", "N9"), "PZ");
  // Three points of project 1 have new keys or neighbours with new keys, yet the number of records
  // stays at four: none is lost or doubled.
  EXPECT_EQ(rows(database::files::Route).size(), 4u);
  EXPECT_EQ(range.calls, (std::vector<std::string>{"range all", "status obowiązkowe", "status wykonane",
                                                   "range current"}));
  EXPECT_EQ(routeModels, 1);
  ASSERT_TRUE(ui.waitNotice());
  EXPECT_EQ(ui.waitNotice()->heading, "Projekt 1");
  EXPECT_EQ(ui.waitNotice()->line2, "Analiza struktury sieci");
}

// Collectors 0 and -1 are sorted as if they were 1. The keys become 1/0/0 jeden, 1/0/5 minus,
// 1/1/0 jeden.1 and 1/2/0 zero, and the new numbers 1 to 4 follow that order.
TEST_F(NetworkStructureTest, CollectorZeroAndBelowGoWithCollectorOne) {
  addProject(1, "A", 0);
  addProfile(1, 0, 2, 0, "zero");
  addProfile(1, 1, 0, 0, "jeden");
  addProfile(1, 1, 1, 0, "jeden.1");
  addProfile(1, -1, 0, 5, "minus");
  analyse(1);
  EXPECT_EQ(profiles(1), (std::vector<Row>{{1, 0, 0, 1, "jeden", "", 0, 0},
                                           {2, 0, 0, 2, "minus", "", 0, 0},
                                           {3, 0, 0, 3, "jeden.1", "", 0, 0},
                                           {4, 0, 0, 4, "zero", "", 0, 0}}));
}

// Collector 0 and collector 1 with the same Profil and Trasa would meet on
// one interim key: the later one comes after collector 1's profiles.
TEST_F(NetworkStructureTest, ProfilesMeetingOnOneInterimKeyAreBothKept) {
  addProject(1, "A", 0);
  addProfile(1, 0, 0, 0, "zero");
  addProfile(1, 1, 0, 0, "jeden");
  // A further profile of collector 1 shows that "zero" goes behind all of them and not just behind
  // the one it met.
  addProfile(1, 1, 3, 0, "jeden.3");
  addPoint(1, 0, 0, 0, "PZ", 0, "Z1", true);
  addPoint(1, 1, 0, 0, "PZ", 0, "J1", true);
  analyse(1);
  EXPECT_EQ(profiles(1), (std::vector<Row>{{1, 0, 0, 1, "jeden", "", 0, 0},
                                           {2, 0, 0, 2, "jeden.3", "", 0, 0},
                                           {3, 0, 0, 3, "zero", "", 0, 0}}));
  EXPECT_EQ(routeField(1, 1, 0, 0, "J1", "N9"), "PZ");
  // The route of the profile that was moved aside goes with it, and Z1 does not end up among the
  // points of J1's profile.
  EXPECT_EQ(routeField(1, 3, 0, 0, "Z1", "N9"), "PZ");
}

// Both status texts are still set, but there is no wait notice and no route model. The range is
// not set back to current because currentOnly is false here.
TEST_F(NetworkStructureTest, ProjectWithoutProfilesOnlySetsTheStatus) {
  addProject(1, "A", 0);
  analyse(1);
  EXPECT_EQ(range.calls, (std::vector<std::string>{"range all", "status obowiązkowe", "status wykonane"}));
  EXPECT_FALSE(ui.waitNotice());
  EXPECT_EQ(routeModels, 0);
}

}  // namespace
}  // namespace file_topic
