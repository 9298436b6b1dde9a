/*
 * Creates the data modules and ties them to the state and services that the application object
 * holds. Each module is given the forwarder or the shared journal notice rather than the dialogs,
 * because the dialogs appear later; the forwarder looks at the messages pointer at every call. The
 * default header action likewise looks for its modules only when it runs, so it can be set in the
 * constructor.
 */
#include "shell/application.h"

#include <iostream>

#include "database/number_text.h"
#include "shell/program_names.h"
#include "shell/run_header.h"

namespace shell {

Application::Application() : programName(ProgramName()), programTitle(ProgramTitle()) { ResetFileActions(); }

void Application::ResetFileActions() {
  // Every action bound before is dropped; only the header writer gets a body here.
  fileActions = ProjectFileActions{};
  // Until the project-file layer writes the whole header, the run header
  // keeps what the recovery of the next start reads.
  fileActions.WriteRunHeader = [this](bool create, const std::string& topicState) {
    // Before the main module exists there is no table to write to.
    if (!dm) return;
    if (create) {
      dm->TableDest.close();
      dm->TableDest.emptyTable();
    }
    const RunHeaderTopic header{topicState, topicFile.currentFolder, topicFile.currentFileName, programName, topicFile.currentProjectNumber};
    // Written before the configuration is looked at, so the run header is kept even when the
    // configuration table is not open.
    WriteRunFlag(*dm, 1, &header);
    // A recovered topic leaves the remembered last file as it was.
    if (topicState == database::topic_state::Recovered || !dmc || !dmc->Config.isOpen()) return;
    database::ConfigSettings& settings = dmc->settings();
    try {
      settings.setText(database::cfg::FileState, topicState);
      // A topic without a file name is stored as two empty texts.
      settings.setText(database::cfg::FileFolder, topicFile.currentPath == database::kNoFileName ? std::string() : topicFile.currentFolder);
      settings.setText(database::cfg::LastFileName, topicFile.currentPath == database::kNoFileName ? std::string() : topicFile.currentFileName);
    } catch (const database::ConfigValueTooLong&) {
      // A folder too long for the field is not remembered as the last file.
      settings.setText(database::cfg::FileFolder, "");
      // Cleared together with the folder, since a name without its folder would point to no
      // definite file. The state set above stays and is posted with them.
      settings.setText(database::cfg::LastFileName, "");
    }
    settings.post();
  };
}

Application::~Application() = default;

void Application::CreateMainDataModule() {
  dm = std::make_unique<database::TDM>();
  dm->session().setJournalsLeftAloneNotice(&journalsLeftAlone_);
  dm->bind(&state);
  database::RefreshDecimalSeparatorChar();
}

void Application::CreateTemplateDataModule() {
  dmt = std::make_unique<database::TDMT>();
  // Set on each session, but it is one object, which is how the user is told only once whichever
  // module meets the journal first.
  dmt->session().setJournalsLeftAloneNotice(&journalsLeftAlone_);
  dmt->bind(&state, &forwarder_);
}

void Application::CreateConfigDataModule() {
  dmc = std::make_unique<database::TDMC>();
  dmc->session().setJournalsLeftAloneNotice(&journalsLeftAlone_);
}

// The main module decides the form: without it the cursors get a session of their own and follow
// no user table, and creating the main module later does not bind them.
void Application::CreateAuxiliaryDataModule() {
  if (!dm) {
    dp = std::make_unique<database::TDP>();
    return;
  }
  dp = std::make_unique<database::TDP>(dm->sharedSession());
  dp->bind(database::UserView{dm->Projekty, dm->Profile}, forwarder_);
}

// Before the dialogs exist a message goes to standard error and a question
// answers as Esc would.
namespace {
void toStandardError(std::string_view caption, std::string_view line1, std::string_view line2) {
  std::cerr << caption << ": " << line1 << (line2.empty() ? "" : " ") << line2 << "\n";
}
}  // namespace

database::DialogAnswer Application::MessageForwarder::ShowMessageBox(std::string_view caption,
                                                                     std::string_view line1,
                                                                     std::string_view line2,
                                                                     database::MessageLogging logging) {
  // The pointer is read at each call, so a module bound before the dialogs existed reaches them as
  // soon as they are set.
  if (app_.messages) return app_.messages->ShowMessageBox(caption, line1, line2, logging);
  toStandardError(caption, line1, line2);
  return database::DialogAnswer::Ok;
}

database::DialogAnswer Application::MessageForwarder::AskYesNo(std::string_view caption, std::string_view line1,
                                                               std::string_view line2) {
  if (app_.messages) return app_.messages->AskYesNo(caption, line1, line2);
  toStandardError(caption, line1, line2);
  // Nobody could be asked, so the caller must take this as a refusal.
  return database::DialogAnswer::No;
}

database::DialogAnswer Application::MessageForwarder::AskYesNoCancel(std::string_view caption,
                                                                     std::string_view line1,
                                                                     std::string_view line2) {
  if (app_.messages) return app_.messages->AskYesNoCancel(caption, line1, line2);
  toStandardError(caption, line1, line2);
  return database::DialogAnswer::Cancel;
}

// Without a message service the entry is dropped; unlike the boxes it does not go to standard
// error.
void Application::MessageForwarder::MessageLog(std::string_view caption, std::string_view line1,
                                               std::string_view line2) {
  if (app_.messages) app_.messages->MessageLog(caption, line1, line2);
}

void Application::MessageForwarder::AppendServiceLog(std::string_view caption, std::string_view line1,
                                                     std::string_view line2) {
  if (app_.messages) app_.messages->AppendServiceLog(caption, line1, line2);
}

}  // namespace shell

namespace shell {

// The main module must exist before the first call, as it is dereferenced here. Later calls return
// the same object, so a menu context set on it lasts between them.
CatalogPicks& Application::catalogPicks() {
  if (!catalogPicks_)
    catalogPicks_ = std::make_unique<CatalogPicks>(
        CatalogPickContext{*dm, state, boundMessages(), nullptr, &drawingConfig});
  return *catalogPicks_;
}

}  // namespace shell
