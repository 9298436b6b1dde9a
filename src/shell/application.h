#pragma once
// The application object: one per run (and one per test). It owns what the
// desktop original kept in globals: the data modules, the main window's state
// bytes, the folders and the program's texts. Routines receive the object, or
// the part of it they use, as an argument; nothing of it is global, so a test
// builds a fresh object over a temporary data folder.
//
// Add a member here when a routine of several subsystems needs it for the
// whole run; keep what only one window uses in that window.

#include <memory>
#include <string>

#include "computation/description_vocabulary.h"
#include "computation/profile_computation.h"
#include "database/data_modules.h"
#include "database/drawing_config.h"
#include "database/journals_left_alone_message.h"
#include "database/main_window_state.h"
#include "database/project_file_lock.h"
#include "database/project_file_system.h"
#include "database/route_update_state.h"
#include "database/services/message_service.h"
#include "database/services/status_hint.h"
#include "database/services/wait_notice.h"
#include "database/topic_file_state.h"
#include "output/drawing_output.h"
#include "output/driver/drawing_generators.h"
#include "output/driver/drawing_run.h"
#include "shell/catalog_picks.h"
#include "shell/computation_status.h"
#include "shell/main_form_state.h"
#include "shell/project_file_actions.h"
#include "shell/restore_points.h"
#include "shell/startup.h"
#include "shell/views_plug.h"
#include "windows/window_context.h"

namespace shell {

class Application {
 public:
  Application();
  ~Application();
  Application(const Application&) = delete;
  Application& operator=(const Application&) = delete;

  // Program texts built at run time (program_names.h).
  std::string programName;
  std::string programTitle;

  // The data folder, the template folder and the restore-point slots.
  StartupFolders folders;

  // BusyFlag, DialogAnswer and the other bytes every subsystem reads. Set
  // BusyFlag through database::BusyScope.
  database::MainWindowState state;
  // The main window's own bytes (StartupInProgress, DesktopOpen, ...).
  MainFormState form;

  // Whether the topic differs from its file, and the restore-point ring.
  RestorePointRing topicChanges;
  // The folders in force, read from "CONFIG.DB" at start-up.
  RunFolders runFolders;
  // Open, save, autosave, new topic and the run header, as the project-file
  // layer provides them.
  ProjectFileActions fileActions;

  // The topic's file: path, folder, name, state, opened-file version,
  // current project number and the carried sheet records.
  database::TopicFileState topicFile;
  // The lock this run holds on the open topic's file ("<name>.blk"), and the
  // files the project-file commands save, copy and lock through.
  database::FileLockState fileLock;
  database::LocalFileSystem fileSystem;

  // The data modules, created once at start-up in this order: main (dm),
  // object-set templates (dmt), configuration (dmc), auxiliary (dp). They
  // live until the object dies; empty until created.
  std::unique_ptr<database::TDM> dm;
  std::unique_ptr<database::TDMT> dmt;
  std::unique_ptr<database::TDMC> dmc;
  std::unique_ptr<database::TDP> dp;

  // The message dialogs, the wait notice and the status hint, as the lower
  // libraries call them. The shell's start-up points them at its windows
  // once the main window exists; a test points them at recorders. Null
  // before that.
  database::MessageService* messages = nullptr;
  database::WaitNotice* waitNotice = nullptr;
  database::StatusHint* statusHint = nullptr;

  // The drawing configuration of the current project: the layers, text
  // styles, hatching, table rows and option words that every drawing and the
  // level entry read; filled by LoadDrawingConfig.
  database::DrawingConfig drawingConfig;

  // The drawing output that every primitive writes through (the one output
  // file, the current layer, the DXF counters), over drawingConfig.
  output::DrawingOutput drawingOutput{drawingConfig};
  // What the drawing file runs: the generators of the profile sheets and of
  // the plan, and what it asks of the preview windows. The shell binds the
  // generators library and the views; until then a file gets its prologue
  // and no drawing, and the plan is of the current project.
  output::DrawingGenerators* drawingGenerators = &noDrawingGenerators_;
  output::DrawingRunViews* drawingRunViews = &fixedDrawingRunViews_;
  // Back to the run without generators and views (they are going).
  void ResetDrawingFileBinding() {
    drawingGenerators = &noDrawingGenerators_;
    drawingRunViews = &fixedDrawingRunViews_;
  }

  // What the last profile computation left for the object placement and the
  // drawing: the slope and depth limits and the placement factors.
  computation::ProfileComputationState profileComputation;
  // The label words and configured description copies that every
  // description builder of the computation reads.
  computation::DescriptionVocabulary descriptionVocabulary;
  // The route-point snapshots, edit code and flags that the route table
  // events capture and the route update reads.
  database::RouteUpdateState routeUpdate;

  // The plan and profile previews as the data modules, the file commands
  // and the forms reach them; the views plug in once they exist.
  PluggedViews views;

  // The computation status text and range of the main window: edits mark
  // it pending, the recomputations run it back to "wykonane".
  ComputationStatus computationStatus;

  // Creation of each data module. The main one also takes the decimal
  // separator from the user's locale, as every number text depends on it.
  // The auxiliary one works over the main one's session (its cursors share
  // the stores of the user's tables) and follows the user's project and
  // profile tables; made before the main one it connects no table.
  void CreateMainDataModule();
  void CreateTemplateDataModule();
  void CreateConfigDataModule();
  void CreateAuxiliaryDataModule();

  // The object-kind catalogue picks of the popup-menu form and of the
  // Ctrl+letter keys of the data grids, over the main module (made on first
  // use, once it exists), and the menus that offer them (null until the
  // popup-menu form exists).
  CatalogPicks& catalogPicks();
  CatalogueMenus* catalogueMenus = nullptr;

  // The file actions back to their defaults: nothing is done to any file,
  // and the run header keeps what the recovery of the next start reads.
  void ResetFileActions();

  // The message service the data modules were bound to: it forwards to
  // `messages` as it is when they report.
  database::MessageService& boundMessages() { return forwarder_; }

  // What the windows of forms, settings and views are given of this object
  // when the shell creates them: references to the parts above.
  windows::WindowContext& windowContext() { return windowContext_; }

 private:
  std::unique_ptr<CatalogPicks> catalogPicks_;
  output::NoDrawingGenerators noDrawingGenerators_;
  output::FixedDrawingRunViews fixedDrawingRunViews_;

  // What the work cursors report goes to whatever `messages` is when they
  // report it (the dialogs exist only after the modules are made).
  class MessageForwarder : public database::MessageService {
   public:
    explicit MessageForwarder(Application& app) : app_(app) {}
    database::DialogAnswer ShowMessageBox(std::string_view caption, std::string_view line1,
                                          std::string_view line2,
                                          database::MessageLogging logging) override;
    database::DialogAnswer AskYesNo(std::string_view caption, std::string_view line1,
                                    std::string_view line2) override;
    database::DialogAnswer AskYesNoCancel(std::string_view caption, std::string_view line1,
                                          std::string_view line2) override;
    void MessageLog(std::string_view caption, std::string_view line1,
                    std::string_view line2) override;
    void AppendServiceLog(std::string_view caption, std::string_view line1,
                          std::string_view line2) override;

   private:
    Application& app_;
  };
  MessageForwarder forwarder_{*this};
  // The user is told of a journal another user left beside a table of any
  // data module, once in the run.
  database::JournalsLeftAloneMessage journalsLeftAlone_{forwarder_};

  // The catalogue picks as the forms reach them: over catalogPicks() (made
  // on first use) and the menus of the popup-menu form.
  class CataloguePicksForwarder : public windows::CataloguePicks {
   public:
    explicit CataloguePicksForwarder(Application& app) : app_(app) {}
    bool MenusAvailable() override { return app_.catalogueMenus != nullptr; }
    void SetMenuContext(const char* context) override { app_.catalogPicks().MenuContext = context; }
    void OpenCatalogueMenu(windows::CatalogueMenu menu, bool nodeSubmenus, int x, int y) override {
      if (app_.catalogueMenus) app_.catalogueMenus->OpenCatalogueMenu(menu, nodeSubmenus, x, y);
    }
    bool UzbrojenieShortcut(int column, const std::string& keyword, windows::CatalogKey key) override {
      return app_.catalogPicks().UzbrojenieShortcut(column, keyword, key);
    }
    bool ArmaturaShortcut(int column, bool node, const std::string& keyword, windows::CatalogKey key) override {
      return app_.catalogPicks().ArmaturaShortcut(column, node, keyword, key);
    }
    bool ElementyShortcut(int column, const std::string& keyword, windows::CatalogKey key) override {
      return app_.catalogPicks().ElementyShortcut(column, keyword, key);
    }

   private:
    Application& app_;
  };
  CataloguePicksForwarder cataloguePicks_{*this};

  windows::WindowContext windowContext_{.programTitle = programTitle,
                                        .state = state,
                                        .ShowAutoValues = form.ShowAutoValues,
                                        .ElevationDecimals = form.ElevationDecimals,
                                        .ElevationScale = form.ElevationScale,
                                        .symbolFolder = runFolders.Symbol,
                                        .topicFile = topicFile,
                                        .dm = dm,
                                        .dmc = dmc,
                                        .dp = dp,
                                        .messages = forwarder_,
                                        .waitNotice = waitNotice,
                                        .statusHint = statusHint,
                                        .drawingConfig = drawingConfig,
                                        .drawingOutput = drawingOutput,
                                        .profileComputation = profileComputation,
                                        .descriptionVocabulary = descriptionVocabulary,
                                        .routeUpdate = routeUpdate,
                                        .views = views,
                                        .topicChanges = topicChanges,
                                        .computationStatus = computationStatus,
                                        .cataloguePicks = cataloguePicks_};
};

}  // namespace shell
