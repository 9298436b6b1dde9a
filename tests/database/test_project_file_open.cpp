// Opening, appending and new topics on a data folder on disk, with project
// files written by our own writer.

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cmath>
#include <deque>
#include <fstream>
#include <functional>
#include <iterator>
#include <limits>
#include <string>
#include <vector>

#include "database/project_file_open.h"
#include "database/project_file_save.h"
#include "database/project_file_v30.h"
#include "platform/db/silent_abort.h"
#include "as_other_user.h"
#include "file_topic_fixture.h"
#include "support/lock_probe.h"
#include "support/main_header_recorder.h"
#include "support/neighbour_services_recorder.h"
#include "support/planting_copy.h"
#include "support/project_file_recorders.h"

namespace file_topic {
namespace {

namespace cfg = database::cfg;

struct TopicWindow : database::TopicOpenWindow {
  std::vector<std::string> calls;
  int firstProjects = 0;
  bool controlsEnabled = true;
  std::function<void()> whileOpening;  // runs when the open closes the data sheets
  std::function<void()> whileRefreshingHeader;
  void CloseDataSheets() override {
    calls.push_back("CloseDataSheets");
    if (whileOpening) whileOpening();
  }
  void ReopenDataSheets() override { calls.push_back("ReopenDataSheets"); }
  void OpenDesktop() override { calls.push_back("OpenDesktop"); }
  void ShowStatusTexts(const std::string& a, const std::string& b) override { calls.push_back("Status " + a + "/" + b); }
  void RestoreStatusTexts() override { calls.push_back("RestoreStatusTexts"); }
  void EnableMainControls(bool on) override { controlsEnabled = on; }
  void SetCaption(const std::string& c) override { calls.push_back("Caption " + c); }
  void Repaint() override {}
  void RefreshProjectHeader() override {
    calls.push_back("RefreshProjectHeader");
    if (whileRefreshingHeader) whileRefreshingHeader();
  }
  void ResetSheetPages() override {}
  void ApplyRouteModelSwitch() override {}
  void ClearPendingParameterChange() override {}
  void CreateFirstProject() override { ++firstProjects; }
};

// The structure analysis and the computation steps of the diagnostics, by
// the project they ran on. The segment length "from the coordinates" is the
// chainage of the route's second node, as in a straight route.
struct Analysis : database::NetworkStructureAnalysis,
                  database::FileDiagnosticsComputation,
                  database::FileDiagnosticsWindow {
  database::TDP* dp = nullptr;
  std::vector<std::string> calls;
  std::function<void()> whileAnalysing, whileRecomputing;  // run after the call is recorded
  std::string project() { return dp->ProjektyPom.field("N0").asString(); }
  void AnalyseNetworkStructure() override {
    calls.push_back("analysis " + project());
    if (whileAnalysing) whileAnalysing();
  }
  void PrepareDescriptionLabels() override {}
  void RecomputeSegmentLength() override {
    dp->TrasaPom.edit();
    dp->TrasaPom.field("N12").setAsFloat(dp->TrasaPom.field("N8").asFloat());
    dp->TrasaPom.post();
  }
  void BuildFittingDescription() override {}
  void BuildSegmentDescription() override {}
  void ApplyConfiguredDescription(const std::string&, const std::string&) override {}
  void BuildNodeDescription(std::int32_t) override {}
  void RebuildChainage() override {}
  void PropagateSegmentValues() override {}
  void BuildTrenchDescription() override {}
  void RecomputeProjectProfiles() override {
    calls.push_back("recompute " + project());
    if (whileRecomputing) whileRecomputing();
  }
  bool CurrentProfileRangeSelected() override { return false; }
  void SelectComputationRange(bool) override {}
  void SetComputationStatus(std::string_view) override {}
  void RepaintMainWindow() override {}
};

class OpenFiles : public FileTopic {
 protected:
  void SetUp() override {
    FileTopic::SetUp();
    analysis.dp = &dp;
    ctx.templateFolder = database::templateFolderOf(data);
    projects = data / "PROJEKTY";
    fs::create_directories(projects);
    dmc.settings().setText(cfg::ProjectsFolder, projects.string());
    dmc.settings().setText(cfg::ArchiveFolder, (data / "ARCHIWUM").string());
    topic.currentFolder = projects.string();
    SetContainerFile(dm, dm.workingFolder().string(), "Baza31.db");
  }
  void TearDown() override {
    lock.held.reset();
    dm.TableDest.close();
    FileTopic::TearDown();
  }

  // A topic of two projects with every section, written by the save.
  std::string writeSampleFile(const std::string& name) {
    addProject(1, "Pierwszy", 0);
    addProject(2, "Drugi", 1);
    addProfile(1, 1, 0, 0, "glowny");
    addProfile(1, 1, 2, 0, "boczny");
    addProfile(2, 1, 0, 0, "wodociag");
    addRoute(1, 1, 0, 0, "PZ", 0, "S1", true);
    addRoute(1, 1, 0, 0, "punkt", 7.5, ".");
    addRoute(1, 1, 0, 0, "PZ", 20, "S2");
    addRoute(1, 1, 2, 0, "PZ", 0, "S2", true);
    addRoute(2, 1, 0, 0, "PZ", 0, "W1", true);
    addObject(1, 1, 0, 0, "uzbr", 5, "G");
    // The second node lies as far from the first as its chainage says.
    dp.LocateWorkProject(1);
    dp.LocateWorkProfile(1, 0, 0);
    EXPECT_TRUE(dp.TrasaAll.locate("N11", {txt("S2")}));
    dp.TrasaAll.edit();
    dp.TrasaAll.field("N12").setAsFloat(20);
    dp.TrasaAll.post();
    for (int p : {1, 2}) database::AppendDefaultDrawingRows(dp.CfgDwgPom, drawingConfig, p);
    addDescription(1, 0, "zasuwa");
    addDescription(1, 2, "hydrant");
    addDescription(2, 0, "rura");
    for (dm.Projekty.first(); !dm.Projekty.eof(); dm.Projekty.next()) {
      dm.Projekty.edit();
      dm.Projekty.field("N4").setAsInteger(1);  // both have descriptions of kind 0
      dm.Projekty.post();
    }
    dp.TrasaAll.refresh();
    topic.sheetRecords = {{7, "A1", "arkusz", "b", "c", "d"}};
    const std::string target = (projects / name).string();
    EXPECT_TRUE(database::SaveProjectFile(commands, target, "Zapis pliku"));
    return target;
  }
  void addDescription(int p, int kind, const char* word) {
    dp.CfgTxtPom.append();
    dp.CfgTxtPom.field("N0").setAsInteger(p);
    dp.CfgTxtPom.field("N1").setAsInteger(kind);
    dp.CfgTxtPom.field("N9").setAsString(word);
    dp.CfgTxtPom.post();
  }
  // The working rows as the file keeps them: N0..N40 (route and object
  // rows N0..N75), without the fields a file does not carry.
  std::vector<db::Record> comparable(std::string_view table, int last, std::vector<int> skipped) {
    std::vector<db::Record> out;
    for (db::Record r : rows(table)) {
      r.resize(static_cast<std::size_t>(last + 1));
      for (int s : skipped) r[static_cast<std::size_t>(s)] = db::Value();
      out.push_back(std::move(r));
    }
    return out;
  }
  struct Snapshot {
    std::vector<db::Record> projects, profiles, route, objects, drawing, descriptions;
    bool operator==(const Snapshot&) const = default;
  };
  // The first difference, for the failure message.
  static std::string difference(const Snapshot& a, const Snapshot& b) {
    const std::vector<db::Record> Snapshot::*tables[] = {&Snapshot::projects, &Snapshot::profiles, &Snapshot::route,
                                                         &Snapshot::objects,  &Snapshot::drawing,  &Snapshot::descriptions};
    for (int t = 0; t < 6; ++t) {
      const auto& x = a.*tables[t];
      const auto& y = b.*tables[t];
      if (x.size() != y.size())
        return "table " + std::to_string(t) + ": " + std::to_string(x.size()) + " rows vs " + std::to_string(y.size());
      for (std::size_t r = 0; r < x.size(); ++r)
        for (std::size_t f = 0; f < x[r].size(); ++f)
          if (!(x[r][f] == y[r][f])) return "table " + std::to_string(t) + " row " + std::to_string(r) + " N" + std::to_string(f);
    }
    return "";
  }
  Snapshot snapshot() {
    return {comparable(database::files::Projects, 40, {}), comparable(database::files::Profiles, 40, {10}),
            comparable(database::files::Route, 75, {4, 5, 10}), comparable(database::files::Objects, 75, {4, 5, 10}),
            comparable(database::files::DrawingConfig, 40, {}),
            comparable(database::files::DescriptionConfig, 40, {10})};
  }
  void open(const std::string& path, int offset = 0) {
    dialog.answers.push_back(path);
    database::OpenProjectFile(ctx, offset, false);
  }
  // A version 3.0 topic of two projects, "A" and "B".
  std::string writeVersion30File(const std::string& name) {
    db::TableSchema s;
    s.fields.push_back({"Tabela", db::FieldType::Alpha, 8});
    for (int i = 1; i <= 32; ++i) s.fields.push_back({"F" + std::to_string(i), db::FieldType::Alpha, 20});
    session->createTable(projects.string(), name, s);
    db::Dataset f(*session, projects.string(), name);
    f.open();
    f.appendRecord({txt("Temat")});
    f.appendRecord({txt("Projekty"), txt("A")});
    f.appendRecord({txt("Projekty"), txt("B")});
    f.appendRecord({txt("Slownik"), txt("B"), {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {}, {},
                    {}, {}, {}, {}, {}, {}, {}, {}, txt("rura")});
    return (projects / name).string();
  }
  std::string lockPath(const std::string& folder, const std::string& stem) {
    return (fs::path(folder) / (stem + ".blk")).string();
  }
  // The working container's header state.
  std::string workingHeaderState() {
    db::Dataset h(*session, dm.workingFolder().string(), "Baza31.db");
    h.open();
    return h.field("N36").asString();
  }

  fs::path projects;
  database::TopicFileState topic;
  support::NeighbourServicesRecorder neighbours;
  support::MainHeaderRecorder header{state};
  support::ProjectFileWindowRecorder window;
  support::SaveDialogScript saveDialog;
  support::FaultyFileSystem files;
  database::FileLockState lock;
  database::ProjectFileContext file{dm, dp, state, topic, dmc.settings(), "Profile sieci", neighbours, neighbours,
                                    header};
  database::ProjectFileCommands commands{file, ui, ui, ui, window, window, saveDialog, files, lock, "Profile sieci"};
  support::OpenDialogScript dialog;
  TopicWindow topicWindow;
  Analysis analysis;
  database::FileDiagnosticsContext diagnostics{file, ui, ui, window, analysis, analysis, drawingConfig};
  database::OpenFileContext ctx{commands,      dialog,     topicWindow, copyCtx,    {},
                                drawingConfig, neighbours, neighbours, neighbours, analysis, diagnostics};
};

// A file written by the save opens back into the same topic.
TEST_F(OpenFiles, FileWrittenBySaveOpensIntoTheSameTopic) {
  const std::string path = writeSampleFile("temat.db");
  const Snapshot written = snapshot();
  database::NewProjectFile(ctx);
  ASSERT_TRUE(rows(database::files::Projects).empty());
  ui.clear();

  open(path);
  EXPECT_EQ(difference(snapshot(), written), "");
  EXPECT_EQ(topic.topicState, "Aktualny");
  EXPECT_EQ(topic.currentPath, path);
  EXPECT_EQ(topic.currentFolder, projects.string());
  EXPECT_EQ(topic.currentFileName, "temat");
  EXPECT_EQ(topic.openedFileVersion, "{7.33b}");
  EXPECT_EQ(topic.sheetRecords, (std::vector<database::SheetRecord>{{7, "A1", "arkusz", "b", "c", "d"}}));
  ASSERT_TRUE(lock.held);
  EXPECT_EQ(lock.held->path(), lockPath(projects.string(), "temat"));
  EXPECT_FALSE(window.modified);
  EXPECT_EQ(analysis.calls, (std::vector<std::string>{"recompute 1", "recompute 2"}));
  EXPECT_EQ(workingHeaderState(), "Aktualny");
  EXPECT_EQ(dialog.titles, (std::vector<std::string>{"Otwarcie tematu"}));
  EXPECT_TRUE(topicWindow.controlsEnabled);
  EXPECT_EQ(window.autosaveSuspended, 0);
  EXPECT_EQ(state.BusyFlag, 0);
  EXPECT_TRUE(ui.dialogs().empty());
  // N4 bit 0x1: project 1 and 2 have rows of kind 0.
  EXPECT_EQ(column(database::files::Projects, "N4"), (std::vector<std::string>{"1", "1"}));
}

TEST_F(OpenFiles, CancelledDialogChangesNothing) {
  topic.openedFileVersion = "{7.33b}";
  topic.topicState = "Nowy";
  database::OpenProjectFile(ctx, 0, false);
  EXPECT_EQ(topic.openedFileVersion, "{7.33b}");
  EXPECT_EQ(topic.topicState, "Nowy");
  EXPECT_EQ(window.calls, std::vector<std::string>{});
  EXPECT_TRUE(topicWindow.controlsEnabled);
}

TEST_F(OpenFiles, UnsavedChangesQuestion) {
  const std::string path = writeSampleFile("temat.db");
  window.modified = true;
  ui.answerNext(database::DialogAnswer::Cancel);
  dialog.answers.push_back(path);
  database::OpenProjectFile(ctx, 0, false);
  EXPECT_TRUE(dialog.titles.empty());
  EXPECT_TRUE(window.modified);

  ui.answerNext(database::DialogAnswer::No);
  database::OpenProjectFile(ctx, 0, false);
  EXPECT_EQ(ui.questions().back().caption, "Otwarcie nowego pliku !");
  EXPECT_EQ(ui.questions().back().line1, "Czy zachować zmiany ?");
  EXPECT_EQ(topic.topicState, "Aktualny");
  EXPECT_EQ(topic.currentPath, path);
}

// Another running copy holds the file: the open topic keeps its own lock.
TEST_F(OpenFiles, LockedFileIsRefusedAndTheTopicKeepsItsLock) {
  const std::string mine = writeSampleFile("moj.db");
  open(mine);
  ASSERT_TRUE(lock.held);
  const std::string other = (projects / "obcy.db").string();
  fs::copy_file(mine, other);
  database::LocalFileSystem elsewhere;
  auto theirs = elsewhere.lockFile(lockPath(projects.string(), "obcy"), "Plik: obcy");
  ASSERT_TRUE(theirs);
  ui.clear();
  open(other);
  ASSERT_EQ(ui.dialogs().size(), 1u);
  EXPECT_EQ(ui.dialogs()[0].caption, "Uwaga !");
  EXPECT_EQ(ui.dialogs()[0].line1, "Dostęp do tego tematu jest zablokowany plikiem: obcy.blk");
  EXPECT_EQ(ui.dialogs()[0].line2, "Nie został odblokowany lub jest otwarty przez innego użytkownika.");
  EXPECT_EQ(topic.currentPath, mine);
  ASSERT_TRUE(lock.held);
  EXPECT_EQ(lock.held->path(), lockPath(projects.string(), "moj"));
  EXPECT_TRUE(topicWindow.controlsEnabled);
}

// A lock left by a crash is nobody's: it is removed and the file opens.
// Another copy opening the same file at the same moment: this copy holds the
// file's lock before it reads anything, so the other copy cannot take it,
// whether the file is another one or the topic's own opened again. A file
// that is refused leaves no lock file behind.
TEST_F(OpenFiles, TheLockIsHeldFromBeforeTheRead) {
  const std::string mine = writeSampleFile("moj.db");
  open(mine);
  const std::string other = (projects / "wspolny.db").string();
  fs::copy_file(mine, other);
  database::LocalFileSystem elsewhere;
  for (const std::string& path : {other, mine, other}) {
    SCOPED_TRACE(path);
    const std::string blk = lockPath(projects.string(), database::StemOf(path));
    bool refused = false;
    topicWindow.whileOpening = [&] { refused = !elsewhere.lockFile(blk, "Plik: inny"); };
    ui.clear();
    open(path);
    EXPECT_TRUE(refused);
    EXPECT_TRUE(ui.dialogs().empty()) << ui.dialogs()[0].caption;
    EXPECT_EQ(topic.currentPath, path);
    ASSERT_TRUE(lock.held);
    EXPECT_EQ(lock.held->path(), blk);
    EXPECT_TRUE(support::LockFileHeldByOther(blk));
  }
  topicWindow.whileOpening = nullptr;
  const std::string garbage = (projects / "smieci.db").string();
  { std::ofstream(garbage) << "to nie jest tabela"; }
  ui.clear();
  open(garbage);
  ASSERT_EQ(ui.dialogs().size(), 1u);
  EXPECT_EQ(ui.dialogs()[0].caption, "Niemożliwe odczytanie pliku");
  EXPECT_FALSE(fs::exists(lockPath(projects.string(), "smieci")));
  ASSERT_TRUE(lock.held);
  EXPECT_EQ(lock.held->path(), lockPath(projects.string(), "wspolny"));
}

TEST_F(OpenFiles, StaleLockFileIsRemoved) {
  const std::string path = writeSampleFile("temat.db");
  { std::ofstream(lockPath(projects.string(), "temat")) << "Plik: temat został otwarty przez stanowisko X"; }
  open(path);
  EXPECT_EQ(topic.topicState, "Aktualny");
  ASSERT_TRUE(lock.held);
}

// Another user of a shared folder put a link at the lock file's name: the
// open writes nothing through it, creates nothing where a dangling one
// points, and refuses the file as one whose lock cannot be taken. The open
// topic keeps its file and lock.
TEST_F(OpenFiles, ALinkAtTheLockFileNameIsNeitherFollowedNorTaken) {
  const std::string mine = writeSampleFile("moj.db");
  open(mine);
  ASSERT_TRUE(lock.held);
  const std::string path = (projects / "temat.db").string();
  fs::copy_file(mine, path);
  const fs::path victim = data / "cudzy.txt";
  const fs::path link = lockPath(projects.string(), "temat");
  { std::ofstream(victim) << "dane innego użytkownika"; }
  fs::create_symlink(victim, link);
  for (const bool dangling : {false, true}) {
    SCOPED_TRACE(dangling ? "dangling link" : "link to a file");
    if (dangling) fs::remove(victim);
    ui.clear();
    open(path);
    ASSERT_EQ(ui.dialogs().size(), 1u);
    EXPECT_EQ(ui.dialogs()[0].caption, "Problem zewnętrzny!");
    EXPECT_EQ(ui.dialogs()[0].line1, "Niemożliwe założenie blokady - plik:  temat.blk");
    EXPECT_EQ(ui.dialogs()[0].line2, "Plik jest zajęty przez system lub otwarty przez innego użytkownika.");
    EXPECT_EQ(topic.currentPath, mine);
    ASSERT_TRUE(lock.held);
    EXPECT_EQ(lock.held->path(), lockPath(projects.string(), "moj"));
    EXPECT_TRUE(fs::is_symlink(link));
    if (dangling) {
      EXPECT_FALSE(fs::exists(fs::symlink_status(victim)));
    } else {
      std::ifstream in(victim, std::ios::binary);
      EXPECT_EQ(std::string(std::istreambuf_iterator<char>(in), {}), "dane innego użytkownika");
    }
  }
}

// Files the engine cannot read as a project file: a message, and the topic
// stays as it was, with its file, lock and tables.
TEST_F(OpenFiles, UnreadableFilesLeaveTheTopicAsItWas) {
  const std::string mine = writeSampleFile("moj.db");
  open(mine);
  const Snapshot before = snapshot();
  const std::string garbage = (projects / "smieci.db").string();
  { std::ofstream(garbage) << "to nie jest tabela"; }
  const std::string foreign = (projects / "obca.db").string();
  session->createTable(projects.string(), "obca.db", database::tableSchema(database::Layout::Projects));

  struct Case {
    std::string path;
    const char* line2;
  };
  for (const Case& c : {Case{garbage, "Błędny format lub brak pliku z danymi."},
                        Case{(projects / "brak.db").string(), "Błędny format lub brak pliku z danymi."},
                        Case{foreign, "Błędny format pliku z danymi."}}) {
    SCOPED_TRACE(c.path);
    ui.clear();
    open(c.path);
    ASSERT_EQ(ui.dialogs().size(), 1u);
    EXPECT_EQ(ui.dialogs()[0].caption, "Niemożliwe odczytanie pliku");
    EXPECT_EQ(ui.dialogs()[0].line1, "Błąd zewnętrzny!");
    EXPECT_EQ(ui.dialogs()[0].line2, c.line2);
    EXPECT_TRUE(ui.dialogs()[0].logged);
    EXPECT_EQ(topic.currentPath, mine);
    EXPECT_EQ(topic.topicState, "Aktualny");
    EXPECT_EQ(topic.openedFileVersion, "{7.33b}");
    ASSERT_TRUE(lock.held);
    EXPECT_EQ(lock.held->path(), lockPath(projects.string(), "moj"));
    EXPECT_EQ(snapshot(), before);
    EXPECT_EQ(window.autosaveSuspended, 0);
    EXPECT_TRUE(topicWindow.controlsEnabled);
  }
  // The working container is writable again.
  database::WriteFileHeader(file, true, dm.workingFolder().string(), "Baza31.db", "Aktualny");
}

// A refused or different file leaves nothing behind that the next open
// sees: files of either version and a damaged one, in any order, in one run.
TEST_F(OpenFiles, EveryOpenIsIndependentOfTheFilesOpenedBefore) {
  const std::string current = writeSampleFile("biezacy.db");
  const std::string v3 = writeVersion30File("v3.db");
  // The container's "N4" spelled otherwise in the header.
  const std::string renamed = (projects / "przemianowany.db").string();
  fs::copy_file(current, renamed);
  {
    std::fstream f(renamed, std::ios::in | std::ios::out | std::ios::binary);
    std::string bytes((std::istreambuf_iterator<char>(f)), std::istreambuf_iterator<char>());
    const std::size_t at = bytes.find(std::string("N4\0", 3));
    ASSERT_NE(at, std::string::npos);
    f.seekp(static_cast<std::streamoff>(at));
    f.put('X');
  }
  struct Step {
    std::string path;
    const char* state;  // "" when refused
  };
  for (const Step& s : {Step{current, "Aktualny"}, Step{renamed, ""}, Step{current, "Aktualny"}, Step{v3, "wersja 3.0"},
                        Step{current, "Aktualny"}, Step{v3, "wersja 3.0"}, Step{renamed, ""}, Step{v3, "wersja 3.0"}}) {
    SCOPED_TRACE(s.path);
    ui.clear();
    open(s.path);
    if (*s.state == 0) {
      ASSERT_EQ(ui.dialogs().size(), 1u);
      EXPECT_EQ(ui.dialogs()[0].caption, "Niemożliwe odczytanie pliku");
      EXPECT_EQ(ui.dialogs()[0].line2, "Błędny format pliku z danymi.");
      continue;
    }
    EXPECT_TRUE(ui.dialogs().empty()) << ui.dialogs()[0].line2;
    EXPECT_EQ(topic.currentPath, s.path);
    EXPECT_EQ(topic.topicState, s.state);
    EXPECT_EQ(rows(database::files::Projects).size(), 2u);
  }
}

// A first project record that is damaged (a number of 0 or below) or of
// another kind: the project is left out with every row of it, so that the
// other project, renumbered 1, does not meet rows left behind on its keys.
TEST_F(OpenFiles, RowsOfAProjectWhoseRecordIsLeftOutAreLeftOutToo) {
  const std::string path = writeSampleFile("temat.db");
  struct Case {
    const char* name;
    const char* field;
    db::Value value;
    int damaged;  // the record itself, 2 profiles, 4 route and 1 object pairs, 29 drawing and 2 description rows
  };
  for (const Case& c : {Case{"number 0", "N0", integer(0), 39}, Case{"number -3", "N0", integer(-3), 39},
                        Case{"another kind", "Tabela", txt("9"), 38}}) {
    SCOPED_TRACE(c.name);
    const std::string damaged = (projects / "uszkodzony.db").string();
    fs::copy_file(path, damaged, fs::copy_options::overwrite_existing);
    {
      db::Dataset f(*session, projects.string(), "uszkodzony.db");
      f.open();
      ASSERT_TRUE(f.locate("Tabela", {txt("1")}));
      ASSERT_EQ(f.field("N0").asInteger(), 1);
      f.edit();
      f.field(c.field).setValue(c.value);
      f.post();
    }
    ui.clear();
    ASSERT_NO_THROW(open(damaged));
    ASSERT_EQ(ui.dialogs().size(), 1u);
    EXPECT_EQ(ui.dialogs()[0].line1, "Pominięto uszkodzone rekordy pliku: " + std::to_string(c.damaged));
    EXPECT_EQ(column(database::files::Projects, "N9"), (std::vector<std::string>{"Drugi"}));
    EXPECT_EQ(column(database::files::Projects, "N0"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(column(database::files::Profiles, "N9"), (std::vector<std::string>{"wodociag"}));
    EXPECT_EQ(column(database::files::Profiles, "N0"), (std::vector<std::string>{"1"}));
    EXPECT_EQ(column(database::files::Route, "N11"), (std::vector<std::string>{"W1"}));
    EXPECT_TRUE(rows(database::files::Objects).empty());
    EXPECT_EQ(column(database::files::DescriptionConfig, "N9"), (std::vector<std::string>{"rura"}));
    EXPECT_EQ(rows(database::files::DrawingConfig).size(), 29u);
    EXPECT_EQ(topic.currentPath, damaged);
    ASSERT_TRUE(lock.held);
    EXPECT_EQ(lock.held->path(), lockPath(projects.string(), "uszkodzony"));
    EXPECT_TRUE(topicWindow.controlsEnabled);
    EXPECT_EQ(window.autosaveSuspended, 0);
    EXPECT_EQ(state.BusyFlag, 0);
    database::NewProjectFile(ctx);
  }
}

// A file that breaks off part-way: the half-read topic points at no file,
// holds no lock, says "Przerwany", and the file on disk is left alone.
TEST_F(OpenFiles, ReadFailingPartWayLeavesAnInterruptedTopic) {
  const std::string mine = writeSampleFile("moj.db");
  open(mine);
  // A container whose N12 holds texts: the second project row cannot be read.
  db::TableSchema schema = database::tableSchema(database::Layout::Container);
  schema.fields[13] = {"N12", db::FieldType::Alpha, 10};
  const std::string bad = (projects / "zly.db").string();
  session->createTable(projects.string(), "zly.db", schema);
  {
    db::Dataset f(*session, projects.string(), "zly.db");
    f.open();
    f.appendRecord({txt("{7.33b}"), integer(1)});
    f.appendRecord({txt("1"), integer(1)});
    db::Record broken(42);
    broken[0] = txt("1");
    broken[1] = integer(2);
    broken[13] = txt("abc");
    f.appendRecord(broken);
  }
  const auto sizeBefore = fs::file_size(bad);
  ui.clear();
  open(bad);
  EXPECT_EQ(topic.topicState, "Przerwany");
  EXPECT_EQ(topic.currentPath, "Bez nazwy");
  EXPECT_EQ(topic.currentFileName, "Bez nazwy");
  EXPECT_EQ(topic.currentFolder, projects.string());
  EXPECT_FALSE(lock.held);
  EXPECT_FALSE(fs::exists(lockPath(projects.string(), "moj")));
  EXPECT_FALSE(fs::exists(lockPath(projects.string(), "zly")));
  ASSERT_EQ(ui.dialogs().size(), 1u);
  EXPECT_EQ(ui.dialogs()[0].caption, "Niemożliwe odczytanie pliku");
  EXPECT_EQ(workingHeaderState(), "Przerwany");
  EXPECT_EQ(fs::file_size(bad), sizeBefore);
  EXPECT_EQ(state.BusyFlag, 0);
  EXPECT_EQ(window.autosaveSuspended, 0);
  // A save now asks for a name: the file read from is not overwritten.
  saveDialog.answers.push_back(std::nullopt);
  database::SaveCurrentFile(commands, 0);
  EXPECT_EQ(saveDialog.requests.size(), 1u);
  EXPECT_EQ(fs::file_size(bad), sizeBefore);
}

// A step of the open that cancels it after its own message (the copy of the
// working tables failing, the structure analysis or the diagnostics'
// recomputation stopped) ends the open as a damaged file does: nothing
// leaves the open, the half-read topic points at no file and holds no lock,
// the program's message follows, and the program is ready for the next
// file.
TEST_F(OpenFiles, AStepThatCancelsTheReadLeavesATopicWithoutAFile) {
  const std::string mine = writeSampleFile("moj.db");
  const std::string other = (projects / "drugi.db").string();
  fs::copy_file(mine, other);
  const std::string v3 = writeVersion30File("v3.db");
  const fs::path templates = database::templateFolderOf(data);
  const fs::path gone = data / "FORMAT_usuniety";
  auto stopComputation = [this] {
    ui.ShowMessageBox("Kontrolowane przerwanie obliczeń !", "Projekt 1", "", database::MessageLogging::Logged);
    throw db::SilentAbort();
  };
  struct Case {
    const char* name;
    std::string path, stem;
    std::function<void()> arrange;
    const char* firstCaption;  // the message of the step that cancelled
    int closingTimers;         // a failed copy of the tables still closes the program
  };
  const Case cases[] = {
      {"tables_copy_fails", other, "drugi",
       [&] { topicWindow.whileOpening = [&] { fs::rename(templates, gone); }; }, "Problem zewnętrzny!", 1},
      {"structure_analysis_stops", v3, "v3", [&] { analysis.whileAnalysing = stopComputation; },
       "Kontrolowane przerwanie obliczeń !", 0},
      {"diagnostics_recompute_stops", other, "drugi", [&] { analysis.whileRecomputing = stopComputation; },
       "Kontrolowane przerwanie obliczeń !", 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    open(mine);
    ASSERT_EQ(topic.currentPath, mine);
    ASSERT_TRUE(lock.held);
    services.closingTimers = 0;
    c.arrange();
    ui.clear();
    EXPECT_NO_THROW(open(c.path));
    topicWindow.whileOpening = nullptr;
    analysis.whileAnalysing = nullptr;
    analysis.whileRecomputing = nullptr;
    if (fs::exists(gone)) fs::rename(gone, templates);

    EXPECT_EQ(topic.currentPath, "Bez nazwy");
    EXPECT_EQ(topic.currentFileName, "Bez nazwy");
    EXPECT_EQ(topic.currentFolder, projects.string());
    EXPECT_EQ(topic.topicState, "Przerwany");
    EXPECT_FALSE(lock.held);
    EXPECT_FALSE(lock.taken);
    EXPECT_FALSE(fs::exists(lockPath(projects.string(), "moj")));
    EXPECT_FALSE(fs::exists(lockPath(projects.string(), c.stem)));
    // The step's own message says why; the file is not blamed after it.
    const auto dialogs = ui.dialogs();
    ASSERT_EQ(dialogs.size(), 1u) << ::testing::PrintToString(dialogs);
    EXPECT_EQ(dialogs[0].caption, c.firstCaption);
    EXPECT_EQ(services.closingTimers, c.closingTimers);
    EXPECT_EQ(state.BusyFlag, 0);
    EXPECT_EQ(window.autosaveSuspended, 0);
    EXPECT_TRUE(topicWindow.controlsEnabled);
    EXPECT_FALSE(ui.waitNotice().has_value());

    // The next open finds nothing left behind.
    ui.clear();
    open(other);
    EXPECT_TRUE(ui.dialogs().empty()) << ::testing::PrintToString(ui.dialogs());
    EXPECT_EQ(topic.currentPath, other);
    EXPECT_EQ(topic.topicState, "Aktualny");
    ASSERT_TRUE(lock.held);
    EXPECT_EQ(lock.held->path(), lockPath(projects.string(), "drugi"));
  }
}

TEST_F(OpenFiles, AppendFailingPartWayKeepsTheTopicsFileAndLock) {
  const std::string mine = writeSampleFile("moj.db");
  open(mine);
  db::TableSchema schema = database::tableSchema(database::Layout::Container);
  schema.fields[13] = {"N12", db::FieldType::Alpha, 10};
  session->createTable(projects.string(), "zly.db", schema);
  {
    db::Dataset f(*session, projects.string(), "zly.db");
    f.open();
    f.appendRecord({txt("{7.33b}"), integer(1)});
    db::Record broken(42);
    broken[0] = txt("1");
    broken[1] = integer(1);
    broken[13] = txt("abc");
    f.appendRecord(broken);
  }
  open((projects / "zly.db").string(), 2);
  EXPECT_EQ(topic.currentPath, mine);
  EXPECT_EQ(topic.topicState, "Aktualny");
  ASSERT_TRUE(lock.held);
  EXPECT_EQ(lock.held->path(), lockPath(projects.string(), "moj"));
  EXPECT_TRUE(window.modified);
  EXPECT_EQ(ui.dialogs().back().caption, "Niemożliwe odczytanie pliku");
}

// Appending to a topic numbered 2 and 5: the topic is renumbered 1, 2
// first, the file's projects follow as 3, 4; the file's sheet records are
// not read and its description rows are not checked for repeats.
TEST_F(OpenFiles, AppendAfterATopicWithGapsInItsNumbers) {
  const std::string path = writeSampleFile("dodatek.db");
  database::NewProjectFile(ctx);
  addProject(2, "Stary A");
  addProject(5, "Stary B");
  addProfile(5, 1, 0, 0, "b");
  addRoute(5, 1, 0, 0, "PZ", 0, "X1", true);
  topic.sheetRecords.clear();
  analysis.calls.clear();
  open(path, 2);
  EXPECT_EQ(column(database::files::Projects, "N9"),
            (std::vector<std::string>{"Stary A", "Stary B", "Pierwszy", "Drugi"}));
  EXPECT_EQ(column(database::files::Projects, "N0"), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(column(database::files::Profiles, "N0"), (std::vector<std::string>{"2", "3", "3", "4"}));
  EXPECT_EQ(column(database::files::Route, "N11"), (std::vector<std::string>{"X1", "S1", ".", "S2", "S2", "W1"}));
  EXPECT_TRUE(topic.sheetRecords.empty());
  EXPECT_EQ(dialog.titles.back(), "Dołączenie tematu");
  EXPECT_EQ(analysis.calls, (std::vector<std::string>{"recompute 3", "recompute 4"}));
  EXPECT_EQ(topic.currentPath, "Bez nazwy");
  EXPECT_FALSE(lock.held);  // a topic without a file holds no lock
  EXPECT_EQ(topic.topicState, "Aktualny");
}

// A file whose projects are numbered 1 and 3: opened, the numbers stay; appended
// to a topic that holds it, both sets end numbered 1..4 with their rows.
TEST_F(OpenFiles, FileWithGapsInItsProjectNumbers) {
  addProject(1, "Jeden");
  addProject(3, "Trzy");
  addProfile(1, 1, 0, 0, "p1");
  addProfile(3, 1, 0, 0, "p3");
  addRoute(3, 1, 0, 0, "PZ", 0, "T1", true);
  addDescription(3, 0, "trzy");
  for (int p : {1, 3}) database::AppendDefaultDrawingRows(dp.CfgDwgPom, drawingConfig, p);
  const std::string path = (projects / "luki.db").string();
  ASSERT_TRUE(database::SaveProjectFile(commands, path, "Zapis pliku"));
  database::NewProjectFile(ctx);

  open(path);
  EXPECT_EQ(column(database::files::Projects, "N0"), (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(column(database::files::Profiles, "N0"), (std::vector<std::string>{"1", "3"}));
  EXPECT_EQ(column(database::files::DescriptionConfig, "N0"), (std::vector<std::string>{"3"}));

  open(path, 2);
  EXPECT_EQ(column(database::files::Projects, "N9"), (std::vector<std::string>{"Jeden", "Trzy", "Jeden", "Trzy"}));
  EXPECT_EQ(column(database::files::Projects, "N0"), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(column(database::files::Profiles, "N9"), (std::vector<std::string>{"p1", "p3", "p1", "p3"}));
  EXPECT_EQ(column(database::files::Profiles, "N0"), (std::vector<std::string>{"1", "2", "3", "4"}));
  EXPECT_EQ(column(database::files::Route, "N0"), (std::vector<std::string>{"2", "4"}));
  EXPECT_EQ(column(database::files::DescriptionConfig, "N0"), (std::vector<std::string>{"2", "4"}));
  db::Dataset cfg(*session, dm.workingFolder().string(), std::string(database::files::DrawingConfig));
  cfg.open();
  EXPECT_EQ(cfg.recordCount(), 4 * 29);
  for (int p = 1; p <= 4; ++p) EXPECT_TRUE(cfg.findKey({integer(p), integer(28)})) << p;
  EXPECT_TRUE(ui.dialogs().empty());
}

// A file of one project numbered 4 opens as project 1.
TEST_F(OpenFiles, SingleProjectIsNumberedOne) {
  addProject(4, "Cztery");
  addProfile(4, 1, 0, 0, "p4");
  database::AppendDefaultDrawingRows(dp.CfgDwgPom, drawingConfig, 4);
  const std::string path = (projects / "jeden.db").string();
  ASSERT_TRUE(database::SaveProjectFile(commands, path, "Zapis pliku"));
  database::NewProjectFile(ctx);
  open(path);
  EXPECT_EQ(column(database::files::Projects, "N0"), (std::vector<std::string>{"1"}));
  EXPECT_EQ(column(database::files::Profiles, "N0"), (std::vector<std::string>{"1"}));
}

TEST_F(OpenFiles, AppendingAVersion30FileIsRefused) {
  const std::string path = writeSampleFile("temat.db");
  open(path);
  session->createTable(projects.string(), "stary.db", database::tableSchema(database::Layout::Container));
  {
    db::Dataset f(*session, projects.string(), "stary.db");
    f.open();
    f.appendRecord({txt("Temat")});
  }
  const Snapshot before = snapshot();
  ui.clear();
  open((projects / "stary.db").string(), 2);
  ASSERT_EQ(ui.dialogs().size(), 1u);
  EXPECT_EQ(ui.dialogs()[0].line1, "Bezpośrednie dołączenie pliku z wersji 3.0 nie jest możliwe");
  EXPECT_EQ(ui.dialogs()[0].line2, "Taki plik można po otwarciu zapisać w wersji 5.0");
  EXPECT_FALSE(ui.dialogs()[0].logged);
  EXPECT_EQ(topic.openedFileVersion, "{7.33b}");
  EXPECT_EQ(snapshot(), before);
  EXPECT_FALSE(dm.Table32.isOpen());
}

// A number no network holds (not finite, or beyond any length or level) is
// a damaged value: its record is left out and counted, so that the
// diagnostics and the computation never meet it.
TEST_F(OpenFiles, RecordsWithNumbersNoNetworkHoldsAreLeftOut) {
  const std::string path = writeSampleFile("temat.db");
  const double inf = std::numeric_limits<double>::infinity();
  struct Case {
    const char* name;
    const char* tag;
    const char* field;
    double value;
  };
  const Case cases[] = {
      {"infinite chainage", "3", "N8", inf},
      {"NaN distance", "3", "N12", std::numeric_limits<double>::quiet_NaN()},
      // the pair's second record: its N15 is the row's N50
      {"far X of the outgoing side", "3.", "N15", -1.3e154},
      {"infinite level", "3", "N17", -inf},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string damaged = (projects / "uszkodzony.db").string();
    fs::copy_file(path, damaged, fs::copy_options::overwrite_existing);
    {
      db::Dataset f(*session, projects.string(), "uszkodzony.db");
      f.open();
      // The second route pair of the file: the first profile's terrain point.
      ASSERT_TRUE(f.locate("Tabela", {txt("3")}));
      for (int pairs = 1; pairs < 2;) {
        f.next();
        if (f.field("Tabela").asString() == "3") ++pairs;
      }
      ASSERT_EQ(f.field("N11").asString(), ".");
      if (std::string(c.tag) == "3.") f.next();
      ASSERT_EQ(f.field("Tabela").asString(), c.tag);
      f.edit();
      f.field(c.field).setAsFloat(c.value);
      f.post();
    }
    ui.clear();
    ASSERT_NO_THROW(open(damaged));
    ASSERT_EQ(ui.dialogs().size(), 1u);
    EXPECT_EQ(ui.dialogs()[0].line1, "Pominięto uszkodzone rekordy pliku: 1");
    EXPECT_EQ(column(database::files::Route, "N11"), (std::vector<std::string>{"S1", "S2", "S2", "W1"}));
    EXPECT_TRUE(topicWindow.controlsEnabled);
    EXPECT_EQ(state.BusyFlag, 0);
    database::NewProjectFile(ctx);
  }
}

// Damaged rows are left out and counted; the rest of the file is read.
TEST_F(OpenFiles, DamagedRowsAreSkipped) {
  const std::string path = writeSampleFile("temat.db");
  const Snapshot written = snapshot();
  auto rec = [](const char* tag, std::initializer_list<std::pair<int, db::Value>> f) {
    db::Record r(42);
    r[0] = txt(tag);
    for (auto& [n, v] : f) r[static_cast<std::size_t>(n + 1)] = v;
    return r;
  };
  database::AppendContainerRecords(
      *session, projects.string(), "temat.db",
      {rec("1", {{0, integer(0)}, {9, txt("zero")}}),                              // project 0
       rec("1", {{0, integer(1)}, {9, txt("znowu")}}),                             // project 1 again
       rec("2", {{0, integer(1)}, {1, integer(1)}, {2, integer(0)}, {3, integer(0)}}),  // profile 1.0.0 again
       rec("3", {{0, integer(1)}, {1, integer(1)}, {8, num(3)}, {9, txt("PZ")}}),  // no "3." after it
       rec("4", {{0, integer(1)}, {1, integer(9)}, {8, num(3)}, {9, txt("uzbr")}}),
       rec("4.", {{0, integer(1)}, {1, integer(9)}}),                               // profile 1.9 missing
       rec("6", {{0, integer(1)}, {1, integer(9)}, {9, txt("obcy")}}),             // kind 9
       rec("6", {{0, integer(1)}, {1, integer(0)}, {9, txt("zasuwa")}}),           // repeated
       rec("6", {{0, integer(7)}, {1, integer(0)}, {9, txt("daleko")}})});         // no project 7
  database::NewProjectFile(ctx);
  ui.clear();
  open(path);
  EXPECT_EQ(difference(snapshot(), written), "");
  const auto dialogs = ui.dialogs();
  ASSERT_EQ(dialogs.size(), 1u);
  EXPECT_EQ(dialogs[0].line1, "Pominięto uszkodzone rekordy pliku: 6");
  const auto hints = ui.callsOf(support::CallKind::ShowStatusHint);
  ASSERT_FALSE(hints.empty());
  EXPECT_EQ(hints.back().line1,
            "Usunięto powtórzone wartości konfiguracyjne - plik należy zapisać i otworzyć ponownie.");
  EXPECT_EQ(topic.topicState, "Aktualny");
}

// Stored floats that are no numbers where whole numbers are taken from them:
// a project's N13 and the N17 of drawing-configuration row 11. The values
// read as damaged (empty, or no index) and the file opens.
TEST_F(OpenFiles, StoredFloatsThatAreNoNumbersAreReadAsDamagedValues) {
  const std::string path = writeSampleFile("temat.db");
  const double nan = std::nan("");
  {
    db::Dataset f(*session, projects.string(), "temat.db");
    f.open();
    ASSERT_TRUE(f.locate("Tabela;N0", {txt("1"), integer(2)}));
    f.edit();
    f.field("N13").setAsFloat(nan);
    f.post();
    ASSERT_TRUE(f.locate("Tabela;N0;N1", {txt("5"), integer(1), integer(11)}));
    f.edit();
    f.field("N17").setAsFloat(-HUGE_VAL);
    f.post();
  }
  database::NewProjectFile(ctx);
  ui.clear();
  open(path);
  EXPECT_TRUE(ui.dialogs().empty()) << ui.dialogs()[0].line2;
  EXPECT_EQ(topic.currentPath, path);
  EXPECT_EQ(column(database::files::Projects, "N13"), (std::vector<std::string>{"", ""}));
}

// The autosave file brings back the edited file's name, state "Odzyskany",
// takes no lock and offers to save under the edited file's name.
TEST_F(OpenFiles, AutosaveFileRestoresTheEditedFile) {
  const std::string edited = writeSampleFile("praca.db");
  open(edited);
  ASSERT_TRUE(database::AutosaveProjectFile(commands));
  const std::string autosave = (projects / "$$$.db").string();
  ASSERT_TRUE(fs::exists(autosave));
  database::NewProjectFile(ctx);
  saveDialog.answers.push_back(std::nullopt);
  open(autosave);
  EXPECT_EQ(topic.currentPath, edited);
  EXPECT_EQ(topic.currentFolder, projects.string());
  EXPECT_FALSE(lock.held);
  ASSERT_EQ(saveDialog.requests.size(), 1u);
  EXPECT_EQ(saveDialog.requests[0].fileName, "praca.db");
  // Cancelling that dialog leaves the topic unsaved.
  EXPECT_EQ(topic.topicState, "Nie zapisany");
  EXPECT_EQ(rows(database::files::Projects).size(), 2u);
}

TEST_F(OpenFiles, ReadOnlyFileAndLongFolder) {
  const fs::path deep = projects / std::string(60, 'k');
  fs::create_directories(deep);
  const std::string path = writeSampleFile("temat.db");
  const std::string target = (deep / "temat.db").string();
  fs::copy_file(path, target);
  fs::permissions(target, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  ui.clear();
  open(target);
  EXPECT_EQ(topic.topicState, "Tylko do odczytu");
  const auto hints = ui.callsOf(support::CallKind::ShowStatusHint);
  ASSERT_FALSE(hints.empty());
  EXPECT_EQ(hints[0].hint, database::HintKind::Warning);
  EXPECT_EQ(hints[0].line1, "Ten plik należy zapisać w katalogu nie przekraczającym 50 znaków.");
  fs::permissions(target, fs::perms::owner_write, fs::perm_options::add);
}

TEST_F(OpenFiles, Version30FileOpens) {
  writeVersion30File("v3.db");
  open((projects / "v3.db").string());
  EXPECT_EQ(topic.topicState, "wersja 3.0");
  EXPECT_EQ(topic.openedFileVersion, "3.0");
  EXPECT_EQ(column(database::files::Projects, "N9"), (std::vector<std::string>{"A", "B"}));
  EXPECT_EQ(column(database::files::Projects, "N4"), (std::vector<std::string>{"0", "1"}));
  EXPECT_EQ(analysis.calls, (std::vector<std::string>{"analysis 1", "analysis 2", "recompute 1", "recompute 2"}));
  const auto& calls = neighbours.calls;
  EXPECT_NE(std::find(calls.begin(), calls.end(), "PrepareDrawingData(1)"), calls.end());
  ASSERT_TRUE(lock.held);

  // The same file without write permission.
  const fs::path v3 = projects / "v3.db";
  fs::permissions(v3, fs::perms::owner_write | fs::perms::group_write | fs::perms::others_write,
                  fs::perm_options::remove);
  open(v3.string());
  EXPECT_EQ(topic.topicState, "wersja 3.0 do odczytu");
  EXPECT_EQ(column(database::files::Projects, "N9"), (std::vector<std::string>{"A", "B"}));
  fs::permissions(v3, fs::perms::owner_write, fs::perm_options::add);
}

// The version probe and the read share one reading of the file: a large
// topic's file is decoded once per open, whatever its format.
TEST_F(OpenFiles, AnOpenReadsTheProjectFileOnce) {
  const std::string files[] = {writeSampleFile("temat.db"), writeVersion30File("v3.db")};
  for (const std::string& path : files) {
    tableFiles->openings.clear();
    open(path);
    EXPECT_EQ(tableFiles->openings[fs::path(path).filename().string()], 1) << path;
    EXPECT_FALSE(dm.TableVer.isOpen()) << path;
    EXPECT_TRUE(ui.dialogs().empty()) << path;
  }
}

TEST_F(OpenFiles, NewTopic) {
  const std::string path = writeSampleFile("temat.db");
  open(path);
  window.modified = true;
  ui.answerNext(database::DialogAnswer::Cancel);
  database::NewProjectFile(ctx);
  EXPECT_EQ(topic.currentPath, path);
  EXPECT_EQ(topicWindow.firstProjects, 0);

  ui.answerNext(database::DialogAnswer::No);
  database::NewProjectFile(ctx);
  EXPECT_EQ(ui.questions().back().caption, "Utworzenie nowego pliku !");
  EXPECT_EQ(topic.currentPath, "Bez nazwy");
  EXPECT_EQ(topic.currentFileName, "Bez nazwy");
  EXPECT_EQ(topic.currentFolder, projects.string());
  EXPECT_EQ(topic.topicState, "Nowy");
  EXPECT_EQ(topic.openedFileVersion, "{7.33b}");
  EXPECT_TRUE(topic.sheetRecords.empty());
  EXPECT_FALSE(lock.held);
  EXPECT_FALSE(fs::exists(lockPath(projects.string(), "temat")));
  EXPECT_EQ(topicWindow.firstProjects, 1);
  EXPECT_TRUE(rows(database::files::Projects).empty());
  EXPECT_EQ(workingHeaderState(), "Nowy");
  EXPECT_FALSE(window.modified);
  EXPECT_FALSE(ui.waitNotice().has_value());
}

// Reading a file sets or clears bit 0x1 of N4 and keeps the others.
TEST_F(OpenFiles, DescriptionFlagKeepsTheOtherBitsOfN4) {
  addProject(1, "A");
  addProject(2, "B");
  for (auto [p, n4] : {std::pair{1, 0x10 | 0x1}, std::pair{2, 0x10}}) {
    ASSERT_TRUE(dm.Projekty.findKey({integer(p)}));
    dm.Projekty.edit();
    dm.Projekty.field("N4").setAsInteger(n4);
    dm.Projekty.post();
  }
  addDescription(2, 0, "rura");
  addDescription(1, 1, "gaz");
  database::UpdateProjectDescriptionFlags(ctx, false, 0);
  EXPECT_EQ(column(database::files::Projects, "N4"),
            (std::vector<std::string>{std::to_string(0x10), std::to_string(0x11)}));
}

TEST_F(OpenFiles, RestoreCurrentProfileFollowsTheProjectsMark) {
  addProject(1, "A");
  addProfile(1, 1, 0, 0);
  addProfile(1, 2, 0, 0);
  addProfile(1, 2, 1, 0);
  for (auto [c, pr, n4] : {std::tuple{1, 0, 1}, std::tuple{2, 0, 2}, std::tuple{2, 1, 3}}) {
    ASSERT_TRUE(dm.Profile.findKey({integer(1), integer(c), integer(pr), integer(0)}));
    dm.Profile.edit();
    dm.Profile.field("N4").setAsInteger(n4);
    dm.Profile.post();
  }
  dm.Projekty.first();
  dm.Projekty.edit();
  dm.Projekty.field("N3").setAsInteger(3);
  dm.Projekty.post();
  dm.Profile.first();
  database::RestoreCurrentProfile(dm, dp);
  EXPECT_EQ(dm.Profile.field("N1").asInteger(), 2);
  EXPECT_EQ(dm.Profile.field("N2").asInteger(), 1);
}

}  // namespace
}  // namespace file_topic

namespace file_topic {
namespace {

using database::testing::AsOtherUser;

std::string bytesOf(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

}  // namespace

// A data folder whose working folder cannot be written: a good file is
// refused with the program's message naming that folder (not as a damaged
// file), the open topic stays as it was, and its save says the same instead
// of letting the engine's English text through. Nothing is lost: once the
// folder is writable the same save and open work.
TEST_F(OpenFiles, ReadOnlyWorkingFolderIsNamedAndNothingIsLost) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  const std::string mine = writeSampleFile("moj.db");
  open(mine);
  const Snapshot before = snapshot();
  const std::string other = (projects / "drugi.db").string();
  fs::copy_file(mine, other);
  const std::string saved = bytesOf(mine);
  // That user may enter the data folder, and the projects folder (its lock
  // files) stays writable for it.
  fs::permissions(data, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  ASSERT_EQ(::chown(projects.c_str(), AsOtherUser::kNobody, AsOtherUser::kNobody), 0);
  ui.clear();
  bool result = true;
  {
    AsOtherUser user;
    open(other);
    result = database::SaveProjectFile(commands, mine, "Zapis pliku bieżącego");
  }
  const std::string folderLine = "Folder " + dm.workingFolder().string() + " nie pozwala na zapis.";
  ASSERT_EQ(ui.dialogs().size(), 2u);
  EXPECT_EQ(ui.dialogs()[0].caption, "Niemożliwe otwarcie pliku");
  EXPECT_EQ(ui.dialogs()[0].line1, folderLine);
  EXPECT_EQ(ui.dialogs()[0].line2, "Otwarty temat pozostał bez zmian.");
  EXPECT_EQ(topic.currentPath, mine);
  ASSERT_TRUE(lock.held);
  EXPECT_EQ(lock.held->path(), lockPath(projects.string(), "moj"));
  EXPECT_FALSE(fs::exists(lockPath(projects.string(), "drugi")));
  EXPECT_TRUE(topicWindow.controlsEnabled);
  EXPECT_EQ(state.BusyFlag, 0);
  EXPECT_FALSE(result);
  EXPECT_EQ(ui.dialogs()[1].caption, "Problem zewnętrzny!");
  EXPECT_EQ(ui.dialogs()[1].line1, "Dane nie zostały zapisane. " + folderLine);
  EXPECT_EQ(ui.dialogs()[1].line2, "Poprzednia wersja pliku pozostała bez zmian.");
  EXPECT_FALSE(ui.waitNotice().has_value());
  EXPECT_EQ(bytesOf(mine), saved);
  EXPECT_EQ(snapshot(), before);
  EXPECT_TRUE(database::SaveProjectFile(commands, mine, "Zapis pliku bieżącego"));
  open(other);
  EXPECT_EQ(topic.currentPath, other);
  EXPECT_EQ(snapshot(), before);
}

// A folder that refuses this user new files refuses every save into it,
// whatever the mode of the file there: the save says that the folder does
// not allow writing and asks nothing first, and the file stays as it was.
TEST_F(OpenFiles, SaveIntoAFolderThatRefusesWritingNamesTheFolder) {
  if (::geteuid() != 0) GTEST_SKIP() << "acting as another user needs root";
  const std::string mine = writeSampleFile("moj.db");
  open(mine);
  const fs::path shared = data / "wspolny";
  fs::create_directories(shared);
  fs::permissions(shared, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                              fs::perms::others_read | fs::perms::others_exec);
  const fs::path target = shared / "temat.db";
  fs::copy_file(mine, target);
  const std::string saved = bytesOf(target.string());
  // That user may enter the data folder and stage the file in the working
  // folder.
  fs::permissions(data, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  for (const auto& entry : fs::recursive_directory_iterator(dm.workingFolder()))
    ASSERT_EQ(::chown(entry.path().c_str(), AsOtherUser::kNobody, AsOtherUser::kNobody), 0);
  ASSERT_EQ(::chown(dm.workingFolder().c_str(), AsOtherUser::kNobody, AsOtherUser::kNobody), 0);
  const std::string line1 = "Dane nie zostały zapisane. Folder " + shared.string() + " nie pozwala na zapis.";
  const fs::perms kModes[] = {fs::perms::owner_read | fs::perms::owner_write | fs::perms::group_read |
                                  fs::perms::others_read,
                              fs::perms::all & ~(fs::perms::owner_exec | fs::perms::group_exec | fs::perms::others_exec)};
  for (const fs::perms mode : kModes) {
    for (const std::string message : {"Zapis pliku bieżącego", "Automatyczny zapis"}) {
      SCOPED_TRACE(message + " " + std::to_string(static_cast<int>(mode)));
      fs::permissions(target, mode);
      ui.clear();
      bool result = true;
      {
        AsOtherUser user;
        result = database::SaveProjectFile(commands, target.string(), message);
      }
      EXPECT_FALSE(result);
      EXPECT_TRUE(ui.questions().empty());
      if (message == "Automatyczny zapis") {
        EXPECT_TRUE(ui.dialogs().empty());
        const auto hints = ui.callsOf(support::CallKind::ShowStatusHint);
        ASSERT_EQ(hints.size(), 2u);
        EXPECT_EQ(hints[1].line1, line1);
        EXPECT_EQ(hints[1].hint, database::HintKind::Warning);
      } else {
        ASSERT_EQ(ui.dialogs().size(), 1u);
        EXPECT_EQ(ui.dialogs()[0].caption, "Problem zewnętrzny!");
        EXPECT_EQ(ui.dialogs()[0].line1, line1);
        EXPECT_EQ(ui.dialogs()[0].line2, "Poprzednia wersja pliku pozostała bez zmian.");
      }
      EXPECT_EQ(bytesOf(target.string()), saved);
      EXPECT_FALSE(ui.waitNotice().has_value());
    }
  }
}

// The template folder removed while the program runs: an open is refused
// before the open topic is touched, naming the folder; the program is not
// left busy or with its controls off, and the topic can still be saved.
TEST_F(OpenFiles, TemplateFolderGoneRefusesTheOpenAndTheTopicStaysUsable) {
  const std::string mine = writeSampleFile("moj.db");
  open(mine);
  const Snapshot before = snapshot();
  const std::string other = (projects / "drugi.db").string();
  fs::copy_file(mine, other);
  const fs::path templates = database::templateFolderOf(data);
  const fs::path gone = data / "FORMAT_usuniety";
  fs::rename(templates, gone);
  for (bool append : {false, true}) {
    SCOPED_TRACE(append ? "append" : "open");
    ui.clear();
    open(other, append ? 2 : 0);
    if (!append) {
      ASSERT_EQ(ui.dialogs().size(), 1u);
      EXPECT_EQ(ui.dialogs()[0].caption, "Niemożliwe otwarcie pliku");
      EXPECT_EQ(ui.dialogs()[0].line1, "Brak pliku Baza1.db w folderze wzorców " + templates.string() + ".");
      EXPECT_EQ(ui.dialogs()[0].line2, "Otwarty temat pozostał bez zmian.");
      EXPECT_EQ(snapshot(), before);
    }
    EXPECT_EQ(services.closingTimers, 0);
    EXPECT_TRUE(topicWindow.controlsEnabled);
    EXPECT_EQ(state.BusyFlag, 0);
    EXPECT_FALSE(ui.waitNotice().has_value());
    ASSERT_TRUE(lock.held);
    EXPECT_EQ(lock.held->path(), lockPath(projects.string(), "moj"));
    // Saved as usual (an append needs no templates and adds the projects).
    ui.clear();
    EXPECT_TRUE(database::SaveProjectFile(commands, mine, "Zapis pliku"));
    EXPECT_TRUE(ui.dialogs().empty());
  }
  fs::rename(gone, templates);
  // The appended projects are in no file: the open asks first, and "Nie"
  // lets them go.
  ui.clear();
  ui.answerNext(database::DialogAnswer::No);
  open(other);
  ASSERT_EQ(ui.questions().size(), 1u);
  EXPECT_EQ(ui.questions()[0].caption, "Otwarcie nowego pliku !");
  EXPECT_EQ(topic.currentPath, other);
}

}  // namespace file_topic

namespace file_topic {
namespace {

// Gives a folder and everything in it to another owner.
void chownTree(const fs::path& root, unsigned owner) {
  ASSERT_EQ(::chown(root.c_str(), owner, owner), 0) << root;
  for (const auto& e : fs::recursive_directory_iterator(root))
    ASSERT_EQ(::chown(e.path().c_str(), owner, owner), 0) << e.path();
}

}  // namespace

// A topic in a folder the user may read but not write: no lock file is
// there and none can be made, so the file is not locked by anybody. It opens
// as a read-only file does, without a lock and without a word, and a save
// into it is refused with a message naming the folder, the file untouched. A lock
// file left there that nobody holds is taken over as it stands: the file
// opens read-only all the same, locked by this copy, and the lock file is
// left as it was. Only while another copy holds it is the file refused.
TEST_F(OpenFiles, TopicInAFolderThatCannotBeWrittenOpensReadOnly) {
  const std::string sample = writeSampleFile("moj.db");
  const Snapshot written = snapshot();
  const fs::path shelf = data / "TYLKO_ODCZYT";
  fs::create_directories(shelf);
  const std::string current = (shelf / "moj.db").string();
  fs::copy_file(sample, current);
  const std::string old = (shelf / "stary.db").string();
  fs::copy_file(writeVersion30File("stary.db"), old);
  // The previous version is kept where the user may write.
  fs::create_directories(data / "KOPIE");
  dmc.settings().setText(cfg::BackupFolder, (data / "KOPIE").string());
  database::NewProjectFile(ctx);
  // The program's own folders and the two files are the user's; the shelf
  // holding them is another's.
  if (::geteuid() == 0) {
    chownTree(data, AsOtherUser::kNobody);
    ASSERT_EQ(::chown(shelf.c_str(), 0, 0), 0);
  }
  fs::permissions(shelf, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                             fs::perms::others_read | fs::perms::others_exec);
  const std::string saved = bytesOf(current);

  struct Case {
    std::string path, state;
  };
  for (const Case& c : {Case{current, "Tylko do odczytu"}, Case{old, "wersja 3.0 do odczytu"}}) {
    SCOPED_TRACE(c.path);
    ui.clear();
    AsOtherUser user;
    open(c.path);
    EXPECT_TRUE(ui.dialogs().empty());
    EXPECT_EQ(topic.currentPath, c.path);
    EXPECT_EQ(topic.topicState, c.state);
    EXPECT_EQ(lock.held, nullptr);
    EXPECT_FALSE(fs::exists(lockPath(shelf.string(), fs::path(c.path).stem().string())));
    EXPECT_TRUE(topicWindow.controlsEnabled);
    EXPECT_EQ(state.BusyFlag, 0);
  }

  // The current file again, read whole, and saved.
  {
    AsOtherUser user;
    open(current);
    ASSERT_EQ(topic.topicState, "Tylko do odczytu");
    EXPECT_EQ(difference(snapshot(), written), "");
    ui.clear();
    database::SaveCurrentFile(commands, 0);
  }
  ASSERT_EQ(ui.dialogs().size(), 1u);
  EXPECT_EQ(ui.dialogs()[0].caption, "Problem zewnętrzny!");
  EXPECT_EQ(ui.dialogs()[0].line1, "Dane nie zostały zapisane. Folder " + shelf.string() + " nie pozwala na zapis.");
  EXPECT_EQ(ui.dialogs()[0].line2, "Poprzednia wersja pliku pozostała bez zmian.");
  EXPECT_EQ(topic.topicState, "Tylko do odczytu");
  EXPECT_EQ(bytesOf(current), saved);
  EXPECT_EQ(std::distance(fs::directory_iterator(shelf), fs::directory_iterator()), 2);

  // A lock file left in that folder, which cannot be removed.
  database::NewProjectFile(ctx);
  const std::string blk = (shelf / "moj.blk").string(), left = "Plik: moj został otwarty przez stanowisko INNE";
  { std::ofstream(blk) << left; }
  ui.clear();
  {
    AsOtherUser user;
    open(current);
    EXPECT_EQ(topic.currentPath, current);
    EXPECT_EQ(topic.topicState, "Tylko do odczytu");
    ASSERT_TRUE(lock.held);
    EXPECT_TRUE(support::LockFileHeldByOther(blk));
    database::NewProjectFile(ctx);
  }
  EXPECT_TRUE(ui.dialogs().empty()) << ui.dialogs()[0].line1;
  EXPECT_EQ(bytesOf(blk), left);
  EXPECT_FALSE(support::LockFileHeldByOther(blk));

  // Another copy holds it.
  const int other = ::open(blk.c_str(), O_RDONLY | O_CLOEXEC);
  ASSERT_GE(other, 0);
  ASSERT_EQ(::flock(other, LOCK_EX | LOCK_NB), 0);
  ui.clear();
  {
    AsOtherUser user;
    open(current);
  }
  ::close(other);
  ASSERT_EQ(ui.dialogs().size(), 1u);
  EXPECT_EQ(ui.dialogs()[0].caption, "Uwaga !");
  EXPECT_EQ(ui.dialogs()[0].line1, "Dostęp do tego tematu jest zablokowany plikiem: moj.blk");
  EXPECT_EQ(ui.dialogs()[0].line2, "Nie został odblokowany lub jest otwarty przez innego użytkownika.");
  EXPECT_EQ(topic.currentPath, "Bez nazwy");
  EXPECT_TRUE(fs::exists(shelf / "moj.blk"));
}

}  // namespace file_topic

namespace file_topic {
namespace {

// The failures the test has met so far (in a child: those of the parent too).
int failures() {
  const testing::TestResult& result = *testing::UnitTest::GetInstance()->current_test_info()->result();
  int n = 0;
  for (int i = 0; i < result.total_part_count(); ++i) n += result.GetTestPartResult(i).failed() ? 1 : 0;
  return n;
}

// Runs `part` in a process of its own, so that a part that ends the program
// ends only that process: true when it returned true.
bool inChild(const std::function<bool()>& part) {
  std::fflush(stdout);
  const pid_t child = ::fork();
  if (child < 0) return false;
  if (child == 0) {
    const bool ok = part();
    std::fflush(stdout);
    ::_exit(ok ? 0 : 1);
  }
  int status = 0;
  if (::waitpid(child, &status, 0) != child) return false;
  return WIFEXITED(status) && WEXITSTATUS(status) == 0;
}

}  // namespace

// The read's batch cannot be ended (its end cannot be recorded, as on a full
// disk): the open is undone and says that the data could not be passed on
// to the working tables, not that the file is damaged; the file is
// untouched, the topic points at no file, and the program goes on: a new
// project is added to the working tables, and the same file then opens.
TEST_F(OpenFiles, ABatchThatCannotBeEndedDuringAnOpenIsUndoneAndSaid) {
  const std::string mine = writeSampleFile("moj.db");
  open(mine);
  const std::string other = (projects / "drugi.db").string();
  fs::copy_file(mine, other);
  const std::string saved = bytesOf(other);
  const int failed = failures();
  EXPECT_TRUE(inChild([&] {
    // Armed after the working tables are made anew, for the read's batch.
    topicWindow.whileRefreshingHeader = [&] {
      tableFiles->refuseNextCommit = true;
      topicWindow.whileRefreshingHeader = nullptr;
    };
    ui.clear();
    open(other);
    const auto dialogs = ui.dialogs();
    EXPECT_EQ(dialogs.size(), 1u) << ::testing::PrintToString(dialogs);
    if (!dialogs.empty()) {
      EXPECT_EQ(dialogs[0].caption, "Niemożliwe odczytanie pliku");
      EXPECT_EQ(dialogs[0].line1, "Niemożliwe przekazanie danych do bazy tymczasowej");
      EXPECT_EQ(dialogs[0].line2, "Plik " + other + " pozostał bez zmian.");
    }
    EXPECT_EQ(topic.currentPath, "Bez nazwy");
    EXPECT_EQ(topic.topicState, "Przerwany");
    EXPECT_FALSE(lock.held);
    EXPECT_EQ(state.BusyFlag, 0);
    EXPECT_TRUE(topicWindow.controlsEnabled);
    try {
      addProject(7, "Po bledzie");
    } catch (const std::exception& e) {
      ADD_FAILURE() << e.what();
    }
    EXPECT_EQ(column(database::files::Projects, "N9"), std::vector<std::string>{"Po bledzie"});
    ui.clear();
    open(other);
    EXPECT_TRUE(ui.dialogs().empty()) << ::testing::PrintToString(ui.dialogs());
    EXPECT_EQ(topic.currentPath, other);
    EXPECT_EQ(topic.topicState, "Aktualny");
    EXPECT_EQ(column(database::files::Projects, "N9"), (std::vector<std::string>{"Pierwszy", "Drugi"}));
    return failures() == failed;
  }));
  EXPECT_EQ(bytesOf(other), saved);
}

// Another user's files (0666) at a name every working table needs, in the
// working folder the administrator keeps open to all users (1777): each
// table's journal, or the name a table is rebuilt under. The user may not
// remove them there. The open of a good topic is refused before anything is
// touched, naming the file, its owner and that the folder does not let it
// be removed; the file opened is untouched and the open topic goes on: a
// record of it is changed and read back. Files at the post journals' names
// refuse nothing: a change is journaled at the name of a single change's
// journal then, and the topic opens and is changed.
TEST_F(OpenFiles, AnotherUsersFileAtAWorkingTablesNameIsNamedAndTheTopicGoesOn) {
  if (::geteuid() != 0) GTEST_SKIP() << "copies as other users are started by root only";
  const std::string mine = writeSampleFile("moj.db");
  open(mine);
  const std::string other = (projects / "drugi.db").string();
  fs::copy_file(mine, other);
  const std::string saved = bytesOf(other);
  const fs::path working = dm.workingFolder();
  // The member runs the program: the working tables and the projects folder
  // (its lock files) are his, the working folder the administrator's.
  fs::permissions(data, fs::perms::owner_all | fs::perms::group_read | fs::perms::group_exec |
                            fs::perms::others_read | fs::perms::others_exec);
  chownTree(working, support::kMemberB);
  chownTree(projects, support::kMemberB);
  ASSERT_EQ(::chown(working.c_str(), 0, 0), 0);
  ASSERT_EQ(::chmod(working.c_str(), 01777), 0);
  std::vector<std::string> tables;
  for (const std::string& name : database::topicCopyList())
    if (fs::path(name).extension() == ".db") tables.push_back((working / name).string());
  ASSERT_FALSE(tables.empty());

  int n = 0;
  for (const char* suffix : {".jrn", ".new", ".jrp"}) {
    SCOPED_TRACE(suffix);
    const bool refused = std::string(suffix) != ".jrp";
    std::vector<std::string> planted;
    for (const std::string& table : tables) planted.push_back(table + suffix);
    // The post journals the open topic's tables keep go with their tables'
    // next opening; the names are the planter's from then on.
    for (const std::string& at : planted) fs::remove(at);
    ASSERT_TRUE(support::PlantAs(support::kPlanter, [&] {
      for (const std::string& at : planted)
        if (!support::PlantLinkOrFile(at, {}, false) || ::chmod(at.c_str(), 0666) != 0) return false;
      return true;
    }));
    const std::string changed = "Zmieniony " + std::to_string(++n);
    const int failed = failures();
    EXPECT_TRUE(support::AsMember(support::kMemberB, [&] {
      ui.clear();
      open(other);
      const auto dialogs = ui.dialogs();
      EXPECT_EQ(dialogs.size(), refused ? 1u : 0u) << ::testing::PrintToString(dialogs);
      if (refused && !dialogs.empty()) {
        EXPECT_EQ(dialogs[0].caption, "Niemożliwe otwarcie pliku");
        EXPECT_EQ(dialogs[0].line1, "Nazwę pliku roboczego " + planted[0] + " zajmuje plik użytkownika " +
                                        std::to_string(support::kPlanter) + ", a folder nie pozwala go usunąć.");
        EXPECT_EQ(dialogs[0].line2, "Otwarty temat pozostał bez zmian.");
      }
      EXPECT_EQ(topic.currentPath, refused ? mine : other);
      EXPECT_TRUE(lock.held);
      EXPECT_EQ(state.BusyFlag, 0);
      EXPECT_TRUE(topicWindow.controlsEnabled);
      try {
        dm.Projekty.first();
        dm.Projekty.edit();
        dm.Projekty.field("N9").setAsString(changed);
        dm.Projekty.post();
      } catch (const std::exception& e) {
        ADD_FAILURE() << e.what();
      }
      EXPECT_EQ(column(database::files::Projects, "N9"), (std::vector<std::string>{changed, "Drugi"}));
      std::fflush(stdout);  // the child ends without flushing
      return failures() == failed;
    }));
    for (const std::string& at : planted) {
      EXPECT_EQ(bytesOf(at), "x");
      fs::remove(at);
    }
    dm.Projekty.reloadFromFile();
  }
  EXPECT_EQ(bytesOf(other), saved);
}

}  // namespace file_topic
