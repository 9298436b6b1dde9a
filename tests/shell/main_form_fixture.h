/*
 * ProgramRun joins the application object, a message recorder, a recording view, a clock and the
 * form; a test drives the form and then reads what ended up in the view, the messages and the file
 * log. DataFolder supplies the folder that the runs of one test share and removes it afterwards.
 * Within a run the order matters: data modules, recorders, form, then FormShow, then the clock
 * advance that lets the first tick run.
 */
#pragma once
// A data folder of its own with the template tables, one run of the program
// over it (application object, the main window's logic on a hand-moved
// clock, dialogs answered from a script), and a recorder of what the window
// would show. Several runs may follow each other over one folder, as the
// program's starts do.

#include <gtest/gtest.h>
#include <stdlib.h>

#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "database/tables_files.h"
#include "database/tables_template_writer.h"
#include "shell/application.h"
#include "shell/main_form.h"
#include "shell/shell_timers.h"
#include "support/message_recorder.h"

namespace main_form_test {

namespace fs = std::filesystem;

// Most setters keep just the last value given and the queries answer from public fields, so a test
// sees the final state, not a history. The exceptions are calls, which receives ShowEmptyHeader
// alone, connections, which grows with each summary, and closeRequests, which counts. Overrides
// with an empty body leave no trace.
class RecordingView : public shell::MainFormView {
 public:
  std::vector<std::string> calls;
  std::string caption, topicPath, status1, status2, openFolder, openFile;
  bool desktopOpen = false, statusShown = false, busyPanel = false, regenerationButton = false;
  bool controlsEnabled = true, toolTips = false, rangeLocal = false;
  // The counts start at -1, so a view that was never given any differs from one told there are 0
  // projects.
  int screenWidth = 1280, closeRequests = 0, projects = -1, profiles = -1;
  std::vector<database::ProfileConnectionSummary> connections;

  void SetCaption(const std::string& c) override { caption = c; }
  void ShowTopicPath(const std::string& p) override { topicPath = p; }
  void SetDesktopOpen(bool open) override { desktopOpen = open; }
  void SetStartupStatus(bool shown, const std::string& l1, const std::string& l2) override {
    statusShown = shown;
    status1 = l1;
    status2 = l2;
  }
  void SetBusyPanelVisible(bool v) override { busyPanel = v; }
  void SetRegenerationButtonVisible(bool v) override { regenerationButton = v; }
  void EnableMainControls(bool e) override { controlsEnabled = e; }
  void SetToolTipsEnabled(bool e) override { toolTips = e; }
  void CheckRangeAll() override { rangeLocal = false; }
  bool RangeLocalChecked() const override { return rangeLocal; }
  void SetComputationStatus(const std::string& s) override { computationStatus = s; }
  int NetworkKindIndex() const override { return networkKind; }
  // Follows the same field as NetworkKindIndex, so index and text agree: 1 gives "Wodociąg", any
  // other value "Kanalizacja".
  std::string NetworkKindText() const override { return networkKind == 1 ? "Wodociąg" : "Kanalizacja"; }
  std::string computationStatus = "wykonane";
  int networkKind = 0;
  void PresetOpenDialog(const std::string& folder, const std::string& file) override {
    openFolder = folder;
    openFile = file;
  }
  void PlaceFromRememberedLeft(int left) override { rememberedLeft = left; }
  // Empty until PlaceFromRememberedLeft is called, which keeps a remembered left edge of 0 apart
  // from no call.
  std::optional<int> rememberedLeft;
  void Repaint() override {}
  bool WindowVisible() const override { return true; }
  void FocusProjectGrid() override {}
  int ScreenWidth() const override { return screenWidth; }
  void CloseWindow() override { ++closeRequests; }
  void ShowEmptyHeader() override { calls.push_back("ShowEmptyHeader"); }
  void ShowProjectCounts(int p, int q) override {
    projects = p;
    profiles = q;
  }
  void ShowDesktopCaption() override {}
  void ShowDescriptionCounts(const std::array<int, 4>&) override {}
  void ShowProjectSwitches() override {}
  void ApplyRouteModel() override {}
  void ShowProfileConnection(const database::ProfileConnectionSummary& s) override { connections.push_back(s); }
};

// What the file layer was asked to do.
struct FileActionLog {
  std::vector<std::string> calls;
  // Each callback captures this, so the log must stay at its address for as long as the actions
  // can be called. Arguments become part of the entry: SaveCurrentFile(2) adds "SaveCurrent(2)".
  void install(shell::ProjectFileActions& a) {
    a.OpenProjectFile = [this](const std::string& f) { calls.push_back("Open(" + f + ")"); };
    a.AppendProjectFile = [this](std::int32_t o) { calls.push_back("Append(" + std::to_string(o) + ")"); };
    a.NewProjectFile = [this] { calls.push_back("New"); };
    // The save callbacks that return a result report success though no file is written, so a test
    // of a failed save has to replace them.
    a.SaveCurrentFile = [this](int k) {
      calls.push_back("SaveCurrent(" + std::to_string(k) + ")");
      return true;
    };
    a.SaveCommand = [this] { calls.push_back("SaveCommand"); };
    a.SaveProjectFileAs = [this](int k) {
      calls.push_back("SaveAs(" + std::to_string(k) + ")");
      return true;
    };
    a.SaveProjectFile = [this](const std::string& t, const std::string& m) {
      calls.push_back("Save(" + t + ", " + m + ")");
      return true;
    };
    a.ReleaseLock = [this] { calls.push_back("ReleaseLock"); };
  }
};

// mkdtemp writes the unique name over the six X characters in place, hence the mutable string. It
// also creates the folder, so two calls with one stem never share it.
inline fs::path makeFolder(const std::string& stem) {
  std::string pattern = (fs::temp_directory_path() / (stem + "-XXXXXX")).string();
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a test folder");
  return pattern;
}

// One start of the program.
struct ProgramRun {
  shell::Application app;
  support::MessageRecorder ui;
  RecordingView view;
  shell::ManualClock clock;
  FileActionLog files;
  // Declared last because it is built from app, view and clock, which must exist before it and
  // outlive it.
  std::unique_ptr<shell::MainForm> form;

  // The data path is set before the modules are created, and the recorders and file actions are in
  // place before the form is constructed, so the form finds them from its first moment.
  explicit ProgramRun(const fs::path& data) {
    app.folders.Data = data.string();
    app.CreateMainDataModule();
    app.CreateTemplateDataModule();
    app.CreateConfigDataModule();
    app.CreateAuxiliaryDataModule();
    app.messages = &ui;
    app.waitNotice = &ui;
    app.statusHint = &ui;
    files.install(app.fileActions);
    form = std::make_unique<shell::MainForm>(app, view, clock);
  }
  // The form goes first, while the recorders are still linked. The pointers are then cleared
  // because ui is declared after app and is destroyed before it; app would otherwise be left
  // pointing at a dead recorder.
  ~ProgramRun() {
    form.reset();
    app.messages = nullptr;
    app.waitNotice = nullptr;
    app.statusHint = nullptr;
  }

  // The window shows and its first tick runs.
  void start() {
    form->FormShow();
    clock.Advance(100);
  }
  database::ConfigSettings& settings() { return app.dmc->settings(); }

  // Projects are added by the program's own commands only (BusyFlag set).
  void addProject(int n, const char* id = "") {
    // Held to the end of the function, so the flag still stands when post runs.
    database::BusyScope busy(app.state);
    db::Dataset& p = app.dm->Projekty;
    p.append();
    p.field("N0").setAsInteger(n);
    p.field("N9").setAsString(id);
    p.post();
  }
  // Takes no BusyScope, unlike addProject, so the flag stays as the caller left it. With the
  // defaults, addProfile(1, 2) writes N0=1, N1=2, N2=0, N3=0.
  void addProfile(int project, int collector, int profile = 0, int route = 0) {
    db::Dataset& p = app.dm->Profile;
    p.append();
    p.field("N0").setAsInteger(project);
    p.field("N1").setAsInteger(collector);
    p.field("N2").setAsInteger(profile);
    p.field("N3").setAsInteger(route);
    p.post();
  }
};

class DataFolder : public testing::Test {
 protected:
  void SetUp() override {
    data_ = makeFolder("main_form");
    database::writeTemplateFolder(database::templateFolderOf(data_));
  }
  void TearDown() override {
    std::error_code ec;
    // Leaves the data folder in case the program made it the working directory. The error_code
    // overloads do not throw, so a failed clean-up does not fail the test.
    fs::current_path(fs::temp_directory_path(), ec);
    fs::remove_all(data_, ec);
  }
  // A start whose configuration is set before the first tick runs.
  std::unique_ptr<ProgramRun> startWith(const std::function<void(ProgramRun&)>& configure = {}) {
    auto run = std::make_unique<ProgramRun>(data_);
    run->form->FormShow();
    if (configure) {
      configure(*run);
      // Commits what configure changed before the clock moves, so the first tick meets posted
      // settings. An empty configure skips both steps.
      run->settings().post();
    }
    run->clock.Advance(100);
    return run;
  }

  fs::path data_;
};

}  // namespace main_form_test
