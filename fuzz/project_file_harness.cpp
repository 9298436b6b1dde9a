/*
 * Runs the program's project file commands against a temporary data folder, with recorders and
 * scripts in place of the windows. The constructor builds a chain in which each context is made
 * from objects set up before it: data modules, file context, commands, computation adapters,
 * diagnostics and finally the open context. Opening, appending and clearing go through that last
 * context, saving and exporting through the commands. Outcomes are read from the state the
 * commands leave behind, and forgetCalls() resets the records between inputs.
 */
#include "project_file_harness.h"

#include <stdlib.h>

#include <stdexcept>

#include "database/project_file_format.h"
#include "database/tables_files.h"
#include "database/tables_paradox_files.h"
#include "database/tables_template_writer.h"
#include "database/tables_working.h"

namespace fuzz {

namespace fs = std::filesystem;
namespace cfg = database::cfg;

// Throws std::runtime_error when the folder can't be made. The order of the steps below is
// binding, as most use what an earlier one produced.
ProjectFileHarness::ProjectFileHarness(const fs::path& parent) {
  std::string pattern = (parent / "project-file-XXXXXX").string();
  // mkdtemp replaces the X characters in the string itself, so afterwards pattern holds the real
  // folder name.
  if (!::mkdtemp(pattern.data())) throw std::runtime_error("cannot make a data folder under " + parent.string());
  data_ = pattern;
  projects_ = data_ / "PROJEKTY";
  fs::create_directories(projects_);
  // The templates must be written before RegenerateWorkingTables below, which is given this
  // folder.
  database::writeTemplateFolder(database::templateFolderOf(data_));

  // All four data modules share this one session.
  session_ = database::makeParadoxSession();
  dm_ = std::make_unique<database::TDM>(session_);
  dmt_ = std::make_unique<database::TDMT>(session_);
  dmc_ = std::make_unique<database::TDMC>(session_);
  dp_ = std::make_unique<database::TDP>(session_);
  // copy_ was built around cursors_ when dp_ was still empty, so the pointer is filled in here,
  // ahead of the first use of copy_.
  cursors_.dp = dp_.get();
  header_ = std::make_unique<support::MainHeaderRecorder>(state_);

  // Comes before the other modules are set up because configFolder() and settings() are needed
  // further down.
  dmc_->OpenConfigFolder(copy_, data_);
  dmc_->OpenConfig();
  dmt_->OpenSetTablesFolder(data_);
  dmt_->bind(&state_, &ui_);
  dm_->bind(&state_);
  dm_->SetProjectTablesFolder(data_);
  dp_->bind(database::UserView{dm_->Projekty, dm_->Profile}, ui_);
  dp_->SetWorkCursorsFolder(dm_->workingFolder(), dmc_->configFolder());
  dm_->RegenerateWorkingTables(copy_, database::templateFolderOf(data_), true);

  // The three folders lie inside data_, so files that go to them disappear with it in the
  // destructor.
  database::ConfigSettings& settings = dmc_->settings();
  settings.setText(cfg::ProjectsFolder, projects_.string());
  settings.setText(cfg::ArchiveFolder, (data_ / "ARCHIWUM").string());
  settings.setText(cfg::BackupFolder, (data_ / "KOPIE").string());
  settings.post();
  topic_.currentFolder = projects_.string();
  database::SetContainerFile(*dm_, dm_->workingFolder().string(), "Baza31.db");

  // The neighbours_ recorder fills two roles here; header_ was created above so that it can be
  // passed.
  file_ = std::make_unique<database::ProjectFileContext>(database::ProjectFileContext{
      *dm_, *dp_, state_, topic_, settings, "Profile sieci", neighbours_, neighbours_, *header_});
  commands_ = std::make_unique<database::ProjectFileCommands>(database::ProjectFileCommands{
      *file_, ui_, ui_, ui_, window_, window_, saveDialog_, files_, lock_, "Profile sieci"});
  adapters_ = std::make_unique<computation::FileComputationSet>(
      computation::FileComputationContext{*dp_, state_, ui_, drawingConfig_, vocabulary_, results_,
                                          topic_.openedFileVersion},
      computation::NetworkStructureContext{*dp_, state_, ui_, status_});
  steps_ = std::make_unique<shell::ComputationSteps>(shell::ComputationStepsInputs{
      *dp_, state_, ui_, drawingConfig_, topic_.openedFileVersion, noRelocation_, vocabulary_, results_});
  recompute_ = std::make_unique<shell::RecomputeContext>(
      shell::RecomputeContext{state_, status_, dm_->Profile, *dp_, ui_, neighbours_, *steps_, host_});
  // The lambda reads recompute_ through this when it is called, so the harness must stay at its
  // address; its copying is deleted. It passes true where buildSampleTopic() passes false.
  adapters_->computation.recomputeProjectProfiles = [this] { shell::RecomputeAllProfiles(*recompute_, true); };
  diagnostics_ = std::make_unique<database::FileDiagnosticsContext>(database::FileDiagnosticsContext{
      *file_, ui_, ui_, window_, status_, adapters_->computation, drawingConfig_});
  // Built last, as it takes the commands, the adapters and the diagnostics made above.
  ctx_ = std::make_unique<database::OpenFileContext>(database::OpenFileContext{
      *commands_, openDialog_, topicWindow_, copy_, database::templateFolderOf(data_), drawingConfig_, neighbours_,
      neighbours_, neighbours_, adapters_->analysis, *diagnostics_});
}

// Locks are let go and tables closed before the folder is removed, while the modules that own the
// tables are still alive.
ProjectFileHarness::~ProjectFileHarness() {
  lock_.held.reset();
  lock_.taken.reset();
  dp_->CloseWorkCursors();
  dm_->CloseProjectTables();
  dm_->TableDest.close();
  dm_->Table32.close();
  dmt_->Zestaw.close();
  dmt_->Dane.close();
  dmc_->Config.close();
  // With an error code remove_all reports a failed removal without throwing, which matters in a
  // destructor.
  std::error_code ec;
  fs::remove_all(data_, ec);
}

// The path is queued as the dialog's scripted answer and the command then runs as if a user had
// picked it. Clearing afterwards drops an answer the command never asked for, which the next call
// would otherwise receive.
void ProjectFileHarness::open(const std::string& path) {
  openDialog_.answers.push_back(path);
  database::OpenProjectFile(*ctx_, 0, false);
  openDialog_.answers.clear();
}

// Differs from open() only in the 1 passed to the command.
void ProjectFileHarness::append(const std::string& path) {
  openDialog_.answers.push_back(path);
  database::OpenProjectFile(*ctx_, 1, false);
  openDialog_.answers.clear();
}

// The project-file fuzz target calls this after saving its sample, so that its first input meets
// an empty topic.
void ProjectFileHarness::clearTopic() { database::NewProjectFile(*ctx_); }

bool ProjectFileHarness::save(const std::string& path) {
  return database::SaveProjectFile(*commands_, path, database::save_message::SaveAs);
}

// Shares the save command with save(); the message kind and the project number select the single
// project.
bool ProjectFileHarness::exportProject(const std::string& path, std::int32_t project) {
  return database::SaveProjectFile(*commands_, path, database::save_message::ExportProject, project);
}

// Rows are appended under fixed keys, so this suits an empty topic. The projects and the extra
// profile come first, because the rows added below carry their keys.
void ProjectFileHarness::buildSampleTopic() {
  database::ConfigSetContext sets{*dm_, *dp_, *dmt_, state_, drawingConfig_, ui_, kinds_, adapters_->computation};
  database::AddProjectFromDefaults(sets, 1);
  // The numbers 1, 1, 2, 0 are the key that the point named S2a uses below.
  database::AddProfileWithRoute(sets, 1, 1, 2, 0);
  database::AddProjectFromDefaults(sets, 2);
  // Route points and an object after each profile's start, with levels.
  db::Dataset& route = dp_->TrasaAll;
  const struct {
    int project, profile;
    double chainage;
    const char* name;
  } points[] = {{1, 0, 40, "S2"}, {1, 0, 75.5, "S3"}, {1, 2, 30, "S2a"}, {2, 0, 120, "W2"}};
  for (const auto& p : points) {
    route.append();
    // The first four fields form the key. The point at 75.5 gets 1, 1, 0, 0 and so belongs to the
    // first profile of project 1.
    const int key[] = {p.project, 1, p.profile, 0};
    for (int i = 0; i < 4; ++i) route.field(i).setAsInteger(key[i]);
    route.field("N4").setAsInteger(1);
    route.field("N5").setAsInteger(1);
    // N6 holds the chainage times 100 as a whole number. Adding 0.5 before the cut rounds it: 75.5
    // gives 7550.5 and then 7550.
    route.field("N6").setAsInteger(static_cast<std::int64_t>(p.chainage * 100 + 0.5));
    route.field("N8").setAsFloat(p.chainage);
    route.field("N9").setAsString("PZ");
    route.field("N11").setAsString(p.name);
    route.field("N12").setAsFloat(p.chainage);
    // Both levels fall along the route, the first one faster. At 40 they are 99.6 and 97.8, at 120
    // they are 98.8 and 97.4, so N17 stays above N18 for these points.
    route.field("N17").setAsFloat(100 - p.chainage / 100);
    route.field("N18").setAsFloat(98 - p.chainage / 200);
    // N52 and N53 repeat the levels of N17 and N18; keep the formulas equal.
    route.field("N52").setAsFloat(100 - p.chainage / 100);
    route.field("N53").setAsFloat(98 - p.chainage / 200);
    route.field("N32").setAsString("Studnia");
    route.post();
  }
  // The object stands at 20 in profile 1, 1, 0, 0, before that profile's added point at 40, and
  // its N6 is again 100 times N8.
  db::Dataset& objects = dp_->ObiektyPom;
  objects.append();
  const int key[] = {1, 1, 0, 0};
  for (int i = 0; i < 4; ++i) objects.field(i).setAsInteger(key[i]);
  objects.field("N4").setAsInteger(1);
  objects.field("N5").setAsInteger(1);
  objects.field("N6").setAsInteger(2000);
  objects.field("N8").setAsFloat(20);
  objects.field("N9").setAsString("uzbr");
  objects.field("N11").setAsString("G");
  objects.post();
  dp_->CfgTxtPom.append();
  dp_->CfgTxtPom.field("N0").setAsInteger(1);
  dp_->CfgTxtPom.field("N1").setAsInteger(0);
  dp_->CfgTxtPom.field("N9").setAsString("zasuwa");
  dp_->CfgTxtPom.post();
  // Assignment, so earlier sheet records are replaced and not added to.
  topic_.sheetRecords = {{7, "A1", "arkusz", "b", "c", "d"}};
  // Comes last so that the recomputation sees all the rows posted above.
  shell::RecomputeAllProfiles(*recompute_, false);
}

// The three conditions live in different objects and forgetCalls() resets none of them, so a state
// left wrong by an earlier command still shows here.
bool ProjectFileHarness::settled() const {
  return topicWindow_.controlsEnabled && window_.autosaveSuspended == 0 && state_.BusyFlag == 0;
}

// Call it between inputs: the logs would otherwise keep growing through a long run.
void ProjectFileHarness::forgetCalls() {
  neighbours_.calls.clear();
  header_->calls.clear();
  window_.calls.clear();
  saveDialog_.requests.clear();
  openDialog_.titles.clear();
  // This is the count refusals() returns, so without the reset a later good file would look
  // refused.
  ui_.messages = 0;
}

}  // namespace fuzz
