// A topic saved by our save and opened again with the network computation
// behind the file layer: what the file does not hold (descriptions, node
// sizes, levels) is computed again by the diagnostics and the recomputation
// of every profile.

#include <gtest/gtest.h>

#include <cmath>
#include <deque>
#include <string>

#include "computation/file_computation.h"
#include "database/config_sets.h"
#include "database/file_topic_fixture.h"
#include "database/number_text.h"
#include "database/project_file_open.h"
#include "database/project_file_save.h"
#include "recompute_fixture.h"
#include "shell/computation_steps.h"
#include "support/main_header_recorder.h"
#include "support/neighbour_services_recorder.h"
#include "support/project_file_recorders.h"

namespace file_topic {
namespace {

// Saves a topic through the project-file commands, empties the working tables, opens the file
// again and checks what the open computed. The fixture joins the file layer to the computation:
// commands does the saving, ctx opens with those same commands, and adapters supplies the analysis
// and the diagnostics. Tables, topic state, lock and status are therefore shared by both
// directions. Each test builds its project, saves it, calls NewProjectFile, queues the path in the
// scripted dialog and only then calls OpenProjectFile.
class OpenWithComputation : public FileTopic {
 protected:
  void SetUp() override {
    FileTopic::SetUp();
    ctx.templateFolder = database::templateFolderOf(data);
    projects = data / "PROJEKTY";
    fs::create_directories(projects);
    dmc.settings().setText(database::cfg::ProjectsFolder, projects.string());
    dmc.settings().setText(database::cfg::ArchiveFolder, (data / "ARCHIWUM").string());
    topic.currentFolder = projects.string();
    database::SetContainerFile(dm, dm.workingFolder().string(), "Baza31.db");
    // adapters is constructed before steps and recompute, which this hook needs, so it is bound
    // here, when all members exist. It captures the fixture and must not be called after the
    // fixture is gone.
    adapters.computation.recomputeProjectProfiles = [this] { shell::RecomputeAllProfiles(recompute, true); };
  }
  void TearDown() override {
    // lock is a member of this class and would otherwise keep what it holds until destruction,
    // which comes after the base teardown.
    lock.held.reset();
    dm.TableDest.close();
    FileTopic::TearDown();
  }

  // Places the shared route cursor on the named point of project 1, profile 1 0 0. The result
  // refers to dp.TrasaAll itself, so the next call moves the row under an earlier reference too.
  // An unknown name fails the test but does not stop it.
  db::Dataset& routePoint(const char* name) {
    db::Dataset& t = dp.TrasaAll;
    dp.RefreshWorkCursors();
    dp.LocateWorkProject(1);
    dp.LocateWorkProfile(1, 0, 0);
    EXPECT_TRUE(t.locate("N11", {txt(name)})) << name;
    return t;
  }

  database::ScopedDecimalSeparator decimal{'.'};
  fs::path projects;
  database::TopicFileState topic;
  support::NeighbourServicesRecorder neighbours;
  support::MainHeaderRecorder header{state};
  support::ProjectFileWindowRecorder window;
  support::SaveDialogScript saveDialog;
  database::LocalFileSystem files;
  database::FileLockState lock;
  database::ProjectFileContext file{dm, dp, state, topic, dmc.settings(), "Profile sieci", neighbours, neighbours,
                                    header};
  // Members are constructed in the order of declaration, so file, window, saveDialog, files and
  // lock have to stay above this one.
  database::ProjectFileCommands commands{file, ui, ui, ui, window, window, saveDialog, files, lock, "Profile sieci"};
  support::OpenDialogScript dialog;
  support::QuietTopicWindow topicWindow;

  shell::ComputationStatus status;
  computation::DescriptionVocabulary vocabulary;
  computation::ProfileComputationState results;
  support::NoObjectRelocation noRelocation;
  // steps below gets the same vocabulary, results and topic.openedFileVersion, so the file
  // adapters and the recomputation work on one set of data.
  computation::FileComputationSet adapters{{dp, state, ui, drawingConfig, vocabulary, results, topic.openedFileVersion},
                                           {dp, state, ui, status}};
  shell::ComputationSteps steps{
      {dp, state, ui, drawingConfig, topic.openedFileVersion, noRelocation, vocabulary, results}};
  recompute_test::HostRecorder host;
  shell::RecomputeContext recompute{state, status, dm.Profile, dp, ui, neighbours, steps, host};

  database::FileDiagnosticsContext diagnostics{file, ui, ui, window, status, adapters.computation, drawingConfig};
  database::OpenFileContext ctx{commands,      dialog,     topicWindow, copyCtx,    {},
                                drawingConfig, neighbours, neighbours, neighbours, adapters.analysis, diagnostics};
};

TEST_F(OpenWithComputation, SavedTopicOpensWithItsLevelsComputed) {
  // A sewer project from the defaults: its first profile starts at S1. The
  // levels typed at S1 are written as their entry writes them.
  database::ConfigSetContext withAdapters{dm, dp, dmt, state, drawingConfig, ui, kinds, adapters.computation};
  database::AddProjectFromDefaults(withAdapters, 1);
  addRoute(1, 1, 0, 0, "PZ", 40, "S2");
  // The terrain falls from 100 to 99.8 over a length of 40, which is 0.2 / 40 = 0.5 %, already
  // steeper than the 0.3 % minimum checked at the end.
  for (auto [name, fields] : {std::pair{"S1", support::FieldValues{{"N52", num(100)}, {"N17", num(100)}, {"N53", num(100)},
                                                          {"N18", num(100)}}},
                              std::pair{"S2", support::FieldValues{{"N52", num(99.8)}, {"N17", num(99.8)}, {"N53", num(99.8)},
                                                          {"N18", num(99.8)}, {"N12", num(40)}, {"N15", num(24)},
                                                          {"N16", num(32)}, {"N32", txt("Studnia")}}}}) {
    db::Dataset& t = routePoint(name);
    t.edit();
    for (const auto& [field, value] : fields) t.field(field).setValue(value);
    t.post();
  }
  const std::string path = (projects / "siec.db").string();
  ASSERT_TRUE(database::SaveProjectFile(commands, path, "Zapis pliku"));
  // The tables are emptied and checked, so the rows read after the open can only have come from
  // the file.
  database::NewProjectFile(ctx);
  ASSERT_TRUE(rows(database::files::Route).empty());
  // Drops what the building and saving recorded, so that the dialog check below speaks for the
  // open alone.
  ui.clear();

  dialog.answers.push_back(path);
  database::OpenProjectFile(ctx, 0, false);

  EXPECT_TRUE(ui.dialogs().empty());
  // Descriptions and node sizes, which the file does not hold.
  EXPECT_EQ(routePoint("S1").field("N83").asString(), "STUDNIA");
  EXPECT_DOUBLE_EQ(routePoint("S2").field("N85").asFloat(), 1.2);
  // Invert levels below the terrain at both ends, on a slope no flatter
  // than the sewer's smallest (0.3 %).
  db::Dataset& s2 = routePoint("S2");
  // Both levels must be present before they are compared: a missing level read as 0 would pass the
  // upper bounds below.
  ASSERT_FALSE(s2.field("N20").asString().empty());
  ASSERT_FALSE(s2.field("N22").asString().empty());
  const double start = s2.field("N20").asFloat();
  const double end = s2.field("N22").asFloat();
  EXPECT_LT(start, 100.0);
  EXPECT_LT(end, 99.8);
  // Only the size of the slope is compared, not its sign; 1e-12 leaves room for rounding when the
  // slope is exactly 0.003.
  EXPECT_GE(std::abs(s2.field("N21").asFloat()), 0.003 - 1e-12);
  EXPECT_EQ(status.Caption(), "wykonane");
  EXPECT_EQ(state.BusyFlag, 0);
}

// A file of another program has its network structure analysed: every
// profile comes out as a collector of its own, in key order, and keeps its
// connection.
TEST_F(OpenWithComputation, FileOfAnotherProgramHasItsStructureAnalysed) {
  database::ConfigSetContext withAdapters{dm, dp, dmt, state, drawingConfig, ui, kinds, adapters.computation};
  database::AddProjectFromDefaults(withAdapters, 1);
  addRoute(1, 1, 0, 0, "PZ", 40, "S2");
  addProfile(1, 1, 1, 0, "boczny");
  addRoute(1, 1, 1, 0, "PZ", 0, "S2", true);
  // The edit below acts on the current record, so the branch, profile 1 1 0 of project 1, has to
  // be found first.
  ASSERT_TRUE(dm.Profile.findKey({integer(1), integer(1), integer(1), integer(0)}));
  dm.Profile.edit();
  dm.Profile.field("N11").setAsString("S2");
  dm.Profile.post();
  // Tables, state and topic are those of the fixture; only the program name differs. ctx still
  // opens as "Profile sieci", and that difference makes the file a foreign one.
  database::ProjectFileContext other{dm, dp, state, topic, dmc.settings(), "Inny program", neighbours, neighbours,
                                     header};
  database::ProjectFileCommands otherCommands{other, ui,         ui,    ui,   window,
                                              window, saveDialog, files, lock, "Inny program"};
  const std::string path = (projects / "obcy.db").string();
  ASSERT_TRUE(database::SaveProjectFile(otherCommands, path, "Zapis pliku"));
  database::NewProjectFile(ctx);

  dialog.answers.push_back(path);
  database::OpenProjectFile(ctx, 0, false);

  std::vector<std::string> profiles;
  db::Dataset rowsOf(*session, dm.workingFolder().string(), std::string(database::files::Profiles));
  rowsOf.open();
  for (rowsOf.first(); !rowsOf.eof(); rowsOf.next()) {
    std::string row;
    // A space follows each value, even an empty one, so the first profile, with no connection in
    // N11, gives "1 0 0 1" and two spaces.
    for (const char* f : {"N1", "N2", "N3", "N4", "N11"}) row += rowsOf.field(f).asString() + " ";
    profiles.push_back(row);
  }
  EXPECT_EQ(profiles, (std::vector<std::string>{"1 0 0 1  ", "2 0 0 2 S2 "}));
  // The branch's route went with it.
  dp.RefreshWorkCursors();
  // The branch was entered as 1 1 0 and is now looked up under its new key 2 0 0.
  dp.LocateWorkProject(1);
  dp.LocateWorkProfile(2, 0, 0);
  dp.TrasaAll.first();
  EXPECT_EQ(dp.TrasaAll.field("N1").asString() + " " + dp.TrasaAll.field("N11").asString(), "2 S2");
}

}  // namespace
}  // namespace file_topic
