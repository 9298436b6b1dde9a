#pragma once
// A data folder as the running program has it (templates, configuration,
// working tables, the four data modules over one session) with the project
// file commands and the network computation bound to quiet stand-ins for
// the windows. The project-file fuzz target opens files through it, the
// seed writer builds a topic in it and saves it.

#include <filesystem>
#include <memory>
#include <string>

#include "computation/file_computation.h"
#include "database/config_sets.h"
#include "database/data_modules.h"
#include "database/drawing_config.h"
#include "database/main_window_state.h"
#include "database/number_text.h"
#include "database/project_file_open.h"
#include "database/project_file_save.h"
#include "database/services/working_tables_services.h"
#include "shell/computation_status.h"
#include "shell/computation_steps.h"
#include "shell/profile_recompute.h"
#include "support/main_header_recorder.h"
#include "support/neighbour_services_recorder.h"
#include "support/no_object_relocation.h"
#include "support/project_file_recorders.h"

namespace fuzz {

// Dialogs, wait notice and status hint that show nothing; every question
// is answered "Nie".
class QuietMessages : public database::MessageService, public database::WaitNotice, public database::StatusHint {
 public:
  int messages = 0;  // message boxes shown since the last clear
  database::DialogAnswer ShowMessageBox(std::string_view, std::string_view, std::string_view,
                                        database::MessageLogging) override {
    ++messages;
    return database::DialogAnswer::Ok;
  }
  database::DialogAnswer AskYesNo(std::string_view, std::string_view, std::string_view) override {
    return database::DialogAnswer::No;
  }
  database::DialogAnswer AskYesNoCancel(std::string_view, std::string_view, std::string_view) override {
    return database::DialogAnswer::No;
  }
  void MessageLog(std::string_view, std::string_view, std::string_view) override {}
  void AppendServiceLog(std::string_view, std::string_view, std::string_view) override {}
  void ShowWaitNotice(std::string_view, std::string_view, std::string_view) override {}
  void CloseWaitNotice() override {}
  void ShowStatusHint(database::HintKind, std::string_view) override {}
  void HideStatusHint() override {}
};

class QuietKinds : public database::NetworkKindList {
 public:
  int ConfigItemIndex() override { return -1; }
  std::string ConfigItemText() override { return ""; }
};

class QuietHost : public shell::RecomputeHost {
 public:
  void LoadDrawingConfig() override {}
  void RefreshProjectTables() override {}
  void ApplyRouteModel() override {}
  void RebuildSheetCaptions() override {}
};

class ProjectFileHarness {
 public:
  // Makes the data folder under `parent` (removed again by the destructor).
  explicit ProjectFileHarness(const std::filesystem::path& parent);
  ~ProjectFileHarness();
  ProjectFileHarness(const ProjectFileHarness&) = delete;
  ProjectFileHarness& operator=(const ProjectFileHarness&) = delete;

  const std::filesystem::path& projectsFolder() const { return projects_; }

  // Opens `path` as the menu's "Otwórz" does.
  void open(const std::string& path);
  // Appends `path` to the topic as "Dołącz" does.
  void append(const std::string& path);
  // A new, empty topic.
  void clearTopic();
  // Writes the topic to `path` as "Zapisz jako" does; false when not written.
  bool save(const std::string& path);
  // Writes one project alone to `path`, as the project export does.
  bool exportProject(const std::string& path, std::int32_t project);

  // A topic of two projects with profiles, route points, objects, drawing
  // and description rows, built as the program builds new projects.
  void buildSampleTopic();

  // Whether the last command left the program as a command must: controls
  // enabled, autosave running, nothing busy.
  bool settled() const;
  // The topic's file, as the caption shows it.
  const database::TopicFileState& topic() const { return topic_; }
  db::Session& session() { return *session_; }
  // Message boxes shown since the last forgetCalls().
  int refusals() const { return ui_.messages; }
  // Forgets what the stand-ins recorded (they record every call).
  void forgetCalls();

 private:
  std::filesystem::path data_, projects_;
  database::ScopedDecimalSeparator decimal_{'.'};
  std::shared_ptr<db::Session> session_;
  database::MainWindowState state_;
  QuietMessages ui_;
  support::QuietCursors cursors_;
  database::TableCopyContext copy_{ui_, state_, cursors_};
  std::unique_ptr<database::TDM> dm_;
  std::unique_ptr<database::TDMT> dmt_;
  std::unique_ptr<database::TDMC> dmc_;
  std::unique_ptr<database::TDP> dp_;
  database::DrawingConfig drawingConfig_;
  database::TopicFileState topic_;
  support::NeighbourServicesRecorder neighbours_;
  std::unique_ptr<support::MainHeaderRecorder> header_;
  support::ProjectFileWindowRecorder window_;
  support::SaveDialogScript saveDialog_;
  support::OpenDialogScript openDialog_;
  database::LocalFileSystem files_;
  database::FileLockState lock_;
  support::QuietTopicWindow topicWindow_;
  QuietKinds kinds_;
  shell::ComputationStatus status_;
  computation::DescriptionVocabulary vocabulary_;
  computation::ProfileComputationState results_;
  support::NoObjectRelocation noRelocation_;
  QuietHost host_;
  std::unique_ptr<database::ProjectFileContext> file_;
  std::unique_ptr<database::ProjectFileCommands> commands_;
  std::unique_ptr<computation::FileComputationSet> adapters_;
  std::unique_ptr<shell::ComputationSteps> steps_;
  std::unique_ptr<shell::RecomputeContext> recompute_;
  std::unique_ptr<database::FileDiagnosticsContext> diagnostics_;
  std::unique_ptr<database::OpenFileContext> ctx_;
};

}  // namespace fuzz
